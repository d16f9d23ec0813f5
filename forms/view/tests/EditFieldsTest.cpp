// The edit field controls of a page: what typing and leaving them does to the bound value, what
// they report, their checks, their highlight and the mouse they hand to their owner.

#include "forms/view/CDoubleField.h"
#include "forms/view/CMemoField.h"
#include "forms/view/CTextFields.h"

#include "forms/view/tests/FieldControlTestSupport.h"

#include "core/Dates.h"
#include "forms/model/FieldEntry.h"
#include "forms/model/FieldTypes.h"
#include "platform/kit/qt/QtColour.h"
#include "platform/kit/qt/QtText.h"
#include "platform/rw/cp1252Literal.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

zColor baseOf(QWidget* widget) {
    return toZColor(widget->palette().color(QPalette::Base));
}

const std::vector<ReportedProcess> kNothing;

} // namespace

TEST(CTextField, TypingAndLeavingCommitsTheTextAndReportsTheChangeOnce) {
    FieldPage page;
    page.text = "Gammal";
    CTextField field(&page.window, page.options(page.textValue()));
    page.link(field);
    field.setTextLimit(10);
    ASSERT_TRUE(page.show());
    EXPECT_EQ(field.text(), RWCString("Gammal"));
    EXPECT_EQ(field.geometry(), QRect(10, 20, 100, 20));
    EXPECT_EQ(field.highlight(), kFieldColour);

    page.focus(&field);
    EXPECT_EQ(page.currentField, 7);
    EXPECT_EQ(field.highlight(), kFieldFocusColour);
    EXPECT_EQ(baseOf(&field), kFieldFocusColour);
    EXPECT_EQ(field.selectedText(), RWCString("Gammal")) << "entering selects the whole text";
    typeText(&field, QString::fromUtf8("Östra vägen 12"));
    EXPECT_EQ(field.text(), RWCString("Östra väge"_cp)) << "the limit stops typing at ten characters";
    EXPECT_EQ(page.text, RWCString("Gammal")) << "nothing reaches the document before the commit";
    EXPECT_TRUE(page.reported.empty());

    page.leave();
    EXPECT_EQ(page.text, RWCString("Östra väge"_cp));
    EXPECT_EQ(page.reported, (std::vector<ReportedProcess>{{7, PROCESS_FIELD_CHANGED}}));
    EXPECT_EQ(page.modified, 1);
    EXPECT_EQ(field.highlight(), kFieldColour);

    // Entering and leaving again without typing changes nothing and reports nothing.
    page.focus(&field);
    page.leave();
    EXPECT_EQ(page.reported.size(), 1u);
    EXPECT_EQ(field.commit(), 1);
    EXPECT_EQ(page.reported.size(), 1u);
}

TEST(CTextField, ALongerValueThanTheLimitIsShownWholeAndKeptWhenTheUserPassesThrough) {
    FieldPage page;
    page.text = "Aktiebolaget Långnamn"_cp;
    CTextField field(&page.window, page.options(page.textValue()));
    page.link(field);
    field.setTextLimit(10);
    ASSERT_TRUE(page.show());
    EXPECT_EQ(field.text(), page.text);
    page.focus(&field);
    page.leave();
    EXPECT_EQ(page.text, RWCString("Aktiebolaget Långnamn"_cp));
    EXPECT_EQ(page.reported, kNothing);
    // The check refuses to store it and shows the characters beyond the limit.
    EXPECT_EQ(field.commit(), 0);
    EXPECT_EQ(field.selectionStart(), 10);
    // Typing more is refused; shortening to the limit stores it.
    page.focus(&field);
    field.setCursorPosition(static_cast<int>(field.QLineEdit::text().size()));
    QTest::keyClicks(&field, QStringLiteral("x"));
    EXPECT_EQ(field.text(), RWCString("Aktiebolaget Långnamn"_cp));
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(&field, Qt::Key_Backspace);
    }
    page.leave();
    EXPECT_EQ(page.text, RWCString("Aktiebolag"));
    EXPECT_EQ(page.reported, (std::vector<ReportedProcess>{{7, PROCESS_FIELD_CHANGED}}));
}

