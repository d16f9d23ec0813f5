// The client register window on both engines: opening and loading from the message loop, the tab
// strip and the remaking on another tab, the widths kept per tab, the selected client asked for,
// the right-click menus, the tab commands and the bulk commands.

#include "RegisterWindowSupport.h"

#include "clients/CKlientListToolbar.h"
#include "clients/register/TabSlots.h"
#include "core/FilesAndPaths.h"
#include "core/HelpContexts.h"
#include "data/ui/CommandIds.h"
#include "forms/view/CToolButton.h"
#include "platform/kit/qt/tests/ProgramCommands.h"
#include "platform/kit/qt/zStaticControls.h"

#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>

#include <functional>
#include <optional>

using namespace dbtest;
using namespace registertest;

using WKlientlistaTest = RegisterWindowTest;

// The command table is the one route of the register's commands and its toolbar's buttons: each
// of their rows reaches a handler that the window or its grid binds, and they answer nothing else.
TEST_P(WKlientlistaTest, EveryCommandOfTheRegisterReachesItsHandler) {
    WKlientlista* w = open();
    ASSERT_TRUE(w);
    for (const QStringList* unknown : {&w->unknownCommandHandlers(), &w->grid()->unknownCommandHandlers()}) {
        EXPECT_TRUE(unknown->isEmpty()) << unknown->join(u' ').toStdString();
    }
    const QStringList faults = routeFaults(resources, QStringLiteral("register"),
                                           {&w->commandHandlers(), &w->grid()->commandHandlers()});
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    const QStringList buttonFaults =
        routeFaults(resources, QStringLiteral("registerbar"), {&w->toolbarHandlers()});
    EXPECT_TRUE(buttonFaults.isEmpty()) << buttonFaults.join(u'\n').toStdString();
    RWCString selected;
    RequestRecord request;
    request.id = cmd::kRegValdKlient;
    request.pointer = &selected;
    EXPECT_EQ(w->handleCommand(request), 1);
    EXPECT_EQ(selected, w->selectedClient());
}

// F1 over the register opens its own topic: the register answers the main window's question with
// it, where the main window would otherwise open the help's contents.
TEST_P(WKlientlistaTest, AnswersTheMainWindowsHelpQuestionWithItsTopic) {
    WKlientlista* w = open();
    ASSERT_TRUE(w);
    RequestRecord ask;
    ask.id = cmd::kArListfonster;
    EXPECT_EQ(w->handleCommand(ask), 1);
    EXPECT_EQ(ask.data, 1);
    EXPECT_EQ(ask.extra, help::kKlientregister);
}

TEST_P(WKlientlistaTest, OpensOnItsTabAndLoadsItsRowsFromTheLoop) {
    WKlientlista* w = opener->onKlientlista(0);
    // Nothing is read while the window is made.
    EXPECT_EQ(w->grid()->rows(), 0);
    settle();
    ASSERT_EQ(opener->current(), w);
    EXPECT_EQ(frame->activeChild(), w);
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(listedKeys(w), (std::vector<RWCString>{kApplet, kStift, kAsa, kZeta, kOsten, kAnders}));
    EXPECT_EQ(w->grid()->currentRow(), 1);
    EXPECT_EQ(w->grid()->currentKey(), kApplet);
    // The key column is there but never shown; the headings are the tab's.
    EXPECT_TRUE(w->grid()->isColumnHidden(0));
    EXPECT_EQ(w->grid()->columnHeading(2), "Kundnummer");
    EXPECT_EQ(w->grid()->columnHeading(5), "Adress");
    EXPECT_EQ(w->grid()->model()->data(w->grid()->model()->index(2, 3)).toString(),
              toQString("Åsa Öberg"_cp));
    // Shading on every other row, the archived client grey.
    EXPECT_EQ(w->grid()->model()->data(w->grid()->model()->index(0, 2), Qt::BackgroundRole).value<QColor>(),
              QColor(227, 231, 220));
    EXPECT_FALSE(w->grid()->model()->data(w->grid()->model()->index(1, 2), Qt::BackgroundRole).isValid());
    EXPECT_EQ(w->grid()->model()->data(w->grid()->model()->index(5, 3), Qt::ForegroundRole).value<QColor>(),
              QColor(160, 160, 160));

    // The strip holds the three tabs, the first selected.
    ASSERT_NE(w->tabControl(), nullptr);
    EXPECT_EQ(w->tabControl()->count(), 3);
    EXPECT_EQ(w->tabControl()->tabText(1), QStringLiteral("Kelmo Skatt"));
    EXPECT_EQ(w->currentTab(), 1);
    EXPECT_EQ(w->selectedTabNumber(), 1);
    EXPECT_EQ(w->grid()->accessibleName(), QStringLiteral("Basuppgifter")) << "named by its tab";
    EXPECT_TRUE(boxes.messages.empty());
}

