#pragma once
// The shell's services in place of the Windows shell and process calls: special folders (the XDG
// folders), the user's login name and a millisecond tick count, programs started with an argument
// list (never through a shell), a named mutex, the trash folder, and documents and mail handed to
// the desktop (xdg-open, xdg-email). Texts are CP1252 and are converted at the boundary.

#include "platform/rw/RWCString.h"
#include "platform/services/CServices.h"

#include <cstdint>
#include <vector>

// The XDG base folders (the environment variable, or its default below the home folder).
RWCString winDataHome();   // $XDG_DATA_HOME, ~/.local/share
RWCString winConfigHome(); // $XDG_CONFIG_HOME, ~/.config
RWCString winCacheHome();  // $XDG_CACHE_HOME, ~/.cache
RWCString winStateHome();  // $XDG_STATE_HOME, ~/.local/state
// $XDG_RUNTIME_DIR when it is a folder, else the cache home.
RWCString winRuntimeFolder();
// The user's documents folder as user-dirs.dirs names it, else ~/Documents when that exists;
// empty when there is none.
RWCString winDocumentsFolder();
// Where the user's menu entries (.desktop files) live: the data home's "applications".
RWCString winApplicationsFolder();

// The login name of the user; empty when the system gives none.
RWCString winUserName();
// The name of this machine (its host name); empty when the system gives none.
RWCString winComputerName();

// A process of this machine: its id and the moment it started (clock ticks after the machine
// started, 0 when unknown), which together tell it from a later process given the same id.
struct WinProcessIdentity {
    long pid = 0;
    std::uint64_t start = 0;
};
// This process.
WinProcessIdentity winThisProcess();
// Whether the process still runs: a process of its id exists and, when both moments are known,
// started when it did.
bool winProcessRuns(const WinProcessIdentity& process);

// Milliseconds of a monotonic clock, wrapping like the Windows tick count.
std::uint32_t winGetTickCount();

// The program's file found through PATH (or the name itself when it holds a '/' and is
// executable); empty when there is none.
RWCString winFindProgram(const RWCString& name);
// Starts the program of argv[0] with the arguments, detached: it outlives the caller and is never
// waited for. True when the program was started.
bool winStartProcess(const std::vector<RWCString>& argv);
// A program started with winStartWatchedProcess: `endedFd` becomes readable when the program
// has ended (then winWatchedProcessEnded gives its exit status); -1 when none was started.
struct WinWatchedProcess {
    int endedFd = -1;
    long watcher = 0;
};
// Starts the program as winStartProcess does, detached, and keeps watch for its end, so that a
// desktop handler that finds nothing to open with can be told from one that opened the document.
WinWatchedProcess winStartWatchedProcess(const std::vector<RWCString>& argv);
// The exit status of the watched program (-1 when it was killed or none was watched); reads and
// closes `endedFd`, so call it once `endedFd` is readable.
int winWatchedProcessEnded(WinWatchedProcess& process);
// Runs the program and waits for it; its exit status, or -1 when it could not be run or was killed.
int winRunProcess(const std::vector<RWCString>& argv);

// The file: address of a path (made absolute), its UTF-8 bytes percent-encoded where an address
// needs it.
RWCString winFileUrl(const RWCString& path);
// Opens a document file or an address with the desktop's handler (xdg-open). A relative path is
// made absolute first, so that no text is taken for an option of the handler.
bool winShellOpen(const RWCString& pathOrUrl);
// The desktop handler's command line for the document or address; empty for an empty one.
std::vector<RWCString> winShellOpenCommand(const RWCString& pathOrUrl);
// Whether a mail program can be reached (xdg-email is installed).
bool winCanComposeMail();
// Opens the user's mail program with the message (xdg-email); the user completes and sends it.
// False when an attachment is no file or the mail program could not be started.
bool winComposeMail(const CMailMessage& message);
// The mail program's command line for the message; empty when an attachment is no file.
std::vector<RWCString> winComposeMailCommand(const CMailMessage& message);

// How a move to the trash ended. Onto another file system the trash takes a copy first, and the
// original goes only once its copy is whole: when part of it cannot be removed (a read-only
// folder), what stays in place is named, and the whole copy stays in the trash.
struct WinTrashResult {
    enum Outcome { NotMoved, Moved, PartlyMoved } outcome = NotMoved;
    // Where the item (or its whole copy) is in the trash; empty when it is not there.
    RWCString trashPath;
    // PartlyMoved: the files (and folders that could not be removed) that are still in place.
    std::vector<RWCString> left;
    // The errno of the failure, 0 when moved.
    int error = 0;
};

// Moves a file or folder to the freedesktop trash of the user ($XDG_DATA_HOME/Trash) with its
// information file, so that it can be restored.
WinTrashResult winMoveToTrashReported(const RWCString& path);
// True when the whole item went (WinTrashResult::Moved).
bool winMoveToTrash(const RWCString& path);

// A mutex known by name to every process of the user: a lock file in the runtime folder held with
// an exclusive advisory lock for the object's lifetime.
class WinNamedMutex {
public:
    explicit WinNamedMutex(const RWCString& name);
    ~WinNamedMutex();
    WinNamedMutex(const WinNamedMutex&) = delete;
    WinNamedMutex& operator=(const WinNamedMutex&) = delete;

    // True when this object holds the mutex.
    bool owned() const { return fd_ >= 0; }
    // True when another process held it first (not when the lock file could not be made).
    bool alreadyExists() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};
