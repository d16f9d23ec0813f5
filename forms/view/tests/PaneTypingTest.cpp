// Typing into the fields of a form window: the one live control commits what the user typed into
// the document when the focus leaves the field, and the form's controller hears of it through its
// slots, so that the form's own logic runs on every change; the pictures of number fields and the
// check of dates keep what does not fit out of the document; the keys walk the page's fields in
// their order.

#include "PaneOnScreenSupport.h"

#include "forms/view/CButtonFields.h"
#include "forms/view/CComboBoxFields.h"
#include "forms/view/CDoubleField.h"
#include "forms/view/CMemoField.h"
#include "forms/view/CTextFields.h"

#include "FieldControlTestSupport.h"

#include "core/PersonalNo.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace panetest;

namespace {

// A page of every kind of field that takes input, in the order the page lists them, and two
// disabled fields the form's logic writes.
enum TestField : std::int32_t {
    // The values are the field numbers stored in the page's control records. They must stay below
    // 1000, because changedFields takes the number out of a field id as its remainder by 1000.
    F_NAME = 1,
    F_AMOUNT = 2,
    F_DATE = 3,
    F_TICK = 4,
    F_NOTE = 5,
    F_REGION = 6,
    F_TOWN = 7,
    F_COUNT = 8,
    F_BUTTON = 9,
    F_DOUBLED = 10,
    F_LOCKED = 11,
};

// After number and type, a row gives x1, y1, x2, y2, enabled, length and shown length. The order
// of the rows is the order the keys walk, and the tests count on which rows carry TAB_MARK: name,
// amount, tick, region and button. Date, note, town and count take input but are not tab stops.
// F_BUTTON is the last enabled row, so forward walks end there although two disabled rows follow.
std::vector<Field> testPage() {
    return {
        {F_NAME, TEXT_FIELD | TAB_MARK, 100, 100, 0, 0, 1, 20, 20},
        {F_AMOUNT, DOUBLE_FIELD | TAB_MARK, 0, 200, 1000, 0, 1, 10, 10},
        {F_DATE, DATE_FIELD, 100, 300, 0, 0, 1, 10, 10},
        {F_TICK, CHECK_BOX | TAB_MARK, 100, 400, 0, 0, 1, 1, 1},
        {F_NOTE, MEMO_FIELD, 100, 500, 1000, 650, 1, 200, 200},
        {F_REGION, COMBOBOX_FIELD | TAB_MARK, 100, 700, 0, 0, 1, 20, 20},
        {F_TOWN, COMBOBOXFULL_FIELD, 100, 800, 0, 0, 1, 20, 20},
        {F_COUNT, LONG_FIELD, 0, 900, 1000, 0, 1, 5, 5},
        {F_BUTTON, BUTTON_FIELD | TAB_MARK, 100, 1000, 0, 0, 1, 10, 10, "Beräkna"_cp},
        {F_DOUBLED, DOUBLE_FIELD, 0, 1100, 1000, 0, 0, 12, 12},
        {F_LOCKED, TEXT_FIELD, 100, 1200, 0, 0, 0, 20, 20},
    };
}

// Keeps the order in which the changes were heard and keeps repeats, so a field committed twice
// would appear twice and fail a comparison that expects it once.
std::vector<std::int32_t> changedFields(const RecordingForm& form) {
    std::vector<std::int32_t> fields;
    for (const Heard& h : form.of("fieldChanged")) {
        fields.push_back(h.fieldId % 1000);
    }
    return fields;
}

// Looks up what the page itself holds for a field, as opposed to the document's item that
// form.field gives. The result points at the pane's own entry and is null when no entry has the
// number, so callers check it before reading.
const CFieldState* stateOf(const CFormInterior& pane, std::int32_t field) {
    for (const CFieldState& state : *pane.fieldStates()) {
        if (state.fieldNo == field) {
            return &state;
        }
    }
    return nullptr;
}

} // namespace

