#pragma once
// The kit's modal dialog, built from a dialog layout: its controls in creation order, its size in
// dialog units, its caption and font. Pressing a button runs the dialog's own part of the press,
// then the button's handler, then the kit's: OK (id 1) stores every control's content into its
// storage and ends the dialog confirmed (a content that does not fit keeps it open), Cancel (id 2)
// ends it. Enter presses the button that has the focus, otherwise the default button (OK unless
// the layout names another); Escape presses Cancel; the close box ends the dialog with 0. F1 and
// the button "Hjälp" open the dialog's help topic (zHelpTopic.h).

#include "platform/kit/qt/zControlHost.h"
#include "platform/services/CServices.h"

#include <QDialog>

class zFormDialog : public QDialog, public zControlHost {
    Q_OBJECT
public:
    zFormDialog(QWidget* parent, int resourceId);
    zFormDialog(QWidget* parent, const zDialogLayout& layout);

    RWCString caption() const;
    void setCaption(const RWCString& caption);
    // Runs the dialog modally; IDOK when it ended confirmed, else 0.
    int runModal();
    // True once OK stored the controls and ended the dialog.
    bool isConfirmed() const { return confirmed_; }
    void setConfirmed(bool confirmed) { confirmed_ = confirmed; }
    // Presses the button with the id, as a click does.
    void press(int id);
    // What OK does when nothing stops it: every control stores its content, and the dialog ends
    // confirmed; false (the dialog stays) when a content does not fit.
    bool confirm();
    void endDialog(int result) { done(result); }
    int defaultButtonId() const { return defaultButton_; }

protected:
    // Runs once, just before the dialog is first shown, when its controls and bindings are made.
    virtual void initDialog() {}
    // The dialog's own part of a button press, before the button's handler; nonzero ends the press.
    virtual int onButtonPressed(int id);
    // The close box: ends the dialog with 0 and answers 1; an answer of 0 keeps the dialog open.
    virtual int onSystemClose();
    // True while the press being run comes from Enter in a field (the default button pressed for
    // it), false for a click of the button itself, however it was clicked.
    bool pressedByEnterInField() const { return enterInField_; }

    void buttonPressed(int id) override { press(id); }
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build(const zDialogLayout& layout);

    bool initialized_ = false;
    bool confirmed_ = false;
    bool enterInField_ = false;
    int defaultButton_ = IDOK;
};

// A layout without controls for a resource whose layout cannot be had.
zDialogLayout zEmptyDialogLayout(int resourceId);
