// The month rows of VAT and payroll returns: creating, typing, testing and deleting them, the
// payroll clients without rows, and the codes of the kinds and months; on both engines.

#include "FollowUpSupport.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

namespace {

// A valid personal number (its check digit holds), as the tax-return program's row needs.
constexpr const char* kKey = "121212-1212";

// Reads the periods back over a connection of its own, independent of the CDataBase under test.
// They come sorted and with any duplicates kept, so comparing with calendar() finds missing,
// surplus and doubled months alike.
std::vector<RWCString> monthsOf(const Environment& env, const RWCString& key) {
    std::vector<RWCString> months;
    _ConnectionPtr c = env.open();
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    // The key goes through sqlTextLiteral because the tests also use "O'Brien".
    rs->Open(_variant_t("SELECT Period FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = " + sqlTextLiteral(key) +
                        " ORDER BY Period"),
             c, adOpenStatic, adLockReadOnly, adCmdText);
    for (; !rs->GetEOF(); rs->MoveNext()) {
        months.emplace_back(static_cast<_bstr_t>(rs->GetFields()->GetItem(0L)->GetValue()));
    }
    c->Close();
    return months;
}

// "from" ... "to" as period codes, every calendar month once.
std::vector<RWCString> calendar(int from, int to) {
    std::vector<RWCString> months;
    // After month 12 the code jumps to January: 201312 gives (2013 + 1) * 100 + 1 = 201401;
    // otherwise it grows by one. The start has to be a real month, since only a remainder of
    // exactly 12 ends a year. A start after the end gives an empty list.
    for (int code = from; code <= to; code = code % 100 == 12 ? (code / 100 + 1) * 100 + 1 : code + 1) {
        months.emplace_back(std::to_string(code));
    }
    return months;
}

// Returns the number of rows rather than whether there is one, so that a second row for the same
// client would be noticed.
long fjalorRows(const Environment& env, const RWCString& key) {
    return env.count("SELECT * FROM APPDATA WHERE ProgramName = 'fjalor' AND PersonalNo = " +
                     sqlTextLiteral(key));
}

} // namespace

// The conversions are static and need no database, so this is a plain TEST that runs once and not
// per engine.
TEST(PeriodCodes, KindsAndMonthsConvertByTheirTablesOnly) {
    const struct {
        const char* text;
        const char* code;
    } kinds[] = {{"Mån"_cp, "1"}, {"Kv", "2"}, {"År"_cp, "0"}, {"Ingen", "3"}};
    for (const auto& k : kinds) {
        EXPECT_EQ(CMyADODataBase::momstypTextToCode(k.text), k.code) << k.code;
        EXPECT_EQ(CMyADODataBase::momstypCodeToText(k.code), k.text) << k.code;
    }
    // The match is exact, in case and in spaces. What is not in the table becomes "3", the code of
    // "Ingen", so "Kvartal" converted there and back would come out as "Ingen".
    for (const char* other : {"mån"_cp, "", "Kvartal", " Kv"}) {
        EXPECT_EQ(CMyADODataBase::momstypTextToCode(other), "3") << other;
    }
    // In this direction the fallback is an empty text. "01" and "1 " show that codes are compared
    // as text, not as numbers.
    for (const char* other : {"4", "", "01", "1 "}) {
        EXPECT_EQ(CMyADODataBase::momstypCodeToText(other), "") << other;
    }

    // Month and year are joined without a space, the month in its Swedish short form, and only
    // 2012 and 2013 have codes. Anything else gives an empty code.
    const struct {
        const char* month;
        const char* code;
    } months[] = {{"Jan2012", "201201"}, {"Maj2013", "201305"},
                  {"Okt2012", "201210"}, {"Dec2013", "201312"},
                  {"Jan 2012", ""},      {"jan2012", ""},
                  {"Jan2014", ""},       {"Mai2013", ""},
                  {"Jan2011", ""},       {"", ""}};
    for (const auto& m : months) {
        EXPECT_EQ(CMyADODataBase::periodTextToCode(m.month), m.code) << m.month;
    }
}

using Periods = DbTest;

