#include "app/startup/DataFolder.h"

#include "platform/win/AtomicFile.h"
#include "platform/win/RegText.h"
#include "platform/win/WinFiles.h"
#include "platform/win/WinShell.h"

namespace {

bool endsWithIgnoringCase(const RWCString& text, const RWCString& tail) {
    return text.length() >= tail.length() &&
           text.subString(text.length() - tail.length()).compareTo(tail, RWCString::ignoreCase) == 0;
}

} // namespace

RWCString readRegFileDataFolder(const RWCString& path) {
    // The file is the program's own REGEDIT4 export: the key's value is read as the registry
    // editor would, rather than taking the line after the key (which holds "@=" and the quoted,
    // escaped folder).
    const win::FileContents file = win::readWholeFile(winSystemPath(path));
    if (file.status != win::FileContents::Ok) {
        return RWCString();
    }
    const win::RegText text = win::parseRegText(file.bytes);
    for (const win::RegTextKey& key : text.keys) {
        if (!endsWithIgnoringCase(key.path, "\\mappar\\data")) {
            continue;
        }
        for (const win::RegTextValue& value : key.values) {
            if (value.name.isNull()) {
                return RWCString(value.data);
            }
        }
    }
    return RWCString();
}

RWCString defaultDataFolder() {
    return winDataHome() + "/Kelmo/Kelmo Dizoro";
}
