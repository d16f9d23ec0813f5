/*
 * Tests what the reports share in their base class, and the small value holders that dialogs use.
 * The form tests run on copies of a form built in memory, with a subclass that records the
 * commands it gets and a host that records the forms opened. The value tests use a fake control
 * that keeps typed and shown text apart, so it is visible which call reads or writes the control.
 */
#include "ReportTestSupport.h"

#include "reports/CRvForm.h"
#include "reports/ValueAccessors.h"

#include "forms/model/FieldTypes.h"
#include "platform/services/CRecordingServices.h"

namespace {

using namespace reporttest;

// A report that records the commands it gets.
class CCommandRecorder : public CRvForm {
public:
    using CRvForm::CRvForm;
    // Records first and then passes the command on, so the answer is still that of the base class.
    std::int32_t runCommand(std::int32_t command, std::int32_t fieldId) override {
        commands.emplace_back(command, fieldId);
        return CRvForm::runCommand(command, fieldId);
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> commands;
};

// Copies 1, 2 and 4 of a form of two fields, built in memory.
class ReportBase : public testing::Test {
protected:
    ReportBase() {
        // Copy 3 is left out on purpose of the numbering tests: the copy after 2 must be found as
        // 4, not counted as 3.
        for (const std::int32_t copy : {1, 2, 4}) {
            auto item = std::make_unique<CFormItem>();
            item->FormNo = 110;
            item->MultNo = copy;
            auto page = std::make_unique<CPageItem>();
            page->PageNo = 110000;
            page->appendField(std::make_unique<CFieldItem>(2, 0, "", TEXT_FIELD));
            page->appendField(std::make_unique<CFieldItem>(3, 0, "", LONG_FIELD));
            page->appendField(std::make_unique<CFieldItem>(11, 0, "", TEXT_FIELD));
            item->appendPage(std::move(page));
            document.collection.appendForm(std::move(item));
        }
    }

    CRecordingServices recorder;
    CServicesScope services{recorder};
    CReportDocument document;
    // Comes last because it is built on the document's collection, which must exist before it and
    // outlive it.
    CCommandRecorder form{document.collection, 110000, 1};
};

TEST_F(ReportBase, CommandIdsOfTheFormsButtonsReachTheCommandSlot) {
    struct Event {
        std::uint16_t id;
        std::int32_t answer;
        bool reaches;
    };
    // Ids 14100 to 14199 are commands, given on as id minus 14100: 14150 arrives as command 50
    // with field 0. The ids just outside check both ends.
    for (const Event& e : std::vector<Event>{{14100, 1, true},
                                             {14199, 1, true},
                                             {14150, 1, true},
                                             {14099, 0, false},
                                             {14200, 0, false},
                                             {0, 0, false}}) {
        form.commands.clear();
        RequestRecord event;
        event.id = e.id;
        // The 1 says that the id was in the range; it is not the answer of runCommand, which is 0
        // in the base class.
        EXPECT_EQ(form.dispatch(event), e.answer) << e.id;
        if (e.reaches) {
            EXPECT_EQ(form.commands, (std::vector<std::pair<std::int32_t, std::int32_t>>{{e.id - 14100, 0}}));
        } else {
            EXPECT_TRUE(form.commands.empty()) << e.id;
        }
    }
    CRvForm plain(document.collection, 110000, 1);
    EXPECT_EQ(plain.runCommand(3, 110000002), 0);
}

TEST_F(ReportBase, CopiesAndJoinedFields) {
    EXPECT_EQ(form.getLastCopy(110), 4);
    // A form without copies gives 0, as does asking for the copy after the last one.
    EXPECT_EQ(form.getLastCopy(145), 0);
    EXPECT_EQ(form.getNextCopy(110, 2), 4);
    EXPECT_EQ(form.getNextCopy(110, 4), 0);
    form.setField3OfLaterCopies(110, 1);
    // The first copy keeps its 0; only the copies after it are set.
    EXPECT_EQ(form.getField(110000003, 1), 0);
    EXPECT_EQ(form.getField(110000003, 2), 1);
    EXPECT_EQ(form.getField(110000003, 4), 1);

    struct Join {
        RWCString first, second, joined;
    };
    // The comma and space appear only when both texts are there, so an empty part leaves no loose
    // separator.
    for (const Join& j : std::vector<Join>{{"551212-1234", "Berg", "551212-1234, Berg"},
                                           {"", "Berg", "Berg"},
                                           {"551212-1234", "", "551212-1234"},
                                           {"", "", ""}}) {
        form.setField(110000011, j.first, 2);
        form.setField(110000002, j.second, 2);
        EXPECT_EQ(form.joinFieldTexts(110000011, 110000002, 2), j.joined);
    }
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(ReportBase, TheNotebooksRequestsAreHandedOn) {
    struct Request {
        bool letter, routines;
        std::int32_t kind;
        bool answer;
        std::vector<std::pair<std::int32_t, RWCString>> opened;
    };
    // A letter goes before the routines: with both wanted and kind 2, only 230 opens. Kind 3 opens
    // nothing but still answers true, so the answer means that something was asked for.
    const std::vector<Request> requests = {
        {true, false, 1, true, {{220, "k"}}}, {true, true, 2, true, {{230, "k"}}}, {true, false, 3, true, {}},
        {false, true, 0, true, {{701, "k"}}}, {false, false, 1, false, {}},
    };
    for (const Request& r : requests) {
        document.host.opened.clear();
        EXPECT_EQ(form.openRequestedClientForm(r.letter, r.routines, r.kind, "k"), r.answer);
        EXPECT_EQ(document.host.opened, r.opened);
    }
}

// A control as a dialog binds it: what the user typed, what it was made to show, and its lock.
class CFakeControl : public CValueControl {
public:
    RWCString currentText() const override { return typed; }
    void showText(const RWCString& text) override { shown = text; }
    void showNumber(std::int32_t value) override { shownNumber = value; }
    void setLocked(bool lock) override { locked = lock; }

    RWCString typed, shown;
    // Starts at -1, so a shown 0 could be told from nothing shown.
    std::int32_t shownNumber = -1;
    bool locked = false;
};

TEST(ValueAccessors, TheKindsOfGettersSettersAndLocks) {
    CFakeControl control;
    CTextValue value(&control);
    value.set("Berg");
    EXPECT_EQ(control.shown, ""); // a plain setter leaves the control alone
    control.typed = "Bergström";
    EXPECT_EQ(value.get(), "Berg"); // the user is still typing: the member as it was
    // Reading from the control also stores the text in the value, so the plain getter below gives
    // it too.
    EXPECT_EQ(value.getFromControl(), "Bergström");
    EXPECT_EQ(value.get(), "Bergström");
    value.setAndShow("Lund");
    EXPECT_EQ(control.shown, "Lund");
    // The control still holds "Bergström" as typed, but the plain getter does not look there.
    EXPECT_EQ(value.get(), "Lund");

    CNumberValue choice(&control);
    choice.setAndShow(2);
    EXPECT_EQ(control.shownNumber, 2);
    EXPECT_EQ(choice.get(), 2);

    CFakeControl button;
    setFieldLocked(control, &button, 5);
    setFieldLocked(control, &button, 5);
    EXPECT_TRUE(control.locked);
    EXPECT_TRUE(button.locked);
    // Two locks are undone by one unlock, so they are not counted. Without a button only the
    // control changes, and the button stays locked.
    setFieldLocked(control, nullptr, 0);
    EXPECT_FALSE(control.locked);
    EXPECT_TRUE(button.locked);
}

} // namespace
