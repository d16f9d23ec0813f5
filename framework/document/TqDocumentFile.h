#pragma once
// The framework's document file on disk: how a document is written so that the old file is never
// lost, and how an open document is held "in use" against other programs and users.
//
// A document is written into a new temporary file in the target's folder, flushed to the disk and
// then renamed over the target, so that at every moment the target holds either the old or the new
// document whole. The lock of an open document is an advisory flock on the file; a new version of
// the file is locked before its rename makes it visible, so that no other program can slip in.

#include "platform/kit/StorableStream.h"
#include "platform/rw/RWCString.h"

#include <memory>

// An exclusive advisory lock on one version of a document file, held while the object holds it.
// Other programs (and this one, through another open) see the file as in use.
class DocumentLock {
public:
    DocumentLock() = default;
    ~DocumentLock() { release(); }
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;

    // Takes the lock on the file of that path without waiting; false when the file cannot be
    // opened or another holder has it. A lock held before is released first.
    bool lock(const RWCString& path);
    void release();
    bool isHeld() const { return fd_ >= 0; }
    // Whether the lock is on the file that the path names now (not on an older version of it).
    bool holds(const RWCString& path) const;
    // Moves the lock of another object into this one.
    void takeOver(DocumentLock& other);

private:
    friend class CDocumentFileWriter;
    int fd_ = -1;
};

// True when a holder other than `own` keeps the file of that path locked.
bool isDocumentLockedByOther(const RWCString& path, const DocumentLock* own = nullptr);

// One atomic write of a document file: open() makes the temporary file and gives the stream to
// write into; commit() flushes it to the disk and renames it over the target. A writer that is
// not committed removes its temporary file.
class CDocumentFileWriter {
public:
    // mode: the permission bits of a new file, less the process's mask. With keepTargetMode the
    // target's own bits are kept when it exists (with the owner's write bit, since a new version is
    // written); without, the file always gets the mode.
    explicit CDocumentFileWriter(const RWCString& target, unsigned newFileMode = 0666,
                                 bool keepTargetMode = true);
    ~CDocumentFileWriter();
    CDocumentFileWriter(const CDocumentFileWriter&) = delete;
    CDocumentFileWriter& operator=(const CDocumentFileWriter&) = delete;

    // Creates the temporary file beside the target and opens the stream on it; false (with
    // error()) when the folder takes no new file.
    bool open();
    StorableStream& stream() { return *stream_; }
    // Ends the stream and makes the file durable: flushed, closed, synced; false when the stream
    // failed (a full disk fails it) or the sync did.
    bool finish();
    // Locks the finished temporary file into `lock`, so that it is in use from the moment it
    // becomes the target; false when it cannot be locked.
    bool lockInto(DocumentLock& lock);
    // Renames the finished file over the target and syncs the folder; false when the rename failed,
    // and the target is then as it was.
    bool commit();

    // The errno of the first failure (0 when none, or a stream failure without one).
    int error() const { return error_; }
    const RWCString& temporaryPath() const { return temporary_; }

private:
    void discard();

    RWCString target_;
    RWCString temporary_;
    unsigned mode_;
    bool keepTargetMode_;
    std::unique_ptr<StorableStream> stream_;
    int fd_ = -1;
    bool finished_ = false;
    bool committed_ = false;
    int error_ = 0;
};
