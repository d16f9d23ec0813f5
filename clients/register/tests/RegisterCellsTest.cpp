// The cells of the register: each format's text, colour and alignment, and the declaration periods.

#include "clients/register/RegisterCells.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

namespace {

// Checks three lookups of the register through tables of input and expected result, with no
// database: formatCell turns one or two values into a cell, cellFormatOf and programOfChoice tell
// what a column choice shows and whose rows it reads, and isInDeclarationPeriod tests a closing
// day. The tables hold the unknown and malformed values next to the ordinary ones, so a change to
// a fallback shows here.
CCellValue v(const char* text) {
    return {text, false};
}
// The same default value as the {} that fills the second place in the table where a format gets
// one value only.
const CCellValue kNull{};

// The rows are filled by position, so a new field or another order here means changing each row of
// the table.
struct CellCase {
    CCellFormat format;
    CCellValue first;
    CCellValue second;
    const char* text;
    zColour colour;
    zCellAlignment alignment;
};

} // namespace

// A null status gives an empty black cell and must not be read as 0, which would show a started
// return in red. An unknown number, such as status 16 or deferral 3, is likewise left blank, while
// YesNo shows Nej for anything tried but 1.
TEST(RegisterCells, EachFormatGivesItsTextColourAndAlignment) {
    using A = zCellAlignment;
    // The space in a pair depends on the second value alone: an empty first one leaves "
    // Stockholm", an empty second one gives "111 22" with nothing after it. A fiscal year must
    // have its full 17 characters; with 16 the cell is empty and centred instead of left. The
    // closing day is the part after the dash, 20131231 of 20130101-20131231, but a text without a
    // dash, 2013, is shown as it is.
    const CellCase cases[] = {
        {CCellFormat::Text, v("Åsa"_cp), {}, "Åsa"_cp, kRegisterBlack, A::Left},
        {CCellFormat::Text, kNull, {}, "", kRegisterBlack, A::Left},
        {CCellFormat::Pair, v("111 22"), v("Stockholm"), "111 22 Stockholm", kRegisterBlack, A::Left},
        {CCellFormat::Pair, v(""), v("Stockholm"), " Stockholm", kRegisterBlack, A::Left},
        {CCellFormat::Pair, v("111 22"), v(""), "111 22", kRegisterBlack, A::Left},
        {CCellFormat::PairWork, v("08-123"), v("08-456"), "08-123 08-456 (arb)", kRegisterBlack, A::Left},
        {CCellFormat::PairWork, v("08-123"), v(""), "08-123", kRegisterBlack, A::Left},
        {CCellFormat::Status, v("32"), {}, "Ej påbörjad"_cp, kRegisterRed, A::Left},
        {CCellFormat::Status, v("0"), {}, "Påbörjad"_cp, kRegisterRed, A::Left},
        {CCellFormat::Status, v("1"), {}, "Klar", kRegisterOrange, A::Left},
        {CCellFormat::Status, v("2"), {}, "Hos klient", kRegisterGreen, A::Left},
        {CCellFormat::Status, v("4"), {}, "Underskriven", kRegisterGreen, A::Left},
        {CCellFormat::Status, v("8"), {}, "Lämnad till SKV"_cp, kRegisterGreen, A::Left},
        {CCellFormat::Status, v("64"), {}, "Kontrollerad", kRegisterGreen, A::Left},
        {CCellFormat::Status, v("256"), {}, "ÅR inlämnad"_cp, kRegisterGreen, A::Left},
        {CCellFormat::Status, v("16"), {}, "", kRegisterBlack, A::Left},
        {CCellFormat::Status, kNull, {}, "", kRegisterBlack, A::Left},
        {CCellFormat::Deferral, v("0"), {}, "Inget anstånd"_cp, kRegisterBlack, A::Left},
        {CCellFormat::Deferral, v("1"), {}, "Enligt plan", kRegisterBlack, A::Left},
        {CCellFormat::Deferral, v("2"), {}, "Individuellt", kRegisterBlack, A::Left},
        {CCellFormat::Deferral, v("3"), {}, "", kRegisterBlack, A::Left},
        {CCellFormat::YesNo, v("1"), {}, "Ja", kRegisterBlue, A::Centre},
        {CCellFormat::YesNo, v("0"), {}, "Nej", kRegisterBlack, A::Centre},
        {CCellFormat::YesNo, v("2"), {}, "Nej", kRegisterBlack, A::Centre},
        {CCellFormat::TextOrNull, kNull, {}, "", kRegisterBlack, A::Left},
        {CCellFormat::TextOrNull, v("2013-05-02"), {}, "2013-05-02", kRegisterBlack, A::Left},
        {CCellFormat::FiscalYear, v("20130101-20131231"), {}, "20130101-20131231", kRegisterBlack, A::Left},
        {CCellFormat::FiscalYear, v("20130101-2013123"), {}, "", kRegisterBlack, A::Centre},
        {CCellFormat::ClosingDay, v("20130101-20131231"), {}, "20131231", kRegisterBlack, A::Centre},
        {CCellFormat::ClosingDay, v("2013"), {}, "2013", kRegisterBlack, A::Centre},
        {CCellFormat::AgentMark, v("1"), {}, "Ja", kRegisterBlack, A::Centre},
        {CCellFormat::AgentMark, v("0"), {}, "", kRegisterBlack, A::Centre},
        {CCellFormat::Empty, v("x"), {}, "", kRegisterBlack, A::Left},
    };
    for (const CellCase& c : cases) {
        // The expectations below do not say which row they belong to, so the trace gives its two
        // values.
        SCOPED_TRACE(c.first.text.std() + " / " + c.second.text.std());
        const CRegisterCell cell = formatCell(c.format, c.first, c.second);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.textColour, c.colour);
        EXPECT_EQ(cell.alignment, c.alignment);
    }
}

