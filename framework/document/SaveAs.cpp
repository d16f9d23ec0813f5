// The engine's operations that choose document file names: save as, the open dialog and a copy of a
// document under its standard name in another folder.

#include "framework/document/CSaveRetrieveEngine.h"
#include "framework/document/FormEntries.h"

#include "core/CProgramSettings.h"
#include "core/DocumentNames.h"
#include "core/FilesAndPaths.h"
#include "core/SoundFiles.h"
#include "core/SwedishText.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

namespace {

bool isDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// The defaults, type 0 and no format, also serve when the engine has no settings.
struct NameSettings {
    int type = 0;
    RWCString format;
};

NameSettings nameSettings(CProgramSettings* settings) {
    NameSettings s;
    if (settings) {
        s.type = settings->readSettingInt(keys::kFilNamnFilNamnTyp);
        s.format = settings->getSettingFilNamnFilNamnFormat();
    }
    return s;
}

// Compares the folder texts after normalizing them and ignoring case, without looking at the disk.
// An empty text equals nothing, so a previous year's folder that is not set never matches.
bool sameFolderText(const RWCString& a, const RWCString& b) {
    return !a.isNull() && !b.isNull() && toLowerSwedish(normalizePath(a)) == toLowerSwedish(normalizePath(b));
}

} // namespace

namespace documentfilters {

// The file types of the dialogs, by the name type. previousYear: the open dialog in the previous
// year's folder, whose year-coded pattern is one year back.
std::vector<CFileChoice::Filter> build(const RWCString& text0, const RWCString& text1,
                                       const NameSettings& names, bool forOpen, bool previousYear) {
    // Works on a copy, because the tests below still need to know whether the caller's own pattern
    // was empty.
    RWCString pattern = text1;
    const bool ownFormat = names.type == 4;
    const bool wildType = names.type == 1 || names.type == 8;
    if (forOpen && previousYear && !ownFormat && !wildType && !pattern.isNull() &&
        isDigitChar(pattern[pattern.length() - 1])) {
        // A year-coded extension (".x13") is last year's one lower (".x12"); a plain extension is
        // the same in every year.
        char& last = pattern[pattern.length() - 1];
        last = last == '0' ? '9' : static_cast<char>(last - 1);
    }
    const CFileChoice::Filter program{text0 + " (" + pattern + ")", pattern};
    const CFileChoice::Filter all{"Alla Filer (*.*)", "*.*"};
    if (ownFormat) {
        // When opening, a missing own format falls back to all files, so the dialog does not get
        // an empty pattern. When saving, the format is passed on as it is.
        const RWCString ownPattern = forOpen && names.format.isNull() ? RWCString("*.*") : names.format;
        const CFileChoice::Filter own{"Eget format (" + names.format + ")", ownPattern};
        // With no program pattern the program's filter would match on an empty text, so it is left
        // out.
        if (forOpen && text1.isNull()) {
            return {own, all};
        }
        return {own, program, all};
    }
    // Types 1 and 8 list all files under the program's own description first; the narrower program
    // pattern comes second.
    if (wildType) {
        return {{text0 + " (*.*)", "*.*"}, program, all};
    }
    return {program, all};
}

} // namespace documentfilters

