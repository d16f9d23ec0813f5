// Reads 100,000 rows of a 40-column table (20 texts, 20 numbers) on each engine: with the fastest
// plain loops over the engine's own API (SQLite's C API, into a record of CP1252 texts as the
// binding's and over the texts' lengths alone; libpq with the whole result in text and
// in binary form, and row by row in text), the layer's record set, and the layer's record binding, and prints
// the times (least, median and most of seven rounds, or of as many as given) and the ratios of the layer to
// the plain loops, each ratio taken within a round. The loops take turns within each round, so that a busy
// moment of the machine falls on all of them; the connections are opened before. Not a test: run it by hand,
// in a build with optimisation (the default of scripts/build.sh).
//     platform_ado_bench [rounds]   (the file database; the server database too when the
//                                    KELMO_PG_* variables name one, as scripts/test-postgres.sh sets)

#include "LibpqSession.h"
#include "platform/ado/Ado.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/RecordBinding.h"
#include "platform/com/ComInit.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <endian.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int rows = 100000;
constexpr int texts = 20, numbers = 20;

struct Checksum {
    double sum = 0;
    std::size_t bytes = 0;
    long rows = 0;
};

int rounds = 7; // or as many as the command line says

double elapsed(const std::function<Checksum()>& run, Checksum& out) {
    auto start = std::chrono::steady_clock::now();
    out = run();
    std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
    return ms.count();
}

std::string createTable() {
    std::string sql = "CREATE TABLE BENCH (";
    for (int i = 0; i < texts; ++i) {
        sql += "T" + std::to_string(i) + " VARCHAR(40), ";
    }
    for (int i = 0; i < numbers; ++i) {
        sql += "N" + std::to_string(i) + " DOUBLE PRECISION" + (i + 1 < numbers ? ", " : ")");
    }
    return sql;
}

// One statement that fills the table on the engine itself; g is the row number.
std::string fillTable(const std::string& numbersFrom) {
    std::string sql = "INSERT INTO BENCH SELECT ";
    for (int i = 0; i < texts; ++i) {
        sql += "'Åsa "_cp
               "Öberg-' || CAST(g AS VARCHAR(10)) || '-"_cp +
               std::to_string(i) + "', ";
    }
    for (int i = 0; i < numbers; ++i) {
        sql += "g * 0.25 + " + std::to_string(i) + (i + 1 < numbers ? ", " : " ");
    }
    return sql + numbersFrom;
}

class CBenchRec : public CADORecordBinding {
public:
    const ADO_BINDING_ENTRY* GetADOBindingEntries() const override;
    char text[texts][41] = {};
    double number[numbers] = {};
    std::uint32_t status[texts + numbers] = {};
};

template <int I> void* textAt(CADORecordBinding& r) {
    return static_cast<CBenchRec&>(r).text[I];
}
template <int I> void* numberAt(CADORecordBinding& r) {
    return &static_cast<CBenchRec&>(r).number[I];
}
template <int I> void* statusAt(CADORecordBinding& r) {
    return &static_cast<CBenchRec&>(r).status[I];
}

template <int... T, int... N>
constexpr auto entries(std::integer_sequence<int, T...>, std::integer_sequence<int, N...>) {
    return std::array<ADO_BINDING_ENTRY, texts + numbers + 1>{
        ADO_BINDING_ENTRY{T + 1, adVarChar, 0, 0, 41, &textAt<T>, &statusAt<T>, nullptr, true}...,
        ADO_BINDING_ENTRY{texts + N + 1, adDouble, 0, 0, 8, &numberAt<N>, &statusAt<texts + N>, nullptr,
                          true}...,
        ADO_BINDING_ENTRY{}};
}
constexpr auto benchEntries =
    entries(std::make_integer_sequence<int, texts>(), std::make_integer_sequence<int, numbers>());

const ADO_BINDING_ENTRY* CBenchRec::GetADOBindingEntries() const {
    return benchEntries.data();
}

