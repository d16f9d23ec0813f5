#include "framework/export/SpreadsheetLayouts.h"

#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <array>
#include <initializer_list>

const char* const kSpreadsheetTitleBlock = "¤ Arial##180##0##0##700##0##0##0##leftUp##0##"_cp;
const char* const kSpreadsheetHeaderBlock = "¤ Arial##90##0##0##700##0##0##0##leftUp##0##"_cp;

namespace {

// The text fields of the address and comment lists: Arial 9 point, normal weight, top left.
const char* const kListTextBlock = "¤ Arial##90##0##0##0##0##0##0##leftUp##0##"_cp;

// How the rows of a report's copies run.
enum class RowRule {
    List,    // 9 + (n - 2) / 10, rounded down, and 33 rows per copy
    Archive, // 9 + n / 10, and 35 rows per copy
    Table,   // 8 + n / 10, and 33 rows per copy
    Staff,   // n / 15 + 4, and 33 rows per copy
};

// A field with a place of its own; list reports write it on their first copy only, unless it is
// written on every copy.
struct FixedPlace {
    int field;
    int row;
    int column;
    bool everyCopy;
};

struct FieldRange {
    int first;
    int last;
};

// The format block a report's text fields are styled with in their cells.
enum class TextBlock {
    None, // none: the cell's style has no font of its own
    List, // the list text block, for every field but the title (1) and the count (500)
};

struct Layout {
    int form;
    const char* sheet;
    RowRule rows;
    // The column of each last digit of the field number (0: not exported); unused for report 120.
    std::array<int, 10> columnOfDigit;
    TextBlock text;
    // Fields that are not exported, besides the digits without a column; fixed places are excepted.
    std::initializer_list<int> excluded;
    std::initializer_list<FieldRange> excludedRanges;
    std::initializer_list<FixedPlace> fixed;
};

// The columns of the last digits 0 to 9 of a field number, a digit each (0: not exported); a
// character that is no digit does not compile.
consteval std::array<int, 10> columns(const char (&digits)[11]) {
    std::array<int, 10> result{};
    for (std::size_t i = 0; i < result.size(); ++i) {
        if (digits[i] < '0' || digits[i] > '9') {
            throw "a column is one digit";
        }
        result[i] = digits[i] - '0';
    }
    return result;
}

constexpr bool kFirst = false; // a fixed place of the first copy only
constexpr bool kEvery = true;  // a fixed place on every copy

// The worksheet of each report that can be exported, a line a report: its name, how its rows run,
// the columns by last digit, its text format, the fields not exported and the fixed places.
// clang-format off
const Layout kLayouts[] = {
    {120, "Handläggare"_cp,         RowRule::Staff,   {},                    TextBlock::None, {},         {{400, 421}}, {{500, 27, 2, kEvery}}},
    {130, "Anstånd"_cp,             RowRule::List,    columns("6700012345"), TextBlock::List, {605, 606}, {},           {{1, 5, 4, kFirst}, {500, 6, 4, kFirst}, {600, 4, 2, kFirst}, {601, 5, 2, kFirst}, {604, 6, 2, kFirst}, {690, 3, 2, kFirst}}},
    {132, "Inlämnade anstånd"_cp,   RowRule::List,    columns("0000001230"), TextBlock::List, {},         {},           {{1, 5, 2, kFirst}, {500, 6, 2, kFirst}, {602, 4, 2, kFirst}, {690, 3, 2, kFirst}}},
    {133, "Arkiverade klienter",    RowRule::Archive, columns("0000012345"), TextBlock::None, {},         {},           {{1, 4, 2, kFirst}, {500, 5, 2, kFirst}, {690, 3, 2, kFirst}}},
    {136, "Statusrapport dekl",     RowRule::List,    columns("0000012345"), TextBlock::None, {},         {},           {{1, 5, 4, kFirst}, {500, 6, 4, kFirst}, {601, 5, 2, kFirst}, {602, 6, 2, kFirst}, {690, 3, 2, kFirst}}},
    {137, "Statusrapport bokslut",  RowRule::List,    columns("5000012346"), TextBlock::None, {500, 605}, {},           {{600, 4, 5, kFirst}, {601, 6, 2, kEvery}, {602, 7, 2, kEvery}, {603, 5, 2, kEvery}, {604, 5, 4, kEvery}, {690, 3, 2, kFirst}}},
    {140, "Telefonlista",           RowRule::List,    columns("6000012345"), TextBlock::List, {},         {},           {{1, 5, 4, kFirst}, {500, 6, 4, kFirst}, {600, 4, 2, kFirst}, {601, 5, 2, kFirst}, {602, 6, 2, kFirst}, {690, 3, 2, kFirst}}},
    {145, "Adresslista",            RowRule::List,    columns("0000010234"), TextBlock::List, {},         {},           {{1, 5, 4, kFirst}, {500, 6, 4, kFirst}, {600, 4, 2, kFirst}, {601, 5, 2, kFirst}, {602, 6, 2, kFirst}, {690, 3, 2, kFirst}}},
    {150, "Kommentarer",            RowRule::List,    columns("0000012340"), TextBlock::List, {},         {},           {{1, 5, 4, kFirst}, {500, 6, 4, kFirst}, {600, 4, 2, kFirst}, {601, 5, 2, kFirst}, {602, 6, 2, kFirst}, {690, 3, 2, kFirst}}},
    {160, "Huvudblanketter",        RowRule::List,    columns("5000010342"), TextBlock::None, {},         {},           {{1, 5, 4, kFirst}, {500, 6, 4, kFirst}, {600, 4, 2, kFirst}, {601, 5, 2, kFirst}, {602, 6, 2, kFirst}, {690, 3, 2, kFirst}}},
    {451, "Att-Göra-lista"_cp,      RowRule::Table,   columns("0012345670"), TextBlock::None, {6},        {{339, 999}}, {{1, 3, 2, kEvery}, {2, 4, 2, kEvery}, {3, 6, 2, kEvery}, {4, 6, 3, kEvery}, {5, 6, 4, kEvery}}},
    {452, "Noteringslista",         RowRule::Table,   columns("0010203040"), TextBlock::None, {4, 6},     {{339, 797}}, {{1, 3, 2, kEvery}, {2, 4, 2, kEvery}, {600, 4, 4, kEvery}, {601, 5, 4, kEvery}, {798, 3, 4, kEvery}}},
    {453, "Noteringslista",         RowRule::Table,   columns("0010200030"), TextBlock::None, {},         {{339, 797}}, {{1, 3, 2, kEvery}, {2, 4, 2, kEvery}, {3, 5, 2, kEvery}, {4, 6, 2, kEvery}, {600, 4, 4, kEvery}, {601, 5, 4, kEvery}, {798, 3, 4, kEvery}}},
    {811, "Statusrapport löner"_cp, RowRule::Table,   columns("1230004560"), TextBlock::None, {1},        {{339, 999}}, {{600, 6, 2, kEvery}, {690, 3, 2, kEvery}, {691, 5, 2, kEvery}, {693, 4, 2, kEvery}}},
    {813, "Statusrapport momsdekl", RowRule::Table,   columns("1234560070"), TextBlock::None, {1},        {{339, 999}}, {{600, 6, 2, kEvery}, {690, 3, 2, kEvery}, {691, 5, 2, kEvery}, {693, 4, 2, kEvery}}},
    {814, "Avstämningslista"_cp,    RowRule::Table,   columns("1230004567"), TextBlock::None, {1},        {{340, 999}}, {{605, 6, 2, kEvery}, {610, 4, 2, kEvery}, {611, 5, 2, kEvery}, {617, 3, 2, kEvery}}},
    {816, "Red Moms",               RowRule::Table,   columns("1230604500"), TextBlock::None, {1},        {{338, 999}}, {{15, 6, 2, kEvery}, {610, 3, 2, kEvery}, {611, 4, 2, kEvery}, {612, 5, 2, kEvery}, {613, 6, 2, kEvery}, {614, 6, 4, kEvery}}},
    // A name, but neither headings nor field places: the worksheet's table stays empty.
    {817, "Arbetsgivaravgifter",    RowRule::Table,   {},                    TextBlock::None, {},         {{0, 999}},   {}},
    {818, "Uppdragsanmälan"_cp,     RowRule::Table,   {},                    TextBlock::None, {},         {{0, 999}},   {}},
};
// clang-format on

// The entry of the report whose first page this is; null for any other page key.
template <typename Entry, std::size_t N> const Entry* entryOfPage(const Entry (&entries)[N], int pageKey) {
    if (pageKey % 1000 != 0) {
        return nullptr;
    }
    const int form = pageKey / 1000;
    const Entry* it = std::find_if(std::begin(entries), std::end(entries),
                                   [form](const Entry& entry) { return entry.form == form; });
    return it == std::end(entries) ? nullptr : it;
}

const Layout* layoutOf(int pageKey) {
    return entryOfPage(kLayouts, pageKey);
}

// The field's number on the page, or -1 when the field id is not of the page.
int fieldNumberOn(int pageKey, int fieldId) {
    return fieldId / 1000 == pageKey ? fieldId % 1000 : -1;
}

const FixedPlace* fixedPlaceOf(const Layout& layout, int n) {
    for (const FixedPlace& place : layout.fixed) {
        if (place.field == n) {
            return &place;
        }
    }
    return nullptr;
}

bool isExcluded(const Layout& layout, int n) {
    if (std::find(layout.excluded.begin(), layout.excluded.end(), n) != layout.excluded.end()) {
        return true;
    }
    return std::any_of(layout.excludedRanges.begin(), layout.excludedRanges.end(),
                       [n](const FieldRange& range) { return n >= range.first && n <= range.last; });
}

// Division rounded down, also for a negative dividend.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int columnOfNumber(const Layout& layout, int n) {
    if (layout.rows == RowRule::Staff) {
        static constexpr int kColumnOfRemainder[15] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 8, 0, 0, 0, 0, 0};
        return kColumnOfRemainder[n % 15];
    }
    return layout.columnOfDigit[static_cast<std::size_t>(n % 10)];
}

