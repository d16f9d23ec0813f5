/*
 * Reads and writes a document as three records on one storable stream, in the order header, client
 * part, forms, and keeps the state of the open document in step with the file. Opening runs
 * checkCanOpen, the owner's closeDocument, then readDocumentFile, which converts documents that
 * need it. Saving goes through CDocumentFileWriter, whose commit puts the finished file under its
 * name. The current path, the lock, the read-only mark and the modified flag belong together: the
 * asCurrent argument decides whether a read or a save touches them. The owner's operations are
 * optional and are tested before they are called.
 */
#include "framework/document/CSaveRetrieveEngine.h"

#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "db/CDataBase.h"
#include "forms/model/CFieldItem.h"
#include "forms/model/FieldTypes.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"
#include "platform/win/WinFiles.h"

#include <cerrno>
#include <filesystem>

namespace {

// The texts of the engine's messages by index (the owner's text operation gives them).
enum : int { kTextNoDocument = 2, kTextSaveFailed = 3, kTextSaveChanges = 5, kTextAlreadyOpen = 6 };

// The trailing space is there for checkCanOpen, which joins a question to this text; where the
// text stands alone, strip() removes it.
const char* const kLockedByOther =
    "Dokumentet är låst av en annan användare eller så är dokumentet skrivskyddat. "_cp;
const char* const kSavedButNotLocked =
    "Dokumentet är sparat men kunde inte låsas, så ett annat program kan öppna det samtidigt. Det är "
    "nu öppet skrivskyddat; spara det med Spara som för att fortsätta arbeta i det."_cp;

// Whether two folder texts name one folder: the same file, or texts equal but for case.
bool sameFolder(const RWCString& a, const RWCString& b) {
    // An empty text names no folder. Without settings the data folder is empty, so
    // openDocumentFile then takes every document as lying outside it.
    if (a.isNull() || b.isNull()) {
        return false;
    }
    return winSameFile(a, b) || toLowerSwedish(normalizePath(a)) == toLowerSwedish(normalizePath(b));
}

// The year of a version number (201312102 -> 2013); versions before the year-coded ones count as 1900.
std::int32_t yearOfVersion(std::int32_t version) {
    // The division drops the last five digits. 199912102 gives 1999 and 1500 gives 0, and both
    // become 1900, so two such old versions count as the same year.
    const std::int32_t year = version / 100000;
    return year < 2000 ? 1900 : year;
}

// Whether an error of a save says that the file system takes no file of that name.
bool refusedName(int error) {
    // These are the errors the user can cure with another name; saveDocumentFile gives them texts
    // of their own and all other errors the general one.
    return error == ENAMETOOLONG || error == EILSEQ || error == EINVAL;
}

// "a/b.x" gives "b.x", a text without a slash is returned whole, and a path that ends in a slash
// gives an empty text.
RWCString lastPartOf(const RWCString& path) {
    const std::string& text = path.std();
    return RWCString(text.substr(text.rfind('/') == std::string::npos ? 0 : text.rfind('/') + 1));
}

std::filesystem::path systemPath(const RWCString& path) {
    return std::filesystem::path(winSystemPath(path));
}

} // namespace

// The settings may be null. The header, client part and form collection must be set before a
// document is read or saved, since saveDocument dereferences all three and readAndConvertDocument
// the header; only writeBackup tests them.
CSaveRetrieveEngine::CSaveRetrieveEngine(int& modifiedFlag, RWCString captionText, RWCString incomeYear,
                                         RWCString documentExtension, RWCString& currentPath,
                                         RWCString& pendingName, RWCString& backupPath,
                                         CPrivatePart* clientPart, CPublicPart* ownHeader,
                                         CFormCollection* formCollection, CProgramSettings* settings)
    : modifiedFlag_(modifiedFlag), captionText_(std::move(captionText)), incomeYear_(std::move(incomeYear)),
      documentExtension_(std::move(documentExtension)), currentPath_(currentPath), pendingName_(pendingName),
      backupPath_(backupPath), clientPart_(clientPart), ownHeader_(ownHeader),
      formCollection_(formCollection), settings_(settings) {
    // This entry is filled in by the engine itself. Assigning a whole new set of operations later
    // would replace it too.
    ownerOperations.notifyFieldChanged = &CSaveRetrieveEngine::deliverFieldChanged;
}