TEST(PaneTyping, WhatIsTypedReachesTheDocumentAndTheFormsSlotsWhenTheFieldIsLeft) {
    // The scope has to outlive the form: the amount is typed with a decimal comma, and 1234,5 must
    // be read as 1234.5.
    SwedishNumbersScope swedish;
    PaneEnvironment env;
    FormOnScreen form(env, testPage());
    ASSERT_TRUE(form.shown);
    RecordingForm& logic = *form.controller;
    // Set before the focus reaches a combo box, since entering one is what asks the form for its
    // list.
    logic.choices = {"Norr", "Syd"};
    // The form's own logic: a changed amount is doubled into another field.
    logic.script = [&](std::int32_t fieldId) {
        // Only the amount triggers the doubling. The script runs for every field that reports a
        // change, and without the test a change to the name or the date would write F_DOUBLED as
        // well.
        if (fieldId == form.id(F_AMOUNT)) {
            logic.setField(form.id(F_DOUBLED), logic.getField(form.id(F_AMOUNT)) * 2);
        }
    };
    ASSERT_EQ(form.pane->currentField, F_NAME) << "the first enabled field has the focus";

    form.type(QStringLiteral("Anna"));
    EXPECT_TRUE(changedFields(logic).empty()) << "nothing is committed while the field has the focus";
    form.press(Qt::Key_Return);
    EXPECT_EQ(form.field(F_NAME)->Text, RWCString("Anna"));
    EXPECT_EQ(changedFields(logic), (std::vector<std::int32_t>{F_NAME}));
    EXPECT_EQ(form.modified, 1);
    ASSERT_EQ(form.pane->currentField, F_AMOUNT);
    EXPECT_NE(dynamic_cast<CDoubleField*>(form.live()), nullptr);

    // The commit runs through the whole chain: Return stores 1234.5, the controller hears of
    // F_AMOUNT, the script reads the value back and sets F_DOUBLED to 2469. The checks then look
    // at the document first and at the pane's own state second.
    form.type(QStringLiteral("1234,5"));
    form.press(Qt::Key_Return);
    EXPECT_EQ(form.field(F_AMOUNT)->Value, 1234.5);
    EXPECT_EQ(form.field(F_DOUBLED)->Value, 2469.0) << "the form's logic ran on the change";
    ASSERT_NE(stateOf(*form.pane, F_DOUBLED), nullptr);
    EXPECT_EQ(stateOf(*form.pane, F_DOUBLED)->value, 2469.0) << "the page took the logic's value";

    form.type(QStringLiteral("20130215"));
    form.press(Qt::Key_Return);
    EXPECT_EQ(form.field(F_DATE)->Text, RWCString("20130215")) << "a date is kept without dashes";

    // A small x typed into the check box is stored as a capital X.
    form.type(QStringLiteral("x"));
    form.press(Qt::Key_Return);
    EXPECT_EQ(form.field(F_TICK)->Text, RWCString("X"));

    ASSERT_EQ(form.pane->currentField, F_NOTE);
    form.type(QStringLiteral("Rad ett"));
    // In the memo Return is input and not a step to the next field. The break it makes is stored
    // as carriage return and line feed, which is why the expected text has \r\n between the two
    // lines.
    form.press(Qt::Key_Return);
    form.type(QStringLiteral("Rad två"));
    EXPECT_EQ(form.pane->currentField, F_NOTE) << "Enter starts a new line of a memo";
    form.press(Qt::Key_Tab);
    EXPECT_EQ(form.field(F_NOTE)->Text, RWCString("Rad ett\r\nRad två"_cp));

    ASSERT_EQ(form.pane->currentField, F_REGION);
    // The comparison is with the full list of requests so far, so it also shows that none of the
    // fields walked before asked for choices.
    EXPECT_EQ(logic.of("fillList"), (std::vector<Heard>{{"fillList", form.id(F_REGION)}}))
        << "entering a combo box asks the form for its choices";
    // One letter is enough: S picks Syd out of Norr and Syd. The text is checked before Return is
    // pressed, so the commit cannot come from leaving the field.
    form.type(QStringLiteral("S"));
    EXPECT_EQ(form.field(F_REGION)->Text, RWCString("Syd")) << "a choice commits at once";
    form.press(Qt::Key_Return);

    ASSERT_EQ(form.pane->currentField, F_TOWN);
    form.type(QStringLiteral("Lund"));
    form.press(Qt::Key_Return);
    EXPECT_EQ(form.field(F_TOWN)->Text, RWCString("Lund")) << "a typed value not among the choices";

    form.type(QStringLiteral("12a3"));
    form.press(Qt::Key_Return);
    EXPECT_EQ(form.field(F_COUNT)->Value, 123.0) << "the picture refused the letter";

    ASSERT_EQ(form.pane->currentField, F_BUTTON);
    form.press(Qt::Key_Space);
    // Nine enabled fields, one report each, in the order they were filled in. F_REGION appears
    // once although it was committed by the choice and then left with Return, and F_DOUBLED is
    // absent because a value set by the form's logic is not reported as a change.
    EXPECT_EQ(changedFields(logic), (std::vector<std::int32_t>{F_NAME, F_AMOUNT, F_DATE, F_TICK, F_NOTE,
                                                               F_REGION, F_TOWN, F_COUNT, F_BUTTON}));
    for (const Heard& h : logic.of("fieldChanged")) {
        EXPECT_TRUE(logic.isFieldUserChanged(h.fieldId)) << h << ": the scripting interface marked it";
    }
}

