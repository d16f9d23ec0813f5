// The reminder texts as the reminder dialogs keep them, on both engines: read by their positions,
// saved with their carry-over to every client's rows in one transaction, and one client's rows of a
// reminder removed in every year.

#include "FollowUpSupport.h"

#include "db/CStatusRecKund.h"
#include "db/ReminderTexts.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

namespace {

// Rad is stored as text, which lets the tests add positions such as "x". A null text becomes SQL
// NULL, not an empty string. The values are put between quotes as they are, so they must not hold
// an apostrophe.
void addPosition(const Environment& env, const char* rad, const char* text, const char* interval) {
    env.run({RWCString("INSERT INTO STATUS (Paminnelse, Intervall, Rad) VALUES (") +
             (text ? "'" + RWCString(text) + "'" : RWCString("NULL")) + ", '" + interval + "', '" + rad +
             "')"});
}

// The year is kept in Paminnelse2 and the reminder's text in Paminnelse1. Status1 is set to 1 in
// each of these rows.
void addClientRow(const Environment& env, const char* key, const char* text, const char* interval,
                  const char* year, const char* date = "") {
    CStatusRecKund rec;
    rec.setText(CStatusRecKund::PersonalNo, key);
    rec.setText(CStatusRecKund::Paminnelse1, text);
    rec.setText(CStatusRecKund::Intervall1, interval);
    rec.setText(CStatusRecKund::Paminnelse2, year);
    rec.setNumber(CStatusRecKund::Status1, 1);
    rec.setText(CStatusRecKund::Datum1, date);
    insertRecord(env, "PAMINNELSESTATUS", rec);
}

// Counts across all clients and years, so one number shows whether a change reached every row.
long clientRows(const Environment& env, const char* text, const char* interval) {
    return env.count(RWCString("SELECT * FROM PAMINNELSESTATUS WHERE Paminnelse1 = '") + text +
                     "' AND Intervall1 = '" + interval + "'");
}

const char* const kMonthly = "Månadsvis"_cp;
const char* const kQuarterly = "Kvartalsvis";

// The fifteen positions as loaded, with the given texts changed.
std::vector<CReminderTextChange> unchanged(const std::vector<CReminderText>& rows) {
    std::vector<CReminderTextChange> positions;
    for (const CReminderText& r : rows) {
        // The first text is the one loaded, the second the one to save. Equal texts mean an
        // unchanged position; the tests then alter only the second.
        positions.push_back({r.position, r.text, r.text, r.interval});
    }
    return positions;
}

} // namespace

using ReminderTexts = DbTest;

