#pragma once
// Who holds a client's lock, as BASINFO.LockedBy stores it: the login name, the machine and the
// process of the program that took it ("anna@kontor:4711:123456"), so that a lock whose program is
// gone can be told from one still in use. Older programs store and show the login name alone; they
// show the longer text as it is.

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <optional>

struct CClientLockHolder {
    RWCString user;
    RWCString machine;
    long pid = 0;
    std::uint64_t start = 0;
};

// The holder text of this program: the lower-cased login name, this machine and this process,
// within the column's 99 characters (the machine's name cut first).
RWCString thisProgramLockHolder();
// The parts of a holder text; nothing for a text of an older program (a login name alone) or
// another text.
std::optional<CClientLockHolder> parseLockHolder(const RWCString& text);
// Whether the holder text names a program of this machine that no longer runs: its lock is free
// to be taken over. False for the holder of another machine and for a text without a process.
bool lockHolderIsGone(const RWCString& text);
// The holder as a message names it: "anna på datorn kontor", or the text as stored.
RWCString lockHolderForMessage(const RWCString& text);
