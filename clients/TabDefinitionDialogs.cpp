/*
 * Lets the user define a new tab or change an existing one: its name, its columns with headings,
 * and its sort keys. The base class holds what both dialogs share, with codes_ as the current
 * column codes from which the sort choices are derived. A stored row travels through
 * showDefinition into the controls, and on OK through definition and writeDefinition back into a
 * row. Names and headings live in bound members, so storeData has to run before they are read and
 * showData after they are set.
 */
#include "clients/TabDefinitionDialogs.h"

#include "clients/TextListEntries.h"
#include "core/CTextList.h"
#include "core/FilesAndPaths.h"
#include "core/SwedishText.h"
#include "data/dialogs/DialogControls.h"
#include "db/CDataBase.h"
#include "db/CFlikInstRec.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

namespace {

void warn(const RWCString& text) {
    services().messageBox(text, kBoxCaption, MB_OK | MB_ICONWARNING);
}

} // namespace

// The derived dialogs pass in their own control ids, so one set of loops serves both layouts. The
// activated signal is sent for a user's choice and not for a selection made by code, so code that
// changes columns must refresh the sort lists itself.
CTabDefinitionDialog::CTabDefinitionDialog(QWidget* parent, int resourceId, int nameId, int firstColumn,
                                           int firstHeading, int firstSort)
    : CKlientDialog(parent, withProgramLayouts(resourceId)), firstColumn_(firstColumn),
      firstHeading_(firstHeading), firstSort_(firstSort) {
    bindText(nameId, &name_);
    limitText(nameId, 13);
    for (int k = 1; k <= tabdef::kColumns; ++k) {
        bindText(headingField(k), &headings_[static_cast<std::size_t>(k - 1)]);
        limitText(headingField(k), 20);
        if (zComboBox* box = list(columnList(k))) {
            connect(box, &QComboBox::activated, this, [this] { onColumnChosen(); });
        }
    }
}

// Takes the first entry that equals text exactly. Without a match the present selection stays, so
// callers see the earlier or default choice rather than an empty one.
void CTabDefinitionDialog::chooseIfPresent(int id, const RWCString& text) {
    zComboBox* box = list(id);
    if (!box) {
        return;
    }
    for (int i = 0; i < box->entryCount(); ++i) {
        if (box->entryText(i) == text) {
            box->setSelection(i);
            return;
        }
    }
}

// Refilling puts every sort list back on its first entry. A stored or preset sort key must
// therefore be chosen after this call.
void CTabDefinitionDialog::fillSortChoices() {
    const std::vector<RWCString> choices = tabdef::sortChoicesFor(codes_);
    for (int k = 1; k <= tabdef::kSortKeys; ++k) {
        fillList(sortList(k), choices, false);
        list(sortList(k))->setSelection(0);
    }
}

// Rereads all columns, not just the changed one, because the sort choices depend on the whole set.
// The user's earlier sort picks are reset by the refill.
void CTabDefinitionDialog::onColumnChosen() {
    for (int k = 1; k <= tabdef::kColumns; ++k) {
        codes_[static_cast<std::size_t>(k - 1)] = textToCode(tabdef::kColumnKind, listText(columnList(k)));
    }
    fillSortChoices();
}

// The order matters: columns first, then the sort choices that follow from them, and the sort keys
// last, since fillSortChoices would otherwise reset them.
void CTabDefinitionDialog::showDefinition(const CFlikInstRec& row, bool emptyUnknownHeadings) {
    for (int k = 1; k <= tabdef::kColumns; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const int code = static_cast<int>(row.number(tabdef::kChoiceColumns[i]));
        const RWCString text = codeToText(tabdef::kColumnKind, code);
        chooseIfPresent(columnList(k), text);
        // The code comes from the row and not from the list, so a column missing in the list still
        // counts towards the sort choices.
        codes_[i] = code;
        // With emptyUnknownHeadings, a column whose code has no text loses its heading too;
        // otherwise the stored heading is shown as it is.
        headings_[i] =
            emptyUnknownHeadings && text.isNull() ? RWCString() : row.text(tabdef::kHeadingColumns[i]);
    }
    showData();
    fillSortChoices();
    for (int k = 1; k <= tabdef::kSortKeys; ++k) {
        const int code = static_cast<int>(row.number(tabdef::kSortColumns[static_cast<std::size_t>(k - 1)]));
        chooseIfPresent(sortList(k), codeToText(tabdef::kSortKind, code));
    }
}

