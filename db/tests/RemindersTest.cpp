// The reminder schedule and the clients' reminder rows: reading and writing them, following a
// changed schedule text, and carrying them into the next year; on both engines.

#include "FollowUpSupport.h"

#include "db/CStatusRec.h"
#include "db/CStatusRecKund.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

namespace {

// Paminnelse2 holds the year, and Status1 tells whether the reminder is active. Datum3 and the 5
// in Status5 are there to be missed: they show whether a row was taken over whole or only in part.
CStatusRecKund reminder(const char* key, const char* text, const char* interval, const char* year,
                        double active, const char* date = "") {
    CStatusRecKund rec;
    rec.setText(CStatusRecKund::PersonalNo, key);
    rec.setText(CStatusRecKund::Paminnelse1, text);
    rec.setText(CStatusRecKund::Intervall1, interval);
    rec.setText(CStatusRecKund::Paminnelse2, year);
    rec.setNumber(CStatusRecKund::Status1, active);
    rec.setText(CStatusRecKund::Datum3, date);
    rec.setNumber(CStatusRecKund::Status5, 5);
    return rec;
}

// Selects whole rows for counting. Some tests replace the "*" with a column name to read one
// value, so neither key nor year may contain a "*".
RWCString rowsOf(const char* key, const char* year) {
    return RWCString("SELECT * FROM PAMINNELSESTATUS WHERE PersonalNo = '") + key + "' AND Paminnelse2 = '" +
           year + "'";
}

} // namespace

using Reminders = DbTest;

