// The mouse over a form window's page: the help pop-up and the cursor over fields, the drag of the
// page, clicks and right clicks on fields with their menus (and no edit menu of a field's control
// in their way), and the developer's field-number mode with its form information and menu.

#include "PaneOnScreenSupport.h"

#include "forms/view/CToolHelper.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QScrollBar>

using namespace panetest;

namespace {

// Shows a real form window, sends it simulated mouse and key events, and checks both the pane's
// own state and what the form's controller heard. Each test makes a PaneEnvironment first and then
// a FormOnScreen over it, which writes the page, shows the window, installs the recording
// controller and forgets whatever was heard while the window opened. The controller's answer
// tables and its records use full field ids, while the pane's currentField and clickedField use
// the short numbers below. Where a menu may open, its step is queued with onMenu before the click,
// because the menu runs its own event loop inside that click.
enum : std::int32_t { F_NAME = 1, F_LINK = 2, F_LOCKED = 3, F_CHART = 4, F_OTHER = 5 };

// The seventh value of a row is the enabled flag, so F_LOCKED is the one field here that is
// disabled. F_NAME is the field that has the focus and the live control once the form is shown,
// and several tests start from that.
std::vector<Field> mousePage() {
    return {
        {F_NAME, TEXT_FIELD, 100, 100, 0, 0, 1, 20, 20},
        {F_LINK, TEXT_FIELD, 100, 200, 0, 0, 1, 20, 20},
        {F_LOCKED, TEXT_FIELD, 100, 300, 0, 0, 0, 20, 20},
        {F_CHART, TABLE_FIELD, 100, 400, 700, 700, 1, 0, 0, "3x2"},
        {F_OTHER, TEXT_FIELD, 1000, 100, 0, 0, 1, 20, 20},
    };
}

// Stands in for the frame around the pane and keeps the numbers of the buttons whose presses the
// pane passes on. An entry in the list means that the pane left the press to the frame.
class RecordingFrame : public CPaneFrame {
public:
    void setFrameCaption(const RWCString&) override {}
    void setFrameBackground(std::uint8_t, std::uint8_t, std::uint8_t) override {}
    int frameButtonReleased(int, zPoint) override { return 0; }
    // Answers 0 after noting the button. A right press arrives here as 2.
    int frameButtonPressed(int button, zPoint) override {
        pressed.push_back(button);
        return 0;
    }
    std::vector<int> pressed;
};

// Takes a point in viewport coordinates, as middleOf returns it. Pending events are run before it
// returns, so the caller can check the pop-up and the cursor straight away.
void moveTo(CFormInterior& pane, QPoint at) {
    QTest::mouseMove(pane.viewport(), at);
    QApplication::processEvents();
}

} // namespace

TEST(PaneMouse, AFieldShowsItsHelpTextAndTheCursorTellsWhatAClickDoes) {
    PaneEnvironment env;
    FormOnScreen form(env, mousePage());
    ASSERT_TRUE(form.shown);
    RecordingForm& logic = *form.controller;
    // The key is the full id: page 990000 times 1000 plus field 2 gives 990000002. The short
    // number 2 would never be found, and the controller would answer that there is no help.
    logic.helpTexts[form.id(F_LINK)] = "Klicka för att öppna";
    // The answer to the hover question is separate from the help text. It decides the cursor: 1
    // gives cursor 2 over this field, while a field without an entry answers 0 and gets cursor 1.
    logic.hoverAnswers[form.id(F_LINK)] = 1;
    CFormInterior& pane = *form.pane;

    moveTo(pane, form.middleOf(F_LINK));
    ASSERT_TRUE(pane.popupShown());
    EXPECT_EQ(pane.popup()->id(), F_LINK);
    EXPECT_EQ(pane.popup()->text, RWCString("Klicka för att öppna"));
    const CControlData* link = pane.findRecord(F_LINK);
    EXPECT_EQ(pane.popup()->pos(), QPoint(link->X1 + 3, link->Y2 + 16)) << "below the field";
    // The pop-up must leave the keyboard focus alone, or moving the mouse would interrupt typing
    // in a field.
    EXPECT_FALSE(pane.popup()->hasFocus());
    EXPECT_EQ(pane.cursorId, 2) << "the form reacts to a click here";
    EXPECT_EQ(pane.viewport()->cursor().shape(), Qt::PointingHandCursor);

    // F_OTHER has no entry in either table, so this also checks that the pop-up of the field just
    // left goes away.
    moveTo(pane, form.middleOf(F_OTHER));
    EXPECT_FALSE(pane.popupShown()) << "another field without help text";
    EXPECT_EQ(pane.cursorId, 1);
    // A point outside the fields gives the third cursor value, 0.
    moveTo(pane, QPoint(600, 20));
    EXPECT_EQ(pane.cursorId, 0);
    // Over the live control the control's own edit shows; the form has no help to give there.
    moveTo(pane, form.middleOf(F_NAME));
    EXPECT_FALSE(pane.popupShown());
}

