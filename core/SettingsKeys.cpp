/*
 * Serves lookups over two constant tables: the program slots defined here and the key table built
 * in the header. Each table can be walked whole through a span or searched row by row from the
 * top, and a search without a match gives nullptr. Results point into static storage, so callers
 * may keep them and must not free them.
 */
#include "core/SettingsKeys.h"

#include "platform/win/Registry.h"

#include <string_view>

namespace {

// The rows pair name and keys by hand, and their order is what programSlots() hands out. The key
// constants are references, so a slot refers to rows of the key table and holds no copies.
constexpr ProgramSlotKeys kProgramSlots[] = {
    {"bokforing1", keys::kForvaltprogramBokforing1text, keys::kForvaltprogramBokforing1prog},
    {"bokforing2", keys::kForvaltprogramBokforing2text, keys::kForvaltprogramBokforing2prog},
    {"bokforing3", keys::kForvaltprogramBokforing3text, keys::kForvaltprogramBokforing3prog},
    {"fakturering1", keys::kForvaltprogramFakturering1text, keys::kForvaltprogramFakturering1prog},
    {"fakturering2", keys::kForvaltprogramFakturering2text, keys::kForvaltprogramFakturering2prog},
    {"lev1", keys::kForvaltprogramLev1text, keys::kForvaltprogramLev1prog},
    {"lev2", keys::kForvaltprogramLev2text, keys::kForvaltprogramLev2prog},
    {"lon1", keys::kForvaltprogramLon1text, keys::kForvaltprogramLon1prog},
    {"lon2", keys::kForvaltprogramLon2text, keys::kForvaltprogramLon2prog},
    {"bokslut1", keys::kForvaltprogramBokslut1text, keys::kForvaltprogramBokslut1prog},
    {"bokslut2", keys::kForvaltprogramBokslut2text, keys::kForvaltprogramBokslut2prog},
    {"dekl1", keys::kForvaltprogramDekl1text, keys::kForvaltprogramDekl1prog},
    {"dekl2", keys::kForvaltprogramDekl2text, keys::kForvaltprogramDekl2prog}};

} // namespace

std::span<const ProgramSlotKeys> programSlots() {
    return kProgramSlots;
}

const ProgramSlotKeys* findProgramSlot(const char* name) {
    for (const ProgramSlotKeys& slot : kProgramSlots) {
        // string_view makes == compare characters instead of pointers. The match is whole and
        // case-sensitive: "lev1" gives the sixth row, "Lev1" and "lev" give none. name must not be
        // null.
        if (std::string_view(slot.name) == name) {
            return &slot;
        }
    }
    return nullptr;
}

std::span<const SettingKey> settingKeys() {
    return settingkeys_detail::table;
}

const SettingKey* findSettingKey(const RWCString& key) {
    for (const SettingKey& k : settingkeys_detail::table) {
        // The first match wins, so a path should occur in one row only.
        if (win::regNameEqual(key, k.key)) {
            return &k;
        }
    }
    return nullptr;
}
