#include "ReportTestSupport.h"

#include "reports/ReportSettings.h"
#include "reports/notes/CNOTERINGSLISTA_1.h"
#include "reports/routines/CBYRARUTINER_1.h"

#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "db/CBasinfoRec.h"
#include "db/CContactRec.h"
#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"

#include <cstdio>
#include <string>

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;

constexpr const char* kClient = "551212-1234";

constexpr std::int32_t id(std::int32_t field) {
    return 701000000 + field;
}

std::string numbered(const char* prefix, int n) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%02d", prefix, n);
    return text;
}

// The firm-routines page over a client database with a client, an archived client, staff LH
// and the notes a test adds.
class FirmRoutines : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        addClient(kClient, "Åkessons Bygg AB"_cp, 0);
        addClient("770101-0000", "Arkiv AB", 1);
        env().run({"INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('LH', 'Lena Holm')",
                   "INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('BK', 'Bo Ek')"});
        env().setSetting(keys::kBasuppgifterDefaulthandlaggare, "LH");
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        document->host.setDatabase(database.get());
        document->add(701);
    }
    void TearDown() override {
        page.reset();
        document.reset();
        database.reset();
        DbTest::TearDown();
    }

    void addClient(const char* key, const RWCString& name, double archived) {
        CBasinfoRec client;
        client.setText(CBasinfoRec::PersonalNo, key);
        client.setText(CBasinfoRec::Name, name);
        client.setNumber(CBasinfoRec::Arkiverad, archived);
        dbtest::insertRecord(env(), "BASINFO", client);
    }
    // A to-do note of LH due on the first of January, ordered by its time: matter Nnn.
    void addNote(int n, const char* client = kClient, const char* staff = "LH", double done = 0) {
        CContactRec note;
        note.setText(CContactRec::PersonalNo, client);
        note.setText(CContactRec::Datum, "2013-01-01");
        note.setText(CContactRec::Kommentar, numbered("Notering ", n));
        note.setText(CContactRec::Handlaggare, staff);
        note.setText(CContactRec::ExtraText1, "2013-01-01");
        note.setText(CContactRec::ExtraText2, numbered("08:", n));
        note.setText(CContactRec::ExtraText3, numbered("N", n));
        note.setNumber(CContactRec::ExtraNum2, 1);
        note.setNumber(CContactRec::ExtraNum3, done);
        note.setText(CContactRec::Timestamp, numbered("2013-01-01 08:00 ", n));
        dbtest::insertRecord(env(), "HISTORIK", note);
    }
    void open() {
        page = std::make_unique<CBYRARUTINER_1>(document->collection, 701000, 1);
        page->recalculate();
    }
    // The matters the grid shows, row by row.
    std::vector<RWCString> shown() const {
        std::vector<RWCString> matters;
        for (std::int32_t r = 0; r < CBYRARUTINER_1::kGridRows; ++r) {
            if (const RWCString m = page->getXField(id(51 + 10 * r), 1); !m.isNull()) {
                matters.push_back(m);
            }
        }
        return matters;
    }
    static std::vector<RWCString> span(int first, int last) {
        std::vector<RWCString> matters;
        for (int n = first; n <= last; ++n) {
            matters.push_back(numbered("N", n));
        }
        return matters;
    }

    CClockScope clock{2013, 6, 1};
    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
    std::unique_ptr<CBYRARUTINER_1> page;
};

TEST_P(FirmRoutines, ThePagingStepsMoveTheCursorAsAKeysetCursorDoes) {
    struct Step {
        const char* step;
        int first, last; // the notes shown
        bool onLastRow;
    };
    struct Case {
        int notes;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {15,
         {{"oneRowDown", 2, 15, true},
          {"oneRowUp", 2, 15, true}, // the cursor stands on note 15, not above it: nothing moves
          {"onePageUp", 1, 14, true},
          {"onePageDown", 2, 15, true},
          {"firstPage", 1, 14, true},
          {"lastPage", 2, 15, true}}},
        {40,
         {{"lastPage", 27, 40, true},
          {"onePageUp", 13, 26, true},
          {"onePageUp", 1, 14, true},
          {"onePageDown", 15, 28, true},
          {"oneRowDown", 16, 29, true},
          {"oneRowUp", 16, 29, false}, // the mark of the last row takes one row back
          {"oneRowUp", 15, 28, false},
          {"firstPage", 1, 14, false},
          {"nextPage", 1, 14, false}}}, // an unknown step moves nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notes);
        env().run({"DELETE FROM HISTORIK"});
        for (int n = 1; n <= c.notes; ++n) {
            addNote(n);
        }
        open();
        EXPECT_EQ(shown(), span(1, 14));
        EXPECT_EQ(page->recordCount(), 0) << "the recalculation after the fill zeroes the count";
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.step);
            page->pageNotes(s.step);
            EXPECT_EQ(shown(), span(s.first, s.last));
            EXPECT_EQ(page->cursorOnLastRow(), s.onLastRow);
            // The row's key is the note's own: its change and delete act on the note shown.
            EXPECT_EQ(page->getXField(id(950), 1), RWCString(numbered("2013-01-01 08:00 ", s.first)));
        }
    }
}

