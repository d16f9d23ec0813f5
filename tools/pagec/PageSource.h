#pragma once
// The page sources kept with the program, one file per page key: "<page key>.page" in the text form
// of the definition writer (UTF-8, quotes inside texts doubled), or "<page key>.lines" of definition
// lines (LineSource.h). Each compiles into the page's control and graphics files.

#include "forms/model/DefinitionReader.h"

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>

// The page without picture that every source describes: A4 in 1/240 inch.
inline constexpr std::int32_t kPageWidth = 1984;
inline constexpr std::int32_t kPageHeight = 2806;

// A source that cannot be compiled; the text names the file and line: "<file>:<line>: <what>".
class CPageSourceError : public std::runtime_error {
public:
    CPageSourceError(const std::filesystem::path& file, int line, const RWCString& message);
    // The whole text, in CP1252.
    const RWCString& text() const { return text_; }

private:
    RWCString text_;
};

struct CPageSource {
    std::filesystem::path file;
    std::int32_t pageKey = 0;
    // The records and items in the order of their page files.
    CDefinitionPage page;
};

// The page key a source is named after: its name without extension, in decimal without leading zeros.
std::int32_t pageKeyOfSource(const std::filesystem::path& file);

// Reads and checks a source of either kind. A ".page" source must be written exactly as the writer
// writes it back, so that its text form is its source line for line; every field must have a control
// number from 0 to 999 that no other field of the page has and lie on the page, and so must every
// drawn item. Throws CPageSourceError.
CPageSource readPageSource(const std::filesystem::path& file);

// What is wrong with one record or item, or nothing.
std::optional<RWCString> controlOutsidePage(const CControlData& record);
std::optional<RWCString> graphicOutsidePage(const CGraphicItem& item);

// The page's text form as a source: its graphic blocks, then its control blocks, in file order.
std::string pageSourceText(const CDefinitionPage& page);
