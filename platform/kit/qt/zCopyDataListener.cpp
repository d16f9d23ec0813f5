#include "platform/kit/qt/zCopyDataListener.h"

#include "platform/rw/cp1252Literal.h"

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The listeners of this program by class name; one GUI thread, so no lock.
std::map<std::string, zCopyDataListener*>& listeners() {
    static std::map<std::string, zCopyDataListener*> all;
    return all;
}

RWCString systemError(const char* what) {
    return RWCString(what) + ": " + std::strerror(errno);
}

} // namespace

// One connection taken: its socket, which it closes, the bytes gathered from it so far, and
// whether its frame was handled (answered or refused); a child of the listener.
class zCopyDataConnection : public QObject {
public:
    zCopyDataConnection(int socket, QObject* parent)
        : QObject(parent), fd(socket),
          notifier(new QSocketNotifier(static_cast<qintptr>(socket), QSocketNotifier::Read, this)) {}
    ~zCopyDataConnection() override { closeSocket(); }
    zCopyDataConnection(const zCopyDataConnection&) = delete;
    zCopyDataConnection& operator=(const zCopyDataConnection&) = delete;

    void closeSocket() {
        if (fd >= 0) {
            delete notifier;
            notifier = nullptr;
            ::close(fd);
            fd = -1;
        }
    }

    int fd;
    QSocketNotifier* notifier;
    std::string received;
    bool handled = false;
    // The sender closed its end, or the socket failed.
    bool ended = false;
};

zCopyDataListener::zCopyDataListener(QObject* parent) : QObject(parent) {}

zCopyDataListener::~zCopyDataListener() {
    close();
}

bool zCopyDataListener::listen(const RWCString& className) {
    close();
    error_ = RWCString();
    RWCString reason;
    const std::string path = zProgramSocketPath(className, &reason);
    if (path.empty()) {
        error_ = reason;
        return false;
    }
    // One listener per name: the lock beside the socket is held for as long as it listens, so that a
    // second program of the name learns it at once, and a socket left behind by a program that ended
    // (its lock went with it) can be replaced.
    const int lock = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) {
        error_ = systemError("låsfilen kan inte öppnas"_cp);
        return false;
    }
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        error_ = RWCString("ett annat program lyssnar redan under namnet "_cp) + className;
        return false;
    }
    // The socket is made under a name of its own, closed to others and listening before it takes
    // the class name, so that a sender finds either no socket or one that answers.
    const std::string folder = path.substr(0, path.rfind('/'));
    const std::string temporary = folder + "/." + std::string(className.view()) + ".new";
    ::unlink(temporary.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, temporary.c_str(), temporary.size() + 1);
    const auto* generic = reinterpret_cast<const sockaddr*>(&address);
    bool ok = fd >= 0 && ::bind(fd, generic, sizeof address) == 0;
    if (!ok) {
        error_ = systemError("uttaget kan inte skapas");
    } else if (::chmod(temporary.c_str(), 0600) != 0 || ::listen(fd, 16) != 0 ||
               ::rename(temporary.c_str(), path.c_str()) != 0) {
        error_ = systemError("uttaget kan inte öppnas"_cp);
        ::unlink(temporary.c_str());
        ok = false;
    }
    if (!ok) {
        if (fd >= 0) {
            ::close(fd);
        }
        ::close(lock);
        return false;
    }
    // Non-blocking, so that taking a connection that its sender gave up never waits.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    listenFd_ = fd;
    lockFd_ = lock;
    className_ = className;
    path_ = path;
    listeners()[path_] = this;
    notifier_ = new QSocketNotifier(static_cast<qintptr>(fd), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &zCopyDataListener::acceptConnections);
    return true;
}

void zCopyDataListener::close() {
    if (listenFd_ < 0) {
        return;
    }
    listeners().erase(path_);
    delete notifier_;
    notifier_ = nullptr;
    delete retry_;
    retry_ = nullptr;
    // The connections still open go with the listener, unanswered.
    for (QObject* child : children()) {
        if (auto* connection = dynamic_cast<zCopyDataConnection*>(child)) {
            connection->disconnect(this);
            delete connection;
        }
    }
    connections_ = 0;
    acceptFailing_ = false;
    ::close(listenFd_);
    listenFd_ = -1;
    // The lock is still held, so the socket of this name is the one this listener made.
    ::unlink(path_.c_str());
    ::close(lockFd_);
    lockFd_ = -1;
    path_.clear();
    className_ = RWCString();
}

void zCopyDataListener::setWindow(QWidget* window) {
    window_ = window;
}

zCopyDataListener* zCopyDataListener::inThisProgram(const RWCString& className) {
    const std::string path = zProgramSocketPath(className);
    const auto it = path.empty() ? listeners().end() : listeners().find(path);
    return it == listeners().end() ? nullptr : it->second;
}

void zCopyDataListener::acceptConnections() {
    while (listenFd_ >= 0 && connections_ < kMaxConnections) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            acceptFailing_ = false;
            take(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            // Out of files or memory: the connection waits in the queue until there is room again.
            if (!acceptFailing_) {
                zLogRefusedMessage(systemError("en anslutning kan inte tas emot nu"));
                acceptFailing_ = true;
            }
            pauseAccepting();
        }
        break;
    }
    // At the limit the queue keeps the rest; a connection that ends takes the next.
    if (notifier_ && !(retry_ && retry_->isActive())) {
        notifier_->setEnabled(connections_ < kMaxConnections);
    }
}

