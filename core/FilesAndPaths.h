#pragma once
// Free functions over RWCString paths: taking them apart and joining them, their normal form,
// wildcard find, copy, move and delete, folder chains, file times, sizes and locks, the program's
// folder and name, the user's name, unique and temporary names, and bitmap files. Paths are POSIX
// paths; the normal form is absolute, keeps its case and has no trailing '/' (the root stays "/").
// The functions keep no state, show nothing and throw nothing: a failure shows in the result. The
// path texts, file test, temporary names and last error are platform/win/PathText.h's.

#include "platform/rw/RWCString.h"
#include "platform/win/PathText.h"
#include "platform/win/WinFiles.h"
#include "platform/win/WinShell.h"

#include <cstddef>
#include <cstdint>

// Path texts.

// The number of the path's drive, counted a = 1, b = 2, c = 3 from the code of the drive's letter
// masked to 7 bits. A path without a drive counts from the code 0 that ends the empty drive text,
// so every POSIX path gives -96.
int driveNumberOfPath(const RWCString& path);
// Folder and tail joined as they are: no separator is inserted, a doubled '/' at the seam is
// dropped, a blank folder gives the tail, two blank texts the empty text.
RWCString joinPath(const RWCString& folder, const RWCString& tail);
// joinPath of the folder and '/' + name + suffix.
RWCString joinFolderAndName(const RWCString& folder, const RWCString& name, const RWCString& suffix);
// The normal form of an existing path (there are no short names); empty when it does not exist.
RWCString getShortPath(const RWCString& path);

// Files and folders.

int pathExists(const RWCString& path);
// One step of a wildcard search (WinFiles.h says how names match): with first = 1 it opens the
// search into `handle` and gives its first entry; later calls give the next entry, and at the end
// the search is closed, the handle set to 0 and the result is 0.
int findFiles(const RWCString& pattern, WinFindData& entry, WinFindHandle& handle, int first);
// Creates every missing folder of the path; 1 when the deepest one was created by this call,
// 0 when it existed already or could not be made.
int createFolderPath(const RWCString& path);
// The files that match the pattern (moveFiles also moves folders; for the others a wildcard passes
// folders by and a pattern that names a folder fails). Each returns 1 when every file succeeded
// (also when nothing matched) and 0 when any failed; the others are still done.
int deleteFiles(const RWCString& pattern);
int copyFiles(const RWCString& source, const RWCString& target);
// Within one file system a rename, which leaves an existing target alone (and fails); onto another
// file system a copy that replaces an existing target whole, then the deletion of the source.
int moveFiles(const RWCString& source, const RWCString& target);
// Moves a file or folder with its contents to the user's trash.
int deleteToRecycleBin(const RWCString& path);
// The same, with how it ended in `result`: 1 only when the whole item went. Onto another file
// system nothing is removed before its copy in the trash is whole, and what could not be removed
// after that is named in `result.left`.
int deleteToRecycleBin(const RWCString& path, WinTrashResult& result);
int changeCurrentFolder(const RWCString& path);
// 1 when the file cannot be opened for reading and writing, is read-only, is missing, or another
// holder keeps it locked (in use by another user); 0 otherwise.
int isNotReadWritable(const RWCString& path);
int setReadOnly(const RWCString& path);
int setWritable(const RWCString& path);
// 0 when the file cannot be examined.
std::uint64_t getFileSize(const RWCString& path);
// Seconds since 1970-01-01 UTC; 0 when the file cannot be examined.
std::int64_t getFileModifiedTime(const RWCString& path);
// Sets the access and modification times.
int setFileTime(const RWCString& path, std::int64_t time);
// The local date of the last change as YYYYMMDD; empty when there is none.
RWCString getFileDateText(const RWCString& path);
// Sets both times to local midnight (standard time) of the date YYYYMMDD; 0 for a date text that is
// not eight digits or a file whose times cannot be set.
int setFileDate(const RWCString& path, const RWCString& date);
// Writes a device-independent bitmap (information header, colour table and pixels, as the
// clipboard holds it) as a .bmp file, replacing the file whole; 0 when nothing could be written
// (no bitmap, a block shorter than its header, or a file error).
int saveClipboardBitmapAsBmp(const RWCString& path, const void* dib, std::size_t size);

// The program, the user and the system.

// The folder of the installed read-only data: $KELMO_PROGRAM_FOLDER when it names a folder, else
// ../share/rovantak beside the running program when that exists, else the program's own folder.
RWCString getProgramFolder();
RWCString getDocumentsFolder();
// The folder of the user's menu entries, where the program's menu entry goes.
RWCString getCommonProgramsFolder();
// Bytes free for the caller, and in all, on the file system that holds the path; 0 when unknown.
std::uint64_t getDriveFreeBytes(const RWCString& path);
std::uint64_t getDriveTotalBytes(const RWCString& path);
// The user's login name, lower-cased.
RWCString getWindowsUserName();
// folder/base<n>.extension for the first n from 0 that names nothing yet.
RWCString makeUniqueFileName(const RWCString& folder, const RWCString& base, const RWCString& extension);
