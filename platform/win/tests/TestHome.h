#pragma once
// Test fixtures: a fresh temporary home for the settings and data folders, and ways to run a piece
// of a test in a child process: without root's privileges (so that file permissions bite), or with
// a time limit (so that a hang fails instead of stopping the test run).

#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace testhome {

// Points XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_STATE_HOME at new folders for the object's lifetime and
// removes them afterwards.
class TempHome {
public:
    TempHome()
        : folder_("kelmo-home-"), root(folder_.path().string()), config(root + "/config"),
          data(root + "/data"), state(root + "/state"), configHome_("XDG_CONFIG_HOME", config),
          dataHome_("XDG_DATA_HOME", data), stateHome_("XDG_STATE_HOME", state) {}

    std::string kelmo() const { return config + "/kelmo"; }

private:
    CTempFolder folder_; // first made, last removed: after the variables are back

public:
    const std::string root, config, data, state;

private:
    CEnvScope configHome_, dataHome_, stateHome_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs `body` in a child process as an ordinary user (the user "nobody" when the test runs as root,
// after giving it the folder `owned`); the child's result is body's result. False when the child
// could not run.
inline bool runUnprivileged(const std::string& owned, const std::function<bool()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        bool ok = true;
        if (geteuid() == 0) {
            const uid_t nobody = 65534;
            for (auto& e : std::filesystem::recursive_directory_iterator(owned)) {
                ok = ok && lchown(e.path().c_str(), nobody, nobody) == 0;
            }
            ok =
                ok && chown(owned.c_str(), nobody, nobody) == 0 && setgid(nobody) == 0 && setuid(nobody) == 0;
        }
        _exit(ok && body() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `body` in a child process that is stopped after `seconds`: false when it did not finish in
// time (it hung, for instance in an open that waits) or returned false.
inline bool finishesWithin(unsigned seconds, const std::function<bool()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(seconds);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace testhome
