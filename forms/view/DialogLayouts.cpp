/*
 * Fills in the kit's layout folder lazily: the resource id passes through unchanged, and only an
 * empty folder setting triggers the lookup.
 */
#include "forms/view/DialogLayouts.h"

#include "core/FilesAndPaths.h"
#include "platform/kit/qt/zDialogResources.h"
#include "platform/win/WinFiles.h"

void useProgramDialogLayouts() {
    zDialogResources::setFolder(winSystemPath(getProgramFolder()) + "/dialogs");
}

int withProgramLayouts(int resourceId) {
    if (zDialogResources::folder().empty()) {
        useProgramDialogLayouts();
    }
    return resourceId;
}
