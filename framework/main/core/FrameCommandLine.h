#pragma once
// The program's command line as the start-up reads it: "/p" and a document path (print it and
// end), "/s" and two paths, "/t" and a path, a plain document path, or another two-character
// option that the program itself may know. Paths may stand in double quotes.

#include "platform/rw/RWCString.h"

#include <vector>

struct CCommandLine {
    // "/p", "/s", "/t", another two-character option, or, for a plain path, the path itself.
    RWCString option;
    RWCString firstFile;
    RWCString secondFile;
};

// The argument text of the process's arguments (the program path left out): the arguments joined
// by blanks, every one of them in double quotes but a two-character option such as "/p", so that
// a path with blanks stays one path.
RWCString commandLineText(const std::vector<RWCString>& arguments);

// Reads the argument text. A text that begins with a two-character option ("/" and one character,
// then a blank, a comma or the end) gives the option and up to two paths; any other text is a
// plain document path, the first quoted part of it or the whole text. Paths are made absolute
// (their case is kept: file names here tell case apart).
CCommandLine parseCommandLine(const RWCString& text);
