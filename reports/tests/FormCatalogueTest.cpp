/*
 * Tests a table of forms against the functions that look things up in it, mostly by walking the
 * table and requiring the lookups to give back each row's own fields. Literal maps then pin
 * titles, names and print choices, so a change made in both the table and its lookups is still
 * noticed. Later tests compare the table with the factory's table and the window titles in both
 * directions. The tab row rule is driven through a recording host made current by a scope, with a
 * fake window that keeps what the rule did to it. A page key throughout is the form number times
 * 1000 plus a page number, so 145000 belongs to form 145.
 */
#include "ReportTestSupport.h"

#include "data/ui/CommandIds.h"
#include "reports/ReportFactory.h"
#include "reports/ReportSettings.h"
#include "reports/catalogue/FormTable.h"

#include "forms/model/CFormCollection.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/tests/TestHome.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <typeinfo>

namespace {

using namespace reporttest;

// The expected values come from the row itself, so a new row is checked without new code here.
// Only the totals at the end have to be raised by hand.
TEST(FormCatalogue, EveryFormAnswersItsEntryInEveryLookup) {
    int routine = 0, registerPages = 0, names = 0;
    for (const CFormEntry& form : formCatalogue()) {
        SCOPED_TRACE(form.formNo);
        EXPECT_STREQ(formNoToString(&form.formNo), form.key);
        EXPECT_EQ(formNoToKeyString(form.formNo), form.key);
        EXPECT_EQ(formNoToTitle(form.formNo), form.title);
        // A null page title falls back to the form's title; an empty one does not. Form 130 has
        // both: 130 gives the short title and 130000 the longer one.
        EXPECT_EQ(formNoToTitle(form.formNo * 1000), form.pageTitle ? form.pageTitle : form.title);
        EXPECT_EQ(formNoToGroup(1, form.formNo), form.group);
        // The first argument selects what is asked for: 1 gives the row's group, 2 gives 0 even
        // for a form that has a group.
        EXPECT_EQ(formNoToGroup(2, form.formNo), 0);
        EXPECT_EQ(formAllowsExtraPages(form.formNo), form.copies);
        EXPECT_EQ(isOrdinaryCatalogueForm(form.formNo), form.formNo != 190 && form.formNo != 300);
        EXPECT_EQ(isKelmoKlientForm(form.formNo), form.formNo == 300);
        EXPECT_EQ(isNotKelmoKlientForm(form.formNo), form.formNo != 300);
        // A form without a name of its own is found by its key. Since the way back must give the
        // same number, no two forms may share a name.
        EXPECT_EQ(formNameToNumber(form.name ? form.name : form.key), form.formNo);
        names += form.otherName ? 2 : 1;
        if (form.otherName) {
            EXPECT_EQ(formNameToNumber(form.otherName), form.formNo);
        }
        routine += form.tabs == CTabKind::Routine;
        registerPages += form.tabs == CTabKind::Register || form.tabs == CTabKind::HiddenRegister;
    }
    // The totals fit together: 61 forms and one second name make 62 names, and 31 routine forms
    // plus 28 register forms leave two with another kind of tabs.
    EXPECT_EQ(formCatalogue().size(), 61u);
    EXPECT_EQ(names, 62);
    EXPECT_EQ(routine, 31);
    EXPECT_EQ(registerPages, 28);
}

TEST(FormCatalogue, KeysTitlesGroupsAndNamesAsTheFormsAreKnown) {
    // Numbers outside the catalogue: an empty key, never a null pointer; group 1.
    for (const std::int32_t number : {0, 99, 101, 999, -130}) {
        ASSERT_NE(formNoToString(&number), nullptr);
        EXPECT_STREQ(formNoToString(&number), "") << number;
        EXPECT_EQ(formNoToGroup(1, number), 1) << number;
        EXPECT_FALSE(isOrdinaryCatalogueForm(number)) << number;
    }
    EXPECT_STREQ(formNoToString(nullptr), "");
    const std::int32_t kelmoKlient = 300;
    EXPECT_STREQ(formNoToString(&kelmoKlient), "KELMO_KLIENT");

    // The numbers are of several kinds. 20 is a group, the one form 180 answers further down; 130
    // is a form; 100005 is page 5 of form 100, titled as its second sheet. A number without a
    // title gives empty text.
    const std::map<std::int32_t, RWCString> titles = {
        {130, "Anstånd"_cp},
        {130000, "Klientförteckning anstånd"_cp},
        {2, "Anstånd"_cp},
        {3, "Kelmo Skatt"},
        {20, "Rapporter"},
        {30, "Tidredovisning"},
        {50, "Etiketter"},
        {60, "Byrårutiner"_cp},
        {1, ""},
        {40, ""},
        {100, ""},
        {100000, "2600"},
        {100005, "2600-2"},
        {220000, "Uppdragsbrev 1"},
        {220005, "Uppdragsbrev 1-2"},
        {230005, "Uppdragsbrev 2-2"},
        {700, "Översikt rapporter"_cp},
        {700000, ""},
        {180000, "Status klient (alla program)"},
        {998, "Dizoro start"},
        {190001, ""},
    };
    for (const auto& [number, title] : titles) {
        EXPECT_EQ(formNoToTitle(number), title) << number;
    }
    EXPECT_EQ(formNoToGroup(1, 125), 1);
    EXPECT_EQ(formNoToGroup(1, 910), 1);
    EXPECT_EQ(formNoToGroup(1, 180), 20);

    // Names match exactly, letter case included. The small ä in the staff report's name is
    // therefore part of the name, and writing it as Ä finds nothing.
    const std::map<RWCString, std::int32_t> names = {
        {"ADRESSLISTA", 145},
        {"Adresslista", 0},
        {"UPPDRAGSANMALAN", 818},
        {"UPPDRAGSANMäLAN"_cp, 818},
        {"KLIENT", 190},
        {"KLIENT START", 998},
        {"STARTKLIENT", 0},
        {"RAPPORT HANDLäGGARE"_cp, 121},
        {"RAPPORT HANDLÄGGARE"_cp, 0},
        {"LISTAKLIENTER", 0},
        {"CHECKLISTA KLIENTNIVÅ"_cp, 805},
        {"", 0},
    };
    for (const auto& [name, number] : names) {
        EXPECT_EQ(formNameToNumber(name), number) << name;
    }
    EXPECT_EQ(menuCommandToFormNo(cmd::kAnstandsansokan), 100);
    EXPECT_EQ(menuCommandToFormNo(cmd::kFax), 295);
    EXPECT_EQ(menuCommandToFormNo(cmd::kAnstandsansokanTidsplan), 0);
}

// The two broad choices overlap: 0x4 takes the six forms of 0x8 and adds 220, 230, 451 and 820.
TEST(FormCatalogue, EachPrintChoicePrintsItsForms) {
    // A choice is compared as a whole value, not bit by bit: 0xC is 0x4 and 0x8 together, and
    // matches nothing although both match form 100. Choices 0x1 and 0x4000 match no form here, yet
    // they have a job text below.
    const std::map<std::uint32_t, std::set<std::int32_t>> forms = {
        {0x1, {}},
        {0x4, {100, 110, 111, 112, 121, 133, 220, 230, 451, 820}},
        {0x8, {100, 110, 111, 112, 121, 133}},
        {0x200, {100, 110, 111, 112}},
        {0x400, {130}},
        {0x800, {120}},
        {0x1000, {125}},
        {0x2000, {201}},
        {0x4000, {}},
        {0x8000, {160}},
        {0x10000, {140}},
        {0x20000, {145}},
        {0x40000, {150}},
        {0x80000, {206}},
        {0x100000, {132}},
        {0x1000000, {211}},
        {0x2000000, {190}},
        {0x4000000, {}},
        {0x8000000, {180}},
        {0x10000000, {500}},
        // No choice: nothing, also where the bits of two choices meet.
        {0x0, {}},
        {0xC, {}},
        {0x2, {}},
        {0x20000000, {}},
    };
    for (const auto& [choice, expected] : forms) {
        std::set<std::int32_t> printed;
        for (const CFormEntry& form : formCatalogue()) {
            if (formMatchesPrintChoice(choice, form.formNo)) {
                printed.insert(form.formNo);
            }
        }
        // Comparing whole sets catches a form that prints too much as well as one that is missing.
        EXPECT_EQ(printed, expected) << std::hex << choice;
    }
    EXPECT_FALSE(formMatchesPrintChoice(0x4, 999));

    const std::map<std::uint32_t, RWCString> jobs = {
        {0x1, "Samtliga blanketter"}, {0x400, "Klientförteckning"_cp},    {0x4000, "Dovorudtatus"},
        {0x80000, "Etikett, SKV"},    {0x8000000, "Status alla program"}, {0x2, ""},
    };
    for (const auto& [choice, job] : jobs) {
        EXPECT_EQ(printChoiceJobText(choice), job) << std::hex << choice;
    }
    // For form 145 the job text carries the second argument as given, so a sheet label such as
    // 145-2 comes through. Form 111, which choice 0x4 matches, gets a text for its whole series
    // instead.
    EXPECT_EQ(printChoiceJobText(0x4, "145", 145), "blankett 145");
    EXPECT_EQ(printChoiceJobText(0x8, "145-2", 145), "blankett 145-2");
    EXPECT_EQ(printChoiceJobText(0x4, "111", 111), "Alla blanketter av 2604");
}

TEST(FormCatalogue, AnEmptyDefinitionFileMakesAFormUnusable) {
    CTempFolder folder("catalogue");
    const CEnvScope program("KELMO_PROGRAM_FOLDER", folder.path().string());
    // No file has been written yet, so a missing definition counts as usable. Only a file that
    // exists and is empty turns the answer to 0.
    EXPECT_EQ(isFormDefinitionUsable(145), 1);
    std::ofstream(folder.path() / "145.ctl").close();
    EXPECT_EQ(isFormDefinitionUsable(145), 0);
    // The temporary stream is destroyed at the end of the statement, which flushes the byte to
    // disk before the next check reads the file.
    std::ofstream(folder.path() / "145.ctl") << "x";
    EXPECT_EQ(isFormDefinitionUsable(145), 1);
    // Form 300 is refused although it has no file here either, so its answer does not follow the
    // missing-file case of 145.
    EXPECT_EQ(isFormDefinitionUsable(300), 0);
}

TEST(FormCatalogue, TheFormModelNamesFormsByTheCatalogue) {
    CReportDocument document;
    EXPECT_EQ(formEntryToString(180, 2, 180000), "Nr2-ENKLIENT-1");
    // The text written for form 998 is not the name it is found by: formNameToNumber takes "KLIENT
    // START" and gives 0 for this one.
    EXPECT_EQ(formEntryToString(998, 1, 0), "STARTKLIENT");
}

// A form window's tab rows as the rule leaves them.
class CTabsWindow : public CFormWindowTabs {
public:
    explicit CTabsWindow(std::int32_t shown) : shown_(shown) {}
    std::int32_t shownPageKey() const override { return shown_; }
    // Keeps the last value set for the row; a row still at -1 was not touched at all.
    void setRowShown(CTabRow row, bool shown) override { rows[static_cast<int>(row)] = shown ? 1 : 0; }
    // Counts the calls, so a row cleared twice fails the comparison just as one not cleared does.
    void clearLabels(CTabRow row) override { ++cleared[static_cast<int>(row)]; }

