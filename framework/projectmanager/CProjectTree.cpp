/*
 * Builds two trees of text items from tab-indented outlines and answers questions about them. Each
 * item owns its children, so dropping a root frees everything below it, and the branch pointers
 * kept beside a root are good only until that root is replaced. A file passes through
 * readOutlineFile and readOutline to readProjectOutline, which gives its items the removal and
 * display callbacks set at that moment, so texts and callbacks must be set before a build. canDrop
 * joins the two trees: it takes positions from the shown tree and permissions from the template
 * tree.
 */
#include "framework/projectmanager/CProjectTree.h"

#include "core/FilesAndPaths.h"
#include "core/SwedishText.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"

#include <algorithm>
#include <utility>

namespace {

// The deepest outline line: 19 tabs and more are refused.
constexpr int kMaxDepth = 20;
// The longest outline line before its line feed.
constexpr std::size_t kMaxLine = 254;

RWCString textOf(std::string_view text) {
    return RWCString(std::string(text));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Items.

CProjectItem::CProjectItem(const RWCString& text_, CProjectRemovalCallback removal_,
                           CProjectDisplayCallback display_)
    : text(text_), removal(std::move(removal_)), display(std::move(display_)) {}

// Runs no removal callback; of the methods here only remove() does, so replacing a whole tree
// reports nothing to the owner.
CProjectItem::~CProjectItem() {
    // Children first, the deepest first.
    while (!children.empty()) {
        children.pop_back();
    }
}

CProjectItem& CProjectItem::addChild(const RWCString& childText, CProjectRemovalCallback childRemoval,
                                     CProjectDisplayCallback childDisplay) {
    children.push_back(
        std::make_unique<CProjectItem>(childText, std::move(childRemoval), std::move(childDisplay)));
    // The reference stays good when more children are added, since the list holds pointers and its
    // growth moves only those.
    return *children.back();
}

void CProjectItem::reset(const RWCString& newText, CProjectRemovalCallback newRemoval,
                         CProjectDisplayCallback newDisplay) {
    // This destroys the old children before the text is copied, so newText must not refer to the
    // text of one of them. The collapsed, highlighted and placeholder flags keep their values.
    children.clear();
    text = newText;
    removal = std::move(newRemoval);
    display = std::move(newDisplay);
    marker = 1;
}

// `parent` must be neither this item nor one of its descendants, as the copying would then meet
// its own copies and not end.
void CProjectItem::copySubtree(CProjectItem& parent) const {
    CProjectItem& copy = parent.addChild(text, removal, display);
    for (const auto& child : children) {
        child->copySubtree(copy);
    }
}

CProjectItem* CProjectItem::parentOf(const CProjectItem* item) {
    for (const auto& child : children) {
        if (child.get() == item) {
            return this;
        }
        if (CProjectItem* found = child->parentOf(item)) {
            return found;
        }
    }
    return nullptr;
}

const CProjectItem* CProjectItem::parentOf(const CProjectItem* item) const {
    return const_cast<CProjectItem*>(this)->parentOf(item);
}

// An item is not its own ancestor, because parentOf compares only what lies below; canDrop
// therefore tests the branches themselves separately.
bool CProjectItem::isAncestorOf(const CProjectItem* item) const {
    return item && parentOf(item) != nullptr;
}

std::unique_ptr<CProjectItem> CProjectItem::remove(const CProjectItem* item, bool notify, bool erase) {
    CProjectItem* parent = parentOf(item);
    if (!parent) {
        return nullptr;
    }
    auto it =
        std::find_if(parent->children.begin(), parent->children.end(),
                     [item](const std::unique_ptr<CProjectItem>& child) { return child.get() == item; });
    std::unique_ptr<CProjectItem> removed = std::move(*it);
    parent->children.erase(it);
    // The item is already out of the tree here, but `removed` still owns it, so the text lives
    // through the callback. The call is made for this item alone, not for its descendants.
    if (notify && removed->removal) {
        removed->removal(removed->text);
    }
    // With `erase` set the result is null after a success too, so it does not tell whether the
    // item was found.
    if (erase) {
        removed.reset();
    }
    return removed;
}

CProjectItem::Look CProjectItem::look() const {
    Look look;
    look.displayText = text;
    if (display && !placeholder) {
        display(text, look.kind, look.colour, look.displayText, look.flagA, look.flagB);
    }
    return look;
}

// ---------------------------------------------------------------------------------------------
// Outlines.

RWCString readProjectOutline(std::string_view text, CProjectItem& parent,
                             const CProjectRemovalCallback& removal, const CProjectDisplayCallback& display) {
    // parents[d] is the latest item at depth d, and parents[0] the given parent. For the lines A,
    // tab B, C: A becomes parents[1], B goes under A and becomes parents[2], and C, at depth 1
    // again, replaces A in parents[1].
    std::vector<CProjectItem*> parents{&parent};
    int previous = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t lf = text.find('\n', pos);
        std::string_view line;
        if (lf == std::string_view::npos) {
            // A last line without its line feed counts as a whole line.
            line = text.substr(pos);
            pos = text.size();
        } else {
            line = text.substr(pos, lf - pos);
            pos = lf + 1;
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
        }
        // The length includes the leading tabs but not the line ending: 254 characters pass, 255
        // end the reading. Items added by earlier lines stay under `parent`.
        if (line.size() > kMaxLine) {
            return "Text file contains too long line - aborting read.";
        }
        std::size_t tabs = 0;
        while (tabs < line.size() && line[tabs] == '\t') {
            ++tabs;
        }
        const std::string_view rest = line.substr(tabs);
        // Blank lines and lines of tabs alone are skipped before the depth check and leave
        // `previous` as it was.
        if (rest.empty()) {
            continue;
        }
        const int depth = static_cast<int>(tabs) + 1;
        // A line may go one level deeper than the item before it, or back up by any number. This
        // also keeps old entries of `parents` out of use: after A, tab B, C a line with two tabs
        // has depth 3, more than 1 + 1, and cannot land under B.
        if (depth > previous + 1 || depth >= kMaxDepth) {
            return "Text file contains too many tabs = aborting read";
        }
        CProjectItem& item =
            parents[static_cast<std::size_t>(depth - 1)]->addChild(textOf(rest), removal, display);
        if (parents.size() <= static_cast<std::size_t>(depth)) {
            parents.push_back(&item);
        } else {
            parents[static_cast<std::size_t>(depth)] = &item;
        }
        previous = depth;
    }
    return RWCString();
}

// ---------------------------------------------------------------------------------------------
// The trees.

CProjectTree::CProjectTree() : firstFile_(makeTempFileName("pl")), secondFile_(makeTempFileName("pu")) {}

CProjectTree::~CProjectTree() {
    for (const RWCString& file : {firstFile_, secondFile_}) {
        if (!file.isNull()) {
            winDeleteFile(file);
        }
    }
}

void CProjectTree::setTemplateFile(const RWCString& name) {
    templateFile_ = getProgramFolder() + "/" + (name.length() > 8 ? fitToWidth(name, 8) : name) + ".txt";
}

std::unique_ptr<CProjectItem> CProjectTree::makeTree(CProjectItem*& branchA, CProjectItem*& branchB) {
    auto root = std::make_unique<CProjectItem>(RWCString(), nullptr, nullptr);
    // reset gives the root marker 1, while the branches from addChild keep 0. Having no display
    // callback, the branches show the default look with their own text.
    root->reset(rootText_, nullptr, display_);
    root->highlighted = 1;
    branchA = &root->addChild(branchAText_, nullptr, nullptr);
    branchB = &root->addChild(branchBText_, nullptr, nullptr);
    branchA->highlighted = 1;
    branchB->highlighted = 1;
    return root;
}

void CProjectTree::readOutlineFile(const RWCString& path, CProjectItem& parent) {
    const win::FileContents contents = win::readWholeFile(winSystemPath(path));
    // A file that cannot be read leaves `parent` unchanged, without a message.
    if (contents.status == win::FileContents::Ok) {
        readOutline(contents.bytes, parent);
    }
}

bool CProjectTree::readOutline(std::string_view text, CProjectItem& parent) {
    const RWCString error = readProjectOutline(text, parent, removal_, display_);
    if (error.isNull()) {
        return true;
    }
    services().messageBox(error, kBoxCaption, MB_OK | MB_ICONINFORMATION);
    return false;
}

void CProjectTree::buildTemplateTree() {
    templateRoot_ = makeTree(templateBranchA_, templateBranchB_);
    if (!templateFile_.isNull() && fileExists(templateFile_)) {
        readOutlineFile(templateFile_, *templateBranchA_);
        readOutlineFile(templateFile_, *templateBranchB_);
    }
}

void CProjectTree::buildDisplayTree() {
    // The assignment destroys the old tree, so pointers to its items, a selection for instance,
    // must be fetched anew afterwards.
    root_ = makeTree(branchA_, branchB_);
    for (auto [file, branch] : {std::pair{&firstFile_, branchA_}, std::pair{&secondFile_, branchB_}}) {
        if (!file->isNull() && fileExists(*file)) {
            readOutlineFile(*file, *branch);
        }
        // Testing the children rather than the file also covers a file that is missing, unreadable
        // or without items.
        if (branch->children.empty() && !placeholderText_.isNull()) {
            branch->addChild(placeholderText_, nullptr, nullptr).placeholder = true;
        }
    }
}

namespace {

const CProjectItem* findText(const CProjectItem* item, const RWCString& text) {
    if (!item) {
        return nullptr;
    }
    if (item->text == text) {
        return item;
    }
    for (const auto& child : item->children) {
        if (const CProjectItem* found = findText(child.get(), text)) {
            return found;
        }
    }
    return nullptr;
}

// Looks at every item with the parent's text, not just the first: if X stands twice and only the
// second has the child Y, the answer is still true.
bool hasRelation(const CProjectItem* item, const RWCString& parent, const RWCString& child) {
    if (!item) {
        return false;
    }
    if (item->text == parent) {
        for (const auto& c : item->children) {
            if (c->text == child) {
                return true;
            }
        }
    }
    return std::any_of(
        item->children.begin(), item->children.end(),
        [&](const std::unique_ptr<CProjectItem>& c) { return hasRelation(c.get(), parent, child); });
}

} // namespace

bool CProjectTree::containsText(const RWCString& text) const {
    return findText(templateRoot_.get(), text) != nullptr;
}

bool CProjectTree::isAllowedUnder(const RWCString& parent, const RWCString& child) const {
    return hasRelation(templateRoot_.get(), parent, child);
}

// Collapsed items are searched too, as are the root, the branches and placeholders. With duplicate
// texts the first in drawing order wins, so branch A comes before branch B.
CProjectItem* CProjectTree::findShown(const RWCString& text) const {
    return const_cast<CProjectItem*>(findText(root_.get(), text));
}

bool CProjectTree::isSelectable(const CProjectItem* item) const {
    return item && item != root_.get() && item != branchA_ && item != branchB_ && !item->placeholder;
}

std::vector<CProjectItem*> CProjectTree::visibleItems() const {
    std::vector<CProjectItem*> items;
    std::function<void(CProjectItem*)> walk = [&](CProjectItem* item) {
        items.push_back(item);
        if (!item->collapsed) {
            for (const auto& child : item->children) {
                walk(child.get());
            }
        }
    };
    if (root_) {
        walk(root_.get());
    }
    return items;
}

bool CProjectTree::canDrop(const CProjectItem* target, const CProjectItem* dragged) const {
    if (!target || !dragged || target == dragged || !root_) {
        return false;
    }
    // The mapped names serve only the template question; the positions below are compared by
    // pointer, so items with equal texts are told apart.
    const RWCString t = nameMapping_ ? nameMapping_(target->text) : target->text;
    const RWCString d = nameMapping_ ? nameMapping_(dragged->text) : dragged->text;
    const bool related = isAllowedUnder(t, d);
    const bool draggedInA = dragged == branchA_ || (branchA_ && branchA_->isAncestorOf(dragged));
    const bool draggedBelowB = branchB_ && branchB_->isAncestorOf(dragged);
    const bool draggedDirectlyInB = draggedBelowB && root_->parentOf(dragged) == branchB_;
    const bool targetInB = target == branchB_ || (branchB_ && branchB_->isAncestorOf(target));
    // Branch B itself takes items from branch A whatever the template says. This must precede the
    // refusal of moves from A into B, because targetInB is true for the branch as well.
    if (draggedInA && target == branchB_) {
        return true;
    }
    // An item nested deeper in B may move up to the branch without the template's consent; one
    // directly in B is refused further down, as the target is already its parent.
    if (draggedBelowB && !draggedDirectlyInB && target == branchB_) {
        return true;
    }
    if (draggedInA && targetInB) {
        return false;
    }
    if (root_->parentOf(dragged) == target || root_->parentOf(target) == dragged) {
        return false;
    }
    // An item cannot move into its own subtree: the move would delete what it copied.
    if (dragged->isAncestorOf(target)) {
        return false;
    }
    // The template decides what is left, such as a move from B to A or within one branch.
    return related;
}
