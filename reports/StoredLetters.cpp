// The stored letters of a client (its checklists) and the engagement-letter templates: delete a
// template, open or link a letter's PDF document, rename and delete a letter.

#include "reports/CRvForm.h"

#include "core/CTextList.h"
#include "core/FilesAndPaths.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <sys/stat.h>

namespace {

// Null without a host as well as without a database. A caller that gets a database can therefore
// use reportHost() without testing it again.
CDataBase* hostDatabase() {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

// Lower-cased first, so "BREV.PDF" counts as well.
bool isPdfPath(const RWCString& path) {
    return toLower(extensionOfPath(path)) == ".pdf";
}

// The names of the client's letters in the table (none when they cannot be read).
void readLetterNames(CDataBase& database, const RWCString& clientKey, const RWCString& table,
                     CTextList& names) {
    CTextList* list = &names;
    database.getNamnList(list, table, clientKey);
}

} // namespace

// Judges by the extension and by the path being an existing regular file; the contents are not
// read. A folder named "x.pdf" fails.
bool CRvForm::isPdfDocument(const RWCString& path) {
    struct stat st {};
    return !path.isNull() && isPdfPath(path) && ::stat(winSystemPath(path).c_str(), &st) == 0 &&
           S_ISREG(st.st_mode);
}

// Turns typed text into a file title without extension: separators and control characters become
// "_", then blanks and dots go from both ends. " ..a/b. " gives "a_b"; text of only blanks and
// dots gives the empty string, which callers must treat as unusable.
RWCString CRvForm::letterFileTitle(const RWCString& typed) {
    std::string title(typed.data(), typed.length());
    for (char& c : title) {
        // The cast matters where char is signed: cp1252 letters such as å would be negative, fall
        // below 0x20 and be replaced.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '_';
        }
    }
    const std::size_t first = title.find_first_not_of(" .");
    if (first == std::string::npos) {
        return RWCString();
    }
    const std::size_t last = title.find_last_not_of(" .");
    return RWCString(title.substr(first, last - first + 1));
}

// Returns the message to show, or a null string when the name is acceptable.
RWCString CRvForm::letterNameRefusal(const RWCString& name) {
    if (name.strip(RWCString::both).isNull()) {
        return "Namn är obligatoriskt. Brevet sparas ej."_cp;
    }
    if (name.contains("/") || name.contains("\\") || name.contains("..")) {
        return "Ett namn får inte innehålla \"/\", \"\\\" eller \"..\". Brevet sparas ej."_cp;
    }
    // Catches what the tests above let through, such as a single "." or ". .", which has
    // characters but leaves no title.
    if (letterFileTitle(name).isNull()) {
        return "Namnet kan inte bli namnet på en fil. Brevet sparas ej."_cp;
    }
    return RWCString();
}

void CRvForm::removeRekoMall(const RWCString& kind) {
    CReportHost* host = reportHost();
    CDataBase* database = hostDatabase();
    if (!database) {
        return;
    }
    CTextList names;
    CTextList* list = &names;
    database->getRekoMallList(list, kind);
    // No value means that the dialog gave no choice, which differs from choosing the empty entry.
    const std::optional<RWCString> chosen = host->chooseTemplateToDelete(names);
    // The empty entry names no template.
    if (chosen && !chosen->isNull()) {
        database->removeRekoMall(*chosen, kind);
    }
}

