/*
 * Gives dialogs access to their controls by id and turns raw Qt events into key operations and
 * field reports. controlEvent is the entry: key presses go to the window's handleKey, which can
 * leave the shared ones to handleSharedKey, while focus changes go to onFocusGained and
 * onFocusLost. Entering a field records its id in currentFocus_, and leaving it passes that id to
 * onControl. The reports depend on active_, which activateControls and deactivateControls switch,
 * and exiting_ keeps one exit from starting another.
 */
#include "forms/view/CDialogFields.h"

#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zKeys.h"
#include "platform/kit/zPicture.h"
#include "platform/services/CServices.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QWidget>

CDialogFields::CDialogFields(zControlHost& host, int idLimit) : host_(host), idLimit_(idLimit) {}

CDialogFields::~CDialogFields() = default;

int CDialogFields::activateControls() {
    // onFocusLost and onButtonClicked test this flag, so an override that does not call this base
    // version leaves the reports as they were.
    active_ = 1;
    return 1;
}

int CDialogFields::onControl(int id) {
    static_cast<void>(id);
    return 1;
}

int CDialogFields::deactivateControls() {
    active_ = 0;
    return 1;
}

RWCString CDialogFields::getXField(int id) {
    zControl* control = host_.control(id);
    if (!control) {
        reportBadId("getXField", id);
        return RWCString();
    }
    // Stored before it is read, so the answer is the text as it stands after the control has taken
    // in its content.
    control->store();
    return control->text();
}

double CDialogFields::getField(int id) {
    zControl* control = host_.control(id);
    if (!control) {
        reportBadId("getField", id);
        return 0.0;
    }
    // Leading blanks go first, then the picture's formatting, and the plain number text that is
    // left is converted.
    return stringToDouble(zPicture::plainNumberText(trimLeft(control->text())));
}

int CDialogFields::getCField(int id) {
    zControl* control = host_.control(id);
    if (!control) {
        reportBadId("getCField", id);
        return 0;
    }
    control->store();
    return control->checkState();
}

void CDialogFields::setField(int id, const RWCString& text) {
    zControl* control = host_.control(id);
    if (!control) {
        reportBadId("setField", id);
        return;
    }
    control->setText(text);
    control->store();
    // A text the program writes that is longer than its box shows its beginning, as a person reads
    // it (Qt would show its end); a field being typed in keeps its cursor, and so does a text that
    // fits.
    if (auto* edit = qobject_cast<QLineEdit*>(control->widget());
        edit && !edit->hasFocus() &&
        edit->fontMetrics().horizontalAdvance(edit->text()) > edit->contentsRect().width() - 8) {
        edit->setCursorPosition(0);
    }
}

void CDialogFields::setField(int id, double value) {
    zControl* control = host_.control(id);
    if (!control) {
        reportBadId("setField", id);
        return;
    }
    control->setNumber(value);
    control->store();
}

void CDialogFields::setCField(int id, int state) {
    zControl* control = host_.control(id);
    if (!control) {
        reportBadId("setCField", id);
        return;
    }
    control->setCheckState(state);
}

zControl* CDialogFields::getFocusedControl() const {
    QWidget* window = host_.surface()->window();
    // Qt keeps a window's focus widget while another window is active, so this finds the field
    // even when the dialog is not in front.
    return window ? host_.controlOf(window->focusWidget()) : nullptr;
}

bool CDialogFields::acceptsFocus(const zControl* control) const {
    // A hidden control, or one that never takes the focus (a group box), would swallow the focus
    // where nobody sees it; the walks pass them by.
    const QWidget* widget = control->widget();
    // isHidden is asked rather than !isVisible: the children of a window not shown yet are not
    // visible but not hidden either, so the walks also work before the first showing.
    return widget->isEnabled() && !widget->isHidden() && control->takesFocus() &&
           control->kindNumber() != zControl::StaticKind && control->id() < idLimit_;
}

