#pragma once
// The receiving end of the messages between programs: the main window's local socket under its
// class name, in the user's runtime folder (zInterProcess.h). It takes a connection only from a
// program of the same user, reads one frame of known form and length from it, hands it to the
// handler of its kind and sends the handler's answer back. Whatever does not fit is refused with
// the answer 0 and logged (zLogRefusedMessage), and no handler sees it.
//
// It works on the sockets themselves with socket notifiers, so that the program needs no network
// library for it. It reads from kMaxConnections connections at most at a time; the others wait in the
// socket's queue until one of those has ended, so that a flood of connections never takes all the files the
// program may open. When taking a connection fails (the program is out of files), it tries again a moment
// later; it stops listening only when it is closed.

#include "platform/kit/zInterProcess.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QSocketNotifier;
class zCopyDataConnection;
class QTimer;
class QWidget;

class zCopyDataListener : public QObject {
    Q_OBJECT

public:
    // A copy-data message: its identifier and record; the answer goes back to the sender.
    using CopyDataHandler = std::function<std::int32_t(std::uint32_t id, std::string_view record)>;
    // A registered message: its name and first parameter.
    using RegisteredHandler = std::function<std::int32_t(const RWCString& name, std::uint32_t parameter)>;
    // The request to come forward: kActivatedForward, or kActivatedDialog when a dialog of the
    // program came forward instead of the main window.
    using ActivateHandler = std::function<std::int32_t()>;

    // The connections read from at once.
    static constexpr int kMaxConnections = 8;
    // The pause after a failure to take a connection.
    static constexpr int kAcceptRetryMilliseconds = 200;

    explicit zCopyDataListener(QObject* parent = nullptr);
    ~zCopyDataListener() override;
    zCopyDataListener(const zCopyDataListener&) = delete;
    zCopyDataListener& operator=(const zCopyDataListener&) = delete;

    // Listens under the class name on a socket that only the user can reach (mode 0600, in a folder
    // of mode 0700). False, with errorText, for a text that is no class name, an unusable folder,
    // or when another program listens under the name already; a socket that a program left behind
    // when it ended is replaced.
    bool listen(const RWCString& className);
    void close();
    bool isListening() const { return listenFd_ >= 0; }
    RWCString className() const { return className_; }
    std::string socketPath() const { return path_; }
    RWCString errorText() const { return error_; }

    void setCopyDataHandler(CopyDataHandler handler) { copyData_ = std::move(handler); }
    void setRegisteredHandler(RegisteredHandler handler) { registered_ = std::move(handler); }
    void setActivateHandler(ActivateHandler handler) { activate_ = std::move(handler); }
    // Without an activate handler, Activate brings this window forward, and with it the dialog
    // that the program shows, if any.
    void setWindow(QWidget* window);

    // Handles one message as if it had come over the socket, and gives the handler's answer; 0 for
    // a kind without a handler. A message from this program to its own class name takes this way,
    // since the program cannot wait for itself.
    std::int32_t deliver(zMessageKind kind, std::uint32_t id, std::string_view record);
    // The listener of this program for the class name, or null.
    static zCopyDataListener* inThisProgram(const RWCString& className);

private:
    void acceptConnections();
    void take(int fd);
    void connectionEnded();
    void pauseAccepting();
    void readFrom(zCopyDataConnection* connection);
    void handleFrame(zCopyDataConnection* connection);
    void refuse(zCopyDataConnection* connection, const RWCString& reason);
    void answer(zCopyDataConnection* connection, std::int32_t value);
    std::int32_t bringWindowForward();

    int listenFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* retry_ = nullptr;
    int connections_ = 0;
    // Taking a connection failed, and that was logged; the next that is taken clears it.
    bool acceptFailing_ = false;
    int lockFd_ = -1;
    RWCString className_;
    std::string path_;
    RWCString error_;
    CopyDataHandler copyData_;
    RegisteredHandler registered_;
    ActivateHandler activate_;
    QPointer<QWidget> window_;
};
