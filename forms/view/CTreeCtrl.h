#pragma once
// The navigation tree of a form window, with a splitter strip at its right edge (its four
// rightmost pixels) by which the user drags the tree wider or narrower; the new width is stored
// under the tree's width key and the main window rebuilds the form window with it. Its items
// carry what they stand for: a page key and a copy number.

#include "platform/kit/qt/zGeometry.h"
#include "platform/kit/qt/zStaticControls.h"

#include "platform/rw/RWCString.h"

#include <QTreeWidgetItem>

#include <cstdint>

class CTreeItem : public QTreeWidgetItem {
public:
    CTreeItem(const RWCString& text, std::int32_t first, std::int32_t second, std::int32_t image,
              std::int32_t selectedImage);

    // What the item stands for; the main window fills them, the form window compares them with
    // the page key and copy number it shows.
    std::int32_t first;
    std::int32_t second;
    std::int32_t image;
    std::int32_t selectedImage;
};

class CTreeCtrl : public zTreeCtrl {
public:
    CTreeCtrl(QWidget* parent, const zRect& placement, std::int32_t id);

    // The settings key under which the tree's width is stored (a path below the user's root, as
    // CRegistry takes it); the form window sets it.
    RWCString widthKey;
    bool dragging() const { return drag_ != 0; }
    // Whether a point of the client area (its coordinates) lies in the splitter strip, edges
    // included.
    bool inSplitter(const QPoint& point) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Ending a drag stores the new width and asks the main window (message 11013) to build the
    // form window again with it.
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint8_t drag_ = 0;
};

// The message that asks the main window to build the active form window again.
inline constexpr std::uint32_t kMessageRebuildFormWindow = 11013;
