#include "db/JetSource.h"

#include "db/TableOps.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/SqlText.h"
#include "platform/ado/Transaction.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

extern char** environ;

namespace jetsource {

namespace {

enum class Kind { Text, Real, Integer };

struct CColumn {
    std::string name;
    Kind kind;
};

// The columns of a table from mdb-schema's SQLite form: lines "`Name`  TYPE," between "(" and ");".
std::vector<CColumn> columnsOf(const std::string& schema) {
    std::vector<CColumn> columns;
    std::size_t pos = schema.find("CREATE TABLE");
    if (pos == std::string::npos) {
        return columns;
    }
    pos = schema.find('\n', pos);
    while (pos != std::string::npos) {
        const std::size_t end = schema.find('\n', pos + 1);
        const std::string line =
            schema.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
        pos = end;
        const std::size_t open = line.find('`');
        const std::size_t close = open == std::string::npos ? open : line.find('`', open + 1);
        if (close == std::string::npos) {
            if (line.find(");") != std::string::npos) {
                break;
            }
            continue;
        }
        std::string type = line.substr(close + 1);
        std::string upper;
        for (char c : type) {
            if (c != '\t' && c != ' ' && c != ',') {
                upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            }
        }
        Kind kind = Kind::Text;
        if (upper == "INTEGER") {
            kind = Kind::Integer;
        } else if (upper == "REAL" || upper == "NUMERIC" || upper == "DOUBLE" || upper == "FLOAT") {
            kind = Kind::Real;
        }
        columns.push_back({line.substr(open + 1, close - open - 1), kind});
    }
    return columns;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            out.push_back(line);
        }
        start = end + 1;
    }
    return out;
}

RWCString quoted(const std::string& utf8Name) {
    return ado::quoteIdentifier(utf8ToCp1252(utf8Name).view());
}

} // namespace

bool isJetFile(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return end == ".mdb";
}

int runProgram(const std::vector<std::string>& argv, std::string& out) {
    out.clear();
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    // The tools write names and texts in the character set of their locale: UTF-8 whatever the
    // user's locale, so that a table named with letters outside ASCII is read by its name.
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        if (!entry.starts_with("LC_ALL=") && !entry.starts_with("LC_CTYPE=") && !entry.starts_with("LANG=")) {
            environment.emplace_back(entry);
        }
    }
    environment.emplace_back("LC_ALL=C.UTF-8");
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return -1;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::vector<CCsvField>> parseCsv(const std::string& text) {
    std::vector<std::vector<CCsvField>> rows;
    std::vector<CCsvField> row;
    CCsvField field;
    bool inQuotes = false, wasQuoted = false, any = false;
    const auto endField = [&] {
        field.null = !wasQuoted && field.text.empty();
        row.push_back(std::move(field));
        field = CCsvField();
        wasQuoted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inQuotes) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field.text += '"';
                ++i;
            } else if (c == '"') {
                inQuotes = false;
            } else {
                field.text += c;
            }
            continue;
        }
        any = true;
        if (c == '"') {
            inQuotes = wasQuoted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n') {
            endField();
            rows.push_back(std::move(row));
            row.clear();
            any = false;
        } else if (c != '\r') {
            field.text += c;
        }
    }
    if (any) {
        endField();
        rows.push_back(std::move(row));
    }
    return rows;
}

bool copyToSqlite(const std::string& jetFile, const std::string& sqliteFile, RWCString& message) {
    const auto fail = [&](const RWCString& why) {
        message = "Databasen " + RWCString(jetFile) + " kan inte läsas: "_cp + why;
        std::error_code error;
        std::filesystem::remove(sqliteFile, error);
        return false;
    };
    std::string out;
    if (runProgram({"mdb-tables", "-1", jetFile}, out) != 0) {
        return fail("programmet mdb-tables (mdbtools) saknas eller kan inte läsa filen."_cp);
    }
    const std::vector<std::string> tables = lines(out);
    const std::string connection = "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + sqliteFile;
    try {
        ADOX::_CatalogPtr catalog;
        catalog.CreateInstance("ADOX.Catalog");
        catalog->Create(connection.c_str());
        _ConnectionPtr c;
        c.CreateInstance("ADODB.Connection");
        c->Open(connection.c_str());
        {
            CAdoTransaction transaction(c);
            for (const std::string& table : tables) {
                if (runProgram({"mdb-schema", "-T", table, jetFile, "sqlite"}, out) != 0) {
                    closeQuietly(c);
                    return fail("tabellen " + utf8ToCp1252(table) + " saknas.");
                }
                const std::vector<CColumn> columns = columnsOf(out);
                RWCString create = "CREATE TABLE " + quoted(table) + " (", names, marks;
                for (const CColumn& col : columns) {
                    const char* type = col.kind == Kind::Integer ? " INTEGER"
                                       : col.kind == Kind::Real  ? " REAL"
                                                                 : " TEXT";
                    create += (names.isNull() ? "" : ", ") + quoted(col.name) + type;
                    names += (names.isNull() ? "" : ", ") + quoted(col.name);
                    marks += marks.isNull() ? "?" : ", ?";
                }
                executeBound(c, create + ")", {});
                if (runProgram({"mdb-export", "-T", kDateFormat, "-b", "strip", jetFile, table}, out) != 0) {
                    closeQuietly(c);
                    return fail("tabellen " + utf8ToCp1252(table) + " kan inte läsas."_cp);
                }
                const auto rows = parseCsv(out);
                const RWCString insert =
                    "INSERT INTO " + quoted(table) + " (" + names + ") VALUES (" + marks + ")";
                for (std::size_t r = 1; r < rows.size(); ++r) {
                    BoundValues values;
                    for (std::size_t i = 0; i < columns.size(); ++i) {
                        const CCsvField* f = i < rows[r].size() ? &rows[r][i] : nullptr;
                        if (!f || f->null) {
                            values.push_back(_variant_t::null());
                        } else if (columns[i].kind == Kind::Integer) {
                            values.push_back(
                                _variant_t(static_cast<long>(std::strtol(f->text.c_str(), nullptr, 10))));
                        } else if (columns[i].kind == Kind::Real) {
                            values.push_back(_variant_t(std::strtod(f->text.c_str(), nullptr)));
                        } else {
                            values.push_back(_variant_t(utf8ToCp1252(f->text)));
                        }
                    }
                    executeBound(c, insert, values);
                }
            }
            transaction.commit();
        }
        c->Close();
        _Connection::ClosePooledSessions(connection.c_str());
    } catch (const _com_error& e) {
        _Connection::ClosePooledSessions(connection.c_str());
        return fail(RWCString(e.Description()));
    }
    return true;
}

} // namespace jetsource
