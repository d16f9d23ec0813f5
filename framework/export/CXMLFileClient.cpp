/*
 * Exports the fields of forms as a SpreadsheetML workbook. exportSpreadsheet fills in an exporter
 * and runs prepare, go and done in that order, with ok as the shared outcome: 1 means go on.
 * prepare settles the paths, go walks the forms and saves the workbook to a temporary file, and
 * done moves it to the target and may open it. During the walk cells gather in rows_ and columns_
 * while their styles go directly into the XML tree; finishDocument then writes the table from what
 * was gathered.
 */
#include "framework/export/CXMLFileClient.h"

#include "framework/dialogs/FrameToolsInterfaces.h"
#include "framework/export/SpreadsheetLayouts.h"

#include "core/CProgramSettings.h"
#include "core/Dates.h"
#include "core/FieldText.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "forms/model/CTqForm.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <exception>

namespace {

const char* const kConverting = "Konvertering pågår............"_cp;
// Every column of the worksheet is this wide.
constexpr int kColumnWidth = 100;

// The moment of the export as SpreadsheetML dates it: UTC, to the minute, with the suffix Z.
RWCString exportMoment() {
    // The calendar fields need adjusting: tm_year counts from 1900 and tm_mon from 0, so 114 and 2
    // become 2014-03. The seconds are written as 00.
    const std::time_t now = currentTimeValue();
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:00Z", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min);
    return RWCString(text);
}

// The last six of the eight hexadecimal digits of the colour number, upper case, after "#".
RWCString colourText(int colour) {
    char text[16];
    // The mask keeps the low 24 bits and the width of six adds leading zeros: 255 becomes
    // "#0000FF". The cast to unsigned lets a negative number be masked in the same way.
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour) & 0xFFFFFFu);
    return RWCString(text);
}

// The text of a field without its format block, read without the form interface's misuse messages
// (a report may lack the field).
RWCString plainFieldText(const CTqForm& form, int fieldId) {
    // A field id is the page key times 1000 plus the field number: 145004017 is field 17 on page
    // 145004. Copy 1 is the one read.
    return spreadsheetTextOfField(form.getFieldTextRaw(fieldId / 1000, 1, fieldId % 1000));
}

// Copied and not renamed, so the old document stays under its name until the new one replaces it.
bool copyToBackup(CXMLFileClient& client) {
    return winCopyFile(client.targetPath, client.backupPath());
}

// The old document goes with the rename that puts the new one in its place.
bool oldDocumentGoes(CXMLFileClient&) {
    return true;
}

// Both paths lie in the same folder, so this is a rename within one file system, which replaces an
// existing target in one step.
bool renameIntoPlace(CXMLFileClient& client) {
    return std::rename(winSystemPath(client.tempPath()).c_str(), winSystemPath(client.targetPath).c_str()) ==
           0;
}

// Meant to run after the rename: the temporary name must then be gone.
bool temporaryGone(CXMLFileClient& client) {
    return !fileExists(client.tempPath());
}

} // namespace

CXMLFileClient::CXMLFileClient() = default;

CXMLFileClient::~CXMLFileClient() = default;

bool CXMLFileClient::setFormNumber(std::int32_t formNo) {
    // Replaces the list rather than adding to it, so an export started this way covers one form
    // number, although walk can take several.
    formNumbers_.assign(1, formNo);
    return true;
}

// A hook that is not set is skipped, here and in the two methods below, so an export can run
// without anyone listening.
void CXMLFileClient::setCursor(Qt::CursorShape shape) {
    if (hooks.setCursor) {
        hooks.setCursor(shape);
    }
}

void CXMLFileClient::showStatus(const RWCString& text) {
    if (hooks.showStatus) {
        hooks.showStatus(text);
    }
}

void CXMLFileClient::setProgress(float percent) {
    if (hooks.setProgress) {
        hooks.setProgress(percent);
    }
}

