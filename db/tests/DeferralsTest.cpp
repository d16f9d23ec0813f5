// The deferral rows: the two writers, which store the same and the client's deferral date, and the
// two readers on the member connection; on both engines.

#include "FollowUpSupport.h"

#include "db/CAnstandRec.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

namespace {

using Writer = bool (CMyADODataBase::*)(CAnstandRec);

// The name labels the trace and is also passed to showedErrorOf, so it must stay equal to the
// function name that the writer's error box shows.
struct WriterCase {
    const char* name;
    Writer write;
};
const WriterCase kWriters[] = {{"updateAnstand", &CMyADODataBase::updateAnstand},
                               {"updateAnstandSQLServer", &CMyADODataBase::updateAnstandSQLServer}};

// The spare columns get values that differ from one another, so a writer that swaps two columns or
// leaves an old value fails the comparison. A mark of 1 with extra "a" gives Exported 1,
// ExtraText1 "a", ExtraText3 "a3", ExtraNum2 11 and ReservNum 21.
CAnstandRec deferral(const char* key, const char* name, const char* date, double mark,
                     const char* extra = "") {
    CAnstandRec rec;
    rec.setText(CAnstandRec::PersonalNo, key);
    rec.setText(CAnstandRec::Name, name);
    rec.setText(CAnstandRec::Date, date);
    rec.setNumber(CAnstandRec::Exported, mark);
    rec.setText(CAnstandRec::ExtraText1, extra);
    rec.setText(CAnstandRec::ExtraText3, RWCString(extra) + "3");
    rec.setNumber(CAnstandRec::ExtraNum2, mark + 10);
    rec.setNumber(CAnstandRec::ReservNum, mark + 20);
    return rec;
}

// The key goes into the SQL text as it stands, so a caller doubles an apostrophe itself: O''Brien
// selects the client O'Brien.
RWCString rowOf(const char* key) {
    return RWCString("SELECT * FROM ANSTAND WHERE PersonalNo = '") + key + "'";
}

} // namespace

using Deferrals = DbTest;

TEST_P(Deferrals, WritersStoreTheWholeRecordAndTheClientsDate) {
    for (const WriterCase& w : kWriters) {
        SCOPED_TRACE(w.name);
        // Both writers run in the same database, so each round needs empty tables. Otherwise the
        // second writer would find the first one's row and its adding path would go untested.
        env().run({"DELETE FROM ANSTAND", "DELETE FROM BASINFO"});
        env().addClient("O'Brien");
        CDataBase db("2013");
        const CAnstandRec first = deferral("O'Brien", "Bo's AB", "2013-03-01", 1, "a");
        EXPECT_TRUE((db.*w.write)(first));
        expectSameValues(readRecord<CAnstandRec>(env(), rowOf("O''Brien")), first);
        EXPECT_EQ(env().value("SELECT ExtraText9 FROM BASINFO WHERE PersonalNo = 'O''Brien'"), "2013-03-01");

        // A second write replaces every column, name and spare values included.
        const CAnstandRec second = deferral("O'Brien", "Bo Nytt AB", "2013-04-02", 2.5, "b");
        EXPECT_TRUE((db.*w.write)(second));
        EXPECT_EQ(env().count("SELECT * FROM ANSTAND"), 1);
        expectSameValues(readRecord<CAnstandRec>(env(), rowOf("O''Brien")), second);
        EXPECT_EQ(env().value("SELECT Exported FROM ANSTAND"), "2.5");
        EXPECT_EQ(env().value("SELECT ExtraText9 FROM BASINFO WHERE PersonalNo = 'O''Brien'"), "2013-04-02");

        // A client without a BASINFO row still gets its deferral.
        EXPECT_TRUE((db.*w.write)(deferral("saknas", "X", "2013-05-01", 0)));
        // Replacing the asterisk turns the row query into SELECT Exported, so that the single
        // value can be compared.
        EXPECT_EQ(env().value(rowOf("saknas").replaceAll("*", "Exported")), "0");
        EXPECT_TRUE(boxes.messages.empty());
    }
}

