#pragma once
// The memo field of a page and of dialogs: a bordered multi-line edit bound to a text, in which
// Enter starts a new line. It reports a change only when the user has typed in it.

#include "forms/view/CFieldControl.h"

#include "platform/kit/qt/zEditControls.h"

class CMemoField : public zEditBox, public CFieldControl {
public:
    // The page pane's control: binds the text and shows it at once.
    CMemoField(QWidget* parent, const CFieldControlOptions& options);
    // A control of a dialog's layout: binds the text and shows it at once; no event handler and no
    // targets.
    CMemoField(QWidget* parent, const zControlLayout& layout, RWCString* binding);

    zControl& control() override { return *this; }
    void bind(const CFieldValueRef& value) override;
    // When the user has typed since the last commit: stores the text, reports code 0 and sets
    // the modified flag.
    std::int32_t commit() override;
    void load() override { zEditBox::load(); }
    void setTextLimit(std::int32_t limit) override { zEditBox::setTextLimit(limit); }
    void undoEdit() override { undo(); }
    void selectWholeText() override { selectAll(); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    // Leaving the memo stores its text without reporting; the report comes with the pane's commit.
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
