/*
 * Carries one program row between CAppDataRec and the controls of the page. showRow turns the
 * columns into bound members and then shows them; collectRow checks the dates, lays the page's
 * values over the loaded row and hands back the result. The status buttons are described by a
 * table given to the base class, while fieldExit checks fields as they are left and records that
 * something changed.
 */
#include "clients/DBasInfoAppDataSendrik.h"

#include "core/Dates.h"
#include "data/dialogs/DialogControls.h"
#include "platform/rw/cp1252Literal.h"

namespace {

using A = CAppDataRec;

// Each entry ties a radio button to its stored code, its text and the date field that goes with
// it. Code 1, for example, is "Färdig" with kDatumKlar; the 0 at the end of the first entry means
// that a status not begun has no date. Code 0 is a real status, "Påbörjad", and not a missing one.
const CStatusChoice kStatus[] = {
    {dlg755::kEjPaborjad, 32, "Ej påbörjad"_cp, 0},
    {dlg755::kPaborjad, 0, "Påbörjad"_cp, dlg755::kDatumPaborjad},
    {dlg755::kKlar, 1, "Färdig"_cp, dlg755::kDatumKlar},
    {dlg755::kArInlamnad, 256, "ÅR inlämnad"_cp, dlg755::kDatumArInlamnad},
};

} // namespace

DBasInfoAppDataSendrik::DBasInfoAppDataSendrik(zPageHost* notebook, int resourceId)
    : CProgramPage(notebook, resourceId, "sendk", dlg755::kProgramSomAnvands,
                   dlg755::kLaggTillStandardprogram, kStatus) {
    bindText(dlg755::kForegaendeRakenskapsar, &foregaendeRakenskapsar_);
    bindText(dlg755::kDatumPaborjad, &datumPaborjad_);
    bindText(dlg755::kDatumKlar, &datumFardig_);
    // On this page the DatumLamnadTillSKM column carries the date on which the annual report was
    // handed in.
    bindText(dlg755::kDatumArInlamnad, &datumLamnadTillSKM_);
    bindRadioGroup(dlg755::kFunktionsindelad, &layout_);

    limitToColumn(dlg755::kForegaendeRakenskapsar, "APPDATA", "ForegaendeRakenskapsar");

    // Both layout buttons are disabled here and again in showRow: they show the row's layout but
    // do not let the user change it.
    setControlEnabled(dlg755::kFunktionsindelad, false);
    setControlEnabled(dlg755::kKostnadslagssindelad, false);
    prepareProgramControls();
    setControlShown(dlg755::kSokvagKnapp, namesFile());
}

void DBasInfoAppDataSendrik::showRow(const CAppDataRec& row, const CBasinfoRec& client,
                                     const std::vector<RWCString>& staff,
                                     const std::vector<RWCString>& programs) {
    takeRow(row, client);
    // Only 2 selects the layout by function; a row with 0 or 1 shows the other one, which
    // collectRow writes as 1. The members have to be set before showData, which puts them into the
    // controls.
    layout_ =
        row.number(A::Fordelningsnyckel) == 2 ? dlg755::kFunktionsindelad : dlg755::kKostnadslagssindelad;
    foregaendeRakenskapsar_ = row.text(A::ForegaendeRakenskapsar);
    datumPaborjad_ = ymdToDashed(row.text(A::DatumPaborjad));
    datumFardig_ = ymdToDashed(row.text(A::DatumFardig));
    datumLamnadTillSKM_ = ymdToDashed(row.text(A::DatumLamnadTillSKM));
    showData();
    setControlEnabled(dlg755::kFunktionsindelad, false);
    setControlEnabled(dlg755::kKostnadslagssindelad, false);
    showDocumentAndLists(row, staff, programs);
}

std::optional<CAppDataRec> DBasInfoAppDataSendrik::collectRow(const CAppDataRec& loaded,
                                                              const RWCString& key) {
    constexpr int kDateIds[] = {dlg755::kDatumPaborjad, dlg755::kDatumKlar, dlg755::kDatumArInlamnad};
    // The dates are tested before any row is built, so a refused date gives the caller nothing
    // instead of a partly filled row.
    if (!checkPageDateFields(*this, kDateIds)) {
        return std::nullopt;
    }
    std::optional<CAppDataRec> row = startRow(loaded, key);
    if (!row) {
        return std::nullopt;
    }
    row->setText(A::ForegaendeRakenskapsar, fieldText(dlg755::kForegaendeRakenskapsar));
    putStatus(*row);
    row->setNumber(A::Fordelningsnyckel, layout_ == dlg755::kFunktionsindelad ? 2 : 1);
    row->setText(A::DatumPaborjad, datumPaborjad_);
    row->setText(A::DatumFardig, datumFardig_);
    row->setText(A::DatumLamnadTillSKM, datumLamnadTillSKM_);
    putDocument(*row, key);
    return row;
}

void DBasInfoAppDataSendrik::setDocumentButtonDisabled(bool disabled) {
    setControlEnabled(dlg755::kSokvagKnapp, !disabled);
}

int DBasInfoAppDataSendrik::fieldExit(int id) {
    switch (id) {
    case dlg755::kKommentar:
    case dlg755::kHandlaggare:
    case dlg755::kKommunicera:
    case dlg755::kFunktionsindelad:
    case dlg755::kKostnadslagssindelad:
    case dlg755::kProgramSomAnvands:
        changed_ = 1;
        break;
    case dlg755::kEjPaborjad:
    case dlg755::kPaborjad:
    case dlg755::kKlar:
    case dlg755::kArInlamnad:
        // The status buttons raise this flag besides changed_; leaving other fields does not touch
        // it.
        statusChosen_ = true;
        changed_ = 1;
        break;
    case dlg755::kRakenskapsar:
    case dlg755::kForegaendeRakenskapsar:
        checkFiscalYearField(*this, id);
        // The text is read after the check, so a field that is empty by then does not mark the
        // page.
        if (!fieldText(id).isNull()) {
            changed_ = 1;
        }
        break;
    case dlg755::kDatumPaborjad:
    case dlg755::kDatumKlar:
    case dlg755::kDatumArInlamnad:
        // The result is not needed here, since collectRow checks the same three dates again before
        // it builds a row.
        checkPageDateField(*this, id);
        changed_ = 1;
        break;
    default:
        break;
    }
    return 1;
}
