#include "platform/kit/zInterProcess.h"

#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr char kMagic[] = {'K', 'C', 'D'};

void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((v >> (8 * i)) & 0xFFu);
    }
}

std::uint32_t getU32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

bool isKind(char c) {
    return c == static_cast<char>(zMessageKind::CopyData) ||
           c == static_cast<char>(zMessageKind::Registered) || c == static_cast<char>(zMessageKind::Activate);
}

std::string environment(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string errorText(int error) {
    return std::strerror(error);
}

// Makes the folder (mode 0700) when missing and checks it: a folder, not a link, the user's own,
// closed to everyone else.
bool usableFolder(const std::string& path, RWCString& reason) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        reason =
            RWCString("mappen kan inte skapas: "_cp) + path.c_str() + " (" + errorText(errno).c_str() + ")";
        return false;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        reason = RWCString("ingen mapp: "_cp) + path.c_str();
        return false;
    }
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        reason = RWCString("mappen är inte användarens egen och stängd för andra: "_cp) + path.c_str();
        return false;
    }
    return true;
}

std::mutex logMutex;
zRefusalLog& refusalLog() {
    static zRefusalLog log;
    return log;
}

} // namespace

std::string zEncodeFrame(zMessageKind kind, std::uint32_t id, std::string_view record) {
    std::string out(kMagic, sizeof kMagic);
    out += static_cast<char>(kind);
    putU32(out, id);
    putU32(out, static_cast<std::uint32_t>(record.size()));
    out += record;
    return out;
}

bool zDecodeFrameHeader(std::string_view bytes, zFrameHeader& header, RWCString& reason) {
    if (bytes.size() < kFrameHeaderSize ||
        bytes.substr(0, sizeof kMagic) != std::string_view(kMagic, sizeof kMagic) || !isKind(bytes[3])) {
        reason = "inget meddelande i känd form"_cp;
        return false;
    }
    header.kind = static_cast<zMessageKind>(bytes[3]);
    header.id = getU32(bytes, 4);
    header.length = getU32(bytes, 8);
    if (header.length > kMaxFrameRecord) {
        reason = RWCString("posten är för lång ("_cp) + std::to_string(header.length).c_str() + " byte)";
        return false;
    }
    return true;
}

std::string zEncodeAnswer(std::int32_t answer) {
    std::string out;
    putU32(out, static_cast<std::uint32_t>(answer));
    return out;
}

std::int32_t zDecodeAnswer(std::string_view bytes) {
    return bytes.size() < kFrameAnswerSize ? 0 : static_cast<std::int32_t>(getU32(bytes, 0));
}

bool zIsValidClassName(const RWCString& className) {
    const std::string_view name = className.view();
    if (name.empty() || name.size() > 64 || name.front() == '.') {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::string zProgramSocketFolder(RWCString* reason) {
    RWCString why;
    std::string folder;
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    if (!runtime.empty() && runtime.front() == '/') {
        folder = runtime + "/kelmo";
    } else {
        // Without a runtime folder of the session, a folder of the user's own in the temporary
        // folder, checked as strictly: another user may have made it first.
        std::string temp = environment("TMPDIR");
        struct stat st {};
        if (temp.empty() || temp.front() != '/' || ::stat(temp.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
            temp = "/tmp";
        }
        folder = temp + "/kelmo-" + std::to_string(::geteuid());
    }
    if (!usableFolder(folder, why)) {
        if (reason) {
            *reason = why;
        }
        return "";
    }
    return folder;
}

std::string zProgramSocketPath(const RWCString& className, RWCString* reason) {
    if (!zIsValidClassName(className)) {
        if (reason) {
            *reason = RWCString("inget klassnamn: "_cp) + className;
        }
        return "";
    }
    const std::string folder = zProgramSocketFolder(reason);
    if (folder.empty()) {
        return "";
    }
    std::string path = folder + "/" + std::string(className.view()) + ".socket";
    if (path.size() >= sizeof(sockaddr_un::sun_path)) {
        if (reason) {
            *reason = RWCString("sökvägen är för lång för ett uttag: "_cp) + path.c_str();
        }
        return "";
    }
    return path;
}

bool zPeerOfSocket(int socketDescriptor, unsigned& uid, int& pid) {
    struct ucred cred {};
    socklen_t length = sizeof cred;
    if (socketDescriptor < 0 ||
        ::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 ||
        length != sizeof cred) {
        return false;
    }
    uid = cred.uid;
    pid = cred.pid;
    return true;
}

void zLogRefusedMessage(const RWCString& reason) {
    std::lock_guard lock(logMutex);
    if (const zRefusalLog& log = refusalLog()) {
        log(reason);
        return;
    }
    // Control characters of a hostile record would forge lines of their own in the log.
    std::string line = cp1252ToUtf8(reason);
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20) {
            c = '?';
        }
    }
    std::fprintf(stderr, "%s: meddelande avvisat: %s\n", program_invocation_short_name, line.c_str());
}

zRefusalLog zSetRefusalLog(zRefusalLog log) {
    std::lock_guard lock(logMutex);
    zRefusalLog previous = std::move(refusalLog());
    refusalLog() = std::move(log);
    return previous;
}
