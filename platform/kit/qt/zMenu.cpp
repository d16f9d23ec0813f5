/*
 * Builds a menu bar from a resource menu and keeps its items' state by command id. Every command
 * item comes from makeItem or insertItemBefore, which store the id in the action's data, and then
 * passes through adopt, which reads the id back, greys or enables the item, connects it and
 * records it in items_. The lookups and state changes by id run over that list. Choosing an item
 * only emits commandChosen; the bound handlers are stored here, not called.
 */
#include "platform/kit/qt/zMenu.h"

#include <QMenu>

#include <algorithm>

using namespace Qt::StringLiterals;

zMenu::zMenu(int resourceId, const zResources& resources, QWidget* parent)
    : QMenuBar(parent), resources_(resources), resourceId_(resourceId) {
    if (const zMenuEntry* menu = resources.menu(resourceId)) {
        for (const zMenuEntry& entry : menu->entries) {
            if (entry.kind == zMenuEntry::Popup) {
                QMenu* popup = addMenu(entry.title);
                adoptMenu(popup);
                fill(popup, entry);
            } else if (entry.kind == zMenuEntry::Item) {
                QAction* action = makeItem(resources_, entry.command, this);
                addAction(action);
                adopt(action);
            }
        }
    }
}

QAction* zMenu::makeItem(const zResources& resources, int id, QObject* parent) {
    // An id the command table lacks still gives an item, with its number as the text: 4711 shows
    // as "4711".
    const zCommandInfo* info = resources.command(id);
    QString text = info ? info->text : QString::number(id);
    if (info && !info->shortcutText.isEmpty()) {
        // The menu shows the text after a tab as the item's key; the key itself is a key table's.
        text += u'\t' + info->shortcutText;
    }
    auto* action = new QAction(text, parent);
    action->setData(id);
    if (info) {
        action->setCheckable(info->checkable);
        action->setChecked(info->checked);
    }
    if (resources.hasString(id)) {
        action->setStatusTip(resources.string(id));
    }
    return action;
}

void zMenu::fill(QMenu* menu, const zMenuEntry& entry) {
    // Depth first, so a submenu's items enter items_ before those that follow it; each action
    // belongs to the menu it sits in and is deleted with it.
    for (const zMenuEntry& e : entry.entries) {
        switch (e.kind) {
        case zMenuEntry::Separator:
            menu->addSeparator();
            break;
        case zMenuEntry::Popup: {
            fill(menu->addMenu(e.title), e);
            break;
        }
        case zMenuEntry::Item: {
            QAction* action = makeItem(resources_, e.command, menu);
            menu->addAction(action);
            adopt(action);
            break;
        }
        }
    }
}

void zMenu::adopt(QAction* action) {
    const int id = action->data().toInt();
    // No handler is bound while the constructor runs, so its items all start greyed; an item
    // inserted later starts enabled when its id is already bound.
    action->setEnabled(handlers_.isBound(id));
    connect(action, &QAction::triggered, this, [this, id] { Q_EMIT commandChosen(id); });
    connect(action, &QAction::hovered, this, [this, id] { Q_EMIT itemHighlighted(id); });
    items_.push_back({action, id});
}

void zMenu::adoptMenu(QMenu* menu) {
    // The bar's own menus only: a submenu opens inside a menu that is open already.
    connect(menu, &QMenu::aboutToShow, this, &zMenu::menuOpening);
}

void zMenu::bind(int id, zCommandHandler handler) {
    handlers_.bind(id, std::move(handler));
    for (const Item& i : items_) {
        if (i.id == id && i.action) {
            i.action->setEnabled(true);
        }
    }
    Q_EMIT commandBound(id);
}

void zMenu::bind(int first, int last, const zCommandHandler& handler) {
    // Both ends are included: 10 to 12 binds 10, 11 and 12, each with its own copy of the handler
    // and its own commandBound; first above last binds nothing.
    for (int id = first; id <= last; ++id) {
        bind(id, handler);
    }
}

std::vector<int> zMenu::unboundItems() const {
    std::vector<int> ids;
    for (const Item& i : items_) {
        if (i.action && !handlers_.isBound(i.id)) {
            ids.push_back(i.id);
        }
    }
    return ids;
}

QAction* zMenu::item(int id) const {
    for (const Item& i : items_) {
        if (i.id == id && i.action) {
            return i.action;
        }
    }
    return nullptr;
}

void zMenu::enableItem(int id, bool enabled) {
    for (const Item& i : items_) {
        if (i.id == id && i.action) {
            i.action->setEnabled(enabled);
        }
    }
}

bool zMenu::isItemEnabled(int id) const {
    const QAction* action = item(id);
    return action && action->isEnabled();
}

void zMenu::checkItem(int id, bool checked) {
    for (const Item& i : items_) {
        if (i.id == id && i.action) {
            // Qt ignores setChecked(true) on an action that is not checkable, so the item is made
            // checkable first.
            i.action->setCheckable(true);
            i.action->setChecked(checked);
        }
    }
}

bool zMenu::isItemChecked(int id) const {
    const QAction* action = item(id);
    return action && action->isChecked();
}

std::vector<int> zMenu::itemIds() const {
    std::vector<int> ids;
    for (const Item& i : items_) {
        if (i.action) {
            ids.push_back(i.id);
        }
    }
    return ids;
}

bool zMenu::insertPopup(int position, int menuId, const QString& title) {
    const zMenuEntry* entry = resources_.menu(menuId);
    if (!entry) {
        return false;
    }
    auto* popup = new QMenu(title, this);
    adoptMenu(popup);
    fill(popup, *entry);
    const QList<QAction*> entries = actions();
    // A position outside the bar appends instead: with 3 entries, 0 to 2 insert and 3 or -1 go
    // last.
    if (position >= 0 && position < entries.size()) {
        insertMenu(entries[position], popup);
    } else {
        addMenu(popup);
    }
    return true;
}

void zMenu::removeEntryAt(int position) {
    const QList<QAction*> entries = actions();
    if (position < 0 || position >= entries.size()) {
        return;
    }
    QAction* entry = entries[position];
    removeAction(entry);
    if (QMenu* popup = entry->menu()) {
        // Deleting the popup takes its items and submenus with it, and their records in items_
        // then read as null. That happens in the event loop; until then a lookup by id still finds
        // them.
        popup->deleteLater();
    } else if (entry->parent() == this) {
        entry->deleteLater();
    }
}

QAction* zMenu::insertItemBefore(int before, int id, const QString& text, const QIcon& icon) {
    QAction* anchor = item(before);
    if (!anchor || anchor->associatedObjects().isEmpty()) {
        return nullptr;
    }
    QWidget* owner = qobject_cast<QWidget*>(anchor->associatedObjects().constFirst());
    if (!owner) {
        return nullptr;
    }
    auto* action = new QAction(icon, text, owner);
    action->setData(id);
    owner->insertAction(anchor, action);
    // adopt appends, so the new item comes last in items_ wherever it stands in the menu; item(id)
    // keeps answering an older item of the same id.
    adopt(action);
    return action;
}

QAction* zMenu::insertSeparatorBefore(int before) {
    QAction* anchor = item(before);
    if (!anchor || anchor->associatedObjects().isEmpty()) {
        return nullptr;
    }
    QWidget* owner = qobject_cast<QWidget*>(anchor->associatedObjects().constFirst());
    if (!owner) {
        return nullptr;
    }
    // Not adopted: a separator carries no command, so no lookup by id finds it.
    auto* separator = new QAction(owner);
    separator->setSeparator(true);
    owner->insertAction(anchor, separator);
    return separator;
}
