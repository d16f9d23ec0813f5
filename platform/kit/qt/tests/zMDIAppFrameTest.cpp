/*
 * Checks how a main window turns menu items, toolbar buttons, keys and ids given in code into
 * commands, and how its menus, toolbar and status line are built and changed. GoogleTest makes a
 * new KitFrame for each test, so handlers bound in one test do not reach the next. A sent command
 * goes to the handler bound to its id, or else to the active child, and the answer is 0 when there
 * is neither. Frame and RecordingChild write down what reaches them, so the steps inside a test
 * build on one another.
 */
#include "platform/kit/qt/zMDIAppFrame.h"
#include "KitFixture.h"
#include "platform/kit/qt/QtColour.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zMDIChildFrame.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/kit/qt/zStatusLine.h"
#include "platform/kit/qt/zToolbar.h"
#include "platform/rw/cp1252Literal.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A child that records the commands the frame hands on and answers 5.
class RecordingChild : public zMDIChildFrame {
public:
    using zMDIChildFrame::zMDIChildFrame;
    // The answer 5 differs from the 1 of Frame::onOpen and from the 0 for no taker, so the result
    // of sendCommand tells who handled the command.
    std::int32_t handleCommand(RequestRecord& event) override {
        seen.push_back({event.id, event.data, event.extra});
        return 5;
    }
    struct Seen {
        int id;
        std::int32_t data;
        std::int32_t extra;
    };
    std::vector<Seen> seen;
    bool refuseClose = false;

protected:
    // Answering false here makes close() fail and keeps the child in the frame's list.
    bool queryClose() override { return !refuseClose; }
};

class Frame : public zMDIAppFrame {
public:
    // The menu is set in the constructor, so a test can use frame.menu() at once. 2000 is the
    // lower bound expected of child ids.
    explicit Frame(const zResources& r) : zMDIAppFrame("Prov", 2000, r) { setMenu(new zMenu(1, r)); }
    std::int32_t onOpen(RequestRecord& event) {
        opened.push_back(event.data);
        return 1;
    }
    std::vector<std::int32_t> opened;
    int menuOpenings = 0;
    std::vector<int> highlighted;

protected:
    void menuOpening() override { ++menuOpenings; }
    void menuItemHighlighted(int id) override { highlighted.push_back(id); }
};

// The order of the members matters: the frame's constructor reads tables.resources, so the tables
// must be built first, and they are destroyed after the frame.
struct KitFrame : testing::Test {
    KitTables tables;
    Frame frame{tables.resources};
};

} // namespace

TEST_F(KitFrame, BuildsItsMenuBarWithTextsKeysHelpAndMarks) {
    zMenu* menu = frame.menu();
    ASSERT_TRUE(menu);
    const QList<QAction*> bar = menu->actions();
    ASSERT_EQ(bar.size(), 2);
    EXPECT_EQ(bar[0]->text(), u"&Arkiv"_s);
    EXPECT_EQ(bar[1]->text(), u"Vi&sa"_s);
    // The ids come in menu order, not by number: 101 sits under the second menu and so follows
    // 102.
    EXPECT_EQ(menu->itemIds(), (std::vector<int>{100, 102, 101, 103}));
    // The shown key stands after a tab; the key itself is the key table's.
    EXPECT_EQ(menu->item(100)->text(), u"&Öppna...\tCtrl+O"_s);
    // A shortcut on the action as well would let Qt trigger the item itself, past the routes that
    // loadAccelerators sets up.
    EXPECT_TRUE(menu->item(100)->shortcut().isEmpty());
    EXPECT_EQ(menu->item(100)->statusTip(), u"Öppnar en fil"_s);
    EXPECT_TRUE(menu->isItemChecked(101));
    EXPECT_TRUE(menu->item(103)->isCheckable());
    EXPECT_FALSE(menu->isItemChecked(103));
    EXPECT_EQ(frame.caption(), RWCString("Prov"));
}

