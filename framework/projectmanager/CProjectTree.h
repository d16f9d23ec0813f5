#pragma once
// The project manager's trees without their window: the items, the outline files they are read
// from, and the rules over them. The shown tree is a root and two branches, filled from two
// temporary outline files that the owner writes; the template tree (a file beside the program)
// says which item may stand under which, decides the drops and answers whether a name stands in
// the template.

#include "platform/kit/qt/zColor.h"
#include "platform/rw/RWCString.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class CProjectItem;

// The callbacks of the items and of the pane; each is used only when it is set.
using CProjectRemovalCallback = std::function<void(const RWCString& text)>;
// (text, kind out, colour out, display text out, flag A out, flag B out). Before the call the kind
// is 0, the colour white, the display text the item's text and both flags false.
using CProjectDisplayCallback = std::function<void(const RWCString& text, std::int32_t& kind, zColor& colour,
                                                   RWCString& displayText, bool& flagA, bool& flagB)>;
using CProjectMovedCallback = std::function<void(const RWCString& dragged, const RWCString& target)>;
using CProjectNameCallback = std::function<RWCString(const RWCString& text)>;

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

// The trees of the project manager and the texts and files they are made of; the selection and
// the drawing are its window's.
class CProjectTree {
public:
    // Names the two temporary outline files of the branches; they go with the tree.
    CProjectTree();
    ~CProjectTree();
    CProjectTree(const CProjectTree&) = delete;
    CProjectTree& operator=(const CProjectTree&) = delete;

    // The texts the owner sets: the root, the two branches, and the placeholder of an empty branch.
    void setRootText(const RWCString& text) { rootText_ = text; }
    void setBranchAText(const RWCString& text) { branchAText_ = text; }
    void setBranchBText(const RWCString& text) { branchBText_ = text; }
    void setPlaceholderText(const RWCString& text) { placeholderText_ = text; }
    const RWCString& rootText() const { return rootText_; }
    const RWCString& branchAText() const { return branchAText_; }
    const RWCString& branchBText() const { return branchBText_; }
    const RWCString& placeholderText() const { return placeholderText_; }

    // The files: the template beside the program (its name cut to 8 letters), the two temporary
    // outlines of the branches.
    void setTemplateFile(const RWCString& name);
    const RWCString& templateFile() const { return templateFile_; }
    const RWCString& firstListFile() const { return firstFile_; }
    const RWCString& secondListFile() const { return secondFile_; }

    // The callbacks the items are made with, and the names the template knows the items by.
    void setRemovalCallback(CProjectRemovalCallback callback) { removal_ = std::move(callback); }
    void setDisplayCallback(CProjectDisplayCallback callback) { display_ = std::move(callback); }
    void setNameMappingCallback(CProjectNameCallback callback) { nameMapping_ = std::move(callback); }
    const CProjectRemovalCallback& removalCallback() const { return removal_; }

    // The template tree from its file, both branches alike.
    void buildTemplateTree();
    // The shown tree from the two outline files; an empty branch holds the placeholder.
    void buildDisplayTree();
    // Reads outline text into the children of `parent` (the message of a faulty line is shown);
    // false when a faulty line ended the reading.
    bool readOutline(std::string_view text, CProjectItem& parent);
    CProjectItem* root() const { return root_.get(); }
    CProjectItem* branchA() const { return branchA_; }
    CProjectItem* branchB() const { return branchB_; }
    CProjectItem* templateRoot() const { return templateRoot_.get(); }

    // Look-ups in the template tree.
    bool containsText(const RWCString& text) const;
    // Whether the template has an item `parent` with a direct child `child`.
    bool isAllowedUnder(const RWCString& parent, const RWCString& child) const;
    // Whether `dragged` may move under `target` in the shown tree.
    bool canDrop(const CProjectItem* target, const CProjectItem* dragged) const;

    // The first shown item of that text; null when there is none.
    CProjectItem* findShown(const RWCString& text) const;
    // An item of the shown tree that stands for a form: not the root, a branch or a placeholder.
    bool isSelectable(const CProjectItem* item) const;
    // The shown items in drawing order: every item whose ancestors are all expanded.
    std::vector<CProjectItem*> visibleItems() const;

private:
    // A new tree of the root and the two branches, all highlighted; the branches come out.
    std::unique_ptr<CProjectItem> makeTree(CProjectItem*& branchA, CProjectItem*& branchB);
    void readOutlineFile(const RWCString& path, CProjectItem& parent);

    RWCString templateFile_;
    RWCString firstFile_;
    RWCString secondFile_;
    RWCString rootText_;
    RWCString branchAText_;
    RWCString branchBText_;
    RWCString placeholderText_;
    std::unique_ptr<CProjectItem> root_;
    CProjectItem* branchA_ = nullptr;
    CProjectItem* branchB_ = nullptr;
    std::unique_ptr<CProjectItem> templateRoot_;
    CProjectItem* templateBranchA_ = nullptr;
    CProjectItem* templateBranchB_ = nullptr;
    CProjectRemovalCallback removal_;
    CProjectDisplayCallback display_;
    CProjectNameCallback nameMapping_;
};

// The outline reader of the trees, on its own: adds the lines of `text` below `parent` with the
// callbacks; an empty text when all was read, else the message of the faulty line that ended it.
RWCString readProjectOutline(std::string_view text, CProjectItem& parent,
                             const CProjectRemovalCallback& removal, const CProjectDisplayCallback& display);
