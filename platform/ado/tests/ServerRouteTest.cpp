// The two routes to the server database: libpq for PostgreSQL's own driver names, ODBC for a
// connection string that names another driver (here psqlODBC by the path of its library). Both
// bind values and report the server's refusals as the same errors, in the same words.

#include "AdoTestSupport.h"

#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace adotest;

// psqlODBC's ANSI library where Debian puts it; empty when it is not installed.
std::string psqlOdbcLibrary() {
    std::error_code ec;
    for (const auto& dir : std::filesystem::directory_iterator("/usr/lib", ec)) {
        const std::filesystem::path lib = dir.path() / "odbc" / "psqlodbca.so";
        if (std::filesystem::exists(lib, ec)) {
            return lib.string();
        }
    }
    return {};
}

struct Route {
    const char* name;
    bool odbc;
    const char* library; // the client library the route loads when it first connects
};

bool loaded(const char* library) {
    void* lib = ::dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (lib) {
        ::dlclose(lib);
    }
    return lib != nullptr;
}

// Whether each route's client library was in the process before main(), as a linked library is.
const bool libpqAtStart = loaded("libpq.so.5");
const bool odbcAtStart = loaded("libodbc.so.2");

void PrintTo(const Route& r, std::ostream* os) {
    *os << r.name;
}

class ServerRoute : public testing::TestWithParam<Route> {
protected:
    void SetUp() override {
        if (!serverAvailable()) {
            GTEST_SKIP() << "no database server (KELMO_PG_HOST is not set)";
        }
        if (GetParam().odbc && psqlOdbcLibrary().empty()) {
            GTEST_SKIP() << "psqlODBC is not installed";
        }
        CoInitialize(nullptr);
        db_ = std::make_unique<TestDatabase>(Kind::postgresql);
        db_->run({"CREATE TABLE T (k INTEGER PRIMARY KEY, v VARCHAR(20))"});
    }
    void TearDown() override {
        if (db_) {
            db_.reset();
            CoUninitialize();
        }
    }

    // The connection string of the test database on this route, with another password if given.
    std::string connectionText(const std::string& password = {}) const {
        std::string t =
            password.empty() ? db_->connectionString() : serverConnectionString(db_->name(), password);
        if (GetParam().odbc) {
            t.replace(t.find("{PostgreSQL ANSI}"), 17, "{" + psqlOdbcLibrary() + "}");
        }
        return t;
    }
    _ConnectionPtr open() const {
        _ConnectionPtr c;
        c.CreateInstance("ADODB.Connection");
        c->Open(connectionText().c_str());
        return c;
    }

    std::unique_ptr<TestDatabase> db_;
};

bool says(const _com_error& e, const char* words) {
    return RWCString(e.Description()).contains(words);
}

void insert(const _ConnectionPtr& c, long k, const char* v) {
    _CommandPtr cmd;
    cmd.CreateInstance("ADODB.Command");
    cmd->PutRefActiveConnection(c);
    cmd->PutCommandText("INSERT INTO T (k, v) VALUES (?, ?)");
    cmd->GetParameters()->Append(_variant_t(k));
    cmd->GetParameters()->Append(_variant_t(v));
    cmd->Execute(nullptr, nullptr, adExecuteNoRecords);
}

TEST_P(ServerRoute, BindsValuesAndReadsThemBack) {
    _ConnectionPtr c = open();
    const RWCString provider = text(c->GetProperties()->GetItem("Provider Name")->GetValue());
    EXPECT_EQ(provider.contains("libpq"), !GetParam().odbc) << provider;
    insert(c, 1, "Åsa's; DROP TABLE T"_cp);
    _CommandPtr cmd;
    cmd.CreateInstance("ADODB.Command");
    cmd->PutRefActiveConnection(c);
    cmd->PutCommandText("SELECT v FROM T WHERE k = ? AND v LIKE ?");
    cmd->GetParameters()->Append(_variant_t(1L));
    cmd->GetParameters()->Append(_variant_t("Åsa%"_cp));
    _RecordsetPtr rs = cmd->Execute(nullptr, nullptr, adCmdText);
    ASSERT_FALSE(rs->GetEOF());
    EXPECT_EQ(text(rs->GetCollect("v")), "Åsa's; DROP TABLE T"_cp);
}

