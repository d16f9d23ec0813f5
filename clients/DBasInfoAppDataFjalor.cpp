/*
 * Shows one client's tax row on a notebook page and builds the changed row back from it. The
 * constructor ties controls to member fields; showRow fills those fields from a CAppDataRec and
 * pushes them to the controls, and collectRow writes them into a row to be stored. Between the
 * two, fieldExit and the button handlers raise changed_ and keep the tax total and the deferral
 * controls in step. The basic-data page, reached through basInfo_, supplies the row as loaded, the
 * client's number and the moves between clients, so code here checks that pointer before using it.
 */
#include "clients/DBasInfoAppDataFjalor.h"

#include "clients/DBasInfoAppDataBasInfo.h"
#include "clients/KlientNotebookHost.h"
#include "clients/TextListEntries.h"
#include "core/CTextList.h"
#include "core/Dates.h"
#include "core/NumberText.h"
#include "core/PersonalNo.h"
#include "core/SwedishText.h"
#include "data/dialogs/DialogControls.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"

#include <iterator>
#include <utility>

namespace {

using A = CAppDataRec;

// The status buttons with their codes, texts and the date field beside each.
const CStatusChoice kStatus[] = {
    {dlg753::kEjPaborjad, 32, "Ej påbörjad"_cp, dlg753::kDatumEjPaborjad},
    {dlg753::kPaborjad, 0, "Påbörjad"_cp, dlg753::kDatumPaborjad},
    {dlg753::kKlar, 1, "Färdig"_cp, dlg753::kDatumKlar},
    {dlg753::kHosKlient, 2, "Hos klient", dlg753::kDatumHosKlient},
    {dlg753::kUnderskriven, 4, "Underskriven", dlg753::kDatumUnderskriven},
    {dlg753::kLamnadTillSkv, 8, "Lämnad till SKV"_cp, dlg753::kDatumLamnadTillSkv},
};

// Ties a deferral radio button to the code stored in the Anstand column and to the text kept in
// anstandText_. The code is a double because the row hands out its numbers that way.
struct DeferralChoice {
    int button;
    double code;
    const char* text;
};

// The first entry is also the fallback: showRow and collectRow both start from it and replace it
// only when another entry matches. Keep the no-deferral choice first.
const DeferralChoice kDeferral[] = {{dlg753::kIngetAnstand, 0, "Inget anstånd"_cp},
                                    {dlg753::kEnligtPlan, 1, "Enligt plan"},
                                    {dlg753::kIndividuellt, 2, "Individuellt"}};

// The date fields and the row column each shows.
struct DateField {
    // Control id of the date field, also used by fieldExit to find the column to compare with.
    int id;
    TextColumn column;
};

// The order is binding. The constructor, showRow and collectRow each build an array of member
// pointers in this same order and pair it with the table by index, so a row added or moved here
// must be added or moved in all three.
const DateField kDates[] = {
    {dlg753::kDatumEjPaborjad, A::DatumEjPaborjad},
    {dlg753::kDatumPaborjad, A::DatumPaborjad},
    {dlg753::kDatumKlar, A::DatumFardig},
    {dlg753::kDatumHosKlient, A::DatumHosKlient},
    {dlg753::kDatumUnderskriven, A::DatumUnderskriven},
    {dlg753::kDatumLamnadTillSkv, A::DatumLamnadTillSKM},
    {dlg753::kDatumSruLamnad, A::DatumSRULamnad},
    {dlg753::kDatumEnligtPlan, A::AnstandsDatumEnligtPlan},
    {dlg753::kDatumIndividuellt, A::AnstandsDatumIndividuellt},
};

} // namespace

