#pragma once
// The client register's grid as the client data notebook uses it when the register opened it:
// the clients of the grid's rows in their order, for the go-to buttons, and a reload of the rows
// when the notebook is cancelled. The register's grid implements it.

#include "platform/rw/RWCString.h"

class CKlientRegisterRows {
public:
    virtual ~CKlientRegisterRows() = default;
    // Rows of the grid (1 ... rowCount).
    virtual int rowCount() const = 0;
    // The client key of the row (the grid's hidden key column); empty for a row that is not there.
    virtual RWCString keyOfRow(int row) const = 0;
    // Loads the rows of the grid's tab again.
    virtual void reloadRows() = 0;
};