TEST(PaneTyping, APictureRefusesALetterAndTheFieldKeepsWhatDoesNotFitOutOfTheDocument) {
    SwedishNumbersScope swedish;
    PaneEnvironment env;
    // The document starts with 7 in the amount, so a refused number can be told from one that was
    // stored: the checks below expect 7 until a fitting number is entered.
    FormOnScreen form(
        env, testPage(), [](FormOnScreen& f) { f.field(F_AMOUNT)->Value = 7; }, F_AMOUNT);
    ASSERT_TRUE(form.shown);
    ASSERT_EQ(form.pane->currentField, F_AMOUNT);
    auto* amount = dynamic_cast<CDoubleField*>(form.live());
    ASSERT_NE(amount, nullptr);
    // The ten positions are the sign, six digits, the point and two decimals. The largest whole
    // part is thus six digits, which the eight digits of 12345678 exceed.
    EXPECT_EQ(amount->picture().source(), RWCString("-######.##")) << "ten positions for a length of 10";

    form.type(QStringLiteral("12x"));
    EXPECT_EQ(amount->text(), RWCString("12")) << "the letter never got into the field";

    // A number pasted that does not fit the picture: not stored, the offending digits selected,
    // and the focus stays until the user mends it.
    QGuiApplication::clipboard()->setText(QStringLiteral("12345678"));
    EXPECT_EQ(form.send(770), 1);
    // The field shows the pasted number in place of the 12, completed with two decimals, while the
    // document still has 7. What the field shows and what is stored may differ as long as the
    // number does not fit.
    EXPECT_EQ(amount->text(), RWCString("12345678,00"));
    EXPECT_EQ(form.field(F_AMOUNT)->Value, 7.0);
    form.press(Qt::Key_Tab);
    EXPECT_EQ(form.pane->currentField, F_AMOUNT);
    // The same control object must still be live. Had the pane built a new one for the field, the
    // text to be mended and its selection would be gone.
    EXPECT_EQ(form.live(), amount);
    EXPECT_EQ(form.focused(), amount->fieldWidget());
    EXPECT_TRUE(amount->hasSelectedText()) << "the user sees what does not fit";
    EXPECT_EQ(form.field(F_AMOUNT)->Value, 7.0);
    EXPECT_TRUE(changedFields(*form.controller).empty());
    // Everything is selected so that the 5 replaces the long number. The next Tab then commits and
    // goes to F_TICK, passing F_DATE, which has no tab mark.
    amount->selectAll();
    form.type(QStringLiteral("5"));
    form.press(Qt::Key_Tab);
    EXPECT_EQ(form.pane->currentField, F_TICK);
    EXPECT_EQ(form.field(F_AMOUNT)->Value, 5.0);

    // A date that is none: the user is told, and the date does not reach the document.
    form.send(11008, form.id(F_DATE), 1);
    ASSERT_EQ(form.pane->currentField, F_DATE);
    // 30 February has the right eight digits but is no day of the calendar, so it is the date
    // check that is tested here and not the length or the characters.
    form.type(QStringLiteral("20130230"));
    form.press(Qt::Key_Return);
    ASSERT_EQ(form.recording.messages.size(), 1u);
    EXPECT_EQ(form.recording.messages[0].text, RWCString("Felaktigt datum. Format: ååååmmdd"_cp));
    EXPECT_EQ(form.field(F_DATE)->Text, RWCString());
}

