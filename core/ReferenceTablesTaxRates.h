#pragma once
// The municipal tax tables (KOMM1301.ARR, KOMM1302.ARR): 71-byte records of six fields, municipality,
// parish, tax rate, church fee, burial fee and LKF code, the rates as texts with a decimal comma.
// KodListVRowModel finds a row by its LKF code, KommunListVRowModel by municipality and parish (the
// file sorted on both by compareSwedish).

#include "core/ReferenceTables.h"

#include <array>

inline constexpr int kTaxRateRecordLength = 71;
inline constexpr ArrField kTaxRateFields[6] = {{0, 17}, {17, 28}, {45, 7}, {52, 6}, {58, 6}, {64, 7}};
using TaxRateRecord = std::array<char, kTaxRateRecordLength>;

class KodListVRowModel : public IsListVRowModel {
public:
    KodListVRowModel(int columns, int rows, const RWCString& fileName);
    int loadRow(int row) override;
    int recordLength() const override { return kTaxRateRecordLength; }

    // 1 and the first row whose LKF code (column 6) compares equal to the key; 0 for an empty key,
    // a closed file or no such row. Every record takes part, the last one too.
    int findRow(int& row, const RWCString& key);
    // The row's six cells at their offsets in a zeroed record; all zero when the file is closed.
    void getRecord(TaxRateRecord& record, int row);
};

class KommunListVRowModel : public IsListVRowModel {
public:
    KommunListVRowModel(int columns, int rows, const RWCString& fileName);
    int loadRow(int row) override;
    int recordLength() const override { return kTaxRateRecordLength; }

    // Binary search on the municipality, then the parish among its rows. An empty parish gives the
    // municipality's first row. 1 and the row when both are found; 0 when the municipality is
    // missing (row: where it would stand) or its parish is (row: the municipality's first row).
    // A closed file gives 0 and leaves the row; an empty municipality 0 and row 1.
    int findRow(int& row, const RWCString& municipality, const RWCString& parish);
};
