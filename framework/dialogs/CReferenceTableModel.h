#pragma once
// The rows of a reference-table file as a kit table shows them: read-only white cells read on
// demand from the file's row model, which it owns, with some columns centred.

#include "core/ReferenceTables.h"
#include "platform/kit/zTableModel.h"

#include <memory>
#include <set>

class CReferenceTableModel : public zTableModel {
public:
    explicit CReferenceTableModel(std::unique_ptr<IsListVRowModel> rows, std::set<int> centredColumns = {});

    IsListVRowModel& rows() const { return *rows_; }
    int columnCount() const override { return rows_->columnCount(); }
    int rowCount() const override { return rows_->rowCount(); }
    RWCString cellText(int column, int row) override { return rows_->cellText(column, row); }
    zCellAttributes cellAttributes(int column, int row) const override;

private:
    std::unique_ptr<IsListVRowModel> rows_;
    std::set<int> centred_;
};
