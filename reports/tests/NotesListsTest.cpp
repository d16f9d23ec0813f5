#include "ReportTestSupport.h"

#include "reports/NoteActions.h"
#include "reports/notes/CNOTERINGSLISTA_1.h"
#include "reports/notes/CNOTLISTAKLIENT_1.h"

#include "db/CBasinfoRec.h"
#include "db/CContactRec.h"
#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;

// The notes lists over two clients of one name, an archived client and notes on staff level.
class NotesLists : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        addClient("551212-1234", "Berg AB", "1001", 0);
        addClient("660101-5678", "Berg AB", "1002", 0);
        addClient("770101-0000", "Arkiv AB", "1003", 1);
        addNote("551212-1234", "2013-05-01", "Första Berg"_cp, "LH");
        addNote("660101-5678", "2013-05-02", "Andra Berg", "BK");
        addNote("770101-0000", "2013-05-03", "Arkiverad", "LH");
        addNote("", "2013-05-04", "Handläggarnivå"_cp, "LH");
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        document->host.setDatabase(database.get());
        document->add(452);
        document->add(453);
    }
    void TearDown() override {
        document.reset();
        database.reset();
        DbTest::TearDown();
    }
    void addClient(const char* key, const char* name, const char* customNo, double archived) {
        CBasinfoRec client;
        client.setText(CBasinfoRec::PersonalNo, key);
        client.setText(CBasinfoRec::Name, name);
        client.setText(CBasinfoRec::CustomNo, customNo);
        client.setNumber(CBasinfoRec::Arkiverad, archived);
        dbtest::insertRecord(env(), "BASINFO", client);
    }
    void addNote(const char* key, const char* date, const RWCString& text, const char* staff) {
        CContactRec note;
        note.setText(CContactRec::PersonalNo, key);
        note.setText(CContactRec::Datum, date);
        note.setText(CContactRec::Kommentar, text + "\r\nmer");
        note.setText(CContactRec::Handlaggare, staff);
        note.setText(CContactRec::Timestamp, RWCString(date) + " 10:00 1");
        dbtest::insertRecord(env(), "HISTORIK", note);
    }
    static std::vector<RWCString> texts(const CTqForm& list, std::int32_t formNo) {
        std::vector<RWCString> shown;
        for (std::int32_t r = 0; r < 33; ++r) {
            if (const RWCString t = list.getXField(formNo * 1000000 + 14 + 10 * r, 1); !t.isNull()) {
                shown.push_back(t);
            }
        }
        return shown;
    }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
};

TEST_P(NotesLists, AllClientsWithTheStaffLevelNotesAndOneClientByItsKey) {
    CNOTERINGSLISTA_1 all(document->collection, 452000, 1);
    all.setField(452000001, "Alla handläggare"_cp, 1);
    all.setField(452000002, "Alla klienter", 1);
    all.recalculate();
    EXPECT_EQ(texts(all, 452),
              (std::vector<RWCString>{"Handläggarnivå  mer"_cp, "Andra Berg  mer", "Första Berg  mer"_cp}));
    EXPECT_EQ(all.getXField(452000614, 1), "Handläggarnivå\r\nmer"_cp);
    EXPECT_EQ(all.getXField(452000016, 1), "") << "a note on staff level has no client";
    EXPECT_EQ(all.getXField(452000026, 1), "Berg AB");
    // The staff member's initials in any case.
    all.setField(452000001, "lh", 1);
    all.fieldChanged(452000001);
    EXPECT_EQ(texts(all, 452), (std::vector<RWCString>{"Handläggarnivå  mer"_cp, "Första Berg  mer"_cp}));

    // The one-client list takes the client of its key, not the first of the name.
    CNOTLISTAKLIENT_1 one(document->collection, 453000, 1);
    one.setField(453000001, "Alla handläggare"_cp, 1);
    one.setField(453000003, "660101-5678", 1);
    one.recalculate();
    EXPECT_EQ(texts(one, 453), (std::vector<RWCString>{"Andra Berg  mer"}));
    EXPECT_EQ(one.getXField(453000004, 1), "1002");

    // An edit or a delete on a row without a note does nothing.
    EXPECT_EQ(one.fieldClicked(453000020, 0, 0), 1);
    EXPECT_EQ(one.fieldClicked(453000021, 0, 0), 1);
    EXPECT_TRUE(document->host.noteRequests.empty());
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(env().count("SELECT * FROM HISTORIK"), 4);
}

// A row's pencil and cross act on a click: the list answers their hover, and their help says what
// they do ("Ändra notering", "Ta bort notering"), which a screen reader reads as their names. A
// row without a note, and any other field, keeps the plain answers.
TEST_P(NotesLists, ARowsPicturesSayWhatTheyDo) {
    CNOTERINGSLISTA_1 all(document->collection, 452000, 1);
    // Three rows that show a note (by its key), the fourth none.
    for (const std::int32_t key : {452000620, 452000630, 452000640}) {
        all.setField(key, "2013-05-01 10:00 1", 1);
    }
    const struct Case {
        std::int32_t field;
        std::int32_t hover;
        const char* help;
    } cases[] = {
        {452000010, 1, "Ändra notering"_cp},
        {452000011, 1, "Ta bort notering"},
        {452000020, 1, "Ändra notering"_cp},
        {452000031, 1, "Ta bort notering"},
        {452000040, 0, ""},
        {452000041, 0, ""},
        {452000014, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(all.fieldHover(c.field), c.hover);
        RWCString help;
        const std::int32_t answer = all.getFieldHelpText(c.field, &help);
        if (c.hover != 0) {
            EXPECT_EQ(answer, 1);
            EXPECT_EQ(help, RWCString(c.help));
        } else {
            EXPECT_EQ(help, RWCString());
        }
    }
}

// A note changed in its dialog keeps what another program stored in the columns the dialog left
// as they were: here the done mark set while the dialog was open. A note deleted meanwhile is
// stored again whole.
TEST_P(NotesLists, ANoteSavedFromItsDialogKeepsAnotherProgramsChange) {
    RWCString key = "2013-05-02 10:00 1";
    CNOTLISTAKLIENT_1 one(document->collection, 453000, 1);
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted meanwhile" : "marked done meanwhile");
        CNoteDialogResult answer = noteValuesOf(database->getContactInfoTimestamp(key));
        answer.noteText = "Ny text";
        document->host.noteAnswer = answer;
        document->host.whileNoteDialogOpen = [&] {
            env().run({deleted ? RWCString("DELETE FROM HISTORIK WHERE Timestamp = '") + key + "'"
                               : RWCString("UPDATE HISTORIK SET DatumKlar = '2013-06-01', ExtraNum3 = 1 "
                                           "WHERE Timestamp = '") +
                                     key + "'"});
        };
        ASSERT_TRUE(editNoteInDialog(one, *database, key, "Sparad", "Utskriven"));
        const RWCString where =
            "FROM HISTORIK WHERE Kommentar = 'Ny text' AND PersonalNo = '660101-5678' AND "
            "Handlaggare = 'BK' AND Datum = '2013-05-02'";
        EXPECT_EQ(env().count("SELECT * " + where), 1);
        EXPECT_EQ(env().value("SELECT DatumKlar " + where), "2013-06-01");
        EXPECT_EQ(env().value("SELECT ExtraNum3 " + where), "1");
        key = env().value("SELECT Timestamp " + where);
    }
    EXPECT_EQ(env().count("SELECT * FROM HISTORIK"), 4);
}

KELMO_ON_BOTH_ENGINES(NotesLists);

} // namespace
