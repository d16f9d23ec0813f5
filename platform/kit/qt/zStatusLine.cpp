/*
 * Draws the status line and its progress item. The item holds its own value and text beside a
 * followed percentage, and shownValue and shownText choose between them by following_. Its setters
 * store first and then call repaint, which paints without waiting for the event loop, so progress
 * shows even while the caller is busy.
 */
#include "platform/kit/qt/zStatusLine.h"

#include "platform/kit/qt/QtColour.h"
#include "platform/kit/qt/QtText.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

// The bar in the desktop's colour of a chosen item: red would say that something failed.
zStatusItemProgBar::zStatusItemProgBar(int width, QWidget* parent)
    : QWidget(parent), width_(width), barColour_(colorRefOf(palette().color(QPalette::Highlight))) {
    setAccessibleName(QStringLiteral("Förlopp"));
}

void zStatusItemProgBar::follow(int percent) {
    // Only the first call of a run notes the hidden state; a later one would read the state that
    // follow itself has set.
    if (!following_) {
        following_ = true;
        hiddenBefore_ = isHidden();
    }
    followed_ = percent;
    setAccessibleDescription(shownText());
    // The base method is called by name because the override only records the wish while
    // following_ is set.
    QWidget::setVisible(true);
    repaint();
}

void zStatusItemProgBar::endFollowing() {
    if (!following_) {
        return;
    }
    // Cleared before the repaint, so that the item's own value and text are painted again.
    following_ = false;
    setAccessibleDescription(text_);
    QWidget::setVisible(!hiddenBefore_);
    repaint();
}

void zStatusItemProgBar::setVisible(bool visible) {
    if (following_) {
        hiddenBefore_ = !visible;
        return;
    }
    QWidget::setVisible(visible);
}

QString zStatusItemProgBar::shownText() const {
    if (!following_) {
        return text_;
    }
    // A negative percentage gives no text, and paintEvent clamps it to 0, so neither bar nor
    // number is drawn.
    return followed_ < 0 ? QString() : QString::number(followed_) + u'%';
}

void zStatusItemProgBar::setValue(int value) {
    value_ = value;
    repaint();
}

void zStatusItemProgBar::setText(const QString& text) {
    text_ = text;
    if (!following_) {
        setAccessibleDescription(text);
    }
    repaint();
}

void zStatusItemProgBar::setColour(std::uint32_t colour) {
    colour_ = colour;
    repaint();
}

void zStatusItemProgBar::setBarColour(std::uint32_t colour) {
    barColour_ = colour;
    repaint();
}

QSize zStatusItemProgBar::sizeHint() const {
    // Measures the item's own text, not the followed percentage, so following a window does not
    // alter the hint.
    return QSize(width_ + fontMetrics().horizontalAdvance(text_), fontMetrics().height() + 4);
}

void zStatusItemProgBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect().adjusted(0, 1, -1, -2);
    painter.fillRect(all, colourOfColorRef(colour_));
    const int shown = std::clamp(shownValue(), 0, 100);
    if (shown > 0) {
        QRect bar = all;
        // Whole-number division rounds down: a width of 169 at 50 gives 84 pixels.
        bar.setWidth(all.width() * shown / 100);
        painter.fillRect(bar, colourOfColorRef(barColour_));
    }
    if (const QString text = shownText(); !text.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(all, Qt::AlignCenter, text);
    }
}

zStatusLine::zStatusLine(QWidget* parent) : QStatusBar(parent), first_(new QLabel(this)) {
    first_->setAccessibleName(QStringLiteral("Statusrad"));
    first_->setTextFormat(Qt::PlainText);
    // The text may be longer than the line; the window keeps its width.
    first_->setMinimumWidth(1);
    first_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(first_, 1);
    setSizeGripEnabled(true);
}

void zStatusLine::setText(const RWCString& text) {
    first_->setText(toQString(text));
    first_->repaint();
}

RWCString zStatusLine::text() const {
    return toRWCString(first_->text());
}

zStatusItemProgBar* zStatusLine::createProgressItem(int width) {
    // The width counts only on the first call; later calls return the same item unchanged. The
    // status line is its parent and deletes it.
    if (!progress_) {
        progress_ = new zStatusItemProgBar(width, this);
        addPermanentWidget(progress_);
    }
    return progress_;
}