// Binds the controls before prepareProgramControls runs. The status table goes to the base class,
// which handles the status buttons, while the deferral buttons are handled in this class.
DBasInfoAppDataFjalor::DBasInfoAppDataFjalor(zPageHost* notebook, int resourceId)
    : CProgramPage(notebook, resourceId, "fjalor", dlg753::kProgramSomAnvands,
                   dlg753::kLaggTillStandardprogram, kStatus) {
    bindText(dlg753::kLfkKod, &lfkKod_);
    bindText(dlg753::kForsamling, &forsamling_);
    bindText(dlg753::kKommun, &kommun_);
    // Paired by position with kDates: index 2, for example, binds kDatumKlar to datumFardig_,
    // which showRow later fills from the DatumFardig column.
    RWCString* dates[] = {&datumEjPaborjad_, &datumPaborjad_,           &datumFardig_,
                          &datumHosKlient_,  &datumUnderskriven_,       &datumLamnadTillSKM_,
                          &datumSRULamnad_,  &anstandsDatumEnligtPlan_, &anstandsDatumIndividuellt_};
    for (std::size_t i = 0; i < std::size(kDates); ++i) {
        bindText(kDates[i].id, dates[i]);
    }
    bindText(dlg753::kAnstandSokt, &anstandSokt_);
    bindNumber(dlg753::kKommunalskatt, &kommunSkatt_);
    bindNumber(dlg753::kKyrkoavgift, &forsamlSkatt_);
    bindNumber(dlg753::kBegravningsavgift, &begravSkatt_);
    bindNumber(dlg753::kTotalSkatt, &totalSkatt_);
    // The group is bound through its first button, and anstand_ holds the id of the chosen button,
    // not the deferral code. showRow and collectRow translate between the two through kDeferral.
    bindRadioGroup(dlg753::kIngetAnstand, &anstand_);
    bindCheck(dlg753::kLamnasViaSru, &lamnasViaSRU_);
    bindCheck(dlg753::kSruLamnad, &sruLamnad_);
    bindCheck(dlg753::kGarAttExportera, &okToExport_);
    bindCheck(dlg753::kDeklarationsombud, &deklarationsombud_);
    bindCheck(dlg753::kTillhorSvKyrkan, &medlemISvenskaKyrkan_);
    bindCheck(dlg753::kEgnaKommunalskatter, &egenKommunalSkatt_);

    limitToColumn(dlg753::kForsamling, "APPDATA", "Forsamling");
    limitToColumn(dlg753::kKommun, "APPDATA", "Kommun");
    limitToColumn(dlg753::kLfkKod, "APPDATA", "LfkKod");

    const auto mark = [this](int) {
        changed_ = 1;
        return 1;
    };
    // fieldExit has no case for these two check boxes, so their clicks must raise changed_ here.
    onButton(dlg753::kTillhorSvKyrkan, mark);
    onButton(dlg753::kEgnaKommunalskatter, mark);
    onButton(dlg753::kValjKommun, [this](int) {
        onKommun();
        return 1;
    });
    onButton(dlg753::kSruLamnad, [this](int) {
        onSruLamnadClicked();
        return 1;
    });
    onButton(dlg753::kNyHandlaggare, [this](int) {
        onNewHandlaggare();
        return 1;
    });
    const std::pair<int, void (DBasInfoAppDataFjalor::*)()> moves[] = {
        {dlg753::kForsta, &DBasInfoAppDataFjalor::onFirstKlient},
        {dlg753::kForegaende, &DBasInfoAppDataFjalor::onPreviousKlient},
        {dlg753::kNasta, &DBasInfoAppDataFjalor::onNextKlient},
        {dlg753::kSista, &DBasInfoAppDataFjalor::onLastKlient}};
    for (const auto& [id, move] : moves) {
        // The member pointer is copied into the lambda by an init capture, because the moves array
        // is gone once the constructor returns and the handler runs much later.
        onButton(id, [this, move = move](int) {
            (this->*move)();
            return 0;
        });
    }
    prepareProgramControls();
    // Gives the field the same look that setFieldsLocked gives a locked one. Its value is passed
    // in to showRow and collectRow does not write it to the row.
    setFieldLook(dlg753::kAnstandSokt, true);
}

// Returns a reference, so the fallback has to be a static object that outlives the call. Without a
// basic page the comparisons in fieldExit are then made against an empty row.
const CAppDataRec& DBasInfoAppDataFjalor::loadedRow() const {
    static const CAppDataRec none;
    return basInfo_ ? basInfo_->loadedRows().tax : none;
}

// Fills the members first, then showData moves them to the controls; enabling and locking come
// after that. A value assigned to a member after showData would not reach its control through that
// call.
void DBasInfoAppDataFjalor::showRow(const CAppDataRec& row, const CBasinfoRec& client,
                                    const RWCString& deferralDate, const std::vector<RWCString>& staff,
                                    const std::vector<RWCString>& programs) {
    takeRow(row, client);
    // A code that matches no entry, such as 7, leaves the page at no deferral. Code 2 selects
    // kIndividuellt.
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
    // Flags are reduced to 0 or 1, so a stored value of -1 shows as ticked and the later test of
    // egenKommunalSkatt_ against 1 holds.
    medlemISvenskaKyrkan_ = row.number(A::MedlemISvenskaKyrkan) != 0 ? 1 : 0;
    kommunSkatt_ = row.number(A::KommunSkatt);
    forsamlSkatt_ = row.number(A::ForsamlSkatt);
    begravSkatt_ = row.number(A::BegravSkatt);
    // The total is derived, not read from the row, and collectRow does not write it: rates of 20,
    // 1 and 0.25 show 21.25.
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
    for (int id : {dlg753::kKommunalskatt, dlg753::kKyrkoavgift, dlg753::kBegravningsavgift}) {
        // The three rates can be edited only when the client has its own municipal rates;
        // otherwise they are shown disabled.
        setControlEnabled(id, egenKommunalSkatt_ == 1);
    }
    showDocumentAndLists(row, staff, programs);
    applyPersonTypeRule();
}

