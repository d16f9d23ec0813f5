#pragma once
// The receiving side of the copy-data messages for a main window: every record is checked before the
// window sees it, and a record that does not fit is refused (answer 0) and logged, with nothing
// changed. The main window implements CCopyDataTarget and hands each message of its listener to
// receiveCopyData:
//     listener.setCopyDataHandler([this](std::uint32_t id, std::string_view record) {
//         return receiveCopyData(*this, id, record);
//     });

#include "framework/siblings/CopyDataRecords.h"

#include <cstdint>
#include <string_view>

// What a main window does with the checked messages; each answer goes back to the sender.
class CCopyDataTarget {
public:
    virtual ~CCopyDataTarget() = default;
    // COPYDATA_LOAD_CLIENT: show the client. The key is a valid person or organisation number; the
    // program key is the text the sender named, not compared here.
    virtual std::int32_t loadClient(const RWCString& clientKey, const RWCString& programKey) = 0;
    // COPYDATA_OPEN_DOCUMENT: open the document at the path.
    virtual std::int32_t openDocument(const RWCString& path) = 0;
    // COPYDATA_EXPORT_REQUEST: open, save and end, for the path of a document. Not handled unless
    // the window says so.
    virtual std::int32_t exportRequest(const RWCString& path) {
        static_cast<void>(path);
        return 0;
    }
    // Any other identifier, its record unread.
    virtual std::int32_t otherCopyData(std::uint32_t id, std::string_view record) {
        static_cast<void>(id);
        static_cast<void>(record);
        return 0;
    }
};

// Checks the record of the identifier and calls the target's operation for it; 0, after a line in
// the refusal log (zLogRefusedMessage), for a record that does not fit.
std::int32_t receiveCopyData(CCopyDataTarget& target, std::uint32_t id, std::string_view record);
