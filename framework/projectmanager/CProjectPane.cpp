/*
 * Shows a project tree as indented rows and lets the user select, collapse, move and delete its
 * items. Rows are laid out in unscaled units, and sx and sy turn these into pixels for drawing,
 * hit testing and scrolling. The screen's layout is cached, so a change to the tree, its texts or
 * its collapsed flags has to clear layoutValid_, as relayout does. Mouse events go to added
 * handlers or else to the pane's own methods, and many keys become commands. Callbacks may rebuild
 * the tree, and generation_ tells whether item pointers taken before them still hold.
 */
#include "framework/projectmanager/CProjectPane.h"

#include "core/FilesAndPaths.h"
#include "core/SwedishText.h"
#include "data/ui/CommandIds.h"
#include "platform/kit/qt/zBitmap.h"
#include "platform/kit/qt/zDeviceDisplays.h"
#include "platform/kit/qt/zDisplay.h"
#include "platform/kit/qt/zFont.h"
#include "platform/kit/qt/zPenBrush.h"
#include "platform/kit/qt/zResources.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/WinShell.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <map>

// Stands outside any namespace because Q_INIT_RESOURCE cannot be used inside one. The static local
// makes the registration run once, however often this is called.
void initProjectManagerResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(projectmanager);
        return true;
    }();
    static_cast<void>(done);
}

namespace {

constexpr zColor kBackground{255, 255, 232};
constexpr zColor kShadow{192, 192, 192};
constexpr zColor kSelectedFill{0, 255, 255};
// Both in unscaled pane units: the step to the right for each level of children, and the empty
// space below a row.
constexpr std::int32_t kIndent = 24;
constexpr std::int32_t kRowGap = 8;

// The cursors of the pane.
enum : std::int32_t {
    kCursorDrop = 12001,
    kCursorOverItem = 12002,
    kCursorNoDrop = 12003,
    kCursorArrow = 12004,
};

// Setting the lowest bit moves an even time one tick ahead (1000 becomes 1001, 1001 stays), which
// does not matter against a double-click interval and keeps the times in order.
std::uint32_t tickCount() {
    // 0 means "no click yet"; the clock never gives it back.
    return winGetTickCount() | 1U;
}

QImage iconImage(int id) {
    initProjectManagerResources();
    QSvgRenderer renderer(QStringLiteral(":/framework/projectmanager/icon%1.svg").arg(id));
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels. The fill also makes an icon that is missing or cannot be
    // read come out fully transparent.
    image.fill(Qt::transparent);
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    return image;
}

} // namespace

// The fonts and icons the pane draws with, for one resolution.
struct CProjectPaint {
    std::int32_t dpiY = 0;
    std::unique_ptr<zFont> bold;
    std::unique_ptr<zFont> italic;
    std::unique_ptr<zFont> normal;
    std::map<int, std::unique_ptr<zBitmap>> icons;

    // Renders an icon at its first use. The reference points to a bitmap owned by this struct, so
    // it lasts until paint() replaces the struct for another resolution.
    const zBitmap& icon(int id) {
        auto& slot = icons[id];
        if (!slot) {
            slot = std::make_unique<zBitmap>(iconImage(id));
        }
        return *slot;
    }
};

// ---------------------------------------------------------------------------------------------
// The pane.

CProjectPane::CProjectPane(QWidget* parent, float xScale, float yScale)
    : zPane(parent, {}, zPANE_HSCROLL | zPANE_VSCROLL), xScale_(xScale), yScale_(yScale) {
    setBackgroundColor(kBackground);
    setFocusPolicy(Qt::StrongFocus);
    // The tree is read by the name of the window it belongs to.
    setAccessibleName(QStringLiteral("Blanketthanteraren"));
    // Without tracking, Qt reports moves only while a button is held, and the cursor would not
    // change over an item.
    viewport()->setMouseTracking(true);
    // Sets the scroll bars' steps too.
    relayout();
    // Fills the table that handleCommand runs its requests through.
    unknownCommandHandlers_ =
        bindCommandHandlers(commandHandlers_, kitResources(), QStringLiteral("projects"), this,
                            {
                                KIT_HANDLER(CProjectPane, onToggleItem),
                                KIT_HANDLER(CProjectPane, onItemUp),
                                KIT_HANDLER(CProjectPane, onItemDown),
                                KIT_HANDLER(CProjectPane, onPageUp),
                                KIT_HANDLER(CProjectPane, onPageDown),
                                KIT_HANDLER(CProjectPane, onLineUp),
                                KIT_HANDLER(CProjectPane, onLineDown),
                                KIT_HANDLER(CProjectPane, onLineRight),
                                KIT_HANDLER(CProjectPane, onLineLeft),
                                KIT_HANDLER(CProjectPane, onPageLeft),
                                KIT_HANDLER(CProjectPane, onPageRight),
                                KIT_HANDLER(CProjectPane, onTop),
                                KIT_HANDLER(CProjectPane, onBottom),
                                KIT_HANDLER(CProjectPane, onIsProjectManager),
                            });
}