TEST(PaneTyping, APersonNumberIsCheckedByTheFormsLogicAndTheFieldShowsItsAnswer) {
    PaneEnvironment env;
    FormOnScreen form(env, testPage());
    ASSERT_TRUE(form.shown);
    RecordingForm& logic = *form.controller;
    // The check runs from the change report, that is, after the typed text has been committed.
    // That is why a refused number is nevertheless found in the document below.
    logic.script = [&](std::int32_t fieldId) {
        if (fieldId == form.id(F_NAME)) {
            logic.validatePersonNo(fieldId);
        }
    };
    // The two numbers used here differ only in the last digit, the check digit. Doubling every
    // other one of the first nine digits, starting with the first, gives nine times 2, or 18, and
    // 2 more makes 20; so 1212121212 passes and 1212121213 does not.
    form.type(QStringLiteral("1212121213"));
    form.press(Qt::Key_Return);
    ASSERT_EQ(form.recording.messages.size(), 1u);
    EXPECT_EQ(form.recording.messages[0].text, RWCString("Felaktigt person/organisationsnummer."));
    EXPECT_EQ(form.field(F_NAME)->Text, RWCString("1212121213")) << "it stays for the user to correct";

    // Return moved the focus on to the amount in spite of the message, so Up is needed to get back
    // to the name.
    form.press(Qt::Key_Up);
    ASSERT_EQ(form.pane->currentField, F_NAME);
    form.type(QStringLiteral("1212121212"));
    form.press(Qt::Key_Return);
    // The count is still the one message from the first attempt: the correct number added none.
    EXPECT_EQ(form.recording.messages.size(), 1u);
    const RWCString dashed = formatPersonalNo("1212121212");
    EXPECT_EQ(form.field(F_NAME)->Text, dashed) << "written back in its dashed form";
    form.press(Qt::Key_Up);
    EXPECT_EQ(form.live()->control().text(), dashed) << "and the field shows it";
}

// Alt+Down opens a drop-down list, the arrows move in it and Return takes the entry: the list keeps
// its keys from the form window's while it is open, and Escape closes it leaving the value.
TEST(PaneTyping, ADropDownListIsSetFromTheKeyboard) {
    PaneEnvironment env;
    FormOnScreen form(env, testPage());
    ASSERT_TRUE(form.shown);
    RecordingForm& logic = *form.controller;
    // The empty first choice matches the field's empty value, so the list opens on it and the
    // arrows count from there: two steps down pass Norr and reach Syd.
    logic.choices = {"", "Norr", "Syd", "Väst"_cp};
    // Three tab stops lead from the name to the region: amount, tick, region.
    for (int i = 0; i < 3; ++i) {
        form.press(Qt::Key_Tab);
    }
    ASSERT_EQ(form.pane->currentField, F_REGION);
    auto* combo = dynamic_cast<QComboBox*>(form.liveWidget());
    ASSERT_NE(combo, nullptr);
    // Counted before the list is opened, so that the comparison at the end covers the opening and
    // closing keys as well as the arrows.
    const std::size_t commands = form.window->commands.size();

    form.press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo->view()->isVisible()) << "Alt+Down opens the list";
    form.press(Qt::Key_Down);
    form.press(Qt::Key_Down);
    form.press(Qt::Key_Return);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(form.field(F_REGION)->Text, RWCString("Syd"));
    EXPECT_EQ(changedFields(logic), (std::vector<std::int32_t>{F_REGION}));
    EXPECT_EQ(form.pane->currentField, F_REGION) << "Return in the open list chose, it did not walk on";

    form.press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo->view()->isVisible());
    // Moves from Syd to Väst, so that Escape has a different entry to give up; without the step
    // the value would be unchanged in any case.
    form.press(Qt::Key_Down);
    form.press(Qt::Key_Escape);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(form.field(F_REGION)->Text, RWCString("Syd")) << "Escape keeps the value";
    EXPECT_EQ(form.window->commands.size(), commands) << "no key of the open list reached the window";
}