// The grid's first paint of its rows shows them laid out as they stay: its row headings, scroll
// bars and cells where they are once the window has settled, so that nothing moves on screen.
TEST_P(WKlientlistaTest, FirstPaintsItsRowsWhereTheyStay) {
    struct Layout {
        QRect viewport, rowHeadings;
        bool scrollBar = false;
        int scrollRange = 0;
        std::vector<int> widths;
        bool operator==(const Layout&) const = default;
    };
    const auto layoutOf = [](KlientlistaTable1* grid) {
        Layout l{grid->viewport()->geometry(),
                 grid->verticalHeader()->geometry(),
                 grid->verticalScrollBar()->isVisible(),
                 grid->verticalScrollBar()->maximum(),
                 {}};
        for (int c = 1; c <= grid->model()->columnCount(); ++c) {
            l.widths.push_back(grid->columnWidthOf(c));
        }
        return l;
    };
    struct FirstPaint : QObject {
        std::function<void()> seen;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && seen) {
                seen();
            }
            return false;
        }
    } watch;
    std::optional<Layout> painted;
    // A frame too low for all the clients, so that the grid scrolls.
    frame->resize(1100, 200);
    WKlientlista* w = opener->onKlientlista(1);
    KlientlistaTable1* grid = w->grid();
    grid->viewport()->installEventFilter(&watch);
    watch.seen = [&] {
        if (!painted && grid->rows() > 0) {
            painted = layoutOf(grid);
        }
    };
    // The message loop as the program runs it, until the rows are painted, then until all is done.
    for (int i = 0; i < 200 && !painted; ++i) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    settle();
    ASSERT_EQ(opener->current(), w);
    ASSERT_TRUE(painted);
    const Layout settled = layoutOf(grid);
    ASSERT_TRUE(settled.scrollBar) << settled.viewport.height();
    EXPECT_EQ(painted->viewport, settled.viewport);
    EXPECT_EQ(painted->rowHeadings, settled.rowHeadings);
    EXPECT_EQ(painted->scrollBar, settled.scrollBar);
    EXPECT_EQ(painted->scrollRange, settled.scrollRange);
    EXPECT_EQ(painted->widths, settled.widths);
}

TEST_P(WKlientlistaTest, AnotherTabRemakesTheRegisterWhichKeepsItsWidthsAndClient) {
    WKlientlista* first = open(1);
    first->grid()->goToRow(3);
    first->grid()->setColumnWidthOf(3, 150);
    QPointer<WKlientlista> old = first;
    first->tabControl()->setCurrentIndex(1);
    settle();

    // The old window is gone; it kept its widths and its client.
    EXPECT_TRUE(old.isNull());
    WKlientlista* second = opener->current();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->tabNumber(), 2);
    EXPECT_EQ(second->currentTab(), 2);
    EXPECT_EQ(listedKeys(second), (std::vector<RWCString>{kApplet, kAsa, kZeta}));
    EXPECT_EQ(second->grid()->currentRow(), 1);
    EXPECT_EQ(second->grid()->accessibleName(), QStringLiteral("Kelmo Skatt"));
    EXPECT_EQ(env().value("SELECT column2Width FROM FLIKINST WHERE TabName = 'Basuppgifter'"), "150");
    EXPECT_EQ(settings->getSettingAktuellKlientPersonnummer(), kAsa);
    EXPECT_EQ(settings->getSettingAktuellKlientNamn(), "Åsa Öberg"_cp);

    // Back on the first tab its stored width is applied.
    second->tabControl()->setCurrentIndex(0);
    settle();
    WKlientlista* third = opener->current();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->tabNumber(), 1);
    EXPECT_EQ(third->grid()->columnWidthOf(3), 150);
    EXPECT_EQ(third->grid()->columnWidthOf(1), 0);
    EXPECT_TRUE(boxes.messages.empty());
}

