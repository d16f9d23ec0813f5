/*
 * Checks how CRvForm translates between the texts of the choices, their codes and the database
 * columns behind them. The tests keep tables of inputs with their expected results and loop over
 * them, calling a static function on each row, so a new case is a new row. They share no state and
 * may run in any order. Near misses stand beside the known values because the fallback is part of
 * the result that callers get.
 */
#include "reports/CRvForm.h"

#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

template <class Code> struct Choice {
    RWCString text;
    Code code;
};

TEST(ChoiceCodes, StatusChoicesTextsAndDateColumns) {
    // Several wordings lead to one code: "Klara deklarationer", "Klar" and "Klara bokslut" all
    // give 1. The fallback 63 is 1 + 2 + 4 + 8 + 16 + 32, so the bit of 256 is not in it.
    const std::vector<Choice<std::int32_t>> choices = {
        {"Ej påbörjade deklarationer"_cp, 32},
        {"Ej Påbörjad"_cp, 32},
        {"Ej påbörjade bokslut"_cp, 32},
        {"Påbörjade deklarationer"_cp, 0},
        {"Påbörjad"_cp, 0},
        {"Påbörjade bokslut"_cp, 0},
        {"Klara deklarationer", 1},
        {"Klar", 1},
        {"Klara bokslut", 1},
        {"Klara deklarationer hos klient", 2},
        {"Hos klient", 2},
        {"Klara underskrivna deklarationer", 4},
        {"Underskriven", 4},
        {"Klara lämnade till skattemyndighet"_cp, 8},
        {"Lämnad till SKV"_cp, 8},
        {"SRU lämnad"_cp, 16},
        {"ÅR inlämnad"_cp, 256},
        {"Alla deklarationer", 63},
        {"Alla bokslut", 63},
        // Exact comparison: another case or text is "all".
        {"klar", 63},
        {"Klar ", 63},
        {"", 63},
    };
    for (const auto& c : choices) {
        EXPECT_EQ(CRvForm::statusTextToCode(c.text), c.code) << c.text;
    }
    struct Status {
        std::int32_t code;
        RWCString text;
        RWCString dateColumn;
    };
    // The way back is not the inverse: code 1 reads "Färdig", which is no text of the table above,
    // and 16 falls back to "Påbörjad" although it has a date column of its own. Code 5 is 1 + 4
    // but is not split into its parts.
    const std::vector<Status> statuses = {
        {32, "Ej Påbörjad"_cp, "APPDATA.DatumEjPaborjad"},
        {0, "Påbörjad"_cp, "APPDATA.DatumPaborjad"},
        {1, "Färdig"_cp, "APPDATA.DatumFardig"},
        {2, "Hos klient", "APPDATA.DatumHosKlient"},
        {4, "Underskriven", "APPDATA.DatumUnderskriven"},
        {8, "Lämnad till SKV"_cp, "APPDATA.DatumLamnadTillSKM"},
        {16, "Påbörjad"_cp, "APPDATA.DatumSRULamnad"},
        {256, "Påbörjad"_cp, ""},
        {63, "Påbörjad"_cp, ""},
        {5, "Påbörjad"_cp, ""},
    };
    for (const auto& s : statuses) {
        EXPECT_EQ(CRvForm::statusCodeToText(s.code), s.text) << s.code;
        EXPECT_EQ(CRvForm::statusDateColumn(s.code), s.dateColumn) << s.code;
    }
}

