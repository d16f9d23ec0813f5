// The program statistics: how many clients that are not archived have a row for the tax-return
// program ("fjalor") and the closing-of-accounts program ("sendk"), and how many of those rows
// stand at each status the statistics report shows. One grouped count gives them all.

#include "db/TableOps.h"
#include "db/VariantValues.h"
#include "platform/rw/cp1252Literal.h"

namespace {

// The rows of both programs counted by program and status; program keys compare without regard to
// the case of A-Z, and a NULL status counts in the program's total only.
constexpr const char* kCounts =
    "SELECT LOWER(APPDATA.ProgramName) AS Program, APPDATA.Status AS Status, COUNT(*) AS Antal "
    "FROM BASINFO, APPDATA WHERE BASINFO.PersonalNo = APPDATA.PersonalNo AND BASINFO.Arkiverad = 0 AND "
    "LOWER(APPDATA.ProgramName) IN ('fjalor', 'sendk') GROUP BY LOWER(APPDATA.ProgramName), APPDATA.Status";

struct StatusCount {
    double CMyADODataBase::*field;
    const char* program;
    int status;
};

constexpr StatusCount kStatusCounts[] = {
    {&CMyADODataBase::fjalorStatus32Count, "fjalor", 32}, {&CMyADODataBase::fjalorStatus0Count, "fjalor", 0},
    {&CMyADODataBase::fjalorStatus1Count, "fjalor", 1},   {&CMyADODataBase::fjalorStatus2Count, "fjalor", 2},
    {&CMyADODataBase::fjalorStatus8Count, "fjalor", 8},   {&CMyADODataBase::fjalorStatus4Count, "fjalor", 4},
    {&CMyADODataBase::sendkStatus32Count, "sendk", 32},   {&CMyADODataBase::sendkStatus0Count, "sendk", 0},
    {&CMyADODataBase::sendkStatus1Count, "sendk", 1},     {&CMyADODataBase::sendkStatus64Count, "sendk", 64},
    {&CMyADODataBase::sendkStatus2Count, "sendk", 2},
};

} // namespace

void CMyADODataBase::setProgramInformation() {
    fjalorCount = 0;
    sendkCount = 0;
    for (const StatusCount& c : kStatusCounts) {
        this->*c.field = 0;
    }
    runOperation("setProgramInformation", [&] {
        COwnConnection db(*this);
        reportProgress(0);
        reportStatusText("Hämtar programinformation..."_cp);
        if (!db.isOpen()) {
            return;
        }
        // Without a record set every count stays 0.
        if (_RecordsetPtr rs = db.newRecordset()) {
            openInForm(rs, db.connection(), kCounts, {}, RecordsetForm::Static);
            const FieldsPtr fields = rs->GetFields();
            for (; !rs->GetEOF(); rs->MoveNext()) {
                const RWCString program = fieldTextOrEmpty(rs, "Program");
                const _variant_t status = fields->GetItem("Status")->GetValue();
                const double rows = variantToDouble(fields->GetItem("Antal")->GetValue());
                (program == "fjalor" ? fjalorCount : sendkCount) += rows;
                if (status.isNull()) {
                    continue;
                }
                const double code = variantToDouble(status);
                for (const StatusCount& c : kStatusCounts) {
                    if (program == c.program && code == c.status) {
                        this->*c.field += rows;
                    }
                }
            }
        }
        // The steps of the progress bar that the user knows from the counts made one by one.
        for (const float step : {10.0f, 20.0f, 30.0f, 35.0f, 40.0f, 50.0f, 60.0f, 70.0f}) {
            reportProgress(step);
        }
    });
    reportProgress(100);
    reportStatusText(RWCString());
    reportProgress(0);
}
