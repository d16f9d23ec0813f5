/*
 * Runs two jobs against the program's own database, the import from another database file and the
 * server's roll-over to a new year, with the questions and messages around them. runDatabaseImport
 * picks the source file, fills a request with the user's choices and callbacks, and hands it to
 * dbimport::importDatabase. A Jet source is first turned into a temporary SQLite copy that has to
 * outlive that call. Both jobs return true only when the engine reports success; false may also
 * mean that the user declined.
 */
#include "app/commands/core/DatabaseImportRun.h"

#include "app/commands/core/NewYear.h"
#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "core/ProgramYear.h"
#include "db/CMyADODataBase.h"
#include "db/DatabaseFiles.h"
#include "db/DatabaseImport.h"
#include "db/JetSource.h"
#include "db/TableOps.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr char kProductBoxCaption[] = "Kelmo Dizoro";

RWCString inFolder(const RWCString& folder, const RWCString& name) {
    return RWCString((std::filesystem::path(folder.std()) / name.std()).string());
}

// A folder of its own for the copy of a Jet file, removed with it.
class CJetCopy {
public:
    // mkdtemp writes the final name over the X characters of its argument, hence the writable
    // local string. If it fails, folder_ stays empty, file() returns an empty string and the
    // import takes that as a failed copy.
    CJetCopy() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rovantak-jet-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            folder_ = pattern;
        }
    }
    // The error_code overload keeps remove_all from throwing on a file system error, which inside
    // a destructor would end the program.
    ~CJetCopy() {
        std::error_code error;
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_, error);
        }
    }
    CJetCopy(const CJetCopy&) = delete;
    CJetCopy& operator=(const CJetCopy&) = delete;
    std::string file() const { return folder_.empty() ? std::string() : folder_ + "/kopia.sqlite"; }

private:
    std::string folder_;
};

} // namespace

// Looks for the SQLite file first and the Jet file second; null when neither exists. The flag acts
// differently on the two names: it changes the year of the first but the prefix of the second.
// With program years 2013 and 2012, the previous year means db2012.sqlite, then rv2013.mdb; the
// current one db2013.sqlite, then db2013.mdb.
RWCString databaseImportSourceFile(const RWCString& folder, bool previousYear) {
    const RWCString own =
        inFolder(folder, RWCString("db") + (previousYear ? kPreviousProgramYear : kProgramYear) + ".sqlite");
    if (fileExists(own)) {
        return own;
    }
    const RWCString jet = inFolder(folder, RWCString(previousYear ? "rv" : "db") + kProgramYear + ".mdb");
    return fileExists(jet) ? jet : RWCString();
}

