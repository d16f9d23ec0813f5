/*
 * Translates between the texts the tab dialogs show and the integer codes a tab's row stores, and
 * builds the lists of choices. Column and sort texts go through two constant tables picked by
 * kind; the selection lists carry their own codes and use the same lookups. The texts link the
 * parts: an entry of a column list or of sortChoicesFor gets its code by exact comparison with its
 * table. writeDefinition copies a finished definition into the row, and storeTabRow then saves it.
 */
#include "clients/register/TabDefinition.h"

#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "core/SwedishText.h"
#include "db/CMyADODataBase.h"
#include "platform/rw/cp1252Literal.h"

namespace tabdef {

namespace {

// writeDefinition stores these codes, so a changed code would give tabs already saved another
// column. Codes 12, 13, 21 and 22 are in none of the column lists below, yet codeToText can still
// name them. sortChoicesFor tests ranges of these numbers.
constexpr CCodedText kColumnTable[] = {
    {"(Inget)", 0},
    {"Personnummer", 1},
    {"Kundnummer", 2},
    {"Namn", 3},
    {"Adress", 4},
    {"Postnummer", 5},
    {"Telefon", 6},
    {"Handläggare (Kelmo Skatt)"_cp, 7},
    {"Handläggare (Kelmo Bokslut)"_cp, 11},
    {"Handläggare (Taverno)"_cp, 12},
    {"Handläggare (Halsted)"_cp, 13},
    {"Status (Kelmo Skatt)", 16},
    {"Status (Kelmo Bokslut)", 20},
    {"Status (Taverno)", 21},
    {"Status (Halsted)", 22},
    {"Anstånd (Kelmo Skatt)"_cp, 25},
    {"Lämnas Via Sru (Kelmo Skatt)"_cp, 26},
    {"Anståndsdatum (Kelmo Skatt)"_cp, 27},
    {"Kontaktperson hos kund", 28},
    {"Säte"_cp, 29},
    {"Besökstid(tid)"_cp, 30},
    {"Besökstid(datum)"_cp, 31},
    {"Email kontaktperson hos kund", 32},
    {"Huvudansvarig handläggare"_cp, 33},
    {"Branch", 34},
    {"Speciella lagar o regler", 35},
    {"Uppdragsbrev underskrivet", 36},
    {"Uppdragsbrev reviderat", 37},
    {"Handläggare (löner)"_cp, 38},
    {"Handläggare (bokföring)"_cp, 39},
    {"SRU Lämnad (Kelmo Skatt)"_cp, 40},
    {"Räkenskapsår (Kelmo Skatt)"_cp, 41},
    {"Innev. räkenskapsår (Kelmo Bokslut)"_cp, 42},
    {"Bokslutsdag(Kelmo Skatt)", 43},
    {"Bokslutsdag(Kelmo Bokslut)", 44},
    {"Deklarationsombud(Kelmo Skatt)", 45},
};

// The lookups compare whole numbers, so 144 is a key of its own and not 128 and 16 combined.
// "Ingen sortering" is 8, not 0, and so the sort keys of a new CTabDefinition start at 8.
constexpr CCodedText kSortTable[] = {
    {"Ingen sortering", 8},     {"Organisationsnummer", 0},  {"Namn", 2},    {"Kundnummer som siffror", 1},
    {"Handläggare"_cp, 4},      {"Kundnummer som text", 16}, {"Status", 32}, {"Anstånd"_cp, 64},
    {"Lämnas via sru"_cp, 128}, {"Bokslutsdag", 144},
};

std::span<const CCodedText> tableOf(int kind) {
    if (kind == kSortKind) {
        return kSortTable;
    }
    return kColumnTable;
}

std::vector<RWCString> texts(std::initializer_list<const char*> list) {
    return {list.begin(), list.end()};
}

// The twelve entries the change dialog's lists end with.
std::vector<RWCString> clientDataColumns() {
    return texts({"Kontaktperson hos kund", "Email kontaktperson hos kund", "Huvudansvarig handläggare"_cp,
                  "Branch", "Säte"_cp, "Besökstid(tid)"_cp, "Besökstid(datum)"_cp,
                  "Uppdragsbrev underskrivet", "Uppdragsbrev reviderat", "Speciella lagar o regler",
                  "Handläggare (löner)"_cp, "Handläggare (bokföring)"_cp});
}

// Puts the entry behind the first match and leaves the list alone when there is none. It returns
// at once because insert may move the vector's storage and invalidate the iterator.
void insertAfter(std::vector<RWCString>& list, const char* after, const char* entry) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == after) {
            list.insert(it + 1, entry);
            return;
        }
    }
}

} // namespace

// An unknown column text gives 0, the same code as "(Inget)", and so counts as no column.
int textToCode(int kind, const RWCString& text) {
    return codeOfText(tableOf(kind), text, 0);
}

