// The one live control of a form window's page: which control the factory makes for each kind of
// field, when the placement moves the control to another field and when it makes a new one, what
// the controller hears of the moves, the focus that stays visible while the page scrolls, and the
// copy of the page to the clipboard.

#include "PaneOnScreenSupport.h"

#include "forms/view/CButtonFields.h"
#include "forms/view/CComboBoxFields.h"
#include "forms/view/CDoubleField.h"
#include "forms/view/CMemoField.h"
#include "forms/view/CTextFields.h"

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>

#include <typeinfo>

using namespace panetest;

namespace {

// One enabled text field, for tests that need a shown pane more than its fields.
const std::vector<Field> kPlainPage = {{1, TEXT_FIELD, 100, 100, 0, 0, 1, 20, 20}};

// Names the control's class for comparison with a table, "none" for a null pointer and "other" for
// a class not asked about. A dynamic_cast to a base also succeeds on a derived object, so a class
// has to be asked for before its base; a new kind put after its base would go by the base's name.
std::string kindOf(const CFieldControl* control) {
    if (!control) {
        return "none";
    }
    // The most derived class of the control.
    if (dynamic_cast<const CDateField*>(control)) {
        return "CDateField";
    }
    if (dynamic_cast<const CCheckBox*>(control)) {
        return "CCheckBox";
    }
    if (dynamic_cast<const CTextField*>(control)) {
        return "CTextField";
    }
    if (dynamic_cast<const CDoubleField*>(control)) {
        return "CDoubleField";
    }
    if (dynamic_cast<const CMemoField*>(control)) {
        return "CMemoField";
    }
    if (dynamic_cast<const CComboBoxFullField*>(control)) {
        return "CComboBoxFullField";
    }
    if (dynamic_cast<const CComboBoxField*>(control)) {
        return "CComboBoxField";
    }
    if (dynamic_cast<const CButtonField*>(control)) {
        return "CButtonField";
    }
    if (dynamic_cast<const CBitmapButtonField*>(control)) {
        return "CBitmapButtonField";
    }
    return "other";
}

// The place a text or number control should have in the viewport: one pixel inside the record's
// corners, moved by the scroll origin. A record from (10, 20) to (110, 40) with the origin at (0,
// 5) gives x 11, y 16, width 98 and height 18. A field without a record gives a null rectangle.
QRect boxOf(const CFormInterior& pane, std::int32_t field) {
    const CControlData* r = const_cast<CFormInterior&>(pane).findRecord(field);
    const zPoint o = const_cast<CFormInterior&>(pane).screenDisplay().origin();
    return r ? QRect(r->X1 + 1 - o.x, r->Y1 + 1 - o.y, r->X2 - r->X1 - 2, r->Y2 - r->Y1 - 2) : QRect();
}

} // namespace

