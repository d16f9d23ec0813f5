#pragma once
// One row of PAMINNELSESTATUS, the reconciliation list's state for one client.

#include "db/RecordColumns.h"

class CStatusRecKund : public CRecord<columns_paminnelsestatus::table> {
public:
    KELMO_RECORD_COLUMNS(columns_paminnelsestatus, KELMO_COLUMNS_PAMINNELSESTATUS)

    // Carries the row over from another database, every column.
    void copyFrom(CStatusRecKund source) { copyByRules(source, false); }
};
