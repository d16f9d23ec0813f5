#include "yearwork/DatabaseImportRun.h"

#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "db/CMyADODataBase.h"
#include "db/DatabaseFiles.h"
#include "db/DatabaseImport.h"
#include "db/JetSource.h"
#include "db/TableOps.h"
#include "platform/com/ComInit.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "yearwork/NewYear.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

constexpr char kProductBoxCaption[] = "Kelmo Dizoro";
// The steps of a whole-database import, as reported: the tables' copies, the new year's reset and
// the statistics.
constexpr int kImportSteps = 16;

RWCString inFolder(const RWCString& folder, const RWCString& name) {
    return RWCString((std::filesystem::path(folder.std()) / name.std()).string());
}

// A folder of its own for the copy of a Jet file, removed with it.
class CJetCopy {
public:
    CJetCopy() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rovantak-jet-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {
            folder_ = pattern;
        }
    }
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

// The Jet file read into its copy: through the runner, off this thread, or here without one.
jetsource::CCopyResult copyJetFile(CMyADODataBase& database, const RWCString& file, const std::string& copy,
                                   const CLongWorkRunner& runLong) {
    jetsource::CCopyOptions options;
    if (!runLong) {
        options.progress = [&](const RWCString& text, float percent) {
            database.reportProgress(percent);
            database.reportStatusText(text);
        };
        jetsource::CCopyResult result = jetsource::copyToSqlite(file.std(), copy, options);
        database.reportProgress(0);
        database.reportStatusText(RWCString());
        return result;
    }
    jetsource::CCopyResult result;
    result.outcome = jetsource::CCopyResult::Cancelled;
    runLong("Läser databasen "_cp + file,
            [&](const std::atomic<bool>& cancel, const CWorkProgress& progress) {
                CoInitialize(nullptr);
                options.run.cancel = &cancel;
                options.progress = progress;
                result = jetsource::copyToSqlite(file.std(), copy, options);
                CoUninitialize();
            });
    return result;
}

// Ends long work at its step once Avbryt was chosen.
struct CWorkCancelled {};

void sayCancelled() {
    services().messageBox("Importen avbröts. Ingenting har ändrats i databasen."_cp, kProductBoxCaption,
                          MB_OK | MB_ICONINFORMATION);
}

// The values the Jet copy changed on the way: how many, and where the first of them are.
RWCString changedValuesText(const RWCString& file, const jetsource::CCopyResult& copy) {
    RWCString text = "Vid läsningen av databasen "_cp + file + " ändrades "_cp +
                     RWCString(std::to_string(copy.changedCount)) +
                     (copy.changedCount == 1 ? " värde:"_cp : " värden:"_cp);
    for (const jetsource::CChangedValue& v : copy.changed) {
        text += "\ntabellen " + utf8ToCp1252(v.table) + ", kolumnen " + utf8ToCp1252(v.column) + ", rad " +
                RWCString(std::to_string(v.row)) +
                (v.reason == jetsource::CChangedValue::CutAtNul
                     ? ": texten efter ett NUL-tecken togs bort."_cp
                     : ": tecken som saknas i programmets teckenuppsättning blev \"?\"."_cp);
    }
    const long rest = copy.changedCount - static_cast<long>(copy.changed.size());
    if (rest > 0) {
        text += "\noch " + RWCString(std::to_string(rest)) + " till.";
    }
    return text;
}

// The whole import as one bar: its steps (a table's copy each, the new year's reset, the
// statistics after the commit) report their own 0-100 %, and each takes, as it begins, its part of
// what the ones before left, so that the bar never goes back and the time left is the whole
// work's. A step begins where the text changes or its percentage goes back. The statistics are the
// last step and take the rest.
class CWholeImportProgress {
public:
    CWholeImportProgress(CWorkProgress report, int steps) : report_(std::move(report)), steps_(steps) {}

