/*
 * Checks how a controller turns a process record into a call of one of its virtual slots. The
 * dispatch picks the slot by the record's code, builds full field ids from the form key and the
 * record's id, and returns the slot's answer to the caller. A recording controller overrides the
 * slots and notes what arrived, while a plain one shows the default answer 0. Codes outside the
 * table call no slot and give a message in the fixture's recorder. Requests take a separate way
 * in, through the kit's handler class.
 */
#include "forms/model/CFormControl.h"

#include "ModelTestSupport.h"

#include <string>
#include <vector>

using namespace modeltest;

namespace {

// A controller that records which slot the dispatch called with which arguments, and answers with a
// value of its own per slot so that the answer's way back is seen too.
class RecordingControl : public CFormControl {
public:
    using CFormControl::CFormControl;

    // Name and arguments are overwritten by each slot call, so they describe the last one. The two
    // pointers change just in the slots that receive one and are null before that.
    std::string call;
    std::vector<std::int64_t> args;
    RWCStringDlist* list = nullptr;
    RWCString* text = nullptr;

    // The answers run from 2 to 19 and no two slots share one, so a wrong slot is seen from the
    // result alone, and none can be taken for the 0 of a slot that is not overridden.
    std::int32_t fillList(std::int32_t fieldId, RWCStringDlist* l) override {
        list = l;
        return note("fillList", {fieldId}, 2);
    }
    std::int32_t recalculate() override { return note("recalculate", {}, 3); }
    std::int32_t recalculateQuiet() override { return note("recalculateQuiet", {}, 4); }
    std::int32_t fieldChanged(std::int32_t fieldId) override { return note("fieldChanged", {fieldId}, 5); }
    std::int32_t fieldChangedByClick(std::int32_t fieldId) override {
        return note("fieldChangedByClick", {fieldId}, 19);
    }
    std::int32_t fieldEntered(std::int32_t fieldId, std::int32_t other, std::int32_t flag) override {
        return note("fieldEntered", {fieldId, other, flag}, 6);
    }
    std::int32_t activated(std::int32_t flag) override { return note("activated", {flag}, 7); }
    std::int32_t enclosureChanged(std::int32_t controlId) override {
        return note("enclosureChanged", {controlId}, 8);
    }
    std::int32_t removing() override { return note("removing", {}, 9); }
    std::int32_t closing() override { return note("closing", {}, 10); }
    std::int32_t fieldChangedQuiet(std::int32_t fieldId) override {
        return note("fieldChangedQuiet", {fieldId}, 11);
    }
    std::int32_t fieldRightClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override {
        return note("fieldRightClicked", {fieldId, x, y}, 12);
    }
    std::int32_t fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) override {
        return note("fieldClicked", {fieldId, x, y}, 13);
    }
    std::int32_t fieldHover(std::int32_t fieldId) override { return note("fieldHover", {fieldId}, 14); }
    // The code that arrives here is the process code itself, which lets one slot serve the
    // questions and the toggles for marked, hidden and calculation help.
    std::int32_t fieldFlagRequest(std::int32_t fieldId, std::int32_t code) override {
        return note("fieldFlagRequest", {fieldId, code}, 15);
    }
    std::int32_t handleEvent(RequestRecord& event) override { return note("handleEvent", {event.id}, 16); }
    std::int32_t getFieldHelpText(std::int32_t fieldId, RWCString* t) override {
        text = t;
        return note("getFieldHelpText", {fieldId}, 17);
    }
    std::int32_t getFieldText(std::int32_t fieldId, RWCString* t) override {
        text = t;
        return note("getFieldText", {fieldId}, 18);
    }

private:
    // The arguments are widened to 64 bits so that a single list type can hold those of every
    // slot.
    std::int32_t note(const char* name, std::vector<std::int64_t> a, std::int32_t answer) {
        call = name;
        args = std::move(a);
        return answer;
    }
};

class DispatchTest : public ModelFixture {};

// Fills just these four members. The pointers and the mark for a handled click keep their
// defaults, and a test that needs them sets them afterwards.
ProcessRecord record(std::uint32_t code, std::int32_t id, std::uint16_t x = 0, std::uint16_t y = 0) {
    ProcessRecord r;
    r.code = code;
    r.id = id;
    r.x = x;
    r.y = y;
    return r;
}

} // namespace

