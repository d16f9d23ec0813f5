/*
 * Creates and removes the databases the tests run against, and offers helpers that turn errors,
 * values and row counts into something a test can compare. A fixture's SetUp initialises COM and
 * builds a TestDatabase, whose connection string then serves open(), run() and, on the server, the
 * clean-up. TearDown goes the other way, database first and COM last. Connection strings for the
 * server are composed from the KELMO_PG_* variables, and an empty KELMO_PG_HOST makes the server
 * cases skip.
 */
#include "AdoTestSupport.h"

#include "platform/ado/Catalog.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace adotest {

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

} // namespace

std::string adminConnectionString() {
    return serverConnectionString(env("KELMO_PG_DATABASE").empty() ? "postgres" : env("KELMO_PG_DATABASE"));
}

std::string engineName(const testing::TestParamInfo<Kind>& info) {
    return info.param == Kind::sqlite ? "SQLite" : "PostgreSQL";
}

bool serverAvailable() {
    return !env("KELMO_PG_HOST").empty();
}

std::string serverConnectionString(const std::string& database, const std::string& password) {
    std::string server = env("KELMO_PG_HOST");
    if (!env("KELMO_PG_PORT").empty()) {
        server += "," + env("KELMO_PG_PORT");
    }
    std::string pwd = password.empty() ? env("KELMO_PG_PASSWORD") : password;
    // Braces keep a ';' inside the password from ending the value, and a closing brace within is
    // doubled: a}b;c becomes {a}}b;c}.
    std::string quoted = "{";
    for (char c : pwd) {
        quoted += c;
        if (c == '}') {
            quoted += '}';
        }
    }
    quoted += "}";
    return " driver={PostgreSQL ANSI}; server=" + server + "; uid=" + env("KELMO_PG_USER") +
           "; pwd=" + quoted + "; database=" + database;
}

TestDatabase::TestDatabase(Kind kind) : kind_(kind) {
    static std::atomic<int> counter{0};
    // The process id keeps test processes running side by side apart, the counter the databases
    // within one: process 812 gets 812_0, then 812_1.
    std::string id = std::to_string(::getpid()) + "_" + std::to_string(counter++);
    if (kind == Kind::sqlite) {
        tempFolder_.emplace("kelmo-ado-");
        folder_ = tempFolder_->path().string();
        path_ = folder_ + "/db2013.sqlite";
        connection_ = "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + path_;
        ADOX::_CatalogPtr catalog;
        catalog.CreateInstance("ADOX.Catalog");
        catalog->Create(connection_.c_str());
    } else {
        database_ = "kelmo_test_" + id;
        _ConnectionPtr admin;
        admin.CreateInstance("ADODB.Connection");
        admin->Open(adminConnectionString().c_str());
        admin->Execute(("CREATE DATABASE " + database_).c_str(), nullptr, adExecuteNoRecords);
        admin->Close();
        connection_ = serverConnectionString(database_);
    }
}

TestDatabase::~TestDatabase() {
    if (kind_ == Kind::sqlite) {
        return; // the file database goes with its temporary folder
    }
    // An exception leaving a destructor would end the whole test program, so it is reported as a
    // failure of the test instead.
    try {
        // The kept sessions of closed connections end first; FORCE ends those of connections a
        // fixture still holds while it is taken down.
        _Connection::ClosePooledSessions(connection_.c_str());
        _ConnectionPtr admin;
        admin.CreateInstance("ADODB.Connection");
        admin->Open(adminConnectionString().c_str());
        admin->Execute(("DROP DATABASE " + database_ + " WITH (FORCE)").c_str(), nullptr, adExecuteNoRecords);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the test database was not removed: " << e.what();
    }
}

_ConnectionPtr TestDatabase::open(ConnectModeEnum mode) const {
    _ConnectionPtr c;
    EXPECT_EQ(c.CreateInstance("ADODB.Connection"), S_OK);
    c->PutMode(mode);
    c->Open(connection_.c_str(), "", "", adConnectUnspecified);
    return c;
}

void TestDatabase::run(std::initializer_list<const char*> statements) const {
    _ConnectionPtr c = open();
    for (const char* s : statements) {
        c->Execute(s, nullptr, adExecuteNoRecords);
    }
    c->Close();
}

void EngineTest::SetUp() {
    // The skip returns from this function only, so a derived SetUp must ask IsSkipped() before it
    // uses db(). db_ stays null, which tells TearDown that CoInitialize was not reached.
    if (GetParam() == Kind::postgresql && !serverAvailable()) {
        GTEST_SKIP() << "no database server (KELMO_PG_HOST is not set)";
    }
    CoInitialize(nullptr);
    db_ = std::make_unique<TestDatabase>(GetParam());
}

void EngineTest::TearDown() {
    if (!db_) {
        return;
    }
    // Goes before CoUninitialize because the destructor of a server database still creates a COM
    // connection.
    db_.reset();
    CoUninitialize();
}

HRESULT errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const _com_error& e) {
        return e.Error();
    }
    return S_OK;
}

_com_error comErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const _com_error& e) {
        return e;
    }
    // ADD_FAILURE does not stop the test, so the caller still needs an error object to go on with.
    ADD_FAILURE() << "no COM error was raised";
    return _com_error(S_OK);
}

RWCString text(const _variant_t& v) {
    return static_cast<_bstr_t>(v);
}

long rowCount(const _ConnectionPtr& c, const char* sql) {
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    rs->Open(sql, c, adOpenStatic, adLockReadOnly, adCmdText);
    long n = rs->GetRecordCount();
    rs->Close();
    return n;
}

} // namespace adotest