TEST(CTextField, ACommitInsideItsOwnReportReportsNothingAndTheFieldMayGoInIt) {
    FieldPage page;
    auto field = std::make_unique<CTextField>(&page.window, page.options(page.textValue()));
    page.link(*field);
    int nested = -1;
    page.onReport = [&](ProcessRecord&) {
        EXPECT_EQ(field->reportingGuard(), 1);
        field->setText("Igen");
        nested = field->commit();
    };
    field->setText("Ny");
    EXPECT_EQ(field->commit(), 1);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(field->reportingGuard(), 0);
    EXPECT_EQ(page.reported.size(), 1u);
    EXPECT_EQ(page.text, RWCString("Ny"));

    // The page pane may destroy the control while it reports (a rebuild of the page).
    page.onReport = [&](ProcessRecord&) { field.reset(); };
    CTextField* raw = field.get();
    raw->setText("Sist");
    EXPECT_EQ(raw->commit(), 0);
    EXPECT_EQ(field, nullptr);
    EXPECT_EQ(page.modified, 1) << "from the first commit only";
}

TEST(CDateField, CompletesChecksAndKeepsTheDateWithoutDashes) {
    const CClockScope clock(2013, 3, 8);
    struct Case {
        const char* typed;
        std::int32_t length;
        const char* shown;
        const char* stored;
        bool message;
    };
    const Case cases[] = {
        {"d", 8, "20130308", "20130308", false},
        {"D", 10, "2013-03-08", "20130308", false},
        {"130214", 8, "20130214", "20130214", false},
        {"990214", 10, "1999-02-14", "19990214", false},
        {"20130214", 10, "2013-02-14", "20130214", false},
        {"2013-02-30", 10, "", "", true},
        {"2013x", 8, "", "", true},
        {"     ", 8, "     ", "     ", false},
        {"", 8, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FieldPage page;
        page.text = "20120101";
        CFieldControlOptions options = page.options(page.textValue());
        options.length = c.length;
        CDateField field(&page.window, options);
        page.link(field);
        field.setTextLimit(c.length);
        ASSERT_TRUE(page.show());
        page.focus(&field);
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, QString::fromUtf8(c.typed));
        page.leave();
        EXPECT_EQ(field.text(), RWCString(c.shown));
        EXPECT_EQ(page.text, RWCString(c.stored));
        EXPECT_EQ(page.reported, (std::vector<ReportedProcess>{{7, PROCESS_FIELD_CHANGED}}));
        ASSERT_EQ(page.services.messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(page.services.messages[0].text, RWCString("Felaktigt datum. Format: ååååmmdd"_cp));
            EXPECT_EQ(page.services.messages[0].style, unsigned{MB_ICONINFORMATION});
        }
    }
}