// The main window closes a list as it closes every form window (Arkiv > Stäng, a new document):
// it asks the window with its close request and then destroys it. The list keeps its client as
// the current one and its column widths, as when its own close box closes it.
TEST_P(WKlientlistaTest, TheFramesCloseKeepsTheCurrentClientAndTheWidths) {
    WKlientlista* w = open(1);
    w->grid()->goToRow(2);
    w->grid()->setColumnWidthOf(3, 140);
    const RWCString chosen = w->selectedClient();
    ASSERT_FALSE(chosen.isNull());
    RequestRecord close;
    close.id = cmd::kFarStanga;
    EXPECT_EQ(w->handleCommand(close), 0) << "the list does not refuse to close";
    delete w;
    settle();
    EXPECT_EQ(settings->getSettingAktuellKlientPersonnummer(), chosen);
    EXPECT_EQ(env().value("SELECT column2Width FROM FLIKINST WHERE TabName = 'Basuppgifter'"), "140");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(WKlientlistaTest, ANewTabSpreadsItsColumnsOverTheGridAndStoresThemOnRequest) {
    WKlientlista* w = open(3);
    KlientlistaTable1* grid = w->grid();
    // Nothing stored: columns 2 to 7 share the width evenly, the last keeps its own.
    const int average =
        (grid->viewport()->width() + grid->verticalHeader()->width() - grid->rowHeadingWidth()) / 7;
    for (int c = 2; c <= 7; ++c) {
        EXPECT_EQ(grid->columnWidthOf(c), average) << c;
    }
    // The toolbar's button stores the widths and has the register made anew on the same tab.
    grid->setColumnWidthOf(2, 77);
    grid->setColumnWidthOf(4, 1); // squeezed away: not stored
    QPointer<WKlientlista> old = w;
    w->toolbar()->button(cmd::kKnappKolumnbredder)->click();
    settle();
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(opener->current()->tabNumber(), 3);
    EXPECT_EQ(env().value("SELECT column1Width FROM FLIKINST WHERE TabName = 'Kelmo Bokslut'"), "77");
    EXPECT_EQ(env().value("SELECT column2Width FROM FLIKINST WHERE TabName = 'Kelmo Bokslut'"),
              RWCString(std::to_string(average)));
    EXPECT_EQ(env().value("SELECT column3Width FROM FLIKINST WHERE TabName = 'Kelmo Bokslut'"), "0");
    EXPECT_EQ(opener->current()->grid()->columnWidthOf(2), 77);
}

TEST_P(WKlientlistaTest, TheMainWindowAsksForTheSelectedClient) {
    RWCString key = "x";
    EXPECT_FALSE(requestSelectedClient(*frame, key));
    EXPECT_EQ(key, "x");
    WKlientlista* w = open(2);
    w->grid()->goToRow(2);
    ASSERT_TRUE(requestSelectedClient(*frame, key));
    EXPECT_EQ(key, kAsa);

    // An empty register answers the empty key.
    env().run({"DELETE FROM APPDATA"});
    w->reloadTab();
    EXPECT_EQ(w->grid()->rows(), 0);
    ASSERT_TRUE(requestSelectedClient(*frame, key));
    EXPECT_EQ(key, "");
}

TEST_P(WKlientlistaTest, TheRightClickMenuActsOnTheClickedClient) {
    CPopupRecorder menus;
    WKlientlista* w = open(1);
    KlientlistaTable1* grid = w->grid();
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellPoint(grid, 3, 4));
    EXPECT_EQ(grid->currentRow(), 4);
    ASSERT_EQ(menus.shown.size(), 1u);
    EXPECT_EQ(
        menus.texts(0),
        (std::vector<std::string>{
            "13100 Ny...", "13101 Ändra..."_cp, "13102 Ta bort...",
            "13107 Ta bort klient och alla ärenden..."_cp, "-", "13103 Sök..."_cp, "13104 Urval...", "-",
            "13105 Sätt anstånd Enligt plan på alla fysiker..."_cp, "13106 Sätt Export via SRU på alla..."_cp,
            "14208 Sätt Ej export via SRU på alla..."_cp, "-", "14200 &Utskriftsalternativ...",
            "14201 &Skriv ut allting...", "14202 Skriv &ut avsnitt..."}));
    menus.answer = WKlientlista::kChangeClient;
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, cellPoint(grid, 3, 3));
    ASSERT_EQ(commands.calls.size(), 1u);
    EXPECT_EQ(commands.calls[0].name, "change");
    EXPECT_EQ(commands.calls[0].key, kAsa);
    EXPECT_EQ(commands.calls[0].row, 3);

    // On a program's tab the client leaves that tab instead; the deferral is for the first two
    // tabs only.
    menus.answer = 0;
    WKlientlista* closing = open(3);
    QTest::mouseClick(closing->grid()->viewport(), Qt::RightButton, {}, cellPoint(closing->grid(), 3, 1));
    EXPECT_EQ(menus.texts(2)[3], "13126 Ta bort klienten från aktuell flik"_cp);
    EXPECT_FALSE(menus.shown[2][8].enabled);
    EXPECT_TRUE(menus.shown[1][8].enabled);
}

