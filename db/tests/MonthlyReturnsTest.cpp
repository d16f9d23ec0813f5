// The monthly tax-return rows: the reader on the member connection and the two writers, which store
// the same on both engines.

#include "FollowUpSupport.h"

#include "db/CSkatteDekRec.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

namespace {

using Writer = bool (CMyADODataBase::*)(CSkatteDekRec);

// The name has to be the method's own: besides marking the trace, it is what showedErrorOf looks
// for in the error box.
struct WriterCase {
    const char* name;
    Writer write;
};
const WriterCase kWriters[] = {{"updateSkatteDek", &CMyADODataBase::updateSkatteDek},
                               {"updateSkatteDekSQLServer", &CMyADODataBase::updateSkatteDekSQLServer}};

// Sets the three columns that identify a row, and the kind. The other columns keep the defaults of
// CSkatteDekRec.
CSkatteDekRec month(const char* key, const char* name, const char* year, double kind) {
    CSkatteDekRec rec;
    rec.setText(CSkatteDekRec::PersonalNo, key);
    rec.setText(CSkatteDekRec::Month, name);
    rec.setText(CSkatteDekRec::Year, year);
    rec.setNumber(CSkatteDekRec::MomsMonth, kind);
    return rec;
}

// A record with a value in every column.
CSkatteDekRec filled(const char* key, const char* name, const char* year, char letter) {
    CSkatteDekRec rec = month(key, name, year, 2);
    const ColumnTableView columns = CSkatteDekRec::columns();
    // Text that month() has set is kept, and so is the kind; the rest gets a value that depends on
    // its column, so that two columns swapped by a writer would show. With the letter 'a' a text
    // column named X holds aaa'X, and a number column at index 5 holds 5.25. The apostrophe tests
    // the quoting, the quarter tests that fractions survive.
    for (std::size_t i = 0; i < columns.columns.size(); ++i) {
        if (columns.columns[i].kind == ColumnKind::Text && rec.textAt(i).isNull()) {
            rec.setTextAt(i, RWCString(std::string(3, letter)) + "'" + columns.columns[i].name);
        } else if (columns.columns[i].kind == ColumnKind::Number && i != CSkatteDekRec::MomsMonth.index) {
            rec.setNumberAt(i, static_cast<double>(i) + 0.25);
        }
    }
    return rec;
}

// The values are put in as they are, so a key, month or year with an apostrophe would break the
// statement. Callers turn the star into a column name with replaceAll to read a single value, so
// the values must not hold a star either.
RWCString rowQuery(const char* key, const char* name, const char* year) {
    return RWCString("SELECT * FROM SKATTEDEK WHERE PersonalNo = '") + key + "' AND Month = '" + name +
           "' AND Year = '" + year + "'";
}

} // namespace

using MonthlyReturns = DbTest;

TEST_P(MonthlyReturns, ReaderGivesTheRowOrTheDefaultRecord) {
    insertRecord(env(), "SKATTEDEK", filled("1", "Mar", "2013", 'a'));
    CDataBase db("2013");
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    expectSameValues(db.getSkatteDek("1", "Mar", "2013"), filled("1", "Mar", "2013", 'a'));
    // The client and the month exist, but not in 2012: all three parts must match. The default
    // record has kind 1, not 0, so a caller cannot tell a missing row from a stored one by the
    // kind.
    const CSkatteDekRec none = db.getSkatteDek("1", "Mar", "2012");
    expectSameValues(none, CSkatteDekRec());
    EXPECT_EQ(none.number(CSkatteDekRec::MomsMonth), 1);
    EXPECT_TRUE(boxes.messages.empty());

    // Without its member connection the reader shows its box and gives the default record.
    CDataBase closed("2013");
    expectSameValues(closed.getSkatteDek("1", "Mar", "2013"), CSkatteDekRec());
    EXPECT_TRUE(showedErrorOf(boxes, "getSkatteDek"));
}

TEST_P(MonthlyReturns, WritersAddOrChangeTheRowAndGiveTheYearItsKind) {
    for (const WriterCase& w : kWriters) {
        SCOPED_TRACE(w.name);
        // Both writers run within one test on one database, so each starts from an emptied table.
        env().run({"DELETE FROM SKATTEDEK"});
        // Each of these rows differs from the one written below in one part of its key: the month,
        // the year together with the month, or the client together with the month. Only the first
        // belongs to the same client and year.
        insertRecord(env(), "SKATTEDEK", month("1", "Jan", "2013", 1));
        insertRecord(env(), "SKATTEDEK", month("1", "Jan", "2012", 1));
        insertRecord(env(), "SKATTEDEK", month("2", "Jan", "2013", 1));
        // openDatabase is not called here: the writers work without the member connection that the
        // reader needs.
        CDataBase db("2013");

        // A new row, with every column as the record holds it.
        const CSkatteDekRec first = filled("1", "Mar", "2013", 'a');
        EXPECT_TRUE((db.*w.write)(first));
        expectSameValues(readRecord<CSkatteDekRec>(env(), rowQuery("1", "Mar", "2013")), first);
        // The year's other month takes the kind; another year and another client keep theirs.
        EXPECT_EQ(env().value(rowQuery("1", "Jan", "2013").replaceAll("*", "MomsMonth")), "2");
        EXPECT_EQ(env().value(rowQuery("1", "Jan", "2012").replaceAll("*", "MomsMonth")), "1");
        EXPECT_EQ(env().value(rowQuery("2", "Jan", "2013").replaceAll("*", "MomsMonth")), "1");

        // The same row again: changed in every column, still one row.
        CSkatteDekRec second = filled("1", "Mar", "2013", 'b');
        // Kind 0 is a value like the others and not a sign for "unset": the January row goes from
        // 2 to 0 with it.
        second.setNumber(CSkatteDekRec::MomsMonth, 0);
        EXPECT_TRUE((db.*w.write)(second));
        EXPECT_EQ(env().count(rowQuery("1", "Mar", "2013")), 1);
        expectSameValues(readRecord<CSkatteDekRec>(env(), rowQuery("1", "Mar", "2013")), second);
        EXPECT_EQ(env().value(rowQuery("1", "Jan", "2013").replaceAll("*", "MomsMonth")), "0");
        EXPECT_TRUE(boxes.messages.empty());
    }
}

