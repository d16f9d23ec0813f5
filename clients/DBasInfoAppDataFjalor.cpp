#include "clients/DBasInfoAppDataFjalor.h"

#include "clients/DBasInfoAppDataBasInfo.h"
#include "clients/KlientNotebookHost.h"
#include "clients/TextListEntries.h"
#include "core/CTextList.h"
#include "core/Dates.h"
#include "core/NumberText.h"
#include "core/PersonalNo.h"
#include "core/SwedishText.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"

#include <iterator>
#include <utility>

namespace {

using A = CAppDataRec;

// The status buttons with their codes, texts and the date field beside each.
const CStatusChoice kStatus[] = {
    {246, 32, "Ej påbörjad"_cp, 257}, {247, 0, "Påbörjad"_cp, 258},  {248, 1, "Färdig"_cp, 259},
    {249, 2, "Hos klient", 260},      {250, 4, "Underskriven", 261}, {251, 8, "Lämnad till SKV"_cp, 262},
};

struct DeferralChoice {
    int button;
    double code;
    const char* text;
};

const DeferralChoice kDeferral[] = {
    {254, 0, "Inget anstånd"_cp}, {255, 1, "Enligt plan"}, {256, 2, "Individuellt"}};

// The date fields and the row column each shows.
struct DateField {
    int id;
    TextColumn column;
};

const DateField kDates[] = {
    {257, A::DatumEjPaborjad}, {258, A::DatumPaborjad},           {259, A::DatumFardig},
    {260, A::DatumHosKlient},  {261, A::DatumUnderskriven},       {262, A::DatumLamnadTillSKM},
    {263, A::DatumSRULamnad},  {264, A::AnstandsDatumEnligtPlan}, {265, A::AnstandsDatumIndividuellt},
};

bool isPersonForDeferral(const RWCString& number) {
    return isPersonalNo(number) || isOrgNoGroup1(number) || isSamordningsnummer(number) ||
           isOrgNoGroup3(number);
}

} // namespace

DBasInfoAppDataFjalor::DBasInfoAppDataFjalor(zPageHost* notebook, int resourceId)
    : CProgramPage(notebook, resourceId, "fjalor", 274, 275, kStatus) {
    bindText(237, &lfkKod_);
    bindText(239, &forsamling_);
    bindText(240, &kommun_);
    RWCString* dates[] = {&datumEjPaborjad_, &datumPaborjad_,           &datumFardig_,
                          &datumHosKlient_,  &datumUnderskriven_,       &datumLamnadTillSKM_,
                          &datumSRULamnad_,  &anstandsDatumEnligtPlan_, &anstandsDatumIndividuellt_};
    for (std::size_t i = 0; i < std::size(kDates); ++i) {
        bindText(kDates[i].id, dates[i]);
    }
    bindText(272, &anstandSokt_);
    bindNumber(241, &kommunSkatt_);
    bindNumber(243, &forsamlSkatt_);
    bindNumber(217, &begravSkatt_);
    bindNumber(244, &totalSkatt_);
    bindRadioGroup(254, &anstand_);
    bindCheck(252, &lamnasViaSRU_);
    bindCheck(253, &sruLamnad_);
    bindCheck(269, &okToExport_);
    bindCheck(277, &deklarationsombud_);
    bindCheck(238, &medlemISvenskaKyrkan_);
    bindCheck(242, &egenKommunalSkatt_);

    limitToColumn(239, "APPDATA", "Forsamling");
    limitToColumn(240, "APPDATA", "Kommun");
    limitToColumn(237, "APPDATA", "LfkKod");

    const auto mark = [this](int) {
        changed_ = 1;
        return 1;
    };
    onButton(238, mark);
    onButton(242, mark);
    onButton(167, [this](int) {
        onKommun();
        return 1;
    });
    onButton(253, [this](int) {
        onSruLamnadClicked();
        return 1;
    });
    onButton(273, [this](int) {
        onNewHandlaggare();
        return 1;
    });
    const std::pair<int, void (DBasInfoAppDataFjalor::*)()> moves[] = {
        {270, &DBasInfoAppDataFjalor::onFirstKlient},
        {198, &DBasInfoAppDataFjalor::onPreviousKlient},
        {271, &DBasInfoAppDataFjalor::onNextKlient},
        {199, &DBasInfoAppDataFjalor::onLastKlient}};
    for (const auto& [id, move] : moves) {
        onButton(id, [this, move = move](int) {
            (this->*move)();
            return 0;
        });
    }
    prepareProgramControls();
    setFieldLook(272, true);
}

const CAppDataRec& DBasInfoAppDataFjalor::loadedRow() const {
    static const CAppDataRec none;
    return basInfo_ ? basInfo_->loadedRows().tax : none;
}

