#pragma once
// The project item pane: the scrollable tree of the project manager. It draws every item as a box
// with rounded corners, icons and text, lets the user select, expand and collapse items, move an
// item under another by dragging it, delete an item and scroll; what an item looks like and what a
// move or a deletion means it leaves to callbacks of its owner. Its trees come from tab-indented
// outline files: the shown tree (a root and two branches, filled from two temporary files that its
// owner writes) and the template tree (a file beside the program that says which item may stand
// under which), which decides the drops and answers whether a name stands in the template.

#include "forms/view/CDragDrop.h"
#include "platform/kit/qt/zColor.h"
#include "platform/kit/qt/zCommand.h"
#include "platform/kit/qt/zGeometry.h"
#include "platform/kit/qt/zPane.h"
#include "platform/kit/zEvH.h"
#include "platform/rw/RWCString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class zDisplay;
class CProjectItem;

// The callbacks of the items and of the pane; each is used only when it is set.
using CProjectRemovalCallback = std::function<void(const RWCString& text)>;
// (text, kind out, colour out, display text out, flag A out, flag B out). Before the call the kind
// is 0, the colour white, the display text the item's text and both flags false.
using CProjectDisplayCallback = std::function<void(const RWCString& text, std::int32_t& kind, zColor& colour,
                                                   RWCString& displayText, bool& flagA, bool& flagB)>;
using CProjectMovedCallback = std::function<void(const RWCString& dragged, const RWCString& target)>;
using CProjectNameCallback = std::function<RWCString(const RWCString& text)>;
using CProjectMouseCallback = std::function<void(CMouseEvent& event, const RWCString& text)>;

using CChildList = std::vector<std::unique_ptr<CProjectItem>>;

// One node of a tree; its text is also its identity in every look-up.
class CProjectItem {
public:
    CProjectItem(const RWCString& text, CProjectRemovalCallback removal, CProjectDisplayCallback display);
    ~CProjectItem();
    CProjectItem(const CProjectItem&) = delete;
    CProjectItem& operator=(const CProjectItem&) = delete;

    RWCString text;
    std::int32_t collapsed = 0;
    CChildList children;
    std::uint8_t highlighted = 0;
    std::uint8_t marker = 0;
    // Stands in for the items of an empty branch; never selected, dragged or named to the owner.
    bool placeholder = false;
    CProjectRemovalCallback removal;
    CProjectDisplayCallback display;

    std::size_t childCount() const { return children.size(); }
    // Appends a new last child.
    CProjectItem& addChild(const RWCString& childText, CProjectRemovalCallback childRemoval,
                           CProjectDisplayCallback childDisplay);
    // Removes every child and sets the text, the callbacks and the marker.
    void reset(const RWCString& newText, CProjectRemovalCallback newRemoval,
               CProjectDisplayCallback newDisplay);
    // Copies the item (text and callbacks, not its flags) with all its descendants as the new last
    // child of `parent`.
    void copySubtree(CProjectItem& parent) const;
    // Searches `item` below this one and unlinks it; calls its removal callback with its text when
    // `notify` is set; gives it back (with its descendants) unless `erase` is set. Null when the
    // item is not below this one.
    std::unique_ptr<CProjectItem> remove(const CProjectItem* item, bool notify, bool erase);
    // The parent of `item` below this one (this one for a direct child); null when it is not below.
    CProjectItem* parentOf(const CProjectItem* item);
    const CProjectItem* parentOf(const CProjectItem* item) const;
    bool isAncestorOf(const CProjectItem* item) const;

    // What the display callback says of the item.
    struct Look {
        std::int32_t kind = 0;
        zColor colour{255, 255, 255};
        RWCString displayText;
        bool flagA = false;
        bool flagB = false;
    };
    Look look() const;
    // Whether the kind draws a framed box with bold text (0 and 4) rather than an icon and italics.
    static bool isBoxKind(std::int32_t kind) { return kind == 0 || kind == 4; }
};

// The fonts and icons of the items: made once per pane and display resolution.
struct CProjectPaint;

class CProjectPane : public zPane {
public:
    // With both scroll bars, the pale yellow background, origin (8, 4) and the arrow; the owner
    // sets texts and callbacks next.
    CProjectPane(QWidget* parent, float xScale = 1.0F, float yScale = 1.0F);
    ~CProjectPane() override;

    // The texts the owner sets: the root, the two branches, and the placeholder of an empty branch.
    void setRootText(const RWCString& text) { rootText_ = text; }
    void setBranchAText(const RWCString& text) { branchAText_ = text; }
    void setBranchBText(const RWCString& text) { branchBText_ = text; }
    void setPlaceholderText(const RWCString& text) { placeholderText_ = text; }
    const RWCString& rootText() const { return rootText_; }
    const RWCString& branchAText() const { return branchAText_; }
    const RWCString& branchBText() const { return branchBText_; }
    const RWCString& placeholderText() const { return placeholderText_; }

