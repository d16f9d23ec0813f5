#pragma once
// One row of a checklist table: CHECKLISTAANTAGANDE, CHECKLISTABOKSLUTSMOTE, CHECKLISTASTRUKTUR,
// CHECKRAPPKUND or CHECKUTVARDUPPDRAG, which share one layout.

#include "db/RecordColumns.h"

class CRekoChecklistaantagandeRec : public CRecord<columns_checklista::table> {
public:
    KELMO_RECORD_COLUMNS(columns_checklista, KELMO_COLUMNS_CHECKLISTA)

    // Carries the row over from another database, every column.
    void copyFrom(CRekoChecklistaantagandeRec source) { copyByRules(source, false); }
};
