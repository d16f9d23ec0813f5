/*
 * Both functions build the settings object anew, so a changed setting counts from the next call.
 */
#include "reports/ReportSettings.h"

#include "core/ProgramYear.h"
#include "db/CMyADODataBase.h"

CProgramSettings reportSettings() {
    return CMyADODataBase(kProgramYear).makeSettings();
}

bool reportsUseFileDatabase() {
    const int kind = reportSettings().getSettingDatabasTyp();
    return kind == 1 || kind == 0;
}
