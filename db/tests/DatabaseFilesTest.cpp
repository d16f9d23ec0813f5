// The database files: creation, the existence test, repair copies and compaction.

#include "DbTestSupport.h"

#include "core/CRegistry.h"
#include "core/Dates.h"
#include "db/DatabaseFiles.h"
#include "platform/ado/ConnectionText.h"
#include "platform/rw/cp1252Literal.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

using namespace dbtest;

using DatabaseFiles = DbTest;

namespace {

RWCString fileString(const std::string& file) {
    return RWCString("Provider='Microsoft.JET.OLEDB.4.0'; Data source = ") +
           ado::connectionStringValue(file.c_str());
}

// Counts through a connection of its own, so the result tells what the named file holds, whatever
// the CDataBase under test has open. It serves for backup copies as well as for the database.
long rowsIn(const std::string& file) {
    _ConnectionPtr c;
    c.CreateInstance("ADODB.Connection");
    c->Open(fileString(file));
    _RecordsetPtr rs = c->Execute("SELECT COUNT(*) FROM BASINFO");
    const long n = static_cast<long>(rs->GetFields()->GetItem(0L)->GetValue());
    c->Close();
    return n;
}

} // namespace

TEST_P(DatabaseFiles, ExistenceFollowsTheKindAndTheDataFolderSetting) {
    CDataBase db("2013");
    EXPECT_EQ(db.databaseFileExist(), 1);
    // A setting that is present but empty counts as no file for SQLite, while the server kind
    // still answers 1. Once the key is deleted below, both engines answer 0.
    env().setSetting(keys::kMapparData, "");
    CRegistry().writeString(dataFolderSettingKey("2013"), "");
    EXPECT_EQ(db.databaseFileExist(), GetParam() == Engine::SQLite ? 0 : 1);
    CRegistry().deleteKey(dataFolderSettingKey("2013"));
    EXPECT_EQ(db.databaseFileExist(), 0);
    env().setDataFolder(env().root() + "/ingen");
    EXPECT_EQ(db.databaseFileExist(), GetParam() == Engine::SQLite ? 0 : 1);
    // With this kind the answer is 0 on both engines, although the server answered 1 just before.
    env().setKind(3);
    EXPECT_EQ(db.databaseFileExist(), 0);
}

TEST_P(DatabaseFiles, RepairKeepsADatedConsistentCopyEachTimeAndClearsTheLocks) {
    env().addClient("1", "Anna", 1, "annan", false);
    env().addClient("2", "Bo");
    CDataBase db("2013");
    ASSERT_EQ(db.initDatabaseFiles(env().dataFolder().c_str()), 1);
    EXPECT_TRUE(db.repairDatabase());
    // The second repair on the same day must not overwrite the first copy: the number after "db"
    // goes from 0 to 1, giving two folders that end in db0.bak and db1.bak.
    EXPECT_TRUE(db.repairDatabase());
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE Locked = 1"), 0);
    const std::string base = env().dataFolder() + "/Backup " + todayDashed().std() + " db";
    // The server kind makes no backup folder; there the repair shows only in the cleared locks
    // checked above.
    if (GetParam() == Engine::PostgreSQL) {
        EXPECT_FALSE(std::filesystem::exists(base + "0.bak"));
        return;
    }
    for (const char* n : {"0", "1"}) {
        const std::string copy = base + n + ".bak/db2013.sqlite";
        ASSERT_TRUE(std::filesystem::exists(copy)) << copy;
        EXPECT_EQ(rowsIn(copy), 2);
        // One entry means that the copy is complete in itself, with no journal or work file beside
        // it.
        EXPECT_EQ(snapshot(base + n + ".bak").size(), 1u);
    }
}

TEST_P(DatabaseFiles, RepairWithoutAFolderItCanMakeSaysSo) {
    // A plain file stands where the parent folder should be, so "fil/data" cannot be created.
    writeFile(env().root() + "/fil", "x");
    env().setSetting(keys::kMapparData, env().root() + "/fil/data");
    env().addClient("1", "Anna", 1, "annan", false);
    CDataBase db("2013");
    const bool repaired = db.repairDatabase();
    if (GetParam() == Engine::PostgreSQL) {
        EXPECT_TRUE(repaired) << "the server's locks are cleared";
        EXPECT_TRUE(boxes.messages.empty());
        return;
    }
    EXPECT_FALSE(repaired);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text,
              "Gick inte att reparera. Du måste ha rättigheter att skapa mappar i din "_cp
              "databasmapp för denna funktion"_cp);
    EXPECT_EQ(boxes.messages[0].caption, "rovantak");
    // The repair stops before it touches the locks: without a backup the client stays locked.
    EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE Locked = 1"), 1);
}