void DBasInfoAppDataFjalor::showRow(const CAppDataRec& row, const CBasinfoRec& client,
                                    const RWCString& deferralDate, const std::vector<RWCString>& staff,
                                    const std::vector<RWCString>& programs) {
    takeRow(row, client);
    anstand_ = kDeferral[0].button;
    anstandText_ = kDeferral[0].text;
    for (const DeferralChoice& d : kDeferral) {
        if (d.code == row.number(A::Anstand)) {
            anstand_ = d.button;
            anstandText_ = d.text;
        }
    }
    kommun_ = row.text(A::Kommun);
    forsamling_ = row.text(A::Forsamling);
    lfkKod_ = row.text(A::LfkKod);
    medlemISvenskaKyrkan_ = row.number(A::MedlemISvenskaKyrkan) != 0 ? 1 : 0;
    kommunSkatt_ = row.number(A::KommunSkatt);
    forsamlSkatt_ = row.number(A::ForsamlSkatt);
    begravSkatt_ = row.number(A::BegravSkatt);
    totalSkatt_ = kommunSkatt_ + forsamlSkatt_ + begravSkatt_;
    egenKommunalSkatt_ = row.number(A::EgenKommunalSkatt) != 0 ? 1 : 0;
    RWCString* dates[] = {&datumEjPaborjad_, &datumPaborjad_,           &datumFardig_,
                          &datumHosKlient_,  &datumUnderskriven_,       &datumLamnadTillSKM_,
                          &datumSRULamnad_,  &anstandsDatumEnligtPlan_, &anstandsDatumIndividuellt_};
    for (std::size_t i = 0; i < std::size(kDates); ++i) {
        *dates[i] = ymdToDashed(row.text(kDates[i].column));
    }
    anstandSokt_ = deferralDate;
    okToExport_ = row.number(A::OKToExport) != 0 ? 1 : 0;
    sruLamnad_ = row.number(A::SruLamnad) != 0 ? 1 : 0;
    lamnasViaSRU_ = row.number(A::LamnasViaSRU) != 0 ? 1 : 0;
    deklarationsombud_ = row.number(A::Deklarationsombud) != 0 ? 1 : 0;
    showData();
    for (int id : {241, 243, 217}) {
        setControlEnabled(id, egenKommunalSkatt_ == 1);
    }
    showDocumentAndLists(row, staff, programs);
    applyPersonTypeRule();
}

std::optional<CAppDataRec> DBasInfoAppDataFjalor::collectRow(const CAppDataRec& loaded,
                                                             const RWCString& key) {
    int dateIds[std::size(kDates)];
    for (std::size_t i = 0; i < std::size(kDates); ++i) {
        dateIds[i] = kDates[i].id;
    }
    if (!checkPageDateFields(*this, dateIds)) {
        return std::nullopt;
    }
    std::optional<CAppDataRec> found = startRow(loaded, key);
    if (!found) {
        return std::nullopt;
    }
    CAppDataRec& row = *found;
    row.setText(A::Kommun, kommun_);
    row.setText(A::Forsamling, forsamling_);
    row.setText(A::LfkKod, lfkKod_);
    row.setNumber(A::MedlemISvenskaKyrkan, medlemISvenskaKyrkan_);
    row.setNumber(A::KommunSkatt, kommunSkatt_);
    row.setNumber(A::ForsamlSkatt, forsamlSkatt_);
    row.setNumber(A::BegravSkatt, begravSkatt_);
    row.setNumber(A::EgenKommunalSkatt, egenKommunalSkatt_);
    row.setNumber(A::LamnasViaSRU, lamnasViaSRU_);
    row.setNumber(A::Deklarationsombud, deklarationsombud_);
    row.setNumber(A::OKToExport, okToExport_);
    row.setNumber(A::SruLamnad, sruLamnad_);
    row.setText(A::MainForm, mainTaxFormOf(key));

    putStatus(row);
    anstandText_ = kDeferral[0].text;
    row.setNumber(A::Anstand, 0);
    for (const DeferralChoice& d : kDeferral) {
        if (d.button == anstand_) {
            row.setNumber(A::Anstand, d.code);
            anstandText_ = d.text;
        }
    }
    const RWCString* dates[] = {&datumEjPaborjad_, &datumPaborjad_,           &datumFardig_,
                                &datumHosKlient_,  &datumUnderskriven_,       &datumLamnadTillSKM_,
                                &datumSRULamnad_,  &anstandsDatumEnligtPlan_, &anstandsDatumIndividuellt_};
    for (std::size_t i = 0; i < std::size(kDates); ++i) {
        row.setText(kDates[i].column, *dates[i]);
    }
    putDocument(row, key);
    return found;
}

