#pragma once
// The number field of a page and of dialogs: an edit bound to a number that takes only what its
// picture allows, shows the number right-aligned while it is not edited and its zero text (empty,
// or "0,00" in a marked field) for zero, and asks the form for the other way of showing zero when
// the user types it.

#include "forms/view/CFieldControl.h"

#include "platform/kit/qt/zEditControls.h"

class CDoubleField : public zDoubleEdit, public CFieldControl {
public:
    // The page pane's control: `options.picture` is the field's picture, `options.length` its
    // display width and `options.mark` the field's mark. It shows the bound number at once.
    CDoubleField(QWidget* parent, const CFieldControlOptions& options);
    // A control of a dialog's layout: the display width is the picture's length, there is no
    // event handler, no target and no mark, and the window starts empty.
    CDoubleField(QWidget* parent, const zControlLayout& layout, double* binding, const RWCString& picture);

    zControl& control() override { return *this; }
    void bind(const CFieldValueRef& value) override;
    std::int32_t commit() override;
    void load() override;
    void setTextLimit(std::int32_t limit) override;
    void undoEdit() override { undo(); }
    void selectWholeText() override { selectAll(); }

    std::int32_t displayWidth() const { return displayWidth_; }
    std::int32_t mark() const { return mark_; }
    void setMark(std::int32_t mark) { mark_ = mark; }
    // A field of another length: its picture and display width.
    void setNumberPicture(const RWCString& picture, std::int32_t displayWidth);
    // The text shown for zero.
    RWCString zeroText() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Backspace or "." on a field that shows "0" (or "0,0") empties it.
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    double bound() const;
    void showText(const RWCString& text);
    void showForEditing();
    void showAligned();

    std::int32_t displayWidth_;
    std::int32_t mark_;
};