    void operator()(const RWCString& text, float percent) {
        percent = std::clamp(percent, 0.0F, 100.0F);
        if (begun_ == 0 || text != text_ || percent < percent_) {
            from_ += share_;
            const bool last = text == kStatisticsText;
            // A step more than foreseen still gets a part of the rest, and leaves some for the
            // statistics.
            const int left = last ? 1 : std::max(steps_ - begun_, 2);
            share_ = (100.0F - from_) / static_cast<float>(left);
            ++begun_;
            text_ = text;
        }
        percent_ = percent;
        report_(text, from_ + share_ * percent / 100.0F);
    }

private:
    static inline const RWCString kStatisticsText = "Uppdaterar databasens statistik"_cp;
    CWorkProgress report_;
    int steps_;
    int begun_ = 0;
    float from_ = 0;
    float share_ = 0;
    float percent_ = 0;
    RWCString text_;
};

} // namespace

bool runStoppableWork(const CLongWorkRunner& runLong, const RWCString& title,
                      const std::function<void(const CWorkProgress& progress)>& work) {
    bool stopped = false;
    const CLongWork stoppable = [&](const std::atomic<bool>& cancel, const CWorkProgress& progress) {
        try {
            work([&](const RWCString& text, float percent) {
                if (cancel.load()) {
                    throw CWorkCancelled();
                }
                progress(text, percent);
                // Avbryt may have been chosen while the step was shown.
                if (cancel.load()) {
                    throw CWorkCancelled();
                }
            });
        } catch (const CWorkCancelled&) {
            stopped = true;
        }
    };
    if (runLong) {
        runLong(title, stoppable);
    } else {
        const std::atomic<bool> never{false};
        stoppable(never, [](const RWCString&, float) {});
    }
    return !stopped;
}

std::function<void(long done, long total)> rowsProgress(const RWCString& text,
                                                        const CWorkProgress& progress) {
    return [text, progress](long done, long total) {
        progress(text, static_cast<float>(done) * 100.0F / static_cast<float>(std::max(total, 1L)));
    };
}

RWCString databaseImportSourceFile(const RWCString& folder, bool previousYear) {
    const RWCString own =
        inFolder(folder, RWCString("db") + (previousYear ? kPreviousProgramYear : kProgramYear) + ".sqlite");
    if (fileExists(own)) {
        return own;
    }
    const RWCString jet = inFolder(folder, RWCString(previousYear ? "rv" : "db") + kProgramYear + ".mdb");
    return fileExists(jet) ? jet : RWCString();
}

RWCString databaseImportCountsText(const CDatabaseImportCounts& counts) {
    return "Antal importerade klienter: "_cp + countText(counts.clients) +
           "\nAntal importerade handläggare: "_cp + countText(counts.staff);
}