TEST(PaneMouse, APressOnEmptySpaceDragsThePageAndTheFocusStays) {
    PaneEnvironment env;
    FormOnScreen form(env, mousePage());
    ASSERT_TRUE(form.shown);
    // The form was shown maximized. It has to be small here so that the page is larger than the
    // window and the scroll bars have a range; otherwise the values of 100 set below would be cut
    // down to the maximum.
    form.window->showNormal();
    form.window->resize(400, 300);
    QApplication::processEvents();
    CFormInterior& pane = *form.pane;
    QScrollBar* down = pane.verticalScrollBar();
    QScrollBar* across = pane.horizontalScrollBar();
    // Both bars start away from 0 because the drag lowers their values, and a bar already at 0
    // could not show that.
    down->setValue(100);
    across->setValue(100);
    QApplication::processEvents();
    const std::int32_t focused = pane.currentField;
    const QPoint start(5, 250);
    // Makes sure that no field lies under the start point at this scroll position, since a press
    // on a field is a click and not a drag.
    ASSERT_EQ(pane.recordAt(start.x(), start.y()), nullptr);
    QTest::mousePress(pane.viewport(), Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_EQ(pane.pickMode, 1);
    EXPECT_EQ(pane.cursorId, 4);
    // The move is built by hand so that it carries the left button as held down, with no button of
    // its own, and lies exactly ten pixels from the press in both directions.
    QMouseEvent small(QEvent::MouseMove, QPointF(start + QPoint(10, 10)), pane.viewport()->mapToGlobal(start),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane.viewport(), &small);
    EXPECT_EQ(down->value(), 100) << "ten pixels are no step";
    // This is only one pixel past the previous move but eleven from the press. The step it causes
    // shows that the distance is counted from where the drag began, so a slow drag made of tiny
    // moves still scrolls.
    QMouseEvent step(QEvent::MouseMove, QPointF(start + QPoint(11, 11)), pane.viewport()->mapToGlobal(start),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane.viewport(), &step);
    // The hand moved down and to the right, so both values fall. They change by one single step of
    // the bar and not by the eleven pixels moved.
    EXPECT_EQ(down->value(), 100 - down->singleStep()) << "the page follows the hand";
    EXPECT_EQ(across->value(), 100 - across->singleStep());
    EXPECT_EQ(pane.currentField, focused) << "a drag step leaves the focus where it is";
    QTest::mouseRelease(pane.viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(11, 11));
    EXPECT_EQ(pane.pickMode, 0);
    EXPECT_EQ(pane.cursorId, 0);
}

TEST(PaneMouse, AClickGoesToTheFormAndMovesTheFocusOnlyToAFieldThatTakesIt) {
    PaneEnvironment env;
    FormOnScreen form(env, mousePage());
    ASSERT_TRUE(form.shown);
    RecordingForm& logic = *form.controller;
    CFormInterior& pane = *form.pane;
    const QPoint locked = form.middleOf(F_LOCKED);
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, locked);
    // The form hears of a click even on a disabled field, with the full id and the same viewport
    // point that was clicked.
    EXPECT_EQ(logic.of("fieldClicked"),
              (std::vector<Heard>{{"fieldClicked", form.id(F_LOCKED), locked.x(), locked.y()}}));
    EXPECT_EQ(pane.currentField, F_NAME) << "a disabled field takes no focus";
    EXPECT_TRUE(logic.of("fieldChanged").empty());

    // An answer of 1 means that the form dealt with the click itself. F_LOCKED above had no entry
    // and so answered 0.
    logic.clickAnswers[form.id(F_OTHER)] = 1;
    logic.heard.clear();
    QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, form.middleOf(F_OTHER));
    EXPECT_EQ(pane.currentField, F_OTHER);
    // The pane has made a control for the newly current field, and that control holds the keyboard
    // focus.
    EXPECT_EQ(form.focused(), form.liveWidget());
    EXPECT_EQ(pane.clickedField, F_OTHER);
    EXPECT_TRUE(logic.of("fieldChanged").empty()) << "the form took the click: its action ran there";
    EXPECT_EQ(logic.isFieldUserChanged(form.id(F_OTHER)), 1) << "the field counts as changed";
}

