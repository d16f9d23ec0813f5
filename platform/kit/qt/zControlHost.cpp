/*
 * Builds a window's controls from a layout and then links them to the program's data and button
 * handlers. buildControls creates, places, groups and names the widgets on the surface. The bind
 * methods look controls up by id, so they come after building; they attach storage and show it at
 * once. showData and storeData later move values between storage and widgets. Clicks go through
 * buttonPressed, which tries the help topic for the help button and otherwise runs the handler
 * registered for the id.
 */
#include "platform/kit/qt/zControlHost.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/kit/qt/zEditControls.h"
#include "platform/kit/qt/zHelpTopic.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/kit/qt/zStaticControls.h"
#include "platform/kit/qt/zTable.h"
#include "platform/rw/cp1252.h"
#include "platform/services/CServices.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <algorithm>
#include <string>

namespace {

// Controls that show no text of their own, which a person knows by the label beside them.
bool showsOwnText(const zControlLayout& entry) {
    switch (entry.kind) {
    case zControlKind::PushButton:
    case zControlKind::DefPushButton:
    case zControlKind::BitmapButton:
    case zControlKind::CheckBox:
    case zControlKind::RadioButton:
        // A button or check box with an empty caption gets its name from a label instead.
        return !entry.text.empty();
    case zControlKind::GroupBox:
    case zControlKind::Panel:
    case zControlKind::StaticText:
    case zControlKind::Icon:
    case zControlKind::PicturePane:
    case zControlKind::TabControl:
        return true;
    default:
        return false;
    }
}

// A control's name for the screen reader: its label's text as shown, on one line.
QString accessibleNameOf(const QString& label) {
    return withoutMnemonics(label).simplified();
}

} // namespace

zControlHost::zControlHost(QWidget* surface) : surface_(surface) {}

zControlHost::~zControlHost() = default;

// Makes the widget without placing it. Push buttons, check boxes and radio buttons pass the
// surface to Qt as their parent, which then deletes them.
zControl* zControlHost::createControl(const zControlLayout& layout) {
    switch (layout.kind) {
    case zControlKind::PushButton:
    case zControlKind::DefPushButton:
    case zControlKind::BitmapButton:
        return new zPushButton(surface_, layout);
    case zControlKind::CheckBox:
        return new zCheckBox(surface_, layout);
    case zControlKind::RadioButton:
        return new zRadioButton(surface_, layout);
    case zControlKind::GroupBox:
    case zControlKind::Panel:
        return new zGroupBox(surface_, layout);
    case zControlKind::StaticText:
        return new zStaticText(surface_, layout);
    case zControlKind::Icon:
    case zControlKind::PicturePane:
        return new zPicturePane(surface_, layout);
    case zControlKind::Edit:
        return new zStringEdit(surface_, layout);
    case zControlKind::NumberEdit:
        return new zDoubleEdit(surface_, layout);
    case zControlKind::MultiLineEdit:
        return new zEditBox(surface_, layout);
    case zControlKind::DropDownList:
    case zControlKind::DropDown:
        return new zComboBox(surface_, layout);
    case zControlKind::ListBox:
        return new zListBox(surface_, layout);
    case zControlKind::Tree:
        return new zTreeCtrl(surface_, layout);
    case zControlKind::TabControl:
        return new zTabCtrl(surface_, layout);
    case zControlKind::Table:
        return new zTable(surface_, layout);
    case zControlKind::UpDown:
        return new zUpDown(surface_, layout);
    }
    // Only a kind with no case above comes here; static text stands in, so buildControls needs no
    // null check.
    return new zStaticText(surface_, layout);
}