TEST(CCheckBox, AClickTogglesTheXAndCommitsIt) {
    FieldPage page;
    CCheckBox box(&page.window, page.options(page.textValue()));
    page.link(box);
    box.setTextLimit(1);
    ASSERT_TRUE(page.show());
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(box.text(), RWCString("X"));
    EXPECT_EQ(page.text, RWCString("X"));
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(box.text(), RWCString());
    EXPECT_EQ(page.text, RWCString());
    EXPECT_EQ(page.reported,
              (std::vector<ReportedProcess>{{7, PROCESS_FIELD_CHANGED}, {7, PROCESS_FIELD_CHANGED}}));
    EXPECT_EQ(page.owner.presses.size(), 2u) << "the owner sees each press first";
    // A right press only goes to the owner.
    QTest::mouseClick(&box, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(page.text, RWCString());
    EXPECT_EQ(page.owner.presses.size(), 3u);
    // Typed, any letter is a tick.
    page.focus(&box);
    QTest::keyClicks(&box, QStringLiteral("x"));
    page.leave();
    EXPECT_EQ(page.text, RWCString("X"));
}

TEST(CDoubleField, TypingANumberCommitsItAndTheFieldShowsItRightAligned) {
    SwedishNumbersScope swedish;
    FieldPage page;
    page.number = 1500;
    CFieldControlOptions options = page.options(page.numberValue());
    options.picture = fieldPictureMask(DOUBLE_FIELD, 10);
    options.length = 10;
    CDoubleField field(&page.window, options);
    page.link(field);
    field.setTextLimit(10);
    ASSERT_TRUE(page.show());
    EXPECT_EQ(field.text(), RWCString("      1500"));

    page.focus(&field);
    EXPECT_EQ(field.text(), RWCString("1500")) << "edited without the alignment blanks";
    QTest::keyClicks(&field, QStringLiteral("-12a,5b"));
    EXPECT_EQ(field.text(), RWCString("-12,5")) << "letters are refused";
    page.leave();
    EXPECT_DOUBLE_EQ(page.number, -12.5);
    EXPECT_EQ(field.text(), RWCString("     -12,5"));
    EXPECT_EQ(page.reported, (std::vector<ReportedProcess>{{7, PROCESS_FIELD_CHANGED}}));
    EXPECT_EQ(page.modified, 1);

    // Too many digits for the picture: typing stops, and a text put in otherwise is not stored.
    page.focus(&field);
    QTest::keyClicks(&field, QStringLiteral("12345678"));
    EXPECT_EQ(field.text(), RWCString("123456"));
    field.QLineEdit::setText(QStringLiteral("1234567,8"));
    EXPECT_EQ(field.commit(), 0);
    EXPECT_DOUBLE_EQ(page.number, -12.5);
    EXPECT_EQ(field.selectedText(), RWCString("7,8")) << "the characters beyond the picture are selected";
    EXPECT_EQ(page.reported.size(), 1u);
}

TEST(CDoubleField, ZeroIsShownByTheMarkAndTypedZeroAsksForTheOtherWay) {
    SwedishNumbersScope swedish;
    struct Case {
        std::int32_t mark;
        const char* typed;
        const char* shownBefore;
        std::vector<std::uint32_t> codes;
    };
    const Case cases[] = {
        // Unmarked, zero shows nothing; typing 0 asks for the mark and then reports the field.
        {0, "0", "", {PROCESS_TOGGLE_FIELD_MARK, PROCESS_FIELD_CHANGED}},
        {0, "0,0", "", {PROCESS_TOGGLE_FIELD_MARK, PROCESS_FIELD_CHANGED}},
        // Marked, zero shows 0,00; emptying the field asks for the other way.
        {1, "", "      0,00", {PROCESS_TOGGLE_FIELD_MARK, PROCESS_FIELD_CHANGED}},
        // Marked, typing 0 for 0 is no change.
        {1, "0", "      0,00", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FieldPage page;
        CFieldControlOptions options = page.options(page.numberValue());
        options.picture = fieldPictureMask(DOUBLE_FIELD, 10);
        options.length = 10;
        options.mark = c.mark;
        CDoubleField field(&page.window, options);
        page.link(field);
        ASSERT_TRUE(page.show());
        EXPECT_EQ(field.text(), RWCString(c.shownBefore));
        page.focus(&field);
        field.QLineEdit::setText(QString::fromUtf8(c.typed));
        page.leave();
        std::vector<ReportedProcess> expected;
        for (const std::uint32_t code : c.codes) {
            expected.push_back({7, code});
        }
        EXPECT_EQ(page.reported, expected);
        EXPECT_DOUBLE_EQ(page.number, 0.0);
        EXPECT_EQ(page.modified, c.codes.empty() ? 0 : 1);
    }
}

TEST(CDoubleField, BackspaceOnAShownZeroEmptiesTheField) {
    SwedishNumbersScope swedish;
    FieldPage page;
    CFieldControlOptions options = page.options(page.numberValue());
    options.picture = fieldPictureMask(DOUBLE_FIELD, 6);
    options.length = 6;
    CDoubleField field(&page.window, options);
    ASSERT_TRUE(page.show());
    page.focus(&field);
    field.QLineEdit::setText(QStringLiteral("0"));
    field.setCursorPosition(1);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), RWCString());
    field.QLineEdit::setText(QStringLiteral("10"));
    field.setCursorPosition(2);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), RWCString("1"));
}

