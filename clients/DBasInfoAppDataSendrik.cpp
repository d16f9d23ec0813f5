#include "clients/DBasInfoAppDataSendrik.h"

#include "clients/DBasInfoAppDataBasInfo.h"
#include "clients/KlientNotebookHost.h"
#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "db/CBasinfoRec.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <QWidget>

namespace {

using A = CAppDataRec;

const char* const kNoFile = "Ingen fil kan hittas eller är upprättad"_cp;

const CStatusChoice kStatus[] = {
    {246, 32, "Ej påbörjad"_cp, "Ej påbörjad"_cp, 0},
    {247, 0, "Påbörjad"_cp, "Påbörjad"_cp, 258},
    {248, 1, "Färdig"_cp, "Färdig"_cp, 259},
    {250, 256, "ÅR inlämnad"_cp, "ÅR inlämnad."_cp, 261},
};

} // namespace

int closingStatusButton(double status, RWCString* text) {
    return statusButtonOf(kStatus, status, text);
}

DBasInfoAppDataSendrik::DBasInfoAppDataSendrik(zPageHost* notebook, int resourceId)
    : CKlientPage(notebook, resourceId) {
    bindText(236, &personalNo_);
    bindText(266, &filNamn_);
    bindText(276, &name_);
    bindText(154, &comments_);
    bindText(245, &rakenskapsar_);
    bindText(280, &foregaendeRakenskapsar_);
    bindText(258, &datumPaborjad_);
    bindText(259, &datumFardig_);
    bindText(261, &datumLamnadTillSKM_);
    bindRadioGroup(246, &status_);
    bindRadioGroup(281, &layout_);
    bindCheck(268, &noterasIRovanta_);

    limitToColumn(236, "BASINFO", "PersonalNo", 30);
    limitToColumn(276, "BASINFO", "Name", 60);
    limitToColumn(154, "APPDATA", "Comments", 253);
    limitToColumn(245, "APPDATA", "Rakenskapsar");
    limitToColumn(280, "APPDATA", "ForegaendeRakenskapsar");

    onButton(284, [this](int) {
        if (host()) {
            host()->runProgramOptions();
        }
        return 1;
    });
    onButton(267, [this](int) {
        onOpenInProgram();
        return 1;
    });
    if (zComboBox* staff = list(175)) {
        connect(staff, &QComboBox::activated, this, [this] { changed_ = 1; });
    }
    if (zComboBox* programs = list(283)) {
        connect(programs, &QComboBox::activated, this, [this] { onProgramChosen(); });
    }
    setControlEnabled(281, false);
    setControlEnabled(282, false);
    prepareControls();
    for (int id : {276, 236, 266}) {
        setFieldLook(id, true);
    }
    if (zControl* open = control(267)) {
        open->widget()->setToolTip(QStringLiteral("Öppna dokumentet i programmet"));
        open->widget()->setAccessibleName(open->widget()->toolTip());
    }
    setControlShown(267, filNamn_ != kNoFile);
}

CKlientNotebookHost* DBasInfoAppDataSendrik::host() const {
    return basInfo_ ? basInfo_->host() : nullptr;
}

void DBasInfoAppDataSendrik::showRow(const CAppDataRec& row, const CBasinfoRec& client,
                                     const std::vector<RWCString>& staff,
                                     const std::vector<RWCString>& programs) {
    changed_ = 0;
    statusChosen_ = false;
    loadedStatus_ = row.number(A::Status);
    layout_ = row.number(A::Fordelningsnyckel) == 2 ? 281 : 282;
    status_ = closingStatusButton(loadedStatus_, &statusText_);
    noterasIRovanta_ = static_cast<int>(row.number(A::NoterasIRovanta));
    name_ = client.text(CBasinfoRec::Name);
    personalNo_ = client.text(CBasinfoRec::PersonalNo);
    comments_ = row.text(A::Comments);
    rakenskapsar_ = row.text(A::Rakenskapsar);
    foregaendeRakenskapsar_ = row.text(A::ForegaendeRakenskapsar);
    handlaggare_ = row.text(A::Handlaggare);
    programText_ = row.text(A::ProgramText);
    datumPaborjad_ = ymdToDashed(row.text(A::DatumPaborjad));
    datumFardig_ = ymdToDashed(row.text(A::DatumFardig));
    datumLamnadTillSKM_ = ymdToDashed(row.text(A::DatumLamnadTillSKM));
    const RWCString file = row.text(A::FilNamn);
    filNamn_ = file.isNull() ? RWCString(kNoFile) : file;
    showData();
    setControlEnabled(281, false);
    setControlEnabled(282, false);
    setControlShown(267, !file.isNull());
    fillList(175, staff, true);
    chooseInList(175, handlaggare_);
    fillList(283, programs, false);
    chooseInList(283, programText_);
}

std::optional<CAppDataRec> DBasInfoAppDataSendrik::collectRow(const CAppDataRec& loaded,
                                                              const RWCString& key) {
    if (!storeData()) {
        return std::nullopt;
    }
    CAppDataRec row = loaded;
    row.setText(A::ProgramName, "sendk");
    row.setText(A::PersonalNo, key);
    row.setNumber(A::NoterasIRovanta, noterasIRovanta_);
    handlaggare_ = listText(175, handlaggare_);
    row.setText(A::Handlaggare, handlaggare_);
    row.setText(A::Rakenskapsar, fieldText(245));
    row.setText(A::ForegaendeRakenskapsar, fieldText(280));
    row.setText(A::Comments, comments_);

    const CStatusChoice& chosen = chosenStatus(kStatus, status_);
    row.setNumber(A::Status, storedStatusCode(kStatus, chosen, statusChosen_, loadedStatus_));
    statusText_ = chosen.saveText;
    if (chosen.dateField != 0) {
        statusDatum_ = getXField(chosen.dateField);
    }
    row.setNumber(A::Fordelningsnyckel, layout_ == 281 ? 2 : 1);
    row.setText(A::DatumPaborjad, datumPaborjad_);
    row.setText(A::DatumFardig, datumFardig_);
    row.setText(A::DatumLamnadTillSKM, datumLamnadTillSKM_);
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

RWCString DBasInfoAppDataSendrik::getProgramText() {
    programText_ = listText(283, programText_);
    return programText_;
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

void DBasInfoAppDataSendrik::onProgramChosen() {
    if (host()) {
        host()->addAppDataIfMissing(getXField(236), getProgramText(), "sendk");
    }
}

void DBasInfoAppDataSendrik::onOpenInProgram() {
    if (!basInfo_ || !basInfo_->store()) {
        return;
    }
    const RWCString key = getXField(236);
    basInfo_->store()->storeCommunicateFlag(key, "sendk", getCField(268));
    storeData();
    const RWCString file = filNamn_ == kNoFile ? RWCString() : filNamn_;
    if (file.isNull()) {
        return;
    }
    const RWCString text = getProgramText();
    // The program is the one the firm's settings name for the choice, never a path that a row of
    // the shared database names.
    const RWCString path = host() ? host()->programPath(key, text) : RWCString();
    const RWCString sibling = host() ? host()->siblingProgramExePath("sendk") : RWCString();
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
