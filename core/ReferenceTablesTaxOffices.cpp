/*
 * Looks up tax offices by number or name on top of the base class's cell reading. Only kind "2"
 * has a field layout, so rows of other kinds yield empty cells.
 */
#include "core/ReferenceTablesTaxOffices.h"

#include "core/NumberText.h"
#include "core/SwedishText.h"

#include <algorithm>

adrListVRowModel::adrListVRowModel(int columns, int rows, const RWCString& fileName, const RWCString& kind)
    : IsListVRowModel(columns, rows, fileName), kind_(kind) {
    // Called here so that openFile sees this class's recordLength(), which needs kind_ already
    // set.
    openFile(fileName);
}

int adrListVRowModel::recordLength() const {
    return isKind2() ? kTaxOfficeRecordLength : 91;
}

int adrListVRowModel::loadRow(int row) {
    return isKind2() ? loadFields(row, kTaxOfficeFields, std::min(columnCount(), 4)) : 0;
}

int adrListVRowModel::findRow(int& row, const RWCString& key) {
    if (!isOpen()) {
        return 0;
    }
    if (key.isNull()) {
        row = 0;
        return 0;
    }
    // The file is sorted by name, not by number, so a binary search is not possible.
    for (int r = 1; r <= rowCount(); ++r) {
        if (compareSwedish(cellText(4, r), key) == 0) {
            row = r;
            return 1;
        }
    }
    row = rowCount();
    return 0;
}

int adrListVRowModel::officeNumberOf(const RWCString& name) {
    int row = 0;
    if (!findFirstRowByColumn1(row, name)) {
        return 0;
    }
    if (columnCount() >= 4) {
        return stringToInt(cellText(4, row));
    }
    std::string record;
    // A model with fewer than four columns holds no number cell, so the field is taken straight
    // from the record.
    return readRecord(row, record) ? stringToInt(fieldText(record, kTaxOfficeFields[3])) : 0;
}

void adrListVRowModel::getRecord(TaxOfficeRecord& record, int row) {
    if (!isKind2()) {
        record.fill('\0');
        return;
    }
    copyCells(record.data(), record.size(), row, kTaxOfficeFields, 4);
}
