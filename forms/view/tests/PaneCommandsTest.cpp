// The requests a form window's page pane answers: the controller sees each one first, the pane's
// own table answers what the controller leaves; the edit commands and the paste of numbers on the
// live control; the requests of the form's logic about fields; the mouse wheel; and what the pane
// does when it gains and loses the focus.

#include "PaneOnScreenSupport.h"

#include "forms/view/CDoubleField.h"
#include "forms/view/CMemoField.h"
#include "forms/view/CTextFields.h"

#include "data/ui/CommandIds.h"
#include "forms/model/CMainWindowRequests.h"
#include "platform/testing/TestSupport.h"

#include "FieldControlTestSupport.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include <filesystem>
#include <fstream>

using namespace panetest;

namespace {

// These are the numbers form.id() is given, and they are also the values compared with
// currentField. Page and field travel as one number, page times 1000 plus field, as otherPage in
// the test of the fields' requests spells out.
enum : std::int32_t { F_TEXT = 1, F_AMOUNT = 2, F_NOTE = 3, F_LOCKED = 4, F_LAST = 5 };

// The page most tests here share. The seventh value of a row is the enabled flag, and F_LOCKED is
// the one field that has it 0. F_TEXT comes first and is the current field once the page is shown,
// which the tests that type or paste without placing the focus rely on. F_AMOUNT and F_NOTE are
// there because their controls are of another kind than the text field's.
std::vector<Field> commandPage() {
    return {
        {F_TEXT, TEXT_FIELD, 100, 100, 0, 0, 1, 20, 20},
        {F_AMOUNT, DOUBLE_FIELD, 0, 200, 1000, 0, 1, 10, 10},
        {F_NOTE, MEMO_FIELD, 100, 300, 1000, 450, 1, 200, 200},
        {F_LOCKED, TEXT_FIELD, 100, 500, 0, 0, 0, 20, 20},
        {F_LAST, TEXT_FIELD, 100, 600, 0, 0, 1, 20, 20},
    };
}

// Stands in for the main window and keeps the ids of the requests that reach it, in order. It
// answers 0 to each, drops posted messages and has no private part to offer.
class RecordingMainWindow : public CMainWindowRequests {
public:
    std::int32_t handleCommand(RequestRecord& request) override {
        requests.push_back(request.id);
        return 0;
    }
    void postMessage(std::uint32_t, std::int32_t, std::int32_t) override {}
    const CPrivatePart* privatePart() const override { return nullptr; }
    std::vector<std::uint16_t> requests;
};

// Sends one wheel event to the viewport. Only the angle delta is filled in, where 120 is one
// notch: positive turns up, negative down. sendEvent returns after the event was handled, so a
// caller can read the scroll bar or the zoom on the next line.
void turnWheel(CFormInterior& pane, int delta, Qt::KeyboardModifiers modifiers) {
    const QPointF at(50, 50);
    QWheelEvent event(at, pane.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane.viewport(), &event);
}

} // namespace

