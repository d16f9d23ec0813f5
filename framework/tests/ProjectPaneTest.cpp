/*
 * Feeds synthetic mouse events, key codes and command requests to a CProjectPane and checks what
 * the tree, the selection, the cursor kind and the callbacks make of them. The fixture writes a
 * template and two list files to a temporary program folder and builds the pane's trees from them,
 * so a test starts with ten shown rows. Tests find their items by text among the shown rows. What
 * happened is then read from the vectors the callbacks fill and from the recorded service
 * messages.
 */
#include "data/ui/CommandIds.h"
#include "framework/projectmanager/CProjectPane.h"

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

class ProjectPaneTest : public testing::Test {
protected:
    // The old interval is read in the initialiser list, before the body sets 20 ms. The style
    // hints belong to the whole application, so the destructor has to put the value back for later
    // tests.
    ProjectPaneTest() : interval_(QApplication::doubleClickInterval()), scope_(services_) {
        // Presses of one test are no double clicks unless it says so.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(20);
        // The mouse tests aim at points of the client area, so the pane gets a definite size
        // before it lays out rows.
        pane_.resize(600, 400);
        pane_.setRootText("Kund AB");
        pane_.setBranchAText("Kopplade");
        pane_.setBranchBText("Fristående"_cp);
        pane_.setPlaceholderText("Inget skapat");
        // The template: A and B may stand under M, C under A.
        folder_.writeFile("MALL.txt", "M\r\n\tA\r\n\t\tC\r\n\tB\r\n");
        // The name is given without its extension; the file on disk is MALL.txt.
        pane_.setTemplateFile("MALL");
        pane_.buildTemplateTree();
        // The first list fills branch A and the second branch B, with one tab per level. C stands
        // in both, so its text alone does not tell which one is meant.
        write(pane_.firstListFile(), "M\r\n\tA\r\n\t\tC\r\n");
        write(pane_.secondListFile(), "B\r\nC\r\nX\r\n\tY\r\n");
        pane_.setRemovalCallback([this](const RWCString& text) { removals.push_back(text); });
        pane_.setMovedCallback([this](const RWCString& a, const RWCString& b) { moves.push_back({a, b}); });
        // Comes after the list files are written, because the display tree is read from them.
        pane_.buildDisplayTree();
    }
    ~ProjectPaneTest() override { QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval_); }
    static void write(const RWCString& path, const std::string& text) {
        std::ofstream(path.std(), std::ios::binary) << text;
    }
    // Suits a text that is shown once, such as X or Y. For C, which both branches have, use in().
    CProjectItem* item(const char* text) const { return pane_.findShown(text); }
    // The item of that text below a branch.
    CProjectItem* in(CProjectItem* branch, const char* text) const {
        // Walks the shown rows and not the children, so an item folded away gives null just like a
        // missing one. The folding test relies on that.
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
    // Declared before the scope that refers to it, so it is constructed earlier and destroyed
    // later.
    CRecordingServices services_;
    CServicesScope scope_;
    // An empty list of forms: the folder starts without page files.
    projecttest::ProgramFolder folder_{{}};
    ProgramCommandsScope commands_;
    CProjectPane pane_{nullptr};
    // The deletion test also lets an item's own notice write here, which makes the order of the
    // two notices visible.
    std::vector<RWCString> removals;
    std::vector<std::pair<RWCString, RWCString>> moves;
};

TEST_F(ProjectPaneTest, ShowsTheTreeOfItsOutlinesWithTheRootChosen) {
    // The outline starts with the children of the root, so "Kund AB" is absent and the branches
    // stand at the margin.
    EXPECT_EQ(outline(*pane_.root()), "Kopplade\n  M\n    A\n      C\nFristående\n  B\n  C\n  X\n    Y\n"_cp);
    EXPECT_EQ(pane_.selectedItem(), pane_.root());
    // A screen reader names the tree by the window it belongs to.
    EXPECT_EQ(pane_.accessibleName(), QStringLiteral("Blanketthanteraren"));
    EXPECT_TRUE(pane_.isAllowedUnder("M", "A"));
    // The heading of branch B takes a linked item out of branch A although the template has no
    // such line.
    EXPECT_TRUE(pane_.canDrop(pane_.branchB(), in(pane_.branchA(), "A")));
}

