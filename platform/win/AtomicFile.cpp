/*
 * Reads files whole, replaces them in one step and moves them out of the way under a free name. A
 * replacement is written to a work file, flushed and then renamed over the target, so the path
 * never names a half-written file. A read takes the identity and the bytes from one descriptor, so
 * a caller can later compare that identity with fileIdentity to notice a change. Reading and
 * replacing take no CFileLock here; a caller that must keep others out between the two holds one
 * itself.
 */
#include "platform/win/AtomicFile.h"
#include "platform/rw/RegularFile.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/WinFiles.h"
#include "platform/win/WorkFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace win {

namespace {

// Size and nanosecond times reveal a rewrite in place, while device and inode reveal another file
// renamed over the path.
FileIdentity identityOf(const struct stat& st) {
    FileIdentity id;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = static_cast<unsigned long long>(st.st_size);
    id.mtimeSec = st.st_mtim.tv_sec;
    id.mtimeNsec = st.st_mtim.tv_nsec;
    id.ctimeSec = st.st_ctim.tv_sec;
    id.ctimeNsec = st.st_ctim.tv_nsec;
    return id;
}

// A write may take only part of the bytes: if 4 of 10 are accepted, the loop goes on with the
// remaining 6. A false result can leave part of them written.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

CFileLock::CFileLock(const std::string& path, Mode mode) {
    // The lock sits on a companion file because a replacement gives `path` a new inode, and a lock
    // on the old one would no longer exclude anybody.
    const std::string lockPath = path + ".lock";
    fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        return;
    }
    int rc;
    // flock waits until the lock is granted, and a signal may interrupt the wait without that
    // being a failure.
    do {
        rc = ::flock(fd_, mode == Exclusive ? LOCK_EX : LOCK_SH);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd_);
        // Marks the lock as not held and keeps the destructor from closing the descriptor again.
        fd_ = -1;
    }
}

CFileLock::~CFileLock() {
    if (fd_ >= 0) {
        ::close(fd_); // closing the last descriptor releases the lock
    }
}

std::optional<FileIdentity> fileIdentity(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return std::nullopt;
    }
    return identityOf(st);
}

int openRegularFileForReading(const std::string& path, int& error) {
    // The error code is passed on unchanged, so both constants must be equal for fileErrorText to
    // recognise it.
    static_assert(kNotARegularFile == kRwNotARegularFile);
    return rwOpenRegularFile(path, O_RDONLY, error);
}

FileContents readWholeFile(const std::string& path) {
    FileContents result;
    const int fd = openRegularFileForReading(path, result.error);
    if (fd < 0) {
        // Only ENOENT counts as missing; a file that exists but denies access must not look absent
        // to the caller.
        result.status = result.error == ENOENT ? FileContents::Missing : FileContents::Unreadable;
        // stat needs no read permission on the file itself, so an unreadable file can still get an
        // identity.
        if (struct stat st{}; ::stat(path.c_str(), &st) == 0) {
            result.identity = identityOf(st);
        }
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.error = errno;
        result.status = FileContents::Unreadable;
        ::close(fd);
        return result;
    }
    // Taken before the first read, so a change made during reading shows up as a difference later.
    result.identity = identityOf(st);
    // The file's bytes go into the text as they come; the buffer is not cleared first (most files
    // read are a few kilobytes, and clearing it cost more than reading them).
    constexpr std::size_t kChunk = 64 * 1024;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kChunk);
    // The size is just a hint for the allocation; the loop reads until end of file, so a file that
    // grows or reports size 0 is still read fully.
    if (st.st_size > 0) {
        result.bytes.reserve(static_cast<std::size_t>(st.st_size));
    }
    for (;;) {
        const ssize_t n = ::read(fd, buffer.get(), kChunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.error = errno;
            result.status = FileContents::Unreadable;
            // A partial text is never handed out with an error.
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        if (n == 0) {
            break;
        }
        result.bytes.append(buffer.get(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = FileContents::Ok;
    return result;
}

RWCString fileErrorText(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "behörighet saknas"_cp;
    case EISDIR:
        return "det är en mapp"_cp;
    case kNotARegularFile:
        return "det är ingen vanlig fil"_cp;
    case ENOSPC:
        return "disken är full"_cp;
    case EDQUOT:
        return "diskkvoten är slut"_cp;
    case EFBIG:
        return "filen blir för stor"_cp;
    case EROFS:
        return "filsystemet är skrivskyddat"_cp;
    case EIO:
        return "läs- eller skrivfel på disken"_cp;
    case ENOENT:
        return "filen eller mappen finns inte"_cp;
    default:
        return "systemfel " + RWCString(std::to_string(error));
    }
}

// On failure the work file is removed and the old file keeps its content.
bool replaceFileAtomically(const std::string& path, std::string_view bytes, unsigned mode) {
    // What a killed write of this file left goes first; the new work file is locked while it lives.
    removeStaleWorkFilesOf(path);
    std::string temp;
    const int fd = makeWorkFile(path, false, temp);
    if (fd < 0) {
        return false;
    }
    // fchmod sets the mode regardless of the umask. fsync comes before the rename, so that after a
    // crash the name does not refer to data that never reached the disk.
    bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write, and its own error also stops
    // the rename.
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0) {
        return true;
    }
    ::unlink(temp.c_str());
    return false;
}

// Tries ".trasig", then ".trasig-2" up to ".trasig-999", and returns the name used, or an empty
// string when the file could not be moved.
std::string setFileAside(const std::string& path) {
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = path + ".trasig" + (n == 1 ? std::string() : "-" + std::to_string(n));
        // A hard link never replaces an existing name, so an earlier file set aside stays intact.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            ::unlink(path.c_str());
            return aside;
        }
        if (errno == EEXIST) {
            continue;
        }
        struct stat st {};
        // For file systems that refuse hard links. rename would overwrite an existing name, so
        // lstat first checks that it is free, counting a dangling symbolic link as taken. errno is
        // tested first because lstat may change it.
        if ((errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV) && ::lstat(aside.c_str(), &st) != 0 &&
            ::rename(path.c_str(), aside.c_str()) == 0) {
            return aside;
        }
        return std::string();
    }
    return std::string();
}

} // namespace win