// Runs through proposing a name, the dialog, the warnings and the write, in that order. Cancelling
// the dialog or answering a warning with anything but yes returns 0 before any document is
// written; otherwise the result is that of saveDocumentFile.
int CSaveRetrieveEngine::saveDocumentAs() {
    const NameSettings names = nameSettings(settings_);
    CFileChoice choice;
    choice.title = "Spara som";
    choice.save = true;
    choice.filters = documentfilters::build(getText(0), getText(1), names, false, false);

    RWCString proposed;
    bool ownPath = false;
    // A pending name goes before both the current path and a name made from the client.
    if (!pendingName_.isNull()) {
        proposed = pendingName_;
        const std::size_t n = proposed.length();
        // Counts up a name that ends in exactly one digit after two other characters: "ab.x3"
        // becomes "ab.x4", and "ab.x9" becomes "ab.x0". A two-digit ending such as "ab.x13" is
        // left alone. The length test keeps the indexes inside the text.
        if (names.type == 0 && n > 3 && !isDigitChar(proposed[n - 2]) && !isDigitChar(proposed[n - 3]) &&
            isDigitChar(proposed[n - 1])) {
            char& last = proposed[n - 1];
            last = last == '9' ? '0' : static_cast<char>(last + 1);
        }
        // The pending name is used once; it is gone even if the dialog is then cancelled.
        pendingName_ = RWCString();
    } else if (currentPath_.isNull()) {
        proposed =
            makeDocumentName(clientPart_->PersonNo, clientPart_->Name, clientPart_->CustomNo, getFileYear(),
                             clientPart_->getRakenAr(), names.type, names.format, documentExtension_);
    } else {
        proposed = currentPath_;
        ownPath = true;
    }
    const RWCString dataFolder = settings_ ? settings_->getSettingMapparData() : RWCString();
    // The open document stays locked while the dialog is shown: it is still this program's.
    choice.initialPath = ownPath ? currentPath_ : joinPath(dataFolder, "/" + proposed);

    RWCString chosen;
    if (!services().chooseFile(choice, chosen) || chosen.isNull()) {
        return 0;
    }
    const RWCString previousYearFolder = settings_ ? settings_->getPreviousYearDataFolder() : RWCString();
    const RWCString chosenFolder = folderOfPath(chosen);
    // The previous year's folder may be chosen, but only after an explicit yes.
    if (sameFolderText(chosenFolder, previousYearFolder)) {
        if (message(
                chosenFolder +
                    " är ditt föregående års bibliotek. Är du säker på att du vill spara i det mappen?"_cp,
                MB_YESNO | MB_ICONERROR) != IDYES) {
            return 0;
        }
    }
    // The extension is added before the test for an existing file, so that the test and the
    // warnings concern the name that is really written.
    if (extensionOfPath(chosen).isNull()) {
        chosen += documentExtension_;
    }
    if (fileExists(chosen)) {
        CPublicPart fileHeader;
        CPrivatePart fileClient;
        RWCString ownNumber = clientPart_->PersonNo;
        RWCString fileNumber;
        // The file's client is read into locals, which leaves the open document as it is. If the
        // check fails, both numbers are empty, so they compare equal below and the plain overwrite
        // question is shown.
        if (checkDocumentFile(chosen, fileHeader, fileClient, 0)) {
            fileNumber = fileClient.PersonNo;
        } else {
            ownNumber = RWCString();
        }
        playSoundFile(makeSoundPath("ding.wav", 1));
        const RWCString name = fileTitleOfPath(chosen) + extensionOfPath(chosen);
        const RWCString folder = folderOfPath(chosen);
        const RWCString tab("\t");
        RWCString caption;
        RWCString text;
        // Equal numbers, two empty ones included, get the plain question. If only the open
        // document lacks a number, the second text says so and shows the file's number. Otherwise
        // the two differ and the last text shows both.
        if (ownNumber == fileNumber) {
            caption = captionText_ + " - Spara över dokument?"_cp;
            text = "Varning! Ett dokument med namnet:\n\n" + tab + name + "\n\n" +
                   "finns redan i mappen:\n\n" + tab + folder + "\n\n" +
                   "Är du säker på att du vill ersätta detta dokument?"_cp;
        } else if (ownNumber.isNull()) {
            caption = captionText_ + " - Spara över dokument med ett dokument som saknar personummer?"_cp;
            text =
                "Varning ! \n\n" + name +
                " ett dokument med detta namn finns redan. Det dokument du vill spara över har ett annat personnummer:"_cp +
                "\n\n" + tab + fileNumber + "\n\n" +
                "än aktuellt dokument som saknar personnummer! Är du säker på att du vill ersätta "_cp +
                name + " som finns i mappen: \n\n" + folder + "\n\n" + "?";
        } else {
            caption = captionText_ + " - Spara över dokument med annat personummer?"_cp;
            text =
                "Varning ! \n\n" + name +
                " ett dokument med detta namn finns redan. Det dokument du vill spara över har ett annat personnummer:"_cp +
                "\n\n" + tab + fileNumber + "\n\n" + "än aktuellt dokument:"_cp + "\n\n" + tab + ownNumber +
                "\n\n" + "Är du säker på att du vill ersätta "_cp + name + " som finns i mappen: \n\n" +
                folder + "\n\n" + "?";
        }
        if (services().messageBox(text, caption, MB_YESNO | MB_ICONERROR) != IDYES) {
            return 0;
        }
    }
    const int result = saveDocumentFile(chosen, *ownHeader_, *clientPart_, *formCollection_, 1);
    // Only a successful save enters the recent list, so a failed one does not displace an older
    // entry.
    if (result) {
        updateRecentFiles(chosen, 0);
    }
    return result;
}

