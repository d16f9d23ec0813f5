#pragma once
// The controller of a form shown in a form window. The page pane and the form frame describe what
// happened in a ProcessRecord and hand it to dispatchProcess, which calls the one virtual slot that
// the event code names; form classes override the slots they need, and every default answers 0.

#include "forms/model/CHandler.h"

#include "platform/rw/RWCString.h"
#include "platform/rw/RWCStringList.h"

#include <cstdint>

// The event codes of a ProcessRecord; dispatchProcess compares for equality, so combined bits are no
// code.
enum ProcessCode : std::uint32_t {
    PROCESS_FIELD_CHANGED = 0x0,
    PROCESS_RECALCULATE = 0x1,
    PROCESS_CLOSING = 0x2,
    PROCESS_FIELD_CHANGED_QUIET = 0x4,
    PROCESS_RIGHT_CLICK = 0x8,
    PROCESS_HOVER = 0x10,
    PROCESS_ENCLOSURE_CHANGED = 0x20,
    PROCESS_IS_FIELD_MARKED = 0x40,
    PROCESS_TOGGLE_FIELD_MARK = 0x80,
    PROCESS_CLICK = 0x100,
    PROCESS_RECALCULATE_QUIET = 0x200,
    PROCESS_FILL_LIST = 0x400,
    PROCESS_FIELD_ENTERED = 0x800,
    PROCESS_HELP_TEXT = 0x1000,
    PROCESS_FIELD_TEXT = 0x2000,
    PROCESS_IS_FIELD_HIDDEN = 0x4000,
    PROCESS_TOGGLE_FIELD_HIDDEN = 0x8000,
    PROCESS_ACTIVATED = 0x10000,
    PROCESS_REMOVING = 0x20000,
    PROCESS_HAS_CALC_HELP = 0x40000,
};

// What the view tells the controller. x and y are a point or a flag and a second control number,
// id is the field's control number or the code's own argument. The codes that hand over a list to
// fill or a text to receive an answer carry it in its own pointer member; the sender owns it.
struct ProcessRecord {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::int32_t id = 0;
    std::uint32_t code = 0;
    RWCStringDlist* list = nullptr; // PROCESS_FILL_LIST
    RWCString* text = nullptr;      // PROCESS_HELP_TEXT, PROCESS_FIELD_TEXT
    // PROCESS_FIELD_CHANGED only: the change that follows a click the controller answered non-zero.
    // The click ran its action then, so the change reaches fieldChangedByClick, not fieldChanged.
    bool afterHandledClick = false;
};

class CFormControl : public CHandler {
public:
    CFormControl(std::int32_t formKey, std::int32_t copyNo) : formKey_(formKey), copyNo_(copyNo) {}

    // The key of the form served (for most forms its number times 1000) and the copy served.
    std::int32_t getFormKey() const { return formKey_; }
    std::int32_t getCopyNo() const { return copyNo_; }

    // Calls the slot of the record's code and returns its answer; a code outside the table (or no
    // record) is reported in a message box and answered with 0.
    std::int32_t dispatchProcess(ProcessRecord* record);

    // The kit's event entry: a request offered to the controller goes to handleEvent.
    std::int32_t dispatch(RequestRecord& event) override { return handleEvent(event); }

    virtual std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* list);
    virtual std::int32_t recalculate();
    virtual std::int32_t recalculateQuiet();
    virtual std::int32_t fieldChanged(std::int32_t fieldId);
    // The change of a field whose click the controller has handled (fieldClicked answered non-zero):
    // only the bookkeeping of a change, never the field's action a second time.
    virtual std::int32_t fieldChangedByClick(std::int32_t fieldId);
    virtual std::int32_t fieldEntered(std::int32_t fieldId, std::int32_t otherFieldId, std::int32_t flag);
    virtual std::int32_t activated(std::int32_t flag);
    // The control number as the view sent it, not combined with the form key.
    virtual std::int32_t enclosureChanged(std::int32_t controlId);
    virtual std::int32_t removing();
    // A non-zero answer keeps the form and stops the page change or the closing.
    virtual std::int32_t closing();
    virtual std::int32_t fieldChangedQuiet(std::int32_t fieldId);
    virtual std::int32_t fieldRightClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y);
    virtual std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y);
    virtual std::int32_t fieldHover(std::int32_t fieldId);
    virtual std::int32_t fieldFlagRequest(std::int32_t fieldId, std::int32_t code);
    virtual std::int32_t handleEvent(RequestRecord& event);
    virtual std::int32_t getFieldHelpText(std::int32_t fieldId, RWCString* text);
    virtual std::int32_t getFieldText(std::int32_t fieldId, RWCString* text);

    // The field id of a control number of this form: form key times 1000 plus the number.
    std::int32_t fieldIdOf(std::int32_t controlNo) const;

private:
    std::int32_t formKey_;
    std::int32_t copyNo_;
};

// What the form factory hands the page pane as its process sink together with the controller.
using CProcessOperation = std::int32_t (CFormControl::*)(ProcessRecord*);