// Defined here, where CProjectPaint is a complete type, as destroying paint_ requires.
CProjectPane::~CProjectPane() = default;

// Rebuilds the rows from the tree's data and selects the root. The new generation number tells a
// method that is in the middle of a callback that its item pointers are gone.
void CProjectPane::buildDisplayTree() {
    ++generation_;
    layoutValid_ = false;
    // Cleared before the old items go. Otherwise a new root that happened to get the old item's
    // address would count as already selected, and selectItem would notify nobody.
    selected_ = nullptr;
    dragging_ = 0;
    tree_.buildDisplayTree();
    selectItem(tree_.root());
    relayout();
}

RWCString CProjectPane::getSelectedText() const {
    return isSelectable(selected_) ? selected_->text : RWCString();
}

void CProjectPane::notifySelection() {
    if (owner_) {
        RequestRecord request;
        request.id = cmd::kMarkeringenFlyttad;
        owner_(request);
    }
}

// Repaints one row. itemRect gives page pixels, so the scroll origin is taken off to get viewport
// pixels: a row at 500 with the origin at 300 is updated at 200. The extra pixel covers the right
// and bottom edges, which hitTest counts as part of the row. A null or hidden item has an empty
// box and repaints nothing.
void CProjectPane::redraw(const CProjectItem* item) {
    const zRect box = itemRect(item);
    if (!box.isEmpty()) {
        zRect device = box.moved(-display()->origin().x, -display()->origin().y);
        viewport()->update(device.left, device.top, device.width() + 1, device.height() + 1);
    }
}

// The old row is repainted, the pointer changed, and then the owner is told, so an owner that asks
// for the selected text gets the new one.
void CProjectPane::selectItem(CProjectItem* item) {
    if (item == selected_) {
        return;
    }
    redraw(selected_);
    selected_ = item;
    notifySelection();
    // Reads the member again instead of the argument, since the owner may have changed the
    // selection during the notification.
    redraw(selected_);
}

// Moves the selection among the visible rows: direction 1 goes up, anything else down, and a count
// of 0 means all the way. With five rows and index 3 selected, a count of 2 down gives min(4, 5) =
// 4, the last row.
void CProjectPane::moveSelection(int count, int direction) {
    if (!tree_.root()) {
        return;
    }
    if (!selected_) {
        selectItem(tree_.root());
    }
    const std::vector<CProjectItem*> items = visibleItems();
    auto at = std::find(items.begin(), items.end(), selected_);
    // A selected item that is not among the visible rows, such as one inside a collapsed branch,
    // counts as being at the first row.
    std::ptrdiff_t index = at == items.end() ? 0 : at - items.begin();
    const auto last = static_cast<std::ptrdiff_t>(items.size()) - 1;
    if (count == 0) {
        index = direction == 1 ? 0 : last;
    } else if (direction == 1) {
        index = std::max<std::ptrdiff_t>(0, index - count);
    } else {
        index = std::min(last, index + count);
    }
    selectItem(items[static_cast<std::size_t>(index)]);
    viewport()->update();
}

void CProjectPane::renameSelected(const RWCString& text) {
    if (isSelectable(selected_)) {
        // The row is invalidated twice, first with the box of the old text and then with the newly
        // measured one, so that a shorter text leaves no remains of the longer.
        redraw(selected_);
        selected_->text = text;
        layoutValid_ = false;
        redraw(selected_);
    }
}

