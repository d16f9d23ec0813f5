/*
 * Checks which notes a to-do list shows, in what order and on which rows, with the clock held at
 * one day. The fixture stores one active and one archived client, opens the database and sets both
 * filters of the list to everything. Tests insert notes straight into HISTORIK, let the controller
 * read them by a recalculation or a field change, and collect the shown texts over all copies of
 * the form. The remaining tests cover the step from one copy to the next, the fields of single
 * rows, and a new reading after one that failed.
 */
#include "ReportTestSupport.h"

#include "reports/ReportSettings.h"
#include "reports/notes/CATTGORALISTA_1.h"

#include "core/Dates.h"
#include "db/CBasinfoRec.h"
#include "db/CContactRec.h"
#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;

// Rows lie 10 field numbers apart, so callers add 10 * row to a field of the first row: the note
// text is field 14 on row 0 and 14 + 320 = 334 on row 32, which gives 451000334.
constexpr std::int32_t id(std::int32_t field) {
    return 451000000 + field;
}

// The to-do list on 1 June 2013 over notes due on dates around it.
class ToDoList : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The archived client is there only so that a note of its own can be seen to stay off the
        // list.
        for (const auto& [key, name, archived] : {std::tuple{"551212-1234", "Åkessons Bygg AB", 0.0},
                                                  std::tuple{"770101-0000", "Arkiv AB", 1.0}}) {
            CBasinfoRec client;
            client.setText(CBasinfoRec::PersonalNo, key);
            // The literals are UTF-8 while the records hold cp1252, so the text is converted
            // before it is stored.
            client.setText(CBasinfoRec::Name, utf8ToCp1252(name));
            client.setNumber(CBasinfoRec::Arkiverad, archived);
            dbtest::insertRecord(env(), "BASINFO", client);
        }
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        document->host.setDatabase(database.get());
        document->add(451);
        list = std::make_unique<CATTGORALISTA_1>(document->collection, 451000, 1);
        // Both filters must be set before the first recalculation; the tests rely on them leaving
        // out no staff member and no client.
        list->setField(id(1), "Alla handläggare"_cp, 1);
        list->setField(id(2), "Alla klienter", 1);
    }
    void TearDown() override {
        // The list works on the document's collection and the host points to the database, so they
        // go in this order.
        list.reset();
        document.reset();
        database.reset();
        DbTest::TearDown();
    }
    // An empty client makes a note on staff level, and done = 1 a finished one. The timestamp
    // joins due date and text, so notes due on the same day still differ, and a row's field 620
    // can be checked against it.
    void addNote(const char* text, const char* due, const char* client = "551212-1234", double done = 0) {
        CContactRec note;
        note.setText(CContactRec::PersonalNo, client);
        note.setText(CContactRec::Kommentar, utf8ToCp1252(text));
        note.setText(CContactRec::Handlaggare, "LH");
        note.setText(CContactRec::ExtraText1, due);
        note.setNumber(CContactRec::ExtraNum3, done);
        note.setText(CContactRec::Timestamp, RWCString(due) + " " + utf8ToCp1252(text));
        dbtest::insertRecord(env(), "HISTORIK", note);
    }
    std::vector<RWCString> listed() const {
        std::vector<RWCString> texts;
        // Copy number 0 ends the walk. Empty rows are passed over, so the result tells the order
        // of the notes but not the rows they stand on.
        for (std::int32_t c = list->getFirstCopy(451); c != 0; c = list->getNextCopy(451, c)) {
            for (std::int32_t r = 0; r < 33; ++r) {
                if (const RWCString t = list->getXField(id(14 + 10 * r), c); !t.isNull()) {
                    texts.push_back(t);
                }
            }
        }
        return texts;
    }

    // A member rather than a local of SetUp, so that the fixed date holds through the whole test.
    CClockScope clock{2013, 6, 1};
    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
    std::unique_ptr<CATTGORALISTA_1> list;
};

TEST_P(ToDoList, LooksAheadTheChosenDaysOverDatedNotes) {
    addNote("Förra veckan", "2013-05-25");
    addNote("Idag", "2013-06-01");
    addNote("Om en vecka", "2013-06-08");
    addNote("Om åtta dagar", "2013-06-09");
    addNote("Utan datum", "");
    addNote("Klar", "2013-05-30", "551212-1234", 1);
    addNote("Arkiverad", "2013-05-30", "770101-0000");
    addNote("Handläggarnivå", "2013-05-31", "");
    list->recalculate();
    // Due up to today, the latest first; notes on staff level listed, archived clients' not.
    EXPECT_EQ(listed(), (std::vector<RWCString>{"Idag", "Handläggarnivå"_cp, "Förra veckan"_cp}));
    // Field 16 belongs to row 0, the note of today; field 26 is the same field on row 1, whose
    // note has no client and so shows no name.
    EXPECT_EQ(list->getXField(id(16), 1), "Åkessons Bygg AB"_cp) << "the client's name with the note";
    EXPECT_EQ(list->getXField(id(26), 1), "");

    list->setField(id(3), "X", 1);
    // Seven days from 1 June reach 8 June, that day included, so the note of 9 June stays out.
    list->setField(id(4), "7", 1);
    list->fieldChanged(id(4));
    EXPECT_EQ(listed(),
              (std::vector<RWCString>{"Om en vecka", "Idag", "Handläggarnivå"_cp, "Förra veckan"_cp}));
    // 2,9 days count as 2; done notes only while field 5 is ticked.
    list->setField(id(4), "2,9", 1);
    list->setField(id(5), "X", 1);
    list->fieldChanged(id(5));
    // The shorter look ahead drops the note of 8 June again, and the finished note of 30 May takes
    // its place by date between 31 May and 25 May.
    EXPECT_EQ(listed(), (std::vector<RWCString>{"Idag", "Handläggarnivå"_cp, "Klar", "Förra veckan"_cp}));
}