Checksum throughRecordset(const _ConnectionPtr& c) {
    Checksum k;
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    rs->PutCursorLocation(adUseClient);
    rs->Open("SELECT * FROM BENCH", c, adOpenStatic, adLockReadOnly, adCmdText);
    for (; !rs->GetEOF(); rs->MoveNext()) {
        for (long i = 0; i < texts; ++i) {
            k.bytes += static_cast<_bstr_t>(rs->GetCollect(i)).length();
        }
        for (long i = texts; i < texts + numbers; ++i) {
            k.sum += static_cast<double>(rs->GetCollect(i));
        }
        ++k.rows;
    }
    rs->Close();
    return k;
}

Checksum throughBinding(const _ConnectionPtr& c) {
    Checksum k;
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    rs->PutCursorLocation(adUseClient);
    rs->Open("SELECT * FROM BENCH", c, adOpenStatic, adLockReadOnly, adCmdText);
    IADORecordBindingPtr binding(rs);
    CBenchRec rec;
    binding->BindToRecordset(&rec);
    for (; !rs->GetEOF(); rs->MoveNext()) {
        for (int i = 0; i < texts; ++i) {
            k.bytes += std::char_traits<char>::length(rec.text[i]);
        }
        for (int i = 0; i < numbers; ++i) {
            k.sum += rec.number[i];
        }
        ++k.rows;
    }
    rs->Close();
    return k;
}

// The loop over the texts' lengths alone, which never reads a text's bytes: a floor, not what a
// program that uses the texts does.
Checksum plainSqlite(sqlite3* db) {
    Checksum k;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM BENCH", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < texts; ++i) {
            sqlite3_column_text(st, i);
            k.bytes += static_cast<std::size_t>(sqlite3_column_bytes(st, i));
        }
        for (int i = texts; i < texts + numbers; ++i) {
            k.sum += sqlite3_column_double(st, i);
        }
        ++k.rows;
    }
    sqlite3_finalize(st);
    return k;
}

// A UTF-8 text as CP1252 into a member of `size` bytes, cut to size - 1 and NUL-terminated, as a
// capable user would write it (on a little-endian machine): runs of ASCII eight bytes at a time, the letters
// of U+00A0 to U+00FF (Å, Ä and Ö among them) folded from their two bytes, and the rest of the text through
// the code page table. Gives the bytes written before the NUL.
std::size_t toCp1252(const char* p, std::size_t n, char* out, std::size_t size) {
    const char* const end = p + n;
    char* const start = out;
    char* const last = out + size - 1;
    while (p < end && out < last) {
        const auto b = static_cast<unsigned char>(*p);
        if (b < 0x80) {
            if (end - p >= 8 && last - out >= 8) {
                // Eight bytes copied, kept up to the first that is not ASCII.
                std::uint64_t w;
                std::memcpy(&w, p, 8);
                std::memcpy(out, &w, 8);
                const std::uint64_t high = w & 0x8080808080808080u;
                const auto ascii = high == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(high)) / 8;
                p += ascii;
                out += ascii;
            } else {
                *out++ = static_cast<char>(b);
                ++p;
            }
        } else if ((b == 0xC2 || b == 0xC3) && end - p >= 2 &&
                   (static_cast<unsigned char>(p[1]) & 0xC0) == 0x80 &&
                   (b == 0xC3 || static_cast<unsigned char>(p[1]) >= 0xA0)) {
            *out++ = static_cast<char>(((b & 0x1Fu) << 6) | (static_cast<unsigned char>(p[1]) & 0x3Fu));
            p += 2;
        } else {
            const RWCString rest = utf8ToCp1252(std::string_view(p, static_cast<std::size_t>(end - p)));
            const std::size_t k = std::min<std::size_t>(rest.length(), static_cast<std::size_t>(last - out));
            std::memcpy(out, rest.data(), k);
            out += k;
            break;
        }
    }
    *out = '\0';
    return static_cast<std::size_t>(out - start);
}