    // -1: not set.
    std::array<int, 3> rows{-1, -1, -1};
    std::array<int, 3> cleared{};

private:
    std::int32_t shown_;
};

TEST(FormCatalogue, TheTabRowRuleForRoutineAndRegisterPages) {
    testhome::TempHome home;
    struct Case {
        std::int32_t page;
        std::int32_t shown;
        // The answer is separate from whether anything changes: 190000 over 145000 answers 1 and
        // leaves rows and settings alone.
        std::int32_t answer;
        std::array<int, 3> rows;
        std::array<int, 3> cleared;
        int closed;
        // One value is stored for all three rows, and it is not their visibility: a routine page
        // stores 1 while the rows become 0, 0, 1, and a register page stores 0 while all three are
        // shown.
        int stored; // the three row settings, or -1 when left alone
    };
    const std::vector<Case> cases = {
        // A routine page hides the series and form rows; the register page shown is closed.
        {809000, 145000, 1, {0, 0, 1}, {1, 1, 1}, 1, 1},
        {809000, 201000, 1, {0, 0, 1}, {1, 1, 1}, 1, 1},
        {809000, 998000, 1, {0, 0, 1}, {1, 1, 1}, 0, 1},
        // A register page shows all three rows, and empties them after a routine page.
        {145000, 809000, 1, {1, 1, 1}, {1, 1, 1}, 0, 0},
        {145000, 190000, 1, {1, 1, 1}, {0, 0, 0}, 0, 0},
        // Pages and groups that change nothing.
        {190000, 145000, 1, {-1, -1, -1}, {0, 0, 0}, 0, -1},
        {201000, 145000, 0, {-1, -1, -1}, {0, 0, 0}, 0, -1},
        {206000, 145000, 0, {-1, -1, -1}, {0, 0, 0}, 0, -1},
        {300000, 145000, 0, {-1, -1, -1}, {0, 0, 0}, 0, -1},
        {809001, 145000, 1, {-1, -1, -1}, {0, 0, 0}, 0, -1},
        {60, 145000, 0, {-1, -1, -1}, {0, 0, 0}, 0, -1},
        {1, 145000, 0, {-1, -1, -1}, {0, 0, 0}, 0, -1},
        {20, 809000, 1, {-1, -1, -1}, {0, 0, 0}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.page << " over " << c.shown);
        // Document, host and window are new for each case, so the counts of one case do not run
        // into the next.
        CFormCollection document;
        CRecordingHost host(document);
        const CReportHostScope scope(host);
        CTabsWindow window(c.shown);
        host.activeWindow = &window;
        CProgramSettings settings = reportSettings();
        // 7 is neither of the values the rule stores, so a setting left alone can be told from one
        // written as 0 or 1.
        settings.setSettingHuvudFonsterSerieflikRad(7);
        settings.setSettingHuvudFonsterBlankettflikRad(7);
        settings.setSettingHuvudFonsterNummerflikRad(7);
        EXPECT_EQ(setTabRowsForPage(c.page), c.answer);
        EXPECT_EQ(window.rows, c.rows);
        EXPECT_EQ(window.cleared, c.cleared);
        EXPECT_EQ(host.closeRequests, c.closed);
        const int stored = c.stored < 0 ? 7 : c.stored;
        // The settings are fetched again because the rule has run since they were last read.
        settings = reportSettings();
        EXPECT_EQ(settings.getSettingHuvudFonsterSerieflikRad(), stored);
        EXPECT_EQ(settings.getSettingHuvudFonsterBlankettflikRad(), stored);
        EXPECT_EQ(settings.getSettingHuvudFonsterNummerflikRad(), stored);
    }
    // Without an active form window the rule only answers.
    CFormCollection document;
    CRecordingHost host(document);
    const CReportHostScope scope(host);
    EXPECT_EQ(setTabRowsForPage(809000), 1);
    EXPECT_EQ(setTabRowsForPage(145000), 1);
    // With a window showing 145000, page 809000 would have asked for one close; without a window
    // there is nothing to close.
    EXPECT_EQ(host.closeRequests, 0);
}

// The factory's table and the catalogue name the same forms: every catalogue form but the
// deferral's companion form 300 (whose page the start page's class serves) can be made, each
// controller with the key it was asked for, and every form made has its row in the catalogue, a
// second sheet its page title.
TEST(FormCatalogue, TheFactoryMakesEveryCatalogueFormAndNoOther) {
    std::set<std::int32_t> catalogued, made;
    for (const CFormEntry& form : formCatalogue()) {
        // Form 300 has a catalogue row but no factory row, so it must be left out for the two sets
        // to be equal.
        if (!isKelmoKlientForm(form.formNo)) {
            catalogued.insert(form.formNo);
        }
    }
    CFormCollection document;
    for (const CReportFormEntry& entry : reportFormTable()) {
        SCOPED_TRACE(entry.formNo);
        made.insert(entry.formNo);
        // Comparing addresses also rules out duplicates: of two rows with the same number, the
        // lookup could return only one.
        EXPECT_EQ(reportFormEntry(entry.formNo), &entry);
        const CFormEntry* form = catalogueEntry(entry.formNo);
        ASSERT_NE(form, nullptr);
        EXPECT_STRNE(form->key, "");
        std::vector<std::int32_t> keys = {entry.formNo * 1000, entry.formNo * 1000 + 1};
        if (entry.makeSecondSheet) {
            keys.push_back(entry.formNo * 1000 + kSecondSheetPage);
            EXPECT_NE(formNoToTitle(entry.formNo * 1000 + kSecondSheetPage), "");
            const auto first = createReportForm(document, entry.formNo * 1000, 1);
            const auto second = createReportForm(document, entry.formNo * 1000 + kSecondSheetPage, 1);
            ASSERT_TRUE(first && second);
            // typeid needs the object itself to give its dynamic type; applied to the pointers it
            // would give the same type for both sheets.
            const CRvForm& firstSheet = *first;
            const CRvForm& secondSheet = *second;
            EXPECT_NE(typeid(firstSheet), typeid(secondSheet));
        }
        for (const std::int32_t key : keys) {
            const std::unique_ptr<CRvForm> controller = createReportForm(document, key, 2);
            ASSERT_NE(controller, nullptr) << key;
            EXPECT_EQ(controller->getFormKey(), key);
        }
    }
    // Equality works both ways: a form added to only one of the two tables fails here.
    EXPECT_EQ(made, catalogued);
    EXPECT_EQ(reportFormEntry(300), nullptr);
    for (const std::int32_t key : {300000, 999000, 0, 101000}) {
        EXPECT_EQ(createReportForm(document, key, 1), nullptr) << key;
    }
}

// A window title belongs to a catalogue form; a page number only to a form with numbered copies, a
// detail only where a field gives it.
TEST(FormCatalogue, EveryWindowTitleIsOfACatalogueForm) {
    for (const CWindowTitle& row : catalogueWindowTitles()) {
        SCOPED_TRACE(row.formNo);
        ASSERT_NE(catalogueEntry(row.formNo), nullptr);
        EXPECT_EQ(catalogueWindowTitle(row.formNo), &row);
        // This holds one way only: a form may allow extra pages without having a paged window
        // title.
        if (row.kind == CWindowTitleKind::Paged) {
            EXPECT_TRUE(formAllowsExtraPages(row.formNo));
        }
        const bool detailed =
            row.kind == CWindowTitleKind::Detailed || row.kind == CWindowTitleKind::ClientSheet;
        // This holds both ways: a detailed title without a field fails, and so does a field on any
        // other kind of title.
        EXPECT_EQ(row.detailField != 0, detailed);
        EXPECT_EQ(row.kind == CWindowTitleKind::Program, isKelmoKlientForm(row.formNo));
    }
    EXPECT_EQ(catalogueWindowTitles().size(), 18u);
    EXPECT_EQ(catalogueWindowTitle(998), nullptr);
    EXPECT_EQ(catalogueWindowTitle(999), nullptr);
}

} // namespace
