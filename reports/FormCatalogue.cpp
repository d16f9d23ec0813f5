/*
 * Answers questions about form numbers by looking them up in the tables of FormTable.h. Two kinds
 * of number meet here: a form number such as 100, and a page key, where the form's first page is
 * the form number times 1000 (100000). A number outside the tables gets a fallback answer and
 * raises no error. Most functions just read the tables; setTabRowsForPage also changes the active
 * form window and the stored tab-row settings, so it must run before the new page is shown.
 */
#include "reports/FormCatalogue.h"

#include "data/ui/CommandIds.h"
#include "reports/CReportHost.h"
#include "reports/ReportSettings.h"
#include "reports/catalogue/FormTable.h"

#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/SwedishText.h"

#include <algorithm>

namespace {

// The two print choices whose job text is completed with the designation the user typed.
constexpr std::uint32_t kWholeForm = 0x4;
constexpr std::uint32_t kOnePage = 0x8;

// Compares the whole value, not single bits: 0xC (0x4 and 0x8 together) finds nothing unless the
// table has a row of exactly 0xC.
const CPrintChoice* printChoice(std::uint32_t value) {
    for (const CPrintChoice& choice : cataloguePrintChoices()) {
        if (choice.value == value) {
            return &choice;
        }
    }
    return nullptr;
}

// The kind of a first page (form number × 1000) in the tab-row rule; None for any other key.
CTabKind tabKindOfPage(std::int32_t pageKey) {
    // 830000 leaves no remainder and is looked up as form 830; 830001 leaves 1 and gets None.
    if (pageKey % 1000 != 0) {
        return CTabKind::None;
    }
    const CFormEntry* entry = catalogueEntry(pageKey / 1000);
    return entry ? entry->tabs : CTabKind::None;
}

bool isRegisterPage(std::int32_t pageKey) {
    const CTabKind kind = tabKindOfPage(pageKey);
    return kind == CTabKind::Register || kind == CTabKind::HiddenRegister;
}

} // namespace

extern "C" const char* formNoToString(const std::int32_t* formNo) {
    return formNo ? catalogueKey(*formNo) : "";
}

RWCString formNoToKeyString(std::int32_t formNo) {
    return catalogueKey(formNo);
}

RWCString formNoToTitle(std::int32_t number) {
    for (const CGroupTitle& group : catalogueGroups()) {
        if (group.group == number) {
            return group.title;
        }
    }
    if (const CFormEntry* entry = catalogueEntry(number)) {
        return entry->title;
    }
    // A first page takes its own title where the table gives one, else the form's; keys of other
    // pages fall through to the page titles below.
    if (number % 1000 == 0) {
        if (const CFormEntry* entry = catalogueEntry(number / 1000)) {
            return entry->pageTitle ? entry->pageTitle : entry->title;
        }
    }
    for (const CPageTitle& page : cataloguePageTitles()) {
        if (page.pageKey == number) {
            return page.title;
        }
    }
    return RWCString();
}

std::int32_t formNoToGroup(std::int32_t selector, std::int32_t formNo) {
    if (selector != 1) {
        return 0;
    }
    const CFormEntry* entry = catalogueEntry(formNo);
    return entry ? entry->group : 1;
}

bool formMatchesPrintChoice(std::uint32_t choice, std::int32_t formNo) {
    const CFormEntry* entry = catalogueEntry(formNo);
    // The mask test alone would accept a value with several bits set, so the value must first be
    // found as a choice of the table.
    return entry && printChoice(choice) && (entry->printChoices & choice) != 0;
}

RWCString printChoiceJobText(std::uint32_t choice, const RWCString& designation, std::int32_t typedFormNo) {
    const CPrintChoice* found = printChoice(choice);
    if (!found) {
        return RWCString();
    }
    if (choice == kWholeForm || choice == kOnePage) {
        if (typedFormNo == 110 || typedFormNo == 111 || typedFormNo == 112) {
            return printChoice(0x200)->jobText;
        }
        // The designation is appended as it stands, without a separator, so the table's text must
        // bring its own trailing space.
        return RWCString(found->jobText) + designation;
    }
    return found->jobText;
}

bool formAllowsExtraPages(std::int32_t formNo) {
    const CFormEntry* entry = catalogueEntry(formNo);
    return entry && entry->copies;
}

bool isKelmoKlientForm(std::int32_t formNo) {
    return formNo == 300;
}

bool isNotKelmoKlientForm(std::int32_t formNo) {
    return formNo != 300;
}

