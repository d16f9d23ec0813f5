// The codes behind the choice texts of the reports: status, deferral, sort, program, client-list
// columns and month periods.

#include "reports/CRvForm.h"

#include "core/Dates.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "core/SwedishText.h"
#include "platform/rw/cp1252Literal.h"

namespace {

// One row of a lookup table. The text is a bare pointer and must refer to storage that outlives
// the table, as the literals below do. The code is a number or, in kProgramChoices, another
// string.
template <class Code> struct CTextCode {
    const char* text;
    Code code;
};

// Searches from the top, so the first row wins if a text occurs twice. N is deduced from the
// array, so rows can be added without touching the callers. No table here holds an empty text, so
// an empty choice ends at `otherwise` like an unknown one.
template <class Code, std::size_t N>
Code codeOf(const CTextCode<Code> (&table)[N], const RWCString& text, Code otherwise) {
    for (const auto& entry : table) {
        if (text == entry.text) {
            return entry.code;
        }
    }
    return otherwise;
}

// The reverse search, by code. The first row with the code decides, so a table used here should
// hold each code once. kStatusChoices could not serve: code 1 would always read "Klara
// deklarationer".
template <class Code, std::size_t N>
const char* textOf(const CTextCode<Code> (&table)[N], Code code, const char* otherwise) {
    for (const auto& entry : table) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return otherwise;
}

// Equals 1 + 2 + 4 + 8 + 16 + 32. Neither 0 (started) nor 256 shows up in it as a bit.
constexpr std::int32_t kAllStatuses = 63;
// A code of its own, not a sum of bits: plan is 1, individual is 2, and both together is 8 rather
// than 3.
constexpr std::int32_t kAllDeferrals = 4;

// Several wordings share one code, so this table is read from text to code only. Texts with
// letters outside ASCII carry _cp so that their bytes are those of the Windows code page; the
// comparison is by bytes, so a row without it could fail to match.
constexpr CTextCode<std::int32_t> kStatusChoices[] = {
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
    {"Alla deklarationer", kAllStatuses},
    {"Alla bokslut", kAllStatuses},
};

// Code 0 has no row here; its text is the fallback in statusCodeToText.
constexpr CTextCode<std::int32_t> kStatusTexts[] = {
    {"Ej Påbörjad"_cp, 32}, {"Färdig"_cp, 1},          {"Hos klient", 2},
    {"Underskriven", 4},    {"Lämnad till SKV"_cp, 8},
};

constexpr CTextCode<std::int32_t> kStatusDateColumns[] = {
    {"APPDATA.DatumEjPaborjad", 32}, {"APPDATA.DatumPaborjad", 0},     {"APPDATA.DatumFardig", 1},
    {"APPDATA.DatumHosKlient", 2},   {"APPDATA.DatumUnderskriven", 4}, {"APPDATA.DatumLamnadTillSKM", 8},
    {"APPDATA.DatumSRULamnad", 16},
};

constexpr CTextCode<std::int32_t> kDeferralChoices[] = {
    {"Inget anstånd"_cp, 0},           {"Enligt plan", 1},      {"Individuellt", 2},
    {"Individuellt & Enligt plan", 8}, {"Alla", kAllDeferrals},
};

// Codes 0, 4 and 8 have no row, so anstandDateColumn answers "" for them, and a caller must not
// put that into a query as a column name.
constexpr CTextCode<std::int32_t> kDeferralDateColumns[] = {
    {"APPDATA.AnstandsDatumEnligtPlan", 1},
    {"APPDATA.AnstandsDatumIndividuellt", 2},
};

// The long and the short spelling of the customer number choices lead to the same code, so a list
// may use either.
constexpr CTextCode<std::int32_t> kSortChoices[] = {
    {"Organisationsnummer", 0}, {"Kundnummer som siffror", 1}, {"Kundnr som siffror", 1}, {"Namn", 2},
    {"Handläggare"_cp, 4},      {"Kundnummer som text", 16},   {"Kundnr som text", 16},   {"Status", 32},
    {"Anstånd"_cp, 64},         {"Lämnas via sru"_cp, 128},    {"Huvudblankett", 256},
};

constexpr CTextCode<const char*> kProgramChoices[] = {
    {"Kelmo Skatt", "fjalor"},
    {"Kelmo Bokslut", "sendk"},
    {"Sendrik", "sendk"},
};

constexpr CTextCode<std::int32_t> kDialogPages[] = {
    {"Generell kommentar", 752},
    {"Kelmo Skatt", 753},
    {"Kelmo Bokslut", 755},
};

// A client-list column choice: the field names the caller reads, the select-list text, and
// whether the APPDATA rows (A) or the deferral table (N) must be joined.
struct CColumnChoice {
    // The range includes both ends. The ranges in the table do not overlap, so the order of the
    // rows does not affect the result; a new row must keep it that way.
    std::int32_t first;
    std::int32_t last;
    const char* firstName;
    // An empty text, not a null pointer, when the choice has a single column, because it is
    // assigned to a string as it stands.
    const char* secondName;
    // Holds no comma at either end, so whoever joins several choices supplies the separators
    // between them.
    const char* columns;
    bool appdata;
    bool anstand;
};

// clang-format off
constexpr CColumnChoice kColumnChoices[] = {
    {1, 1,   "PersonalNo",                "",               "BASINFO.PersonalNo",                         false, false},
    {2, 2,   "CustomNo",                  "",               "BASINFO.CustomNo",                           false, false},
    {3, 3,   "Name",                      "",               "BASINFO.Name",                               false, false},
    {4, 4,   "StreetAddress",             "",               "BASINFO.StreetAddress",                      false, false},
    {5, 5,   "ZipCode",                   "City",           "BASINFO.ZipCode, BASINFO.City",              false, false},
    {6, 6,   "TelephoneNo",               "TelephoneNoArb", "BASINFO.TelephoneNo, BASINFO.TelephoneNoArb", false, false},
    {7, 15,  "Handlaggare",               "",               "APPDATA.Handlaggare",                        true,  false},
    {16, 24, "Status",                    "",               "APPDATA.Status",                             true,  false},
    {25, 25, "Anstand",                   "",               "APPDATA.Anstand",                            true,  false},
    {26, 26, "LamnasViaSru",              "",               "APPDATA.lamnasViaSru",                       true,  false},
    {27, 27, "Date",                      "",               "ANSTAND.Date",                               false, true},
    {28, 28, "ExtraText12",               "",               "BASINFO.ExtraText12",                        false, false},
    {29, 29, "Sate",                      "",               "BASINFO.Sate",                               false, false},
    {30, 30, "ExtraText6",                "",               "BASINFO.ExtraText6",                         false, false},
    {31, 31, "ExtraText7",                "",               "BASINFO.ExtraText7",                         false, false},
    {32, 32, "ExtraText10",               "",               "BASINFO.ExtraText10",                        false, false},
    {33, 33, "ExtraText11",               "",               "BASINFO.ExtraText11",                        false, false},
    {34, 34, "branch",                    "",               "BASINFO.branch",                             false, false},
    {35, 35, "speciellalagar",            "",               "BASINFO.speciellalagar",                     false, false},
    {36, 36, "uppdragsavtalunderskrivet", "",               "BASINFO.uppdragsavtalunderskrivet",          false, false},
    {37, 37, "evreviderat",               "",               "BASINFO.evreviderat",                        false, false},
    {38, 38, "ExtraText15",               "",               "BASINFO.ExtraText15",                        false, false},
    {39, 39, "ExtraText14",               "",               "BASINFO.ExtraText14",                        false, false},
    {40, 40, "SruLamnad",                 "",               "APPDATA.SruLamnad",                          true,  false},
    {41, 44, "Rakenskapsar",              "",               "APPDATA.Rakenskapsar",                       true,  false},
    {45, 45, "Deklarationsombud",         "",               "APPDATA.Deklarationsombud",                  true,  false},
};
// clang-format on

// The first and the last year of the month periods: the year before the edition's to two years
// after it.
std::int32_t firstPeriodYear() {
    // With a program year of 2012 the periods run from 2011 to 2014, four years or 48 months.
    return stringToInt(kProgramYear) - 1;
}
std::int32_t lastPeriodYear() {
    return stringToInt(kProgramYear) + 2;
}

bool allDigits(const RWCString& text) {
    for (std::size_t i = 0; i < text.length(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    // An empty text passes the loop untouched and must not count as digits.
    return !text.isNull();
}

} // namespace

std::int32_t CRvForm::statusTextToCode(const RWCString& text) {
    return codeOf(kStatusChoices, text, kAllStatuses);
}

RWCString CRvForm::statusCodeToText(std::int32_t code) {
    // The fallback serves code 0, and every other code without a row reads the same: 16, 63 and
    // 256 also give "Påbörjad".
    return textOf(kStatusTexts, code, "Påbörjad"_cp);
}

RWCString CRvForm::statusDateColumn(std::int32_t code) {
    return textOf(kStatusDateColumns, code, "");
}

std::int32_t CRvForm::anstandTextToCode(const RWCString& text) {
    return codeOf(kDeferralChoices, text, kAllDeferrals);
}

RWCString CRvForm::anstandDateColumn(std::int32_t code) {
    return textOf(kDeferralDateColumns, code, "");
}

RWCString CRvForm::yesNoText(std::int32_t value) {
    // Only exactly 1 is yes; any other non-zero value, such as 2 or -1, reads "Nej".
    return value == 1 ? "Ja" : "Nej";
}

RWCString CRvForm::programTextToProgramName(const RWCString& text) {
    return codeOf<const char*>(kProgramChoices, text, "fjalor");
}

std::int32_t CRvForm::programChoiceToDialogPage(const RWCString& text) {
    return codeOf(kDialogPages, text, 752);
}

std::int32_t CRvForm::sortTextToCode(const RWCString& text, std::int32_t defaultCode) {
    return codeOf(kSortChoices, text, defaultCode);
}

RWCString CRvForm::getOrderBy(const RWCString& sortText, std::int32_t defaultCode) {
    // An unknown sort text does not drop the order: it becomes the default code first, and that
    // code selects the expression.
    return buildOrderBy(sortTextToCode(sortText, defaultCode), true);
}

RWCString CRvForm::columnChoiceToColumns(std::int32_t code, RWCString& first, RWCString& second,
                                         std::int32_t& needsAppdata, std::int32_t& needsAnstand) {
    // Cleared before the search, so that a code outside the table cannot leave the names of the
    // previous column with a caller that reuses its strings.
    first = RWCString();
    second = RWCString();
    for (const CColumnChoice& choice : kColumnChoices) {
        // Code 9 falls in the row 7 to 15 and gives "Handlaggare"; code 5 gives "ZipCode" and
        // "City" with both columns in one text.
        if (code >= choice.first && code <= choice.last) {
            first = choice.firstName;
            second = choice.secondName;
            // The flags are never reset here, so the caller must zero them before the first column
            // of a query.
            if (choice.appdata) {
                needsAppdata = 1;
            }
            if (choice.anstand) {
                needsAnstand = 1;
            }
            return choice.columns;
        }
    }
    return RWCString();
}

RWCString CRvForm::monthTextToPeriod(const RWCString& text) {
    // Builds both spellings of each month and compares the text with them, so one function
    // converts in both directions and nothing needs to be parsed. A month outside the years
    // covered finds no match.
    for (std::int32_t year = firstPeriodYear(); year <= lastPeriodYear(); ++year) {
        for (int month = 1; month <= 12; ++month) {
            const RWCString monthText = monthAbbreviation(month) + " " + intToString(year);
            RWCString period = intToString(month);
            // The zero keeps the period six characters long: month 5 of 2013 becomes "05" and then
            // "201305".
            period = intToString(year) + padLeftZeros(period, 2);
            if (text == monthText) {
                return period;
            }
            if (text == period) {
                return monthText;
            }
        }
    }
    return RWCString();
}

RWCString CRvForm::oneMonthEarlier(const RWCString& date) {
    RWCString digits = date;
    // Dashes are dropped only when they stand in the right places: "2013-05-31" becomes
    // "20130531". Eight bare digits are accepted too, and anything else gives "" below.
    if (digits.length() == 10 && digits[4] == '-' && digits[7] == '-') {
        digits = digits(0, 4) + digits(5, 2) + digits(8, 2);
    }
    if (digits.length() != 8 || !allDigits(digits)) {
        return RWCString();
    }
    int year = 0, month = 0, day = 0;
    splitDate(digits, year, month, day);
    // These are the months whose predecessor has 30 days, so the day is cut while `month` is still
    // the original one: 31 May becomes 30 April. 31 August needs no cut, as July has 31 days.
    if ((month == 5 || month == 7 || month == 10 || month == 12) && day == 31) {
        day = 30;
    }
    // March needs its own branch because February is shorter still. 30 March 2013 gives 28
    // February, and 31 March 2012 gives the 29th. Days up to the 28th take the last branch and
    // stay as they are.
    if (month == 3 && day >= 29 && day <= 31) {
        // The last day of February, 29 in a leap year.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        day = leap ? 29 : 28;
        month = 2;
    } else if (month == 1) {
        // January wraps into December of the year before; the day can stay, since both months have
        // 31 days.
        --year;
        month = 12;
    } else {
        --month;
    }
    return makeDateFromParts(intToString(year), intToString(month), intToString(day), 1);
}
