#pragma once
// The register grid's row model: a virtual row model over the rows of the last load, which makes
// a row's cells and attributes only when the grid shows the row, and keeps the rows it made last.

// The record classes below have a member named as one of Qt's keywords, which a Qt header read
// before this one has made a macro.
#pragma push_macro("slots")
#undef slots
#include "clients/register/RegisterRows.h"
#pragma pop_macro("slots")
#include "platform/kit/zTableModel.h"

#include <deque>
#include <unordered_map>

class CKlientlistaModel : public zTableModel {
public:
    static constexpr int kColumns = 8;

    explicit CKlientlistaModel(const CRegisterRows& rows) : rows_(rows) {}

    int columnCount() const override { return columns_; }
    int rowCount() const override { return columns_ == 0 ? 0 : rows_.rowCount(); }
    RWCString cellText(int column, int row) override;
    // Every cell read-only; the text colour of the row's cell, every other row shaded.
    zCellAttributes cellAttributes(int column, int row) const override;

    // 0 empties the grid (while it loads); the register's columns otherwise.
    void setColumnCount(int columns);
    // The rows were loaded anew.
    void rowsChanged();

private:
    const CRegisterRow& shownRow(int row) const;

    const CRegisterRows& rows_;
    int columns_ = kColumns;
    static constexpr std::size_t kHeldRows = 512;
    mutable std::unordered_map<int, CRegisterRow> held_;
    mutable std::deque<int> order_;
};