int rowOfNumber(const Layout& layout, int n, int copy) {
    const int later = copy - 1;
    switch (layout.rows) {
    case RowRule::List:
        return 9 + floorDiv(n - 2, 10) + 33 * later;
    case RowRule::Archive:
        return 9 + n / 10 + 35 * later;
    case RowRule::Table:
        return 8 + n / 10 + 33 * later;
    case RowRule::Staff:
        return n / 15 + 4 + 33 * later;
    }
    return 0;
}

struct HeaderText {
    int row;
    int column;
    const char* text;
};

struct ReportHeader {
    int form;
    const char* title;
    std::initializer_list<HeaderText> cells;
};

// The title and the headings of each report, a line a report, in the order they are written.
// clang-format off
const ReportHeader kHeaders[] = {
    {120, "Sammanställning handläggare"_cp,     {{3, 1, "Namn"}, {26, 1, "Totalt"}, {27, 1, "Datum"}, {3, 2, "Ej Påbörjade"_cp}, {3, 3, "Påbörjade"_cp}, {3, 4, "Färdiga"_cp}, {3, 5, "Hos Dizoro"}, {3, 6, "Underskriven"}, {3, 7, "Lämnad Till SKV"_cp}, {3, 8, "Totalt"}, {3, 9, "SRU-Lämnad"_cp}}},
    {130, "Klientförteckning Anstånd"_cp,       {{3, 1, "Sortering"}, {4, 1, "Handläggare"_cp}, {5, 1, "Status"}, {6, 1, "Anstånd"_cp}, {8, 1, "KundNr"}, {8, 2, "Personnummer"}, {5, 3, "Datum"}, {6, 3, "Tot. antal klienter"}, {8, 3, "Namn"}, {8, 4, "Handläggare"_cp}, {8, 5, "Status"}, {8, 6, "Anstånd"_cp}, {8, 7, "Lämnad via SRU"_cp}}},
    {132, "Inlämnade anstånd"_cp,               {{3, 1, "Sortering"}, {4, 1, "Handläggare"_cp}, {5, 1, "Datum"}, {6, 1, "Tot. antal klienter"}, {8, 1, "Personnummer"}, {8, 2, "Namn"}, {8, 3, "Datum"}}},
    {133, "Arkiverade klienter",                {{3, 1, "Sortering"}, {4, 1, "Datum"}, {5, 1, "Antal"}, {8, 1, "KundNr"}, {8, 2, "Personnummer"}, {8, 3, "Namn"}, {8, 4, "Tidreg"}, {8, 5, "Belopp"}}},
    {136, "Statusrapport deklarationer",        {{3, 1, "Sortering"}, {4, 1, "Program"}, {5, 1, "Handläggare"_cp}, {6, 1, "Status"}, {8, 1, "Kundnr"}, {8, 2, "Personnummer"}, {5, 3, "Datum"}, {6, 3, "Tot antal klienter"}, {8, 3, "Namn"}, {8, 4, "Handläggare"_cp}, {8, 5, "Status"}}},
    // The explanation in row 3, column 4 follows "Sortering" when field 605 is ticked (below).
    {137, "Statusrapport bokslut",              {{3, 1, "Sortering"}, {4, 1, "Program"}, {5, 1, "Visa bokslut fr.o.m"}, {6, 1, "Handläggare"_cp}, {8, 1, "Kundnr"}, {8, 2, "Org.nummer"}, {5, 3, "t.o.m"}, {7, 1, "Status"}, {8, 3, "Namn"}, {8, 4, "Handläggare"_cp}, {8, 5, "Bokslutsmånad"_cp}, {8, 6, "Status"}}},
    {140, "Klientförteckning Telefon"_cp,       {{3, 1, "Sortering"}, {4, 1, "Program"}, {5, 1, "Handläggare"_cp}, {6, 1, "Status"}, {8, 1, "KundNr"}, {8, 2, "Personnummer"}, {5, 3, "Datum"}, {6, 3, "Tot. antal klienter"}, {8, 3, "Namn"}, {8, 4, "Handläggare"_cp}, {8, 5, "Telefon bostad"}, {8, 6, "Telefon arbete"}}},
    {145, "Klientförteckning Adresser"_cp,      {{3, 1, "Sortering"}, {4, 1, "Program"}, {5, 1, "Handläggare"_cp}, {6, 1, "Status"}, {8, 1, "KundNr"}, {8, 2, "Namn"}, {5, 3, "Datum"}, {6, 3, "Tot. antal klienter"}, {8, 3, "Postadress"}, {8, 4, "PostNr och Ort"}}},
    {150, "Klientförteckning Kommentar"_cp,     {{3, 1, "Sortering"}, {4, 1, "Program"}, {5, 1, "Handläggare"_cp}, {6, 1, "Status"}, {8, 1, "KundNr"}, {8, 2, "Personnummer"}, {5, 3, "Datum"}, {6, 3, "Tot. antal klienter"}, {8, 3, "Namn"}, {8, 4, "Kommentar"}}},
    {160, "Klientförteckning Huvudblankett"_cp, {{3, 1, "Sortering"}, {4, 1, "Huvudblankett"}, {5, 1, "Handläggare"_cp}, {6, 1, "Status"}, {8, 1, "KundNr"}, {8, 2, "Handläggare"_cp}, {5, 3, "Datum"}, {6, 3, "Tot. antal klienter"}, {8, 3, "Namn"}, {8, 4, "Huvudblankett"}, {8, 5, "Status"}}},
    {451, "Att-Göra-lista"_cp,                  {{3, 1, "Handläggare"_cp}, {4, 1, "Namn"}, {8, 1, "Datum"}, {8, 2, "Tid"}, {8, 3, "Notering"}, {8, 4, "Ärende"_cp}, {8, 5, "Dizoro"}, {8, 6, "Klardatum"}, {8, 7, "Handläggare"_cp}}},
    {452, "Noteringslista",                     {{3, 1, "Handläggare"_cp}, {4, 1, "Namn"}, {8, 1, "Noteringsdatum"}, {8, 2, "Notering"}, {3, 3, "Visa notering"}, {4, 3, "Visa Fr.o.m"}, {5, 3, "T.o.m"}, {8, 3, "Namn"}, {8, 4, "Handläggare"_cp}}},
    {453, "Noteringslista",                     {{3, 1, "Handläggare"_cp}, {4, 1, "Namn"}, {5, 1, "Personnummer"}, {6, 1, "KundNr"}, {8, 1, "Noteringsdatum"}, {8, 2, "Notering"}, {3, 3, "Visa notering"}, {4, 3, "Visa Fr.o.m"}, {5, 3, "T.o.m"}, {8, 3, "Handläggare"_cp}}},
    {811, "Statusrapport löner"_cp,             {{3, 1, "Sortering"}, {4, 1, "Urval"}, {5, 1, "Handläggare"_cp}, {6, 1, "Skattedekl. dag"}, {8, 1, "Kundnr"}, {8, 2, "Kundnamn"}, {8, 3, "Ansvarig"}, {8, 4, "Underlag från kund"_cp}, {8, 5, "Skattedekl. lämnad"_cp}, {8, 6, "Kommentar"}}},
    {813, "Statusrapport momsdeklarationer",    {{3, 1, "Sortering"}, {4, 1, "Urval"}, {5, 1, "Handläggare"_cp}, {6, 1, "Skattedekl. dag"}, {8, 1, "Kundnr"}, {8, 2, "Kundnamn"}, {8, 3, "Ansvarig"}, {8, 4, "Underlag från kund"_cp}, {8, 5, "Bokföringen klar"_cp}, {8, 6, "Skattedekl. lämnad"_cp}, {8, 7, "Kommentar"}}},
    // Columns 4 to 7 of row 8 name the periods in fields 606 to 609 (below).
    {814, "Avstämningslista"_cp,                {{3, 1, "År"_cp}, {4, 1, "Avser period"}, {5, 1, "Handläggare"_cp}, {6, 1, "Sortering"}, {8, 1, "Kund"}, {8, 2, "Kundansvarig"}, {8, 3, "Kundnummer"}}},
    {816, "Bokföring moms"_cp,                  {{3, 1, "KundNr"}, {4, 1, "Namn"}, {5, 1, "Personnummer"}, {6, 1, "Visa Fr.o.m"}, {6, 3, "T.o.m"}, {8, 1, "Månad"_cp}, {8, 2, "Red.period"}, {8, 3, "Underlag kund"}, {8, 4, "Bokf klar"}, {8, 5, "Momsdekl lämnad"_cp}, {8, 6, "Kommentar"}}},
};
// clang-format on

} // namespace

