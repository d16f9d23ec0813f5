/*
 * Shared steps for dialogs that address their controls by number: showing, enabling and greying
 * them, filling and choosing in combo boxes, and closing on OK. Each list helper looks its box up
 * through the same lookup and copes with a missing one, and an index of -1 stands for no choice.
 * OK runs a check supplied by the dialog and closes only when it passes. The two date functions at
 * the end turn typed text into one dashed form or refuse it.
 */
#include "clients/CKlientDialog.h"

#include "clients/ControlSteps.h"
#include "core/Dates.h"
#include "core/SwedishText.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zEditControls.h"
#include "platform/kit/qt/zListControls.h"

#include <QPalette>

CKlientDialog::CKlientDialog(QWidget* parent, int resourceId) : CDialog(parent, resourceId) {}

int CKlientDialog::fieldExit(int id) {
    static_cast<void>(id);
    return 1;
}

void CKlientDialog::setControlShown(int id, bool shown) {
    controlstep::setShown(*this, id, shown);
}

void CKlientDialog::setControlEnabled(int id, bool enabled) {
    controlstep::setEnabled(*this, id, enabled);
}

void CKlientDialog::setReadOnlyLook(int id) {
    if (zControl* c = control(id)) {
        c->setEnabled(false);
        setButtonFace(id);
    }
}

void CKlientDialog::setButtonFace(int id) {
    zControl* c = control(id);
    if (!c) {
        return;
    }
    QWidget* w = c->widget();
    QPalette palette = w->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Button));
    w->setPalette(palette);
}

// Two unrelated control classes carry a text limit, so each is tried in turn; a missing control or
// one of another kind is left unchanged.
void CKlientDialog::limitText(int id, int characters) {
    zControl* c = control(id);
    if (auto* edit = dynamic_cast<zFormattedEdit*>(c)) {
        edit->setTextLimit(characters);
    } else if (auto* box = dynamic_cast<zEditBox*>(c)) {
        box->setTextLimit(characters);
    }
}

zComboBox* CKlientDialog::list(int id) const {
    return controlAs<zComboBox>(id);
}

void CKlientDialog::fillList(int id, const std::vector<RWCString>& entries, bool emptyFirst) {
    zComboBox* box = list(id);
    if (!box) {
        return;
    }
    // Replacing the entries must not run the handlers connected to the box; its signals resume
    // when this function returns.
    const QSignalBlocker quiet(box);
    if (!emptyFirst) {
        box->setStrings(entries);
        return;
    }
    // The blank entry takes index 0 and moves the others up by one: entries[0] is then at index 1.
    std::vector<RWCString> all;
    all.reserve(entries.size() + 1);
    all.emplace_back();
    all.insert(all.end(), entries.begin(), entries.end());
    box->setStrings(all);
}

// The first match in list order wins, ignoring case: for "1", the entries "10 B" and "1 A" give
// index 0. Without a match the selection is cleared and -1 returned.
int CKlientDialog::chooseByPrefix(int id, const RWCString& text) {
    zComboBox* box = list(id);
    if (!box) {
        return -1;
    }
    const RWCString wanted = toLowerSwedish(text);
    int found = -1;
    for (int i = 0; i < box->entryCount() && found < 0; ++i) {
        if (toLowerSwedish(box->entryText(i)).startsWith(wanted)) {
            found = i;
        }
    }
    box->setSelection(found);
    return found;
}

void CKlientDialog::chooseExactly(int id, const RWCString& text) {
    zComboBox* box = list(id);
    if (!box) {
        return;
    }
    const RWCString wanted = toLowerSwedish(text);
    for (int i = 0; i < box->entryCount(); ++i) {
        if (toLowerSwedish(box->entryText(i)) == wanted) {
            box->setSelection(i);
            return;
        }
    }
    // Reached only when the list has no blank entry; empty text then clears the choice instead of
    // adding a blank line.
    if (text.isNull()) {
        box->setSelection(-1);
        return;
    }
    box->setSelection(box->addString(text));
}

RWCString CKlientDialog::listText(int id) const {
    const zComboBox* box = list(id);
    if (!box || box->selection() < 0) {
        return RWCString();
    }
    return box->entryText(box->selection());
}

void CKlientDialog::showValue(int id, RWCString& member, const RWCString& text) {
    controlstep::showValue(*this, id, member, text);
}

void CKlientDialog::keepFocusIn(int id) {
    controlstep::keepFocusIn(*this, id);
}

int CKlientDialog::stayOpen() {
    activateControls();
    return 1;
}

// The check runs anew at each press of OK, so whatever it captures must live as long as the
// dialog.
void CKlientDialog::okWhen(std::function<bool()> passes) {
    onButton(IDOK, [this, passes = std::move(passes)](int) {
        if (passes()) {
            setConfirmed(true);
            endDialog(IDOK);
        } else {
            stayOpen();
        }
        return 1;
    });
}

// Both empty and invalid input return an empty string; only `refused` tells them apart. Typing "d"
// gives today's date.
RWCString checkedDialogDate(const RWCString& text, bool& refused) {
    refused = false;
    if (text.isNull()) {
        return text;
    }
    RWCString date = toUpperSwedish(text);
    if (date == "D") {
        date = todayDashed();
    }
    date = formatDateDashed(completeCentury(date, 1), 0);
    if (!isValidDate(date)) {
        refused = true;
        return RWCString();
    }
    return date;
}

bool checkDialogDateField(CDialog& dialog, int id) {
    bool refused = false;
    const RWCString date = checkedDialogDate(dialog.getXField(id), refused);
    if (refused) {
        // The text stays for the user to correct, and so does the focus.
        dialog.showMessage("Felaktigt datum", MB_ICONERROR);
        controlstep::keepFocusIn(dialog, id);
        return false;
    }
    // An accepted date replaces what was typed with its dashed form.
    dialog.setField(id, date);
    return true;
}
