/*
 * Lists the documents linked to the client chosen on the firm-routines page, and lets the user
 * open, edit, unlink and add them. Copy 1 owns the client key, folder and date filter; the other
 * copies mirror the key and the dates. recalculate() calls fill() only while the list is not
 * computed, so changes go through refill(), which drops that state first. Row clicks pass through
 * fieldClicked() and runCommand() to a row method, which finds the document again by the texts
 * shown in the row. Changes to documents are written to the database at once, not at closing.
 */
#include "reports/checklists/CKLIENTDOKUMENT_1.h"

#include "reports/ReportSettings.h"

#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "core/SettingsKeys.h"
#include "core/SwedishText.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/WinFiles.h"

#include <sys/stat.h>

#include <array>
#include <string_view>

namespace {

constexpr std::int32_t kForm = 806;
// The firm-routines page: the chosen client's key and name, and the staff member.
constexpr std::int32_t kFirmRoutinesForm = 701;
constexpr std::int32_t kFirmRoutinesClient = 701000021;
constexpr std::int32_t kFirmRoutinesName = 701000020;
constexpr std::int32_t kFirmRoutinesStaff = 701000035;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

using Form = CKLIENTDOKUMENT_1;

CPagedListLayout layout() {
    CPagedListLayout layout;
    layout.formNo = kForm;
    layout.rowsPerCopy = Form::kRowsPerCopy;
    layout.rowStep = 10;
    layout.rowFields = {Form::kEditRow, Form::kUnlinkRow,      Form::kOpenRow,
                        Form::kFileRow, Form::kDescriptionRow, Form::kDateRow};
    layout.sharedFields = {Form::kDateFrom, Form::kDateTo, Form::kClientKey, Form::kClientName};
    return layout;
}

// The document types the desktop is asked to open, by their extension in lower case.
constexpr std::array<std::string_view, 26> kDocumentTypes = {
    ".pdf", ".txt", ".rtf",  ".csv",  ".xml", ".htm",  ".html", ".doc", ".docx",
    ".odt", ".xls", ".xlsx", ".ods",  ".ppt", ".pptx", ".odp",  ".jpg", ".jpeg",
    ".png", ".gif", ".tif",  ".tiff", ".bmp", ".msg",  ".eml",  ".sie"};
// Types the desktop runs as programs whatever their permissions.
constexpr std::array<std::string_view, 9> kProgramTypes = {".exe",     ".com", ".bat",      ".cmd", ".sh",
                                                           ".desktop", ".jar", ".appimage", ".run"};

// The sibling program whose documents carry the extension: the first two letters after the point.
RWCString siblingOfExtension(const RWCString& extension) {
    // The extension comes with its point and in lower case: ".dkx" has length 4, its letters at
    // positions 1 and 2 are "dk", and it belongs to fjalor. A point with a single letter is too
    // short for a prefix and has no sibling.
    if (extension.length() < 3) {
        return RWCString();
    }
    const RWCString prefix = extension(1, 2);
    if (prefix == "dk") {
        return "fjalor";
    }
    if (prefix == "bo") {
        return "sendk";
    }
    if (prefix == "fa") {
        return "morlit";
    }
    return RWCString();
}

template <std::size_t N>
bool listed(const std::array<std::string_view, N>& types, const RWCString& extension) {
    for (const std::string_view type : types) {
        if (extension.view() == type) {
            return true;
        }
    }
    return false;
}

int box(const RWCString& text, unsigned style) {
    return services().messageBox(text, kBoxCaption, style);
}

} // namespace

CKLIENTDOKUMENT_1::CKLIENTDOKUMENT_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo), rows_(*this, layout()) {}