TEST_P(Reminders, EmptyScheduleListsNothing) {
    CDataBase db("2013");
    CTextList list;
    // Starts at -1 so that the 0 below must have been written by the call.
    int count = -1;
    db.getSatusRecKund(list, count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(texts(list).empty());
    expectSameValues(db.getSatusRec(), CStatusRec());
    EXPECT_TRUE(boxes.messages.empty());
}

// The second and fourth arguments are what ends up in the row, and the position decides which row.
// Seven writes to five positions must therefore leave five rows.
TEST_P(Reminders, ScheduleIsWrittenByPositionAndListedInTheirOrder) {
    CDataBase db("2013");
    // Written out of order and changed afterwards: the list still follows the positions.
    for (int position : {10, 2, 1, 12, 3}) {
        EXPECT_TRUE(db.setStatusRec("", "Uppgift " + RWCString(std::to_string(position)), "", "Månadsvis"_cp,
                                    position));
    }
    EXPECT_TRUE(db.setStatusRec("Uppgift 2", "Skriva ut skattekontot", "", "Kvartalsvis", 2));
    EXPECT_TRUE(db.setStatusRec("Uppgift 1", "", "", "Årsvis"_cp, 1));
    EXPECT_EQ(env().count("SELECT * FROM STATUS"), 5);
    EXPECT_EQ(env().value("SELECT Paminnelse FROM STATUS WHERE Rad = '2'"), "Skriva ut skattekontot");

    CTextList list;
    // The listing adds to what the list already holds, and this entry is not part of the count.
    list.append("förut"_cp);
    int count = 0;
    db.getSatusRecKund(list, count);
    EXPECT_EQ(count, 5);
    // An entry is text, colon, interval. The emptied text of position 1 is listed as "NULL", and
    // position 2 comes before 10 because positions are ordered as numbers.
    EXPECT_EQ(texts(list),
              (std::vector<RWCString>{"förut"_cp, "NULL:Årsvis"_cp, "Skriva ut skattekontot:Kvartalsvis",
                                      "Uppgift 3:Månadsvis"_cp, "Uppgift 10:Månadsvis"_cp,
                                      "Uppgift 12:Månadsvis"_cp}));
    // The same position read as a record gives an empty text, not the "NULL" of the list.
    const CStatusRec first = db.getSatusRec();
    EXPECT_EQ(first.text(CStatusRec::Paminnelse), "");
    EXPECT_EQ(first.text(CStatusRec::Intervall), "Årsvis"_cp);
    EXPECT_TRUE(boxes.messages.empty());
}

// Text, interval and year belong to the key along with the client. The write answers true only
// when a row was put in, so false after a plain removal is no error; the empty box list at the end
// tells the two apart.
TEST_P(Reminders, ClientRowIsReplacedByItsRecordOrRemoved) {
    CDataBase db("2013");
    insertRecord(env(), "PAMINNELSESTATUS", reminder("1", "Moms", "Månadsvis"_cp, "2013", 1, "gammal"));
    insertRecord(env(), "PAMINNELSESTATUS", reminder("1", "Moms", "Månadsvis"_cp, "2014", 1, "annat år"_cp));
    const CStatusRecKund stored = db.getStatusRecKund("1", "Moms", "Månadsvis"_cp, "2013");
    EXPECT_EQ(stored.text(CStatusRecKund::Datum3), "gammal");

    // Active: exactly one row of that key, with the record's values.
    const CStatusRecKund active = reminder("1", "Moms", "Månadsvis"_cp, "2013", 1, "2013-03-31");
    EXPECT_TRUE(db.setSatusRecKund(active));
    EXPECT_EQ(env().count(rowsOf("1", "2013")), 1);
    // The former row had "gammal" in Datum3; comparing all values shows that nothing of it was
    // left behind.
    expectSameValues(db.getStatusRecKund("1", "Moms", "Månadsvis"_cp, "2013"), active);

    // Not active: removed, nothing added; the other year stays.
    EXPECT_FALSE(db.setSatusRecKund(reminder("1", "Moms", "Månadsvis"_cp, "2013", 0)));
    EXPECT_EQ(env().count(rowsOf("1", "2013")), 0);
    EXPECT_EQ(env().count(rowsOf("1", "2014")), 1);
    const CStatusRecKund gone = db.getStatusRecKund("1", "Moms", "Månadsvis"_cp, "2013");
    expectSameValues(gone, CStatusRecKund());
    EXPECT_EQ(gone.number(CStatusRecKund::Status1), 0);

    // Without a client: only rows without a client go.
    insertRecord(env(), "PAMINNELSESTATUS", reminder("", "Moms", "Månadsvis"_cp, "2014", 1));
    // The record is active, yet without a client nothing is put in: the row goes and the answer is
    // false. Client "1" has the same text, interval and year and must keep its row.
    EXPECT_FALSE(db.setSatusRecKund(reminder("", "Moms", "Månadsvis"_cp, "2014", 1)));
    EXPECT_EQ(env().count(rowsOf("", "2014")), 0);
    EXPECT_EQ(env().count(rowsOf("1", "2014")), 1);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Reminders, ReplacedRowIsNeverLost) {
    // Meets only the new row; the old one with "gammal" is let in.
    refuseRows(env(), "PAMINNELSESTATUS", "Datum3 = 'nej'");
    insertRecord(env(), "PAMINNELSESTATUS", reminder("1", "Moms", "Månadsvis"_cp, "2013", 1, "gammal"));
    CDataBase db("2013");
    EXPECT_FALSE(db.setSatusRecKund(reminder("1", "Moms", "Månadsvis"_cp, "2013", 1, "nej")));
    EXPECT_TRUE(showedErrorOf(boxes, "setSatusRecKund"));
    // The old row has to make way for the new one, so when the new one is refused the removal must
    // be undone. Replacing the "*" turns the statement into SELECT Datum3.
    EXPECT_EQ(env().value(rowsOf("1", "2013").replaceAll("*", "Datum3")), "gammal");

    boxes.clear();
    {
        CComCreateFailureScope missing("ADODB.Recordset");
        // The date "ny" is not refused by the rule above, so this failure comes from the recordset
        // alone. The old row must outlive it too.
        EXPECT_FALSE(db.setSatusRecKund(reminder("1", "Moms", "Månadsvis"_cp, "2013", 1, "ny")));
    }
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(
        boxes.messages[0].text.startsWith("Det har gått fel i funktionen 'setStatusRecKund'\r\n--- MDAC"_cp));
    EXPECT_EQ(env().value(rowsOf("1", "2013").replaceAll("*", "Datum3")), "gammal");
}

// Client a is active in 2013 and is copied, b is not active, c has no year, and d belongs to 2012.
// Only a and c may end up in 2014.
TEST_P(Reminders, ActiveRemindersAreCarriedIntoTheNextYearOnce) {
    insertRecord(env(), "PAMINNELSESTATUS", reminder("a", "Moms", "Månadsvis"_cp, "2013", 1, "2013-03-31"));
    insertRecord(env(), "PAMINNELSESTATUS", reminder("b", "Moms", "Månadsvis"_cp, "2013", 0));
    insertRecord(env(), "PAMINNELSESTATUS", reminder("c", "Lön"_cp, "Kvartalsvis", "", 1));
    insertRecord(env(), "PAMINNELSESTATUS", reminder("d", "Moms", "Månadsvis"_cp, "2012", 1));
    CDataBase db("2013");
    db.copyPaminnelseStatus("2013", "2014");
    // The active one is copied with its status and nothing else.
    CStatusRecKund copy = reminder("a", "Moms", "Månadsvis"_cp, "2014", 1);
    // Datum3 is empty by default in this record, so with Status5 set back to 0 the expected copy
    // starts the new year without dates or progress.
    copy.setNumber(CStatusRecKund::Status5, 0);
    expectSameValues(readRecord<CStatusRecKund>(env(), rowsOf("a", "2014")), copy);
    EXPECT_EQ(env().count(rowsOf("b", "2014")), 0);
    EXPECT_EQ(env().count(rowsOf("d", "2014")), 0);
    // A row without a year becomes the target year's and is not copied into it again.
    EXPECT_EQ(env().count(rowsOf("c", "")), 0);
    EXPECT_EQ(env().count(rowsOf("c", "2014")), 1);
    // Four rows at the start plus the copy of a. The row of c was changed in place and adds none.
    EXPECT_EQ(env().count("SELECT * FROM PAMINNELSESTATUS"), 5);

    // The upgrade's second step, then the whole run again: nothing is doubled.
    db.copyPaminnelseStatus("2014", "2015");
    EXPECT_EQ(env().count(rowsOf("a", "2015")), 1);
    EXPECT_EQ(env().count(rowsOf("c", "2015")), 1);
    // The target years are already filled, so the rerun must see the existing rows and add
    // nothing.
    db.copyPaminnelseStatus("2013", "2014");
    db.copyPaminnelseStatus("2014", "2015");
    // The five from before and the 2015 rows of a and c.
    EXPECT_EQ(env().count("SELECT * FROM PAMINNELSESTATUS"), 7);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Reminders, YearIsCarriedWhollyOrNotAtAll) {
    // Matches only the copy of b in 2014, so b's row of 2013 can still be inserted.
    refuseRows(env(), "PAMINNELSESTATUS", "PersonalNo = 'b' AND Paminnelse2 = '2014'");
    insertRecord(env(), "PAMINNELSESTATUS", reminder("a", "Moms", "Månadsvis"_cp, "2013", 1));
    insertRecord(env(), "PAMINNELSESTATUS", reminder("b", "Moms", "Månadsvis"_cp, "2013", 1));
    insertRecord(env(), "PAMINNELSESTATUS", reminder("c", "Moms", "Månadsvis"_cp, "", 1));
    CDataBase db("2013");
    db.copyPaminnelseStatus("2013", "2014");
    EXPECT_TRUE(showedErrorOf(boxes, "copyPaminnelseStatus"));
    // The copy of a and the new year of c would each have gone through alone. Both must be undone
    // because b failed, which leaves c without a year as it was.
    EXPECT_EQ(env().count("SELECT * FROM PAMINNELSESTATUS WHERE Paminnelse2 = '2014'"), 0);
    EXPECT_EQ(env().count(rowsOf("c", "")), 1);
}

// Here duplicateRowsFrom2011to2012 changes rows in place and adds none. Old text and interval pick
// the rows: clients 1 and 2 match in different years, 3 has another interval and 4 has no text.
TEST_P(Reminders, ChangedScheduleTextFollowsIntoEveryClientsRows) {
    insertRecord(env(), "PAMINNELSESTATUS", reminder("1", "Moms", "Månadsvis"_cp, "2013", 1, "d"));
    insertRecord(env(), "PAMINNELSESTATUS", reminder("2", "Moms", "Månadsvis"_cp, "2014", 1));
    insertRecord(env(), "PAMINNELSESTATUS", reminder("3", "Moms", "Kvartalsvis", "2013", 1));
    insertRecord(env(), "PAMINNELSESTATUS", reminder("4", "", "Månadsvis"_cp, "2013", 1));
    CDataBase db("2013");
    db.duplicateRowsFrom2011to2012("Moms", "Momsdeklaration", "Månadsvis"_cp, "Månadsvis"_cp, 1);
    EXPECT_EQ(env().count("SELECT * FROM PAMINNELSESTATUS WHERE Paminnelse1 = 'Momsdeklaration'"), 2);
    // The date shows that the row was changed and not replaced by a fresh one.
    EXPECT_EQ(env().value(rowsOf("1", "2013").replaceAll("*", "Datum3")), "d");
    EXPECT_EQ(env().value(rowsOf("3", "2013").replaceAll("*", "Paminnelse1")), "Moms");

    // An emptied text removes its rows of that interval, every client and year.
    db.duplicateRowsFrom2011to2012("Momsdeklaration", "", "Månadsvis"_cp, "Månadsvis"_cp, 1);
    // Four rows less the two of Momsdeklaration; clients 3 and 4 are left.
    EXPECT_EQ(env().count("SELECT * FROM PAMINNELSESTATUS"), 2);
    // A position that stays free removes the rows without a text of its interval.
    db.duplicateRowsFrom2011to2012("", "", "Månadsvis"_cp, "Månadsvis"_cp, 2);
    // Takes the row of client 4. Client 3 stays, being of the other interval.
    EXPECT_EQ(env().count("SELECT * FROM PAMINNELSESTATUS"), 1);
    EXPECT_EQ(env().value("SELECT PersonalNo FROM PAMINNELSESTATUS"), "3");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Reminders, DatabaseErrorsShowTheirBox) {
    env().run({"DROP TABLE STATUS", "DROP TABLE PAMINNELSESTATUS"});
    CDataBase db("2013");
    const struct {
        const char* name;
        // Wrapped in a function so the loop can clear the boxes right before each call. Calls that
        // return a result also check that it is false.
        std::function<void()> call;
    } cases[] = {
        {"getSatusRec", [&] { db.getSatusRec(); }},
        {"setStatusRec", [&] { EXPECT_FALSE(db.setStatusRec("", "a", "", "b", 1)); }},
        {"getSatusRecKund",
         [&] {
             CTextList list;
             int count = 0;
             db.getSatusRecKund(list, count);
         }},
        {"getStatusRecKund", [&] { db.getStatusRecKund("1", "a", "b", "2013"); }},
        {"setSatusRecKund", [&] { EXPECT_FALSE(db.setSatusRecKund(reminder("1", "a", "b", "2013", 1))); }},
        {"copyPaminnelseStatus", [&] { db.copyPaminnelseStatus("2013", "2014"); }},
        {"duplicateRowsFrom2011to2012", [&] { db.duplicateRowsFrom2011to2012("a", "b", "c", "c", 1); }},
    };
    for (const auto& c : cases) {
        // Leftover boxes from the case before must not be taken for this one's.
        boxes.clear();
        c.call();
        EXPECT_TRUE(showedErrorOf(boxes, c.name)) << c.name;
    }
}

KELMO_ON_BOTH_ENGINES(Reminders);
