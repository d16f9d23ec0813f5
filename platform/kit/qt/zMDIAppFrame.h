#pragma once
// The kit's MDI application frame: a main window whose centre holds the MDI child frames, with
// its menu object, key tables, toolbars and status line. Commands reach it by id: `sendCommand`
// runs the handler bound to the id on the menu object, or else the frame's command slot
// (`handleCommand`), which hands the command to the active child; `postCommand` queues the same
// for when the running work has returned to the loop.

#include "platform/kit/qt/zCommand.h"
#include "platform/kit/qt/zResources.h"

#include <QMainWindow>

#include <memory>
#include <vector>

// Declared only: moc cannot read the string class's header.
class RWCString;
class QMdiArea;
class QShortcut;
class zMDIChildFrame;
class zMenu;
class zStatusLine;
class zToolbar;

class zMDIAppFrame : public QMainWindow {
    Q_OBJECT
public:
    // `firstChildId` is the id of the first MDI child frame; each next one gets the next id.
    explicit zMDIAppFrame(const RWCString& caption, int firstChildId = 2000,
                          const zResources& resources = kitResources());
    ~zMDIAppFrame() override;

    // The application's main frame: the first frame made and not yet destroyed; null when none.
    static zMDIAppFrame* mainFrame();

    const zResources& resources() const { return resources_; }

    void setCaption(const RWCString& caption);
    RWCString caption() const;

    // The menu object: installs `menu` (owned from now on) as the frame's menu bar; a menu installed
    // before is deleted. Its items send their commands to the frame.
    void setMenu(zMenu* menu);
    zMenu* menu() const { return menu_; }
    // Menu item state by id, on the installed menu.
    void enableMenuItem(int id, bool enabled);
    void checkMenuItem(int id, bool checked);

    // Makes the keys of key table `table` the frame's (those of route Menu and Frame); false when
    // there is no such table.
    bool loadAccelerators(int table);

    // The toolbar built from toolbar resource `name`, docked at the top; its buttons send their
    // commands to the frame, and those whose ids no handler answers are greyed.
    zToolbar* createToolbar(const QString& name);
    const std::vector<zToolbar*>& toolbars() const { return toolbars_; }
    // The status line at the bottom, made on first use.
    zStatusLine* createStatusLine();
    zStatusLine* statusLine() const { return statusLine_; }

    // Commands.
    std::int32_t sendCommand(RequestRecord& event);
    std::int32_t sendCommand(std::uint16_t id, std::int32_t lParam = 0);
    void postCommand(std::uint16_t id, std::int32_t lParam = 0);
    // The frame's command slot, for commands no bound handler takes: hands the command to the
    // active child frame; 0 when there is none.
    virtual std::int32_t handleCommand(RequestRecord& event);

    // The MDI children.
    QMdiArea* mdiArea() const { return mdi_; }
    zMDIChildFrame* activeChild() const;
    std::vector<zMDIChildFrame*> children() const;
    int nextChildId() { return nextChildId_++; }
    void cascade();
    void tile();
    // Lines up the minimised children.
    void arrangeIcons();

protected:
    // A menu of the bar is about to open.
    virtual void menuOpening() {}
    // A menu item is highlighted.
    virtual void menuItemHighlighted(int id) { static_cast<void>(id); }
    // The user or the program asks to close the frame; false keeps it open.
    virtual bool queryClose() { return true; }

    void closeEvent(QCloseEvent* event) override;

private:
    void keyPressed(const zAccelerator& key);

    const zResources& resources_;
    QMdiArea* mdi_;
    zMenu* menu_ = nullptr;
    zStatusLine* statusLine_ = nullptr;
    std::vector<zToolbar*> toolbars_;
    std::vector<QShortcut*> keys_;
    int nextChildId_;
};