// The same reading into a record like the binding's, every text converted to CP1252.
Checksum plainSqliteRecord(sqlite3* db) {
    Checksum k;
    struct {
        char text[texts][41];
        double number[numbers];
    } rec{};
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM BENCH", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < texts; ++i) {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            const auto n = static_cast<std::size_t>(sqlite3_column_bytes(st, i));
            k.bytes += toCp1252(p ? p : "", n, rec.text[i], sizeof rec.text[i]);
        }
        for (int i = 0; i < numbers; ++i) {
            rec.number[i] = sqlite3_column_double(st, texts + i);
            k.sum += rec.number[i];
        }
        ++k.rows;
    }
    sqlite3_finalize(st);
    return k;
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The whole result at once, its values in text form: the texts' lengths, the numbers parsed.
Checksum libpqText(PGconn* conn) {
    Checksum k;
    PGresult* r = PQexecParams(conn, "SELECT * FROM BENCH", 0, nullptr, nullptr, nullptr, nullptr, 0);
    const int n = PQntuples(r);
    for (int t = 0; t < n; ++t) {
        for (int i = 0; i < texts; ++i) {
            k.bytes += static_cast<std::size_t>(PQgetlength(r, t, i));
        }
        for (int i = texts; i < texts + numbers; ++i) {
            const char* v = PQgetvalue(r, t, i);
            double d = 0;
            std::from_chars(v, v + PQgetlength(r, t, i), d);
            k.sum += d;
        }
        ++k.rows;
    }
    PQclear(r);
    return k;
}