// One click, one action, whatever the form answers: a form that answers the click has run it and
// hears no change of its own; one that answers 0 gets the click of a link or a button as the
// field's change, once.
TEST(PaneMouse, AClickOnALinkOrAButtonRunsItsActionOnceWhateverTheFormAnswers) {
    enum : std::int32_t { F_LINK_FIELD = 1, F_BUTTON_FIELD = 2, F_PLAIN = 4 };
    // The last member is the number of fieldChanged calls expected. The plain text field is there
    // for comparison: it expects none for either answer, so the extra call belongs to links and
    // buttons alone.
    struct Case {
        std::int32_t field;
        std::int32_t answer;
        std::size_t changes;
    } cases[] = {
        {F_LINK_FIELD, 1, 0},   {F_LINK_FIELD, 0, 1}, {F_BUTTON_FIELD, 1, 0},
        {F_BUTTON_FIELD, 0, 1}, {F_PLAIN, 1, 0},      {F_PLAIN, 0, 0},
    };
    // Every case gets its own environment and form, so a changed mark or a focus left by one case
    // cannot reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " answered " + std::to_string(c.answer));
        PaneEnvironment env;
        FormOnScreen form(
            env, {
                     {F_LINK_FIELD, TEXT_FIELD | HYPERLINK_FIELD, 100, 100, 0, 0, 0, 20, 20, "Skriv ut"},
                     {F_BUTTON_FIELD, BUTTON_FIELD | TAB_MARK, 100, 200, 0, 0, 1, 10, 10, "Skriv ut"},
                     {F_PLAIN, TEXT_FIELD, 100, 300, 0, 0, 1, 20, 20},
                 });
        ASSERT_TRUE(form.shown);
        RecordingForm& logic = *form.controller;
        logic.clickAnswers[form.id(c.field)] = c.answer;
        logic.heard.clear();
        // The pane was given the address of this member in setUp and marks the document through
        // it. It is set to 0 here so that a 1 found later comes from the click.
        form.modified = 0;
        QTest::mouseClick(form.pane->viewport(), Qt::LeftButton, Qt::NoModifier, form.middleOf(c.field));
        QApplication::processEvents();
        EXPECT_EQ(logic.of("fieldClicked").size(), 1U);
        EXPECT_EQ(logic.of("fieldChanged").size(), c.changes);
        // The whole condition before the question mark is tested first. A link answered 0 has one
        // change and expects 1; the plain field answered 0 has neither and expects 0, so a mere
        // click does not count as a change by the user.
        EXPECT_EQ(logic.isFieldUserChanged(form.id(c.field)), c.answer != 0 || c.changes != 0 ? 1 : 0);
        if (c.field == F_BUTTON_FIELD) {
            EXPECT_EQ(form.modified, 1) << "a button marks the document on every click";
        }
    }
}

