#include "platform/kit/qt/zLocalInterProcess.h"

#include "platform/kit/qt/zCopyDataListener.h"
#include "platform/win/WinFiles.h"
#include "platform/win/WinShell.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

constexpr int kConnectMilliseconds = 1000;

QString socketName(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

bool canConnect(const std::string& path, int milliseconds) {
    QLocalSocket socket;
    socket.connectToServer(socketName(path));
    const bool connected = socket.waitForConnected(milliseconds);
    socket.abort();
    return connected;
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
    QElapsedTimer clock;
    clock.start();
    bool found = false;
    for (;;) {
        if (canConnect(path, 0)) {
            found = true;
            break;
        }
        const qint64 left = milliseconds - clock.elapsed();
        if (left <= 0) {
            break;
        }
        const int span = static_cast<int>(std::min<qint64>(left, 250));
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
    QLocalSocket socket;
    socket.connectToServer(socketName(path));
    if (!socket.waitForConnected(kConnectMilliseconds)) {
        return std::nullopt;
    }
    const std::string frame = zEncodeFrame(kind, id, record);
    socket.write(frame.data(), static_cast<qint64>(frame.size()));
    QElapsedTimer clock;
    clock.start();
    while (socket.bytesToWrite() > 0 && clock.elapsed() < kAnswerTimeoutMilliseconds) {
        if (!socket.waitForBytesWritten(static_cast<int>(kAnswerTimeoutMilliseconds - clock.elapsed()))) {
            break;
        }
    }
    QByteArray answer;
    while (answer.size() < static_cast<qsizetype>(kFrameAnswerSize) &&
           clock.elapsed() < kAnswerTimeoutMilliseconds) {
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(static_cast<int>(kAnswerTimeoutMilliseconds - clock.elapsed()))) {
            break;
        }
        answer += socket.read(static_cast<qint64>(kFrameAnswerSize) - answer.size());
    }
    socket.abort();
    if (answer.size() < static_cast<qsizetype>(kFrameAnswerSize)) {
        return std::nullopt;
    }
    return zDecodeAnswer(std::string_view(answer.constData(), kFrameAnswerSize));
}
