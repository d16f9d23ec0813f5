#pragma once
// One row of CHECKLISTABETALUPPDRAG, the checklist of a payment assignment.

#include "db/RecordColumns.h"

class CRekoChecklistabetaluppdragRec : public CRecord<columns_checklistabetaluppdrag::table> {
public:
    KELMO_RECORD_COLUMNS(columns_checklistabetaluppdrag, KELMO_COLUMNS_CHECKLISTABETALUPPDRAG)

    // Carries the row over from another database, every column.
    void copyFrom(CRekoChecklistabetaluppdragRec source) { copyByRules(source, false); }
};
