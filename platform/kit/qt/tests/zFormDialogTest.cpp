#include "platform/kit/qt/zFormDialog.h"

#include "DialogTestSupport.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/kit/qt/zEditControls.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/kit/qt/zStaticControls.h"
#include "platform/rw/cp1252.h"
#include "platform/services/CRecordingServices.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const char* const kSample = R"layout(dialog 900
caption "Prov"
size 200 120
font "Arial" 8
groupbox  -   2   2   196 60  "Ram"
static    10  6   10  40  8   "&Namn:"
edit      11  50  8   100 12  picture="X(10)"
number    12  50  22  60  12  picture="-#####.##" right
checkbox  13  6   36  60  10  "Kryss"
radio     14  6   48  40  10  "Ett"
radio     15  50  48  40  10  "Två" notabstop
droplist  16  100 36  60  60  sorted
listbox   17  6   64  60  30
memo      18  70  64  60  30
icon      19  170 10  0   0
defbutton 1   100 100 40  14  "OK"
button    2   150 100 40  14  "Avbryt"
)layout";

// Dialog units: a quarter of the average width of the 52 letters across, an eighth of the font's
// height down, rounded to the nearest pixel with halves away from zero.
TEST(zDialogUnits, FollowTheDialogFont) {
    struct Case {
        int a, b, c, result;
    };
    for (const Case& c :
         {Case{7, 6, 4, 11}, Case{5, 6, 4, 8}, Case{-7, 6, 4, -11}, Case{9, 13, 8, 15}, Case{1, 1, 0, 0}}) {
        EXPECT_EQ(zMulDiv(c.a, c.b, c.c), c.result) << c.a << "*" << c.b << "/" << c.c;
    }
    const QFont font = zDialogFont(std::string("Helv"), 80);
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const zDialogUnits units = zDialogUnits::of(font);
    EXPECT_EQ(units.baseX(), (letters / 26 + 1) / 2);
    EXPECT_EQ(units.baseY(), metrics.height());
    EXPECT_EQ(units.toPixels(4, 8, 40, 16),
              QRect(units.baseX(), units.baseY(), 10 * units.baseX(), 2 * units.baseY()));
}