bool isOrdinaryCatalogueForm(std::int32_t formNo) {
    return formNo != 190 && formNo != 300 && catalogueEntry(formNo) != nullptr;
}

std::int32_t isFormDefinitionUsable(std::int32_t formNo) {
    if (formNo == 300) {
        return 0;
    }
    // Form 100 is looked for as 100.ctl. The size is read only once the file is known to exist.
    const RWCString path = getProgramFolder() + "/" + intToString(formNo) + ".ctl";
    return fileExists(path) && getFileSize(path) == 0 ? 0 : 1;
}

std::int32_t menuCommandToFormNo(std::int32_t command) {
    switch (command) {
    case cmd::kAnstandsansokan:
        return 100;
    case cmd::kFax:
        return 295;
    default:
        return 0;
    }
}

std::int32_t formNameToNumber(const RWCString& name) {
    for (const CFormEntry& entry : formCatalogue()) {
        // The key is compared only for an entry without a name, so a form that has a name is not
        // found by its key. The comparison is exact, and the first match in table order wins.
        if (name == (entry.name ? entry.name : entry.key) || (entry.otherName && name == entry.otherName)) {
            return entry.formNo;
        }
    }
    return 0;
}

std::int32_t formDesignationToNumber(const RWCString& text) {
    const RWCString typed = toUpperSwedish(text);
    if (typed.isNull()) {
        return 0;
    }
    // All names are tried before any title, so the name of a late entry wins over the title of an
    // early one.
    for (const CFormEntry& entry : formCatalogue()) {
        if (typed == toUpperSwedish(entry.name ? entry.name : entry.key) ||
            (entry.otherName && typed == toUpperSwedish(entry.otherName))) {
            return entry.formNo;
        }
    }
    // The print menu presets the title of the form's first page, which not every name repeats.
    for (const CFormEntry& entry : formCatalogue()) {
        if (typed == toUpperSwedish(entry.pageTitle ? entry.pageTitle : entry.title)) {
            return entry.formNo;
        }
    }
    return 0;
}

std::int32_t setTabRowsForPage(std::int32_t groupOrPageKey) {
    // Group numbers are answered first, without touching the window. Other numbers are taken as
    // page keys; one that is no first page has the kind None and ends in the plain 1 below.
    switch (groupOrPageKey) {
    case 1:
    case 40:
    case 60:
        return 0;
    case 2:
    case 3:
    case 20:
    case 30:
    case 50:
        return 1;
    default:
        break;
    }
    const CTabKind kind = tabKindOfPage(groupOrPageKey);
    if (kind == CTabKind::Hidden || kind == CTabKind::HiddenRegister) {
        return 0;
    }
    if (kind != CTabKind::Routine && kind != CTabKind::Register) {
        return 1;
    }
    CReportHost* host = reportHost();
    CFormWindowTabs* window = host ? host->activeFormWindow() : nullptr;
    // Without a form window the page may still be shown, but neither the rows nor the settings
    // change.
    if (!window) {
        return 1;
    }
    CProgramSettings settings = reportSettings();
    if (kind == CTabKind::Routine) {
        // Only the number row stays for the firm's routines; the settings record the hidden rows.
        window->setRowShown(CTabRow::Series, false);
        window->clearLabels(CTabRow::Series);
        settings.setSettingHuvudFonsterSerieflikRad(1);
        window->setRowShown(CTabRow::Form, false);
        settings.setSettingHuvudFonsterBlankettflikRad(1);
        window->clearLabels(CTabRow::Form);
        window->setRowShown(CTabRow::Number, true);
        settings.setSettingHuvudFonsterNummerflikRad(1);
        window->clearLabels(CTabRow::Number);
        // The window still shows the page being left. Closing comes last because the window
        // pointer must not be used after it.
        if (isRegisterPage(window->shownPageKey())) {
            host->closeActiveFormWindow();
        }
        return 1;
    }
    for (const CTabRow row : {CTabRow::Series, CTabRow::Form, CTabRow::Number}) {
        window->setRowShown(row, true);
    }
    settings.setSettingHuvudFonsterSerieflikRad(0);
    settings.setSettingHuvudFonsterBlankettflikRad(0);
    settings.setSettingHuvudFonsterNummerflikRad(0);
    // Labels are cleared only when a routine page is being left; going from one register page to
    // another keeps them.
    if (tabKindOfPage(window->shownPageKey()) == CTabKind::Routine) {
        for (const CTabRow row : {CTabRow::Series, CTabRow::Form, CTabRow::Number}) {
            window->clearLabels(row);
        }
    }
    return 1;
}