int CSaveRetrieveEngine::openWithDialog(int fromCurrentYear) {
    const NameSettings names = nameSettings(settings_);
    // Unsaved changes are settled before the dialog, because opening a document reads into the
    // engine's own client and form collection.
    if (!querySaveChanges()) {
        return 0;
    }
    const RWCString previousYearFolder = settings_ ? settings_->getPreviousYearDataFolder() : RWCString();
    // Only the value 1 starts in this year's data folder; other values start in the previous
    // year's, and the filters below are built for the same choice.
    const RWCString start = fromCurrentYear == 1
                                ? (settings_ ? settings_->getSettingMapparData() : RWCString())
                                : previousYearFolder;
    CFileChoice choice;
    choice.title = "Öppna"_cp;
    choice.initialPath = start;
    choice.filters = documentfilters::build(getText(0), getText(1), names, true, fromCurrentYear != 1);
    RWCString chosen;
    if (!services().chooseFile(choice, chosen) || chosen.isNull()) {
        return 0;
    }
    CPublicPart header;
    if (!openDocumentFile(chosen, header, *clientPart_, *formCollection_, 0)) {
        return 0;
    }
    // The first document opened from the previous year teaches the program where that folder is.
    // This happens only for the value 0, only after the open succeeded, and never replaces a
    // folder already set.
    if (fromCurrentYear == 0 && previousYearFolder.isNull() && settings_) {
        settings_->setPreviousYearDataFolder(folderOfPath(chosen));
    }
    return 1;
}

int CSaveRetrieveEngine::exportDocumentCopy(const RWCString& path, const RWCString& folder) {
    // The copy hook stays out of the way for the whole operation.
    struct HookPause {
        std::function<void()>& slot;
        std::function<void()> kept;
        // The slot is cleared explicitly because a moved-from std::function has an unspecified
        // state and might still hold a callable.
        explicit HookPause(std::function<void()>& s) : slot(s), kept(std::move(s)) { slot = nullptr; }
        // Restoring in the destructor covers each return below, and an exception as well.
        ~HookPause() { slot = std::move(kept); }
    } pause(ownerOperations.documentCopyHook);

    // Only a missing source returns 0. The later exits return 1 whether or not a copy was made, so
    // the result does not tell the caller that the target exists.
    if (!fileExists(path)) {
        return 0;
    }
    // The document is read into locals, so the client and forms open in the engine are not
    // touched.
    CPublicPart header;
    CPrivatePart client;
    CFormCollection forms;
    // A document that cannot be read whole is not copied: the copy would lose what was not read.
    if (!readDocumentFile(path, header, client, forms, 0)) {
        return 1;
    }
    const NameSettings names = nameSettings(settings_);
    const RWCString name =
        makeDocumentName(client.PersonNo, client.Name, client.CustomNo, getFileYear(), client.getRakenAr(),
                         names.type, names.format, documentExtension_);
    // An empty name, or one whose title is just "*", is no usable file name, and nothing is
    // copied.
    if (!name.isNull() && fileTitleOfPath(name) != "*") {
        const RWCString target = joinPath(folder, "/" + name);
        // A file already in the folder under the standard name is kept; the copy never replaces it
        // and no question is asked.
        if (!fileExists(target)) {
            saveDocumentFile(target, *ownHeader_, client, forms, 0);
        }
    }
    return 1;
}
