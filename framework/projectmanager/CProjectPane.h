#pragma once
// The project item pane: the scrollable view of the project manager's tree. It draws every item as
// a box with rounded corners, icons and text, lets the user select, expand and collapse items, move
// an item under another by dragging it, delete an item and scroll; what an item looks like and what
// a move or a deletion means it leaves to callbacks of its owner. The trees, their outline files and
// the template's rules are its CProjectTree's; the pane passes their members on.

#include "forms/view/CDragDrop.h"
#include "framework/projectmanager/CProjectTree.h"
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

using CProjectMouseCallback = std::function<void(CMouseEvent& event, const RWCString& text)>;

// The fonts and icons of the items: made once per pane and display resolution.
struct CProjectPaint;

class CProjectPane : public zPane {
public:
    // With both scroll bars, the pale yellow background, origin (8, 4) and the arrow; the owner
    // sets texts and callbacks next.
    CProjectPane(QWidget* parent, float xScale = 1.0F, float yScale = 1.0F);
    ~CProjectPane() override;

    // The trees the pane shows.
    CProjectTree& tree() { return tree_; }
    const CProjectTree& tree() const { return tree_; }

    void setRootText(const RWCString& text) { tree_.setRootText(text); }
    void setBranchAText(const RWCString& text) { tree_.setBranchAText(text); }
    void setBranchBText(const RWCString& text) { tree_.setBranchBText(text); }
    void setPlaceholderText(const RWCString& text) { tree_.setPlaceholderText(text); }
    const RWCString& rootText() const { return tree_.rootText(); }
    const RWCString& branchAText() const { return tree_.branchAText(); }
    const RWCString& branchBText() const { return tree_.branchBText(); }
    const RWCString& placeholderText() const { return tree_.placeholderText(); }
    void setTemplateFile(const RWCString& name) { tree_.setTemplateFile(name); }
    const RWCString& templateFile() const { return tree_.templateFile(); }
    const RWCString& firstListFile() const { return tree_.firstListFile(); }
    const RWCString& secondListFile() const { return tree_.secondListFile(); }

    void buildTemplateTree() { tree_.buildTemplateTree(); }
    // The shown tree anew, the root selected.
    void buildDisplayTree();
    bool readOutline(std::string_view text, CProjectItem& parent) { return tree_.readOutline(text, parent); }
    CProjectItem* root() const { return tree_.root(); }
    CProjectItem* branchA() const { return tree_.branchA(); }
    CProjectItem* branchB() const { return tree_.branchB(); }
    CProjectItem* templateRoot() const { return tree_.templateRoot(); }
    bool containsText(const RWCString& text) const { return tree_.containsText(text); }
    bool isAllowedUnder(const RWCString& parent, const RWCString& child) const {
        return tree_.isAllowedUnder(parent, child);
    }

    // The selection.
    CProjectItem* selectedItem() const { return selected_; }
    RWCString getSelectedText() const;
    bool isSelectable(const CProjectItem* item) const { return tree_.isSelectable(item); }
    void selectItem(CProjectItem* item);
    // `count` steps to the previous (direction 1) or the next (direction 0) visible item; count 0
    // gives the root (1) or the last visible item (0).
    void moveSelection(int count, int direction);
    void renameSelected(const RWCString& text);
    bool deleteSelected(bool ask);
    void toggleSelected();
    void collapseSelected();
    void expandSelected();
    CProjectItem* findShown(const RWCString& text) const { return tree_.findShown(text); }
    std::vector<CProjectItem*> visibleItems() const { return tree_.visibleItems(); }

    // The names the framework's other callers use for the same operations.
    void loadTemplate() { buildTemplateTree(); }
    bool isInTemplate(const RWCString& entry) const { return containsText(entry); }
    void reloadTree() { buildDisplayTree(); }
    RWCString selectedItemText() const { return getSelectedText(); }
    void setItemText(const RWCString& text) { renameSelected(text); }
    void toggleExpand() { toggleSelected(); }
    bool isFormItem(const CProjectItem* item) const { return isSelectable(item); }
    bool isFormItem() const { return isSelectable(selected_); }

    bool canDrop(const CProjectItem* target, const CProjectItem* dragged) const {
        return tree_.canDrop(target, dragged);
    }
    // The item under a point of the pane's client area; null for none.
    CProjectItem* hitTest(zPoint point) const;
    zPoint getCursorPoint() const { return cursorPosition(); }

    // The callbacks.
    void setRemovalCallback(CProjectRemovalCallback callback) {
        tree_.setRemovalCallback(std::move(callback));
    }
    void setDisplayCallback(CProjectDisplayCallback callback) {
        tree_.setDisplayCallback(std::move(callback));
    }
    void setMovedCallback(CProjectMovedCallback callback) { moved_ = std::move(callback); }
    void setNameMappingCallback(CProjectNameCallback callback) {
        tree_.setNameMappingCallback(std::move(callback));
    }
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
    std::int32_t sx(std::int32_t v) const;
    std::int32_t sy(std::int32_t v) const;
    // A box of page coordinates at the pane's scale.
    zRect scaled(const zRect& box) const;
    std::int32_t rowHeight();
    CProjectPaint& paint();

    CProjectTree tree_;
    CProjectItem* selected_ = nullptr;
    std::int32_t originX_ = 8;
    std::int32_t originY_ = 4;
    std::uint32_t lastClickTime_ = 0;
    std::int32_t dragging_ = 0;
    std::int32_t cursorKind_ = 12004;
    // Counts the rebuilds of the shown tree, so that a callback's rebuild is noticed.
    std::uint64_t generation_ = 0;
    float xScale_;
    float yScale_;
    CProjectMovedCallback moved_;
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
