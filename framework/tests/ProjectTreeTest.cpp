// The project manager's trees without their window: the outline reader, the trees built from the
// outline files, the template's rules for the drops, and the items shown and chosen.

#include "framework/projectmanager/CProjectTree.h"

#include "framework/tests/ProjectTestSupport.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using projecttest::outline;

TEST(ProjectOutline, ReadsTabIndentedLinesAndStopsAtAFaultyOne) {
    struct Case {
        std::string text;
        std::string tree;
        const char* message;
    };
    const std::string line254(254, 'x');
    const std::string tabs17(17, '\t');
    std::string deep;
    for (int depth = 0; depth <= 18; ++depth) {
        deep += std::string(static_cast<std::size_t>(depth), '\t') + "d" + std::to_string(depth) + "\r\n";
    }
    std::string deepTree;
    for (int depth = 0; depth <= 18; ++depth) {
        deepTree +=
            std::string(static_cast<std::size_t>(2 * depth), ' ') + "d" + std::to_string(depth) + "\n";
    }
    const std::vector<Case> cases = {
        {"A\r\n\tB\r\n\t\tC\r\n\tD\r\nE\r\n", "A\n  B\n    C\n  D\nE\n", ""},
        // A line feed alone, a last line without one, lines of tabs only.
        {"A\n\t\t\t\n\tB\n\n\tC", "A\n  B\n  C\n", ""},
        {"\tA\r\nB\r\n", "", "Text file contains too many tabs = aborting read"},
        {"A\r\n\t\tB\r\nC\r\n", "A\n", "Text file contains too many tabs = aborting read"},
        // 18 tabs after 17 are read; a 19th level is refused.
        {deep, deepTree, ""},
        {deep + std::string(19, '\t') + "x\r\n", deepTree,
         "Text file contains too many tabs = aborting read"},
        {line254 + "\r\nB\r\n", line254 + "\nB\n", ""},
        {"A\r\n" + line254 + "y\r\nB\r\n", "A\n", "Text file contains too long line - aborting read."},
    };
    for (const Case& c : cases) {
        CProjectItem root("rot", nullptr, nullptr);
        const RWCString message = readProjectOutline(c.text, root, nullptr, nullptr);
        EXPECT_EQ(outline(root), c.tree) << c.text.substr(0, 30);
        EXPECT_EQ(message.std(), c.message) << c.text.substr(0, 30);
    }
}

class ProjectTreeTest : public testing::Test {
protected:
    ProjectTreeTest() : scope_(services_) {
        tree_.setRootText("Kund AB");
        tree_.setBranchAText("Kopplade");
        tree_.setBranchBText("Fristående"_cp);
        tree_.setPlaceholderText("Inget skapat");
        // The template: A and B may stand under M, C under A.
        folder_.writeFile("MALL.txt", "M\r\n\tA\r\n\t\tC\r\n\tB\r\n");
        tree_.setTemplateFile("MALL");
        tree_.buildTemplateTree();
        write(tree_.firstListFile(), "M\r\n\tA\r\n\t\tC\r\n");
        write(tree_.secondListFile(), "B\r\nC\r\nX\r\n\tY\r\n");
        tree_.buildDisplayTree();
    }
    static void write(const RWCString& path, const std::string& text) {
        std::ofstream(path.std(), std::ios::binary) << text;
    }
    CProjectItem* item(const char* text) const { return tree_.findShown(text); }
    // The item of that text below a branch.
    CProjectItem* in(CProjectItem* branch, const char* text) const {
        for (CProjectItem* i : tree_.visibleItems()) {
            if (i->text == text && branch->isAncestorOf(i)) {
                return i;
            }
        }
        return nullptr;
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> texts;
        for (const CProjectItem* i : tree_.visibleItems()) {
            texts.push_back(cp1252ToUtf8(i->text));
        }
        return texts;
    }

    CRecordingServices services_;
    CServicesScope scope_;
    projecttest::ProgramFolder folder_{{}};
    CProjectTree tree_;
};