bool runDatabaseImport(CMyADODataBase& database, const CDatabaseImportChoice& choice,
                       const CLongWorkRunner& runLong, const CLongWorkRunner& runHere,
                       CDatabaseImportCounts* counts) {
    if (choice.folder.isNull()) {
        return false;
    }
    if (!pathExists(choice.folder)) {
        services().messageBox("Mappen " + choice.folder + " som du har angett för din databas finns inte."_cp,
                              kBoxCaption, MB_OK | MB_ICONWARNING);
        return false;
    }
    const RWCString file =
        choice.file.isNull() ? databaseImportSourceFile(choice.folder, choice.previousYear) : choice.file;
    if (file.isNull() || !fileExists(file)) {
        services().messageBox("Databasfil under angiven sökväg kan inte hittas! Kontrollera sökvägen"_cp,
                              kBoxCaption, MB_OK | MB_ICONWARNING);
        return false;
    }

    dbimport::CImportRequest request;
    request.sourceFile = file.std();
    request.sourceFolder = choice.folder.std();
    RWCString ownFolder = database.getDataFolder();
    if (ownFolder.isNull()) {
        ownFolder = CProgramSettings(database.getYear()).getSettingString(keys::kMapparData);
    }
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
        return answer == IDYES  ? dbimport::Answer::Yes
               : answer == IDNO ? dbimport::Answer::No
                                : dbimport::Answer::Cancel;
    };
    request.overwriteTemplate = [](const RWCString&, const RWCString&) {
        return services().messageBox("Angiven mall existerar redan i databasen. Vill du uppdatera den?",
                                     kBoxCaption, MB_YESNO | MB_ICONINFORMATION) == IDYES;
    };
    int shown = -1;
    RWCString shownText;
    request.progress = CWholeImportProgress(
        [&](const RWCString& text, float percent) {
            // The status line is repainted when the whole percentage or the phase changes.
            const int whole = static_cast<int>(std::floor(percent));
            if (whole != shown || text != shownText) {
                shown = whole;
                shownText = text;
                database.reportProgress(percent);
                database.reportStatusText(text);
            }
        },
        kImportSteps);

    CJetCopy jetCopy;
    jetsource::CCopyResult jet;
    if (jetsource::isJetFile(request.sourceFile)) {
        if (jetCopy.file().empty()) {
            services().messageBox("Databasen " + file + " kan inte läsas."_cp, kProductBoxCaption,
                                  MB_OK | MB_ICONWARNING);
            return false;
        }
        jet = copyJetFile(database, file, jetCopy.file(), runLong);
        if (jet.outcome == jetsource::CCopyResult::Cancelled) {
            sayCancelled();
            return false;
        }
        if (jet.outcome != jetsource::CCopyResult::Copied) {
            services().messageBox(jet.message, kProductBoxCaption, MB_OK | MB_ICONWARNING);
            return false;
        }
        request.sourceFile = jetCopy.file();
    }

    dbimport::CImportResult result;
    // The previous year's rows are made ready for the new year in the copy's own transaction,
    // after its rows and with the same progress, so that Avbryt there rolls the copy back too.
    std::optional<newyear::CRunResult> reset;
    if (choice.previousYear) {
        request.beforeCommit = [&](const _ConnectionPtr& target) {
            reset = newyear::resetTaxProgramDataForNewYear(
                target, rowsProgress("Uppdaterar kommunalskatter"_cp, request.progress));
        };
    }
    try {
        COwnConnection target(database);
        bool copied = true;
        if (runHere) {
            // The questions are asked before the first row is written; then the rows are copied
            // under the progress dialog, whose Avbryt rolls the copy back.
            copied =
                runStoppableWork(runHere, "Importerar databasen "_cp + file, [&](const CWorkProgress& step) {
                    request.progress = CWholeImportProgress(step, kImportSteps);
                    result = dbimport::importDatabase(target.connection(), request);
                });
        } else {
            result = dbimport::importDatabase(target.connection(), request);
        }
        database.reportProgress(0);
        database.reportStatusText(RWCString());
        if (!copied) {
            sayCancelled();
            return false;
        }
        if (result.outcome == dbimport::CImportResult::Copied && reset &&
            reset->outcome != newyear::CRunResult::Done) {
            services().messageBox(reset->message, kBoxCaption, MB_OK);
        }
    } catch (const _com_error& e) {
        database.showComError(e, "importDatabase");
        return false;
    }
    // The copy of a Jet file is the program's own: its messages name the user's file.
    if (request.sourceFile == jetCopy.file()) {
        result.message.replaceAll(RWCString(jetCopy.file()), file);
    }
    switch (result.outcome) {
    case dbimport::CImportResult::Copied: {
        // What the Jet copy and the import itself had to change or refuse, in one box.
        RWCString changes = jet.changedCount > 0 ? changedValuesText(file, jet) : RWCString();
        if (const RWCString own = dbimport::changesText(result); !own.isNull()) {
            changes = changes.isNull() ? own : changes + "\r\n\r\n" + own;
        }
        if (!changes.isNull()) {
            services().messageBox(changes, kProductBoxCaption, MB_OK | MB_ICONINFORMATION);
        }
        if (counts) {
            const auto written = [&result](const char* table) {
                const auto found = result.rows.find(table);
                return found == result.rows.end() ? 0L : found->second;
            };
            *counts = {written("BASINFO"), written("HANDLAGGARE")};
        }
        return true;
    }
    case dbimport::CImportResult::Cancelled:
        sayCancelled();
        return false;
    case dbimport::CImportResult::Refused:
    case dbimport::CImportResult::Failed:
        services().messageBox(result.message, kProductBoxCaption, MB_OK | MB_ICONWARNING);
        return false;
    }
    return false;
}

