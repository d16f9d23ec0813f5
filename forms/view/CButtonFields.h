#pragma once
// The buttons of a page: a push button whose caption is the field's text, and a picture button
// that shows the first image of a strip of six and raises a frame while the pointer is over it or
// it has the focus. A click reports a change of the field (code 0) and marks the document changed;
// a press the pane did not see (Space, a screen reader's press) is reported as the pane's click.

#include "forms/view/CFieldControl.h"

#include "platform/kit/qt/zBitmap.h"
#include "platform/kit/qt/zButtonControls.h"

#include <memory>

class CButtonField : public zPushButton, public CFieldControl {
public:
    // The caption is the bound text.
    CButtonField(QWidget* parent, const CFieldControlOptions& options);

    zControl& control() override { return *this; }
    void bind(const CFieldValueRef& value) override;
    std::int32_t commit() override { return 1; }
    // The caption becomes the bound text.
    void load() override;
    void setTextLimit(std::int32_t limit) override { static_cast<void>(limit); }

    // Reports the press (when a handler is set) as the pane reports a click, or what the pane left
    // of it, and marks the document changed, unless the button is still reporting an earlier
    // click. Answers 1.
    std::int32_t onClick(CPaneClick told = CPaneClick::None);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    RWCString* bound_;
};

class CBitmapButtonField : public zPushButton, public CFieldControl {
public:
    // The field's text names the picture, which the page pane loads and hands over (setPicture).
    CBitmapButtonField(QWidget* parent, const CFieldControlOptions& options);

    zControl& control() override { return *this; }
    void bind(const CFieldValueRef& value) override { static_cast<void>(value); }
    std::int32_t commit() override { return 1; }
    void load() override {}
    void setTextLimit(std::int32_t limit) override { static_cast<void>(limit); }

    // The strip of six images the button shows the first of; a picture held before is destroyed.
    void setPicture(std::unique_ptr<zBitmap> picture);
    const zBitmap* picture() const { return picture_.get(); }
    // One image of the strip: a sixth of its width and its full height; none without a picture.
    zDimension imageSize() const;
    bool highlighted() const { return highlighted_ != 0; }
    zColor faceColour() const { return face_; }

    // As the push button's; the release of a press the pane told keeps what the pane did.
    std::int32_t onClick(CPaneClick told = CPaneClick::None);
    // The pane has asked the controller about the click of the press that is still down: its
    // release reports no second click, and no change either when the controller answered it.
    void clickToldByPane(CPaneClick told) { paneClick_ = told; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The pointer inside the button's box, its right and bottom edge included, raises the frame.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setHighlighted(bool on);

    std::uint8_t highlighted_ = 0;
    // What the pane did with the click of the press still down.
    CPaneClick paneClick_ = CPaneClick::None;
    zColor face_;
    std::unique_ptr<zBitmap> picture_;
};
