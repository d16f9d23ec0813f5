/*
 * Keeps a pair of recovery file names in two registry keys below the year key. Reading goes
 * through the settings object; writing builds both full paths itself and sets the two values
 * inside one registry update.
 */
#include "framework/FrameRecoveryKeys.h"

#include "core/CProgramSettings.h"
#include "platform/win/Registry.h"

namespace {

constexpr const char* kCurrentFileKey = "sakerhetsSystem\\aktuellFil";
constexpr const char* kBackupFileKey = "sakerhetsSystem\\backupFil";

} // namespace

CRecoveryState CRecoveryKeys::read() const {
    return {settings_.getSettingString(kCurrentFileKey), settings_.getSettingString(kBackupFileKey)};
}

// False when either key cannot be made or when the update itself reports failure. If betweenKeys
// is set, it runs inside the update, after the current file is set and before the backup key is
// made.
bool CRecoveryKeys::write(const CRecoveryState& state) {
    const RWCString currentPath = CRegistry::stripTrailingBackslash(settings_.getYearKey() + kCurrentFileKey);
    const RWCString backupPath = CRegistry::stripTrailingBackslash(settings_.getYearKey() + kBackupFileKey);
    // Carries a failed key creation out of the lambda, so the result does not depend on the
    // update's own answer alone.
    bool valid = true;
    const bool written = win::regUpdate(settings_.root, [&](win::RegKey& tree) {
        // Each key is set before the next is made: making a key may move its siblings in memory.
        win::RegKey* current = tree.create(currentPath);
        if (!current) {
            valid = false;
            return false;
        }
        current->setValue("", state.currentFile.std());
        if (betweenKeys) {
            betweenKeys();
        }
        win::RegKey* backup = tree.create(backupPath);
        if (!backup) {
            valid = false;
            return false;
        }
        backup->setValue("", state.backupFile.std());
        return true;
    });
    return written && valid;
}
