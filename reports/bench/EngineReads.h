#pragma once
// The reads a benchmark times a list against: the engine's own loop over the same statement with
// its values bound (SQLite's C API, libpq), and the spread of the rounds' times and ratios.

#include "LibpqSession.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace benchreads {

// The rounds of a measurement: in each, the list and the engine's own read run in turn, so that
// both meet the same state of the machine.
constexpr int kRounds = 7;

struct Seen {
    long rows = 0;
    std::size_t bytes = 0;
};

inline double elapsed(const std::function<Seen()>& run, Seen& seen) {
    const auto start = std::chrono::steady_clock::now();
    seen = run();
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
    return ms.count();
}

inline double elapsed(const std::function<long()>& run, long& rows) {
    const auto start = std::chrono::steady_clock::now();
    rows = run();
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
    return ms.count();
}

// The rows 1 to n of a fill statement, g: the opening of its statement on the file database (a
// recursive series) and its FROM (on the server, generate_series).
inline std::string seriesWith(bool file, int n) {
    return file ? "WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < " +
                      std::to_string(n) + ") "
                : "";
}
inline std::string seriesFrom(bool file, int n) {
    return file ? " FROM s" : " FROM generate_series(1, " + std::to_string(n) + ") AS s(g)";
}

// Client g's key as a personal number: "4", five digits, a dash and four digits.
inline std::string personalNoKey(bool file) {
    return file ? "printf('4%05d-%04d', g / 10000, g % 10000)"
                : "'4' || lpad(CAST(g / 10000 AS VARCHAR(10)), 5, '0') || '-' || "
                  "lpad(CAST(g % 10000 AS VARCHAR(10)), 4, '0')";
}
// Client g's key (ten digits), and its name with Swedish letters (CP1252) in a fill statement.
inline std::string tenDigitKey(bool file) {
    return file ? "printf('%010d', g)" : "lpad(CAST(g AS VARCHAR(10)), 10, '0')";
}
constexpr const char* kSwedishName =
    "CASE g % 4 WHEN 0 THEN '\xC5sa ' WHEN 1 THEN '\xF6rn ' WHEN 2 THEN '\xC4rlig ' ELSE 'Bo ' END || "
    "CAST(g AS VARCHAR(10))";
// Its customer number, and whether it is archived (every tenth).
constexpr const char* kCustomerNo = "CAST(g * 7 % 100000 AS VARCHAR(10))";
constexpr const char* kEveryTenthArchived = "CASE WHEN g % 10 = 0 THEN 1 ELSE 0 END";

// The statement of a list with its one number bound ('?' on SQLite, '$1' on the server).
struct Statement {
    std::string text;
    std::vector<long> numbers;
    std::vector<std::string> texts;
};

inline Seen sqliteRead(sqlite3* db, const Statement& s) {
    Seen k;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, s.text.c_str(), -1, &st, nullptr);
    for (std::size_t i = 0; i < s.numbers.size(); ++i) {
        sqlite3_bind_int64(st, static_cast<int>(i + 1), s.numbers[i]);
    }
    for (std::size_t i = 0; i < s.texts.size(); ++i) {
        sqlite3_bind_text(st, static_cast<int>(s.numbers.size() + i + 1), s.texts[i].c_str(), -1,
                          SQLITE_STATIC);
    }
    const int columns = sqlite3_column_count(st);
    std::vector<std::string> kept;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            kept.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(st, i)));
            k.bytes += kept.back().size();
        }
        ++k.rows;
    }
    sqlite3_finalize(st);
    return k;
}

inline Seen libpqRead(PGconn* conn, const Statement& s) {
    std::string text = s.text;
    int n = 0;
    for (std::size_t at = text.find('?'); at != std::string::npos; at = text.find('?', at)) {
        text.replace(at, 1, "$" + std::to_string(++n));
    }
    std::vector<std::string> values;
    std::vector<const char*> pointers;
    for (long v : s.numbers) {
        values.push_back(std::to_string(v));
    }
    values.insert(values.end(), s.texts.begin(), s.texts.end());
    for (const std::string& v : values) {
        pointers.push_back(v.c_str());
    }
    Seen k;
    PGresult* r = PQexecParams(conn, text.c_str(), static_cast<int>(pointers.size()), nullptr,
                               pointers.data(), nullptr, nullptr, 0);
    std::vector<std::string> kept;
    for (int t = 0; t < PQntuples(r); ++t) {
        for (int i = 0; i < PQnfields(r); ++i) {
            kept.emplace_back(PQgetvalue(r, t, i), static_cast<std::size_t>(PQgetlength(r, t, i)));
            k.bytes += kept.back().size();
        }
        ++k.rows;
    }
    PQclear(r);
    return k;
}

