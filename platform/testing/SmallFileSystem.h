#pragma once
// File systems of a test's own: a small tmpfs mounted on a new temporary folder, so that a write
// runs out of room or a file lies on another file system than the user's folders, and a folder made
// read-only by a read-only bind mount of itself, which holds for root too. Mounting needs root (or
// the capability to mount); where it is not possible, mounted() is false and the test skips with
// the note of whyNot().

#include "platform/testing/TestSupport.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

class CSmallFileSystem {
public:
    explicit CSmallFileSystem(std::size_t bytes) : folder_("smallfs") {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        mounted_ =
            ::mount("tmpfs", folder_.path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
        error_ = mounted_ ? 0 : errno;
    }
    // Unmounted before the folder is removed, so that nothing of it is left behind.
    ~CSmallFileSystem() {
        if (mounted_) {
            ::umount2(folder_.path().c_str(), MNT_DETACH);
        }
    }
    CSmallFileSystem(const CSmallFileSystem&) = delete;
    CSmallFileSystem& operator=(const CSmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return folder_.path(); }
    std::string whyNot() const {
        return "no small file system could be mounted (" + std::string(std::strerror(error_)) +
               "); the test needs to run as root";
    }

private:
    CTempFolder folder_;
    bool mounted_ = false;
    int error_ = 0;
};

// The folder made read-only for everyone, root included, while the object lives: nothing in it can
// be removed or written.
class CReadOnlyFolder {
public:
    explicit CReadOnlyFolder(const std::filesystem::path& folder) : folder_(folder) {
        bound_ = ::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) == 0;
        mounted_ = bound_ &&
                   ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        error_ = mounted_ ? 0 : errno;
    }
    ~CReadOnlyFolder() {
        if (bound_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
        }
    }
    CReadOnlyFolder(const CReadOnlyFolder&) = delete;
    CReadOnlyFolder& operator=(const CReadOnlyFolder&) = delete;

    bool mounted() const { return mounted_; }
    std::string whyNot() const {
        return "the folder could not be made read-only (" + std::string(std::strerror(error_)) +
               "); the test needs to run as root";
    }

private:
    std::filesystem::path folder_;
    bool bound_ = false;
    bool mounted_ = false;
    int error_ = 0;
};
