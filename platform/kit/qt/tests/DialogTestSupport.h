#pragma once
// Layouts written in the tests, and dialogs shown and made active offscreen so that they get the
// keyboard focus.

#include "platform/kit/qt/zDialogLayout.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <stdexcept>

inline zDialogLayout layoutOf(const char* source) {
    std::string error;
    auto layout = parseDialogLayout(source, error);
    if (!layout) {
        throw std::runtime_error("the test's layout does not read: " + error);
    }
    return *layout;
}

// Shows the window and waits until it is the active one.
inline bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The id of the control that has the keyboard focus; -2 when no control of the host has it.
template <class Host> int focusedId(const Host& host) {
    const auto* control = host.controlOf(QApplication::focusWidget());
    return control ? control->id() : -2;
}

// Message boxes that take the keyboard focus as the program's own do: each is recorded by the
// services underneath and shown as a real modal box over the active window, which closes itself
// once it has shown. A field that is left while a box is up notices it, as with the user's box.
#include "platform/kit/qt/QtText.h"
#include "platform/services/CServices.h"

#include <QMessageBox>
#include <QTimer>

class CFocusTakingBoxes : public CServices {
public:
    explicit CFocusTakingBoxes(CServices& recorder) : recorder_(recorder) {}
    int messageBox(const RWCString& text, const RWCString& caption, unsigned style) override {
        const int answer = recorder_.messageBox(text, caption, style);
        QWidget* owner = QApplication::activeWindow();
        QMessageBox box(QMessageBox::Warning, toQString(caption), toQString(text), QMessageBox::Ok, owner);
        QTimer::singleShot(0, &box, [&box] {
            box.activateWindow();
            QTimer::singleShot(0, &box, &QMessageBox::accept);
        });
        box.exec();
        // The window the box was over is active again, as the desktop makes it.
        if (owner) {
            QApplication::setActiveWindow(owner);
        }
        return answer;
    }
    void statusText(const RWCString& text) override { recorder_.statusText(text); }
    void progress(double percent) override { recorder_.progress(percent); }
    void playSound(SoundKind kind) override { recorder_.playSound(kind); }

private:
    CServices& recorder_;
};
