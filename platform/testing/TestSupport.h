#pragma once
// Fixtures every test program shares: a temporary folder that removes itself with all it holds, a
// scope that sets or unsets one environment variable and puts back what was there before, and a
// child process for a step that might hang.

#include "platform/rw/RWCString.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

// Instantiates a test suite parameterised by the database engine once on each engine, its cases
// named after the engine ("Engines/Suite.Case/SQLite"). The test support of the suite names the
// engines (kBothEngines) and how a case is named after its engine (engineName).
#define KELMO_ON_BOTH_ENGINES(Suite)                                                                         \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, testing::ValuesIn(kBothEngines), engineName)

// A new, empty folder under testing::TempDir() named `prefix` and six random characters; removed
// with everything in it when the object goes, read-only folders inside included.
class CTempFolder {
public:
    explicit CTempFolder(const std::string& prefix) {
        const std::filesystem::path parent(testing::TempDir());
        std::string pattern = (parent / (prefix + "XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) {
            const int error = errno;
            // Thrown, so that the test stops and is reported failed: it has nowhere to put its files.
            throw std::runtime_error("could not make a temporary folder " + prefix + "... in " +
                                     parent.string() + ": " + std::strerror(error));
        }
        path_ = pattern;
    }
    ~CTempFolder() {
        makeRemovable(path_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        if (ec) {
            ADD_FAILURE() << "could not remove the temporary folder " << path_.string() << ": "
                          << ec.message();
        }
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    RWCString text() const { return RWCString(path_.string()); }

private:
    // Tests make folders read-only to see writes fail; their owner may empty them again.
    static void makeRemovable(const std::filesystem::path& folder) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeEc;
            if (it->symlink_status(typeEc).type() == fs::file_type::directory) {
                makeRemovable(it->path());
            }
        }
    }

    std::filesystem::path path_;
};

// Sets the environment variable `name` to `value` (unsets it for a null value) for the object's
// lifetime, then restores its earlier value or its absence.
class CEnvScope {
public:
    CEnvScope(std::string name, const char* value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) {
            old_ = old;
        }
        set(value);
    }
    CEnvScope(std::string name, const std::string& value) : CEnvScope(std::move(name), value.c_str()) {}
    ~CEnvScope() { set(old_ ? old_->c_str() : nullptr); }
    CEnvScope(const CEnvScope&) = delete;
    CEnvScope& operator=(const CEnvScope&) = delete;

private:
    void set(const char* value) const {
        if (value) {
            ::setenv(name_.c_str(), value, 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }

    std::string name_;
    std::optional<std::string> old_;
};

// Runs `body` in a child process that is stopped after `seconds`: false when it did not finish in
// time (it hung, in an open that waits for instance) or returned false. Failed expectations inside
// the child are not seen: the body says what it found by its result.
inline bool finishesInChildWithin(unsigned seconds, const std::function<bool()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(seconds);
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
