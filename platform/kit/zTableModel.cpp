#include "platform/kit/zTableModel.h"

#include <algorithm>

zTableModel::~zTableModel() {
    changed(Change::Gone);
}

zCellAttributes zTableModel::cellAttributes(int column, int row) const {
    static_cast<void>(column);
    static_cast<void>(row);
    return {};
}

int zTableModel::addListener(Listener listener) {
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void zTableModel::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void zTableModel::changed(Change change) {
    // A listener may remove itself while it is told.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        listener(change);
    }
}

zTableLargeModel::zTableLargeModel(int columns, int rows)
    : columns_(std::max(columns, 0)), rows_(std::max(rows, 0)) {}

RWCString zTableLargeModel::cellText(int column, int row) {
    const auto it = cells_.find({row, column});
    return it == cells_.end() ? RWCString() : it->second;
}

zCellAttributes zTableLargeModel::cellAttributes(int column, int row) const {
    zCellAttributes result;
    for (const Attribute& attribute : attributes_) {
        if (!attribute.range.contains(column, row)) {
            continue;
        }
        const zCellAttributes& a = attribute.value;
        if (a.textColour) {
            result.textColour = a.textColour;
        }
        if (a.backColour) {
            result.backColour = a.backColour;
        }
        if (a.alignment) {
            result.alignment = a.alignment;
        }
        result.readOnly = result.readOnly || a.readOnly;
    }
    return result;
}

void zTableLargeModel::setCell(int column, int row, const RWCString& text) {
    if (column < 1 || row < 1) {
        return;
    }
    const bool grows = column > columns_ || row > rows_;
    columns_ = std::max(columns_, column);
    rows_ = std::max(rows_, row);
    cells_[{row, column}] = text;
    changed(grows ? Change::Shape : Change::Cells);
}

void zTableLargeModel::setColumnCount(int columns) {
    columns_ = std::max(columns, 0);
    dropBeyond();
    changed(Change::Shape);
}

void zTableLargeModel::setRowCount(int rows) {
    rows_ = std::max(rows, 0);
    dropBeyond();
    changed(Change::Shape);
}

void zTableLargeModel::clearCells() {
    cells_.clear();
    attributes_.clear();
    changed(Change::Cells);
}

void zTableLargeModel::dropBeyond() {
    std::erase_if(cells_, [this](const auto& cell) {
        return cell.first.first > rows_ || cell.first.second > columns_;
    });
}

void zTableLargeModel::setTextColour(const zCellRange& range, zColour colour) {
    Attribute attribute{range, {}};
    attribute.value.textColour = colour;
    attributes_.push_back(attribute);
    changed(Change::Cells);
}

void zTableLargeModel::setBackColour(const zCellRange& range, zColour colour) {
    Attribute attribute{range, {}};
    attribute.value.backColour = colour;
    attributes_.push_back(attribute);
    changed(Change::Cells);
}

void zTableLargeModel::setAlignment(const zCellRange& range, zCellAlignment alignment) {
    Attribute attribute{range, {}};
    attribute.value.alignment = alignment;
    attributes_.push_back(attribute);
    changed(Change::Cells);
}

void zTableLargeModel::setReadOnly(const zCellRange& range, bool readOnly) {
    Attribute attribute{range, {}};
    attribute.value.readOnly = readOnly;
    attributes_.push_back(attribute);
    changed(Change::Cells);
}

zTableVirtualRowModel::zTableVirtualRowModel(int columns, int rows)
    : columns_(std::max(columns, 0)), rows_(std::max(rows, 0)) {}

RWCString zTableVirtualRowModel::cellText(int column, int row) {
    if (column < 1 || column > columns_ || row < 1 || row > rows_) {
        return RWCString();
    }
    auto it = held_.find(row);
    if (it == held_.end()) {
        if (!loadRow(row)) {
            return RWCString();
        }
        it = held_.find(row);
        if (it == held_.end()) {
            return RWCString();
        }
    }
    const auto index = static_cast<std::size_t>(column - 1);
    return index < it->second.size() ? it->second[index] : RWCString();
}

void zTableVirtualRowModel::setRowCount(int rows) {
    rows_ = std::max(rows, 0);
    forgetRows();
    changed(Change::Shape);
}

void zTableVirtualRowModel::forgetRows() {
    held_.clear();
    order_.clear();
}

void zTableVirtualRowModel::setCell(int column, int row, const RWCString& text) {
    if (column < 1 || column > columns_ || row < 1) {
        return;
    }
    auto it = held_.find(row);
    if (it == held_.end()) {
        if (held_.size() >= kHeldRows) {
            held_.erase(order_.front());
            order_.pop_front();
        }
        it = held_.emplace(row, std::vector<RWCString>(static_cast<std::size_t>(columns_))).first;
        order_.push_back(row);
    }
    it->second[static_cast<std::size_t>(column - 1)] = text;
}
