#include "clients/DBasInfoAppDataFjalor.h"

#include "clients/DBasInfoAppDataBasInfo.h"
#include "clients/KlientNotebookHost.h"
#include "clients/TextListEntries.h"
#include "core/CTextList.h"
#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/PersonalNo.h"
#include "core/SwedishText.h"
#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <QWidget>

#include <iterator>

namespace {

using A = CAppDataRec;

const char* const kNoFile = "Ingen fil kan hittas eller är upprättad"_cp;

// The status buttons with their codes, texts and the date field beside each.
const CStatusChoice kStatus[] = {
    {246, 32, "Ej påbörjad"_cp, "Ej påbörjad"_cp, 257},
    {247, 0, "Påbörjad"_cp, "Påbörjad"_cp, 258},
    {248, 1, "Färdig"_cp, "Färdig"_cp, 259},
    {249, 2, "Hos Dizoro", "Hos klient", 260},
    {250, 4, "Underskriven", "Underskriven", 261},
    {251, 8, "Lämnad till SKV"_cp, "Lämnad till SKV"_cp, 262},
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

int taxStatusButton(double status, RWCString* text) {
    return statusButtonOf(kStatus, status, text);
}

DBasInfoAppDataFjalor::DBasInfoAppDataFjalor(zPageHost* notebook, int resourceId)
    : CKlientPage(notebook, resourceId) {
    bindText(236, &personalNo_);
    bindText(266, &filNamn_);
    bindText(276, &name_);
    bindText(154, &comments_);
    bindText(237, &lfkKod_);
    bindText(239, &forsamling_);
    bindText(240, &kommun_);
    bindText(245, &rakenskapsar_);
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
    bindRadioGroup(246, &status_);
    bindRadioGroup(254, &anstand_);
    bindCheck(252, &lamnasViaSRU_);
    bindCheck(253, &sruLamnad_);
    bindCheck(268, &noterasIRovanta_);
    bindCheck(269, &okToExport_);
    bindCheck(277, &deklarationsombud_);
    bindCheck(238, &medlemISvenskaKyrkan_);
    bindCheck(242, &egenKommunalSkatt_);

    limitToColumn(236, "BASINFO", "PersonalNo", 30);
    limitToColumn(276, "BASINFO", "Name", 60);
    limitToColumn(154, "APPDATA", "Comments", 253);
    limitToColumn(239, "APPDATA", "Forsamling");
    limitToColumn(240, "APPDATA", "Kommun");
    limitToColumn(237, "APPDATA", "LfkKod");
    limitToColumn(245, "APPDATA", "Rakenskapsar");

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
    onButton(275, [this](int) {
        if (host()) {
            host()->runProgramOptions();
        }
        return 1;
    });
    onButton(273, [this](int) {
        onNewHandlaggare();
        return 1;
    });
    onButton(267, [this](int) {
        onOpenInProgram();
        return 1;
    });
    onButton(270, [this](int) {
        onFirstKlient();
        return 0;
    });
    onButton(198, [this](int) {
        onPreviousKlient();
        return 0;
    });
    onButton(271, [this](int) {
        onNextKlient();
        return 0;
    });
    onButton(199, [this](int) {
        onLastKlient();
        return 0;
    });
    if (zComboBox* staff = list(175)) {
        connect(staff, &QComboBox::activated, this, [this] { changed_ = 1; });
    }
    if (zComboBox* programs = list(274)) {
        connect(programs, &QComboBox::activated, this, [this] { onProgramChosen(); });
    }
    prepareControls();
    for (int id : {276, 236, 266, 272}) {
        setFieldLook(id, true);
    }
    if (zControl* open = control(267)) {
        open->widget()->setToolTip(QStringLiteral("Öppna dokumentet i programmet"));
        open->widget()->setAccessibleName(open->widget()->toolTip());
    }
}

CKlientNotebookHost* DBasInfoAppDataFjalor::host() const {
    return basInfo_ ? basInfo_->host() : nullptr;
}

const CAppDataRec& DBasInfoAppDataFjalor::loadedRow() const {
    static const CAppDataRec none;
    return basInfo_ ? basInfo_->loadedRows().tax : none;
}

void DBasInfoAppDataFjalor::showRow(const CAppDataRec& row, const CBasinfoRec& client,
                                    const RWCString& deferralDate, const std::vector<RWCString>& staff,
                                    const std::vector<RWCString>& programs) {
    changed_ = 0;
    statusChosen_ = false;
    loadedStatus_ = row.number(A::Status);
    status_ = taxStatusButton(loadedStatus_, &statusText_);
    anstand_ = kDeferral[0].button;
    anstandText_ = kDeferral[0].text;
    for (const DeferralChoice& d : kDeferral) {
        if (d.code == row.number(A::Anstand)) {
            anstand_ = d.button;
            anstandText_ = d.text;
        }
    }
    noterasIRovanta_ = static_cast<int>(row.number(A::NoterasIRovanta));
    name_ = client.text(CBasinfoRec::Name);
    personalNo_ = client.text(CBasinfoRec::PersonalNo);
    kommun_ = row.text(A::Kommun);
    forsamling_ = row.text(A::Forsamling);
    lfkKod_ = row.text(A::LfkKod);
    medlemISvenskaKyrkan_ = row.number(A::MedlemISvenskaKyrkan) != 0 ? 1 : 0;
    comments_ = row.text(A::Comments);
    kommunSkatt_ = row.number(A::KommunSkatt);
    forsamlSkatt_ = row.number(A::ForsamlSkatt);
    begravSkatt_ = row.number(A::BegravSkatt);
    totalSkatt_ = kommunSkatt_ + forsamlSkatt_ + begravSkatt_;
    rakenskapsar_ = row.text(A::Rakenskapsar);
    egenKommunalSkatt_ = row.number(A::EgenKommunalSkatt) != 0 ? 1 : 0;
    handlaggare_ = row.text(A::Handlaggare);
    programText_ = row.text(A::ProgramText);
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
    const RWCString file = row.text(A::FilNamn);
    filNamn_ = file.isNull() ? RWCString(kNoFile) : file;
    showData();
    for (int id : {241, 243, 217}) {
        setControlEnabled(id, egenKommunalSkatt_ == 1);
    }
    setControlShown(267, !file.isNull());
    fillList(175, staff, true);
    chooseInList(175, handlaggare_);
    fillList(274, programs, false);
    chooseInList(274, programText_);
    applyPersonTypeRule();
}

std::optional<CAppDataRec> DBasInfoAppDataFjalor::collectRow(const CAppDataRec& loaded,
                                                             const RWCString& key) {
    if (!storeData()) {
        return std::nullopt;
    }
    CAppDataRec row = loaded;
    row.setText(A::ProgramName, "fjalor");
    row.setText(A::PersonalNo, key);
    row.setNumber(A::NoterasIRovanta, noterasIRovanta_);
    row.setText(A::Handlaggare, getHandlaggare());
    row.setText(A::Rakenskapsar, fieldText(245));
    row.setText(A::Comments, comments_);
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

    // The status; a code the page cannot show stays as it was read unless the user chose one.
    const CStatusChoice& chosen = chosenStatus(kStatus, status_);
    row.setNumber(A::Status, storedStatusCode(kStatus, chosen, statusChosen_, loadedStatus_));
    statusText_ = chosen.saveText;
    statusDatum_ = getXField(chosen.dateField);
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
    if (filNamn_ != kNoFile) {
        row.setText(A::FilNamn, filNamn_);
    }
    const RWCString program = getProgramText();
    if (!program.isNull()) {
        row.setText(A::ProgramText, program);
        row.setText(A::ProgramPath, host() ? host()->programPath(key, program) : RWCString());
    }
    return row;
}

RWCString DBasInfoAppDataFjalor::getHandlaggare() {
    handlaggare_ = listText(175, handlaggare_);
    return handlaggare_;
}

RWCString DBasInfoAppDataFjalor::getProgramText() {
    programText_ = listText(274, programText_);
    return programText_;
}

void DBasInfoAppDataFjalor::setFilNamn(const RWCString& file) {
    filNamn_ = file;
    if (zControl* c = control(266)) {
        c->load();
    }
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

void DBasInfoAppDataFjalor::onProgramChosen() {
    if (host()) {
        host()->addAppDataIfMissing(getXField(236), getProgramText(), "fjalor");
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

void DBasInfoAppDataFjalor::onOpenInProgram() {
    if (!basInfo_ || !basInfo_->store()) {
        return;
    }
    const RWCString key = getXField(236);
    basInfo_->store()->storeCommunicateFlag(key, "fjalor", getCField(268));
    storeData();
    const RWCString file = filNamn_ == kNoFile ? RWCString() : filNamn_;
    if (file.isNull()) {
        return;
    }
    const RWCString text = getProgramText();
    // The program is the one the firm's settings name for the choice, never a path that a row of
    // the shared database names.
    const RWCString path = host() ? host()->programPath(key, text) : RWCString();
    const RWCString sibling = host() ? host()->siblingProgramExePath("fjalor") : RWCString();
    if (!path.isNull() && fileTitleOfPath(path) == fileTitleOfPath(sibling)) {
        host()->startOrActivateProgram(sibling, file);
    } else if (!path.isNull() && fileTitleOfPath(path) == text) {
        services().openDocument(file);
    } else if (text.isNull()) {
        services().messageBox("Inget program associerat med angiven fil!", "Dizoro", MB_ICONWARNING);
    } else if (!path.isNull()) {
        host()->startOrActivateProgram(path, RWCString());
    }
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