TEST_P(FirmRoutines, PagingButtonsGoThroughTheCommandSlot) {
    for (int n = 1; n <= 20; ++n) {
        addNote(n);
    }
    open();
    EXPECT_EQ(page->fieldClicked(id(914), 0, 0), 1);
    EXPECT_EQ(shown(), span(7, 20));
    EXPECT_EQ(page->fieldClicked(id(910), 0, 0), 1);
    EXPECT_EQ(shown(), span(1, 14));
}

TEST_P(FirmRoutines, TheGridListsTheStaffMembersOpenRemindersAndNotesOnStaffLevel) {
    addNote(1);
    addNote(2, "");               // on staff level: listed
    addNote(3, "770101-0000");    // an archived client: not listed
    addNote(4, kClient, "BK");    // another staff member
    addNote(5, kClient, "lh");    // the initials in another case
    addNote(6, kClient, "LH", 1); // done
    open();
    EXPECT_EQ(shown(), (std::vector<RWCString>{"N01", "N02", "N05"}));
    // The last reminder date is written as the grid's dates are, also when typed without hyphens.
    EXPECT_EQ(page->getXField(id(200), 1), "2013-06-01");
    EXPECT_EQ(page->getXField(id(50), 1), "2013-01-01");
    page->setField(id(200), "20121231", 1);
    page->fieldChanged(id(200));
    EXPECT_EQ(page->getXField(id(200), 1), "2012-12-31");
    EXPECT_TRUE(shown().empty());
    page->setField(id(200), "20130601", 1);
    page->fieldChanged(id(200));
    // Done notes show while field 5 holds text.
    page->setField(id(5), "X", 1);
    page->fieldChanged(id(5));
    EXPECT_EQ(shown(), (std::vector<RWCString>{"N01", "N02", "N05", "N06"}));
    // The staff member chosen stays through a recalculation.
    page->setField(id(35), "BK", 1);
    page->fieldChanged(id(35));
    page->recalculate();
    EXPECT_EQ(page->getXField(id(35), 1), "BK");
    EXPECT_EQ(shown(), (std::vector<RWCString>{"N04"}));
    // Closing stores no order of its own: the sort arrows of the page keep it.
    page->closing();
    EXPECT_FALSE(reportSettings().hasSetting(keys::kBasuppgifterDatumsorteringreko));
}

TEST_P(FirmRoutines, TheToolTipNamesTheNotesClientOrItsStaffLevel) {
    struct Host : CRecordingHost {
        using CRecordingHost::CRecordingHost;
        void showToolTip(std::int32_t fieldId, const RWCString& text) override {
            tips.emplace_back(fieldId, text);
        }
        std::vector<std::pair<std::int32_t, RWCString>> tips;
    } host(document->collection);
    host.setDatabase(database.get());
    CReportHostScope scope(host);
    addNote(1);
    addNote(2, "");
    open();
    EXPECT_EQ(page->fieldHover(id(51)), 0);
    EXPECT_EQ(page->fieldHover(id(62)), 0);
    EXPECT_EQ(page->fieldHover(id(71)), 0) << "an empty cell shows nothing";
    EXPECT_EQ(host.tips,
              (std::vector<std::pair<std::int32_t, RWCString>>{{id(51), "Notering för Åkessons Bygg AB"_cp},
                                                               {id(62), "Notering på handläggarnivå"_cp}}));
}

