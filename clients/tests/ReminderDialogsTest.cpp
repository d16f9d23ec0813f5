// The two reminder dialogs on both engines: the firm's texts in their rows, a changed or emptied
// text carried to every client's rows on OK (and nothing at all when the save fails or the user
// cancels); a client's items switched on and off at once for five years, and settled on OK.

#include "ClientDialogTestSupport.h"

#include "clients/ReminderDialogs.h"
#include "db/CStatusRecKund.h"
#include "db/tests/FollowUpSupport.h"

using namespace dbtest;
using namespace dialogtest;

namespace {

const RWCString kKey = "556677-8899";
const RWCString kOther = "460315-1234";
// The texts with Swedish letters carry the _cp suffix, so that they compare equal to the dialog's
// and the database's texts; plain ASCII needs none.
const char* const kMonthly = "Månadsvis"_cp;
const char* const kQuarterly = "Kvartalsvis";
const char* const kYearly = "Årsvis"_cp;

class ReminderDialogsTest : public ClientDialogTest {
protected:
    // The positions 1 ... count with the texts "Uppgift <n>" (position 3 "NULL"), each with the
    // interval of its row.
    void addSchedule(int count) {
        for (int position = 1; position <= count; ++position) {
            // "NULL" is stored as a text of four letters, not as an SQL null, and the dialogs are
            // expected to treat it as no text.
            const RWCString text =
                position == 3 ? RWCString("NULL") : "Uppgift " + RWCString(std::to_string(position));
            // Rad holds the position, while the interval follows from the screen row. Position 5
            // stands on screen row 6 and is quarterly; position 13 stands on row 5 and is monthly.
            env().run({"INSERT INTO STATUS (Paminnelse, Intervall, Rad) VALUES ('" + text + "', '" +
                       reminderRowInterval(reminderScreenRow(position)) + "', '" +
                       RWCString(std::to_string(position)) + "')"});
        }
    }
    // The row is written with Status1 set to 1 and its year in Paminnelse2. The date is optional
    // and ends up in Datum4.
    void addClientRow(const RWCString& key, const char* text, const char* interval, const char* year,
                      const char* date = "") {
        CStatusRecKund rec;
        rec.setText(CStatusRecKund::PersonalNo, key);
        rec.setText(CStatusRecKund::Paminnelse1, text);
        rec.setText(CStatusRecKund::Intervall1, interval);
        rec.setText(CStatusRecKund::Paminnelse2, year);
        rec.setNumber(CStatusRecKund::Status1, 1);
        rec.setText(CStatusRecKund::Datum4, date);
        insertRecord(env(), "PAMINNELSESTATUS", rec);
    }
    // Takes an SQL condition with its values already quoted. It counts over both clients and all
    // years unless the condition narrows it.
    long rows(const RWCString& where) { return env().count("SELECT * FROM PAMINNELSESTATUS WHERE " + where); }
    RWCString statusText(int position) {
        return env().value("SELECT Paminnelse FROM STATUS WHERE Rad = '" +
                           RWCString(std::to_string(position)) + "'");
    }
};

} // namespace

