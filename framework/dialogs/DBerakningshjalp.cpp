/*
 * Keeps calculation sheets as table rows in a storage form of the document and passes each sheet's
 * sum to the field it belongs to. runBerakningshjalpDialog loads the field's row into the bound
 * members and the controls, runs the dialog, and on OK stores the controls again. The row number
 * ties these steps together: load returns it, -1 means that store must find a place, and store
 * then remembers the row it wrote, so that printing a new sheet and pressing OK fills one row, not
 * two.
 */
#include "framework/dialogs/DBerakningshjalp.h"

#include "data/dialogs/DialogControls.h"
#include "framework/dialogs/FrameToolsInterfaces.h"

#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "forms/model/CTqForm.h"
#include "platform/kit/qt/zEditControls.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>

namespace {

constexpr std::int32_t kStorageForm = 948;
constexpr std::int32_t kStorageSerie = 11;
constexpr int kHeading = dlg347::kRubrik;
constexpr int kNotes = dlg347::kAnteckningar;
constexpr int kSum = dlg347::kSumma;
constexpr int kRemove = dlg347::kTaBort;
constexpr int kTextIds[8] = {dlg347::kText1, dlg347::kText2, dlg347::kText3, dlg347::kText4,
                             dlg347::kText5, dlg347::kText6, dlg347::kText7, dlg347::kText8};
constexpr int kAmountIds[8] = {dlg347::kBelopp1, dlg347::kBelopp2, dlg347::kBelopp3, dlg347::kBelopp4,
                               dlg347::kBelopp5, dlg347::kBelopp6, dlg347::kBelopp7, dlg347::kBelopp8};
// The picture has no decimals, which agrees with the 0 decimals that store writes the amounts
// with.
const char* const kAmountPicture = "-###,###,###";

// Columns of a sheet's row: the key's two parts, the heading, the lines' texts and amounts, notes.
constexpr std::int32_t kFieldColumn = 1;
constexpr std::int32_t kHeadingColumn = 2;
constexpr std::int32_t kNotesColumn = 19;
constexpr std::int32_t kCopyColumn = 20;
constexpr std::int32_t textColumn(int line) {
    return 3 + 2 * line;
}
constexpr std::int32_t amountColumn(int line) {
    return 4 + 2 * line;
}

// The key is compared as text, so both parts must be stored just as intToString writes them. An
// emptied row matches no sheet.
bool isKeyOf(const CTqForm& form, std::int32_t table, std::int32_t row, std::int32_t fieldId,
             std::int32_t copyNo) {
    return form.getTableField(table, kFieldColumn, row, 1) == intToString(fieldId) &&
           form.getTableField(table, kCopyColumn, row, 1) == intToString(copyNo);
}

} // namespace

DBerakningshjalp::DBerakningshjalp(QWidget* parent) : CDialog(parent, 347) {
    bindText(kHeading, &heading_, "X(45)");
    bindText(kNotes, &notes_);
    if (auto* notes = controlAs<zEditBox>(kNotes)) {
        notes->setTextLimit(700);
    }
    for (int line = 0; line < 8; ++line) {
        bindText(kTextIds[line], &texts_[static_cast<std::size_t>(line)], "X(45)");
        bindNumber(kAmountIds[line], &amounts_[static_cast<std::size_t>(line)], kAmountPicture);
    }
    bindNumber(kSum, &sum_, kAmountPicture);
    bindCheck(kRemove, &remove_);
    onButton(dlg347::kSkrivUt, [this](int) {
        print();
        return 1;
    });
    onButton(dlg347::kHjalp, [](int) { return 1; });
}

int DBerakningshjalp::onControl(int id) {
    if (std::find(std::begin(kAmountIds), std::end(kAmountIds), id) != std::end(kAmountIds)) {
        recalculateSum();
    }
    return 1;
}

double DBerakningshjalp::recalculateSum() {
    double sum = 0;
    for (const int id : kAmountIds) {
        // A bound field answers its stored number: what was typed is stored first.
        if (zControl* amount = control(id)) {
            amount->store();
            sum += amount->number();
        }
    }
    if (zControl* total = control(kSum)) {
        total->setNumber(sum);
        // The sum is read back from the control, so that the member, the returned value and later
        // the field all have the number as Summa holds it. Amounts of 100, 250 and -50 give 300.
        // Without the control the plain sum counts.
        sum = total->number();
    }
    sum_ = sum;
    return sum;
}

