// The statement of a tab and the selection's fragments, as texts with their bound values.

#include "clients/register/RegisterStatement.h"
#include "clients/register/TabDefinition.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fills tab rows in memory and checks the SQL that comes out of them, without opening a database.
// A row passes through tabSettingsFromRow into tab settings, and buildRegisterStatement turns
// those into a text with placeholders, the values to bind, and the result positions of each tab
// column. Expected texts are compared literally, so a change in spacing, column order or condition
// order fails here. The table-driven tests start each case from a fresh row, so no case depends on
// another.
CFlikInstRec tabWithColumns(std::initializer_list<int> choices) {
    CFlikInstRec row;
    std::size_t k = 0;
    for (int choice : choices) {
        // Choices are addressed by position, counted from column1Choice: {1, 3} fills the first
        // two columns and leaves the others as a new row has them. The list must not be longer
        // than the run of choice fields, or the index goes past them.
        row.setNumberAt(CFlikInstRec::column1Choice.index + k++, choice);
    }
    return row;
}

CRegisterStatement statementOf(const CFlikInstRec& row, SqlDialect dialect = SqlDialect::SQLite) {
    // Both steps take a dialect and must get the same one, since conditions, orders and collations
    // are written differently for each engine.
    return buildRegisterStatement(tabSettingsFromRow(row, dialect), dialect);
}

std::vector<std::string> texts(const std::vector<_variant_t>& values) {
    std::vector<std::string> out;
    for (const _variant_t& v : values) {
        // Values are compared as text, so a bound number 1 and a bound "1" look the same here.
        // What is checked is their content and order, not their type.
        out.push_back(RWCString(static_cast<_bstr_t>(v)).std());
    }
    return out;
}

} // namespace

TEST(RegisterStatement, TheDefaultTabsReadWhatTheirColumnsNeed) {
    // Kelmo Skatt: the program rows of the tax program, joined once, in key order once.
    CRegisterStatement skatt = statementOf(tabWithColumns({1, 3, 7, 16, 25, 26, 0}));
    EXPECT_EQ(skatt.text, "SELECT BASINFO.PersonalNo, BASINFO.Arkiverad, BASINFO.Name, APPDATA.Handlaggare, "
                          "APPDATA.Status, APPDATA.Anstand, APPDATA.lamnasViaSru FROM BASINFO, APPDATA "
                          "WHERE (BASINFO.PersonalNo = APPDATA.PersonalNo) AND (APPDATA.ProgramName = ?) "
                          "ORDER BY BASINFO.PersonalNo");
    // Four of the chosen columns read APPDATA, yet the program is bound once.
    EXPECT_EQ(texts(skatt.values), std::vector<std::string>{"fjalor"});
    // PersonalNo and Arkiverad lead the result at 0 and 1 whatever the tab shows. The key column
    // therefore points at 0, the name in the second column at 2, and the sixth choice at 6.
    EXPECT_EQ(skatt.columns[0].first, 0);
    EXPECT_EQ(skatt.columns[1].first, 2);
    EXPECT_EQ(skatt.columns[5].first, 6);
    // A column without a choice keeps its entry, so the index in columns stays the column's place
    // in the tab.
    EXPECT_EQ(skatt.columns[6].format, CCellFormat::Empty);

    // Basic data only: BASINFO alone, no condition; a pair takes two result columns.
    CRegisterStatement basic = statementOf(tabWithColumns({2, 1, 3, 4, 5, 6, 0}));
    EXPECT_EQ(basic.text, "SELECT BASINFO.PersonalNo, BASINFO.Arkiverad, BASINFO.CustomNo, BASINFO.Name, "
                          "BASINFO.StreetAddress, BASINFO.ZipCode, BASINFO.City, BASINFO.TelephoneNo, "
                          "BASINFO.TelephoneNoArb FROM BASINFO ORDER BY BASINFO.PersonalNo");
    EXPECT_TRUE(basic.values.empty());
    // Choice 5 is zip code and city: after PersonalNo, Arkiverad, CustomNo, Name and StreetAddress
    // at 0 to 4 it takes 5 and 6, which moves the two telephone numbers to 7 and 8. Choice 1 adds
    // no result column, as the key is already there.
    EXPECT_EQ(basic.columns[4].first, 5);
    EXPECT_EQ(basic.columns[4].second, 6);
    EXPECT_EQ(basic.columns[5].first, 7);
    EXPECT_EQ(basic.columns[5].second, 8);

    // The deferral date alone: BASINFO with the deferrals left-joined.
    EXPECT_EQ(statementOf(tabWithColumns({27})).text,
              "SELECT BASINFO.PersonalNo, BASINFO.Arkiverad, ANSTAND.Date FROM BASINFO LEFT JOIN ANSTAND ON "
              "BASINFO.PersonalNo = ANSTAND.PersonalNo ORDER BY BASINFO.PersonalNo");
    // Program rows and deferrals together.
    EXPECT_EQ(
        statementOf(tabWithColumns({27, 20})).text,
        "SELECT BASINFO.PersonalNo, BASINFO.Arkiverad, ANSTAND.Date, APPDATA.Status FROM (BASINFO LEFT "
        "JOIN APPDATA ON BASINFO.PersonalNo = APPDATA.PersonalNo) LEFT JOIN ANSTAND ON ANSTAND.PersonalNo "
        "= APPDATA.PersonalNo WHERE (BASINFO.PersonalNo = APPDATA.PersonalNo) AND (APPDATA.ProgramName = "
        "?) ORDER BY BASINFO.PersonalNo");

    // Only the key, or nothing: no statement.
    EXPECT_FALSE(statementOf(tabWithColumns({1, 0, 0})).runs());
    EXPECT_FALSE(statementOf(CFlikInstRec()).runs());
}

