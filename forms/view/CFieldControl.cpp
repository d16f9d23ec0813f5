/*
 * Turns what happens in a field control into ProcessRecords for the installed event handler and
 * notices when that handler destroys the control. Both report and reportPress call the handler
 * through guarded, which raises guard_ for the call and afterwards looks at a shared flag that the
 * destructor clears. A false answer means the control is gone, and it is passed upwards so that
 * callers return without touching a member.
 */
#include "forms/view/CFieldControl.h"

#include "platform/kit/qt/QtColour.h"
#include "platform/kit/qt/zControl.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

CFieldControl::CFieldControl(std::int32_t* modifiedFlag, std::int32_t* focusNumber)
    : modifiedFlag_(modifiedFlag), focusNumber_(focusNumber) {}

// The flag outlives the object, because calls still running hold their own copy of the shared
// pointer and read it after the control is gone.
CFieldControl::~CFieldControl() {
    *alive_ = false;
}

QWidget* CFieldControl::fieldWidget() {
    return control().widget();
}

std::int32_t CFieldControl::controlNumber() const {
    return control().id();
}

void CFieldControl::setControlNumber(std::int32_t controlNo) {
    control().setId(controlNo);
}

void CFieldControl::deleteSelection() {
    control().replaceSelection(RWCString());
}

bool CFieldControl::isMultiLine() const {
    return control().hasStyle(zStyle::MultiLine);
}

// Without a handler this answers true: nothing ran, so the control still exists.
bool CFieldControl::report(std::uint32_t code, RWCStringDlist* list) {
    if (!sink_) {
        return true;
    }
    ProcessRecord record;
    record.id = controlNumber();
    record.code = code;
    record.list = list;
    // The handler may install another one while it runs.
    const CProcessSink sink = sink_;
    return guarded([&sink, &record] { sink(&record); });
}

bool CFieldControl::reportPress() {
    if (!sink_) {
        return true;
    }
    // Number and middle are read before the first call, since the handler may rebind or move the
    // control. Both records then name the same field.
    const std::int32_t id = controlNumber();
    const QPoint middle = fieldWidget()->geometry().center();
    ProcessRecord click;
    click.id = id;
    click.code = PROCESS_CLICK;
    click.x = static_cast<std::uint16_t>(middle.x());
    click.y = static_cast<std::uint16_t>(middle.y());
    const CProcessSink sink = sink_;
    bool handled = false;
    if (!guarded([&] { handled = sink(&click) != 0; })) {
        return false;
    }
    ProcessRecord change;
    change.id = id;
    change.code = PROCESS_FIELD_CHANGED;
    change.afterHandledClick = handled;
    return guarded([&sink, &change] { sink(&change); });
}

// Handled skips both reports, as the pane has told the click and the change already, and goes
// straight to the modified flag.
void CFieldControl::reportClick(CPaneClick told) {
    if (guard_ != 0) {
        return;
    }
    if (told == CPaneClick::None && !reportPress()) {
        return;
    }
    if (told == CPaneClick::Left && !report(PROCESS_FIELD_CHANGED)) {
        return;
    }
    markModified();
}

// The old guard value is put back rather than 0, so calls can nest: an inner one saves 1 and
// restores 1, and the outermost restores 0.
bool CFieldControl::guarded(const std::function<void()>& step) {
    const std::shared_ptr<bool> alive = alive_;
    const std::int32_t previous = guard_;
    guard_ = 1;
    step();
    if (!*alive) {
        return false;
    }
    guard_ = previous;
    return true;
}

void CFieldControl::markModified() {
    if (modifiedFlag_) {
        *modifiedFlag_ = 1;
    }
}

void CFieldControl::recordFocus() {
    if (focusNumber_) {
        *focusNumber_ = controlNumber();
    }
}

void CFieldControl::setFocusHighlight(bool focused) {
    highlight_ = focused ? kFieldFocusColour : kFieldColour;
    QWidget* w = fieldWidget();
    QPalette palette = w->palette();
    const QColor colour = toQColor(highlight_);
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    w->setPalette(palette);
    w->update();
}

// Only the commit is checked for survival. The step in then must leave the control alive, because
// the highlight is set right after it.
void CFieldControl::leaveField(const std::function<void()>& then) {
    const std::shared_ptr<bool> alive = alive_;
    commit();
    if (!*alive) {
        return;
    }
    if (then) {
        then();
    }
    setFocusHighlight(false);
}

bool CFieldControl::forwardMouse(QWidget* source, QMouseEvent* event, bool press) {
    if (!mouseOwner_) {
        return false;
    }
    QWidget* self = fieldWidget();
    const QPoint at = event->position().toPoint();
    // A point (3, 4) in a control placed at (100, 50) becomes (103, 54). A child's point is first
    // mapped into the control.
    const QPoint inParent = (source == self ? at : source->mapTo(self, at)) + self->pos();
    CFieldMouse mouse;
    mouse.press = press;
    mouse.point = {inParent.x(), inParent.y()};
    mouse.button = event->button();
    mouse.buttons = event->buttons();
    mouse.modifiers = event->modifiers();
    const std::shared_ptr<bool> alive = alive_;
    const std::int32_t answer =
        press ? mouseOwner_->fieldMouseDown(mouse) : mouseOwner_->fieldMouseMove(mouse);
    // A destroyed control counts as a taken event, so the caller stops there.
    return !*alive || answer != 0;
}

bool CFieldControl::isPopupFocus(const QFocusEvent* event) {
    // A drop-down list takes the focus once for opening and once more for its list.
    return event->reason() == Qt::PopupFocusReason ||
           (event->lostFocus() && QApplication::activePopupWidget());
}

void CFieldControl::place(const zRect& box) {
    QWidget* w = fieldWidget();
    w->setGeometry(box.left, box.top, box.width(), box.height());
    // Without tracking, Qt sends moves only while a button is held.
    w->setMouseTracking(true);
}

bool CFieldControl::isLeftPress(const QMouseEvent* event) {
    return event->button() == Qt::LeftButton;
}

zControlLayout CFieldControl::layoutFor(zControlKind kind, std::int32_t id, std::uint32_t style) {
    zControlLayout layout;
    layout.kind = kind;
    layout.id = id;
    layout.style = style;
    return layout;
}
