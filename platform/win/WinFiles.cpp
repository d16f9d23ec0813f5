/*
 * Carries out file and folder operations through POSIX calls while keeping Windows-like rules.
 * Paths come in as CP1252 text and pass through winSystemPath on their way to the system; names
 * coming back pass through winFromSystemPath. The read-only and lock tests are made here by hand,
 * since Linux would let unlink and rename go ahead regardless, and copying and deleting rely on
 * them. A search reads its folder once into a heap object whose address is the handle, so
 * winFindFirstFile, winFindNextFile and winFindClose belong together in that order.
 */
#include "platform/win/WinFiles.h"
#include "platform/win/WorkFiles.h"

#include "platform/rw/RegularFile.h"
#include "platform/rw/cp1252.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

// Letters of CP1252 folded to lower case: ASCII, the Latin-1 letters and the four pairs of 0x8A-0x9F.
char foldCase(char c) {
    // The cast keeps bytes from 0x80 up positive for the range tests. 0xD7 is left alone because
    // it is the multiplication sign, not a letter, and would otherwise fold to the division sign
    // at 0xF7.
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) {
        return static_cast<char>(b + 0x20);
    }
    switch (b) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
        return static_cast<char>(b + 0x10);
    case 0x9F:
        return static_cast<char>(0xFF);
    default:
        return c;
    }
}

