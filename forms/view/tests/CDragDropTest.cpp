#include "forms/view/CDragDrop.h"

#include "platform/rw/RWCString.h"
#include "platform/rw/cp1252Literal.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<QMimeData> filesData(const QStringList& addresses) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& address : addresses) {
        urls.append(QUrl(address));
    }
    data->setUrls(urls);
    return data;
}

bool dragEnterAccepted(QWidget& window, const QMimeData& data) {
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QCoreApplication::sendEvent(&window, &enter);
    return enter.isAccepted();
}

void drop(QWidget& window, const QMimeData& data) {
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

struct Drops {
    std::int32_t onDrop(CDropEvent& event) {
        std::vector<RWCString> names;
        for (std::uint32_t i = 0; i < event.fileCount(); ++i) {
            EXPECT_EQ(event.fileNameLength(i), event.fileName(i).length());
            names.push_back(event.fileName(i));
        }
        calls.push_back(names);
        return 1;
    }
    std::vector<std::vector<RWCString>> calls;
};

TEST(CDragDropDevice, HandsEachDropOfDesktopFilesToItsHandlerOnce) {
    QWidget window;
    Drops drops;
    {
        CDragDropDevice device(&window, &drops, &Drops::onDrop);
        EXPECT_TRUE(window.acceptDrops());

        // Several files at once: one call with all of them, in the desktop's order; a name the
        // system's texts cannot hold is left out.
        const auto files =
            filesData({QStringLiteral("file:///data/Bolag AB.mdb"), QStringLiteral("file:///data/Åsa.mdb"),
                       QStringLiteral("file:///data/%CE%A9mega.mdb")});
        EXPECT_TRUE(dragEnterAccepted(window, *files));
        drop(window, *files);
        ASSERT_EQ(drops.calls.size(), 1U);
        EXPECT_EQ(drops.calls[0], (std::vector<RWCString>{"/data/Bolag AB.mdb", "/data/Åsa.mdb"_cp}));

        // What is no local file is not taken at all.
        const auto addresses = filesData({QStringLiteral("https://example.org/brev.rtf")});
        EXPECT_FALSE(dragEnterAccepted(window, *addresses));
        drop(window, *addresses);
        EXPECT_EQ(drops.calls.size(), 1U);
        EXPECT_FALSE(dragEnterAccepted(window, QMimeData()));
    }
    // Once the device is gone the window takes no drops, and none reaches the handler.
    EXPECT_FALSE(window.acceptDrops());
    const auto files = filesData({QStringLiteral("file:///data/a.mdb")});
    drop(window, *files);
    EXPECT_EQ(drops.calls.size(), 1U);
}

TEST(CCreateChild, LightsUpWhileTheMouseIsOverIt) {
    QWidget parent;
    CCreateChild button(&parent, 602);
    button.setGeometry(10, 10, 50, 50);
    struct Case {
        zPoint point;
        bool hot;
    };
    // In the button's own coordinates; its right and bottom edge count as on it.
    for (const Case& c : {Case{{25, 25}, true}, Case{{50, 50}, true}, Case{{51, 20}, false},
                          Case{{0, 0}, true}, Case{{-1, 5}, false}}) {
        EXPECT_EQ(button.onMouseMove({c.point, 0, kMouseMove}), 1);
        EXPECT_EQ(button.hot(), c.hot) << c.point.x << "," << c.point.y;
    }
    // A press brings the arrow back; the bevel stays until the mouse leaves.
    button.onMouseMove({{5, 5}, 0, kMouseMove});
    EXPECT_EQ(button.onButtonDown({{5, 5}, kKeyLeftButton, kLeftButtonDown}), 1);
    EXPECT_TRUE(button.hot());
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);
}

class CDragAndDropChildTest : public testing::Test {
protected:
    CDragAndDropChildTest() {
        trash_.setGeometry(100, 0, 50, 50);
        trash_.setDelay(10);
    }
    // A move of a dragged item at a point of the parent.
    std::int32_t drag(int x, int y) { return trash_.onMouseMove({{x, y}, 1, kMouseMove}); }

    QWidget parent_;
    CDragAndDropChild trash_{&parent_, 600};
};

TEST_F(CDragAndDropChildTest, IsCheckedAWhileAfterADraggedItemReachesItAndUncheckedAfterItLeaves) {
    EXPECT_EQ(drag(120, 20), 0);
    EXPECT_FALSE(trash_.isChecked()); // not at once
    EXPECT_TRUE(trash_.changePending());
    QTRY_VERIFY_WITH_TIMEOUT(trash_.isChecked(), 2000);
    EXPECT_TRUE(trash_.hot());
    EXPECT_EQ(drag(130, 30), 0);
    EXPECT_FALSE(trash_.changePending());

    // The edge counts as over the button; one pixel beyond does not.
    EXPECT_EQ(drag(150, 50), 0);
    EXPECT_FALSE(trash_.changePending());
    EXPECT_EQ(drag(151, 50), 0);
    EXPECT_TRUE(trash_.changePending());
    // Back before the change showed: nothing changes.
    drag(140, 40);
    EXPECT_FALSE(trash_.changePending());
    EXPECT_TRUE(trash_.isChecked());

    drag(10, 10);
    trash_.settle();
    EXPECT_FALSE(trash_.isChecked());
    EXPECT_FALSE(trash_.hot());
}

TEST_F(CDragAndDropChildTest, AReleaseOverTheCheckedButtonNamesIt) {
    // A release that comes before the change showed finds the button as the user was about to see it.
    drag(120, 20);
    CMouseEvent release{{120, 20}, 0, kLeftButtonUp};
    EXPECT_EQ(trash_.onButtonUp(release), 0);
    EXPECT_EQ(release.keyState, 600);
    // Only a left-button message carries the id.
    CMouseEvent right{{120, 20}, 0, kRightButtonUp};
    trash_.onButtonUp(right);
    EXPECT_EQ(right.keyState, 0);

    // A move without a drag unchecks the button; hot stays as it was.
    EXPECT_EQ(trash_.onMouseMove({{5, 5}, 0, kMouseMove}), 1);
    trash_.settle();
    EXPECT_FALSE(trash_.isChecked());
    EXPECT_TRUE(trash_.hot());
    CMouseEvent later{{120, 20}, 0, kLeftButtonUp};
    trash_.onButtonUp(later);
    EXPECT_EQ(later.keyState, 0);

    // A click on the button itself neither checks nor unchecks it.
    QTest::mouseClick(&trash_, Qt::LeftButton);
    EXPECT_FALSE(trash_.isChecked());
}

} // namespace