// Every control of the layout exists with its id, kind, class name and place (dialog units made
// pixels with the dialog font's base units), and the tab order is the creation order of the tab stops.
TEST(zFormDialog, BuildsEveryControlOfItsLayout) {
    zFormDialog dialog(nullptr, layoutOf(kSample));
    const zDialogUnits units = zDialogUnits::of(dialog.font());
    EXPECT_EQ(units.baseX(), dialog.units().baseX());
    EXPECT_EQ(units.baseY(), dialog.units().baseY());
    EXPECT_GE(units.baseX(), 4);
    EXPECT_GE(units.baseY(), 10);
    EXPECT_EQ(dialog.size(), QSize(units.toPixelsX(200), units.toPixelsY(120)));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Prov"));

    struct Expected {
        int id;
        zControlKind kind;
        const char* className;
        int x, y, cx, cy;
    };
    const Expected expected[] = {
        {-1, zControlKind::GroupBox, "Button", 2, 2, 196, 60},
        {10, zControlKind::StaticText, "Static", 6, 10, 40, 8},
        {11, zControlKind::Edit, "Edit", 50, 8, 100, 12},
        {12, zControlKind::NumberEdit, "Edit", 50, 22, 60, 12},
        {13, zControlKind::CheckBox, "Button", 6, 36, 60, 10},
        {14, zControlKind::RadioButton, "Button", 6, 48, 40, 10},
        {15, zControlKind::RadioButton, "Button", 50, 48, 40, 10},
        {16, zControlKind::DropDownList, "ComboBox", 100, 36, 60, 60},
        {17, zControlKind::ListBox, "ListBox", 6, 64, 60, 30},
        {18, zControlKind::MultiLineEdit, "Edit", 70, 64, 60, 30},
        {19, zControlKind::Icon, "Static", 170, 10, 0, 0},
        {1, zControlKind::DefPushButton, "Button", 100, 100, 40, 14},
        {2, zControlKind::PushButton, "Button", 150, 100, 40, 14},
    };
    ASSERT_EQ(dialog.controls().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const zControl* c = dialog.controls()[i];
        const Expected& e = expected[i];
        EXPECT_EQ(c->id(), e.id) << i;
        EXPECT_EQ(c->kind(), e.kind) << i;
        EXPECT_STREQ(c->ClassName(), e.className) << i;
        QRect box = units.toPixels(e.x, e.y, e.cx, e.cy);
        if (e.kind == zControlKind::DropDownList) {
            // One line high, no higher than an edit of the layout's rows.
            box.setHeight(std::min(c->widget()->sizeHint().height(), units.toPixels(0, 0, 0, 12).height()));
        } else if (e.kind == zControlKind::Icon) {
            box.setSize({32, 32});
        }
        EXPECT_EQ(c->widget()->geometry(), box) << i;
    }
    EXPECT_EQ(dialog.controlAs<zComboBox>(16)->maxVisibleItems(), 6);

    // The focus chain from the first tab stop, as far as the tab stops go.
    std::vector<int> order;
    QWidget* first = dialog.control(11)->widget();
    QWidget* w = first;
    do {
        if (const zControl* c = dialog.controlOf(w);
            c && (w->focusPolicy() & Qt::TabFocus) && c->widget() == w) {
            order.push_back(c->id());
        }
        w = w->nextInFocusChain();
    } while (w != first);
    EXPECT_EQ(order, (std::vector<int>{11, 12, 13, 14, 16, 17, 18, 1, 2}));
    EXPECT_EQ(dialog.control(15)->widget()->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(dialog.control(10)->widget()->focusPolicy(), Qt::NoFocus);
    // The label names the edit after it, for the keyboard and for screen readers.
    EXPECT_EQ(dialog.controlAs<zStaticText>(10)->buddy(), dialog.control(11)->widget());
    EXPECT_EQ(dialog.control(11)->widget()->accessibleName(), QStringLiteral("Namn:"));
}

struct PictureCase {
    const char* picture;
    const char* typed;
    const char* shown;  // after typing
    const char* stored; // the member after OK
};

// What is typed reaches the bound member through the picture; what does not fit is refused.
TEST(zFormDialog, TypedTextsReachTheirMembersThroughThePicture) {
    const PictureCase cases[] = {
        {"X(5)", "abcdefg", "abcde", "abcde"},
        {"9(4)", "12a3", "123", "123"},
        {"999' '99", "12345", "123 45", "123 45"},
        {"99999999'-'99999999", "20130101-2013123", "20130101-2013123", "20130101-2013123"},
        {"99':'99", "09x30", "09:30", "09:30"},
    };
    for (const PictureCase& c : cases) {
        zFormDialog dialog(
            nullptr, layoutOf("dialog 901\nsize 100 40\nedit 11 2 2 90 12\ndefbutton 1 2 20 40 14 \"OK\""));
        RWCString member;
        dialog.bindText(11, &member, RWCString(c.picture));
        ASSERT_TRUE(showActive(dialog));
        QWidget* edit = dialog.control(11)->widget();
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(dialog.control(11)->text(), RWCString(c.shown)) << c.picture;
        dialog.press(IDOK);
        EXPECT_TRUE(dialog.isConfirmed()) << c.picture;
        EXPECT_EQ(member, RWCString(c.stored)) << c.picture;
    }
}

// A content that the program set and that does not fit is refused on OK: the member keeps its
// value, the dialog stays open and the offending characters are selected.
TEST(zFormDialog, AContentThatDoesNotFitKeepsTheDialogOpen) {
    zFormDialog dialog(nullptr, layoutOf("dialog 902\nsize 100 40\nedit 11 2 2 90 12\nedit 12 2 16 90 12"));
    RWCString first = "1";
    RWCString second = "2";
    dialog.bindText(11, &first, RWCString("X(3)"));
    dialog.bindText(12, &second, RWCString("9(6)"));
    ASSERT_TRUE(showActive(dialog));
    dialog.control(12)->setText("12a456");
    dialog.press(IDOK);
    EXPECT_FALSE(dialog.isConfirmed());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(second, RWCString("2"));
    EXPECT_EQ(dialog.control(12)->selectedText(), RWCString("a"));
    EXPECT_EQ(QApplication::focusWidget(), dialog.control(12)->widget());
    // The offending text can be mended one character at a time.
    QTest::keyClick(dialog.control(12)->widget(), Qt::Key_End);
    QTest::keyClick(dialog.control(12)->widget(), Qt::Key_Backspace);
    EXPECT_EQ(dialog.control(12)->text(), RWCString("12a45"));
}

// Number edits show and read numbers with the decimal comma and refuse what their picture cannot hold.
TEST(zFormDialog, NumberEditsUseTheDecimalComma) {
    zFormDialog dialog(nullptr, layoutOf("dialog 903\nsize 100 40\nnumber 12 2 2 90 12 right"));
    double amount = 1234.5;
    dialog.bindNumber(12, &amount, RWCString("-#####.##"));
    auto* edit = dialog.controlAs<zDoubleEdit>(12);
    EXPECT_EQ(edit->text(), RWCString("1234,5"));
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
    ASSERT_TRUE(showActive(dialog));

    struct Case {
        const char* typed;
        const char* shown;
        double stored;
    };
    const Case cases[] = {
        {"-12,75", "-12,75", -12.75}, {"12.75", "1275", 1275},    {"1 234,5", "1 234,5", 1234.5},
        {"12,345", "12,34", 12.34},   {"123456", "12345", 12345}, {"", "", 0},
    };
    for (const Case& c : cases) {
        edit->clear();
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->text(), RWCString(c.shown)) << c.typed;
        EXPECT_TRUE(dialog.storeData()) << c.typed;
        EXPECT_DOUBLE_EQ(amount, c.stored) << c.typed;
    }
    edit->setNumber(-0.5);
    EXPECT_EQ(edit->text(), RWCString("-0,5"));
    EXPECT_DOUBLE_EQ(amount, -0.5);
    edit->setText("12,3,4");
    EXPECT_FALSE(dialog.storeData());
    EXPECT_DOUBLE_EQ(amount, -0.5);
}

