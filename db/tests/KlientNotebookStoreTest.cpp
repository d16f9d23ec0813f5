// What the client notebook reads and writes of a client, without its window, on both engines.

#include "DbTestSupport.h"

#include "core/FilesAndPaths.h"
#include "db/CSkatteDekRec.h"
#include "db/ClientLockHolder.h"
#include "db/KlientNotebookStore.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/WinFiles.h"
#include "platform/win/WinShell.h"

#include <cstdlib>

using namespace dbtest;

namespace {

constexpr const char* kKey = "811218-9876";
constexpr const char* kCompany = "556036-0793";

class KlientNotebookStore : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        db = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(db->openDatabase(env().dataFolder().c_str(), "rovantak"));
    }
    void TearDown() override {
        db.reset();
        DbTest::TearDown();
    }

    CKlientSave fullSave() const {
        CKlientSave save;
        CBasinfoRec client;
        client.setText(CBasinfoRec::PersonalNo, kKey);
        client.setText(CBasinfoRec::Name, "Ny klient AB");
        save.client = client;
        CAppDataRec tax;
        tax.setText(CAppDataRec::ProgramName, "fjalor");
        tax.setText(CAppDataRec::PersonalNo, kKey);
        tax.setText(CAppDataRec::Handlaggare, "NYH");
        save.tax = tax;
        save.company = CKlientCompany{kKey, kCompany, "Bolaget AB", "10", "100", "kort"};
        return save;
    }

    RWCString basinfoValue(const char* column) {
        return env().value(RWCString("SELECT ") + column + " FROM BASINFO WHERE PersonalNo = '" + kKey + "'");
    }

    std::unique_ptr<CDataBase> db;
};

} // namespace

// One notebook takes a free client's lock; another then finds it locked, with the holder in its
// message, until the first releases it. An archived client is never locked.
TEST_P(KlientNotebookStore, LockIsTakenOnceAndReleasedByItsHolderOnly) {
    env().addClient(kKey, "Kund");
    env().addClient(kCompany, "Arkiv");
    env().run({"UPDATE BASINFO SET Arkiverad = 1 WHERE PersonalNo = '556036-0793'"});
    CKlientNotebookStore first(*db), second(*db);

    EXPECT_EQ(first.load(kKey).access, KlientAccess::Editable);
    EXPECT_EQ(first.lockedKey(), kKey);
    const CKlientLoad other = second.load(kKey);
    EXPECT_EQ(other.access, KlientAccess::LockedByOther);
    EXPECT_EQ(other.message, RWCString("Denna klient redigeras och är låst av "_cp) + getWindowsUserName() +
                                 " på datorn "_cp + winComputerName() +
                                 ". Försök igen senare.\n\nEn klient som är låst av ett program som har "
                                 "avslutats oväntat låses upp när den öppnas på samma dator. Alla klienters "
                                 "lås släpps med Verktyg > Reparera databas..."_cp);
    second.release();
    EXPECT_EQ(env().value("SELECT Locked FROM BASINFO WHERE PersonalNo = '811218-9876'"), "1");
    first.release();
    EXPECT_EQ(env().value("SELECT Locked FROM BASINFO WHERE PersonalNo = '811218-9876'"), "0");
    EXPECT_EQ(second.load(kKey).access, KlientAccess::Editable);

    EXPECT_EQ(first.load(kCompany).access, KlientAccess::Archived);
    EXPECT_EQ(env().value("SELECT Locked FROM BASINFO WHERE PersonalNo = '556036-0793'"), "0");
    EXPECT_EQ(first.load("191212-1215").access, KlientAccess::Missing);
    EXPECT_TRUE(first.lockedKey().isNull());
    EXPECT_TRUE(boxes.messages.empty());
}

