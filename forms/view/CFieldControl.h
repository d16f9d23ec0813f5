#pragma once
// What every field control of a page shares: the link to the page pane (the event handler it
// reports changes, clicks and list requests to as ProcessRecords, the pane's current field number
// it writes on getting the focus, the document's modified flag it sets after a reported change),
// the reporting guard that keeps a commit or click inside a report from reporting again, the
// highlight of the control with the focus, and the mouse over the control handed to its owner.
//
// The page pane makes one control for the field with the focus, by the field's type code:
//
//     CFieldControlOptions options;
//     options.box = {x1 + 2, y1 + 2, x2 - 3, y2 - 1};
//     options.controlNo = field;
//     options.value = fieldValues[field];
//     options.modifiedFlag = modifiedFlag;
//     options.focusNumber = &currentField;
//     auto* control = new CTextField(viewport(), options);
//     control->setEventHandler(this, &CFormInterior::sendProcess);
//     control->setMouseOwner(this);
//     control->setTextLimit(length);
//
// and, while the focus moves between fields of the same kind, binds it to another field
// (setControlNumber, bind, setTextLimit, load) and moves it.

#include "forms/model/CFormControl.h"
#include "forms/model/CPageItem.h"
#include "platform/kit/qt/zColor.h"
#include "platform/kit/qt/zDialogLayout.h"
#include "platform/kit/qt/zGeometry.h"

#include <Qt>

#include <cstdint>
#include <functional>
#include <memory>

class QFocusEvent;
class QMouseEvent;
class QWidget;
class zControl;

// Where a control reports: the page pane's process forwarder. Its answer is not used.
using CProcessSink = std::function<std::int32_t(ProcessRecord*)>;

// What the pane did with a click on a button before the button hears of it: nothing (a press the
// pane did not see), asked the controller, which answered it (the change is told too), or asked
// it and left the click to the button's change.
enum class CPaneClick : std::uint8_t { None, Handled, Left };

// A move or press of the mouse over a control, in the coordinates of the control's parent.
struct CFieldMouse {
    bool press = false;
    zPoint point;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
};

// The window a control lies on sees the mouse over the control as over itself (tool tips, clicks
// and right clicks on the field). A nonzero answer takes the event: the control does nothing
// further with it.
class CFieldMouseOwner {
public:
    virtual ~CFieldMouseOwner() = default;
    virtual std::int32_t fieldMouseMove(const CFieldMouse& mouse) = 0;
    virtual std::int32_t fieldMouseDown(const CFieldMouse& mouse) = 0;
};

// What the page pane gives a control it makes.
struct CFieldControlOptions {
    // The place in the parent: left, top, right, bottom (right and bottom outside).
    zRect box;
    // The field's control number, which is the control's id and the id of its reports.
    std::int32_t controlNo = 0;
    // The field's entry of the page's field-value table: its text or its number. Not owned.
    CFieldValueRef value;
    // The document's modified flag and the pane's current field number; either may be none.
    std::int32_t* modifiedFlag = nullptr;
    std::int32_t* focusNumber = nullptr;
    // A date field's record length (10 shows dashes), a number field's display width.
    std::int32_t length = 0;
    // A number field's picture (fieldPictureMask) and mark (the controller's answer to 0x40).
    RWCString picture;
    std::int32_t mark = 0;
    // A combo box whose list is sorted (the option OPTION_1 of its record).
    bool sorted = false;
};

// The background of the control with the focus and of the others.
inline constexpr zColor kFieldFocusColour{0, 255, 255};
inline constexpr zColor kFieldColour{255, 255, 255};

class CFieldControl {
public:
    CFieldControl(const CFieldControl&) = delete;
    CFieldControl& operator=(const CFieldControl&) = delete;
    virtual ~CFieldControl();

    // The kit control behind it: its window, id, text, selection and clipboard operations. Commit
    // through commit() below, not through the kit control's own commit.
    virtual zControl& control() = 0;
    const zControl& control() const { return const_cast<CFieldControl*>(this)->control(); }
    QWidget* fieldWidget();