// A field id is the form key times 1000 plus the record's id: 110000 and 5 give 110000005.
// Coordinates are 16 bits wide and unsigned, so 40000 and 65535 must arrive as they are and not as
// negative numbers.
TEST_F(DispatchTest, EveryEventCodeReachesItsSlotWithItsArguments) {
    // Some codes use the record in their own way. Field entered takes the other field from y and
    // reduces x to a flag, so x 9 and y 7 give 110000007 and 1. Activated turns id 2 into 1.
    // Enclosure changed passes the id 3 on as it is, without the form key.
    struct Case {
        std::uint32_t code;
        std::int32_t id;
        std::uint16_t x, y;
        const char* slot;
        std::vector<std::int64_t> args;
        std::int32_t answer;
    };
    // Form key 110000: field ids are 110000000 + the record's id.
    const Case cases[] = {
        {PROCESS_FIELD_CHANGED, 5, 0, 0, "fieldChanged", {110000005}, 5},
        {PROCESS_RECALCULATE, 5, 0, 0, "recalculate", {}, 3},
        {PROCESS_CLOSING, 5, 0, 0, "closing", {}, 10},
        {PROCESS_FIELD_CHANGED_QUIET, 5, 0, 0, "fieldChangedQuiet", {110000005}, 11},
        {PROCESS_RIGHT_CLICK, 5, 40000, 300, "fieldRightClicked", {110000005, 40000, 300}, 12},
        {PROCESS_HOVER, 5, 0, 0, "fieldHover", {110000005}, 14},
        {PROCESS_ENCLOSURE_CHANGED, 3, 0, 0, "enclosureChanged", {3}, 8},
        {PROCESS_IS_FIELD_MARKED, 5, 0, 0, "fieldFlagRequest", {110000005, 0x40}, 15},
        {PROCESS_TOGGLE_FIELD_MARK, 5, 0, 0, "fieldFlagRequest", {110000005, 0x80}, 15},
        {PROCESS_IS_FIELD_HIDDEN, 5, 0, 0, "fieldFlagRequest", {110000005, 0x4000}, 15},
        {PROCESS_TOGGLE_FIELD_HIDDEN, 5, 0, 0, "fieldFlagRequest", {110000005, 0x8000}, 15},
        {PROCESS_HAS_CALC_HELP, 5, 0, 0, "fieldFlagRequest", {110000005, 0x40000}, 15},
        {PROCESS_CLICK, 5, 65535, 7, "fieldClicked", {110000005, 65535, 7}, 13},
        {PROCESS_RECALCULATE_QUIET, 5, 0, 0, "recalculateQuiet", {}, 4},
        {PROCESS_FILL_LIST, 5, 0, 0, "fillList", {110000005}, 2},
        {PROCESS_FIELD_ENTERED, 5, 0, 7, "fieldEntered", {110000005, 110000007, 0}, 6},
        {PROCESS_FIELD_ENTERED, 5, 9, 7, "fieldEntered", {110000005, 110000007, 1}, 6},
        {PROCESS_HELP_TEXT, 5, 0, 0, "getFieldHelpText", {110000005}, 17},
        {PROCESS_FIELD_TEXT, 5, 0, 0, "getFieldText", {110000005}, 18},
        {PROCESS_ACTIVATED, 2, 0, 0, "activated", {1}, 7},
        {PROCESS_ACTIVATED, 0, 0, 0, "activated", {0}, 7},
        {PROCESS_REMOVING, 5, 0, 0, "removing", {}, 9},
    };
    for (const Case& c : cases) {
        // A new controller for each case, so that a code which reaches no slot cannot pass on the
        // call noted for the case before.
        RecordingControl control(110000, 1);
        ProcessRecord r = record(c.code, c.id, c.x, c.y);
        EXPECT_EQ(control.dispatchProcess(&r), c.answer) << "code " << c.code;
        EXPECT_EQ(control.call, c.slot) << "code " << c.code;
        EXPECT_EQ(control.args, c.args) << "code " << c.code;
    }
    EXPECT_TRUE(recorder.messages.empty());
}

