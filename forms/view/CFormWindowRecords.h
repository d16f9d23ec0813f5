#pragma once
// Two small records a form window keeps: the field that had the focus on a page and copy
// (CCursorPos, in a list the window owns, never written to a document) and one label of a tab row
// (CTabLabel).

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <list>
#include <memory>

class CCursorPos {
public:
    CCursorPos(std::int32_t page, std::int32_t copy, std::int32_t field)
        : pageKey(page), copyNo(copy), fieldNo(field) {}
    virtual ~CCursorPos() = default;

    std::int32_t pageKey;
    std::int32_t copyNo;
    // 0: no field had the focus.
    std::int32_t fieldNo;
};

// The focus memory of a form window, in the order the records were made.
class CCursorPosSlist {
public:
    // Leaving a page: every record of the page and copy takes the field; a new record is made
    // when none matches.
    void remember(std::int32_t pageKey, std::int32_t copyNo, std::int32_t fieldNo);
    // Showing a page: the field of the last record of the page and copy; 0 when none matches.
    std::int32_t recall(std::int32_t pageKey, std::int32_t copyNo) const;

    std::size_t entries() const { return records_.size(); }
    bool isEmpty() const { return records_.empty(); }
    const std::list<std::unique_ptr<CCursorPos>>& records() const { return records_; }
    void append(std::unique_ptr<CCursorPos> record) { records_.push_back(std::move(record)); }
    void clear() { records_.clear(); }

private:
    std::list<std::unique_ptr<CCursorPos>> records_;
};

// One label of a form window's tab rows: its text, the page, copy, form or serie number it stands
// for, and a value (0 when the window makes the label).
struct CTabLabel {
    CTabLabel(const RWCString& labelText, std::int32_t labelNumber, std::int32_t labelValue = 0)
        : text(labelText), number(labelNumber), value(labelValue) {}

    RWCString text;
    std::int32_t number;
    std::int32_t value;
};
using TabLabel = CTabLabel;
