#include "forms/view/CDialog.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/tests/DialogTestSupport.h"
#include "platform/kit/qt/zEditControls.h"
#include "platform/kit/qt/zKeys.h"
#include "platform/rw/cp1252.h"
#include "platform/services/CRecordingServices.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

const char* const kFields = R"layout(dialog 700
caption "Fält"
size 220 120
static    -     4   4   40  8   "Namn:"
edit      101   50  2   100 12
edit      102   50  16  100 12
edit      10005 50  30  100 12
static    110   4   44  40  8   "Text"
checkbox  103   50  44  60  10  "Kryss"
droplist  104   50  58  60  60
number    105   50  72  60  12  picture="-#####.##"
memo      106   120 72  90  30
defbutton 1     50  100 40  14  "OK"
button    2     100 100 40  14  "Avbryt"
)layout";

// A dialog that records every field it is told was left.
class Fields : public CDialog {
public:
    Fields() : CDialog(nullptr, layoutOf(kFields)) {}
    std::vector<int> left;
    int onControl(int id) override {
        left.push_back(id);
        return 1;
    }
};

struct KeyCase {
    int from;
    Qt::Key key;
    int to;
};

// The arrows walk the fields that can take the focus (ids of 10000 and above, statics and hidden
// controls passed by, round at the ends); lists keep the arrows for themselves. Enter goes to the
// next field that takes input and closes the dialog only from the OK button.
TEST(CDialog, EnterAndArrowsMoveTheFocus) {
    const KeyCase cases[] = {
        {101, Qt::Key_Down, 102},   {102, Qt::Key_Down, 103},   {103, Qt::Key_Up, 102},
        {101, Qt::Key_Up, 2},       {2, Qt::Key_Down, 101},     {104, Qt::Key_Down, 104},
        {106, Qt::Key_Up, 106},     {101, Qt::Key_Return, 102}, {102, Qt::Key_Return, 103},
        {105, Qt::Key_Return, 106}, {103, Qt::Key_Return, 104},
    };
    for (const KeyCase& c : cases) {
        Fields dialog;
        ASSERT_TRUE(showActive(dialog));
        dialog.control(c.from)->widget()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(focusedId(dialog), c.to) << c.from << " " << c.key;
        EXPECT_TRUE(dialog.isVisible());
    }
    Fields dialog;
    ASSERT_TRUE(showActive(dialog));
    dialog.control(1)->widget()->setFocus();
    QTest::keyClick(dialog.control(1)->widget(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isConfirmed());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.isActive()) << "closing with OK deactivates the controls";
}

// A click of OK itself stores and closes wherever the focus is, also when the button does not take
// the focus (a screen reader's press); the field that had the focus is reported as left, as when a
// pointer's click takes the focus to the button. Enter in that field only moves on.
TEST(CDialog, AClickOfOkClosesWhereverTheFocusIs) {
    for (const int from : {101, 103, 105}) {
        Fields dialog;
        ASSERT_TRUE(showActive(dialog));
        dialog.control(from)->widget()->setFocus();
        dialog.left.clear();
        dialog.controlAs<QAbstractButton>(1)->click();
        EXPECT_TRUE(dialog.isConfirmed()) << from;
        EXPECT_FALSE(dialog.isVisible()) << from;
        EXPECT_EQ(dialog.left, std::vector<int>{from});
    }
    Fields dialog;
    ASSERT_TRUE(showActive(dialog));
    dialog.control(101)->widget()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isConfirmed());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(focusedId(dialog), 102);
}

