#pragma once
// The one way the system opens a file it reads or writes by name: only a regular file is opened,
// and the open never waits. A FIFO in place of a file would wait for a writer (or a reader) for
// good, and opening a device may do something of its own; both are refused.

#include <cstdio>
#include <string>

// The error of a name that is no regular file and no folder (a FIFO, a device, a socket), in place
// of an errno; a folder gives EISDIR.
inline constexpr int kRwNotARegularFile = -1;

// Opens the system file name with the open(2) flags (O_CLOEXEC is added; O_CREAT makes a new file
// with `createMode`, less the process's mask). Something other than a regular file under the name
// is refused, by its kind before the open and again on the open file, and the open itself does not
// wait; the descriptor returned blocks as usual. -1 with `error` set (an errno, EISDIR or
// kRwNotARegularFile) when refused or not opened.
int rwOpenRegularFile(const std::string& systemPath, int flags, int& error, unsigned createMode = 0666);

// The same for a C stream with an fopen mode ("rb", "wb", "ab", "rb+", ...); nullptr with `error`
// set, EINVAL for an unknown mode.
std::FILE* rwOpenRegularStream(const std::string& systemPath, const char* mode, int& error);
std::FILE* rwOpenRegularStream(const std::string& systemPath, const char* mode);
