#pragma once
// What the dialog bases (CDialog, CDialogPage) share: typed access to their controls by id with
// a clear message for a wrong id, the focus walks of the Enter and arrow keys, the report of a
// field that is left or a button that is pressed (onControl), the fixed edit-field font, and the
// clipboard commands of the main window's edit menu.

#include "platform/kit/qt/zControlHost.h"

#include <QFont>

#include <climits>

class QEvent;
class QObject;

// A key or command that reaches a dialog's key operation.
struct CKeyEvent {
    // A virtual-key code (zKeys.h) or one of the edit commands below.
    int code = 0;
    // The event's first value; the command SelectionEmpty answers in it.
    int value = 0;
    // Set by the key operation when the control is to handle the key itself.
    bool passOn = false;
};

namespace CEditCommand {
enum : int { SelectionEmpty = 176, Cut = 0x300, Copy = 0x301, Paste = 0x302 };
} // namespace CEditCommand

class CDialogFields {
public:
    CDialogFields(const CDialogFields&) = delete;
    CDialogFields& operator=(const CDialogFields&) = delete;
    virtual ~CDialogFields();

    // Typed access by control id. A wrong id shows "<operation> anropad med fel Id, <id>"; reads
    // then answer the empty text or 0 and writes do nothing.
    RWCString getXField(int id);
    double getField(int id);
    int getCField(int id);
    void setField(int id, const RWCString& text);
    void setField(int id, double value);
    void setCField(int id, int state);

    // The control of this dialog that has the keyboard focus, or none.
    zControl* getFocusedControl() const;
    // The control after (before) the given one, walking round, that is enabled, shown, can take
    // the focus and is no static text; in a dialog its id is also below 10000. The given control
    // when there is none.
    zControl* getNextFocusControl(zControl* control) const;
    zControl* getPrevFocusControl(zControl* control) const;
    // The next control that Enter moves to: enabled, shown, with an id below 10000 and either an
    // edit field, a button that is a tab stop, or another kind but a static text that is a tab stop
    // and starts no group. The given control when there is none.
    zControl* getNextEnterControl(zControl* control) const;

    // The key operation of the base: the keys and edit commands it answers; 0 for the others.
    virtual int handleKey(CKeyEvent& event) = 0;
    // The hooks of derived dialogs, with the bases' defaults.
    virtual int activateControls();
    // Called with the id of the field that is left, or of the focused control when a button is
    // pressed, while the controls are active.
    virtual int onControl(int id);
    virtual int deactivateControls();

    int currentFocus() const { return currentFocus_; }
    int previousFocus() const { return previousFocus_; }
    bool isActive() const { return active_ != 0; }
    bool isPrepared() const { return prepared_ != 0; }
    // While set, preparing and releasing the controls leave the recorded focus as it is.
    void setKeepFocus(bool keep) { keepFocus_ = keep ? 1 : 0; }
    const QFont& editFont() const { return font_; }

protected:
    // `idLimit`: controls with an id at or above it are passed by the focus walks.
    CDialogFields(zControlHost& host, int idLimit);

    virtual void reportBadId(const char* operation, int id) = 0;

    // The edit fields' font: the window's own (the layout's), so that a field shows as much of its
    // text as the box was drawn for.
    void createEditFont(const QFont& windowFont);
    // The hooks on the controls: their keys go to handleKey; leaving and entering the controls
    // that are no buttons is recorded and reported. `filter` is the window's event filter.
    void hookControls(QObject* filter);
    void unhookControls(QObject* filter);
    // The window's event filter calls this for its controls' events; true when the event is taken.
    bool controlEvent(QObject* watched, QEvent* event);
    // previous focus = current focus, current focus = the focused control's id (when there is one).
    void recordFocus();
    // The keys and commands both bases answer alike (arrows, the edit commands); false for others.
    bool handleSharedKey(CKeyEvent& event, int& answer);
    void onFocusGained();
    void onFocusLost();
    // OK (id 1) pressed: answers 1 to keep the window open. Enter in a field moves on to the next
    // field instead; a click of OK itself stores and closes wherever the focus is.
    int onOkClicked(bool enterInField = false);
    void onButtonClicked();

    zControlHost& host_;
    int currentFocus_ = 0;
    int previousFocus_ = 0;
    int prepared_ = 0;
    int keepFocus_ = 0;
    int active_ = 1;
    // A field's exit is running: a box it shows takes the focus from the window, and that loss of
    // the focus is no exit of its own.
    bool exiting_ = false;
    QFont font_;

private:
    zControl* walk(zControl* control, int step, bool (CDialogFields::*accepts)(const zControl*) const) const;
    bool acceptsFocus(const zControl* control) const;
    bool acceptsEnter(const zControl* control) const;
    void paste(zControl* control);

    int idLimit_;
};
