#pragma once
// The set-up every list benchmark makes before it measures: settings, data folder and databases of
// its own under a temporary root, the database kind chosen, connections through the layer, and the
// run of a measurement on the file database and on a server database against the engines' own
// APIs. A benchmark writes only its fill, its measurement and its figures.
#include "BenchHost.h"
#include "BenchInstallation.h"
#include "EngineReads.h"
#include "LibpqSession.h"
#include "core/CProgramSettings.h"
#include "core/CRegistry.h"
#include "db/CDataBase.h"
#include "db/DatabaseFiles.h"
#include "db/Schema.h"
#include "forms/model/CFormCollection.h"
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

// What a list benchmark measures in: the program's database object opened on the benchmark's
// data folder, a document, and the main window's host over both.
struct CBenchSession {
    CDataBase db{"2013"};
    CFormCollection document;
    CBenchHost host;
    CReportHostScope hostScope;
    CBenchSession(const std::string& folder, bool closesActiveWindow = true)
        : host(document, db, closesActiveWindow), hostScope(host) {
        if (!db.openDatabase(folder.c_str(), "rovantak")) {
            throw std::runtime_error("the database did not open");
        }
        db.setDatabaseAvailable(1);
    }
};

// The installation of a list benchmark, with the run of a measurement on both engines.
class CBenchInstallation : public CBenchDatabases {
public:
    using CBenchDatabases::CBenchDatabases;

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
            LibpqSession own(serverName());
            measureServer(own.conn);
        }
        dropServer();
    }

    // Where there is a server: a server database of its own made by the schema's statements alone
    // and filled by `fill` in plain SQL, as a restored dump or another tool leaves one (without
    // statistics), measured against libpq, in which the program opens it; then dropped.
    void runOnPlainServer(const std::function<void(const _ConnectionPtr&, bool file)>& fill,
                          const std::function<void(PGconn*)>& measureServer) {
        if (!hasServer()) {
            return;
        }
        {
            _ConnectionPtr c = connect(installServer());
            for (const RWCString& statement : schemaStatements(SqlDialect::PostgreSQL)) {
                c->Execute(statement.data(), nullptr, adCmdText | adExecuteNoRecords);
            }
            fill(c, false);
            c->Close();
        }
        {
            LibpqSession own(serverName());
            measureServer(own.conn);
        }
        dropServer();
    }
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
