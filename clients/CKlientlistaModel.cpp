/*
 * Answers the grid's questions about cells from rows built on first use and then held, up to 512
 * of them. held_ has the rows and order_ the sequence they were built in, so the two must change
 * together, and both are emptied before the grid hears of a change.
 */
#include "clients/CKlientlistaModel.h"

const CRegisterRow& CKlientlistaModel::shownRow(int row) const {
    auto it = held_.find(row);
    if (it == held_.end()) {
        // The oldest built row goes, not the least used: with rows 1 to 512 held, asking for 513
        // drops row 1.
        if (held_.size() >= kHeldRows) {
            held_.erase(order_.front());
            order_.pop_front();
        }
        it = held_.emplace(row, rows_.row(row)).first;
        order_.push_back(row);
    }
    return it->second;
}

RWCString CKlientlistaModel::cellText(int column, int row) {
    if (column < 1 || column > columns_ || row < 1 || row > rowCount()) {
        return RWCString();
    }
    return shownRow(row).cells[static_cast<std::size_t>(column - 1)].text;
}

zCellAttributes CKlientlistaModel::cellAttributes(int column, int row) const {
    zCellAttributes a;
    if (column < 1 || column > columns_ || row < 1 || row > rowCount()) {
        return a;
    }
    const CRegisterCell& cell = shownRow(row).cells[static_cast<std::size_t>(column - 1)];
    a.textColour = cell.textColour;
    if (row % 2 == 1) {
        a.backColour = kRegisterShading;
    }
    if (cell.alignment != zCellAlignment::Left) {
        a.alignment = cell.alignment;
    }
    a.readOnly = true;
    return a;
}

void CKlientlistaModel::setColumnCount(int columns) {
    columns_ = columns;
    held_.clear();
    order_.clear();
    changed(Change::Shape);
}

void CKlientlistaModel::rowsChanged() {
    held_.clear();
    order_.clear();
    changed(Change::Shape);
}
