// The staff register: staff added, changed, replaced in the client rows and deleted only when not
// in use, its lists and look-ups, on both engines.

#include "StaffTestSupport.h"

#include "core/CProgramSettings.h"
#include "core/CTextList.h"
#include "db/CHandlaggareRec.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

using StaffRegister = DbTest;

namespace {

// Exercises the staff register through CDataBase and checks the stored rows with separate SQL
// through the test environment. The register is keyed on the initials, which client rows repeat in
// APPDATA and in three BASINFO columns; the in-use test and the replacement have to cover all four
// places. Refusals by the database show a box, while unknown or empty initials just give false.
// Several tests check boxes.messages at their end, so an expected box has to be cleared before the
// remaining steps.
std::vector<std::string> textStrings(const CTextList& list) {
    std::vector<std::string> out;
    for (const RWCString* t : list.list()) {
        out.push_back(t->std());
    }
    return out;
}

// The initials of the rows whose default mark is set.
RWCString marked(const Environment& env) {
    // This reads a single value and would not reveal a second marked row, so the tests count the
    // marked rows separately.
    return env.value("SELECT Handlaggare FROM HANDLAGGARE WHERE ExtraNum1 = 1");
}

} // namespace

TEST_P(StaffRegister, AddedChangedAndReplacedThenDeletedOnlyWhenNotInUse) {
    CDataBase db("2013");
    EXPECT_FALSE(db.handlaggareExist("AB"));
    // The last three numbers go to ExtraNum1, ExtraNum2 and ExtraNum3 in that order; the first of
    // them is the default mark.
    ASSERT_TRUE(db.addNewHandlaggare("AB", "Anna B'son", "08-1", "a@b.se", "191212121212", "", 0, 1, 0));
    EXPECT_TRUE(db.handlaggareExist("AB"));
    // Initials the register holds are refused by the database; nothing changes.
    EXPECT_FALSE(db.addNewHandlaggare("AB", "Annan", "", "", "", "", 0, 0, 0));
    EXPECT_EQ(boxNames(boxes), std::vector<std::string>{"addNewHandlaggare"});
    // Without this the expected box would still be there when the test ends by requiring that no
    // box was shown.
    boxes.clear();
    EXPECT_EQ(env().value("SELECT Namn FROM HANDLAGGARE WHERE Handlaggare = 'AB'"), "Anna B'son");
    // A column the call gives no value for holds an empty text, not NULL.
    EXPECT_EQ(env().value("SELECT s340 FROM HANDLAGGARE WHERE Handlaggare = 'AB'"), "");

    // Renamed: every column but the initials and the checklist answers.
    env().run({"UPDATE HANDLAGGARE SET s20 = 'svar' WHERE Handlaggare = 'AB'"});
    EXPECT_TRUE(db.changeHandlaggare("AB", "Anna Berg", "08-2", "ab@b.se", "191212121212", "x", 0, 0, 1));
    EXPECT_EQ(env().value("SELECT Namn FROM HANDLAGGARE WHERE Handlaggare = 'AB'"), "Anna Berg");
    EXPECT_EQ(env().value("SELECT ExtraNum3 FROM HANDLAGGARE WHERE Handlaggare = 'AB'"), "1");
    EXPECT_EQ(env().value("SELECT s20 FROM HANDLAGGARE WHERE Handlaggare = 'AB'"), "svar");
    // Changing initials the register lacks returns false without a box and adds no row, so the
    // count stays at 1.
    EXPECT_FALSE(db.changeHandlaggare("XY", "Ingen", "", "", "", "", 0, 0, 0));
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE"), 1);

    // In use by a program row and by the client's payroll staff.
    env().addClient("1");
    env().addClient("2");
    addProgramRow(env(), "1", "fjalor", 32, "AB");
    env().run({"UPDATE BASINFO SET ExtraText15 = 'AB', ExtraText11 = 'AB' WHERE PersonalNo = '2'"});
    // Two references exist at this point: client 1's program row and client 2's BASINFO columns.
    EXPECT_TRUE(db.isInUseHandlaggare("AB"));
    ASSERT_TRUE(db.addNewHandlaggare("CD", "Carl", "", "", "", "", 0, 0, 0));
    EXPECT_FALSE(db.isInUseHandlaggare("CD"));

    // Replaced in every client row; the register keeps both.
    EXPECT_TRUE(db.replaceAccountant("AB", "CD"));
    EXPECT_FALSE(db.isInUseHandlaggare("AB"));
    EXPECT_TRUE(db.isInUseHandlaggare("CD"));
    EXPECT_EQ(env().value("SELECT Handlaggare FROM APPDATA WHERE PersonalNo = '1'"), "CD");
    EXPECT_EQ(env().value("SELECT ExtraText11 FROM BASINFO WHERE PersonalNo = '2'"), "CD");
    EXPECT_EQ(env().value("SELECT ExtraText15 FROM BASINFO WHERE PersonalNo = '2'"), "CD");
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE"), 2);

    // The register dialog deletes only what is not in use; deleting empties the invoice setting.
    db.makeSettings().setSettingString(keys::kUnderlagFakturaHandlaggare, "AB");
    EXPECT_TRUE(db.deleteHandlaggare("AB"));
    EXPECT_FALSE(db.handlaggareExist("AB"));
    EXPECT_EQ(db.makeSettings().getSettingString(keys::kUnderlagFakturaHandlaggare), "");
    EXPECT_TRUE(db.handlaggareExist("CD"));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(StaffRegister, InUseLooksAtEachClientTableByItself) {
    CDataBase db("2013");
    env().addClient("1");
    for (const char* column : {"ExtraText11", "ExtraText14", "ExtraText15"}) {
        SCOPED_TRACE(column);
        // All three columns are emptied first, so that each pass has the initials in one column
        // only and a column left out of the look-up fails its own pass. The doubled quote is SQL
        // for the text O'B.
        env().run({RWCString("UPDATE BASINFO SET ExtraText11 = '', ExtraText14 = '', ExtraText15 = ''"),
                   RWCString("UPDATE BASINFO SET ") + column + " = 'O''B'"});
        EXPECT_TRUE(db.isInUseHandlaggare("O'B")); // APPDATA is empty
        EXPECT_FALSE(db.isInUseHandlaggare("OB"));
    }
    env().run({"DELETE FROM BASINFO"});
    // The program row counts even though its client row is gone, so the look-up must not depend on
    // a join between the two tables.
    addProgramRow(env(), "1", "sendk", 1, "O'B");
    EXPECT_TRUE(db.isInUseHandlaggare("O'B")); // BASINFO is empty
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(StaffRegister, ADefaultMarkOfOneMovesTheMarkOtherMarksAreWrittenAsGiven) {
    CDataBase db("2013");
    addStaff(env(), "AB", "Anna", 1);
    // The mark 1 is exclusive: storing it for CD takes it from AB. The count below shows that AB's
    // mark was really cleared and not merely hidden by the order of the rows.
    ASSERT_TRUE(db.addNewHandlaggare("CD", "Carl", "", "", "", "", 1, 0, 0));
    EXPECT_EQ(marked(env()), "CD");
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE WHERE ExtraNum1 = 1"), 1);
    // A mark of 2 is stored as it is and leaves CD's mark alone, because only the value 1 moves
    // it.
    ASSERT_TRUE(db.addNewHandlaggare("EF", "Eva", "", "", "", "", 2, 0, 0));
    EXPECT_EQ(marked(env()), "CD");
    EXPECT_EQ(env().value("SELECT ExtraNum1 FROM HANDLAGGARE WHERE Handlaggare = 'EF'"), "2");
    EXPECT_TRUE(db.changeHandlaggare("AB", "Anna", "", "", "", "", 1, 0, 0));
    EXPECT_EQ(marked(env()), "AB");
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE WHERE ExtraNum1 = 1"), 1);
    // Writing 0 over the current mark leaves the register without a default; no other row inherits
    // it.
    EXPECT_TRUE(db.changeHandlaggare("AB", "Anna", "", "", "", "", 0, 0, 0));
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE WHERE ExtraNum1 = 1"), 0);

    // A row the database refuses, or initials the register lacks, leave the mark where it was.
    EXPECT_TRUE(db.changeHandlaggare("CD", "Carl", "", "", "", "", 1, 0, 0));
    // AB already exists, so the insert fails and CD must still hold the mark. Clearing the old
    // mark must therefore not outlast a failed insert.
    EXPECT_FALSE(db.addNewHandlaggare("AB", "Anna", "", "", "", "", 1, 0, 0));
    EXPECT_FALSE(db.changeHandlaggare("XY", "Ingen", "", "", "", "", 1, 0, 0));
    EXPECT_EQ(marked(env()), "CD");
    EXPECT_FALSE(db.addNewHandlaggare("", "Ingen", "", "", "", "", 1, 0, 0));
    // Three calls were refused but only the duplicate AB reached the database and showed a box.
    // The unknown XY and the empty initials gave false silently.
    EXPECT_EQ(boxNames(boxes), std::vector<std::string>{"addNewHandlaggare"});

    // Texts longer than their columns are cut on both engines, as the binding cuts them.
    const RWCString longName(std::string(60, 'n'));
    EXPECT_TRUE(db.addNewHandlaggare("GH", longName, "", "", "", "", 0, 0, 0));
    EXPECT_TRUE(db.changeHandlaggare("AB", longName, "", "", "", "", 0, 0, 0));
    for (const char* initials : {"GH", "AB"}) {
        EXPECT_EQ(
            env().value(RWCString("SELECT Namn FROM HANDLAGGARE WHERE Handlaggare = '") + initials + "'"),
            longName.subString(0, 49));
    }
}

TEST_P(StaffRegister, AFailedReplacementChangesNoClientRow) {
    CDataBase db("2013");
    env().addClient("1");
    addProgramRow(env(), "1", "fjalor", 32, "AB");
    env().run({"UPDATE BASINFO SET ExtraText11 = 'AB'"});
    // The last of the four changes cannot run: the first three are undone.
    env().run({"ALTER TABLE BASINFO RENAME COLUMN ExtraText15 TO Ersatt"});
    // The row values below show that the changes to APPDATA and BASINFO stand or fall together:
    // both still read AB although their own statements could run.
    EXPECT_FALSE(db.replaceAccountant("AB", "CD"));
    EXPECT_EQ(boxNames(boxes), std::vector<std::string>{"replaceAccountant"});
    EXPECT_EQ(env().value("SELECT Handlaggare FROM APPDATA"), "AB");
    EXPECT_EQ(env().value("SELECT ExtraText11 FROM BASINFO"), "AB");
}

TEST_P(StaffRegister, ListsForChoiceBoxes) {
    CDataBase db("2013");
    const struct {
        const char* initials;
        const char* personalNo;
        double member1, member2;
    } staff[] = {{"KL", "191212121212", 1, 0},
                 {"AB", "191212121212", 0, 1},
                 {"MN", "", 1, 1},
                 {"OP", "191212121212", 0, 0},
                 {"", "191212121212", 1, 0}};
    // The rows go in unsorted, so the order of the lists below comes from the query and not from
    // the insertion.
    for (const auto& s : staff) {
        insertRow(env(), "HANDLAGGARE",
                  {{"Handlaggare", _variant_t(s.initials)},
                   {"ExtraText2", _variant_t(s.personalNo)},
                   {"ExtraNum2", _variant_t(s.member1)},
                   {"ExtraNum3", _variant_t(s.member2)}});
    }

    CTextList all;
    EXPECT_TRUE(db.getHandlaggareTableList(all));
    // The empty entry is the fifth row's initials, which this list keeps, so five rows give five
    // entries.
    EXPECT_EQ(textStrings(all), (std::vector<std::string>{"", "AB", "KL", "MN", "OP"}));
    CTextList notification;
    EXPECT_TRUE(
        db.getHandlaggareTableList(notification, CMyADODataBase::StaffSelection::EngagementNotification));
    // MN drops out for want of a personal number and OP because both of its marks are 0. One mark
    // is enough: KL has the first and AB the second.
    EXPECT_EQ(textStrings(notification), (std::vector<std::string>{"", "AB", "KL"}));

    // The object's own list: only while the database is available, without empty initials, and
    // a list handed out stays as it was when a new one is built.
    EXPECT_EQ(db.getAcountantNameList(), nullptr);
    db.setDatabaseAvailable(1);
    CProgressLog log(db);
    CTextList* first = db.getAcountantNameList();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textStrings(*first), (std::vector<std::string>{"AB", "KL", "MN", "OP"}));
    EXPECT_EQ(log.events.front(), "text:Skapar handläggarlista..."_cp);
    EXPECT_EQ(log.events.back(), "text:");
    env().run({"DELETE FROM HANDLAGGARE WHERE Handlaggare = 'OP'"});
    // A further call builds a new list from the table. The earlier pointer has to stay valid,
    // since the caller may still hold it: it is read again below and still has its 4 entries.
    CTextList* second = db.getAcountantNameList();
    EXPECT_NE(second, first);
    EXPECT_EQ(textStrings(*second), (std::vector<std::string>{"AB", "KL", "MN"}));
    EXPECT_EQ(textStrings(*first).size(), 4u);
    db.setDatabaseAvailable(0);
    // While the database is unavailable the call builds nothing and hands back the latest list, so
    // null is given only when none has been built yet.
    EXPECT_EQ(db.getAcountantNameList(), second);

    env().run({"DELETE FROM HANDLAGGARE"});
    CTextList none;
    none.append("kvar");
    // With no row to list, the result is false and the caller's list keeps its entry; it is
    // neither emptied nor extended.
    EXPECT_FALSE(db.getHandlaggareTableList(none));
    EXPECT_FALSE(db.getHandlaggareTableList(none, CMyADODataBase::StaffSelection::EngagementNotification));
    EXPECT_EQ(textStrings(none), std::vector<std::string>{"kvar"});
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(StaffRegister, LookUpsOnTheMemberConnection) {
    insertRow(env(), "HANDLAGGARE",
              {{"Handlaggare", _variant_t("O'B")},
               {"Namn", _variant_t("Olle Ås"_cp)},
               {"Telefon", _variant_t("08-3")},
               {"ExtraText1", _variant_t("o@b.se")},
               {"ExtraText2", _variant_t("191212121212")},
               {"ExtraNum2", _variant_t(1.0)},
               {"ExtraNum3", _variant_t(0.0)}});
    CDataBase db("2013");
    // Both look-ups below read on the connection opened here, not on one of their own.
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    RWCString out[6];
    db.getNamnTelefon("O'B", out[0], out[1], out[2], out[3], out[4], out[5]);
    EXPECT_EQ(out[0], "Olle Ås"_cp);
    EXPECT_EQ(out[1], "08-3");
    EXPECT_EQ(out[2], "o@b.se");
    EXPECT_EQ(out[3], "191212121212");
    // The two numeric marks are handed out as text without decimals, so 1.0 becomes "1".
    EXPECT_EQ(out[4], "1");
    EXPECT_EQ(out[5], "0");
    // Unknown initials empty all six outputs, so nothing of O'B's data is left for the caller to
    // take for the new person's.
    db.getNamnTelefon("saknas", out[0], out[1], out[2], out[3], out[4], out[5]);
    for (const RWCString& t : out) {
        EXPECT_EQ(t, "");
    }

    RWCString stored = "kvar";
    // This look-up treats a miss differently: the caller's text stays as it was, so it cannot be
    // used alone to tell whether the initials exist.
    db.getInitialsHandlaggare("saknas", stored);
    EXPECT_EQ(stored, "kvar");
    db.getInitialsHandlaggare("O'B", stored);
    EXPECT_EQ(stored, "O'B");
    EXPECT_TRUE(boxes.messages.empty());

    // A value that cannot be read leaves every output as it was.
    env().run({"UPDATE HANDLAGGARE SET Telefon = NULL"});
    out[0] = "namn";
    // Namn could be read, yet out[0] keeps "namn". The outputs must therefore be assigned only
    // once every column has been read.
    db.getNamnTelefon("O'B", out[0], out[1], out[2], out[3], out[4], out[5]);
    EXPECT_EQ(out[0], "namn");
    EXPECT_EQ(boxNames(boxes), std::vector<std::string>{"getNamnTelefon"});
}

TEST_P(StaffRegister, ImportWriterAddsOrOverwritesTheRow) {
    CDataBase db("2013");
    CHandlaggareRec rec;
    // A record without initials has no key to be stored under. It is turned down without a box, as
    // the empty box list further down confirms.
    EXPECT_FALSE(db.updateHandlaggareInDB(rec));
    rec.setText(CHandlaggareRec::Handlaggare, "AB");
    rec.setText(CHandlaggareRec::Namn, "Anna");
    rec.setText(CHandlaggareRec::s340, "svar");
    rec.setNumber(CHandlaggareRec::ExtraNum1, 1);
    EXPECT_TRUE(db.updateHandlaggareInDB(rec));
    EXPECT_EQ(env().value("SELECT s340 FROM HANDLAGGARE WHERE Handlaggare = 'AB'"), "svar");
    rec.setText(CHandlaggareRec::Namn, "Anna Berg");
    // The same initials make the second call overwrite the row instead of adding one, so the count
    // stays at 1 and the new name replaces the old.
    EXPECT_TRUE(db.updateHandlaggareInDB(rec));
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE"), 1);
    EXPECT_EQ(env().value("SELECT Namn FROM HANDLAGGARE"), "Anna Berg");
    // The record's ExtraNum1 of 1 reaches the table as the default mark, so the imported person
    // becomes the default.
    EXPECT_EQ(db.getDefaultHandlaggare(), "AB");
    EXPECT_TRUE(boxes.messages.empty());

    {
        // Creating a recordset fails only while this object lives. The block ends it, so the next
        // failures come from the dropped table alone.
        CComCreateFailureScope missing("ADODB.Recordset");
        EXPECT_FALSE(db.updateHandlaggareInDB(rec));
    }
    env().run({"DROP TABLE HANDLAGGARE"});
    EXPECT_FALSE(db.updateHandlaggareInDB(rec));
    EXPECT_FALSE(db.deleteHandlaggare("AB"));
    EXPECT_FALSE(db.handlaggareExist("AB"));
    EXPECT_EQ(boxNames(boxes), (std::vector<std::string>{"updateHandlaggareInDB", "updateHandlaggareInDB",
                                                         "deleteHandlaggare", "handlaggareExist"}));
}

KELMO_ON_BOTH_ENGINES(StaffRegister);
