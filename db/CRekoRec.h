#pragma once
// One row of REKO1 or REKO2, a client's engagement letter of the first or second form.

#include "db/RecordColumns.h"

class CRekoRec : public CRecord<columns_reko::table> {
public:
    KELMO_RECORD_COLUMNS(columns_reko, KELMO_COLUMNS_REKO)

    // Carries a letter over from another database: the material-delivery clauses take their day
    // counts of earlier versions into their text (empty clauses 1 and 2 get the standard ones),
    // empty confidentiality and reminder-fee clauses get the standard texts, and the day counts
    // and the fine amount become 0.
    void copyFrom(CRekoRec source);
};