// A screen reader reads a drop-down by the value it shows, before and after the user changes it,
// on the page and on the live control.
TEST(PaneTyping, AChangedDropDownIsReadWithTheValueItShows) {
    PaneEnvironment env;
    FormOnScreen form(env, testPage());
    ASSERT_TRUE(form.shown);
    form.controller->choices = {"", "Norr", "Syd", "Väst"_cp};
    for (int i = 0; i < 3; ++i) {
        form.press(Qt::Key_Tab);
    }
    ASSERT_EQ(form.pane->currentField, F_REGION);
    auto* combo = dynamic_cast<QComboBox*>(form.liveWidget());
    ASSERT_NE(combo, nullptr);
    // Reads the value three ways: as the page's child for the combo box, through that child's text
    // interface, and from the combo box's own interface. If the page listed the control twice or
    // not at all, the result would have five entries or one and not match the three expected. A
    // missing text interface gives a marker text, so the failure names the cause.
    auto readings = [&] {
        std::vector<QString> read;
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(form.pane->viewport());
        for (int i = 0; page && i < page->childCount(); ++i) {
            QAccessibleInterface* child = page->child(i);
            if (child && child->object() == combo) {
                read.push_back(child->text(QAccessible::Value));
                QAccessibleTextInterface* text = child->textInterface();
                read.push_back(text ? text->text(0, text->characterCount()) : QStringLiteral("(ingen text)"));
            }
        }
        QAccessibleInterface* live = QAccessible::queryAccessibleInterface(combo);
        read.push_back(live ? live->text(QAccessible::Value) : QString());
        return read;
    };
    // Each round goes one entry further from where the last one ended: from the empty choice to
    // Norr, then from Norr to Syd.
    for (const char* shown : {"Norr", "Syd"}) {
        form.press(Qt::Key_Down, Qt::AltModifier);
        form.press(Qt::Key_Down);
        form.press(Qt::Key_Return);
        const QString value = QString::fromUtf8(shown);
        ASSERT_EQ(combo->currentText(), value);
        EXPECT_EQ(readings(), (std::vector<QString>{value, value, value}));
    }
}

TEST(PaneTyping, TabEnterAndTheArrowsWalkTheFieldsInThePagesOrder) {
    PaneEnvironment env;
    FormOnScreen form(env, testPage());
    ASSERT_TRUE(form.shown);
    // Notes the field reached after each press, not the one it started from. The focus carries
    // over from one walk to the next, so the order of the walks below matters.
    auto walk = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, int steps) {
        std::vector<std::int32_t> visited;
        for (int i = 0; i < steps; ++i) {
            form.press(key, modifiers);
            visited.push_back(form.pane->currentField);
            EXPECT_EQ(form.focused(), form.liveWidget()) << "the live control has the keyboard focus";
        }
        return visited;
    };
    // Tab and Shift+Tab stop at the fields marked as tab stops; at either end the focus stays.
    EXPECT_EQ(walk(Qt::Key_Tab, Qt::NoModifier, 5),
              (std::vector<std::int32_t>{F_AMOUNT, F_TICK, F_REGION, F_BUTTON, F_BUTTON}));
    EXPECT_EQ(walk(Qt::Key_Tab, Qt::ShiftModifier, 5),
              (std::vector<std::int32_t>{F_REGION, F_TICK, F_AMOUNT, F_NAME, F_NAME}));
    // Enter and Down go to every enabled field in turn, Up back; a memo keeps Enter and the arrows
    // for its lines, so Tab leaves it.
    EXPECT_EQ(walk(Qt::Key_Return, Qt::NoModifier, 4),
              (std::vector<std::int32_t>{F_AMOUNT, F_DATE, F_TICK, F_NOTE}));
    EXPECT_EQ(walk(Qt::Key_Down, Qt::NoModifier, 1), (std::vector<std::int32_t>{F_NOTE}));
    // The memo is not a tab stop itself, but Tab still goes on from its place in the page, to
    // F_REGION.
    form.press(Qt::Key_Tab);
    EXPECT_EQ(walk(Qt::Key_Down, Qt::NoModifier, 4),
              (std::vector<std::int32_t>{F_TOWN, F_COUNT, F_BUTTON, F_BUTTON}))
        << "the disabled fields are passed over";
    EXPECT_EQ(walk(Qt::Key_Up, Qt::NoModifier, 3), (std::vector<std::int32_t>{F_COUNT, F_TOWN, F_REGION}));
    // The presses are 5 and 5 with Tab, 4 with Return, 1 Down in the memo, 1 Tab out of it, 4 Down
    // and 3 Up: 23, less the memo's Down. A walk added or lengthened above changes the number.
    EXPECT_EQ(form.window->commands.size(), 22u)
        << "each key but the memo's own Down reached the pane once, through the window's keys";
}

