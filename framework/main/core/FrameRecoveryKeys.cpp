#include "framework/main/core/FrameRecoveryKeys.h"

#include "core/CProgramSettings.h"
#include "platform/win/Registry.h"

namespace {

const SettingKey& kCurrentFileKey = keys::kSakerhetsSystemAktuellFil;
const SettingKey& kBackupFileKey = keys::kSakerhetsSystemBackupFil;

} // namespace

CRecoveryState CRecoveryKeys::read() const {
    return {settings_.getSettingString(kCurrentFileKey), settings_.getSettingString(kBackupFileKey)};
}

bool CRecoveryKeys::write(const CRecoveryState& state) {
    const RWCString currentPath = CRegistry::stripTrailingBackslash(settings_.settingPath(kCurrentFileKey));
    const RWCString backupPath = CRegistry::stripTrailingBackslash(settings_.settingPath(kBackupFileKey));
    // A path the store cannot hold is refused before anything is written.
    if (!win::RegKey().create(currentPath) || !win::RegKey().create(backupPath)) {
        return false;
    }
    // Each key is set before the next is made: making a key may move its siblings in memory.
    auto setBoth = [currentPath, backupPath, state, between = betweenKeys](win::RegKey& tree) {
        win::RegKey* current = tree.create(currentPath);
        if (!current) {
            return false;
        }
        current->setValue("", state.currentFile.std());
        if (between) {
            between();
        }
        win::RegKey* backup = tree.create(backupPath);
        if (!backup) {
            return false;
        }
        backup->setValue("", state.backupFile.std());
        return true;
    };
    // The change owns what it uses: during the start-up's batch of settings it is written with the
    // others when the batch ends, and it is applied again there.
    return win::regUpdateGathered(settings_.root, std::move(setBoth));
}
