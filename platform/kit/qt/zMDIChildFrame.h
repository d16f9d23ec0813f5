#pragma once
// The kit's MDI child frame: a window inside the application frame's MDI area, with its own
// command slot and, for the windows that want them, the child keys of a key table.

#include "platform/kit/qt/zCommand.h"
#include "platform/kit/qt/zResources.h"

#include <QMdiSubWindow>

#include <vector>

// Declared only: moc cannot read the string class's header.
class RWCString;
class QShortcut;
class zMDIAppFrame;

class zMDIChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    // Made inside `frame`'s MDI area with the frame's next child id; shown by the caller.
    zMDIChildFrame(zMDIAppFrame* frame, const RWCString& caption);
    ~zMDIChildFrame() override;

    zMDIAppFrame* frame() const { return frame_; }
    int childId() const { return childId_; }
    void setCaption(const RWCString& caption);
    RWCString caption() const;

    // The child's command slot: the commands the frame hands on. Answers 0: not handled.
    virtual std::int32_t handleCommand(RequestRecord& event);
    std::int32_t sendCommand(std::uint16_t id, std::int32_t lParam = 0);
    void postCommand(std::uint16_t id, std::int32_t lParam = 0);

    // Takes the child keys of key table `table` (route Child): while the focus is inside this
    // window they send their commands to its command slot. False when there is no such table.
    bool loadChildKeys(int table, const zResources& resources = kitResources());

protected:
    // The user or the program asks to close the window; false keeps it open.
    virtual bool queryClose() { return true; }
    void closeEvent(QCloseEvent* event) override;

private:
    zMDIAppFrame* frame_;
    int childId_;
    std::vector<QShortcut*> keys_;
};