// Removes the selected item and selects a neighbour. The ask flag both controls the question and
// is passed on to the tree's removal. False means that nothing was removed, either because the
// item cannot be selected or because the user declined.
bool CProjectPane::deleteSelected(bool ask) {
    if (!isSelectable(selected_) || !tree_.root()) {
        return false;
    }
    if (ask) {
        const RWCString question =
            "Vill du ta bort "_cp + selected_->text +
            "? Tänk på att den blankett du vill ta bort innehåller värden som har överförts till andra "
            "blanketter. De överförda värdena måste tas bort manuellt om du inte önskar ha dem kvar."_cp;
        if (services().messageBox(question, kBoxCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            return false;
        }
    }
    std::vector<CProjectItem*> items = visibleItems();
    auto at = std::find(items.begin(), items.end(), selected_);
    // The row above is noted before the removal, because the iterators into the old list are of no
    // use afterwards.
    CProjectItem* previous = at == items.begin() || at == items.end() ? tree_.root() : *(at - 1);
    CProjectItem* removed = selected_;
    // Cleared before the removal, so that code called back from it does not find a pointer to an
    // item that is being destroyed.
    selected_ = nullptr;
    const std::uint64_t generation = generation_;
    tree_.root()->remove(removed, ask, true);
    layoutValid_ = false;
    // The removal callback may have rebuilt the tree, which then has its own selection.
    if (generation == generation_) {
        items = visibleItems();
        auto prev = std::find(items.begin(), items.end(), previous);
        // The row after the noted one has moved up into the removed item's place. With rows A, B,
        // C, D, removing B notes A and selects C; removing D notes C, which has no row after it
        // and is selected itself.
        CProjectItem* next = prev != items.end() && prev + 1 != items.end() ? *(prev + 1) : previous;
        selectItem(next);
    }
    if (const CProjectRemovalCallback& removal = tree_.removalCallback()) {
        removal(RWCString());
    }
    relayout();
    return true;
}

// Does nothing for an item without children. The two methods it calls set flags and nothing more,
// so relayout is needed here to drop the cached layout and adjust the scroll bars.
void CProjectPane::toggleSelected() {
    if (!selected_ || selected_->children.empty()) {
        return;
    }
    if (selected_->collapsed) {
        expandSelected();
    } else {
        collapseSelected();
    }
    relayout();
}

// Marks the whole branch, not just the selected item. As expandSelected clears a single flag,
// opening the item again shows its children with their own branches still closed.
void CProjectPane::collapseSelected() {
    std::function<void(CProjectItem&)> collapse = [&](CProjectItem& item) {
        if (!item.children.empty()) {
            item.collapsed = 1;
        }
        for (const auto& child : item.children) {
            collapse(*child);
        }
    };
    if (selected_) {
        collapse(*selected_);
    }
}

void CProjectPane::expandSelected() {
    if (selected_) {
        selected_->collapsed = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Layout and drawing.

std::int32_t CProjectPane::sx(std::int32_t v) const {
    // Rounds to the nearest pixel: with a scale of 1.25, 24 gives 30 and 5 gives 6. Edges are
    // scaled one by one and widths are not, so two shapes that share a coordinate meet at the same
    // pixel.
    return static_cast<std::int32_t>(std::lround(static_cast<double>(v) * xScale_));
}

std::int32_t CProjectPane::sy(std::int32_t v) const {
    return static_cast<std::int32_t>(std::lround(static_cast<double>(v) * yScale_));
}

zRect CProjectPane::scaled(const zRect& box) const {
    return {sx(box.left), sy(box.top), sx(box.right), sy(box.bottom)};
}

// Gives the fonts and icons for the resolution of the current display and makes them anew when
// that changes, as it does when a printer's display is pushed and again when it is popped. The old
// set is destroyed then, so a reference from here must not be kept across a change of display.
CProjectPaint& CProjectPane::paint() {
    const std::int32_t dpi = display()->dpiY();
    if (!paint_ || paint_->dpiY != dpi) {
        paint_ = std::make_unique<CProjectPaint>();
        paint_->dpiY = dpi;
        auto fontOf = [&](const char* face, int tenths, int weight, bool italic) {
            zFontDesc desc;
            desc.face = face;
            // The scale is applied before the conversion to pixels: 120 with a yScale_ of 1.5 is
            // converted as 180.
            desc.height = -zFontFactory::printerPointsToPixels(
                static_cast<std::int32_t>(std::lround(tenths * static_cast<double>(yScale_))), dpi);
            desc.weight = weight;
            desc.italic = italic;
            return zFontFactory::make(desc);
        };
        paint_->bold = fontOf("Times New Roman", 120, 700, false);
        paint_->italic = fontOf("Times New Roman", 120, 400, true);
        paint_->normal = fontOf("Arial", 110, 400, false);
    }
    return *paint_;
}

// Gives a row's size in unscaled units, including the 6 units that drawItem leaves for the shadow.
// A text of 80 by 16 at scale 1 gives a box kind max(96, 56) + 6 = 102 by max(24, 28) + 6 = 34.
// The other kinds get 46 more in width and 8 in height, so 148 by 42.
zDimension CProjectPane::measure(const CProjectItem& item) {
    const CProjectItem::Look look = item.look();
    const bool box = CProjectItem::isBoxKind(look.kind);
    zDisplay& d = *display();
    d.pushFont(box ? paint().bold.get() : paint().italic.get());
    const zDimension extent = d.textExtent(look.displayText);
    d.popFont();
    // The extent in the pane's own units.
    const std::int32_t w =
        static_cast<std::int32_t>(std::lround(extent.width / static_cast<double>(xScale_)));
    const std::int32_t h =
        static_cast<std::int32_t>(std::lround(extent.height / static_cast<double>(yScale_)));
    std::int32_t width = std::max(w + 16, 56);
    std::int32_t height = std::max(h + 8, 28);
    if (!box) {
        width += 30;
    }
    if (look.flagB) {
        // Room for the icon that drawItem paints at the right end of the row.
        width += 30;
    }
    if (!box) {
        height += 8;
        width += 16;
    }
    return {width + 6, height + 6};
}

// Places an item and then its open children, top to bottom. The caller's y is moved past each
// placed row, so a row 34 high at y 10 puts the next one at 52. hitTest relies on this order, and
// drawTree works out the same positions by itself, so a change here has to be made there too.
void CProjectPane::layoutItem(CProjectItem& item, std::int32_t x, std::int32_t& y, std::vector<Placed>& out) {
    const zDimension size = measure(item);
    out.push_back({&item, {x, y, x + size.width, y + size.height}});
    y += size.height + kRowGap;
    if (!item.collapsed) {
        for (const auto& child : item.children) {
            layoutItem(*child, x + kIndent, y, out);
        }
    }
}

std::vector<CProjectPane::Placed> CProjectPane::layout() {
    // The screen's layout is kept until the tree or its texts change; another display measures anew.
    const bool screen = display() == &screenDisplay();
    if (screen && layoutValid_) {
        return layout_;
    }
    std::vector<Placed> placed;
    if (tree_.root()) {
        std::int32_t y = originY_;
        layoutItem(*tree_.root(), originX_, y, placed);
    }
    // Boxes measured for another display are not stored, since its text extents can differ and
    // clicks on the screen would then be tested against the wrong rows.
    if (screen) {
        layout_ = placed;
        layoutValid_ = true;
    }
    return placed;
}

// The item's box in page pixels, before scrolling is taken into account. The item is found by
// comparing pointers and is not read. An item hidden in a collapsed branch has no row and gives an
// empty box.
zRect CProjectPane::itemRect(const CProjectItem* item) {
    if (!item) {
        return {};
    }
    for (const Placed& p : layout()) {
        if (p.item == item) {
            return scaled(p.box);
        }
    }
    return {};
}

// Finds the row under a point in viewport pixels, edges included. The scroll origin is added first
// because the boxes are in page pixels. The const_cast is there because layout() may refill the
// cache.
CProjectItem* CProjectPane::hitTest(zPoint point) const {
    auto* self = const_cast<CProjectPane*>(this);
    const zPoint origin = self->screenDisplay().origin();
    const zPoint page{point.x + origin.x, point.y + origin.y};
    for (const Placed& p : self->layout()) {
        const zRect box = scaled(p.box);
        if (page.x >= box.left && page.x <= box.right && page.y >= box.top && page.y <= box.bottom) {
            return p.item;
        }
        // Above the top of the next row: no item further down can hold the point.
        if (page.y < sy(p.box.bottom + kRowGap)) {
            return nullptr;
        }
    }
    return nullptr;
}

// The size of the visible rows in pixels, without the margin before the origin but with 8 units of
// air to the right. Without a tree it is a nominal 10 by 10.
zDimension CProjectPane::getVirtualSize() {
    if (!tree_.root()) {
        return {10, 10};
    }
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    for (const Placed& p : layout()) {
        right = std::max(right, p.box.right);
        bottom = std::max(bottom, p.box.bottom);
    }
    // The difference is taken after scaling, so that relayout, which adds the scaled origin back,
    // arrives at exactly the scaled edge with no rounding error.
    return {sx(right + 8) - sx(originX_), sy(bottom) - sy(originY_)};
}

// The root's row stands for all of them as the scroll step. Without a tree the least height of a
// box row is used, 28 + 6 + 8 = 42 before scaling.
std::int32_t CProjectPane::rowHeight() {
    return tree_.root() ? sy(measure(*tree_.root()).height + kRowGap) : sy(28 + 6 + kRowGap);
}

// To be called after anything that changes the rows or the size of the viewport. It measures the
// rows anew, sets steps and ranges, and repaints.
void CProjectPane::relayout() {
    layoutValid_ = false;
    const zDimension size = getVirtualSize();
    // At least one pixel, so that a line step still moves the view at a very small scale.
    const std::int32_t row = std::max(1, rowHeight());
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    v->setSingleStep(row);
    v->setPageStep(10 * row);
    h->setSingleStep(61);
    h->setPageStep(610);
    // The whole tree, its origin margin included, can be scrolled into the window.
    v->setRange(0, std::max(0, size.height + sy(originY_) - viewport()->height()));
    // With content 900 wide, a margin of 10 and a viewport of 400, the range ends at 510; content
    // that fits gives 0. Qt pulls the current position back into a range that has shrunk, so
    // collapsing a branch does not leave the view beyond the tree.
    h->setRange(0, std::max(0, size.width + sx(originX_) - viewport()->width()));
    viewport()->update();
}

// The background mode belongs to a display and not to the pane, so drawOn calls this after each
// change of display.
int CProjectPane::prepareDisplay() {
    display()->setBackgroundMode(zBackgroundMode::Transparent);
    return 0;
}

// Walks the whole tree whatever the event says; drawItem skips the rows outside the area being
// painted. Gives 0 when there was nothing to draw.
int CProjectPane::draw(const zDrawEvt*) {
    if (!display() || !tree_.root()) {
        return 0;
    }
    drawTree(*tree_.root(), originX_, originY_);
    return 1;
}

// Draws the tree on another display, such as a printer's. While the target is pushed, display()
// returns it, so texts are measured and fonts made for its resolution. Push and pop have to stay
// paired around the locked drawing, and the screen is prepared and laid out again afterwards.
int CProjectPane::drawOn(zDisplay& target) {
    pushDisplay(target);
    prepareDisplay();
    target.lock();
    draw(nullptr);
    target.unlock();
    popDisplay();
    prepareDisplay();
    relayout();
    return 1;
}

// Draws an item and its open branch and returns the height used, including the gap below, which
// the caller adds to place the next sibling. A negative position draws nothing and takes no
// height.
std::int32_t CProjectPane::drawTree(CProjectItem& item, std::int32_t x, std::int32_t y) {
    if (!display() || x < 0 || y < 0) {
        return 0;
    }
    const zDimension size = measure(item);
    drawItem(item, x, y, size);
    std::int32_t height = size.height + kRowGap;
    if (!item.children.empty() && !item.collapsed) {
        zDisplay& d = *display();
        zPen black(zPenDesc{zPenStyle::Solid, 0, zColors::black});
        std::int32_t childTop = y + height;
        std::int32_t lastConnector = y + size.height;
        for (const auto& child : item.children) {
            // The line to a child lies half the parent's height below the child's top: a parent 34
            // high at y 10 has its first child at 52 and the line at 69.
            const std::int32_t c = childTop + size.height / 2;
            d.pushPen(&black);
            d.line(sx(x + 5), sy(c), sx(x + kIndent), sy(c));
            d.popPen();
            lastConnector = c;
            const std::int32_t subtree = drawTree(*child, x + kIndent, childTop);
            childTop += subtree;
            height += subtree;
        }
        d.pushPen(&black);
        // Drawn after the children, when the last connector is known, so the vertical line ends at
        // the last child and does not run on along that child's own branch.
        d.line(sx(x + 5), sy(y + size.height), sx(x + 5), sy(lastConnector));
        d.popPen();
    }
    return height;
}

// Paints one row from back to front: background, shadow, shape, icons, text. The order matters,
// because the shape has to cover all of the shadow but its right and lower edge.
void CProjectPane::drawItem(const CProjectItem& item, std::int32_t x, std::int32_t y, zDimension size) {
    zDisplay& d = *display();
    const std::int32_t w = size.width;
    const std::int32_t h = size.height;
    const zRect area{sx(x), sy(y), sx(x + w), sy(y + h)};
    const zRect clip = d.paintRect();
    // Rows outside the area being painted are skipped, which keeps the repainting of a single row
    // cheap in a large tree.
    if (area.right < clip.left || area.left > clip.right || area.bottom < clip.top ||
        area.top > clip.bottom) {
        return;
    }
    const CProjectItem::Look look = item.look();
    const bool box = CProjectItem::isBoxKind(look.kind);
    const bool selected = &item == selected_;
    // The corner radius is a third of the shape's height without the shadow, so a row 34 high gets
    // (34 - 6) / 3 = 9.
    const std::int32_t r = (h - 6) / 3;
    zBrush background(kBackground);
    // Wipes out what the row showed before, such as the colours of a selection that has moved on.
    d.fillRect(area, background);

    zPen shadowPen(zPenDesc{zPenStyle::Solid, 0, kShadow});
    zBrush shadowBrush(kShadow);
    // The other kinds have a shadow only while selected; it starts 38 + 5 units in, beside the
    // room kept for the icon.
    if (box || selected) {
        d.pushPen(&shadowPen);
        d.pushBrush(&shadowBrush);
        if (box) {
            d.roundRect(sx(x + 5), sy(y + 5), sx(x + w - 1), sy(y + h - 1), sx(r), sy(r));
        } else {
            d.roundRect(sx(x + 43), sy(y + 9), sx(x + w - 1), sy(y + h - 5), sx(r), sy(r));
        }
        d.popBrush();
        d.popPen();
    }

    // A dotted outline marks a collapsed item. An unselected item of the other kinds has its
    // outline and fill in the background colour, so its shape cannot be seen.
    const zPenStyle style = item.collapsed ? zPenStyle::Dot : zPenStyle::Solid;
    zColor penColour =
        box ? (selected ? zColors::red : zColors::black) : (selected ? zColors::red : kBackground);
    zColor fill = box ? (selected || item.highlighted ? kSelectedFill : look.colour)
                      : (selected ? kSelectedFill : kBackground);
    zPen pen(zPenDesc{style, 0, penColour});
    zBrush brush(fill);
    d.pushPen(&pen);
    d.pushBrush(&brush);
    if (box) {
        d.roundRect(sx(x), sy(y), sx(x + w - 6), sy(y + h - 6), sx(r), sy(r));
    } else {
        d.roundRect(sx(x + 38), sy(y + 4), sx(x + w - 6), sy(y + h - 10), sx(r), sy(r));
    }
    d.popBrush();
    d.popPen();

    CProjectPaint& p = paint();
    // Kinds 1 to 3 map to icons 12001 to 12003. These are numbers of SVG resources and have
    // nothing to do with the cursor numbers above, although the values overlap.
    if (look.kind >= 1 && look.kind <= 3) {
        d.drawBitmap(sx(x), sy(y), p.icon(12000 + look.kind));
    } else if (look.kind == 4 && item.marker) {
        d.drawBitmap(sx(x + w), sy(y), p.icon(12006));
    }
    if (look.flagA) {
        // Painted at the same spot as the marker's icon above, so it ends up on top when an item
        // has both.
        d.drawBitmap(sx(x + w), sy(y), p.icon(12004));
    }
    if (look.flagB) {
        // The shape ends at w - 6, so this icon starts 30 units before its end, in the room that
        // measure() added for it.
        d.drawBitmap(sx(x + w - 36), sy(y), p.icon(12005));
    }

    // The text must not paint its own background over the fill. The display's earlier mode is put
    // back below.
    const zBackgroundMode mode = d.setBackgroundMode(zBackgroundMode::Transparent);
    if (box) {
        d.pushFont(p.bold.get());
        d.textOut(sx(x + 8), sy(y + 4), look.displayText);
    } else {
        d.pushFont(p.italic.get());
        d.textOut(sx(x + 46), sy(y + 8), look.displayText);
    }
    d.popFont();
    d.setBackgroundMode(mode);
}

// ---------------------------------------------------------------------------------------------
// Mouse, keys and commands.

void CProjectPane::setCursorKind(std::int32_t kind) {
    // Mouse moves come in quick succession, so an unchanged cursor is left alone. Since the test
    // relies on cursorKind_, the viewport's cursor should be changed through this method and
    // nowhere else.
    if (kind == cursorKind_) {
        return;
    }
    cursorKind_ = kind;
    switch (kind) {
    case kCursorDrop:
        viewport()->setCursor(Qt::DragMoveCursor);
        break;
    case kCursorOverItem:
        viewport()->setCursor(Qt::PointingHandCursor);
        break;
    case kCursorNoDrop:
        viewport()->setCursor(Qt::ForbiddenCursor);
        break;
    default:
        viewport()->unsetCursor();
        break;
    }
}

// With both lists empty, moves and releases go to the pane's own methods again.
void CProjectPane::removeMouseHandlers() {
    moveHandlers_.clear();
    upHandlers_.clear();
}

namespace {

// The first non-zero answer of the handlers, the most recently added first.
std::int32_t firstAnswer(const std::vector<CProjectPane::MouseHandler>& handlers, CMouseEvent& event) {
    // A handler that answers 0 passes the event on to the one added before it.
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        if (const std::int32_t answer = (*it)(event)) {
            return answer;
        }
    }
    return 0;
}

} // namespace

// As soon as a handler has been added, onMouseMove is no longer called from here, so a handler
// that wants the hover cursor and the scrolling while dragging has to call it itself. Releases
// follow the same rule.
std::int32_t CProjectPane::routeMouseMove(CMouseEvent& event) {
    return moveHandlers_.empty() ? onMouseMove(event) : firstAnswer(moveHandlers_, event);
}

std::int32_t CProjectPane::routeButtonUp(CMouseEvent& event) {
    return upHandlers_.empty() ? onButtonUp(event) : firstAnswer(upHandlers_, event);
}

// Selects the item under the press before anything else, so the callbacks get the text of the new
// selection. A single left press on a selectable item starts a drag at once, without waiting for a
// move. A left press on empty space leaves the selection as it was.
std::int32_t CProjectPane::onButtonDown(CMouseEvent& event) {
    setFocus(Qt::MouseFocusReason);
    const std::uint32_t now = tickCount();
    const auto interval = static_cast<std::uint32_t>(QApplication::doubleClickInterval());
    const bool doubleClick = lastClickTime_ != 0 && now - lastClickTime_ <= interval;
    // A double click resets the time, so a third quick press counts as single. With an interval of
    // 400, presses at 1001, 1201 and 1301 are single, double and single.
    lastClickTime_ = doubleClick ? 0 : now;
    const bool left = event.message == kLeftButtonDown || event.message == kLeftButtonDoubleClick;
    const bool right = event.message == kRightButtonDown || event.message == kRightButtonDoubleClick;
    CProjectItem* item = hitTest(event.point);
    if (item) {
        selectItem(item);
        viewport()->update();
        if (left) {
            if (doubleClick) {
                if (doubleClick_) {
                    doubleClick_(event, getSelectedText());
                }
            } else if (isSelectable(selected_)) {
                setCursorKind(kCursorDrop);
                dragging_ = 1;
            }
        } else if (right && rightClick_) {
            // A placeholder reports an empty text, just as a click on empty space does.
            rightClick_(event, item->placeholder ? RWCString() : item->text);
        }
    } else if (right && rightClick_) {
        rightClick_(event, RWCString());
    }
    return 1;
}

// Sets the cursor and, during a drag, scrolls by one line for each move above or below the pane.
// The answer tells whether an item is under the mouse.
std::int32_t CProjectPane::onMouseMove(CMouseEvent& event) {
    // Has to come first, since the event's point is replaced by parent coordinates further down.
    CProjectItem* item = hitTest(event.point);
    if (!dragging_) {
        setCursorKind(item ? kCursorOverItem : kCursorArrow);
    } else {
        if (item) {
            setCursorKind(canDrop(item, selected_) ? kCursorDrop : kCursorNoDrop);
        } else {
            setCursorKind(kCursorDrop);
        }
        // geometry() is in the parent's coordinates, so the point is converted before the two are
        // compared.
        const QPoint inParent = parentWidget()
                                    ? viewport()->mapTo(parentWidget(), QPoint(event.point.x, event.point.y))
                                    : QPoint(event.point.x, event.point.y);
        const QRect mine = geometry();
        if (inParent.y() > mine.bottom()) {
            scrollLineDown();
        } else if (inParent.y() < mine.top()) {
            scrollLineUp();
        }
        // The caller's event is changed on purpose: code that handles it next sees parent
        // coordinates and a keyState that is not zero while dragging.
        event.point = {inParent.x(), inParent.y()};
        event.keyState = dragging_;
    }
    return item ? 1 : 0;
}

// Ends a drag. With keyState set, the release is handed to buttonUp_ and the tree is left alone;
// otherwise a permitted drop moves the dragged branch below the target.
std::int32_t CProjectPane::onButtonUp(CMouseEvent& event) {
    if (event.message != kLeftButtonUp) {
        return 0;
    }
    if (event.keyState != 0) {
        if (buttonUp_) {
            buttonUp_(event, getSelectedText());
        }
    } else if (dragging_) {
        CProjectItem* target = hitTest(event.point);
        CProjectItem* dragged = selected_;
        if (canDrop(target, dragged)) {
            // Copied before the callback, which may destroy both items.
            const RWCString draggedText = dragged->text;
            const RWCString targetText = target->text;
            const std::uint64_t generation = generation_;
            if (moved_) {
                moved_(draggedText, targetText);
            }
            // The callback may have rebuilt the tree: then there is nothing left to move.
            if (generation == generation_ && selected_ == dragged) {
                // The copy comes first because deleting destroys its source. deleteSelected acts
                // on the selection, which is why the test above also makes sure that it is still
                // the dragged item.
                dragged->copySubtree(*target);
                deleteSelected(false);
            }
            if (moved_) {
                // The second call, with two empty texts, follows every permitted drop, even when
                // the tree was rebuilt and nothing was moved here.
                moved_(RWCString(), RWCString());
            }
        }
    }
    setCursorKind(kCursorArrow);
    // Reached by every left release, so a refused drop also ends the drag.
    dragging_ = 0;
    return 1;
}

// Takes the keys that work without a command. The answer 1 keeps keyPressEvent from looking
// further, even when Delete removed nothing.
std::int32_t CProjectPane::onKeyDown(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Home:
        selectItem(tree_.root());
        viewport()->update();
        return 1;
    case Qt::Key_End:
        // A count of 0 with a direction other than 1 goes to the last visible row.
        moveSelection(0, 0);
        return 1;
    case Qt::Key_Delete:
        deleteSelected(true);
        return 1;
    default:
        return 0;
    }
}

// Gives 0 both when no handler takes the command and when the handler itself answered 0.
std::int32_t CProjectPane::handleCommand(RequestRecord& event) {
    std::int32_t answer = 0;
    return commandHandlers_.run(event, answer) ? answer : 0;
}

std::int32_t CProjectPane::onToggleItem(RequestRecord&) {
    toggleSelected();
    return 1;
}

std::int32_t CProjectPane::onItemUp(RequestRecord&) {
    // The second argument is the direction: 1 is up, and the 0 in onItemDown is down.
    moveSelection(1, 1);
    return 1;
}

std::int32_t CProjectPane::onItemDown(RequestRecord&) {
    moveSelection(1, 0);
    return 1;
}

// This handler and the page, line, top and bottom ones that follow move the view and leave the
// selection where it is.
std::int32_t CProjectPane::onPageUp(RequestRecord&) {
    scrollPageUp();
    return 1;
}

std::int32_t CProjectPane::onPageDown(RequestRecord&) {
    scrollPageDown();
    return 1;
}

std::int32_t CProjectPane::onLineUp(RequestRecord&) {
    scrollLineUp();
    return 1;
}

std::int32_t CProjectPane::onLineDown(RequestRecord&) {
    scrollLineDown();
    return 1;
}

std::int32_t CProjectPane::onLineRight(RequestRecord&) {
    scrollLineRight();
    return 1;
}

std::int32_t CProjectPane::onLineLeft(RequestRecord&) {
    scrollLineLeft();
    return 1;
}

std::int32_t CProjectPane::onPageLeft(RequestRecord&) {
    scrollPageLeft();
    return 1;
}

std::int32_t CProjectPane::onPageRight(RequestRecord&) {
    scrollPageRight();
    return 1;
}

std::int32_t CProjectPane::onTop(RequestRecord&) {
    scrollToTop();
    return 1;
}

std::int32_t CProjectPane::onBottom(RequestRecord&) {
    scrollToBottom();
    return 1;
}

// The answer itself is the information: a request that nothing handles gives 0 from handleCommand.
std::int32_t CProjectPane::onIsProjectManager(RequestRecord&) {
    return 1;
}

// The scroll methods go through the bars' own actions, which use the steps set by relayout and
// stop at the ends of the range. A vertical page is therefore ten rows, whatever the height of the
// window.
void CProjectPane::scrollLineUp() {
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
}
void CProjectPane::scrollLineDown() {
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}
void CProjectPane::scrollLineLeft() {
    horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
}
void CProjectPane::scrollLineRight() {
    horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}
void CProjectPane::scrollPageUp() {
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
}
void CProjectPane::scrollPageDown() {
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
}
void CProjectPane::scrollPageLeft() {
    horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
}
void CProjectPane::scrollPageRight() {
    horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
}
void CProjectPane::scrollToTop() {
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
}
void CProjectPane::scrollToBottom() {
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
}

namespace {

// Extra buttons, such as back and forward, are reported as the middle one, so onButtonDown selects
// the item but neither drags nor calls a click callback.
std::uint32_t pressMessage(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return kLeftButtonDown;
    case Qt::RightButton:
        return kRightButtonDown;
    default:
        return kMiddleButtonDown;
    }
}

} // namespace

