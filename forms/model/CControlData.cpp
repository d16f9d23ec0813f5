/*
 * Holds one control's rectangle, type, text and settings, and moves them to and from files and
 * streams. One pair of templates fixes the order of the ten values for every kind of source and
 * target. The member functions use that pair directly and handle the bare values, while the free
 * functions wrap it in the marked form of the persistence library. What one form wrote has to be
 * read back by the same form.
 */
#include "forms/model/CControlData.h"

#include "forms/model/FieldTypes.h"
#include "forms/model/Geometry.h"

#include "platform/rw/RWPersist.h"

namespace {

// The ten values in member order; each is read only while the source stays readable.
template <class In> void readFields(In& in, CControlData& record) {
    // The zeros stand for whatever a short source does not deliver: if it ends after the type, the
    // text is empty and the last four numbers are 0.
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, enabled = 0, length = 0, showLength = 0, controlNo = 0;
    std::uint32_t type = 0;
    RWCString text;
    auto get = [&in](auto& v) {
        if (rwReadable(in)) {
            rwGet(in, v);
        }
    };
    get(x1);
    get(y1);
    get(x2);
    get(y2);
    get(type);
    get(text);
    get(enabled);
    get(length);
    get(showLength);
    get(controlNo);
    // The record is replaced as a whole, so none of its earlier values survive a short read.
    record = CControlData(x1, y1, x2, y2, type, text, enabled, length, showLength, controlNo);
}

// Order and integer widths must match readFields, since nothing in the data names a value; a
// change on one side alone shifts all that follows.
template <class Out> void writeFields(Out& out, const CControlData& r) {
    rwPut(out, r.X1);
    rwPut(out, r.Y1);
    rwPut(out, r.X2);
    rwPut(out, r.Y2);
    rwPut(out, r.Type);
    rwPut(out, r.getText());
    rwPut(out, r.Enabled);
    rwPut(out, r.Length);
    rwPut(out, r.ShowLength);
    rwPut(out, r.ControlNo);
}

// Each record of a page file is read and written by an operation of its own.
template <class In> In& readMarked(In& in, CControlData& record) {
    // The table remembers the objects of one operation. A new one for each record keeps a record
    // from being taken for a reference to an earlier one.
    RWPersistTable table;
    return rwRestoreMarked(in, record, table, [](In& i, CControlData& r) { readFields(i, r); });
}

template <class In> std::unique_ptr<CControlData> readNewMarked(In& in) {
    RWPersistTable table;
    // The restore hands back a bare pointer to a new record; the caller owns it from here on.
    return std::unique_ptr<CControlData>(
        rwRestoreNewMarked<CControlData>(in, table, [](In& i, CControlData& r) { readFields(i, r); }));
}

template <class Out> Out& writeMarked(Out& out, const CControlData& record) {
    RWPersistTable table;
    return rwSaveMarked(out, record, table, [](Out& o, const CControlData& r) { writeFields(o, r); });
}

} // namespace

CControlData::CControlData(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           std::uint32_t type, const RWCString& text, std::int32_t enabled,
                           std::int32_t length, std::int32_t showLength, std::int32_t controlNo)
    : X1(x1), Y1(y1), X2(x2), Y2(y2), Type(type), Enabled(enabled), Length(length), ShowLength(showLength),
      ControlNo(controlNo), text_(text) {}

// Both corners are scaled, not a corner and a size, so x values use only sx and y values only sy.
void CControlData::scale(float sx, float sy) {
    X1 = scaledCoordinate(X1, sx);
    X2 = scaledCoordinate(X2, sx);
    Y1 = scaledCoordinate(Y1, sy);
    Y2 = scaledCoordinate(Y2, sy);
}

void CControlData::offset(float dx, float dy) {
    X1 = offsetCoordinate(X1, dx);
    X2 = offsetCoordinate(X2, dx);
    Y1 = offsetCoordinate(Y1, dy);
    Y2 = offsetCoordinate(Y2, dy);
}

// Number 7 with type letter A, text "Namn", enabled, Length 10 and ShowLength 8 gives
// @,7,A,"Namn",1,10,8,, with the two commas at the end.
RWCString CControlData::getDefinitionLine() const {
    RWCString letters;
    const std::uint32_t code = fieldTypeCode(Type);
    for (const auto& t : kFieldTypeLetters) {
        // The type is compared as a whole code, while the options below are single bits and may
        // add several letters, in the order of their table.
        if (code == t.bit) {
            letters += t.letter;
        }
    }
    for (const auto& o : kFieldOptionLetters) {
        if (Type & o.bit) {
            letters += o.letter;
        }
    }
    RWCString line("@,");
    line += std::to_string(ControlNo);
    line += ",";
    line += letters;
    line += ",";
    // Empty text leaves out the quotation marks but not the commas, so the later values keep their
    // places.
    if (!text_.isNull()) {
        line += "\"" + text_ + "\"";
    }
    line += Enabled != 0 ? ",1," : ",0,";
    line += std::to_string(Length);
    line += ",";
    line += std::to_string(ShowLength);
    line += ",,";
    return line;
}

// Reads the ten values alone, as saveOn writes them; a record from writeControlData is read with
// readControlData.
void CControlData::restoreFrom(RWFile& file) {
    readFields(file, *this);
}

void CControlData::saveOn(RWFile& file) const {
    writeFields(file, *this);
}

void CControlData::restoreFromStream(RWvistream& stream) {
    readFields(stream, *this);
}

void CControlData::saveOnStream(RWvostream& stream) const {
    writeFields(stream, *this);
}

bool isFileReadable(const RWFile& file) {
    return rwReadable(file);
}

RWFile& readControlData(RWFile& file, CControlData& record) {
    return readMarked(file, record);
}

// For a caller without a record to fill; readControlData overwrites an existing one and returns
// the file, so that calls can be chained.
std::unique_ptr<CControlData> readNewControlData(RWFile& file) {
    return readNewMarked(file);
}

RWFile& writeControlData(RWFile& file, const CControlData& record) {
    return writeMarked(file, record);
}

RWvistream& readControlDataFromStream(RWvistream& stream, CControlData& record) {
    return readMarked(stream, record);
}

std::unique_ptr<CControlData> readNewControlDataFromStream(RWvistream& stream) {
    return readNewMarked(stream);
}

RWvostream& writeControlDataToStream(RWvostream& stream, const CControlData& record) {
    return writeMarked(stream, record);
}
