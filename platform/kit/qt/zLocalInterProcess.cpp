#include "platform/kit/qt/zLocalInterProcess.h"

#include "platform/kit/qt/zCopyDataListener.h"
#include "platform/win/WinFiles.h"
#include "platform/win/WinShell.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kConnectMilliseconds = 1000;

using Clock = std::chrono::steady_clock;

int millisecondsLeft(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// A socket connected to the listener at `path`, or -1. A listener whose queue is full is waited
// for at most `milliseconds`.
int connectTo(const std::string& path, int milliseconds) {
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) {
        return -1;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (milliseconds <= 0 ? SOCK_NONBLOCK : 0), 0);
    if (fd < 0) {
        return -1;
    }
    if (milliseconds > 0) {
        // A local connect waits for room in the listener's queue as long as a send may wait.
        timeval wait{milliseconds / 1000, (milliseconds % 1000) * 1000};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    }
    int rc;
    do {
        rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool canConnect(const std::string& path, int milliseconds) {
    const int fd = connectTo(path, milliseconds);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

// Waits until the socket can be read or written (`events`), at most until `end`.
bool waitFor(int fd, short events, Clock::time_point end) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, millisecondsLeft(end));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        return n > 0;
    }
}

// Waits for something to be made or moved in the folder, at most `milliseconds`.
void waitForFolderChange(int watch, int milliseconds) {
    pollfd p{watch, POLLIN, 0};
    if (::poll(&p, 1, milliseconds) > 0) {
        char events[4096];
        while (::read(watch, events, sizeof events) > 0) {
        }
    }
}

} // namespace

bool zLocalInterProcess::findProgram(const RWCString& className) {
    if (zCopyDataListener::inThisProgram(className)) {
        return true;
    }
    const std::string path = zProgramSocketPath(className);
    return !path.empty() && canConnect(path, kConnectMilliseconds);
}

bool zLocalInterProcess::startProgram(const RWCString& path) {
    // The program file itself, never a name looked up along PATH; and the program inherits no
    // descriptor of this one (an open document's lock, above all), which a start through QProcess
    // would let live on in it.
    const RWCString file = winFullPath(path);
    return !path.isNull() && !file.isNull() && winStartProcess({file});
}

bool zLocalInterProcess::waitForProgram(const RWCString& className, int milliseconds) {
    if (zCopyDataListener::inThisProgram(className)) {
        return true;
    }
    const std::string path = zProgramSocketPath(className);
    if (path.empty()) {
        return false;
    }
    const std::string folder = path.substr(0, path.rfind('/'));
    // A listener gives its socket the name by a rename once it listens: the folder's change wakes
    // the wait. The wait is cut into short spans in case a change goes unseen.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch >= 0) {
        ::inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_ATTRIB);
    }
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    bool found = false;
    for (;;) {
        if (canConnect(path, 0)) {
            found = true;
            break;
        }
        const int left = millisecondsLeft(end);
        if (left <= 0) {
            break;
        }
        const int span = std::min(left, 250);
        if (watch >= 0) {
            waitForFolderChange(watch, span);
        } else {
            ::usleep(static_cast<useconds_t>(span) * 1000);
        }
    }
    if (watch >= 0) {
        ::close(watch);
    }
    return found;
}

zInterProcess::Forward zLocalInterProcess::bringForward(const RWCString& className) {
    const std::optional<std::int32_t> answer = send(className, zMessageKind::Activate, 0, {});
    if (!answer || *answer == 0) {
        return Forward::NotReached;
    }
    return *answer == kActivatedDialog ? Forward::Dialog : Forward::Window;
}

std::optional<std::int32_t> zLocalInterProcess::sendCopyData(const RWCString& className, std::uint32_t id,
                                                             std::string_view record) {
    return send(className, zMessageKind::CopyData, id, record);
}

std::optional<std::int32_t> zLocalInterProcess::sendRegisteredMessage(const RWCString& className,
                                                                      const RWCString& name,
                                                                      std::uint32_t parameter) {
    return send(className, zMessageKind::Registered, parameter, name.view());
}

std::optional<std::int32_t> zLocalInterProcess::send(const RWCString& className, zMessageKind kind,
                                                     std::uint32_t id, std::string_view record) {
    if (record.size() > kMaxFrameRecord) {
        return std::nullopt;
    }
    if (zCopyDataListener* own = zCopyDataListener::inThisProgram(className)) {
        return own->deliver(kind, id, record);
    }
    const std::string path = zProgramSocketPath(className);
    if (path.empty()) {
        return std::nullopt;
    }
    const int fd = connectTo(path, kConnectMilliseconds);
    if (fd < 0) {
        return std::nullopt;
    }
    const std::string frame = zEncodeFrame(kind, id, record);
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(kAnswerTimeoutMilliseconds);
    std::size_t sent = 0;
    while (sent < frame.size()) {
        const ssize_t n = ::send(fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLOUT, end)) {
            continue;
        } else {
            break;
        }
    }
    char answer[kFrameAnswerSize];
    std::size_t got = 0;
    while (sent == frame.size() && got < kFrameAnswerSize) {
        const ssize_t n = ::recv(fd, answer + got, kFrameAnswerSize - got, MSG_DONTWAIT);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLIN, end)) {
            continue;
        } else {
            break;
        }
    }
    ::close(fd);
    if (got < kFrameAnswerSize) {
        return std::nullopt;
    }
    return zDecodeAnswer(std::string_view(answer, kFrameAnswerSize));
}
