#pragma once
// The system's owning list of texts: database readers fill it with column values, dialogs walk it
// to fill choice lists. Texts keep insertion order or one of two sorted orders, chosen per insert.

#include "platform/rw/RWCString.h"
#include "platform/rw/RWCStringList.h"

#include <memory>

class CTextList {
public:
    CTextList();
    // Deletes every text it holds.
    ~CTextList();
    CTextList(const CTextList&) = delete;
    CTextList& operator=(const CTextList&) = delete;

    // Each adding operation stores a copy of its text and returns 1; equal texts may repeat.
    int append(const RWCString& text);
    // Exact byte order (unsigned bytes, case-sensitive, a prefix first; not the Swedish collation),
    // ascending when descending is 0.
    int insertSorted(const RWCString& text, int descending);
    // Shorter texts first, equal lengths in byte order: numeric order for plain decimal numbers.
    int insertSortedByLength(const RWCString& text, int descending);

    // The held list, walked from the first text to the last with RWCStringDlistIterator or a
    // range-for; callers do not change its texts.
    RWCStringDlist& list() { return *list_; }
    const RWCStringDlist& list() const { return *list_; }

private:
    template <typename Before> int insertOrdered(const RWCString& text, Before before);

    std::unique_ptr<RWCStringDlist> list_;
};
