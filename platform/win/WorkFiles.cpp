#include "platform/win/WorkFiles.h"

#include "platform/win/WinFiles.h"
#include "platform/win/WinShell.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

namespace {

constexpr std::string_view kMark = ".~";
constexpr std::size_t kMachineDigits = 4;
constexpr std::size_t kRandomChars = 6;

// Four hexadecimal digits of the machine's name, so that a work file on a shared folder is judged
// only by the machine whose processes it names.
const std::string& machineTag() {
    static const std::string tag = [] {
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) != 0) {
            name[0] = '\0';
        }
        std::uint32_t hash = 2166136261u;
        for (const char* c = name; *c; ++c) {
            hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
        }
        char text[8];
        std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>((hash ^ (hash >> 16)) & 0xFFFFu));
        return std::string(text);
    }();
    return tag;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The process a work file's name carries, when the name is one of a work file of this machine
// (and of the target's name, when one is given); 0 otherwise.
pid_t processOf(std::string_view name, std::string_view targetName) {
    const std::size_t mark = name.rfind(kMark);
    if (mark == std::string_view::npos || mark == 0) {
        return 0;
    }
    if (!targetName.empty()) {
        const std::string_view before = name.substr(0, mark);
        // The name before the mark is the target's, or its beginning where it was shortened to
        // fit the folder's limit; a hidden work file puts a point before it.
        const std::string_view own =
            !before.empty() && before[0] == '.' && !targetName.starts_with('.') ? before.substr(1) : before;
        if (own.empty() || !targetName.starts_with(own)) {
            return 0;
        }
    }
    std::string_view rest = name.substr(mark + kMark.size());
    std::size_t digits = 0;
    long long pid = 0;
    while (digits < rest.size() && digits < 10 && rest[digits] >= '0' && rest[digits] <= '9') {
        pid = pid * 10 + (rest[digits] - '0');
        ++digits;
    }
    if (digits == 0 || rest.size() != digits + 1 + kMachineDigits + 1 + kRandomChars || rest[digits] != '-' ||
        rest.substr(digits + 1, kMachineDigits) != machineTag() || rest[digits + 1 + kMachineDigits] != '-') {
        return 0;
    }
    return pid > 0 && pid <= 0x7FFFFFFF ? static_cast<pid_t>(pid) : 0;
}

bool processGone(pid_t pid) {
    // This process's own are live by definition; an ended process not yet reaped writes no more.
    return pid != ::getpid() && !winProcessRuns(WinProcessIdentity{pid, 0});
}

// Removes the file when it is still the one of that name and no one holds it locked.
bool removeUnlocked(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    struct stat held {
    }, named{};
    bool removed = false;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
        removed = ::unlink(path.c_str()) == 0;
    }
    ::close(fd);
    return removed;
}

int removeStale(const std::string& folder, std::string_view targetName) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t pid = processOf(entry->d_name, targetName);
        if (pid != 0 && processGone(pid) &&
            removeUnlocked((folder == "/" ? "" : folder) + "/" + entry->d_name)) {
            ++removed;
        }
    }
    ::closedir(dir);
    return removed;
}

} // namespace

int makeWorkFile(const std::string& target, bool hidden, std::string& path) {
    const std::string name = nameOf(target);
    if (name.empty()) {
        errno = EISDIR;
        return -1;
    }
    // The target's name is shortened where the whole would pass the folder's name limit; the
    // process, machine and random part keep the work file's own.
    path = winNameBeside(target, hidden ? "." : "",
                         std::string(kMark) + std::to_string(::getpid()) + "-" + machineTag() + "-XXXXXX");
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    // Held from the first moment: a cleaner that finds the name takes it for a live writer's.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(path.c_str());
        errno = error;
        return -1;
    }
    return fd;
}

int removeStaleWorkFiles(const std::string& folder) {
    return removeStale(folder.empty() ? "." : folder, {});
}

int removeStaleWorkFilesOf(const std::string& target) {
    const std::string name = nameOf(target);
    return name.empty() ? 0 : removeStale(folderOf(target), name);
}

} // namespace win