TEST_P(WKlientlistaTest, TheTabMenuNamesTheTabUnderThePointerAndActsOnIt) {
    CPopupRecorder menus;
    addTabToSlots(*settings, "Prov", "ingen");
    WKlientlista* w = open(1);
    zTabCtrl* tabs = w->tabControl();
    ASSERT_EQ(tabs->count(), 4);
    // Between the tabs: no menu.
    QTest::mouseClick(tabs, Qt::RightButton, {},
                      QPoint(tabs->QWidget::width() - 2, tabs->QWidget::height() / 2));
    EXPECT_TRUE(menus.shown.empty());

    QTest::mouseClick(tabs, Qt::RightButton, {}, tabs->tabRect(3).center());
    ASSERT_EQ(menus.shown.size(), 1u);
    EXPECT_EQ(menus.texts(0),
              (std::vector<std::string>{"14203 Skapa ny flik...", "-", "14204 Redigera flik Prov ...", "-",
                                        "14205 Ta bort flik Prov ..."}));
    // Deleting from the menu deletes the tab it named, not the selected one.
    menus.answer = WKlientlista::kDeleteTab;
    boxes.answerNext(IDYES);
    QTest::mouseClick(tabs, Qt::RightButton, {}, tabs->tabRect(3).center());
    EXPECT_EQ(boxes.messages.back().text, "Är du säker på att du vill ta bort fliken Prov?"_cp);
    settle();
    EXPECT_EQ(CTabSlots(*settings).number(4), 0);
    ASSERT_NE(opener->current(), nullptr);
    EXPECT_EQ(opener->current()->tabControl()->count(), 3);
    EXPECT_EQ(opener->current()->tabNumber(), 1);
}

TEST_P(WKlientlistaTest, TabsAreCreatedAndChangedThroughTheirDialogs) {
    WKlientlista* w = open(2);
    env().run({"INSERT INTO HANDLAGGARE (Handlaggare, ExtraNum1) VALUES ('AB', 1)"});
    commands.newTab = {true, "Egen", "AB"};
    w->sendCommand(WKlientlista::kNewTab);
    EXPECT_EQ(commands.newTabDefault, "AB");
    EXPECT_EQ(commands.newTabStaff, 1u);
    CTabSlots tabSlots(*settings);
    EXPECT_EQ(tabSlots.caption(4), "Egen");
    EXPECT_EQ(tabSlots.number(4), 4);
    EXPECT_EQ(tabSlots.staff(4), "AB");
    settle();
    // The register is made anew on the tab it showed, with the new tab in its strip.
    ASSERT_NE(opener->current(), nullptr);
    EXPECT_EQ(opener->current()->tabNumber(), 2);
    EXPECT_EQ(opener->current()->tabControl()->count(), 4);

    commands.changeTab = {true, "Kelmo Skatt", "Kelmo Skatt 2"};
    opener->current()->toolbar()->button(cmd::kKnappAndraFlik)->click();
    EXPECT_EQ(commands.changedTab, 2);
    EXPECT_EQ(commands.changedCaption, "Kelmo Skatt");
    EXPECT_EQ(commands.changedStaff, "ingen");
    EXPECT_EQ(tabSlots.caption(2), "Kelmo Skatt 2");
    EXPECT_EQ(tabSlots.number(2), 2);
    settle();

    // Five tabs are all there can be.
    addTabToSlots(*settings, "Fem", "ingen");
    commands.newTab = {true, "Sex", "ingen"};
    opener->current()->sendCommand(WKlientlista::kNewTab);
    EXPECT_EQ(boxes.messages.back().text, "Du kan inte skapa mer än 5 flikar. "_cp);
    EXPECT_EQ(tabSlots.firstFreeSlot(), 0);
}