TEST(PaneTyping, WalkingTheClientSheetWithTabVisitsEachFieldThatTakesInputOnceInThePagesOrder) {
    constexpr std::int32_t kSheet = 180000;
    PaneEnvironment env;
    env.copyInstalledPage(kSheet);
    // As the pages are installed, Tab walks the fields that take input: the client's data, the
    // programs' rows and the months, not the links, the heading, the pictures or the hidden key.
    const std::vector<std::int32_t> sheet180 = [] {
        std::vector<std::int32_t> fields{11, 2,  3,  4,  5,  6,  9,  7,  8,  10, 12, 15,  18,  20,
                                         21, 22, 23, 24, 38, 58, 60, 61, 62, 63, 64, 110, 112, 111};
        // Each month has a pair of fields visited side by side: 115, 215, 116, 216 and so on to
        // 126, 226. With the 28 fields above that makes 52.
        for (std::int32_t m = 0; m < 12; ++m) {
            fields.push_back(115 + m);
            fields.push_back(215 + m);
        }
        return fields;
    }();
    const std::pair<std::int32_t, std::vector<std::int32_t>> installedPages[] = {
        {kSheet, sheet180},
        {190000, {11, 2, 20, 3, 4, 5, 6, 21, 9, 7, 8, 10, 22, 23, 24, 15, 30, 31, 40, 50, 51, 52, 53, 60}},
    };
    for (const auto& [pageKey, inputs] : installedPages) {
        env.copyInstalledPage(pageKey);
        FormOnScreen form(pageKey);
        ASSERT_TRUE(form.shown);
        ASSERT_NE(form.pane->getCurrentControl(), nullptr)
            << pageKey << ": the first input field has the focus";
        // The starting field has the focus before any key is pressed, so it is entered first and
        // the loop counts from 1.
        std::vector<std::int32_t> walked{form.pane->currentField};
        // Allows one press more than the end needs: for 52 fields, 51 reach the last one, the 52nd
        // stays there and ends the loop, and the 53rd is spare. A surplus field therefore shows up
        // in the comparison, and a walk that went round in circles would still stop.
        for (std::size_t i = 1; i < inputs.size() + 2; ++i) {
            form.press(Qt::Key_Tab);
            if (form.pane->currentField == walked.back()) {
                break;
            }
            walked.push_back(form.pane->currentField);
        }
        EXPECT_EQ(walked, inputs) << pageKey << ": each input field once, in the page's order";
    }
    // The same page with every field shown on the screen taking input and marked as a tab stop.
    CPageFileContents<CControlData> installed = readControlFile(pageFileRWName(PAGE_CONTROLS, kSheet));
    ASSERT_TRUE(installed.readable);
    std::vector<std::int32_t> expected;
    {
        // The block closes the file before the form is made, so that the page is read complete.
        RWFile file(pageFileRWName(PAGE_CONTROLS, kSheet), "wb");
        for (CControlData& record : installed.records) {
            // Records not shown on the screen are written back as they were and left out of the
            // expected walk; they stay on the page to prove that Tab passes them.
            if (!(record.Type & NO_DISPLAY)) {
                record.Type |= TAB_MARK;
                record.Enabled = 1;
                expected.push_back(record.ControlNo);
            }
            writeControlData(file, record);
        }
    }
    // Guards against a page that yields few or no fields, for which the walks below would prove
    // little.
    ASSERT_GT(expected.size(), 50u);
    FormOnScreen sheet(kSheet);
    ASSERT_TRUE(sheet.shown);
    std::vector<std::int32_t> visited{sheet.pane->currentField};
    for (std::size_t i = 1; i < expected.size() + 2; ++i) {
        sheet.press(Qt::Key_Tab);
        ASSERT_EQ(sheet.focused(), sheet.liveWidget()) << "after " << visited.back();
        // The sheet has more fields than fit in the window at once, so the pane must scroll as the
        // focus moves; the whole control has to lie inside the viewport, not just a part.
        EXPECT_TRUE(sheet.pane->viewport()->rect().contains(sheet.liveWidget()->geometry()))
            << sheet.pane->currentField << ": the field came into view";
        if (sheet.pane->currentField == visited.back()) {
            break;
        }
        visited.push_back(sheet.pane->currentField);
    }
    EXPECT_EQ(visited, expected) << "each field once, in the page's order, up to the last one";
    // Starts at the field where the forward walk ended, so one step fewer than there are fields
    // leads back to the first.
    std::vector<std::int32_t> back{sheet.pane->currentField};
    for (std::size_t i = 1; i < expected.size(); ++i) {
        sheet.press(Qt::Key_Tab, Qt::ShiftModifier);
        back.push_back(sheet.pane->currentField);
    }
    EXPECT_EQ(back, std::vector<std::int32_t>(expected.rbegin(), expected.rend())) << "and back again";
}