// Opens the PDF stored for the letter named in the field. When the stored path no longer leads to
// a PDF file, the user may pick another, which then replaces it. A letter without a stored path is
// left alone without a message.
void CRvForm::linkPdfDocument(const RWCString& clientKey, const RWCString& table, std::int32_t nameFieldId) {
    CDataBase* database = hostDatabase();
    if (!database) {
        return;
    }
    const RWCString name = getXField(nameFieldId, 1);
    RWCString stored;
    if (!database->ifPDFExist(clientKey, table, name, stored) || stored.isNull()) {
        return;
    }
    if (CRvForm::isPdfDocument(stored)) {
        openDocumentOrTell(stored);
        return;
    }
    if (services().messageBox("Kopplingen till PDF-dokumentet är ej korrekt. Vill du markera vilket "
                              "PDF-dokument som ska kopplas"_cp,
                              "Koppla dokument", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    CFileChoice choice;
    choice.title = "Hämta sökväg"_cp;
    choice.initialPath = stored;
    choice.filters = {{"PDF-filer (*.pdf)", "*.pdf"}};
    RWCString picked;
    if (!services().chooseFile(choice, picked)) {
        return;
    }
    // The picked file must pass the same test as the stored path; otherwise the new link would
    // count as broken the next time it is opened.
    if (!CRvForm::isPdfDocument(picked)) {
        services().messageBox("Den valda filen är inget PDF-dokument: "_cp + picked, kBoxCaption,
                              MB_ICONWARNING);
        return;
    }
    database->updateNamePDF(clientKey, table, getXField(nameFieldId, 1), picked);
}

// The result tells whether the letter was renamed in the database. Up to renameChecklist each way
// out returns false; after it each returns true, even when the PDF keeps its old name, because the
// letter's rename stands.
bool CRvForm::renameBrev(const RWCString& clientKey, const RWCString& table, std::int32_t nameFieldId) {
    CReportHost* host = reportHost();
    CDataBase* database = hostDatabase();
    if (!database) {
        return false;
    }
    CTextList names;
    readLetterNames(*database, clientKey, table, names);
    const std::optional<std::pair<RWCString, RWCString>> answer = host->askLetterRename(names);
    if (!answer) {
        return false;
    }
    // These are references into `answer`, which must outlive their use below.
    const auto& [oldName, newName] = *answer;
    if (oldName.isNull()) {
        services().messageBox("Namn på det brev som skall ändras måste anges!"_cp, kBoxCaption, MB_OK);
        return false;
    }
    if (newName.strip(RWCString::both).isNull()) {
        services().messageBox("Ett nytt namn måste anges!"_cp, kBoxCaption, MB_OK);
        return false;
    }
    if (const RWCString refusal = letterNameRefusal(newName); !refusal.isNull()) {
        services().messageBox(refusal, kBoxCaption, MB_OK);
        return false;
    }
    // An unchanged name skips the lookup, which would otherwise find the letter itself and refuse
    // it as a duplicate.
    if (newName != oldName && database->handlaggareExistInCheckLista(clientKey, newName, table)) {
        services().messageBox("Klienten har redan ett brev med namnet " + newName + ".", kBoxCaption, MB_OK);
        return false;
    }
    if (!database->renameChecklist(clientKey, table, oldName, newName)) {
        return false;
    }
    setField(nameFieldId, RWCString());
    // The division takes the form number from the key: 815000 gives 815.
    setFormUpToDate(getFormKey() / 1000, 1, 0);

    RWCString pdf;
    // The letter already bears its new name in the table, so the path is looked up under newName.
    // The question is put only when there is a path.
    if (!database->ifPDFExist(clientKey, table, newName, pdf) || pdf.isNull() ||
        services().messageBox("Vill du även byta namn på tillhörande PDF-dokument?"_cp, kBoxCaption,
                              MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return true;
    }
    const std::optional<RWCString> typed = host->askLetterName(fileTitleOfPath(pdf));
    if (!typed) {
        return true;
    }
    // Unlike the letter's name, which is refused when it has a slash, the document's title is
    // repaired: "a/b" becomes "a_b".
    const RWCString title = letterFileTitle(*typed);
    if (title.isNull()) {
        services().messageBox("Namnet kan inte bli namnet på en fil: "_cp + *typed, kBoxCaption,
                              MB_ICONWARNING);
        return true;
    }
    // The document keeps its folder and its kind; only its title changes.
    const RWCString target = joinFolderAndName(folderOfPath(pdf), title, extensionOfPath(pdf));
    // Must come before the test for an existing file, or an unchanged title would find the
    // letter's own document and report it as a clash.
    if (target == normalizePath(pdf)) {
        return true;
    }
    if (pathExists(target)) {
        services().messageBox("Det finns redan ett dokument med namnet " + target + ".", kBoxCaption,
                              MB_ICONWARNING);
        return true;
    }
    // The stored path follows the file only once the file has moved, and goes back with it when it
    // cannot be stored.
    if (!CRvForm::isPdfDocument(pdf) || !moveFiles(pdf, target)) {
        services().messageBox("PDF-dokumentet " + pdf + " kunde inte byta namn.", kBoxCaption,
                              MB_ICONWARNING);
        return true;
    }
    // The row is still found under newName; only its path changes here.
    if (!database->updateNamePDF(clientKey, table, newName, target)) {
        moveFiles(target, pdf);
    }
    return true;
}

// True only when a letter was deleted. Giving no choice, choosing the empty entry and a failed
// delete all return false and leave the form's field as it was.
bool CRvForm::deleteBrev(const RWCString& clientKey, const RWCString& table, std::int32_t nameFieldId) {
    CReportHost* host = reportHost();
    CDataBase* database = hostDatabase();
    if (!database) {
        return false;
    }
    CTextList names;
    readLetterNames(*database, clientKey, table, names);
    const std::optional<RWCString> chosen = host->chooseLetterToDelete(names);
    // The empty entry names no letter.
    if (!chosen || chosen->isNull()) {
        return false;
    }
    if (!database->deleteChecklist(clientKey, table, *chosen)) {
        return false;
    }
    // The field is cleared only when it shows the deleted letter; another letter's name stays.
    if (*chosen == getXField(nameFieldId)) {
        setField(nameFieldId, RWCString());
    }
    return true;
}