TEST_F(ProjectPaneTest, MovesAnItemByDragAndDrop) {
    CProjectItem* dragged = in(pane_.branchB(), "B");
    CProjectItem* target = in(pane_.branchA(), "M");
    // Both points are taken before the press, while the rows still stand where they were built.
    const zPoint from = centre(dragged);
    const zPoint to = centre(target);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    // The press alone starts the drag; no movement is needed first.
    EXPECT_TRUE(pane_.dragging());
    EXPECT_EQ(pane_.selectedItem(), dragged);
    mouse(QEvent::MouseMove, to, Qt::LeftButton);
    // The template has B under M, so the target accepts the item. Over a refused target, further
    // down, the kind is 12003.
    EXPECT_EQ(pane_.cursorKind(), 12001);
    mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    EXPECT_FALSE(pane_.dragging());
    EXPECT_EQ(pane_.cursorKind(), 12004);
    // One drop calls the callback twice, and the first call carries the dragged text and the
    // target's text.
    ASSERT_EQ(moves.size(), 2U);
    EXPECT_EQ(moves[0], (std::pair<RWCString, RWCString>{"B", "M"}));
    EXPECT_EQ(moves[1], (std::pair<RWCString, RWCString>{"", ""}));
    // B is appended as the last child of M, after A and its subtree.
    EXPECT_EQ(outline(*pane_.root()),
              "Kopplade\n  M\n    A\n      C\n    B\nFristående\n  C\n  X\n    Y\n"_cp);
    // Moved without a question and without the item's own notice.
    EXPECT_EQ(removals, std::vector<RWCString>{RWCString()});
    EXPECT_TRUE(services_.messages.empty());

    // A refused drop moves nothing; the cursor said so. (The next press is no double click.)
    moves.clear();
    // With the fixture's 20 ms this waits 25 ms, just past the interval.
    QTest::qWait(QApplication::doubleClickInterval() + 5);
    // The template has C under A but not directly under M. The points are worked out anew because
    // the first drop shifted the rows.
    mouse(QEvent::MouseButtonPress, centre(in(pane_.branchB(), "C")), Qt::LeftButton);
    mouse(QEvent::MouseMove, centre(in(pane_.branchA(), "M")), Qt::LeftButton);
    EXPECT_EQ(pane_.cursorKind(), 12003);
    mouse(QEvent::MouseButtonRelease, centre(in(pane_.branchA(), "M")), Qt::NoButton);
    EXPECT_TRUE(moves.empty());
}

TEST_F(ProjectPaneTest, ADoubleClickOpensAndAPressOnTheRootNeverDrags) {
    std::vector<RWCString> opened;
    pane_.setDoubleClickCallback([&](CMouseEvent&, const RWCString& text) { opened.push_back(text); });
    // Replaces the fixture's 20 ms so that two presses in a row count as a pair even on a slow
    // machine.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(5000);
    for (CProjectItem* target : {pane_.root(), item("X")}) {
        mouse(QEvent::MouseButtonPress, centre(target), Qt::LeftButton);
        EXPECT_EQ(pane_.dragging(), target != pane_.root());
        mouse(QEvent::MouseButtonRelease, centre(target), Qt::NoButton);
        // A second plain press, not a MouseButtonDblClick event: the pane itself has to recognise
        // the pair by its timing.
        mouse(QEvent::MouseButtonPress, centre(target), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, centre(target), Qt::NoButton);
    }
    EXPECT_EQ(opened, (std::vector<RWCString>{"", "X"}));
}

TEST_F(ProjectPaneTest, DeletesOnlyChosenItemsAndOnlyAfterYes) {
    // The root and the two branches are refused before any question is put, hence the empty
    // message list below.
    for (CProjectItem* fixed : {pane_.root(), pane_.branchA(), pane_.branchB()}) {
        pane_.selectItem(fixed);
        EXPECT_FALSE(pane_.deleteSelected(true));
    }
    EXPECT_TRUE(services_.messages.empty());

    CProjectItem* x = item("X");
    // The prefix tells the item's own notice from the pane's callback, since both write to the
    // same vector. The item's notice is expected first.
    x->removal = [this](const RWCString& text) { removals.push_back("item " + text); };
    pane_.selectItem(x);
    // The answer has to be queued before the call that asks the question.
    services_.answerNext(IDNO);
    EXPECT_FALSE(pane_.deleteSelected(true));
    EXPECT_TRUE(services_.shown("Vill du ta bort X? Tänk på att"_cp));
    EXPECT_NE(item("X"), nullptr);

    services_.answerNext(IDYES);
    EXPECT_TRUE(pane_.deleteSelected(true));
    // Looks the item up by text again; x must not be followed once its item has left the tree.
    EXPECT_EQ(item("X"), nullptr);
    EXPECT_EQ(item("Y"), nullptr); // with its descendants
    EXPECT_EQ(removals, (std::vector<RWCString>{"item X", ""}));
    // The selection goes to the item after the one before it.
    EXPECT_EQ(pane_.selectedItem(), in(pane_.branchB(), "C"));
}

TEST_F(ProjectPaneTest, KeysAndCommandsMoveTheSelectionAndFoldTheTree) {
    // Sends a request with nothing but its id set and passes on the pane's answer: 1 for the arrow
    // up and kArProjekthanterare, 0 for kCtrlRetur.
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
    // A was folded together with M, so unfolding M brings A back into view but not C below it.
    EXPECT_EQ(in(pane_.branchA(), "A")->collapsed, 1);
    // End stops at the collapsed item on the way.
    pane_.selectItem(pane_.branchA());
    pane_.branchB()->collapsed = 1;
    // The shown rows are now the root, Kopplade, M, A and Fristående. A is folded too but does not
    // hold the key up; the folded branch B is the last row.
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
        // rfind with position 0 can match at the start only, so this tests how the call's
        // description begins.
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
    // A lower bound, because an item may be drawn with more than one box.
    EXPECT_GE(boxes, 10);
}

} // namespace
