/*
 * Gives a program its desktop surroundings: the user's folders, other programs, mail, the trash
 * and locks known by name. Commands are built as argument lists, turned into system text by
 * `prepare`, and then either run to their end by winRunProcess or started detached through a
 * double fork. A watched start hands back a pipe and a process id that winWatchedProcessEnded must
 * later collect. Trashing reserves a name first, then renames, and falls back to copying and
 * removing when the trash lies on another file system. Many calls explain failure through errno,
 * so it is saved wherever cleaning up could change it.
 */
#include "platform/win/WinShell.h"

#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"
#include "platform/win/XdgFolders.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <pwd.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// An unset variable and an empty one look the same to callers.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// HOME comes first; without it, the password entry of the effective user decides. The result is
// empty when neither gives a folder.
std::string homeFolder() {
    std::string home = env("HOME");
    if (!home.empty()) {
        return home;
    }
    struct passwd pw, *found = nullptr;
    char buf[4096];
    // getpwuid_r also returns 0 when there is no such user, so `found` has to be tested as well.
    if (::getpwuid_r(::geteuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return "";
}

// An XDG base folder: the variable when it holds an absolute path, else the default below home.
RWCString xdgFolder(const char* variable, const char* belowHome) {
    const std::string v = env(variable);
    if (!v.empty() && v[0] == '/') {
        return winFromSystemPath(v);
    }
    const std::string home = homeFolder();
    return home.empty() ? RWCString() : winFromSystemPath(home + "/" + belowHome);
}

bool isFolder(const std::string& systemPath) {
    struct stat st;
    return ::stat(systemPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Folders often carry the execute bit too, so the test for a regular file is needed beside access.
bool isExecutableFile(const std::string& systemPath) {
    struct stat st;
    return ::stat(systemPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(systemPath.c_str(), X_OK) == 0;
}

// A name with a '/' is taken as a path and not searched for. Otherwise the folders of PATH are
// tried in order and the first executable file wins. An empty element means the current folder:
// "/usr/bin::/bin" tries "/usr/bin", "." and "/bin".
std::string findProgram(const std::string& name) {
    if (name.empty()) {
        return "";
    }
    if (name.find('/') != std::string::npos) {
        return isExecutableFile(name) ? name : "";
    }
    const std::string path = env("PATH");
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = path.find(':', start);
        std::string dir = path.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (dir.empty()) {
            dir = ".";
        }
        const std::string candidate = dir + "/" + name;
        if (isExecutableFile(candidate)) {
            return candidate;
        }
        if (colon == std::string::npos) {
            return "";
        }
        start = colon + 1;
    }
}

// `argv` points into the strings of `texts`, so `texts` must not change once `argv` is filled, and
// a copy of this struct would still point into the original.
struct SystemArgv {
    std::string program;
    std::vector<std::string> texts;
    std::vector<char*> argv;
};

bool prepare(const std::vector<RWCString>& args, SystemArgv& out) {
    if (args.empty()) {
        return false;
    }
    for (const auto& a : args) {
        out.texts.push_back(winSystemPath(a));
    }
    // Only the file to run is looked up; the program still receives the name as the caller wrote
    // it as its first argument.
    out.program = findProgram(out.texts[0]);
    if (out.program.empty()) {
        errno = ENOENT;
        return false;
    }
    // Done in a second loop, because adding to `texts` can move the strings and leave earlier
    // pointers dangling.
    for (auto& t : out.texts) {
        out.argv.push_back(t.data());
    }
    out.argv.push_back(nullptr);
    return true;
}

// "scheme:" at the start, as an address has it (RFC 3986).
bool isAddress(const RWCString& s) {
    const std::string_view v = s.view();
    const std::size_t colon = v.find(':');
    // At least two characters must stand before the colon, so a drive such as "C:" is no address,
    // while "mailto:" is one. A '/' before the colon fails the loop below, which leaves "dir/a:b"
    // a path.
    if (colon == std::string_view::npos || colon < 2) {
        return false;
    }
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!alpha(v[0])) {
        return false;
    }
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = v[i];
        if (!alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return true;
}

// The path as the trash's information file writes it: UTF-8 with every byte but the unreserved
// characters and '/' percent-encoded.
std::string percentEncoded(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : path) {
        // Unsigned, so that the shift below gives an index from 0 to 15 for bytes above 0x7F too.
        // A blank becomes "%20", and "é", two bytes in UTF-8, becomes "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~' || c == '/') {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

bool makeFolders(const std::string& systemPath) {
    return win::ensureFolder(systemPath, 0700);
}

// Copies a file, a link or a whole folder to a place where nothing may exist yet, since mkdir and
// symlink refuse an existing name. Links are made anew with the same text, not followed. After a
// failure the remaining entries are still copied, but the result is false.
bool copyTree(const std::string& from, const std::string& to) {
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0) {
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        std::vector<char> buf(4096);
        const ssize_t n = ::readlink(from.c_str(), buf.data(), buf.size() - 1);
        return n > 0 &&
               ::symlink(std::string(buf.data(), static_cast<std::size_t>(n)).c_str(), to.c_str()) == 0;
    }
    if (!S_ISDIR(st.st_mode)) {
        return winCopyFile(winFromSystemPath(from), winFromSystemPath(to));
    }
    if (::mkdir(to.c_str(), st.st_mode & 07777) != 0) {
        return false;
    }
    WinFindData entry;
    const WinFindHandle h = winFindFirstFile(winFromSystemPath(from + "/*"), entry);
    bool ok = true;
    for (bool more = h != 0; more; more = winFindNextFile(h, entry)) {
        if (entry.name != "." && entry.name != "..") {
            const std::string name = winSystemPath(entry.name);
            // The call stands before `&& ok`, so an earlier failure does not skip it.
            ok = copyTree(from + "/" + name, to + "/" + name) && ok;
        }
    }
    winFindClose(h);
    return ok;
}

// Removes the tree bottom up and names in `left` what stays: each file or link that could not be
// removed, and each folder that stays without having kept one of them (it could not be removed
// itself), with the errno of the first failure in `error`. True when nothing stays.
bool removeTree(const std::string& path, std::vector<std::string>* left = nullptr, int* error = nullptr) {
    // Keeps only the first failure, which requires the caller to start `error` at 0.
    const auto failed = [&] {
        if (error && *error == 0) {
            *error = errno;
        }
    };
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        // Something already gone counts as removed.
        return errno == ENOENT;
    }
    if (S_ISDIR(st.st_mode)) {
        WinFindData entry;
        const WinFindHandle h = winFindFirstFile(winFromSystemPath(path + "/*"), entry);
        bool emptied = true;
        for (bool more = h != 0; more; more = winFindNextFile(h, entry)) {
            if (entry.name != "." && entry.name != "..") {
                // Called before `&& emptied`, so each listed entry is tried even after one has
                // failed.
                emptied = removeTree(path + "/" + winSystemPath(entry.name), left, error) && emptied;
            }
        }
        winFindClose(h);
        if (::rmdir(path.c_str()) == 0) {
            return true;
        }
        // When a child stayed, rmdir fails only as a consequence, and the child is already
        // reported: if "/a/b/c" cannot go, `left` names it but neither "/a/b" nor "/a". A folder
        // holding entries that the search does not list comes here with `emptied` true and is
        // named itself.
        if (emptied) {
            failed();
        }
        if (left && emptied) {
            left->push_back(path);
        }
        return false;
    }
    if (::unlink(path.c_str()) == 0) {
        return true;
    }
    failed();
    if (left) {
        left->push_back(path);
    }
    return false;
}

} // namespace

RWCString winDataHome() {
    return winFromSystemPath(win::xdgDataHome());
}

RWCString winConfigHome() {
    return winFromSystemPath(win::xdgConfigHome());
}

RWCString winCacheHome() {
    return xdgFolder("XDG_CACHE_HOME", ".cache");
}

RWCString winStateHome() {
    return xdgFolder("XDG_STATE_HOME", ".local/state");
}

// Takes the variable only when it names an existing folder by an absolute path; otherwise the
// cache folder stands in.
RWCString winRuntimeFolder() {
    const std::string v = env("XDG_RUNTIME_DIR");
    if (!v.empty() && v[0] == '/' && isFolder(v)) {
        return winFromSystemPath(v);
    }
    return winCacheHome();
}

// Reads the user's folder settings and takes the first usable line. Without one, "Documents" below
// home is given, but only if it exists; a folder named in the settings is not checked.
RWCString winDocumentsFolder() {
    const std::string home = homeFolder();
    std::istringstream in(win::readWholeFile(winSystemPath(winConfigHome()) + "/user-dirs.dirs").bytes);
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(in, line)) {
        // The length test rejects a line that ends right after the opening quote, which would
        // otherwise pass for the closing one.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') {
            continue;
        }
        // From XDG_DOCUMENTS_DIR="$HOME/Texts" this cuts out $HOME/Texts; below, the five
        // characters of $HOME give way to the home folder.
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) {
            value = home + value.substr(5);
        }
        if (!value.empty() && value[0] == '/') {
            return winFromSystemPath(value);
        }
    }
    if (!home.empty() && isFolder(home + "/Documents")) {
        return winFromSystemPath(home + "/Documents");
    }
    return RWCString();
}