std::int32_t DBerakningshjalp::load(std::int32_t field, std::int32_t copy, std::int32_t table) {
    if (!collection) {
        return -2;
    }
    CTqForm form(*collection, 0, 0);
    if (!form.formExists(kStorageForm, 1)) {
        // A document without the storage form gets it here, even if the user cancels the dialog
        // afterwards. The second test catches a form that could not be added.
        collection->addForm(kStorageForm, 1, form.getLastEnclNo(kStorageSerie) + 1, 0, kStorageSerie, 0);
        if (!form.formExists(kStorageForm, 1)) {
            return -2;
        }
    }
    const std::int32_t rows = form.getTableNoOfRows(table, 1);
    for (std::int32_t r = 1; r <= rows; ++r) {
        if (!isKeyOf(form, table, r, field, copy)) {
            continue;
        }
        heading_ = form.getTableField(table, kHeadingColumn, r, 1);
        for (int line = 0; line < 8; ++line) {
            texts_[static_cast<std::size_t>(line)] = form.getTableField(table, textColumn(line), r, 1);
            amounts_[static_cast<std::size_t>(line)] =
                stringToDouble(form.getTableField(table, amountColumn(line), r, 1));
        }
        notes_ = form.getTableField(table, kNotesColumn, r, 1);
        // showData has to come before recalculateSum, which stores each amount control back into
        // its member and would otherwise replace the loaded amounts with what the controls held
        // before.
        showData();
        recalculateSum();
        return r;
    }
    return -1;
}

// Emptying column 1 along with the rest is what frees the row for a later new sheet. The caller
// must have made sure that collection is set, as it is used here without a test.
void DBerakningshjalp::clearRow(std::int32_t field, std::int32_t copy, std::int32_t r, std::int32_t table) {
    CTqForm form(*collection, 0, 0);
    for (std::int32_t column = 1; column <= 20; ++column) {
        form.setTableField(table, column, r, "", 1);
    }
    form.setFieldCalcHelp(field, copy, 0);
}

void DBerakningshjalp::store(std::int32_t field, std::int32_t copy, std::int32_t given, std::int32_t table) {
    if (!collection) {
        return;
    }
    CTqForm form(*collection, 0, 0);
    if (!form.formExists(kStorageForm, 1)) {
        return;
    }
    // remove_ and the texts are read below, so the controls must reach the members first.
    storeData();
    const std::int32_t rows = form.getTableNoOfRows(table, 1);
    if (remove_) {
        // The search starts at the known row, or at 1 when there is none, and tests the key before
        // clearing, so that another field's sheet is not emptied. This branch writes no new value
        // to the field.
        for (std::int32_t r = given == -1 ? 1 : given; r <= rows; ++r) {
            if (isKeyOf(form, table, r, field, copy)) {
                clearRow(field, copy, r, table);
                break;
            }
        }
        return;
    }
    // A known row is overwritten in place. Otherwise the first row with an empty field id is
    // taken: of three rows with 1 and 3 in use, a new sheet goes to 2; with all three in use it
    // goes to 4.
    std::int32_t target = given;
    for (std::int32_t r = 1; target == -1 && r <= rows; ++r) {
        if (form.getTableField(table, kFieldColumn, r, 1).isNull()) {
            target = r;
        }
    }
    // Every row taken: the sheet gets a new row below them rather than being lost.
    if (target == -1) {
        target = rows + 1;
    }
    const double sum = recalculateSum();
    form.setTableField(table, kFieldColumn, target, intToString(field), 1);
    form.setTableField(table, kHeadingColumn, target, heading_, 1);
    for (int line = 0; line < 8; ++line) {
        form.setTableField(table, textColumn(line), target, texts_[static_cast<std::size_t>(line)], 1);
        form.setTableField(table, amountColumn(line), target,
                           doubleToString(amounts_[static_cast<std::size_t>(line)], 0), 1);
    }
    form.setTableField(table, kNotesColumn, target, notes_, 1);
    form.setTableField(table, kCopyColumn, target, intToString(copy), 1);
    form.setField(field, sum, copy);
    form.setFieldCalcHelp(field, copy, 1);
    row = target;
}

void DBerakningshjalp::print() {
    // Storing comes first, so the sheet stays in the document even when there is no printer or the
    // user cancels the dialog afterwards. collection must be set, as it is used below without a
    // test.
    store(fieldId, copyNo, row, tableFieldId);
    CToolsPrinting* printing = toolsPrintingWithPrinter(getModuleFileTitle());
    if (!printing) {
        return;
    }
    const double sum = recalculateSum();
    printing->printCalculationSheet(this, *collection, getModuleFileTitle(), versionText, fieldId, copyNo,
                                    tableFieldId, sum);
}

void runBerakningshjalpDialog(QWidget* parent, CFormCollection& collection, const RWCString& versionText,
                              std::int32_t fieldId, std::int32_t copyNo, std::int32_t tableFieldId) {
    DBerakningshjalp dialog(parent);
    dialog.collection = &collection;
    dialog.versionText = versionText;
    dialog.fieldId = fieldId;
    dialog.copyNo = copyNo;
    dialog.tableFieldId = tableFieldId;
    // With -2 there is nowhere to keep a sheet and the dialog is not shown. With -1 it opens with
    // empty members, since load fills them only from a row it has found.
    dialog.row = dialog.load(fieldId, copyNo, tableFieldId);
    if (dialog.row == -2) {
        return;
    }
    if (dialog.runModal() == IDOK) {
        dialog.store(fieldId, copyNo, dialog.row, tableFieldId);
    }
}
