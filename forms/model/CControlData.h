#pragma once
// One control-definition record of a page's control file (.ctl): a field's rectangle in page units,
// its type word, default text, enabled flag, lengths and control number.

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <memory>

class RWFile;
class RWvistream;
class RWvostream;

class CControlData {
public:
    // The default record the readers fill: enabled 1, everything else 0 or "".
    CControlData() = default;
    CControlData(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint32_t type,
                 const RWCString& text, std::int32_t enabled, std::int32_t length, std::int32_t showLength,
                 std::int32_t controlNo);

    std::int32_t X1 = 0;
    std::int32_t Y1 = 0;
    std::int32_t X2 = 0;
    std::int32_t Y2 = 0;
    std::uint32_t Type = 0;
    std::int32_t Enabled = 1;
    std::int32_t Length = 0;
    std::int32_t ShowLength = 0;
    std::int32_t ControlNo = 0;

    RWCString getText() const { return text_; }
    const RWCString& text() const { return text_; }
    void setText(const RWCString& text) { text_ = text; }

    // Multiplies every coordinate that is not 0 (x by sx, y by sy), truncating towards zero.
    void scale(float sx, float sy);
    // Moves every coordinate, zero ones too, truncating towards zero.
    void offset(float dx, float dy);
    // The one-line definition text, such as @,12,X,,1,10,8,, for an enabled text field.
    RWCString getDefinitionLine() const;

    // Reads the ten values of one record (everything after its marker) while the file stays readable;
    // the record is then rebuilt from what was read.
    void restoreFrom(RWFile& file);
    // Writes the ten values (without the marker).
    void saveOn(RWFile& file) const;
    // The same on the persistence layer's virtual streams.
    void restoreFromStream(RWvistream& stream);
    void saveOnStream(RWvostream& stream) const;

    friend bool operator==(const CControlData&, const CControlData&) = default;

private:
    RWCString text_;
};

// True when the file is open and neither at its end nor in error.
bool isFileReadable(const RWFile& file);
// Reads one marked record into `record`. A marker other than 0x3A, or a reference that does not name
// this record, throws the persistence layer's RWInternalErr.
RWFile& readControlData(RWFile& file, CControlData& record);
// Reads one marked record into a new record owned by the caller.
std::unique_ptr<CControlData> readNewControlData(RWFile& file);
// Writes the marker 0x3A and the record.
RWFile& writeControlData(RWFile& file, const CControlData& record);
RWvistream& readControlDataFromStream(RWvistream& stream, CControlData& record);
std::unique_ptr<CControlData> readNewControlDataFromStream(RWvistream& stream);
RWvostream& writeControlDataToStream(RWvostream& stream, const CControlData& record);