void zControlHost::buildControls(const zDialogLayout& layout) {
    resourceId_ = layout.id;
    helpTopic_ = layout.helpTopic;
    for (const zControlLayout& entry : layout.controls) {
        const bool button = entry.kind == zControlKind::PushButton ||
                            entry.kind == zControlKind::DefPushButton ||
                            entry.kind == zControlKind::BitmapButton;
        if (button && entry.id > 0 &&
            withoutMnemonics(QString::fromUtf8(
                entry.text.data(), static_cast<qsizetype>(entry.text.size()))) == QStringLiteral("Hjälp")) {
            helpButton_ = entry.id;
            break;
        }
    }
    // The font comes first because the dialog units are measured from it, and toPixels below
    // depends on them. A control's own font does not change the units that place it.
    const QFont font = layout.font.isSet() ? zDialogFont(layout.font) : zDefaultDialogFont();
    surface_->setFont(font);
    units_ = zDialogUnits::of(font);

    zRadioGroup* group = nullptr;
    const zControl* previous = nullptr;
    std::vector<QWidget*> tabStops;
    const std::size_t first = controls_.size();
    for (const zControlLayout& entry : layout.controls) {
        zControl* control = createControl(entry);
        QWidget* w = control->widget();
        if (entry.font.isSet()) {
            w->setFont(zDialogFont(entry.font));
        }
        control->setText(utf8ToCp1252(entry.text));
        if (auto* edit = dynamic_cast<zFormattedEdit*>(control)) {
            edit->setPicture(utf8ToCp1252(entry.picture));
        } else if (auto* box = dynamic_cast<zEditBox*>(control)) {
            box->setTextLimit(entry.limit);
        }

        QRect box = units_.toPixels(entry.x, entry.y, entry.cx, entry.cy);
        if (control->kindNumber() == zControl::ComboBoxKind) {
            // The layout's height includes the open list; the box itself is one line high, as high
            // as an edit of the layout's rows (12 units) at most, and the list shows six entries.
            box.setHeight(std::min(w->sizeHint().height(), units_.toPixels(0, 0, 0, 12).height()));
        } else if ((entry.kind == zControlKind::Icon || entry.kind == zControlKind::PicturePane) &&
                   (entry.cx == 0 || entry.cy == 0)) {
            // One missing measure replaces both: an icon of 20 by 0 units becomes 32 by 32 pixels,
            // with its position unchanged.
            box.setSize({32, 32});
        }
        w->setGeometry(box);

        if (!control->takesFocus()) {
            w->setFocusPolicy(Qt::NoFocus);
        } else {
            // Without the tab-stop style the control can still be focused by a click, but Tab
            // passes it by.
            w->setFocusPolicy((entry.style & zStyle::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
        }
        if (entry.kind == zControlKind::GroupBox || entry.kind == zControlKind::Panel) {
            // A frame drawn around other controls stays behind them, whatever its place in the order.
            w->lower();
        }
        if (entry.style & zStyle::Disabled) {
            w->setEnabled(false);
        }
        if (entry.style & zStyle::Hidden) {
            w->setHidden(true);
        }
        if (auto* radio = dynamic_cast<zRadioButton*>(control)) {
            // A radio button joins the current group only if the control just before it is a radio
            // button and it has no Group style itself. Radio, radio, static, radio thus makes two
            // groups: the first two buttons, then the last.
            const bool continues =
                group && previous && previous->isRadioButton() && !(entry.style & zStyle::Group);
            if (!continues) {
                radioGroups_.push_back(std::make_unique<zRadioGroup>());
                group = radioGroups_.back().get();
            }
            group->add(radio);
        }
        // Must run before the control is appended: the list size minus first is then this entry's
        // layout index. With first 2 and four controls in the list, the entry has index 2.
        nameControl(layout, first, controls_.size() - first, control);
        if ((entry.style & zStyle::TabStop) && control->takesFocus()) {
            tabStops.push_back(w);
        }
        controls_.push_back(control);
        hookButton(control);
        previous = control;
    }
    for (std::size_t i = 1; i < tabStops.size(); ++i) {
        QWidget::setTabOrder(tabStops[i - 1], tabStops[i]);
    }
}

// Gives a control without text of its own its label's text as accessible name, and ties the label
// to it where possible. The control itself is not yet in controls_, so only earlier entries can be
// looked up there.
void zControlHost::nameControl(const zDialogLayout& layout, std::size_t first, std::size_t index,
                               zControl* control) {
    // A control with a text of its own (a button, a box, a static text) is named by the text it
    // shows now, which the program may change after the layout (Qt reads it at each request).
    if (showsOwnText(layout.controls[index])) {
        return;
    }
    int labelIndex = -1;
    const std::string label = controlLabel(layout, index, &labelIndex);
    QWidget* w = control->widget();
    // A label later in the layout has no widget yet; its text still serves as the name, but it
    // cannot be tied.
    if (labelIndex >= 0 && static_cast<std::size_t>(labelIndex) < index) {
        auto* text = dynamic_cast<zStaticText*>(controls_[first + static_cast<std::size_t>(labelIndex)]);
        if (text && !text->buddy()) {
            text->labelFor(w);
        }
    }
    w->setAccessibleName(
        accessibleNameOf(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()))));
    // The line inside an editable combo box is a widget of its own and needs the name too.
    if (auto* combo = dynamic_cast<QComboBox*>(w); combo && combo->lineEdit()) {
        combo->lineEdit()->setAccessibleName(w->accessibleName());
    }
}

void zControlHost::hookButton(zControl* control) {
    if (auto* button = dynamic_cast<QAbstractButton*>(control->widget())) {
        // The id is read at the click, so a later setId counts. The connection ends with the
        // button, but the host must still exist whenever a click arrives.
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [this, control] { buttonPressed(control->id()); });
    }
}

// Takes in a control made elsewhere: its clicks and data go through the host, but it gets no
// place, label or radio group here.
void zControlHost::addControl(zControl* control) {
    controls_.push_back(control);
    hookButton(control);
}

