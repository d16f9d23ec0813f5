#pragma once
// The document files that go to the trash with a deleted client and all its cases. Only what may
// be a document of the sibling program is moved: an absolute path of a regular file whose name
// passes the document filter. Every file that is refused or not moved whole is named in the report,
// with where it is now.

#include "platform/rw/RWCString.h"

#include <vector>

// One file named in the client's APPDATA row of a program, with the program's name as the
// register shows it ("Kelmo Skatt").
struct CClientFile {
    RWCString programTitle;
    RWCString path;
};

// Moves each file to the trash; a file that is not there is passed by. The report's lines, one
// per file that was refused or not moved whole; empty when every file went.
std::vector<RWCString> moveClientFilesToTrash(const std::vector<CClientFile>& files);
