/*
 * Updates and looks up the focused field of a page and copy by walking the whole list.
 */
#include "forms/view/CFormWindowRecords.h"

void CCursorPosSlist::remember(std::int32_t pageKey, std::int32_t copyNo, std::int32_t fieldNo) {
    bool found = false;
    for (const auto& record : records_) {
        // The loop goes on after a match, since append can add several records with the same page
        // and copy.
        if (record->pageKey == pageKey && record->copyNo == copyNo) {
            record->fieldNo = fieldNo;
            found = true;
        }
    }
    if (!found) {
        records_.push_back(std::make_unique<CCursorPos>(pageKey, copyNo, fieldNo));
    }
}

std::int32_t CCursorPosSlist::recall(std::int32_t pageKey, std::int32_t copyNo) const {
    std::int32_t fieldNo = 0;
    for (const auto& record : records_) {
        if (record->pageKey == pageKey && record->copyNo == copyNo) {
            fieldNo = record->fieldNo;
        }
    }
    return fieldNo;
}