// The same row by row as the server sends them (single-row mode), the whole result never held.
Checksum libpqRows(PGconn* conn) {
    Checksum k;
    PQsendQueryParams(conn, "SELECT * FROM BENCH", 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQsetSingleRowMode(conn);
    while (PGresult* r = PQgetResult(conn)) {
        if (PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
            for (int i = 0; i < texts; ++i) {
                k.bytes += static_cast<std::size_t>(PQgetlength(r, 0, i));
            }
            for (int i = texts; i < texts + numbers; ++i) {
                const char* v = PQgetvalue(r, 0, i);
                double d = 0;
                std::from_chars(v, v + PQgetlength(r, 0, i), d);
                k.sum += d;
            }
            ++k.rows;
        }
        PQclear(r);
    }
    return k;
}

// The whole result in binary form: the numbers are the server's eight bytes, in network order.
Checksum libpqBinary(PGconn* conn) {
    Checksum k;
    PGresult* r = PQexecParams(conn, "SELECT * FROM BENCH", 0, nullptr, nullptr, nullptr, nullptr, 1);
    const int n = PQntuples(r);
    for (int t = 0; t < n; ++t) {
        for (int i = 0; i < texts; ++i) {
            k.bytes += static_cast<std::size_t>(PQgetlength(r, t, i));
        }
        for (int i = texts; i < texts + numbers; ++i) {
            std::uint64_t bits;
            std::memcpy(&bits, PQgetvalue(r, t, i), 8);
            bits = be64toh(bits);
            double d;
            std::memcpy(&d, &bits, 8);
            k.sum += d;
        }
        ++k.rows;
    }
    PQclear(r);
    return k;
}

struct Loop {
    const char* name;
    std::function<Checksum()> run;
    std::vector<double> ms;
    Checksum seen;
    bool cp1252 = false; // its texts are CP1252, as the layer's are
};

struct Spread {
    double least, median, most;
};

Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

// The plain loops first, then the record set and the binding, in turns within each round.
void report(const char* engine, std::vector<Loop> plain, const _ConnectionPtr& c) {
    const std::size_t baselines = plain.size();
    plain.push_back({"record set", [&] { return throughRecordset(c); }, {}, {}, true});
    plain.push_back({"record binding", [&] { return throughBinding(c); }, {}, {}, true});
    std::vector<Loop>& loops = plain;
    for (int i = 0; i < rounds; ++i) {
        for (Loop& l : loops) {
            l.ms.push_back(elapsed(l.run, l.seen));
        }
    }
    std::printf("%s: %d rows of %d columns, %d rounds (least / median / most)\n", engine, rows,
                texts + numbers, rounds);
    for (const Loop& l : loops) {
        const Spread t = spread(l.ms);
        std::printf("  %-24s %8.1f %8.1f %8.1f ms\n", l.name, t.least, t.median, t.most);
    }
    for (std::size_t m = baselines; m < loops.size(); ++m) {
        for (std::size_t b = 0; b < baselines; ++b) {
            std::vector<double> ratio;
            for (int i = 0; i < rounds; ++i) {
                ratio.push_back(loops[m].ms[static_cast<std::size_t>(i)] /
                                loops[b].ms[static_cast<std::size_t>(i)]);
            }
            const Spread q = spread(ratio);
            std::printf("  %-14s / %-24s %5.2f %5.2f %5.2f x\n", loops[m].name, loops[b].name, q.least,
                        q.median, q.most);
        }
    }
    // Every loop reads the same; the texts' bytes differ only where they are counted as UTF-8.
    const Checksum& r = loops[baselines].seen;
    for (const Loop& l : loops) {
        if (l.seen.rows != rows || l.seen.sum != r.sum || (l.cp1252 && l.seen.bytes != r.bytes)) {
            std::printf("  %s read otherwise: %ld rows\n", l.name, l.seen.rows);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        rounds = std::max(1, std::atoi(argv[1]));
    }
    CoInitialize(nullptr);
    try {
        std::string folder =
            std::filesystem::temp_directory_path() / ("kelmo-ado-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directory(folder);
        std::string path = folder + "/bench.sqlite";
        std::string connection = "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + path;
        ADOX::_CatalogPtr cat;
        cat.CreateInstance("ADOX.Catalog");
        cat->Create(connection.c_str());
        _ConnectionPtr c = cat->GetActiveConnection();
        c->Execute(createTable().c_str(), nullptr, adExecuteNoRecords);
        c->Execute(("WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < " +
                    std::to_string(rows) + ") " + fillTable("FROM s"))
                       .c_str(),
                   nullptr, adExecuteNoRecords);
        sqlite3* file = nullptr;
        sqlite3_open_v2(path.c_str(), &file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        report("SQLite",
               {{"SQLite's C API, lengths", [&] { return plainSqlite(file); }, {}, {}},
                {"SQLite's C API, record", [&] { return plainSqliteRecord(file); }, {}, {}, true}},
               c);
        sqlite3_close(file);
        c->Close();
        std::filesystem::remove_all(folder);

        if (!env("KELMO_PG_HOST").empty()) {
            std::string base = " driver={PostgreSQL ANSI}; server=" + env("KELMO_PG_HOST") + "," +
                               env("KELMO_PG_PORT") + "; uid=" + env("KELMO_PG_USER") + "; pwd={" +
                               env("KELMO_PG_PASSWORD") + "}; database=";
            std::string name = "kelmo_bench_" + std::to_string(::getpid());
            _ConnectionPtr admin;
            admin.CreateInstance("ADODB.Connection");
            admin->Open((base + "postgres").c_str());
            admin->Execute(("CREATE DATABASE " + name).c_str(), nullptr, adExecuteNoRecords);
            _ConnectionPtr pg;
            pg.CreateInstance("ADODB.Connection");
            pg->Open((base + name).c_str());
            pg->Execute(createTable().c_str(), nullptr, adExecuteNoRecords);
            pg->Execute(fillTable("FROM generate_series(1, " + std::to_string(rows) + ") AS s(g)").c_str(),
                        nullptr, adExecuteNoRecords);
            {
                LibpqSession own(name);
                report("PostgreSQL",
                       {{"libpq, text", [&] { return libpqText(own.conn); }, {}, {}},
                        {"libpq, text, row by row", [&] { return libpqRows(own.conn); }, {}, {}},
                        {"libpq, binary", [&] { return libpqBinary(own.conn); }, {}, {}}},
                       pg);
            }
            pg->Close();
            // The session the closed connection left is in the way of the drop until it ends.
            _Connection::ClosePooledSessions((base + name).c_str());
            admin->Execute(("DROP DATABASE " + name).c_str(), nullptr, adExecuteNoRecords);
        }
    } catch (const _com_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    CoUninitialize();
    return 0;
}