TEST(PaneFocus, TheFactoryMakesTheControlOfEachKindWithItsPlaceFontLimitAndLink) {
    PaneEnvironment env;
    FormOnScreen form(env, kPlainPage);
    ASSERT_TRUE(form.shown);
    CFormInterior& pane = *form.pane;
    const auto lineSpacing = static_cast<int>(pane.secondFontLineSpacing);
    // All rows are given the same corners, (10, 20) and (110, 40), and differ in what the factory
    // makes of them. Line, number and memo fields sit inside: x and y plus 2, width 100 − 5,
    // height 20 − 3. Combo boxes keep corner and width but are one line of the second font high,
    // whatever height was asked for. Buttons fill the box.
    const struct Case {
        std::uint32_t type;
        std::int32_t enabled;
        const char* kind;
        QRect box;
    } cases[] = {
        {TEXT_FIELD, 1, "CTextField", QRect(12, 22, 95, 17)},
        {GRAPHICS_FIELD, 1, "CTextField", QRect(12, 22, 95, 17)},
        {CHECK_BOX, 1, "CCheckBox", QRect(12, 22, 95, 17)},
        {DATE_FIELD, 0, "CDateField", QRect(12, 22, 95, 17)},
        {DOUBLE_FIELD | FORCE_DECIMALS, 1, "CDoubleField", QRect(12, 22, 95, 17)},
        {LONG_FIELD, 1, "CDoubleField", QRect(12, 22, 95, 17)},
        {MEMO_FIELD, 1, "CMemoField", QRect(12, 22, 95, 17)},
        {COMBOBOX_FIELD | OPTION_1, 1, "CComboBoxField", QRect(10, 20, 100, lineSpacing)},
        {COMBOBOXFULL_FIELD, 1, "CComboBoxFullField", QRect(10, 20, 100, lineSpacing)},
        {BUTTON_FIELD, 1, "CButtonField", QRect(10, 20, 100, 20)},
        {BUTTON_FIELD, 0, "CButtonField", QRect(10, 20, 100, 20)},
        {BITMAPBUTTON_FIELD, 1, "CBitmapButtonField", QRect(10, 20, 100, 20)},
        {PATH_FIELD, 1, "none", QRect()},
        {TABLE_FIELD, 1, "none", QRect()},
    };
    // The bindings hold pointers to these two, so they are declared outside the loop and outlive
    // the controls made in it.
    RWCString text = "Hej";
    double number = 12.5;
    for (const Case& c : cases) {
        const bool numeric = isNumericType(c.type);
        // A numeric type is bound to the number and any other to the text; the pointer not used
        // stays null. LONG_FIELD is bound to a double too and gets a CDoubleField.
        const CFieldValueRef binding{numeric ? &number : nullptr, numeric ? nullptr : &text, nullptr};
        std::unique_ptr<CFieldControl> control =
            pane.createFieldControl(binding, 10, 20, 110, 40, c.type, c.enabled, 8, 8, 5, &form.modified);
        const std::string what = std::to_string(c.type) + " " + c.kind;
        EXPECT_EQ(kindOf(control.get()), c.kind) << what;
        // The factory gives a null pointer for path and table fields. The kind was compared above,
        // and there is no widget to look at.
        if (!control) {
            continue;
        }
        QWidget* window = control->fieldWidget();
        EXPECT_EQ(window->parentWidget(), pane.viewport()) << what;
        EXPECT_EQ(window->geometry(), c.box) << what;
        EXPECT_EQ(control->controlNumber(), 5) << what;
        EXPECT_TRUE(control->hasEventHandler()) << what;
        // The type is a set of bits that can carry options such as OPTION_1 or FORCE_DECIMALS
        // beside the kind, so it is tested with a mask and not compared. The answer also chooses
        // the font: number 5 for buttons, number 2 for the rest.
        const bool button = (c.type & (BUTTON_FIELD | BITMAPBUTTON_FIELD)) != 0;
        EXPECT_EQ(window->isEnabled(), c.enabled != 0) << what;
        // Being disabled shows in two ways: the disabled date field stays visible, while the
        // disabled button disappears.
        EXPECT_EQ(window->isVisible(), !button || c.enabled != 0) << what << ": a disabled button is hidden";
        const int fontPixels = pane.font(button ? 5 : 2)->qfont().pixelSize();
        EXPECT_EQ(window->font().pixelSize(), fontPixels) << what;
        if (auto* line = qobject_cast<QLineEdit*>(window)) {
            EXPECT_EQ(line->maxLength(), 8) << what << ": the field's length";
        }
        if (auto* number_field = dynamic_cast<CDoubleField*>(control.get())) {
            EXPECT_EQ(number_field->picture().source(), CFormInterior::pictureMask(c.type, 8)) << what;
        }
        if (auto* combo = dynamic_cast<CComboBoxField*>(control.get())) {
            EXPECT_EQ(combo->hasStyle(zStyle::Sorted), (c.type & OPTION_1) != 0) << what;
        }
    }
    // A control reports through the pane to the form's controller.
    std::unique_ptr<CFieldControl> control = pane.createFieldControl(
        CFieldValueRef{nullptr, &text, nullptr}, 10, 20, 110, 40, TEXT_FIELD, 1, 8, 8, 1, &form.modified);
    // Setting the control's text and committing it are separate steps; after the commit the bound
    // string has the value and the controller has heard of field 1. The list must hold exactly
    // this one entry, so making and destroying the controls above reported no change.
    control->control().setText("Nytt");
    control->commit();
    EXPECT_EQ(text, RWCString("Nytt"));
    EXPECT_EQ(form.controller->of("fieldChanged"), (std::vector<Heard>{{"fieldChanged", form.id(1)}}));
}

