#include "clients/register/TabDefinition.h"

#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "core/SwedishText.h"
#include "db/CMyADODataBase.h"
#include "platform/rw/cp1252Literal.h"

namespace tabdef {

namespace {

struct CodeText {
    int code;
    const char* text;
};

constexpr CodeText kColumnTable[] = {
    {0, "(Inget)"},
    {1, "Personnummer"},
    {2, "Kundnummer"},
    {3, "Namn"},
    {4, "Adress"},
    {5, "Postnummer"},
    {6, "Telefon"},
    {7, "Handläggare (Kelmo Skatt)"_cp},
    {11, "Handläggare (Kelmo Bokslut)"_cp},
    {12, "Handläggare (Taverno)"_cp},
    {13, "Handläggare (Halsted)"_cp},
    {16, "Status (Kelmo Skatt)"},
    {20, "Status (Kelmo Bokslut)"},
    {21, "Status (Taverno)"},
    {22, "Status (Halsted)"},
    {25, "Anstånd (Kelmo Skatt)"_cp},
    {26, "Lämnas Via Sru (Kelmo Skatt)"_cp},
    {27, "Anståndsdatum (Kelmo Skatt)"_cp},
    {28, "Kontaktperson hos kund"},
    {29, "Säte"_cp},
    {30, "Besökstid(tid)"_cp},
    {31, "Besökstid(datum)"_cp},
    {32, "Email kontaktperson hos kund"},
    {33, "Huvudansvarig handläggare"_cp},
    {34, "Branch"},
    {35, "Speciella lagar o regler"},
    {36, "Uppdragsbrev underskrivet"},
    {37, "Uppdragsbrev reviderat"},
    {38, "Handläggare (löner)"_cp},
    {39, "Handläggare (bokföring)"_cp},
    {40, "SRU Lämnad (Kelmo Skatt)"_cp},
    {41, "Räkenskapsår (Kelmo Skatt)"_cp},
    {42, "Innev. räkenskapsår (Kelmo Bokslut)"_cp},
    {43, "Bokslutsdag(Kelmo Skatt)"},
    {44, "Bokslutsdag(Kelmo Bokslut)"},
    {45, "Deklarationsombud(Kelmo Skatt)"},
};

constexpr CodeText kSortTable[] = {
    {8, "Ingen sortering"},     {0, "Organisationsnummer"},  {2, "Namn"},    {1, "Kundnummer som siffror"},
    {4, "Handläggare"_cp},      {16, "Kundnummer som text"}, {32, "Status"}, {64, "Anstånd"_cp},
    {128, "Lämnas via sru"_cp}, {144, "Bokslutsdag"},
};

template <std::size_t N> int codeIn(const CodeText (&table)[N], const RWCString& text) {
    for (const CodeText& entry : table) {
        if (text == entry.text) {
            return entry.code;
        }
    }
    return 0;
}

template <std::size_t N> RWCString textIn(const CodeText (&table)[N], int code) {
    for (const CodeText& entry : table) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    return RWCString();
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

void insertAfter(std::vector<RWCString>& list, const char* after, const char* entry) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == after) {
            list.insert(it + 1, entry);
            return;
        }
    }
}

RWCString cut(const RWCString& text, std::size_t length) {
    return text.length() > length ? text(0, length) : text;
}

} // namespace

int textToCode(int kind, const RWCString& text) {
    return kind == kSortKind ? codeIn(kSortTable, text) : codeIn(kColumnTable, text);
}

RWCString codeToText(int kind, int code) {
    return kind == kSortKind ? textIn(kSortTable, code) : textIn(kColumnTable, code);
}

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

void writeDefinition(CFlikInstRec& row, const CTabDefinition& d, const RWCString& login) {
    static const NumberColumn sorts[] = {CFlikInstRec::sort1, CFlikInstRec::sort2, CFlikInstRec::sort3};
    static const NumberColumn choices[] = {CFlikInstRec::column1Choice, CFlikInstRec::column2Choice,
                                           CFlikInstRec::column3Choice, CFlikInstRec::column4Choice,
                                           CFlikInstRec::column5Choice, CFlikInstRec::column6Choice,
                                           CFlikInstRec::column7Choice};
    static const TextColumn headings[] = {CFlikInstRec::column1Text, CFlikInstRec::column2Text,
                                          CFlikInstRec::column3Text, CFlikInstRec::column4Text,
                                          CFlikInstRec::column5Text, CFlikInstRec::column6Text,
                                          CFlikInstRec::column7Text};
    static const NumberColumn widths[] = {CFlikInstRec::column1Width, CFlikInstRec::column2Width,
                                          CFlikInstRec::column3Width, CFlikInstRec::column4Width,
                                          CFlikInstRec::column5Width, CFlikInstRec::column6Width,
                                          CFlikInstRec::column7Width};
    row.setText(CFlikInstRec::tabName, cut(d.name, 19));
    row.setText(CFlikInstRec::createdBy, cut(login, 49));
    for (int k = 0; k < kSortKeys; ++k) {
        row.setNumber(sorts[k], d.sortKeys[static_cast<std::size_t>(k)]);
    }
    for (int k = 0; k < kColumns; ++k) {
        const auto i = static_cast<std::size_t>(k);
        row.setNumber(choices[k], d.columns[i]);
        row.setText(headings[k], cut(d.headings[i], 49));
        row.setNumber(widths[k], d.columns[i] == 0 ? 1 : 164);
    }
}

bool storeTabRow(CMyADODataBase& database, const CFlikInstRec& row) {
    return (database.databaseKind() == 1 ? database.updateFlikInst(row)
                                         : database.addNewFlikInstToDbSQLServer(row)) == 1;
}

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

const std::vector<CCodedText>& viaSruChoices() {
    static const std::vector<CCodedText> list = {
        {"Alla", 0}, {"Lämnas ej via SRU"_cp, 1}, {"Lämnas via SRU"_cp, 2}};
    return list;
}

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

int codeOfText(const std::vector<CCodedText>& list, const RWCString& text, int none) {
    for (const CCodedText& entry : list) {
        if (text == entry.text) {
            return entry.code;
        }
    }
    return none;
}

RWCString textOfCode(const std::vector<CCodedText>& list, int code) {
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
    return text.length() == 17 && isValidDateRange(text, endNotBefore) && endNotBefore;
}

bool isAcceptedRange(const RWCString& text) {
    return text.length() == 13 || text.length() == 1;
}

} // namespace tabdef
