#include "data/ui/CommandIds.h"
#include "framework/CProjectPane.h"

#include "framework/tests/ProjectTestSupport.h"
#include "platform/kit/qt/tests/ProgramCommands.h"
#include "platform/kit/qt/zRecordingDisplay.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>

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

class ProjectPaneTest : public testing::Test {
protected:
    ProjectPaneTest() : interval_(QApplication::doubleClickInterval()), scope_(services_) {
        // Presses of one test are no double clicks unless it says so.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(20);
        pane_.resize(600, 400);
        pane_.setRootText("Kund AB");
        pane_.setBranchAText("Kopplade");
        pane_.setBranchBText("Fristående"_cp);
        pane_.setPlaceholderText("Inget skapat");
        // The template: A and B may stand under M, C under A.
        folder_.writeFile("MALL.txt", "M\r\n\tA\r\n\t\tC\r\n\tB\r\n");
        pane_.setTemplateFile("MALL");
        pane_.buildTemplateTree();
        write(pane_.firstListFile(), "M\r\n\tA\r\n\t\tC\r\n");
        write(pane_.secondListFile(), "B\r\nC\r\nX\r\n\tY\r\n");
        pane_.setRemovalCallback([this](const RWCString& text) { removals.push_back(text); });
        pane_.setMovedCallback([this](const RWCString& a, const RWCString& b) { moves.push_back({a, b}); });
        pane_.buildDisplayTree();
    }
    ~ProjectPaneTest() override { QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval_); }
    static void write(const RWCString& path, const std::string& text) {
        std::ofstream(path.std(), std::ios::binary) << text;
    }
    CProjectItem* item(const char* text) const { return pane_.findShown(text); }
    // The item of that text below a branch.
    CProjectItem* in(CProjectItem* branch, const char* text) const {
        for (CProjectItem* i : pane_.visibleItems()) {
            if (i->text == text && branch->isAncestorOf(i)) {
                return i;
            }
        }
        return nullptr;
    }
    void mouse(QEvent::Type type, zPoint at, Qt::MouseButtons buttons) {
        projecttest::sendMouse(pane_, type, at, buttons);
    }
    zPoint centre(const CProjectItem* i) { return projecttest::centreOf(pane_, i); }

    int interval_;
    CRecordingServices services_;
    CServicesScope scope_;
    projecttest::ProgramFolder folder_{{}};
    ProgramCommandsScope commands_;
    CProjectPane pane_{nullptr};
    std::vector<RWCString> removals;
    std::vector<std::pair<RWCString, RWCString>> moves;
};

TEST_F(ProjectPaneTest, BuildsItsTreesFromTheOutlines) {
    EXPECT_EQ(outline(*pane_.root()), "Kopplade\n  M\n    A\n      C\nFristående\n  B\n  C\n  X\n    Y\n"_cp);
    EXPECT_EQ(pane_.selectedItem(), pane_.root());
    EXPECT_TRUE(pane_.containsText("C"));
    EXPECT_FALSE(pane_.containsText("Y"));
    EXPECT_TRUE(pane_.isAllowedUnder("M", "A"));
    EXPECT_FALSE(pane_.isAllowedUnder("M", "C"));

    // An empty outline shows the placeholder, which cannot be chosen.
    write(pane_.firstListFile(), "");
    pane_.buildDisplayTree();
    ASSERT_EQ(pane_.branchA()->childCount(), 1U);
    EXPECT_EQ(pane_.branchA()->children[0]->text, "Inget skapat");
    EXPECT_FALSE(pane_.isSelectable(pane_.branchA()->children[0].get()));
}

TEST_F(ProjectPaneTest, DecidesTheDropsByTheBranchesAndTheTemplate) {
    CProjectItem* a = pane_.branchA();
    CProjectItem* b = pane_.branchB();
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
        EXPECT_EQ(pane_.canDrop(cases[i].target, cases[i].dragged), cases[i].allowed) << "case " << i;
    }
}

TEST_F(ProjectPaneTest, MovesAnItemByDragAndDrop) {
    CProjectItem* dragged = in(pane_.branchB(), "B");
    CProjectItem* target = in(pane_.branchA(), "M");
    const zPoint from = centre(dragged);
    const zPoint to = centre(target);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    EXPECT_TRUE(pane_.dragging());
    EXPECT_EQ(pane_.selectedItem(), dragged);
    mouse(QEvent::MouseMove, to, Qt::LeftButton);
    EXPECT_EQ(pane_.cursorKind(), 12001);
    mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    EXPECT_FALSE(pane_.dragging());
    EXPECT_EQ(pane_.cursorKind(), 12004);
    ASSERT_EQ(moves.size(), 2U);
    EXPECT_EQ(moves[0], (std::pair<RWCString, RWCString>{"B", "M"}));
    EXPECT_EQ(moves[1], (std::pair<RWCString, RWCString>{"", ""}));
    EXPECT_EQ(outline(*pane_.root()),
              "Kopplade\n  M\n    A\n      C\n    B\nFristående\n  C\n  X\n    Y\n"_cp);
    // Moved without a question and without the item's own notice.
    EXPECT_EQ(removals, std::vector<RWCString>{RWCString()});
    EXPECT_TRUE(services_.messages.empty());

    // A refused drop moves nothing; the cursor said so. (The next press is no double click.)
    moves.clear();
    QTest::qWait(QApplication::doubleClickInterval() + 5);
    mouse(QEvent::MouseButtonPress, centre(in(pane_.branchB(), "C")), Qt::LeftButton);
    mouse(QEvent::MouseMove, centre(in(pane_.branchA(), "M")), Qt::LeftButton);
    EXPECT_EQ(pane_.cursorKind(), 12003);
    mouse(QEvent::MouseButtonRelease, centre(in(pane_.branchA(), "M")), Qt::NoButton);
    EXPECT_TRUE(moves.empty());
}

