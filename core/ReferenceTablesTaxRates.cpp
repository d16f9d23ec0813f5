/*
 * Gives two ways into the same record layout: a scan by code and a search by municipality and
 * parish. Both models open their file in the constructor and read cells through the base class.
 */
#include "core/ReferenceTablesTaxRates.h"

#include "core/SwedishText.h"

KodListVRowModel::KodListVRowModel(int columns, int rows, const RWCString& fileName)
    : IsListVRowModel(columns, rows, fileName) {
    openFile(fileName);
}

int KodListVRowModel::loadRow(int row) {
    return loadFields(row, kTaxRateFields, 6);
}

// Column 6 is compared, so the model needs six columns. On a result of 0 the row is left as it
// was.
int KodListVRowModel::findRow(int& row, const RWCString& key) {
    if (key.isNull() || !isOpen()) {
        return 0;
    }
    for (int r = 1; r <= rowCount(); ++r) {
        if (compareSwedish(cellText(6, r), key) == 0) {
            row = r;
            return 1;
        }
    }
    return 0;
}

void KodListVRowModel::getRecord(TaxRateRecord& record, int row) {
    copyCells(record.data(), record.size(), row, kTaxRateFields, 6);
}

KommunListVRowModel::KommunListVRowModel(int columns, int rows, const RWCString& fileName)
    : IsListVRowModel(columns, rows, fileName) {
    openFile(fileName);
}

int KommunListVRowModel::loadRow(int row) {
    return loadFields(row, kTaxRateFields, 6);
}

int KommunListVRowModel::findRow(int& row, const RWCString& municipality, const RWCString& parish) {
    if (!isOpen()) {
        return 0;
    }
    if (municipality.isNull()) {
        row = 1;
        return 0;
    }
    const int n = rowCount();
    int low = 1, high = n;
    bool found = false;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const int c = compareSwedish(cellText(1, middle), municipality);
        if (c < 0) {
            low = middle + 1;
        } else {
            // A match is only noted and the search goes on to the left, so that low ends on the
            // municipality's first row.
            found = found || c == 0;
            high = middle - 1;
        }
    }
    // Set before the parish is looked for, so a missing parish leaves the municipality's first
    // row.
    row = low;
    if (!found || parish.isNull()) {
        return found ? 1 : 0;
    }
    // The parishes of the municipality are sorted: the first that is not below the one sought
    // either is it or shows that it is missing.
    for (int r = low; r <= n && compareSwedish(cellText(1, r), municipality) == 0; ++r) {
        const int c = compareSwedish(cellText(2, r), parish);
        // With parishes A and C, a search for B stops at C.
        if (c >= 0) {
            if (c == 0) {
                row = r;
                return 1;
            }
            break;
        }
    }
    return 0;
}
