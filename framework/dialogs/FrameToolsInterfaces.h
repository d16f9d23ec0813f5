#pragma once
// What the frame's tools (the spreadsheet export, the reference-table look-ups, the option dialogs,
// the calculation help and the about box) ask of the main window and of its document engine. The
// main window implements these and hands them in; tests give doubles of their own.

#include "platform/rw/RWCString.h"

#include <cstdint>

class CFormCollection;
class QWidget;
class zTableModel;

// The open document's forms as the spreadsheet export needs them: a missing report is added to
// the document and recalculated before it is exported.
class CSpreadsheetFrame {
public:
    virtual ~CSpreadsheetFrame() = default;
    virtual void addForm(std::int32_t formNo, std::int32_t copyNo) = 0;
    virtual void recalculateForms(std::int32_t formNo) = 0;
};

// The data folder checks of the document engine: each warns the user itself when the folder does
// not exist or is the program's own folder, and answers whether the folder is usable. Setting it
// stores it as `mappar\data` when it is.
class CDataFolderEngine {
public:
    virtual ~CDataFolderEngine() = default;
    virtual int checkDocumentFolder(const RWCString& folder) = 0;
    virtual int setDocumentFolder(const RWCString& folder) = 0;
};

// Hands a document or an address to another program, or to the desktop when no program is named.
class CProgramStarter {
public:
    virtual ~CProgramStarter() = default;
    virtual void startOrActivateProgram(const RWCString& programPath, const RWCString& documentPath) = 0;
};

// The printing the look-up dialogs and the calculation help start: the main window prints with its
// print engines on its printer. printerInstalled() false makes the dialogs say so and print nothing.
class CToolsPrinting {
public:
    virtual ~CToolsPrinting() = default;
    virtual bool printerInstalled() = 0;
    // The municipal tax table, every row of the model, with the program's title, version and the
    // table's four-digit year in the heading.
    virtual void printTaxTable(QWidget* owner, zTableModel& rows, const RWCString& programTitle,
                               const RWCString& versionText, const RWCString& yearText) = 0;
    // One calculation sheet of the document, as the calculation help stored it.
    virtual void printCalculationSheet(QWidget* owner, CFormCollection& forms, const RWCString& programTitle,
                                       const RWCString& versionText, std::int32_t fieldId,
                                       std::int32_t copyNo, std::int32_t tableFieldId, double sum) = 0;
};

// The printing in force for the dialogs; none until the main window installs its own (null again
// when it goes). Without one the dialogs say that no printer is installed.
CToolsPrinting* toolsPrinting();
CToolsPrinting* setToolsPrinting(CToolsPrinting* printing);
// The printing in force when it has a printer; null, after telling the user under the caption that
// no printer is installed, when it has none.
CToolsPrinting* toolsPrintingWithPrinter(const RWCString& caption);