    // The files: the template beside the program, the two temporary outlines of the branches.
    void setTemplateFile(const RWCString& name);
    const RWCString& templateFile() const { return templateFile_; }
    const RWCString& firstListFile() const { return firstFile_; }
    const RWCString& secondListFile() const { return secondFile_; }

    // The trees.
    void buildTemplateTree();
    void buildDisplayTree();
    // Reads outline text into the children of `parent` (the messages of a faulty line are shown
    // over the pane); false when a faulty line ended the reading.
    bool readOutline(std::string_view text, CProjectItem& parent);
    CProjectItem* root() const { return root_.get(); }
    CProjectItem* branchA() const { return branchA_; }
    CProjectItem* branchB() const { return branchB_; }
    CProjectItem* templateRoot() const { return templateRoot_.get(); }

    // Look-ups in the template tree.
    bool containsText(const RWCString& text) const;
    // Whether the template has an item `parent` with a direct child `child`.
    bool isAllowedUnder(const RWCString& parent, const RWCString& child) const;

    // The selection.
    CProjectItem* selectedItem() const { return selected_; }
    RWCString getSelectedText() const;
    bool isSelectable(const CProjectItem* item) const;
    void selectItem(CProjectItem* item);
    // `count` steps to the previous (direction 1) or the next (direction 0) visible item; count 0
    // gives the root (1) or the last visible item (0).
    void moveSelection(int count, int direction);
    void renameSelected(const RWCString& text);
    bool deleteSelected(bool ask);
    void toggleSelected();
    void collapseSelected();
    void expandSelected();
    // The first shown item of that text; null when there is none.
    CProjectItem* findShown(const RWCString& text) const;
    // The shown items in drawing order.
    std::vector<CProjectItem*> visibleItems() const;

    // The names the framework's other callers use for the same operations.
    void loadTemplate() { buildTemplateTree(); }
    bool isInTemplate(const RWCString& entry) const { return containsText(entry); }
    void reloadTree() { buildDisplayTree(); }
    RWCString selectedItemText() const { return getSelectedText(); }
    void setItemText(const RWCString& text) { renameSelected(text); }
    void toggleExpand() { toggleSelected(); }
    bool isFormItem(const CProjectItem* item) const { return isSelectable(item); }
    bool isFormItem() const { return isSelectable(selected_); }

    // The drop check: whether `dragged` may move under `target`.
    bool canDrop(const CProjectItem* target, const CProjectItem* dragged) const;
    // The item under a point of the pane's client area; null for none.
    CProjectItem* hitTest(zPoint point) const;
    zPoint getCursorPoint() const { return cursorPosition(); }

    // The callbacks.
    void setRemovalCallback(CProjectRemovalCallback callback) { removal_ = std::move(callback); }
    void setDisplayCallback(CProjectDisplayCallback callback) { display_ = std::move(callback); }
    void setMovedCallback(CProjectMovedCallback callback) { moved_ = std::move(callback); }
    void setNameMappingCallback(CProjectNameCallback callback) { nameMapping_ = std::move(callback); }
    void setRightClickCallback(CProjectMouseCallback callback) { rightClick_ = std::move(callback); }
    void setButtonUpCallback(CProjectMouseCallback callback) { buttonUp_ = std::move(callback); }
    void setDoubleClickCallback(CProjectMouseCallback callback) { doubleClick_ = std::move(callback); }
    // Where the pane sends its requests (12012 when the selection changes): the owner's command slot.
    void setOwner(std::function<std::int32_t(RequestRecord&)> owner) { owner_ = std::move(owner); }

    // The mouse routing: handlers that run before the pane's own, the most recently added first;
    // the first that answers non-zero ends the handling. With none added the pane's own runs.
    using MouseHandler = std::function<std::int32_t(CMouseEvent&)>;
    void addMouseMoveHandler(MouseHandler handler) { moveHandlers_.push_back(std::move(handler)); }
    void addButtonUpHandler(MouseHandler handler) { upHandlers_.push_back(std::move(handler)); }
    void removeMouseHandlers();
    std::int32_t routeMouseMove(CMouseEvent& event);
    std::int32_t routeButtonUp(CMouseEvent& event);

    // The pane's own mouse and key handling; the points are in the pane's client coordinates.
    std::int32_t onButtonDown(CMouseEvent& event);
    std::int32_t onMouseMove(CMouseEvent& event);
    std::int32_t onButtonUp(CMouseEvent& event);
    std::int32_t onKeyDown(int qtKey);
    bool dragging() const { return dragging_ != 0; }
    // 12001 drop here, 12002 over an item, 12003 no drop, 12004 the arrow.
    std::int32_t cursorKind() const { return cursorKind_; }

    // The command slot: moves and scrolls by command, and the question whether this is the
    // project manager, answered by the handlers the command table names for the project manager.
    std::int32_t handleCommand(RequestRecord& event);
    const zCommandHandlers& commandHandlers() const { return commandHandlers_; }
    // The handlers of the pane that the command table does not name; none when all is well.
    const QStringList& unknownCommandHandlers() const { return unknownCommandHandlers_; }