CSaveRetrieveEngine::~CSaveRetrieveEngine() = default;

// Without the owner's text operation the message box still appears, with an empty text.
RWCString CSaveRetrieveEngine::getText(int index) const {
    return ownerOperations.getText ? ownerOperations.getText(index) : RWCString();
}

// Returns the user's answer, which checkCanOpen and querySaveChanges act on.
int CSaveRetrieveEngine::message(const RWCString& text, unsigned style) const {
    return services().messageBox(text, captionText_, style);
}

// There is no nesting: a caller that sets kCursorWait must set kCursorArrow itself on its way out.
void CSaveRetrieveEngine::cursor(int id) const {
    if (ownerOperations.setCursor) {
        ownerOperations.setCursor(id);
    }
}

void CSaveRetrieveEngine::status(const RWCString& text) const {
    if (ownerOperations.setStatusText) {
        ownerOperations.setStatusText(text);
    }
}

// The four hooks here do nothing and answer 1, the value the other methods use for success.
int CSaveRetrieveEngine::extensionHook1(const RWCString&, int, int, int) {
    return 1;
}
int CSaveRetrieveEngine::startupOpenHook(const RWCString&) {
    return 1;
}
int CSaveRetrieveEngine::extensionHook2(const RWCString&, const RWCString&, const RWCString&) {
    return 1;
}
int CSaveRetrieveEngine::extensionHook3(const RWCString&, const RWCString&, int, int, int) {
    return 1;
}

// Leaves currentPath_ alone: a caller that gives up the document must also change the path, or
// saveDocument would write to a file that is no longer held.
void CSaveRetrieveEngine::unlockCurrentDocument() {
    currentLock_.release();
    readOnly_ = false;
}

// Only the year counts: 201312102 against a program version of 201412101 is another year, against
// 201312200 it is not.
bool CSaveRetrieveEngine::isOtherYear(std::int32_t documentVersion) const {
    return yearOfVersion(documentVersion) != yearOfVersion(programVersion);
}

// Reading.

int CSaveRetrieveEngine::readDocumentFile(const RWCString& path, CPublicPart& header, CPrivatePart& client,
                                          CFormCollection& forms, int asCurrent) {
    // Kept so that a failed read can give the path back and lock that file again.
    const RWCString remembered = currentPath_;
    cursor(kCursorWait);
    status("Inläsning pågår..."_cp);
    int result = 0;
    // Cleared before each read, since a mark left from an earlier one would suppress the failure
    // message below.
    conversionReported_ = false;
    RWCString failure;
    if (fileExists(path)) {
        // The path changes before the reading, so convertDocument and the clientPartLoaded
        // operation already run with the new path in currentPath_.
        if (asCurrent) {
            unlockCurrentDocument();
            currentPath_ = path;
        }
        StorableStream in(systemPath(path), StorableStream::restoring);
        result = readAndConvertDocument(in, header, client, forms, asCurrent);
        // Copied out because the stream ends with this block, while the message comes after the
        // cursor and status text are reset.
        failure = in.failureText();
        in.close();
    }
    if (asCurrent) {
        if (result) {
            // A document that another program holds stays that program's: it is open for reading, as
            // is one on a file system mounted read-only.
            readOnly_ = !currentLock_.lock(path) || winOnReadOnlyFileSystem(path);
            if (settings_) {
                settings_->setSettingSakerhetsSystemAktuellFil(path);
            }
            if (ownerOperations.updateTitle) {
                ownerOperations.updateTitle();
            }
        } else {
            currentPath_ = remembered;
            if (!remembered.isNull()) {
                currentLock_.lock(remembered);
            } else {
                // Nothing of a document that could not be read is left in the emptied document.
                client = CPrivatePart();
                forms.clear();
            }
        }
    }
    cursor(kCursorArrow);
    status(RWCString());
    // A conversion that has already told the user of its failure gets no second box. A file that
    // does not exist also ends here, with result still 0.
    if (!result && !conversionReported_) {
        // A document that is whole but whose embedded file found no room says so: it is no fault
        // of the document.
        message(failure.view().starts_with(kEmbeddedFileNotUnpacked) ? failure : getText(kTextNoDocument),
                MB_OK | MB_ICONINFORMATION);
    }
    return result;
}

