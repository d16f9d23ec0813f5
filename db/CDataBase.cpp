#include "db/CDataBase.h"

#include "core/FilesAndPaths.h"
#include "core/SwedishText.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

CDataBase::CDataBase(RWCString year) : CMyADODataBase(std::move(year)) {}

CDataBase::~CDataBase() = default;

int CDataBase::checkDatabase(RWCString folder) {
    int result = 1;
    // A blank folder would otherwise become the current folder in its normal form.
    const bool blank = isBlank(folder) != 0;
    folder = blank ? RWCString() : normalizePath(folder);
    if (blank) {
        services().messageBox(
            "Din mapp för klienter är tomt. Ange en ny mapp i Kelmo Dovorud inställningar."_cp, "Rovanta",
            MB_OK | MB_ICONERROR);
        result = 0;
    }
    if (blank || !pathExists(folder)) {
        services().messageBox(
            "Din mapp för klienter finns inte. Ange en ny mapp i Kelmo Dovorud inställningar."_cp, "Rovanta",
            MB_OK | MB_ICONERROR);
        return 0;
    }
    if (result == 0) {
        return 0;
    }
    changeCurrentFolder(getProgramFolder());
    try {
        closeRecordSetAndHelpers();
    } catch (const _com_error&) {
        // openDatabase below replaces what could not be closed.
    }
    // openDatabase has told the user why the database could not be opened.
    if (!openDatabase(folder, "rovantak")) {
        return 0;
    }
    if (!fileExists(getDatabasePath())) {
        return 0;
    }
    setDatabaseAvailable(1);
    return 1;
}