// The command table is the one route of the form window's commands: each of its rows reaches a
// handler the pane binds, and the pane answers nothing else.
TEST(PaneCommands, EveryCommandOfTheFormWindowReachesItsHandler) {
    PaneEnvironment env;
    FormOnScreen form(env, commandPage());
    ASSERT_TRUE(form.shown);
    EXPECT_TRUE(form.pane->unknownCommandHandlers().isEmpty())
        << form.pane->unknownCommandHandlers().join(u' ').toStdString();
    // The table's "form" section is compared with the handlers the pane binds, and the faults come
    // back as text, so a failure names the rows concerned.
    const QStringList faults =
        routeFaults(env.commands.resources(), QStringLiteral("form"), {&form.pane->commandHandlers()});
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST(PaneCommands, TheControllerSeesEachRequestFirstAndThePaneAnswersWhatItLeaves) {
    PaneEnvironment env;
    FormOnScreen form(env, commandPage());
    ASSERT_TRUE(form.shown);
    RecordingForm& logic = *form.controller;
    // The clipboard is filled before the paste is asked for. With an empty one F_TEXT would stay
    // empty whoever answered, and the check below would prove nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("123"));
    logic.requestAnswers[770] = 5;
    EXPECT_EQ(form.send(770), 5) << "the controller's answer";
    EXPECT_EQ(form.field(F_TEXT)->Text, RWCString()) << "and the pane did not paste";
    EXPECT_EQ(logic.requests, (std::vector<std::uint16_t>{770}));

    logic.closingAnswer = 7;
    EXPECT_EQ(form.send(10033), 7) << "the closing goes to the controller as its process";
    form.pane->noScrollBars = 1;
    // Each row has two results to check: the return value, and the data the handler leaves in the
    // record, as 10047 and 10059 do with a 1. An id nobody knows, 4711, gets the same 0 as the
    // known ones that are left unanswered here.
    const struct {
        std::uint16_t id;
        std::int32_t answer;
        std::int32_t data;
    } table[] = {
        {10040, 1, 0}, {10047, 1, 1}, {10059, 1, 1}, {11001, 1, 0}, {10006, 0, 0},
        {10049, 0, 0}, {11005, 0, 0}, {11013, 0, 0}, {4711, 0, 0},
    };
    // The rows call handleCommand directly because the record's data must be read back, and each
    // takes a fresh record so that no data is left over from the row before.
    for (const auto& row : table) {
        RequestRecord event;
        event.id = row.id;
        EXPECT_EQ(form.pane->handleCommand(event), row.answer) << row.id;
        EXPECT_EQ(event.data, row.data) << row.id;
    }
    // One for 770, one for 10033 and nine from the table make 11, so the ones the pane answered
    // with 1 passed the controller as well. A row added to the table raises this number.
    EXPECT_EQ(logic.requests.size(), 11u) << "every request reached the controller";
}

TEST(PaneCommands, TheEditCommandsWorkOnTheFocusedFieldsControl) {
    PaneEnvironment env;
    FormOnScreen form(env, commandPage());
    ASSERT_TRUE(form.shown);
    auto* edit = qobject_cast<QLineEdit*>(form.liveWidget());
    ASSERT_NE(edit, nullptr);
    QClipboard* clipboard = QGuiApplication::clipboard();
    form.type(QStringLiteral("Lars Berg"));
    // Request 176 reports through data: 1 while nothing is selected, 0 once something is. The same
    // record is used for both calls, so the second starts with the 1 of the first and the handler
    // has to write the 0 itself.
    RequestRecord selection;
    selection.id = 176;
    form.pane->handleCommand(selection);
    EXPECT_EQ(selection.data, 1) << "nothing is selected";
    EXPECT_EQ(form.send(11007), 1);
    form.pane->handleCommand(selection);
    EXPECT_EQ(selection.data, 0);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("Lars Berg"));
    form.send(769);
    EXPECT_EQ(clipboard->text(), QStringLiteral("Lars Berg"));
    // Five characters from position 0 are "Lars " with its space, so the cut leaves "Berg" without
    // a leading blank. The later selection from position 4 takes " Berg", again with the space,
    // and leaves "Lars".
    edit->setSelection(0, 5);
    form.send(768);
    EXPECT_EQ(clipboard->text(), QStringLiteral("Lars "));
    EXPECT_EQ(edit->text(), QStringLiteral("Berg"));
    form.send(772);
    EXPECT_EQ(edit->text(), QStringLiteral("Lars Berg")) << "undone";
    edit->setSelection(4, 5);
    form.send(11004);
    EXPECT_EQ(edit->text(), QStringLiteral("Lars"));

    // Without a control the commands do nothing and are still the pane's.
    form.send(11008, form.id(F_LOCKED), 1);
    form.send(11008, form.id(F_AMOUNT), 1);
    // With the live control taken away the pane has nothing to edit. The clipboard text is set
    // after that, so a copy or cut that still wrote something would replace "kvar" and show up
    // below.
    form.pane->setLiveControl(nullptr);
    clipboard->setText(QStringLiteral("kvar"));
    for (const std::uint16_t id : {176, 768, 769, 770, 772, 11004, 11007}) {
        EXPECT_EQ(form.send(id), 1) << id;
    }
    EXPECT_EQ(clipboard->text(), QStringLiteral("kvar"));
}

