#pragma once
// The page files of a compiled page source: its control file (.ctl) and graphics file (.gra) in a
// folder, each written whole to a temporary file and then renamed, so that a failed build leaves
// the files of the last good one.

#include "tools/pagec/PageSource.h"

#include <filesystem>
#include <string>

// The bytes of the page files: every record and item marked as new, in list order.
std::string controlFileBytes(const CControlDlist& records);
std::string graphicsFileBytes(const CGraphicsDlist& items);

// Writes <page key>.ctl and <page key>.gra into the folder, which is made when missing. Throws
// CPageSourceError when a file cannot be written.
void writePageFiles(const CPageSource& source, const std::filesystem::path& folder);
