/*
 * Ties a multi-line edit to a bound text: load shows the text, leaving the field stores it, and
 * commit reports typing before it validates. Mouse moves and presses are offered to forwardMouse
 * first and reach the edit only when it declines them.
 */
#include "forms/view/CMemoField.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QTextDocument>

namespace {

// A bordered multi-line edit with automatic vertical scrolling in which Enter inserts a line break.
constexpr std::uint32_t kMemoStyle =
    zStyle::TabStop | zStyle::MultiLine | zStyle::AutoVScroll | zStyle::WantReturn | zStyle::Border;

} // namespace

CMemoField::CMemoField(QWidget* parent, const CFieldControlOptions& options)
    : zEditBox(parent, layoutFor(zControlKind::MultiLineEdit, options.controlNo, kMemoStyle)),
      CFieldControl(options.modifiedFlag, options.focusNumber) {
    setStorage(options.value.text);
    place(options.box);
    // Without tracking, moves would arrive only while a button is down, and mouseMoveEvent would
    // have nothing to forward in between.
    viewport()->setMouseTracking(true);
    load();
}

CMemoField::CMemoField(QWidget* parent, const zControlLayout& layout, RWCString* binding)
    : zEditBox(parent, layout), CFieldControl(nullptr, nullptr) {
    setStorage(binding);
    load();
}

void CMemoField::bind(const CFieldValueRef& value) {
    setStorage(value.text);
}

std::int32_t CMemoField::commit() {
    if (reportingGuard() == 0 && document()->isModified()) {
        // Cleared before store and report, so that a commit started while they run does not report
        // the same typing again. A refused report returns 0 without validation and without setting
        // the modified flag.
        document()->setModified(false);
        store();
        if (!report(PROCESS_FIELD_CHANGED)) {
            return 0;
        }
        markModified();
    }
    return validate() ? 1 : 0;
}

void CMemoField::focusInEvent(QFocusEvent* event) {
    zEditBox::focusInEvent(event);
    if (isPopupFocus(event)) {
        return;
    }
    recordFocus();
    setFocusHighlight(true);
}

void CMemoField::focusOutEvent(QFocusEvent* event) {
    zEditBox::focusOutEvent(event);
    if (isPopupFocus(event)) {
        return;
    }
    store();
    setFocusHighlight(false);
}

void CMemoField::mouseMoveEvent(QMouseEvent* event) {
    if (!forwardMouse(viewport(), event, false)) {
        zEditBox::mouseMoveEvent(event);
    }
}

void CMemoField::mousePressEvent(QMouseEvent* event) {
    if (!forwardMouse(viewport(), event, true)) {
        zEditBox::mousePressEvent(event);
    }
}
