/*
 * Joins Qt's buttons to the kit's control interface and carries their state to and from bound
 * integers. A check box reads and writes its own integer, while radio buttons hand load and store
 * to their group, which holds one integer for them together. A control without a bound integer
 * loads nothing, and its store still answers true.
 */
#include "platform/kit/qt/zButtonControls.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zAccessible.h"

zPushButton::zPushButton(QWidget* parent, const zControlLayout& layout)
    : QPushButton(parent), zControl(layout), bitmap_(layout.bitmap) {
    // The dialogs decide what Enter presses; Qt's own default-button rules stay out of it.
    setAutoDefault(false);
    setDefault(layout.kind == zControlKind::DefPushButton);
}

RWCString zPushButton::text() const {
    return toRWCString(QPushButton::text());
}

void zPushButton::setText(const RWCString& text) {
    QPushButton::setText(toQString(text));
}

zCheckBox::zCheckBox(QWidget* parent, const zControlLayout& layout) : QCheckBox(parent), zControl(layout) {
    zInstallAccessibility();
}

RWCString zCheckBox::text() const {
    return toRWCString(QCheckBox::text());
}

void zCheckBox::setText(const RWCString& text) {
    QCheckBox::setText(toQString(text));
}

void zCheckBox::load() {
    if (storage_) {
        setChecked(*storage_ != 0);
    }
}

bool zCheckBox::store() {
    if (storage_) {
        *storage_ = isChecked() ? 1 : 0;
    }
    return true;
}

zRadioButton::zRadioButton(QWidget* parent, const zControlLayout& layout)
    : QRadioButton(parent), zControl(layout) {
    zInstallAccessibility();
}

RWCString zRadioButton::text() const {
    return toRWCString(QRadioButton::text());
}

void zRadioButton::setText(const RWCString& text) {
    QRadioButton::setText(toQString(text));
}

void zRadioButton::setCheckState(int state) {
    // Qt ignores unchecking the checked button of an exclusive group, so clearing it goes through
    // the group.
    if (group_ && state == 0 && isChecked()) {
        group_->choose(0);
    } else {
        setChecked(state != 0);
    }
}

bool zRadioButton::hasStorage() const {
    return group_ && group_->storage();
}

void zRadioButton::load() {
    // The group loads once for all its buttons, from its first.
    if (group_ && group_->buttons().front() == this) {
        group_->load();
    }
}

bool zRadioButton::store() {
    // Each button of a bound group claims storage, so the first alone writes the shared integer;
    // the others just answer true.
    if (group_ && group_->buttons().front() == this) {
        group_->store();
    }
    return true;
}

void zRadioGroup::add(zRadioButton* button) {
    // The button needs this back pointer for its load, store and clearing; the group does not own
    // the button.
    button->group_ = this;
    buttons_.push_back(button);
    group_.addButton(button);
}

int zRadioGroup::chosenId() const {
    for (zRadioButton* button : buttons_) {
        if (button->isChecked()) {
            return button->id();
        }
    }
    return 0;
}

void zRadioGroup::choose(int id) {
    // An exclusive group cannot be emptied by unchecking its button.
    group_.setExclusive(false);
    for (zRadioButton* button : buttons_) {
        // With ids 10, 11 and 12, choosing 11 checks the second button and choosing 0 clears all
        // three.
        button->setChecked(button->id() == id);
    }
    group_.setExclusive(true);
}

void zRadioGroup::load() {
    if (storage_) {
        choose(*storage_);
    }
}

void zRadioGroup::store() {
    if (storage_) {
        *storage_ = chosenId();
    }
}
