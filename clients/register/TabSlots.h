#pragma once
// The register's tabs in the settings: five slots, each a caption (also the tab's name in
// FLIKINST), a number (the slot's own, 0 while the slot is free) and a staff setting; the tabs
// that cannot be removed; and the tab commands' work on the slots and on FLIKINST.

#include "core/CProgramSettings.h"
#include "platform/rw/RWCString.h"

#include <vector>

class CMyADODataBase;

// One defined tab: its caption, number and staff setting ("ingen" or initials).
struct CKlientInfo {
    RWCString caption;
    int number = 0;
    RWCString staff;
};

class CTabSlots {
public:
    static constexpr int kSlots = 5;

    explicit CTabSlots(CProgramSettings& settings) : settings_(settings) {}

    RWCString caption(int slot);
    int number(int slot);
    RWCString staff(int slot);
    void setCaption(int slot, const RWCString& caption);
    void setNumber(int slot, int number);
    void setStaff(int slot, const RWCString& staff);

    // The slots that hold a tab (caption and staff setting not empty, number not 0), in slot order.
    std::vector<CKlientInfo> definedTabs();
    // The first slot whose number is 0; 0 when all five are taken.
    int firstFreeSlot();

private:
    CProgramSettings& settings_;
};

// The captions that bind a program or the archived clients: they cannot be deleted or taken anew.
bool isReservedTabCaption(const RWCString& caption);

// Writes the new tab's slot: the first free one gets the name, its own number and the creator's
// staff setting. The slot's number, or 0 when no slot was free or the name is empty.
int addTabToSlots(CProgramSettings& settings, const RWCString& name, const RWCString& staff);
// The first slot with the old caption gets the new one; its number and staff setting stay. False
// when either caption is empty or no slot has the old one.
bool renameTabInSlots(CProgramSettings& settings, const RWCString& oldCaption, const RWCString& newCaption);

// Deleting the tab of slot `tabNumber`, with the user's answer to the question: refused for a
// reserved caption, cancelled, deleted (its definition of this user and its slot), or failed.
enum class CTabDeletion { Refused, Cancelled, Deleted, Failed };
CTabDeletion deleteTab(CProgramSettings& settings, CMyADODataBase* database, int tabNumber);
