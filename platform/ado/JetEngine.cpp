#include "platform/ado/JetEngine.h"
#include "platform/ado/AdoEngine.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/SqlText.h"
#include "platform/ado/TextCodec.h"
#include "platform/rw/cp1252Literal.h"

#include <dirent.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace JRO {

namespace {

const char* const jroSource = "JRO.JetEngine";

class Database {
public:
    Database(const std::string& path, int flags, long waitSeconds = 0) {
        rc_ = ado::openSqliteFile(path, &db_, flags);
        if (rc_ == SQLITE_OK) {
            sqlite3_busy_timeout(db_, static_cast<int>(std::min(waitSeconds, 3600L) * 1000));
        }
    }
    ~Database() { sqlite3_close_v2(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool opened() const { return rc_ == SQLITE_OK; }
    sqlite3* handle() const { return db_; }
    RWCString message() const { return ado::fromUtf8(db_ ? sqlite3_errmsg(db_) : "out of memory"); }

    int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

    // The first column of each row of a query.
    std::vector<std::string> column(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                out.emplace_back(t ? t : "");
            }
        }
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
    int rc_;
};

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string filePath(const _bstr_t& connection) {
    ado::ConnectionTarget target = ado::parseConnectionString(connection);
    if (target.kind != ado::EngineKind::sqlite) {
        adoRaise(adErrFeatureNotAvailable, "Bara en databasfil kan komprimeras.", jroSource);
    }
    std::string p = ado::toUtf8(target.dataSource.view());
    return p.empty() || p[0] == '/' ? p : "./" + p;
}

RWCString shown(const std::string& path) {
    return ado::fromUtf8(path);
}

[[noreturn]] void fail(HRESULT hr, const RWCString& text) {
    adoRaise(hr, text, jroSource);
}

// Opens the source with the whole file to itself: no other connection reads or writes until the
// handle closes.
void takeExclusively(Database& db, const std::string& path) {
    if (!exists(path)) {
        fail(STG_E_FILENOTFOUND, "Databasfilen finns inte: " + shown(path) + ".");
    }
    if (!db.opened()) {
        fail(STG_E_ACCESSDENIED,
             "Databasfilen kan inte öppnas: "_cp + shown(path) + " (" + db.message() + ").");
    }
    int rc = db.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT");
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        fail(STG_E_LOCKVIOLATION, "Databasen används av en annan användare eller ett annat program och "_cp
                                  "kan inte komprimeras nu: " +
                                      shown(path) + ".");
    }
    if (rc == SQLITE_NOTADB) {
        fail(STG_E_INVALIDHEADER, "Filen är ingen databas: "_cp + shown(path) + ".");
    }
    if (rc != SQLITE_OK) {
        fail(E_FAIL, "Databasen kan inte komprimeras: " + db.message() + ".");
    }
}

std::vector<std::string> rowCounts(Database& db) {
    std::vector<std::string> counts;
    for (const std::string& table :
         db.column("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' "
                   "ORDER BY name")) {
        for (const std::string& n :
             db.column("SELECT count(*) FROM " + std::string(ado::quoteIdentifier(table).view()))) {
            counts.push_back(table + "=" + n);
        }
    }
    return counts;
}

// Writes the compacted copy of db into target (a file that does not exist) and checks it.
void vacuumInto(Database& db, const std::string& target) {
    std::string quoted = "'";
    for (char c : target) {
        if (c == '\'') {
            quoted += '\'';
        }
        quoted += c;
    }
    quoted += "'";
    if (db.exec("VACUUM INTO " + quoted) != SQLITE_OK) {
        RWCString why = db.message();
        ::unlink(target.c_str());
        fail(E_FAIL, "Databasen kunde inte komprimeras: " + why + ".");
    }
    Database copy(target, SQLITE_OPEN_READONLY);
    bool sound = copy.opened() && copy.column("PRAGMA integrity_check") == std::vector<std::string>{"ok"} &&
                 rowCounts(copy) == rowCounts(db);
    if (!sound) {
        ::unlink(target.c_str());
        fail(E_FAIL, "Den komprimerade databasen blev inte fullständig; databasen är oförändrad."_cp);
    }
}

const char* const kWorkCopyMark = ".compact-";

// The process that made a work copy of the database at `path` named `name` (a file of its folder):
// "<file>.compact-<process>-<n>", or that name with a journal's ending. 0 for any other name.
pid_t workCopyProcess(const std::string& path, std::string_view name) {
    const std::string prefix = path.substr(path.rfind('/') + 1) + kWorkCopyMark;
    if (!name.starts_with(prefix)) {
        return 0;
    }
    name.remove_prefix(prefix.size());
    for (const char* journal : {"-journal", "-wal", "-shm"}) {
        if (name.ends_with(journal)) {
            name.remove_suffix(std::strlen(journal));
            break;
        }
    }
    const std::size_t dash = name.find('-');
    const auto digits = [](std::string_view d) {
        return !d.empty() && d.size() <= 18 &&
               std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string_view::npos || !digits(name.substr(0, dash)) || !digits(name.substr(dash + 1))) {
        return 0;
    }
    const long long pid = std::stoll(std::string(name.substr(0, dash)));
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? static_cast<pid_t>(pid) : 0;
}

// Whether the process can no longer be compacting: it is gone, or it is this one, which runs no
// compaction of the database while it holds it for this.
bool processGone(pid_t pid) {
    return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
}

// The leftover work copies of the database at `path`, of processes that are gone.
std::vector<std::string> leftovers(const std::string& path) {
    std::vector<std::string> found;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        return found;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t pid = workCopyProcess(path, entry->d_name);
        if (pid != 0 && processGone(pid)) {
            found.push_back((folder == "/" ? "" : folder) + "/" + entry->d_name);
        }
    }
    ::closedir(dir);
    return found;
}

