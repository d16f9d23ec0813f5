#pragma once
// The value members of dialogs, dialog pages and row models, and the kinds of accessors through
// which other code reads and presets them: a text getter, a getter that first takes the bound
// control's value, a setter, a setter that makes the control show the value, a number setter that
// shows, and the lock of an edit field with its neighbouring button. The dialogs bind each member
// to its control through CValueControl, which the window layer implements over its widgets.

#include "platform/rw/RWCString.h"

#include <cstdint>

// A control as the value members reach it.
class CValueControl {
public:
    CValueControl() = default;
    CValueControl(const CValueControl&) = delete;
    CValueControl& operator=(const CValueControl&) = delete;
    virtual ~CValueControl() = default;

    // The text the control shows now, the user's typing included.
    virtual RWCString currentText() const = 0;
    virtual void showText(const RWCString& text) = 0;
    // The choice of a radio group or the state of a check box.
    virtual void showNumber(std::int32_t value) = 0;
    // Locked: disabled, with the button face's colour behind it; unlocked: enabled on white.
    virtual void setLocked(bool locked) = 0;
};

// A text member bound to its control (or to none).
class CTextValue {
public:
    explicit CTextValue(CValueControl* control = nullptr) : control_(control) {}

    // The member; the control is not consulted.
    RWCString get() const { return value_; }
    // The control's current text into the member first, then the member.
    RWCString getFromControl() {
        if (control_) {
            value_ = control_->currentText();
        }
        return value_;
    }
    // The member; the control is not touched.
    void set(const RWCString& text) { value_ = text; }
    // The member, then the control shows it.
    void setAndShow(const RWCString& text) {
        value_ = text;
        if (control_) {
            control_->showText(value_);
        }
    }

private:
    RWCString value_;
    CValueControl* control_;
};

// An integer member (the choice of a radio group or a check box) bound to its control.
class CNumberValue {
public:
    explicit CNumberValue(CValueControl* control = nullptr) : control_(control) {}

    std::int32_t get() const { return value_; }
    void setAndShow(std::int32_t value) {
        value_ = value;
        if (control_) {
            control_->showNumber(value_);
        }
    }

private:
    std::int32_t value_ = 0;
    CValueControl* control_;
};

// The field lock: a flag other than 0 locks the edit field and its button, 0 unlocks both.
inline void setFieldLocked(CValueControl& field, CValueControl* button, std::int32_t flag) {
    field.setLocked(flag != 0);
    if (button) {
        button->setLocked(flag != 0);
    }
}
