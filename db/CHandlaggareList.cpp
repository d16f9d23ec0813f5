#include "db/CHandlaggareList.h"

#include <algorithm>

CHandlaggareListItem::CHandlaggareListItem(const RWCString& name_, int notStarted_, int started_, int ready_,
                                           int atClient_, int signedReturns, int filed_, int sruFiled_,
                                           int total_)
    : name(name_.strip(RWCString::both)), notStarted(notStarted_), started(started_), ready(ready_),
      atClient(atClient_), signed_(signedReturns), filed(filed_), sruFiled(sruFiled_), total(total_) {}

const CHandlaggareListItem* CHandlaggareList::itemAt(int position) const {
    if (position < 1 || position > entries()) {
        return nullptr;
    }
    return &items_[static_cast<std::size_t>(position - 1)];
}

CHandlaggareListItem* CHandlaggareList::find(const RWCString& name) {
    for (CHandlaggareListItem& item : items_) {
        if (item.name.compareTo(name, RWCString::ignoreCase) == 0) {
            return &item;
        }
    }
    return nullptr;
}

// Before the first item whose name, A-Z lower-cased and compared byte by byte, is not smaller.
CHandlaggareListItem& CHandlaggareList::insert(const RWCString& name) {
    const auto at = std::find_if(items_.begin(), items_.end(), [&](const CHandlaggareListItem& item) {
        return item.name.compareTo(name, RWCString::ignoreCase) >= 0;
    });
    return *items_.insert(at, CHandlaggareListItem(name, 0, 0, 0, 0, 0, 0, 0, 0));
}

void CHandlaggareList::addRow(const RWCString& rawName, int status, bool sruFiled) {
    // A server that pads its text columns delivers padded initials; items hold them trimmed.
    const RWCString name = rawName.strip(RWCString::both);
    int CHandlaggareListItem::*counter = nullptr;
    switch (status) {
    case 32:
        counter = &CHandlaggareListItem::notStarted;
        break;
    case 0:
        counter = &CHandlaggareListItem::started;
        break;
    case 1:
        counter = &CHandlaggareListItem::ready;
        break;
    case 2:
        counter = &CHandlaggareListItem::atClient;
        break;
    case 4:
        counter = &CHandlaggareListItem::signed_;
        break;
    case 8:
        counter = &CHandlaggareListItem::filed;
        break;
    default:
        break; // 16 (annual report filed), 256 (SRU filed) and the rest count under no status
    }
    if (counter) {
        CHandlaggareListItem* item = find(name);
        if (!item) {
            item = &insert(name);
        }
        ++(item->*counter);
        ++item->total;
    }
    if (sruFiled) {
        // A return counted under no status raises no total, also when it makes the item.
        CHandlaggareListItem* item = find(name);
        if (!item) {
            item = &insert(name);
        }
        ++item->sruFiled;
    }
}
