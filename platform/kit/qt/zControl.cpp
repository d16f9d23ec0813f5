/*
 * Answers what follows from a control's kind alone, and reaches its place and enabled state
 * through the widget that stands for it. The detailed kind is first folded into a coarse kind
 * number, on which the class name and the focus rule build. Numbers pass through text() and
 * setText(), so a control that overrides those gets number() and setNumber() with them.
 */
#include "platform/kit/qt/zControl.h"

#include "platform/kit/zPicture.h"

#include <QWidget>

#include <charconv>

int zControl::kindNumber() const {
    switch (kind_) {
    case zControlKind::PushButton:
    case zControlKind::DefPushButton:
    case zControlKind::BitmapButton:
    case zControlKind::CheckBox:
    case zControlKind::RadioButton:
    case zControlKind::GroupBox:
        return ButtonKind;
    case zControlKind::ListBox:
        return ListBoxKind;
    case zControlKind::Panel:
    case zControlKind::StaticText:
    case zControlKind::Icon:
    case zControlKind::PicturePane:
        return StaticKind;
    case zControlKind::Edit:
    case zControlKind::NumberEdit:
    case zControlKind::MultiLineEdit:
        return EditKind;
    case zControlKind::DropDownList:
    case zControlKind::DropDown:
        return ComboBoxKind;
    case zControlKind::UpDown:
        return ScrollBarKind;
    case zControlKind::Tree:
    case zControlKind::TabControl:
    case zControlKind::Table:
        break;
    }
    return OtherKind;
}

const char* zControl::ClassName() const {
    switch (kindNumber()) {
    case ButtonKind:
        return "Button";
    case ListBoxKind:
        return "ListBox";
    case ScrollBarKind:
        return "UpDown";
    case StaticKind:
        return "Static";
    case EditKind:
        return "Edit";
    case ComboBoxKind:
        return "ComboBox";
    default:
        break;
    }
    // Kinds without a number of their own, such as trees and tables, are told apart here by the
    // detailed kind.
    switch (kind_) {
    case zControlKind::Tree:
        return "TreeView";
    case zControlKind::TabControl:
        return "TabControl";
    default:
        return "Table";
    }
}

bool zControl::takesFocus() const {
    // A group box counts as a button by number, so it needs a test of its own.
    return kindNumber() != StaticKind && kind_ != zControlKind::GroupBox;
}

int zControl::x() const {
    return widget()->x();
}

int zControl::y() const {
    return widget()->y();
}

int zControl::width() const {
    return widget()->width();
}

int zControl::height() const {
    return widget()->height();
}

bool zControl::isEnabled() const {
    return widget()->isEnabled();
}

void zControl::setEnabled(bool enabled) {
    widget()->setEnabled(enabled);
}

double zControl::number() const {
    const RWCString plain = zPicture::plainNumberText(text());
    double value = 0.0;
    const std::string_view digits = plain.view();
    // Parsing stops at the first character that does not fit, and value stays 0 when no number is
    // found: a plain text "12x" gives 12, an empty one 0.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

void zControl::setNumber(double value) {
    setText(zPicture(RWCString("-###############.######")).formatNumber(value));
}

zControl* zControlOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* control = dynamic_cast<zControl*>(w)) {
            return control;
        }
        // Tested after the cast, so a window that is itself a control is still found, but the
        // search never goes on into the window's parent.
        if (w->isWindow()) {
            break;
        }
    }
    return nullptr;
}
