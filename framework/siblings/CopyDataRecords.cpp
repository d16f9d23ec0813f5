/*
 * Turns the texts of copy-data messages into bytes and back. The load-client record has two fixed,
 * zero-terminated fields, which writer and reader place by the same offsets; a document path is
 * the whole record. The writer checks only that texts fit, while the reader also checks the client
 * key.
 */
#include "framework/siblings/CopyDataRecords.h"

#include "core/NumberText.h"
#include "core/PersonalNo.h"

#include "platform/rw/cp1252Literal.h"

namespace {

// The strict comparison keeps a byte for the terminator: 14 characters fit the 15-byte key field,
// 15 do not. An inner zero byte would make the reader end the text early.
bool fits(const RWCString& text, std::size_t field) {
    return text.length() < field && text.view().find('\0') == std::string_view::npos;
}

// The text of a field up to its terminator; none when the field holds no terminator.
std::optional<RWCString> fieldText(std::string_view field) {
    const std::size_t end = field.find('\0');
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    return RWCString(field.substr(0, end));
}

} // namespace

std::optional<std::string> writeLoadClientRecord(const RWCString& clientKey, const RWCString& programKey) {
    using R = CopyDataLoadClient;
    if (!fits(clientKey, R::keySize) || !fits(programKey, R::programSize)) {
        return std::nullopt;
    }
    // Starting from zeros supplies both terminators and the padding; each replace swaps equal
    // lengths, so the record stays 35 bytes.
    std::string record(R::size, '\0');
    record.replace(R::keyOffset, clientKey.length(), clientKey.view());
    record.replace(R::programOffset, programKey.length(), programKey.view());
    return record;
}

std::optional<CopyDataLoadClient> readLoadClientRecord(std::string_view record, RWCString& reason) {
    using R = CopyDataLoadClient;
    // Comes first because the fields are cut at fixed offsets, which are only sure to exist in a
    // record of full length.
    if (record.size() != R::size) {
        reason = RWCString("klientposten har fel längd ("_cp) + intToString(static_cast<int>(record.size())) +
                 " byte i stället för 35)"_cp;
        return std::nullopt;
    }
    const std::optional<RWCString> key = fieldText(record.substr(R::keyOffset, R::keySize));
    const std::optional<RWCString> program = fieldText(record.substr(R::programOffset, R::programSize));
    if (!key || !program) {
        reason = "klientpostens text saknar avslutning"_cp;
        return std::nullopt;
    }
    if (!isValidPersonalNo(*key)) {
        // The key itself is not logged: it is a person's number, or whatever a faulty sender wrote.
        reason = "klientpostens nyckel är inget giltigt person- eller organisationsnummer"_cp;
        return std::nullopt;
    }
    return CopyDataLoadClient{*key, *program};
}

std::optional<RWCString> readDocumentPathRecord(std::string_view record, RWCString& reason) {
    if (record.empty() || record.size() > kMaxDocumentPathBytes) {
        reason = RWCString("dokumentets sökväg har fel längd ("_cp) +
                 intToString(static_cast<int>(record.size())) + " byte)";
        return std::nullopt;
    }
    if (record.find('\0') != std::string_view::npos) {
        reason = "dokumentets sökväg innehåller en nollbyte"_cp;
        return std::nullopt;
    }
    return RWCString(record);
}
