#pragma once
// The register's pop-up menus, made for each click from a list of items and tracked at a point;
// the chosen item's command id is the answer. Tests choose in place of the user.

#include "platform/rw/RWCString.h"

#include <QPoint>

#include <functional>
#include <vector>

class QWidget;

struct CPopupItem {
    // 0 for a separator.
    int id = 0;
    RWCString text;
    bool enabled = true;
};

// Shows the menu at the point (screen coordinates) over the owner; the chosen id, 0 for none.
int trackPopup(QWidget* owner, const std::vector<CPopupItem>& items, QPoint global);

// When set, asked instead of showing the menu.
inline std::function<int(const std::vector<CPopupItem>&, QPoint)> popupChooser;