TEST_F(ProjectPaneTest, ADoubleClickOpensAndAPressOnTheRootNeverDrags) {
    std::vector<RWCString> opened;
    pane_.setDoubleClickCallback([&](CMouseEvent&, const RWCString& text) { opened.push_back(text); });
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(5000);
    for (CProjectItem* target : {pane_.root(), item("X")}) {
        mouse(QEvent::MouseButtonPress, centre(target), Qt::LeftButton);
        EXPECT_EQ(pane_.dragging(), target != pane_.root());
        mouse(QEvent::MouseButtonRelease, centre(target), Qt::NoButton);
        mouse(QEvent::MouseButtonPress, centre(target), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, centre(target), Qt::NoButton);
    }
    EXPECT_EQ(opened, (std::vector<RWCString>{"", "X"}));
}

TEST_F(ProjectPaneTest, DeletesOnlyChosenItemsAndOnlyAfterYes) {
    for (CProjectItem* fixed : {pane_.root(), pane_.branchA(), pane_.branchB()}) {
        pane_.selectItem(fixed);
        EXPECT_FALSE(pane_.deleteSelected(true));
    }
    EXPECT_TRUE(services_.messages.empty());

    CProjectItem* x = item("X");
    x->removal = [this](const RWCString& text) { removals.push_back("item " + text); };
    pane_.selectItem(x);
    services_.answerNext(IDNO);
    EXPECT_FALSE(pane_.deleteSelected(true));
    EXPECT_TRUE(services_.shown("Vill du ta bort X? Tänk på att"_cp));
    EXPECT_NE(item("X"), nullptr);

    services_.answerNext(IDYES);
    EXPECT_TRUE(pane_.deleteSelected(true));
    EXPECT_EQ(item("X"), nullptr);
    EXPECT_EQ(item("Y"), nullptr); // with its descendants
    EXPECT_EQ(removals, (std::vector<RWCString>{"item X", ""}));
    // The selection goes to the item after the one before it.
    EXPECT_EQ(pane_.selectedItem(), in(pane_.branchB(), "C"));
}

TEST_F(ProjectPaneTest, KeysAndCommandsMoveTheSelectionAndFoldTheTree) {
    auto command = [this](std::uint16_t id) {
        RequestRecord request;
        request.id = id;
        return pane_.handleCommand(request);
    };
    EXPECT_EQ(command(cmd::kPilUpp), 1); // up on the root stays there
    EXPECT_EQ(pane_.selectedItem(), pane_.root());
    pane_.onKeyDown(Qt::Key_End);
    EXPECT_EQ(pane_.selectedItem(), item("Y"));
    command(cmd::kPilNer); // down on the last stays there
    EXPECT_EQ(pane_.selectedItem(), item("Y"));
    EXPECT_EQ(command(cmd::kArProjekthanterare), 1);
    EXPECT_EQ(command(cmd::kCtrlRetur), 0);

    // Enter on an expanded item folds everything below it; again it unfolds the item alone.
    CProjectItem* m = in(pane_.branchA(), "M");
    pane_.selectItem(m);
    command(cmd::kRetur);
    EXPECT_EQ(m->collapsed, 1);
    EXPECT_EQ(in(pane_.branchA(), "A"), nullptr); // no longer shown
    command(cmd::kRetur);
    EXPECT_EQ(m->collapsed, 0);
    ASSERT_NE(in(pane_.branchA(), "A"), nullptr);
    EXPECT_EQ(in(pane_.branchA(), "A")->collapsed, 1);
    // End stops at the collapsed item on the way.
    pane_.selectItem(pane_.branchA());
    pane_.branchB()->collapsed = 1;
    pane_.onKeyDown(Qt::Key_End);
    EXPECT_EQ(pane_.selectedItem(), pane_.branchB());
}

TEST_F(ProjectPaneTest, DrawsEveryShownItemOnAnyDisplay) {
    pane_.setDisplayCallback(
        [](const RWCString& text, std::int32_t& kind, zColor&, RWCString& shown, bool&, bool&) {
            kind = text == "M" ? 4 : 1;
            shown = text + " visas";
        });
    pane_.buildDisplayTree(); // the items take the callback when they are made
    zRecordingDisplay paper;
    pane_.drawOn(paper);
    std::vector<std::string> texts;
    int boxes = 0;
    for (const std::string& call : paper.describedDrawings()) {
        if (call.rfind("textOut", 0) == 0) {
            texts.push_back(call);
        }
        boxes += call.rfind("roundRect", 0) == 0 ? 1 : 0;
    }
    // Ten shown items; the branches have no callback, the others show the callback's text.
    EXPECT_EQ(texts.size(), 10U);
    EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                           [](const std::string& t) { return t.find("M visas") != std::string::npos; }),
              texts.end());
    EXPECT_GE(boxes, 10);
}

} // namespace
