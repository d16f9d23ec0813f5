/*
 * Gives each test a database of its own and takes it away again. The constructor makes a file in a
 * temporary folder or a database on the server, keeps its connection string and, unless told
 * otherwise, creates the schema through open(). Creating and dropping on the server go through a
 * short administrative connection to another database. The fixture starts COM before the database
 * is made and removes the database before COM ends.
 */
#include "db/tests/TestDatabase.h"

#include "db/Schema.h"
#include "platform/ado/Catalog.h"
#include "platform/com/ComInit.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace dbtest {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    // An unset variable and an empty one look the same to the callers.
    return v ? v : "";
}

std::string adminConnectionString() {
    return serverConnectionString(env("KELMO_PG_DATABASE").empty() ? "postgres" : env("KELMO_PG_DATABASE"));
}

} // namespace

std::string serverConnectionString(const std::string& database) {
    std::string server = env("KELMO_PG_HOST");
    if (!env("KELMO_PG_PORT").empty()) {
        // The port follows the host after a comma: host "db" and port "5433" give
        // "server=db,5433".
        server += "," + env("KELMO_PG_PORT");
    }
    // Braces let the password hold semicolons, and a closing brace within it is doubled: a}b;c
    // becomes {a}}b;c}.
    std::string password = "{";
    for (char c : env("KELMO_PG_PASSWORD")) {
        password += c;
        if (c == '}') {
            password += '}';
        }
    }
    return " driver={PostgreSQL ANSI}; server=" + server + "; uid=" + env("KELMO_PG_USER") +
           "; pwd=" + password + "}; database=" + database;
}

void runOnServer(const std::string& statement) {
    _ConnectionPtr admin;
    admin.CreateInstance("ADODB.Connection");
    admin->Open(adminConnectionString().c_str());
    admin->Execute(statement.c_str(), nullptr, adExecuteNoRecords);
    admin->Close();
}

std::string engineName(const testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

TestDatabase::TestDatabase(Engine engine, bool empty) : engine_(engine) {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, the counter the databases
    // within one: process 4711 starts with "4711_0".
    const std::string id = std::to_string(::getpid()) + "_" + std::to_string(counter++);
    if (engine == Engine::SQLite) {
        folder_ = std::make_unique<CTempFolder>("kelmo-db-");
        connection_ = "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " +
                      (folder_->path() / "db2013.sqlite").string();
        ADOX::_CatalogPtr catalog;
        catalog.CreateInstance("ADOX.Catalog");
        catalog->Create(connection_.c_str());
    } else {
        database_ = "kelmo_records_" + id;
        runOnServer("CREATE DATABASE " + database_);
        connection_ = serverConnectionString(database_);
    }
    if (!empty) {
        // open() reads connection_, so this has to come after both branches above.
        createSchema(open());
    }
}

TestDatabase::~TestDatabase() {
    // The file goes with the temporary folder, which folder_ owns.
    if (engine_ == Engine::SQLite) {
        return;
    }
    // An exception leaving a destructor would end the whole test program, so it is turned into a
    // failure of this test.
    try {
        // The kept sessions of closed connections first; FORCE ends those the fixture still holds.
        _Connection::ClosePooledSessions(connection_.c_str());
        runOnServer("DROP DATABASE " + database_ + " WITH (FORCE)");
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the test database was not removed: " << e.what();
    }
}

_ConnectionPtr TestDatabase::open() const {
    _ConnectionPtr c;
    c.CreateInstance("ADODB.Connection");
    // The mode must be set before Open, as ADO does not let it change on an open connection.
    c->PutMode(adModeShareDenyNone);
    c->Open(connection_.c_str(), "", "", adConnectUnspecified);
    return c;
}

void EngineTest::SetUp() {
    // Skipping returns before COM is started, but TearDown still runs; comStarted_ keeps it from
    // ending what was not begun.
    if (GetParam() == Engine::PostgreSQL && env("KELMO_PG_HOST").empty()) {
        GTEST_SKIP() << "no database server (KELMO_PG_HOST is not set)";
    }
    CoInitialize(nullptr);
    comStarted_ = true;
    db_ = std::make_unique<TestDatabase>(GetParam(), emptyDatabase());
}

void EngineTest::TearDown() {
    // Removing a server database opens a connection of its own, so it needs COM still running.
    db_.reset();
    if (comStarted_) {
        CoUninitialize();
    }
}

} // namespace dbtest
