/*
 * Shows a reference table in a modal dialog and hands the row the user confirms back as a
 * fixed-length record. The base constructor settles the year and the file names, then whether the
 * data file exists; the derived constructors rely on that answer when they pass rows to buildGrid.
 * Without the file neither model nor grid is created, so later steps test the present flag or the
 * grid first. Typing and the tax table's own search both select a row in the grid, and fillRecord
 * reads the current one after the dialog has closed. Rows and columns count from 1.
 */
#include "framework/dialogs/DTableDlg.h"

#include "data/dialogs/DialogControls.h"
#include "framework/dialogs/DSearchTaxTableDlg.h"
#include "framework/dialogs/FrameToolsInterfaces.h"
#include "framework/dialogs/ReferenceTableFiles.h"
#include "framework/dialogs/isTable.h"

#include "core/HelpFiles.h"
#include "core/SwedishText.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/zEditControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstring>

namespace {

// The search field and the help button, under one id in both tables' layouts.
constexpr int kSearchField = dlg310::kSokord;
// The base class binds the field by this one id whichever layout it is given, so the build stops
// if the two ids ever differ.
static_assert(kSearchField == dlg315::kSokord);

void tellInformation(const RWCString& text) {
    services().messageBox(text, "Information", MB_OK | MB_ICONINFORMATION);
}

// Differs from tellInformation in the caption only; the icon is the same.
void tellFault(const RWCString& text) {
    services().messageBox(text, "Fel", MB_OK | MB_ICONINFORMATION);
}

} // namespace

DTableDlg::DTableDlg(char kind, QWidget* parent, int resourceId, int helpContext, int yearSelector)
    : zFormDialog(parent, withProgramLayouts(resourceId)), kind_(kind), helpContext_(helpContext),
      yearSelector_(yearSelector) {
    bindText(kSearchField, &searchText_);
    if (auto* search = controlAs<zStringEdit>(kSearchField)) {
        search->setTextLimit(256);
    }
    if (zControl* search = control(kSearchField)) {
        search->widget()->setToolTip(QStringLiteral("Här skriver du in ditt sökord"));
    }
    // A topic the caller names takes the place of the layout's.
    if (helpContext != 0) {
        setHelpTopic(helpContext);
    }
    // The names must stand before the file is looked for, since locateDataFile tests dataFile_.
    buildNames();
    locateDataFile(retriesWithPreviousYear(kind));
}

// Left to the QWidget base, the grid would be deleted only after the members, model_ among them,
// were gone. Without a data file grid_ is null and the delete does nothing.
DTableDlg::~DTableDlg() {
    // The grid goes before the model it shows.
    delete grid_;
}

// Also refreshes yearText_, so each rebuilding of the names keeps the displayed year in step with
// them.
RWCString DTableDlg::yearDigits() {
    return yearDigitsOfSelector(yearSelector_, taxationYearDigits(), &yearText_);
}

void DTableDlg::buildNames() {
    const CReferenceTableNames names = referenceTableNames(kind_, yearDigits());
    dataFile_ = names.dataFile;
    indexFile_ = names.indexFile;
    secondDataFile_ = names.secondDataFile;
}

int DTableDlg::locateDataFile(bool retryWithPreviousYear) {
    bool present = referenceFileExists(dataFile_);
    if (!present && retryWithPreviousYear) {
        // Selector 0 gives the previous year. The change is kept even when that file is missing
        // too, so the caption, the prints and the message in buildGrid then refer to the previous
        // year.
        yearSelector_ = 0;
        buildNames();
        present = referenceFileExists(dataFile_);
    }
    dataFilePresent_ = present ? 1 : 0;
    return dataFilePresent_;
}

