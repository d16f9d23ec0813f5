#pragma once
// A Jet (.mdb) database of the Windows installation read into a new SQLite file, table by table,
// through the mdbtools programs (mdb-tables, mdb-schema, mdb-export, run with an argument vector),
// so that the whole-database import reads it as any other source. Numbers and whole numbers become
// REAL and INTEGER columns, texts and dates TEXT (dates as "YYYY-MM-DD HH:MM:SS"), binary columns
// empty texts. The Jet file is only read.

#include "platform/rw/RWCString.h"

#include <string>
#include <vector>

namespace jetsource {

// The date form the copy stores, as mdb-export writes it with -T.
inline constexpr const char kDateFormat[] = "%Y-%m-%d %H:%M:%S";

// True for a file name that ends in ".mdb" (any letter case).
bool isJetFile(const std::string& path);

// Runs a program found on the PATH with its arguments; its standard output into `out`. The exit
// status, or -1 when it could not be started.
int runProgram(const std::vector<std::string>& argv, std::string& out);

// Copies every table of the Jet file into the new SQLite file `sqliteFile` (which must not exist).
// False with the reason in `message`, in the program's words, and no file left behind.
bool copyToSqlite(const std::string& jetFile, const std::string& sqliteFile, RWCString& message);

// One CSV text of mdb-export split into rows of fields; an unquoted empty field is NULL.
struct CCsvField {
    std::string text;
    bool null = false;
};
std::vector<std::vector<CCsvField>> parseCsv(const std::string& text);

} // namespace jetsource
