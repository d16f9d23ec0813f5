#pragma once
// An export list of the tax-return program for the import benchmarks: n new clients, each a line
// of the list's 41 fields (name, personal number, address, telephone, staff member, noted for this
// register), scrambled as the sibling program writes it.

#include "framework/siblings/Scrambler.h"

#include <cstdio>
#include <string>
#include <vector>

namespace exportlist {

// A valid ten-digit personal number for n (n below 336,000): a day of 1970 (the 1st to the 28th of
// each month) for each thousand, a serial number within it, and the check digit.
inline std::string key(int n) {
    const int day = n / 1000;
    char digits[16];
    std::snprintf(digits, sizeof digits, "70%02d%02d%03d", day / 28 + 1, day % 28 + 1, n % 1000);
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        const int p = (digits[i] - '0') * (i % 2 == 0 ? 2 : 1);
        sum += p / 10 + p % 10;
    }
    std::string k(digits, 6);
    k += '-';
    k += std::string(digits + 6, 3);
    k += static_cast<char>('0' + (10 - sum % 10) % 10);
    return k;
}

struct Row {
    std::string key, name, street, zip, city, phone;
};

inline std::vector<Row> rows(int lines) {
    std::vector<Row> r;
    for (int n = 0; n < lines; ++n) {
        r.push_back({key(n), "Klient " + std::to_string(n), "Storgatan " + std::to_string(n % 90), "17160",
                     "Solna", "08-" + std::to_string(100000 + n)});
    }
    return r;
}

// The list's bytes, one scrambled line a row.
inline std::string text(const std::vector<Row>& rs) {
    std::string bytes;
    for (const Row& r : rs) {
        std::vector<std::string> f(41, "Null");
        f[0] = r.name, f[1] = r.key, f[2] = r.street, f[4] = r.zip, f[5] = r.city, f[6] = r.phone;
        f[36] = "AB", f[37] = "Anna Berg", f[39] = "1";
        std::string line;
        for (std::size_t i = 0; i < f.size(); ++i) {
            line += (i ? ";" : "") + f[i];
        }
        bytes += scrambleExportListLine(line) + "\r\n";
    }
    return bytes;
}

} // namespace exportlist