// Items without a handler are greyed; binding enables them; the state then changes by id.
TEST_F(KitFrame, GreysAndEnablesItemsById) {
    zMenu* menu = frame.menu();
    EXPECT_EQ(menu->unboundItems(), (std::vector<int>{100, 102, 101, 103}));
    for (const int id : menu->itemIds()) {
        EXPECT_FALSE(menu->isItemEnabled(id)) << id;
    }
    // Handlers are matched to items by name. The result lists the names that no item took, so
    // onGone comes back although its function is a valid one.
    const QStringList missing =
        menu->bindHandlers(&frame, {KIT_HANDLER(Frame, onOpen), {"onGone", &Frame::onOpen}});
    EXPECT_EQ(missing, QStringList{u"onGone"_s});
    EXPECT_TRUE(menu->isItemEnabled(100));
    EXPECT_EQ(menu->unboundItems(), (std::vector<int>{102, 101, 103}));

    frame.enableMenuItem(100, false);
    EXPECT_FALSE(menu->isItemEnabled(100));
    // 102 still has no handler here: enabling by id does not depend on binding.
    frame.enableMenuItem(102, true);
    EXPECT_TRUE(menu->isItemEnabled(102));
    frame.checkMenuItem(101, false);
    EXPECT_FALSE(menu->isItemChecked(101));
    frame.checkMenuItem(103, true);
    EXPECT_TRUE(menu->isItemChecked(103));
    // Unknown ids change nothing.
    frame.enableMenuItem(4711, true);
    EXPECT_FALSE(menu->hasItem(4711));
}

TEST_F(KitFrame, SendsAndPostsCommandsToTheirHandlerOrTheActiveChild) {
    frame.menu()->bindHandlers(&frame, {KIT_HANDLER(Frame, onOpen)});
    frame.show();

    // Bound: the handler's answer, with the parameter.
    EXPECT_EQ(frame.sendCommand(100, 42), 1);
    EXPECT_EQ(frame.opened, (std::vector<std::int32_t>{42}));
    // Not bound and no child: nobody answers.
    EXPECT_EQ(frame.sendCommand(300), 0);

    auto* child = new RecordingChild(&frame, "Barn");
    child->show();
    // Commands without a handler go to the active child, so the child is made active explicitly
    // before 300 is sent again.
    frame.mdiArea()->setActiveSubWindow(child);
    ASSERT_EQ(frame.activeChild(), child);
    EXPECT_GE(child->childId(), 2000);
    EXPECT_EQ(frame.sendCommand(300, 7), 5);
    ASSERT_EQ(child->seen.size(), 1u);
    EXPECT_EQ(child->seen[0].id, 300);
    EXPECT_EQ(child->seen[0].data, 7);
    EXPECT_EQ(child->seen[0].extra, kCommandMessage);

    // Posted: nothing happens until the loop runs.
    frame.postCommand(100, 9);
    // One id with a handler and one without are posted, so that both routes are checked for
    // delayed delivery too.
    frame.postCommand(301, 3);
    EXPECT_EQ(frame.opened.size(), 1u);
    EXPECT_EQ(child->seen.size(), 1u);
    // Delivers what is queued without entering an event loop; 9 then follows 42 in the frame's
    // list, and 301 reaches the child.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame.opened, (std::vector<std::int32_t>{42, 9}));
    ASSERT_EQ(child->seen.size(), 2u);
    EXPECT_EQ(child->seen[1].id, 301);

    // A menu click sends the item's command with parameter 0.
    frame.menu()->item(100)->trigger();
    EXPECT_EQ(frame.opened.back(), 0);

    // A child that refuses to close stays.
    child->refuseClose = true;
    EXPECT_FALSE(child->close());
    EXPECT_EQ(frame.children().size(), 1u);
}