TEST_P(ToDoList, ThirtyThreeNotesTakeOneCopyAndTheThirtyFourthTheNext) {
    for (int n = 0; n < 34; ++n) {
        addNote(("Notering " + std::to_string(n)).c_str(), "2013-05-01");
    }
    list->recalculate();
    EXPECT_EQ(list->getNoOfCopies(451), 2);
    EXPECT_EQ(listed().size(), 34u);
    // 32 notes are left, which fill rows 0 to 31 of a single copy and leave row 32 empty for the
    // clicks below.
    env().run({"DELETE FROM HISTORIK WHERE Kommentar IN ('Notering 0', 'Notering 1')"});
    list->fieldChanged(id(2));
    EXPECT_EQ(list->getNoOfCopies(451), 1) << "no empty trailing copy";
    // A click on the icons of an empty row does nothing.
    EXPECT_EQ(list->fieldClicked(id(330), 0, 0), 1);
    EXPECT_EQ(list->fieldClicked(id(331), 0, 0), 1);
    EXPECT_TRUE(boxTexts().empty()) << (boxTexts().empty() ? std::string() : boxTexts()[0].std());
}

// Every field of a row holds its note's texts, on the last row of a copy and the first of the next
// alike (the rows are written copy by copy).
TEST_P(ToDoList, EveryFieldOfARowHoldsItsNoteOnEveryCopy) {
    // Builds both the stored text, with a line break, and the text expected on the page, with two
    // spaces in its place. Two digits keep the text order equal to the number order.
    const auto text = [](int n, const char* lineBreak = "\r\n") {
        char t[40];
        std::snprintf(t, sizeof t, "Påminn %02d%som bokslut", n, lineBreak);
        return std::string(t);
    };
    for (int n = 0; n < 34; ++n) {
        addNote(text(n).c_str(), "2013-05-01");
    }
    list->recalculate();
    ASSERT_EQ(list->getNoOfCopies(451), 2);
    // The note number is 33 * (copy - 1) + row, so row 0 of copy 2 holds note 33.
    for (const auto& [copy, row, n] : {std::tuple{1, 0, 0}, std::tuple{1, 32, 32}, std::tuple{2, 0, 33}}) {
        SCOPED_TRACE(n);
        // copy and row are structured bindings, which C++17 does not let a lambda capture by name
        // alone; hence the captures with initializers.
        const auto field = [&, copy = copy, row = row](std::int32_t f) {
            return list->getXField(id(f + 10 * row), copy);
        };
        const RWCString comment = utf8ToCp1252(text(n));
        EXPECT_EQ(field(12), "2013-05-01");
        EXPECT_EQ(field(13), "");
        EXPECT_EQ(field(14), utf8ToCp1252(text(n, "  "))) << "the line break shown as spaces";
        EXPECT_EQ(field(614), comment);
        EXPECT_EQ(field(620), "2013-05-01 " + comment);
        EXPECT_EQ(field(16), "Åkessons Bygg AB"_cp);
        EXPECT_EQ(field(18), "LH");
        EXPECT_TRUE(field(10).endsWith("/gul_refresh.bmp")) << field(10).data();
        EXPECT_TRUE(field(11).endsWith("/gul_delete.bmp")) << field(11).data();
    }
    EXPECT_EQ(list->getXField(id(14 + 10 * 1), 2), "") << "the rest of the last copy stays empty";
    EXPECT_TRUE(boxTexts().empty()) << (boxTexts().empty() ? std::string() : boxTexts()[0].std());
}

TEST_P(ToDoList, AListThatCouldNotBeReadIsReadAgainAtTheNextRecalculation) {
    addNote("Ring klienten", "2013-05-30");
    const std::string file = env().databaseFile();
    // Kept before the setting is changed below, as it is needed to put the right name back.
    const RWCString serverDatabase = reportSettings().getSettingString(keys::kDatabasNamn);
    // A database in a file is made unreachable by moving the file, one on a server by a setting
    // that names another database.
    if (env().kind() == 1) {
        std::filesystem::rename(file, file + ".borta");
    } else {
        env().setSetting(keys::kDatabasNamn, "kelmo_finns_inte");
    }
    list->recalculate();
    EXPECT_EQ(boxTexts().size(), 1u);
    EXPECT_TRUE(listed().empty());
    // The failed reading must not mark the form as up to date, or the next recalculation would
    // have no reason to read again.
    EXPECT_EQ(list->isFormUpToDate(451, 1), 0);

    if (env().kind() == 1) {
        std::filesystem::rename(file + ".borta", file);
    } else {
        env().setSetting(keys::kDatabasNamn, serverDatabase.std());
    }
    list->recalculate();
    EXPECT_EQ(listed(), (std::vector<RWCString>{"Ring klienten"}));
}

KELMO_ON_BOTH_ENGINES(ToDoList);

} // namespace
