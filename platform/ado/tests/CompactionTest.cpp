/*
 * Runs the Jet engine object's CompactDatabase and RemoveLeftovers against real databases and
 * judges them by file size, inode, row counts and the names left in the folder. The tests for a
 * file database start from fill(), which leaves ten live rows in a file still sized for six
 * hundred. Connections opened before the call stay in play, since compaction has to work beside
 * them or give way to them. On PostgreSQL the first test expects a refusal and the others are
 * skipped.
 */
#include "AdoTestSupport.h"

#include "platform/ado/JetEngine.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace adotest;

class Compaction : public EngineTest {
protected:
    // Inserts Ids 0 to 599 in one transaction, then deletes 10 to 599, so Ids 0 to 9 remain. The
    // row counts of 10 and 11 in the tests rest on this.
    void fill() {
        db().run({"CREATE TABLE HISTORIK (Id INTEGER, Text VARCHAR(400))"});
        _ConnectionPtr c = db().open();
        c->BeginTrans();
        for (int i = 0; i < 600; ++i) {
            _CommandPtr cmd;
            cmd.CreateInstance("ADODB.Command");
            cmd->PutRefActiveConnection(c);
            cmd->PutCommandText("INSERT INTO HISTORIK VALUES (?, ?)");
            cmd->GetParameters()->Append(_variant_t(i));
            // 390 + 3 = 393 characters, within the column's 400. The three bytes are ÅÄÖ in code
            // page 1252, so a row that survives also shows whether such text does.
            cmd->GetParameters()->Append(_variant_t(RWCString('x', 390) + "\xC5\xC4\xD6"));
            cmd->Execute(nullptr, nullptr, adExecuteNoRecords);
        }
        c->CommitTrans();
        c->Execute("DELETE FROM HISTORIK WHERE Id >= 10", nullptr, adExecuteNoRecords);
    }
    std::string sqliteString(const std::string& path) {
        return "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + path;
    }
    JRO::IJetEnginePtr engine() {
        JRO::IJetEnginePtr e;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_EQ(e.CreateInstance("JRO.JetEngine"), S_OK);
        return e;
    }
};

TEST_P(Compaction, CompactsTheFileInPlaceAndKeepsEveryRow) {
    if (GetParam() == Kind::postgresql) {
        EXPECT_EQ(errorOf([&] { engine()->CompactDatabase(db().connectionString().c_str()); }),
                  adoHresult(adErrFeatureNotAvailable));
        return;
    }
    fill();
    _ConnectionPtr idle = db().open(); // open all the time, as the main window's connection is
    // Zeroed, so a failed stat gives size 0 and the size comparison below fails instead of
    // comparing garbage.
    struct stat before {};
    ::stat(db().path().c_str(), &before);

    engine()->CompactDatabase(db().connectionString().c_str());

    struct stat after {};
    ::stat(db().path().c_str(), &after);
    // Only 10 of 600 rows are left, a sixtieth of the data; a quarter leaves ample room for the
    // pages a small database needs anyway.
    EXPECT_LT(after.st_size, before.st_size / 4);
    EXPECT_EQ(after.st_ino, before.st_ino); // the same file, so connections keep finding it
    // Read and then written through the connection opened before the compaction, which must go on
    // working without being reopened.
    EXPECT_EQ(rowCount(idle, "SELECT * FROM HISTORIK"), 10);
    idle->Execute("INSERT INTO HISTORIK VALUES (99, 'efter')", nullptr, adExecuteNoRecords);
    // The search is in lower case and the stored endings in upper case, so it must ignore case for
    // these letters too. The row 'efter' does not match: 10 of the 11 rows.
    EXPECT_EQ(rowCount(db().open(), "SELECT * FROM HISTORIK WHERE Text LIKE '%åäö'"_cp), 10);
    // No temporary file is left beside the database.
    int files = 0;
    for (const auto& f : std::filesystem::directory_iterator(db().folder())) {
        // A journal or work copy named after the database shares this prefix and would raise the
        // count above the database file's own 1.
        files += f.path().filename().string().starts_with("db2013") ? 1 : 0;
    }
    EXPECT_EQ(files, 1);
}

TEST_P(Compaction, WaitsForNoOneAndChangesNothingWhileTheDatabaseIsInUse) {
    if (GetParam() == Kind::postgresql) {
        GTEST_SKIP() << "only a file database is compacted";
    }
    fill();
    _ConnectionPtr writer = db().open();
    // The transaction stays open across the compaction attempt, so the insert keeps the database
    // locked for writing.
    writer->BeginTrans();
    writer->Execute("INSERT INTO HISTORIK VALUES (50, 'pågår')"_cp, nullptr, adExecuteNoRecords);
    auto size = std::filesystem::file_size(db().path());
    JRO::IJetEnginePtr e = engine();
    // The writer is on this same thread and commits only after the call returns, so waiting could
    // never succeed; zero makes the call give up at once.
    e->PutLockTimeout(0);
    _com_error err = comErrorOf([&] { e->CompactDatabase(db().connectionString().c_str()); });
    EXPECT_EQ(err.Error(), STG_E_LOCKVIOLATION);
    EXPECT_NE(RWCString(err.Description()).index("används"_cp), RW_NPOS);
    writer->CommitTrans();
    EXPECT_EQ(std::filesystem::file_size(db().path()), size);
    // The ten rows from fill() and the writer's own, which the refused compaction must not have
    // cost.
    EXPECT_EQ(rowCount(writer, "SELECT * FROM HISTORIK"), 11);
}

