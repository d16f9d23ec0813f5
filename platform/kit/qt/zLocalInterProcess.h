#pragma once
// The system's way to the other running programs of the user (zInterProcess) over their local
// sockets: a message goes as one frame over one connection, and the sender waits while the receiver
// handles it and answers. A message to this program's own class name is handed to its listener
// directly. Programs are started from their file, with no arguments and no shell.

#include "platform/kit/zInterProcess.h"

#include <optional>

class zLocalInterProcess : public zInterProcess {
public:
    bool findProgram(const RWCString& className) override;
    bool startProgram(const RWCString& path) override;
    // Watches the socket folder for the program's socket to appear and connects; at most
    // `milliseconds` in all.
    bool waitForProgram(const RWCString& className, int milliseconds) override;
    Forward bringForward(const RWCString& className) override;
    std::optional<std::int32_t> sendCopyData(const RWCString& className, std::uint32_t id,
                                             std::string_view record) override;
    std::optional<std::int32_t> sendRegisteredMessage(const RWCString& className, const RWCString& name,
                                                      std::uint32_t parameter) override;

    // One frame to the program and its answer.
    static std::optional<std::int32_t> send(const RWCString& className, zMessageKind kind, std::uint32_t id,
                                            std::string_view record);
};