TEST(ChoiceCodes, DeferralProgramPageAndYesNoChoices) {
    // The fallback is 4, the code of "Alla", and "enligt plan" gets it instead of 1 because letter
    // case counts. Both kinds together have the code 8, not the sum 3.
    const std::vector<Choice<std::int32_t>> deferrals = {
        {"Inget anstånd"_cp, 0},
        {"Enligt plan", 1},
        {"Individuellt", 2},
        {"Individuellt & Enligt plan", 8},
        {"Alla", 4},
        {"enligt plan", 4},
        {"", 4},
    };
    for (const auto& c : deferrals) {
        EXPECT_EQ(CRvForm::anstandTextToCode(c.text), c.code) << c.text;
    }
    EXPECT_EQ(CRvForm::anstandDateColumn(1), "APPDATA.AnstandsDatumEnligtPlan");
    EXPECT_EQ(CRvForm::anstandDateColumn(2), "APPDATA.AnstandsDatumIndividuellt");
    // Code 8 covers both kinds of deferral, yet it gives no date column, as a single one could not
    // serve both.
    for (const std::int32_t code : {0, 4, 8, 3}) {
        EXPECT_EQ(CRvForm::anstandDateColumn(code), "") << code;
    }

    const std::vector<Choice<RWCString>> programs = {
        {"Kelmo Skatt", "fjalor"},
        {"Kelmo Bokslut", "sendk"},
        {"Sendrik", "sendk"},
        {"kelmo bokslut", "fjalor"},
        {"", "fjalor"},
    };
    for (const auto& c : programs) {
        EXPECT_EQ(CRvForm::programTextToProgramName(c.text), c.code) << c.text;
    }
    // The pages do not follow the program names: "Sendrik" shares its program name with "Kelmo
    // Bokslut" but gets 752, the page that unknown texts get too.
    const std::vector<Choice<std::int32_t>> pages = {
        {"Generell kommentar", 752},
        {"Kelmo Skatt", 753},
        {"Kelmo Bokslut", 755},
        {"Sendrik", 752},
        {"", 752},
    };
    for (const auto& c : pages) {
        EXPECT_EQ(CRvForm::programChoiceToDialogPage(c.text), c.code) << c.text;
    }
    EXPECT_EQ(CRvForm::yesNoText(1), "Ja");
    EXPECT_EQ(CRvForm::yesNoText(0), "Nej");
    EXPECT_EQ(CRvForm::yesNoText(2), "Nej");
}

TEST(ChoiceCodes, SortChoices) {
    // The second argument of sortTextToCode is what an unknown text gives back. The loop passes 7,
    // which is no known text's code in this table, so the last two rows cannot match by chance.
    const std::vector<Choice<std::int32_t>> sorts = {
        {"Organisationsnummer", 0},
        {"Kundnummer som siffror", 1},
        {"Kundnr som siffror", 1},
        {"Namn", 2},
        {"Handläggare"_cp, 4},
        {"Kundnummer som text", 16},
        {"Kundnr som text", 16},
        {"Status", 32},
        {"Anstånd"_cp, 64},
        {"Lämnas via sru"_cp, 128},
        {"Huvudblankett", 256},
        {"namn", 7},
        {"", 7},
    };
    for (const auto& c : sorts) {
        EXPECT_EQ(CRvForm::sortTextToCode(c.text, 7), c.code) << c.text;
    }
}

