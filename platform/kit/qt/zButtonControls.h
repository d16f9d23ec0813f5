#pragma once
// The kit's buttons: push buttons (plain, default and bitmap buttons), check boxes bound to an
// integer (1 ticked, 0 not) and radio buttons, whose group is bound to the id of its chosen button.

#include "platform/kit/qt/zControl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

class zPushButton : public QPushButton, public zControl {
    Q_OBJECT
public:
    zPushButton(QWidget* parent, const zControlLayout& layout);

    QWidget* widget() override { return this; }
    RWCString text() const override;
    void setText(const RWCString& text) override;
    // The bitmap resource a bitmap button shows; 0 for the others.
    int bitmap() const { return bitmap_; }

private:
    int bitmap_;
};

class zCheckBox : public QCheckBox, public zControl {
    Q_OBJECT
public:
    zCheckBox(QWidget* parent, const zControlLayout& layout);

    QWidget* widget() override { return this; }
    void setStorage(int* storage) { storage_ = storage; }
    RWCString text() const override;
    void setText(const RWCString& text) override;
    bool hasStorage() const override { return storage_ != nullptr; }
    void load() override;
    bool store() override;
    int checkState() const override { return isChecked() ? 1 : 0; }
    void setCheckState(int state) override { setChecked(state != 0); }

private:
    int* storage_ = nullptr;
};

class zRadioGroup;

class zRadioButton : public QRadioButton, public zControl {
    Q_OBJECT
public:
    zRadioButton(QWidget* parent, const zControlLayout& layout);

    QWidget* widget() override { return this; }
    zRadioGroup* group() const { return group_; }
    RWCString text() const override;
    void setText(const RWCString& text) override;
    int checkState() const override { return isChecked() ? 1 : 0; }
    void setCheckState(int state) override;
    bool hasStorage() const override;
    void load() override;
    bool store() override;

private:
    friend class zRadioGroup;
    zRadioGroup* group_ = nullptr;
};

// Radio buttons of which at most one is chosen, bound to the id of the chosen one (0 for none).
class zRadioGroup {
public:
    zRadioGroup() = default;
    zRadioGroup(const zRadioGroup&) = delete;
    zRadioGroup& operator=(const zRadioGroup&) = delete;

    void add(zRadioButton* button);
    const std::vector<zRadioButton*>& buttons() const { return buttons_; }
    void setStorage(int* storage) { storage_ = storage; }
    int* storage() const { return storage_; }
    // The id of the chosen button, 0 when none is chosen.
    int chosenId() const;
    // Chooses the button with the id; no button is chosen for any other id.
    void choose(int id);
    void load();
    void store();

private:
    QButtonGroup group_;
    std::vector<zRadioButton*> buttons_;
    int* storage_ = nullptr;
};