bool CDialogFields::acceptsEnter(const zControl* control) const {
    if (!acceptsFocus(control)) {
        return false;
    }
    // An edit field qualifies without being a tab stop. The group test applies to the remaining
    // kinds but not to buttons.
    switch (control->kindNumber()) {
    case zControl::EditKind:
        return true;
    case zControl::ButtonKind:
        return control->hasStyle(zStyle::TabStop);
    default:
        return control->hasStyle(zStyle::TabStop) && !control->hasStyle(zStyle::Group);
    }
}

// Shared by the three walks: step gives the direction, accepts the test. Null comes back only for
// a null control; a control that is not in the host's list is answered unchanged.
zControl* CDialogFields::walk(zControl* control, int step,
                              bool (CDialogFields::*accepts)(const zControl*) const) const {
    if (!control) {
        return nullptr;
    }
    const std::vector<zControl*>& all = host_.controls();
    const auto count = static_cast<int>(all.size());
    int at = -1;
    for (int i = 0; i < count; ++i) {
        if (all[static_cast<std::size_t>(i)] == control) {
            at = i;
        }
    }
    if (at < 0) {
        return control;
    }
    // k stops at count - 1, so each other control is tried once and the start is not tried itself.
    // With a single control the loop does not run.
    for (int k = 1; k < count; ++k) {
        // The added count keeps the index from going negative, since % keeps the sign in C++. With
        // 5 controls, at 0 and step -1, the first try is -1 % 5 = -1, then -1 + 5 = 4, the last
        // control; at 4 and step 1 it is 5 % 5 = 0, the first.
        zControl* candidate = all[static_cast<std::size_t>(((at + step * k) % count + count) % count)];
        if ((this->*accepts)(candidate)) {
            return candidate;
        }
    }
    return control;
}

zControl* CDialogFields::getNextFocusControl(zControl* control) const {
    return walk(control, 1, &CDialogFields::acceptsFocus);
}

zControl* CDialogFields::getPrevFocusControl(zControl* control) const {
    return walk(control, -1, &CDialogFields::acceptsFocus);
}

zControl* CDialogFields::getNextEnterControl(zControl* control) const {
    return walk(control, 1, &CDialogFields::acceptsEnter);
}

void CDialogFields::createEditFont(const QFont& windowFont) {
    font_ = windowFont;
}

void CDialogFields::hookControls(QObject* filter) {
    for (zControl* control : host_.controls()) {
        // A control may pass its focus to an inner widget, which then receives the keys and focus
        // events; the filter therefore goes on each widget along the proxy chain.
        for (QWidget* w = control->widget(); w; w = w->focusProxy()) {
            w->installEventFilter(filter);
        }
    }
}

void CDialogFields::unhookControls(QObject* filter) {
    for (zControl* control : host_.controls()) {
        // Walks the same chain as hookControls, so a focus proxy must not be changed between the
        // two calls.
        for (QWidget* w = control->widget(); w; w = w->focusProxy()) {
            w->removeEventFilter(filter);
        }
    }
}

bool CDialogFields::controlEvent(QObject* watched, QEvent* event) {
    // The type test comes before the cast because a filter may see objects that are no widgets.
    zControl* control = watched->isWidgetType() ? host_.controlOf(static_cast<QWidget*>(watched)) : nullptr;
    if (!control) {
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        CKeyEvent key{zVirtualKey(*static_cast<QKeyEvent*>(event))};
        // A key without a virtual-key code is left to Qt.
        if (key.code == 0) {
            return false;
        }
        const int answer = handleKey(key);
        // Taken only when the operation answered non-zero and did not pass the key on. Down in a
        // control that uses vertical arrows gives answer 1 with passOn set, so the control still
        // receives it.
        return !key.passOn && answer != 0;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Buttons report their presses instead; a list opening its drop-down leaves nothing.
        if (control->kindNumber() == zControl::ButtonKind ||
            static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) {
            return false;
        }
        if (event->type() == QEvent::FocusIn) {
            onFocusGained();
        } else {
            onFocusLost();
        }
        // Focus events are observed but not taken, so the control goes on to handle them itself.
        return false;
    default:
        return false;
    }
}