TEST_F(KitFrame, KeysGoTheirRoute) {
    frame.menu()->bindHandlers(&frame, {KIT_HANDLER(Frame, onOpen)});
    // 102 has a handler in the bar but is greyed: its key does nothing.
    std::vector<int> saved;
    frame.menu()->bind(102, [&](RequestRecord& e) {
        saved.push_back(e.id);
        return 1;
    });
    // The greying comes after the bind, because binding is what enables an item; in the other
    // order 102 could end up enabled and its key would run the lambda.
    frame.enableMenuItem(102, false);
    // A frame-route key goes to the frame's command slot even when the id has a bound handler.
    frame.menu()->bind(444, [&](RequestRecord&) {
        ADD_FAILURE() << "the bound handler of a frame key ran";
        return 0;
    });
    ASSERT_TRUE(frame.loadAccelerators(7));
    // A table that cannot be loaded leaves the earlier one in force: the key clicks below still
    // use table 7.
    EXPECT_FALSE(frame.loadAccelerators(8));
    auto* child = new RecordingChild(&frame, "Barn");
    frame.show();
    child->show();
    frame.activateWindow();
    // Key handling depends on the active window, so the test stops here if the frame does not
    // become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.mdiArea()->setActiveSubWindow(child);

    QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(frame.opened.size(), 1u);
    QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(saved.empty());
    // Ctrl+1 gives 444. The frame's command slot does not take it, so it ends at the active child
    // and not in the lambda bound above.
    QTest::keyClick(&frame, Qt::Key_1, Qt::ControlModifier);
    ASSERT_EQ(child->seen.size(), 1u);
    EXPECT_EQ(child->seen[0].id, 444);
    // Child keys belong to the windows that take them.
    QTest::keyClick(&frame, Qt::Key_Return);
    EXPECT_EQ(child->seen.size(), 1u);
    // Until this call Return gave no command. Afterwards the child turns it into 10001 itself,
    // which is why the key is sent to the child and not to the frame.
    ASSERT_TRUE(child->loadChildKeys(7, tables.resources));
    child->setFocus();
    QTest::keyClick(child, Qt::Key_Return);
    ASSERT_EQ(child->seen.size(), 2u);
    EXPECT_EQ(child->seen[1].id, 10001);
}

TEST_F(KitFrame, TellsOfMenusOpeningAndItemsHighlighted) {
    QMenu* arkiv = frame.menu()->actions().at(0)->menu();
    ASSERT_TRUE(arkiv);
    // The signal is emitted by hand, so the hook is tested without opening a popup.
    Q_EMIT arkiv->aboutToShow();
    EXPECT_EQ(frame.menuOpenings, 1);
    frame.menu()->item(100)->hover();
    EXPECT_EQ(frame.highlighted, (std::vector<int>{100}));
}

TEST_F(KitFrame, InsertsAndRemovesMenusAndItems) {
    zMenu* menu = frame.menu();
    // The first number is the place in the bar and the second the menu resource: menu 2 lands
    // between the two existing menus and brings item 200 with it.
    ASSERT_TRUE(menu->insertPopup(1, 2, u"&Window"_s));
    ASSERT_EQ(menu->actions().size(), 3);
    EXPECT_EQ(menu->actions().at(1)->text(), u"&Window"_s);
    EXPECT_TRUE(menu->hasItem(200));
    menu->removeEntryAt(1);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(1)->text(), u"Vi&sa"_s);
    EXPECT_FALSE(menu->insertPopup(0, 99, u"x"_s));

    QAction* extra = menu->insertItemBefore(101, 444, u"Skatt"_s);
    ASSERT_TRUE(extra);
    // Both inserts go directly before 101, so the later one lands nearer to it: 444, the
    // separator, then 101.
    QAction* line = menu->insertSeparatorBefore(101);
    ASSERT_TRUE(line);
    const QList<QAction*> visa = menu->actions().at(1)->menu()->actions();
    ASSERT_EQ(visa.size(), 4);
    EXPECT_EQ(visa[0], extra);
    EXPECT_EQ(visa[1], line);
    EXPECT_TRUE(menu->hasItem(444));
    EXPECT_FALSE(menu->insertItemBefore(4711, 1, u"x"_s));
}

