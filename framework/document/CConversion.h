#pragma once
// The rules that carry the fields of a document of an older version over to the current form
// layout: read from the program folder's conversion file of the document's version (a ".cnv" file
// on the storable stream: one CConversionInfo record, then a list of Ci records), and asked, for an
// old field id, which new field id or ids the value goes to, and with which kind of conversion.

#include "platform/kit/zEvH.h"
#include "platform/rw/RWCString.h"

#include <cstdint>
#include <memory>
#include <vector>

// The header record of a conversion file. Only the flag is used: 0 keeps the id of a field without a
// rule, any other value drops such a field and makes the conversion one to a new income year.
struct CConversionInfo {
    std::int32_t flag = 0;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
    RWCString text1;
    RWCString text2;
    RWCString text3;
};

// One rule: a field id of the old layout, the field id it goes to, and the kind of conversion
// (0 copy, 1 add, 2 subtract, 4 one year later, 8 full century).
struct Ci {
    std::int32_t oldId = 0;
    std::int32_t newId = 0;
    std::int32_t kind = 0;
};

class CConversion : public zEvH {
public:
    // The largest rule count a file may announce; a file that announces more is broken.
    static constexpr std::int32_t maxRules = 1000000;

    // Chooses the file for the document's version (from an empty path: the program folder's
    // "<from version>.cnv") and loads it.
    CConversion(std::int32_t fromVersion, std::int32_t toVersion, const RWCString& path);
    ~CConversion() override;

    // Whether the conversion file was chosen and read whole; false after the message of a missing or
    // broken file.
    bool isLoaded() const { return loaded_; }
    // True when both versions are non-zero and from is below to, or either is 0; when a file was
    // chosen, only once its rules were read.
    bool needsConversion() const;
    // The n-th rule (from 0) for the id: with flag 0 an id without rules maps once to itself. False
    // when there is no n-th mapping; id and kind are then those of the start value.
    bool mapId(std::int32_t& id, std::int32_t& kind, std::int32_t n) const;
    // The same, by the name the engine's conversion uses.
    bool mapField(std::int32_t& id, std::int32_t& kind, std::int32_t n) const { return mapId(id, kind, n); }
    bool isYearChange() const { return info_ && info_->flag != 0; }
    const CConversionInfo* info() const { return info_.get(); }
    const std::vector<Ci>* rules() const { return rules_.get(); }

    // The members of the original record.
    RWCString file;
    std::int32_t fromVersion;
    std::int32_t toVersion;
    mutable std::int32_t mappedId = 0;
    mutable std::int32_t mappedKind = 0;

private:
    void chooseFile(const RWCString& path);
    bool load();

    std::unique_ptr<CConversionInfo> info_;
    std::unique_ptr<std::vector<Ci>> rules_;
    bool loaded_ = false;
};