TEST_P(Deferrals, DeferralAndClientDateAreWrittenTogetherOrNotAtAll) {
    // Only the BASINFO half of the write is refused, and the deferral itself is acceptable. An
    // ANSTAND count of 0 therefore shows that the deferral is not kept without its client date.
    refuseRows(env(), "BASINFO", "ExtraText9 = '2013-13-13'");
    env().addClient("1");
    for (const WriterCase& w : kWriters) {
        SCOPED_TRACE(w.name);
        boxes.clear();
        CDataBase db("2013");
        EXPECT_FALSE((db.*w.write)(deferral("1", "Kund", "2013-13-13", 1)));
        EXPECT_TRUE(showedErrorOf(boxes, w.name));
        EXPECT_EQ(env().count("SELECT * FROM ANSTAND"), 0);
        EXPECT_EQ(env().value("SELECT ExtraText9 FROM BASINFO"), "");
    }
}

TEST_P(Deferrals, RecordSetThatCannotBeMadeWritesNothing) {
    env().addClient("1");
    CDataBase db("2013");
    // This stored row is the baseline: with it, the checks at the end can tell "unchanged" from
    // "never written".
    ASSERT_TRUE(db.updateAnstand(deferral("1", "Kund", "2013-03-01", 1)));
    {
        // Creating a record set fails until the closing brace, so the baseline is written before
        // the block and the tables are read after it.
        CComCreateFailureScope missing("ADODB.Recordset");
        EXPECT_FALSE(db.updateAnstand(deferral("1", "Kund", "2013-04-01", 1)));
        // The server form's look-up cannot tell whether the row exists: nothing is added blindly.
        EXPECT_FALSE(db.updateAnstandSQLServer(deferral("1", "Kund", "2013-04-01", 1)));
    }
    // An ASSERT, because the next checks index both messages and must not run on a shorter list.
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_TRUE(
        boxes.messages[0].text.startsWith("Det har gått fel i funktionen 'updateAnstand'\r\n--- MDAC"_cp));
    EXPECT_TRUE(
        boxes.messages[1].text.startsWith("Det har gått fel i funktionen 'updateAnstandSQLServer'"_cp));
    EXPECT_EQ(env().value("SELECT Date FROM ANSTAND"), "2013-03-01");
    EXPECT_EQ(env().value("SELECT ExtraText9 FROM BASINFO"), "2013-03-01");
}

TEST_P(Deferrals, ReadersGiveTheDateAndMarkOfTheClient) {
    // The row is inserted directly, so the readers are tested without relying on either writer.
    insertRecord(env(), "ANSTAND", deferral("1", "Kund", "2013-03-01", 1));
    CDataBase db("2013");
    // The readers use the member connection, which has to be opened first; the writers above work
    // without this call.
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    // Neither "x" nor 7 is a stored value or an empty result, so a reader that leaves its
    // arguments untouched is noticed.
    RWCString date = "x";
    double mark = 7;
    db.getDateAndExported("1", date, mark);
    EXPECT_EQ(date, "2013-03-01");
    EXPECT_EQ(mark, 1);
    EXPECT_EQ(db.getDateAndExported("1"), "2013-03-01");

    // A client without a deferral is no error: the arguments are overwritten with "" and 0, and no
    // box appears.
    db.getDateAndExported("2", date, mark);
    EXPECT_EQ(date, "");
    EXPECT_EQ(mark, 0);
    EXPECT_EQ(db.getDateAndExported("2"), "");
    EXPECT_TRUE(boxes.messages.empty());

    // A date that is no text: the box, and the caller's values stay.
    env().run({"UPDATE ANSTAND SET Date = NULL"});
    date = "x";
    mark = 7;
    db.getDateAndExported("1", date, mark);
    EXPECT_TRUE(showedErrorOf(boxes, "getDateAndExported"));
    EXPECT_EQ(date, "x");
    EXPECT_EQ(mark, 7);
    boxes.clear();
    // This overload has no caller's value to keep, so a failure gives "", just as a missing row
    // does. Only the box tells the two apart.
    EXPECT_EQ(db.getDateAndExported("1"), "");
    EXPECT_TRUE(showedErrorOf(boxes, "getDateAndExported"));
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so without this line
// none of the tests above would run.
KELMO_ON_BOTH_ENGINES(Deferrals);
