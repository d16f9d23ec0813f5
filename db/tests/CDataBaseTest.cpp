// The start-up check and openDatabase on the data folders a user can meet: each case says what is
// wrong in its own box, and creates, changes or loses nothing.

#include "DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"

#include <filesystem>

using namespace dbtest;

namespace {

const RWCString kEmptyFolder =
    "Din mapp för klienter är tomt. Ange en ny mapp i Kelmo Dovorud inställningar."_cp;
const RWCString kMissingFolder =
    "Din mapp för klienter finns inte. Ange en ny mapp i Kelmo Dovorud inställningar."_cp;
const RWCString kNoContact = "Kelmo Dizoro får inte kontakt med databasen.\r\n"_cp
                             "Var vänlig kontakta din databasadministratör. "_cp;

// Runs each test over a fresh SQLite environment and records message boxes instead of showing
// them, so their number, order and text can be checked.
class StartupCheck : public testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        env_ = std::make_unique<Environment>(Engine::SQLite);
        // A locked database is waited for this long before it counts as locked.
        savedTimeout_ = CMyADODataBase::connectionTimeout;
        // The timeout is static and outlives the test, which is why the old value is saved first
        // and put back in TearDown. One keeps the wait in the locked case short.
        CMyADODataBase::connectionTimeout = 1;
    }
    void TearDown() override {
        CMyADODataBase::connectionTimeout = savedTimeout_;
        // The environment goes before COM is closed, the reverse of the order in SetUp, so nothing
        // it holds is released after CoUninitialize.
        env_.reset();
        CoUninitialize();
    }
    Environment& env() { return *env_; }

    CRecordingServices boxes;
    CServicesScope scope{boxes};

private:
    std::unique_ptr<Environment> env_;
    long savedTimeout_ = 15;
};

// How the data folder looks before the check.
enum class Folder { Missing, WithoutDatabase, NotADatabase, Locked, Empty };

// One data folder and what both entry points make of it. The result is shared, with openDatabase's
// true and false read as 1 and 0, but the boxes are listed apart because a missing folder gets a
// message only from checkDatabase.
struct Case {
    const char* name;
    Folder folder;
    int result;
    // What the boxes say, in order; a text ending in "..." is matched as a beginning.
    std::vector<RWCString> checkBoxes;
    std::vector<RWCString> openBoxes;
};

// The three dots are cut off before comparing, so an expected "abc..." accepts "abc" and anything
// that goes on from it. Without the dots the whole text must be equal.
bool matches(const RWCString& shown, const RWCString& expected) {
    if (expected.endsWith("...")) {
        return shown.startsWith(expected.subString(0, expected.length() - 3));
    }
    return shown == expected;
}

} // namespace

