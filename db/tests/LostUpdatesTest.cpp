// A row read for a dialog or form, changed there and saved while another workstation changed a
// column of the same row that the user left alone: the save keeps the other workstation's value
// and stores the user's own change; on both engines.

#include "db/tests/DbTestSupport.h"

#include "db/CBasinfoRec.h"
#include "db/CByraRec.h"
#include "db/CHandlaggareRec.h"
#include "db/CRekoMateriallistaRec.h"
#include "db/CRekoRec.h"
#include "db/CStatusRecKund.h"

#include <functional>

using namespace dbtest;

namespace {

// One store path: the stored row, the reading and the user's change (giving the save to run
// later), the other workstation's statement, and the column of each as it must read afterwards.
struct LostUpdateCase {
    const char* name;
    const char* row;
    std::function<void(CDataBase&)> seed;
    std::function<std::function<bool()>(CDataBase&)> readAndChange;
    const char* otherChange;
    const char* otherColumn;
    const char* otherValue;
    const char* ownColumn;
    const char* ownValue;
};

constexpr const char* kReminderRow = "FROM PAMINNELSESTATUS WHERE PersonalNo = '121212-1212'";
constexpr const char* kStaffRow = "FROM HANDLAGGARE WHERE Handlaggare = 'AB'";
constexpr const char* kServicesRow = "FROM REKO1 WHERE PersonalNo = '121212-1212'";
constexpr const char* kChecklistRow = "FROM CHECKLISTAANTAGANDE WHERE PersonalNo = '121212-1212'";
constexpr const char* kClientRow = "FROM BASINFO WHERE PersonalNo = '121212-1212'";
constexpr const char* kFirmRow = "FROM BYRAUPPGIFTER WHERE Byrauppgift = 'byrauppgift'";

void seedReminder(CDataBase& db) {
    CStatusRecKund rec;
    rec.setText(CStatusRecKund::PersonalNo, "121212-1212");
    rec.setText(CStatusRecKund::Paminnelse1, "Moms");
    rec.setText(CStatusRecKund::Intervall1, "Manadsvis");
    rec.setText(CStatusRecKund::Paminnelse2, "2013");
    rec.setNumber(CStatusRecKund::Status1, 1);
    ASSERT_TRUE(db.setSatusRecKund(rec));
}

CStatusRecKund readReminder(CDataBase& db) {
    return db.getStatusRecKund("121212-1212", "Moms", "Manadsvis", "2013");
}

// The staff member as the staff dialog shows and writes it.
CHandlaggareRec staffShown(const RWCString& name, const RWCString& telephone) {
    CHandlaggareRec row;
    row.setText(CHandlaggareRec::Handlaggare, "AB");
    row.setText(CHandlaggareRec::Namn, name);
    row.setText(CHandlaggareRec::Telefon, telephone);
    row.setText(CHandlaggareRec::ExtraText1, "ab@byran.se");
    return row;
}

const std::vector<RWCString> kAnswerColumns = {"s20", "s30"};

void seedStaff(CDataBase& db) {
    ASSERT_TRUE(db.addNewHandlaggare("AB", "Anna Berg", "08-1", "ab@byran.se", "", "", 0, 0, 0));
}

CBasinfoRec clientRow() {
    CBasinfoRec client;
    client.setText(CBasinfoRec::PersonalNo, "121212-1212");
    client.setText(CBasinfoRec::Name, "Kund AB");
    client.setText(CBasinfoRec::City, "Malmo");
    return client;
}

CByraRec firmRow() {
    CByraRec firm;
    firm.setText(CByraRec::Byrauppgift, "byrauppgift");
    firm.setText(CByraRec::Name, "Byran AB");
    firm.setText(CByraRec::Mail, "info@byran.se");
    firm.setNumber(CByraRec::TelHand, 0);
    return firm;
}

const LostUpdateCase kCases[] = {
    // The reconciliation list records a month's date.
    {"reminder date", kReminderRow, seedReminder,
     [](CDataBase& db) -> std::function<bool()> {
         const CStatusRecKund read = readReminder(db);
         CStatusRecKund rec = read;
         rec.setText(CStatusRecKund::Datum3, "2013-03-10");
         return [&db, rec, read] { return db.setSatusRecKund(rec, read); };
     },
     "UPDATE PAMINNELSESTATUS SET Datum5 = '2013-05-12' WHERE PersonalNo = '121212-1212'", "Datum5",
     "2013-05-12", "Datum3", "2013-03-10"},
    // The client's reminder dialog confirms an active reminder.
    {"reminder kept active", kReminderRow, seedReminder,
     [](CDataBase& db) -> std::function<bool()> {
         const CStatusRecKund read = readReminder(db);
         CStatusRecKund rec = read;
         rec.setNumber(CStatusRecKund::Status1, 1);
         return [&db, rec, read] { return db.setSatusRecKund(rec, read); };
     },
     "UPDATE PAMINNELSESTATUS SET Datum4 = '2013-04-11' WHERE PersonalNo = '121212-1212'", "Datum4",
     "2013-04-11", "Status1", "1"},
    // The staff dialog changes the name.
    {"staff member", kStaffRow,
     [](CDataBase& db) {
         ASSERT_TRUE(db.addNewHandlaggare("AB", "Anna Berg", "08-1", "ab@byran.se", "", "", 0, 0, 0));
     },
     [](CDataBase& db) -> std::function<bool()> {
         const CHandlaggareRec read = staffShown("Anna Berg", "08-1");
         const CHandlaggareRec changed = staffShown("Anna Ek", "08-1");
         return [&db, changed, read] { return db.changeHandlaggare(changed, read); };
     },
     "UPDATE HANDLAGGARE SET Telefon = '08-2' WHERE Handlaggare = 'AB'", "Telefon", "08-2", "Namn",
     "Anna Ek"},
    // The firm-data dialog changes the firm's name.
    {"firm data", kFirmRow, [](CDataBase& db) { ASSERT_TRUE(db.addToByrauppgifter(firmRow())); },
     [](CDataBase& db) -> std::function<bool()> {
         const CByraRec read = db.getByrauppgifter();
         CByraRec changed = read;
         changed.setText(CByraRec::Name, "Byran i Ek AB");
         return [&db, changed, read] { return db.addToByrauppgifter(changed, read); };
     },
     "UPDATE BYRAUPPGIFTER SET Mail = 'ny@byran.se', TelHand = 1 WHERE Byrauppgift = 'byrauppgift'", "Mail",
     "ny@byran.se", "Name", "Byran i Ek AB"},
    // The engagement dialog changes the services of the client's letter.
    {"engagement services", kServicesRow,
     [](CDataBase& db) {
         CRekoRec rec;
         rec.setText(CRekoRec::PersonalNo, "121212-1212");
         rec.setText(CRekoRec::Rekomall, "Mall 1");
         ASSERT_TRUE(db.updateClientReko(rec, "1"));
     },
     [](CDataBase& db) -> std::function<bool()> {
         const CRekoRec read = db.getRekoRecord("121212-1212", "1");
         CRekoRec changed = read;
         changed.setText(CRekoRec::Spec1, "Bokslut");
         return [&db, changed, read] { return db.updateClientReko(changed, "1", read); };
     },
     "UPDATE REKO1 SET Rekomall = 'Mall 2' WHERE PersonalNo = '121212-1212'", "Rekomall", "Mall 2", "Spec1",
     "Bokslut"},
    // The dialog "Info om verksamheten" records the client's line of business.
    {"business info", kClientRow,
     [](CDataBase& db) { ASSERT_TRUE(db.addNewBasInfoToDbSQLServer(clientRow())); },
     [](CDataBase& db) -> std::function<bool()> {
         const CBasinfoRec read = db.getRecord(_bstr_t("121212-1212"));
         CBasinfoRec changed = read;
         changed.setText(CBasinfoRec::branch, "Bygg");
         return [&db, changed, read] { return db.storeBusinessInfo(changed, read); };
     },
     "UPDATE BASINFO SET City = 'Lund' WHERE PersonalNo = '121212-1212'", "City", "Lund", "branch", "Bygg"},
    // A client's checklist form changes one answer.
    {"client checklist", kChecklistRow,
     [](CDataBase& db) {
         ASSERT_TRUE(
             db.storeChecklist("121212-1212", "CHECKLISTAANTAGANDE", "Lista", kAnswerColumns, {"Ja", ""}));
     },
     [](CDataBase& db) -> std::function<bool()> {
         std::vector<RWCString> read;
         RWCString pdf;
         bool found = false;
         EXPECT_TRUE(db.readChecklist("121212-1212", "CHECKLISTAANTAGANDE", "Lista", kAnswerColumns, read,
                                      pdf, found));
         std::vector<RWCString> changed = read;
         changed[0] = "Nej";
         return [&db, changed, read] {
             return db.storeChecklist("121212-1212", "CHECKLISTAANTAGANDE", "Lista", kAnswerColumns, changed,
                                      read);
         };
     },
     "UPDATE CHECKLISTAANTAGANDE SET s30 = 'Klar' WHERE PersonalNo = '121212-1212'", "s30", "Klar", "s20",
     "Nej"},
    // The staff member's checklist form changes one answer.
    {"staff checklist", kStaffRow,
     [](CDataBase& db) {
         seedStaff(db);
         ASSERT_TRUE(db.storeStaffChecklist("AB", kAnswerColumns, {"Ja", ""}));
     },
     [](CDataBase& db) -> std::function<bool()> {
         std::vector<RWCString> read;
         bool found = false;
         EXPECT_TRUE(db.readStaffChecklist("AB", kAnswerColumns, read, found));
         std::vector<RWCString> changed = read;
         changed[0] = "Nej";
         return [&db, changed, read] { return db.storeStaffChecklist("AB", kAnswerColumns, changed, read); };
     },
     "UPDATE HANDLAGGARE SET s30 = 'Klar' WHERE Handlaggare = 'AB'", "s30", "Klar", "s20", "Nej"},
};

} // namespace