// With the database held alone.
void removeLeftovers(const std::string& path) {
    for (const std::string& file : leftovers(path)) {
        ::unlink(file.c_str());
    }
}

std::string temporaryBeside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    for (;;) {
        std::string candidate =
            path + ".compact-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
        if (!exists(candidate)) {
            return candidate;
        }
    }
}

} // namespace

HRESULT IJetEngine::CompactDatabase(const _bstr_t& sourceConnection, const _bstr_t& destConnection) {
    std::string source = filePath(sourceConnection), target = filePath(destConnection);
    if (exists(target)) {
        fail(MAKE_HRESULT_ERROR(0x80030050), "Målfilen finns redan: "_cp + shown(target) + ".");
    }
    Database db(source, SQLITE_OPEN_READWRITE, lockTimeout_);
    takeExclusively(db, source);
    removeLeftovers(source);
    vacuumInto(db, target);
    return S_OK;
}

HRESULT IJetEngine::CompactDatabase(const _bstr_t& connection) {
    std::string path = filePath(connection);
    Database db(path, SQLITE_OPEN_READWRITE, lockTimeout_);
    takeExclusively(db, path);
    removeLeftovers(path);
    std::string temporary = temporaryBeside(path);
    vacuumInto(db, temporary);
    // The checked copy comes back into the same file through the engine's backup, which writes
    // under the lock this connection holds and is undone by the journal if it stops half way.
    Database copy(temporary, SQLITE_OPEN_READONLY);
    sqlite3_backup* backup = sqlite3_backup_init(db.handle(), "main", copy.handle(), "main");
    int rc = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    sqlite3_backup_finish(backup);
    ::unlink(temporary.c_str());
    if (rc != SQLITE_DONE) {
        fail(E_FAIL, "Den komprimerade databasen kunde inte skrivas tillbaka: " + db.message() + ".");
    }
    return S_OK;
}

HRESULT IJetEngine::RemoveLeftovers(const _bstr_t& connection) {
    const std::string path = filePath(connection);
    if (leftovers(path).empty()) {
        return S_OK; // the usual case, without touching the database
    }
    Database db(path, SQLITE_OPEN_READWRITE);
    // The same hold as a compaction's, taken without waiting; while it lasts no compaction runs.
    if (!db.opened() || db.exec("BEGIN EXCLUSIVE") != SQLITE_OK) {
        return S_FALSE;
    }
    removeLeftovers(path);
    db.exec("COMMIT");
    return S_OK;
}

} // namespace JRO