TEST_F(ProjectTreeTest, BuildsItsTreesFromTheOutlines) {
    EXPECT_EQ(outline(*tree_.root()), "Kopplade\n  M\n    A\n      C\nFristående\n  B\n  C\n  X\n    Y\n"_cp);
    EXPECT_TRUE(tree_.containsText("C"));
    EXPECT_FALSE(tree_.containsText("Y"));
    EXPECT_TRUE(tree_.isAllowedUnder("M", "A"));
    EXPECT_FALSE(tree_.isAllowedUnder("M", "C"));

    // An empty outline shows the placeholder, which cannot be chosen.
    write(tree_.firstListFile(), "");
    tree_.buildDisplayTree();
    ASSERT_EQ(tree_.branchA()->childCount(), 1U);
    EXPECT_EQ(tree_.branchA()->children[0]->text, "Inget skapat");
    EXPECT_FALSE(tree_.isSelectable(tree_.branchA()->children[0].get()));
}

TEST_F(ProjectTreeTest, DecidesTheDropsByTheBranchesAndTheTemplate) {
    CProjectItem* a = tree_.branchA();
    CProjectItem* b = tree_.branchB();
    struct Case {
        CProjectItem* target;
        CProjectItem* dragged;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {b, in(a, "A"), true},           // out of "Kopplade" onto "Fristående", whatever the template says
        {in(b, "B"), in(a, "A"), false}, // ... but not onto an item below it
        {b, item("Y"), true},            // a linked item of "Fristående" onto the heading
        {b, in(b, "B"), false},          // a direct child of the heading is there already
        {in(a, "M"), in(b, "B"), true},  // the template has B under M
        {in(a, "A"), in(b, "C"), true},  // and C under A
        {in(a, "M"), in(b, "C"), false}, // but not C under M
        {in(a, "M"), in(a, "A"), false}, // onto its own parent
        {in(a, "A"), in(a, "M"), false}, // onto its own child
        {in(a, "C"), in(a, "M"), false}, // into its own subtree
        {in(a, "A"), in(a, "A"), false}, // onto itself
        {nullptr, in(a, "A"), false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(cases[i].dragged) << i;
        EXPECT_EQ(tree_.canDrop(cases[i].target, cases[i].dragged), cases[i].allowed) << "case " << i;
    }
}

TEST_F(ProjectTreeTest, ShowsWhatIsNotFoldedAwayAndOffersOnlyTheFormsToChoose) {
    EXPECT_EQ(shown(), (std::vector<std::string>{"Kund AB", "Kopplade", "M", "A", "C", "Fristående", "B", "C",
                                                 "X", "Y"}));
    in(tree_.branchA(), "M")->collapsed = 1;
    item("X")->collapsed = 1;
    EXPECT_EQ(shown(), (std::vector<std::string>{"Kund AB", "Kopplade", "M", "Fristående", "B", "C", "X"}));
    const struct {
        const CProjectItem* item;
        bool selectable;
    } cases[] = {{tree_.root(), false}, {tree_.branchA(), false}, {tree_.branchB(), false},
                 {item("M"), true},     {item("Y"), true},        {nullptr, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(tree_.isSelectable(c.item), c.selectable) << (c.item ? c.item->text.std() : "none");
    }
}

TEST_F(ProjectTreeTest, TheTemplateIsNamedByAtMostEightLettersAndAFaultyOutlineIsSaid) {
    tree_.setTemplateFile("DEKLARATION");
    EXPECT_EQ(tree_.templateFile(), utf8ToCp1252(folder_.path().string()) + "/DEKLARAT.txt");
    CProjectItem parent("p", nullptr, nullptr);
    EXPECT_FALSE(tree_.readOutline("\tA\r\n", parent));
    ASSERT_EQ(services_.messages.size(), 1U);
    EXPECT_EQ(services_.messages[0].text, "Text file contains too many tabs = aborting read");
}

} // namespace