TEST(CMemoField, LeavingStoresTheTextAndTheCommitReportsWhatWasTyped) {
    FieldPage page;
    page.text = "Rad ett";
    CMemoField memo(&page.window, page.options(page.textValue()));
    page.link(memo);
    ASSERT_TRUE(page.show());
    EXPECT_TRUE(memo.isMultiLine());
    EXPECT_EQ(memo.text(), RWCString("Rad ett"));
    page.focus(&memo);
    EXPECT_EQ(page.currentField, 7);
    EXPECT_EQ(memo.selectedText(), RWCString()) << "a memo selects nothing on entering";
    memo.moveCursor(QTextCursor::End);
    QTest::keyClick(&memo, Qt::Key_Return);
    typeText(&memo, QStringLiteral("Rad två"));
    page.leave();
    EXPECT_EQ(page.text, RWCString("Rad ett\r\nRad två"_cp));
    EXPECT_EQ(page.reported, kNothing) << "leaving a memo only stores it";
    EXPECT_EQ(memo.commit(), 1);
    EXPECT_EQ(page.reported, (std::vector<ReportedProcess>{{7, PROCESS_FIELD_CHANGED}}));
    EXPECT_EQ(page.modified, 1);
    EXPECT_EQ(memo.commit(), 1);
    EXPECT_EQ(page.reported.size(), 1u);
}

TEST(FieldControls, TheEditCommandsWorkOnTheFocusedField) {
    FieldPage page;
    page.text = "Klipp mig";
    CTextField field(&page.window, page.options(page.textValue()));
    page.link(field);
    ASSERT_TRUE(page.show());
    page.focus(&field);
    field.selectWholeText();
    field.control().cut();
    EXPECT_EQ(field.text(), RWCString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Klipp mig"));
    field.undoEdit();
    EXPECT_EQ(field.text(), RWCString("Klipp mig"));
    field.setSelection(0, 6);
    field.deleteSelection();
    EXPECT_EQ(field.text(), RWCString("mig"));
    field.control().paste();
    EXPECT_EQ(field.text(), RWCString("Klipp migmig"));
    EXPECT_FALSE(field.isMultiLine());
    page.leave();
    EXPECT_EQ(page.text, RWCString("Klipp migmig"));
}

TEST(FieldControls, TheMouseOverAControlReachesItsOwnerInTheParentsCoordinates) {
    FieldPage page;
    CTextField text(&page.window, page.options(page.textValue()));
    CFieldControlOptions lower = page.options(page.textValue(), 8);
    lower.box = {40, 100, 240, 160};
    CMemoField memo(&page.window, lower);
    for (CFieldControl* control : std::initializer_list<CFieldControl*>{&text, &memo}) {
        page.link(*control);
    }
    ASSERT_TRUE(page.show());
    QTest::mouseMove(&text, QPoint(5, 6));
    ASSERT_FALSE(page.owner.moves.empty());
    EXPECT_EQ(page.owner.moves.back().point, (zPoint{15, 26}));
    QTest::mousePress(memo.viewport(), Qt::LeftButton, {}, QPoint(3, 4));
    ASSERT_EQ(page.owner.presses.size(), 1u);
    const QPoint expected = memo.viewport()->mapTo(&page.window, QPoint(3, 4));
    EXPECT_EQ(page.owner.presses[0].point, (zPoint{expected.x(), expected.y()}));
    EXPECT_EQ(page.owner.presses[0].button, Qt::LeftButton);
    QTest::mouseRelease(memo.viewport(), Qt::LeftButton, {}, QPoint(3, 4));

    // An owner that takes the press keeps it from the control: the cursor stays where it was.
    page.owner.takePresses = 1;
    text.setText("abcdef");
    page.focus(&text);
    text.setCursorPosition(0);
    QTest::mouseClick(&text, Qt::LeftButton, {}, QPoint(95, 10));
    EXPECT_EQ(text.cursorPosition(), 0);
    page.owner.takePresses = 0;
    QTest::mouseClick(&text, Qt::LeftButton, {}, QPoint(95, 10));
    EXPECT_EQ(text.cursorPosition(), 6);
}