// Builds the row to store from the page's members, or returns nullopt when a date fails its check
// or startRow gives no row. The dates are checked first, so a bad date stops the work before any
// row is started.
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
    // A reference into the optional, so every write below lands in the value that is returned.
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
    // The main form is derived from the client key on each collect, not taken from a control.
    row.setText(A::MainForm, mainTaxFormOf(key));

    putStatus(row);
    anstandText_ = kDeferral[0].text;
    // Written before the loop so that the column gets a definite 0 when anstand_ matches no button
    // in the table.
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
    showValue(dlg753::kSokvag, filNamn_, file);
}

// Locks only the deferral by plan, its date and its button; the other two choices stay as they
// are. The values are not cleared and the selected button is not moved.
void DBasInfoAppDataFjalor::setFieldsLocked(bool locked) {
    setControlEnabled(dlg753::kDatumEnligtPlan, !locked);
    setFieldLook(dlg753::kDatumEnligtPlan, locked);
    setControlEnabled(dlg753::kEnligtPlan, !locked);
}

// Accepts four kinds of number: personal numbers, coordination numbers and organisation numbers of
// groups 1 and 3. For any other number applyPersonTypeRule locks the deferral by plan.
bool DBasInfoAppDataFjalor::isPersonForDeferral(const RWCString& number) {
    return isPersonalNo(number) || isOrgNoGroup1(number) || isSamordningsnummer(number) ||
           isOrgNoGroup3(number);
}

// Called at the end of showRow and again from fieldExit when a deferral button is left, so the
// lock follows the number currently on the basic page.
int DBasInfoAppDataFjalor::applyPersonTypeRule() {
    // The client's number is the one the basic page holds: a number typed there for a new client
    // is not shown on this page until the client is stored, and an empty number would pass for a
    // person's.
    const RWCString number =
        basInfo_ ? basInfo_->getXField(dlg752::kPersonOrgNr) : getXField(dlg753::kPersonOrgNr);
    setFieldsLocked(!isPersonForDeferral(number));
    return 1;
}

// Fills the tax fields with fixed values. Church membership is cleared both in the control and in
// its bound member, so the two agree without a storeData call.
void DBasInfoAppDataFjalor::setCoordinationDefaults() {
    setField(dlg753::kLfkKod, "019900");
    setField(dlg753::kKommunalskatt, 25.0);
    setField(dlg753::kForsamling, "GD");
    setField(dlg753::kKommun, "GD");
    setField(dlg753::kKyrkoavgift, 0.0);
    setField(dlg753::kBegravningsavgift, 0.0);
    setCField(dlg753::kTillhorSvKyrkan, 0);
    medlemISvenskaKyrkan_ = 0;
}

// Adds what the three rate fields hold now, not the bound members, which may still carry the
// values from the last showData or storeData.
void DBasInfoAppDataFjalor::updateTotal() {
    setField(dlg753::kTotalSkatt, getField(dlg753::kKyrkoavgift) + getField(dlg753::kKommunalskatt) +
                                      getField(dlg753::kBegravningsavgift));
}

