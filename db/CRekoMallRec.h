#pragma once
// One row of MALLAR, an engagement-letter template. Column 40 has no buffer of its own: it binds
// that of column 2, so a template is written with the same text in both.

#include "db/RecordColumns.h"

class CRekoMallRec : public CRecord<columns_mallar::table> {
public:
    KELMO_RECORD_COLUMNS(columns_mallar, KELMO_COLUMNS_MALLAR)

    // Carries a template over from another database. A fine amount of earlier versions (column
    // 65) becomes part of the confidentiality clause (column 73) and is set to 0; a template
    // without an amount keeps its clause.
    void copyFrom(CRekoMallRec source);
};
