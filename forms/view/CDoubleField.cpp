/*
 * Keeps a line edit and a bound double in step, with one text for editing and another, aligned one
 * for the rest of the time. Gaining the focus switches to the editing text and selects it, and
 * leaving the field hands showAligned to leaveField. load carries the number to the window; commit
 * carries the typed text back, reports to the form and lets a refusal end the work with 0. A field
 * without storage counts as holding 0.0 throughout.
 */
#include "forms/view/CDoubleField.h"

#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "forms/model/FieldEntry.h"
#include "forms/view/LineEditText.h"
#include "platform/kit/qt/QtText.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// A visible child edit with tab stop and horizontal auto-scroll; numbers stand on the right.
constexpr std::uint32_t kNumberStyle = zStyle::TabStop | zStyle::AutoHScroll | zStyle::AlignRight;

// Only these two short forms match; a longer zero such as "0,00" is edited character by character.
bool showsZero(const RWCString& text) {
    return text == "0" || text == pointToDecimalSeparator("0.0");
}

} // namespace

CDoubleField::CDoubleField(QWidget* parent, const CFieldControlOptions& options)
    : zDoubleEdit(parent, layoutFor(zControlKind::NumberEdit, options.controlNo, kNumberStyle)),
      CFieldControl(options.modifiedFlag, options.focusNumber), displayWidth_(options.length),
      mark_(options.mark) {
    setPicture(options.picture);
    setStorage(options.value.number);
    place(options.box);
    // Comes last, since load reads the storage and zeroText the picture set above.
    load();
}

CDoubleField::CDoubleField(QWidget* parent, const zControlLayout& layout, double* binding,
                           const RWCString& picture)
    : zDoubleEdit(parent, layout), CFieldControl(nullptr, nullptr),
      displayWidth_(static_cast<std::int32_t>(picture.length())), mark_(0) {
    setPicture(picture);
    setStorage(binding);
}

void CDoubleField::bind(const CFieldValueRef& value) {
    setStorage(value.number);
}

double CDoubleField::bound() const {
    return storage() ? *storage() : 0.0;
}

RWCString CDoubleField::zeroText() const {
    return numberZeroText(picture_, mark_);
}

void CDoubleField::showText(const RWCString& text) {
    showWholeText(*this, toQString(text));
}

void CDoubleField::showForEditing() {
    showText(numberEditingText(text(), bound(), zeroText()));
}

void CDoubleField::showAligned() {
    showText(numberAlignedText(text(), bound(), zeroText(), displayWidth_));
}

void CDoubleField::load() {
    // The formatted number is written first because text() below reads it back; zero, or a missing
    // storage, then replaces it with the zero text.
    if (storage()) {
        showText(formatted(*storage()));
    }
    showText(bound() == 0.0 ? zeroText() : text());
    // The field that the focus target names keeps the unaligned text, so that it is ready for
    // editing; without a target the text is aligned.
    if (!focusNumberTarget() || *focusNumberTarget() != controlNumber()) {
        showAligned();
    }
}

void CDoubleField::setTextLimit(std::int32_t limit) {
    keepShownText(*this, [this, limit] { zFormattedEdit::setTextLimit(limit); });
}

void CDoubleField::setNumberPicture(const RWCString& picture, std::int32_t displayWidth) {
    keepShownText(*this, [this, &picture] { setPicture(picture); });
    // The new width counts from the next showAligned on; nothing is realigned here.
    displayWidth_ = displayWidth;
}

std::int32_t CDoubleField::commit() {
    // While the guard is set, a commit only validates, so a report in progress does not start
    // another store or report.
    if (reportingGuard() != 0) {
        return validate() ? 1 : 0;
    }
    RWCString entry = text();
    // Decided on the text as typed, before the lines below change it.
    const bool explicitZero = isExplicitZero(entry, mark_);
    // A plain "0" over a number that is already zero, and not an explicit zero, is taken as an
    // empty entry.
    if (entry == "0" && bound() == 0.0 && !explicitZero) {
        entry = RWCString();
    }
    showText(trimLeft(entry));
    // The change is judged on the two numbers as text, so a difference that doubleToString does
    // not show does not count as one.
    const RWCString kept = doubleToString(bound(), 1);
    store();
    setModified(doubleToString(bound(), 1) != kept);
    if (explicitZero) {
        // The form switches the field's mark; the document is not changed by that alone.
        if (!report(PROCESS_TOGGLE_FIELD_MARK)) {
            return 0;
        }
        // The number may still be the same zero, so the flag is set by hand to make the
        // field-changed report follow.
        setModified(true);
    }
    if (isModified()) {
        setModified(false);
        store();
        // The document is marked as modified only after the form has accepted the change; the
        // field's own flag is already cleared by then.
        if (!report(PROCESS_FIELD_CHANGED)) {
            return 0;
        }
        markModified();
    }
    // The store worked on the left-trimmed text, and the reports may have altered the window; the
    // entry is put back as it was.
    if (text() != entry) {
        showText(entry);
    }
    // Last, so that the characters that do not fit stay selected for the user to see.
    return validate() ? 1 : 0;
}

void CDoubleField::focusInEvent(QFocusEvent* event) {
    zDoubleEdit::focusInEvent(event);
    if (isPopupFocus(event)) {
        return;
    }
    recordFocus();
    showForEditing();
    // Selected after the text has been replaced, so that the selection covers the editing text.
    selectWholeText();
    setFocusHighlight(true);
}

void CDoubleField::focusOutEvent(QFocusEvent* event) {
    zDoubleEdit::focusOutEvent(event);
    if (isPopupFocus(event)) {
        return;
    }
    leaveField([this] { showAligned(); });
}

void CDoubleField::keyPressEvent(QKeyEvent* event) {
    // The "." is used up by the emptying: the field is then empty, not holding a decimal point.
    const bool emptying = event->key() == Qt::Key_Backspace || event->text() == QStringLiteral(".");
    if (emptying && showsZero(text())) {
        showText(RWCString());
        event->accept();
        return;
    }
    zDoubleEdit::keyPressEvent(event);
}

void CDoubleField::mouseMoveEvent(QMouseEvent* event) {
    if (!forwardMouse(this, event, false)) {
        zDoubleEdit::mouseMoveEvent(event);
    }
}

void CDoubleField::mousePressEvent(QMouseEvent* event) {
    if (!forwardMouse(this, event, true)) {
        zDoubleEdit::mousePressEvent(event);
    }
}
