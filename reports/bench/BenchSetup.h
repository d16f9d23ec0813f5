#pragma once
// The set-up every list benchmark makes before it measures: settings, data folder and databases of
// its own under a temporary root, the database kind chosen, connections through the layer, and the
// run of a measurement on the file database and on a server database against the engines' own
// APIs. A benchmark writes only its fill, its measurement and its figures.
#include "BenchHost.h"
#include "EngineReads.h"
#include "LibpqSession.h"
#include "core/CProgramSettings.h"
#include "core/CRegistry.h"
#include "db/CDataBase.h"
#include "db/DatabaseFiles.h"
#include "db/Schema.h"
#include "forms/model/FormModelEnvironment.h"
#include "platform/com/ComInit.h"
#include "reports/FormCatalogue.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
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

// The page files a benchmark's forms load: the program folder's, with the program's caption and
// form names.
class CBenchPages {
public:
    explicit CBenchPages(const std::string& programFolder) {
        environment_.programFolder = programFolder;
        environment_.caption = "rovantak";
        environment_.formNoToString = &formNoToString;
        scope_.emplace(environment_);
    }
    const CFormModelEnvironment& environment() const { return environment_; }

private:
    CFormModelEnvironment environment_;
    std::optional<CFormModelEnvironmentScope> scope_;
};

// A benchmark's own installation under a temporary root (kelmo-<name>-<process>), removed with
// it: its settings, its data folder with the file database and, where the KELMO_PG_* variables
// name a server, a server database of its own (kelmo_<name>_<process>), dropped with it.
class CBenchInstallation {
public:
    explicit CBenchInstallation(const std::string& name)
        : name_(name), root_(std::filesystem::temp_directory_path() /
                             ("kelmo-" + name + "-" + std::to_string(::getpid()))) {}
    ~CBenchInstallation() {
        try {
            dropServer();
        } catch (const std::exception&) {
        }
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    CBenchInstallation(const CBenchInstallation&) = delete;
    CBenchInstallation& operator=(const CBenchInstallation&) = delete;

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

    // Fills the file database and measures it against SQLite's C API; then, where there is a
    // server, fills a server database of its own the same way (with its statistics gathered
    // first when `analyze`) and measures it against libpq, and drops it.
    void runOnEngines(const std::function<void(const _ConnectionPtr&, bool file)>& fill,
                      const std::function<void(sqlite3*)>& measureFile,
                      const std::function<void(PGconn*)>& measureServer, bool analyze) {
        {
            _ConnectionPtr c = connect(fileConnection());
            fill(c, true);
            c->Close();
        }
        {
            SqliteSession own(file());
            measureFile(own.db);
        }
        _Connection::ClosePooledSessions(fileConnection().c_str());
        if (!hasServer()) {
            return;
        }
        {
            _ConnectionPtr c = connect(installServer());
            createSchema(c);
            fill(c, false);
            if (analyze) {
                // The statistics of the tables just filled, as the server's own autovacuum would
                // gather them a minute later, so that the server plans the joins as it would on a
                // database in use.
                c->Execute("ANALYZE", nullptr, adExecuteNoRecords);
            }
            c->Close();
        }
        {
            LibpqSession own(serverName_);
            measureServer(own.conn);
        }
        dropServer();
    }

private:
    std::string name_;
    std::string root_;
    std::string folder_;
    std::string base_;
    std::string serverName_;
    _ConnectionPtr admin_;
};

// Runs a benchmark's body between the COM set-up and its end: 1 when it failed, after saying why.
inline int runBench(const std::function<void()>& body) {
    CoInitialize(nullptr);
    int result = 0;
    try {
        body();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        result = 1;
    }
    CoUninitialize();
    return result;
}

// The whole of a list benchmark over the clients its first argument asks for (`clients` when it
// has none), on the pages of the build's program folder unless KELMO_PROGRAM_FOLDER names one:
// the fill of each engine, and the measurement of the list on it against a read of a statement
// through the engine's own API (the rows it gave).
using CStatementRead = std::function<long(const std::string&)>;
inline int runListBench(int argc, char** argv, int clients, const std::string& name,
                        const char* buildProgramFolder,
                        const std::function<std::vector<std::string>(bool file, int clients)>& fillStatements,
                        const std::function<void(const char* engine, bool file, const std::string& folder,
                                                 const CStatementRead& own)>& measure,
                        bool analyze) {
    if (argc > 1) {
        clients = std::max(1, std::atoi(argv[1]));
    }
    if (env("KELMO_PROGRAM_FOLDER").empty()) {
        ::setenv("KELMO_PROGRAM_FOLDER", buildProgramFolder, 1);
    }
    return runBench([&] {
        CBenchPages pages(env("KELMO_PROGRAM_FOLDER"));
        CBenchWindow window;
        CMainWindowRequestsScope windowScope(window);
        CBenchInstallation installation(name);
        installation.useOwnSettings();
        installation.installFile();
        const std::string& folder = installation.folder();
        installation.runOnEngines(
            [&](const _ConnectionPtr& c, bool file) { executeAll(c, fillStatements(file, clients)); },
            [&](sqlite3* own) {
                measure("SQLite", true, folder, [&](const std::string& q) {
                    return sqliteRead(own, {q, {}, {}}).rows;
                });
            },
            [&](PGconn* own) {
                measure("PostgreSQL", false, folder, [&](const std::string& q) {
                    return libpqRead(own, {q, {}, {}}).rows;
                });
            },
            analyze);
    });
}

} // namespace benchreads
