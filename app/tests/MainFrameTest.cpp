#include "app/CMainFrame.h"
#include "app/CProgramApp.h"
#include "app/MainFrameResources.h"
#include "forms/view/MainFrameAccess.h"
#include "framework/CFrameSaveRetrieveEngine.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/kit/qt/zStatusLine.h"
#include "platform/kit/qt/zToolbar.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/win/tests/TestHome.h"

#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct MainFrame : testing::Test {
    // The frame's start-up reads and writes the settings, the state and the runtime folder.
    testhome::TempHome home;
    CEnvScope runtime{"XDG_RUNTIME_DIR", home.root};
    CEnvScope cache{"XDG_CACHE_HOME", home.root + "/cache"};
    int argc = 1;
    char name[9] = "rovantak";
    char* argv[2] = {name, nullptr};
    CProgramApp app{argc, argv};
    // The start-up's greeting of a new version is answered, not waited for.
    CRecordingServices services;
    CServicesScope servicesScope{services};
};

} // namespace

TEST_F(MainFrame, OpensWithTheMainMenusToolbarAndStatusLine) {
    ASSERT_TRUE(app.resourcesLoaded());
    EXPECT_FALSE(app.quitRequested());
    CMainFrame frame;
    frame.show();
    // The form view reaches the program's main frame.
    EXPECT_EQ(getMainFrame(), &frame);
    // The document framework saves and opens through the save/retrieve engine.
    EXPECT_TRUE(saveRetrieveEngineOf(frame.engine()));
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
    // Every command but the three of the window menu is there, and the framework's four pictures of
    // the other programs; Avsluta and the framework's own commands have their handlers, the others
    // are greyed.
    EXPECT_EQ(menu->itemIds().size(), app.resources().commands().size() - 3 + 4);
    EXPECT_FALSE(menu->hasItem(766));
    for (const int id : {444, 446, 441, 462}) {
        EXPECT_TRUE(menu->hasItem(id)) << id;
    }
    for (const int id :
         {kExitCommand, 791, 792, 793, 794, 795, 798, 799, 844, 852, 853, 854, 856, 857, 858, 859}) {
        EXPECT_TRUE(menu->handlers().isBound(id)) << id;
    }
    for (const int id : menu->itemIds()) {
        EXPECT_EQ(menu->isItemEnabled(id), menu->handlers().isBound(id)) << id;
    }
    EXPECT_EQ(menu->item(788)->text(), u"Skriv &ut...\tCtrl+P"_s);
    EXPECT_EQ(menu->item(788)->statusTip(), u"Utskrift av anståndsblanketter och rapporter"_s);

    ASSERT_EQ(frame.toolbars().size(), 1u);
    zToolbar* bar = frame.toolbars()[0];
    EXPECT_EQ(bar->buttonIds().size(), 13u);
    // The page buttons wait for a form window.
    for (const int id : bar->buttonIds()) {
        EXPECT_EQ(bar->isButtonEnabled(id), menu->handlers().isBound(id) && id != 798 && id != 799) << id;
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
    EXPECT_EQ(frame.statusLine()->text(), RWCString("Välkommen till Kelmo Dizoro zere 2013!"_cp));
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
