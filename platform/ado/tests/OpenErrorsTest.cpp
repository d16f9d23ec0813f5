/*
 * Opens connections that are bound to fail and checks that the error carries both a code and a
 * Swedish text naming the actual cause. The tests go through refusal, which turns the outcome of
 * an Open into a plain value, and says, which looks for words in its description. One fixture
 * makes a file database in a folder where broken neighbours can be laid beside it; the other needs
 * a running server and skips without one. Several tests also open the same database in a way that
 * must work, so that the refusal is tied to the one thing changed.
 */
#include "AdoTestSupport.h"

#include "platform/ado/Ado.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace adotest;

struct Refusal {
    HRESULT code;
    RWCString description;
};

// Tries one Open and hands back its outcome; S_OK with an empty text means that it succeeded. The
// connection is local to the call, so a caller that needs a lock held must open its own.
Refusal refusal(const std::string& connection, ConnectModeEnum mode = adModeShareDenyNone,
                long timeout = 15) {
    _ConnectionPtr c;
    c.CreateInstance("ADODB.Connection");
    // Mode and timeout are set before Open, since they govern how the connection is made.
    c->PutMode(mode);
    c->PutConnectionTimeout(timeout);
    try {
        c->Open(connection.c_str());
    } catch (const _com_error& e) {
        // A failed Open must leave the object closed, not half open; this is checked for every
        // refusal raised here.
        EXPECT_EQ(c->GetState(), adStateClosed);
        return {e.Error(), RWCString(e.Description())};
    }
    return {S_OK, ""};
}

bool says(const Refusal& r, const char* words) {
    return r.description.index(words) != RW_NPOS;
}

class FileDatabaseOpen : public testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        // The database is made after COM is initialised, and TearDown lets go of it before COM is
        // shut down.
        db = std::make_unique<TestDatabase>(Kind::sqlite);
    }
    void TearDown() override {
        db.reset();
        CoUninitialize();
    }
    std::string connectionTo(const std::string& path) {
        return "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + path;
    }
    std::unique_ptr<TestDatabase> db;
};

TEST_F(FileDatabaseOpen, SaysWhenTheFileIsMissingOrNoDatabase) {
    // SQLite by default creates a file that is missing, so the layer has to ask for an existing
    // one to get this answer.
    Refusal missing = refusal(connectionTo(db->folder() + "/saknas.sqlite"));
    EXPECT_EQ(missing.code, STG_E_FILENOTFOUND);
    EXPECT_TRUE(says(missing, "finns inte")) << missing.description;

    std::ofstream(db->folder() + "/text.sqlite") << "Det här är ett brev, ingen databas.\n"_cp;
    Refusal text = refusal(connectionTo(db->folder() + "/text.sqlite"));
    EXPECT_EQ(text.code, STG_E_INVALIDHEADER);
    EXPECT_TRUE(says(text, "ingen databas")) << text.description;

    // To SQLite a file of zero bytes is a valid new database. The layer must refuse it all the
    // same, and the size checked below shows that nothing was written to it.
    std::ofstream(db->folder() + "/tom.sqlite").close();
    Refusal empty = refusal(connectionTo(db->folder() + "/tom.sqlite"));
    EXPECT_EQ(empty.code, STG_E_INVALIDHEADER);
    EXPECT_TRUE(says(empty, "ingen databas")) << empty.description;
    EXPECT_EQ(std::filesystem::file_size(db->folder() + "/tom.sqlite"), 0u); // left as it was

    Refusal folder = refusal(connectionTo(db->folder()));
    EXPECT_EQ(folder.code, STG_E_INVALIDHEADER);
}

TEST_F(FileDatabaseOpen, SaysWhenAnotherConnectionHasTheDatabaseLocked) {
    _ConnectionPtr holder = db->open(adModeShareExclusive);
    // The timeout of 1 replaces the default 15, so that the test does not wait long for a lock
    // that its own holder keeps.
    Refusal locked = refusal(db->connectionString(), adModeShareDenyNone, 1);
    EXPECT_EQ(locked.code, STG_E_LOCKVIOLATION);
    EXPECT_TRUE(says(locked, "låst"_cp)) << locked.description;
    holder->Close();
    // The same connection string works once the holder is gone: the lock was the only obstacle.
    EXPECT_EQ(refusal(db->connectionString()).code, S_OK);
}

TEST_F(FileDatabaseOpen, SaysWhenTheDatabaseIsReadOnly) {
    ::chmod(db->path().c_str(), 0444);
    ::chmod(db->folder().c_str(), 0755);
    // File permissions bind an ordinary user directly. The folder's 0755 lets another user reach
    // the file in it, which the child process below depends on.
    if (::geteuid() != 0) {
        Refusal r = refusal(db->connectionString());
        EXPECT_EQ(r.code, STG_E_ACCESSDENIED);
        EXPECT_TRUE(says(r, "skrivskyddad")) << r.description;
        // Reading needs no write permission, so the same file opens when only reading is asked
        // for.
        EXPECT_EQ(refusal(db->connectionString(), adModeRead).code, S_OK);
        return;
    }
    // The superuser may write to any file: ask as an ordinary user, in a child process.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 1;
        // The group is changed first: after setuid the process no longer has the right to change
        // it.
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            Refusal r = refusal(db->connectionString());
            bool readOnly = r.code == STG_E_ACCESSDENIED && says(r, "skrivskyddad");
            bool reads = refusal(db->connectionString(), adModeRead).code == S_OK;
            // The exit status is the child's way of telling its result to the parent. It leaves by
            // _exit, so the fixture's TearDown and the rest of the test run stay with the parent.
            code = readOnly && reads ? 0 : 2;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: could not become an ordinary user, 2: wrong answer";
}