// Matches in one pass and remembers only the latest '*': on a mismatch that star swallows one more
// character and matching resumes behind it. For "aab" against "*ab", the second 'a' fails against
// 'b', so the star takes the first 'a' and "ab" then matches. Earlier stars never need another
// try, because the latest one can absorb whatever they could.
bool wildMatch(std::string_view name, std::string_view pattern) {
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || foldCase(pattern[p]) == foldCase(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up here; stars left at the end may match nothing, while any other character
    // left in the pattern means no match.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

bool hasWildcards(std::string_view s) {
    return s.find_first_of("*?") != std::string_view::npos;
}

bool statOf(const RWCString& path, struct stat& st) {
    return !path.isNull() && ::stat(winSystemPath(path).c_str(), &st) == 0;
}

// Repeats an open that a signal interrupted. O_CLOEXEC is added for every caller, so a file opened
// here, and the lock on it, does not pass into a program started by exec.
int openFile(const RWCString& path, int flags) {
    int fd;
    do {
        fd = ::open(winSystemPath(path).c_str(), flags | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Whether the open file can be locked exclusively now; the lock is released again.
bool lockable(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        return false;
    }
    ::flock(fd, LOCK_UN);
    return true;
}

// A write may take only part of the data, so the pointer and the count move on by what was taken
// until nothing is left. A result of 0 counts as failure, which keeps the loop from running
// forever.
bool writeAll(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR) {
            continue;
        }
        if (w <= 0) {
            return false;
        }
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// The umask can be read only by setting it, so it is set to 0 for a moment and put back at once.
mode_t currentUmask() {
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

// One open search: the matches as they were when it was opened, and the index of the entry to give
// next. Changes in the folder after that do not show.
struct FindState {
    std::vector<WinFindData> entries;
    std::size_t next = 0;
};

WinFindData entryOf(const RWCString& name, const struct stat& st) {
    WinFindData d;
    d.name = name;
    d.isFolder = S_ISDIR(st.st_mode);
    d.size = static_cast<std::uint64_t>(st.st_size);
    d.modified = st.st_mtim.tv_sec;
    return d;
}

} // namespace

std::string winSystemPath(const RWCString& path) {
    return cp1252ToUtf8(path);
}

RWCString winFromSystemPath(std::string_view name) {
    return utf8ToCp1252(name);
}

RWCString winCurrentFolder() {
    std::vector<char> buf(PATH_MAX);
    if (!::getcwd(buf.data(), buf.size())) {
        return RWCString();
    }
    return winFromSystemPath(buf.data());
}

bool winSetCurrentFolder(const RWCString& folder) {
    return !folder.isNull() && ::chdir(winSystemPath(folder).c_str()) == 0;
}

// Builds the path from its parts as text, without asking whether anything exists there. With the
// current folder "/a", the path "b/../c//d/" becomes "/a/b/../c//d/" and then "/a/c/d".
RWCString winFullPath(const RWCString& path) {
    std::string text = path.std();
    if (text.empty() || text[0] != '/') {
        const RWCString cwd = winCurrentFolder();
        if (cwd.isNull()) {
            return RWCString();
        }
        text = cwd.std() + "/" + text;
    }
    // The parts are views into `text`, which must stay unchanged until `full` has been put
    // together.
    std::vector<std::string_view> parts;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            // A ".." at the root has nothing to remove and is dropped, so "/../x" gives "/x".
            if (!parts.empty()) {
                parts.pop_back();
            }
            continue;
        }
        parts.push_back(part);
    }
    if (parts.empty()) {
        return RWCString("/");
    }
    std::string full;
    for (const auto& part : parts) {
        full.append("/").append(part);
    }
    const RWCString result(full);
    // Measured in UTF-8, since a CP1252 character can take several bytes there; the 1 leaves room
    // for the closing null.
    if (winSystemPath(result).size() > PATH_MAX - 1) {
        return RWCString();
    }
    return result;
}

namespace {
// A static inside a function is made at its first use, so the override can be set or read even
// while other static objects are still being constructed.
RWCString& moduleFileOverride() {
    static RWCString path;
    return path;
}
} // namespace

void winSetModuleFileName(const RWCString& path) {
    moduleFileOverride() = path;
}

RWCString winModuleFileName() {
    // The override is tested at each call, before the cached name, so it takes effect even after
    // the real name has been read, and clearing it brings that name back.
    if (!moduleFileOverride().isNull()) {
        return moduleFileOverride();
    }
    // Asked for at every reading of a setting's key: the program's file is read once, as it was
    // started.
    static const RWCString started = [] {
        std::vector<char> buf(PATH_MAX);
        // readlink does not add a closing null, so the text is taken by its returned length.
        const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
        return n <= 0 ? RWCString()
                      : winFromSystemPath(std::string_view(buf.data(), static_cast<std::size_t>(n)));
    }();
    return started;
}

// Leaves `info` untouched when it returns false.
bool winFileInfo(const RWCString& path, WinFileInfo& info) {
    struct stat st;
    if (!statOf(path, st)) {
        return false;
    }
    info.isFolder = S_ISDIR(st.st_mode);
    info.readOnly = (st.st_mode & S_IWUSR) == 0;
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.modified = st.st_mtim.tv_sec;
    return true;
}

// Device and inode together identify a file, so hard links, symbolic links and differently spelled
// paths to it all compare equal.
bool winSameFile(const RWCString& a, const RWCString& b) {
    struct stat sa, sb;
    return statOf(a, sa) && statOf(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool winSameFileSystem(const RWCString& a, const RWCString& b) {
    struct stat sa, sb;
    return statOf(a, sa) && statOf(b, sb) && sa.st_dev == sb.st_dev;
}

// Tries the pattern as written, then once more without a closing ".*", as Windows does for names
// that have no dot. "README" fails against "*.*", but matches the "*" that is left.
bool winMatchesPattern(const RWCString& name, const RWCString& pattern) {
    if (wildMatch(name.view(), pattern.view())) {
        return true;
    }
    const std::string_view p = pattern.view();
    return p.size() >= 2 && p.ends_with(".*") && wildMatch(name.view(), p.substr(0, p.size() - 2));
}

// Splits the pattern at its last '/': "/a/b*.txt" searches "/a" for "b*.txt", "/b*" searches "/",
// and "b*" searches ".". Wildcards in the folder part are taken literally. The matches are
// gathered and sorted before the first one is given.
WinFindHandle winFindFirstFile(const RWCString& pattern, WinFindData& data) {
    const std::string_view p = pattern.view();
    const std::size_t slash = p.rfind('/');
    const RWCString folder = slash == std::string_view::npos ? RWCString(".")
                             : slash == 0                    ? RWCString("/")
                                                             : RWCString(p.substr(0, slash));
    const RWCString namePattern(slash == std::string_view::npos ? p : p.substr(slash + 1));
    // A pattern that is empty or ends in '/' has no name to look for.
    if (namePattern.isNull()) {
        return 0;
    }
    auto state = std::make_unique<FindState>();
    if (!hasWildcards(namePattern.view())) {
        struct stat st;
        if (statOf(pattern, st)) {
            state->entries.push_back(entryOf(namePattern, st));
        }
    } else {
        const std::string systemFolder = winSystemPath(folder);
        DIR* dir = ::opendir(systemFolder.c_str());
        if (!dir) {
            return 0;
        }
        while (const dirent* e = ::readdir(dir)) {
            const std::string_view systemName(e->d_name);
            const RWCString name = winFromSystemPath(systemName);
            struct stat st;
            // A name that does not survive the way to CP1252 and back is passed over. fstatat
            // follows links, so a link is listed with its target's data, and one whose target is
            // gone is left out.
            if (winSystemPath(name) != systemName || !winMatchesPattern(name, namePattern) ||
                ::fstatat(::dirfd(dir), e->d_name, &st, 0) != 0) {
                continue;
            }
            state->entries.push_back(entryOf(name, st));
        }
        ::closedir(dir);
        // Names that differ only in case compare equal at first, so the exact comparison decides
        // between them; the order then does not depend on how readdir delivers the names.
        auto rank = [](const RWCString& n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
        std::sort(state->entries.begin(), state->entries.end(),
                  [&](const WinFindData& a, const WinFindData& b) {
                      if (rank(a.name) != rank(b.name)) {
                          return rank(a.name) < rank(b.name);
                      }
                      const int folded = a.name.compareTo(b.name, RWCString::ignoreCase);
                      return folded != 0 ? folded < 0 : a.name < b.name;
                  });
    }
    if (state->entries.empty()) {
        return 0;
    }
    // The first entry is handed out here, so the next call starts at index 1. Ownership passes to
    // the caller through the handle; on the earlier returns the unique_ptr frees the state.
    data = state->entries[0];
    state->next = 1;
    return reinterpret_cast<WinFindHandle>(state.release());
}

// Accepts handle 0, and leaves `data` as it was when there is no further entry.
bool winFindNextFile(WinFindHandle handle, WinFindData& data) {
    auto* state = reinterpret_cast<FindState*>(handle);
    if (!state || state->next >= state->entries.size()) {
        return false;
    }
    data = state->entries[state->next++];
    return true;
}

// Frees the whole list, so the handle must not be used again. Handle 0 does nothing.
void winFindClose(WinFindHandle handle) {
    delete reinterpret_cast<FindState*>(handle);
}

bool winCreateFolder(const RWCString& path, unsigned mode) {
    return !path.isNull() && ::mkdir(winSystemPath(path).c_str(), static_cast<mode_t>(mode)) == 0;
}

RWCString winMakeTempName(const RWCString& folder, const RWCString& prefix) {
    if (folder.isNull()) {
        return RWCString();
    }
    // mkostemp replaces the six X in place, which is why the name is built in a writable string
    // and read back from it afterwards.
    std::string name =
        winSystemPath(folder) + (folder.endsWith("/") ? "" : "/") + winSystemPath(prefix) + "XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        return RWCString();
    }
    ::close(fd);
    ::unlink(name.c_str());
    return winFromSystemPath(name);
}

// Finds out by trying to take the lock. flock belongs to the open file, not to the process, so a
// lock this program holds through another descriptor counts too. A file that cannot be opened is
// reported as not locked. O_NONBLOCK keeps the open from waiting on a pipe.
bool winIsLocked(const RWCString& path) {
    const int fd = openFile(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    const bool free = lockable(fd);
    ::close(fd);
    return !free;
}

bool winCanOpenReadWrite(const RWCString& path) {
    struct stat st;
    // The owner write bit is tested apart from the open, because a privileged process could open a
    // read-only file for writing all the same.
    if (!statOf(path, st) || S_ISDIR(st.st_mode) || (st.st_mode & S_IWUSR) == 0) {
        return false;
    }
    const int fd = openFile(path, O_RDWR | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    const bool free = lockable(fd);
    ::close(fd);
    return free;
}

bool winDeleteFile(const RWCString& path) {
    struct stat st;
    // lstat looks at a link itself, and unlink removes only the link. That is why the read-only
    // and lock tests below, which concern a file's contents, are skipped for links.
    if (path.isNull() || ::lstat(winSystemPath(path).c_str(), &st) != 0) {
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (!S_ISLNK(st.st_mode) && ((st.st_mode & S_IWUSR) == 0 || winIsLocked(path))) {
        // The reason is worked out again from the mode, since the lock test may have changed
        // errno.
        errno = (st.st_mode & S_IWUSR) == 0 ? EACCES : EBUSY;
        return false;
    }
    return ::unlink(winSystemPath(path).c_str()) == 0;
}

bool winCopyFile(const RWCString& from, const RWCString& to) {
    struct stat src, dst;
    if (!statOf(from, src) || S_ISDIR(src.st_mode) || to.isNull()) {
        return false;
    }
    // `dst` holds valid data only when this is true; the choice of mode further down depends on it
    // too.
    const bool targetExists = statOf(to, dst);
    if (targetExists) {
        // Compared by device and inode, so a link to the source is refused as well.
        if (src.st_dev == dst.st_dev && src.st_ino == dst.st_ino) {
            errno = EEXIST;
            return false;
        }
        if (S_ISDIR(dst.st_mode) || (dst.st_mode & S_IWUSR) == 0 || winIsLocked(to)) {
            errno = S_ISDIR(dst.st_mode) ? EISDIR : (dst.st_mode & S_IWUSR) == 0 ? EACCES : EBUSY;
            return false;
        }
    }
    int openError = 0;
    const int in = rwOpenRegularFile(winSystemPath(from), O_RDONLY, openError);
    if (in < 0) {
        errno = openError == kRwNotARegularFile ? EINVAL : openError;
        return false;
    }
    const std::string target = winSystemPath(to);
    std::string temp;
    const int out = win::makeWorkFile(target, true, temp);
    if (out < 0) {
        ::close(in);
        return false;
    }
    // Holds the first error. The close and unlink calls that follow can change errno, so it is set
    // from here only at the end.
    int failure = 0;
    std::vector<char> buf(1 << 16);
    for (;;) {
        const ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            failure = errno;
        }
        if (n <= 0) {
            break;
        }
        if (!writeAll(out, buf.data(), static_cast<std::size_t>(n))) {
            failure = errno ? errno : EIO;
            break;
        }
    }
    // An existing target passes its permission bits on to the copy. A new one gets the usual
    // default: with a umask of 022, 0666 becomes 0644.
    const mode_t mode = targetExists ? (dst.st_mode & 07777) : (0666 & ~currentUmask());
    // fsync comes before the rename so that the new bytes are on disk before the target's name
    // points to them.
    if (!failure && (::fchmod(out, mode) != 0 || ::fsync(out) != 0)) {
        failure = errno;
    }
    // close can report a late write error, so it is checked before the temporary file may replace
    // the target.
    if (::close(out) != 0 && !failure) {
        failure = errno;
    }
    ::close(in);
    if (!failure && ::rename(temp.c_str(), target.c_str()) != 0) {
        failure = errno;
    }
    if (failure) {
        ::unlink(temp.c_str());
        errno = failure;
        return false;
    }
    return true;
}

// RENAME_NOREPLACE lets the kernel test for the target and rename in one step. Only EINVAL and
// EXDEV lead to another way; any other error is final.
bool winMoveFile(const RWCString& from, const RWCString& to) {
    if (from.isNull() || to.isNull()) {
        return false;
    }
    const std::string a = winSystemPath(from), b = winSystemPath(to);
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EINVAL) {
        // The file system cannot refuse to replace; test first, then rename.
        struct stat st;
        if (::lstat(b.c_str(), &st) == 0) {
            errno = EEXIST;
            return false;
        }
        return ::rename(a.c_str(), b.c_str()) == 0;
    }
    if (errno != EXDEV) {
        return false;
    }
    struct stat st;
    // lstat also finds a link that leads nowhere, so such a link counts as an existing target.
    if (::lstat(b.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    // The original is deleted only after the copy has succeeded. winCopyFile refuses folders, so a
    // folder does not move across file systems.
    return winCopyFile(from, to) && winDeleteFile(from);
}

bool winSetReadOnly(const RWCString& path, bool readOnly) {
    struct stat st;
    if (!statOf(path, st)) {
        return false;
    }
    // Read-only clears all three write bits, but lifting it gives back only the owner's: 0664
    // becomes 0444 and then 0644. The mask in the next line strips the file type bits.
    const mode_t mode = readOnly ? (st.st_mode & ~mode_t(0222)) : (st.st_mode | S_IWUSR);
    return ::chmod(winSystemPath(path).c_str(), mode & 07777) == 0;
}

bool winSetFileTime(const RWCString& path, std::int64_t seconds) {
    if (path.isNull()) {
        return false;
    }
    const struct timespec times[2] = {{static_cast<time_t>(seconds), 0}, {static_cast<time_t>(seconds), 0}};
    return ::utimensat(AT_FDCWD, winSystemPath(path).c_str(), times, 0) == 0;
}

bool winDiskSpace(const RWCString& path, std::uint64_t& freeBytes, std::uint64_t& totalBytes) {
    struct statvfs fs;
    if (path.isNull() || ::statvfs(winSystemPath(path).c_str(), &fs) != 0) {
        return false;
    }
    // f_bavail leaves out blocks reserved for privileged users. Widening before the multiplication
    // keeps large disks from overflowing: 1000 blocks of 4096 bytes give 4096000.
    freeBytes = static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
    totalBytes = static_cast<std::uint64_t>(fs.f_blocks) * fs.f_frsize;
    return true;
}

bool winOnReadOnlyFileSystem(const RWCString& path) {
    struct statvfs fs;
    return !path.isNull() && ::statvfs(winSystemPath(path).c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
}

std::string winNameBeside(const std::string& systemTarget, std::string_view prefix, std::string_view suffix) {
    const std::size_t slash = systemTarget.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : systemTarget.substr(0, slash + 1);
    std::string_view name = std::string_view(systemTarget).substr(folder.size());
    // The limit depends on the file system, so the folder is asked; NAME_MAX serves when it gives
    // no answer.
    long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    if (limit <= 0) {
        limit = NAME_MAX;
    }
    // With a limit of 255, the prefix "." and the suffix ".XXXXXX", 247 bytes remain for the
    // target's own name.
    const std::size_t room = static_cast<std::size_t>(limit) > prefix.size() + suffix.size()
                                 ? static_cast<std::size_t>(limit) - prefix.size() - suffix.size()
                                 : 1;
    if (name.size() > room) {
        // name[cut] is the first byte to be dropped. If it continues a character, the cut moves
        // back to that character's first byte: with room for 5 bytes, "abcdé" becomes "abcd".
        std::size_t cut = room;
        // Not inside a UTF-8 character: its continuation bytes are 10xxxxxx.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        name = name.substr(0, cut);
    }
    return folder + std::string(prefix) + std::string(name) + std::string(suffix);
}

RWCString winErrorText(int error) {
    if (error == 0) {
        return RWCString();
    }
    char buf[512];
    // The GNU form of strerror_r returns the text, which need not lie in `buf`, so the returned
    // pointer is used.
    const char* text = ::strerror_r(error, buf, sizeof buf);
    return text ? winFromSystemPath(text) : RWCString();
}

int winOpenLocked(const RWCString& path, bool forWriting) {
    const int fd = openFile(path, (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK);
    if (fd < 0) {
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close may change errno, so the reason for the refused lock is kept across it.
        const int e = errno;
        ::close(fd);
        errno = e;
        return -1;
    }
    return fd;
}

// Lets go of any file held before, so one object holds at most one lock, and after a failed call
// it holds none.
bool WinFileLock::lock(const RWCString& path) {
    unlock();
    fd_ = winOpenLocked(path, true);
    return fd_ >= 0;
}

// Setting `fd` to -1 makes a second call do nothing, which WinFileLock relies on when its
// destructor runs after an explicit unlock.
void winCloseLocked(int& fd) {
    if (fd >= 0) {
        ::flock(fd, LOCK_UN);
        ::close(fd);
        fd = -1;
    }
}

void WinFileLock::unlock() {
    winCloseLocked(fd_);
}
