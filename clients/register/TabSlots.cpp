/*
 * Keeps the register's tabs as numbered slots in the program settings, each with a caption, a
 * number and a staff name, and adds, renames and deletes tabs there. CTabSlots maps a slot to its
 * settings, and the free functions build on it. A number of 0 marks a slot as free. The tab's
 * definition lives apart in the database, so a deletion has to deal with both places.
 */
#include "clients/register/TabSlots.h"

#include "core/FilesAndPaths.h"
#include "db/CMyADODataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

namespace {

// Numbers out of range, 0 included, become slot 1, so a caller must sort out "no slot" before it
// reads or writes.
int slotOf(int tab) {
    return tab >= 1 && tab <= CTabSlots::kSlots ? tab : 1;
}

} // namespace

// Slot 1 is the default branch. If kSlots went past the last case, the extra slots would share the
// settings of slot 1, so kSlots and the six switches have to change together.
RWCString CTabSlots::caption(int slot) {
    switch (slotOf(slot)) {
    case 2:
        return settings_.getSettingVisaTab2text();
    case 3:
        return settings_.getSettingVisaTab3text();
    case 4:
        return settings_.getSettingVisaTab4text();
    case 5:
        return settings_.getSettingVisaTab5text();
    default:
        return settings_.getSettingVisaTab1text();
    }
}

int CTabSlots::number(int slot) {
    switch (slotOf(slot)) {
    case 2:
        return settings_.getSettingVisaTab2No();
    case 3:
        return settings_.getSettingVisaTab3No();
    case 4:
        return settings_.getSettingVisaTab4No();
    case 5:
        return settings_.getSettingVisaTab5No();
    default:
        return settings_.getSettingVisaTab1No();
    }
}

RWCString CTabSlots::staff(int slot) {
    switch (slotOf(slot)) {
    case 2:
        return settings_.getSettingVisaTab2handlaggare();
    case 3:
        return settings_.getSettingVisaTab3handlaggare();
    case 4:
        return settings_.getSettingVisaTab4handlaggare();
    case 5:
        return settings_.getSettingVisaTab5handlaggare();
    default:
        return settings_.getSettingVisaTab1handlaggare();
    }
}

void CTabSlots::setCaption(int slot, const RWCString& caption) {
    switch (slotOf(slot)) {
    case 2:
        return settings_.setSettingVisaTab2text(caption);
    case 3:
        return settings_.setSettingVisaTab3text(caption);
    case 4:
        return settings_.setSettingVisaTab4text(caption);
    case 5:
        return settings_.setSettingVisaTab5text(caption);
    default:
        return settings_.setSettingVisaTab1text(caption);
    }
}

void CTabSlots::setNumber(int slot, int number) {
    switch (slotOf(slot)) {
    case 2:
        return settings_.setSettingVisaTab2No(number);
    case 3:
        return settings_.setSettingVisaTab3No(number);
    case 4:
        return settings_.setSettingVisaTab4No(number);
    case 5:
        return settings_.setSettingVisaTab5No(number);
    default:
        return settings_.setSettingVisaTab1No(number);
    }
}

void CTabSlots::setStaff(int slot, const RWCString& staff) {
    switch (slotOf(slot)) {
    case 2:
        return settings_.setSettingVisaTab2handlaggare(staff);
    case 3:
        return settings_.setSettingVisaTab3handlaggare(staff);
    case 4:
        return settings_.setSettingVisaTab4handlaggare(staff);
    case 5:
        return settings_.setSettingVisaTab5handlaggare(staff);
    default:
        return settings_.setSettingVisaTab1handlaggare(staff);
    }
}

std::vector<CKlientInfo> CTabSlots::definedTabs() {
    std::vector<CKlientInfo> tabs;
    for (int slot = 1; slot <= kSlots; ++slot) {
        CKlientInfo info{caption(slot), number(slot), staff(slot)};
        // A slot lacking one of its three parts is skipped and the later ones are still read, so a
        // position in the result need not match the slot number.
        if (!info.caption.isNull() && !info.staff.isNull() && info.number != 0) {
            tabs.push_back(std::move(info));
        }
    }
    return tabs;
}

// The number alone decides; a leftover caption or staff name does not make a slot taken. 0 can
// mean "none" because slots count from 1.
int CTabSlots::firstFreeSlot() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (number(slot) == 0) {
            return slot;
        }
    }
    return 0;
}

bool isReservedTabCaption(const RWCString& caption) {
    return caption == "Basuppgifter" || caption == "Kelmo Skatt" || caption == "Kelmo Bokslut";
}

int addTabToSlots(CProgramSettings& settings, const RWCString& name, const RWCString& staff) {
    CTabSlots slots(settings);
    const int slot = name.isNull() ? 0 : slots.firstFreeSlot();
    // Without this test an empty name or a full set of slots would send 0 to the setters, where
    // slotOf makes it slot 1 and that tab would be overwritten.
    if (slot != 0) {
        slots.setCaption(slot, name);
        slots.setNumber(slot, slot);
        slots.setStaff(slot, staff);
    }
    return slot;
}

// Changes the first slot that bears the old caption; its number and staff stay, and the database
// row is not touched here.
bool renameTabInSlots(CProgramSettings& settings, const RWCString& oldCaption, const RWCString& newCaption) {
    if (oldCaption.isNull() || newCaption.isNull()) {
        return false;
    }
    CTabSlots slots(settings);
    for (int slot = 1; slot <= CTabSlots::kSlots; ++slot) {
        if (slots.caption(slot) == oldCaption) {
            slots.setCaption(slot, newCaption);
            return true;
        }
    }
    return false;
}

// The number is resolved to a caption first, and row and slot are then both found by that caption.
// Nothing is changed until the reserved captions are ruled out and the user has answered Yes.
CTabDeletion deleteTab(CProgramSettings& settings, CMyADODataBase* database, int tabNumber) {
    CTabSlots slots(settings);
    const RWCString caption = slots.caption(tabNumber);
    if (isReservedTabCaption(caption)) {
        services().messageBox("Denna flik kan ej tas bort.", kBoxCaption, MB_OK | MB_ICONINFORMATION);
        return CTabDeletion::Refused;
    }
    if (services().messageBox("Är du säker på att du vill ta bort fliken "_cp + caption + "?", kBoxCaption,
                              MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return CTabDeletion::Cancelled;
    }
    // The definition is this user's row of the tab (the one the register reads and the tab
    // dialogs write); the slot is freed only once the row is gone, so that a failure leaves the
    // tab as it was.
    if (!caption.isNull() && database && database->deleteFlik(caption, getWindowsUserName()) == 1) {
        for (int slot = 2; slot <= CTabSlots::kSlots; ++slot) {
            if (slots.caption(slot) == caption) {
                // The staff name is left behind; with number 0 the slot is off definedTabs and
                // open to addTabToSlots, which writes a new name over it.
                slots.setCaption(slot, RWCString());
                slots.setNumber(slot, 0);
                break;
            }
        }
        return CTabDeletion::Deleted;
    }
    // An empty caption, no database and a delete result other than 1 all end here, with the slots
    // unchanged.
    services().messageBox("Gick inte att ta bort fliken " + caption + "Var god försök igen senare."_cp,
                          kBoxCaption, MB_OK | MB_ICONINFORMATION);
    return CTabDeletion::Failed;
}