// A client whose document is open elsewhere is read-only; the lock taken meanwhile is released.
TEST_P(KlientNotebookStore, DocumentInUseMakesTheClientReadOnly) {
    env().addClient(kKey, "Kund");
    const std::string path = env().root() + "/skatt.dok";
    writeFile(path, "dokument");
    env().run({"INSERT INTO APPDATA (ProgramName, PersonalNo, FilNamn) VALUES ('fjalor', '811218-9876', '" +
               RWCString(path.c_str()) + "')"});
    WinFileLock sibling;
    ASSERT_TRUE(sibling.lock(path.c_str()));
    CKlientNotebookStore store(*db);
    const CKlientLoad load = store.load(kKey);
    EXPECT_EQ(load.access, KlientAccess::DocumentInUse);
    EXPECT_EQ(load.message, RWCString("Denna klient redigeras med filen "_cp) + path.c_str() +
                                " och är låst . Försök igen senare."_cp);
    store.release();
    EXPECT_EQ(env().value("SELECT Locked FROM BASINFO WHERE PersonalNo = '811218-9876'"), "0");
}

// A save stores the client, its December row, its program rows with a new staff member and its
// company together; the lock columns stay as the row holds them.
TEST_P(KlientNotebookStore, SaveStoresEverythingTogether) {
    env().addClient(kKey, "Gammalt namn", 1, "annan", false);
    CKlientNotebookStore store(*db);
    ASSERT_TRUE(store.save(fullSave(), CKlientRows()));
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO WHERE PersonalNo = '811218-9876'"), "Ny klient AB");
    EXPECT_EQ(env().value("SELECT LockedBy FROM BASINFO WHERE PersonalNo = '811218-9876'"), "annan");
    EXPECT_EQ(
        env().count(
            "SELECT * FROM SKATTEDEK WHERE PersonalNo = '811218-9876' AND Month = 'Dec' AND Year = '2013'"),
        1);
    EXPECT_EQ(env().value("SELECT Handlaggare FROM APPDATA WHERE ProgramName = 'fjalor'"), "NYH");
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE WHERE Handlaggare = 'NYH'"), 1);
    EXPECT_EQ(env().value("SELECT FtgNamn FROM FAAB WHERE PersonalNoFtg = '556036-0793'"), "Bolaget AB");
    EXPECT_TRUE(boxes.messages.empty());
}

// A save that fails at its third table (the program rows) leaves nothing of the client stored.
TEST_P(KlientNotebookStore, SaveFailingAtTheThirdTableStoresNothing) {
    env().run({"DROP TABLE APPDATA"});
    CKlientNotebookStore store(*db);
    EXPECT_FALSE(store.save(fullSave(), CKlientRows()));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].text.contains("'addNewAppDataToDbSQLServer'")) << boxes.messages[0].text;
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 0);
    EXPECT_EQ(env().count("SELECT * FROM SKATTEDEK"), 0);
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE"), 0);
    EXPECT_EQ(env().count("SELECT * FROM FAAB"), 0);
    // The database object works on after the failed transaction.
    EXPECT_TRUE(db->personNoExist("nobody") == false);
    EXPECT_EQ(boxes.messages.size(), 1u);
}

// A save writes only the columns the notebook changed since it read the client: what another
// program stored meanwhile in the others (a bulk status change, the staff set in the engagement
// services) stays.
TEST_P(KlientNotebookStore, SaveWritesOnlyTheColumnsThatChanged) {
    env().addClient(kKey, "Kund");
    env().run(
        {"UPDATE BASINFO SET ExtraText8 = 'c/o Ett', ExtraText14 = 'AAA' WHERE PersonalNo = '811218-9876'",
         "INSERT INTO APPDATA (ProgramName, PersonalNo, Status, Comments, Handlaggare) VALUES ('fjalor', "
         "'811218-9876', 1, 'gammal', 'ABC')"});
    CKlientNotebookStore store(*db);
    const CKlientLoad load = store.load(kKey);
    ASSERT_EQ(load.access, KlientAccess::Editable);
    env().run({"UPDATE APPDATA SET Status = 64 WHERE Status = 1",
               "UPDATE BASINFO SET ExtraText14 = 'BOK', ExtraText8 = 'c/o Annan' WHERE PersonalNo = "
               "'811218-9876'"});

    CKlientSave save;
    save.client = load.rows.client;
    save.client->setText(CBasinfoRec::Name, "Nytt namn");
    save.tax = load.rows.tax;
    save.tax->setText(CAppDataRec::Comments, "ny");
    ASSERT_TRUE(store.save(save, load.rows));
    EXPECT_EQ(basinfoValue("Name"), "Nytt namn");
    EXPECT_EQ(basinfoValue("ExtraText14"), "BOK");
    EXPECT_EQ(basinfoValue("ExtraText8"), "c/o Annan");
    EXPECT_EQ(env().value("SELECT Comments FROM APPDATA WHERE ProgramName = 'fjalor'"), "ny");
    EXPECT_EQ(std::atof(env().value("SELECT Status FROM APPDATA WHERE ProgramName = 'fjalor'").data()), 64);
    EXPECT_EQ(env().value("SELECT Handlaggare FROM APPDATA WHERE ProgramName = 'fjalor'"), "ABC");
    // The lock the notebook holds stays whole: its holder is not written over with the NULL read.
    EXPECT_EQ(basinfoValue("Locked"), "1");
    EXPECT_EQ(basinfoValue("LockedBy"), thisProgramLockHolder());

    // A save of rows that equal what was read writes nothing, not even the other's values back.
    env().run({"UPDATE BASINFO SET Name = 'Tredje' WHERE PersonalNo = '811218-9876'"});
    CKlientRows stored = load.rows;
    stored.client = *save.client;
    ASSERT_TRUE(store.save(save, stored));
    EXPECT_EQ(basinfoValue("Name"), "Tredje");
    EXPECT_TRUE(boxes.messages.empty());
}

