/*
 * Runs a page's controls from their first showing to their release, and routes keys and button
 * presses in between. Preparing and releasing undo each other, and the inherited prepared_ flag
 * makes a repeated call of either do nothing. Keys go through the shared handling before the
 * page's own Enter and Escape, and filtered events go to controlEvent before the kit's page sees
 * them. keepFocus_ suppresses the focus record at both ends.
 */
#include "forms/view/CDialogPage.h"

#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/zKeys.h"
#include "platform/services/CServices.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>

CDialogPage::CDialogPage(zPageHost* parent, int resourceId)
    : zDialogPage(parent, withProgramLayouts(resourceId)), CDialogFields(*this, INT_MAX) {
    setUp();
}

CDialogPage::CDialogPage(zPageHost* parent, const zDialogLayout& layout)
    : zDialogPage(parent, layout), CDialogFields(*this, INT_MAX) {
    setUp();
}

void CDialogPage::setUp() {
    QPalette palette = this->palette();
    // A child widget does not paint its own background by default in Qt, so the colour set here
    // shows only together with the auto-fill below.
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);
}

CDialogPage::~CDialogPage() {
    releaseControls();
}

void CDialogPage::prepareControls() {
    if (prepared_) {
        return;
    }
    createEditFont(font());
    hookControls(this);
    activateControls();
    if (!keepFocus_) {
        recordFocus();
    }
    prepared_ = 1;
}

void CDialogPage::releaseControls() {
    if (!prepared_) {
        return;
    }
    // The exact reverse of prepareControls: the focus is recorded while the controls are still
    // active and hooked.
    if (!keepFocus_) {
        recordFocus();
    }
    deactivateControls();
    unhookControls(this);
    prepared_ = 0;
}

bool CDialogPage::eventFilter(QObject* watched, QEvent* event) {
    // A true answer from controlEvent ends the matter; the kit's filter is then not asked.
    return controlEvent(watched, event) || zDialogPage::eventFilter(watched, event);
}

int CDialogPage::handleKey(CKeyEvent& event) {
    int answer = 0;
    if (handleSharedKey(event, answer)) {
        return answer;
    }
    // Enter counts as handled even when no control has the focus or a radio button has it; a
    // focused push button is clicked instead of passing the focus on.
    if (event.code == zKey::Enter) {
        if (zControl* focused = getFocusedControl()) {
            if (focused->isMultiLineEdit()) {
                // The edit's own Enter: a line break, or the host's default button.
                event.passOn = true;
            } else if (!focused->isRadioButton()) {
                if (auto* button = dynamic_cast<QPushButton*>(focused->widget())) {
                    button->click();
                } else {
                    getNextFocusControl(focused)->widget()->setFocus(Qt::OtherFocusReason);
                }
            }
        }
        return 1;
    }
    if (event.code == zKey::Escape) {
        // sendEvent delivers at once and does not take ownership, so an event on the stack is
        // enough.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(hostWindow(), &escape);
        return 1;
    }
    return 0;
}

int CDialogPage::handleMessage(const CWindowMessage& message) {
    return message.message == CMessageId::SysCommand && message.wParam == kScClose ? 1 : 0;
}

void CDialogPage::buttonPressed(int id) {
    // A help press for which showHelpTopic answers false goes on as an ordinary button.
    if (id == helpButtonId() && showHelpTopic()) {
        return;
    }
    if (id == IDOK) {
        // A nonzero answer from onOkClicked stops the press before its handler runs.
        if (onOkClicked() != 0) {
            return;
        }
    } else {
        onButtonClicked();
    }
    runButtonHandler(id);
}

void CDialogPage::setControlsLocked(int locked) {
    for (zControl* control : controls()) {
        switch (control->kindNumber()) {
        case zControl::ButtonKind:
        case zControl::ListBoxKind:
        case zControl::EditKind:
        case zControl::ComboBoxKind:
            control->setEnabled(locked == 0);
            break;
        default:
            break;
        }
    }
}

int CDialogPage::showMessage(const RWCString& text) {
    const int answer = services().messageBox(text, getModuleFileTitle(), MB_ICONWARNING);
    // The page takes the focus back to the control that had it.
    if (QWidget* focused = focusWidget()) {
        focused->setFocus(Qt::OtherFocusReason);
    }
    update();
    return answer;
}

void CDialogPage::reportBadId(const char* operation, int id) {
    showMessage(RWCString(operation) + " anropad med fel Id, " + intToString(id));
}
