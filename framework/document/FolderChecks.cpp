// The checks of a folder the user chose for one of the folder settings: the program's own folder is
// refused, a missing folder reported; the storing twins keep a good folder in its setting.

#include "framework/document/CSaveRetrieveEngine.h"

#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "core/SwedishText.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"
#include "platform/win/WinFiles.h"

// One routine serves all six public calls, which differ only in the kind of folder and in whether
// a good folder is stored. It normalizes the path, refuses the program folder, accepts an existing
// folder and reports a missing one, in that order. The answer is 1 only for an accepted folder,
// and each refusal has shown its message before 0 is returned. The key is read only for ByKey, so
// the other kinds pass none.
int CSaveRetrieveEngine::folderCheck(FolderKind kind, const SettingKey* key, const RWCString& folder,
                                     bool store) {
    const RWCString normal = normalizePath(folder);
    const bool exists = pathExists(normal) != 0;
    const RWCString programFolder = getProgramFolder();
    // Names are compared without regard to case, which works for a folder that does not exist too.
    // winSameFile then catches another path to the same folder, but is asked only when the path
    // exists. An empty path is never taken for the program folder.
    const bool isProgramFolder =
        !normal.isNull() && (toLowerSwedish(normal) == toLowerSwedish(programFolder) ||
                             (exists && winSameFile(normal, programFolder)));
    const RWCString named = "Mappen "_cp + normal + " som du har angett";
    if (isProgramFolder) {
        // Refused, and so not accepted: the caller must not take the folder as chosen.
        switch (kind) {
        case FolderKind::ByKey:
            message(named + " får inte vara detsamma som program mappen."_cp, MB_OK | MB_ICONWARNING);
            break;
        case FolderKind::Data:
            message(named + " för dina "_cp + getText(0) + "  får inte vara detsamma som program mappen."_cp,
                    MB_OK | MB_ICONWARNING);
            break;
        case FolderKind::Sie:
            message(named + " för dina SIE filer får inte vara detsamma som program mappen."_cp,
                    MB_OK | MB_ICONWARNING);
            break;
        }
        return 0;
    }
    // Reached only when the program folder is ruled out, so that folder can never be stored. A
    // mere check gives the same 1 but writes nothing.
    if (exists) {
        if (store && settings_) {
            switch (kind) {
            case FolderKind::ByKey:
                settings_->setSettingString(*key, normal);
                break;
            case FolderKind::Data:
                settings_->setSettingMapparData(normal);
                break;
            case FolderKind::Sie:
                settings_->setSettingMapparSie(normal);
                break;
            }
        }
        return 1;
    }
    // Only a missing folder comes this far; it is neither created nor stored, and the earlier
    // setting stays.
    switch (kind) {
    case FolderKind::ByKey:
        message(named + " finns inte.", MB_OK | MB_ICONWARNING);
        break;
    case FolderKind::Data:
        message(named + " för dina "_cp + getText(0) + " finns inte.", MB_OK | MB_ICONWARNING);
        break;
    case FolderKind::Sie:
        message(named + " för dina SIE filer finns inte."_cp, MB_OK | MB_ICONWARNING);
        break;
    }
    return 0;
}

int CSaveRetrieveEngine::storeFolderSetting(const SettingKey& key, const RWCString& folder) {
    return folderCheck(FolderKind::ByKey, &key, folder, true);
}
// The check twins show the same messages as the storing ones; they differ only in leaving the
// settings alone.
int CSaveRetrieveEngine::checkFolderSetting(const SettingKey& key, const RWCString& folder) {
    return folderCheck(FolderKind::ByKey, &key, folder, false);
}
// Data and SIE folders have setters of their own in the settings, hence no key.
int CSaveRetrieveEngine::storeDataFolder(const RWCString& folder) {
    return folderCheck(FolderKind::Data, nullptr, folder, true);
}
int CSaveRetrieveEngine::checkDataFolder(const RWCString& folder) {
    return folderCheck(FolderKind::Data, nullptr, folder, false);
}
int CSaveRetrieveEngine::storeSieFolder(const RWCString& folder) {
    return folderCheck(FolderKind::Sie, nullptr, folder, true);
}
int CSaveRetrieveEngine::checkSieFolder(const RWCString& folder) {
    return folderCheck(FolderKind::Sie, nullptr, folder, false);
}