    std::int32_t controlNumber() const;
    void setControlNumber(std::int32_t controlNo);

    void setEventHandler(CProcessSink sink) { sink_ = std::move(sink); }
    template <class T> void setEventHandler(T* object, std::int32_t (T::*operation)(ProcessRecord*)) {
        if (object && operation) {
            sink_ = [object, operation](ProcessRecord* record) { return (object->*operation)(record); };
        } else {
            sink_ = nullptr;
        }
    }
    bool hasEventHandler() const { return static_cast<bool>(sink_); }
    void setMouseOwner(CFieldMouseOwner* owner) { mouseOwner_ = owner; }

    // Binds the control to another field's entry of the field-value table (not owned).
    virtual void bind(const CFieldValueRef& value) = 0;
    // Takes the window's content into the bound value and reports a change; what the pane calls
    // before the focus leaves the field or a request goes to the controller. Answers 1 when the
    // content fits the control's picture, else 0 with the offending characters selected.
    virtual std::int32_t commit() = 0;
    // Shows the bound value.
    virtual void load() = 0;
    // At most this many characters can be typed; a longer value already bound is shown whole and
    // kept until the user shortens it.
    virtual void setTextLimit(std::int32_t limit) = 0;

    // The edit operations of the pane's commands; controls without text do nothing.
    virtual void undoEdit() {}
    virtual void selectWholeText() {}
    void deleteSelection();
    // Multi-line edits take pasted text as it is.
    bool isMultiLine() const;

    // 1 while the control is inside a call of its event handler.
    std::int32_t reportingGuard() const { return guard_; }
    // The background the control shows now.
    zColor highlight() const { return highlight_; }

protected:
    CFieldControl(std::int32_t* modifiedFlag, std::int32_t* focusNumber);

    // Runs the step with the reporting guard set and puts back what the guard held. False when
    // the control did not survive the step: the caller must then touch nothing of it.
    bool guarded(const std::function<void()>& step);
    // Set while the control exists: a report or a message may end with the control destroyed.
    std::shared_ptr<bool> aliveToken() const { return alive_; }

    // Reports the code with the guard set (a list to fill travels with code 0x400). False when the
    // control did not survive the call: the caller must then touch nothing of it.
    bool report(std::uint32_t code, RWCStringDlist* list = nullptr);
    // A press the pane did not see (Space, a screen reader's press) reported as the pane reports a
    // click on the field: the click (at the control's middle) and then the change, which follows a
    // click the controller answered as its own. False when the control did not survive.
    bool reportPress();
    // A button's part of a click: the press or the change the pane left, then the document marked
    // changed. Nothing while the control still reports an earlier click.
    void reportClick(CPaneClick told);
    // Writes 1 into the modified-flag target.
    void markModified();
    // Writes the control number into the focus-number target.
    void recordFocus();
    std::int32_t* focusNumberTarget() const { return focusNumber_; }
    // Shows the background of a control with or without the focus.
    void setFocusHighlight(bool focused);
    // The focus left for another field: commits; when the control survived the commit, runs `then`
    // and shows the background of a control without the focus.
    void leaveField(const std::function<void()>& then = {});
    // Hands the event to the owner, its point taken from `source`'s coordinates into those of the
    // control's parent. True when the owner took it (or the control did not survive it).
    bool forwardMouse(QWidget* source, QMouseEvent* event, bool press);
    // Focus that goes to a pop-up (a drop-down list, a context menu) and comes back from it is no
    // move to another field.
    static bool isPopupFocus(const QFocusEvent* event);
    // Puts the control in its place and lets it see every mouse move.
    void place(const zRect& box);
    static bool isLeftPress(const QMouseEvent* event);
    // The kit's description of a control made by the program rather than a layout.
    static zControlLayout layoutFor(zControlKind kind, std::int32_t id, std::uint32_t style);

private:
    CProcessSink sink_;
    CFieldMouseOwner* mouseOwner_ = nullptr;
    std::int32_t guard_ = 0;
    std::int32_t* modifiedFlag_;
    std::int32_t* focusNumber_;
    zColor highlight_ = kFieldColour;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