RWCString winApplicationsFolder() {
    return winFromSystemPath(win::userApplicationsFolder());
}

// The password entry comes before the environment, which any parent process can set freely; USER
// and then LOGNAME serve only when there is no entry.
RWCString winUserName() {
    struct passwd pw, *found = nullptr;
    char buf[4096];
    if (::getpwuid_r(::geteuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_name) {
        return winFromSystemPath(found->pw_name);
    }
    const std::string user = env("USER").empty() ? env("LOGNAME") : env("USER");
    return winFromSystemPath(user);
}

RWCString winComputerName() {
    // The array starts zeroed and its last byte is never offered to gethostname, so the name ends
    // in a null even if it was cut.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        return RWCString();
    }
    return winFromSystemPath(name);
}

namespace {

// Of /proc/<pid>/stat: field 3, the state ('\0' when it cannot be read), and field 22, the start in
// clock ticks after boot (0 when it cannot be read).
struct ProcessStat {
    char state = '\0';
    std::uint64_t start = 0;
};

// Reads one line and walks its fields by blanks. A line that ends early keeps what was found up to
// there, so `state` can be set while `start` is still 0.
ProcessStat processStat(long pid) {
    ProcessStat result;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!in || !std::getline(in, stat)) {
        return result;
    }
    // The command name in parentheses may hold blanks; the fields after it are counted from 3.
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) {
        return result;
    }
    std::size_t pos = close + 1;
    for (int field = 3; field <= 22; ++field) {
        pos = stat.find_first_not_of(' ', pos);
        if (pos == std::string::npos) {
            return result;
        }
        const std::size_t end = stat.find(' ', pos);
        const std::string value = stat.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (field == 3) {
            result.state = value.empty() ? '\0' : value[0];
        } else if (field == 22) {
            char* rest = nullptr;
            const unsigned long long start = std::strtoull(value.c_str(), &rest, 10);
            // Anything but digits up to the end of the field makes the start count as unknown.
            result.start = rest && *rest == '\0' ? start : 0;
        }
        // At the end of the line this is npos; the next search then finds nothing and the function
        // returns.
        pos = end;
    }
    return result;
}

} // namespace

