#pragma once
// One row of FOLJEBREV, a cover-letter template.

#include "db/RecordColumns.h"

class CMall : public CRecord<columns_foljebrev::table> {
public:
    KELMO_RECORD_COLUMNS(columns_foljebrev, KELMO_COLUMNS_FOLJEBREV)

    // Carries a template over from another database; ExtraText1-3 and ExtraNum1-3 keep this
    // record's values, Id becomes 0.
    void copyFrom(CMall source) { copyByRules(source, false); }
};