// Enter presses the focused button, else the default one; Escape presses Cancel.
TEST(zFormDialog, EnterAndEscapePressTheirButtons) {
    const char* source = "dialog 904\nsize 100 40\nedit 11 2 2 90 12\ndefbutton 1 2 20 40 14 \"OK\"\n"
                         "button 2 50 20 40 14 \"Avbryt\"";
    {
        zFormDialog dialog(nullptr, layoutOf(source));
        ASSERT_TRUE(showActive(dialog));
        QTest::keyClick(dialog.control(11)->widget(), Qt::Key_Return);
        EXPECT_TRUE(dialog.isConfirmed());
        EXPECT_EQ(dialog.result(), IDOK);
    }
    {
        zFormDialog dialog(nullptr, layoutOf(source));
        ASSERT_TRUE(showActive(dialog));
        dialog.control(2)->widget()->setFocus();
        QTest::keyClick(dialog.control(2)->widget(), Qt::Key_Return);
        EXPECT_FALSE(dialog.isConfirmed());
        EXPECT_FALSE(dialog.isVisible());
    }
    {
        zFormDialog dialog(nullptr, layoutOf(source));
        RWCString text;
        dialog.bindText(11, &text);
        dialog.onButton(2, [&dialog](int) { return dialog.confirm() ? 1 : 0; });
        ASSERT_TRUE(showActive(dialog));
        QTest::keyClicks(dialog.control(11)->widget(), QStringLiteral("igen"));
        dialog.press(2);
        EXPECT_TRUE(dialog.isConfirmed()) << "a handler may confirm the dialog itself";
        EXPECT_EQ(text, RWCString("igen"));
    }
    {
        zFormDialog dialog(nullptr, layoutOf(source));
        int pressed = 0;
        dialog.onButton(2, [&pressed](int id) {
            pressed = id;
            return 1;
        });
        ASSERT_TRUE(showActive(dialog));
        QTest::keyClick(dialog.control(11)->widget(), Qt::Key_Escape);
        EXPECT_EQ(pressed, 2);
        EXPECT_TRUE(dialog.isVisible()) << "a handler that answers 1 keeps the dialog open";
    }
}