// Called from the derived constructors, with null rows when the data file is missing; the early
// return then leaves model_ and grid_ null.
void DTableDlg::buildGrid(std::unique_ptr<IsListVRowModel> rows, std::set<int> centred, int x, int y, int cx,
                          int cy) {
    if (!dataFilePresent_) {
        // Nothing to choose from: OK would hand back an empty row as if one had been chosen.
        if (zControl* ok = control(IDOK)) {
            ok->setEnabled(false);
        }
        services().messageBox("Filen " + dataFile_ + " finns inte", "Fel", MB_OK | MB_ICONERROR);
        return;
    }
    model_ = std::make_unique<CReferenceTableModel>(std::move(rows), std::move(centred));
    grid_ = new isTable(this, model_.get(), kind_);
    grid_->setGeometry(units().toPixels(x, y, cx, cy));
    grid_->setFrameShape(QFrame::Box);
    // The grid is read by the dialog's caption, the table it shows.
    grid_->setAccessibleName(windowTitle());
    // The tax table sets its caption after this call, so the name given above has to follow later
    // changes of the title.
    connect(this, &QWidget::windowTitleChanged, grid_, &QWidget::setAccessibleName);
    grid_->setCommandHandler([this](int command) { return onCommand(command); });
    grid_->showTable();
    // Starts on the first row, so that OK without any search returns that row. An empty table gets
    // no current cell here.
    if (model_->rowCount() > 0) {
        grid_->setCurrentCell(1, 1);
    }
    if (zControl* search = control(kSearchField)) {
        QWidget* field = search->widget();
        // Left edge and width come from the grid, while the layout's vertical place and height are
        // kept.
        field->setGeometry(grid_->QWidget::x(), field->y(), grid_->columnWidthOf(1), field->height());
    }
}

void DTableDlg::initDialog() {
    if (zControl* search = control(kSearchField)) {
        search->widget()->setFocus(Qt::OtherFocusReason);
        // Typing is connected only from here on, so changes to the field before this point select
        // nothing.
        if (auto* edit = dynamic_cast<QLineEdit*>(search->widget())) {
            connect(edit, &QLineEdit::textChanged, this, [this] { onSearchTextChanged(); });
        }
    }
    if (!parentWidget()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->availableGeometry().center() - rect().center());
        }
    } else {
        // Subtracting the dialog's own centre gives its top left corner. For a 400 by 300 dialog
        // over an 800 by 600 parent at (100, 100), (499, 399) minus (199, 149) gives (300, 250).
        move(parentWidget()->geometry().center() - rect().center());
    }
}

void DTableDlg::onSearchTextChanged() {
    if (!dataFilePresent_ || !grid_) {
        return;
    }
    if (const zControl* search = control(kSearchField)) {
        searchText_ = search->text();
    }
    int row = 0;
    // An empty field, or a text that leads to no row, leaves the selection where it was.
    if (!searchText_.isNull() && findTypedRow(row, searchText_)) {
        grid_->selectRow(row, model_->rows().columnCount());
    }
}

// Uses model_ untested; onSearchTextChanged calls it only when the grid exists, and buildGrid
// creates the model before the grid.
int DTableDlg::findTypedRow(int& row, const RWCString& text) {
    return model_->rows().findFirstRowByColumn1(row, text);
}

// Since rows count from 1, 0 can stand for no row; fillRecord then leaves the record all zero.
int DTableDlg::currentRow() const {
    return dataFilePresent_ && grid_ ? grid_->currentRow() : 0;
}

// The grid's commands arrive here through the handler set in buildGrid.
int DTableDlg::onCommand(int command) {
    if (command == 499) {
        confirm();
        return 1;
    }
    return 0;
}

int DTableDlg::onDoubleClick() {
    confirm();
    return 1;
}

void DTableDlg::onHelp() {
    showHelpTopic();
}

void DTableDlg::onPrint() {
    // Only the municipal tax table, kind T, is printed; for the other kind the call does nothing.
    if (!dataFilePresent_ || !model_ || kind_ != 'T') {
        return;
    }
    CToolsPrinting* printing = toolsPrintingWithPrinter(programTitle);
    if (!printing) {
        return;
    }
    printing->printTaxTable(this, *model_, programTitle, versionText, yearText_);
}