TEST(PaneFocus, FieldsOfOneKindShareTheControlAndAnotherKindGetsANewOne) {
    PaneEnvironment env;
    FormOnScreen form(env, {
                               {1, TEXT_FIELD, 100, 100, 0, 0, 1, 20, 20},
                               {2, TEXT_FIELD, 100, 200, 0, 0, 1, 10, 10},
                               {3, DOUBLE_FIELD, 0, 300, 1000, 0, 1, 10, 10},
                               {4, DOUBLE_FIELD, 0, 400, 1000, 0, 1, 10, 10},
                               {5, DOUBLE_FIELD, 0, 500, 1000, 0, 1, 6, 6},
                               {6, COMBOBOX_FIELD, 100, 600, 0, 0, 1, 10, 10},
                               {7, COMBOBOX_FIELD, 100, 700, 0, 0, 1, 10, 10},
                               {8, COMBOBOX_FIELD, 100, 800, 0, 0, 0, 10, 10},
                               {9, TEXT_FIELD, 100, 900, 0, 0, 0, 10, 10},
                           });
    ASSERT_TRUE(form.shown);
    RecordingForm& logic = *form.controller;
    // The heard list is emptied before each move, so entered() afterwards gives just what that one
    // move reported.
    auto place = [&](std::int32_t field) {
        logic.heard.clear();
        return form.send(11008, form.id(field), 1);
    };
    auto entered = [&] { return logic.of("fieldEntered"); };
    ASSERT_EQ(form.pane->currentField, 1);
    // A QPointer becomes null when its widget is destroyed. That lets the test tell a control that
    // was moved from one that was replaced without touching a dangling pointer.
    QPointer<QWidget> text = form.liveWidget();

    EXPECT_EQ(place(2), 1);
    EXPECT_EQ(form.liveWidget(), text.data()) << "the text control moved to the other text field";
    EXPECT_EQ(text->geometry(), boxOf(*form.pane, 2));
    EXPECT_EQ(qobject_cast<QLineEdit*>(text.data())->maxLength(), 10) << "with the field's length";
    // The last value is 0 for leaving and 1 for entering. When the shared control moves, both ids
    // of the entering are already the new field's, here 2 and 2.
    EXPECT_EQ(entered(), (std::vector<Heard>{{"fieldEntered", form.id(1), form.id(2), 0},
                                             {"fieldEntered", form.id(2), form.id(2), 1}}))
        << "left, then entered";

    place(3);
    EXPECT_TRUE(text.isNull()) << "a number field has a control of its own";
    auto* number = dynamic_cast<CDoubleField*>(form.live());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(form.focused(), number->fieldWidget());
    // With a newly made control the entering names the new field first and the one left second, 3
    // and 2, unlike the move of a shared control above.
    EXPECT_EQ(entered(), (std::vector<Heard>{{"fieldEntered", form.id(2), form.id(3), 0},
                                             {"fieldEntered", form.id(3), form.id(2), 1}}));
    const QPointer<QWidget> numberWindow = number->fieldWidget();
    place(4);
    EXPECT_EQ(form.live(), number);
    // The picture is as long as the field: sign, point and two decimals take four places and the
    // digits before the point the rest. Length 10 gives six of them, length 6 gives two.
    EXPECT_EQ(number->picture().source(), RWCString("-######.##")) << "the same length keeps the picture";
    place(5);
    EXPECT_EQ(form.live(), number);
    EXPECT_EQ(number->picture().source(), RWCString("-##.##")) << "another length takes its own";
    EXPECT_EQ(number->displayWidth(), 6);

    place(6);
    // The number control is gone from here on, so the plain pointer number must not be used any
    // more.
    EXPECT_TRUE(numberWindow.isNull());
    const QPointer<QWidget> combo = form.liveWidget();
    place(7);
    EXPECT_TRUE(combo.isNull()) << "a combo box is never moved: its choices are its field's";
    EXPECT_EQ(kindOf(form.live()), "CComboBoxField");
    EXPECT_EQ(form.pane->currentField, 7);

    // A disabled field of the same kind: the controller hears of a move, the control stays.
    place(1);
    const QPointer<QWidget> one = form.liveWidget();
    place(9);
    // Field 9 is disabled, so the text control stays where it was and field 1 remains the current
    // one, although the controller hears both a leaving and an entering.
    EXPECT_EQ(form.liveWidget(), one.data());
    EXPECT_EQ(form.pane->currentField, 1);
    EXPECT_EQ(entered(), (std::vector<Heard>{{"fieldEntered", form.id(1), form.id(9), 0},
                                             {"fieldEntered", form.id(1), form.id(9), 1}}));
    // A disabled field of another kind: the control goes and none comes.
    place(8);
    EXPECT_TRUE(one.isNull());
    // After this move there is a current field but no live control, so code that works on the
    // control has to allow for null. Only the leaving is reported, as nothing was entered.
    EXPECT_EQ(form.pane->liveControl(), nullptr);
    EXPECT_EQ(form.pane->currentField, 1);
    EXPECT_EQ(entered(), (std::vector<Heard>{{"fieldEntered", form.id(1), form.id(8), 0}}));
}