KELMO_ON_BOTH_ENGINES(DatabaseFiles);

using FileDatabase = DbTest;

TEST_P(FileDatabase, ServerKindHasNoFiles) {
    env().setKind(2);
    CDataBase db("2013");
    // The folder does not exist, yet the call succeeds, because this kind does not look at it and
    // leaves all three paths null.
    EXPECT_EQ(db.initDatabaseFiles((env().root() + "/saknas").c_str()), 1);
    EXPECT_TRUE(db.getDataFolder().isNull());
    EXPECT_TRUE(db.getDatabasePath().isNull());
    EXPECT_TRUE(db.getBackupPath().isNull());
}

TEST_P(FileDatabase, CompactionKeepsEveryRowAndRemovesOldWorkFiles) {
    for (int i = 0; i < 300; ++i) {
        env().addClient(std::to_string(i).c_str(), RWCString('x', 60));
    }
    // Long texts make the file grow, and deleting all rows but number 7 leaves free pages that
    // SQLite keeps in the file until it is compacted.
    env().run({"UPDATE BASINFO SET beskrivningavverksamhet = '" + RWCString('y', 300) + "'",
               "DELETE FROM BASINFO WHERE PersonalNo <> '7'"});
    writeFile(env().dataFolder() + "/db2013Copied.sqlite", "rest");
    writeFile(env().dataFolder() + "/db2013Compacted.sqlite", "rest");
    // Measured after the deletion, so the smaller size below is the work of the compaction alone.
    const auto sizeBefore = std::filesystem::file_size(env().databaseFile());
    CDataBase db("2013");
    ASSERT_EQ(db.initDatabaseFiles(env().dataFolder().c_str()), 1);
    db.compactDatabase();
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_LT(std::filesystem::file_size(env().databaseFile()), sizeBefore);
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO"), RWCString('x', 60));
    EXPECT_EQ(snapshot(env().dataFolder()).size(), 1u);
}

TEST_P(FileDatabase, CompactionThatFailsLeavesTheFileAndSaysSo) {
    CDataBase db("2013");
    ASSERT_EQ(db.initDatabaseFiles(env().dataFolder().c_str()), 1);
    // Spoiled only after initDatabaseFiles has accepted the file, so that the compaction is the
    // step that fails.
    writeFile(env().databaseFile(), "Kundlista\r\n");
    db.compactDatabase();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].text.endsWith("\r\nDatabasen komprimerades inte och är oförändrad."_cp));
    EXPECT_EQ(boxes.messages[0].caption, "Dizoro");
    EXPECT_EQ(readFile(env().databaseFile()), "Kundlista\r\n");
    EXPECT_EQ(snapshot(env().dataFolder()).size(), 1u);
}

TEST_P(FileDatabase, CopyReplacesTheTargetOnlyWithASoundCopy) {
    env().addClient("1");
    CDataBase db("2013");
    const std::string backup = env().dataFolder() + "/db2013.bak";
    writeFile(backup, "old backup");
    EXPECT_EQ(db.copyDatabaseFile(env().databaseFile().c_str(), backup.c_str()), 1);
    EXPECT_EQ(rowsIn(backup), 1);
    writeFile(env().root() + "/not-a-database", "text");
    // The source is no database, so the call returns 0 and the earlier backup with its one row
    // must survive. The two entries counted below are the database and that backup, with no
    // half-made copy left.
    EXPECT_EQ(db.copyDatabaseFile((env().root() + "/not-a-database").c_str(), backup.c_str()), 0);
    EXPECT_EQ(rowsIn(backup), 1);
    EXPECT_EQ(snapshot(env().dataFolder()).size(), 2u);
}

