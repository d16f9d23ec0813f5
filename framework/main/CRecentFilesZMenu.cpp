/*
 * Keeps the recent documents as actions in the first drop-down menu of the menu bar. Each action
 * carries its command id as data, by which removal finds it again and with which a choice is sent
 * through the bar. The bar is held by a guarded pointer, so the operations do nothing once it is
 * gone.
 */
#include "framework/main/CRecentFilesZMenu.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zMenu.h"

#include <QAction>
#include <QMenu>

namespace {

QMenu* firstMenu(zMenu* bar) {
    for (QAction* entry : bar->actions()) {
        if (entry->menu()) {
            return entry->menu();
        }
    }
    return nullptr;
}

bool isRecentId(int id) {
    return id == 1 || (id >= kFirstRecentCommand && id < kFirstRecentCommand + kRecentFileCount);
}

// Every action of the menu and its submenus whose command id is one of the recent documents'.
void removeFrom(QMenu* menu) {
    // actions() returns a copy of the list, so removing an action does not disturb the loop.
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            removeFrom(action->menu());
        } else if (isRecentId(action->data().toInt())) {
            menu->removeAction(action);
            // Deletion waits for the event loop, because the action may be the one whose triggered
            // signal is still being delivered.
            action->deleteLater();
        }
    }
}

} // namespace

void CRecentFilesZMenu::removeRecentItems() {
    if (!menu_) {
        return;
    }
    for (QAction* entry : menu_->actions()) {
        if (entry->menu()) {
            removeFrom(entry->menu());
        }
    }
    added_.clear();
}

void CRecentFilesZMenu::appendSeparator(int id) {
    QMenu* menu = menu_ ? firstMenu(menu_) : nullptr;
    if (!menu) {
        return;
    }
    QAction* separator = menu->addSeparator();
    // Without its id the separator would be left behind by removeRecentItems.
    separator->setData(id);
    added_.emplace_back(separator);
}

void CRecentFilesZMenu::appendItem(int id, const RWCString& text) {
    QMenu* menu = menu_ ? firstMenu(menu_) : nullptr;
    if (!menu) {
        return;
    }
    QAction* item = menu->addAction(toQString(text));
    item->setData(id);
    QPointer<zMenu> bar = menu_;
    QObject::connect(item, &QAction::triggered, bar, [bar, id] {
        if (bar) {
            Q_EMIT bar->commandChosen(id);
        }
    });
    added_.emplace_back(item);
}

void CRecentFilesZMenu::checkItem(int id, bool checked) {
    if (menu_) {
        menu_->checkItem(id, checked);
    }
}

void CRecentFilesZMenu::redraw() {
    if (menu_) {
        menu_->update();
    }
}