// The change that follows a click the controller answered is its notice only: the form's own
// change handler, which would run the click's action again, does not hear of it.
TEST_F(DispatchTest, TheChangeAfterAHandledClickReachesOnlyItsNotice) {
    // The same code without the mark would end in fieldChanged and answer 5. With it the answer is
    // 19, from the separate slot that is told about the change after a click.
    RecordingControl control(816000, 1);
    ProcessRecord r = record(PROCESS_FIELD_CHANGED, 910);
    r.afterHandledClick = true;
    EXPECT_EQ(control.dispatchProcess(&r), 19);
    EXPECT_EQ(control.call, "fieldChangedByClick");
    EXPECT_EQ(control.args, (std::vector<std::int64_t>{816000910}));

    // The base class answers the notice with 0 and reports nothing, so a controller need not
    // override it.
    CFormControl plain(816000, 1);
    EXPECT_EQ(plain.dispatchProcess(&r), 0);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(DispatchTest, TheCodesThatCarryAPointerHandItOverUntouched) {
    RecordingControl control(808000, 2);
    RWCStringDlist list;
    RWCString text;
    for (const std::uint32_t code : {PROCESS_FILL_LIST, PROCESS_HELP_TEXT, PROCESS_FIELD_TEXT}) {
        ProcessRecord r = record(code, 911);
        r.list = &list;
        r.text = &text;
        control.dispatchProcess(&r);
        EXPECT_EQ(control.args.front(), 808000911);
    }
    // Addresses are compared, not contents: the slot must receive the caller's own objects,
    // because what it writes into them is its way of handing back a list or a text.
    EXPECT_EQ(control.list, &list);
    EXPECT_EQ(control.text, &text);
}

TEST_F(DispatchTest, AnUnknownCodeIsReportedAndAnsweredWithZero) {
    RecordingControl control(110000, 1);
    // A code has to match as a whole. The value 3 combines the bits of 1 and 2, which are both
    // codes, yet it must not be taken for either or for both. The value 0x80000 is a single bit,
    // but the first one above the table.
    for (const std::uint32_t code : {3u, 0x101u, 0x80000u, 0x40000001u}) {
        // Cleared for each code, so that the single message expected below belongs to this one.
        recorder.clear();
        ProcessRecord r = record(code, 5);
        EXPECT_EQ(control.dispatchProcess(&r), 0) << "code " << code;
        EXPECT_TRUE(control.call.empty()) << "code " << code << " reached " << control.call;
        ASSERT_EQ(recorder.messages.size(), 1u) << "code " << code;
        EXPECT_EQ(recorder.messages[0].text, "Fel i CFormControl::dispatchProcess");
        EXPECT_EQ(recorder.messages[0].caption, "rovantak");
        EXPECT_EQ(recorder.messages[0].style, MB_ICONERROR);
    }
    recorder.clear();
    // A null record takes the same way as an unknown code, with one message and the answer 0, so
    // dispatch has to test the pointer before it reads the code.
    EXPECT_EQ(control.dispatchProcess(nullptr), 0);
    EXPECT_EQ(recorder.messages.size(), 1u) << "no record is no known code";
}

TEST_F(DispatchTest, AControllerThatOverridesNothingAnswersZeroToEveryCode) {
    CFormControl control(110000, 1);
    RWCStringDlist list;
    RWCString text;
    // Goes through 0, 1, 2, 4 and so on up to 0x40000, twenty codes in all. The step from 0 to 1
    // needs its own branch, as shifting 0 gives 0 again and the loop would not end.
    for (std::uint32_t code = 0; code <= 0x40000; code = code ? code << 1 : 1) {
        ProcessRecord r = record(code, 5, 1, 1);
        // Both pointers are set for every code, so the checks after the loop can show that the
        // default slots leave the list and the text empty.
        r.list = &list;
        r.text = &text;
        EXPECT_EQ(control.dispatchProcess(&r), 0) << "code " << code;
    }
    EXPECT_TRUE(text.isNull());
    EXPECT_TRUE(list.isEmpty());
    // 0 and every single bit up to 0x40000 are codes of the table, so nothing was reported.
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(DispatchTest, RequestsReachHandleEventThroughTheKitEntry) {
    RecordingControl control(110000, 1);
    RequestRecord request;
    request.id = 14105;
    // Called through a reference to the kit's base class, as a sender that knows nothing of forms
    // would do it. The request id 14105 arrives unchanged, since the form key plays no part on
    // this way.
    zEvH& handler = control;
    EXPECT_EQ(handler.dispatch(request), 16);
    EXPECT_EQ(control.call, "handleEvent");
    EXPECT_EQ(control.args, std::vector<std::int64_t>{14105});

    CFormControl plain(110000, 1);
    EXPECT_EQ(static_cast<zEvH&>(plain).dispatch(request), 0);
}

TEST_F(DispatchTest, TheFactoryPairOfObjectAndOperationDispatches) {
    RecordingControl control(110000, 1);
    CFormControl* object = &control;
    // The operation is taken from the base class and the object is held by a base pointer, yet the
    // answer is the 5 of the recording controller: the slots are virtual, so the pair reaches the
    // overrides of a derived controller.
    const CProcessOperation operation = &CFormControl::dispatchProcess;
    ProcessRecord r = record(PROCESS_FIELD_CHANGED, 42);
    EXPECT_EQ((object->*operation)(&r), 5);
    EXPECT_EQ(control.args, std::vector<std::int64_t>{110000042});
}
