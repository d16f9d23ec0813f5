/*
 * Runs the main window around an MDI area and routes its commands. Menu choices, toolbar buttons
 * and most shortcut keys meet in sendCommand, which tries the handlers bound in the menu first and
 * then handleCommand, which passes the command to the active child. The menu's state also decides
 * which keys act and which toolbar buttons are enabled, so setMenu has to come before
 * createToolbar for the buttons to follow the handlers.
 */
#include "platform/kit/qt/zMDIAppFrame.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zApp.h"
#include "platform/kit/qt/zMDIChildFrame.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/kit/qt/zStatusLine.h"
#include "platform/kit/qt/zToolbar.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>

namespace {
// The frame mainFrame answers with. A frame takes the place only when it is empty, and its
// destructor empties it again, so the pointer never outlives its frame; a second frame that is
// still open does not move up.
zMDIAppFrame* firstFrame = nullptr;
} // namespace

zMDIAppFrame* zMDIAppFrame::mainFrame() {
    return firstFrame;
}

zMDIAppFrame::zMDIAppFrame(const RWCString& caption, int firstChildId, const zResources& resources)
    : resources_(resources), mdi_(new QMdiArea(this)), nextChildId_(firstChildId) {
    setWindowTitle(toQString(caption));
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdi_);
    if (!firstFrame) {
        firstFrame = this;
    }
}

zMDIAppFrame::~zMDIAppFrame() {
    if (firstFrame == this) {
        firstFrame = nullptr;
    }
}

void zMDIAppFrame::setCaption(const RWCString& caption) {
    setWindowTitle(toQString(caption));
}

RWCString zMDIAppFrame::caption() const {
    return toRWCString(windowTitle());
}

void zMDIAppFrame::setMenu(zMenu* menu) {
    // Stopping here for the same menu matters: connecting its signals again would run each chosen
    // command twice.
    if (menu == menu_) {
        return;
    }
    menu_ = menu;
    // QMainWindow deletes the bar it had.
    setMenuBar(menu);
    if (!menu) {
        return;
    }
    // Commands carry 16-bit ids, so an id of 65537 would arrive as 1.
    connect(menu, &zMenu::commandChosen, this,
            [this](int id) { sendCommand(static_cast<std::uint16_t>(id)); });
    connect(menu, &zMenu::menuOpening, this, [this] { menuOpening(); });
    connect(menu, &zMenu::itemHighlighted, this, [this](int id) { menuItemHighlighted(id); });
}

void zMDIAppFrame::enableMenuItem(int id, bool enabled) {
    if (menu_) {
        menu_->enableItem(id, enabled);
    }
}

void zMDIAppFrame::checkMenuItem(int id, bool checked) {
    if (menu_) {
        menu_->checkItem(id, checked);
    }
}