bool runServerRollOver(CMyADODataBase& database, const CLongWorkRunner& runHere) {
    try {
        {
            // Whether the roll-over may run at all is asked before the user is.
            COwnConnection db(database);
            if (!newyear::serverGrantsRollOver(db.connection())) {
                services().messageBox("Du har inte rättigheter att utföra denna funktionen!"_cp,
                                      kProductBoxCaption, MB_OK | MB_ICONWARNING);
                return false;
            }
            if (newyear::serverRolledOverTo(db.connection(), kProgramYear)) {
                services().messageBox(newyear::alreadyRolledOverText(kProgramYear), kProductBoxCaption,
                                      MB_OK | MB_ICONINFORMATION);
                return false;
            }
        }
        const RWCString question =
            "Databasen kommer nu att uppdateras.\r\nÄndringar kommer att göras i följande "
            "tabeller:\r\n1. APPDATA\r\n2. ANSTAND\r\nVill du fortsätta?"_cp;
        if (services().messageBox(question, kProductBoxCaption, MB_YESNO | MB_ICONWARNING) != IDYES) {
            return false;
        }
        // The program rows, the deferrals and the VAT kinds of the new year in one transaction.
        CDatabaseTransaction transaction(database);
        COwnConnection db(database);
        const RWCString stepText = "Uppdaterar kommunalskatter. Var god dröj..."_cp;
        database.reportStatusText(stepText);
        int shown = -1;
        newyear::CRunResult result;
        const bool done = runStoppableWork(runHere, stepText, [&](const CWorkProgress& step) {
            const auto stepRows = rowsProgress(stepText, step);
            result = newyear::rollServerToNewYear(db.connection(), kProgramYear, [&](long rows, long total) {
                const int whole = total > 0 ? static_cast<int>(rows * 100 / total) : 0;
                stepRows(rows, total);
                if (whole != shown) {
                    shown = whole;
                    database.reportProgress(static_cast<float>(whole));
                }
            });
        });
        database.reportProgress(0);
        database.reportStatusText(RWCString());
        if (!done) {
            // The transaction is rolled back as it goes out of scope.
            services().messageBox("Årsskiftet avbröts. Ingenting har ändrats i databasen."_cp,
                                  kProductBoxCaption, MB_OK | MB_ICONINFORMATION);
            return false;
        }
        if (result.outcome != newyear::CRunResult::Done) {
            services().messageBox(result.message,
                                  result.outcome == newyear::CRunResult::Failed ? kBoxCaption
                                                                                : kProductBoxCaption,
                                  MB_OK | MB_ICONWARNING);
            return false;
        }
        const long vatKinds = database.setMomsvaluesNewYear();
        if (vatKinds < 0) {
            return false;
        }
        transaction.commit();
        analyzeTables(database, {"APPDATA", "ANSTAND", "SKATTEDEK"});
        services().messageBox(newyear::rollOverSummary(kProgramYear, result, vatKinds), kProductBoxCaption,
                              MB_OK | MB_ICONINFORMATION);
        return true;
    } catch (const _com_error& e) {
        database.showComError(e, "rollAppDataToNewYear");
        return false;
    }
}