// With duplicate ids the first control in the list is found, and the later ones cannot be reached
// by id.
zControl* zControlHost::control(int id) const {
    for (zControl* c : controls_) {
        if (c->id() == id) {
            return c;
        }
    }
    return nullptr;
}

zControl* zControlHost::controlNamed(const std::string& name) const {
    for (zControl* c : controls_) {
        // Controls without a name hold an empty one, so an empty search must find nothing.
        if (!name.empty() && c->name() == name) {
            return c;
        }
    }
    return nullptr;
}

zControl* zControlHost::controlOf(QWidget* widget) const {
    // The widget's nearest control may belong to another host, so it counts only when it is in
    // this list.
    zControl* control = zControlOf(widget);
    for (zControl* c : controls_) {
        if (c == control) {
            return c;
        }
    }
    return nullptr;
}

zRadioGroup* zControlHost::radioGroupOf(int id) const {
    // Casting a null pointer gives null, so an unknown id and a control of another kind both give
    // no group. Any button's id leads to its whole group.
    auto* radio = dynamic_cast<zRadioButton*>(control(id));
    return radio ? radio->group() : nullptr;
}

void zControlHost::reportMissing(const char* operation, int id) const {
    const std::string text = std::string(operation) + ": dialog " + std::to_string(resourceId_) +
                             " saknar kontroll " + std::to_string(id) + " av rätt slag.";
    services().messageBox(utf8ToCp1252(text), toRWCString(QCoreApplication::applicationName()),
                          MB_OK | MB_ICONERROR);
}

// Accepts string edits, multi-line edits and combo boxes whose text can be typed. A picture is set
// before the load, so the first text shown already meets it; a null picture leaves the layout's in
// place.
bool zControlHost::bindText(int id, RWCString* storage, const RWCString& picture) {
    zControl* c = control(id);
    if (auto* edit = dynamic_cast<zStringEdit*>(c)) {
        if (!picture.isNull()) {
            edit->setPicture(picture);
        }
        edit->setStorage(storage);
    } else if (auto* box = dynamic_cast<zEditBox*>(c)) {
        box->setStorage(storage);
    } else if (auto* combo = dynamic_cast<zComboBox*>(c); combo && combo->isEditable()) {
        combo->setStorage(storage);
    } else {
        reportMissing("bindText", id);
        return false;
    }
    c->load();
    return true;
}

bool zControlHost::bindNumber(int id, double* storage, const RWCString& picture) {
    auto* edit = dynamic_cast<zDoubleEdit*>(control(id));
    if (!edit) {
        reportMissing("bindNumber", id);
        return false;
    }
    if (!picture.isNull()) {
        edit->setPicture(picture);
    }
    edit->setStorage(storage);
    edit->load();
    return true;
}

// The box keeps the pointer and storeData writes through it, so the integer must live as long as
// the binding.
bool zControlHost::bindCheck(int id, int* storage) {
    auto* box = dynamic_cast<zCheckBox*>(control(id));
    if (!box) {
        reportMissing("bindCheck", id);
        return false;
    }
    box->setStorage(storage);
    box->load();
    return true;
}

bool zControlHost::bindRadioGroup(int id, int* storage) {
    zRadioGroup* group = radioGroupOf(id);
    if (!group) {
        reportMissing("bindRadioGroup", id);
        return false;
    }
    group->setStorage(storage);
    group->load();
    return true;
}

bool zControlHost::bindChoice(int id, RWCString* storage) {
    zControl* c = control(id);
    if (auto* combo = dynamic_cast<zComboBox*>(c)) {
        combo->setStorage(storage);
    } else if (auto* list = dynamic_cast<zListBox*>(c)) {
        list->setStorage(storage);
    } else {
        reportMissing("bindChoice", id);
        return false;
    }
    c->load();
    return true;
}

void zControlHost::showData() {
    for (zControl* c : controls_) {
        c->load();
    }
}

bool zControlHost::storeData() {
    for (zControl* c : controls_) {
        // The first content that does not fit ends the loop. Controls before it have already
        // written their storage and are not set back. validate is called here for its selection,
        // and its answer is not used.
        if (c->hasStorage() && !c->store()) {
            c->widget()->setFocus(Qt::OtherFocusReason);
            c->validate();
            return false;
        }
    }
    return true;
}

void zControlHost::onButton(int id, std::function<int(int)> handler) {
    handlers_[id] = std::move(handler);
}

void zControlHost::buttonPressed(int id) {
    // The help button reaches its handler only when no topic could be shown.
    if (id == helpButton_ && showHelpTopic()) {
        return;
    }
    runButtonHandler(id);
}

bool zControlHost::showHelpTopic() const {
    return zHelpTopic::show(helpTopic_);
}

int zControlHost::runButtonHandler(int id) {
    const auto it = handlers_.find(id);
    // An empty function counts as no handler; both answer 0, which a handler may also return.
    return it != handlers_.end() && it->second ? it->second(id) : 0;
}
