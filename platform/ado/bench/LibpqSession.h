#pragma once
// A libpq session of a benchmark's own on the server that the KELMO_PG_* variables name (as
// scripts/test-postgres.sh sets them), with the session settings the layer uses. For the
// benchmarks' hand-written libpq loops, the baselines the layer is measured against.

#include <libpq-fe.h>

#include <cstdlib>
#include <string>

// The statement with its '?' marks (outside quoted texts) as libpq numbers them: $1, $2, ...
inline std::string libpqMarks(const std::string& text) {
    std::string sql;
    int mark = 0;
    bool quoted = false;
    for (char c : text) {
        quoted = c == '\'' ? !quoted : quoted;
        if (c == '?' && !quoted) {
            sql += "$" + std::to_string(++mark);
        } else {
            sql += c;
        }
    }
    return sql;
}

// One value of a row of COPY's text format: NULL (a null pointer) as \N, and a text with its
// backslashes, tabs, newlines and carriage returns written as their escapes.
inline void appendCopyValue(std::string& row, const char* text) {
    if (!text) {
        row += "\\N";
        return;
    }
    for (const char* c = text; *c; ++c) {
        switch (*c) {
        case '\\':
            row += "\\\\";
            break;
        case '\t':
            row += "\\t";
            break;
        case '\n':
            row += "\\n";
            break;
        case '\r':
            row += "\\r";
            break;
        default:
            row += *c;
        }
    }
}

struct LibpqSession {
    PGconn* conn = nullptr;

    explicit LibpqSession(const std::string& database) {
        const auto setting = [](const char* name) {
            const char* v = std::getenv(name);
            return std::string(v ? v : "");
        };
        const std::string host = setting("KELMO_PG_HOST"), port = setting("KELMO_PG_PORT"),
                          user = setting("KELMO_PG_USER"), password = setting("KELMO_PG_PASSWORD");
        const char* keys[] = {"host", "port", "dbname", "user", "password", "client_encoding", nullptr};
        const char* values[] = {host.c_str(),     port.c_str(), database.c_str(), user.c_str(),
                                password.c_str(), "WIN1252",    nullptr};
        conn = PQconnectdbParams(keys, values, 0);
    }
    ~LibpqSession() { PQfinish(conn); }
    LibpqSession(const LibpqSession&) = delete;
    LibpqSession& operator=(const LibpqSession&) = delete;
};