TEST(ChoiceCodes, ClientListColumnChoices) {
    struct Column {
        std::int32_t code;
        // first and second are bare column names, second being empty where one column is enough;
        // columns holds the same columns with their table, joined by a comma and a space as for
        // code 5.
        RWCString first, second, columns;
        std::int32_t appdata, anstand;
    };
    // Codes 7 and 15 give the same column, as do 16 and 24, and 41 and 44; 0 and 46 give none. For
    // 26 the bare and the qualified name differ in the case of their first letter.
    const std::vector<Column> columns = {
        {1, "PersonalNo", "", "BASINFO.PersonalNo", 0, 0},
        {2, "CustomNo", "", "BASINFO.CustomNo", 0, 0},
        {3, "Name", "", "BASINFO.Name", 0, 0},
        {4, "StreetAddress", "", "BASINFO.StreetAddress", 0, 0},
        {5, "ZipCode", "City", "BASINFO.ZipCode, BASINFO.City", 0, 0},
        {6, "TelephoneNo", "TelephoneNoArb", "BASINFO.TelephoneNo, BASINFO.TelephoneNoArb", 0, 0},
        {7, "Handlaggare", "", "APPDATA.Handlaggare", 1, 0},
        {15, "Handlaggare", "", "APPDATA.Handlaggare", 1, 0},
        {16, "Status", "", "APPDATA.Status", 1, 0},
        {24, "Status", "", "APPDATA.Status", 1, 0},
        {25, "Anstand", "", "APPDATA.Anstand", 1, 0},
        {26, "LamnasViaSru", "", "APPDATA.lamnasViaSru", 1, 0},
        {27, "Date", "", "ANSTAND.Date", 0, 1},
        {28, "ExtraText12", "", "BASINFO.ExtraText12", 0, 0},
        {29, "Sate", "", "BASINFO.Sate", 0, 0},
        {30, "ExtraText6", "", "BASINFO.ExtraText6", 0, 0},
        {31, "ExtraText7", "", "BASINFO.ExtraText7", 0, 0},
        {32, "ExtraText10", "", "BASINFO.ExtraText10", 0, 0},
        {33, "ExtraText11", "", "BASINFO.ExtraText11", 0, 0},
        {34, "branch", "", "BASINFO.branch", 0, 0},
        {35, "speciellalagar", "", "BASINFO.speciellalagar", 0, 0},
        {36, "uppdragsavtalunderskrivet", "", "BASINFO.uppdragsavtalunderskrivet", 0, 0},
        {37, "evreviderat", "", "BASINFO.evreviderat", 0, 0},
        {38, "ExtraText15", "", "BASINFO.ExtraText15", 0, 0},
        {39, "ExtraText14", "", "BASINFO.ExtraText14", 0, 0},
        {40, "SruLamnad", "", "APPDATA.SruLamnad", 1, 0},
        {41, "Rakenskapsar", "", "APPDATA.Rakenskapsar", 1, 0},
        {44, "Rakenskapsar", "", "APPDATA.Rakenskapsar", 1, 0},
        {45, "Deklarationsombud", "", "APPDATA.Deklarationsombud", 1, 0},
        {0, "", "", "", 0, 0},
        {46, "", "", "", 0, 0},
    };
    for (const Column& c : columns) {
        // The old texts show that both names are overwritten on each call: code 1 must empty
        // second, and code 0 must empty both.
        RWCString first = "old", second = "old";
        std::int32_t appdata = 0, anstand = 0;
        EXPECT_EQ(CRvForm::columnChoiceToColumns(c.code, first, second, appdata, anstand), c.columns)
            << c.code;
        EXPECT_EQ(first, c.first) << c.code;
        EXPECT_EQ(second, c.second) << c.code;
        EXPECT_EQ(appdata, c.appdata) << c.code;
        EXPECT_EQ(anstand, c.anstand) << c.code;
    }
    // The flags of one query's columns accumulate: none is cleared again.
    RWCString first, second;
    std::int32_t appdata = 0, anstand = 0;
    // Code 7 sets appdata and 27 sets anstand; 3, 0 and 46 come after them because they set
    // neither flag and would reveal a reset.
    for (const std::int32_t code : {7, 27, 3, 0, 46}) {
        CRvForm::columnChoiceToColumns(code, first, second, appdata, anstand);
    }
    EXPECT_EQ(appdata, 1);
    EXPECT_EQ(anstand, 1);
}

TEST(ChoiceCodes, MonthTextsAndPeriods) {
    // One function converts both ways, so each pair is checked from both sides. The first and last
    // rows are the ends of the accepted range: "Dec 2011" and "Jan 2016" below already give an
    // empty text.
    const std::vector<std::pair<RWCString, RWCString>> months = {
        {"Jan 2012", "201201"},
        {"Maj 2013", "201305"},
        {"Okt 2014", "201410"},
        {"Dec 2015", "201512"},
    };
    for (const auto& [text, period] : months) {
        EXPECT_EQ(CRvForm::monthTextToPeriod(text), period) << text;
        EXPECT_EQ(CRvForm::monthTextToPeriod(period), text) << period;
    }
    for (const RWCString text :
         {"Jan 2016", "201601", "Dec 2011", "201112", "maj 2013", "May 2013", "2013-05", ""}) {
        EXPECT_EQ(CRvForm::monthTextToPeriod(text), "") << text;
    }
}

TEST(ChoiceCodes, OneMonthEarlier) {
    // The day is kept where the earlier month has it and is otherwise cut to that month's last
    // day: 20130331 would be 31 February and becomes 2013-02-28. A month's end is not carried
    // over, so 20130228 gives 2013-01-28. The result has hyphens whether or not the input had
    // them.
    const std::vector<std::pair<RWCString, RWCString>> dates = {
        {"20130331", "2013-02-28"},
        {"20120329", "2012-02-29"},
        {"20120331", "2012-02-29"},
        {"20000330", "2000-02-29"},
        {"21000331", "2100-02-28"},
        {"20130329", "2013-02-28"},
        {"2013-03-30", "2013-02-28"},
        {"20130115", "2012-12-15"},
        {"20130531", "2013-04-30"},
        {"20130831", "2013-07-31"},
        {"20131231", "2013-11-30"},
        {"20131031", "2013-09-30"},
        {"20130228", "2013-01-28"},
        {"", ""},
        {"2013-3-31", ""},
        {"abcdefgh", ""},
    };
    for (const auto& [date, earlier] : dates) {
        EXPECT_EQ(CRvForm::oneMonthEarlier(date), earlier) << date;
    }
}

} // namespace
