/*
 * Carries the client data of a folder of documents into the database in two passes. The first
 * lists the candidate files, has the caller's reader parse each one, drops those that cannot or
 * should not be written, asks about existing clients and gathers the rest in a list. The second
 * writes that list inside one transaction. Counts of the first pass go straight into the outcome,
 * while those of the second are held back until the store has succeeded. The summary text is then
 * built from the outcome alone.
 */
#include "yearwork/DocumentImport.h"

#include "yearwork/ImportTextLines.h"

#include "core/CRegistry.h"
#include "core/DocumentFileFilter.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "db/ClientImport.h"
#include "db/TableOps.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"
#include "platform/win/WinFiles.h"

#include <set>

namespace {

// Carries one accepted document from the reading pass to the writing pass. `cut` is filled while
// reading but told only if the client is really stored.
struct Found {
    RWCString path;
    CPrivatePart client;
    // The texts its columns hold only in part.
    std::vector<clientimport::CCutText> cut;
};

// A value changed on the way as the summary names it.
RWCString cutText(const RWCString& path, const clientimport::CCutText& cut) {
    return path.subString(path.last('/') + 1) + ": " + cut.table + "." + cut.column +
           ": texten kortades till " + intToString(static_cast<int>(cut.width)) + " tecken";
}

// The regular files of the folder that may be documents, in name order.
std::vector<RWCString> candidateFiles(const RWCString& folder) {
    std::vector<RWCString> files;
    WinFindData entry;
    const WinFindHandle search = winFindFirstFile(joinFolderAndName(folder, "*", RWCString()), entry);
    if (search == 0) {
        return files;
    }
    do {
        if (!entry.isFolder && isDocumentFileCandidate(entry.name)) {
            files.push_back(joinFolderAndName(folder, entry.name, RWCString()));
        }
    } while (winFindNextFile(search, entry));
    winFindClose(search);
    return files;
}

bool staffPasses(const RWCString& staff, const CPrivatePart& client) {
    return staff.isNull() || staff == RWCString("Alla handläggare"_cp) ||
           clientimport::staffKey(staff) == clientimport::staffKey(client.getHandlaggare());
}

// The first text of the client data that the import writes and that holds a byte the code page
// leaves undefined; the empty text when there is none. The password is not written.
RWCString undefinedByteOf(const CPrivatePart& client) {
    // The order of this list decides which text is named when several hold such a byte. A further
    // client text that the import writes belongs here too, or its bytes go unchecked.
    for (const RWCString* text :
         {&client.PersonNo, &client.Name, &client.StreetAdress, &client.ZipCode, &client.City,
          &client.TelephoneNo, &client.CustomNo, &client.Comments, &client.Kommun, &client.Forsamling,
          &client.LfkKod, &client.ExportedSRUDate, &client.Handlaggare, &client.ExtraData}) {
        if (holdsUndefinedByte(text->view())) {
            return undefinedByteText(text->view());
        }
    }
    return RWCString();
}

// These limits cap only the texts kept for the summary; the counters go on, and the summary tells
// the difference as the number left out.
constexpr std::size_t kShownNotTextFiles = 5;
constexpr std::size_t kShownChanges = 5;

} // namespace

RWCString siblingDocumentFolder(const RWCString& program, const RWCString& year,
                                const RWCString& ownDataFolder) {
    constexpr int kFirstSiblingYear = 2012;
    // Year "2011" gives ownDataFolder without a look in the settings store; "morlit" and "2014"
    // read the value under Software\ostvall\morlit2014\mappar\data.
    const RWCString folder =
        stringToInt(year) < kFirstSiblingYear
            ? ownDataFolder
            : CRegistry().readString("Software\\ostvall\\" + program + year + "\\mappar\\data");
    return isBlank(folder) ? RWCString() : normalizePath(CRegistry::stripTrailingBackslash(folder));
}

RWCString documentOverwriteQuestion(const RWCString& name, const RWCString& key) {
    const RWCString who = name + ", " + key;
    return who + " finns redan i databasen. \r\nVill ni skriva över befintlig information angående "_cp +
           who + "?";
}