TEST_P(FirmRoutines, ANoteAddedInTheDialogShowsInTheGridAndInTheNotesListAndPrintsOnItsForm) {
    open();
    page->setField(id(21), kClient, 1);
    page->fieldChanged(id(21));
    EXPECT_EQ(page->getXField(id(20), 1), "Åkessons Bygg AB"_cp);
    CNoteDialogResult note;
    note.personalNo = kClient;
    note.noteDate = "2013-05-30";
    note.handlaggare = "LH";
    note.noteText = "Ring om bokslutet";
    note.reminderDate = "2013-05-31";
    note.reminderTime = "09:00";
    note.matter = "Bokslut";
    note.toDoList = true;
    note.printRequested = true;
    document->host.noteAnswer = note;
    document->add(830);
    // The notes list of all clients is open and computed before the note is added.
    document->add(452);
    CNOTERINGSLISTA_1 list(document->collection, 452000, 1);
    list.setField(452000001, "Alla handläggare"_cp, 1);
    list.recalculate();
    EXPECT_EQ(list.getXField(452000014, 1), "");
    EXPECT_EQ(page->fieldClicked(id(34), 0, 0), 1);

    // The dialog was preset with the page's client and staff member.
    ASSERT_EQ(document->host.noteRequests.size(), 1u);
    EXPECT_EQ(document->host.noteRequests[0].personalNo, kClient);
    EXPECT_EQ(document->host.noteRequests[0].handlaggare, "LH");
    EXPECT_EQ(shown(), (std::vector<RWCString>{"Bokslut"}));
    EXPECT_EQ(boxTexts(), (std::vector<RWCString>{"Noteringen sparas och utskrift förbereds!"_cp}));
    EXPECT_EQ(document->host.printed, (std::vector<std::pair<std::int32_t, RWCString>>{{830000, ""}}));
    EXPECT_EQ(page->getXField(830000030, 1), "Ring om bokslutet");
    EXPECT_EQ(page->getXField(830000012, 1), "Åkessons Bygg AB"_cp);

    // The notes list shows it at its next recalculation.
    list.recalculate();
    EXPECT_EQ(list.getXField(452000014, 1), "Ring om bokslutet");
    EXPECT_EQ(list.getXField(452000016, 1), "Åkessons Bygg AB"_cp);

    // Changed in the dialog: the same note, under its key.
    const RWCString key = page->getXField(id(950), 1);
    note.matter = "Bokslut 2013";
    note.printRequested = false;
    document->host.noteAnswer = note;
    EXPECT_EQ(page->fieldClicked(id(450), 0, 0), 1);
    EXPECT_EQ(shown(), (std::vector<RWCString>{"Bokslut 2013"}));
    EXPECT_EQ(page->getXField(id(950), 1), key);
    EXPECT_EQ(env().count("SELECT * FROM HISTORIK"), 1);

    // Deleted after the question; a delete on an empty row asks nothing.
    EXPECT_EQ(page->fieldClicked(id(461), 0, 0), 1);
    boxes.answerNext(IDYES);
    EXPECT_EQ(page->fieldClicked(id(451), 0, 0), 1);
    EXPECT_EQ(shown(), std::vector<RWCString>());
    EXPECT_EQ(env().count("SELECT * FROM HISTORIK"), 0);
    EXPECT_EQ(boxTexts().back(), "Vill du ta bort denna notering?");
}

TEST_P(FirmRoutines, TheClientsRoutineAndProgramsShowAsPictures) {
    env().run({"INSERT INTO APPDATA (PersonalNo, ProgramName, ProgramText) VALUES ('551212-1234', 'Pravik', "
               "'Bokföring')",
               "INSERT INTO APPDATA (PersonalNo, ProgramName, ProgramText) VALUES ('551212-1234', 'fjalor', "
               "'Deklaration')",
               "INSERT INTO MATERIALLISTA (PersonalNo) VALUES ('551212-1234')",
               "INSERT INTO UPPDRAGSANMALAN (NameBrev) VALUES ('Anmälan 1')"});
    open();
    const RWCString folder = getProgramFolder();
    // Without a client: the prompts, and only the firm-wide notification.
    EXPECT_EQ(page->getXField(id(21), 1), "Välj på org.nr"_cp);
    EXPECT_EQ(page->getXField(id(20), 1), "Välj klient"_cp);
    EXPECT_EQ(page->getXField(id(669), 1), folder + "/green.bmp");
    EXPECT_EQ(page->getXField(id(680), 1), "");
    page->setField(id(20), "Åkessons Bygg AB"_cp, 1);
    page->fieldChanged(id(20));
    EXPECT_EQ(page->getXField(id(21), 1), kClient);
    EXPECT_EQ(page->getXField(id(680), 1), folder + "/green.bmp");
    EXPECT_EQ(page->getXField(id(670), 1), "");
    // Program keys in either case.
    EXPECT_EQ(page->getXField(id(610), 1), folder + "/bokf.bmp");
    EXPECT_EQ(page->getXField(id(660), 1), folder + "/dekl.bmp");
    EXPECT_EQ(page->getXField(id(640), 1), "");
    EXPECT_EQ(page->getXField(id(600), 1), folder + "/programval.bmp");
}

