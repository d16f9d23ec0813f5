/*
 * Lets the user drag the tree's right edge to a new width. A left press in the strip sets drag_,
 * which freezes the cursor and makes the strip's lines dotted, and the release writes the width to
 * the settings. The tree does not resize itself: it posts a message to the main window, so
 * widthKey must be set before a drag ends.
 */
#include "forms/view/CTreeCtrl.h"

#include "core/CRegistry.h"
#include "forms/model/CMainWindowRequests.h"
#include "platform/kit/qt/QtText.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

// The least width a drag leaves the tree: enough to find the strip again.
constexpr int kNarrowestTree = 20;

zControlLayout treeLayout(std::int32_t id) {
    zControlLayout layout;
    layout.kind = zControlKind::Tree;
    layout.id = id;
    layout.style = zStyle::TabStop;
    return layout;
}

int widestTree(const QWidget& tree) {
    const QScreen* screen = tree.screen() ? tree.screen() : QGuiApplication::primaryScreen();
    // Never below kNarrowestTree, even without a screen, so the limits passed to std::clamp stay
    // in order.
    return std::max(kNarrowestTree, screen ? screen->geometry().width() : kNarrowestTree);
}

} // namespace

CTreeItem::CTreeItem(const RWCString& text, std::int32_t firstValue, std::int32_t secondValue,
                     std::int32_t imageIndex, std::int32_t selectedImageIndex)
    : QTreeWidgetItem(QStringList(toQString(text))), first(firstValue), second(secondValue),
      image(imageIndex), selectedImage(selectedImageIndex) {}

CTreeCtrl::CTreeCtrl(QWidget* parent, const zRect& placement, std::int32_t id)
    : zTreeCtrl(parent, treeLayout(id)) {
    // The kit's tree style 3: lines and buttons at the items.
    setRootIsDecorated(true);
    header()->hide();
    if (!placement.isEmpty()) {
        setGeometry(placement.left, placement.top, placement.width(), placement.height());
    }
    // The mouse events come from the viewport, and the cursor has to change over the strip with no
    // button held.
    viewport()->setMouseTracking(true);
}

bool CTreeCtrl::inSplitter(const QPoint& point) const {
    const int width = viewport()->width();
    // In a viewport 200 wide, x from 196 to 200 counts as the strip.
    return point.x() >= width - 4 && point.x() <= width && point.y() >= 0 &&
           point.y() <= viewport()->height();
}

void CTreeCtrl::mouseMoveEvent(QMouseEvent* event) {
    // During a drag the cursor keeps its shape although the pointer leaves the strip.
    if (drag_ == 0) {
        viewport()->setCursor(inSplitter(event->position().toPoint()) ? Qt::SizeHorCursor : Qt::ArrowCursor);
    }
    zTreeCtrl::mouseMoveEvent(event);
}

void CTreeCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // A press outside the strip also clears the flag, so a drag starts only from the strip.
        drag_ = inSplitter(event->position().toPoint()) ? 1 : 0;
        if (drag_ != 0) {
            viewport()->update();
        }
    }
    zTreeCtrl::mousePressEvent(event);
}

void CTreeCtrl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (drag_ != 0) {
            // The pointer may have been released anywhere on the screen, left of the window too.
            const int x = viewport()->mapTo(this, event->position().toPoint()).x();
            // The position is in the tree's own coordinates, as the width is. A release at x = -50
            // stores 20, and one beyond the screen's width stores that width.
            CRegistry().writeInt(widthKey, std::clamp(x, kNarrowestTree, widestTree(*this)));
            if (CMainWindowRequests* main = mainWindowRequests()) {
                main->postMessage(kMessageRebuildFormWindow, 0, 0);
            }
        }
        // Each left release ends the drag state, and the repaint brings the solid lines back.
        drag_ = 0;
        viewport()->update();
        viewport()->setCursor(Qt::ArrowCursor);
    }
    zTreeCtrl::mouseReleaseEvent(event);
}

void CTreeCtrl::paintEvent(QPaintEvent* event) {
    // The base class paints first; otherwise the items would cover the strip's lines.
    zTreeCtrl::paintEvent(event);
    QPainter painter(viewport());
    const int width = viewport()->width();
    const int height = viewport()->height();
    const Qt::PenStyle style = drag_ != 0 ? Qt::DotLine : Qt::SolidLine;
    const struct {
        int x;
        int grey;
    } lines[] = {{width - 4, 192}, {width - 3, 128}, {width - 2, 128}, {width - 1, 128}, {width, 64}};
    for (const auto& line : lines) {
        painter.setPen(QPen(QColor(line.grey, line.grey, line.grey), 0, style));
        painter.drawLine(line.x, 0, line.x, height);
    }
}
