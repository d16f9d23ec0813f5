/*
 * Keeps the forms, page titles, groups, print choices and window titles in constexpr arrays and
 * hands them out as read-only spans or single rows. The arrays last for the whole run, so a span,
 * row pointer or text obtained here stays valid and is not the receiver's to free. Form and
 * window-title lookups share one binary search by form number, which is why compile-time checks
 * guard the order of those two tables; the other three are only handed out whole. Rows refer to
 * each other by plain numbers: a form's group leads to a group row, each bit of its print mask to
 * a print choice.
 */
#include "reports/catalogue/FormTable.h"

#include "platform/rw/cp1252Literal.h"

#include <algorithm>

namespace {

// The print choices that reach forms of the table below.
constexpr std::uint32_t kWhole = 0x4;   // a typed form, all of it
// In kForms this bit comes only together with kWhole: directly in rows 121 and 133, and through
// kDeferral in rows 100 to 112. Rows 220, 230, 451 and 820 carry kWhole alone, so they cannot be
// reached by the one-page choice.
constexpr std::uint32_t kOnePage = 0x8; // a typed form, one page
// Rows get this bit only through kDeferral. kPrintChoices repeats the three values above as plain
// numbers, so a changed value has to be changed there too, or the form's mask no longer matches a
// choice of the dialog.
constexpr std::uint32_t kAll2604 = 0x200;
// The bits add up to 0x20C, shared by forms 100, 110, 111 and 112. Masking with 0x200 gives a
// nonzero result for form 110 (0x20C) and zero for form 121 (0xC), which is how one number answers
// for several choices.
constexpr std::uint32_t kDeferral = kWhole | kOnePage | kAll2604;

// Short aliases keep the Tabs column of kForms narrow. This one is carried by row 190 alone; row
// 180, the other client sheet of kWindowTitles, is a register page instead.
constexpr CTabKind N = CTabKind::None;
// In kForms this kind and group 60 go together: each row with the one has the other. The two
// columns are separate data and nothing compares them, so a new routine page needs both filled in.
constexpr CTabKind R = CTabKind::Routine;
constexpr CTabKind G = CTabKind::Register;
// Only form 300 has this kind. It differs from the next alias in that the page does not count as a
// register page when it is shown.
constexpr CTabKind H = CTabKind::Hidden;
// Used by the label print forms 201 and 206, which are also the two rows of group 40. Their
// first-page title is "" rather than nullptr: nullptr would send the reader to the title column,
// while "" says outright that there is no title.
constexpr CTabKind HG = CTabKind::HiddenRegister;

// clang-format off
constexpr CFormEntry kForms[] = {
    // No.  Key                      Title                                              First page                              Group  Print      Copies Tabs Name
    {100, "2600",                  "",                                                   "2600",                                 2,  kDeferral, false, G, nullptr, nullptr},
    {110, "2604",                  "",                                                   "2604",                                 2,  kDeferral, true,  G, nullptr, nullptr},
    {111, "2604_MANUELL",          "",                                                   "2604_MANUELL",                         2,  kDeferral, true,  G, nullptr, nullptr},
    {112, "2604_SEMI",             "",                                                   "2604_SEMI",                            2,  kDeferral, true,  G, nullptr, nullptr},
    {120, "SAMHAND",               "Sammanställning handläggare"_cp,                     nullptr,                                3,  0x800,     true,  G, nullptr, nullptr},
    {121, "LISTAKLIENTER",         "Rapport handläggare"_cp,                             nullptr,                                3,  kWhole | kOnePage, false, G, "RAPPORT HANDLäGGARE"_cp, nullptr},
    {125, "SAMDEK",                "Anståndsfördelning"_cp,                              nullptr,                                1,  0x1000,    true,  G, nullptr, nullptr},
    {130, "SAMKLIEN",              "Anstånd"_cp,                                         "Klientförteckning anstånd"_cp,         3,  0x400,     true,  G, nullptr, nullptr},
    {132, "INLANSTAND",            "Inlämnade anstånd"_cp,                               nullptr,                                3,  0x100000,  true,  G, nullptr, nullptr},
    {133, "ARKIVERADE",            "Arkiverade klienter",                                nullptr,                                20, kWhole | kOnePage, false, G, "ARKIVERADE KLIENTER", nullptr},
    {136, "STATUSDEKL",            "Status deklarationer",                               nullptr,                                60, 0,         true,  R, "STATUS DEKLARATIONER", nullptr},
    {137, "STATUSBOKSLUT",         "Status bokslut",                                     nullptr,                                60, 0,         true,  R, "STATUS BOKSLUT", nullptr},
    {140, "TELEFONLISTA",          "Telefonlista",                                       nullptr,                                20, 0x10000,   true,  G, nullptr, nullptr},
    {145, "ADRESSLISTA",           "Adresslista",                                        nullptr,                                20, 0x20000,   true,  G, nullptr, nullptr},
    {150, "KOMMENTAR",             "Kommentar",                                          nullptr,                                20, 0x40000,   true,  G, nullptr, nullptr},
    {151, "HANDLAGGARE",           "Handläggare"_cp,                                     nullptr,                                60, 0,         true,  R, nullptr, nullptr},
    {160, "HUVUDBLANKETT",         "Huvudblankett",                                      nullptr,                                3,  0x8000,    true,  G, nullptr, nullptr},
    {180, "ENKLIENT",              "Status klient (alla program)",                       nullptr,                                20, 0x8000000, false, G, nullptr, nullptr},
    {190, "KLIENT",                "Basuppgifter klient",                                nullptr,                                20, 0x2000000, false, N, nullptr, nullptr},
    {191, "EGEN",                  "",                                                   "Egen blankett",                        1,  0,         false, G, nullptr, nullptr},
    {200, "ETIKETT1",              "Etiketter",                                          nullptr,                                50, 0,         true,  G, nullptr, nullptr},
    {201, "ETIKETT1PRINT",         "",                                                   "",                                     40, 0x2000,    true,  HG, nullptr, nullptr},
    {205, "ETIKETTSKM",            "",                                                   "Etiketter, adress till SKV",           50, 0,         true,  G, nullptr, nullptr},
    {206, "ETIKETTSKMPRINT",       "",                                                   "",                                     40, 0x80000,   true,  HG, nullptr, nullptr},
    {210, "FOLJEBREVMALL",         "Följebrev mall"_cp,                                  nullptr,                                20, 0,         false, G, nullptr, nullptr},
    // Each letter of a cover-letter run is a copy of its own.
    {211, "FOLJEBREV",             "Följebrev"_cp,                                       nullptr,                                20, 0x1000000, true,  G, nullptr, nullptr},
    {212, "FOLJEBREVGRUPP",        "Följebrev grupp"_cp,                                 nullptr,                                20, 0,         false, G, nullptr, nullptr},
    {213, "FOLJEBREVENSTAKA",      "Följebrev enstaka"_cp,                               nullptr,                                20, 0,         false, G, nullptr, nullptr},
    {220, "REKO",                  "Uppdragsbrev1",                                      "Uppdragsbrev 1",                       60, kWhole,    false, R, "UPPDRAGSBREV 1", nullptr},
    {230, "REKO2",                 "Uppdragsbrev2",                                      "Uppdragsbrev 2",                       60, kWhole,    false, R, "UPPDRAGSBREV 2", nullptr},
    {295, "FAX",                   "",                                                   "Fax",                                  1,  0,         false, G, nullptr, nullptr},
    {300, "KELMO_KLIENT",          "",                                                   "",                                     1,  0,         true,  H, nullptr, nullptr},
    {451, "ATTGORALISTA",          "Att-göra-lista"_cp,                                  nullptr,                                60, kWhole,    true,  R, "ATT-GöRA-LISTA"_cp, nullptr},
    {452, "NOTERINGSLISTA",        "Noteringslista",                                     nullptr,                                60, 0,         true,  R, nullptr, nullptr},
    {453, "NOTLISTAKLIENT",        "Noteringslista klient",                              nullptr,                                60, 0,         true,  R, "NOTERINGSLISTA KLIENT", nullptr},
    {500, "STATISTIK",             "Statistik",                                          nullptr,                                20, 0x10000000, false, G, nullptr, nullptr},
    {700, "OVERSIKTRAPP",          "Översikt rapporter"_cp,                              "",                                     20, 0,         true,  G, nullptr, nullptr},
    {701, "BYRARUTINER",           "Byrårutiner"_cp,                                     nullptr,                                60, 0,         false, R, "BYRåRUTINER"_cp, nullptr},
    {800, "MATERIALLISTA",         "Materiallista",                                      nullptr,                                60, 0,         true,  R, nullptr, nullptr},
    {801, "REKORAMVERK",           "Reko-ramverk",                                       nullptr,                                60, 0,         false, R, "REKO-RAMVERK", nullptr},
    {802, "CHECKLISTAKLIENT",      "Checklista klient antagande av uppdrag",             nullptr,                                60, 0,         true,  R, "CHECKLISTA KLIENT ANTAGANDE AV UPPDRAG", nullptr},
    {803, "CHECKHANDLAGGARE",      "Checklista handläggarnivå"_cp,                       nullptr,                                60, 0,         false, R, "CHECKLISTA HANDLäGGARNIVå"_cp, nullptr},
    {804, "CHECKBETUPPDRAG",       "Checklista betalningsuppdrag",                       nullptr,                                60, 0,         false, R, "CHECKLISTA BETALNINGSUPPDRAG", nullptr},
    {805, "CHECKKLIENTNIVA",       "Checklista klientnivå"_cp,                           nullptr,                                60, 0,         false, R, "CHECKLISTA KLIENTNIVÅ"_cp, nullptr},
    {806, "KLIENTDOKUMENT",        "Klientdokument",                                     nullptr,                                60, 0,         true,  R, nullptr, nullptr},
    {807, "CHECKBOKSLUTSMOTE",     "Checklista bokslutsmöte"_cp,                         nullptr,                                60, 0,         false, R, "CHECKLISTA BOKSLUTSMöTE"_cp, nullptr},
    {808, "CHECKSTRUKTUR",         "Checklista struktur",                                nullptr,                                60, 0,         false, R, "CHECKLISTA STRUKTUR", nullptr},
    {809, "CHECKRAPPKUND",         "Checklista rapport kund",                            nullptr,                                60, 0,         false, R, "CHECKLISTA RAPPORT KUND", nullptr},
    {810, "CHECKUTVARDUPPDRAG",    "Checklista utvärdering uppdrag"_cp,                  nullptr,                                60, 0,         false, R, "CHECKLISTA UTVäRDERING UPPDRAG"_cp, nullptr},
    {811, "STATUSLON",             "Rapport Redovisning",                                nullptr,                                60, 0,         true,  R, "RAPPORT REDOVISNING", nullptr},
    {812, "STATUSRAPPORTER",       "Status Rapporter",                                   nullptr,                                60, 0,         true,  R, "STATUS RAPPORTER", nullptr},
    {813, "STATUSMOMS",            "Status moms",                                        nullptr,                                60, 0,         true,  R, "STATUS MOMS", nullptr},
    {814, "AVSTAMNING",            "Avstämning"_cp,                                      nullptr,                                60, 0,         true,  R, "AVSTäMNING"_cp, nullptr},
    {815, "AVTALADEUPPDRAG",       "Avtalade uppdrag",                                   nullptr,                                60, 0,         true,  R, "AVTALADE UPPDRAG", nullptr},
    {816, "REDOVISNINGMOMS",       "Red Moms",                                           nullptr,                                60, 0,         true,  R, "RED MOMS", nullptr},
    {817, "REDOVISNINGSKATTEDEKL", "Arbetsgivaravgifter",                                nullptr,                                60, 0,         true,  R, "ARBETSGIVARAVGIFTER", nullptr},
    {818, "UPPDRAGSANMALAN",       "Uppdragsanmälan"_cp,                                 nullptr,                                60, 0,         true,  R, nullptr, "UPPDRAGSANMäLAN"_cp},
    {820, "REDOVISNING",           "Redovisning",                                        nullptr,                                60, kWhole,    false, R, nullptr, nullptr},
    {830, "NOTERINGPRINT",         "Notering",                                           nullptr,                                60, 0,         true,  R, "NOTERING", nullptr},
    {910, "ANVANDARINFO",          "Användarinformation"_cp,                             nullptr,                                1,  0,         true,  G, nullptr, nullptr},
    {998, "STARTKLIENT",           "Dizoro start",                                       nullptr,                                60, 0,         false, R, "KLIENT START", nullptr},
};

// A page key is the form number times 1000 plus an offset, so 100005 belongs to form 100 (100005 /
// 1000 = 100) and 220005 to form 220. First pages, such as 100000, are left out because their
// titles come from the form's own row. No order is checked here and no search in this code relies
// on one.
constexpr CPageTitle kPageTitles[] = {
    {100005, "2600-2"},
    {220005, "Uppdragsbrev 1-2"},
    {230005, "Uppdragsbrev 2-2"},
};

// Each group number used in kForms has a row here, also where there is no title to show: groups 1
// and 40 are listed with "" so that a search for them ends in an empty text rather than in a
// missing row. A form put in a new group needs a row here as well, since no compile-time check
// ties the two tables together.
constexpr CGroupTitle kGroups[] = {
    {1, ""},
    {2, "Anstånd"_cp},
    {3, "Kelmo Skatt"},
    {20, "Rapporter"},
    {30, "Tidredovisning"},
    {40, ""},
    {50, "Etiketter"},
    {60, "Byrårutiner"_cp},
};

// These aliases serve the Kind column of kWindowTitles just as the letters above serve the Tabs
// column of kForms. They have to stand before the table that uses them.
constexpr CWindowTitleKind Fixed = CWindowTitleKind::Fixed;
constexpr CWindowTitleKind Paged = CWindowTitleKind::Paged;
constexpr CWindowTitleKind Detailed = CWindowTitleKind::Detailed;
constexpr CWindowTitleKind ClientSheet = CWindowTitleKind::ClientSheet;
constexpr CWindowTitleKind Program = CWindowTitleKind::Program;

// Rows must stay in ascending form number for the binary search. The texts of the Paged and
// Detailed rows end in a space because something follows them: "Telefonlista, sid " and copy 2
// make "Telefonlista, sid 2". The ClientSheet rows name field 11 first and field 2 second, while
// the letters 211 and 212 take their detail from field 2 and 213 from field 602. Form 300 has an
// empty text because its kind takes the program's caption instead.
constexpr CWindowTitle kWindowTitles[] = {
    // No.  Kind         Text                              Detail fields
    {120, Fixed,       "Sammanställning handläggare"_cp, 0,   0},
    {125, Fixed,       "Anståndsfördelning"_cp,          0,   0},
    {130, Paged,       "Förteckning anstånd, sid "_cp,   0,   0},
    {132, Paged,       "Inlämnade anstånd, sid "_cp,     0,   0},
    {140, Paged,       "Telefonlista, sid ",             0,   0},
    {145, Paged,       "Adresslista, sid ",              0,   0},
    {180, ClientSheet, "Status ",                        11,  2},
    {190, ClientSheet, "Basuppgifter ",                  11,  2},
    {200, Paged,       "Etiketter, sid ",                0,   0},
    {201, Fixed,       "Utskrift etiketter",             0,   0},
    {205, Paged,       "Etiketter SKV, sid ",            0,   0},
    {206, Fixed,       "Utskrift etiketter, SKV",        0,   0},
    {210, Fixed,       "Följebrev mall"_cp,              0,   0},
    {211, Detailed,    "Brev: ",                         2,   0},
    {212, Detailed,    "Brev: ",                         2,   0},
    {213, Detailed,    "Brev: ",                         602, 0},
    {300, Program,     "",                               0,   0},
    {700, Fixed,       "Översikt rapporter"_cp,          0,   0},
};

// Each value is a single bit, so several choices fit in one form's mask and a new choice needs a
// bit not yet taken. The ampersand in a dialog text marks the letter that Windows underlines as
// the access key, so it belongs in that column only; the job text is written without it. Values
// 0x4 and 0x8 have the same two texts and can be told apart by value alone. Values 0x1, 0x4000 and
// 0x4000000 are in no form's mask.
constexpr CPrintChoice kPrintChoices[] = {
    {0x1,        "S&amtliga blanketter",          "Samtliga blanketter"},
    {0x4,        "&Blankett",                     "blankett "},
    {0x8,        "&Blankett",                     "blankett "},
    {0x200,      "&Alla blanketter av 2604",      "Alla blanketter av 2604"},
    {0x400,      "Anst&ånd"_cp,                   "Klientförteckning"_cp},
    {0x800,      "&Handläggare"_cp,               "Handläggare"_cp},
    {0x1000,     "Anstånds&fördelning"_cp,        "Anståndsfördelning"_cp},
    {0x2000,     "&Etiketter",                    "Etiketter"},
    {0x4000,     "Enskilt program",               "Dovorudtatus"},
    {0x8000,     "Huvud&blanketter",              "Huvudblanketter"},
    {0x10000,    "&Telefonlista",                 "Telefonlista"},
    {0x20000,    "&Adresslista",                  "Adresslista"},
    {0x40000,    "K&ommentar",                    "Kommentar"},
    {0x80000,    "Etiketter, SK&V",               "Etikett, SKV"},
    {0x100000,   "&Inlämnade anstånd"_cp,         "Inlämnade anstånd"_cp},
    {0x1000000,  "F&öljebrev"_cp,                 "Följebrev"_cp},
    {0x2000000,  "&Specifik klient",              "Specifik klient"},
    {0x4000000,  "&Kontakt med klient",           "Kontakt med klient"},
    {0x8000000,  "Alla program",                  "Status alla program"},
    {0x10000000, "&Diagram",                      "Diagram"},
};
// clang-format on

static_assert(std::is_sorted(std::begin(kForms), std::end(kForms),
                             [](const CFormEntry& a, const CFormEntry& b) { return a.formNo < b.formNo; }));
// Like the check on kForms above, this stops the build when a row is put in the wrong place;
// without it the binary search could miss rows that are in the table. For example, a row 150
// placed after 180 fails to compile.
static_assert(std::is_sorted(std::begin(kWindowTitles), std::end(kWindowTitles),
                             [](const CWindowTitle& a, const CWindowTitle& b) {
                                 // The strict comparison lets two equal numbers pass as sorted. A
                                 // repeated form number therefore still builds, but the search
                                 // would find only the first of the two rows, so numbers have to
                                 // be kept unique by hand.
                                 return a.formNo < b.formNo;
                             }));

// Works for any row type with a formNo member, provided the span is in ascending order of it. The
// answer points into the caller's table and is nullptr when the number is absent.
template <class Row> const Row* findRow(std::span<const Row> rows, std::int32_t formNo) {
    // Finds the first row whose number is not below formNo, which need not be a match. In kForms
    // 112 lands on its own row, 113 lands on row 120, and 999 runs past the last row, 998, to
    // end().
    const auto it = std::lower_bound(rows.begin(), rows.end(), formNo,
                                     [](const Row& row, std::int32_t n) { return row.formNo < n; });
    // The test for end() has to come first, since end() must not be dereferenced. The comparison
    // of numbers then turns the near miss of 113 on row 120 into nullptr. The expression &*it
    // makes a plain pointer of the span's iterator.
    return it != rows.end() && it->formNo == formNo ? &*it : nullptr;
}

} // namespace

