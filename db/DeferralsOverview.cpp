// The figures of the deferral distribution: the clients of the tax-return program counted by their
// kind of deferral, the way their return is filed and, for the returns filed with the Tax Agency,
// the period of the deferral plan in which they were filed. Every figure is read from the
// program's row of the client alone: whether an application was registered for the client
// changes none of them.

#include "db/TableOps.h"

#include "core/NumberText.h"
#include "platform/rw/cp1252Literal.h"

namespace {

// A test of the filing date against the empty text (deadline 0) or one of the four deadlines.
struct DateTest {
    const char* op; // nullptr: no test
    int deadline;
};

struct Figure {
    double CMyADODataBase::*count;
    int deferral;      // APPDATA.Anstand: 0 none, 1 by the plan, 2 individual
    int viaSru;        // APPDATA.LamnasViaSRU: 1 SRU files, 0 paper; -1 not tested
    bool filed;        // APPDATA.Status 8, "Lämnad till SKV"
    DateTest dates[2]; // on APPDATA.DatumLamnadTillSKM
    float progressAfter;
};

constexpr DateTest kNone{nullptr, 0};
constexpr float kNoReport = -1;

// In the order they are counted; the paper periods end at each deadline, the SRU periods begin
// with one that runs up to deadline 2.
constexpr Figure kFigures[] = {
    {&CMyADODataBase::antalInget, 0, -1, false, {kNone, kNone}, 10},
    {&CMyADODataBase::antalIndividuellt, 2, -1, false, {kNone, kNone}, kNoReport},
    {&CMyADODataBase::antalPlanSru, 1, 1, false, {kNone, kNone}, 20},
    {&CMyADODataBase::antalPlanSruTotalt, 1, 1, false, {kNone, kNone}, kNoReport},
    {&CMyADODataBase::antalPlanSruUtanDatum, 1, 1, true, {{"=", 0}, kNone}, 30},
    {&CMyADODataBase::antalPlanBlankett, 1, 0, false, {kNone, kNone}, 40},
    {&CMyADODataBase::antalPlanBlankettUtanDatum, 1, 0, true, {{"=", 0}, kNone}, kNoReport},
    {&CMyADODataBase::antalPlanBlankettPeriod1, 1, 0, true, {{">", 0}, {"<=", 1}}, 50},
    {&CMyADODataBase::antalPlanBlankettPeriod2, 1, 0, true, {{">", 1}, {"<=", 2}}, kNoReport},
    {&CMyADODataBase::antalPlanBlankettPeriod3, 1, 0, true, {{">", 2}, {"<=", 3}}, 60},
    {&CMyADODataBase::antalPlanBlankettPeriod4, 1, 0, true, {{">", 3}, {"<=", 4}}, kNoReport},
    {&CMyADODataBase::antalPlanBlankettEfterDatum4, 1, 0, true, {{">", 0}, {">", 4}}, 70},
    {&CMyADODataBase::antalPlanSruPeriod2, 1, 1, true, {{">", 0}, {"<=", 2}}, 80},
    {&CMyADODataBase::antalPlanSruPeriod3, 1, 1, true, {{">", 2}, {"<=", 3}}, 90},
    {&CMyADODataBase::antalPlanSruPeriod4, 1, 1, true, {{">", 3}, {"<=", 4}}, kNoReport},
    {&CMyADODataBase::antalPlanSruEfterDatum4, 1, 1, true, {{">", 0}, {">", 4}}, kNoReport},
};

} // namespace

void CMyADODataBase::setAnstandInformation(RWCString staff) {
    for (const Figure& f : kFigures) {
        this->*f.count = 0;
    }
    const RWCString deadlines[] = {RWCString(), RWCString(getAnstandsDatum1()),
                                   RWCString(getAnstandsDatum2()), RWCString(getAnstandsDatum3()),
                                   RWCString(getAnstandsDatum4())};
    const bool oneStaffMember = !staff.isNull() && staff != "Alla handläggare"_cp;
    runOperation("setAnstandInformation", [&] {
        COwnConnection db(*this);
        reportProgress(0);
        reportStatusText("Hämtar anståndsinformation..."_cp);
        for (const Figure& f : kFigures) {
            // A figure whose record set cannot be made stays 0; the others are still counted.
            if (_RecordsetPtr rs = db.newRecordset()) {
                RWCString statement = "SELECT COUNT(*) FROM APPDATA WHERE APPDATA.ProgramName = 'fjalor' "
                                      "AND APPDATA.Anstand = " +
                                      intToString(f.deferral);
                BoundValues values;
                if (f.viaSru >= 0) {
                    statement += " AND APPDATA.LamnasViaSRU = " + intToString(f.viaSru);
                }
                if (f.filed) {
                    statement += " AND APPDATA.Status = 8";
                }
                for (const DateTest& d : f.dates) {
                    if (d.op != nullptr) {
                        statement += RWCString(" AND APPDATA.DatumLamnadTillSKM ") + d.op + " ?";
                        values.emplace_back(deadlines[d.deadline]);
                    }
                }
                if (oneStaffMember) {
                    statement += " AND APPDATA.Handlaggare = ?";
                    values.emplace_back(staff);
                }
                openInForm(rs, db.connection(), statement, values, RecordsetForm::Keyset);
                this->*f.count = positivePart(static_cast<double>(rs->GetFields()->GetItem(0L)->GetValue()));
                rs->Close();
            }
            if (f.progressAfter != kNoReport) {
                reportProgress(f.progressAfter);
            }
        }
    });
    reportProgress(100);
    reportStatusText(RWCString());
    reportProgress(0);
}
