#pragma once
// One row of FLIKINST, the settings of one client-list tab.

#include "db/RecordColumns.h"

class CFlikInstRec : public CRecord<columns_flikinst::table> {
public:
    KELMO_RECORD_COLUMNS(columns_flikinst, KELMO_COLUMNS_FLIKINST)

    // Carries a tab over from another database; ExtraText1-3 and ExtraNum1-3 keep this record's
    // values, ReservNum becomes 0.
    void copyFrom(CFlikInstRec source) { copyByRules(source, false); }
};