    // Drawing.
    int draw(const zDrawEvt* event) override;
    int prepareDisplay() override;
    void relayout();
    zDimension getVirtualSize();
    // Draws the tree once on another display (printing).
    int drawOn(zDisplay& display);
    // The box of an item in page coordinates of the current display; empty when it is not shown.
    zRect itemRect(const CProjectItem* item);

    // The scroll moves.
    void scrollLineUp();
    void scrollLineDown();
    void scrollLineLeft();
    void scrollLineRight();
    void scrollPageUp();
    void scrollPageDown();
    void scrollPageLeft();
    void scrollPageRight();
    void scrollToTop();
    void scrollToBottom();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::int32_t onToggleItem(RequestRecord& event);
    std::int32_t onItemUp(RequestRecord& event);
    std::int32_t onItemDown(RequestRecord& event);
    std::int32_t onPageUp(RequestRecord& event);
    std::int32_t onPageDown(RequestRecord& event);
    std::int32_t onLineUp(RequestRecord& event);
    std::int32_t onLineDown(RequestRecord& event);
    std::int32_t onLineRight(RequestRecord& event);
    std::int32_t onLineLeft(RequestRecord& event);
    std::int32_t onPageLeft(RequestRecord& event);
    std::int32_t onPageRight(RequestRecord& event);
    std::int32_t onTop(RequestRecord& event);
    std::int32_t onBottom(RequestRecord& event);
    std::int32_t onIsProjectManager(RequestRecord& event);

    zCommandHandlers commandHandlers_;
    QStringList unknownCommandHandlers_;

    struct Placed {
        CProjectItem* item;
        zRect box; // page coordinates, before the scale
    };
    std::vector<Placed> layout();
    void layoutItem(CProjectItem& item, std::int32_t x, std::int32_t& y, std::vector<Placed>& out);
    zDimension measure(const CProjectItem& item);
    std::int32_t drawTree(CProjectItem& item, std::int32_t x, std::int32_t y);
    void drawItem(const CProjectItem& item, std::int32_t x, std::int32_t y, zDimension size);
    void setCursorKind(std::int32_t kind);
    void notifySelection();
    void redraw(const CProjectItem* item);
    // A new tree of the root and the two branches, all highlighted; the branches come out.
    std::unique_ptr<CProjectItem> makeTree(CProjectItem*& branchA, CProjectItem*& branchB);
    void readOutlineFile(const RWCString& path, CProjectItem& parent);
    std::int32_t sx(std::int32_t v) const;
    std::int32_t sy(std::int32_t v) const;
    // A box of page coordinates at the pane's scale.
    zRect scaled(const zRect& box) const;
    std::int32_t rowHeight();
    CProjectPaint& paint();

    RWCString templateFile_;
    RWCString firstFile_;
    RWCString secondFile_;
    RWCString rootText_;
    RWCString branchAText_;
    RWCString branchBText_;
    RWCString placeholderText_;
    CProjectItem* selected_ = nullptr;
    std::unique_ptr<CProjectItem> root_;
    CProjectItem* branchA_ = nullptr;
    CProjectItem* branchB_ = nullptr;
    std::unique_ptr<CProjectItem> templateRoot_;
    CProjectItem* templateBranchA_ = nullptr;
    CProjectItem* templateBranchB_ = nullptr;
    std::int32_t originX_ = 8;
    std::int32_t originY_ = 4;
    std::uint32_t lastClickTime_ = 0;
    std::int32_t dragging_ = 0;
    std::int32_t cursorKind_ = 12004;
    // Counts the rebuilds of the shown tree, so that a callback's rebuild is noticed.
    std::uint64_t generation_ = 0;
    float xScale_;
    float yScale_;
    CProjectRemovalCallback removal_;
    CProjectDisplayCallback display_;
    CProjectMovedCallback moved_;
    CProjectNameCallback nameMapping_;
    CProjectMouseCallback rightClick_;
    CProjectMouseCallback buttonUp_;
    CProjectMouseCallback doubleClick_;
    std::function<std::int32_t(RequestRecord&)> owner_;
    std::vector<MouseHandler> moveHandlers_;
    std::vector<MouseHandler> upHandlers_;
    std::unique_ptr<CProjectPaint> paint_;
    std::vector<Placed> layout_;
    bool layoutValid_ = false;
};

// Links the pictures of the items and of the manager's buttons into the program (they lie in a
// static library, whose resources are linked only when something asks for them).
void initProjectManagerResources();

// The outline reader of the pane, on its own: adds the lines of `text` below `parent` with the
// callbacks; an empty text when all was read, else the message of the faulty line that ended it.
RWCString readProjectOutline(std::string_view text, CProjectItem& parent,
                             const CProjectRemovalCallback& removal, const CProjectDisplayCallback& display);
