/*
 * Sets a modal dialog up, ties its controls to the shared field logic and takes it down again.
 * initDialog hooks the controls, switches the reports on and places the focus; from then on
 * eventFilter hands key and focus events to controlEvent, which calls back into handleKey. Button
 * presses and the system close command arrive through their own handlers. prepared_ tells the
 * destructor whether there are hooks to remove.
 */
#include "forms/view/CDialog.h"

#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zKeys.h"
#include "platform/rw/cp1252.h"

#include <QApplication>
#include <QPalette>

namespace {

// The system's colour of dialog backgrounds and button faces.
void useButtonFace(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

CDialog::CDialog(QWidget* parent, int resourceId)
    : zFormDialog(parent, withProgramLayouts(resourceId)), CDialogFields(*this, 10000) {
    setUp();
}

CDialog::CDialog(QWidget* parent, const zDialogLayout& layout)
    : zFormDialog(parent, layout), CDialogFields(*this, 10000) {
    setUp();
}

void CDialog::setUp() {
    dialogId_ = intToString(resourceId());
    useButtonFace(*this);
}

CDialog::~CDialog() {
    if (prepared_) {
        unhookControls(this);
    }
}

void CDialog::initDialog() {
    createEditFont(font());
    for (zControl* control : controls()) {
        if (control->kindNumber() != zControl::EditKind) {
            continue;
        }
        // The same 10000 is handed to CDialogFields by the constructors, so the two must change
        // together: an edit field with id 10000 is passed by the walks and gets the window's
        // colour, one with id 9999 keeps its own.
        if (control->id() >= 10000) {
            QPalette palette = control->widget()->palette();
            palette.setColor(QPalette::Base, this->palette().color(QPalette::Window));
            control->widget()->setPalette(palette);
        }
    }
    // The hooks go in before the focus is placed below, so that a FocusIn this causes already
    // reaches controlEvent.
    hookControls(this);
    activateControls();
    if (!keepFocus_) {
        recordFocus();
    }
    // The focus goes to the control that has it within the dialog (before the first showing, Qt
    // gives it to the first tab stop when the dialog becomes active).
    if (zControl* focused = getFocusedControl()) {
        focused->widget()->setFocus(Qt::OtherFocusReason);
    }
    prepared_ = 1;
}

bool CDialog::eventFilter(QObject* watched, QEvent* event) {
    return controlEvent(watched, event) || zFormDialog::eventFilter(watched, event);
}

int CDialog::handleKey(CKeyEvent& event) {
    int answer = 0;
    if (handleSharedKey(event, answer)) {
        return answer;
    }
    // F12 still answers 0, so controlEvent does not take the key and it goes on to the control.
    if (event.code == zKey::F12) {
        toggleIdDisplay();
    }
    return 0;
}

void CDialog::toggleIdDisplay() {
    if (!idDisplay_) {
        savedCaption_ = caption();
        setCaption(savedCaption_ + " - Dialogens id: " + dialogId_ +
                   utf8ToCp1252(". För musmarkören över det fält du vill ha information om"));
        savedToolTips_.clear();
        toolTips_.clear();
        for (zControl* control : controls()) {
            control->setEnabled(true);
            const RWCString tip =
                RWCString(control->ClassName()) + " controlNo: " + intToString(control->id());
            toolTips_.emplace_back(control->id(), tip);
            // Saved in the order of controls(). Switching the display off pairs tips and controls
            // by index again, so that order must hold while the ids are shown.
            savedToolTips_.push_back(control->widget()->toolTip());
            control->widget()->setToolTip(toQString(tip));
        }
        idDisplay_ = 1;
        return;
    }
    setCaption(savedCaption_);
    for (std::size_t i = 0; i < controls().size() && i < savedToolTips_.size(); ++i) {
        controls()[i]->widget()->setToolTip(savedToolTips_[i]);
    }
    toolTips_.clear();
    savedToolTips_.clear();
    idDisplay_ = 0;
}

int CDialog::onButtonPressed(int id) {
    if (id == IDOK) {
        return onOkClicked(pressedByEnterInField());
    }
    onButtonClicked();
    return 0;
}

int CDialog::handleMessage(const CWindowMessage& message) {
    if (message.message == CMessageId::SysCommand && message.wParam == kScClose) {
        endDialog(0);
        return 1;
    }
    return 0;
}

int CDialog::onSystemClose() {
    // An override of handleMessage that answers 0 leaves the close to the kit.
    return handleMessage({CMessageId::SysCommand, kScClose}) != 0 ? 1 : zFormDialog::onSystemClose();
}

int CDialog::showMessage(const RWCString& text, unsigned styleA, unsigned styleB) {
    // The box takes the focus from the field. With active_ at 0 onFocusLost returns at once, so
    // neither that loss nor the focus moves below call onControl.
    active_ = 0;
    zControl* noted = control(currentFocus_);
    const int answer = services().messageBox(text, getModuleFileTitle(), styleA | styleB);
    if (noted) {
        noted->widget()->setFocus(Qt::OtherFocusReason);
    }
    // Starts from the control just given the focus back. When no other control accepts the focus,
    // the walk answers the same one and the focus stays.
    if (zControl* focused = getFocusedControl()) {
        getNextFocusControl(focused)->widget()->setFocus(Qt::OtherFocusReason);
    }
    unsetCursor();
    update();
    active_ = 1;
    return answer;
}

void CDialog::reportBadId(const char* operation, int id) {
    showMessage(RWCString(operation) + " anropad med fel Id, " + intToString(id), MB_ICONWARNING);
}