TEST_P(ReminderDialogsTest, TwelveTextsFillTheirRowsAndOkCarriesTheChangesToTheClients) {
    // Positions 13 to 15 get no STATUS row, so the dialog must show them empty and OK must create
    // them: 12 rows before, 15 after.
    addSchedule(12);
    // Two clients by two years gives four rows for each of the two texts, which is the 4 counted
    // after OK.
    for (const RWCString& key : {kKey, kOther}) {
        for (const char* year : {"2012", "2013"}) {
            addClientRow(key, "Uppgift 1", kMonthly, year);
            addClientRow(key, "Uppgift 5", kQuarterly, year);
        }
    }
    // Same text as position 1 but with the yearly interval. Position 1 is monthly, so this row
    // must keep its text when the others are changed.
    addClientRow(kKey, "Uppgift 1", kYearly, "2013");
    {
        // Set up before runPaminnelser, because that call returns only when the dialog has closed;
        // the steps in the lambda run while it is open.
        WhenModal<DPaminnelser> user([this](DPaminnelser& d) {
            EXPECT_EQ(d.getXField(DPaminnelser::textField(1)), "Uppgift 1");
            EXPECT_EQ(d.getXField(DPaminnelser::textField(3)), "") << "NULL is no text";
            EXPECT_EQ(d.getXField(DPaminnelser::textField(12)), "Uppgift 12");
            for (int position : {13, 14, 15}) {
                EXPECT_EQ(d.getXField(DPaminnelser::textField(position)), "") << position;
            }
            // No row is stored for position 13, so its interval can only come from its place on
            // the screen.
            EXPECT_EQ(d.getXField(DPaminnelser::intervalField(13)), kMonthly);
            EXPECT_EQ(d.getXField(DPaminnelser::intervalField(5)), kQuarterly);
            EXPECT_EQ(d.getXField(DPaminnelser::intervalField(15)), kYearly);
            // The text is cut on the way in: "Skriva ut skattekontot (lång text)" keeps its first
            // 20 characters and ends in "skattekont".
            typeAndLeave(d, DPaminnelser::textField(1), QStringLiteral("Skriva ut skattekontot (lång text)"),
                         DPaminnelser::textField(2));
            EXPECT_EQ(d.getXField(DPaminnelser::textField(1)), "Skriva ut skattekont") << "20 characters";
            typeAndLeave(d, DPaminnelser::textField(5), QStringLiteral(""), DPaminnelser::textField(6));
            typeAndLeave(d, DPaminnelser::textField(13), QStringLiteral("Moms: mars"),
                         DPaminnelser::textField(1));
            // Control 1 is OK and 2 is Avbryt, as with the platform's IDOK and IDCANCEL.
            click(d, 1);
        });
        runPaminnelser(nullptr);
    }
    EXPECT_EQ(env().count("SELECT * FROM STATUS"), 15);
    EXPECT_EQ(statusText(1), "Skriva ut skattekont");
    EXPECT_EQ(statusText(5), "");
    EXPECT_EQ(statusText(13), "Moms: mars");
    // Nothing was typed at position 14, yet OK gives it a row with the interval of its screen row,
    // 10.
    EXPECT_EQ(env().value("SELECT Intervall FROM STATUS WHERE Rad = '14'"), kQuarterly);
    EXPECT_EQ(rows("Paminnelse1 = 'Skriva ut skattekont'"), 4) << "every client, every year";
    EXPECT_EQ(rows("Paminnelse1 = 'Uppgift 5'"), 0);
    EXPECT_EQ(rows(RWCString("Paminnelse1 = 'Uppgift 1' AND Intervall1 = '") + kYearly + "'"), 1)
        << "another interval";

    // Opened again, the colon text is whole.
    WhenModal<DPaminnelser> again([](DPaminnelser& d) {
        EXPECT_EQ(d.getXField(DPaminnelser::textField(13)), "Moms: mars");
        click(d, 2);
    });
    runPaminnelser(nullptr);
}

TEST_P(ReminderDialogsTest, AvbrytAndAFailedSaveChangeNothing) {
    // Makes the database turn down a client row with the text "Fel", so the save fails at the
    // clients' rows and not at a check in the dialog.
    refuseRows(env(), "PAMINNELSESTATUS", "Paminnelse1 = 'Fel'");
    addSchedule(15);
    addClientRow(kKey, "Uppgift 1", kMonthly, "2013");
    addClientRow(kKey, "Uppgift 2", kMonthly, "2013");
    WhenModal<DPaminnelser> user([this](DPaminnelser& d) {
        // An acceptable change stands beside the refused one. The counts after the dialog show
        // that it is not kept on its own.
        typeAndLeave(d, DPaminnelser::textField(1), QStringLiteral(""), DPaminnelser::textField(2));
        typeAndLeave(d, DPaminnelser::textField(2), QStringLiteral("Fel"), DPaminnelser::textField(1));
        click(d, 1);
        EXPECT_TRUE(showedErrorOf(boxes, "setPaminnelseTexter"));
        EXPECT_TRUE(d.isVisible()) << "what was typed is still there to be saved";
        // The failed OK left the dialog open, so it has to be cancelled or runPaminnelser would
        // not return.
        click(d, 2);
    });
    runPaminnelser(nullptr);
    EXPECT_EQ(statusText(1), "Uppgift 1");
    EXPECT_EQ(statusText(2), "Uppgift 2");
    EXPECT_EQ(rows("Paminnelse1 = 'Uppgift 1'"), 1);
    EXPECT_EQ(rows("Paminnelse1 = 'Uppgift 2'"), 1);
}