TEST(RegisterStatement, EachProgramIsAskedForOnceInTheOrderOfTheColumns) {
    const CRegisterStatement st = statementOf(tabWithColumns({20, 16, 11, 7, 40}));
    EXPECT_TRUE(
        st.text.contains("WHERE (BASINFO.PersonalNo = APPDATA.PersonalNo) AND (APPDATA.ProgramName = ?) "
                         "AND (APPDATA.ProgramName = ?) ORDER BY"));
    // Placeholders are filled by position, so the values must follow the columns: choice 20 brings
    // "sendk" before choice 16 brings "fjalor". The other choices bind nothing more.
    EXPECT_EQ(texts(st.values), (std::vector<std::string>{"sendk", "fjalor"}));
}

TEST(RegisterStatement, TheSortKeysGiveTheirOrderOnceAndNeverATableTheStatementLacks) {
    struct Case {
        std::vector<int> columns;
        int sort1, sort2, sort3;
        const char* orderBy; // what follows " ORDER BY "; "" for none
    };
    // As a sort key 0 means the client key, 2 the name, and 8 adds nothing, so three 8s leave the
    // statement without ORDER BY.
    const Case cases[] = {
        {{1, 3}, 2, 0, 8, "BASINFO.Name COLLATE SWEDISH, BASINFO.Name, BASINFO.PersonalNo"},
        {{1, 3},
         0,
         2,
         0,
         "BASINFO.PersonalNo, BASINFO.Name COLLATE SWEDISH, BASINFO.Name, BASINFO.PersonalNo"},
        {{1, 3}, 8, 8, 8, ""},
        // The staff member without program rows: the key alone, whatever follows.
        {{1, 3}, 4, 2, 0, "BASINFO.PersonalNo"},
        // Other orders by the program rows are passed over there.
        {{1, 3}, 32, 2, 8, "BASINFO.Name COLLATE SWEDISH, BASINFO.Name, BASINFO.PersonalNo"},
        {{1, 3}, 144, 8, 8, "BASINFO.PersonalNo"},
        {{1, 16},
         4,
         32,
         8,
         "APPDATA.Handlaggare COLLATE SWEDISH, APPDATA.Handlaggare, APPDATA.Status, APPDATA.PersonalNo"},
        // Only the last key ends with the client key.
        {{1, 16},
         4,
         8,
         2,
         "APPDATA.Handlaggare COLLATE SWEDISH, APPDATA.Handlaggare, BASINFO.Name COLLATE SWEDISH, "
         "BASINFO.Name, BASINFO.PersonalNo"},
    };
    for (const Case& c : cases) {
        CFlikInstRec row;
        for (std::size_t k = 0; k < c.columns.size(); ++k) {
            // The columns decide which tables are read, and so which sort keys can be used: {1, 3}
            // needs BASINFO alone, while {1, 16} brings in APPDATA.
            row.setNumberAt(CFlikInstRec::column1Choice.index + k, c.columns[k]);
        }
        row.setNumber(CFlikInstRec::sort1, c.sort1);
        row.setNumber(CFlikInstRec::sort2, c.sort2);
        row.setNumber(CFlikInstRec::sort3, c.sort3);
        const RWCString text = statementOf(row).text;
        const std::size_t at = text.index(" ORDER BY ");
        SCOPED_TRACE(text.std());
        if (*c.orderBy == '\0') {
            EXPECT_EQ(at, RW_NPOS);
        } else {
            // ASSERT leaves the test here, because the substring below needs a real position.
            ASSERT_NE(at, RW_NPOS);
            // 10 is the length of " ORDER BY ". The comparison runs to the end of the text, so a
            // surplus key fails too.
            EXPECT_EQ(text(at + 10, text.length() - at - 10), c.orderBy);
        }
    }
    // The server's forms of the same orders.
    CFlikInstRec row = tabWithColumns({1, 3});
    // PostgreSQL puts nulls last in an ascending order and SQLite puts them first, hence NULLS
    // FIRST. The "C" collation gives the second key a plain byte order.
    row.setNumber(CFlikInstRec::sort1, 2);
    EXPECT_TRUE(
        statementOf(row, SqlDialect::PostgreSQL)
            .text.contains("ORDER BY BASINFO.Name COLLATE SWEDISH NULLS FIRST, BASINFO.Name COLLATE \"C\""));
}

