#pragma once
// What the main frame asks of a form window, the MDI child that shows one page of one copy of a
// form. The frame finds the active one by request 11001 to the active child; a child that answers
// the request with 1 implements this interface.

#include <cstdint>

class CFrameFormWindow {
public:
    virtual ~CFrameFormWindow() = default;

    // The page shown (form number = page key / 1000), its copy, and the field number the window
    // was last given its page with.
    virtual std::int32_t pageKey() const = 0;
    virtual std::int32_t copyNo() const = 0;
    virtual std::int32_t fieldNo() const = 0;

    // The field being edited gives up its text to the form before a menu is read.
    virtual void commitEditing() = 0;
    // The id of the field last clicked.
    virtual std::int32_t currentFieldId() const = 0;
    // Shows every field's value again.
    virtual void refreshFields() = 0;
    // Switches between field values and control numbers.
    virtual void toggleFieldNumbers() = 0;
    // Switches the field fonts to the other size step.
    virtual void toggleFieldFontSize() = 0;
    // Shows or hides the window's toolbox.
    virtual void showToolbox(bool shown) = 0;
};
