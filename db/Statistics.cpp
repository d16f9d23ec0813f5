// The program statistics: how many clients that are not archived have a row for the tax-return
// program ("fjalor") and the closing-of-accounts program ("sendk"), and how many of those rows
// stand at each status the statistics report shows.

#include "db/TableOps.h"
#include "platform/rw/cp1252Literal.h"

namespace {

constexpr const char* kClients = "SELECT BASINFO.Arkiverad, APPDATA.PersonalNo  FROM BASINFO, APPDATA WHERE "
                                 "BASINFO.PersonalNo = APPDATA.PersonalNo AND BASINFO.Arkiverad = 0 AND ";

constexpr int kAnyStatus = -1;
constexpr int kNoProgress = -1;

struct Count {
    double CMyADODataBase::*field;
    const char* program;
    int status;   // kAnyStatus: the program's rows whatever their status
    int progress; // reported after the count, or kNoProgress
};

// In this order, with the progress after each.
constexpr Count kCounts[] = {
    {&CMyADODataBase::fjalorCount, "fjalor", kAnyStatus, 10},
    {&CMyADODataBase::fjalorStatus32Count, "fjalor", 32, kNoProgress},
    {&CMyADODataBase::fjalorStatus0Count, "fjalor", 0, 20},
    {&CMyADODataBase::fjalorStatus1Count, "fjalor", 1, kNoProgress},
    {&CMyADODataBase::fjalorStatus2Count, "fjalor", 2, 30},
    {&CMyADODataBase::fjalorStatus8Count, "fjalor", 8, 35},
    {&CMyADODataBase::fjalorStatus4Count, "fjalor", 4, 40},
    {&CMyADODataBase::sendkCount, "sendk", kAnyStatus, kNoProgress},
    {&CMyADODataBase::sendkStatus32Count, "sendk", 32, 50},
    {&CMyADODataBase::sendkStatus0Count, "sendk", 0, kNoProgress},
    {&CMyADODataBase::sendkStatus1Count, "sendk", 1, 60},
    {&CMyADODataBase::sendkStatus64Count, "sendk", 64, kNoProgress},
    {&CMyADODataBase::sendkStatus2Count, "sendk", 2, 70},
};

// The statement of one count; program and status are the table's own constants.
RWCString countStatement(const Count& c) {
    const RWCString program = RWCString("'") + c.program + "'";
    if (c.status == kAnyStatus) {
        return RWCString(kClients) +
               (RWCString(c.program) == "fjalor" ? "APPDATA.ProgramName = " : " ProgramName = ") + program;
    }
    return RWCString(kClients) + " Status = " + std::to_string(c.status) + " AND ProgramName = " + program;
}

} // namespace

void CMyADODataBase::setProgramInformation() {
    for (const Count& c : kCounts) {
        this->*c.field = 0;
    }
    runOperation("setProgramInformation", [&] {
        COwnConnection db(*this);
        reportProgress(0);
        reportStatusText("Hämtar programinformation..."_cp);
        if (db.isOpen()) {
            for (const Count& c : kCounts) {
                // A count whose record set cannot be made stays 0.
                if (_RecordsetPtr rs = db.newRecordset()) {
                    openInForm(rs, db.connection(), countStatement(c), {}, RecordsetForm::Keyset);
                    const long rows = rs->GetRecordCount();
                    this->*c.field = rows < 0 ? 0 : static_cast<double>(rows);
                    rs->Close();
                }
                if (c.progress != kNoProgress) {
                    reportProgress(static_cast<float>(c.progress));
                }
            }
        }
    });
    reportProgress(100);
    reportStatusText(RWCString());
    reportProgress(0);
}
