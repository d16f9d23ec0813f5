#pragma once
// The single-line field controls of a page bound to a text: the text field (also of graphics
// fields), the date field, which completes and checks a typed date and keeps it without dashes,
// and the check box, an edit that holds "X" or nothing and toggles on a click.

#include "forms/view/CFieldControl.h"

#include "platform/kit/qt/zEditControls.h"

class CTextField : public zStringEdit, public CFieldControl {
public:
    // The page pane's control: the options' place, control number, text and targets. It shows
    // the bound text at once.
    CTextField(QWidget* parent, const CFieldControlOptions& options);
    // A control of a dialog's layout: no event handler and no targets; it only checks, shows and
    // stores its text.
    CTextField(QWidget* parent, const zControlLayout& layout, RWCString* binding = nullptr);

    zControl& control() override { return *this; }
    void bind(const CFieldValueRef& value) override;
    // When the window's text is not the bound text any more: stores it, reports code 0 (field
    // changed) and sets the modified flag.
    std::int32_t commit() override;
    void load() override;
    void setTextLimit(std::int32_t limit) override;
    void undoEdit() override { undo(); }
    void selectWholeText() override { selectAll(); }

protected:
    // The commit of a text field, which the date field and the check box end with.
    std::int32_t commitText();
    // Puts the text into the window whole, whatever the text limit.
    void showText(const RWCString& text);
    // The kit's validation: 1 when the text fits, else 0 with the offending characters selected.
    std::int32_t validation();

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

class CDateField : public CTextField {
public:
    // `options.length` is the record's length: a field of length 10 shows its date with dashes.
    CDateField(QWidget* parent, const CFieldControlOptions& options);

    std::int32_t fieldLength() const { return length_; }
    void setFieldLength(std::int32_t length) { length_ = length; }
    // Completes the typed date ("d" is today, a six-digit date gets its century); a text that is
    // no date is shown the user in a message and emptied. The value is kept without dashes.
    std::int32_t commit() override;

private:
    std::int32_t length_;
};

class CCheckBox : public CTextField {
public:
    CCheckBox(QWidget* parent, const CFieldControlOptions& options);

    // The text becomes "X" when it holds anything but blanks, else nothing, and is committed.
    std::int32_t commit() override;
    // Ticks an empty box and clears a ticked one, and commits: what a click or Space does.
    void toggle();
    bool isTicked() const;

protected:
    // A left press toggles the "X" and commits, after the owner has seen the press; other presses
    // only go to the owner.
    void mousePressEvent(QMouseEvent* event) override;
    // Space toggles the box as a click does; a typed letter still ticks it.
    void keyPressEvent(QKeyEvent* event) override;
};