// The start time goes with the process id because the system uses ids again; the pair tells this
// process from a later one with the same number.
WinProcessIdentity winThisProcess() {
    const long pid = static_cast<long>(::getpid());
    return {pid, processStat(pid).start};
}

bool winProcessRuns(const WinProcessIdentity& process) {
    // kill treats 0 and negative numbers as process groups, and a larger number would change in
    // the cast, so both are turned away first.
    if (process.pid <= 0 || process.pid > std::numeric_limits<pid_t>::max()) {
        return false;
    }
    // Signal 0 sends nothing and only tests. Only ESRCH means that no such process exists; a
    // refusal for lack of rights means that it does.
    if (::kill(static_cast<pid_t>(process.pid), 0) != 0 && errno == ESRCH) {
        return false;
    }
    // A process that ended but was not yet reaped runs no more.
    const ProcessStat stat = processStat(process.pid);
    if (stat.state == 'Z' || stat.state == 'X') {
        return false;
    }
    // If either start time is unknown, the id alone decides. If both are known and differ, the id
    // now belongs to another process.
    return process.start == 0 || stat.start == 0 || stat.start == process.start;
}

// Milliseconds of a clock that setting the time of day does not move: 5 s and 250000000 ns give
// 5250. The 32-bit value wraps after about 49.7 days, so intervals should be taken by unsigned
// subtraction.
std::uint32_t winGetTickCount() {
    struct timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    const auto ms =
        static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
}

