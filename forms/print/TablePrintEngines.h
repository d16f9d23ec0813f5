#pragma once
// The printers of the reference tables (municipal tax rates, shares, listed securities, the chart of
// accounts, car benefit values) as paged lists with a heading, the page number, the program line and
// column captions, and the printer of one calculation sheet of a document on a single page. Each is
// handed to a print job (runPrintJob) by the dialog that prints.

#include "forms/print/CRcPane.h"

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <vector>

class CFormCollection;

// What the five table printers share: the page of heading, captions and rows.
class CTablePrintEngine : public CIsGeneralPrintEngine {
public:
    CTablePrintEngine(QWidget* owner, zTableModel* model, const RWCString& programTitle,
                      const RWCString& versionText, const RWCString& yearText);
    int drawPage() override;

protected:
    struct Column {
        const char* text; // a caption, or nullptr for a cell
        int column;       // the model's column of a cell
        std::int32_t x;
    };
    virtual RWCString heading() const = 0;
    virtual std::vector<Column> captions() const = 0;
    virtual std::vector<Column> cells() const = 0;
    // The text of a cell as printed.
    virtual RWCString cellText(int column, int row) const;
    // Whether the row is printed (rows passed over take no line).
    virtual bool printsRow(int row) const;
};

class CKommunPrintEngine : public CTablePrintEngine {
public:
    using CTablePrintEngine::CTablePrintEngine;

protected:
    RWCString heading() const override;
    std::vector<Column> captions() const override;
    std::vector<Column> cells() const override;
};

class CSharePrintEngine : public CTablePrintEngine {
public:
    using CTablePrintEngine::CTablePrintEngine;

protected:
    RWCString heading() const override;
    std::vector<Column> captions() const override;
    std::vector<Column> cells() const override;
};

class CBorsInfoPrintEngine : public CTablePrintEngine {
public:
    using CTablePrintEngine::CTablePrintEngine;

protected:
    RWCString heading() const override;
    std::vector<Column> captions() const override;
    std::vector<Column> cells() const override;
};

class CKontoPrintEngine : public CTablePrintEngine {
public:
    // The heading is the owning window's caption, given here.
    CKontoPrintEngine(QWidget* owner, zTableModel* model, const RWCString& programTitle,
                      const RWCString& versionText, const RWCString& yearText, const RWCString& ownerCaption);

    RWCString ownHeading;

protected:
    RWCString heading() const override;
    std::vector<Column> captions() const override;
    std::vector<Column> cells() const override;
};

class CCarPrintEngine : public CTablePrintEngine {
public:
    // The chosen model is the first cell of the dialog's row; onlyThisModel prints its rows alone.
    CCarPrintEngine(QWidget* owner, zTableModel* model, const RWCString& programTitle,
                    const RWCString& versionText, const RWCString& yearText, int dialogRow,
                    bool onlyThisModel);

    bool wholeList = true;
    int dialogRow = 0;
    RWCString chosenModel;

protected:
    RWCString heading() const override;
    std::vector<Column> captions() const override;
    std::vector<Column> cells() const override;
    RWCString cellText(int column, int row) const override;
    bool printsRow(int row) const override;
};

// One calculation sheet: the row of the sheet table (a table field of copy 1 of its form) whose first
// column holds the field id and whose twentieth the copy number.
class CBerakningPrintEngine : public CIsGeneralPrintEngine {
public:
    CBerakningPrintEngine(QWidget* owner, CFormCollection* forms, const RWCString& programTitle,
                          const RWCString& versionText, std::int32_t fieldId, std::int32_t copyNo,
                          std::int32_t sheetTableFieldId, double sum);
    int drawPage() override;

    CFormCollection* forms;
    std::int32_t fieldId;
    std::int32_t copyNo;
    std::int32_t sheetTableFieldId;
    double sum;
};