// Field 0 takes column 1, field 1 column 2, and so on. With a width of 5, "123" leaves two zero
// bytes, "12345" fills the field with no zero after it, and a longer text is cut. The field table
// must keep each offset plus width within length.
void DTableDlg::fillRecord(char* record, std::size_t length, const ArrField* fields, int count) const {
    std::memset(record, 0, length);
    const int row = currentRow();
    if (row < 1 || !model_) {
        return;
    }
    for (int c = 0; c < count; ++c) {
        const RWCString text = model_->rows().cellText(c + 1, row);
        // A cell takes its whole width, as the table's own records do: the readers stop at the
        // width or at a zero byte, and an office number of five digits keeps its fifth.
        const std::size_t room = static_cast<std::size_t>(fields[c].width);
        std::memcpy(record + fields[c].offset, text.data(), std::min(text.length(), room));
    }
}

// The municipal tax table.

DTaxTableDlg::DTaxTableDlg(QWidget* parent, int resourceId, int helpContext, int yearSelector)
    : DTableDlg('T', parent, resourceId, helpContext, yearSelector) {
    onButton(dlg310::kSok, [this](int) {
        onSearch();
        return 1;
    });
    onButton(dlg310::kUtskrift, [this](int) {
        onPrint();
        return 1;
    });
    // The row model is constructed only when the file was found. Columns 3 to 6 are the centred
    // ones.
    buildGrid(isDataFilePresent() ? std::make_unique<KommunListVRowModel>(6, 0, dataFileName()) : nullptr,
              {3, 4, 5, 6}, 8, 14, 320, 115);
    if (grid()) {
        grid()->setDoubleClickHandler([this] { return onDoubleClick(); });
    }
    // Set last, when yearText already reflects a fallback to the previous year.
    setCaption("Kommunalskattetabell beskattningsår "_cp + yearText());
}

// The cast holds because the constructor gives buildGrid this row type. It needs a model, so
// callers must first make sure that the grid exists.
KommunListVRowModel& DTaxTableDlg::rates() const {
    return static_cast<KommunListVRowModel&>(tableModel()->rows());
}

TaxRateRecord DTaxTableDlg::getSelectedRecord() const {
    TaxRateRecord record{};
    fillRecord(record.data(), record.size(), kTaxRateFields, 6);
    return record;
}

// The empty second text means that typing searches by municipality alone, without a parish.
int DTaxTableDlg::findTypedRow(int& row, const RWCString& text) {
    return rates().findRow(row, text, RWCString());
}

// On cancel the three texts are left untouched.
bool DTaxTableDlg::askSearchTexts(RWCString& municipality, RWCString& parish, RWCString& code) {
    DSearchTaxTableDlg search(this, 316);
    if (search.runModal() != IDOK) {
        return false;
    }
    municipality = search.municipality;
    parish = search.parish;
    code = search.code;
    return true;
}

void DTaxTableDlg::onSearch() {
    RWCString municipality, parish, code;
    if (!askSearchTexts(municipality, parish, code) || !isDataFilePresent()) {
        return;
    }
    searchFor(municipality, parish, code);
}