RWCString winFindProgram(const RWCString& name) {
    return winFromSystemPath(findProgram(winSystemPath(name)));
}

namespace {

// Starts the program detached from this process (its own session, never waited for by us). With
// `watch`, the process between us and the program stays to wait for it and writes its exit status
// into a pipe whose reading end `watch` receives, with that process's id; without, it leaves at
// once and is reaped here.
bool startDetached(const std::vector<RWCString>& args, WinWatchedProcess* watch) {
    // The texts and pointers are made before the fork, because the child may not allocate memory
    // between fork and exec.
    SystemArgv a;
    if (!prepare(args, a)) {
        return false;
    }
    // The grandchild reports a failed exec through the pipe; a successful exec closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return false;
    }
    int ended[2] = {-1, -1};
    if (watch && ::pipe2(ended, O_CLOEXEC) != 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    const auto closeEnded = [&] {
        if (watch) {
            ::close(ended[0]);
            ::close(ended[1]);
        }
    };
    // Asked for before the fork and used only if close_range fails; the cap keeps that loop short
    // where the limit is very high.
    const long openMax = std::min(::sysconf(_SC_OPEN_MAX), 65536L);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        closeEnded();
        return false;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        ::setsid();
        // The second fork leaves the program with a parent that is not this process, so this
        // process never has to reap the program itself.
        const pid_t grandchild = ::fork();
        if (grandchild != 0) {
            // Without a watch the middle process leaves at once, its status telling whether the
            // second fork worked. A watcher stays, but first closes its writing end of `report`;
            // otherwise the starting process would wait in read until the program ended.
            if (grandchild < 0 || !watch) {
                ::_exit(grandchild < 0 ? 1 : 0);
            }
            ::close(report[1]);
            int status = 0;
            while (::waitpid(grandchild, &status, 0) < 0 && errno == EINTR) {
            }
            // -1 stands for a program ended by a signal, which has no exit status.
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            [[maybe_unused]] const ssize_t n = ::write(ended[1], &code, sizeof code);
            ::_exit(0);
        }
        // A blocked signal stays blocked across exec, so the mask is cleared for the new program.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        // No descriptor of ours (an open document's lock above all) may live on in the program.
        if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
            // Descriptors are marked and not closed, since `report` is still needed if execv
            // fails.
            for (long fd = 3; fd < openMax; ++fd) {
                ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
            }
        }
        ::execv(a.program.c_str(), a.argv.data());
        // Reached only when execv failed; the error number travels to the starting process, which
        // sets its own errno from it.
        const int e = errno;
        [[maybe_unused]] const ssize_t n = ::write(report[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(report[1]);
    // With this end closed, the watcher side holds the only writing end, so a reader sees the end
    // of the pipe even if the watcher dies without writing.
    if (watch) {
        ::close(ended[1]);
    }
    // Waits until the exec has gone one way or the other: end of file (n is 0) means that the
    // program runs, and bytes carry the errno of the failure.
    int execError = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &execError, sizeof execError);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    int status = 0;
    if (!watch || n > 0) {
        // A watcher whose program never ran leaves at once as well.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (n > 0) {
        if (watch) {
            ::close(ended[0]);
        }
        errno = execError;
        return false;
    }
    if (watch) {
        // From here the caller owns the descriptor and the unreaped watcher;
        // winWatchedProcessEnded releases both.
        watch->endedFd = ended[0];
        watch->watcher = static_cast<long>(child);
        return true;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool winStartProcess(const std::vector<RWCString>& args) {
    return startDetached(args, nullptr);
}

// On failure the result is reset to its default state, so no half-filled value reaches the caller.
WinWatchedProcess winStartWatchedProcess(const std::vector<RWCString>& args) {
    WinWatchedProcess watch;
    if (!startDetached(args, &watch)) {
        watch = WinWatchedProcess();
    }
    return watch;
}

// Gives the program's exit status, or -1 if it was ended by a signal or nothing could be read. It
// blocks until the program ends, unless the caller has already seen `endedFd` become readable. The
// status can be fetched once: a second call finds the descriptor at -1.
int winWatchedProcessEnded(WinWatchedProcess& process) {
    if (process.endedFd < 0) {
        return -1;
    }
    int code = -1;
    ssize_t n;
    do {
        n = ::read(process.endedFd, &code, sizeof code);
    } while (n < 0 && errno == EINTR);
    ::close(process.endedFd);
    process.endedFd = -1;
    // The watcher leaves as soon as it has written.
    int status = 0;
    // The test for a positive id matters, because waitpid with 0 would wait for any child in the
    // process group.
    while (process.watcher > 0 && ::waitpid(static_cast<pid_t>(process.watcher), &status, 0) < 0 &&
           errno == EINTR) {
    }
    process.watcher = 0;
    return n == static_cast<ssize_t>(sizeof code) ? code : -1;
}

// Waits for the program and returns its exit status; -1 means that it could not be started, could
// not be waited for, or was ended by a signal.
int winRunProcess(const std::vector<RWCString>& args) {
    SystemArgv a;
    if (!prepare(args, a)) {
        return -1;
    }
    pid_t pid;
    if (::posix_spawn(&pid, a.program.c_str(), nullptr, nullptr, a.argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

RWCString winFileUrl(const RWCString& path) {
    const RWCString full = winFullPath(path);
    return full.isNull() ? RWCString() : RWCString("file://" + percentEncoded(winSystemPath(full)));
}

std::vector<RWCString> winShellOpenCommand(const RWCString& pathOrUrl) {
    if (pathOrUrl.isNull()) {
        return {};
    }
    // A path is made absolute, so it begins with '/' and a file named "-x" cannot be read as an
    // option. An address begins with a letter and goes through as it is.
    const RWCString target = isAddress(pathOrUrl) ? pathOrUrl : winFullPath(pathOrUrl);
    if (target.isNull()) {
        return {};
    }
    return {"xdg-open", target};
}

// True means that the opener was started, not that it managed to open the target.
bool winShellOpen(const RWCString& pathOrUrl) {
    const std::vector<RWCString> command = winShellOpenCommand(pathOrUrl);
    return !command.empty() && winStartProcess(command);
}

bool winCanComposeMail() {
    return !winFindProgram("xdg-email").isNull();
}

std::vector<RWCString> winComposeMailCommand(const CMailMessage& message) {
    std::vector<RWCString> argv = {"xdg-email", "--utf8"};
    // Every text goes as the value of its option, so none can be read as an option or an address.
    if (!message.recipient.isNull()) {
        argv.insert(argv.end(), {"--to", message.recipient});
    }
    if (!message.subject.isNull()) {
        argv.insert(argv.end(), {"--subject", message.subject});
    }
    if (!message.noteText.isNull()) {
        argv.insert(argv.end(), {"--body", message.noteText});
    }
    for (const auto& file : message.attachments) {
        WinFileInfo info;
        const RWCString full = winFullPath(file);
        // One attachment that is absent or is a folder gives up the whole command, so no message
        // is composed with a file silently left out.
        if (full.isNull() || !winFileInfo(full, info) || info.isFolder) {
            errno = ENOENT;
            return {};
        }
        argv.insert(argv.end(), {"--attach", full});
    }
    return argv;
}

bool winComposeMail(const CMailMessage& message) {
    const std::vector<RWCString> command = winComposeMailCommand(message);
    return !command.empty() && winStartProcess(command);
}

// A partly moved tree counts as false here; callers that need to know what stayed behind use the
// reporting form.
bool winMoveToTrash(const RWCString& path) {
    return winMoveToTrashReported(path).outcome == WinTrashResult::Moved;
}

WinTrashResult winMoveToTrashReported(const RWCString& path) {
    WinTrashResult result;
    const RWCString full = winFullPath(path);
    const std::string source = winSystemPath(full);
    struct stat st;
    // lstat makes a link itself the thing to trash, even one that leads nowhere. The root is
    // refused because it has no name to store.
    if (path.isNull() || full.isNull() || full == "/" || ::lstat(source.c_str(), &st) != 0) {
        result.error = path.isNull() || full.isNull() || full == "/" ? EINVAL : errno;
        return result;
    }
    const RWCString dataHome = winDataHome();
    if (dataHome.isNull()) {
        result.error = ENOENT;
        return result;
    }
    const std::string trash = winSystemPath(dataHome) + "/Trash";
    if (!makeFolders(trash + "/files") || !makeFolders(trash + "/info")) {
        result.error = errno;
        return result;
    }
    const std::string base = source.substr(source.rfind('/') + 1);
    std::string name, info;
    int fd = -1;
    // The information file is made first, exclusively: it reserves the name in the trash.
    for (int n = 1; fd < 0 && n < 10000; ++n) {
        // The first try uses the plain name, later ones add a number: "a.txt", "a.txt.2",
        // "a.txt.3". Only a name already taken leads to another try; any other error ends the
        // call.
        name = n == 1 ? base : base + "." + std::to_string(n);
        info = trash + "/info/" + name + ".trashinfo";
        fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            result.error = errno;
            return result;
        }
    }
    if (fd < 0) {
        result.error = EEXIST;
        return result;
    }
    char date[32];
    const std::time_t now = std::time(nullptr);
    struct tm local;
    ::localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string text = "[Trash Info]\nPath=" + percentEncoded(source) + "\nDeletionDate=" + date + "\n";
    // The record must be completely written and closed before the file moves, so that nothing lies
    // in the trash without a note of where it came from.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const bool closed = ::close(fd) == 0;
    const std::string target = trash + "/files/" + name;
    if (!written || !closed) {
        result.error = errno != 0 ? errno : EIO;
        ::unlink(info.c_str());
        return result;
    }
    // Within one file system a rename moves a file or a whole folder in one step.
    if (::rename(source.c_str(), target.c_str()) == 0) {
        result.outcome = WinTrashResult::Moved;
        result.trashPath = winFromSystemPath(target);
        return result;
    }
    result.error = errno;
    // The record is removed again, since it would describe something that never arrived and would
    // keep the name taken.
    if (result.error != EXDEV) {
        ::unlink(info.c_str());
        return result;
    }
    // Another file system: the home trash takes a copy, and only a whole copy lets the original go.
    if (!copyTree(source, target)) {
        // Saved before the cleaning up below, which can change errno.
        result.error = errno != 0 ? errno : EIO;
        // The original is untouched; the part copied goes again.
        removeTree(target);
        ::unlink(info.c_str());
        return result;
    }
    result.trashPath = winFromSystemPath(target);
    std::vector<std::string> left;
    int removalError = 0;
    if (removeTree(source, &left, &removalError)) {
        result.outcome = WinTrashResult::Moved;
        // `error` still holds EXDEV from the failed rename and has to be cleared on success.
        result.error = 0;
        return result;
    }
    // What could not be removed stays in place beside its whole copy in the trash: nothing is
    // removed that has no copy.
    result.error = removalError != 0 ? removalError : EIO;
    result.outcome = WinTrashResult::PartlyMoved;
    for (const std::string& file : left) {
        result.left.push_back(winFromSystemPath(file));
    }
    return result;
}

// Stands for a mutex by a lock file in the runtime folder, taken without waiting. Bytes unfit for
// a file name are written in hex, and so is '%' itself, so different names never share a file:
// "a/b" becomes "a%2Fb" and "a%2Fb" becomes "a%252Fb".
WinNamedMutex::WinNamedMutex(const RWCString& name) {
    static const char hex[] = "0123456789ABCDEF";
    std::string file = "kelmo-mutex-";
    for (const char ch : name.view()) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.') {
            file += ch;
        } else {
            file += '%';
            file += hex[c >> 4];
            file += hex[c & 0xF];
        }
    }
    const std::string folder = winSystemPath(winRuntimeFolder());
    if (folder.empty() || !makeFolders(folder)) {
        return;
    }
    const int fd = ::open((folder + "/" + file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Only a lock held elsewhere sets `held_`; other failures leave it alone, so the two cases
        // stay distinct.
        held_ = errno == EWOULDBLOCK;
        ::close(fd);
        return;
    }
    fd_ = fd;
}

// Closing the descriptor gives up the lock; the file itself stays in the folder for the next
// holder.
WinNamedMutex::~WinNamedMutex() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}