// Columns and sort keys are read from the lists, but name and headings from the bound members.
// Call storeData first, as both onOk methods do, or typed changes are left out.
tabdef::CTabDefinition CTabDefinitionDialog::definition() const {
    tabdef::CTabDefinition d;
    d.name = name_;
    for (int k = 1; k <= tabdef::kSortKeys; ++k) {
        d.sortKeys[static_cast<std::size_t>(k - 1)] = textToCode(tabdef::kSortKind, listText(sortList(k)));
    }
    for (int k = 1; k <= tabdef::kColumns; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        d.columns[i] = textToCode(tabdef::kColumnKind, listText(columnList(k)));
        d.headings[i] = headings_[i];
    }
    return d;
}

// Compares in lower case, so "Moms" collides with "MOMS". Reserved names count only when asked
// for. An empty name is not tested as such here; the callers do that.
bool CTabDefinitionDialog::acceptName(const RWCString& name, bool reservedRefused) {
    bool taken = reservedRefused && tabdef::isReservedName(name);
    const RWCString lower = toLowerSwedish(name);
    for (const RWCString& other : takenNames_) {
        taken = taken || toLowerSwedish(other) == lower;
    }
    if (taken) {
        warn("Du har angivit ett icke godkänt fliknamn!"_cp);
    }
    return !taken;
}

// "Ny Flik".

DNyFlik::DNyFlik(QWidget* parent)
    : CTabDefinitionDialog(parent, kResource, kName, kFirstColumn, kFirstHeading, kFirstSort) {
    // The last column has an entry list of its own; the others share one.
    for (int k = 1; k <= tabdef::kColumns; ++k) {
        fillList(columnList(k), k == tabdef::kColumns ? tabdef::columnListA7() : tabdef::columnListA(),
                 false);
        list(columnList(k))->setSelection(0);
    }
    fillSortChoices();
    if (zComboBox* box = list(kCreatorFilter)) {
        connect(box, &QComboBox::activated, this, [this] { onCreatorFilterChosen(); });
    }
    if (zComboBox* box = list(kExistingTab)) {
        connect(box, &QComboBox::activated, this, [this] { onExistingTabChosen(); });
    }
    okWhen([this] { return onOk(); });
}

// Both lists start with an entry that stands for nobody in particular, so index 0 means all staff
// in the filter and "ingen" as creator.
void DNyFlik::setStaffChoices(const CTextList* staff) {
    const std::vector<RWCString> initials = textsOf(staff);
    std::vector<RWCString> filter{"Alla handläggare"_cp}, creators{"ingen"};
    filter.insert(filter.end(), initials.begin(), initials.end());
    creators.insert(creators.end(), initials.begin(), initials.end());
    fillList(kCreatorFilter, filter, false);
    fillList(kCreator, creators, false);
    list(kCreatorFilter)->setSelection(0);
    list(kCreator)->setSelection(0);
}

// Works on filled lists, so it belongs after setStaffChoices. Initials that are not in a list
// leave its first entry chosen.
void DNyFlik::presetCreator(const RWCString& initials) {
    chooseIfPresent(kCreatorFilter, initials);
    chooseIfPresent(kCreator, initials);
}

void DNyFlik::setTabChoices(const CTextList* tabs) {
    fillList(kExistingTab, textsOf(tabs), true);
    list(kExistingTab)->setSelection(0);
}

void DNyFlik::onCreatorFilterChosen() {
    if (!database_) {
        return;
    }
    CTextList tabs;
    database_->getTabNameList(listText(kCreatorFilter), tabs);
    setTabChoices(&tabs);
}