TEST_P(MonthlyReturns, WritersRefuseOlderYearsAndRecordsWithoutAClient) {
    for (const WriterCase& w : kWriters) {
        SCOPED_TRACE(w.name);
        env().run({"DELETE FROM SKATTEDEK"});
        insertRecord(env(), "SKATTEDEK", month("1", "Jan", "2011", 1));
        CDataBase db("2013");
        // With the object made for 2013, the year 2011 is refused and 2012 is still written. A
        // refusal returns false without a box, and it comes before the year's kind is touched: the
        // January row of 2011 keeps its 1.
        EXPECT_FALSE((db.*w.write)(month("1", "Mar", "2011", 3)));
        EXPECT_FALSE((db.*w.write)(month("", "Mar", "2013", 3)));
        EXPECT_EQ(env().count("SELECT * FROM SKATTEDEK"), 1);
        EXPECT_EQ(env().value(rowQuery("1", "Jan", "2011").replaceAll("*", "MomsMonth")), "1");
        // The previous year and a record without a year are written.
        EXPECT_TRUE((db.*w.write)(month("1", "Mar", "2012", 3)));
        EXPECT_TRUE((db.*w.write)(month("1", "Dec", "", 3)));
        // The row from the start and the two just written; neither refused record left one.
        EXPECT_EQ(env().count("SELECT * FROM SKATTEDEK"), 3);
        EXPECT_TRUE(boxes.messages.empty());
    }
}

TEST_P(MonthlyReturns, BothWritersStoreTheSame) {
    CDataBase db("2013");
    for (const char* key : {"1", "2"}) {
        // Both clients start with the same two rows, so each writer has a March row to change and
        // a January row to give the new kind.
        insertRecord(env(), "SKATTEDEK", month(key, "Jan", "2013", 1));
        insertRecord(env(), "SKATTEDEK", month(key, "Mar", "2013", 1));
    }
    CSkatteDekRec rec = filled("1", "Mar", "2013", 'c');
    ASSERT_TRUE(db.updateSkatteDek(rec));
    rec.setText(CSkatteDekRec::PersonalNo, "2");
    ASSERT_TRUE(db.updateSkatteDekSQLServer(rec));
    for (const char* name : {"Jan", "Mar"}) {
        CSkatteDekRec bound = readRecord<CSkatteDekRec>(env(), rowQuery("1", name, "2013"));
        const CSkatteDekRec server = readRecord<CSkatteDekRec>(env(), rowQuery("2", name, "2013"));
        // The client key is the one intended difference, so it is made equal before the two rows
        // are compared.
        bound.setText(CSkatteDekRec::PersonalNo, "2");
        expectSameValues(bound, server);
    }
}

TEST_P(MonthlyReturns, RowAndYearKindAreWrittenTogetherOrNotAtAll) {
    // The year's January row refuses the new kind: the month written before it goes back too.
    refuseRows(env(), "SKATTEDEK", "Month = 'Jan' AND MomsMonth = 3");
    // Kind 1 passes the rule set above, so the row can be stored; only the change to 3 is refused.
    // The writer stores March with kind 3, fails on January, and must undo March: the count stays
    // at 1. As nothing is left behind, the second writer needs no emptied table.
    insertRecord(env(), "SKATTEDEK", month("1", "Jan", "2013", 1));
    for (const WriterCase& w : kWriters) {
        SCOPED_TRACE(w.name);
        // Boxes add up over the loop, so the first writer's box would otherwise be there for the
        // second.
        boxes.clear();
        CDataBase db("2013");
        EXPECT_FALSE((db.*w.write)(month("1", "Mar", "2013", 3)));
        EXPECT_TRUE(showedErrorOf(boxes, w.name));
        EXPECT_EQ(env().count("SELECT * FROM SKATTEDEK"), 1);
    }
}

TEST_P(MonthlyReturns, RecordSetThatCannotBeMadeWritesNothing) {
    CDataBase db("2013");
    {
        // ADODB.Recordset cannot be created until the block ends. Both writers need it, and each
        // returns false and shows one box.
        CComCreateFailureScope missing("ADODB.Recordset");
        EXPECT_FALSE(db.updateSkatteDek(month("1", "Mar", "2013", 3)));
        // The server form's look-up cannot tell whether the row exists: no row is added blindly.
        EXPECT_FALSE(db.updateSkatteDekSQLServer(month("1", "Mar", "2013", 3)));
    }
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_TRUE(
        boxes.messages[0].text.startsWith("Det har gått fel i funktionen 'updateSkatteDek'\r\n--- MDAC"_cp));
    EXPECT_TRUE(
        boxes.messages[1].text.startsWith("Det har gått fel i funktionen 'updateSkatteDekSQLServer'"_cp));
    EXPECT_EQ(env().count("SELECT * FROM SKATTEDEK"), 0);
}

KELMO_ON_BOTH_ENGINES(MonthlyReturns);