TEST(PaneCommands, APasteOfANumberIsCleanedAndAnyOtherTextPastedAsItIs) {
    // The cases are written with a decimal comma and spaces between groups, so the Swedish number
    // settings have to hold for the whole test.
    SwedishNumbersScope swedish;
    PaneEnvironment env;
    FormOnScreen form(env, commandPage());
    ASSERT_TRUE(form.shown);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The cleaned text goes back to the clipboard too, so clipboardAfter equals shown except where
    // the clipboard was empty. Only the third decimal decides the rounding: ,5649 gives ,56, while
    // rounding digit by digit from the end would turn 49 into 5, then 65 into 7, and give ,57. In
    // 9 999,995 the 5 carries through every nine to 10 000,00. Groups stay as they were pasted:
    // 1500 gets its decimals but no space.
    const struct Case {
        std::int32_t field;
        const char* before;
        const char* pasted;
        const char* shown;
        const char* clipboardAfter;
    } cases[] = {
        // Decimals beyond two are rounded, halves up, the carry running through the groups.
        {F_TEXT, "", "1 234,5678", "1 234,57", "1 234,57"},
        {F_TEXT, "", "1 234,5649", "1 234,56", "1 234,56"},
        {F_TEXT, "", "9 999,995", "10 000,00", "10 000,00"},
        {F_TEXT, "", "-0,999", "-1,00", "-1,00"},
        {F_TEXT, "gammalt", "  1500", "1500,00", "1500,00"},
        {F_TEXT, "", "abc", "abc", "abc"},
        // W is a letter like any other: the text goes in as it is.
        {F_TEXT, "", "Www", "Www", "Www"},
        // An empty clipboard pastes nothing and the field keeps its value.
        {F_TEXT, "kvar", "", "kvar", ""},
        {F_AMOUNT, "", "2 500", "2 500,00", "2 500,00"},
        {F_NOTE, "rad", "ett\ntvå", "ett\ntvå", "ett\ntvå"},
    };
    for (const Case& c : cases) {
        form.send(11008, form.id(c.field), 1);
        ASSERT_EQ(form.pane->currentField, c.field) << c.pasted;
        // The control is fetched again for each case, since moving to a field of another kind
        // replaces it and a pointer kept from the case before would dangle.
        CFieldControl* control = form.live();
        ASSERT_NE(control, nullptr);
        control->control().setText(utf8ToCp1252(c.before));
        // The whole text is selected so that the paste replaces it: "gammalt" must be gone
        // afterwards. With the empty clipboard the same selection must survive, and "kvar" stays.
        control->selectWholeText();
        clipboard->setText(QString::fromUtf8(c.pasted));
        EXPECT_EQ(form.send(770), 1);
        // The memo is a QPlainTextEdit and the other two are line edits, so the shown text is read
        // in two ways. Blanks around it are trimmed and do not count.
        const QString shown = c.field == F_NOTE
                                  ? qobject_cast<QPlainTextEdit*>(form.liveWidget())->toPlainText()
                                  : qobject_cast<QLineEdit*>(form.liveWidget())->text();
        EXPECT_EQ(shown.trimmed(), QString::fromUtf8(c.shown)) << c.pasted;
        EXPECT_EQ(clipboard->text(), QString::fromUtf8(c.clipboardAfter)) << c.pasted;
        // The paste is committed at once.
        if (c.field == F_AMOUNT) {
            EXPECT_EQ(form.field(c.field)->Value, 2500.0) << c.pasted;
        } else if (c.field == F_TEXT) {
            // This holds for the empty clipboard too: "kvar" was put only into the control, yet
            // the field's Text is expected to have it after the command.
            EXPECT_EQ(form.field(c.field)->Text, utf8ToCp1252(c.shown)) << c.pasted;
        }
    }
}