// Sorted as text the positions would run 1, 10, 2; they must come as 1, 2, 10. Position 16 lies
// outside the fifteen and "x" is no number, so both are left out without a box.
TEST_P(ReminderTexts, PositionsAreReadWholeInTheirOrder) {
    addPosition(env(), "10", "Moms: kvartal", kQuarterly);
    addPosition(env(), "2", "Skattekonto", kMonthly);
    addPosition(env(), "1", nullptr, kMonthly);
    addPosition(env(), "16", "Utanför", kMonthly);
    addPosition(env(), "x", "Okänd"_cp, kMonthly);
    CDataBase db("2013");
    const std::vector<CReminderText> rows = getPaminnelseTexter(db);
    // Asserted because the lines below index the rows.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].position, 1);
    EXPECT_EQ(rows[0].text, "") << "NULL reads as empty";
    EXPECT_EQ(rows[1].position, 2);
    EXPECT_EQ(rows[1].text, "Skattekonto");
    EXPECT_EQ(rows[2].position, 10);
    EXPECT_EQ(rows[2].text, "Moms: kvartal") << "a colon is part of the text";
    EXPECT_EQ(rows[2].interval, kQuarterly);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ReminderTexts, ChangedTextsFollowEveryClientsRowsOfTheirInterval) {
    addPosition(env(), "1", "Moms", kMonthly);
    addPosition(env(), "2", "Lön"_cp, kMonthly);
    addPosition(env(), "3", "Bokföring"_cp, kMonthly);
    addPosition(env(), "4", "Bokföring"_cp, kMonthly);
    addPosition(env(), "5", "Moms", kQuarterly);
    // Two clients times three years gives 6 rows for each monthly text, 18 in all. One quarterly
    // row for each client makes 20.
    for (const char* key : {"556677-8899", "460315-1234"}) {
        for (const char* year : {"2012", "2013", "2014"}) {
            // Only the Moms rows get a date. It serves as a tracer: after the exchange it tells
            // the former Moms rows from the former Lön rows.
            addClientRow(env(), key, "Moms", kMonthly, year, "2013-02-12");
            addClientRow(env(), key, "Lön"_cp, kMonthly, year);
            addClientRow(env(), key, "Bokföring"_cp, kMonthly, year);
        }
        addClientRow(env(), key, "Moms", kQuarterly, "2013");
    }
    CDataBase db("2013");
    std::vector<CReminderTextChange> positions = unchanged(getPaminnelseTexter(db));
    ASSERT_EQ(positions.size(), 5u);
    // Moms and Lön change places; one of the two Bokföring is emptied; position 6 is new.
    positions[0].text = "Lön"_cp;
    // The exchange is the hard case. Renaming one text after the other would first turn Moms into
    // Lön and then all twelve rows into Moms, so the rows of both texts must be told apart by what
    // they held at the start.
    positions[1].text = "Moms";
    positions[2].text = "";
    // An empty old text marks a position that had none: it gets a new row in STATUS and needs no
    // client rows.
    positions.push_back({6, "", "Fora", kQuarterly});
    ASSERT_TRUE(setPaminnelseTexter(db, positions));

    EXPECT_EQ(env().value("SELECT Paminnelse FROM STATUS WHERE Rad = '1'"), "Lön"_cp);
    EXPECT_EQ(env().value("SELECT Paminnelse FROM STATUS WHERE Rad = '3'"), "");
    EXPECT_EQ(env().value("SELECT Paminnelse FROM STATUS WHERE Rad = '6'"), "Fora");
    // Five positions and the new one. The emptied position 3 keeps its row with an empty text.
    EXPECT_EQ(env().count("SELECT * FROM STATUS"), 6);
    EXPECT_EQ(clientRows(env(), "Lön"_cp, kMonthly), 6);
    EXPECT_EQ(
        env().count("SELECT * FROM PAMINNELSESTATUS WHERE Paminnelse1 = 'Lön' AND Datum1 = '2013-02-12'"_cp),
        6)
        << "the rows of Moms became those of Lön";
    EXPECT_EQ(clientRows(env(), "Moms", kMonthly), 6);
    EXPECT_EQ(clientRows(env(), "Bokföring"_cp, kMonthly), 6) << "position 4 keeps the text";
    EXPECT_EQ(clientRows(env(), "Moms", kQuarterly), 2) << "another interval";

    // Emptied for good: the clients' rows go, in every year.
    positions = unchanged(getPaminnelseTexter(db));
    // Position 4 is now the last one with this text, so nothing holds the clients' rows any
    // longer.
    positions[3].text = "";
    ASSERT_TRUE(setPaminnelseTexter(db, positions));
    EXPECT_EQ(clientRows(env(), "Bokföring"_cp, kMonthly), 0);
    // 20 less the 6 of Bokföring: 12 monthly and 2 quarterly rows are left.
    EXPECT_EQ(env().count("SELECT * FROM PAMINNELSESTATUS"), 14);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ReminderTexts, AFailedSaveChangesNothing) {
    // Lets the seeded rows through and refuses only those that would get the text "Fel".
    refuseRows(env(), "PAMINNELSESTATUS", "Paminnelse1 = 'Fel'");
    addPosition(env(), "1", "Moms", kMonthly);
    addPosition(env(), "2", "Lön"_cp, kMonthly);
    addClientRow(env(), "556677-8899", "Moms", kMonthly, "2013");
    addClientRow(env(), "556677-8899", "Lön"_cp, kMonthly, "2013");
    CDataBase db("2013");
    std::vector<CReminderTextChange> positions = unchanged(getPaminnelseTexter(db));
    // Emptying this position would remove its client row, while the change of the next one is
    // refused. Both texts and both client rows must be back afterwards, which holds only if STATUS
    // and PAMINNELSESTATUS are written in the same transaction.
    positions[0].text = "";
    positions[1].text = "Fel";
    EXPECT_FALSE(setPaminnelseTexter(db, positions));
    EXPECT_TRUE(showedErrorOf(boxes, "setPaminnelseTexter"));
    EXPECT_EQ(env().value("SELECT Paminnelse FROM STATUS WHERE Rad = '1'"), "Moms");
    EXPECT_EQ(env().value("SELECT Paminnelse FROM STATUS WHERE Rad = '2'"), "Lön"_cp);
    EXPECT_EQ(clientRows(env(), "Moms", kMonthly), 1);
    EXPECT_EQ(clientRows(env(), "Lön"_cp, kMonthly), 1);
}

TEST_P(ReminderTexts, OneClientsRowsOfAReminderGoInEveryYear) {
    // The row without a year is included: the removal does not look at the year at all.
    for (const char* year : {"2010", "2013", ""}) {
        addClientRow(env(), "556677-8899", "Moms", kMonthly, year);
    }
    addClientRow(env(), "556677-8899", "Moms", kQuarterly, "2013");
    addClientRow(env(), "460315-1234", "Moms", kMonthly, "2013");
    CDataBase db("2013");
    EXPECT_TRUE(deletePaminnelseKund(db, "556677-8899", "Moms", kMonthly));
    // Five rows less three: the other client's monthly row stays, and so does this client's
    // quarterly one.
    EXPECT_EQ(clientRows(env(), "Moms", kMonthly), 1);
    EXPECT_EQ(clientRows(env(), "Moms", kQuarterly), 1);
}

KELMO_ON_BOTH_ENGINES(ReminderTexts);