// Settles target, backup and temporary paths and makes the form reader. On a failure or a refusal
// ok becomes 0, and go must not be called: it uses form_, which is made last.
void CXMLFileClient::prepare() {
    setCursor(Qt::WaitCursor);
    showStatus("Konvertering pågår..."_cp);
    if (xml_.createDocument() != CXMLMgr::ok) {
        ok = 0;
        services().messageBox("Kunde inte skapa dokument", kBoxCaption, MB_OK | MB_ICONERROR);
    }
    // Without a proposed name a temporary one is made. In both cases ".xml" is added below, before
    // the name is tested or shown.
    targetPath = targetPath.isNull() ? makeTempFileName("ps")
                                     : folderOfPath(targetPath) + "/" + fileTitleOfPath(targetPath);
    backupPath_ = targetPath + ".bak";
    targetPath += ".xml";
    if (!ok) {
        return;
    }
    setProgress(15);

    // The dialog comes when the caller wants it or when the proposed name is taken; otherwise the
    // name is used without a question. A chosen file that exists needs a Yes, and any other answer
    // ends the export.
    if (alwaysAsk == 1 || fileExists(targetPath)) {
        CFileChoice choice;
        choice.title = "Spara som";
        choice.initialPath = targetPath;
        choice.filters = {{"Alla kalkylprogramsfiler (*.xml)", "*.xml"}};
        choice.save = true;
        RWCString chosen;
        if (services().chooseFile(choice, chosen)) {
            if (!fileExists(chosen)) {
                targetPath = chosen;
            } else if (services().messageBox("Ett dokument med namnet: \n\n" + chosen +
                                                 "\n\nfinns redan. Vill du ersätta det?"_cp,
                                             kBoxCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
                targetPath = chosen;
            } else {
                ok = 0;
            }
        } else {
            // Progress and status are cleared here because exportSpreadsheet does not call done
            // after a failed prepare.
            setProgress(0);
            showStatus("");
            ok = 0;
        }
    }
    if (!ok) {
        return;
    }
    setProgress(25);
    // Taken from the final target, since the dialog may have changed the folder; the temporary
    // name below depends on it.
    targetFolder_ = folderOfPath(targetPath);
    // The backup keeps the whole name, so that exports of one name in other formats and a file of
    // the user's own named like the backup are never overwritten by it.
    backupPath_ = targetPath + ".bak";
    // The workbook is written beside the target, so that it goes into place by a rename.
    tempPath_ = winMakeTempName(targetFolder_, ".sx");
    if (!collection) {
        ok = 0;
        return;
    }
    form_ = std::make_unique<CTqForm>(*collection, 0, 0);
    setCursor(Qt::WaitCursor);
    showStatus("Konvertering pågår......"_cp);
    setProgress(70);
}

// The order matters: writeDocumentHead makes the root and the Styles element that walk needs, and
// finishDocument writes out what walk has gathered. Nothing is saved until all three have
// succeeded.
void CXMLFileClient::go() {
    setCursor(Qt::WaitCursor);
    try {
        writeDocumentHead();
        walk();
        finishDocument();
    } catch (const std::exception& e) {
        services().messageBox(RWCString(e.what()), kBoxCaption, MB_OK);
        // The workbook was never written: the empty temporary file is not put in place.
        ok = 0;
        winDeleteFile(tempPath_);
        return;
    }
    if (xml_.save(tempPath_) != CXMLMgr::ok) {
        // A workbook cut short (a full disk) is never put in place, nor handed to the desktop.
        const int error = errno;
        ok = 0;
        winDeleteFile(tempPath_);
        // errno was read before the temporary file was deleted, since that call may change it. If
        // it was 0, the text for EIO, a general input or output error, is shown.
        const RWCString why = win::fileErrorText(error != 0 ? error : EIO);
        showStatus("Kunde inte skapa dokument: " + why);
        services().messageBox("Kalkylbladet " + targetPath + " kunde inte sparas: "_cp + why + ".",
                              kBoxCaption, MB_OK | MB_ICONERROR);
    }
}

void CXMLFileClient::writeDocumentHead() {
    xml_.addProcessingInstruction("xml", "version='1.0'");
    // This instruction tells Windows and Office that the XML file belongs to Excel.
    xml_.addProcessingInstruction("mso-application", "progid=\"Excel.Sheet\"");
    xml_.createRootElement("Workbook");
    const XmlNode root = xml_.rootElement;
    // The same namespace is declared both as the default and as ss. The default covers elements
    // without a prefix, but in XML it does not apply to attributes, which is why they are written
    // with ss: below.
    xml_.setAttribute("xmlns", "urn:schemas-microsoft-com:office:spreadsheet", root);
    xml_.setAttribute("xmlns:o", "urn:schemas-microsoft-com:office:office", root);
    xml_.setAttribute("xmlns:x", "urn:schemas-microsoft-com:office:excel", root);
    xml_.setAttribute("xmlns:ss", "urn:schemas-microsoft-com:office:spreadsheet", root);
    xml_.setAttribute("xmlns:html", "http://www.w3.org/TR/REC-html40", root);

    xml_.addChildElement("DocumentProperties", nullptr, root, 1, 1);
    const XmlNode properties = xml_.lastElement;
    const RWCString moment = exportMoment();
    RWCString version;
    // The settings are optional: without them the Version element is still added, from an empty
    // text.
    if (settings) {
        version = settings->getSettingProgramInformationProgramNamn() + " " +
                  settings->getSettingProgramInformationVersionsId() +
                  settings->getSettingProgramInformationRevisionsId();
    }
    xml_.addChildElement("Author", nullptr, properties, 1, 2);
    xml_.addChildElement("LastAuthor", nullptr, properties, 1, 2);
    xml_.addChildElement("Created", moment.data(), properties, 1, 2);
    xml_.addChildElement("LastSaved", moment.data(), properties, 1, 2);
    xml_.addChildElement("Company", nullptr, properties, 1, 2);
    xml_.addChildElement("Version", version.data(), properties, 1, 2);
    xml_.appendIndent(1, properties);

    xml_.addChildElement("ExcelWorkbook", nullptr, root, 1, 1);
    const XmlNode workbook = xml_.lastElement;
    // A default namespace of its own puts this element and the window settings inside it in the
    // Excel vocabulary.
    xml_.setAttribute("xmlns", "urn:schemas-microsoft-com:office:excel", workbook);
    static constexpr const char* kWindow[][2] = {{"WindowHeight", "9210"},      {"WindowWidth", "11355"},
                                                 {"WindowTopX", "480"},         {"WindowTopY", "60"},
                                                 {"ProtectStructure", "False"}, {"ProtectWindows", "False"}};
    for (const auto& entry : kWindow) {
        xml_.addChildElement(entry[0], entry[1], workbook, 1, 2);
    }
    xml_.appendIndent(1, workbook);

    xml_.addChildElement("Styles", nullptr, root, 1, 1);
    // Kept for styleOf, which adds to this element during the walk. It is made here so that Styles
    // stands before the worksheet in the file, though its contents come later.
    styles_ = xml_.lastElement;
}

void CXMLFileClient::startWorksheet(const RWCString& name) {
    xml_.addChildElement("Worksheet", nullptr, xml_.rootElement, 1, 1);
    worksheet_ = xml_.lastElement;
    xml_.setAttribute("ss:Name", name, worksheet_);
    xml_.addChildElement("Table", nullptr, worksheet_, 1, 2);
    // As long as this is unset writeCell drops what it gets, so the worksheet must be started
    // before any field is written.
    table_ = xml_.lastElement;
    xml_.setAttribute("x:FullColumns", "1", table_);
    xml_.setAttribute("x:FullRows", "1", table_);
}

// Takes the first page of each copy of each form number and puts them all in one worksheet. The
// first page visited names the sheet; after it, started prevents another one.
void CXMLFileClient::walk() {
    headerPending_ = true;
    bool started = false;
    for (const std::int32_t formNo : formNumbers_) {
        // A form without a copy 1 is added and recalculated through the frame, if there is one.
        // This comes before the copies are looked up, so that the new one is found.
        if (!form_->formExists(formNo, 1)) {
            if (frame) {
                frame->addForm(formNo, 1);
                frame->recalculateForms(formNo);
            }
            showStatus(kConverting);
        }
        const std::int32_t last = collection->getLastCopy(formNo);
        std::int32_t copyNo = form_->getFirstCopy(formNo);
        // 0 stands for none, both for a copy and for a page, and ends the loop below.
        std::int32_t pageKey = copyNo != 0 ? form_->getFirstPage(formNo, copyNo) : 0;
        while (pageKey != 0) {
            const RWCString name = sheetNameOfPage(pageKey);
            if (!name.isNull() && !started) {
                startWorksheet(name + " sida " + intToString(copyNo));
                headerPending_ = true;
            }
            for (std::int32_t fieldId = form_->getFirstFieldId(pageKey, copyNo); fieldId != 0;
                 fieldId = form_->getNextFieldId(fieldId, pageKey, copyNo)) {
                // The header waits for the first field, so a page without fields gets none. It is
                // written before that field, and since writeCell keeps the first value in a cell,
                // header texts win over fields.
                if (headerPending_) {
                    writeReportHeader(pageKey);
                    headerPending_ = false;
                }
                writeField(pageKey, copyNo, fieldId);
            }
            copyNo = form_->getNextCopy(formNo, copyNo);
            started = true;
            // The percentage comes from copy numbers: 3 with 4 as the last gives 75. The test on
            // last avoids a division by zero.
            setProgress(last != 0 ? static_cast<float>(copyNo) / static_cast<float>(last) * 100.0f : 0.0f);
            pageKey = copyNo != 0 ? form_->getFirstPage(formNo, copyNo) : 0;
        }
    }
}

void CXMLFileClient::writeReportHeader(std::int32_t pageKey) {
    if (!form_) {
        return;
    }
    const CTqForm& form = *form_;
    // The layout gets a function that reads field texts, not the form itself; it borrows the form,
    // which lives on until done.
    for (const CSpreadsheetHeaderCell& cell :
         reportHeaderCells(pageKey, [&form](int fieldId) { return plainFieldText(form, fieldId); })) {
        writeHeaderCell(cell.column, cell.row, cell.text);
    }
}

void CXMLFileClient::writeHeaderCell(std::int32_t column, std::int32_t row, const RWCString& text) {
    RWCString block;
    // The text carries its format in front of the words. The words become the cell's text, while
    // the whole text is passed on as the source that styleOf takes apart.
    removeCurrencySign(text, block);
    writeCell(row, column, textOfFormatBlock(block), text, CellKind::Text);
}

void CXMLFileClient::writeField(std::int32_t pageKey, std::int32_t copyNo, std::int32_t fieldId) {
    const int column = columnOfField(pageKey, fieldId);
    const int row = rowOfField(pageKey, fieldId, copyNo);
    // Column or row 0 means that the layout has no place for the field, which is then left out.
    if (column == 0 || row == 0) {
        return;
    }
    if (form_->isTextField(fieldId, copyNo)) {
        const RWCString text = spreadsheetTextOfField(form_->getXField(fieldId, copyNo));
        // The style is the page's format for the field; the field's own text is never read as one.
        const RWCString format = defaultTextFormatOfField(pageKey, fieldId);
        // With no format the source is empty and the default text style is used, even if the
        // user's text itself begins with a currency sign.
        writeCell(row, column, text, format.isNull() ? RWCString() : format + text, CellKind::Text);
        return;
    }
    const RWCString raw = form_->getFieldTextRaw(pageKey, copyNo, fieldId % 1000);
    if (form_->isLongField(fieldId, copyNo)) {
        // Decimals are cut off towards zero, not rounded: 12.9 gives 12 and -12.9 gives -12. The
        // raw text serves as the source of the style alone.
        const double whole = std::trunc(form_->getField(fieldId, copyNo));
        writeCell(row, column, doubleToString(whole, 0), raw, CellKind::Long);
    } else {
        writeCell(row, column, doubleToString(form_->getField(fieldId, copyNo), 0), raw, CellKind::Double);
    }
}

// Adds a Style element and returns the id for the cell to refer to. A source with a format block
// gets a new numbered style each time; a source without one shares the default style of its kind.
RWCString CXMLFileClient::styleOf(const RWCString& source, CellKind kind) {
    // Indexed by the number of the kind, like kDefaults below, so the order of both lists must
    // follow CellKind.
    static constexpr const char* kFormats[] = {"@", "#,##0", "Standard"};
    const char* format = kFormats[static_cast<int>(kind)];
    RWCString id, face, alignment, text, vertical, horizontal;
    RWCString family, colour, size, bold, italic, underline, strike;
    if (startsWithCurrencySign(source)) {
        RWCString block;
        removeCurrencySign(source, block);
        int height = 0, colourNo = 0, flags = 0, weight = 0, b = 0, c = 0, charSet = 0, extra = 0;
        // The outputs are filled in the order in which the parts stand in the block, so the
        // arguments must not be rearranged.
        parseHashSeparatedFields(block, face, height, colourNo, flags, weight, b, c, charSet, alignment,
                                 extra, text);
        id = "s" + intToString(styleCounter_++);
        family = "Automatic";
        colour = colourText(colourNo);
        // Whole-number division: a height of 100 gives size 10, and so does 105.
        size = intToString(height / 10);
        bold = weight == 700 ? "1" : "0";
        // Each bit of flags is one property: 1 italic, 2 underline, 4 strike-through. The value 5
        // gives italic and struck text without underline.
        italic = (flags & 1) ? "1" : "0";
        underline = (flags & 2) ? "Single" : "None";
        strike = (flags & 4) ? "1" : "0";
        // The word holds both directions: "rightUp" becomes Top and Right, "leftDown" Bottom and
        // Left. Any other word leaves both unset, and the attributes are then omitted.
        if (alignment == "rightUp" || alignment == "leftUp") {
            vertical = "Top";
        } else if (alignment == "rightDown" || alignment == "leftDown") {
            vertical = "Bottom";
        }
        if (!vertical.isNull()) {
            horizontal = alignment.view().starts_with("right") ? "Right" : "Left";
        }
    } else {
        static constexpr const char* kDefaults[] = {"Default", "DefaultLong", "DefaultDouble"};
        id = kDefaults[static_cast<int>(kind)];
        bool& written = defaultStyleWritten_[static_cast<std::size_t>(kind)];
        // A default style is written at its first use. Later uses need the id alone, as a second
        // Style with the same id would clash with the first.
        if (written) {
            return id;
        }
        written = true;
        vertical = "Bottom";
        horizontal = "Right";
    }

    xml_.addChildElement("Style", nullptr, styles_, 1, 2);
    const XmlNode style = xml_.lastElement;
    xml_.setAttribute("ss:ID", id, style);
    xml_.addChildElement("Font", nullptr, style, 1, 3);
    const XmlNode font = xml_.lastElement;
    const std::pair<const char*, const RWCString*> fontAttributes[] = {
        {"ss:FontName", &face},       {"x:Family", &family},        {"ss:Color", &colour},
        {"ss:Size", &size},           {"ss:Bold", &bold},           {"ss:Italic", &italic},
        {"ss:Underline", &underline}, {"ss:StrikeThrough", &strike}};
    for (const auto& [name, value] : fontAttributes) {
        // Properties that were never set are left out, so a default style gets a Font element
        // without attributes.
        if (!value->isNull()) {
            xml_.setAttribute(name, *value, font);
        }
    }
    xml_.addChildElement("Alignment", nullptr, style, 1, 3);
    const XmlNode align = xml_.lastElement;
    if (!vertical.isNull()) {
        xml_.setAttribute("ss:Vertical", vertical, align);
    }
    if (!horizontal.isNull()) {
        xml_.setAttribute("ss:Horizontal", horizontal, align);
    }
    xml_.addChildElement("NumberFormat", nullptr, style, 1, 3);
    xml_.setAttribute("ss:Format", format, xml_.lastElement);
    for (const char* empty : {"Borders", "Interior", "Protection"}) {
        xml_.addChildElement(empty, nullptr, style, 1, 3);
    }
    xml_.appendIndent(2, style);
    return id;
}

void CXMLFileClient::writeCell(std::int32_t row, std::int32_t column, const RWCString& text,
                               const RWCString& styleSource, CellKind kind) {
    if (!table_) {
        return;
    }
    // Noted before the value is looked at, so a column whose values are all left out still gets
    // its width.
    columns_.insert(column);
    // Zero amounts are left out; a text is written whatever it says, "0" included.
    if (text.isNull() || (kind != CellKind::Text && text == "0")) {
        return;
    }
    // Looking up the row creates it, so this comes after the test above: a value that is left out
    // makes no empty row.
    auto& cells = rows_[row];
    // Two fields that reach one cell: the first value stays.
    if (cells.count(column) != 0) {
        return;
    }
    // Made when the cell is certain to be kept; earlier, a skipped field would leave an unused
    // style in the workbook.
    const RWCString styleId = styleOf(styleSource, kind);
    if (kind == CellKind::Text) {
        cells.emplace(column, PendingCell{styleId, text, "String"});
    } else {
        // The file format wants a decimal point and no spaces, whatever the Swedish text looks
        // like: "1 234,5" becomes "1234.5".
        cells.emplace(column, PendingCell{styleId, commaToPoint(removeBlanks(text)), "Number"});
    }
}

// In SpreadsheetML the Column elements of a table stand before its Row elements, and the columns
// in use are not known until the walk is over. That is why the cells have been held back until
// now.
void CXMLFileClient::finishDocument() {
    if (table_) {
        for (const std::int32_t column : columns_) {
            xml_.addChildElement("Column", nullptr, table_, 1, 3);
            const XmlNode made = xml_.lastElement;
            xml_.setAttribute("ss:Index", intToString(column), made);
            xml_.setAttribute("ss:AutoFitWidth", "0", made);
            xml_.setAttribute("ss:Width", intToString(kColumnWidth), made);
        }
        for (const auto& [row, cells] : rows_) {
            xml_.addChildElement("Row", nullptr, table_, 1, 3);
            const XmlNode rowElement = xml_.lastElement;
            // The index gives the row's own position, as it does for columns and cells, so gaps
            // need no empty elements.
            xml_.setAttribute("ss:Index", intToString(row), rowElement);
            xml_.setAttribute("ss:AutoFitHeight", "1", rowElement);
            for (const auto& [column, cell] : cells) {
                xml_.addChildElement("Cell", nullptr, rowElement, 1, 4);
                const XmlNode cellElement = xml_.lastElement;
                xml_.setAttribute("ss:Index", intToString(column), cellElement);
                xml_.setAttribute("ss:StyleID", cell.styleId, cellElement);
                xml_.addChildElement("Data", cell.text.data(), cellElement, 1, 5);
                xml_.setAttribute("ss:Type", cell.type, xml_.lastElement);
                xml_.appendIndent(4, cellElement);
            }
            xml_.appendIndent(3, rowElement);
        }
        xml_.appendIndent(2, table_);
        xml_.appendIndent(1, worksheet_);
    }
    // Outside the condition, because Styles and the root exist even when no worksheet was started.
    xml_.appendIndent(1, styles_);
    xml_.appendIndent(0, xml_.rootElement);
}

// Runs a step if all before it have succeeded and turns its answer into ok. After a failure the
// remaining steps are not run, so a failed backup prevents the rename.
void CXMLFileClient::fileStep(bool (*step)(CXMLFileClient&), const char* failureText) {
    if (ok == 1) {
        ok = step(*this) ? 1 : 0;
    }
    if (ok != 1) {
        showStatus(failureText);
    }
}

// The backup must come before the rename, which replaces the old document. A new name needs no
// backup, and those two steps are then skipped.
void CXMLFileClient::moveIntoPlace() {
    if (fileExists(targetPath)) {
        fileStep(copyToBackup, "Kan inte kopiera säkerthetskopia"_cp);
        fileStep(oldDocumentGoes, "Kan inte ta bort dokument");
    }
    fileStep(renameIntoPlace, "Kan inte kopiera temporär kopia"_cp);
    fileStep(temporaryGone, "Kan inte ta bort temporärt dokument"_cp);
}

// Also called when go has failed: the file steps and the opening are then passed over, and what
// remains is to reset the cursor and the progress.
void CXMLFileClient::done() {
    form_.reset();
    try {
        if (ok == 1) {
            setCursor(Qt::WaitCursor);
            showStatus(kConverting);
            setProgress(80);
            if (!fileExists(tempPath_)) {
                ok = 0;
                showStatus("Kunde inte skapa dokument: " + getLastErrorText());
            }
        }
        if (ok == 1) {
            setProgress(85);
            moveIntoPlace();
        }
        setCursor(Qt::WaitCursor);
        if (ok == 1) {
            showStatus(kConverting);
        }
        setProgress(100);
        if (ok == 1 && openAfterExport == 1) {
            setCursor(Qt::WaitCursor);
            showStatus("Startar kalkylprogram...");
            // The workbook is already in place here, so a failure concerns the opening alone; ok
            // still becomes 0, which keeps the message in the status line.
            if (!services().openDocument(targetPath)) {
                ok = 0;
                showStatus("Kan inte starta kalkylprogram: " + getLastErrorText());
            }
        }
    } catch (...) {
        services().messageBox(
            "Fel i funktionen CXMLFileClient::done Feltext: Source= Description= ", kBoxCaption, MB_OK);
    }
    setCursor(Qt::ArrowCursor);
    // The status is cleared after success alone, so that the text of a failure can still be read.
    if (ok == 1) {
        showStatus("");
    }
    setProgress(0);
}

// Exports one form number. The settings, the collection and the frame are kept by address and must
// live until the call returns.
void exportSpreadsheet(CSpreadsheetFrame& frame, CProgramSettings& settings, CFormCollection& collection,
                       std::int32_t formNo, const RWCString& proposedName, const CExportHooks& hooks) {
    auto exporter = std::make_unique<CXMLFileClient>();
    exporter->hooks = hooks;
    exporter->openAfterExport = 1;
    // The dialog is shown even when the proposed name is free, so the user always confirms the
    // target.
    exporter->alwaysAsk = 1;
    exporter->targetPath = proposedName;
    exporter->settings = &settings;
    exporter->collection = &collection;
    exporter->frame = &frame;
    exporter->setFormNumber(formNo);
    exporter->prepare();
    // done is called whatever go gave, since it also resets the cursor and the progress.
    if (exporter->ok == 1) {
        exporter->go();
        exporter->done();
    }
}