bool runDatabaseImport(CMyADODataBase& database, const CDatabaseImportChoice& choice) {
    if (choice.folder.isNull()) {
        return false;
    }
    if (!pathExists(choice.folder)) {
        services().messageBox("Mappen " + choice.folder + " som du har angett för din databas finns inte."_cp,
                              kBoxCaption, MB_OK | MB_ICONWARNING);
        return false;
    }
    const RWCString file = databaseImportSourceFile(choice.folder, choice.previousYear);
    if (file.isNull()) {
        services().messageBox("Databasfil under angiven sökväg kan inte hittas! Kontrollera sökvägen"_cp,
                              kBoxCaption, MB_OK | MB_ICONWARNING);
        return false;
    }

    dbimport::CImportRequest request;
    request.sourceFile = file.std();
    RWCString ownFolder = database.getDataFolder();
    if (ownFolder.isNull()) {
        ownFolder = CProgramSettings(database.getYear()).getSettingString(keys::kMapparData);
    }
    // The open database's full path wins. Only without one is the path put together from the data
    // folder, which itself falls back on the stored setting.
    request.ownDatabaseFile = database.getDatabasePath().isNull()
                                  ? inFolder(ownFolder, databaseFileName()).std()
                                  : database.getDatabasePath().std();
    request.previousYear = choice.previousYear;
    request.staff = choice.staff;
    request.ask = choice.ask;
    request.editionKey = RWCString(choice.previousYear ? "tax" : "zada") + kProgramYear;
    request.programYear = std::atoi(kProgramYear);
    request.overwriteClient = [](const RWCString& name, const RWCString& key) {
        const int answer = services().messageBox(
            name + ", " + key +
                " finns redan i databasen. \r\nVill ni skriva över befintlig information angående "_cp +
                name + ", " + key + "?",
            kProductBoxCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
        // Anything but Yes or No, so also a box closed without an answer, counts as Cancel.
        return answer == IDYES  ? dbimport::Answer::Yes
               : answer == IDNO ? dbimport::Answer::No
                                : dbimport::Answer::Cancel;
    };
    request.overwriteTemplate = [](const RWCString&, const RWCString&) {
        return services().messageBox("Angiven mall existerar redan i databasen. Vill du uppdatera den?",
                                     kBoxCaption, MB_YESNO | MB_ICONINFORMATION) == IDYES;
    };
    // No percentage from 0 up has the floor -1, so the first report gets through. After that, 12.3
    // followed by 12.9 with the same text gives one repaint, and 13.0 the next. The callback holds
    // these locals by reference, so the request must not be used after this function returns.
    int shown = -1;
    RWCString shownText;
    request.progress = [&](const RWCString& text, float percent) {
        // The status line is repainted when the whole percentage or the phase changes.
        const int whole = static_cast<int>(std::floor(percent));
        if (whole != shown || text != shownText) {
            shown = whole;
            shownText = text;
            database.reportProgress(percent);
            database.reportStatusText(text);
        }
    };

    // Declared outside the branch so that the temporary folder lasts until the function returns;
    // inside it, the copy would be gone before importDatabase reads it.
    CJetCopy jetCopy;
    if (jetsource::isJetFile(request.sourceFile)) {
        RWCString message;
        database.reportStatusText("Läser databasen "_cp + file + ". Var god dröj...");
        if (jetCopy.file().empty() || !jetsource::copyToSqlite(request.sourceFile, jetCopy.file(), message)) {
            database.reportStatusText(RWCString());
            services().messageBox(message.isNull() ? "Databasen " + file + " kan inte läsas."_cp : message,
                                  kProductBoxCaption, MB_OK | MB_ICONWARNING);
            return false;
        }
        request.sourceFile = jetCopy.file();
    }

    dbimport::CImportResult result;
    try {
        // Opened inside the try block, so that a _com_error from connecting, importing or
        // resetting ends in the one handler below.
        COwnConnection target(database);
        result = dbimport::importDatabase(target.connection(), request);
        // Cleared before the outcome is looked at, so that a cancelled or refused import leaves no
        // old progress behind either.
        database.reportProgress(0);
        database.reportStatusText(RWCString());
        // The reset runs only after a completed copy from the previous year. A reset that does not
        // finish is shown to the user but leaves the result as it is, so the function still
        // returns true.
        if (result.outcome == dbimport::CImportResult::Copied && choice.previousYear) {
            database.reportStatusText("Uppdaterar kommunalskatter. Var god dröj..."_cp);
            const newyear::CRunResult reset = newyear::resetTaxProgramDataForNewYear(target.connection());
            database.reportStatusText(RWCString());
            if (reset.outcome != newyear::CRunResult::Done) {
                services().messageBox(reset.message, kBoxCaption, MB_OK);
            }
        }
    } catch (const _com_error& e) {
        database.showComError(e, "importDatabase");
        return false;
    }
    switch (result.outcome) {
    case dbimport::CImportResult::Copied:
        return true;
    case dbimport::CImportResult::Cancelled:
        services().messageBox("Importen avbröts. Ingenting har ändrats i databasen."_cp, kProductBoxCaption,
                              MB_OK | MB_ICONINFORMATION);
        return false;
    case dbimport::CImportResult::Refused:
    case dbimport::CImportResult::Failed:
        services().messageBox(result.message, kProductBoxCaption, MB_OK | MB_ICONWARNING);
        return false;
    }
    return false;
}

// Checks the server's rights first, then asks the user, and only then writes, so a user without
// the rights never sees the question.
bool runServerRollOver(CMyADODataBase& database) {
    try {
        COwnConnection db(database);
        if (!newyear::serverGrantsRollOver(db.connection())) {
            services().messageBox("Du har inte rättigheter att utföra denna funktionen!"_cp,
                                  kProductBoxCaption, MB_OK | MB_ICONWARNING);
            return false;
        }
        const RWCString question =
            "Databasen kommer nu att uppdateras.\r\nÄndringar kommer att göras i följande "
            "tabeller:\r\n1. APPDATA\r\n2. ANSTAND\r\nVill du fortsätta?"_cp;
        if (services().messageBox(question, kProductBoxCaption, MB_YESNO | MB_ICONWARNING) != IDYES) {
            return false;
        }
        database.reportStatusText("Uppdaterar kommunalskatter. Var god dröj..."_cp);
        const newyear::CRunResult result = newyear::rollServerToNewYear(db.connection(), kProgramYear);
        database.reportStatusText(RWCString());
        if (result.outcome != newyear::CRunResult::Done) {
            services().messageBox(result.message,
                                  result.outcome == newyear::CRunResult::Failed ? kBoxCaption
                                                                                : kProductBoxCaption,
                                  MB_OK | MB_ICONWARNING);
            return false;
        }
        return true;
    } catch (const _com_error& e) {
        database.showComError(e, "rollAppDataToNewYear");
        return false;
    }
}
