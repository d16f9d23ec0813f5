// The check of the year-bound table of the status reports at build time:
//   periodc <statusperioder.txt> <program folder>
// reads the table with the program's own reader, names every fault and fails the build on one,
// and otherwise copies the table into the program folder, where the program reads it.

#include "reports/StatusPeriods.h"

#include "platform/rw/cp1252.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "användning: periodc <tabell> <programmapp>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "periodc: %s kan inte läsas\n", argv[1]);
        return 1;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::vector<RWCString> faults;
    parseStatusPeriods(bytes.str(), faults);
    for (const RWCString& fault : faults) {
        std::fprintf(stderr, "%s: %s\n", argv[1], cp1252ToUtf8(fault).c_str());
    }
    if (!faults.empty()) {
        return 1;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[2], error);
    const std::filesystem::path target = std::filesystem::path(argv[2]) / kStatusPeriodsFile;
    std::filesystem::copy_file(argv[1], target, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        std::fprintf(stderr, "periodc: %s kan inte skrivas: %s\n", target.c_str(), error.message().c_str());
        return 1;
    }
    return 0;
}