// Every value of every row of a statement with its texts bound, through SQLite's C API on an
// open connection: start(columns, rows) first (rows -1: not known before the rows are stepped
// through), then cell(text, bytes, number) for each value; with `numbers`, a value SQLite holds
// as a number comes as `number` alone (text null), else every value comes as text and `number`
// is null. The rows read.
template <class Start, class Cell>
long sqliteRows(sqlite3* db, const std::string& text, const std::vector<std::string>& texts, bool numbers,
                Start&& start, Cell&& cell) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, text.c_str(), -1, &st, nullptr);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        sqlite3_bind_text(st, static_cast<int>(i + 1), texts[i].c_str(), -1, SQLITE_STATIC);
    }
    const int columns = sqlite3_column_count(st);
    start(columns, -1L);
    long rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            const int type = sqlite3_column_type(st, i);
            if (numbers && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
                const double d = sqlite3_column_double(st, i);
                cell(static_cast<const char*>(nullptr), std::size_t{0}, &d);
                continue;
            }
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            cell(value ? value : "", static_cast<std::size_t>(sqlite3_column_bytes(st, i)),
                 static_cast<const double*>(nullptr));
        }
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

// The same through libpq, the whole result at once, the statement's '?' marks numbered; with
// `numbers`, a value of a numeric column that is not NULL comes with its `number` (and its
// text). A failed statement says why on the error stream and reads no row.
template <class Start, class Cell>
long libpqRows(PGconn* conn, const std::string& text, const std::vector<std::string>& texts, bool numbers,
               Start&& start, Cell&& cell) {
    std::vector<const char*> values;
    for (const std::string& v : texts) {
        values.push_back(v.c_str());
    }
    PGresult* r = PQexecParams(conn, libpqMarks(text).c_str(), static_cast<int>(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "libpq: %s", PQresultErrorMessage(r));
        PQclear(r);
        return 0;
    }
    const int columns = PQnfields(r);
    std::vector<bool> number(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        const Oid type = PQftype(r, i);
        // int2, int4, int8, float4, float8, numeric
        number[static_cast<std::size_t>(i)] =
            numbers && (type == 21 || type == 23 || type == 20 || type == 700 || type == 701 || type == 1700);
    }
    const long rows = PQntuples(r);
    start(columns, rows);
    for (int row = 0; row < rows; ++row) {
        for (int i = 0; i < columns; ++i) {
            const char* value = PQgetvalue(r, row, i);
            const auto n = static_cast<std::size_t>(PQgetlength(r, row, i));
            if (number[static_cast<std::size_t>(i)] && !PQgetisnull(r, row, i)) {
                const double d = std::strtod(value, nullptr);
                cell(value, n, &d);
            } else {
                cell(value, n, static_cast<const double*>(nullptr));
            }
        }
    }
    PQclear(r);
    return rows;
}

struct Spread {
    double least, median, most;
};

inline Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

inline void line(const char* what, const std::vector<double>& layer, const std::vector<double>& engine,
                 long layerRows, long engineRows) {
    std::vector<double> ratio;
    for (std::size_t i = 0; i < layer.size(); ++i) {
        ratio.push_back(layer[i] / engine[i]);
    }
    const Spread l = spread(layer), e = spread(engine), q = spread(ratio);
    std::printf("  %-28s list %8.1f %8.1f %8.1f ms  engine %8.1f %8.1f %8.1f ms  ratio %6.2f %6.2f %6.2f",
                what, l.least, l.median, l.most, e.least, e.median, e.most, q.least, q.median, q.most);
    if (layerRows != engineRows) {
        std::printf("  (rows differ: %ld and %ld)", layerRows, engineRows);
    }
    std::printf("\n");
}

} // namespace benchreads
