#pragma once
// One row of STATUS, a task of the firm's reconciliation list (its key Rad is not bound).

#include "db/RecordColumns.h"

class CStatusRec : public CRecord<columns_status::table> {
public:
    KELMO_RECORD_COLUMNS(columns_status, KELMO_COLUMNS_STATUS)

    // Carries the row over from another database.
    void copyFrom(CStatusRec source) { copyByRules(source, false); }
};