// The five bytes that the session's code page leaves undefined have no character on the server,
// which would refuse the whole statement or load: bound, written in the statement or loaded, each
// arrives as "?", and the rest of its text as it is.
TEST_P(ServerRoute, TheCodePagesUndefinedBytesArriveAsQuestionMarks) {
    _ConnectionPtr c = open();
    const char* const texts[] = {"a\x81"
                                 "b",
                                 "\x8D", "\x8F\xE5", "\x90", "\x9D!"};
    const char* const arrive[] = {"a?b", "?", "?\xE5", "?", "?!"};
    long k = 0;
    for (const char* t : texts) {
        insert(c, ++k, t);
        c->Execute(("INSERT INTO T (k, v) VALUES (" + std::to_string(++k) + ", '" + t + "')").c_str(),
                   nullptr, adExecuteNoRecords);
        c->InsertRows("T", {"k", "v"}, {_variant_t(++k), _variant_t(t)});
    }
    _RecordsetPtr rs = c->Execute("SELECT v FROM T ORDER BY k", nullptr, adCmdText);
    std::vector<RWCString> read;
    for (; !rs->GetEOF(); rs->MoveNext()) {
        read.push_back(text(rs->GetCollect("v")));
    }
    std::vector<RWCString> expected;
    for (const char* a : arrive) {
        expected.insert(expected.end(), 3, RWCString(a));
    }
    EXPECT_EQ(read, expected);
}

TEST_P(ServerRoute, ReportsTheServersRefusalsAsTheLayersErrors) {
    _ConnectionPtr c = open();
    insert(c, 1, "a");

    const _com_error duplicate = comErrorOf([&] { insert(c, 1, "b"); });
    EXPECT_EQ(duplicate.Error(), DB_E_INTEGRITYVIOLATION);
    EXPECT_TRUE(says(duplicate, "bryter mot en regel")) << duplicate.Description();

    // A row another connection holds.
    _ConnectionPtr holder = open();
    holder->BeginTrans();
    holder->Execute("SELECT * FROM T WHERE k = 1 FOR UPDATE", nullptr, adCmdText);
    const _com_error locked =
        comErrorOf([&] { c->Execute("SELECT * FROM T WHERE k = 1 FOR UPDATE NOWAIT", nullptr, adCmdText); });
    EXPECT_EQ(locked.Error(), STG_E_LOCKVIOLATION);
    EXPECT_TRUE(says(locked, "låst"_cp)) << locked.Description();
    holder->RollbackTrans();

    const std::string wrong = "fel-lösenord"_cp;
    _ConnectionPtr refused;
    refused.CreateInstance("ADODB.Connection");
    const _com_error login = comErrorOf([&] { refused->Open(connectionText(wrong).c_str()); });
    EXPECT_EQ(login.Error(), DB_SEC_E_AUTH_FAILED);
    EXPECT_TRUE(says(login, "lösenord"_cp)) << login.Description();
    EXPECT_FALSE(says(login, wrong.c_str()));

    // The server ends the session under the connection.
    _RecordsetPtr pid = c->Execute("SELECT pg_backend_pid()", nullptr, adCmdText);
    const std::string own = std::to_string(static_cast<long long>(pid->GetCollect(0L)));
    holder->Execute(("SELECT pg_terminate_backend(" + own + ")").c_str(), nullptr, adCmdText);
    const _com_error lost = comErrorOf([&] { c->Execute("SELECT 1", nullptr, adCmdText); });
    EXPECT_EQ(lost.Error(), E_FAIL);
    EXPECT_TRUE(says(lost, "bröts"_cp)) << lost.Description();
}

TEST_P(ServerRoute, LoadsItsClientLibraryWhenItFirstConnects) {
    EXPECT_FALSE(GetParam().odbc ? odbcAtStart : libpqAtStart);
    _ConnectionPtr c = open();
    EXPECT_TRUE(loaded(GetParam().library));
}

INSTANTIATE_TEST_SUITE_P(Routes, ServerRoute,
                         testing::Values(Route{"libpq", false, "libpq.so.5"},
                                         Route{"ODBC", true, "libodbc.so.2"}),
                         [](const testing::TestParamInfo<Route>& route) {
                             return std::string(route.param.name);
                         });

} // namespace
