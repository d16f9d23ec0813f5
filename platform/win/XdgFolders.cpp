/*
 * Builds per-user folder paths from the environment and creates folders on demand. The public path
 * functions go through fromEnvironment, which takes an absolute value as it stands or joins a
 * fallback to the home folder. Looking up a path creates nothing, so a caller that needs the
 * folder on disk passes the path to ensureFolder.
 */
#include "platform/win/XdgFolders.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

namespace {

std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
        return pw->pw_dir;
    }
    return "/";
}

// The rules ignore a relative value as if the variable were unset.
std::string fromEnvironment(const char* name, const char* fallbackBelowHome) {
    if (const char* value = std::getenv(name); value && value[0] == '/') {
        return value;
    }
    std::string home = homeFolder();
    if (home.size() > 1 && home.back() == '/') {
        home.pop_back();
    }
    return home + fallbackBelowHome;
}

} // namespace

std::string xdgConfigHome() {
    return fromEnvironment("XDG_CONFIG_HOME", "/.config");
}

std::string xdgDataHome() {
    return fromEnvironment("XDG_DATA_HOME", "/.local/share");
}

std::string kelmoConfigFolder() {
    return xdgConfigHome() + "/kelmo";
}

std::string userApplicationsFolder() {
    return xdgDataHome() + "/applications";
}

bool ensureFolder(const std::string& path, unsigned mode) {
    struct stat st {};
    if (path.empty()) {
        return false;
    }
    if (::stat(path.c_str(), &st) == 0) {
        return S_ISDIR(st.st_mode);
    }
    const std::size_t slash = path.find_last_of('/');
    // Parents come first, since mkdir makes one level only: /a/b recurses to /a, where slash is 0
    // and the recursion ends.
    if (slash != std::string::npos && slash > 0 && !ensureFolder(path.substr(0, slash), mode)) {
        return false;
    }
    // EEXIST covers a folder made by another process since the first stat; the second stat tells
    // it from a plain file.
    if (::mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0 || errno == EEXIST) {
        return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    return false;
}

} // namespace win