TEST_P(Compaction, CompactsIntoANewFileThatMustNotExist) {
    if (GetParam() == Kind::postgresql) {
        GTEST_SKIP() << "only a file database is compacted";
    }
    fill();
    std::string target = db().folder() + "/db2013Compacted.sqlite";
    engine()->CompactDatabase(db().connectionString().c_str(), sqliteString(target).c_str());
    _ConnectionPtr copy;
    copy.CreateInstance("ADODB.Connection");
    copy->Open(sqliteString(target).c_str());
    EXPECT_EQ(rowCount(copy, "SELECT * FROM HISTORIK"), 10);
    // Closed first, so that the second call meets a file that merely exists, not one held open
    // here.
    copy->Close();
    EXPECT_EQ(errorOf([&] {
                  engine()->CompactDatabase(db().connectionString().c_str(), sqliteString(target).c_str());
              }),
              MAKE_HRESULT_ERROR(0x80030050));
    EXPECT_EQ(rowCount(db().open(), "SELECT * FROM HISTORIK"), 10);
}

// The number of a process that has just ended.
pid_t goneProcess() {
    const pid_t pid = fork();
    if (pid == 0) {
        // _exit skips the exit handlers and stream buffers the child inherited from the test
        // program, which would otherwise run or be written twice.
        _exit(0);
    }
    // Until it is waited for, an ended child remains as a zombie and its number still counts as a
    // process.
    waitpid(pid, nullptr, 0);
    return pid;
}

TEST_P(Compaction, RemovesOnlyTheWorkCopiesOfCompactionsWhoseProcessIsGone) {
    if (GetParam() == Kind::postgresql) {
        GTEST_SKIP() << "only a file database is compacted";
    }
    fill();
    const std::string name = std::filesystem::path(db().path()).filename().string();
    const std::string gone = std::to_string(goneProcess());
    // Two names carry the ended process's number, one of them a journal. The third carries this
    // process's own number and must go as well, although the process runs.
    const std::vector<std::string> removed = {name + ".compact-" + gone + "-0",
                                              name + ".compact-" + gone + "-0-journal",
                                              name + ".compact-" + std::to_string(getpid()) + "-12"};
    // Each name breaks one condition: the database itself, a running process, a counter that is no
    // number, an extra ending, and another database's name in front.
    const std::vector<std::string> kept = {name,
                                           name + ".compact-1-3", // a process that runs
                                           name + ".compact-" + gone + "-x",
                                           name + ".compact-" + gone + "-1.txt",
                                           "annan.sqlite.compact-" + gone + "-0"};
    const auto files = [&] {
        std::vector<std::string> names;
        for (const auto& f : std::filesystem::directory_iterator(db().folder())) {
            if (f.path().filename() != name + "-journal") { // the writer's own
                names.push_back(f.path().filename().string());
            }
        }
        // Directory iteration has no set order, so names are sorted here and in the expected lists
        // before they are compared.
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto make = [&] {
        for (const auto& list : {removed, kept}) {
            for (const std::string& file : list) {
                // The list of kept files includes the real database; opening an ofstream on it
                // would truncate it.
                if (file != name) {
                    std::ofstream(db().folder() + "/" + file) << "kopia";
                }
            }
        }
    };
    std::vector<std::string> all = removed;
    all.insert(all.end(), kept.begin(), kept.end());
    std::sort(all.begin(), all.end());
    std::vector<std::string> left = kept;
    std::sort(left.begin(), left.end());

    make();
    {
        // While another connection writes, nothing is touched and nobody waits.
        _ConnectionPtr writer = db().open();
        writer->BeginTrans();
        writer->Execute("INSERT INTO HISTORIK VALUES (50, 'pågår')"_cp, nullptr, adExecuteNoRecords);
        EXPECT_EQ(engine()->RemoveLeftovers(db().connectionString().c_str()), S_FALSE);
        EXPECT_EQ(files(), all);
        writer->CommitTrans();
    }
    EXPECT_EQ(engine()->RemoveLeftovers(db().connectionString().c_str()), S_OK);
    EXPECT_EQ(files(), left);
    // Puts the removed copies back, to show that CompactDatabase clears them too without a call to
    // RemoveLeftovers.
    make();
    engine()->CompactDatabase(db().connectionString().c_str());
    EXPECT_EQ(files(), left);
    EXPECT_EQ(rowCount(db().open(), "SELECT * FROM HISTORIK"), 11);
}

KELMO_ON_BOTH_ENGINES(Compaction);

} // namespace
