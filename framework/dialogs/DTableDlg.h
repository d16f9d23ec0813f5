#pragma once
// The look-up dialogs of the reference tables: a read-only grid of a table file with a search field
// above its first column that finds the first row beginning with what is typed, as it is typed.
// DTaxTableDlg shows the municipal tax table (with a search by municipality and parish or by LKF
// code, and printing), DAdrAdbTableDlg the tax offices' addresses. Each is run by its select
// function, which copies the chosen row into a fixed-length record.

#include "core/ReferenceTablesTaxOffices.h"
#include "core/ReferenceTablesTaxRates.h"
#include "framework/dialogs/CReferenceTableModel.h"
#include "platform/kit/qt/zFormDialog.h"

#include <memory>
#include <set>

class CHelpFiles;
class isTable;

class DTableDlg : public zFormDialog {
    Q_OBJECT
public:
    DTableDlg(char kind, QWidget* parent, int resourceId, int helpContext, int yearSelector);
    ~DTableDlg() override;

    // The two year digits of the selector; the four-digit year is kept for the caption and prints.
    RWCString yearDigits();
    // Whether the data file is in the program folder; with retrying, a missing one is looked for
    // under the previous year's names, which then stay. The answer is kept as the present flag.
    int locateDataFile(bool retryWithPreviousYear);

    char kind() const { return kind_; }
    int isDataFilePresent() const { return dataFilePresent_; }
    const RWCString& yearText() const { return yearText_; }
    const RWCString& dataFileName() const { return dataFile_; }
    const RWCString& indexFileName() const { return indexFile_; }
    const RWCString& secondDataFileName() const { return secondDataFile_; }
    isTable* grid() const { return grid_; }
    CReferenceTableModel* tableModel() const { return model_.get(); }

    // 0 without a data file, else the row of the grid's current cell.
    int currentRow() const;
    // Command 499 acts as OK; other commands are the kit's (0).
    virtual int onCommand(int command);
    void onHelp();
    void onPrint();
    // The grid's double click: OK.
    int onDoubleClick();

    CHelpFiles* helpFiles = nullptr;
    RWCString programTitle;
    RWCString versionText;

protected:
    // The grid over a model of the data file, at its place in dialog units; the search field moves
    // above its first column. Without a data file OK is disabled and the user is told.
    void buildGrid(std::unique_ptr<IsListVRowModel> rows, std::set<int> centred, int x, int y, int cx,
                   int cy);
    void initDialog() override;
    // The search field's text changed: the row the typed text leads to is selected, all its columns.
    void onSearchTextChanged();
    // 1 and the row the typed text leads to; by default the first row whose first column begins with
    // it.
    virtual int findTypedRow(int& row, const RWCString& text);
    // Copies the cells of the current row into a zeroed record, each ended by a zero in its field.
    void fillRecord(char* record, std::size_t length, const ArrField* fields, int count) const;

private:
    // The table's file names for the year of the selector.
    void buildNames();

    RWCString searchText_;
    std::unique_ptr<CReferenceTableModel> model_;
    isTable* grid_ = nullptr;
    char kind_;
    int helpContext_;
    int yearSelector_;
    int dataFilePresent_ = 0;
    RWCString yearText_;
    RWCString dataFile_;
    RWCString indexFile_;
    RWCString secondDataFile_;
};

class DTaxTableDlg : public DTableDlg {
    Q_OBJECT
public:
    DTaxTableDlg(QWidget* parent, int resourceId, int helpContext, int yearSelector);

    // The current row's record; all zero without a data file.
    TaxRateRecord getSelectedRecord() const;
    // Asks for municipality, parish or LKF code and looks the row up.
    void onSearch();
    // The search of the search dialog with its three texts; it tells the user what it did not find.
    void searchFor(RWCString municipality, RWCString parish, const RWCString& code);

protected:
    int findTypedRow(int& row, const RWCString& text) override;
    // Runs the search dialog; true and its three texts when the user confirmed it.
    virtual bool askSearchTexts(RWCString& municipality, RWCString& parish, RWCString& code);

private:
    KommunListVRowModel& rates() const;
};

class DAdrAdbTableDlg : public DTableDlg {
    Q_OBJECT
public:
    DAdrAdbTableDlg(QWidget* parent, int resourceId, int helpContext, int yearSelector);

    TaxOfficeRecord getSelectedRecord() const;
};

// The municipal tax table: 1 and the chosen row in `record` when the user confirmed a row, else 0
// and the record untouched.
int selectFromTaxTable(QWidget* parent, CHelpFiles* helpFiles, const RWCString& programTitle,
                       const RWCString& versionText, int helpContext, TaxRateRecord& record,
                       int yearSelector);
// The tax offices' addresses, likewise.
int selectFromAddressTable(QWidget* parent, CHelpFiles* helpFiles, const RWCString& programTitle,
                           const RWCString& versionText, int helpContext, TaxOfficeRecord& record,
                           int yearSelector);