TEST_P(FirmRoutines, ButtonsNeedAClientOrStaffMemberAndPostOrOpenTheirTargets) {
    open();
    EXPECT_EQ(page->fieldClicked(id(16), 0, 0), 1);
    EXPECT_EQ(page->fieldClicked(id(26), 0, 0), 1);
    EXPECT_EQ(boxTexts(), (std::vector<RWCString>{"Du måste ange en klient i listan!"_cp,
                                                  "Du måste ange ett organisationsnummer i listan!"_cp}));
    EXPECT_EQ(page->fieldClicked(id(10), 0, 0), 1);
    EXPECT_EQ(page->fieldClicked(id(29), 0, 0), 1);
    EXPECT_EQ(document->host.postedCommands,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{cmd::kKlientforteckning, 1},
                                                                  {cmd::kStartaAdministration, 0}}));
    // The to-do list for all clients of the staff member.
    EXPECT_EQ(page->fieldClicked(id(30), 0, 0), 1);
    EXPECT_EQ(page->getXField(451000002, 1), "Alla klienter");
    EXPECT_EQ(page->getXField(451000001, 1), "LH");
}

TEST_P(FirmRoutines, OnlyWebAddressesAndTheSiblingsOwnProgramAreOpened) {
    struct Case {
        const char* address;
        bool opened;
    };
    for (const Case& c : {Case{"https://www.kelmo.se/mina", true}, Case{"HTTP://kelmo.se", true},
                          Case{"file:///bin/sh", false}, Case{"/usr/bin/xterm", false}, Case{"", false}}) {
        SCOPED_TRACE(c.address);
        boxes.openedDocuments.clear();
        reportSettings().setSharedSettingString(keys::kInternetInstallationAdress, c.address);
        open();
        page->fieldClicked(id(40), 0, 0);
        EXPECT_EQ(boxes.openedDocuments.size(), c.opened ? 1u : 0u);
    }
    // The template server without an address: after Ja the user learns where it is set.
    boxes.clear();
    boxes.answerNext(IDYES);
    page->fieldClicked(id(41), 0, 0);
    EXPECT_TRUE(boxes.openedDocuments.empty());
    EXPECT_TRUE(boxes.shown("Ingen adress till \"Mallar och dokument\" är angiven."_cp));
    EXPECT_TRUE(boxes.shown("internet\\mallServerAdress"));
    // The template server: the user and password of the settings, empty unless set.
    reportSettings().setSharedSettingString(keys::kInternetMallServerAdress, "https://mallar.kelmo.se/reko");
    boxes.openedDocuments.clear();
    boxes.answerNext(IDYES);
    page->fieldClicked(id(41), 0, 0);
    EXPECT_EQ(boxes.openedDocuments, (std::vector<RWCString>{"https://mallar.kelmo.se/reko"}));
    reportSettings().setSharedSettingString(keys::kInternetMallAnvandare, "byran");
    boxes.answerNext(IDYES);
    page->fieldClicked(id(41), 0, 0);
    EXPECT_EQ(boxes.openedDocuments.back(), "https://byran@mallar.kelmo.se/reko");

    // A program path of the database starts nothing but the sibling's own program.
    env().run({"INSERT INTO APPDATA (PersonalNo, ProgramName, ProgramText, ProgramPath, FilNamn) VALUES "
               "('551212-1234', 'sendk', 'Bokslut', '/tmp/evil', '/data/akesson.bok')"});
    page->setField(id(21), kClient, 1);
    page->fieldChanged(id(21));
    // The client chosen by its key is the main window's current client.
    EXPECT_EQ(document->host.currentClientKeys, (std::vector<RWCString>{kClient}));
    page->fieldClicked(id(650), 0, 0);
    EXPECT_TRUE(document->host.started.empty());
}

KELMO_ON_BOTH_ENGINES(FirmRoutines);

} // namespace