// The first two texts are taken by value because a code that is found replaces them, after which
// the search goes on as if the names had been typed. The code is looked up only when both names
// are empty.
void DTaxTableDlg::searchFor(RWCString municipality, RWCString parish, const RWCString& code) {
    if (!isDataFilePresent() || !grid()) {
        return;
    }
    if (municipality.isNull() && parish.isNull()) {
        if (code.length() == 6) {
            // The codes are in the second data file, opened just for this look-up; its columns 1
            // and 2 supply the municipality and the parish.
            KodListVRowModel codes(6, 0, secondDataFileName());
            int row = 0;
            if (codes.findRow(row, code)) {
                municipality = codes.cellText(1, row);
                parish = codes.cellText(2, row);
            } else {
                tellInformation("Kunde ej hitta LKF-koden");
            }
        } else if (code.isNull()) {
            tellFault("Inget sökord angivet"_cp);
        } else {
            tellFault("Ej komplett LKF-kod");
        }
    }
    if (!municipality.isNull()) {
        int row = 0;
        if (rates().findRow(row, municipality, RWCString())) {
            // Among the municipality's rows, the first whose parish is not before the one asked for;
            // the municipality's first row when none is.
            if (!parish.isNull()) {
                // With parishes A, C and E on rows 10 to 12, asking for B stops at row 11, while F
                // matches none and row stays 10. The row limit is tested before the cell is read.
                // If the text does not equal the found row's municipality, the loop ends at once
                // and that row stands.
                for (int r = row;
                     r <= rates().rowCount() && compareSwedish(rates().cellText(1, r), municipality) == 0;
                     ++r) {
                    if (compareSwedish(rates().cellText(2, r), parish) >= 0) {
                        row = r;
                        break;
                    }
                }
            }
            grid()->selectRow(row, 6);
        } else {
            tellInformation("Hittade inte sökordet"_cp);
        }
    }
    // A parish on its own ends here without any look-up.
    if (municipality.isNull() && code.length() != 6) {
        tellInformation("Kommun måste anges"_cp);
    }
}

// The tax offices' addresses.

DAdrAdbTableDlg::DAdrAdbTableDlg(QWidget* parent, int resourceId, int helpContext, int yearSelector)
    : DTableDlg('B', parent, resourceId, helpContext, yearSelector) {
    // These option buttons are hidden where the layout has them, as this dialog gives them no
    // handler.
    for (const int option : {dlg315::kSkattekontor, dlg315::kOvriga, dlg315::kSkattekontorNummer}) {
        if (zControl* button = control(option)) {
            button->widget()->hide();
        }
    }
    // Four columns, none of them centred.
    buildGrid(isDataFilePresent() ? std::make_unique<adrListVRowModel>(4, 0, dataFileName(), "2") : nullptr,
              {}, 8, 15, 300, 115);
}

TaxOfficeRecord DAdrAdbTableDlg::getSelectedRecord() const {
    TaxOfficeRecord record{};
    fillRecord(record.data(), record.size(), kTaxOfficeFields, 4);
    return record;
}

// The run functions.

namespace {

// Runs the dialog; 1 and its current row in `record` when the user confirmed a row of its table.
template <class Dialog, class Record>
int runSelection(Dialog& dialog, CHelpFiles* helpFiles, const RWCString& programTitle,
                 const RWCString& versionText, Record& record) {
    dialog.helpFiles = helpFiles;
    // Title and version must be set before the dialog runs, because onPrint reads them while it is
    // open.
    dialog.programTitle = programTitle;
    dialog.versionText = versionText;
    // Confirming is not enough: without a data file there is no row, so record is left as the
    // caller had it.
    if (dialog.runModal() != IDOK || !dialog.isDataFilePresent()) {
        return 0;
    }
    // The dialog object outlives runModal, so its grid can still be asked for the current row.
    record = dialog.getSelectedRecord();
    return 1;
}

} // namespace

int selectFromTaxTable(QWidget* parent, CHelpFiles* helpFiles, const RWCString& programTitle,
                       const RWCString& versionText, int helpContext, TaxRateRecord& record,
                       int yearSelector) {
    // 310 is the layout whose search and print buttons the constructor connects.
    DTaxTableDlg dialog(parent, 310, helpContext, yearSelector);
    return runSelection(dialog, helpFiles, programTitle, versionText, record);
}

int selectFromAddressTable(QWidget* parent, CHelpFiles* helpFiles, const RWCString& programTitle,
                           const RWCString& versionText, int helpContext, TaxOfficeRecord& record,
                           int yearSelector) {
    // The helper works on the concrete dialog type, so the record type here must be the one its
    // getSelectedRecord returns.
    DAdrAdbTableDlg dialog(parent, 315, helpContext, yearSelector);
    return runSelection(dialog, helpFiles, programTitle, versionText, record);
}
