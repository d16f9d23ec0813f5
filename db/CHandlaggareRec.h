#pragma once
// One row of HANDLAGGARE, a staff member of the firm.

#include "db/RecordColumns.h"

class CHandlaggareRec : public CRecord<columns_handlaggare::table> {
public:
    KELMO_RECORD_COLUMNS(columns_handlaggare, KELMO_COLUMNS_HANDLAGGARE)

    // Carries a staff member over from another database; the default and membership marks
    // (ExtraNum1-3) and ReservNum keep this record's values.
    void copyFrom(CHandlaggareRec source) { copyByRules(source, false); }
};