using LostUpdates = DbTest;

TEST_P(LostUpdates, ASaveKeepsWhatAnotherWorkstationChangedMeanwhile) {
    CDataBase db("2013");
    for (const LostUpdateCase& c : kCases) {
        SCOPED_TRACE(c.name);
        c.seed(db);
        const std::function<bool()> save = c.readAndChange(db);
        env().run({c.otherChange});
        EXPECT_TRUE(save());
        const RWCString row = c.row;
        EXPECT_EQ(env().count("SELECT * " + row), 1);
        EXPECT_EQ(env().value(RWCString("SELECT ") + c.otherColumn + " " + row), RWCString(c.otherValue));
        EXPECT_EQ(env().value(RWCString("SELECT ") + c.ownColumn + " " + row), RWCString(c.ownValue));
        env().run({"DELETE " + row});
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// A row gone meanwhile is stored again whole from the user's record.
TEST_P(LostUpdates, ARowDeletedMeanwhileIsStoredWhole) {
    CDataBase db("2013");
    for (const LostUpdateCase& c : kCases) {
        if (c.row == kStaffRow || c.row == kClientRow) {
            continue; // a change never adds a staff member or a client deleted meanwhile
        }
        SCOPED_TRACE(c.name);
        c.seed(db);
        const std::function<bool()> save = c.readAndChange(db);
        const RWCString row = c.row;
        env().run({"DELETE " + row});
        EXPECT_TRUE(save());
        EXPECT_EQ(env().count("SELECT * " + row), 1);
        EXPECT_EQ(env().value(RWCString("SELECT ") + c.ownColumn + " " + row), RWCString(c.ownValue));
        env().run({"DELETE " + row});
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// The material list stored as the lines the user removed and added: a line another program added
// meanwhile stays, and one it removed stays removed.
TEST_P(LostUpdates, AMaterialListKeepsTheLinesAnotherWorkstationChanged) {
    CDataBase db("2013");
    const auto line = [](const char* date, const char* material) {
        CRekoMateriallistaRec row;
        row.setText(CRekoMateriallistaRec::PersonalNo, "121212-1212");
        row.setText(CRekoMateriallistaRec::datum, date);
        row.setText(CRekoMateriallistaRec::materialinut, material);
        return row;
    };
    const std::vector<CRekoMateriallistaRec> read = {line("2013-01-10", "Kvitton"),
                                                     line("2013-01-11", "Lista")};
    ASSERT_TRUE(db.saveMateriallista("121212-1212", read));
    env().run({"INSERT INTO MATERIALLISTA (PersonalNo, datum, materialinut, ovrigt, utlamnat, inlamnat) "
               "VALUES ('121212-1212', '2013-02-01', 'Fakturor', '', '', '')",
               "DELETE FROM MATERIALLISTA WHERE materialinut = 'Lista'"});
    // The user changed the first line's material and left the second as it was.
    EXPECT_TRUE(db.saveMateriallista(
        "121212-1212", {line("2013-01-10", "Kvitton 2012"), line("2013-01-11", "Lista")}, read));
    const RWCString rows = "SELECT * FROM MATERIALLISTA WHERE PersonalNo = '121212-1212'";
    EXPECT_EQ(env().count(rows), 2);
    EXPECT_EQ(env().count(rows + " AND materialinut = 'Fakturor'"), 1);
    EXPECT_EQ(env().count(rows + " AND materialinut = 'Kvitton 2012'"), 1);
    EXPECT_TRUE(boxes.messages.empty());
}

KELMO_ON_BOTH_ENGINES(LostUpdates);
