#pragma once
// One row of HISTORIK in the older eleven-column layout of earlier versions, read by the import only.

#include "db/RecordColumns.h"

class CContactOld : public CRecord<columns_historikold::table> {
public:
    KELMO_RECORD_COLUMNS(columns_historikold, KELMO_COLUMNS_HISTORIK_OLD)
};
