#pragma once
// What every benchmark over the client database makes before it measures: settings of its own
// under a temporary root, a data folder with the file database, and a server database of its own
// where the KELMO_PG_* variables name a server; all removed with it. Below the reports' set-up
// (reports/bench/BenchSetup.h), so that the database's own benchmarks share it.
#include "core/CProgramSettings.h"
#include "core/CRegistry.h"
#include "db/CDataBase.h"
#include "db/DatabaseFiles.h"
#include "db/Schema.h"
#include "platform/ado/SwedishText.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace benchreads {

inline void useOwnSettings(const std::string& root) {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
        const std::string folder = root + "/" + name;
        std::filesystem::create_directories(folder);
        ::setenv(name, folder.c_str(), 1);
    }
}

inline void setSetting(const SettingKey& name, const std::string& value) {
    CMyADODataBase db("2013");
    db.makeSettings().setSettingString(name, value.c_str());
}

inline void setKindAndFolder(int kind, const std::string& folder) {
    CMyADODataBase db("2013");
    db.makeSettings().setSettingDatabasTyp(kind);
    setSetting(keys::kMapparData, folder);
    CRegistry().writeString(dataFolderSettingKey("2013"), folder.c_str());
}

inline _ConnectionPtr connect(const std::string& text) {
    _ConnectionPtr c;
    c.CreateInstance("ADODB.Connection");
    c->Open(text.c_str());
    return c;
}

inline void executeAll(const _ConnectionPtr& c, const std::vector<std::string>& statements) {
    for (const std::string& s : statements) {
        c->Execute(s.c_str(), nullptr, adExecuteNoRecords);
    }
}

inline std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A benchmark with windows runs offscreen on a machine without a display.
inline void offscreenWithoutDisplay() {
    if (env("DISPLAY").empty() && env("WAYLAND_DISPLAY").empty() && env("QT_QPA_PLATFORM").empty()) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
}

inline int swedishCollation(void*, int la, const void* a, int lb, const void* b) {
    return ado::swedishCompare(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(la)),
                               std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lb)));
}

// A read-only connection to the benchmark's file database through SQLite's C API, sorting as the
// program does.
struct SqliteSession {
    sqlite3* db = nullptr;
    explicit SqliteSession(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_create_collation(db, ado::swedishCollation, SQLITE_UTF8, nullptr, swedishCollation);
    }
    ~SqliteSession() { sqlite3_close(db); }
    SqliteSession(const SqliteSession&) = delete;
    SqliteSession& operator=(const SqliteSession&) = delete;
};

// A benchmark's own installation under a temporary root (kelmo-<name>-<process>), removed with
// it: its settings, its data folder with the file database and, where the KELMO_PG_* variables
// name a server, a server database of its own (kelmo_<name>_<process>), dropped with it.
class CBenchDatabases {
public:
    explicit CBenchDatabases(const std::string& name)
        : name_(name), root_(std::filesystem::temp_directory_path() /
                             ("kelmo-" + name + "-" + std::to_string(::getpid()))) {}
    ~CBenchDatabases() {
        try {
            dropServer();
        } catch (const std::exception&) {
        }
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    CBenchDatabases(const CBenchDatabases&) = delete;
    CBenchDatabases& operator=(const CBenchDatabases&) = delete;

    // Settings of its own under the root, before anything reads or writes one.
    void useOwnSettings() { benchreads::useOwnSettings(root_); }
    // The data folder and an empty file database in it, made the program's database.
    void installFile() {
        folder_ = root_ + "/data";
        std::filesystem::create_directories(folder_);
        setKindAndFolder(1, folder_);
        CMyADODataBase db("2013");
        if (!db.initDatabaseFiles(folder_.c_str())) {
            throw std::runtime_error("the file database was not created");
        }
    }
    const std::string& folder() const { return folder_; }
    std::string file() const { return folder_ + "/" + databaseFileName().std(); }
    std::string fileConnection() const {
        return "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + file();
    }

    static bool hasServer() { return !env("KELMO_PG_HOST").empty(); }
    // A new, empty server database made the program's database; its connection text.
    std::string installServer() {
        base_ = " driver={PostgreSQL ANSI}; server=" + env("KELMO_PG_HOST") + "," + env("KELMO_PG_PORT") +
                "; uid=" + env("KELMO_PG_USER") + "; pwd={" + env("KELMO_PG_PASSWORD") + "}; database=";
        std::string name = "kelmo_" + name_ + "_" + std::to_string(::getpid());
        for (char& c : name) {
            c = c == '-' ? '_' : c;
        }
        admin_ = connect(base_ + "postgres");
        admin_->Execute(("CREATE DATABASE " + name).c_str(), nullptr, adExecuteNoRecords);
        serverName_ = name;
        setKindAndFolder(2, folder_);
        setSetting(keys::kDatabasServer, env("KELMO_PG_HOST") + "," + env("KELMO_PG_PORT"));
        setSetting(keys::kDatabasAnvandarnamn, env("KELMO_PG_USER"));
        setSetting(keys::kDatabasLosenord, env("KELMO_PG_PASSWORD"));
        setSetting(keys::kDatabasNamn, serverName_);
        return base_ + serverName_;
    }
    const std::string& serverName() const { return serverName_; }
    std::string serverConnection() const { return base_ + serverName_; }
    // The server database's pooled sessions closed and the database dropped; with `force`, also
    // while windows of the benchmark still hold sessions on it.
    void dropServer(bool force = false) {
        if (serverName_.empty()) {
            return;
        }
        _Connection::ClosePooledSessions((base_ + serverName_).c_str());
        const std::string name = serverName_;
        serverName_.clear();
        admin_->Execute(("DROP DATABASE " + name + (force ? " WITH (FORCE)" : "")).c_str(), nullptr,
                        adExecuteNoRecords);
        admin_->Close();
    }

private:
    std::string name_;
    std::string root_;
    std::string folder_;
    std::string base_;
    std::string serverName_;
    _ConnectionPtr admin_;
};

} // namespace benchreads
