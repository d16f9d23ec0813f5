/*
 * Finds a control by its id in the host and does one step on it; an id without a control is passed
 * over.
 */
#include "clients/ControlSteps.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace controlstep {

void showValue(zControlHost& host, int id, RWCString& member, const RWCString& text) {
    // Kept before the control is looked up, so the member has the text even on a page without that
    // field.
    member = text;
    if (zControl* c = host.control(id)) {
        c->load();
    }
}

void setShown(zControlHost& host, int id, bool shown) {
    if (zControl* c = host.control(id)) {
        c->widget()->setVisible(shown);
    }
}

void setEnabled(zControlHost& host, int id, bool enabled) {
    if (zControl* c = host.control(id)) {
        c->setEnabled(enabled);
    }
}

void keepFocusIn(zControlHost& host, int id) {
    zControl* c = host.control(id);
    if (!c) {
        return;
    }
    // The guarded pointer turns null if the widget is deleted before the event loop runs the
    // timer.
    QPointer<QWidget> w = c->widget();
    QTimer::singleShot(0, w, [w] {
        if (w) {
            w->setFocus(Qt::OtherFocusReason);
            // What the user types next replaces the refused text, which stays in sight until then.
            if (auto* line = qobject_cast<QLineEdit*>(w.data())) {
                line->selectAll();
            }
        }
    });
}

} // namespace controlstep