RWCString codeToText(int kind, int code) {
    return textOfCode(tableOf(kind), code);
}

// The texts are spelled as in kColumnTable, since textToCode needs an exact match. The status text
// with code 20 stands twice among the 19 entries; columnListC1 relies on that.
std::vector<RWCString> columnListA() {
    return texts({"(Inget)", "Personnummer", "Kundnummer", "Namn", "Adress", "Postnummer", "Telefon",
                  "Handläggare (Kelmo Skatt)"_cp, "Handläggare (Kelmo Bokslut)"_cp, "Status (Kelmo Skatt)",
                  "Räkenskapsår (Kelmo Skatt)"_cp, "Status (Kelmo Bokslut)",
                  "Innev. räkenskapsår (Kelmo Bokslut)"_cp, "Status (Kelmo Bokslut)",
                  "Anstånd (Kelmo Skatt)"_cp, "Lämnas Via Sru (Kelmo Skatt)"_cp, "Bokslutsdag(Kelmo Skatt)",
                  "Bokslutsdag(Kelmo Bokslut)", "Deklarationsombud(Kelmo Skatt)"});
}

std::vector<RWCString> columnListA7() {
    std::vector<RWCString> list = columnListA();
    insertAfter(list, "Lämnas Via Sru (Kelmo Skatt)"_cp, "Anståndsdatum (Kelmo Skatt)"_cp);
    return list;
}

// Grows from list A: its 19 entries, one more behind the SRU entry and the twelve client data
// entries make 32.
std::vector<RWCString> columnListC() {
    std::vector<RWCString> list = columnListA();
    insertAfter(list, "Lämnas Via Sru (Kelmo Skatt)"_cp, "SRU Lämnad (Kelmo Skatt)"_cp);
    for (const RWCString& entry : clientDataColumns()) {
        list.push_back(entry);
    }
    return list;
}

std::vector<RWCString> columnListC1() {
    std::vector<RWCString> list = columnListC();
    int seen = 0;
    for (auto it = list.begin(); it != list.end(); ++it) {
        // The right side of && runs just for matching entries, so seen counts those and the second
        // is erased: 32 entries become 31. The break is required, as erase invalidates the
        // iterator.
        if (*it == "Status (Kelmo Bokslut)" && ++seen == 2) {
            list.erase(it);
            break;
        }
    }
    return list;
}

std::vector<RWCString> closingColumnList() {
    std::vector<RWCString> list =
        texts({"(Inget)", "Personnummer", "Kundnummer", "Namn", "Adress", "Postnummer", "Telefon",
               "Handläggare (Kelmo Bokslut)"_cp, "Status (Kelmo Bokslut)",
               "Innev. räkenskapsår (Kelmo Bokslut)"_cp, "Bokslutsdag(Kelmo Bokslut)"});
    for (const RWCString& entry : clientDataColumns()) {
        list.push_back(entry);
    }
    return list;
}

std::vector<RWCString> basicColumnList() {
    std::vector<RWCString> list =
        texts({"(Inget)", "Personnummer", "Kundnummer", "Namn", "Adress", "Postnummer", "Telefon"});
    for (const RWCString& entry : clientDataColumns()) {
        list.push_back(entry);
    }
    return list;
}

// Each test asks whether a chosen code lies in a closed range. The codes {1, 3, 20, 0, 0, 0, 0}
// give "Ingen sortering", "Organisationsnummer", "Namn", "Status" and "Bokslutsdag", as 20 falls
// within 16 to 24. Several columns in one range still add their key once.
std::vector<RWCString> sortChoicesFor(const std::array<int, kColumns>& codes) {
    auto any = [&](int low, int high) {
        for (int code : codes) {
            if (code >= low && code <= high) {
                return true;
            }
        }
        return false;
    };
    std::vector<RWCString> list{"Ingen sortering"};
    if (any(1, 1)) {
        list.emplace_back("Organisationsnummer");
    }
    if (any(3, 3)) {
        list.emplace_back("Namn");
    }
    if (any(2, 2)) {
        list.emplace_back("Kundnummer som siffror");
        list.emplace_back("Kundnummer som text");
    }
    if (any(7, 15)) {
        list.emplace_back("Handläggare"_cp);
    }
    if (any(16, 24)) {
        list.emplace_back("Status");
    }
    if (any(25, 25)) {
        list.emplace_back("Anstånd"_cp);
    }
    if (any(26, 26)) {
        list.emplace_back("Lämnas via sru"_cp);
    }
    list.emplace_back("Bokslutsdag");
    return list;
}

bool isReservedName(const RWCString& name) {
    const RWCString lower = toLowerSwedish(name);
    return lower == "basuppgifter" || lower == "kelmo skatt" || lower == "kelmo bokslut";
}

