#pragma once
// One row of HISTORIK, a note in a client's contact history.

#include "db/RecordColumns.h"

class CContactRec : public CRecord<columns_historik::table> {
public:
    KELMO_RECORD_COLUMNS(columns_historik, KELMO_COLUMNS_HISTORIK)

    // Carries a note over from another database; its Id becomes 0.
    void copyFrom(CContactRec source) { copyByRules(source, false); }
};