TEST(PaneCommands, TheFormsRequestsAboutFieldsActOnlyOnTheirOwnPage) {
    PaneEnvironment env;
    FormOnScreen form(env, commandPage());
    ASSERT_TRUE(form.shown);
    CFormInterior& pane = *form.pane;
    // The number is 991000004: another page, but the same field number as F_LOCKED. A handler that
    // looked only at the last three digits would change this page's field, and the checks below
    // would see it.
    const std::int32_t otherPage = 991000 * 1000 + F_LOCKED;

    EXPECT_EQ(form.send(11012, form.id(F_LOCKED)), 0);
    EXPECT_EQ(form.send(11003, otherPage, 1), 1);
    EXPECT_EQ(form.send(11012, form.id(F_LOCKED)), 0) << "a request about another page changes nothing";
    EXPECT_EQ(form.send(11003, form.id(F_LOCKED), 1), 1);
    EXPECT_EQ(form.send(11012, form.id(F_LOCKED)), 1);
    // Field 4 of this page is enabled by now, so the 0 can only come from the page not matching.
    EXPECT_EQ(form.send(11012, otherPage), 0);
    EXPECT_EQ(form.send(11012, form.id(77)), 0) << "a field without a record";

    // The last argument is the copy of the page, 1 for the one shown. The answer is 1 for either
    // copy, so only currentField tells whether the focus moved.
    EXPECT_EQ(form.send(11008, form.id(F_LAST), 2), 1);
    EXPECT_EQ(pane.currentField, F_TEXT) << "another copy's field is not on this page";
    EXPECT_EQ(form.send(11008, form.id(F_LAST), 1), 1);
    EXPECT_EQ(pane.currentField, F_LAST);
    EXPECT_EQ(form.focused(), form.liveWidget());

    EXPECT_EQ(form.send(11009, form.id(F_AMOUNT), 0x0000FF), 1);
    EXPECT_EQ(pane.getHighlight(F_AMOUNT), 0x0000FFu);
    form.send(11009, otherPage, 0x00FF00);
    // 0x00FFFFFF is what a field without a highlight gives. F_LOCKED is asked because the request
    // for the other page carried its number.
    EXPECT_EQ(pane.getHighlight(F_LOCKED), 0x00FFFFFFu);
    EXPECT_EQ(form.send(11010), 1);
    EXPECT_EQ(pane.getHighlight(F_AMOUNT), 0x00FFFFFFu);

    // The record carries the text by pointer and the page in extra. It is sent three times, with
    // only the page or the text behind the pointer changed in between.
    RWCString overlay = "UTKAST";
    RequestRecord event;
    event.id = 11011;
    event.pointer = &overlay;
    event.extra = 991000;
    EXPECT_EQ(pane.handleCommand(event), 1);
    EXPECT_FALSE(pane.overlayShown()) << "the text was for another page";
    event.extra = FormOnScreen::kPage;
    pane.handleCommand(event);
    EXPECT_TRUE(pane.overlayShown());
    EXPECT_EQ(pane.overlayText(), overlay);
    overlay = RWCString();
    pane.handleCommand(event);
    EXPECT_FALSE(pane.overlayShown()) << "an empty text removes it";

    // Request 11016 carries no field and works on clickedField. The field was left enabled further
    // up, so it is locked again first; otherwise the last check would pass even if 11016 did
    // nothing.
    pane.clickedField = F_LOCKED;
    form.send(11003, form.id(F_LOCKED), 0);
    EXPECT_EQ(form.send(11016), 1);
    EXPECT_EQ(form.send(11012, form.id(F_LOCKED)), 1) << "the clicked field unlocked";
}

