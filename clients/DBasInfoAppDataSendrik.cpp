#include "clients/DBasInfoAppDataSendrik.h"

#include "core/Dates.h"
#include "platform/rw/cp1252Literal.h"

namespace {

using A = CAppDataRec;

const CStatusChoice kStatus[] = {
    {246, 32, "Ej påbörjad"_cp, 0},
    {247, 0, "Påbörjad"_cp, 258},
    {248, 1, "Färdig"_cp, 259},
    {250, 256, "ÅR inlämnad"_cp, 261},
};

} // namespace

DBasInfoAppDataSendrik::DBasInfoAppDataSendrik(zPageHost* notebook, int resourceId)
    : CProgramPage(notebook, resourceId, "sendk", 283, 284, kStatus) {
    bindText(280, &foregaendeRakenskapsar_);
    bindText(258, &datumPaborjad_);
    bindText(259, &datumFardig_);
    bindText(261, &datumLamnadTillSKM_);
    bindRadioGroup(281, &layout_);

    limitToColumn(280, "APPDATA", "ForegaendeRakenskapsar");

    setControlEnabled(281, false);
    setControlEnabled(282, false);
    prepareProgramControls();
    setControlShown(267, namesFile());
}

void DBasInfoAppDataSendrik::showRow(const CAppDataRec& row, const CBasinfoRec& client,
                                     const std::vector<RWCString>& staff,
                                     const std::vector<RWCString>& programs) {
    takeRow(row, client);
    layout_ = row.number(A::Fordelningsnyckel) == 2 ? 281 : 282;
    foregaendeRakenskapsar_ = row.text(A::ForegaendeRakenskapsar);
    datumPaborjad_ = ymdToDashed(row.text(A::DatumPaborjad));
    datumFardig_ = ymdToDashed(row.text(A::DatumFardig));
    datumLamnadTillSKM_ = ymdToDashed(row.text(A::DatumLamnadTillSKM));
    showData();
    setControlEnabled(281, false);
    setControlEnabled(282, false);
    showDocumentAndLists(row, staff, programs);
}

std::optional<CAppDataRec> DBasInfoAppDataSendrik::collectRow(const CAppDataRec& loaded,
                                                              const RWCString& key) {
    constexpr int kDateIds[] = {258, 259, 261};
    if (!checkPageDateFields(*this, kDateIds)) {
        return std::nullopt;
    }
    std::optional<CAppDataRec> row = startRow(loaded, key);
    if (!row) {
        return std::nullopt;
    }
    row->setText(A::ForegaendeRakenskapsar, fieldText(280));
    putStatus(*row);
    row->setNumber(A::Fordelningsnyckel, layout_ == 281 ? 2 : 1);
    row->setText(A::DatumPaborjad, datumPaborjad_);
    row->setText(A::DatumFardig, datumFardig_);
    row->setText(A::DatumLamnadTillSKM, datumLamnadTillSKM_);
    putDocument(*row, key);
    return row;
}

void DBasInfoAppDataSendrik::setDocumentButtonDisabled(bool disabled) {
    setControlEnabled(267, !disabled);
}

int DBasInfoAppDataSendrik::fieldExit(int id) {
    switch (id) {
    case 154:
    case 175:
    case 268:
    case 281:
    case 282:
    case 283:
        changed_ = 1;
        break;
    case 246:
    case 247:
    case 248:
    case 250:
        statusChosen_ = true;
        changed_ = 1;
        break;
    case 245:
    case 280:
        checkFiscalYearField(*this, id);
        if (!fieldText(id).isNull()) {
            changed_ = 1;
        }
        break;
    case 258:
    case 259:
    case 261:
        checkPageDateField(*this, id);
        changed_ = 1;
        break;
    default:
        break;
    }
    return 1;
}