TEST_P(Periods, CreatePeriodAddsEveryMonthOnceWithItsDefaults) {
    CDataBase db("2013");
    EXPECT_FALSE(db.periodExist(kKey));
    // The first flag adds the twelve months of 2012 to the 36 of the range, which makes 48. The
    // second lets the call add months to a client that already has some.
    EXPECT_TRUE(db.createPeriod(kKey, "201301", "201512", "", true, true));
    EXPECT_EQ(monthsOf(env(), kKey), calendar(201201, 201512));
    EXPECT_TRUE(db.periodExist(kKey));
    // Every new month: code "3", zero spare numbers, everything else empty.
    EXPECT_EQ(env().count(
                  "SELECT * FROM REDOVISNINGSKATTEDEKL WHERE Aktuellmoms = '3' AND ExtraNum1 = 0 AND "
                  "ExtraNum2 = 0 AND ExtraNum3 = 0 AND Momstyp = '' AND UnderlagBok = '' AND FardigBok = '' "
                  "AND LamnadBok = '' AND UnderlagLon = '' AND FardigLon = '' AND LamnadLon = '' AND "
                  "Kommentar = '' AND PeriodFrom = '' AND PeriodTo = '' AND KommentarMoms = '' AND "
                  "UtbetaldLon = '' AND ExtraText3 = ''"),
              48);
    // No VAT kind: no row of the tax-return program.
    EXPECT_EQ(fjalorRows(env(), kKey), 0);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Periods, OverlappingCallsLeaveOneRowPerMonth) {
    CDataBase db("2013");
    // The previous year's months and a range that begins in that year overlap.
    EXPECT_TRUE(db.createPeriod(kKey, "201207", "201306", "", true, false));
    // 201207 to 201212 are wanted both by the flag and by the range. The result is 18 months, each
    // once.
    EXPECT_EQ(monthsOf(env(), kKey), calendar(201201, 201306));
    // Created again over months it has, and beyond them: only the missing months are added.
    EXPECT_TRUE(db.createPeriod(kKey, "201303", "201512", "", true, true));
    EXPECT_EQ(monthsOf(env(), kKey), calendar(201201, 201512));
    // Nothing left to add.
    EXPECT_FALSE(db.createPeriod(kKey, "201201", "201512", "", true, true));
    EXPECT_EQ(monthsOf(env(), kKey).size(), 48u);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Periods, ClientWithMonthsGetsNoMoreUnlessForced) {
    CDataBase db("2013");
    ASSERT_TRUE(db.createPeriod(kKey, "201301", "201301", "", false, false));
    // Refused as a whole because of the single month 201301, although the rest of the range and
    // the previous year are missing.
    EXPECT_FALSE(db.createPeriod(kKey, "201301", "201512", "", true, false));
    EXPECT_EQ(monthsOf(env(), kKey), calendar(201301, 201301));
    // Another client is not affected by the first one's rows.
    EXPECT_TRUE(db.createPeriod("O'Brien", "201301", "201312", "", false, false));
    EXPECT_EQ(monthsOf(env(), "O'Brien").size(), 12u);
}

