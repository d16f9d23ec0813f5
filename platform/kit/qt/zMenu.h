#pragma once
// The kit's menu object: a menu bar built from a menu of the resource tables, the handlers bound
// to its command ids, and the state of its items by id. An item whose id no handler answers is
// greyed when the bar is built; binding a handler enables the item.

#include "platform/kit/qt/zCommand.h"
#include "platform/kit/qt/zResources.h"

#include <QMenuBar>
#include <QPointer>

#include <initializer_list>
#include <vector>

class QMenu;

class zMenu : public QMenuBar {
    Q_OBJECT
public:
    explicit zMenu(int resourceId, const zResources& resources = kitResources(), QWidget* parent = nullptr);

    int resourceId() const { return resourceId_; }

    // Handlers. Binding one enables the items of its id.
    void bind(int id, zCommandHandler handler);
    void bind(int first, int last, const zCommandHandler& handler);
    // Binds each member to every id the command table gives its name; answers the names the table
    // does not have (none when all is well).
    template <class T> QStringList bindHandlers(T* object, std::initializer_list<zHandlerEntry<T>> table) {
        QStringList missing;
        for (const zHandlerEntry<T>& entry : table) {
            const std::vector<int> ids = resources_.commandsOfHandler(QString::fromUtf8(entry.name));
            if (ids.empty()) {
                missing << QString::fromUtf8(entry.name);
            }
            for (const int id : ids) {
                bind(id, [object, member = entry.member](RequestRecord& e) { return (object->*member)(e); });
            }
        }
        return missing;
    }
    const zCommandHandlers& handlers() const { return handlers_; }
    // The command ids of the bar's items that no handler answers, in menu order.
    std::vector<int> unboundItems() const;

    // Items by command id (the first one when an id has several).
    QAction* item(int id) const;
    bool hasItem(int id) const { return item(id) != nullptr; }
    void enableItem(int id, bool enabled);
    bool isItemEnabled(int id) const;
    void checkItem(int id, bool checked);
    bool isItemChecked(int id) const;
    // The command ids of all items, in menu order.
    std::vector<int> itemIds() const;

    // Inserts, at `position` of the bar, the submenu built from menu resource `menuId` with the
    // title; false when there is no such menu.
    bool insertPopup(int position, int menuId, const QString& title);
    // Removes the bar's entry at `position`.
    void removeEntryAt(int position);
    // Inserts an item for command `id` (a picture, a text, or both) before the item of command
    // `before`, in whatever submenu that is; null when there is no such item.
    QAction* insertItemBefore(int before, int id, const QString& text, const QIcon& icon = QIcon());
    QAction* insertSeparatorBefore(int before);

    // The action that stands for command `id` in the menus: its text with the shown key after a
    // tab, its help text as status tip, its check mark.
    static QAction* makeItem(const zResources& resources, int id, QObject* parent);

Q_SIGNALS:
    // An item was chosen.
    void commandChosen(int id);
    // A menu of the bar is about to open.
    void menuOpening();
    // An item was highlighted.
    void itemHighlighted(int id);
    // A handler was bound to the id.
    void commandBound(int id);

private:
    void fill(QMenu* menu, const zMenuEntry& entry);
    void adopt(QAction* action);
    void adoptMenu(QMenu* menu);

    const zResources& resources_;
    int resourceId_;
    zCommandHandlers handlers_;
    // The items in menu order with their command ids, which the menus look items up by; an item
    // removed from its menu and deleted reads as null.
    struct Item {
        QPointer<QAction> action;
        int id;
    };
    std::vector<Item> items_;
};
