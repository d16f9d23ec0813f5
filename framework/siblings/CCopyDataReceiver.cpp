/*
 * Dispatches one copy-data message by its identifier; the record is parsed first, and only a
 * parsed value reaches the target. A case that breaks out of the switch leaves its reason to the
 * shared log line.
 */
#include "framework/siblings/CCopyDataReceiver.h"

#include "core/NumberText.h"

#include "platform/kit/zInterProcess.h"

std::int32_t receiveCopyData(CCopyDataTarget& target, std::uint32_t id, std::string_view record) {
    RWCString reason;
    switch (id) {
    case COPYDATA_LOAD_CLIENT:
        if (const auto load = readLoadClientRecord(record, reason)) {
            return target.loadClient(load->clientKey, load->programKey);
        }
        break;
    case COPYDATA_OPEN_DOCUMENT:
        if (const auto path = readDocumentPathRecord(record, reason)) {
            return target.openDocument(*path);
        }
        break;
    case COPYDATA_EXPORT_REQUEST:
        if (const auto path = readDocumentPathRecord(record, reason)) {
            return target.exportRequest(*path);
        }
        break;
    default:
        // Returns past the log: a 0 from here is the target's answer, not a refusal.
        return target.otherCopyData(id, record);
    }
    zLogRefusedMessage(RWCString("meddelande ") + intToString(static_cast<int>(id)) + ": " + reason);
    return 0;
}