// The span takes its length from the array, so a row added to the table needs no count changed
// anywhere. The same holds for the four functions that follow.
std::span<const CFormEntry> formCatalogue() {
    return kForms;
}

std::span<const CPageTitle> cataloguePageTitles() {
    return kPageTitles;
}

std::span<const CGroupTitle> catalogueGroups() {
    return kGroups;
}

std::span<const CPrintChoice> cataloguePrintChoices() {
    return kPrintChoices;
}

std::span<const CWindowTitle> catalogueWindowTitles() {
    return kWindowTitles;
}

// Zero, negative and unknown numbers need no check beforehand; they end in nullptr. The row is
// given as it stands, so the caller resolves its null texts: row 120 has no page title of its own
// and falls back on its title, whereas row 700 has "" and thus no page title at all.
const CFormEntry* catalogueEntry(std::int32_t formNo) {
    // The span is passed rather than the array itself because Row is deduced from the span's
    // element type, which a plain array would not allow.
    return findRow(formCatalogue(), formNo);
}

// A nullptr here does not mean that the form is unknown: form 100 is in the catalogue but has no
// row among the window titles. Use catalogueEntry to ask whether a form exists.
const CWindowTitle* catalogueWindowTitle(std::int32_t formNo) {
    return findRow(catalogueWindowTitles(), formNo);
}

const char* catalogueKey(std::int32_t formNo) {
    const CFormEntry* entry = catalogueEntry(formNo);
    // No row has an empty key, so "" can only mean an unknown number: 805 gives "CHECKKLIENTNIVA"
    // and 113 gives "".
    return entry ? entry->key : "";
}
