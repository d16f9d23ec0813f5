#pragma once
// The conversion rules kept with the program, one source per document version:
// "<version>.rules" (UTF-8), compiled into the program folder's "<version>.cnv" on the storable
// stream. A source holds, one a line (empty lines and lines starting with '#' are skipped):
//     flag 1                        0: fields without rule keep their ids; else a new income year
//     values 0 0 0                  the three further integers of the file's header
//     texts "a" "" "c"              its three texts (a quote inside a text is doubled)
//     rule 180000300 180000300 0    old field id, new field id, kind (0, 1, 2, 4 or 8)
// flag, values and texts at most once each, before the first rule; every field id a form number
// times 1,000,000 plus a page times 1,000 plus a field number.

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// A source that cannot be compiled: "<file>:<line>: <what>", in CP1252.
class CConversionSourceError : public std::runtime_error {
public:
    CConversionSourceError(const std::filesystem::path& file, int line, const RWCString& message);
    const RWCString& text() const { return text_; }

private:
    RWCString text_;
};

struct CConversionRule {
    std::int32_t oldId = 0;
    std::int32_t newId = 0;
    std::int32_t kind = 0;
};

struct CConversionSource {
    std::int32_t version = 0;
    std::int32_t flag = 0;
    std::int32_t values[3] = {0, 0, 0};
    RWCString texts[3];
    std::vector<CConversionRule> rules;
};

// Reads a source from its text; the file names it in errors and gives the version its name holds.
CConversionSource parseConversionSource(const std::filesystem::path& file, const std::string& text);
CConversionSource readConversionSource(const std::filesystem::path& file);

// The .cnv file: the header record, the rule count and one new "Ci" object per rule.
std::string conversionFileBytes(const CConversionSource& source);
// Writes "<version>.cnv" into the folder; throws std::runtime_error when it cannot.
void writeConversionFile(const CConversionSource& source, const std::filesystem::path& folder);