// Leaving a field reports it once, also when the focus goes to another window; the focus record
// follows; after deactivateControls nothing is reported.
TEST(CDialog, LeavingAFieldReportsItOnce) {
    Fields dialog;
    ASSERT_TRUE(showActive(dialog));
    dialog.control(101)->widget()->setFocus();
    dialog.control(102)->widget()->setFocus();
    EXPECT_EQ(dialog.left, std::vector<int>{101});
    EXPECT_EQ(dialog.currentFocus(), 102);
    EXPECT_EQ(dialog.previousFocus(), 101);

    QWidget other;
    ASSERT_TRUE(showActive(other));
    EXPECT_EQ(dialog.left, (std::vector<int>{101, 102}));
    ASSERT_TRUE(showActive(dialog));
    EXPECT_EQ(dialog.left, (std::vector<int>{101, 102}));

    dialog.controlAs<QPushButton>(2)->setFocus();
    dialog.left.clear();
    dialog.controlAs<QAbstractButton>(2)->click();
    EXPECT_EQ(dialog.left, std::vector<int>{2}) << "a button press reports the focused control";

    ASSERT_TRUE(showActive(dialog));
    dialog.deactivateControls();
    dialog.left.clear();
    dialog.control(101)->widget()->setFocus();
    dialog.control(102)->widget()->setFocus();
    EXPECT_TRUE(dialog.left.empty());
}

// F12 shows the resource id in the caption and each control's class and id as its tool tip; a
// second F12 restores the caption and the tool tips it had.
TEST(CDialog, F12ShowsTheControlIds) {
    Fields dialog;
    dialog.control(102)->widget()->setToolTip(QStringLiteral("egen"));
    dialog.control(103)->setEnabled(false);
    ASSERT_TRUE(showActive(dialog));
    QTest::keyClick(dialog.control(101)->widget(), Qt::Key_F12);
    EXPECT_EQ(
        dialog.windowTitle(),
        QStringLiteral("Fält - Dialogens id: 700. För musmarkören över det fält du vill ha information om"));
    EXPECT_EQ(dialog.control(1)->widget()->toolTip(), QStringLiteral("Button controlNo: 1"));
    EXPECT_EQ(dialog.control(101)->widget()->toolTip(), QStringLiteral("Edit controlNo: 101"));
    EXPECT_EQ(dialog.control(104)->widget()->toolTip(), QStringLiteral("ComboBox controlNo: 104"));
    EXPECT_EQ(dialog.control(110)->widget()->toolTip(), QStringLiteral("Static controlNo: 110"));
    EXPECT_EQ(dialog.controls()[0]->widget()->toolTip(), QStringLiteral("Static controlNo: -1"));
    EXPECT_EQ(dialog.toolTipTable().size(), dialog.controls().size());
    EXPECT_TRUE(dialog.control(103)->isEnabled()) << "the id display enables every control";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Fält"));
    EXPECT_EQ(dialog.control(102)->widget()->toolTip(), QStringLiteral("egen"));
    EXPECT_TRUE(dialog.control(101)->widget()->toolTip().isEmpty());
    EXPECT_TRUE(dialog.control(103)->isEnabled());
}

// Typed access by id, and the message for an id the dialog lacks: the read answers empty or 0 and
// the write does nothing.
TEST(CDialog, FieldsByIdAndWrongIds) {
    CRecordingServices recorder;
    CServicesScope scope(recorder);
    Fields dialog;
    dialog.setField(101, RWCString("Andersson"));
    EXPECT_EQ(dialog.getXField(101), RWCString("Andersson"));
    dialog.setField(105, 1234.5);
    EXPECT_EQ(dialog.control(105)->text(), RWCString("1234,5"));
    dialog.control(105)->setText(" 1 234,25");
    EXPECT_DOUBLE_EQ(dialog.getField(105), 1234.25);
    dialog.setCField(103, 1);
    EXPECT_EQ(dialog.getCField(103), 1);
    EXPECT_TRUE(recorder.messages.empty());

    struct Case {
        const char* message;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"getXField anropad med fel Id, 4711", [&] { EXPECT_EQ(dialog.getXField(4711), RWCString()); }},
        {"getField anropad med fel Id, 4711", [&] { EXPECT_EQ(dialog.getField(4711), 0.0); }},
        {"getCField anropad med fel Id, 4711", [&] { EXPECT_EQ(dialog.getCField(4711), 0); }},
        {"setField anropad med fel Id, 4711", [&] { dialog.setField(4711, RWCString("x")); }},
        {"setField anropad med fel Id, 4711", [&] { dialog.setField(4711, 1.0); }},
        {"setCField anropad med fel Id, 4711", [&] { dialog.setCField(4711, 1); }},
    };
    for (const Case& c : cases) {
        recorder.clear();
        c.call();
        ASSERT_EQ(recorder.messages.size(), 1u) << c.message;
        EXPECT_EQ(recorder.messages[0].text, RWCString(c.message));
        EXPECT_EQ(recorder.messages[0].style, unsigned{MB_ICONWARNING});
        EXPECT_FALSE(recorder.messages[0].caption.isNull());
    }
    EXPECT_TRUE(dialog.isActive());
}