TEST_P(WKlientlistaTest, TheSelectionAndTheBulkCommandsReloadTheTab) {
    WKlientlista* w = open(2);
    commands.selectionConfirmed = true;
    CFlikInstRec tab = database->getFlikInst("Kelmo Skatt", getWindowsUserName());
    tab.setNumber(CFlikInstRec::anstand, 0);
    if (env().kind() == 1) {
        database->updateFlikInst(tab);
    } else {
        database->addNewFlikInstToDbSQLServer(tab);
    }
    w->toolbar()->button(cmd::kKnappUrval)->click();
    EXPECT_EQ(commands.selectionTab, 2);
    EXPECT_EQ(commands.selectionCaption, "Kelmo Skatt");
    EXPECT_EQ(listedKeys(w), std::vector<RWCString>{kZeta});

    w->sendCommand(WKlientlista::kExportViaSru);
    EXPECT_EQ(boxes.messages.back().text, "Alla klienter är satta till att exporteras via sru."_cp);
    // The listed client's row only: Zeta joins the two that had the mark; Anders, not listed, has not.
    EXPECT_EQ(env().count("SELECT * FROM APPDATA WHERE ProgramName = 'fjalor' AND LamnasViaSRU = 1"), 3);
    EXPECT_EQ(env().count("SELECT * FROM APPDATA WHERE ProgramName = 'fjalor' AND LamnasViaSRU = 1 AND "
                          "PersonalNo = '556677-8899'"),
              1);

    // The deferral goes to the listed persons; here none is.
    boxes.messages.clear();
    w->sendCommand(WKlientlista::kDeferralByPlan);
    EXPECT_EQ(boxes.messages.back().text, "Anstånd Enligt plan är satt på alla fysiker."_cp);
    EXPECT_EQ(env().count("SELECT * FROM APPDATA WHERE Anstand = 1"), 1);

    // On the closing tab it does nothing.
    WKlientlista* closing = open(3);
    boxes.messages.clear();
    closing->sendCommand(WKlientlista::kDeferralByPlan);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(WKlientlistaTest, TheToolbarCallsItsOwnOperations) {
    WKlientlista* w = open(1);
    const auto& buttons = CKlientListToolbar::buttons();
    ASSERT_EQ(buttons.size(), 17u);
    for (const CKlientListToolbar::Button& b : buttons) {
        CToolButton* button = w->toolbar()->button(b.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->geometry(), QRect(b.x, 3, 24, 23)) << b.id;
        EXPECT_FALSE(button->icon().isNull()) << b.id;
        EXPECT_FALSE(button->toolTip().isEmpty()) << b.id;
    }
    // The button of id 13107 is the new client, whatever command of the register has that number.
    w->toolbar()->button(cmd::kKnappNyKlient)->click();
    w->toolbar()->button(cmd::kKnappTaBortKlientOchArenden)->click();
    w->toolbar()->button(cmd::kKnappSkrivUtAllt)->click();
    ASSERT_EQ(commands.calls.size(), 3u);
    EXPECT_EQ(commands.calls[0].name, "new");
    EXPECT_EQ(commands.calls[1].name, "deleteAll");
    EXPECT_EQ(commands.calls[2].name, "printAll");
    w->grid()->goToRow(2);
    w->toolbar()->button(cmd::kKnappNer)->click();
    EXPECT_EQ(w->grid()->currentRow(), 3);

    // Without the commands' owners their buttons are greyed.
    w->setClientCommands(nullptr);
    w->setPrinting(nullptr);
    EXPECT_FALSE(w->toolbar()->button(cmd::kKnappNyKlient)->isEnabled());
    EXPECT_FALSE(w->toolbar()->button(cmd::kKnappUtskriftsalternativ)->isEnabled());
    EXPECT_TRUE(w->toolbar()->button(cmd::kKnappTaBortFlik)->isEnabled());
}

KELMO_ON_BOTH_ENGINES(WKlientlistaTest);