void CProjectPane::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        // Accepted although nothing is done, so that Qt does not offer the press to the parent
        // widget.
        event->accept();
        return;
    }
    CMouseEvent e = mouseEventOf(event, pressMessage(event->button()));
    onButtonDown(e);
    event->accept();
}

// Qt sends this event in place of the second press, so it has to be passed on for onButtonDown to
// see that press at all.
void CProjectPane::mouseDoubleClickEvent(QMouseEvent* event) {
    // The pane tells double clicks by its own clock; the second press is a press like the first.
    mousePressEvent(event);
}

void CProjectPane::mouseMoveEvent(QMouseEvent* event) {
    CMouseEvent e = mouseEventOf(event, kMouseMove);
    routeMouseMove(e);
    event->accept();
}

void CProjectPane::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    // Buttons other than the left are reported as the right one, and onButtonUp answers 0 to
    // those.
    CMouseEvent e = mouseEventOf(event, event->button() == Qt::LeftButton ? kLeftButtonUp : kRightButtonUp);
    routeButtonUp(e);
    event->accept();
}

// Tries the pane's own keys first, then turns the rest into commands. A key that has a command is
// accepted whatever the command answers; the others go to the base class.
void CProjectPane::keyPressEvent(QKeyEvent* event) {
    if (onKeyDown(event->key())) {
        event->accept();
        return;
    }
    // The keys the main frame's key table gives the project window as commands, for a window that
    // does not take the table.
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    std::uint16_t command = 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        command = 10001;
        break;
    case Qt::Key_Up:
        command = control ? 10007 : 10002;
        break;
    case Qt::Key_Down:
        command = control ? 10008 : 10003;
        break;
    case Qt::Key_PageUp:
        command = control ? 10011 : 10004;
        break;
    case Qt::Key_PageDown:
        command = control ? 10012 : 10005;
        break;
    case Qt::Key_Right:
        // Left and Right have a command only together with Ctrl; 0 sends the plain key on to the
        // base class.
        command = control ? 10009 : 0;
        break;
    case Qt::Key_Left:
        command = control ? 10010 : 0;
        break;
    default:
        break;
    }
    if (command != 0) {
        RequestRecord request;
        request.id = command;
        handleCommand(request);
        event->accept();
        return;
    }
    zPane::keyPressEvent(event);
}

