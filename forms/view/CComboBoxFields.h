#pragma once
// The combo boxes of a page: a drop-down list (CComboBoxField) and a drop-down with an edit part
// (CComboBoxFullField), both bound to a text. The form gives their choices afresh each time the
// field is entered (process code 0x400 with an empty list to fill), so a list that depends on other
// fields is always current. Choosing an entry commits at once; an editable combo keeps a typed
// text that is not among its choices.

#include "forms/view/CFieldControl.h"

#include "platform/kit/qt/zListControls.h"
#include "platform/rw/RWCStringList.h"

#include <memory>

// The choices the form appends to: texts the list owns and deletes with itself.
class ChoiceList : public RWCStringDlist {
public:
    ChoiceList() = default;
    ChoiceList(const ChoiceList&) = delete;
    ChoiceList& operator=(const ChoiceList&) = delete;
    ~ChoiceList() { clearAndDestroy(); }
};

class CComboBoxField : public zComboBox, public CFieldControl {
public:
    // `options.sorted` sorts the list. The box is the control with its drop-down list of six lines
    // (the field's height six times): the control takes the top line, the list shows six entries.
    CComboBoxField(QWidget* parent, const CFieldControlOptions& options);
    ~CComboBoxField() override;

    zControl& control() override { return *this; }
    void bind(const CFieldValueRef& value) override;
    // Fills the choices first when none are held; when the chosen text is not the bound text any
    // more: stores it, reports code 0 and sets the modified flag.
    std::int32_t commit() override;
    // Selects the entry that is the bound text (an empty text: the first empty entry).
    void load() override;
    // Combo boxes take any length.
    void setTextLimit(std::int32_t limit) override { static_cast<void>(limit); }
    void undoEdit() override;
    void selectWholeText() override;

    // Asks the form for the choices and shows them, the bound text chosen. Without an event
    // handler there are none and the box stays as it is.
    void fillChoices();
    // The choices held (none until the form gave some).
    const ChoiceList* choices() const { return choices_.get(); }
    RWCString* boundText() const { return bound_; }

protected:
    CComboBoxField(QWidget* parent, const CFieldControlOptions& options, zControlKind kind);

    void freeChoices() { choices_.reset(); }
    // Chooses the entry that is the text, or failing that the first that begins with it.
    int chooseText(const RWCString& text);
    // The value a commit compares with the bound text it held before, once the window's text is
    // stored: the chosen text.
    virtual RWCString storedText();
    // The user chose an entry.
    virtual void onSelectionChange(int index);

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    RWCString* bound_;
    std::int32_t changed_ = 0;
    std::unique_ptr<ChoiceList> choices_;
    // A commit runs for the choice the user is making.
    bool choosing_ = false;
};

class CComboBoxFullField : public CComboBoxField {
public:
    CComboBoxFullField(QWidget* parent, const CFieldControlOptions& options);

    // Shows the bound text in the edit part, whether or not it is among the choices.
    void load() override;
    // The edit part takes at most the field's length, as a text field does.
    void setTextLimit(std::int32_t limit) override;

protected:
    // The text of an entry the user chose from the list, or else the typed text, becomes the value.
    RWCString storedText() override;
    void onSelectionChange(int index) override;

private:
    // The entry the user chose from the list since the last load or typing; -1 for none.
    int chosen_ = -1;
};
