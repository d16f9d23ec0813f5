#include "platform/rw/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// True (with `error`) when the kind of file is one that is never opened.
bool refusedKind(const struct stat& st, int& error) {
    if (S_ISREG(st.st_mode)) {
        return false;
    }
    error = S_ISDIR(st.st_mode) ? EISDIR : kRwNotARegularFile;
    return true;
}

// The open(2) flags of an fopen mode; -1 for a mode fopen does not know.
int flagsOfMode(std::string_view mode) {
    if (mode.empty()) {
        return -1;
    }
    const bool plus = mode.find('+') != std::string_view::npos;
    for (const char c : mode.substr(1)) {
        if (c != '+' && c != 'b') {
            return -1;
        }
    }
    switch (mode[0]) {
    case 'r':
        return plus ? O_RDWR : O_RDONLY;
    case 'w':
        return (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
    case 'a':
        return (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    default:
        return -1;
    }
}

} // namespace

int rwOpenRegularFile(const std::string& systemPath, int flags, int& error, unsigned createMode) {
    struct stat st {};
    if (::stat(systemPath.c_str(), &st) == 0 && refusedKind(st, error)) {
        return -1;
    }
    // Without waiting, in case something else took the name meanwhile; the open file's kind decides.
    int fd;
    do {
        fd = ::open(systemPath.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY,
                    static_cast<mode_t>(createMode));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = errno;
        // A FIFO without a reader refuses a writer with ENXIO: say what it is.
        if (::stat(systemPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            refusedKind(st, error);
        }
        return -1;
    }
    if (::fstat(fd, &st) != 0) {
        error = errno;
        ::close(fd);
        return -1;
    }
    if (refusedKind(st, error)) {
        ::close(fd);
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        error = errno;
        ::close(fd);
        return -1;
    }
    return fd;
}

std::FILE* rwOpenRegularStream(const std::string& systemPath, const char* mode, int& error) {
    const int flags = mode ? flagsOfMode(mode) : -1;
    if (flags < 0) {
        error = EINVAL;
        return nullptr;
    }
    const int fd = rwOpenRegularFile(systemPath, flags, error);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* stream = ::fdopen(fd, mode);
    if (!stream) {
        error = errno;
        ::close(fd);
    }
    return stream;
}

std::FILE* rwOpenRegularStream(const std::string& systemPath, const char* mode) {
    int error = 0;
    return rwOpenRegularStream(systemPath, mode, error);
}
