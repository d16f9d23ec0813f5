#include "core/SettingsKeys.h"

#include "platform/win/Registry.h"

std::span<const SettingKey> settingKeys() {
    return settingkeys_detail::table;
}

const SettingKey* findSettingKey(const RWCString& key) {
    for (const SettingKey& k : settingkeys_detail::table) {
        if (win::regNameEqual(key, k.key)) {
            return &k;
        }
    }
    return nullptr;
}
