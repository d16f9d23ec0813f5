// The five documents last opened or saved under a new name: kept in the settings, shown at the end of
// the File menu, opened again from there.

#include "framework/document/CSaveRetrieveEngine.h"

#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/SwedishText.h"

#include <array>

namespace {

using Getter = RWCString (CProgramSettings::*)();
using Setter = void (CProgramSettings::*)(RWCString);

constexpr std::array<Getter, kRecentFileCount> kGetters = {
    &CProgramSettings::getSettingFilListaFilNamn1, &CProgramSettings::getSettingFilListaFilNamn2,
    &CProgramSettings::getSettingFilListaFilNamn3, &CProgramSettings::getSettingFilListaFilNamn4,
    &CProgramSettings::getSettingFilListaFilNamn5};
constexpr std::array<Setter, kRecentFileCount> kSetters = {
    &CProgramSettings::setSettingFilListaFilNamn1, &CProgramSettings::setSettingFilListaFilNamn2,
    &CProgramSettings::setSettingFilListaFilNamn3, &CProgramSettings::setSettingFilListaFilNamn4,
    &CProgramSettings::setSettingFilListaFilNamn5};

// The view items whose check marks the rebuild sets (by the owner's menu-id index), and the settings
// that say they are hidden (1) or shown (0).
struct ViewMark {
    int menuIndex;
    int (CProgramSettings::*hidden)();
};
constexpr ViewMark kViewMarks[] = {{6, &CProgramSettings::getSettingHuvudFonsterVerktygsRad},
                                   {7, &CProgramSettings::getSettingHuvudFonsterStatusRad},
                                   {8, &CProgramSettings::getSettingHuvudFonsterSidflikRad}};

constexpr std::size_t kLongestShownPath = 40;
constexpr std::size_t kLongestShownName = 30;

} // namespace

RWCString CSaveRetrieveEngine::shownRecentPath(const RWCString& path) {
    if (path.length() <= kLongestShownPath) {
        return path;
    }
    // The root of the path, an ellipsis for the folders between, and the file's name.
    RWCString name = fileTitleOfPath(path) + extensionOfPath(path);
    if (name.length() > kLongestShownName) {
        name = name(0, kLongestShownName) + "...";
    }
    return (path.startsWith("/") ? RWCString("/") : RWCString()) + ".../" + name;
}

int CSaveRetrieveEngine::updateRecentFiles(const RWCString& path, int onlyRebuild) {
    if (!settings_) {
        return 1;
    }
    if (!onlyRebuild) {
        if (isBlank(path)) {
            return 1;
        }
        std::array<RWCString, kRecentFileCount> old;
        for (int i = 0; i < kRecentFileCount; ++i) {
            old[i] = (settings_->*kGetters[i])();
        }
        const RWCString sought = toLowerSwedish(path);
        int found = 0; // 1-based, 0 when not in the list
        for (int i = 0; i < kRecentFileCount && found == 0; ++i) {
            if (toLowerSwedish(old[i]) == sought) {
                found = i + 1;
            }
        }
        (settings_->*kSetters[0])(path);
        // The entries above the one found move one place down; an entry not found pushes the last out.
        const int moved = found >= 2 && found <= kRecentFileCount - 1 ? found - 1 : (found == 1 ? 0 : 4);
        for (int j = moved; j >= 1; --j) {
            (settings_->*kSetters[j])(old[j - 1]);
        }
    }
    rebuildRecentMenu();
    return 1;
}

void CSaveRetrieveEngine::rebuildRecentMenu() {
    if (!menu_ || !settings_) {
        return;
    }
    menu_->removeRecentItems();
    bool separated = false;
    for (int n = 1; n <= kRecentFileCount; ++n) {
        const RWCString entry = (settings_->*kGetters[n - 1])();
        if (isBlank(entry)) {
            continue;
        }
        if (!separated) {
            menu_->appendSeparator(1);
            separated = true;
        }
        menu_->appendItem(kFirstRecentCommand - 1 + n, "&" + intToString(n) + " " + shownRecentPath(entry));
    }
    for (const ViewMark& mark : kViewMarks) {
        const int id = ownerOperations.getMenuId ? ownerOperations.getMenuId(mark.menuIndex) : 0;
        if (id != 0) {
            menu_->checkItem(id, (settings_->*mark.hidden)() == 0);
        }
    }
    menu_->redraw();
}

int CSaveRetrieveEngine::openRecentFile(int command) {
    const int n = command - (kFirstRecentCommand - 1);
    if (n < 1 || n > kRecentFileCount || !settings_) {
        return 1;
    }
    if (!querySaveChanges()) {
        return 1;
    }
    const RWCString path = (settings_->*kGetters[n - 1])();
    CPublicPart header;
    openDocumentFile(path, header, *clientPart_, *formCollection_, 0);
    return 1;
}