TEST(PaneCommands, TheFieldStepsScrollAtTheEndsAndTheTabStepsKeepToTabStops) {
    PaneEnvironment env;
    std::vector<Field> fields;
    // Twelve fields from y 350 to 2550, 200 apart, make a page taller than the small window. Field
    // 7 is disabled, so a step from 6 has to pass over it, and so has the step back from 8.
    for (std::int32_t n = 1; n <= 12; ++n) {
        fields.push_back({n, TEXT_FIELD, 100, 200 * n + 150, 0, 0, n == 7 ? 0 : 1, 10, 10});
    }
    FormOnScreen form(env, fields);
    ASSERT_TRUE(form.shown);
    form.window->showNormal();
    form.window->resize(500, 400);
    QApplication::processEvents();
    QScrollBar* bar = form.pane->verticalScrollBar();
    // Without a scroll range the value and the maximum would both be 0, and several checks below
    // would pass without any scrolling.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(form.send(10029), 1);
    EXPECT_EQ(form.pane->currentField, 1) << "a page without tab stops keeps the focus";
    form.send(11008, form.id(6), 1);
    form.send(10003);
    EXPECT_EQ(form.pane->currentField, 8) << "past the disabled field";
    EXPECT_EQ(form.send(10002), 1);
    EXPECT_EQ(form.pane->currentField, 6);
    form.send(11008, form.id(12), 1);
    // The bar is put one line short of the end, so that the step from the last field has exactly
    // one line to scroll. The events are processed and the field asserted because scrolling can
    // itself move the focus to another field.
    bar->setValue(bar->maximum() - bar->singleStep());
    QApplication::processEvents();
    ASSERT_EQ(form.pane->currentField, 12) << "the last field is in view";
    form.send(10003);
    EXPECT_EQ(bar->value(), bar->maximum()) << "at the last field a line down";
    EXPECT_EQ(form.pane->currentField, 12) << "and the focus on it again";
    EXPECT_EQ(form.send(10013), 1);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(form.send(10014), 1);
    EXPECT_EQ(bar->value(), bar->maximum());
    // From the bottom, 10004 goes one page up and 10008 one line down, so the two expected values
    // build on each other. The range has to be at least a page long, as the bar would otherwise
    // stop at 0.
    EXPECT_EQ(form.send(10004), 1);
    EXPECT_EQ(bar->value(), bar->maximum() - bar->pageStep());
    EXPECT_EQ(form.send(10008), 1);
    EXPECT_EQ(bar->value(), bar->maximum() - bar->pageStep() + bar->singleStep());
}

TEST(PaneCommands, TheWheelScrollsByPagesOrLinesAndWithTheControlKeyZooms) {
    PaneEnvironment env;
    FormOnScreen form(env, commandPage());
    ASSERT_TRUE(form.shown);
    form.window->showNormal();
    form.window->resize(500, 400);
    QApplication::processEvents();
    CFormInterior& pane = *form.pane;
    QScrollBar* bar = pane.verticalScrollBar();
    turnWheel(pane, -120, Qt::NoModifier);
    EXPECT_EQ(bar->value(), bar->pageStep()) << "a turn down is a page down";
    turnWheel(pane, -120, Qt::ShiftModifier);
    EXPECT_EQ(bar->value(), bar->pageStep() + bar->singleStep()) << "with shift a line";
    // The bar stood at a page plus a line; a page up leaves the one line.
    turnWheel(pane, 120, Qt::NoModifier);
    EXPECT_EQ(bar->value(), bar->singleStep());
    for (int i = 0; i < 3; ++i) {
        turnWheel(pane, 120, Qt::ControlModifier);
    }
    // Each notch zooms by a factor of 1.1, and 1.1 × 1.1 × 1.1 is 1.331. The tolerance takes up
    // the rounding of the float steps.
    EXPECT_NEAR(pane.zoomX, 1.331f, 1e-4);
    EXPECT_NEAR(pane.zoomY, 1.331f, 1e-4);
    EXPECT_NE(pane.findRecord(F_TEXT), nullptr) << "the page was built again";
    EXPECT_EQ(pane.findRecord(F_TEXT)->X1, static_cast<std::int32_t>(100 * pane.unitsPerPointX));
    // Unlimited, 43 notches up would reach a zoom of about 60. The 80 down are far more than the
    // roughly thirty steps of a tenth from 4 to 0.25. The checks set bounds and do not demand that
    // a limit is reached exactly.
    for (int i = 0; i < 40; ++i) {
        turnWheel(pane, 120, Qt::ControlModifier);
    }
    EXPECT_LE(pane.zoomX, 4.0f) << "the zoom keeps to what a screen can hold";
    for (int i = 0; i < 80; ++i) {
        turnWheel(pane, -120, Qt::ControlModifier);
    }
    EXPECT_GE(pane.zoomX, 0.25f);
}

