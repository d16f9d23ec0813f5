#include "db/CDataBase.h"

#include "core/FilesAndPaths.h"
#include "core/SwedishText.h"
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
            "Din mapp f\xF6r klienter \xE4r tomt. Ange en ny mapp i Kelmo Dovorud inst\xE4llningar.",
            "Rovanta", MB_OK | MB_ICONERROR);
        result = 0;
    }
    if (blank || !pathExists(folder)) {
        services().messageBox(
            "Din mapp f\xF6r klienter finns inte. Ange en ny mapp i Kelmo Dovorud inst\xE4llningar.",
            "Rovanta", MB_OK | MB_ICONERROR);
        return 0;
    }
    if (result == 0)
        return 0;
    changeCurrentFolder(getProgramFolder());
    try {
        closeRecordSetAndHelpers();
    } catch (const _com_error&) {
        // openDatabase below replaces what could not be closed.
    }
    if (!openDatabase(folder, "rovantak")) {
        const char* const lines[] = {
            "Kan inte f\xE5 kontakt med databasen.",
            "Har ni Win95/Win98/WinNT s\xE5 kan detta fel bero p\xE5 att ",
            "vissa komponenter saknas i Windows.",
            "Dessa komponenter kan finnas p\xE5 v\xE5ra installations CD ",
            "Alternativt kan de h\xE4mtas fr\xE5n v\xE5r hemsida ",
            "d\xE4r man laddar hem program.",
        };
        RWCString text;
        for (const char* line : lines)
            text += RWCString(text.isNull() ? "" : "\r\n") + line;
        services().messageBox(text, "Dizoro", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    if (!fileExists(getDatabasePath()))
        return 0;
    setDatabaseAvailable(1);
    return 1;
}