TEST_P(ReminderDialogsTest, AClientsItemsAreSwitchedAtOnceAndSettledOnOk) {
    addSchedule(12);
    addClient(kKey, "Zeta Bygg AB");
    // Item 2 has one row inside the five years (2013) and one before them (2010), so that
    // unticking and OK can be told apart further down.
    addClientRow(kKey, "Uppgift 2", kMonthly, "2013", "2013-03-12");
    addClientRow(kKey, "Uppgift 2", kMonthly, "2010");
    addClientRow(kKey, "Uppgift 4", kMonthly, "2014", "2014-01-20");
    addClientRow(kOther, "Uppgift 4", kMonthly, "2013");
    bool accepted = false;
    {
        WhenModal<DPaminnKund> user([this](DPaminnKund& d) {
            EXPECT_EQ(d.getXField(544), "Person/Orgnr: 556677-8899");
            EXPECT_EQ(d.getXField(276), "Namn: Zeta Bygg AB");
            const DPaminnKund::Row two = DPaminnKund::rowOf(2), three = DPaminnKund::rowOf(3),
                                   four = DPaminnKund::rowOf(4), thirteen = DPaminnKund::rowOf(13);
            EXPECT_TRUE(checked(d, two.check));
            // Item 4 has a row for 2014 only, and another client has one for 2013; neither ticks
            // it. Item 2 is ticked by its own row for 2013.
            EXPECT_FALSE(checked(d, four.check));
            EXPECT_TRUE(enabled(d, four.check));
            EXPECT_EQ(d.getXField(four.interval), kMonthly);
            EXPECT_FALSE(enabled(d, three.check)) << "NULL is no item";
            EXPECT_FALSE(enabled(d, thirteen.check)) << "twelve items";

            // Ticked: the five years, each year's own dates kept.
            click(d, four.check);
            // Five in all, with the 2014 row already there counted in: ticking fills the missing
            // years and does not double an existing one.
            EXPECT_EQ(rows("PersonalNo = '556677-8899' AND Paminnelse1 = 'Uppgift 4' AND Status1 = 1"), 5);
            EXPECT_EQ(rows("Paminnelse1 = 'Uppgift 4' AND Paminnelse2 = '2014' AND Datum4 = '2014-01-20'"),
                      1);
            EXPECT_EQ(rows("PersonalNo = '460315-1234'"), 1) << "another client";
            // Unticked: the five years go at once, an earlier year's row until OK.
            click(d, two.check);
            // The 2013 row has gone and the 2010 row is the one left; OK then brings the count to
            // 0.
            EXPECT_EQ(rows("Paminnelse1 = 'Uppgift 2'"), 1);
            click(d, 1);
        });
        accepted = runPaminnKund(nullptr, kKey);
    }
    EXPECT_TRUE(accepted);
    EXPECT_EQ(rows("Paminnelse1 = 'Uppgift 2'"), 0);
    EXPECT_EQ(rows("PersonalNo = '556677-8899' AND Paminnelse1 = 'Uppgift 4'"), 5);
    EXPECT_EQ(rows("PersonalNo = '460315-1234'"), 1);
}

TEST_P(ReminderDialogsTest, OkWritesTheProgramYearsRowOfATickedItemThatLostIt) {
    // All 15 positions are needed here, since an item without a text is disabled and could not be
    // ticked.
    addSchedule(15);
    addClientRow(kKey, "Uppgift 15", kYearly, "2013", "2013-12-01");
    WhenModal<DPaminnKund> user([this](DPaminnKund& d) {
        EXPECT_TRUE(checked(d, DPaminnKund::rowOf(15).check));
        // The rows vanish behind the open dialog while the item stays ticked, so OK has to write
        // from the tick and cannot rely on what was read at the start.
        env().run({"DELETE FROM PAMINNELSESTATUS"});
        click(d, 1);
    });
    EXPECT_TRUE(runPaminnKund(nullptr, kKey));
    EXPECT_EQ(rows("PersonalNo = '556677-8899' AND Paminnelse1 = 'Uppgift 15' AND Paminnelse2 = '2013'"), 1);
    // A row written without its year would slip past the count above, so it is looked for
    // separately.
    EXPECT_EQ(rows("Paminnelse2 = ''"), 0);
}

// Checks plain functions without a database, so it is a TEST and runs once, not once for each
// engine.
TEST(ReminderRows, EachIntervalsFiveItemsStandTogether) {
    // Indexed by position - 1. Positions 1 to 12 fill the first four rows of each group of five,
    // and 13, 14 and 15 take the fifth: rows 5, 10 and 15.
    const int rows[] = {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 5, 10, 15};
    for (int position = 1; position <= 15; ++position) {
        EXPECT_EQ(reminderScreenRow(position), rows[position - 1]) << position;
    }
    // Control ids do not run on with the position: counting from 518 at position 6 would give 526
    // for position 14, but it is 539. Use the helpers and not arithmetic.
    EXPECT_EQ(DPaminnelser::textField(6), 518);
    EXPECT_EQ(DPaminnelser::intervalField(6), 530);
    EXPECT_EQ(DPaminnelser::textField(14), 539);
    EXPECT_EQ(DPaminnelser::intervalField(15), 542);
}

KELMO_ON_BOTH_ENGINES(ReminderDialogsTest);