int CSaveRetrieveEngine::readAndConvertDocument(StorableStream& stream, CPublicPart& header,
                                                CPrivatePart& client, CFormCollection& forms, int asCurrent) {
    // The header comes first on the stream, and its version and needsConversion decide where the
    // rest is read to.
    readStorable(stream, header);
    if (!stream.good()) {
        return 0;
    }
    // The check comes before the other parts are read, so an incompatible file leaves client and
    // forms untouched by this method.
    header.checkCompatibility(*ownHeader_);
    if (!header.compatible) {
        message(header.message, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    int result = 0;
    if (header.needsConversion) {
        // The old document is read into parts of its own. The caller's parts are handed only to
        // convertDocument, so a stream that breaks here has put nothing into them.
        CPrivatePart sourceClient;
        CFormCollection sourceForms;
        readStorable(stream, sourceClient);
        sourceForms.restoreGuts(stream);
        if (!stream.good()) {
            return 0;
        }
        const std::int32_t v = header.version;
        // The lower bound is included and the upper is not: a version equal to or above
        // programVersion falls to the message about a later version.
        if (lowestConvertibleVersion <= v && v < programVersion) {
            result = convertDocument(v, sourceClient, sourceForms, programVersion, client, forms, asCurrent);
        } else {
            message(
                "Kan inte konvertera från versionnummer: "_cp + intToString(v) + "\n" +
                    (v < lowestConvertibleVersion
                         ? "Dokumentet är sparat i en för gammal version, läs in i senare version och spara om"_cp
                         : "Dokumentet är sparat i en senare version. Installera senare version och läs in igen"_cp),
                MB_OK | MB_ICONINFORMATION);
            return 0;
        }
    } else {
        readStorable(stream, client);
        forms.restoreGuts(stream);
        // A document whose forms cannot be read whole is no document: half of it would be shown
        // and saved over the file.
        result = stream.good() ? 1 : 0;
    }
    if (result && asCurrent) {
        if (getModuleFileTitle() == "fjalor") {
            // The tax-return program keeps the municipality and tax values it read from the document.
            const CPrivatePart kept = client;
            // The copy is taken before this call, since the operation works on client. Afterwards
            // the ten values below are put back whatever it did to them, and the rest of client
            // stays as the operation left it.
            if (ownerOperations.clientPartLoaded) {
                ownerOperations.clientPartLoaded(client);
            }
            client.Kommun = kept.Kommun;
            client.Forsamling = kept.Forsamling;
            client.LfkKod = kept.LfkKod;
            client.setRakenAr(kept.getRakenAr());
            client.KommunSkatt = kept.KommunSkatt;
            client.EgenKommunalSkatt = kept.EgenKommunalSkatt;
            client.EgenForsamlingsSkatt = kept.EgenForsamlingsSkatt;
            client.MedlemISvenskaKyrkan = kept.MedlemISvenskaKyrkan;
            client.setForsamlingsSkatt(kept.getForsamlingsSkatt());
            client.setBegravSkatt(kept.getBegravSkatt());
        } else if (ownerOperations.clientPartLoaded) {
            ownerOperations.clientPartLoaded(client);
        }
    }
    return result;
}

int CSaveRetrieveEngine::readDocumentParts(const RWCString& path, CPublicPart& header, CPrivatePart& client,
                                           CFormCollection& forms) {
    // A plain read of all three parts, without compatibility check, conversion, lock or message,
    // and without touching the open document. On 0 the parts may be partly filled and must not be
    // used.
    if (!fileExists(path)) {
        return 0;
    }
    StorableStream in(systemPath(path), StorableStream::restoring);
    readStorable(in, header);
    if (in.good()) {
        readStorable(in, client);
    }
    if (in.good()) {
        forms.restoreGuts(in);
    }
    return in.good() ? 1 : 0;
}

int CSaveRetrieveEngine::checkDocumentFile(const RWCString& path, CPublicPart& programHeader,
                                           CPrivatePart& client, int withCheck) {
    // Reads only as far as the client part, so 1 says nothing about the forms. The program's
    // header is used only with withCheck.
    if (!fileExists(path)) {
        return 0;
    }
    StorableStream in(systemPath(path), StorableStream::restoring);
    CPublicPart header;
    readStorable(in, header);
    if (!in.good()) {
        return 0;
    }
    // Only compatibility is asked for here. The client part of a compatible older document is read
    // as it stands, without conversion.
    if (withCheck) {
        header.checkCompatibility(programHeader);
        if (!header.compatible) {
            return 0;
        }
    }
    readStorable(in, client);
    return in.good() ? 1 : 0;
}

// Opening.

int CSaveRetrieveEngine::checkCanOpen(const RWCString& path) {
    if (!path.isNull() && path == currentPath_) {
        message(getText(kTextAlreadyOpen), MB_OK | MB_ICONWARNING);
        return 0;
    }
    if (!fileExists(path)) {
        message("Filen "_cp + path + " finns inte.", MB_OK | MB_ICONWARNING);
        return 0;
    }
    // Tested before the write protection, so the user is not offered to lift the protection of a
    // document that another program is using.
    if (isDocumentLockedByOther(path, &currentLock_)) {
        // Another program has the document open: it is read here as it stands, and stays theirs.
        message(RWCString(kLockedByOther).strip(), MB_OK | MB_ICONWARNING);
        return 1;
    }
    if (!isNotReadWritable(path)) {
        return 1;
    }
    if (winOnReadOnlyFileSystem(path)) {
        // Nothing here can lift that protection: the document is read as it stands, and a save
        // asks for a name.
        message(RWCString(kLockedByOther).strip(), MB_OK | MB_ICONWARNING);
        return 1;
    }
    const int answer = message(
        RWCString(kLockedByOther) +
            "Är ingen annan användare inne i dokumentet kan ni ta bort skrivskyddet och fortsätta arbeta med dokumentet. Vill ni ta bort skrivskyddet?"_cp,
        MB_YESNO | MB_ICONWARNING);
    if (answer != IDYES) {
        return 0;
    }
    // The opening goes on only if the protection really came off.
    return setWritable(path) ? 1 : 0;
}

int CSaveRetrieveEngine::openDocumentFile(const RWCString& path, CPublicPart& header, CPrivatePart& client,
                                          CFormCollection& forms, int asBackup) {
    // Checked before closeDocument is called, so a file that is refused leaves the present
    // document open. Once that has been closed, a failed read does not bring it back.
    if (!checkCanOpen(path)) {
        return 0;
    }
    if (ownerOperations.closeDocument && !ownerOperations.closeDocument()) {
        return 0;
    }
    if (!readDocumentFile(path, header, client, forms, 1)) {
        return 0;
    }
    const RWCString dataFolder = settings_ ? settings_->getSettingMapparData() : RWCString();
    // The header still holds the version of the file, even after a conversion, because
    // convertDocument is not given the header. With a program version of 2014, a document of 2013
    // keeps its name inside the data folder and loses it elsewhere.
    if (!sameFolder(folderOfPath(path), dataFolder) && isOtherYear(header.version)) {
        // A document of another year outside the data folder stays open untitled and unlocked.
        unlockCurrentDocument();
        // An empty path sends the next saveDocument to saveDocumentAs, so the file of the other
        // year is not written over.
        currentPath_ = RWCString();
        pendingName_ = RWCString();
    }
    if (asBackup) {
        unlockCurrentDocument();
        currentPath_ = RWCString();
    } else {
        // Uses the path that was opened, not currentPath_, so a document just made untitled still
        // joins the recent documents.
        updateRecentFiles(path, 0);
    }
    // The owner is called last, when the path, the lock and the read-only mark have their final
    // values.
    if (ownerOperations.showOpenedDocument) {
        ownerOperations.showOpenedDocument(findFormNoInGroup(forms, 1));
    }
    if (ownerOperations.openProjectManager) {
        ownerOperations.openProjectManager();
    }
    return 1;
}

// Saving.

int CSaveRetrieveEngine::writeDocumentParts(StorableStream& stream, CPublicPart& header, CPrivatePart& client,
                                            CFormCollection& forms) {
    // The order must match the one the read methods use, since they take the parts off the stream
    // in sequence.
    header.persist(stream);
    client.persist(stream);
    const bool partsWritten = stream.good();
    if (stream.good()) {
        forms.saveGuts(stream);
    }
    // Tells only of the header and the client part. The callers go by the writer's finish(), which
    // comes after the forms as well.
    return partsWritten ? 1 : 0;
}

bool CSaveRetrieveEngine::writeBackup() {
    // Gives up without a message. Both callers ignore the result, so a backup that fails stops
    // neither the timer nor a save.
    if (backupPath_.isNull() || !ownHeader_ || !clientPart_ || !formCollection_) {
        return false;
    }
    // Read-only between writes, and the user's alone: the backup holds the client's data.
    CDocumentFileWriter writer(backupPath_, 0400, false);
    if (!writer.open()) {
        return false;
    }
    writeDocumentParts(writer.stream(), *ownHeader_, *clientPart_, *formCollection_);
    // The commit is tried only after a finish that succeeded, so a half-written backup does not
    // replace the previous one.
    return writer.finish() && writer.commit();
}

void CSaveRetrieveEngine::onBackupTimer() {
    // The flag is only read here: a backup is no save, so the document is written again at the
    // next call until it is really saved.
    if (!modifiedFlag_) {
        return;
    }
    cursor(kCursorWait);
    status("Säkerhetskopiering pågår..."_cp);
    writeBackup();
    cursor(kCursorArrow);
    status(RWCString());
}

int CSaveRetrieveEngine::saveDocumentFile(const RWCString& path, CPublicPart& header, CPrivatePart& client,
                                          CFormCollection& forms, int asCurrent) {
    if (asCurrent) {
        cursor(kCursorWait);
        status("Lagring pågår..."_cp);
        // Both operations run before anything is written, so that changes they make to the
        // document reach the file.
        if (ownerOperations.sendCommand) {
            ownerOperations.sendCommand(kCommandBeforeSave);
        }
        if (ownerOperations.beforeSave) {
            ownerOperations.beforeSave();
        }
    }
    int result = 0;
    // These variables carry the outcome past the resetting of cursor and status to the messages at
    // the end.
    bool refused = false;
    bool unlocked = false;
    int failure = 0;
    if (isDocumentLockedByOther(path, &currentLock_)) {
        // Never written over: another program has that document open. The work is kept in the
        // backup all the same.
        refused = true;
        if (asCurrent) {
            writeBackup();
        }
    } else {
        CDocumentFileWriter writer(path);
        bool written = false;
        if (writer.open()) {
            writeDocumentParts(writer.stream(), header, client, forms);
            written = writer.finish();
        }
        // Runs even when the writing failed, so that the work can still be found in the backup.
        if (asCurrent) {
            // The backup holds the document before the file is replaced.
            writeBackup();
        }
        // The file under the path stays as it was until commit. If commit fails, currentLock_ has
        // not been touched and still holds what it held before.
        if (written) {
            DocumentLock fresh;
            // The new file is in use from the moment it carries the name.
            const bool locked = asCurrent && writer.lockInto(fresh);
            if (writer.commit()) {
                result = 1;
                if (locked) {
                    currentLock_.takeOver(fresh);
                } else if (asCurrent) {
                    // The lock held the file that was current before; it is no longer the document.
                    // The new file is locked by its name instead; a document that cannot be held
                    // is not worked on as if it were.
                    unlocked = !currentLock_.lock(path);
                }
            }
        }
        // Read while the writer still exists; the message that needs it comes after this block.
        failure = writer.error();
    }
    if (asCurrent) {
        if (result) {
            currentPath_ = path;
            // A document that was saved but could not be locked counts as read-only, so the next
            // saveDocument asks for a name instead of writing to it.
            readOnly_ = unlocked;
            if (settings_) {
                settings_->setSettingSakerhetsSystemAktuellFil(currentPath_);
            }
            // Cleared only after success: after a failed save querySaveChanges still asks and the
            // timer still makes backups.
            modifiedFlag_ = 0;
        }
        cursor(kCursorArrow);
        status(RWCString());
    }
    // Comes first because a refused save never had a writer: failure is still 0 and would lead to
    // the general text.
    if (refused) {
        message(RWCString(kLockedByOther).strip(), MB_OK | MB_ICONWARNING);
    } else if (!result && refusedName(failure)) {
        message("Dokumentet kan inte sparas som "_cp + lastPartOf(path) + ": " +
                    (failure == ENAMETOOLONG
                         ? "namnet är för långt för filsystemet. Välj ett kortare namn."_cp
                         : "filsystemet godtar inte tecknen i namnet. Välj ett annat namn."_cp),
                MB_OK | MB_ICONWARNING);
    } else if (!result) {
        message(getText(kTextSaveFailed), MB_OK | MB_ICONINFORMATION);
    } else {
        if (unlocked) {
            message(kSavedButNotLocked, MB_OK | MB_ICONWARNING);
        }
        // Done for each successful save, also with asCurrent 0.
        recordSavedPath(client, header, path);
    }
    return result;
}

void CSaveRetrieveEngine::recordSavedPath(const CPrivatePart& client, const CPublicPart& header,
                                          const RWCString& path) {
    // Only clients with NoterasIRovanta set and a personal number are recorded, as the number is
    // part of what the entry is stored under.
    if (client.NoterasIRovanta == 0 || client.PersonNo.isNull() || !fileExists(path)) {
        return;
    }
    std::unique_ptr<CMyADODataBase> database = ownerOperations.makeDatabase
                                                   ? ownerOperations.makeDatabase(incomeYear_)
                                                   : std::make_unique<CDataBase>(incomeYear_);
    // makeDatabase may give null, and a database whose file does not exist is left alone. The
    // result of setFileName is not used: the document is saved either way.
    if (database && database->databaseFileExist()) {
        database->setFileName(header.programName, client.PersonNo, path);
    }
}

int CSaveRetrieveEngine::saveDocument() {
    // A read-only document has a path but must not be written there, so it takes the same way as
    // an untitled one.
    if (currentPath_.isNull() || readOnly_) {
        return saveDocumentAs();
    }
    return saveDocumentFile(currentPath_, *ownHeader_, *clientPart_, *formCollection_, 1);
}

int CSaveRetrieveEngine::querySaveChanges() {
    if (!modifiedFlag_) {
        return 1;
    }
    switch (message(getText(kTextSaveChanges), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        // A save that fails or is cancelled counts as a no, so the caller does not go on and lose
        // the changes.
        return saveDocument() ? 1 : 0;
    case IDNO:
        return 1;
    // Cancel and any other answer stop the caller.
    default:
        return 0;
    }
}

int CSaveRetrieveEngine::replaceClientPart(const RWCString& path, CPublicPart& header, CPrivatePart& client,
                                           int createIfMissing) {
    const RWCString folder = folderOfPath(path);
    // For an existing file only the client part is exchanged: all three parts are read, and the
    // file's own header and forms are written back around the new client.
    if (fileExists(path)) {
        // An open document (this program's or another's) is left alone.
        if (currentLock_.holds(path) || winIsLocked(path)) {
            return 0;
        }
        CPublicPart fileHeader;
        CPrivatePart fileClient;
        CFormCollection fileForms;
        StorableStream in(systemPath(path), StorableStream::restoring);
        readStorable(in, fileHeader);
        if (in.good()) {
            readStorable(in, fileClient);
        }
        const bool partsRead = in.good();
        if (partsRead) {
            fileForms.restoreGuts(in);
        }
        // A file whose forms cannot be read whole is not written anew without them.
        if (!partsRead || !in.good() || fileClient.PersonNo != client.PersonNo || !pathExists(folder)) {
            return 0;
        }
        // The reading is ended before the writer replaces the same file.
        in.close();
        CDocumentFileWriter writer(path);
        if (!writer.open()) {
            return 0;
        }
        // The header from the file is written, not the caller's, so the forms keep the version
        // they were saved with. The caller's header serves only for a new file below.
        writeDocumentParts(writer.stream(), fileHeader, client, fileForms);
        return writer.finish() && writer.commit() ? 1 : 0;
    }
    // A new document gets the caller's header and client part and no forms. A missing folder is
    // not created; the answer is then 0.
    if (createIfMissing && pathExists(folder)) {
        CFormCollection empty;
        CDocumentFileWriter writer(path);
        if (!writer.open()) {
            return 0;
        }
        writeDocumentParts(writer.stream(), header, client, empty);
        return writer.finish() && writer.commit() ? 1 : 0;
    }
    return 0;
}

void CSaveRetrieveEngine::copyFormValues(const CFormCollection& source, std::int32_t formNo,
                                         std::int32_t copyNo, CFormCollection& target) {
    const CFormItem* from = source.findForm(formNo, copyNo);
    if (!from) {
        return;
    }
    target.addForm(formNo, copyNo, from->EnclNoInternal, from->LinkNo, from->SerieNo, from->Type);
    // Looked up afresh, since the values go into the form as the target holds it; if the target
    // has none after addForm, nothing is copied.
    CFormItem* to = target.findForm(formNo, copyNo);
    if (!to) {
        return;
    }
    // Walks the source, but the target decides what is taken: pages and fields it lacks are
    // skipped, and fields that only the target has keep their values.
    for (const auto& page : from->pages()) {
        CPageItem* targetPage = to->findPage(page->PageNo);
        if (!targetPage) {
            continue;
        }
        for (const auto& field : page->fields()) {
            CFieldItem* targetField = targetPage->findField(field->FieldNo);
            if (!targetField) {
                continue;
            }
            // The target's own type decides, so this must come before Type is overwritten below. A
            // source value of 12.5 goes through roundHalfUp for a LONG_FIELD target and is copied
            // unchanged for other types.
            targetField->Value =
                fieldTypeCode(targetField->Type) == LONG_FIELD ? roundHalfUp(field->Value) : field->Value;
            targetField->Text = field->Text;
            targetField->PlainText = field->PlainText;
            targetField->Type = field->Type;
            // Only the masked bits of the type count: TABLE_FIELD with 0x100 added still passes,
            // because that bit is outside the mask. Both fields need a table; otherwise the
            // target's stays as it is.
            if ((field->Type & 0xF80360FFu) == TABLE_FIELD && field->Table && targetField->Table) {
                targetField->Table->restoreFrom(&field->Table->grid());
            }
        }
    }
}