void CProjectPane::wheelEvent(QWheelEvent* event) {
    // The horizontal delta counts when there is no vertical one, as with a wheel tilted sideways.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Accepted before the early returns, so a wheel turn that does nothing here does not scroll a
    // parent widget instead.
    event->accept();
    if ((modifiers & Qt::ControlModifier) || (event->buttons() & Qt::MiddleButton)) {
        return;
    }
    const bool lines = (modifiers & Qt::ShiftModifier) != 0;
    // The vertical bar has precedence when it has anything to scroll, then the horizontal one.
    // When the whole tree fits, there is no bar to move.
    QScrollBar* bar = verticalScrollBar()->minimum() < verticalScrollBar()->maximum() ? verticalScrollBar()
                      : horizontalScrollBar()->minimum() < horizontalScrollBar()->maximum()
                          ? horizontalScrollBar()
                          : nullptr;
    if (!bar) {
        return;
    }
    // Only the sign of the delta counts: -120 moves one page on, or one line with Shift, and a
    // larger turn in the same event moves no further.
    if (delta <= 0) {
        bar->triggerAction(lines ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderPageStepAdd);
    } else {
        bar->triggerAction(lines ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderPageStepSub);
    }
}

void CProjectPane::resizeEvent(QResizeEvent* event) {
    zPane::resizeEvent(event);
    // The scroll ranges depend on the viewport's size, so they are computed after the base class
    // has handled the resize.
    relayout();
}
