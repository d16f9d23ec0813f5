/*
 * Builds the simple dialog controls from a layout record, each being a Qt widget and a zControl at
 * once. The constructors turn style bits into alignment and frames. Static text passes through
 * display, which keeps the given string and chooses what the label shows; the up-down arrows pass
 * each single step to a handler.
 */
#include "platform/kit/qt/zStaticControls.h"

#include "platform/kit/qt/QtText.h"

namespace {

Qt::Alignment staticAlignment(std::uint32_t style) {
    // The right bit is tested first, so it wins when both bits are set.
    if (style & zStyle::AlignRight) {
        return Qt::AlignRight | Qt::AlignTop;
    }
    if (style & zStyle::AlignCenter) {
        return Qt::AlignHCenter | Qt::AlignTop;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

} // namespace

zStaticText::zStaticText(QWidget* parent, const zControlLayout& layout) : QLabel(parent), zControl(layout) {
    setAlignment(staticAlignment(layout.style));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    if (layout.style & zStyle::Border) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
}

RWCString zStaticText::text() const {
    return toRWCString(source_);
}

void zStaticText::setText(const RWCString& text) {
    display(toQString(text));
}

void zStaticText::display(const QString& text) {
    // Kept apart from the label's own text, which may have lost its mnemonic marks; text() answers
    // from here. QLabel treats "&" as a mnemonic only when it has a buddy.
    source_ = text;
    QLabel::setText(buddy() ? text : withoutMnemonics(text));
}

void zStaticText::labelFor(QWidget* control) {
    // The buddy must be set first, since display chooses the shown form by it.
    setBuddy(control);
    display(source_);
}

zGroupBox::zGroupBox(QWidget* parent, const zControlLayout& layout) : QGroupBox(parent), zControl(layout) {
    // Decided once from the layout's text; a later setText leaves the frame as it is.
    setFlat(layout.kind == zControlKind::Panel && layout.text.empty());
}

RWCString zGroupBox::text() const {
    return toRWCString(title());
}

void zGroupBox::setText(const RWCString& text) {
    setTitle(toQString(text));
}

zPicturePane::zPicturePane(QWidget* parent, const zControlLayout& layout)
    : QLabel(parent), zControl(layout), bitmap_(layout.bitmap) {
    setAlignment(Qt::AlignCenter);
    if (layout.style & zStyle::Border) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }
}

zTreeCtrl::zTreeCtrl(QWidget* parent, const zControlLayout& layout) : QTreeWidget(parent), zControl(layout) {
    setHeaderHidden(true);
}

zTabCtrl::zTabCtrl(QWidget* parent, const zControlLayout& layout) : QTabBar(parent), zControl(layout) {}

zUpDown::zUpDown(QWidget* parent, const zControlLayout& layout)
    : QScrollBar(Qt::Vertical, parent), zControl(layout) {
    // The arrows step nothing of their own: the position stays in the middle of a range.
    setRange(0, 2);
    setValue(1);
    // A step to 0 or 2 is put back to 1. That emits the signal once more, but setting 1 again
    // changes nothing, so the recursion ends.
    connect(this, &QAbstractSlider::valueChanged, this, [this] { setValue(1); });
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (!handler_) {
            return;
        }
        if (action == QAbstractSlider::SliderSingleStepSub) {
            handler_(0);
        } else if (action == QAbstractSlider::SliderSingleStepAdd) {
            handler_(1);
        }
    });
}