TEST(RegisterStatement, TheSelectionBecomesBoundConditions) {
    struct Case {
        const char* name;
        std::function<void(CFlikInstRec&)> set;
        // A null pointer means that the selection must stay inactive. An empty string means that
        // it is active and joins APPDATA but adds no condition, as for the declaration period.
        const char* fragment; // the condition as it follows the selection's join
        std::vector<std::string> values;
    };
    using R = CFlikInstRec;
    // User text reaches the statement only as bound values, so A'B keeps its quote unchanged. In a
    // LIKE pattern the signs _, % and ! each get a ! before them, and a closing % makes it a
    // prefix match: "S_ad 100%!" becomes "S!_ad 100!%!!%". Birth dates are widened to whole key
    // ranges, from -0000 to -9999, and "4001-4912" gives no selection.
    const Case cases[] = {
        {"staff", [](R& r) { r.setText(R::handlaggare, "A'B"); }, "AND APPDATA.Handlaggare = ?", {"A'B"}},
        {"no staff",
         [](R& r) { r.setText(R::handlaggare, ""); },
         "AND (APPDATA.Handlaggare = ? OR APPDATA.Handlaggare IS NULL)",
         {""}},
        {"program",
         [](R& r) { r.setText(R::program, "Kelmo Bokslut"); },
         "AND APPDATA.ProgramName = ?",
         {"sendk"}},
        {"status period",
         [](R& r) {
             // The dates come before the statuses in the text, so they are bound first. REPLACE
             // strips the hyphens from the stored date, after which comparing yyyymmdd texts gives
             // the order of the dates.
             r.setNumber(R::statusAllNone, 1);
             r.setNumber(R::status, 1);
             r.setText(R::statusStartDate, "20130101");
             r.setText(R::statusStopDate, "20130131");
         },
         "AND REPLACE(APPDATA.DatumFardig, '-', '') >= ? AND REPLACE(APPDATA.DatumFardig, '-', '') <= ? AND "
         "(APPDATA.Status = ? OR APPDATA.Status = ? OR APPDATA.Status = ? OR APPDATA.Status = ?)",
         {"20130101", "20130131", "1", "2", "4", "8"}},
        {"all statuses between dates",
         [](R& r) {
             // Without a chosen status, the start date does not make a selection.
             r.setNumber(R::statusAllNone, 1);
             r.setText(R::statusStartDate, "20130101");
         },
         nullptr,
         {}},
        {"ready excluded",
         [](R& r) {
             // Excluding status 1 asks for 0 and 32 rather than negating 1, 2, 4 and 8. Excluding
             // status 0 below becomes a plain <>.
             r.setNumber(R::status, 1);
             r.setNumber(R::statusExclude, 1);
         },
         "AND (APPDATA.Status = ? OR APPDATA.Status = ?)",
         {"0", "32"}},
        {"started", [](R& r) { r.setNumber(R::status, 0); }, "AND (APPDATA.Status = ?)", {"0"}},
        {"not started",
         [](R& r) {
             r.setNumber(R::status, 0);
             r.setNumber(R::statusExclude, 1);
         },
         "AND (APPDATA.Status <> ?)",
         {"0"}},
        {"birth dates",
         [](R& r) { r.setText(R::pNoInterval, "400101-491231"); },
         "AND BASINFO.PersonalNo >= ? AND BASINFO.PersonalNo <= ?",
         {"400101-0000", "491231-9999"}},
        {"no birth dates", [](R& r) { r.setText(R::pNoInterval, "4001-4912"); }, nullptr, {}},
        {"city", [](R& r) { r.setText(R::city, "O'H"); }, "AND BASINFO.City LIKE ? ESCAPE '!'", {"O'H%"}},
        {"city with the pattern's own signs, taken literally",
         [](R& r) { r.setText(R::city, "S_ad 100%!"); },
         "AND BASINFO.City LIKE ? ESCAPE '!'",
         {"S!_ad 100!%!!%"}},
        {"main form",
         [](R& r) { r.setText(R::mainform, "INK2"); },
         "AND (APPDATA.MainForm = ? OR APPDATA.MainForm = ?)",
         {"INK2", "Bolagsdeklaration"}},
        {"not via SRU", [](R& r) { r.setNumber(R::lamnasViaSru, 1); }, "AND APPDATA.LamnasViaSRU = ?", {"0"}},
        {"via SRU", [](R& r) { r.setNumber(R::lamnasViaSru, 2); }, "AND APPDATA.LamnasViaSRU = ?", {"1"}},
        {"no deferral", [](R& r) { r.setNumber(R::anstand, 0); }, "AND APPDATA.Anstand = ?", {"0"}},
        {"both deferrals between dates",
         [](R& r) {
             // Choice 8 covers both kinds of deferral, and the dates then add no condition even
             // though they are filled in.
             r.setNumber(R::anstand, 8);
             r.setNumber(R::anstandAllNone, 1);
             r.setText(R::anstandStartDate, "20130101");
             r.setText(R::anstandStopDate, "20130131");
         },
         "AND (APPDATA.Anstand = ? OR APPDATA.Anstand = ?)",
         {"1", "2"}},
        {"deferral by plan from a date",
         [](R& r) {
             // A single kind of deferral does use its dates, and a start alone is enough. The
             // hyphens of "2013-01-01" are removed before binding, to match the stripped column.
             r.setNumber(R::anstand, 1);
             r.setNumber(R::anstandAllNone, 1);
             r.setText(R::anstandStartDate, "2013-01-01");
         },
         "AND APPDATA.Anstand = ? AND REPLACE(APPDATA.AnstandsDatumEnligtPlan, '-', '') >= ?",
         {"1", "20130101"}},
        {"SRU filed between dates",
         [](R& r) {
             r.setNumber(R::sruLamnad, 2);
             r.setNumber(R::sruLamnadAllNone, 1);
             r.setText(R::sruLamnadStartDate, "20130101");
             r.setText(R::sruLamnadStopDate, "20130131");
         },
         "AND APPDATA.SruLamnad = ? AND REPLACE(APPDATA.DatumSRULamnad, '-', '') >= ? AND "
         "REPLACE(APPDATA.DatumSRULamnad, '-', '') <= ?",
         {"1", "20130101", "20130131"}},
        {"SRU dates need both ends",
         [](R& r) {
             r.setNumber(R::sruLamnadAllNone, 1);
             r.setText(R::sruLamnadStartDate, "20130101");
         },
         nullptr,
         {}},
        {"declaration period", [](R& r) { r.setNumber(R::ExtraNum1, 2); }, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These columns read BASINFO alone, so APPDATA in the text can come only from the
        // selection.
        CFlikInstRec row = tabWithColumns({1, 3});
        c.set(row);
        const CTabSettings settings = tabSettingsFromRow(row, SqlDialect::SQLite);
        const CRegisterStatement st = buildRegisterStatement(settings, SqlDialect::SQLite);
        // The null case must leave the loop here, since the expected text below dereferences the
        // fragment.
        if (!c.fragment) {
            EXPECT_FALSE(settings.selectionActive);
            EXPECT_FALSE(st.text.contains("APPDATA"));
            continue;
        }
        EXPECT_TRUE(settings.selectionActive);
        const RWCString join = "FROM BASINFO, APPDATA WHERE (BASINFO.PersonalNo = APPDATA.PersonalNo)";
        // The expected piece reaches from FROM to ORDER BY, so an extra condition fails as well.
        // The join stands there even for a city or birth date selection, which leaves out clients
        // without program rows.
        const RWCString expected = *c.fragment ? join + " " + c.fragment + " ORDER BY" : join + " ORDER BY";
        EXPECT_TRUE(st.text.contains(expected)) << st.text.std();
        EXPECT_EQ(texts(st.values), c.values);
    }
    // A chosen column without a text is headed by its name; a text of its own stays, and a column
    // without a choice has none.
    CFlikInstRec headed = tabWithColumns({1, 3, 7, 0});
    headed.setText(CFlikInstRec::column2Text, "Kund");
    // A text of blanks counts as no text, so the third column gets the name of choice 7.
    headed.setText(CFlikInstRec::column3Text, " ");
    const CTabSettings headings = tabSettingsFromRow(headed, SqlDialect::SQLite);
    EXPECT_EQ(headings.columnTexts[0], tabdef::codeToText(tabdef::kColumnKind, 1));
    // The comparison above would also hold if both sides were empty, so the name is checked to
    // exist.
    EXPECT_FALSE(headings.columnTexts[0].isNull());
    EXPECT_EQ(headings.columnTexts[1], "Kund");
    EXPECT_EQ(headings.columnTexts[2], tabdef::codeToText(tabdef::kColumnKind, 7));
    EXPECT_EQ(headings.columnTexts[3], "");
    // A new tab selects everything.
    EXPECT_FALSE(tabSettingsFromRow(CFlikInstRec(), SqlDialect::SQLite).selectionActive);
    // The server's LIKE tells letter case apart: the city is matched without it there.
    CFlikInstRec city = tabWithColumns({1, 3});
    city.setText(CFlikInstRec::city, "sto");
    // SQLite's LIKE already ignores case for ASCII letters, which is why the cases above expect
    // plain LIKE.
    EXPECT_TRUE(statementOf(city, SqlDialect::PostgreSQL).text.contains("AND BASINFO.City ILIKE ?"));
}
