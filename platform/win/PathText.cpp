/*
 * Takes paths apart as text and finds a place for temporary files. The getters for folder, title
 * and extension normalise the path and then call splitPath, which works on the text as given and
 * asks nothing of the file system.
 */
#include "platform/win/PathText.h"

#include "platform/win/WinFiles.h"
#include "platform/win/WinShell.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

bool isDotEntry(const RWCString& name) {
    return name == "." || name == "..";
}

} // namespace

RWCString normalizePath(const RWCString& path) {
    return winFullPath(path);
}

void splitPath(const RWCString& path, RWCString& drive, RWCString& folder, RWCString& title,
               RWCString& extension) {
    drive = RWCString();
    const std::size_t slash = path.last('/');
    // For /a/b.tar.gz the last "/" is at 2, so the folder is /a/; the name's last point then gives
    // the title b.tar and the extension .gz.
    folder = slash == RW_NPOS ? RWCString() : path(0, slash + 1);
    const RWCString name = slash == RW_NPOS ? path : path.subString(slash + 1);
    const std::size_t dot = name.last('.');
    // A point at 0 keeps .profile whole as the title. In ".." the last point is at 1, so that name
    // needs isDotEntry to stay whole.
    if (dot == RW_NPOS || dot == 0 || isDotEntry(name)) {
        title = name;
        extension = RWCString();
    } else {
        title = name(0, dot);
        extension = name.subString(dot);
    }
}

RWCString driveOfPath(const RWCString&) {
    return RWCString();
}

RWCString folderPartOfPath(const RWCString& path) {
    RWCString drive, folder, title, extension;
    splitPath(normalizePath(path), drive, folder, title, extension);
    return folder;
}

RWCString fileTitleOfPath(const RWCString& path) {
    RWCString drive, folder, title, extension;
    splitPath(normalizePath(path), drive, folder, title, extension);
    return title;
}

RWCString extensionOfPath(const RWCString& path) {
    RWCString drive, folder, title, extension;
    splitPath(normalizePath(path), drive, folder, title, extension);
    return extension;
}

RWCString folderOfPath(const RWCString& path) {
    const RWCString folder = folderPartOfPath(path);
    // An empty folder must not reach normalizePath, which would turn it into the current folder.
    return folder.isNull() ? RWCString() : normalizePath(folder);
}

int fileExists(const RWCString& path) {
    WinFileInfo info;
    return !path.isNull() && winFileInfo(path, info) ? 1 : 0;
}

RWCString getModuleFileTitle() {
    return toLower(fileTitleOfPath(winModuleFileName()));
}

RWCString makeTempFileName(const RWCString& prefix) {
    // TMPDIR goes before TMP; a variable that is unset, empty or names no folder is passed over.
    for (const char* variable : {"TMPDIR", "TMP"}) {
        const char* value = std::getenv(variable);
        WinFileInfo info;
        if (value && *value && winFileInfo(winFromSystemPath(value), info) && info.isFolder) {
            return winMakeTempName(normalizePath(winFromSystemPath(value)), prefix);
        }
    }
    const RWCString cache = winCacheHome();
    if (cache.isNull()) {
        return RWCString();
    }
    const RWCString folder = cache + "/rovantak";
    std::error_code ignored;
    // Makes the missing levels above the program's folder; with the error_code overload a
    // file-system error does not throw. Only the program's own folder is asked for with mode 0700.
    std::filesystem::create_directories(winSystemPath(cache), ignored);
    winCreateFolder(folder, 0700);
    return winMakeTempName(folder, prefix);
}

RWCString getLastErrorText() {
    // Call this before anything else that may change errno.
    return winErrorText(errno);
}
