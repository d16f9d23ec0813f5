#include "platform/kit/qt/zCopyDataListener.h"

#include "platform/rw/cp1252Literal.h"

#include <QApplication>
#include <QLocalSocket>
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

// The bytes gathered so far from one connection, kept on the socket itself so that they go with it.
constexpr char kReceived[] = "kelmoReceived";
constexpr char kHandled[] = "kelmoHandled";

} // namespace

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
        error_ = systemError("låsfilen kan inte öppnas");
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
        error_ = systemError("uttaget kan inte öppnas");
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
    for (QLocalSocket* socket : findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly)) {
        socket->disconnect(this);
        delete socket;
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
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(static_cast<qintptr>(fd))) {
        ::close(fd);
        delete socket;
        return;
    }
    ++connections_;
    connect(socket, &QObject::destroyed, this, &zCopyDataListener::connectionEnded);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    unsigned uid = 0;
    int pid = 0;
    if (!zPeerOfSocket(fd, uid, pid)) {
        refuse(socket, "avsändaren kan inte fastställas"_cp);
        return;
    }
    if (uid != ::geteuid()) {
        refuse(socket, RWCString("avsändaren är en annan användare (användar-id "_cp) +
                           std::to_string(uid).c_str() + ", process " + std::to_string(pid).c_str() + ")");
        return;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [socket] {
        // A sender that only looked whether the program runs sends nothing; a frame cut short
        // is refused.
        if (!socket->property(kHandled).toBool() && !socket->property(kReceived).toByteArray().isEmpty()) {
            zLogRefusedMessage("meddelandet avbröts innan det kom fram helt"_cp);
        }
        socket->setProperty(kHandled, true);
    });
    QTimer::singleShot(kFrameTimeoutMilliseconds, socket, [this, socket] {
        if (!socket->property(kHandled).toBool()) {
            refuse(socket, "meddelandet kom inte fram i tid"_cp);
        }
    });
    readFrom(socket);
}

void zCopyDataListener::readFrom(QLocalSocket* socket) {
    if (socket->property(kHandled).toBool()) {
        socket->readAll();
        return;
    }
    QByteArray received = socket->property(kReceived).toByteArray() + socket->readAll();
    socket->setProperty(kReceived, received);
    if (static_cast<std::size_t>(received.size()) < kFrameHeaderSize) {
        return;
    }
    const std::string_view bytes(received.constData(), static_cast<std::size_t>(received.size()));
    zFrameHeader header;
    RWCString reason;
    if (!zDecodeFrameHeader(bytes, header, reason)) {
        refuse(socket, reason);
        return;
    }
    const std::size_t whole = kFrameHeaderSize + header.length;
    if (bytes.size() < whole) {
        return;
    }
    if (bytes.size() > whole) {
        refuse(socket, "fler byte än meddelandet anger"_cp);
        return;
    }
    socket->setProperty(kHandled, true);
    // The handler may show a window of its own; the socket stays until its answer has gone.
    const std::int32_t value = deliver(header.kind, header.id, bytes.substr(kFrameHeaderSize));
    answer(socket, value);
}

void zCopyDataListener::refuse(QLocalSocket* socket, const RWCString& reason) {
    zLogRefusedMessage(reason);
    socket->setProperty(kHandled, true);
    answer(socket, 0);
}

void zCopyDataListener::answer(QLocalSocket* socket, std::int32_t value) {
    if (socket->state() != QLocalSocket::ConnectedState) {
        return;
    }
    const std::string bytes = zEncodeAnswer(value);
    socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    socket->disconnectFromServer(); // after the answer has been written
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
