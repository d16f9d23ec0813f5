#include "reports/status/CREDOVISNING_1.h"

#include "core/Dates.h"
#include "core/ProgramYear.h"
#include "db/CDataBase.h"
#include "db/CSkatteDekRec.h"

namespace {

constexpr std::int32_t id(std::int32_t field) {
    return 820000000 + field;
}

constexpr std::int32_t kName = 10, kKey = 11, kBookkeeping = 12, kPayroll = 13, kYear = 25, kFirstMonth = 30,
                       kPrint = 200;
// The mark of each VAT period of MomsMonth 0 ... 3: the year, the month, the quarter, none.
constexpr std::int32_t kMarks[] = {22, 20, 21, 23};

} // namespace

CREDOVISNING_1::CREDOVISNING_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

std::int32_t CREDOVISNING_1::recalculate() {
    const std::int32_t answer = recalculateWithoutExport();
    // A year never typed is the program's income year, so the form opens on a year it can show.
    if (getXField(id(kYear)).strip(RWCString::both).isNull()) {
        setField(id(kYear), RWCString(kProgramYear));
    }
    // The client is the one chosen on the firm-routines page; opened without that page, no client.
    const bool routinesOpen = formExists(701, 1);
    const RWCString key = routinesOpen ? getXField(701000021, 1) : RWCString();
    setField(id(kName), routinesOpen ? getXField(701000020, 1) : RWCString());
    setField(id(kKey), key);
    for (std::int32_t field : {kBookkeeping, kPayroll, kMarks[0], kMarks[1], kMarks[2], kMarks[3]}) {
        setField(id(field), RWCString());
    }
    for (std::int32_t m = 0; m < 12; ++m) {
        for (std::int32_t k = 0; k < 6; ++k) {
            setField(id(kFirstMonth + 10 * m + k), RWCString());
        }
    }
    CReportHost* host = reportHost();
    CDataBase* database = host ? host->database() : nullptr;
    // Without a client the calendar shows nothing, no VAT period either.
    if (key.isNull() || !database) {
        return answer;
    }
    RWCString bookkeeping, payroll;
    database->getHandBokLon(key, bookkeeping, payroll);
    setField(id(kBookkeeping), bookkeeping);
    setField(id(kPayroll), payroll);
    CSkatteDekRec month;
    for (std::int32_t m = 0; m < 12; ++m) {
        month = database->getSkatteDek(key, monthAbbreviation(m + 1), getXField(id(kYear)));
        const std::int32_t first = kFirstMonth + 10 * m;
        setField(id(first), month.text(CSkatteDekRec::DatumKund));
        setField(id(first + 1), month.text(CSkatteDekRec::DatumFardig));
        setField(id(first + 2), month.text(CSkatteDekRec::DatumUnderskriven));
        setField(id(first + 3), month.text(CSkatteDekRec::DatumSkickad));
        setField(id(first + 4), month.text(CSkatteDekRec::ExtraText1));
        setField(id(first + 5), month.text(CSkatteDekRec::ExtraText2));
    }
    // The VAT period of the December row; a year without one marks none.
    const int vatPeriod = static_cast<int>(month.number(CSkatteDekRec::MomsMonth));
    if (!month.text(CSkatteDekRec::PersonalNo).isNull() && vatPeriod >= 0 && vatPeriod <= 3) {
        setField(id(kMarks[vatPeriod]), "X");
    }
    return answer;
}

std::int32_t CREDOVISNING_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    if (fieldId == id(kPrint)) {
        if (CReportHost* host = reportHost()) {
            host->printForms(0, RWCString());
        }
    }
    return answer;
}
