#pragma once
// The page files of the installed forms: their names, the search for a form's pages, and the
// reading of a whole control (.ctl) or graphics (.gra) file by the records' reading contract.

#include "forms/model/CControlData.h"
#include "forms/model/CGraphicItem.h"

#include "platform/rw/RWCString.h"

#include <filesystem>
#include <memory>
#include <vector>

enum PageFileKind { PAGE_CONTROLS = 0, PAGE_GRAPHICS = 1, PAGE_PICTURE = 2 };

// The page key in decimal and the extension of the kind (".ctl", ".gra", ".rgb"); the bare number
// for any other kind.
RWCString pageFileName(int kind, int pageKey);
// The file in the program folder; a file whose name differs only in the case of its letters counts.
std::filesystem::path pageFilePath(int kind, int pageKey);
// The same as a CP1252 name for RWFile.
RWCString pageFileRWName(int kind, int pageKey);

// The page keys of a form's control files in the program folder (the form number followed by three
// more characters, ".ctl" in any case), in ascending order.
std::vector<int> findPageKeys(int formNo);
// 1 + the number of the form's page files whose page key is lower than this one.
int pageOrdinalOfKey(int pageKey);
// Reads the names of the folder's entries ahead, from any thread: the searches above in that
// folder then find them read while the folder stays as it was.
void lookAtPageFolder(const std::filesystem::path& folder);

// What reading a whole page file gave: the records before the end (or before a bad marker).
template <class Record> struct CPageFileContents {
    // False when the file was not open, or at its end or in error right after opening.
    bool readable = false;
    // A marker byte other than 0x3A, or a bad reference, stopped the reading.
    bool badReference = false;
    std::vector<Record> records;
};

CPageFileContents<CControlData> readControlFile(const RWCString& name);
// The same reading, shared with every other reader of the file as it is now instead of copied.
std::shared_ptr<const CPageFileContents<CControlData>> readSharedControlFile(const RWCString& name);
CPageFileContents<CGraphicItem> readGraphicsFile(const RWCString& name);
