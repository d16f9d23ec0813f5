/*
 * Writes the holder text of a client lock as user@machine:pid:start and takes such a text apart
 * again. The check for a lock left behind parses the stored text, compares its machine with this
 * one and only then asks whether the process runs. Writing and checking share one rule for
 * shortening the machine's name, so a shortened name still matches.
 */
#include "db/ClientLockHolder.h"

#include "core/FilesAndPaths.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/WinShell.h"

#include <string>

namespace {

// What BASINFO.LockedBy holds.
constexpr std::size_t kRoom = 99;

bool allDigits(const std::string& text, std::size_t most) {
    return !text.empty() && text.size() <= most && text.find_first_not_of("0123456789") == std::string::npos;
}

// The machine's name as a holder text of this program stores it.
RWCString storedMachine(const RWCString& user, const RWCString& machine, const std::string& process) {
    // The 1 is the "@"; the process part brings its own colons. With "anna" and ":4711:123456"
    // that is 4 + 1 + 12 = 17, which leaves 82 characters for the machine.
    const std::size_t fixed = user.length() + 1 + process.size();
    const std::size_t room = fixed < kRoom ? kRoom - fixed : 0;
    return machine.length() > room ? machine(0, room) : machine;
}

} // namespace

RWCString thisProgramLockHolder() {
    const RWCString user = getWindowsUserName();
    const WinProcessIdentity self = winThisProcess();
    const std::string process = ":" + std::to_string(self.pid) + ":" + std::to_string(self.start);
    const RWCString text = user + "@" + storedMachine(user, winComputerName(), process) + process.c_str();
    return text.length() > kRoom ? text(0, kRoom) : text;
}

std::optional<CClientLockHolder> parseLockHolder(const RWCString& text) {
    const std::string s(text.data(), text.length());
    // Searched from the right, so an "@" in the login name stays there: "a@b@kontor:1:2" gives the
    // user "a@b".
    const std::size_t second = s.rfind(':');
    if (second == std::string::npos || second == 0) {
        return std::nullopt;
    }
    const std::size_t first = s.rfind(':', second - 1);
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t at = s.rfind('@', first);
    const std::string pid = s.substr(first + 1, second - first - 1);
    const std::string start = s.substr(second + 1);
    // Nineteen digits always fit in the 64 bits of the start value, so its conversion below can't
    // overflow.
    if (at == std::string::npos || at == 0 || at + 1 == first || !allDigits(pid, 10) ||
        !allDigits(start, 19)) {
        return std::nullopt;
    }
    CClientLockHolder holder;
    holder.user = RWCString(s.substr(0, at).c_str());
    holder.machine = RWCString(s.substr(at + 1, first - at - 1).c_str());
    holder.pid = std::stol(pid);
    holder.start = std::stoull(start);
    return holder;
}

bool lockHolderIsGone(const RWCString& text) {
    const std::optional<CClientLockHolder> holder = parseLockHolder(text);
    if (!holder) {
        return false;
    }
    const std::string process = ":" + std::to_string(holder->pid) + ":" + std::to_string(holder->start);
    // The stored name may be cut, so this machine's name is cut to the room that the holder's own
    // user and process leave.
    if (holder->machine != storedMachine(holder->user, winComputerName(), process)) {
        return false;
    }
    // Windows reuses process ids, so the pid alone would not identify the holder.
    return !winProcessRuns({holder->pid, holder->start});
}

RWCString lockHolderForMessage(const RWCString& text) {
    const std::optional<CClientLockHolder> holder = parseLockHolder(text);
    if (!holder) {
        return text;
    }
    return holder->user + " på datorn "_cp + holder->machine;
}
