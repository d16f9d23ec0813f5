/*
 * Writes and reads a document's header and judges whether the running program can open that
 * document. A name passes the same length limits in both directions, and a breach marks the stream
 * as failed instead of throwing or cutting the name. The compatibility check works on values
 * already in memory, so the header has to be restored before it is called.
 */
#include "forms/model/CPublicPart.h"
#include "platform/rw/cp1252Literal.h"

#include <string>

namespace {

const char* const kBadProgramName = "Dokumentets programnamn är felaktigt."_cp;

} // namespace

void CQsString::persist(StorableStream& stream) {
    if (stream.isStoring()) {
        zString::persist(stream);
        return;
    }
    std::int32_t n = 0;
    if (!stream.getInt32(n)) {
        return;
    }
    // The length is tested while still signed and before any byte is read, so a negative or huge
    // count can neither turn into a large size nor overrun the buffer. 29 fills it exactly; no
    // terminator is needed, as the length is passed along.
    if (n < 1 || n > maxLength) {
        stream.fail(kBadProgramName);
        return;
    }
    char bytes[maxLength];
    if (stream.getBytes(bytes, static_cast<std::size_t>(n))) {
        text_ = RWCString(bytes, static_cast<std::size_t>(n));
    }
}

CPublicPart::CPublicPart(const RWCString& programName_, std::int32_t version_,
                         std::int32_t conversionVersion_)
    : programName(programName_), version(version_), conversionVersion(conversionVersion_) {}

CPublicPart& CPublicPart::operator=(const CPublicPart& other) {
    if (this != &other) {
        programName = other.getProgramName();
        version = other.version;
        conversionVersion = other.conversionVersion;
        sameProgram = other.sameProgram;
        versionNotNewer = other.versionNotNewer;
        conversionNotNewer = other.conversionNotNewer;
        compatible = other.compatible;
        needsConversion = other.needsConversion;
    }
    return *this;
}

void CPublicPart::persist(StorableStream& stream) {
    if (stream.isStoring()) {
        // A name the reader would reject must not make a document that cannot be opened again.
        if (programName.length() < 1 ||
            programName.length() > static_cast<std::size_t>(CQsString::maxLength)) {
            stream.fail(kBadProgramName);
            return;
        }
        zString(programName).persist(stream);
        stream.putInt32(version);
        stream.putInt32(conversionVersion);
        return;
    }
    CQsString name;
    name.persist(stream);
    // A name that could not be read becomes empty rather than keeping the one held before.
    programName = stream.good() ? name.text() : RWCString();
    stream.getInt32(version);
    stream.getInt32(conversionVersion);
}

// Names are compared without regard to case. Version 5 with conversion version 2, checked against
// a program at 5 and 3, is compatible and needs conversion. The two results are independent: a
// foreign document with an older version also gets needsConversion 1, so callers must look at
// compatible first.
void CPublicPart::checkCompatibility(const CPublicPart& program) {
    const RWCString mine = toLower(getProgramName());
    const RWCString theirs = toLower(program.getProgramName());
    sameProgram = mine == theirs ? 1 : 0;
    versionNotNewer = version <= program.version ? 1 : 0;
    conversionNotNewer = conversionVersion <= program.conversionVersion ? 1 : 0;
    compatible = sameProgram && versionNotNewer && conversionNotNewer ? 1 : 0;
    needsConversion = version < program.version || conversionVersion < program.conversionVersion ? 1 : 0;

    const RWCString later =
        "Dokumentet är sparat i en senare version. Installera senare version och läs in igen"_cp;
    // Only the first obstacle is reported, in the order name, version, conversion version.
    if (!sameProgram) {
        message = "Dokumentet är inte sparat i detta program. Sparat i: "_cp + programName;
    } else if (!versionNotNewer) {
        message =
            "Kan inte konvertera från versionnummer: "_cp + RWCString(std::to_string(version)) + "\n" + later;
    } else if (conversionNotNewer) {
        message = "";
    } else {
        // A conversion version above the program's means a newer document, as a newer version does.
        message = "Kan inte konvertera från versionnummer: "_cp +
                  RWCString(std::to_string(conversionVersion)) + "\n" + later;
    }
}

// Works in either direction, since persist itself asks the stream whether it is storing.
StorableStream& readStorable(StorableStream& stream, zStorable& storable) {
    storable.persist(stream);
    return stream;
}
