#pragma once
// One row of ANSTAND, a client's deferral of the tax return.

#include "db/RecordColumns.h"

class CAnstandRec : public CRecord<columns_anstand::table> {
public:
    KELMO_RECORD_COLUMNS(columns_anstand, KELMO_COLUMNS_ANSTAND)

    // Carries a deferral over from another database; ExtraText1-3 and ExtraNum1-3 keep this
    // record's values, ReservNum becomes 0.
    void copyFrom(CAnstandRec source) { copyByRules(source, false); }
};
