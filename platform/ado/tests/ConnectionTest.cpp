#include "AdoTestSupport.h"

#include "platform/ado/Ado.h"
#include "platform/ado/Transaction.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace adotest;

class Connection : public EngineTest {};

#ifdef KELMO_SQLITE_LINKED_IN
// The file engine as the program has it: a file database with an empty table, open, and read once.
class FileEngine : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        db_.emplace(Kind::sqlite);
        db_->run({"CREATE TABLE T (a INTEGER)"});
        c_ = db_->open();
        EXPECT_EQ(rowCount(c_, "SELECT * FROM T"), 0);
    }
    void TearDown() override {
        if (c_) {
            c_->Close();
            c_ = nullptr;
        }
        db_.reset();
        CoUninitialize();
    }

private:
    std::optional<TestDatabase> db_;
    _ConnectionPtr c_;
};

// SQLite is a part of the program, so that no start pays for binding a shared SQLite library:
// none is in the process, not even once a file database is open.
TEST_F(FileEngine, IsPartOfTheProgramAndLoadsNoSharedLibrary) {
    void* shared = ::dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(shared, nullptr);
    if (shared) {
        ::dlclose(shared);
    }
}

// SQLite counts the program's allocations nowhere: it would count each under a lock of the whole
// process, which connections at work on several threads wait for. (A test run on its own, as
// ctest runs each, uses SQLite first through an open of the engine's, as the program does.)
TEST_F(FileEngine, KeepsNoMemoryStatistics) {
    EXPECT_EQ(sqlite3_memory_used(), 0);
    EXPECT_EQ(sqlite3_memory_highwater(0), 0);
}
#endif

TEST_P(Connection, OpensWithTheSystemsConnectionStringAndReportsTheEngine) {
    _ConnectionPtr c = db().open();
    EXPECT_EQ(c->GetState(), adStateOpen);
    EXPECT_GT(c->GetVersion().length(), 0u);
    PropertiesPtr props = c->GetProperties();
    EXPECT_EQ(props->GetCount(), 4);
    RWCString dbms = text(props->GetItem("dbms name")->GetValue());
    EXPECT_EQ(dbms, GetParam() == Kind::sqlite ? "SQLite" : "PostgreSQL");
    for (const char* name : {"DBMS Version", "OLE DB Version", "Provider Name"}) {
        EXPECT_NO_THROW(props->GetItem(name)->GetValue()) << name;
    }
    EXPECT_EQ(errorOf([&] { props->GetItem("Nothing"); }), adoHresult(adErrItemNotFound));
    EXPECT_EQ(errorOf([&] { c->Open(db().connectionString().c_str()); }), adoHresult(adErrObjectOpen));
    c->Close();
    EXPECT_EQ(c->GetState(), adStateClosed);
    EXPECT_EQ(errorOf([&] { c->Execute("SELECT 1", nullptr, adCmdText); }),
              adoHresult(adErrInvalidConnection));
}

TEST_P(Connection, ExecuteRunsOneStatementAndCountsTheRowsChanged) {
    _ConnectionPtr c = db().open();
    c->Execute("CREATE TABLE KUND (PersonalNo VARCHAR(20), Belopp DOUBLE PRECISION)", nullptr,
               adExecuteNoRecords);
    _variant_t affected;
    c->Execute("INSERT INTO KUND VALUES ('1', 1.5), ('2', 2.5), ('3', 0)", &affected,
               adCmdText | adExecuteNoRecords);
    EXPECT_EQ(static_cast<long>(affected), 3);
    c->Execute("UPDATE KUND SET Belopp = 9 WHERE Belopp > 1", &affected, adExecuteNoRecords);
    EXPECT_EQ(static_cast<long>(affected), 2);
    c->Execute("DELETE FROM KUND WHERE PersonalNo = 'x'", &affected, adExecuteNoRecords);
    EXPECT_EQ(static_cast<long>(affected), 0);

    _RecordsetPtr rs = c->Execute("SELECT count(*) FROM KUND", nullptr, adCmdText);
    EXPECT_EQ(rs->GetState(), adStateOpen);
    EXPECT_EQ(static_cast<long>(rs->GetCollect(0L)), 3);
    EXPECT_FALSE(rs->Supports(adUpdate));

    // A second statement in the same text is refused before anything runs.
    _com_error e =
        comErrorOf([&] { c->Execute("DELETE FROM KUND; DROP TABLE KUND", nullptr, adExecuteNoRecords); });
    EXPECT_EQ(e.Error(), DB_E_ERRORSINCOMMAND);
    EXPECT_EQ(rowCount(c, "SELECT * FROM KUND"), 3);
    c->Execute("DELETE FROM KUND WHERE PersonalNo = '3';  -- done", nullptr, adExecuteNoRecords);
    EXPECT_EQ(rowCount(c, "SELECT * FROM KUND"), 2);
}

