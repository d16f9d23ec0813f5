/*
 * Turns an event record into a call of one virtual slot on the form's controller. A constant table
 * pairs the event codes with small adapters that unpack the record, mostly turning its control
 * number into a field id, and dispatchProcess runs the adapter whose code is equal. The slots here
 * are defaults that do nothing and answer 0, so a form class overrides those it cares about. A new
 * event code needs a table entry as well as a slot, or it ends in the error message.
 */
#include "forms/model/CFormControl.h"

#include "forms/model/FormModelEnvironment.h"

#include "core/NumberText.h"
#include "platform/services/CServices.h"

namespace {

using Call = std::int32_t (*)(CFormControl&, const ProcessRecord&);

// The adapters capture nothing, which lets them be stored as plain function pointers in a constant
// table.
struct CodeEntry {
    std::uint32_t code;
    Call call;
};

// The record carries a control number that is unique within its form, whereas the slots expect an
// id that includes the form. With form key 300000, control 12 becomes 300000012.
std::int32_t field(const CFormControl& c, const ProcessRecord& r) {
    return c.fieldIdOf(r.id);
}

// Five codes share this adapter, so the code itself is passed on; the slot needs it to tell a
// question from a toggle.
std::int32_t flagRequest(CFormControl& c, const ProcessRecord& r) {
    return c.fieldFlagRequest(field(c, r), static_cast<std::int32_t>(r.code));
}

// Every event code with the slot it calls and the arguments it builds from the record.
constexpr CodeEntry kCodes[] = {
    {PROCESS_FIELD_CHANGED,
     [](CFormControl& c, const ProcessRecord& r) {
         // A click that has already run the field's action goes to a separate slot, so that the
         // action does not run twice.
         return r.afterHandledClick ? c.fieldChangedByClick(field(c, r)) : c.fieldChanged(field(c, r));
     }},
    {PROCESS_RECALCULATE, [](CFormControl& c, const ProcessRecord&) { return c.recalculate(); }},
    {PROCESS_CLOSING, [](CFormControl& c, const ProcessRecord&) { return c.closing(); }},
    {PROCESS_FIELD_CHANGED_QUIET,
     [](CFormControl& c, const ProcessRecord& r) { return c.fieldChangedQuiet(field(c, r)); }},
    {PROCESS_RIGHT_CLICK,
     [](CFormControl& c, const ProcessRecord& r) { return c.fieldRightClicked(field(c, r), r.x, r.y); }},
    {PROCESS_HOVER, [](CFormControl& c, const ProcessRecord& r) { return c.fieldHover(field(c, r)); }},
    {PROCESS_ENCLOSURE_CHANGED,
     [](CFormControl& c, const ProcessRecord& r) { return c.enclosureChanged(r.id); }},
    {PROCESS_IS_FIELD_MARKED, flagRequest},
    {PROCESS_TOGGLE_FIELD_MARK, flagRequest},
    {PROCESS_IS_FIELD_HIDDEN, flagRequest},
    {PROCESS_TOGGLE_FIELD_HIDDEN, flagRequest},
    {PROCESS_HAS_CALC_HELP, flagRequest},
    {PROCESS_CLICK,
     [](CFormControl& c, const ProcessRecord& r) { return c.fieldClicked(field(c, r), r.x, r.y); }},
    {PROCESS_RECALCULATE_QUIET, [](CFormControl& c, const ProcessRecord&) { return c.recalculateQuiet(); }},
    {PROCESS_FILL_LIST,
     [](CFormControl& c, const ProcessRecord& r) { return c.fillList(field(c, r), r.list); }},
    {PROCESS_FIELD_ENTERED,
     [](CFormControl& c, const ProcessRecord& r) {
         // For this event y holds the second control number and x a flag, which is reduced to 0 or
         // 1. A y of 0 still becomes a field id, the form key times 1000, and not 0.
         return c.fieldEntered(field(c, r), c.fieldIdOf(r.y), r.x != 0 ? 1 : 0);
     }},
    {PROCESS_HELP_TEXT,
     [](CFormControl& c, const ProcessRecord& r) { return c.getFieldHelpText(field(c, r), r.text); }},
    {PROCESS_FIELD_TEXT,
     [](CFormControl& c, const ProcessRecord& r) { return c.getFieldText(field(c, r), r.text); }},
    {PROCESS_ACTIVATED,
     [](CFormControl& c, const ProcessRecord& r) { return c.activated(r.id != 0 ? 1 : 0); }},
    {PROCESS_REMOVING, [](CFormControl& c, const ProcessRecord&) { return c.removing(); }},
};

} // namespace

// Codes are matched whole, so 0x3 fits neither 0x1 nor 0x2 and is reported. A record left at its
// defaults has code 0, which is a field change of control 0. The 0 returned after the message
// looks the same to the sender as a slot that had nothing to do.
std::int32_t CFormControl::dispatchProcess(ProcessRecord* record) {
    if (record) {
        for (const CodeEntry& entry : kCodes) {
            if (entry.code == record->code) {
                return entry.call(*this, *record);
            }
        }
    }
    services().messageBox("Fel i CFormControl::dispatchProcess", formModelEnvironment().caption,
                          MB_ICONERROR);
    return 0;
}

std::int32_t CFormControl::fieldIdOf(std::int32_t controlNo) const {
    return makeFieldId(formKey_, controlNo);
}

// Leaves the list untouched, so the sender finds it as it was handed over.
std::int32_t CFormControl::fillList(std::int32_t, RWCStringDlist*) {
    return 0;
}
std::int32_t CFormControl::recalculate() {
    return 0;
}
std::int32_t CFormControl::recalculateQuiet() {
    return 0;
}
std::int32_t CFormControl::fieldChanged(std::int32_t) {
    return 0;
}
std::int32_t CFormControl::fieldEntered(std::int32_t, std::int32_t, std::int32_t) {
    return 0;
}
std::int32_t CFormControl::activated(std::int32_t) {
    return 0;
}
std::int32_t CFormControl::enclosureChanged(std::int32_t) {
    return 0;
}
std::int32_t CFormControl::removing() {
    return 0;
}
// Answering 0 lets the page change or closing go ahead; an override has to answer non-zero to stop
// it.
std::int32_t CFormControl::closing() {
    return 0;
}
std::int32_t CFormControl::fieldChangedQuiet(std::int32_t) {
    return 0;
}
std::int32_t CFormControl::fieldRightClicked(std::int32_t, std::int32_t, std::int32_t) {
    return 0;
}
// Does not fall back on fieldChanged, so a form that does its bookkeeping there must override this
// one too.
std::int32_t CFormControl::fieldChangedByClick(std::int32_t) {
    return 0;
}

// 0 says that the click was not handled, so a change that follows it is treated as an ordinary
// one.
std::int32_t CFormControl::fieldClicked(std::int32_t, std::int32_t, std::int32_t) {
    return 0;
}
std::int32_t CFormControl::fieldHover(std::int32_t) {
    return 0;
}
std::int32_t CFormControl::fieldFlagRequest(std::int32_t, std::int32_t) {
    return 0;
}
// Reached through dispatch and not through the code table.
std::int32_t CFormControl::handleEvent(RequestRecord&) {
    return 0;
}
// The text is neither read nor written, here and in getFieldText, so the sender's string keeps
// what it held.
std::int32_t CFormControl::getFieldHelpText(std::int32_t, RWCString*) {
    return 0;
}
std::int32_t CFormControl::getFieldText(std::int32_t, RWCString*) {
    return 0;
}