// An archived client that was opened before (its holder NULL) is restored by a save of its
// archive mark, and a save that writes the whole row keeps both lock columns as the row holds them.
TEST_P(KlientNotebookStore, ArchivedClientIsRestored) {
    env().addClient(kKey, "Arkiv");
    env().run({"UPDATE BASINFO SET Arkiverad = 1 WHERE PersonalNo = '811218-9876'"});
    CKlientNotebookStore store(*db);
    const CKlientLoad load = store.load(kKey);
    ASSERT_EQ(load.access, KlientAccess::Archived);
    CKlientSave save;
    save.client = load.rows.client;
    save.client->setNumber(CBasinfoRec::Arkiverad, 0);
    EXPECT_TRUE(store.save(save, load.rows));
    EXPECT_TRUE(boxes.messages.empty()) << boxes.messages[0].text;
    EXPECT_EQ(std::atof(basinfoValue("Arkiverad").data()), 0);
    EXPECT_EQ(basinfoValue("Name"), "Arkiv");

    // The whole row, as for a client the notebook did not read: the lock columns as stored.
    for (const bool nullHolder : {true, false}) {
        SCOPED_TRACE(nullHolder);
        env().run({nullHolder ? "UPDATE BASINFO SET Locked = 1, LockedBy = NULL"
                              : "UPDATE BASINFO SET Locked = 1, LockedBy = 'annan'"});
        CKlientSave whole;
        whole.client = load.rows.client;
        whole.client->setText(CBasinfoRec::Name, "Hel rad");
        EXPECT_TRUE(store.save(whole, CKlientRows()));
        EXPECT_TRUE(boxes.messages.empty());
        EXPECT_EQ(basinfoValue("Name"), "Hel rad");
        EXPECT_EQ(basinfoValue("Locked"), "1");
        EXPECT_EQ(basinfoValue("LockedBy"), nullHolder ? "NULL" : "annan");
    }
}

// The moves to other clients go through the keys in their order.
TEST_P(KlientNotebookStore, MovesGoThroughTheClientsInKeyOrder) {
    CKlientNotebookStore store(*db);
    using Move = CKlientNotebookStore::Move;
    EXPECT_EQ(store.neighbour("", Move::First), "");
    for (const char* key : {"556036-0793", "191212-1215", "811218-9876"}) {
        env().addClient(key);
    }
    EXPECT_EQ(store.neighbour("", Move::First), "191212-1215");
    EXPECT_EQ(store.neighbour("", Move::Last), "811218-9876");
    EXPECT_EQ(store.neighbour("191212-1215", Move::Next), "556036-0793");
    EXPECT_EQ(store.neighbour("556036-0793", Move::Previous), "191212-1215");
    EXPECT_EQ(store.neighbour("191212-1215", Move::Previous), "");
    EXPECT_EQ(store.neighbour("811218-9876", Move::Next), "");
    EXPECT_TRUE(boxes.messages.empty());
}

KELMO_ON_BOTH_ENGINES(KlientNotebookStore);