// Uses a stored tab as the pattern for the new one. storeData comes first so that the later
// showData does not put an older name over what was typed.
void DNyFlik::onExistingTabChosen() {
    storeData();
    RWCString entry = listText(kExistingTab);
    // Cuts the bare tab name out of the entry: "Moms (AB)" becomes "Moms". A leading parenthesis
    // is dropped first, since the cut at the first "(" would otherwise leave nothing.
    if (entry.startsWith("(")) {
        entry = entry(1, entry.length() - 1);
    }
    const std::size_t paren = entry.index("(");
    const RWCString name = trimRight(paren == RW_NPOS ? entry : entry(0, paren));
    // Without a tab to copy, the form goes back to its defaults. The typed name is kept, as name_
    // is not touched here.
    if (name.isNull() || listText(kCreatorFilter).isNull() || !database_) {
        for (int k = 1; k <= tabdef::kColumns; ++k) {
            list(columnList(k))->setSelection(0);
            headings_[static_cast<std::size_t>(k - 1)] = RWCString();
            codes_[static_cast<std::size_t>(k - 1)] = 0;
        }
        chooseIfPresent(kCreator, "ingen");
        showData();
        fillSortChoices();
        for (int k = 1; k <= tabdef::kSortKeys; ++k) {
            chooseIfPresent(sortList(k), "Organisationsnummer");
        }
        return;
    }
    const CFlikInstRec row = database_->getFlikInst(name, getWindowsUserName());
    // The copied tab's name replaces the typed one; if it is among the taken names, acceptName
    // refuses it until it is changed.
    name_ = row.text(CFlikInstRec::tabName);
    chooseIfPresent(kCreator, row.text(CFlikInstRec::createdBy));
    showDefinition(row, false);
}

bool DNyFlik::onOk() {
    storeData();
    if (!acceptName(name_, true)) {
        return false;
    }
    if (name_.isNull()) {
        warn("Ni har inte angivit fliknamn!");
        return false;
    }
    if (!database_) {
        return false;
    }
    // Starts from a fresh row, so nothing but the definition is carried over from a tab used as
    // pattern.
    CFlikInstRec row;
    tabdef::writeDefinition(row, definition(), getWindowsUserName());
    return tabdef::storeTabRow(*database_, row);
}

// "Ändra flik".

DAndraFlik::DAndraFlik(QWidget* parent)
    : CTabDefinitionDialog(parent, kResource, kName, kFirstColumn, kFirstHeading, kFirstSort) {
    bindText(kOldName, &oldName_);
    bindText(kStaff, &staff_);
    limitText(kStaff, 13);
    setColumnLists(tabdef::columnListC(), true);
    // Column 1 has its own choices and must be filled after setColumnLists, which fills every
    // column alike.
    fillList(columnList(1), tabdef::columnListC1(), false);
    list(columnList(1))->setSelection(0);
    fillSortChoices();
    okWhen([this] { return onOk(); });
}

// Replaces all columns' entries, column 1 included, and drops their selections. Neither codes_ nor
// the sort lists are updated, so change the lists before loadTab and not after it.
void DAndraFlik::setColumnLists(const std::vector<RWCString>& entries, bool choose) {
    for (int k = 1; k <= tabdef::kColumns; ++k) {
        fillList(columnList(k), entries, false);
        list(columnList(k))->setSelection(choose ? 0 : -1);
    }
}

// Members and fields are both set, so a storeData or showData that follows finds them equal.
// oldName_ is what onOk compares with to detect a renaming.
void DAndraFlik::setOldTabName(const RWCString& name) {
    oldName_ = name;
    name_ = name;
    setField(kOldName, name);
    setField(kName, name);
}

void DAndraFlik::setTabStaff(const RWCString& staff) {
    staff_ = staff;
    setField(kStaff, staff);
}

void DAndraFlik::setBasicColumnChoices() {
    setColumnLists(tabdef::basicColumnList(), false);
}

void DAndraFlik::setClosingColumnChoices() {
    setColumnLists(tabdef::closingColumnList(), false);
}

// Does nothing while the tab number is 0. storeData brings name_ up to date, as it is the key of
// the lookup.
void DAndraFlik::loadTab() {
    if (tabNumber_ == 0 || !database_) {
        return;
    }
    storeData();
    showDefinition(database_->getFlikInst(name_, getWindowsUserName()), true);
}

bool DAndraFlik::onOk() {
    storeData();
    if (name_.isNull()) {
        warn("Ni har inte angivit fliknamn!");
        return false;
    }
    // A change of case alone is no renaming: "Moms" to "MOMS" skips acceptName, which could
    // otherwise refuse the tab's own name. "Moms" to "Skatt" is checked, and the row is fetched
    // under "Moms".
    const bool renamed = toLowerSwedish(name_) != toLowerSwedish(oldName_);
    if (renamed && !acceptName(name_, true)) {
        return false;
    }
    if (!database_) {
        return false;
    }
    // A renamed tab takes its selection and widths along from the row of the name it had.
    const RWCString login = getWindowsUserName();
    CFlikInstRec row = database_->getFlikInst(renamed ? oldName_ : name_, login);
    tabdef::writeDefinition(row, definition(), login);
    return tabdef::storeTabRow(*database_, row);
}
