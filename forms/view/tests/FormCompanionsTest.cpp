// The small companions of the form view: the tool-tip pane and the navigation tree with its
// splitter.

#include "forms/view/CToolHelper.h"
#include "forms/view/CTreeCtrl.h"

#include "core/CRegistry.h"
#include "forms/model/CMainWindowRequests.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class RecordingMainWindow : public CMainWindowRequests {
public:
    std::int32_t handleCommand(RequestRecord&) override { return 0; }
    void postMessage(std::uint32_t message, std::int32_t first, std::int32_t second) override {
        posted.push_back({message, first, second});
    }
    const CPrivatePart* privatePart() const override { return nullptr; }
    struct Posted {
        std::uint32_t message;
        std::int32_t first, second;
        bool operator==(const Posted&) const = default;
    };
    std::vector<Posted> posted;
};

void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(CToolHelper, SitsBelowAndRightOfThePointerOrLeftOfItNearTheScreensEdge) {
    QWidget page;
    page.resize(2000, 600);
    CToolHelper tip(&page, {0, 0, 10, 10}, 0x00800000, 12);
    EXPECT_EQ(tip.id(), 12);
    EXPECT_EQ(tip.frameShape(), QFrame::Box);
    tip.text = "Kundens organisationsnummer"_cp;
    tip.showAt(40, 50);
    // The text's extent in the tool-tip font, and a margin.
    const zDimension size{tip.width() - 8, tip.height() - 2};
    ASSERT_GT(size.width, 60);
    ASSERT_GT(size.height, 8);
    EXPECT_EQ(tip.geometry().topLeft(), QPoint(43, 66));
    const int screenWidth = page.screen()->geometry().width();
    const int nearEdge = screenWidth - 3 - size.width - 8 + 1;
    tip.showAt(nearEdge, 50);
    EXPECT_EQ(tip.geometry().left(), nearEdge - size.width) << "opens to the left of the pointer";
    tip.showAt(nearEdge - 1, 50);
    EXPECT_EQ(tip.geometry().left(), nearEdge + 2) << "still fits on the right";
}

TEST(CTreeCtrl, DraggingTheSplitterStoresTheNewWidthAndAsksForTheWindowAgain) {
    CTempFolder home("kelmo-tree-");
    CEnvScope config("XDG_CONFIG_HOME", home.path().string());
    RecordingMainWindow main;
    CMainWindowRequestsScope mainScope(main);
    QWidget frame;
    frame.resize(800, 500);
    CTreeCtrl tree(&frame, {0, 0, 240, 400}, 3001);
    tree.widthKey = "Software\\Kelmo\\Prov\\navigeringsTradBredd";
    auto* item = new CTreeItem("Sida 1", 180000, 1, 0, 1);
    tree.addTopLevelItem(item);
    EXPECT_EQ(item->text(0), QStringLiteral("Sida 1"));
    EXPECT_EQ(item->first, 180000);
    EXPECT_EQ(item->second, 1);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QWidget* view = tree.viewport();
    const int right = view->width();
    EXPECT_TRUE(tree.inSplitter({right - 4, 10}));
    EXPECT_TRUE(tree.inSplitter({right, 10}));
    EXPECT_FALSE(tree.inSplitter({right - 5, 10}));

    // A press outside the strip starts no drag, and its release stores nothing.
    sendMouse(view, QEvent::MouseButtonPress, {20, 10}, Qt::LeftButton);
    EXPECT_FALSE(tree.dragging());
    sendMouse(view, QEvent::MouseButtonRelease, {20, 10}, Qt::LeftButton);
    EXPECT_TRUE(main.posted.empty());
    EXPECT_EQ(CRegistry().readString(tree.widthKey), RWCString());

    sendMouse(view, QEvent::MouseButtonPress, {right - 2, 10}, Qt::LeftButton);
    EXPECT_TRUE(tree.dragging());
    sendMouse(view, QEvent::MouseMove, {300, 10}, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, {300, 10}, Qt::LeftButton);
    EXPECT_FALSE(tree.dragging());
    const int stored = view->mapTo(&tree, QPoint(300, 10)).x();
    EXPECT_EQ(CRegistry().readInt(tree.widthKey), stored);
    EXPECT_EQ(main.posted, (std::vector<RecordingMainWindow::Posted>{{kMessageRebuildFormWindow, 0, 0}}));

    // Released far left of the window, the tree keeps a width that can be dragged again.
    sendMouse(view, QEvent::MouseButtonPress, {right - 1, 10}, Qt::LeftButton);
    sendMouse(view, QEvent::MouseButtonRelease, {-500, 10}, Qt::LeftButton);
    EXPECT_EQ(CRegistry().readInt(tree.widthKey), 20);
}
