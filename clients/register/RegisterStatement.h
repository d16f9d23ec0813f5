#pragma once
// The one statement that reads a tab's rows: the client key, the archive flag and the chosen
// columns from BASINFO and, as the columns and the selection need them, the clients' program rows
// (APPDATA) and deferrals (ANSTAND), restricted to the columns' programs and the tab's selection,
// in the tab's order. Every value is bound.

#include "clients/register/RegisterCells.h"
#include "clients/register/TabSettings.h"

#include <array>

struct CRegisterStatement {
    // Where a grid column's values stand in the statement's result: the column numbers (from 0) of
    // its first and second value, -1 for none.
    struct Column {
        int choice = 0;
        CCellFormat format = CCellFormat::Empty;
        int first = -1;
        int second = -1;
    };
    // The result's first two columns: the client key and the archive flag.
    static constexpr int kKeyColumn = 0;
    static constexpr int kArchivedColumn = 1;

    // Empty when the tab chooses no column to read: then nothing is read.
    RWCString text;
    std::vector<_variant_t> values;
    std::array<Column, CTabSettings::kColumns> columns;
    bool readsAppdata = false;
    bool readsAnstand = false;

    bool runs() const { return !text.isNull(); }
};

CRegisterStatement buildRegisterStatement(const CTabSettings& settings, SqlDialect dialect);
