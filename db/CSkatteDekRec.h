#pragma once
// One row of SKATTEDEK, a client's tax-return work of one month.

#include "db/RecordColumns.h"

class CSkatteDekRec : public CRecord<columns_skattedek::table> {
public:
    KELMO_RECORD_COLUMNS(columns_skattedek, KELMO_COLUMNS_SKATTEDEK)

    // Carries the row over from another database; ReservNum becomes 0.
    void copyFrom(CSkatteDekRec source) { copyByRules(source, false); }
};
