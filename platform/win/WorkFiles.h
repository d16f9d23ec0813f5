#pragma once
// The work files that writers make beside the file they replace (a document's new version, the
// settings store, a letter, a copy). Each is named after its target and after the process and
// machine that write it ("<target>.~<process>-<machine>-XXXXXX", with a leading point where it is
// to be hidden) and is held under an advisory lock while it lives, so that the ones a killed
// process left behind are known and removed, and a live writer's never are.

#include <string>

namespace win {

// Makes a new work file beside `target` (in its folder), opened for reading and writing and locked
// exclusively; its path in `path`. -1 with errno set when it cannot be made.
int makeWorkFile(const std::string& target, bool hidden, std::string& path);

// Removes the work files in `folder` that a process of this machine left when it ended without
// finishing them: its process is gone, and no one holds the file locked. Never one of a live
// process (this one included) or of another machine. The number removed.
int removeStaleWorkFiles(const std::string& folder);
// The same for the work files of one target only.
int removeStaleWorkFilesOf(const std::string& target);

} // namespace win
