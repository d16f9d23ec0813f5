#pragma once
// One row of DOKUMENT, a document linked to a client.

#include "db/RecordColumns.h"

class CRekoDokumentRec : public CRecord<columns_dokument::table> {
public:
    KELMO_RECORD_COLUMNS(columns_dokument, KELMO_COLUMNS_DOKUMENT)

    // Carries the row over from another database, every column.
    void copyFrom(CRekoDokumentRec source) { copyByRules(source, false); }
};
