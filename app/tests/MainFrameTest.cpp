#include "app/CMainFrame.h"
#include "app/CProgramApp.h"
#include "app/MainFrameResources.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/kit/qt/zStatusLine.h"
#include "platform/kit/qt/zToolbar.h"

#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct MainFrame : testing::Test {
    int argc = 1;
    char name[9] = "rovantak";
    char* argv[2] = {name, nullptr};
    CProgramApp app{argc, argv};
};

} // namespace

TEST_F(MainFrame, OpensWithTheMainMenusToolbarAndStatusLine) {
    ASSERT_TRUE(app.resourcesLoaded());
    EXPECT_FALSE(app.quitRequested());
    CMainFrame frame;
    frame.show();
    EXPECT_EQ(frame.windowTitle(), u"Kelmo Dizoro - zere 2013"_s);
    EXPECT_FALSE(frame.windowIcon().isNull());

    zMenu* menu = frame.menu();
    ASSERT_TRUE(menu);
    QStringList titles;
    for (QAction* entry : menu->actions()) {
        titles << entry->text();
        ASSERT_TRUE(entry->menu());
    }
    EXPECT_EQ(titles, (QStringList{u"&Arkiv"_s, u"&Redigera"_s, u"Vi&sa"_s, u"&Klienter"_s, u"&Blanketter"_s,
                                   u"&Rapporter"_s, u"&Verktyg"_s, u"&Hjälp"_s}));
    // Every command but the three of the window menu is there; only Avsluta has its handler yet.
    EXPECT_EQ(menu->itemIds().size(), app.resources().commands().size() - 3);
    EXPECT_FALSE(menu->hasItem(766));
    for (const int id : menu->itemIds()) {
        EXPECT_EQ(menu->isItemEnabled(id), id == kExitCommand) << id;
    }
    EXPECT_EQ(menu->item(788)->text(), u"Skriv &ut...\tCtrl+P"_s);
    EXPECT_EQ(menu->item(788)->statusTip(), u"Utskrift av anståndsblanketter och rapporter"_s);

    ASSERT_EQ(frame.toolbars().size(), 1u);
    zToolbar* bar = frame.toolbars()[0];
    EXPECT_EQ(bar->buttonIds().size(), 13u);
    for (const int id : bar->buttonIds()) {
        EXPECT_FALSE(bar->isButtonEnabled(id)) << id;
        EXPECT_FALSE(bar->button(id)->icon().isNull()) << id;
    }
    EXPECT_TRUE(bar->isButtonPressed(808));
    QComboBox* zoom = bar->comboBox(100);
    ASSERT_TRUE(zoom);
    EXPECT_EQ(zoom->count(), 19);
    EXPECT_EQ(zoom->currentText(), u"220 %"_s);
    EXPECT_EQ(zoom->itemText(13), u" 95 %"_s);
    ASSERT_TRUE(frame.statusLine());
    EXPECT_TRUE(frame.statusLine()->isVisible());
}

TEST_F(MainFrame, ClosesFromTheMenuTheKeyAndTheCloseBox) {
    {
        CMainFrame frame;
        frame.show();
        frame.menu()->item(kExitCommand)->trigger();
        EXPECT_FALSE(frame.isVisible());
    }
    {
        CMainFrame frame;
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        QTest::keyClick(&frame, Qt::Key_F4, Qt::AltModifier);
        EXPECT_FALSE(frame.isVisible());
    }
    {
        CMainFrame frame;
        frame.show();
        EXPECT_TRUE(frame.close());
    }
}
