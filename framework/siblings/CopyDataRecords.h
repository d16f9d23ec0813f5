#pragma once
// The records of the copy-data messages between the programs of the family: the load-client record
// (a client key and the receiving program's key, 35 bytes) and the document path of the open-document
// and export messages. The writers refuse what does not fit rather than cut it; the readers check
// the length and the terminators and give the reason of a refusal.

#include "platform/rw/RWCString.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The identifiers of the messages.
inline constexpr std::uint32_t COPYDATA_OPEN_DOCUMENT = 432;
inline constexpr std::uint32_t COPYDATA_LOAD_CLIENT = 434;
inline constexpr std::uint32_t COPYDATA_EXPORT_REQUEST = 437;

// CopyDataLoadClient: the client key at offset 0 (15 bytes, terminated by a zero byte, so at most
// 14 characters) and the program key at offset 15 (20 bytes, at most 19 characters); every byte not
// covered by a text or its terminator is zero.
struct CopyDataLoadClient {
    static constexpr std::size_t size = 35;
    static constexpr std::size_t keyOffset = 0;
    static constexpr std::size_t keySize = 15;
    static constexpr std::size_t programOffset = 15;
    static constexpr std::size_t programSize = 20;

    RWCString clientKey;
    RWCString programKey;
};

// The 35 bytes of the record; none when a text is longer than its field or holds a zero byte.
std::optional<std::string> writeLoadClientRecord(const RWCString& clientKey, const RWCString& programKey);
// The record's texts. None, with the reason, when the record is not 35 bytes long, a text has no
// terminator inside its field, or the client key is no valid person or organisation number.
std::optional<CopyDataLoadClient> readLoadClientRecord(std::string_view record, RWCString& reason);

// The longest document path a message carries.
inline constexpr std::size_t kMaxDocumentPathBytes = 4096;
// A document path: exactly its bytes, without a terminator. None, with the reason, for an empty
// path, one longer than kMaxDocumentPathBytes or one holding a zero byte.
std::optional<RWCString> readDocumentPathRecord(std::string_view record, RWCString& reason);