// Only raises changed_, never lowers it, so typing the old value back does not undo an earlier
// mark. Some controls mark the page whenever they are left; the text and date fields are compared
// with the loaded row, so passing through them unedited leaves the page unmarked.
int DBasInfoAppDataFjalor::fieldExit(int id) {
    const CAppDataRec& loaded = loadedRow();
    switch (id) {
    case dlg753::kKommentar:
    case dlg753::kValjKommun:
    case dlg753::kHandlaggare:
    case dlg753::kLamnasViaSru:
    case dlg753::kSruLamnad:
    case dlg753::kKommunicera:
    case dlg753::kProgramSomAnvands:
    case dlg753::kDeklarationsombud:
        changed_ = 1;
        break;
    case dlg753::kEjPaborjad:
    case dlg753::kPaborjad:
    case dlg753::kKlar:
    case dlg753::kHosKlient:
    case dlg753::kUnderskriven:
    case dlg753::kLamnadTillSkv:
        // Records that a status button was used, separately from the general changed mark.
        statusChosen_ = true;
        changed_ = 1;
        break;
    case dlg753::kBegravningsavgift:
    case dlg753::kKommunalskatt:
    case dlg753::kKyrkoavgift:
        updateTotal();
        changed_ = 1;
        break;
    case dlg753::kLfkKod:
        if (getXField(dlg753::kLfkKod) != loaded.text(A::LfkKod)) {
            changed_ = 1;
        }
        break;
    case dlg753::kForsamling:
    case dlg753::kKommun:
        // Leaving either field compares both, since the two are picked together in onKommun.
        if (getXField(dlg753::kForsamling) != loaded.text(A::Forsamling) ||
            getXField(dlg753::kKommun) != loaded.text(A::Kommun)) {
            changed_ = 1;
        }
        break;
    case dlg753::kRakenskapsar:
        // The check runs before the comparison, so the text compared is what the field holds after
        // it.
        checkFiscalYearField(*this, dlg753::kRakenskapsar);
        if (fieldText(dlg753::kRakenskapsar) != loaded.text(A::Rakenskapsar)) {
            changed_ = 1;
        }
        break;
    case dlg753::kIngetAnstand:
    case dlg753::kEnligtPlan:
    case dlg753::kIndividuellt:
        applyPersonTypeRule();
        changed_ = 1;
        break;
    default:
        // An id that is not in the date table falls through without effect. For a date, the mark
        // is set whether or not the check accepts it; collectRow checks all the dates again before
        // building a row.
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

// Copies a row picked from the tax table into the fields; with no host or no pick the page stays
// untouched. It does not set changed_ itself: fieldExit does that for this button.
void DBasInfoAppDataFjalor::onKommun() {
    if (!host()) {
        return;
    }
    const std::optional<CTaxTableRow> row = host()->selectFromTaxTable();
    if (!row) {
        return;
    }
    // Membership decides the church fee only; the burial fee applies either way. With rates 20, 1
    // and 0.25 a member gets a total of 21.25, a non-member 20.25 with the church fee shown as 0.
    const int member = getCField(dlg753::kTillhorSvKyrkan);
    setField(dlg753::kKommun, trimRight(row->kommun));
    setField(dlg753::kForsamling, trimRight(row->forsamling));
    setField(dlg753::kLfkKod, trimRight(row->lfkKod));
    // The table holds its rates as text that may use a decimal comma, so "20,6" becomes "20.6"
    // before conversion.
    const double municipal = stringToDouble(commaToPoint(row->kommunSkatt));
    const double church = stringToDouble(commaToPoint(row->kyrkoavgift));
    const double burial = stringToDouble(commaToPoint(row->begravningsavgift));
    setField(dlg753::kKommunalskatt, municipal);
    if (member != 0) {
        setField(dlg753::kKyrkoavgift, church);
        setField(dlg753::kBegravningsavgift, burial);
        setField(dlg753::kTotalSkatt, church + municipal + burial);
    } else {
        setField(dlg753::kKyrkoavgift, 0.0);
        setField(dlg753::kBegravningsavgift, burial);
        setField(dlg753::kTotalSkatt, burial + municipal);
    }
}

// Unticking the box empties the date beside it; ticking it leaves the date for the user to enter.
void DBasInfoAppDataFjalor::onSruLamnadClicked() {
    changed_ = 1;
    if (getCField(dlg753::kSruLamnad) == 0) {
        setField(dlg753::kDatumSruLamnad, RWCString());
    }
}

void DBasInfoAppDataFjalor::onNewHandlaggare() {
    if (!host() || !basInfo_ || !basInfo_->getDataBase()) {
        return;
    }
    host()->runStaffRegister();
    // The controls are stored and the chosen name read before the list is refilled, so the choice
    // is taken from the old list and put back in handlaggare_ afterwards.
    storeData();
    const RWCString kept = getHandlaggare();
    CTextList staff;
    basInfo_->getDataBase()->getHandlaggareTableList(staff);
    fillList(dlg753::kHandlaggare, textsOf(staff), false);
    handlaggare_ = kept;
}

// The four moves are passed on to the basic page, which holds the notebook's client state; without
// that page they do nothing.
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