TEST_P(Periods, OpenEndedRangeEndsWithTheMonthAfterTheThreeYears) {
    CDataBase db("2013");
    EXPECT_TRUE(db.createPeriod(kKey, "201311", "Tillsvidare", "Kv", false, false));
    // "Tillsvidare" is replaced by 201601 as the last month: two months of 2013, twelve each of
    // 2014 and 2015, and one more, 27 in all.
    EXPECT_EQ(monthsOf(env(), kKey), calendar(201311, 201601));
    EXPECT_EQ(env().count("SELECT * FROM REDOVISNINGSKATTEDEKL WHERE Period = 'Tillsvidare'"), 0);
    // A VAT kind gives the client its row of the tax-return program, once.
    EXPECT_EQ(fjalorRows(env(), kKey), 1);
    EXPECT_EQ(env().value("SELECT Status FROM APPDATA WHERE PersonalNo = '121212-1212'"), "32");
    // With an empty range the call returns false, yet it still sees to the program row; finding
    // one, it adds no second.
    EXPECT_FALSE(db.createPeriod(kKey, "", "", "Mån"_cp, false, false));
    EXPECT_EQ(fjalorRows(env(), kKey), 1);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Periods, RangesThatAreNoRangeAddNoMonths) {
    CDataBase db("2013");
    // The last column is the number of months expected. An empty, reversed or malformed range
    // gives none by itself, but the previous year's twelve come from the flag alone, even without
    // an end. Equal ends are a range of one month.
    const struct {
        const char* first;
        const char* last;
        bool previousYear;
        std::size_t months;
    } cases[] = {
        {"", "", false, 0},           {"201312", "201301", false, 0}, {"", "201312", false, 0},
        {"201301", "", false, 0},     {"201301", "", true, 12},       {"201313", "201401", false, 0},
        {"2013", "201312", false, 0}, {"201301", "201301", false, 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets a new key, k0, k1 and so on, because months left by an earlier case would
        // stop a later call that is not forced.
        const RWCString key = "k" + RWCString(std::to_string(n++));
        db.createPeriod(key, c.first, c.last, "", c.previousYear, false);
        EXPECT_EQ(monthsOf(env(), key).size(), c.months) << c.first << " - " << c.last;
    }
    // The status forms' call: no months, only the tax-return program's row.
    EXPECT_FALSE(db.createPeriod(kKey, "", "", "månad"_cp, false, false));
    EXPECT_FALSE(db.periodExist(kKey));
    // "månad" is not in the table of kinds, yet the row is made: a kind text need not be a known
    // one for that.
    EXPECT_EQ(fjalorRows(env(), kKey), 1);
    // A key that is no personal number gets no program row.
    db.createPeriod("1234", "", "", "Kv", false, false);
    EXPECT_EQ(fjalorRows(env(), "1234"), 0);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Periods, MonthsOfOneCallComeAllOrNone) {
    // Refuses the sixth of the twelve months, so five acceptable ones come before the failure and
    // have to disappear again.
    refuseRows(env(), "REDOVISNINGSKATTEDEKL", "Period = '201306'");
    CDataBase db("2013");
    EXPECT_FALSE(db.createPeriod(kKey, "201301", "201312", "Kv", false, false));
    EXPECT_TRUE(showedErrorOf(boxes, "createPeriod"));
    EXPECT_TRUE(monthsOf(env(), kKey).empty());
    // The program row is made all the same.
    EXPECT_EQ(fjalorRows(env(), kKey), 1);
}

TEST_P(Periods, UpdateMomsPeriodTypesTheMonthsOfItsRangeOnly) {
    CDataBase db("2013");
    // Makes 49 months: twelve of 2012, 36 from 2013 to 2015, and 201601.
    ASSERT_TRUE(db.createPeriod(kKey, "201301", "Tillsvidare", "", true, false));
    ASSERT_TRUE(db.createPeriod("annan", "201301", "201312", "", false, false));
    EXPECT_TRUE(db.updateMomsPeriod(kKey, "201301", "Tillsvidare", "Mån"_cp));
    // All 37 months from 201301 to 201601 match, and PeriodTo holds the resolved month, not the
    // word "Tillsvidare".
    EXPECT_EQ(
        env().count("SELECT * FROM REDOVISNINGSKATTEDEKL WHERE Momstyp = 'Mån' AND Aktuellmoms = '1' AND "_cp
                    "PeriodFrom = '201301' AND PeriodTo = '201601'"),
        37);
    // Left at their defaults are the first client's twelve months of 2012 and the twelve of
    // "annan".
    EXPECT_EQ(env().count("SELECT * FROM REDOVISNINGSKATTEDEKL WHERE Aktuellmoms = '3' AND Momstyp = ''"),
              12 + 12);

    // A later range leaves the earlier months as they were.
    EXPECT_TRUE(db.updateMomsPeriod(kKey, "201401", "201512", "Kv"));
    // The last month before the new range still has the earlier kind, so the lower bound cuts
    // exactly there.
    EXPECT_EQ(env().value("SELECT Momstyp FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = '121212-1212' AND "
                          "Period = '201312'"),
              "Mån"_cp);
    EXPECT_EQ(env().value("SELECT PeriodTo FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = '121212-1212' AND "
                          "Period = '201402'"),
              "201512");

    // A kind outside the table is code 3; a first month without a last changes nothing.
    EXPECT_TRUE(db.updateMomsPeriod(kKey, "201601", "201601", "Ingenting"));
    EXPECT_EQ(env().value("SELECT Aktuellmoms FROM REDOVISNINGSKATTEDEKL WHERE Period = '201601'"), "3");
    // Returns true although no row changes, so the result does not tell whether anything was
    // updated.
    EXPECT_TRUE(db.updateMomsPeriod(kKey, "201301", "", "År"_cp));
    EXPECT_EQ(env().count("SELECT * FROM REDOVISNINGSKATTEDEKL WHERE Momstyp = 'År'"_cp), 0);

    // No first month: only the kind texts of the client go, codes and ranges stay.
    EXPECT_TRUE(db.updateMomsPeriod(kKey, "", "", ""));
    EXPECT_EQ(
        env().count("SELECT * FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = '121212-1212' AND Momstyp <> ''"),
        0);
    // Of the 37 months with code 1, the range from 201401 took 24 and 201601 became code 3, which
    // leaves the twelve of 2013.
    EXPECT_EQ(env().count("SELECT * FROM REDOVISNINGSKATTEDEKL WHERE Aktuellmoms = '1'"), 12);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Periods, DeletePeriodRemovesTheRangeOfOneClient) {
    CDataBase db("2013");
    ASSERT_TRUE(db.createPeriod(kKey, "201301", "201512", "", true, false));
    // Has exactly the months deleted below for the other client, so a delete that disregarded the
    // key would be seen.
    ASSERT_TRUE(db.createPeriod("O'Brien", "201201", "201212", "", false, false));
    db.deletePeriod(kKey, "201201", "201212");
    // Both ends of the deleted range are included: 201201 and 201212 are gone, and 201301 is the
    // first one left.
    EXPECT_EQ(monthsOf(env(), kKey), calendar(201301, 201512));
    EXPECT_EQ(monthsOf(env(), "O'Brien").size(), 12u);
    db.deletePeriod("O'Brien", "201201", "201212");
    EXPECT_FALSE(db.periodExist("O'Brien"));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Periods, PayrollClientsWithoutMonthsAreListedInOrder) {
    // Inserted out of order to show the sorting. Only a capital "X" marks a payroll client, on
    // both engines, so "2" and "4" drop out; "5" drops out because it gets months below.
    env().run({"INSERT INTO REKO1 (PersonalNo, Loneadmin) VALUES ('3', 'X')",
               "INSERT INTO REKO1 (PersonalNo, Loneadmin) VALUES ('1', 'X')",
               "INSERT INTO REKO1 (PersonalNo, Loneadmin) VALUES ('2', 'x')",
               "INSERT INTO REKO1 (PersonalNo, Loneadmin) VALUES ('4', '')",
               "INSERT INTO REKO1 (PersonalNo, Loneadmin) VALUES ('5', 'X')"});
    CDataBase db("2013");
    ASSERT_TRUE(db.createPeriod("5", "201301", "201312", "", false, false));
    CTextList list;
    list.append("kvar");
    EXPECT_TRUE(db.getLoneadminList(list));
    // New keys are sorted in with what the list already held.
    EXPECT_EQ(texts(list), (std::vector<RWCString>{"1", "3", "kvar"}));

    // Once every payroll client has months the list gets nothing.
    ASSERT_TRUE(db.createPeriod("1", "201301", "201301", "", false, false));
    ASSERT_TRUE(db.createPeriod("3", "201301", "201301", "", false, false));
    CTextList none;
    EXPECT_FALSE(db.getLoneadminList(none));
    EXPECT_TRUE(none.list().isEmpty());
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Periods, DatabaseErrorsShowTheirBoxAndGiveTheDefaults) {
    env().run({"DROP TABLE REDOVISNINGSKATTEDEKL"});
    CDataBase db("2013");
    // Pairs each method with the name its error box has to show. The calls are wrapped to return
    // bool so that one loop can check them all.
    const struct {
        const char* name;
        std::function<bool()> call;
    } cases[] = {
        {"periodExist", [&] { return db.periodExist(kKey); }},
        {"deletePeriod",
         [&] {
             db.deletePeriod(kKey, "201201", "201212");
             // deletePeriod has no result to check, so the wrapper supplies the false the loop
             // expects; for this case only the box counts.
             return false;
         }},
        {"getLoneadminList",
         [&] {
             CTextList list;
             return db.getLoneadminList(list);
         }},
        {"createPeriod", [&] { return db.createPeriod(kKey, "201301", "201312", "", false, false); }},
        {"updateMomsPeriod", [&] { return db.updateMomsPeriod(kKey, "201301", "201312", "Kv"); }},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that a box from the previous method cannot satisfy the check.
        boxes.clear();
        EXPECT_FALSE(c.call()) << c.name;
        EXPECT_TRUE(showedErrorOf(boxes, c.name)) << c.name;
    }
}

KELMO_ON_BOTH_ENGINES(Periods);
