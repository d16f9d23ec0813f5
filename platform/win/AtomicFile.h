#pragma once
// Whole-file reads and atomic replacement under an advisory lock: the ground under the settings
// store and the profile file, so that programs writing at the same time never lose a write and a
// reader never sees half a file.

#include "platform/rw/RWCString.h"

#include <optional>
#include <string>
#include <string_view>

namespace win {

// An advisory lock (flock) on the file `path` + ".lock", held while the object lives. The lock
// file is created when missing and left in place: removing it would race with other lockers.
class CFileLock {
public:
    enum Mode { Shared, Exclusive };
    explicit CFileLock(const std::string& path, Mode mode = Exclusive);
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;
    bool locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// What identifies one version of a file: a replaced file is a new inode with a new change time.
struct FileIdentity {
    unsigned long long device = 0, inode = 0, size = 0;
    long long mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The error of a name that is no regular file and no folder (a FIFO, a device, a socket), in place
// of an errno; a folder gives EISDIR.
inline constexpr int kNotARegularFile = -1;

struct FileContents {
    enum Status { Ok, Missing, Unreadable } status = Missing;
    std::string bytes;
    int error = 0; // errno of an unreadable file, or kNotARegularFile
    FileIdentity identity;
};

std::optional<FileIdentity> fileIdentity(const std::string& path);
// Opens a regular file for reading and nothing else: a FIFO, a device or a folder in its place is
// refused without waiting for a writer (its kind is tested before the open and again on the open
// file). -1 with `error` set (an errno, EISDIR or kNotARegularFile) when refused or not opened.
int openRegularFileForReading(const std::string& path, int& error);
// The whole file, read through openRegularFileForReading.
FileContents readWholeFile(const std::string& path);
// Why a file could not be read or written (FileContents::error, or an errno), in the system's
// words: "behörighet saknas", "det är ingen vanlig fil", "disken är full" ...
RWCString fileErrorText(int error);

// Writes the bytes into a new temporary file beside `path`, flushes it to disk and renames it over
// `path`; on failure `path` is left as it was. True on success.
bool replaceFileAtomically(const std::string& path, std::string_view bytes, unsigned mode = 0600);

// Moves a file that cannot be used out of the way under the first free name of `path` + ".trasig",
// ".trasig-2", ".trasig-3" ...; never replaces an existing file. Returns the new path, or the empty
// text when the file could not be moved.
std::string setFileAside(const std::string& path);

} // namespace win