// Sorted lists put each entry in its place; loading selects the first entry that begins with the
// stored text, ignoring case, and an empty text leaves the selection.
TEST(zFormDialog, ListsSortTheirEntriesAndSelectByBeginning) {
    zFormDialog dialog(nullptr, layoutOf("dialog 905\nsize 100 60\ndroplist 16 2 2 60 60 sorted\n"
                                         "listbox 17 2 20 60 30\ndropdown 18 2 50 60 60"));
    auto* combo = dialog.controlAs<zComboBox>(16);
    for (const char* entry : {"Örjan", "beta", "", "Ängel", "Alla", "Åsa"}) {
        combo->addString(utf8ToCp1252(entry));
    }
    std::vector<std::string> order;
    for (int i = 0; i < combo->entryCount(); ++i) {
        order.push_back(cp1252ToUtf8(combo->entryText(i)));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"", "Alla", "beta", "Åsa", "Ängel", "Örjan"}));

    RWCString chosen = "BE";
    dialog.bindChoice(16, &chosen);
    EXPECT_EQ(combo->selection(), 2);
    chosen = "";
    dialog.showData();
    EXPECT_EQ(combo->selection(), 2);
    combo->setSelection(4);
    EXPECT_TRUE(dialog.storeData());
    EXPECT_EQ(chosen, utf8ToCp1252("Ängel"));

    auto* list = dialog.controlAs<zListBox>(17);
    for (const char* entry : {"c", "a", "b"}) {
        list->addString(entry);
    }
    EXPECT_EQ(list->entryText(0), RWCString("c")) << "an unsorted list keeps the order of adding";
    RWCString listed = "B";
    dialog.bindChoice(17, &listed);
    EXPECT_EQ(list->selection(), 2);

    RWCString typed = "fritt";
    dialog.bindText(18, &typed);
    EXPECT_EQ(dialog.control(18)->text(), RWCString("fritt"));
}