// The edit command paste: a single-line field takes the clipboard's text without its leading
// blanks, through its picture; a multi-line edit takes it as it is. Cut, copy and the selection
// test work on the focused control.
TEST(CDialog, EditCommandsWorkOnTheFocusedField) {
    Fields dialog;
    ASSERT_TRUE(showActive(dialog));
    QGuiApplication::clipboard()->setText(QStringLiteral("   123"));

    dialog.control(101)->widget()->setFocus();
    CKeyEvent paste{CEditCommand::Paste};
    EXPECT_EQ(dialog.handleKey(paste), 1);
    EXPECT_EQ(dialog.control(101)->text(), RWCString("123"));

    dialog.control(106)->widget()->setFocus();
    dialog.handleKey(paste);
    EXPECT_EQ(dialog.control(106)->text(), RWCString("   123"));

    dialog.controlAs<zStringEdit>(102)->setPicture("A(3)");
    dialog.control(102)->widget()->setFocus();
    dialog.handleKey(paste);
    EXPECT_EQ(dialog.control(102)->text(), RWCString("123"));
    EXPECT_EQ(dialog.control(102)->selectedText(), RWCString("1")) << "what does not fit is selected";

    CKeyEvent empty{CEditCommand::SelectionEmpty};
    dialog.handleKey(empty);
    EXPECT_EQ(empty.value, 0);
    dialog.controlAs<QLineEdit>(101)->setFocus();
    dialog.controlAs<QLineEdit>(101)->selectAll();
    CKeyEvent cut{CEditCommand::Cut};
    dialog.handleKey(cut);
    EXPECT_EQ(dialog.control(101)->text(), RWCString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("123"));
    dialog.handleKey(empty);
    EXPECT_EQ(empty.value, 1);
}

// Edit fields keep the dialog's own font (no bold fixed-width one that the boxes were not drawn
// for), and a text longer than its box shows from its beginning; the close box ends the dialog
// with 0.
TEST(CDialog, EditFontAndCloseBox) {
    Fields dialog;
    ASSERT_TRUE(showActive(dialog));
    for (const int id : {101, 102, 106, 10005}) {
        const QFont font = dialog.control(id)->widget()->font();
        EXPECT_EQ(font, dialog.font()) << id;
        EXPECT_EQ(font.weight(), QFont::Normal) << id;
        EXPECT_NE(QFontInfo(font).family(), QStringLiteral("Liberation Mono")) << id;
    }
    EXPECT_EQ(dialog.editFont(), dialog.font());
    dialog.control(101)->widget()->setFocus();
    dialog.setField(102, "Checklista klient antagande av uppdrag och mer text efter");
    const auto* edit = dialog.controlAs<QLineEdit>(102);
    EXPECT_EQ(edit->cursorPosition(), 0) << "the beginning of the text is in view";
    EXPECT_EQ(dialog.handleMessage({CMessageId::SysCommand, kScClose}), 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_FALSE(dialog.isConfirmed());
}

} // namespace
