/*
 * Gives the notebook's pages one route from a user's action to the page's checks: leaving a
 * control and clicking a button both lead to the virtual fieldExit, which a page overrides. Around
 * it stand helpers that take a control's id and work on that control, several of them through the
 * shared steps in controlstep. The free functions check date and fiscal-year texts, and translate
 * between a stored status code and the button that shows it.
 */
#include "clients/CKlientPage.h"

#include "clients/CKlientDialog.h"
#include "clients/ControlSteps.h"
#include "core/Dates.h"
#include "core/SwedishText.h"
#include "db/Schema.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zEditControls.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"

#include <QPalette>

#include <algorithm>

std::size_t columnWidth(std::string_view table, std::string_view column) {
    const TableDef* def = findTable(table);
    const std::optional<std::uint32_t> width = def ? textColumnWidth(*def, column) : std::nullopt;
    return width ? *width : 0;
}

CKlientPage::CKlientPage(zPageHost* host, int resourceId) : CDialogPage(host, resourceId) {}

int CKlientPage::fieldExit(int id) {
    static_cast<void>(id);
    return 1;
}

int CKlientPage::onControl(int id) {
    return fieldExit(id);
}

// The field exit runs only on the active page, and its answer is ignored: the button's own handler
// runs after it even when a check has refused a value.
void CKlientPage::buttonPressed(int id) {
    if (isActive()) {
        fieldExit(id);
    }
    runButtonHandler(id);
}

void CKlientPage::limitToColumn(int id, std::string_view table, std::string_view column, int limit) {
    const int width = static_cast<int>(columnWidth(table, column));
    int room = limit;
    // Width 0 means the column sets no limit. With width 10, limit 6 gives 6, while limits 20 and
    // 0 both give 10; with width 0 the limit passes through as it is.
    if (width > 0) {
        room = room > 0 ? std::min(room, width) : width;
    }
    if (auto* edit = controlAs<zFormattedEdit>(id)) {
        edit->setTextLimit(room);
    } else if (auto* box = controlAs<zEditBox>(id)) {
        box->setTextLimit(room);
    }
}

void CKlientPage::setFieldLook(int id, bool readOnly) {
    zControl* c = control(id);
    if (!c) {
        return;
    }
    QWidget* w = c->widget();
    QPalette palette = w->palette();
    palette.setColor(QPalette::Base, readOnly ? palette.color(QPalette::Button) : QColor(Qt::white));
    w->setPalette(palette);
}

void CKlientPage::setControlShown(int id, bool shown) {
    controlstep::setShown(*this, id, shown);
}

void CKlientPage::keepFocusIn(int id) {
    controlstep::keepFocusIn(*this, id);
}

void CKlientPage::setControlEnabled(int id, bool enabled) {
    controlstep::setEnabled(*this, id, enabled);
}

void CKlientPage::showValue(int id, RWCString& member, const RWCString& text) {
    controlstep::showValue(*this, id, member, text);
}

RWCString CKlientPage::fieldText(int id) {
    const RWCString text = getXField(id);
    const auto* edit = controlAs<zFormattedEdit>(id);
    return edit && !text.isNull() && edit->picture().onlyFixed(text) ? RWCString() : text;
}

zComboBox* CKlientPage::list(int id) const {
    return controlAs<zComboBox>(id);
}

void CKlientPage::fillList(int id, const std::vector<RWCString>& entries, bool emptyFirst) {
    zComboBox* box = list(id);
    if (!box) {
        return;
    }
    if (emptyFirst &&
        std::none_of(entries.begin(), entries.end(), [](const RWCString& e) { return e.isNull(); })) {
        std::vector<RWCString> all;
        all.reserve(entries.size() + 1);
        all.emplace_back();
        all.insert(all.end(), entries.begin(), entries.end());
        box->setStrings(all);
    } else {
        box->setStrings(entries);
    }
    // No entry is left chosen, so a caller that wants one must choose it after filling.
    box->setSelection(-1);
}

