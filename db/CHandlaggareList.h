#pragma once
// The staff summary of the tax returns: for each staff member the returns at each status of the
// work and those whose SRU file is filed, in the order of the staff members' initials.

#include "platform/rw/RWCString.h"

#include <vector>

// One staff member of the summary.
class CHandlaggareListItem {
public:
    // The name is kept without leading and trailing blanks.
    CHandlaggareListItem(const RWCString& name, int notStarted, int started, int ready, int atClient,
                         int signed_, int filed, int sruFiled, int total);

    RWCString name; // initials; empty for the returns without a staff member
    int notStarted; // status 32
    int started;    // status 0
    int ready;      // status 1
    int atClient;   // status 2
    int signed_;    // status 4 (the name "signed" is taken by the language)
    int filed;      // status 8
    int sruFiled;   // returns whose SRU file is filed
    int total;      // returns counted under one of the six statuses
};

class CHandlaggareList {
public:
    int entries() const { return static_cast<int>(items_.size()); }
    // The item at a position from 1; nullptr below 1 or after the last.
    const CHandlaggareListItem* itemAt(int position) const;

    // Counts one tax return of the staff member `name` with the status code `status`, and once
    // more when its SRU file is filed. Initials that differ only in the case of A-Z are one staff
    // member, named as the first of them counted.
    void addRow(const RWCString& name, int status, bool sruFiled);

private:
    CHandlaggareListItem* find(const RWCString& name);
    CHandlaggareListItem& insert(const RWCString& name);

    std::vector<CHandlaggareListItem> items_;
};
