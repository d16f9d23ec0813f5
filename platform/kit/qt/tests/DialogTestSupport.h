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