RWCString DBasInfoAppDataFjalor::getHandlaggare() {
    return chosenHandlaggare();
}

void DBasInfoAppDataFjalor::setFilNamn(const RWCString& file) {
    showValue(266, filNamn_, file);
}

void DBasInfoAppDataFjalor::setFieldsLocked(bool locked) {
    setControlEnabled(264, !locked);
    setFieldLook(264, locked);
    setControlEnabled(255, !locked);
}

int DBasInfoAppDataFjalor::applyPersonTypeRule() {
    setFieldsLocked(!isPersonForDeferral(getXField(236)));
    return 1;
}

void DBasInfoAppDataFjalor::setCoordinationDefaults() {
    setField(237, "019900");
    setField(241, 25.0);
    setField(239, "GD");
    setField(240, "GD");
    setField(243, 0.0);
    setField(217, 0.0);
    setCField(238, 0);
    medlemISvenskaKyrkan_ = 0;
}

void DBasInfoAppDataFjalor::updateTotal() {
    setField(244, getField(243) + getField(241) + getField(217));
}

int DBasInfoAppDataFjalor::fieldExit(int id) {
    const CAppDataRec& loaded = loadedRow();
    switch (id) {
    case 154:
    case 167:
    case 175:
    case 252:
    case 253:
    case 268:
    case 274:
    case 277:
        changed_ = 1;
        break;
    case 246:
    case 247:
    case 248:
    case 249:
    case 250:
    case 251:
        statusChosen_ = true;
        changed_ = 1;
        break;
    case 217:
    case 241:
    case 243:
        updateTotal();
        changed_ = 1;
        break;
    case 237:
        if (getXField(237) != loaded.text(A::LfkKod)) {
            changed_ = 1;
        }
        break;
    case 239:
    case 240:
        if (getXField(239) != loaded.text(A::Forsamling) || getXField(240) != loaded.text(A::Kommun)) {
            changed_ = 1;
        }
        break;
    case 245:
        checkFiscalYearField(*this, 245);
        if (fieldText(245) != loaded.text(A::Rakenskapsar)) {
            changed_ = 1;
        }
        break;
    case 254:
    case 255:
    case 256:
        applyPersonTypeRule();
        changed_ = 1;
        break;
    default:
        for (const DateField& d : kDates) {
            if (d.id == id) {
                if (getXField(id) != loaded.text(d.column)) {
                    changed_ = 1;
                }
                checkPageDateField(*this, id);
            }
        }
        break;
    }
    return 1;
}

void DBasInfoAppDataFjalor::onKommun() {
    if (!host()) {
        return;
    }
    const std::optional<CTaxTableRow> row = host()->selectFromTaxTable();
    if (!row) {
        return;
    }
    const int member = getCField(238);
    setField(240, trimRight(row->kommun));
    setField(239, trimRight(row->forsamling));
    setField(237, trimRight(row->lfkKod));
    const double municipal = stringToDouble(commaToPoint(row->kommunSkatt));
    const double church = stringToDouble(commaToPoint(row->kyrkoavgift));
    const double burial = stringToDouble(commaToPoint(row->begravningsavgift));
    setField(241, municipal);
    if (member != 0) {
        setField(243, church);
        setField(217, burial);
        setField(244, church + municipal + burial);
    } else {
        setField(243, 0.0);
        setField(217, burial);
        setField(244, burial + municipal);
    }
}

void DBasInfoAppDataFjalor::onSruLamnadClicked() {
    changed_ = 1;
    if (getCField(253) == 0) {
        setField(263, RWCString());
    }
}

void DBasInfoAppDataFjalor::onNewHandlaggare() {
    if (!host() || !basInfo_ || !basInfo_->getDataBase()) {
        return;
    }
    host()->runStaffRegister();
    storeData();
    const RWCString kept = getHandlaggare();
    CTextList staff;
    basInfo_->getDataBase()->getHandlaggareTableList(staff);
    fillList(175, textsOf(staff), false);
    handlaggare_ = kept;
}

void DBasInfoAppDataFjalor::onFirstKlient() {
    if (basInfo_) {
        basInfo_->onFirstKlient();
    }
}

void DBasInfoAppDataFjalor::onPreviousKlient() {
    if (basInfo_) {
        basInfo_->onPreviousKlient();
    }
}

void DBasInfoAppDataFjalor::onNextKlient() {
    if (basInfo_) {
        basInfo_->onNextKlient();
    }
}

void DBasInfoAppDataFjalor::onLastKlient() {
    if (basInfo_) {
        basInfo_->onLastKlient();
    }
}
