#pragma once
// One row of BASINFO, the client register.

#include "db/RecordColumns.h"

class CBasinfoRec : public CRecord<columns_basinfo::table> {
public:
    KELMO_RECORD_COLUMNS(columns_basinfo, KELMO_COLUMNS_BASINFO)

    // Carries a client over from another database: every column but ExtraText9 (the deferral date),
    // with Civilstand and ReservNum 0 and every status word 0.
    void copyFrom(CBasinfoRec source) { copyByRules(source, false); }
};