// Space on a button (or a screen reader's press of the button itself) runs its action as a click
// does: the form hears of the click, and of the change only when it left the click to it, once.
TEST(PaneMouse, SpaceOnAButtonRunsItsActionOnceAsAClickDoes) {
    enum : std::int32_t { F_BUTTON_FIELD = 2, F_PICTURE_BUTTON = 3 };
    struct Case {
        std::int32_t field;
        std::int32_t answer;
        std::size_t changes;
    } cases[] = {
        {F_BUTTON_FIELD, 1, 0},
        {F_BUTTON_FIELD, 0, 1},
        {F_PICTURE_BUTTON, 1, 0},
        {F_PICTURE_BUTTON, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " answered " + std::to_string(c.answer));
        PaneEnvironment env;
        FormOnScreen form(
            env, {
                     {F_BUTTON_FIELD, BUTTON_FIELD | TAB_MARK, 100, 200, 0, 0, 1, 10, 10, "Skriv ut"},
                     {F_PICTURE_BUTTON, BITMAPBUTTON_FIELD | TAB_MARK, 100, 300, 0, 0, 1, 10, 10},
                 });
        ASSERT_TRUE(form.shown);
        RecordingForm& logic = *form.controller;
        logic.clickAnswers[form.id(c.field)] = c.answer;
        // Space goes to the button's own control, so the button must become the current field
        // first. No click is used for this, since a click would already run the action.
        form.pane->placeFocus(form.pane->findRecord(c.field), 0, 0);
        QApplication::processEvents();
        ASSERT_NE(form.liveWidget(), nullptr);
        ASSERT_EQ(form.pane->currentField, c.field);
        // Cleared only after the focus has moved, so that calls made on entering the field are not
        // counted with those of the key press.
        logic.heard.clear();
        form.modified = 0;
        QTest::keyClick(form.liveWidget(), Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_EQ(logic.of("fieldClicked").size(), 1U);
        EXPECT_EQ(logic.of("fieldChanged").size(), c.changes);
        // Always 1 here, unlike in the click test, because both fields are buttons: either the
        // form took the press or a change followed it.
        EXPECT_EQ(logic.isFieldUserChanged(form.id(c.field)), 1);
        EXPECT_EQ(form.modified, 1) << "a button marks the document on every press";
    }
}

TEST(PaneMouse, ARightClickOnAChartOffersItsCopyAndOtherFieldsLeaveItToTheFrame) {
    PaneEnvironment env;
    // Declared before the form, so it is destroyed after it and the pane's pointer to the frame
    // stays valid for as long as the pane lives.
    RecordingFrame frame;
    // The callback runs after the pane is set up and before the window is shown, so the frame is
    // in place from the first event on.
    FormOnScreen form(env, mousePage(), [&](FormOnScreen& f) { f.pane->setFrame(&frame); });
    ASSERT_TRUE(form.shown);
    CFormInterior& pane = *form.pane;
    std::vector<std::string> offered;
    // The step must be queued before the click. The click does not return until the menu closes,
    // and the timer fires inside the menu's loop. It serves one menu only, so each right click
    // that expects a menu needs a step of its own.
    onMenu([&](QMenu& menu) {
        offered = menuTexts(menu);
        choose(menu, menu.actions().front());
    });
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Emptied first, so that an image found afterwards can only be the one this menu entry copied.
    clipboard->clear();
    QTest::mouseClick(pane.viewport(), Qt::RightButton, Qt::NoModifier, form.middleOf(F_CHART));
    EXPECT_EQ(offered, (std::vector<std::string>{"Kopiera diagram"}));
    EXPECT_FALSE(clipboard->image().isNull()) << "the chart went to the clipboard";
    EXPECT_EQ(pane.clickedField, F_CHART);
    EXPECT_EQ(form.recording.soundFiles.size(), 1u) << "the click sounds";
    EXPECT_TRUE(frame.pressed.empty());

    // The controller has no right-click answer for this field and so returns 0, and the press goes
    // on to the frame.
    QTest::mouseClick(pane.viewport(), Qt::RightButton, Qt::NoModifier, form.middleOf(F_OTHER));
    EXPECT_EQ(frame.pressed, (std::vector<int>{2})) << "a field the form does not take right clicks on";
}

// Checks that the edit menu of a field's control depends on the form's answer to the right click:
// it comes up after 0 and stays away after 1. The events go straight to the control and not to the
// viewport, since the control is what lies under the mouse on the current field.
TEST(PaneMouse, ARightClickThePaneTakesShowsNoEditMenuOfTheFieldsControl) {
    PaneEnvironment env;
    FormOnScreen form(env, mousePage());
    ASSERT_TRUE(form.shown);
    QWidget* edit = form.liveWidget();
    ASSERT_NE(edit, nullptr);
    // Right clicks the control once and tells whether a menu came up. If none opens, onMenu finds
    // no active pop-up, the step is not run and the result stays false.
    auto rightClickShowsMenu = [&] {
        bool shown = false;
        onMenu([&](QMenu& menu) {
            // Closing the menu ends its loop. Without this, a menu that blocks would keep the test
            // waiting here.
            shown = true;
            menu.close();
        });
        // A right press, and the menu request the window system makes of it.
        const QPoint at(5, 5);
        QTest::mousePress(edit, Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &request);
        QTest::mouseRelease(edit, Qt::RightButton, Qt::NoModifier, at);
        // Lets the queued timer fire before the lambda returns. The step refers to the local flag,
        // so it must not run after that flag is gone.
        QApplication::processEvents();
        QApplication::processEvents();
        return shown;
    };
    // The form leaves the right click alone: the field's own edit menu is there.
    EXPECT_TRUE(rightClickShowsMenu());
    // The form takes it: nothing else comes up.
    form.controller->rightClickAnswers[form.id(F_NAME)] = 1;
    EXPECT_FALSE(rightClickShowsMenu());
    // Nothing was cleared in between, so the two calls are one from each right click: the form is
    // asked both times, whatever came up.
    EXPECT_EQ(form.controller->of("fieldRightClicked").size(), 2u);
}

TEST(PaneMouse, FieldNumberModeShowsTheFormInformationAndTheDevelopersMenu) {
    PaneEnvironment env;
    FormOnScreen form(env, mousePage());
    ASSERT_TRUE(form.shown);
    CFormInterior& pane = *form.pane;
    // The text goes into the live control of F_NAME and is not confirmed with Enter or Tab, so the
    // switch of mode has to commit it.
    form.type(QStringLiteral("Eva"));
    pane.toggleFieldNumbers();
    EXPECT_EQ(form.field(F_NAME)->Text, RWCString("Eva")) << "the field's control committed before it went";
    EXPECT_EQ(pane.liveControl(), nullptr);
    // The request to this field is answered with 1, yet the next check shows that no control was
    // made for it.
    EXPECT_EQ(form.send(11008, form.id(F_OTHER), 1), 1);
    EXPECT_EQ(pane.liveControl(), nullptr) << "no field takes input in field-number mode";

    QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, form.middleOf(F_LOCKED));
    // The recording services keep the message, so its text and style can be compared below.
    ASSERT_EQ(form.recording.messages.size(), 1u);
    const CControlData& r = *pane.findRecord(F_LOCKED);
    // The corners are read from the pane's own record because they depend on how the page was laid
    // out. The rest of the text is written out in full.
    const std::string box = "X1\t\t= " + std::to_string(r.X1) + "\nY1\t\t= " + std::to_string(r.Y1) +
                            "\nX2\t\t= " + std::to_string(r.X2) + "\nY2\t\t= " + std::to_string(r.Y2) + "\n";
    // The text is compared whole, so tabs and line breaks count too. The numbers follow from the
    // page key: 990000 / 1000 gives form 990, and 990000 * 1000 + 3 gives the first controlNo,
    // 990000003, while the second controlNo is the short number 3. The False after "enabled" comes
    // from the 0 in the row of F_LOCKED.
    const std::string expected = "FORM INFORMATION\n"
                                 "controlFile\t\t= " +
                                 CFormInterior::controlFilePath(FormOnScreen::kPage).std() +
                                 "\n"
                                 "formNo\t\t= 990\n"
                                 "pageNo\t\t= 990000\n"
                                 "multNo\t\t= 1\n"
                                 "controlNo\t\t= 990000003\n"
                                 "fieldNo\t\t= 3\n"
                                 "\n"
                                 "CONTROL BASIC INFORMATION\n" +
                                 box +
                                 "type\t\t= Text\n"
                                 "controlNo\t\t= 3\n"
                                 "enabled\t\t= False\n"
                                 "length\t\t= 20\n"
                                 "showLength\t= 20\n"
                                 "\n"
                                 "CONTROL OPTION INFORMATION\n"
                                 "defaultFilter\t= False\n"
                                 "tabMark\t\t= False\n"
                                 "noDisplay\t\t= False\n"
                                 "screenDisplay\t= False\n"
                                 "longDate\t\t= False\n"
                                 "noZeroPrint\t= False\n"
                                 "hyperLink\t\t= False\n"
                                 "forceDecimals\t= False\n"
                                 "tabNo\t\t= 3\n"
                                 "fieldPrintMode\t= False\n"
                                 "bitmap\t\t= False\n";
    EXPECT_EQ(form.recording.messages[0].text.std(), expected);
    EXPECT_EQ(form.recording.messages[0].style, static_cast<unsigned>(MB_ICONINFORMATION));

    // Over a disabled field the developer can unlock it; over an enabled one there is nothing.
    std::vector<std::string> offered;
    onMenu([&](QMenu& menu) {
        offered = menuTexts(menu);
        // The menu starts with a separator, so the entry that unlocks the field is the last action
        // and not the first.
        choose(menu, menu.actions().back());
    });
    QTest::mouseClick(pane.viewport(), Qt::RightButton, Qt::NoModifier, form.middleOf(F_LOCKED));
    EXPECT_EQ(offered, (std::vector<std::string>{"-", "Lås upp fält"}));
    // The record is looked up again after the choice. Its flag was 0 on the page and has now
    // become 1.
    EXPECT_EQ(pane.findRecord(F_LOCKED)->Enabled, 1);
    // The texts of the first menu would otherwise still be there and make the check for an empty
    // list fail.
    offered.clear();
    onMenu([&](QMenu& menu) {
        offered = menuTexts(menu);
        menu.close();
    });
    QTest::mouseClick(pane.viewport(), Qt::RightButton, Qt::NoModifier, form.middleOf(F_OTHER));
    // Uses up the queued step while no menu is open. Left pending, it could act on a later menu.
    QApplication::processEvents();
    EXPECT_TRUE(offered.empty());

    // Offscreen, a closed menu leaves no window active.
    ASSERT_TRUE(showActive(form.frame));
    pane.toggleFieldNumbers();
    EXPECT_NE(form.live(), nullptr) << "leaving the mode makes the field's control anew";
    EXPECT_EQ(form.focused(), form.liveWidget());
}