void zCopyDataListener::pauseAccepting() {
    if (!notifier_) {
        return;
    }
    notifier_->setEnabled(false);
    if (!retry_) {
        retry_ = new QTimer(this);
        retry_->setSingleShot(true);
        connect(retry_, &QTimer::timeout, this, &zCopyDataListener::acceptConnections);
    }
    retry_->start(kAcceptRetryMilliseconds);
}

void zCopyDataListener::connectionEnded() {
    --connections_;
    if (listenFd_ >= 0 && !(retry_ && retry_->isActive())) {
        // Later, not inside the ending socket's own signal.
        QTimer::singleShot(0, this, &zCopyDataListener::acceptConnections);
    }
}

void zCopyDataListener::take(int fd) {
    auto* connection = new zCopyDataConnection(fd, this);
    ++connections_;
    connect(connection, &QObject::destroyed, this, &zCopyDataListener::connectionEnded);
    unsigned uid = 0;
    int pid = 0;
    if (!zPeerOfSocket(fd, uid, pid)) {
        refuse(connection, "avsändaren kan inte fastställas"_cp);
        return;
    }
    if (uid != ::geteuid()) {
        refuse(connection, RWCString("avsändaren är en annan användare (användar-id "_cp) +
                               std::to_string(uid).c_str() + ", process " + std::to_string(pid).c_str() +
                               ")");
        return;
    }
    connect(connection->notifier, &QSocketNotifier::activated, this,
            [this, connection] { readFrom(connection); });
    QTimer::singleShot(kFrameTimeoutMilliseconds, connection, [this, connection] {
        if (!connection->handled) {
            refuse(connection, "meddelandet kom inte fram i tid"_cp);
        }
    });
    readFrom(connection);
}

void zCopyDataListener::readFrom(zCopyDataConnection* connection) {
    // What is there now; a frame's bytes are gathered only as far as telling a whole frame from a
    // longer one needs.
    char buffer[4096];
    while (connection->fd >= 0) {
        const ssize_t n = ::recv(connection->fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            if (!connection->handled && connection->received.size() <= kFrameHeaderSize + kMaxFrameRecord) {
                connection->received.append(buffer, static_cast<std::size_t>(n));
            }
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        }
        connection->ended = true;
        break;
    }
    if (connection->handled) {
        // Answered, or being handled: what still comes is not read, and an end waits for the answer.
        if (connection->fd < 0 || connection->ended) {
            if (connection->notifier) {
                connection->notifier->setEnabled(false);
            }
        }
        return;
    }
    const QPointer<zCopyDataConnection> still(connection);
    handleFrame(connection);
    if (still && !connection->handled && connection->ended) {
        // A sender that only looked whether the program runs sends nothing; a frame cut short
        // is refused.
        if (!connection->received.empty()) {
            zLogRefusedMessage("meddelandet avbröts innan det kom fram helt"_cp);
        }
        connection->handled = true;
        connection->closeSocket();
        connection->deleteLater();
    }
}

void zCopyDataListener::handleFrame(zCopyDataConnection* connection) {
    const std::string_view bytes(connection->received);
    if (bytes.size() < kFrameHeaderSize) {
        return;
    }
    zFrameHeader header;
    RWCString reason;
    if (!zDecodeFrameHeader(bytes, header, reason)) {
        refuse(connection, reason);
        return;
    }
    const std::size_t whole = kFrameHeaderSize + header.length;
    if (bytes.size() < whole) {
        return;
    }
    if (bytes.size() > whole) {
        refuse(connection, "fler byte än meddelandet anger"_cp);
        return;
    }
    connection->handled = true;
    // The handler may show a window of its own; the connection stays until its answer has gone.
    const QPointer<zCopyDataConnection> still(connection);
    const std::int32_t value = deliver(header.kind, header.id, bytes.substr(kFrameHeaderSize));
    if (still) {
        answer(connection, value);
    }
}

void zCopyDataListener::refuse(zCopyDataConnection* connection, const RWCString& reason) {
    zLogRefusedMessage(reason);
    connection->handled = true;
    answer(connection, 0);
}

void zCopyDataListener::answer(zCopyDataConnection* connection, std::int32_t value) {
    if (connection->fd >= 0 && !connection->ended) {
        // Four bytes into an empty socket buffer: written whole at once.
        const std::string bytes = zEncodeAnswer(value);
        while (::send(connection->fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 &&
               errno == EINTR) {
        }
        // What came after the frame is read away, so that closing leaves the sender its answer.
        char buffer[4096];
        while (::recv(connection->fd, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
        }
    }
    connection->closeSocket();
    connection->deleteLater();
}

std::int32_t zCopyDataListener::deliver(zMessageKind kind, std::uint32_t id, std::string_view record) {
    switch (kind) {
    case zMessageKind::CopyData:
        return copyData_ ? copyData_(id, record) : 0;
    case zMessageKind::Registered: {
        if (record.empty() || record.size() > 255 || record.find('\0') != std::string_view::npos) {
            zLogRefusedMessage("ett registrerat meddelande utan giltigt namn"_cp);
            return 0;
        }
        return registered_ ? registered_(RWCString(record), id) : 0;
    }
    case zMessageKind::Activate:
        return activate_ ? activate_() : bringWindowForward();
    }
    return 0;
}

std::int32_t zCopyDataListener::bringWindowForward() {
    if (QWidget* window = window_.data()) {
        if (window->isMinimized()) {
            window->showNormal();
        }
        window->raise();
        window->activateWindow();
    }
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog && dialog != window_.data()) {
        dialog->raise();
        dialog->activateWindow();
        return kActivatedDialog;
    }
    return kActivatedForward;
}
