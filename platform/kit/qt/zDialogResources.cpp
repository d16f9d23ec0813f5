/*
 * Finds dialog layouts by resource id, reading each from the folder when first asked for and
 * keeping it. Layouts added by the program share the same store, which lives as long as the
 * process.
 */
#include "platform/kit/qt/zDialogResources.h"

#include "platform/kit/qt/QtText.h"
#include "platform/rw/cp1252.h"
#include "platform/services/CServices.h"
#include "platform/win/AtomicFile.h"

#include <QCoreApplication>

#include <map>
#include <optional>
#include <sstream>

namespace {

struct Entry {
    // None when the layout could not be read (reported once).
    std::optional<zDialogLayout> layout;
    // Added by the program rather than read from the folder.
    bool added = false;
};

struct Store {
    std::string folder;
    std::map<int, Entry> layouts;
};

Store& store() {
    static Store s;
    return s;
}

void report(const std::string& textUtf8) {
    services().messageBox(utf8ToCp1252(textUtf8), toRWCString(QCoreApplication::applicationName()),
                          MB_OK | MB_ICONERROR);
}

// Each failure is shown to the user here and gives an empty result.
std::optional<zDialogLayout> readLayout(int resourceId) {
    const std::string path = store().folder + "/" + std::to_string(resourceId) + ".dlg";
    const win::FileContents file = win::readWholeFile(path);
    if (file.status != win::FileContents::Ok) {
        report("Dialogmallen " + std::to_string(resourceId) + " saknas (" + path + ").");
        return std::nullopt;
    }
    std::string error;
    std::optional<zDialogLayout> layout = parseDialogLayout(file.bytes, error);
    if (!layout) {
        report("Dialogmallen " + path + " kan inte läsas: " + error + ".");
        return std::nullopt;
    }
    // Catches a file copied under a new number with its "dialog" line unchanged.
    if (layout->id != resourceId) {
        report("Dialogmallen " + path + " gäller dialog " + std::to_string(layout->id) + ", inte " +
               std::to_string(resourceId) + ".");
        return std::nullopt;
    }
    return layout;
}

} // namespace

namespace zDialogResources {

void setFolder(const std::string& folderPath) {
    // Setting the same folder again keeps what has been read, and pointers from find stay good.
    if (store().folder != folderPath) {
        store().folder = folderPath;
        forget();
    }
}

const std::string& folder() {
    return store().folder;
}

const zDialogLayout* find(int resourceId) {
    auto it = store().layouts.find(resourceId);
    if (it == store().layouts.end()) {
        // A failed read is stored too, so the next call returns null without another message.
        it = store().layouts.emplace(resourceId, Entry{readLayout(resourceId), false}).first;
    }
    // The pointer leads into the map. Further reads don't move it, but forget drops layouts that
    // were read, and add overwrites one with the same id.
    return it->second.layout ? &*it->second.layout : nullptr;
}

// Takes precedence over a file with that id.
void add(const zDialogLayout& layout) {
    store().layouts[layout.id] = Entry{layout, true};
}

void forget() {
    std::erase_if(store().layouts, [](const auto& entry) { return !entry.second.added; });
}

} // namespace zDialogResources
