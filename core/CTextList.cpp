#include "core/CTextList.h"

#include "core/SwedishText.h"

#include <iterator>

namespace {

bool lengthLess(const RWCString& a, const RWCString& b) {
    return a.length() < b.length() || (a.length() == b.length() && stringLess(a, b));
}

} // namespace

CTextList::CTextList() : list_(std::make_unique<RWCStringDlist>()) {}

CTextList::~CTextList() {
    list_->clearAndDestroy();
}

int CTextList::append(const RWCString& text) {
    auto copy = std::make_unique<RWCString>(text);
    list_->append(copy.get());
    copy.release();
    return 1;
}

// The walk places the text after every element before it and before every element after it on a
// list built by the same order; on a list in another order it stops at the first place where one
// of the three tests holds.
template <typename Before> int CTextList::insertOrdered(const RWCString& text, Before before) {
    // A text that goes after the last, as each does when the texts come in their order (the
    // database's lists of every client), is appended without a walk through the list.
    if (const RWCString* last = list_->last(); last && !before(text, *last)) {
        list_->append(new RWCString(text));
        return 1;
    }
    std::size_t place = 0;
    for (auto it = list_->begin(); it != list_->end(); ++it, ++place) {
        const RWCString& current = **it;
        const auto next = std::next(it);
        if (next == list_->end()) {
            place += before(current, text) ? 1 : 0;
            break;
        }
        if (before(current, text) && before(text, **next)) {
            ++place;
            break;
        }
        if (before(text, **next)) {
            break;
        }
    }
    auto copy = std::make_unique<RWCString>(text);
    list_->insertAt(place, copy.get());
    copy.release();
    return 1;
}

int CTextList::insertSorted(const RWCString& text, int descending) {
    if (descending) {
        return insertOrdered(text,
                             [](const RWCString& a, const RWCString& b) { return stringGreater(a, b) != 0; });
    }
    return insertOrdered(text, [](const RWCString& a, const RWCString& b) { return stringLess(a, b) != 0; });
}

int CTextList::insertSortedByLength(const RWCString& text, int descending) {
    if (descending) {
        return insertOrdered(text, [](const RWCString& a, const RWCString& b) { return lengthLess(b, a); });
    }
    return insertOrdered(text, lengthLess);
}
