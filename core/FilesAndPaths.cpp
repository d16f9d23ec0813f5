/*
 * Turns path and file requests into calls of the platform's win functions and reports the outcome
 * as a number or a text. Delete, copy and move share one route: forEachMatch steps findFiles
 * through the pattern and hands each entry to an action, which puts the pattern's folder back in
 * front of the entry's name. Copy and move get the new path from targetNameOf. A find handle is
 * the only thing held between calls, and the caller keeps it.
 */
#include "core/FilesAndPaths.h"

#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "platform/rw/RegularFile.h"
#include "platform/win/WinShell.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

// A name inside a folder, without doubling the root's '/'.
RWCString childPath(const RWCString& folder, const RWCString& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

bool isDotEntry(const RWCString& name) {
    return name == "." || name == "..";
}

// Applies `action` to every entry the pattern finds, except "." and ".." (and folders unless
// `folders`: a wildcard passes them by, a pattern that names one fails); 1 when every action
// succeeded or nothing matched.
template <typename Action> int forEachMatch(const RWCString& pattern, bool folders, Action action) {
    int result = 1;
    const bool named = !pattern.contains("*") && !pattern.contains("?");
    WinFindData entry;
    WinFindHandle handle = 0;
    // The loop must run to its end: findFiles closes the handle only when no entry is left, so a
    // break or return inside would leave the search open.
    for (int found = findFiles(pattern, entry, handle, 1); found;
         found = findFiles(pattern, entry, handle, 0)) {
        if (isDotEntry(entry.name) || (entry.isFolder && !folders)) {
            result = entry.isFolder && !folders && named ? 0 : result;
            continue;
        }
        if (!action(entry)) {
            result = 0;
        }
    }
    return result;
}

// The target of one source file: the target argument, whose title and extension come from the
// file where both arguments have the wildcard there.
RWCString targetNameOf(const RWCString& source, const RWCString& target, const RWCString& fileName) {
    RWCString drive, folder, fileTitle, fileExtension;
    splitPath(fileName, drive, folder, fileTitle, fileExtension);
    RWCString title = fileTitleOfPath(target);
    RWCString extension = extensionOfPath(target);
    if (title == "*" && fileTitleOfPath(source) == "*") {
        title = fileTitle;
    }
    if (extension == ".*" && extensionOfPath(source) == ".*") {
        extension = fileExtension;
    }
    return childPath(folderOfPath(target), title + extension);
}

// Writes the low byte first whatever the machine's own order: 1078 (0x436) becomes 36 04 00 00. At
// most 4 bytes may be asked for, since shifting a 32-bit value by 32 is undefined.
void putLittleEndian(unsigned char* at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        at[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

std::uint32_t readLittleEndian(const unsigned char* at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | at[i];
    }
    return v;
}

} // namespace

int driveNumberOfPath(const RWCString& path) {
    // Read through a const text, whose subscript gives '\0' past its end.
    const RWCString drive = driveOfPath(path);
    return (static_cast<unsigned char>(drive[0]) & 0x7F) - 96;
}

RWCString joinPath(const RWCString& folder, const RWCString& tail) {
    if (isBlank(folder) && isBlank(tail)) {
        return RWCString();
    }
    RWCString rest = tail;
    if (folder.endsWith("/") && rest.startsWith("/")) {
        rest.remove(0, 1);
    }
    return folder + rest;
}

RWCString joinFolderAndName(const RWCString& folder, const RWCString& name, const RWCString& suffix) {
    // The '/' put in front is the separator that joinPath does not insert. An empty folder
    // therefore gives a path at the root, such as "/x.txt".
    return joinPath(folder, "/" + name + suffix);
}

RWCString getShortPath(const RWCString& path) {
    const RWCString full = normalizePath(path);
    return fileExists(full) ? full : RWCString();
}

int pathExists(const RWCString& path) {
    return fileExists(normalizePath(path));
}

int findFiles(const RWCString& pattern, WinFindData& entry, WinFindHandle& handle, int first) {
    if (first) {
        // Overwrites the handle without closing it, so an earlier search must be finished or
        // closed first.
        handle = winFindFirstFile(pattern, entry);
        return handle != 0 ? 1 : 0;
    }
    if (handle == 0) {
        return 0;
    }
    if (winFindNextFile(handle, entry)) {
        return 1;
    }
    winFindClose(handle);
    handle = 0;
    return 0;
}

int createFolderPath(const RWCString& path) {
    if (isBlank(path)) {
        return 0;
    }
    const RWCString full = normalizePath(path);
    int result = 0;
    RWCString running;
    std::size_t start = 0;
    while (start < full.length()) {
        std::size_t slash = full.index("/", start);
        if (slash == RW_NPOS) {
            slash = full.length();
        }
        const RWCString part = full(start, slash - start);
        start = slash + 1;
        if (isBlank(part)) {
            continue;
        }
        running += "/" + part;
        // Overwritten at each level, so only the deepest folder counts. With "/a" present,
        // "/a/b/c" gives 0, 1, 1 and returns 1; a level that already exists does not stop the
        // walk.
        result = winCreateFolder(running) ? 1 : 0;
    }
    return result;
}

int deleteFiles(const RWCString& pattern) {
    const RWCString folder = folderOfPath(pattern);
    return forEachMatch(pattern, false,
                        [&](const WinFindData& e) { return winDeleteFile(childPath(folder, e.name)); });
}

int copyFiles(const RWCString& source, const RWCString& target) {
    if (source == target) {
        return 0;
    }
    const RWCString folder = folderOfPath(source);
    return forEachMatch(source, false, [&](const WinFindData& e) {
        return winCopyFile(childPath(folder, e.name), targetNameOf(source, target, e.name));
    });
}

int moveFiles(const RWCString& source, const RWCString& target) {
    const RWCString folder = folderOfPath(source);
    return forEachMatch(source, true, [&](const WinFindData& e) {
        const RWCString from = childPath(folder, e.name);
        const RWCString to = targetNameOf(source, target, e.name);
        // On one file system a move is a rename, which never replaces a file. Onto another one
        // the file is copied, and the copy replaces an existing target: it is written beside the
        // target and renamed over it, so the target is whole before and after. Only then does the
        // source go.
        if (!e.isFolder && !winSameFileSystem(from, folderOfPath(to))) {
            // If the deletion fails after a good copy, both files remain and the result is 0.
            return winCopyFile(from, to) && winDeleteFile(from);
        }
        return winMoveFile(from, to);
    });
}

int deleteToRecycleBin(const RWCString& path) {
    return winMoveToTrash(path) ? 1 : 0;
}

int deleteToRecycleBin(const RWCString& path, WinTrashResult& result) {
    result = winMoveToTrashReported(path);
    return result.outcome == WinTrashResult::Moved ? 1 : 0;
}

int changeCurrentFolder(const RWCString& path) {
    const RWCString full = normalizePath(path);
    return winSetCurrentFolder(full) ? 1 : 0;
}

int isNotReadWritable(const RWCString& path) {
    return winCanOpenReadWrite(path) ? 0 : 1;
}

int setReadOnly(const RWCString& path) {
    return winSetReadOnly(path, true) ? 1 : 0;
}

int setWritable(const RWCString& path) {
    return winSetReadOnly(path, false) ? 1 : 0;
}

std::uint64_t getFileSize(const RWCString& path) {
    WinFileInfo info;
    return winFileInfo(path, info) ? info.size : 0;
}

std::int64_t getFileModifiedTime(const RWCString& path) {
    WinFileInfo info;
    return winFileInfo(path, info) ? info.modified : 0;
}

int setFileTime(const RWCString& path, std::int64_t time) {
    return winSetFileTime(path, time) ? 1 : 0;
}

RWCString getFileDateText(const RWCString& path) {
    const std::time_t t = static_cast<std::time_t>(getFileModifiedTime(path));
    struct tm local;
    char text[16];
    // A time of 0 is what getFileModifiedTime gives on failure. strftime returns the length
    // written, so a year that is not four digits long fails the test for 8.
    if (t == 0 || !::localtime_r(&t, &local) || std::strftime(text, sizeof text, "%Y%m%d", &local) != 8) {
        return RWCString();
    }
    return RWCString(text);
}

int setFileDate(const RWCString& path, const RWCString& date) {
    if (date.length() < 8) {
        return 0;
    }
    // Only the first eight characters are checked and used, so a longer text passes on its leading
    // digits.
    for (std::size_t i = 0; i < 8; ++i) {
        if (date[i] < '0' || date[i] > '9') {
            return 0;
        }
    }
    struct tm local {};
    // tm counts years from 1900 and months from 0: "20240315" becomes 124, 2 and 15. mktime
    // carries surplus days over, so "20230230" means 2 March 2023.
    local.tm_year = stringToInt(date(0, 4)) - 1900;
    local.tm_mon = stringToInt(date(4, 2)) - 1;
    local.tm_mday = stringToInt(date(6, 2));
    // In summer time the local clock then shows a later time of the same date, usually 01:00.
    local.tm_isdst = 0;
    const std::time_t t = std::mktime(&local);
    return t == static_cast<std::time_t>(-1) ? 0 : setFileTime(path, t);
}

int saveClipboardBitmapAsBmp(const RWCString& path, const void* dib, std::size_t size) {
    const auto* block = static_cast<const unsigned char*>(dib);
    if (!block || size < 12) {
        return 0;
    }
    // The pixels follow the information header, any colour masks and the colour table.
    const std::uint32_t headerSize = readLittleEndian(block, 4);
    // The file header stores the whole file's size in 32 bits, so the block plus 14 bytes must fit
    // there.
    if (headerSize < 12 || headerSize > size || size > 0xFFFFFFFFu - 14) {
        return 0;
    }
    // A 12-byte header has its bit count at 10 instead of 14, is read without compression or
    // colour count, and has 3-byte table entries instead of 4.
    const bool core = headerSize == 12;
    const std::uint32_t bits = readLittleEndian(block + (core ? 10 : 14), 2);
    std::uint32_t colours = !core && headerSize >= 36 ? readLittleEndian(block + 32, 4) : 0;
    if (colours == 0 && bits <= 8) {
        colours = 1u << bits;
    }
    const std::uint32_t compression = core ? 0 : readLittleEndian(block + 16, 4);
    const std::uint32_t masks =
        headerSize == 40 && (compression == 3 || compression == 6) ? (compression == 3 ? 12 : 16) : 0;
    // Added up in 64 bits, so a huge colour count shows as too large instead of wrapping. A
    // 40-byte header with 8 bits and a colour count of 0 gives 14 + 40 + 0 + 256 * 4 = 1078.
    const std::uint64_t offset = 14ull + headerSize + masks + std::uint64_t(colours) * (core ? 3 : 4);
    if (offset > 0xFFFFFFFFu) {
        return 0;
    }
    unsigned char header[14] = {'B', 'M'};
    putLittleEndian(header + 2, static_cast<std::uint32_t>(size + 14), 4);
    putLittleEndian(header + 10, static_cast<std::uint32_t>(offset), 4);

    std::FILE* f = rwOpenRegularStream(winSystemPath(path), "wb");
    if (!f) {
        return 0;
    }
    const bool written =
        std::fwrite(header, 1, sizeof header, f) == sizeof header && std::fwrite(block, 1, size, f) == size;
    // fclose stands first so that the stream is closed even after a failed write; its result
    // counts because buffered bytes may reach the file only then.
    return std::fclose(f) == 0 && written ? 1 : 0;
}

RWCString getProgramFolder() {
    if (const char* folder = std::getenv("KELMO_PROGRAM_FOLDER")) {
        const RWCString configured = normalizePath(winFromSystemPath(folder));
        WinFileInfo info;
        if (*folder && winFileInfo(configured, info) && info.isFolder) {
            return configured;
        }
    }
    const RWCString programFolder = folderOfPath(winModuleFileName());
    const RWCString installed = normalizePath(programFolder + "/../share/rovantak");
    WinFileInfo info;
    // An empty program folder would turn the text above into "/../share/rovantak", a place at the
    // root, so it is not accepted here.
    if (!programFolder.isNull() && winFileInfo(installed, info) && info.isFolder) {
        return installed;
    }
    return programFolder;
}

RWCString getDocumentsFolder() {
    return winDocumentsFolder();
}

RWCString getCommonProgramsFolder() {
    return winApplicationsFolder();
}

std::uint64_t getDriveFreeBytes(const RWCString& path) {
    std::uint64_t freeBytes = 0, total = 0;
    return winDiskSpace(normalizePath(path), freeBytes, total) ? freeBytes : 0;
}

std::uint64_t getDriveTotalBytes(const RWCString& path) {
    std::uint64_t freeBytes = 0, total = 0;
    return winDiskSpace(normalizePath(path), freeBytes, total) ? total : 0;
}

RWCString getWindowsUserName() {
    return toLower(winUserName());
}

RWCString makeUniqueFileName(const RWCString& folder, const RWCString& base, const RWCString& extension) {
    // The name is tested, not reserved: until the caller creates the file, the same call gives the
    // same name again. With "doc0.txt" present, "doc" and "txt" give "doc1.txt".
    for (unsigned long n = 0;; ++n) {
        const RWCString name = folder + "/" + base + RWCString(std::to_string(n)) + "." + extension;
        if (!fileExists(name)) {
            return name;
        }
    }
}
