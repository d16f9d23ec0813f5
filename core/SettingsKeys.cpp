#include "core/SettingsKeys.h"

#include "platform/win/Registry.h"

namespace {

#define KELMO_KEY_ENTRY(Name, key, kind, access) {#Name, key, SettingKind::kind, access##_G, access##_S},
constexpr bool G_G = true, G_S = false, S_G = false, S_S = true, GS_G = true, GS_S = true, NONE_G = false,
               NONE_S = false;

constexpr SettingKey table[] = {KELMO_SETTINGS_KEYS(KELMO_KEY_ENTRY)};

#undef KELMO_KEY_ENTRY

} // namespace

std::span<const SettingKey> settingKeys() {
    return table;
}

const SettingKey* findSettingKey(const RWCString& key) {
    for (const SettingKey& k : table) {
        if (win::regNameEqual(key, k.key)) {
            return &k;
        }
    }
    return nullptr;
}
