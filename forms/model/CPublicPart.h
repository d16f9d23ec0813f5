#pragma once
// The header of every saved document: the name of the program that wrote it, its document version
// and conversion version, and the check of a stored header against the program's own.

#include "platform/kit/StorableStream.h"

#include <cstdint>

// The storable text through which a program name is read back: only a length of 1 to 29 is accepted.
class CQsString : public zString {
public:
    static constexpr std::int32_t maxLength = 29;
    using zString::zString;
    void persist(StorableStream& stream) override;
};

class CPublicPart : public zStorable {
public:
    CPublicPart(const RWCString& programName = RWCString(), std::int32_t version = 0,
                std::int32_t conversionVersion = 0);
    CPublicPart(const CPublicPart& other) { *this = other; }
    // Copies the name, both versions and the five flags; the message stays.
    CPublicPart& operator=(const CPublicPart& other);

    RWCString getProgramName() const { return programName; }
    // Stores the name, version and conversion version, or restores them (the name length-checked).
    void persist(StorableStream& stream) override;
    // Called on a header read from a document with the program's own header: fills the five flags
    // and the message ("" when the document can be read).
    void checkCompatibility(const CPublicPart& program);

    RWCString programName;
    std::int32_t version = 0;
    std::int32_t conversionVersion = 0;
    // Results of the check; 1 until a check runs, so an unchecked header counts as compatible.
    std::int32_t sameProgram = 1;
    std::int32_t versionNotNewer = 1;
    std::int32_t conversionNotNewer = 1;
    std::int32_t compatible = 1;
    std::int32_t needsConversion = 1;
    RWCString message;
};

// Persists a document part on the stream and hands the stream back for its status.
StorableStream& readStorable(StorableStream& stream, zStorable& storable);

// One field value that the version conversion carries from an old document into the new one.
struct CSaveValueRec {
    CSaveValueRec(std::int32_t first_, std::int32_t second_, double value_, const RWCString& text_,
                  std::int32_t third_, std::int32_t fourth_)
        : first(first_), second(second_), third(third_), fourth(fourth_), value(value_), text(text_) {}

    std::int32_t first;
    std::int32_t second;
    std::int32_t third;
    std::int32_t fourth;
    double value;
    RWCString text;
};
