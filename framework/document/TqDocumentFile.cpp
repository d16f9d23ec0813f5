#include "framework/document/TqDocumentFile.h"

#include "platform/win/WinFiles.h"
#include "platform/win/WorkFiles.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder part of a system path, "." for a bare name.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The process's file-creation mask; the program runs on one thread when it saves.
mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

bool DocumentLock::lock(const RWCString& path) {
    release();
    // Opened for reading only, so that a read-only document file can be held as well.
    fd_ = winOpenLocked(path, false);
    return fd_ >= 0;
}

void DocumentLock::release() {
    winCloseLocked(fd_);
}

bool DocumentLock::holds(const RWCString& path) const {
    struct stat held, named;
    return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::stat(winSystemPath(path).c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void DocumentLock::takeOver(DocumentLock& other) {
    if (&other == this) {
        return;
    }
    release();
    fd_ = other.fd_;
    other.fd_ = -1;
}

bool isDocumentLockedByOther(const RWCString& path, const DocumentLock* own) {
    if (own && own->holds(path)) {
        return false;
    }
    return winIsLocked(path);
}

CDocumentFileWriter::CDocumentFileWriter(const RWCString& target, unsigned newFileMode, bool keepTargetMode)
    : target_(target), mode_(newFileMode), keepTargetMode_(keepTargetMode) {}

CDocumentFileWriter::~CDocumentFileWriter() {
    discard();
}

void CDocumentFileWriter::discard() {
    stream_.reset();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!committed_ && !temporary_.isNull()) {
        ::unlink(winSystemPath(temporary_).c_str());
    }
}

bool CDocumentFileWriter::open() {
    const std::string target = winSystemPath(target_);
    const std::size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty()) {
        error_ = EISDIR;
        return false;
    }
    // A hidden name of its own in the target's folder: the rename then stays on one file system, and
    // neither the open dialog nor a pattern of documents lists a half-written file. What a killed
    // save of this document left there goes first; the name fits the folder's limit.
    win::removeStaleWorkFilesOf(target);
    std::string pattern;
    const int fd = win::makeWorkFile(target, true, pattern);
    if (fd < 0) {
        error_ = errno;
        return false;
    }
    fd_ = fd;
    temporary_ = winFromSystemPath(pattern);
    stream_ = std::make_unique<StorableStream>(std::filesystem::path(pattern), StorableStream::storing);
    if (!stream_->good()) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

bool CDocumentFileWriter::finish() {
    if (!stream_ || fd_ < 0) {
        return false;
    }
    errno = 0;
    const bool written = stream_->close();
    if (!written) {
        error_ = errno != 0 ? errno : EIO;
        return false;
    }
    struct stat old;
    mode_t mode = 0;
    if (keepTargetMode_ && ::stat(winSystemPath(target_).c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        mode = (old.st_mode & 07777) | S_IWUSR;
    } else {
        mode = static_cast<mode_t>(mode_) & ~currentUmask() & 07777;
    }
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) {
        error_ = errno;
        return false;
    }
    finished_ = true;
    return true;
}

bool CDocumentFileWriter::lockInto(DocumentLock& lock) {
    if (!finished_ || fd_ < 0) {
        return false;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        error_ = errno;
        return false;
    }
    lock.release();
    lock.fd_ = fd_;
    fd_ = -1;
    return true;
}

bool CDocumentFileWriter::commit() {
    if (!finished_) {
        return false;
    }
    const std::string target = winSystemPath(target_);
    if (::rename(winSystemPath(temporary_).c_str(), target.c_str()) != 0) {
        error_ = errno;
        return false;
    }
    committed_ = true;
    // The new name is durable once the folder is; a failure here leaves the new file in place.
    syncFolder(folderOf(target));
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    return true;
}
