// Reading the month rows on the member connection and moving older monthly rows into them, on both
// engines.

#include "FollowUpSupport.h"

#include "db/CSkatteDekRec.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

namespace {

// Gives each test a CDataBase whose member connection is already open, because the readers tested
// here work on that connection. The object sits in a unique_ptr so that it can be made after the
// base class has set up the environment and destroyed before that is torn down.
class PeriodsRows : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself before it uses the environment.
        if (IsSkipped()) {
            return;
        }
        db_ = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(db_->openDatabase(env().dataFolder().c_str(), "rovantak"));
    }
    void TearDown() override {
        // Must come before the base TearDown: the object still holds its open connection.
        db_.reset();
        DbTest::TearDown();
    }
    CDataBase& db() { return *db_; }

    // One month row with the given columns set.
    void addMonth(const char* key, const char* period, const char* more = "", const char* values = "") {
        // Both extra arguments are pasted in as SQL, so each has to begin with a comma, list its
        // items in the same order, and bring its own quotes with inner apostrophes doubled. ",
        // PeriodFrom" with ", '201301'" gives (PersonalNo, Period, PeriodFrom) VALUES ('1',
        // '201301', '201301').
        env().run({RWCString("INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period") + more + ") VALUES ('" +
                   key + "', '" + period + "'" + values + ")"});
    }
    RWCString column(const char* name, const char* key, const char* period) {
        // Key and period are put between quotes unescaped, so they must hold no apostrophe.
        return env().value(RWCString("SELECT ") + name + " FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = '" +
                           key + "' AND Period = '" + period + "'");
    }

private:
    std::unique_ptr<CDataBase> db_;
};

} // namespace

