#pragma once
// The export of a report form of the open document (every copy of its first page) to a workbook in
// the XML spreadsheet format (SpreadsheetML), placed as SpreadsheetLayouts.h says. One exporter
// serves one export: prepare settles the file name (asking the user when a file is in the way), go
// writes the workbook into a temporary file beside the target (a workbook that cannot be written,
// synced and closed whole fails the export with a message and is removed), done puts it in place with a
// backup of the file it replaces and opens it with the desktop's handler. Each step is skipped once an
// earlier one failed; the progress and the failures show through the hooks and message boxes.

#include "core/XmlWriter.h"
#include "platform/kit/zEvH.h"
#include "platform/rw/RWCString.h"

#include <Qt>

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>

class CFormCollection;
class CProgramSettings;
class CSpreadsheetFrame;
class CTqForm;

// Where the exporter shows its work: the mouse pointer, the status line and the progress field.
struct CExportHooks {
    std::function<void(Qt::CursorShape)> setCursor;
    std::function<void(RWCString)> showStatus;
    std::function<void(float)> setProgress;
};

class CXMLFileClient : public zEvH {
public:
    CXMLFileClient();
    ~CXMLFileClient() override;
    CXMLFileClient(const CXMLFileClient&) = delete;
    CXMLFileClient& operator=(const CXMLFileClient&) = delete;

    // The one form exported (a new list of one form number); true.
    bool setFormNumber(std::int32_t formNo);

    void prepare();
    void go();
    void done();

    // The title and headings of the report whose first page this is, before its first field.
    void writeReportHeader(std::int32_t pageKey);
    // One text cell whose text is a format block and the cell's text; an empty text writes none.
    void writeHeaderCell(std::int32_t column, std::int32_t row, const RWCString& text);

    // Set by the caller before prepare.
    RWCString targetPath;
    std::int32_t openAfterExport = 0;
    std::int32_t alwaysAsk = 0;
    CExportHooks hooks;
    CProgramSettings* settings = nullptr;
    CFormCollection* collection = nullptr;
    CSpreadsheetFrame* frame = nullptr;

    // Read by the caller and the tests.
    std::int32_t ok = 1;
    const RWCString& backupPath() const { return backupPath_; }
    const RWCString& tempPath() const { return tempPath_; }
    const RWCString& targetFolder() const { return targetFolder_; }

private:
    enum class CellKind { Text, Long, Double };

    void setCursor(Qt::CursorShape shape);
    void showStatus(const RWCString& text);
    void setProgress(float percent);

    void writeDocumentHead();
    void walk();
    void startWorksheet(const RWCString& name);
    void writeField(std::int32_t pageKey, std::int32_t copyNo, std::int32_t fieldId);
    // Makes the cell's style (writing its element when it is new) and answers its id.
    RWCString styleOf(const RWCString& source, CellKind kind);
    // The cell of a text, its style made from `styleSource`; the column is made also for an empty
    // text or "0", which write no cell.
    void writeCell(std::int32_t row, std::int32_t column, const RWCString& text, const RWCString& styleSource,
                   CellKind kind);
    // Runs one file step while the ok flag holds and shows its failure text when it fails or is
    // passed by.
    void fileStep(bool (*step)(CXMLFileClient&), const char* failureText);
    // Writes the worksheet's columns, then its rows with their cells, each in order of index, and
    // ends the open elements on lines of their own.
    void finishDocument();
    void moveIntoPlace();

    RWCString targetFolder_;
    RWCString backupPath_;
    RWCString tempPath_;
    std::unique_ptr<CTqForm> form_;
    CXMLMgr xml_;
    std::int32_t styleCounter_ = 10;
    // Whether the shared style of each cell kind (in the order of CellKind) is written.
    std::array<bool, 3> defaultStyleWritten_{};
    bool headerPending_ = false;
    XmlNode styles_;
    XmlNode worksheet_;
    XmlNode table_;
    // The worksheet's columns and cells as they are reached; written in order when the walk ends.
    struct PendingCell {
        RWCString styleId;
        RWCString text;
        const char* type;
    };
    std::set<std::int32_t> columns_;
    std::map<std::int32_t, std::map<std::int32_t, PendingCell>> rows_;
    std::list<std::int32_t> formNumbers_;
};

// What the main window's Excel export command does with the active form window's form: makes the
// exporter with the window's hooks, opening the result and always asking for the name, runs its
// three steps and deletes it.
void exportSpreadsheet(CSpreadsheetFrame& frame, CProgramSettings& settings, CFormCollection& collection,
                       std::int32_t formNo, const RWCString& proposedName, const CExportHooks& hooks);
