#pragma once
// The search of the municipal tax table: a municipality and a parish, or an LKF code. It stands
// over the tax table's dialog with the cursor in the municipality.

#include "forms/view/CDialog.h"

class DSearchTaxTableDlg : public CDialog {
    Q_OBJECT
public:
    DSearchTaxTableDlg(QWidget* parent, int resourceId);

    RWCString municipality;
    RWCString parish;
    RWCString code;

protected:
    void initDialog() override;
};