// Sets the definition's fields and the creator; the row's selection fields are left as they were.
void writeDefinition(CFlikInstRec& row, const CTabDefinition& d, const RWCString& login) {
    // The row cuts each text to its column.
    row.setText(CFlikInstRec::tabName, d.name);
    row.setText(CFlikInstRec::createdBy, login);
    for (std::size_t k = 0; k < kSortKeys; ++k) {
        row.setNumber(kSortColumns[k], d.sortKeys[k]);
    }
    for (std::size_t k = 0; k < kColumns; ++k) {
        row.setNumber(kChoiceColumns[k], d.columns[k]);
        row.setText(kHeadingColumns[k], d.headings[k]);
        // Widths the row held before are replaced here. The 1 differs from 0, which CTabSettings
        // takes as no stored width.
        row.setNumber(kWidthColumns[k], d.columns[k] == 0 ? 1 : 164);
    }
}

bool storeTabRow(CMyADODataBase& database, const CFlikInstRec& row) {
    return (database.databaseKind() == 1 ? database.updateFlikInst(row)
                                         : database.addNewFlikInstToDbSQLServer(row)) == 1;
}

// In tabSettingsFromRow 63 sets no status condition, 0 is a real status and 1 stands for the group
// 1, 2, 4 and 8. The static list is built at the first call, so the returned reference outlives
// it.
const std::vector<CCodedText>& statusChoices() {
    static const std::vector<CCodedText> list = {{"Alla deklarationer", 63},
                                                 {"Ej påbörjade deklarationer"_cp, 32},
                                                 {"Påbörjade deklarationer"_cp, 0},
                                                 {"Klara deklarationer", 1},
                                                 {"Klara deklarationer hos klient", 2},
                                                 {"Klara underskrivna deklarationer", 4},
                                                 {"Klara lämnade till skattemyndighet"_cp, 8}};
    return list;
}

const std::vector<CCodedText>& periodSwitchChoices() {
    static const std::vector<CCodedText> list = {{"Alla inlämningsdatum"_cp, 0}, {"Datum mellan", 1}};
    return list;
}

// tabSettingsFromRow turns 1 into a wanted flag of 0 and 2 into a wanted flag of 1; 0 sets no
// condition. sruFiledChoices is coded alike.
const std::vector<CCodedText>& viaSruChoices() {
    static const std::vector<CCodedText> list = {
        {"Alla", 0}, {"Lämnas ej via SRU"_cp, 1}, {"Lämnas via SRU"_cp, 2}};
    return list;
}

// Here 0 is the choice of no deferral, so "Alla" has its own code, 4; 8 selects deferrals 1 and 2
// together.
const std::vector<CCodedText>& deferralChoices() {
    static const std::vector<CCodedText> list = {{"Alla", 4},
                                                 {"Inget anstånd"_cp, 0},
                                                 {"Enligt plan", 1},
                                                 {"Individuellt", 2},
                                                 {"Individuellt & Enligt plan", 8}};
    return list;
}

const std::vector<CCodedText>& sruFiledChoices() {
    static const std::vector<CCodedText> list = {{"Alla", 0}, {"Ej SRU Lämnad"_cp, 1}, {"SRU Lämnad"_cp, 2}};
    return list;
}

const std::vector<CCodedText>& declarationPeriodChoices() {
    static const std::vector<CCodedText> list = {{"Alla (Juridiker och Fysiker)", 0},
                                                 {"P1 (Juridiker)", 1},
                                                 {"P2 (Juridiker)", 2},
                                                 {"P3 (Juridiker)", 4},
                                                 {"P4 (Juridiker)", 8}};
    return list;
}

// The caller chooses `none`, so a value outside the list can tell an unknown text from a known
// one.
int codeOfText(std::span<const CCodedText> list, const RWCString& text, int none) {
    for (const CCodedText& entry : list) {
        if (text == entry.text) {
            return entry.code;
        }
    }
    return none;
}

std::vector<RWCString> textsOf(std::span<const CCodedText> list) {
    std::vector<RWCString> texts;
    for (const CCodedText& entry : list) {
        texts.emplace_back(entry.text);
    }
    return texts;
}

RWCString textOfCode(std::span<const CCodedText> list, int code) {
    for (const CCodedText& entry : list) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return RWCString();
}

bool isAcceptedPeriod(const RWCString& text) {
    if (text.isNull()) {
        return true;
    }
    int endNotBefore = 0;
    // The 17 characters are eight for each date and one for the dash. isValidDateRange fills
    // endNotBefore, so the call has to stand before the flag in the && chain.
    return text.length() == 17 && isValidDateRange(text, endNotBefore) && endNotBefore;
}

// The length alone is examined. tabSettingsFromRow splits a 13-character range at its dash; a text
// of one character sets no condition there.
bool isAcceptedRange(const RWCString& text) {
    return text.length() == 13 || text.length() == 1;
}

} // namespace tabdef
