// The file database (kind 1) in the data folder: its paths, its creation from the schema when the
// folder has none, the test whether it is there, and the two maintenance operations. Every copy
// of it is made by the engine (a consistent, checked image) into a work file beside the target
// and only then renamed into place: a failure leaves the database and the old copy as they were.

#include "db/DatabaseFiles.h"

#include "core/CProgramSettings.h"
#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "core/ProgramYear.h"
#include "core/SwedishText.h"
#include "db/Schema.h"
#include "db/TableOps.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/ConnectionText.h"
#include "platform/ado/JetEngine.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/WinFiles.h"

#include <cstdio>

RWCString databaseFileName() {
    return RWCString("db") + kProgramYear + ".sqlite";
}

RWCString databaseBackupName() {
    return RWCString("db") + kProgramYear + ".bak";
}

RWCString compactionCopyName() {
    return RWCString("db") + kProgramYear + "Copied.sqlite";
}

RWCString compactionResultName() {
    return RWCString("db") + kProgramYear + "Compacted.sqlite";
}

RWCString dataFolderSettingKey(const RWCString& year) {
    return RWCString("Software\\Kelmo\\Kelmo Dizoro\\Kelmo Dizoro zere ") + year + "\\mappar\\data";
}

namespace {

RWCString fileConnectionString(const RWCString& file) {
    return RWCString("Provider='Microsoft.JET.OLEDB.4.0'") + ";" +
           " Data source = " + ado::connectionStringValue(file);
}

// A name beside `target` that nothing has yet, for the file that is to take its place.
RWCString workFileFor(const RWCString& target) {
    return makeUniqueFileName(folderOfPath(target), "." + fileTitleOfPath(target) + "-ny", "tmp");
}

void removeFile(const RWCString& path) {
    if (fileExists(path)) {
        winDeleteFile(path);
    }
}

bool replaceFile(const RWCString& from, const RWCString& to) {
    return std::rename(winSystemPath(from).c_str(), winSystemPath(to).c_str()) == 0;
}

// Creates the empty database of this year's schema at `path`, which does not exist: built in a
// work file and moved to `path` only when every table is there; nothing is left on failure.
bool createEmptyDatabase(const RWCString& path) {
    const RWCString work = workFileFor(path);
    try {
        ADOX::_CatalogPtr catalog;
        catalog.CreateInstance("ADOX.Catalog");
        catalog->Create(fileConnectionString(work));
        const _ConnectionPtr connection = catalog->GetActiveConnection();
        try {
            createSchema(connection);
            const bool complete =
                catalog->GetTables()->GetCount() == static_cast<long>(clientTables().size());
            connection->Close();
            if (!complete) {
                removeFile(work);
                return false;
            }
        } catch (const _com_error&) {
            closeQuietly(connection);
            throw;
        }
    } catch (const _com_error&) {
        removeFile(work);
        return false;
    }
    // Never over a database that another workstation made meanwhile.
    if (!winMoveFile(work, path)) {
        removeFile(work);
        return fileExists(path) != 0;
    }
    return true;
}

} // namespace

int CMyADODataBase::initDatabaseFiles(RWCString folder) {
    if (databaseKind() != 1) {
        return 1;
    }
    // A blank folder would become the current folder in its normal form.
    if (isBlank(folder)) {
        return 0;
    }
    folder = normalizePath(folder);
    if (!pathExists(folder)) {
        return 0;
    }
    dataFolder_ = getShortPath(folder);
    databasePath_ = joinPath(dataFolder_, "/" + databaseFileName());
    backupPath_ = joinPath(dataFolder_, "/" + databaseBackupName());
    if (fileExists(databasePath_)) {
        removeCompactionLeftovers();
        return 1;
    }
    return createEmptyDatabase(databasePath_) ? 1 : 0;
}

void CMyADODataBase::removeCompactionLeftovers() {
    if (databasePath_.isNull()) {
        return;
    }
    try {
        JRO::IJetEnginePtr engine;
        engine.CreateInstance("JRO.JetEngine");
        engine->RemoveLeftovers(fileConnectionString(databasePath_));
    } catch (const _com_error&) {
        // Nothing lost: the leftovers wait for the next start or compaction.
    }
}

int CMyADODataBase::databaseFileExist() {
    CRegistry registry;
    const RWCString key = dataFolderSettingKey(year_);
    if (!registry.keyExists(key)) {
        return 0;
    }
    const int kind = databaseKind();
    if (kind == 2) {
        return 1;
    }
    if (kind != 1) {
        return 0;
    }
    const RWCString folder = registry.readString(key);
    if (folder.isNull()) {
        return 0;
    }
    return fileExists(folder + "/" + databaseFileName());
}

int CMyADODataBase::copyDatabaseFile(const RWCString& source, const RWCString& target) {
    const RWCString work = workFileFor(target);
    try {
        // The engine writes a consistent image of the database and checks it against the source.
        JRO::IJetEnginePtr engine;
        engine.CreateInstance("JRO.JetEngine");
        engine->CompactDatabase(fileConnectionString(source), fileConnectionString(work));
    } catch (const _com_error&) {
        removeFile(work);
        return 0;
    }
    if (!replaceFile(work, target)) {
        removeFile(work);
        return 0;
    }
    return 1;
}

void CMyADODataBase::compactDatabase() {
    // Work files that an earlier version's compaction left behind.
    removeFile(dataFolder_ + "/" + compactionCopyName());
    removeFile(dataFolder_ + "/" + compactionResultName());
    if (databasePath_.isNull() || !fileExists(databasePath_)) {
        return;
    }
    try {
        // The engine compacts into a copy of its own, checks it and only then writes it back
        // into the same file under its lock, so the database is never missing or half written.
        JRO::IJetEnginePtr engine;
        engine.CreateInstance("JRO.JetEngine");
        engine->CompactDatabase(fileConnectionString(databasePath_));
    } catch (const _com_error& e) {
        services().messageBox(withoutSecrets(RWCString(e.Description())) +
                                  "\r\nDatabasen komprimerades inte och är oförändrad."_cp,
                              kBoxCaption, MB_OK);
    }
}

bool CMyADODataBase::repairDatabase() {
    const int kind = databaseKind();
    if (kind == 2) {
        return removeLocking();
    }
    if (kind != 1) {
        return false;
    }
    CProgramSettings settings = makeSettings();
    const RWCString folder = settings.getSettingMapparData();
    const RWCString repairFolder = makeUniqueFileName(folder, "Backup " + todayDashed() + " db", "bak");
    if (!createFolderPath(repairFolder)) {
        services().messageBox("Gick inte att reparera. Du måste ha rättigheter att skapa mappar i din "_cp
                              "databasmapp för denna funktion"_cp,
                              "rovantak", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const RWCString database = databasePath_.isNull() ? folder + "/" + databaseFileName() : databasePath_;
    const bool copied = copyDatabaseFile(database, joinPath(repairFolder, "/" + databaseFileName())) != 0;
    if (!copied) {
        services().messageBox("Databasen kunde inte kopieras till " + repairFolder +
                                  ". Databasen är oförändrad."_cp,
                              "rovantak", MB_OK | MB_ICONINFORMATION);
    }
    return removeLocking() && copied;
}
