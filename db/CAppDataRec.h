#pragma once
// One row of APPDATA, a client's data in one sibling program.

#include "db/RecordColumns.h"

class CAppDataRec : public CRecord<columns_appdata::table> {
public:
    KELMO_RECORD_COLUMNS(columns_appdata, KELMO_COLUMNS_APPDATA)

    // Carries a program row over from another database. With newYear the row starts the next
    // year: status 32, the dates, tax figures and document file cleared, and the fiscal years of
    // the tax and closing programs moved one year on. ExtraText1-3 and ExtraNum1-3 keep this
    // record's values, ReservNum becomes 0, every status word 0. ProgramText and ProgramPath are
    // taken over only by this system's own program.
    void copyFrom(CAppDataRec source, bool newYear);
    // The same, with the program test given.
    void copyFrom(CAppDataRec source, bool newYear, bool runningProgramIsRovantak);
};