TEST_P(PeriodsRows, VatProgressOfOneMonth) {
    addMonth("1", "201303", ", UnderlagBok, FardigBok, LamnadBok, KommentarMoms, Aktuellmoms",
             ", '2013-04-02', '2013-04-10', '2013-04-12', 'Sent ''underlag''', '2'");
    // Each variable starts with its own letter, so a value that was not written can be told from
    // one that was.
    RWCString underlag = "u", fardig = "f", lamnad = "l", kommentar = "k", period = "p";
    db().getMomsClientFromDatabase("1", "201303", underlag, fardig, lamnad, kommentar, period);
    EXPECT_EQ(underlag, "2013-04-02");
    EXPECT_EQ(fardig, "2013-04-10");
    EXPECT_EQ(lamnad, "2013-04-12");
    EXPECT_EQ(kommentar, "Sent 'underlag'");
    EXPECT_EQ(period, "201303");
    EXPECT_EQ(db().getMomsTypFromDatabase("1", "201303"), "2");

    // Another month or client: everything as the caller had it.
    RWCString u2 = "u", f2 = "f", l2 = "l", k2 = "k", p2 = "p";
    db().getMomsClientFromDatabase("1", "201304", u2, f2, l2, k2, p2);
    db().getMomsClientFromDatabase("2", "201303", u2, f2, l2, k2, p2);
    // The five letters joined show in one comparison that neither call wrote to any of the
    // variables.
    EXPECT_EQ(u2 + f2 + l2 + k2 + p2, "uflkp");
    EXPECT_EQ(db().getMomsTypFromDatabase("1", "201304"), "");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(PeriodsRows, PeriodIsTheFirstCompleteRangeOfTheClient) {
    // This month has a start but no end, so the search has to go on to 201302, the first row with
    // both.
    addMonth("1", "201301", ", PeriodFrom", ", '201301'");
    addMonth("1", "201302", ", PeriodFrom, PeriodTo", ", '201301', '201312'");
    addMonth("2", "201301", ", PeriodFrom", ", '201305'");
    RWCString from = "x", to = "y";
    db().getPeriod("1", from, to);
    EXPECT_EQ(from, "201301");
    EXPECT_EQ(to, "201312");
    // Only an incomplete range: the row's pair stands.
    db().getPeriod("2", from, to);
    EXPECT_EQ(from, "201305");
    // The variable still held client 1's "201312", so the empty end really was written over it.
    EXPECT_EQ(to, "");
    // No row: unchanged.
    from = "x";
    to = "y";
    db().getPeriod("3", from, to);
    EXPECT_EQ(from + to, "xy");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(PeriodsRows, ReadersStopAtAValueThatIsNoTextAndKeepWhatTheyHad) {
    addMonth("1", "201301", ", UnderlagBok, KommentarMoms", ", 'in', NULL");
    // Columns left out of the insert do not come back as NULL, so the NULLs have to be set
    // explicitly.
    env().run({"UPDATE REDOVISNINGSKATTEDEKL SET Aktuellmoms = NULL, PeriodFrom = NULL"});
    RWCString underlag = "u", fardig = "f", lamnad = "l", kommentar = "k", period = "p";
    db().getMomsClientFromDatabase("1", "201301", underlag, fardig, lamnad, kommentar, period);
    EXPECT_TRUE(showedErrorOf(boxes, "getMomsClientFromDatabase"));
    // Read before the NULL in KommentarMoms was met, so it has its new value, while the comment
    // and the period keep the caller's letters.
    EXPECT_EQ(underlag, "in");
    EXPECT_EQ(kommentar, "k");
    EXPECT_EQ(period, "p");
    boxes.clear();
    EXPECT_EQ(db().getMomsTypFromDatabase("1", "201301"), "");
    EXPECT_TRUE(showedErrorOf(boxes, "getMomsTypFromDatabase"));
    boxes.clear();
    RWCString from = "x", to = "y";
    db().getPeriod("1", from, to);
    EXPECT_TRUE(showedErrorOf(boxes, "getPeriod"));
    // NULL in PeriodFrom stops the reader before either half of the pair is changed.
    EXPECT_EQ(from + to, "xy");
    // The member connection stays open for the next reader.
    EXPECT_EQ(db().getConnection()->GetState(), adStateOpen);
}

TEST_P(PeriodsRows, OlderMonthlyRowMovesIntoItsMonth) {
    // March exists in both years, so a match on the month alone would show. April 2013 is there
    // for the last case below.
    for (const char* period : {"201203", "201303", "201304"}) {
        addMonth("1", period);
    }
    CSkatteDekRec old;
    old.setText(CSkatteDekRec::PersonalNo, "1");
    old.setText(CSkatteDekRec::Month, "Mar");
    old.setText(CSkatteDekRec::Year, "2012");
    old.setText(CSkatteDekRec::DatumKund, "kund");
    old.setText(CSkatteDekRec::DatumFardig, "fardig");
    old.setText(CSkatteDekRec::DatumUnderskriven, "underskriven");
    old.setText(CSkatteDekRec::DatumSkickad, "skickad");
    old.setText(CSkatteDekRec::ExtraText1, "extra1");
    // One source text that goes to two columns, Kommentar and KommentarMoms; its apostrophe must
    // arrive undoubled in both.
    old.setText(CSkatteDekRec::ExtraText2, "O'Brien ringde");
    old.setNumber(CSkatteDekRec::MomsMonth, 2);
    db().updateRedovisningFromSkatteDek(old);
    // The source texts repeat their own field names, so each line shows which field feeds which
    // column. MomsMonth 2 feeds two of them: the code "2" and its text "Kv". FardigLon gets
    // nothing.
    const struct {
        const char* column;
        const char* value;
    } moved[] = {{"Momstyp", "Kv"},
                 {"Aktuellmoms", "2"},
                 {"UnderlagBok", "kund"},
                 {"Kommentar", "O'Brien ringde"},
                 {"KommentarMoms", "O'Brien ringde"},
                 {"FardigBok", "fardig"},
                 {"LamnadBok", "underskriven"},
                 {"UnderlagLon", "skickad"},
                 {"LamnadLon", "extra1"},
                 {"FardigLon", ""}};
    for (const auto& m : moved) {
        EXPECT_EQ(column(m.column, "1", "201203"), m.value) << m.column;
    }
    EXPECT_EQ(column("UnderlagBok", "1", "201303"), "");

    // The kind codes and their texts; a code outside the table has no text.
    const struct {
        double kind;
        const char* code;
        // 1.5 comes last on purpose: its code is stored as "1.5", and the text "Ingen" left by the
        // round before has to be emptied.
        const char* text;
    } kinds[] = {{0, "0", "År"_cp}, {1, "1", "Mån"_cp}, {3, "3", "Ingen"}, {1.5, "1.5", ""}};
    old.setText(CSkatteDekRec::Year, "2013");
    for (const auto& k : kinds) {
        old.setNumber(CSkatteDekRec::MomsMonth, k.kind);
        db().updateRedovisningFromSkatteDek(old);
        EXPECT_EQ(column("Aktuellmoms", "1", "201303"), k.code) << k.kind;
        EXPECT_EQ(column("Momstyp", "1", "201303"), k.text) << k.kind;
    }

    // A month outside the two years has no month row to go to.
    old.setText(CSkatteDekRec::Month, "Apr");
    old.setText(CSkatteDekRec::Year, "2014");
    db().updateRedovisningFromSkatteDek(old);
    // The client does have a row for April 2013, so a move that disregarded the year 2014 would
    // have filled it.
    EXPECT_EQ(column("UnderlagBok", "1", "201304"), "");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(PeriodsRows, OlderRowMovesWhollyOrNotAtAll) {
    // ExtraText1 ends up in LamnadLon, so the "nej" set below makes the engine refuse the update
    // of this row.
    refuseRows(env(), "REDOVISNINGSKATTEDEKL", "LamnadLon = 'nej'");
    addMonth("1", "201303");
    CSkatteDekRec old;
    old.setText(CSkatteDekRec::PersonalNo, "1");
    old.setText(CSkatteDekRec::Month, "Mar");
    old.setText(CSkatteDekRec::Year, "2013");
    old.setText(CSkatteDekRec::DatumKund, "kund");
    old.setText(CSkatteDekRec::ExtraText1, "nej");
    db().updateRedovisningFromSkatteDek(old);
    // The box carries the name of the method that runs the statement, not of the one called here.
    EXPECT_TRUE(showedErrorOf(boxes, "executeQuestion"));
    // "kund" was acceptable by itself; that it is missing too shows that no part of the move was
    // kept.
    EXPECT_EQ(column("UnderlagBok", "1", "201303"), "");
    // addMonth set no code, so this is the value the table gives a new row.
    EXPECT_EQ(column("Aktuellmoms", "1", "201303"), "3");
}

KELMO_ON_BOTH_ENGINES(PeriodsRows);