TEST_F(KitFrame, BuildsToolbarsFromTheStripAndGreysButtonsWithoutHandlers) {
    zToolbar* bar = frame.createToolbar(u"tbProv"_s);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->buttonIds(), (std::vector<int>{100, 102}));
    // The picture of button 100 is cell 1 of the strip.
    const QImage picture = bar->button(100)->icon().pixmap(QSize(8, 8)).toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(qGray(picture.pixel(4, 4)), 60);
    EXPECT_EQ(bar->button(100)->accessibleName(), u"Öppna"_s);
    EXPECT_EQ(bar->button(102)->accessibleName(), u"Spara & stäng"_s) << "a doubled & is one";
    // The pressed state is there from the start and is separate from enabling: 102 is pressed and
    // greyed at once.
    EXPECT_TRUE(bar->isButtonPressed(102));
    EXPECT_FALSE(bar->isButtonEnabled(100));
    EXPECT_FALSE(bar->isButtonEnabled(102));

    // The toolbar exists before this bind, yet its button follows: handlers bound through the menu
    // also enable the buttons with the same id.
    frame.menu()->bindHandlers(&frame, {KIT_HANDLER(Frame, onOpen)});
    EXPECT_TRUE(bar->isButtonEnabled(100));
    QTest::mouseClick(bar->button(100), Qt::LeftButton);
    EXPECT_EQ(frame.opened, (std::vector<std::int32_t>{0}));
    bar->enableButton(100, false);
    EXPECT_FALSE(bar->isButtonEnabled(100));

    QComboBox* combo = bar->comboBox(5);
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->count(), 3);
    // The space in front of the entry is part of its text and must not be trimmed.
    EXPECT_EQ(combo->itemText(1), u" b"_s);
    EXPECT_FALSE(combo->isEnabled());
    QString chosen;
    // The combo box stays greyed until somebody listens to it, just as buttons wait for a handler.
    bar->onComboChosen(5, [&](int, const QString& text) { chosen = text; });
    EXPECT_TRUE(combo->isEnabled());
    // Qt emits activated for a user's choice and not for a change made in code, so the test emits
    // it itself; index 2 is the third entry, c.
    Q_EMIT combo->activated(2);
    EXPECT_EQ(chosen, u"c"_s);

    EXPECT_TRUE(zToolbar::cellOf(tables.resources.bitmap(9), 4, QSize(8, 8)).isNull());
}

TEST_F(KitFrame, StatusLineShowsTextAndProgress) {
    zStatusLine* line = frame.createStatusLine();
    // Creating is idempotent: a second call hands back the existing line, and createProgressItem
    // below does the same.
    ASSERT_EQ(frame.createStatusLine(), line);
    line->setText("Välkommen"_cp);
    EXPECT_EQ(line->text(), RWCString("Välkommen"_cp));
    EXPECT_EQ(line->firstField()->text(), u"Välkommen"_s);
    EXPECT_FALSE(line->progressItem());
    zStatusItemProgBar* item = line->createProgressItem();
    ASSERT_EQ(line->createProgressItem(), item);
    item->setValue(37);
    item->setText(u"37%"_s);
    // A COLORREF holds red in its lowest byte and blue in its third: 0xAAFFFF is red 255, green
    // 255 and blue 170, the QColor expected below.
    item->setColour(0xAAFFFF);
    EXPECT_EQ(item->value(), 37);
    EXPECT_EQ(colourOfColorRef(item->colour()), QColor(255, 255, 170));
    // It paints without a screen too.
    QImage image(item->sizeHint(), QImage::Format_RGB32);
    item->render(&image);
}
