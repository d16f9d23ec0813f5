#pragma once
// One row of MATERIALLISTA, material handed in by or out to a client.

#include "db/RecordColumns.h"

class CRekoMateriallistaRec : public CRecord<columns_materiallista::table> {
public:
    KELMO_RECORD_COLUMNS(columns_materiallista, KELMO_COLUMNS_MATERIALLISTA)

    // Carries the row over from another database, every column.
    void copyFrom(CRekoMateriallistaRec source) { copyByRules(source, false); }
};
