#pragma once
// The tax-office list (SKADRADB.ARR, kind "2"): 82-byte records of the office's name (its first
// address line), two further address lines and its office number, sorted by name.

#include "core/ReferenceTables.h"

#include <array>

inline constexpr int kTaxOfficeRecordLength = 82;
inline constexpr ArrField kTaxOfficeFields[4] = {{0, 35}, {35, 21}, {56, 21}, {77, 5}};
using TaxOfficeRecord = std::array<char, kTaxOfficeRecordLength>;

class adrListVRowModel : public IsListVRowModel {
public:
    // Kind "2" reads the four columns above (three when the model has three); other kinds have
    // 91-byte records that this model counts but does not read.
    adrListVRowModel(int columns, int rows, const RWCString& fileName, const RWCString& kind);
    int loadRow(int row) override;
    int recordLength() const override;

    // Linear search on column 4 over every record: 1 and the first row that compares equal to the
    // key; otherwise 0 and the row count. An empty key gives 0 and row 0; a closed file 0 and
    // leaves the row.
    int findRow(int& row, const RWCString& key);
    // The office number of the first record whose name compares equal; 0 when there is none.
    int officeNumberOf(const RWCString& name);
    void getRecord(TaxOfficeRecord& record, int row);

private:
    bool isKind2() const { return kind_ == "2"; }
    RWCString kind_;
};