TEST_F(StartupCheck, EveryKindOfDataFolderGetsItsMessageAndNothingIsCreatedOrLost) {
    const Case cases[] = {
        {"missing folder", Folder::Missing, 0, {kMissingFolder}, {}},
        {"folder without a database", Folder::WithoutDatabase, 1, {}, {}},
        {"not a database",
         Folder::NotADatabase,
         0,
         {kNoContact + "\r\n\r\nFilen är ingen databas..."_cp},
         {kNoContact + "\r\n\r\nFilen är ingen databas..."_cp}},
        {"empty file",
         Folder::Empty,
         0,
         {kNoContact + "\r\n\r\nFilen är ingen databas..."_cp},
         {kNoContact + "\r\n\r\nFilen är ingen databas..."_cp}},
        {"locked database",
         Folder::Locked,
         0,
         {kNoContact + "\r\n\r\nDatabasen är låst av en annan användare..."_cp},
         {kNoContact + "\r\n\r\nDatabasen är låst av en annan användare..."_cp}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Five cases through two entry points give the folders case0 to case9. Each run has its
        // own, so what the first call leaves behind cannot help or disturb the second.
        for (const bool viaCheck : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (viaCheck ? " (checkDatabase)" : " (openDatabase)"));
            const std::string folder = env().root() + "/case" + std::to_string(n++);
            // Declared outside the if so that the exclusive connection stays open during the call
            // under test.
            std::unique_ptr<_ConnectionPtr> holder;
            if (c.folder != Folder::Missing) {
                std::filesystem::create_directories(folder);
            }
            if (c.folder == Folder::NotADatabase) {
                writeFile(folder + "/db2013.sqlite", "Kundlista\r\nAnna;1912\r\n");
            }
            if (c.folder == Folder::Empty) {
                writeFile(folder + "/db2013.sqlite", "");
            }
            if (c.folder == Folder::Locked) {
                // The lock is put on a copy, which leaves the environment's own database free.
                std::filesystem::copy_file(env().databaseFile(), folder + "/db2013.sqlite");
                holder = std::make_unique<_ConnectionPtr>();
                holder->CreateInstance("ADODB.Connection");
                (*holder)->PutMode(adModeShareExclusive);
                (*holder)->Open(_bstr_t(RWCString("Provider='Microsoft.JET.OLEDB.4.0'; Data source = ") +
                                        folder.c_str() + "/db2013.sqlite"));
            }
            // Taken once the folder is fully set up, and over the whole root, so a file changed or
            // created outside the case's folder is noticed too.
            const auto before = snapshot(env().root());
            boxes.clear();

            CDataBase db("2013");
            const int result = viaCheck ? db.checkDatabase(folder.c_str())
                                        : (db.openDatabase(folder.c_str(), "rovantak") ? 1 : 0);
            EXPECT_EQ(result, c.result);
            // Only checkDatabase stores its answer as the availability. After openDatabase the new
            // object still has 0, even in the case where opening succeeds.
            EXPECT_EQ(db.getDatabaseAvailable(), viaCheck ? c.result : 0);
            const auto& expected = viaCheck ? c.checkBoxes : c.openBoxes;
            // This has to be an ASSERT: the loop below indexes the recorded boxes by the expected
            // ones and would read past the end if too few were shown.
            ASSERT_EQ(boxes.messages.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                EXPECT_TRUE(matches(boxes.messages[i].text, expected[i])) << boxes.messages[i].text;
            }
            // Gives up the exclusive connection, if there is one, before the files are compared.
            holder.reset();

            // The one case that gains a file, so the comparison with the earlier snapshot is left
            // to the others.
            if (c.folder == Folder::WithoutDatabase) {
                // The empty database of this year's schema, and nothing else.
                EXPECT_EQ(snapshot(folder).size(), 1u);
                EXPECT_TRUE(db.tableExist("BASINFO", (folder + "/db2013.sqlite").c_str()));
                EXPECT_EQ(db.getDatabasePath(), RWCString((folder + "/db2013.sqlite").c_str()));
                EXPECT_EQ(db.getBackupPath(), RWCString((folder + "/db2013.bak").c_str()));
                std::filesystem::remove_all(folder);
            } else {
                EXPECT_EQ(snapshot(env().root()), before);
            }
        }
    }
}

TEST_F(StartupCheck, BlankFolderShowsBothFolderMessages) {
    CDataBase db("2013");
    // Two blanks count as an empty folder name, and the check does not stop there: it goes on to
    // report the folder as missing.
    EXPECT_EQ(db.checkDatabase("  "), 0);
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[0].text, kEmptyFolder);
    EXPECT_EQ(boxes.messages[1].text, kMissingFolder);
    EXPECT_EQ(boxes.messages[0].caption, "Rovanta");
    EXPECT_EQ(boxes.messages[0].style, unsigned(MB_OK | MB_ICONERROR));
    // openDatabase itself says nothing about a blank folder.
    boxes.clear();
    EXPECT_FALSE(db.openDatabase("", "rovantak"));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(StartupCheck, ServerDatabaseHasNoFileSoTheCheckGivesZero) {
    if (!serverAvailable()) {
        GTEST_SKIP() << "no database server";
    }
    // Declared before the database object, so the object is destroyed first and its connection
    // does not outlive the server environment.
    Environment server(Engine::PostgreSQL);
    CDataBase db("2013");
    // Five is neither of the answers the check gives in the cases above, so finding it afterwards
    // shows that the check left the availability alone.
    db.setDatabaseAvailable(5);
    EXPECT_EQ(db.checkDatabase(server.dataFolder().c_str()), 0);
    EXPECT_EQ(db.getDatabaseAvailable(), 5);
    // The zero is therefore not a failed connection: the server was reached and the connection is
    // open.
    EXPECT_EQ(db.getConnection()->GetState(), adStateOpen);
    EXPECT_TRUE(boxes.messages.empty());
}
