#pragma once
// One row of BYRAUPPGIFTER, the firm's own data.

#include "db/RecordColumns.h"

class CByraRec : public CRecord<columns_byrauppgifter::table> {
public:
    KELMO_RECORD_COLUMNS(columns_byrauppgifter, KELMO_COLUMNS_BYRAUPPGIFTER)

    // Carries the row over from another database, every column.
    void copyFrom(CByraRec source) { copyByRules(source, false); }
};