TEST_P(Connection, EngineErrorsRaiseTheComErrorWithDescriptionAndSource) {
    _ConnectionPtr c = db().open();
    struct Case {
        const char* sql;
        HRESULT code;
    };
    const Case cases[] = {
        {"SELEKT 1", DB_E_ERRORSINCOMMAND},
        {"SELECT * FROM SAKNAS", GetParam() == Kind::sqlite ? DB_E_ERRORSINCOMMAND : DB_E_NOTABLE},
        {"CREATE TABLE T (a INTEGER PRIMARY KEY)", S_OK},
        {"INSERT INTO T VALUES (1)", S_OK},
        {"INSERT INTO T VALUES (1)", DB_E_INTEGRITYVIOLATION},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sql);
        _com_error e = [&] {
            try {
                c->Execute(k.sql, nullptr, adExecuteNoRecords);
            } catch (const _com_error& err) {
                return err;
            }
            return _com_error(S_OK);
        }();
        EXPECT_EQ(e.Error(), k.code);
        if (k.code != S_OK) {
            EXPECT_GT(e.Description().length(), 10u);
            EXPECT_GT(e.Source().length(), 0u);
            EXPECT_GT(std::string(e.ErrorMessage()).size(), 0u);
        }
    }
}

TEST_P(Connection, TransactionsCommitRollBackAndNest) {
    _ConnectionPtr c = db().open();
    c->Execute("CREATE TABLE T (a INTEGER)", nullptr, adExecuteNoRecords);
    EXPECT_EQ(c->BeginTrans(), 1);
    c->Execute("INSERT INTO T VALUES (1)", nullptr, adExecuteNoRecords);
    c->RollbackTrans();
    EXPECT_EQ(rowCount(c, "SELECT * FROM T"), 0);

    c->BeginTrans();
    c->Execute("INSERT INTO T VALUES (2)", nullptr, adExecuteNoRecords);
    EXPECT_EQ(c->BeginTrans(), 2);
    c->Execute("INSERT INTO T VALUES (3)", nullptr, adExecuteNoRecords);
    c->RollbackTrans(); // only the inner level
    c->CommitTrans();
    _ConnectionPtr other = db().open();
    EXPECT_EQ(rowCount(other, "SELECT * FROM T"), 1);
    EXPECT_EQ(rowCount(other, "SELECT * FROM T WHERE a = 2"), 1);
    EXPECT_EQ(errorOf([&] { c->CommitTrans(); }), adoHresult(adErrIllegalOperation));

    // The guard rolls back unless committed, also when the work fails half way.
    try {
        CAdoTransaction t(c);
        c->Execute("INSERT INTO T VALUES (4)", nullptr, adExecuteNoRecords);
        c->Execute("INSERT INTO SAKNAS VALUES (5)", nullptr, adExecuteNoRecords);
        t.commit();
    } catch (const _com_error&) {
    }
    EXPECT_EQ(rowCount(other, "SELECT * FROM T"), 1);
    {
        CAdoTransaction t(c);
        c->Execute("INSERT INTO T VALUES (6)", nullptr, adExecuteNoRecords);
        t.commit();
    }
    EXPECT_EQ(rowCount(other, "SELECT * FROM T"), 2);

    // Closing with a transaction still open rolls it back.
    c->BeginTrans();
    c->Execute("INSERT INTO T VALUES (7)", nullptr, adExecuteNoRecords);
    c->Close();
    EXPECT_EQ(rowCount(other, "SELECT * FROM T"), 2);
}

