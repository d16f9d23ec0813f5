#pragma once
// Files and folders in place of the Windows file calls. Paths are CP1252 texts (RWCString), turned
// into the system's UTF-8 file names at each call. Windows' rules are kept where callers rely on
// them: a read-only file (no owner write bit) or one that another holder has locked cannot be
// written, replaced or deleted, and a move does not replace an existing file. Nothing is shown;
// a failure leaves errno set.

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <string>
#include <string_view>

// The system's file name for a path, and the path of a system file name.
std::string winSystemPath(const RWCString& path);
RWCString winFromSystemPath(std::string_view name);

// The absolute form of the path against the current folder, with ".", ".." and repeated '/'
// resolved as text (links are not followed); no trailing '/' except for the root itself. Empty
// when that would be longer than the system's path limit.
RWCString winFullPath(const RWCString& path);
RWCString winCurrentFolder();
bool winSetCurrentFolder(const RWCString& folder);
// The running program file.
RWCString winModuleFileName();
// Makes winModuleFileName give `path` instead (the empty text restores the real one): for tests
// and tools that act as the program, since the program's keys depend on its file's name.
void winSetModuleFileName(const RWCString& path);

struct WinFileInfo {
    bool isFolder = false;
    bool readOnly = false; // no owner write bit: Windows' read-only attribute
    std::uint64_t size = 0;
    std::int64_t modified = 0; // seconds since 1970-01-01 UTC
};
// False when nothing of that name exists (links are followed).
bool winFileInfo(const RWCString& path, WinFileInfo& info);
// True when both paths name one existing file, however they are spelled.
bool winSameFile(const RWCString& a, const RWCString& b);
// True when both paths exist and lie on one file system (links are followed).
bool winSameFileSystem(const RWCString& a, const RWCString& b);

// A wildcard search over one folder: '*' and '?' in the last part of the pattern, letters matched
// without regard to case, "*.*" matching every name and "x.*" also "x"; a pattern without
// wildcards finds that one name. The entries come sorted, "." and ".." first when they match.
// Names that cannot be written in CP1252 are left out, since no path could reach them.
struct WinFindData {
    RWCString name;
    bool isFolder = false;
    std::uint64_t size = 0;
    std::int64_t modified = 0;
};
using WinFindHandle = std::intptr_t; // 0: no search
// Opens the search and gives its first entry; 0 when nothing matched.
WinFindHandle winFindFirstFile(const RWCString& pattern, WinFindData& data);
// The next entry; false at the end.
bool winFindNextFile(WinFindHandle handle, WinFindData& data);
void winFindClose(WinFindHandle handle);
// Whether a name matches the last part of a pattern by the rules above.
bool winMatchesPattern(const RWCString& name, const RWCString& pattern);

// False when the folder exists already or cannot be made. The mode is masked by the umask.
bool winCreateFolder(const RWCString& path, unsigned mode = 0777);
// A name in the folder that begins with the prefix and that no file has: the system makes the
// file with a random part that cannot be guessed, and removes it again. Empty on failure.
RWCString winMakeTempName(const RWCString& folder, const RWCString& prefix);
// Deletes one file (never a folder).
bool winDeleteFile(const RWCString& path);
// Copies a file's bytes into a temporary file beside the target, then renames it over the target,
// so a failed copy leaves the old target whole. Refuses to copy a file onto itself.
bool winCopyFile(const RWCString& from, const RWCString& to);
// Renames a file or folder; across file systems a file is copied and then deleted.
bool winMoveFile(const RWCString& from, const RWCString& to);

bool winSetReadOnly(const RWCString& path, bool readOnly);
// Sets the access and modification times.
bool winSetFileTime(const RWCString& path, std::int64_t seconds);
// True when another holder keeps an advisory lock on the file (WinFileLock, or any flock).
bool winIsLocked(const RWCString& path);
// True when the file exists, is no folder, is not read-only, opens for reading and writing and is
// not locked: the test for "not in use by another user".
bool winCanOpenReadWrite(const RWCString& path);

// Bytes free for the caller and bytes in all on the file system that holds the path.
bool winDiskSpace(const RWCString& path, std::uint64_t& freeBytes, std::uint64_t& totalBytes);

// True when the file system that holds the path is mounted read-only: nothing can make a file on
// it writable.
bool winOnReadOnlyFileSystem(const RWCString& path);

// The system file name of a companion file beside `systemTarget` (a temporary file, say): its
// folder, `prefix`, the target's last part and `suffix`, such as ".brev.rtf.XXXXXX" for mkostemp.
// The target's part is shortened, on a character boundary, so that the name fits the folder's limit
// (NAME_MAX): a target whose own name is near the limit still gets one.
std::string winNameBeside(const std::string& systemTarget, std::string_view prefix, std::string_view suffix);

// The system's message for an error number (errno), in the user's language.
RWCString winErrorText(int error);

// Opens the file for reading and writing (or for reading only) and takes an exclusive advisory
// lock on it without waiting: the open file, or -1 with errno set when the file cannot be opened
// or another holds the lock.
int winOpenLocked(const RWCString& path, bool forWriting);
// Gives up the lock of a file that winOpenLocked opened and closes it; `fd` becomes -1. Nothing
// when it is -1 already.
void winCloseLocked(int& fd);

// Holds a file open with an exclusive advisory lock, as an open document does, so that other
// programs and other users see it as in use. Released by unlock or destruction.
class WinFileLock {
public:
    WinFileLock() = default;
    ~WinFileLock() { unlock(); }
    WinFileLock(const WinFileLock&) = delete;
    WinFileLock& operator=(const WinFileLock&) = delete;

    // Opens the file for reading and writing and takes the lock without waiting; false when the
    // file cannot be opened or another holds the lock.
    bool lock(const RWCString& path);
    void unlock();
    bool isLocked() const { return fd_ >= 0; }
    // The open file, for the holder's own reading and writing.
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};