TEST_P(FileDatabase, MissingDatabaseIsCreatedWithTheWholeSchema) {
    const std::string folder = env().root() + "/ny";
    std::filesystem::create_directories(folder);
    CDataBase db("2013");
    // The trailing slash is dropped: getDataFolder gives the folder without it, so paths can be
    // built by adding "/" and a name.
    ASSERT_EQ(db.initDatabaseFiles((folder + "/").c_str()), 1);
    EXPECT_EQ(db.getDataFolder(), RWCString(folder.c_str()));
    for (const char* table : {"BASINFO", "APPDATA", "HANDLAGGARE", "CHECKLISTABETALUPPDRAG"}) {
        EXPECT_TRUE(db.tableExist(table, (folder + "/db2013.sqlite").c_str())) << table;
    }
    EXPECT_EQ(snapshot(folder).size(), 1u);
    EXPECT_EQ(db.initDatabaseFiles("  "), 0);
    // A missing database is created, but a missing folder is not: the call returns 0 and leaves
    // the disk as it was.
    EXPECT_EQ(db.initDatabaseFiles((env().root() + "/saknas").c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(env().root() + "/saknas"));
}

TEST_P(FileDatabase, AFolderNamedLikeAConnectionTextKeepsEveryFileInIt) {
    // Without quoting, the second "Data source" would send every operation to outside.f.
    const std::string outside = env().root() + "/utanfor";
    std::filesystem::create_directories(outside);
    // The name holds a semicolon, an equals sign, braces and a second "Data source". The slashes
    // within the outside path make it several nested folders, which create_directories makes in
    // one call.
    const std::string folder = env().root() + "/x;Data source=" + outside + "/f.sqlite;y={z}";
    std::filesystem::create_directories(folder);
    env().setDataFolder(folder);
    CDataBase db("2013");
    ASSERT_EQ(db.checkDatabase(folder.c_str()), 1);
    EXPECT_EQ(db.getDatabasePath(), RWCString((folder + "/db2013.sqlite").c_str()));
    ASSERT_TRUE(db.executeQuestion("INSERT INTO BASINFO (PersonalNo, Name) VALUES ('1', 'Anna')", ""));
    EXPECT_EQ(db.copyDatabaseFile(db.getDatabasePath(), db.getBackupPath()), 1);
    db.compactDatabase();
    db.repairDatabase();
    // The streamed text is evaluated only when the expectation fails, and then there is a first
    // message to show.
    EXPECT_TRUE(boxes.messages.empty()) << boxes.messages[0].text;
    EXPECT_EQ(rowsIn(folder + "/db2013.sqlite"), 1);
    EXPECT_EQ(rowsIn(folder + "/db2013.bak"), 1);
    EXPECT_EQ(rowsIn(folder + "/Backup " + todayDashed().std() + " db0.bak/db2013.sqlite"), 1);
    // The four are the database, db2013.bak, the dated backup folder and the copy inside it.
    EXPECT_EQ(snapshot(folder).size(), 4u);
    EXPECT_TRUE(snapshot(outside).empty());
}

TEST_P(FileDatabase, StartUpRemovesWhatAKilledCompactionLeftBehind) {
    env().addClient("1");
    // The child exits at once and is reaped below, which yields a process number that no longer
    // belongs to a running process. The work file's name carries that number, so start-up can take
    // it for abandoned.
    const pid_t gone = fork();
    if (gone == 0) {
        // _exit skips the exit handlers and buffered output inherited from the test program, which
        // the child must not run a second time.
        _exit(0);
    }
    waitpid(gone, nullptr, 0);
    const std::string copy = env().databaseFile() + ".compact-" + std::to_string(gone) + "-0";
    std::filesystem::copy_file(env().databaseFile(), copy);
    writeFile(copy + "-journal", "journal");
    CDataBase db("2013");
    ASSERT_EQ(db.checkDatabase(env().dataFolder().c_str()), 1);
    EXPECT_EQ(snapshot(env().dataFolder()).size(), 1u);
    EXPECT_EQ(rowsIn(env().databaseFile()), 1);
    EXPECT_TRUE(boxes.messages.empty());
}

// The fixture is the same DbTest, but the separate suite name lets these tests run on SQLite
// alone, since they work on the database file itself.
INSTANTIATE_TEST_SUITE_P(Engines, FileDatabase, testing::Values(Engine::SQLite), engineName);