TEST(PaneFocus, ScrollingTheFocusedFieldOutOfViewMovesTheFocusToAFieldInView) {
    PaneEnvironment env;
    std::vector<Field> fields;
    // Twenty fields from y 200 to 2100, their numbers rising down the page. The tests for the
    // first and last field in view depend on that order.
    for (std::int32_t n = 1; n <= 20; ++n) {
        fields.push_back({n, TEXT_FIELD, 100, 100 * n + 100, 0, 0, 1, 10, 10});
    }
    FormOnScreen form(env, fields);
    ASSERT_TRUE(form.shown);
    form.window->showNormal();
    form.window->resize(500, 300);
    QApplication::processEvents();
    QScrollBar* bar = form.pane->verticalScrollBar();
    // The scroll to 200 below has to fit the range; on a shorter page the bar would stop earlier
    // and field 1 might stay in view.
    ASSERT_GT(bar->maximum(), 300);
    ASSERT_EQ(form.pane->currentField, 1);
    // boxOf lies one pixel inside the record, so the box is widened by one on each side again: the
    // whole frame has to be in view, not just the control.
    auto fullyVisible = [&](std::int32_t field) {
        return form.pane->viewport()->rect().contains(boxOf(*form.pane, field).adjusted(-1, -1, 1, 1));
    };
    // Down: the first field wholly in view takes the focus.
    bar->setValue(200);
    // Events are processed before the current field is read, so that whatever the scrolling has
    // queued is done by then.
    QApplication::processEvents();
    const std::int32_t down = form.pane->currentField;
    EXPECT_GT(down, 1);
    EXPECT_TRUE(fullyVisible(down));
    // The field above is not wholly in view, which makes this one the first that is. Scrolling up,
    // the same is shown with the field below.
    EXPECT_FALSE(fullyVisible(down - 1));
    EXPECT_EQ(form.liveWidget()->geometry(), boxOf(*form.pane, down)) << "the control moved with the page";
    // Up again: the last one wholly in view.
    form.send(11008, form.id(20), 1);
    QApplication::processEvents();
    ASSERT_TRUE(fullyVisible(20)) << "the request showed the field";
    // Field 20 is current and in view at the bottom, so going to the top leaves it far outside.
    bar->setValue(0);
    QApplication::processEvents();
    const std::int32_t up = form.pane->currentField;
    EXPECT_LT(up, 20);
    EXPECT_TRUE(fullyVisible(up));
    EXPECT_FALSE(fullyVisible(up + 1));
    // A field in view keeps the focus.
    bar->setValue(10);
    // Ten units down move the page up a little. The last field wholly in view then lies further
    // from the lower edge and has no reason to lose the focus.
    QApplication::processEvents();
    EXPECT_EQ(form.pane->currentField, up);
}

