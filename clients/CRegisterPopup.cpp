/*
 * Turns the item list into a Qt menu and hands back the id stored with the chosen action;
 * popupChooser, when set, answers instead and no menu is built.
 */
#include "clients/CRegisterPopup.h"

#include "platform/kit/qt/QtText.h"

#include <QAction>
#include <QMenu>

int trackPopup(QWidget* owner, const std::vector<CPopupItem>& items, QPoint global) {
    if (popupChooser) {
        return popupChooser(items, global);
    }
    QMenu menu(owner);
    for (const CPopupItem& item : items) {
        if (item.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(toQString(item.text));
        action->setData(item.id);
        action->setEnabled(item.enabled);
    }
    const QAction* chosen = menu.exec(global);
    // The menu gives a null action when it closes without a choice.
    return chosen ? chosen->data().toInt() : 0;
}
