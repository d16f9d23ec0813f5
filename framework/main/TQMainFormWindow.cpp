/*
 * Ties the frame's tab rows to the form window's strips, and commits the value in the pane's
 * current control on request.
 */
#include "framework/main/TQMainFormWindow.h"

#include "forms/view/CFormInterior.h"

CFormExterior::Strip stripOfRow(CTabRow row) {
    switch (row) {
    case CTabRow::Series:
        return CFormExterior::SeriesStrip;
    case CTabRow::Form:
        return CFormExterior::FormStrip;
    case CTabRow::Number:
        // Number, like a value outside the enumeration, ends at NumberStrip.
        break;
    }
    return CFormExterior::NumberStrip;
}

void TQMainFormWindow::commitEditing() {
    // Without a pane, or while closing, nothing is committed.
    if (CFormInterior* page = pane(); page && !closing()) {
        if (CPaneFieldControl* control = page->getCurrentControl()) {
            control->commitValue();
        }
    }
}

void TQMainFormWindow::setRowShown(CTabRow row, bool shown) {
    showStrip[stripOfRow(row)] = shown ? 1 : 0;
}

void TQMainFormWindow::clearLabels(CTabRow row) {
    CFormExterior::clearLabels(stripOfRow(row));
}
