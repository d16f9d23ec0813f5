#pragma once
// The system's settings object: a CRegistry that knows the keys of the program, of its year and of
// the maker's family of programs, the program's own file names, and one named accessor per
// settings key (generated from the table in SettingsKeys.h).

#include "core/CRegistry.h"
#include "core/SettingsKeys.h"

#include <type_traits>

class CProgramSettings : public CRegistry {
public:
    CProgramSettings();
    explicit CProgramSettings(RWCString year);
    CProgramSettings(RWCString year, RWCString documentExtension, RWCString documentTypeName,
                     RWCString displayName);

    // Key setup: initRootKeys fills the maker's, family's and program's keys, the module's names
    // and folders; initYearKeys the executable's name and path, the per-year key and the settings
    // file. A caller may change moduleTitle and call initYearKeys again for another program.
    void initKeys();
    void initRootKeys();
    void initYearKeys();

    RWCString getYearKey() const { return yearKey; }
    RWCString getSharedKey() const { return sharedKey; }
    RWCString getRegFilePath() const { return regFilePath; }

    // Settings by key (keys::kMapparData) below the per-year key or the shared key. A password key
    // written here is stored in protected form; its named getter gives it back in clear. Numbers
    // are stored as decimal text; a missing one reads 0.
    RWCString getSettingString(const SettingKey& key);
    void setSettingString(const SettingKey& key, RWCString text);
    RWCString getSharedSettingString(const SettingKey& key);
    void setSharedSettingString(const SettingKey& key, RWCString text);
    int readSettingInt(const SettingKey& key);
    void writeSettingInt(const SettingKey& key, int value);
    int readSharedSettingInt(const SettingKey& key);
    void writeSharedSettingInt(const SettingKey& key, int value);
    bool hasSetting(const SettingKey& key);
    bool hasSharedSetting(const SettingKey& key);
    void deleteSetting(const SettingKey& key);
    void deleteSharedSetting(const SettingKey& key);
    // The full path of a key below the per-year key or the shared key.
    RWCString settingPath(const SettingKey& key) const { return yearKey + key.key; }
    RWCString sharedSettingPath(const SettingKey& key) const { return sharedKey + key.key; }

    // Sibling programs and earlier years.
    // The year text under which the named program keeps its keys, not later than this year.
    RWCString findYearKey(RWCString program);
    // The sibling's executable as it registered it (its program folder and file name).
    RWCString getSiblingProgramExePath(RWCString program);
    // The executable of the tax-return, closing-of-accounts or client program of this year.
    RWCString findSiblingProgramExe(RWCString program);
    // The settings of last year's edition of this program, and the data folder they name.
    CProgramSettings makePreviousYearSettings();
    RWCString getPreviousYearDataFolder();
    void setPreviousYearDataFolder(RWCString folder);

    // Export, import and migration of the settings (SettingsExport.cpp).
    int exportRegFile();
    int importRegFile();
    int migratePreviousVersionSettings();
    int prepareRegistry();
    void registerShellVerbs();

    // The named accessors: getSetting<Name>() and setSetting<Name>(value) for each key of the
    // table that has them; int keys take and give int, all others RWCString.
    template <SettingKind K> using SettingValue = std::conditional_t<settingIsInt(K), int, RWCString>;
#define KELMO_SETTING_G(Name, key, kind)                                                                     \
    SettingValue<SettingKind::kind> getSetting##Name() {                                                     \
        return getNamed<SettingKind::kind>(keys::k##Name);                                                   \
    }
#define KELMO_SETTING_S(Name, key, kind)                                                                     \
    void setSetting##Name(SettingValue<SettingKind::kind> value) {                                           \
        setNamed<SettingKind::kind>(keys::k##Name, value);                                                   \
    }
#define KELMO_SETTING_GS(Name, key, kind) KELMO_SETTING_G(Name, key, kind) KELMO_SETTING_S(Name, key, kind)
#define KELMO_SETTING_NONE(Name, key, kind)
#define KELMO_SETTING_ACCESSORS(Name, key, kind, access) KELMO_SETTING_##access(Name, key, kind)
    KELMO_SETTINGS_KEYS(KELMO_SETTING_ACCESSORS)
#undef KELMO_SETTING_ACCESSORS
#undef KELMO_SETTING_NONE
#undef KELMO_SETTING_GS
#undef KELMO_SETTING_S
#undef KELMO_SETTING_G

    // The sixteen texts, in this order (paths keep their case; key names are lower-cased where
    // the keys are built).
    RWCString makerRootKey;
    RWCString taxProgramKey;
    RWCString firmKey;
    RWCString clientProgramKey;
    RWCString moduleTitle;
    RWCString exeName;
    RWCString programFolder;
    RWCString exePath;
    RWCString year;
    RWCString yearKey;
    RWCString sharedKey;
    RWCString regExtension;
    RWCString regFilePath;
    RWCString documentExtension;
    RWCString documentTypeName;
    RWCString displayName;

private:
    template <SettingKind K> SettingValue<K> getNamed(const SettingKey& key) {
        if constexpr (settingIsInt(K)) {
            return settingIsShared(K) ? readSharedSettingInt(key) : readSettingInt(key);
        } else {
            return getNamedText(key);
        }
    }
    template <SettingKind K> void setNamed(const SettingKey& key, const SettingValue<K>& value) {
        if constexpr (settingIsInt(K)) {
            if constexpr (settingIsShared(K)) {
                writeSharedSettingInt(key, value);
            } else {
                writeSettingInt(key, value);
            }
        } else if constexpr (settingIsShared(K)) {
            setSharedSettingString(key, value);
        } else {
            setSettingString(key, value);
        }
    }
    RWCString getNamedText(const SettingKey& key);
    // Stores a password in protected form; a value that cannot be protected is not stored.
    void writeSecret(const RWCString& path, const RWCString& secret);
    RWCString readSecret(const RWCString& path);
};