TEST_P(Connection, TextsRoundTripAndAValueNeverBecomesSql) {
    _ConnectionPtr c = db().open();
    c->Execute("CREATE TABLE KUND (PersonalNo VARCHAR(20), Name VARCHAR(60))", nullptr, adExecuteNoRecords);
    const char* const names[] = {
        "\xC5sa \xC4rlig-\326berg \xE5\xE4\xF6", // Åsa Ärlig-Öberg åäö (Ö octal: "be" are hex digits)
        "O'Hara's \"b\xE4sta\" bok",
        "'; DROP TABLE KUND; --",
        "\x80 100 \x96 \xAB\xBB \xE9\xFC", // € – « » é ü
        "",
    };
    int n = 0;
    for (const char* name : names) {
        // Bound as a parameter ...
        _CommandPtr cmd;
        cmd.CreateInstance("ADODB.Command");
        cmd->PutRefActiveConnection(c);
        cmd->PutCommandText("INSERT INTO KUND (PersonalNo, Name) VALUES (?, ?)");
        cmd->GetParameters()->Append(_variant_t(std::to_string(++n).c_str()));
        cmd->GetParameters()->Append(_variant_t(name));
        cmd->Execute(nullptr, nullptr, adExecuteNoRecords);
        // ... and as an SQL text literal with its apostrophes doubled.
        RWCString literal(name);
        literal.replaceAll("'", "''");
        c->Execute(
            ("INSERT INTO KUND VALUES ('" + std::to_string(++n) + "', '" + literal.std() + "')").c_str(),
            nullptr, adExecuteNoRecords);
    }
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    rs->Open("SELECT PersonalNo, Name FROM KUND ORDER BY PersonalNo", c, adOpenStatic, adLockReadOnly,
             adCmdText);
    ASSERT_EQ(rs->GetRecordCount(), 10);
    std::vector<RWCString> read;
    for (; !rs->GetEOF(); rs->MoveNext()) {
        read.push_back(text(rs->GetCollect("Name")));
    }
    rs->Close();
    std::sort(read.begin(), read.end());
    std::vector<RWCString> expected;
    for (const char* name : names) {
        expected.insert(expected.end(), 2, RWCString(name));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(read, expected);

    // Finding a row by a bound value with an apostrophe in it.
    _CommandPtr find;
    find.CreateInstance("ADODB.Command");
    find->PutRefActiveConnection(c);
    find->PutCommandText("SELECT count(*) FROM KUND WHERE Name = ?");
    find->GetParameters()->Append(_variant_t(names[1]));
    EXPECT_EQ(static_cast<long>(find->Execute(nullptr, nullptr, adCmdText)->GetCollect(0L)), 2);
    find->GetParameters()->Append(_variant_t("extra"));
    EXPECT_EQ(errorOf([&] { find->Execute(nullptr, nullptr, adCmdText); }) != S_OK, true);
}

TEST_P(Connection, SwedishCollationSortsAndComparesWithoutCase) {
    _ConnectionPtr c = db().open();
    c->Execute("CREATE TABLE N (Name VARCHAR(30) COLLATE SWEDISH)", nullptr, adExecuteNoRecords);
    for (const char* n : {"\xD6sten", "zeta", "\xC4rlig", "adam", "\xC5ke", "Bertil", "Zorro", "\xE5sa"}) {
        _CommandPtr cmd;
        cmd.CreateInstance("ADODB.Command");
        cmd->PutRefActiveConnection(c);
        cmd->PutCommandText("INSERT INTO N VALUES (?)");
        cmd->GetParameters()->Append(_variant_t(n));
        cmd->Execute(nullptr, nullptr, adExecuteNoRecords);
    }
    _RecordsetPtr rs = c->Execute("SELECT Name FROM N ORDER BY Name", nullptr, adCmdText);
    std::vector<RWCString> order;
    for (; !rs->GetEOF(); rs->MoveNext()) {
        order.push_back(text(rs->GetCollect(0L)));
    }
    const std::vector<RWCString> expected = {"adam",   "Bertil", "zeta",     "Zorro",
                                             "\xC5ke", "\xE5sa", "\xC4rlig", "\xD6sten"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(rowCount(c, "SELECT * FROM N WHERE Name = '\xC5SA'"), 1);
    EXPECT_EQ(rowCount(c, "SELECT * FROM N WHERE Name = 'ZETA'"), 1);
}

// The same statement texts run again and again on one connection, as the data layer runs them:
// each run sees the table as it is now, changed by this connection or another, takes only its own
// values, and a run that failed leaves nothing behind for the next.
TEST_P(Connection, AStatementRunAgainSeesTheTableAsItIsNowAndOnlyItsOwnValues) {
    _ConnectionPtr c = db().open();
    c->Execute("CREATE TABLE T (a VARCHAR(10) NOT NULL, n INTEGER)", nullptr, adExecuteNoRecords);
    const auto insert = [&](const _variant_t& a, const _variant_t& n) {
        _CommandPtr cmd;
        cmd.CreateInstance("ADODB.Command");
        cmd->PutRefActiveConnection(c);
        cmd->PutCommandText("INSERT INTO T (a, n) VALUES (?, ?)");
        cmd->GetParameters()->Append(a);
        cmd->GetParameters()->Append(n);
        cmd->Execute(nullptr, nullptr, adExecuteNoRecords);
    };
    const auto columns = [&] {
        _RecordsetPtr rs = c->Execute("SELECT * FROM T", nullptr, adCmdText);
        return rs->GetFields()->GetCount();
    };
    insert(_variant_t("x"), _variant_t(1L));
    EXPECT_NE(errorOf([&] { insert(_variant_t::null(), _variant_t(2L)); }), S_OK);
    insert(_variant_t(""), _variant_t::null());
    _RecordsetPtr rs = c->Execute("SELECT a, n FROM T ORDER BY a", nullptr, adCmdText);
    ASSERT_EQ(rs->GetRecordCount(), 2);
    EXPECT_EQ(text(rs->GetCollect(0L)), "");
    EXPECT_TRUE(rs->GetCollect(1L).isNull());
    rs->MoveNext();
    EXPECT_EQ(text(rs->GetCollect(0L)), "x");
    EXPECT_EQ(static_cast<long>(rs->GetCollect(1L)), 1);
    rs->Close();

    EXPECT_EQ(columns(), 2);
    c->Execute("ALTER TABLE T ADD COLUMN b VARCHAR(10)", nullptr, adExecuteNoRecords);
    EXPECT_EQ(columns(), 3);
    db().run({"DROP TABLE T", "CREATE TABLE T (a VARCHAR(10) NOT NULL, n INTEGER, b INTEGER, z INTEGER)"});
    EXPECT_EQ(columns(), 4);
    EXPECT_EQ(rowCount(c, "SELECT * FROM T"), 0);
    db().run({"DROP TABLE T"});
    EXPECT_NE(errorOf([&] { columns(); }), S_OK);
    if (GetParam() == Kind::sqlite) {
        // A connection whose statements are kept for their next run is kept itself when it closes.
        const _bstr_t pooled(db().connectionString());
        const std::size_t kept = _Connection::PooledSessionCount(pooled);
        c->Close();
        EXPECT_EQ(_Connection::PooledSessionCount(pooled), kept + 1);
    }
}

TEST_P(Connection, ASessionUsedAgainStartsClean) {
    db().run({"CREATE TABLE T (a INTEGER)"});
    _ConnectionPtr first = db().open();
    first->BeginTrans();
    first->Execute("INSERT INTO T VALUES (1)", nullptr, adExecuteNoRecords);
    first->Close();
    _ConnectionPtr second = db().open(); // on the server: the same session again
    EXPECT_EQ(rowCount(second, "SELECT * FROM T"), 0);
    second->Execute("INSERT INTO T VALUES (2)", nullptr, adExecuteNoRecords);
    EXPECT_EQ(rowCount(db().open(), "SELECT * FROM T"), 1); // stored at once, no transaction left open
    second->Close();
    if (GetParam() == Kind::postgresql) {
        // A session the server has ended meanwhile is not handed out again.
        _ConnectionPtr admin = db().open();
        admin->Execute(
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
            "AND pid <> pg_backend_pid()",
            nullptr, adCmdText);
        admin->Close();
        _ConnectionPtr third = db().open();
        EXPECT_EQ(rowCount(third, "SELECT * FROM T"), 1);
    }
}

TEST_P(Connection, APooledSessionNeverStandsInTheWayOfAnOperationThatNeedsTheDatabaseAlone) {
    _ConnectionPtr c = db().open();
    c->Execute("CREATE TABLE T (a INTEGER)", nullptr, adExecuteNoRecords);
    c->Close(); // on the server its session is kept for the next connection
    if (GetParam() == Kind::sqlite) {
        _Connection::ClosePooledSessions(db().connectionString().c_str());
        EXPECT_EQ(db().open(adModeShareExclusive)->GetState(), adStateOpen);
        return;
    }
    // Another database keeps its kept session.
    TestDatabase other(Kind::postgresql);
    other.open()->Close();
    _Connection::ClosePooledSessions(db().connectionString().c_str());
    _ConnectionPtr admin;
    admin.CreateInstance("ADODB.Connection");
    admin->Open(adminConnectionString().c_str());
    // (A session that ended may stay listed a moment; one kept stays listed.)
    auto sessions = [&](const std::string& database) {
        return rowCount(admin, ("SELECT * FROM pg_stat_activity WHERE datname = '" + database + "'").c_str());
    };
    EXPECT_EQ(sessions(other.name()), 1);
    const std::string renamed = db().name() + "_x";
    EXPECT_EQ(errorOf([&] {
                  admin->Execute(("ALTER DATABASE " + db().name() + " RENAME TO " + renamed).c_str(), nullptr,
                                 adExecuteNoRecords);
              }),
              S_OK);
    admin->Execute(("ALTER DATABASE " + renamed + " RENAME TO " + db().name()).c_str(), nullptr,
                   adExecuteNoRecords);
    EXPECT_EQ(rowCount(db().open(), "SELECT * FROM T"), 0);
}

// A connection kept open on a database file serves again only that file as it stands: the schema
// another connection changed meanwhile, a file put in its place, a file gone.
TEST(KeptFileConnection, ServesOnlyTheFileAsItStandsNow) {
    CoInitialize(nullptr);
    TestDatabase db(Kind::sqlite);
    db.run({"CREATE TABLE T (a INTEGER)"});
    db.open()->Close();
    {
        // Another connection changes the schema and the rows while the first one is kept.
        _ConnectionPtr other = db.open();
        other->Execute("CREATE TABLE U (b INTEGER)", nullptr, adExecuteNoRecords);
        other->Execute("INSERT INTO T VALUES (1)", nullptr, adExecuteNoRecords);
        _ConnectionPtr again = db.open();
        EXPECT_EQ(rowCount(again, "SELECT * FROM U"), 0);
        EXPECT_EQ(rowCount(again, "SELECT * FROM T"), 1);
        again->Close();
        other->Close();
    }
    // A new file renamed into the place of the old one.
    TestDatabase replacement(Kind::sqlite);
    replacement.run({"CREATE TABLE V (c INTEGER)", "INSERT INTO V VALUES (1)", "INSERT INTO V VALUES (2)"});
    ASSERT_EQ(std::rename(replacement.path().c_str(), db.path().c_str()), 0);
    _ConnectionPtr c = db.open();
    EXPECT_EQ(rowCount(c, "SELECT * FROM V"), 2);
    EXPECT_NE(errorOf([&] { rowCount(c, "SELECT * FROM T"); }), S_OK);
    c->Close();
    // The file gone: the open fails as it would without a kept connection.
    ASSERT_EQ(std::remove(db.path().c_str()), 0);
    EXPECT_NE(errorOf([&] { db.open(); }), S_OK);
    CoUninitialize();
}

// Connections opened ahead on another thread serve the next opens of the file; a file that an
// open would refuse gets none, and nothing waits on a database locked elsewhere.
TEST(WarmedFileConnections, ServeTheNextOpensAndOnlyForAFileThatWouldOpen) {
    CoInitialize(nullptr);
    TestDatabase db(Kind::sqlite);
    db.run({"CREATE TABLE T (a INTEGER)"});
    const _bstr_t text(db.connectionString());
    _Connection::ClosePooledSessions(text);
    std::thread([&] { _Connection::WarmPooledSessions(text, 2); }).join();
    EXPECT_EQ(_Connection::PooledSessionCount(text), 2u);
    {
        _ConnectionPtr first = db.open();
        _ConnectionPtr second = db.open();
        EXPECT_EQ(_Connection::PooledSessionCount(text), 0u);
        second->Execute("INSERT INTO T VALUES (1)", nullptr, adExecuteNoRecords);
        EXPECT_EQ(rowCount(first, "SELECT * FROM T"), 1);
        first->Close();
        second->Close();
    }
    _Connection::ClosePooledSessions(text);

    // A database locked elsewhere: none, at once; the open then reports the lock as before.
    {
        _ConnectionPtr holder = db.open(adModeShareExclusive);
        _Connection::WarmPooledSessions(text, 2);
        EXPECT_EQ(_Connection::PooledSessionCount(text), 0u);
    }
    // A file read-only, no database, or missing: none, and no file is made.
    const std::string other = db.folder() + "/annan.sqlite";
    const _bstr_t otherText(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + other).c_str());
    _Connection::WarmPooledSessions(otherText, 1);
    EXPECT_FALSE(std::filesystem::exists(other));
    { std::ofstream(other) << "inte en databas"; }
    _Connection::WarmPooledSessions(otherText, 1);
    EXPECT_EQ(_Connection::PooledSessionCount(otherText), 0u);
    if (::geteuid() != 0) { // the superuser writes any file
        ASSERT_EQ(::chmod(db.path().c_str(), 0400), 0);
        _Connection::WarmPooledSessions(text, 1);
        EXPECT_EQ(_Connection::PooledSessionCount(text), 0u);
        ASSERT_EQ(::chmod(db.path().c_str(), 0600), 0);
    }
    // A server database and a string that reads as nothing are no fault.
    _Connection::WarmPooledSessions(_bstr_t(serverConnectionString("kelmo_finns_inte").c_str()), 1);
    _Connection::WarmPooledSessions(_bstr_t("Provider='okänd"), 1);
    CoUninitialize();
}

KELMO_ON_BOTH_ENGINES(Connection);

} // namespace