CDocumentImportOutcome importDocumentsFromFolder(CMyADODataBase& database, const RWCString& folder,
                                                 const CDocumentImportChoices& choices,
                                                 const CDocumentReader& read,
                                                 const CDocumentImportQuestions& questions) {
    CDocumentImportOutcome outcome;
    std::vector<Found> chosen;
    std::vector<bool> existed;
    const bool prepared = database.runOperation("importBasuppgifter", false, [&] {
        // Grows with each accepted document. Two files for a key the database lacks therefore
        // count as one new and one existing client: the second can bring up the overwrite
        // question, and if stored it is counted as updated.
        std::set<RWCString> keys = clientimport::clientKeys(database);
        const std::vector<RWCString> files = candidateFiles(folder);
        for (const RWCString& path : files) {
            if (questions.progress) {
                // Reading takes the first half of the scale. `path` refers into `files`, so its
                // address gives the index: the third of four files shows 50 * 2 / 4 = 25 percent.
                // A copy as loop variable would break this.
                questions.progress("Läser "_cp + path.subString(path.last('/') + 1),
                                   50.0F * static_cast<float>(&path - files.data()) /
                                       static_cast<float>(files.size()));
            }
            Found found{path, CPrivatePart(), {}};
            CPublicPart header;
            if (!read(path, header, found.client)) {
                ++outcome.notDocuments;
                continue;
            }
            const RWCString key = found.client.getPersonNo();
            if (isBlank(key) || !staffPasses(choices.staff, found.client)) {
                ++outcome.passedOver;
                continue;
            }
            // Tested before the overwrite question, so that nobody is asked about a client that
            // will not be written.
            if (const RWCString bad = undefinedByteOf(found.client); !bad.isNull()) {
                if (outcome.notTextFiles.size() < kShownNotTextFiles) {
                    outcome.notTextFiles.push_back(path.subString(path.last('/') + 1) +
                                                   ": klientuppgifterna innehåller "_cp + bad);
                }
                ++outcome.notText;
                continue;
            }
            const bool exists = keys.contains(key);
            if (exists && choices.ask) {
                const int answer =
                    questions.overwrite ? questions.overwrite(found.client.getName(), key) : IDYES;
                if (answer != IDYES) {
                    ++outcome.declined;
                    // Cancelling stops the reading but is no failure: the clients accepted so far
                    // still go to the second pass. The refused document itself counts as declined.
                    if (answer == IDCANCEL) {
                        outcome.cancelled = true;
                        break;
                    }
                    continue;
                }
            }
            // Must come before the rows are filled below, so that the cut texts are measured on
            // the moved client part that will be stored.
            if (choices.newYear && questions.moveToNewYear) {
                questions.moveToNewYear(found.client);
            }
            {
                // The client's rows as the writing fills them, for the texts they cut.
                CBasinfoRec client;
                // Both rows are scratch and vanish with this block; the call is made for the list
                // it leaves in found.cut.
                CAppDataRec row;
                clientimport::fillFromDocument(found.client, client, row, choices.program,
                                               choices.newYear ? RWCString() : path, true, &found.cut);
            }
            keys.insert(key);
            // `existed` and `chosen` must grow together, since the writing pass pairs them by
            // index.
            existed.push_back(exists);
            chosen.push_back(std::move(found));
        }
        return true;
    });
    if (!prepared) {
        return outcome;
    }
    int imported = 0;
    int updated = 0;
    int changedValues = 0;
    std::vector<RWCString> changes;
    outcome.stored = database.runOperation("importBasuppgifter", false, [&] {
        CDatabaseTransaction transaction(database);
        for (std::size_t i = 0; i < chosen.size(); ++i) {
            if (questions.progress) {
                // Writing takes the second half of the scale: the second of four clients shows 50
                // + 50 * 1 / 4 = 62.5 percent.
                questions.progress("Sparar "_cp + chosen[i].client.getName(),
                                   50.0F + 50.0F * static_cast<float>(i) / static_cast<float>(chosen.size()));
            }
            const RWCString path = choices.newYear ? RWCString() : chosen[i].path;
            // A client for which this call returns false is counted as passed over and its cut
            // texts go untold; the loop goes on with the next one.
            if (database.importClientFromPrivatePart(&chosen[i].client, choices.program, choices.staff, path,
                                                     choices.newYear)) {
                ++(existed[i] ? updated : imported);
                for (const clientimport::CCutText& cut : chosen[i].cut) {
                    if (changes.size() < kShownChanges) {
                        changes.push_back(cutText(chosen[i].path, cut));
                    }
                    ++changedValues;
                }
            } else {
                ++outcome.passedOver;
            }
        }
        transaction.commit();
        return true;
    });
    // Only now are the local counts known to describe kept rows. After a failure they are dropped
    // and these fields of the outcome stay at zero.
    if (outcome.stored) {
        analyzeTables(database, {"BASINFO", "APPDATA", "SKATTEDEK", "HANDLAGGARE", "FAAB"});
        outcome.imported = imported;
        outcome.updated = updated;
        outcome.changedValues = changedValues;
        outcome.changes = std::move(changes);
    }
    return outcome;
}

RWCString documentImportSummaryText(const CDocumentImportOutcome& outcome) {
    if (!outcome.stored) {
        return "Importen avbröts. Inga klienter importerades."_cp;
    }
    // A cancelled import still lists its counts, because clients accepted before the cancelling
    // may have been stored.
    RWCString text = outcome.cancelled ? RWCString("Importen avbröts.\n"_cp) : RWCString();
    text += "Antal importerade klienter: "_cp + countText(outcome.imported) +
            "\nAntal uppdaterade klienter: "_cp + countText(outcome.updated);
    if (outcome.declined > 0) {
        text += "\nAntal befintliga klienter som inte skrevs över: "_cp + countText(outcome.declined);
    }
    if (outcome.notDocuments > 0) {
        text += "\nAntal filer som inte kunde läsas som dokument: "_cp + countText(outcome.notDocuments);
    }
    if (outcome.notText > 0) {
        text += "\nAntal dokument med tecken som inte är text: "_cp + countText(outcome.notText);
        for (const RWCString& file : outcome.notTextFiles) {
            text += "\n" + file;
        }
        // With 8 such documents and 5 names kept, the last line tells of 3 more.
        if (outcome.notText > static_cast<int>(outcome.notTextFiles.size())) {
            text += "\n... och "_cp +
                    countText(outcome.notText - static_cast<int>(outcome.notTextFiles.size())) +
                    " dokument till";
        }
    }
    if (outcome.changedValues > 0) {
        text += "\nAntal värden som ändrades vid inläsningen: "_cp + countText(outcome.changedValues);
        for (const RWCString& change : outcome.changes) {
            text += "\n" + change;
        }
        if (outcome.changedValues > static_cast<int>(outcome.changes.size())) {
            text += "\n... och "_cp +
                    countText(outcome.changedValues - static_cast<int>(outcome.changes.size())) +
                    " värden till"_cp;
        }
    }
    return text;
}
