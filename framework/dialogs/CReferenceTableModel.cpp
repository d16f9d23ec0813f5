/*
 * Gives each cell of a reference table its look: read-only on white, centred when its column is in
 * the set passed to the constructor. The row makes no difference.
 */
#include "framework/dialogs/CReferenceTableModel.h"

CReferenceTableModel::CReferenceTableModel(std::unique_ptr<IsListVRowModel> rows,
                                           std::set<int> centredColumns)
    : rows_(std::move(rows)), centred_(std::move(centredColumns)) {}

zCellAttributes CReferenceTableModel::cellAttributes(int column, int row) const {
    static_cast<void>(row);
    zCellAttributes attributes;
    attributes.readOnly = true;
    attributes.backColour = 0xFFFFFF;
    if (centred_.count(column) != 0) {
        attributes.alignment = zCellAlignment::Centre;
    }
    return attributes;
}