void CDialogFields::recordFocus() {
    if (const zControl* focused = getFocusedControl()) {
        // Going from field 101 to 102 leaves previous 101 and current 102. Recording the same
        // control twice makes both equal, and with no focused control neither changes.
        previousFocus_ = currentFocus_;
        currentFocus_ = focused->id();
    }
}

void CDialogFields::onFocusGained() {
    recordFocus();
}

void CDialogFields::onFocusLost() {
    if (!active_ || exiting_) {
        return;
    }
    exiting_ = true;
    // Clears the flag however the function is left, an exception from onControl included; a flag
    // left set would silence the later exits.
    const struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{exiting_};
    // Qt sends the FocusOut before the next widget's FocusIn, so currentFocus_ still names the
    // field being left. It is 0 until a focus has been recorded, and then the focused control
    // stands in.
    if (currentFocus_ != 0) {
        onControl(currentFocus_);
    } else if (const zControl* focused = getFocusedControl()) {
        onControl(focused->id());
    }
}

void CDialogFields::onButtonClicked() {
    if (!active_) {
        return;
    }
    if (const zControl* focused = getFocusedControl()) {
        onControl(focused->id());
    }
}

int CDialogFields::onOkClicked(bool enterInField) {
    zControl* focused = getFocusedControl();
    if (enterInField) {
        // With the focus on OK itself nothing moves, but the answer is still 1 and the window
        // stays open.
        if (focused && focused->id() != IDOK) {
            if (zControl* next = getNextEnterControl(focused)) {
                next->widget()->setFocus(Qt::OtherFocusReason);
            }
        }
        return 1;
    }
    // A click that leaves the focus where it was (a screen reader's press) leaves the field as a
    // pointer's click does when the button takes the focus.
    if (focused && focused->id() != IDOK) {
        onButtonClicked();
    }
    // The content is stored before the controls go quiet, so that a content that does not fit
    // keeps the window open with its reports still on.
    if (!host_.storeData()) {
        return 1;
    }
    // Switched off before 0 lets the window close, so focus losses during the closing are not
    // reported as exits.
    deactivateControls();
    return 0;
}

bool CDialogFields::handleSharedKey(CKeyEvent& event, int& answer) {
    zControl* focused = getFocusedControl();
    switch (event.code) {
    case zKey::Up:
    case zKey::Down:
        if (focused) {
            if (focused->takesVerticalArrows()) {
                event.passOn = true;
            } else {
                zControl* target =
                    event.code == zKey::Up ? getPrevFocusControl(focused) : getNextFocusControl(focused);
                // The walk answers the focused control itself when no other accepts the focus, so
                // target is not null here.
                target->widget()->setFocus(Qt::OtherFocusReason);
            }
        }
        answer = 1;
        return true;
    case CEditCommand::Cut:
        if (focused) {
            focused->cut();
        }
        answer = 1;
        return true;
    case CEditCommand::Copy:
        if (focused) {
            focused->copy();
        }
        answer = 1;
        return true;
    case CEditCommand::Paste:
        if (focused) {
            paste(focused);
        }
        answer = 1;
        return true;
    case CEditCommand::SelectionEmpty:
        if (focused) {
            // The answer travels in event.value: 1 for no selected text, 0 for some. Without a
            // focused control the value stays as the sender set it.
            event.value = focused->selectedText().isNull() ? 1 : 0;
        }
        answer = 1;
        return true;
    default:
        return false;
    }
}

void CDialogFields::paste(zControl* control) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data && data->hasText()) {
        const RWCString text = toRWCString(data->text());
        // A multi-line field takes the text as it is, leading blanks included. Elsewhere "  42" is
        // inserted as "42" through the control's formatting.
        if (control->kindNumber() == zControl::EditKind && control->hasStyle(zStyle::MultiLine)) {
            control->replaceSelection(text);
        } else {
            control->insertFormatted(trimLeft(text));
        }
    }
    // Runs even when the clipboard held no text and nothing was inserted.
    control->validate();
}
