#pragma once
// A page source of definition lines (UTF-8), one line each:
//     # a comment            (and empty lines: skipped)
//     font SSRM10            the page font code that measures the fields and the texts after it
//     $,255,255,255          background colour, and £,caption the header: no place needed
//     100 200 900 260 @,2,X,,0,40,40,,    left top right bottom, one blank, then the line
// Fields ("@") are measured with fixed font metrics and written in the order of their tab
// positions; texts ("¤", "{") are grouped under the font they are drawn with.

#include "forms/model/DefinitionReader.h"

#include <filesystem>
#include <string>

// Throws CPageSourceError for the first line that is not accepted.
CDefinitionPage compileLineSource(const std::filesystem::path& file, const std::string& text);