TEST(RegisterCells, ChoicesHaveTheirFormatsAndPrograms) {
    // Choices 0, 46 and -1 give Empty, so a stored number outside the known choices still has a
    // format.
    const std::pair<int, CCellFormat> formats[] = {
        {0, CCellFormat::Empty},       {1, CCellFormat::Text},       {5, CCellFormat::Pair},
        {6, CCellFormat::PairWork},    {15, CCellFormat::Text},      {19, CCellFormat::Status},
        {25, CCellFormat::Deferral},   {26, CCellFormat::YesNo},     {27, CCellFormat::TextOrNull},
        {39, CCellFormat::Text},       {40, CCellFormat::YesNo},     {42, CCellFormat::FiscalYear},
        {43, CCellFormat::ClosingDay}, {45, CCellFormat::AgentMark}, {46, CCellFormat::Empty},
        {-1, CCellFormat::Empty},
    };
    for (const auto& [choice, format] : formats) {
        EXPECT_EQ(cellFormatOf(choice), format) << choice;
    }
    // An empty program has two meanings: choice 3 needs no program row, while 9 and 18 read the
    // rows of every program. Staff, status and closing day each have choices for several programs,
    // as 43 for fjalor and 44 for sendk.
    const std::pair<int, const char*> programs[] = {
        {7, "fjalor"},  {8, "morlit"},  {9, ""},        {11, "sendk"},  {12, "tavk"},   {13, "tolvar"},
        {14, "kvorny"}, {15, "pellum"}, {16, "fjalor"}, {18, ""},       {20, "sendk"},  {24, "pellum"},
        {25, "fjalor"}, {26, "fjalor"}, {27, ""},       {40, "fjalor"}, {41, "fjalor"}, {42, "sendk"},
        {43, "fjalor"}, {44, "sendk"},  {45, "fjalor"}, {3, ""},
    };
    for (const auto& [choice, program] : programs) {
        EXPECT_EQ(programOfChoice(choice), program) << choice;
    }
}

TEST(RegisterCells, DeclarationPeriodsKeepTheirClosingDaysBothEndsIncluded) {
    struct Case {
        int period;
        const char* date;
        bool in;
    };
    // The periods are 1 for January to April, 2 for May and June, 4 for July and August, and 8 for
    // September to December; 20130430 is still in 1 and 20130501 already in 2. The numbers are not
    // combined as bits: 3 takes 15 March but not 15 June. Period 0 sets no limit and accepts even
    // "" and "x", while period 1 refuses an empty date.
    const Case cases[] = {
        {1, "20130101", true},    {1, "20130430", true},  {1, "20130501", false}, {1, "20131231", false},
        {2, "20130501", true},    {2, "20130630", true},  {2, "20130701", false}, {4, "20130701", true},
        {4, "20130831", true},    {4, "20130901", false}, {8, "20130901", true},  {8, "20131231", true},
        {8, "20130430", false},   {3, "20130315", true},  {3, "20130615", false}, {1, "", false},
        {1, "2013-12-31", false}, {0, "", true},          {0, "x", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isInDeclarationPeriod(c.period, c.date), c.in) << c.period << " " << c.date;
    }
}