CMyADODataBase* CKLIENTDOKUMENT_1::database() const {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

// One execute bit is enough, whoever it is for: a report.pdf with mode 0755 counts as a program,
// with 0644 it does not. The extension is looked at as well, so an .exe without execute bits
// counts too. A path that cannot be examined gives false, so callers test separately that the file
// exists.
bool CKLIENTDOKUMENT_1::isProgramFile(const RWCString& path) {
    struct stat st {};
    if (::stat(winSystemPath(path).c_str(), &st) != 0) {
        return false;
    }
    return (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 ||
           listed(kProgramTypes, toLowerSwedish(extensionOfPath(path)));
}

// Accepts by list and not by exclusion: a regular file that is no program, and of a listed type or
// a sibling program's. An unknown extension is refused. The regular-file test keeps out folders,
// which can be named like a document.
bool CKLIENTDOKUMENT_1::isOpenableDocument(const RWCString& path) {
    struct stat st {};
    if (path.isNull() || ::stat(winSystemPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        isProgramFile(path)) {
        return false;
    }
    const RWCString extension = toLowerSwedish(extensionOfPath(path));
    return listed(kDocumentTypes, extension) || !siblingOfExtension(extension).isNull();
}

RWCString CKLIENTDOKUMENT_1::clientKey() const {
    return getXField(id(kClientKey), 1);
}

RWCString CKLIENTDOKUMENT_1::staff() const {
    return formExists(kFirmRoutinesForm, 1) ? getXField(kFirmRoutinesStaff, 1) : RWCString();
}

RWCString CKLIENTDOKUMENT_1::startFolder() const {
    const RWCString folder = getXField(id(kFolder), 1);
    if (!folder.isNull() && pathExists(folder)) {
        return folder;
    }
    return reportSettings().getSettingString(keys::kMapparData);
}

std::int32_t CKLIENTDOKUMENT_1::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    if (getCopyNo() == 1) {
        // The list belongs to the client of the firm-routines page; another client refills it.
        const bool routines = formExists(kFirmRoutinesForm, 1) != 0;
        const RWCString key = routines ? getXField(kFirmRoutinesClient, 1) : RWCString();
        // Compared before the key is replaced. The folder is emptied here because fill() leaves
        // that field as it was when its read fails, which would show the previous client's folder
        // under the new one; clearing the computed state makes fill() run below.
        if (key != clientKey()) {
            setField(id(kClientKey), key, 1);
            setField(id(kFolder), RWCString(), 1);
            rows_.clearComputed();
        }
        setField(id(kClientName), routines ? getXField(kFirmRoutinesName, 1) : RWCString(), 1);
    }
    setField(id(kFolderLabel), RWCString("Sökväg kundmapp: "_cp), 1);
    setField(id(kLinkFile), RWCString("Bläddra..."_cp));
    if (getCopyNo() != 1) {
        enableFields(0, {id(kDateFrom), id(kDateTo), id(kLinkFile), id(kPrint)});
        setField(id(kDateFrom), getXField(id(kDateFrom), 1));
        setField(id(kDateTo), getXField(id(kDateTo), 1));
        setField(id(kClientKey), clientKey());
        setField(id(kClientName), getXField(id(kClientName), 1));
    }
    // fill() places rows on whichever copies they fall, so once the list is computed a
    // recalculation stops here.
    if (rows_.isComputed()) {
        return answer;
    }
    if (getCopyNo() == 1) {
        enableFields(1, {id(kDateFrom), id(kDateTo), id(kLinkFile), id(kPrint)});
    }
    fill();
    return answer;
}

void CKLIENTDOKUMENT_1::fill() {
    CMyADODataBase* db = database();
    const RWCString key = clientKey();
    if (!db || key.isNull()) {
        rows_.clear();
        return;
    }
    // An empty date filter bounds nothing; a date that is no date lists only undated documents.
    RWCString statement = "SELECT Sokvag, Arendetext, Datum FROM DOKUMENT WHERE PersonalNo = ?";
    // The values are bound by position, so each condition added to the text needs its value
    // appended in the same step: with both dates set the order is key, from, to.
    BoundValues values{_variant_t(key)};
    const RWCString from = getXField(id(kDateFrom), 1);
    if (!from.isNull()) {
        // COALESCE turns a missing date into empty text, which sorts before each real date, so
        // with a from date undated documents drop out. With only a to date they stay, where a
        // plain comparison with NULL would have lost them.
        statement += " AND COALESCE(Datum, '') >= ?";
        values.emplace_back(ymdToDashed(from));
    }
    const RWCString to = getXField(id(kDateTo), 1);
    if (!to.isNull()) {
        statement += " AND COALESCE(Datum, '') <= ?";
        values.emplace_back(ymdToDashed(to));
    }
    statement += " ORDER BY Datum, Sokvag, Arendetext";
    const auto rows = readListRows(*db, "fillDokument", statement, values);
    // A failed read empties the list, so no rows of an earlier client or filter stay to be
    // clicked.
    if (!rows) {
        rows_.clear();
        return;
    }
    if (!rows->empty()) {
        setProgress(0);
        db->reportStatusText("Läser in kommentarer för klient. Var god dröj..."_cp);
    }
    const RWCString folder = getProgramFolder();
    // index counts documents, while copyNo and row tell where that document lands. The row shows
    // only the file's name in lower case, not its folder: a stored K:/Kund/Avtal.PDF appears as
    // avtal.pdf. That is why storedPath() must ask the database for the real path before anything
    // is done with the file.
    rows_.fill(static_cast<std::int32_t>(rows->size()), [&](std::int32_t index, std::int32_t copyNo,
                                                            std::int32_t row) {
        const std::vector<RWCString>& document = (*rows)[static_cast<std::size_t>(index)];
        rows_.setRowText(kEditRow, row, copyNo, folder + "/gul_refresh.bmp");
        rows_.setRowText(kUnlinkRow, row, copyNo, folder + "/gul_delete.bmp");
        rows_.setRowText(kOpenRow, row, copyNo, folder + "/open.bmp");
        rows_.setRowText(kFileRow, row, copyNo,
                         toLowerSwedish(fileTitleOfPath(document[0]) + extensionOfPath(document[0])));
        rows_.setRowText(kDescriptionRow, row, copyNo, document[1]);
        rows_.setRowText(kDateRow, row, copyNo, document[2]);
    });
    setProgress(100);
    db->reportStatusText(RWCString());
    setProgress(0);
    // A folder that cannot be read leaves the field as it was.
    if (const auto folders = readListRows(
            *db, "fillDokument", "SELECT ExtraText1 FROM BASINFO WHERE PersonalNo = ?", {_variant_t(key)});
        folders && folders->size() == 1) {
        setField(id(kFolder), (*folders)[0][0], 1);
    }
}

void CKLIENTDOKUMENT_1::refill() {
    // Without this, recalculate() would stop at its computed test and the old rows would remain.
    rows_.clearComputed();
    recalculate();
}

std::int32_t CKLIENTDOKUMENT_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    const bool rowButton = rows_.rowOfField(fieldId, kEditRow) >= 0 ||
                           rows_.rowOfField(fieldId, kUnlinkRow) >= 0 ||
                           rows_.rowOfField(fieldId, kOpenRow) >= 0;
    if (rowButton || fieldId == id(kPrint)) {
        runCommand(kLinkCommand, fieldId);
        return 1;
    }
    return answer;
}

std::int32_t CKLIENTDOKUMENT_1::runCommand(std::int32_t command, std::int32_t fieldId) {
    CRvForm::runCommand(command, fieldId);
    if (const std::int32_t row = rows_.rowOfField(fieldId, kEditRow); row >= 0) {
        editRow(row);
    } else if (const std::int32_t unlink = rows_.rowOfField(fieldId, kUnlinkRow); unlink >= 0) {
        unlinkRow(unlink);
    } else if (const std::int32_t open = rows_.rowOfField(fieldId, kOpenRow); open >= 0) {
        openRow(open);
    } else if (fieldId == id(kPrint)) {
        if (CReportHost* host = reportHost()) {
            host->printForms(0, clientKey());
        }
    }
    return 0;
}

// Looks the document up by client, file name, description and date together, since the name alone
// could fit several documents from different folders. The result is empty when there is no
// database, client or file name, and the callers then leave the document alone.
RWCString CKLIENTDOKUMENT_1::storedPath(std::int32_t row) const {
    CMyADODataBase* db = database();
    const RWCString file = getXField(rows_.fieldId(kFileRow, row));
    if (!db || file.isNull() || clientKey().isNull()) {
        return RWCString();
    }
    return db->getDokumentFileName(clientKey(), RWCString(), file,
                                   getXField(rows_.fieldId(kDescriptionRow, row)),
                                   getXField(rows_.fieldId(kDateRow, row)));
}

void CKLIENTDOKUMENT_1::editRow(std::int32_t row) {
    CMyADODataBase* db = database();
    CReportHost* host = reportHost();
    const RWCString path = storedPath(row);
    if (!db || !host || path.isNull()) {
        return;
    }
    const RWCString key = clientKey();
    const RWCString text = getXField(rows_.fieldId(kDescriptionRow, row));
    const RWCString date = getXField(rows_.fieldId(kDateRow, row));
    // The first test that holds decides: the file that getRekoFileName() names is 1 even if
    // isExterntBrev() would hold too, and everything else is 3, the kind linkFile() uses.
    const std::int32_t kind = path == db->getRekoFileName(key)            ? 1
                              : db->isExterntBrev(key, text, RWCString()) ? 2
                                                                          : 3;
    const auto answer = host->askDocumentDescription(kind, text, date);
    if (!answer) {
        return;
    }
    // The description and date shown before the dialog go along with the answer, so the call has
    // both the old and the new values; linkFile() passes "new" for both old ones.
    db->updateDokument(key, path, answer->text, staff(), answer->date, false, text, date, answer->external);
    refill();
}

void CKLIENTDOKUMENT_1::unlinkRow(std::int32_t row) {
    CMyADODataBase* db = database();
    const RWCString file = getXField(rows_.fieldId(kFileRow, row));
    if (!db || file.isNull()) {
        return;
    }
    if (box("Vill du ta bort kopplingen till kund för dokumentet: "_cp + file, MB_YESNO | MB_ICONWARNING) !=
        IDYES) {
        return;
    }
    // Only the row's own link goes, found by its stored path.
    const RWCString path = storedPath(row);
    // The argument true asks for the link's removal, where editRow() and linkFile() pass false.
    // The message appears only when the call reports success, while the refill below runs in both
    // cases, so the list follows the database.
    if (!path.isNull() &&
        db->updateDokument(clientKey(), path, getXField(rows_.fieldId(kDescriptionRow, row)), staff(),
                           getXField(rows_.fieldId(kDateRow, row)), true, RWCString(), RWCString(), false)) {
        box("Kopplingen till kund är borttagen!"_cp, MB_OK | MB_ICONINFORMATION);
    }
    refill();
}

void CKLIENTDOKUMENT_1::openRow(std::int32_t row) {
    const RWCString path = storedPath(row);
    if (path.isNull()) {
        return;
    }
    // A sibling program's document goes to that program.
    const RWCString sibling = siblingOfExtension(toLowerSwedish(extensionOfPath(path)));
    CReportHost* host = reportHost();
    // A .dkx file that passes the document test is offered to fjalor first. Without a host, or
    // when the program does not take it, control falls through and the file is opened like any
    // other document.
    if (!sibling.isNull() && isOpenableDocument(path) && host &&
        host->startOrActivateProgram(sibling, path)) {
        return;
    }
    if (!isOpenableDocument(path)) {
        box("Dokumentet kan inte öppnas: filen finns inte, eller är ett program och inget dokument."_cp,
            MB_OK | MB_ICONWARNING);
        return;
    }
    openDocumentOrTell(path);
}

std::int32_t CKLIENTDOKUMENT_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    if (fieldId == id(kDateFrom) || fieldId == id(kDateTo)) {
        refill();
        notifyFieldChanged(id(1), 1);
    } else if (fieldId == id(kLinkFile)) {
        // Only a cancelled description dialog gives false, and the change is then answered with 0;
        // the other early exits count as handled.
        if (!linkFile()) {
            return 0;
        }
    } else if (fieldId == id(kChooseFolder)) {
        chooseClientFolder();
    } else if (fieldId == id(kOpenFolderFile)) {
        // Shown by the window, the register opens the folder only when its check field asks it to.
        if (!busy() || getXField(id(kCheck)) == "X") {
            openClientFolderFile();
        }
    }
    return answer;
}

