#pragma once
// One row of FAAB, a company in which a client holds shares.

#include "db/RecordColumns.h"

class CFaabRec : public CRecord<columns_faab::table> {
public:
    KELMO_RECORD_COLUMNS(columns_faab, KELMO_COLUMNS_FAAB)

    // Carries the row over from another database, every column.
    void copyFrom(CFaabRec source) { copyByRules(source, false); }
};