bool zMDIAppFrame::loadAccelerators(int table) {
    // Looked up before the old keys are deleted, so an unknown table leaves the present shortcuts
    // working.
    const std::vector<zAccelerator>* keys = resources_.accelerators(table);
    if (!keys) {
        return false;
    }
    for (QShortcut* key : keys_) {
        delete key;
    }
    keys_.clear();
    for (const zAccelerator& key : *keys) {
        // A key routed to the child gets no shortcut on the frame.
        if (key.route == zKeyRoute::Child) {
            continue;
        }
        auto* shortcut = new QShortcut(key.keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        // The accelerator is captured by value, so the shortcut does not depend on the table's
        // entry staying in place.
        connect(shortcut, &QShortcut::activated, this, [this, key] { keyPressed(key); });
        keys_.push_back(shortcut);
    }
    return true;
}

void zMDIAppFrame::keyPressed(const zAccelerator& key) {
    RequestRecord event = commandEvent(static_cast<std::uint16_t>(key.command));
    // This route passes by both the menu's handlers and the check for a greyed item.
    if (key.route == zKeyRoute::Frame) {
        handleCommand(event);
        return;
    }
    // A key does nothing while its menu item is greyed.
    if (menu_ && menu_->hasItem(key.command) && !menu_->isItemEnabled(key.command)) {
        return;
    }
    // Also reached without a menu, or when the menu has no item for the command, so a key can
    // carry a command that the menu does not list.
    sendCommand(event);
}

zToolbar* zMDIAppFrame::createToolbar(const QString& name) {
    auto* bar = new zToolbar(name, resources_, this);
    addToolBar(Qt::TopToolBarArea, bar);
    // A button starts enabled only if its command already has a handler; without a menu they all
    // start disabled.
    for (const int id : bar->buttonIds()) {
        bar->enableButton(id, menu_ && menu_->handlers().isBound(id));
    }
    connect(bar, &zToolbar::commandChosen, this,
            [this](int id) { sendCommand(static_cast<std::uint16_t>(id)); });
    if (menu_) {
        // A handler bound later enables its button too.
        connect(menu_, &zMenu::commandBound, bar, [bar](int id) { bar->enableButton(id, true); });
    }
    toolbars_.push_back(bar);
    return bar;
}

zStatusLine* zMDIAppFrame::createStatusLine() {
    if (!statusLine_) {
        // The line measures its text as it is made.
        if (zApp* app = zApp::instance()) {
            app->waitForFontConfiguration();
        }
        statusLine_ = new zStatusLine(this);
        setStatusBar(statusLine_);
    }
    return statusLine_;
}

std::int32_t zMDIAppFrame::sendCommand(RequestRecord& event) {
    std::int32_t answer = 0;
    // When run answers true the command is finished, even with an answer of 0, and the child is
    // not asked.
    if (menu_ && menu_->handlers().run(event, answer)) {
        return answer;
    }
    return handleCommand(event);
}

std::int32_t zMDIAppFrame::sendCommand(std::uint16_t id, std::int32_t lParam) {
    RequestRecord event = commandEvent(id, lParam);
    return sendCommand(event);
}

void zMDIAppFrame::postCommand(std::uint16_t id, std::int32_t lParam) {
    // Queued, so the command runs from the event loop after the caller has returned, and its
    // answer is dropped. With the frame as context, a command still waiting when the frame is
    // destroyed is not run.
    QMetaObject::invokeMethod(
        this, [this, id, lParam] { sendCommand(id, lParam); }, Qt::QueuedConnection);
}

std::int32_t zMDIAppFrame::handleCommand(RequestRecord& event) {
    zMDIChildFrame* child = activeChild();
    return child ? child->handleCommand(event) : 0;
}

zMDIChildFrame* zMDIAppFrame::activeChild() const {
    // Null when no child is active or the active window is of another class.
    return qobject_cast<zMDIChildFrame*>(mdi_->activeSubWindow());
}

std::vector<zMDIChildFrame*> zMDIAppFrame::children() const {
    std::vector<zMDIChildFrame*> list;
    for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* child = qobject_cast<zMDIChildFrame*>(window)) {
            list.push_back(child);
        }
    }
    return list;
}

void zMDIAppFrame::cascade() {
    mdi_->cascadeSubWindows();
}

void zMDIAppFrame::tile() {
    mdi_->tileSubWindows();
}

void zMDIAppFrame::arrangeIcons() {
    // The minimised children in a row along the bottom edge, in the order they were made.
    int x = 0;
    for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isMinimized()) {
            const QSize size = window->size();
            if (x > 0 && x + size.width() > mdi_->viewport()->width()) {
                x = 0;
            }
            // Each one is placed by its own height, so the bottoms line up: in a viewport 600
            // high, a window 30 high goes to y = 570.
            window->move(x, mdi_->viewport()->height() - size.height());
            x += size.width();
        }
    }
}

void zMDIAppFrame::closeEvent(QCloseEvent* event) {
    if (queryClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}