void CKlientPage::chooseInList(int id, const RWCString& text) {
    zComboBox* box = list(id);
    if (!box) {
        return;
    }
    const QString wanted = toQString(text);
    for (int i = 0; i < box->entryCount(); ++i) {
        if (box->itemText(i).compare(wanted, Qt::CaseInsensitive) == 0) {
            box->setSelection(i);
            return;
        }
    }
    // Reached with an empty text only when the loop found no empty entry; none is added for it.
    if (text.isNull()) {
        box->setSelection(-1);
        return;
    }
    // The index comes from addString, since a sorted list need not put the new entry last.
    box->setSelection(box->addString(text));
}

RWCString CKlientPage::listText(int id, const RWCString& kept) const {
    const zComboBox* box = list(id);
    if (!box || box->selection() < 0) {
        return kept;
    }
    return box->entryText(box->selection());
}

bool checkPageDateField(CKlientPage& page, int id) {
    bool refused = false;
    const RWCString text = page.getXField(id);
    if (text.isNull()) {
        return true;
    }
    const RWCString date = checkedDialogDate(text, refused);
    if (refused) {
        // The typed text stays for the user to mend, and so does the focus.
        page.showMessage("Felaktigt datum");
        page.keepFocusIn(id);
        return false;
    }
    page.setField(id, date);
    return true;
}

// Filled fields ahead of the refused one have already been rewritten as YYYY-MM-DD, and those
// after it are left unchecked.
bool checkPageDateFields(CKlientPage& page, std::span<const int> ids) {
    for (int id : ids) {
        if (!checkPageDateField(page, id)) {
            return false;
        }
    }
    return true;
}

void checkFiscalYearField(CKlientPage& page, int id) {
    const RWCString text = page.fieldText(id);
    // "-" is the mark of a year not yet set, as the programs' documents write it; any other text is
    // a whole range, its end not before its start.
    if (text.isNull() || text == "-") {
        return;
    }
    int endNotBefore = 1;
    const char* refusal = nullptr;
    // The call gives two separate answers: 20241231-20240101 is a well-formed range, but its end
    // lies before its start, so endNotBefore comes back 0 and the second message is chosen.
    // 20240101-20241231 passes both tests.
    if (!isValidDateRange(text, endNotBefore)) {
        refusal = "Felaktigt datum (ÅÅÅÅMMDD-ÅÅÅÅMMDD)"_cp;
    } else if (!endNotBefore) {
        refusal = "Räkenskapsårets slutdag är före räkenskapsårets startdag."_cp;
    }
    if (refusal) {
        page.setField(id, RWCString());
        page.showMessage(refusal);
        page.keepFocusIn(id);
    }
}

// The choices must not be empty, as front() is the fallback. The comparison is exact and the first
// match wins; text may be null when the caller wants just the button.
int statusButtonOf(std::span<const CStatusChoice> choices, double code, RWCString* text) {
    const CStatusChoice* found = &choices.front();
    for (const CStatusChoice& s : choices) {
        if (s.code == code) {
            found = &s;
            break;
        }
    }
    if (text) {
        *text = found->text;
    }
    return found->button;
}

const CStatusChoice& chosenStatus(std::span<const CStatusChoice> choices, int button) {
    const CStatusChoice* chosen = &choices.front();
    for (const CStatusChoice& s : choices) {
        if (s.button == button) {
            chosen = &s;
        }
    }
    return *chosen;
}

// With choices coded 1 and 2 and a loaded 7, statusButtonOf shows the first choice although nobody
// picked it. Unless the user chose a status, the 7 is stored again; a loaded 2, or a choice by the
// user, stores chosen.code.
double storedStatusCode(std::span<const CStatusChoice> choices, const CStatusChoice& chosen,
                        bool chosenByUser, double loadedCode) {
    const bool shownCode = std::any_of(choices.begin(), choices.end(),
                                       [&](const CStatusChoice& s) { return s.code == loadedCode; });
    return chosenByUser || shownCode ? chosen.code : loadedCode;
}
