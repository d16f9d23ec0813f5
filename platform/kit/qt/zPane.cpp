/*
 * Sends the pane's drawing to whichever display is on top of the stack. The first show or paint
 * prepares the screen display, and paintEvent then runs draw() between beginPaint and endPaint.
 * renderOn runs the same draw() on a borrowed display and calls prepareDisplay on both sides of
 * it, since the current display differs at each call. Scrolling copies the bars' values into the
 * screen display's origin.
 */
#include "platform/kit/qt/zPane.h"

#include "platform/kit/qt/QtColour.h"
#include "platform/kit/qt/zDeviceDisplays.h"

#include <QCursor>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

zPane::zPane(QWidget* parent, const zRect& placement, std::uint32_t style)
    : QAbstractScrollArea(parent), screen_(std::make_unique<zWidgetDisplay>(viewport())) {
    displays_.push_back(screen_.get());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy((style & zPANE_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((style & zPANE_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(true);
    if (!placement.isEmpty()) {
        setGeometry(placement.left, placement.top, placement.width(), placement.height());
    }
}

zPane::~zPane() = default;

void zPane::pushDisplay(zDisplay& display) {
    displays_.push_back(&display);
}

zDisplay* zPane::popDisplay() {
    // The bottom entry must stay, because display() calls back() on the stack unchecked: at depth
    // 2 the pushed display is returned, at depth 1 null.
    if (displays_.size() <= 1) {
        return nullptr;
    }
    zDisplay* popped = displays_.back();
    displays_.pop_back();
    return popped;
}

int zPane::draw(const zDrawEvt*) {
    return 0;
}

int zPane::prepareDisplay() {
    return 0;
}

int zPane::renderOn(zDisplay& display, const zRect&) {
    pushDisplay(display);
    prepareDisplay();
    draw(nullptr);
    popDisplay();
    // The display below is current again here, so an override can set up anew what it had fitted
    // to the borrowed one.
    prepareDisplay();
    return 0;
}

void zPane::invalidate(const zRect& rect, bool) {
    screen_->invalidate(rect, true);
}

void zPane::invalidateAll(bool) {
    viewport()->update();
}

void zPane::setBackgroundColor(zColor color) {
    QPalette palette = viewport()->palette();
    palette.setColor(viewport()->backgroundRole(), toQColor(color));
    viewport()->setPalette(palette);
}

zColor zPane::backgroundColor() const {
    return toZColor(viewport()->palette().color(viewport()->backgroundRole()));
}

void zPane::setScrollBarShown(Qt::Orientation orientation, bool shown) {
    const Qt::ScrollBarPolicy policy = shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (orientation == Qt::Horizontal) {
        setHorizontalScrollBarPolicy(policy);
    } else {
        setVerticalScrollBarPolicy(policy);
    }
}

zPoint zPane::cursorPosition() const {
    const QPoint p = viewport()->mapFromGlobal(QCursor::pos());
    return {p.x(), p.y()};
}

void zPane::ensurePrepared() {
    if (!prepared_) {
        // Set before the virtual call, so that a show or paint nested in it does not prepare
        // again. If another display is on top, the preparation is skipped here and renderOn makes
        // it after its pop.
        prepared_ = true;
        screen_->refreshIdentity();
        if (display() == screen_.get()) {
            prepareDisplay();
        }
    }
}

void zPane::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    ensurePrepared();
}

bool zPane::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) {
        screen_->refreshIdentity();
        if (display() == screen_.get()) {
            prepareDisplay();
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void zPane::paintEvent(QPaintEvent* event) {
    ensurePrepared();
    // While another display is current the pane is drawing there; the screen waits.
    if (display() != screen_.get()) {
        return;
    }
    QPainter painter(viewport());
    screen_->beginPaint(painter, event->rect());
    const zDrawEvt evt{screen_->paintRect()};
    draw(&evt);
    screen_->endPaint();
}

void zPane::scrollContentsBy(int dx, int dy) {
    // The origin comes from the bars' absolute values, not from adding up dx and dy, and is set
    // before the scroll so that the uncovered strip is painted at the new position.
    screen_->setOrigin({horizontalScrollBar()->value(), verticalScrollBar()->value()});
    viewport()->scroll(dx, dy);
}