bool CKLIENTDOKUMENT_1::linkFile() {
    CMyADODataBase* db = database();
    CReportHost* host = reportHost();
    if (!db || !host || clientKey().isNull()) {
        return true;
    }
    CFileChoice choice;
    choice.title = "Hämta sökväg"_cp;
    choice.initialPath = startFolder();
    choice.filters = {{"Alla filer (*.*)", "*.*"}};
    RWCString path;
    // A cancelled dialog and a path without a file end alike. fileExists() must come before
    // isProgramFile(), which gives false for a missing file and would let it pass.
    if (!services().chooseFile(choice, path) || !fileExists(path)) {
        return true;
    }
    if (isProgramFile(path)) {
        box("Filen är ett program och kan inte kopplas till kunden som dokument."_cp, MB_OK | MB_ICONWARNING);
        return true;
    }
    const auto answer = host->askDocumentDescription(3, RWCString(), todayDashed());
    if (!answer) {
        return false;
    }
    db->updateDokument(clientKey(), path, answer->text, staff(), answer->date, false, "new", "new",
                       answer->external);
    refill();
    return true;
}

void CKLIENTDOKUMENT_1::chooseClientFolder() {
    CMyADODataBase* db = database();
    RWCString folder;
    if (!db || clientKey().isNull() || !services().chooseFolder("Bläddra"_cp, startFolder(), folder)) {
        return;
    }
    // Shown and stored at once, so startFolder() uses the new folder from the next dialog on;
    // closing() does not store it.
    setField(id(kFolder), folder, 1);
    db->setDokumentFolder(clientKey(), folder);
}

void CKLIENTDOKUMENT_1::openClientFolderFile() {
    CFileChoice choice;
    choice.title = "Öppna fil"_cp;
    choice.initialPath = startFolder();
    choice.filters = {{"Alla filer (*.*)", "*.*"}};
    RWCString path;
    if (!services().chooseFile(choice, path)) {
        return;
    }
    // The dialog's filter admits all files, so the choice is tested here like a row's document.
    // Opening a file this way does not link it to the client.
    if (!isOpenableDocument(path)) {
        box("Dokumentet kan inte öppnas: filen finns inte, eller är ett program och inget dokument."_cp,
            MB_OK | MB_ICONWARNING);
        return;
    }
    openDocumentOrTell(path);
}

std::int32_t CKLIENTDOKUMENT_1::closing() {
    const std::int32_t answer = CRvForm::closing();
    // Nothing is left to store but the check field, written below, so the form is marked up to
    // date whatever the user changed.
    setFormUpToDate(kForm, 1, 1);
    CMyADODataBase* db = database();
    if (db && !clientKey().isNull()) {
        db->setDokumentCheck(clientKey(), getXField(id(kCheck)));
    }
    return answer;
}