TEST(PaneCommands, GainingTheFocusGivesItToTheFieldAndLosingItCommits) {
    PaneEnvironment env;
    FormOnScreen form(env, commandPage());
    ASSERT_TRUE(form.shown);
    RecordingForm& logic = *form.controller;
    RecordingMainWindow mainWindow;
    // Declared after mainWindow and therefore destroyed before it, so the scope does not outlive
    // the object it was given.
    CMainWindowRequestsScope mainScope(mainWindow);
    form.send(11008, form.id(F_LAST), 1);
    form.type(QStringLiteral("Ny"));
    // Placing and typing have been heard by now; the list is cleared so that what follows comes
    // from the pane's focus alone. The front() further down is guarded by an assertion because it
    // may not be called on an empty list.
    logic.heard.clear();
    form.pane->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.focused(), form.liveWidget()) << "the pane hands the focus to its field";
    EXPECT_EQ(form.pane->currentField, F_LAST);
    ASSERT_FALSE(logic.of("activated").empty());
    EXPECT_EQ(logic.of("activated").front(), (Heard{"activated", 0, 1}));
    EXPECT_EQ(form.field(F_LAST)->Text, RWCString("Ny")) << "the field was committed on the way";

    // Activation of the window puts the focus back on the field as well.
    form.focused()->clearFocus();
    form.pane->handleActivation(1);
    EXPECT_EQ(form.focused(), form.liveWidget());

    // A closing pane moves the focus no more.
    form.pane->closing = 1;
    // The field's control gives up the focus first, so that the pane taking it is a real change
    // and the pane would have had reason to hand it on.
    form.liveWidget()->clearFocus();
    form.pane->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(form.focused(), form.pane);
    form.pane->closing = 0;

    // The middle button's double click enlarges the fonts and tells the main window.
    const std::int32_t enlargement = form.pane->fontEnlargement;
    QTest::mouseDClick(form.pane->viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(400, 700));
    // The double click turns the sign of fontEnlargement, so the value is read before the click
    // and compared with its negative.
    EXPECT_EQ(form.pane->fontEnlargement, -enlargement);
    EXPECT_EQ(mainWindow.requests, (std::vector<std::uint16_t>{10049}));
}

// The developer's drawing of the page goes to the desktop; when nothing could open it, the user is
// told so.
TEST(PaneCommands, ADrawingThatNothingCouldOpenIsTold) {
    PaneEnvironment env;
    FormOnScreen form(env, commandPage());
    ASSERT_TRUE(form.shown);
    // The drawings' folder is named as the developer's machine names it, which here is a file of
    // the current folder: the test works in a folder of its own.
    const std::filesystem::path before = std::filesystem::current_path();
    const CTempFolder work("kelmo-drawing-");
    std::filesystem::current_path(work.path());
    // The stream is a temporary and closes at the end of the statement, so the file is written out
    // before its path is looked up. The name has no folder of its own here, hence drawingFilePath
    // is asked while the work folder is still the current one.
    std::ofstream("c:\\root\\\\vsd\\" + std::to_string(FormOnScreen::kPage) + ".vsd") << "ritning";
    const RWCString drawing = CFormInterior::drawingFilePath(FormOnScreen::kPage);
    form.recording.openAnswer = false;
    form.send(cmd::kOppnaRitningen);
    // The old folder is restored before the first assertion, which may leave the test early, and
    // before the temporary folder is removed. Otherwise later tests would run in a folder that is
    // gone.
    std::filesystem::current_path(before);
    ASSERT_FALSE(drawing.isNull());
    EXPECT_EQ(form.recording.openedDocuments, std::vector<RWCString>{drawing});
    EXPECT_TRUE(form.recording.shown(openFailureText(drawing)));
}