RWCString spreadsheetTextOfField(const RWCString& stored) {
    // No list puts a format block of its own into a field that goes to the sheet: each writes the
    // stored values (names, addresses) as they are, and the cell's style comes from the page. A text
    // that looks like a block is such a value and is written whole.
    return stored;
}

RWCString sheetNameOfPage(int pageKey) {
    const Layout* layout = layoutOf(pageKey);
    return layout ? RWCString(layout->sheet) : RWCString();
}

RWCString defaultTextFormatOfField(int pageKey, int fieldId) {
    const Layout* layout = layoutOf(pageKey);
    const int n = fieldNumberOn(pageKey, fieldId);
    if (!layout || layout->text != TextBlock::List || n < 0 || n == 1 || n == 500) {
        return RWCString();
    }
    return RWCString(kListTextBlock);
}

int columnOfField(int pageKey, int fieldId) {
    const Layout* layout = layoutOf(pageKey);
    const int n = fieldNumberOn(pageKey, fieldId);
    if (!layout || n < 0) {
        return 0;
    }
    if (const FixedPlace* place = fixedPlaceOf(*layout, n)) {
        return place->column;
    }
    return isExcluded(*layout, n) ? 0 : columnOfNumber(*layout, n);
}

int rowOfField(int pageKey, int fieldId, int copy) {
    const Layout* layout = layoutOf(pageKey);
    const int n = fieldNumberOn(pageKey, fieldId);
    if (!layout || n < 0 || copy < 1) {
        return 0;
    }
    if (const FixedPlace* place = fixedPlaceOf(*layout, n)) {
        return place->everyCopy || copy == 1 ? place->row : 0;
    }
    if (isExcluded(*layout, n) || columnOfNumber(*layout, n) == 0) {
        return 0;
    }
    return rowOfNumber(*layout, n, copy);
}

std::vector<CSpreadsheetHeaderCell>
reportHeaderCells(int pageKey, const std::function<RWCString(int fieldId)>& copy1Text) {
    std::vector<CSpreadsheetHeaderCell> cells;
    const ReportHeader* header = entryOfPage(kHeaders, pageKey);
    if (!header) {
        return cells;
    }
    const int form = header->form;
    const RWCString headerBlock(kSpreadsheetHeaderBlock);
    cells.push_back({1, 1, RWCString(kSpreadsheetTitleBlock) + header->title});
    for (const HeaderText& cell : header->cells) {
        cells.push_back({cell.row, cell.column, headerBlock + cell.text});
        if (form == 137 && cell.row == 3 && cell.column == 1 && copy1Text(137000605) == "X") {
            cells.push_back({3, 4,
                             headerBlock + "Visar endast klienter med bokslut och/eller årsredovisning i "
                                           "uppdragsbrevet"_cp});
        }
    }
    if (form == 814) {
        for (int column = 4; column <= 7; ++column) {
            cells.push_back({8, column, headerBlock + copy1Text(814000606 + column - 4)});
        }
    }
    return cells;
}
