#pragma once
// The header of the pages' field names: for every page source with a names file beside it
// ("<page key>.fields": a control number and a name a line), a namespace per page ("page701000")
// with the field id of each named field ("kKlient = 701000020"), so that code naming a field that
// its page lacks does not build.

#include "tools/pagec/PageSource.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct CPageFieldName {
    std::int32_t controlNo;
    // The constant: "k" and the name with its first letter upper-cased.
    std::string constant;
};

// Reads a names file against its page: every number must be a field of the page, every name a
// word of letters and digits that begins with a small letter, neither twice. Throws CPageSourceError
// naming the file and line.
std::vector<CPageFieldName> readPageFieldNames(const std::filesystem::path& file, const CPageSource& page);

// The header's text for the names files of the folder, in ascending page key.
std::string pageFieldsHeader(const std::filesystem::path& folder);

// Writes the header, leaving the file untouched when it would not change. Throws CPageSourceError.
void writePageFields(const std::filesystem::path& folder, const std::filesystem::path& header);
