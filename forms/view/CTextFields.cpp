/*
 * Moves text between single-line edits and the bound strings behind them. Loading merges the bound
 * text with the picture; a commit stores the edit's text, compares the bound text before and
 * after, and reports a change before marking the field modified. Date and check box fields first
 * normalise what was typed. A commit made while reportingGuard() is nonzero only validates,
 * without storing or reporting.
 */
#include "forms/view/CTextFields.h"

#include "core/FilesAndPaths.h"
#include "forms/model/FieldEntry.h"
#include "forms/view/LineEditText.h"
#include "platform/kit/qt/QtText.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// A visible child edit with tab stop and horizontal auto-scroll.
constexpr std::uint32_t kEditStyle = zStyle::TabStop | zStyle::AutoHScroll;

} // namespace

CTextField::CTextField(QWidget* parent, const CFieldControlOptions& options)
    : zStringEdit(parent, layoutFor(zControlKind::Edit, options.controlNo, kEditStyle)),
      CFieldControl(options.modifiedFlag, options.focusNumber) {
    setStorage(options.value.text);
    place(options.box);
    load();
}

// Binds without loading, so the binding's text is not shown until load() is called.
CTextField::CTextField(QWidget* parent, const zControlLayout& layout, RWCString* binding)
    : zStringEdit(parent, layout), CFieldControl(nullptr, nullptr) {
    setStorage(binding);
}

void CTextField::bind(const CFieldValueRef& value) {
    setStorage(value.text);
}

// An unbound field keeps the text it shows.
void CTextField::load() {
    if (storage()) {
        showText(picture_.mergeText(*storage()));
    }
}

void CTextField::showText(const RWCString& text) {
    showWholeText(*this, toQString(text));
}

void CTextField::setTextLimit(std::int32_t limit) {
    // The kit cuts a text longer than the limit; the bound value is kept whole, and the picture
    // check refuses to store it until the user has shortened it.
    keepShownText(*this, [this, limit] { zFormattedEdit::setTextLimit(limit); });
}

std::int32_t CTextField::validation() {
    return validate() ? 1 : 0;
}

std::int32_t CTextField::commit() {
    return commitText();
}

std::int32_t CTextField::commitText() {
    if (reportingGuard() == 0) {
        RWCString* bound = storage();
        // The copy has to be taken before store() overwrites the bound text, or no change could be
        // seen.
        const RWCString kept = bound ? *bound : RWCString();
        store();
        setModified(bound && *bound != kept);
        if (isModified()) {
            setModified(false);
            store();
            // A report answering 0 ends the commit at once: the field is neither marked modified
            // nor validated.
            if (!report(PROCESS_FIELD_CHANGED)) {
                return 0;
            }
            markModified();
        }
    }
    return validation();
}

void CTextField::focusInEvent(QFocusEvent* event) {
    zStringEdit::focusInEvent(event);
    if (isPopupFocus(event)) {
        return;
    }
    recordFocus();
    selectWholeText();
    setFocusHighlight(true);
}

void CTextField::focusOutEvent(QFocusEvent* event) {
    zStringEdit::focusOutEvent(event);
    // Focus lost to a popup does not count as leaving the field.
    if (isPopupFocus(event)) {
        return;
    }
    leaveField();
}

void CTextField::mouseMoveEvent(QMouseEvent* event) {
    if (!forwardMouse(this, event, false)) {
        zStringEdit::mouseMoveEvent(event);
    }
}

void CTextField::mousePressEvent(QMouseEvent* event) {
    if (!forwardMouse(this, event, true)) {
        zStringEdit::mousePressEvent(event);
    }
}

CDateField::CDateField(QWidget* parent, const CFieldControlOptions& options)
    : CTextField(parent, options), length_(options.length) {}

std::int32_t CDateField::commit() {
    if (reportingGuard() != 0) {
        return validation();
    }
    const CDateEntry entry = completeDateEntry(text(), length_);
    // After the message a refused entry still goes on to be shown and stored; only guarded()
    // answering false stops here.
    if (entry.refused && !guarded([] {
            services().messageBox("Felaktigt datum. Format: ååååmmdd"_cp, getModuleFileTitle(),
                                  MB_ICONINFORMATION);
        })) {
        return 0;
    }
    showText(entry.text);
    RWCString* bound = storage();
    // Both sides are compared without dashes, so a bound "20240105" stored again as "2024-01-05"
    // counts as unchanged.
    const RWCString kept = bound ? textWithoutDashes(*bound) : RWCString();
    store();
    setModified(bound && textWithoutDashes(*bound) != kept);
    const RWCString value = textWithoutDashes(text());
    if (isModified()) {
        setModified(false);
        store();
        // The text just stored may carry dashes, so the bare value replaces it before the report,
        // and a handler reading the bound text finds "20240105".
        if (bound) {
            *bound = value;
        }
        if (!report(PROCESS_FIELD_CHANGED)) {
            return 0;
        }
        markModified();
    } else if (bound) {
        *bound = value;
    }
    return validation();
}

CCheckBox::CCheckBox(QWidget* parent, const CFieldControlOptions& options) : CTextField(parent, options) {}

std::int32_t CCheckBox::commit() {
    showText(checkBoxValue(text()));
    return commitText();
}

void CCheckBox::mousePressEvent(QMouseEvent* event) {
    if (!isLeftPress(event)) {
        forwardMouse(this, event, true);
        return;
    }
    // Forwarding the press may end in the box being destroyed, so the token is taken first and
    // read before toggle() touches a member.
    const std::shared_ptr<bool> alive = aliveToken();
    CTextField::mousePressEvent(event);
    if (!*alive) {
        return;
    }
    toggle();
}

void CCheckBox::toggle() {
    const std::shared_ptr<bool> alive = aliveToken();
    showText(checkBoxClicked(text()));
    commit();
    // The commit's report may also destroy the box, and the accessibility event needs a living
    // object.
    if (*alive) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

bool CCheckBox::isTicked() const {
    // Uses the commit's own rule, so a typed letter counts as a tick before it has become "X".
    return !checkBoxValue(text()).isNull();
}

void CCheckBox::keyPressEvent(QKeyEvent* event) {
    // Space from the keypad counts too; with Shift, Ctrl or Alt held the key goes to the edit.
    if (event->key() == Qt::Key_Space && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        toggle();
        return;
    }
    CTextField::keyPressEvent(event);
}