// A check box ticks on a click and on Space and clears on the next, whether it had the focus
// before or not, with or without a tab stop; each toggle reaches the form once as a change. A
// locked box does not change.
TEST(PaneMouse, ACheckBoxTogglesOnAClickAndOnSpace) {
    // Hides the file's own F_NAME inside this test, with the same number. F_NAME is there to hold
    // the focus at the start, so that the first gesture comes from outside the box.
    enum : std::int32_t { F_NAME = 1, F_BOX = 2 };
    enum class Gesture { Click, Space };
    struct Case {
        std::uint32_t type;
        std::int32_t enabled;
        Gesture gesture;
    } cases[] = {
        {CHECK_BOX | TAB_MARK, 1, Gesture::Click}, {CHECK_BOX, 1, Gesture::Click},
        {CHECK_BOX | TAB_MARK, 1, Gesture::Space}, {CHECK_BOX, 1, Gesture::Space},
        {CHECK_BOX | TAB_MARK, 0, Gesture::Click},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.enabled ? " enabled" : " locked") +
                     (c.gesture == Gesture::Click ? " click" : " space"));
        PaneEnvironment env;
        FormOnScreen form(env, {
                                   {F_NAME, TEXT_FIELD | TAB_MARK, 100, 100, 0, 0, 1, 20, 20},
                                   {F_BOX, c.type, 100, 200, 0, 0, c.enabled, 1, 1},
                               });
        ASSERT_TRUE(form.shown);
        RecordingForm& logic = *form.controller;
        // Performs the case's gesture from either starting position, so that the same call serves
        // for the first tick and for the later toggles.
        const auto gesture = [&] {
            if (c.gesture == Gesture::Click) {
                // Before the box is current, the click goes to the viewport at the middle of the
                // field. Once it is current, its own control lies there, so the click goes to that
                // widget at (3, 3) in the widget's own coordinates.
                QTest::mouseClick(form.focused() && form.pane->currentField == F_BOX ? form.focused()
                                                                                     : form.pane->viewport(),
                                  Qt::LeftButton, Qt::NoModifier,
                                  form.pane->currentField == F_BOX ? QPoint(3, 3) : form.middleOf(F_BOX));
            } else {
                // Only the first press has to move the focus to the box. Later presses find it
                // there and go straight to the control.
                if (form.pane->currentField != F_BOX) {
                    form.pane->placeFocus(form.pane->findRecord(F_BOX), 0, 0);
                    QApplication::processEvents();
                }
                form.press(Qt::Key_Space);
            }
            QApplication::processEvents();
        };
        ASSERT_EQ(form.pane->currentField, F_NAME);
        logic.heard.clear();
        gesture();
        // A locked box gets one gesture only. Its text must stay empty, which is the unticked
        // state, and the form must hear no change.
        if (!c.enabled) {
            EXPECT_EQ(form.field(F_BOX)->Text, RWCString());
            EXPECT_TRUE(logic.of("fieldChanged").empty());
            continue;
        }
        ASSERT_EQ(form.pane->currentField, F_BOX);
        EXPECT_EQ(form.field(F_BOX)->Text, RWCString("X")) << "the first gesture ticks the box";
        // Compares the whole list, so a second report of the same toggle would fail here, as would
        // a wrong field id.
        EXPECT_EQ(logic.of("fieldChanged"), (std::vector<Heard>{{"fieldChanged", form.id(F_BOX)}}));
        EXPECT_EQ(form.modified, 1);
        // The list of calls is not cleared between the gestures, so the expected count rises from
        // 1 to 2 and then to 3, one for each toggle.
        gesture();
        EXPECT_EQ(form.field(F_BOX)->Text, RWCString()) << "the second clears it";
        EXPECT_EQ(logic.of("fieldChanged").size(), 2U);
        gesture();
        EXPECT_EQ(form.field(F_BOX)->Text, RWCString("X"));
        EXPECT_EQ(logic.of("fieldChanged").size(), 3U);
    }
}
