#pragma once
// The recent documents of the File menu on the kit's menu bar: the items are appended to the bar's
// first menu and choosing one sends its command through the bar, as its own items do.

#include "framework/document/CSaveRetrieveEngine.h"

#include "platform/kit/qt/zMenu.h"

#include <QAction>
#include <QPointer>

#include <vector>

class CRecentFilesZMenu : public CRecentFilesMenu {
public:
    explicit CRecentFilesZMenu(zMenu* menu) : menu_(menu) {}

    void removeRecentItems() override;
    void appendSeparator(int id) override;
    void appendItem(int id, const RWCString& text) override;
    void checkItem(int id, bool checked) override;
    void redraw() override;

private:
    QPointer<zMenu> menu_;
    std::vector<QPointer<QAction>> added_;
};
