#pragma once
// The messages between the running programs of one user, in place of the window messages that carry
// a record of bytes from one program to another, the registered messages, and the calls that find,
// start and bring forward another program's main window. A program is known by its class name: its
// main window listens under that name on a local socket in the user's own runtime folder. This half
// needs no window: the frame on the socket, the socket's place, the peer's user, the log of refused
// messages and the interface through which the system reaches the other programs.

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What one frame asks of the receiving program.
enum class zMessageKind : char {
    CopyData = 'C',   // an identifier and a record of bytes
    Registered = 'R', // a registered message: its name as the record, its first parameter as identifier
    Activate = 'A',   // come forward; no record
};

// A frame is "KCD", the kind, the identifier and the record's length (both unsigned 32-bit,
// little-endian), then the record. One frame goes over one connection, and the receiver answers it
// with one signed 32-bit integer, little-endian, before it closes the connection.
inline constexpr std::size_t kFrameHeaderSize = 12;
inline constexpr std::size_t kFrameAnswerSize = 4;
// The longest record a receiver takes; a longer one is refused before it is read.
inline constexpr std::uint32_t kMaxFrameRecord = 65536;
// How long a receiver waits for a frame to arrive whole, and a sender for its answer.
inline constexpr int kFrameTimeoutMilliseconds = 5000;
inline constexpr int kAnswerTimeoutMilliseconds = 30000;

struct zFrameHeader {
    zMessageKind kind = zMessageKind::CopyData;
    std::uint32_t id = 0;
    std::uint32_t length = 0;
};

std::string zEncodeFrame(zMessageKind kind, std::uint32_t id, std::string_view record);
// Reads the first kFrameHeaderSize bytes; false, with the reason, when they are no header of a frame
// or announce a record longer than kMaxFrameRecord.
bool zDecodeFrameHeader(std::string_view bytes, zFrameHeader& header, RWCString& reason);
std::string zEncodeAnswer(std::int32_t answer);
std::int32_t zDecodeAnswer(std::string_view bytes);

// The answers to Activate.
inline constexpr std::int32_t kActivatedForward = 1;
// The program shows a dialog of its own, which came forward instead of the main window.
inline constexpr std::int32_t kActivatedDialog = 2;

// A class name is 1 to 64 letters, digits, '.', '_' or '-', and does not begin with '.'; no other
// text names a program, so that no name can lead out of the socket folder.
bool zIsValidClassName(const RWCString& className);
// The folder of the user's program sockets, made when missing with mode 0700: "kelmo" in
// $XDG_RUNTIME_DIR, or "kelmo-<uid>" in the temporary folder ($TMPDIR, else /tmp) when the runtime
// folder is not set. Empty, with the reason, when it cannot be made, is no folder of the user's own
// or is open to others.
std::string zProgramSocketFolder(RWCString* reason = nullptr);
// The socket of the program of that class name: the folder, '/', the name and ".socket". Empty, with
// the reason, for a text that is no class name, an unusable folder or a path too long for a socket.
std::string zProgramSocketPath(const RWCString& className, RWCString* reason = nullptr);

// The user and process of the other end of a connected local socket, as the system recorded them
// when it connected; false when they cannot be read.
bool zPeerOfSocket(int socketDescriptor, unsigned& uid, int& pid);

// Every refused message is logged here with its reason, nothing else being done with it. By default
// the log is a line on the standard error; a program or a test may take the lines instead.
void zLogRefusedMessage(const RWCString& reason);
using zRefusalLog = std::function<void(const RWCString& reason)>;
// Installs the log and returns the one it replaces; an empty log restores the standard error.
zRefusalLog zSetRefusalLog(zRefusalLog log);

// How the system reaches the other running programs of the user, by class name.
class zInterProcess {
public:
    enum class Forward {
        NotReached, // no program of that class name answered
        Window,     // its main window came forward
        Dialog,     // it shows a dialog of its own, which came forward instead
    };

    virtual ~zInterProcess() = default;
    // Whether a program of that class name is running and listening.
    virtual bool findProgram(const RWCString& className) = 0;
    // Starts the program file, detached, with no arguments; false when it could not be started.
    virtual bool startProgram(const RWCString& path) = 0;
    // Waits until a program of that class name listens, at most `milliseconds`; the caller's
    // thread waits, without turning.
    virtual bool waitForProgram(const RWCString& className, int milliseconds) = 0;
    // Asks the program to bring its main window forward.
    virtual Forward bringForward(const RWCString& className) = 0;
    // Sends a record and waits for the answer; none when the program could not be reached or did
    // not answer.
    virtual std::optional<std::int32_t> sendCopyData(const RWCString& className, std::uint32_t id,
                                                     std::string_view record) = 0;
    virtual std::optional<std::int32_t>
    sendRegisteredMessage(const RWCString& className, const RWCString& name, std::uint32_t parameter) = 0;
};