TEST(PaneFocus, ThePageGoesToTheClipboardAtItsOwnSizeWhateverTheZoom) {
    // An A4 page whose only drawing is a black rectangle ending at 30 by 20 mm. The lower right
    // corner stays empty and can show the background of the copy.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\" height=\"297mm\" "
                            "viewBox=\"0 0 210 297\"><rect x=\"10\" y=\"10\" width=\"20\" height=\"10\" "
                            "fill=\"#000000\"/></svg>";
    QClipboard* clipboard = QGuiApplication::clipboard();
    {
        // A page without picture leaves the clipboard as it was.
        PaneEnvironment env;
        FormOnScreen form(env, kPlainPage);
        clipboard->setText(QStringLiteral("kvar"));
        // The request counts as answered even though there was nothing to copy.
        EXPECT_EQ(form.send(10046), 1);
        EXPECT_EQ(clipboard->text(), QStringLiteral("kvar"));
    }
    PaneEnvironment env;
    env.writeFile("990000.rgb", svg);
    // The page is set up at zoom 1.5 in both directions, so a copy taken at the window's zoom
    // would be half as large again as expected.
    FormOnScreen form(env, kPlainPage, [](FormOnScreen& f) {
        f.pane->setUp(f.values, FormOnScreen::kPage, 1, 0, 1.5f, 1.5f, &f.modified, 1, 1);
    });
    ASSERT_TRUE(form.shown);
    ASSERT_TRUE(form.pane->picturePresent());
    const zDisplay& screen = form.pane->screenDisplay();
    // Millimetres times the screen's pixels per millimetre, cut to whole pixels. At 4 pixels per
    // millimetre the page is 840 by 1188; at the window's zoom of 1.5 it would be 1260 by 1782 and
    // the size check would fail.
    const auto w =
        static_cast<int>(210 * static_cast<float>(screen.resX()) / static_cast<float>(screen.sizeMmX()));
    const auto h =
        static_cast<int>(297 * static_cast<float>(screen.resY()) / static_cast<float>(screen.sizeMmY()));
    // Kept for comparison: the copy is made at another zoom than the window's, and afterwards
    // zoom, current field and live control all have to be there as before.
    const std::int32_t fieldBefore = form.pane->currentField;
    EXPECT_EQ(form.send(10046), 1);
    const QImage copied = clipboard->image();
    EXPECT_EQ(copied.size(), QSize(w, h)) << "the page at zoom 1";
    // Three pixels in from the corner is far from the rectangle, so this reads the bare
    // background. An image left transparent or black there would not compare equal to white.
    EXPECT_EQ(copied.pixelColor(w - 3, h - 3), QColor(Qt::white)) << "on white";
    EXPECT_FLOAT_EQ(form.pane->zoomX, 1.5f) << "the window shows the page at its zoom as before";
    EXPECT_EQ(form.pane->currentField, fieldBefore);
    EXPECT_NE(form.live(), nullptr) << "and its field's control again";
}