// A program killed in the middle of a change leaves its rollback journal (a hot journal) beside
// the file: a read-only connection cannot undo it, and the file is no more write-protected than before.
TEST_F(FileDatabaseOpen, SaysWhenAnotherProgramLeftTheDatabaseHalfWritten) {
    const std::string path = db->folder() + "/halv.sqlite";
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
    // The first INSERT is committed by itself; the second stays inside the open BEGIN. In DELETE
    // mode a commit removes the journal, so the unfinished transaction is what keeps it on disk.
    ASSERT_EQ(sqlite3_exec(writer,
                           "PRAGMA journal_mode = DELETE; PRAGMA synchronous = OFF; CREATE TABLE T (A TEXT); "
                           "INSERT INTO T VALUES ('ett'); "
                           "BEGIN; INSERT INTO T VALUES ('två');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The file and its journal as a killed program leaves them: the journal there, no lock held.
    const std::string copy = db->folder() + "/kopia.sqlite";
    // Both files must be copied before the writer closes, since closing rolls the change back and
    // removes the journal. The writer's locks are on the original, not on the copy.
    std::filesystem::copy_file(path, copy);
    std::filesystem::copy_file(path + "-journal", copy + "-journal");
    sqlite3_close(writer);

    Refusal r = refusal(connectionTo(copy), adModeRead);
    // The code is the same as for a write-protected file, so the description alone tells the two
    // apart.
    EXPECT_EQ(r.code, STG_E_ACCESSDENIED);
    EXPECT_TRUE(says(r, "halvskriven av ett annat program")) << r.description;
    EXPECT_FALSE(says(r, "skrivskyddad")) << r.description;
    // The journal is what a later writer needs to undo the half-made change, so a refused open
    // must leave it in place.
    EXPECT_TRUE(std::filesystem::exists(copy + "-journal"));
}

class ServerDatabaseOpen : public testing::Test {
protected:
    void SetUp() override {
        if (!serverAvailable()) {
            GTEST_SKIP() << "no database server (KELMO_PG_HOST is not set)";
        }
        CoInitialize(nullptr);
    }
    void TearDown() override {
        // TearDown runs even when SetUp skipped, and then CoInitialize was not called; the same
        // condition keeps the two calls paired.
        if (serverAvailable()) {
            CoUninitialize();
        }
    }
};

TEST_F(ServerDatabaseOpen, SaysWhatStoodInTheWay) {
    Refusal password = refusal(serverConnectionString("postgres", "fel-lösenord"_cp));
    EXPECT_EQ(password.code, DB_SEC_E_AUTH_FAILED);
    EXPECT_TRUE(says(password, "lösenord"_cp)) << password.description;
    EXPECT_FALSE(says(password, "fel-lösenord"_cp)); // the password itself is never shown

    Refusal database = refusal(serverConnectionString("saknas_helt"));
    EXPECT_TRUE(says(database, "finns inte")) << database.description;

    std::string noServer = serverConnectionString("postgres");
    // Puts "/saknas" in front of the server's name, so "server=x" becomes "server=/saknasx", a
    // place where no server answers.
    noServer.replace(noServer.find("server=") + 7, 0, "/saknas");
    Refusal server = refusal(noServer);
    EXPECT_TRUE(says(server, "kontakt")) << server.description;

    std::string noDriver = serverConnectionString("postgres");
    // 17 is the length of "{PostgreSQL ANSI}", braces included.
    noDriver.replace(noDriver.find("{PostgreSQL ANSI}"), 17, "{Saknad drivrutin}");
    EXPECT_EQ(refusal(noDriver).code, adoHresult(adErrProviderNotFound));
}

TEST_F(ServerDatabaseOpen, APasswordWithSeparatorsInItWorks) {
    // Holds the characters that delimit a connection string: semicolon, braces, equals sign and
    // quote. The role below gets the same password, its quote doubled as SQL requires.
    const std::string odd = "a;b}c{d='e";
    _ConnectionPtr admin;
    admin.CreateInstance("ADODB.Connection");
    admin->Open(serverConnectionString("postgres").c_str());
    admin->Execute("DROP ROLE IF EXISTS kelmo_udda", nullptr, adExecuteNoRecords);
    admin->Execute("CREATE ROLE kelmo_udda LOGIN PASSWORD 'a;b}c{d=''e'", nullptr, adExecuteNoRecords);
    std::string text = serverConnectionString("postgres", odd);
    // Exchanges the user alone: the text from after "uid=" up to the next semicolon. With
    // "uid=abc;" three characters are replaced.
    text.replace(text.find("uid=") + 4, text.find(';', text.find("uid=")) - text.find("uid=") - 4,
                 "kelmo_udda");
    EXPECT_EQ(refusal(text).code, S_OK);
    admin->Execute("DROP ROLE kelmo_udda", nullptr, adExecuteNoRecords);
}

} // namespace
