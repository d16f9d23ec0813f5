/*
 * Builds a modal dialog from a layout and decides how it ends. Button clicks, Enter and Escape all
 * meet in press(), which offers the id to the help topic, the dialog's own hook and the button's
 * handler before OK or Cancel gets its standard meaning. The close box takes a separate way,
 * through closeEvent() to onSystemClose(). A confirmed result needs both the result code IDOK and
 * the confirmed_ flag, which confirm() sets once the controls have stored their contents.
 */
#include "platform/kit/qt/zFormDialog.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/kit/qt/zDialogResources.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <utility>

zDialogLayout zEmptyDialogLayout(int resourceId) {
    zDialogLayout layout;
    layout.id = resourceId;
    layout.cx = 200;
    layout.cy = 100;
    return layout;
}

// An id without a layout still gives a working dialog: no controls, 200 by 100 dialog units, and
// no close box unless the default style has that bit.
zFormDialog::zFormDialog(QWidget* parent, int resourceId) : QDialog(parent), zControlHost(this) {
    const zDialogLayout* layout = zDialogResources::find(resourceId);
    build(layout ? *layout : zEmptyDialogLayout(resourceId));
}

zFormDialog::zFormDialog(QWidget* parent, const zDialogLayout& layout) : QDialog(parent), zControlHost(this) {
    build(layout);
}

void zFormDialog::build(const zDialogLayout& layout) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (layout.style & zStyle::CloseBox) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    setWindowFlags(flags);
    setWindowTitle(QString::fromUtf8(layout.caption.data(), static_cast<qsizetype>(layout.caption.size())));
    buildControls(layout);
    setFixedSize(units().toPixelsX(layout.cx), units().toPixelsY(layout.cy));
    // The first default button in creation order wins; without one, defaultButton_ stays IDOK.
    for (const zControlLayout& control : layout.controls) {
        if (control.kind == zControlKind::DefPushButton) {
            defaultButton_ = control.id;
            break;
        }
    }
}

RWCString zFormDialog::caption() const {
    return toRWCString(windowTitle());
}

void zFormDialog::setCaption(const RWCString& caption) {
    setWindowTitle(toQString(caption));
}

// Ending with IDOK is not enough: endDialog(IDOK) without confirmed_ set answers 0.
int zFormDialog::runModal() {
    return exec() == IDOK && confirmed_ ? IDOK : 0;
}

int zFormDialog::onButtonPressed(int id) {
    static_cast<void>(id);
    return 0;
}

// When the help button has no topic to show, its press goes on like that of any other button.
void zFormDialog::press(int id) {
    // The button "Hjälp" opens the dialog's topic, as F1 does.
    if (id == helpButtonId() && showHelpTopic()) {
        return;
    }
    // A nonzero answer from the hook skips the handler, and one from either keeps OK and Cancel
    // from ending the dialog.
    if (onButtonPressed(id) != 0 || runButtonHandler(id) != 0) {
        return;
    }
    if (id == IDOK) {
        confirm();
    } else if (id == IDCANCEL) {
        done(0);
    }
}

bool zFormDialog::confirm() {
    if (!storeData()) {
        return false;
    }
    // Set only after storeData() succeeded and before done(), so whoever reacts to the dialog's
    // end already sees it confirmed.
    confirmed_ = true;
    done(IDOK);
    return true;
}

int zFormDialog::onSystemClose() {
    done(0);
    return 1;
}

namespace {

// A field that only shows a value: the focus does not start there.
bool onlyShows(const QWidget& w) {
    if (const auto* line = qobject_cast<const QLineEdit*>(&w)) {
        return line->isReadOnly();
    }
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(&w)) {
        return text->isReadOnly();
    }
    return false;
}

bool reachedByTab(const QWidget& w, const QWidget& dialog) {
    return (w.focusPolicy() & Qt::TabFocus) && w.isEnabled() && w.isVisibleTo(&dialog);
}

} // namespace

void zFormDialog::showEvent(QShowEvent* event) {
    // The flag is set before initDialog() runs, so a further show event cannot start the
    // initialization again.
    if (!initialized_) {
        initialized_ = true;
        initDialog();
        // Unless the dialog put the focus somewhere itself, it starts where Tab first goes, past
        // the fields that only show a value: in the first control a person types in or chooses with.
        if (!focusWidget()) {
            // The focus chain is a ring, so both walks stop on coming back to the dialog. The
            // focus is moved only when the first Tab stop is read-only: with a read-only line, an
            // edit field and OK, the edit field gets it. Otherwise Qt's own choice stands.
            QWidget* first = nextInFocusChain();
            while (first && first != this && !reachedByTab(*first, *this)) {
                first = first->nextInFocusChain();
            }
            QWidget* w = first;
            while (w && w != this && (!reachedByTab(*w, *this) || onlyShows(*w))) {
                w = w->nextInFocusChain();
            }
            if (first && first != this && onlyShows(*first) && w && w != this) {
                w->setFocus(Qt::TabFocusReason);
            }
        }
    }
    QDialog::showEvent(event);
}

void zFormDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const zControl* focused = controlOf(focusWidget());
        const bool onButton = focused && dynamic_cast<const zPushButton*>(focused);
        // The earlier value is put back after the press, so a nested Enter does not disturb the
        // press around it.
        const bool kept = std::exchange(enterInField_, !onButton);
        press(onButton ? focused->id() : defaultButton_);
        enterInField_ = kept;
        event->accept();
        return;
    }
    case Qt::Key_Escape:
        // Goes through press() and not QDialog's own reject, so the hook and the Cancel handler
        // can stop Escape too.
        press(IDCANCEL);
        event->accept();
        return;
    case Qt::Key_F1:
        showHelpTopic();
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void zFormDialog::closeEvent(QCloseEvent* event) {
    // A dialog that is already hidden closes without asking onSystemClose() again.
    if (!isVisible() || onSystemClose() != 0) {
        event->accept();
    } else {
        event->ignore();
    }
}