// A list given its entries in one step holds them, and chooses, as one given them one at a time
// (texts of one place in the order given, an empty list choosing the first text given, a list's
// choice kept), and its model takes each run of them in one insertion.
TEST(zFormDialog, ListsTakeManyEntriesInOneStepAsOneAtATime) {
    struct Case {
        std::vector<const char*> before;
        int chosen;
        std::vector<const char*> added;
        int insertions;
    };
    const std::vector<Case> cases{
        {{}, -1, {"Örjan", "beta", "", "Ängel", "Alla", "Åsa", "Éva", "eva", "Eva", "BETA"}, 1},
        {{}, -1, {"ZZ"}, 1},
        {{"", "Alla handläggare", "Örjan"}, 1, {"AB", "zz", "Ab", "Ö", "Aa"}, 2},
        {{"b", "d"}, 0, {"c", "a", "e", "c"}, 3},
    };
    for (const Case& c : cases) {
        zFormDialog one(nullptr, layoutOf("dialog 905\nsize 100 60\ndroplist 16 2 2 60 60 sorted\n"
                                          "listbox 17 2 20 60 30 sorted"));
        zFormDialog many(nullptr, layoutOf("dialog 905\nsize 100 60\ndroplist 16 2 2 60 60 sorted\n"
                                           "listbox 17 2 20 60 30 sorted"));
        std::vector<RWCString> before, added;
        for (const char* text : c.before) {
            before.push_back(utf8ToCp1252(text));
        }
        for (const char* text : c.added) {
            added.push_back(utf8ToCp1252(text));
        }
        auto* oneCombo = one.controlAs<zComboBox>(16);
        auto* manyCombo = many.controlAs<zComboBox>(16);
        auto* oneList = one.controlAs<zListBox>(17);
        auto* manyList = many.controlAs<zListBox>(17);
        for (const RWCString& text : before) {
            oneCombo->addString(text);
            manyCombo->addString(text);
            oneList->addString(text);
            manyList->addString(text);
        }
        if (c.chosen >= 0) {
            oneCombo->setSelection(c.chosen);
            manyCombo->setSelection(c.chosen);
        }
        QSignalSpy comboInserted(manyCombo->model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy listInserted(manyList->model(), &QAbstractItemModel::rowsInserted);
        for (const RWCString& text : added) {
            oneCombo->addString(text);
            oneList->addString(text);
        }
        manyCombo->addStrings(added);
        manyList->addStrings(added);
        const auto texts = [](const auto& list) {
            std::vector<std::string> out;
            for (int i = 0; i < list.entryCount(); ++i) {
                out.push_back(cp1252ToUtf8(list.entryText(i)));
            }
            return out;
        };
        EXPECT_EQ(texts(*manyCombo), texts(*oneCombo)) << c.added.front();
        EXPECT_EQ(texts(*manyList), texts(*oneList)) << c.added.front();
        EXPECT_EQ(manyCombo->selection(), oneCombo->selection()) << c.added.front();
        EXPECT_EQ(comboInserted.count(), c.insertions) << c.added.front();
        EXPECT_EQ(listInserted.count(), c.insertions) << c.added.front();
    }
}

// setStrings empties the list first; an unsorted list keeps the order given.
TEST(zFormDialog, ListsAreFilledAnewInOneStep) {
    using namespace Qt::StringLiterals;
    zFormDialog dialog(nullptr, layoutOf("dialog 905\nsize 100 60\ndroplist 16 2 2 60 60 sorted\n"
                                         "droplist 17 2 20 60 60"));
    auto* sorted = dialog.controlAs<zComboBox>(16);
    auto* plain = dialog.controlAs<zComboBox>(17);
    sorted->addString("x");
    plain->addString("x");
    sorted->setStrings({"c", "a", "b"});
    plain->setStrings({"c", "a", "b"});
    EXPECT_EQ(sorted->entryCount(), 3);
    EXPECT_EQ(sorted->entryText(0), RWCString("a"));
    EXPECT_EQ(sorted->entryText(sorted->selection()), RWCString("c")) << "the first given is chosen";
    EXPECT_EQ(plain->entryText(0), RWCString("c"));
    EXPECT_EQ(plain->entryText(2), RWCString("b"));
    QStringList names{u"Östen"_s, u"åke"_s, u"Adam"_s, u"Åke"_s};
    zSortListTexts(names);
    EXPECT_EQ(names, (QStringList{u"Adam"_s, u"åke"_s, u"Åke"_s, u"Östen"_s}));
}

// The focus starts where Tab first goes, past a field that only shows a value; a dialog whose
// first control takes input keeps it there.
TEST(zFormDialog, TheFocusStartsPastTheFieldsThatOnlyShow) {
    {
        zFormDialog dialog(nullptr, layoutOf("dialog 907\nsize 100 60\nedit 11 2 2 60 12 readonly\n"
                                             "static - 2 16 40 8 \"Namn:\"\nedit 12 2 26 60 12\n"
                                             "defbutton 1 2 44 40 14 \"OK\""));
        ASSERT_TRUE(showActive(dialog));
        EXPECT_EQ(dialog.focusWidget(), dialog.control(12)->widget());
    }
    {
        zFormDialog dialog(nullptr, layoutOf("dialog 908\nsize 100 60\nedit 11 2 2 60 12\n"
                                             "edit 12 2 26 60 12 readonly\ndefbutton 1 2 44 40 14 \"OK\""));
        ASSERT_TRUE(showActive(dialog));
        EXPECT_EQ(dialog.focusWidget(), dialog.control(11)->widget());
    }
}

// Consecutive radio buttons are one group bound to the id of its chosen button.
TEST(zFormDialog, RadioGroupsHoldTheChosenId) {
    zFormDialog dialog(nullptr, layoutOf("dialog 906\nsize 100 60\nradio 161 2 2 40 10 \"A\"\n"
                                         "radio 162 2 12 40 10 \"B\"\nstatic - 2 22 40 8 \"-\"\n"
                                         "radio 415 2 32 40 10 \"C\"\nradio 416 2 42 40 10 \"D\""));
    int first = 162;
    int second = 0;
    dialog.bindRadioGroup(161, &first);
    dialog.bindRadioGroup(416, &second);
    EXPECT_EQ(dialog.control(162)->checkState(), 1);
    EXPECT_EQ(dialog.control(415)->checkState(), 0);
    EXPECT_EQ(dialog.control(416)->checkState(), 0);
    dialog.controlAs<zRadioButton>(415)->click();
    dialog.controlAs<zRadioButton>(161)->click();
    EXPECT_TRUE(dialog.storeData());
    EXPECT_EQ(first, 161);
    EXPECT_EQ(second, 415);
    EXPECT_NE(dialog.radioGroupOf(161), dialog.radioGroupOf(415));
}

// A screen reader's toggle clicks a check box or radio button as a person does, so what a click runs
// runs; the button is named by its text and shows its state.
TEST(zFormDialog, AScreenReaderTogglesABoxAsAClickDoes) {
    zFormDialog dialog(nullptr, layoutOf("dialog 907\nsize 100 60\ncheckbox 13 2 2 60 10 \"&Arkivera kund\"\n"
                                         "radio 161 2 14 40 10 \"A\"\nradio 162 2 26 40 10 \"B\"\n"
                                         "checkbox 14 2 38 60 10 \"Av\""));
    dialog.show();
    auto* box = dialog.controlAs<zCheckBox>(13);
    auto* radio = dialog.controlAs<zRadioButton>(162);
    auto* disabled = dialog.controlAs<zCheckBox>(14);
    disabled->QCheckBox::setEnabled(false);
    int clicks = 0;
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{box, radio, disabled}) {
        QObject::connect(b, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    }
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::CheckBox);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Arkivera kund"));
    ASSERT_NE(a->actionInterface(), nullptr);
    a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(a->state().checked);

    QAccessibleInterface* r = QAccessible::queryAccessibleInterface(radio);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->role(), QAccessible::RadioButton);
    r->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(radio->isChecked());

    QAccessible::queryAccessibleInterface(disabled)->actionInterface()->doAction(
        QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(clicks, 2) << "a disabled box takes no toggle";
    EXPECT_FALSE(disabled->isChecked());
}

// A dialog whose layout is missing says so and is built without controls; binding a control it
// lacks says so too.
TEST(zFormDialog, AMissingLayoutOrControlIsReported) {
    CRecordingServices recorder;
    CServicesScope scope(recorder);
    zFormDialog dialog(nullptr, 98765);
    EXPECT_TRUE(dialog.controls().empty());
    EXPECT_TRUE(recorder.shown("Dialogmallen 98765 saknas"));
    RWCString text;
    EXPECT_FALSE(dialog.bindText(5, &text));
    EXPECT_TRUE(recorder.shown("bindText: dialog 98765 saknar kontroll 5"));
}

} // namespace
