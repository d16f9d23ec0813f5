#include "db/CAppDataRec.h"

#include "db/RecordRules.h"

#include "core/Dates.h"
#include "core/SwedishText.h"

void CAppDataRec::copyFrom(CAppDataRec source, bool newYear) {
    copyFrom(source, newYear, recordrules::runningProgramIsRovantak());
}

void CAppDataRec::copyFrom(CAppDataRec source, bool newYear, bool runningProgramIsRovantak) {
    copyByRules(source, newYear);

    // Only a new year moves the fiscal years, and only those of the programs that keep them as
    // dates; a text in neither date form is kept rather than lost.
    const RWCString program = source.text(ProgramName);
    const bool datedFiscalYears = program == "fjalor" || program == "sendk";
    for (TextColumn year : {Rakenskapsar, ForegaendeRakenskapsar}) {
        RWCString value = removeBlanks(source.text(year));
        if (newYear && datedFiscalYears) {
            const RWCString moved = nextYearDate(completeCentury(value, 1));
            if (!isBlank(moved)) {
                value = moved;
            }
        }
        setText(year, value);
    }

    if (runningProgramIsRovantak) {
        copyColumn(source, ProgramText.index);
        copyColumn(source, ProgramPath.index);
    }

    // A closely held company's row does not carry its not-started date (the company itself is
    // registered in FAAB by the import, not here).
    if (program == "morlit") {
        setText(DatumEjPaborjad, "");
    }
}
