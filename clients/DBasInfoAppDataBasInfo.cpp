/*
 * Shows and edits the client's basic data and drives the whole notebook's loading, locking, saving
 * and moves between clients. loadKlient fetches the rows through the store, shows them on the four
 * pages and locks or unlocks the controls by the access it got. Leaving a field compares it with
 * loaded_, the rows as last read or stored, and raises changed_; saveKlient gathers only the
 * changed pages and then brings loaded_ up to date. client_ is the working copy of the client's
 * row and also carries columns that have no field here. A move to another client saves first, then
 * releases the lock, then loads.
 */
#include "clients/DBasInfoAppDataBasInfo.h"

#include "clients/DBasInfoAppData.h"
#include "clients/DBasInfoAppDataFjalor.h"
#include "clients/DBasInfoAppDataMorlit.h"
#include "clients/DBasInfoAppDataSendrik.h"
#include "clients/KlientNotebookHost.h"
#include "clients/KlientRegisterRows.h"
#include "clients/TextListEntries.h"
#include "core/CProgramSettings.h"
#include "core/CTextList.h"
#include "core/FilesAndPaths.h"
#include "core/PersonalNo.h"
#include "core/SwedishText.h"
#include "core/TextFiles.h"
#include "data/dialogs/DialogControls.h"
#include "db/CDataBase.h"
#include "platform/kit/qt/zEditControls.h"
#include "platform/kit/qt/zKeys.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <QTimer>

namespace {

using B = CBasinfoRec;

const char* const kNoFolder = "Ingen mapp angiven";

// The page's text fields and the BASINFO column each shows; each field takes what its column
// holds.
struct BasicField {
    int id;
    TextColumn column;
};

// The order must match basicFields(), as the two are paired by index: entry 4 here, Postnummer,
// goes with zipCode_ there. The assertion below checks the number of entries, not their order.
const BasicField kBasicFields[] = {
    {dlg752::kPersonOrgNr, B::PersonalNo},
    {dlg752::kNamn, B::Name},
    {dlg752::kCo, B::ExtraText8},
    {dlg752::kGatuadress, B::StreetAddress},
    {dlg752::kPostnummer, B::ZipCode},
    {dlg752::kOrt, B::City},
    {dlg752::kLand, B::Country},
    {dlg752::kTelefonBost, B::TelephoneNo},
    {dlg752::kTelefonArb, B::TelephoneNoArb},
    {dlg752::kKundnummer, B::CustomNo},
    {dlg752::kSate, B::Sate},
    {dlg752::kKommentar, B::Comments},
    {dlg752::kBesokstid, B::ExtraText6},
    {dlg752::kBesoksdatum, B::ExtraText7},
    {dlg752::kEPost, B::ExtraText10},
    {dlg752::kKontaktperson, B::ExtraText12},
    {dlg752::kFirmatecknare, B::ExtraText2},
};

// The longest form of a person number: twelve digits and the separator.
constexpr int kTypedPersonalNoLength = 13;

} // namespace

DBasInfoAppDataBasInfo::DBasInfoAppDataBasInfo(DBasInfoAppData* notebook, int resourceId)
    : CKlientPage(notebook, resourceId), notebook_(notebook) {
    const auto fields = basicFields();
    for (std::size_t i = 0; i < std::size(kBasicFields); ++i) {
        const BasicField& f = kBasicFields[i];
        bindText(f.id, fields[i]);
        limitToColumn(f.id, "BASINFO", CBasinfoRec::columns().columns[f.column.index].name);
    }
    // The key is typed in any of its forms, the twelve-digit one with its separator too; leaving
    // the field stores the ten-digit form that the column holds.
    if (auto* edit = controlAs<zFormattedEdit>(dlg752::kPersonOrgNr)) {
        // Must follow the loop above, which has just limited this field to the column's shorter
        // length.
        edit->setTextLimit(kTypedPersonalNoLength);
    }
    bindCheck(dlg752::kArkiverad, &archived_);

    const auto button = [this](int id, void (DBasInfoAppDataBasInfo::*handler)()) {
        onButton(id, [this, handler](int) {
            (this->*handler)();
            return 0;
        });
    };
    button(dlg752::kForsta, &DBasInfoAppDataBasInfo::onFirstKlient);
    button(dlg752::kForegaende, &DBasInfoAppDataBasInfo::onPreviousKlient);
    button(dlg752::kNasta, &DBasInfoAppDataBasInfo::onNextKlient);
    button(dlg752::kSista, &DBasInfoAppDataBasInfo::onLastKlient);
    button(dlg752::kPaminnelser, &DBasInfoAppDataBasInfo::onReminders);
    button(dlg752::kArkiverad, &DBasInfoAppDataBasInfo::onArchiveClicked);
    button(dlg752::kAngeKundmapp, &DBasInfoAppDataBasInfo::onChooseClientFolder);
    button(dlg752::kOppnaDokument, &DBasInfoAppDataBasInfo::onOpenDocument);
    button(dlg752::kInfoOmVerksamheten, &DBasInfoAppDataBasInfo::onBusinessInfo);
    button(dlg752::kAvtaladeUppdrag, &DBasInfoAppDataBasInfo::onAgreedServices);
    button(dlg752::kNyKlient, &DBasInfoAppDataBasInfo::onNewKlient);
    // Runs once the bindings, limits and button handlers are in place.
    prepareControls();
}

DBasInfoAppDataBasInfo::~DBasInfoAppDataBasInfo() = default;

static_assert(std::size(kBasicFields) == 17, "a field for each text control of the page");

std::array<RWCString*, 17> DBasInfoAppDataBasInfo::basicFields() {
    return {&personalNo_,   &name_,         &careOf_,         &streetAddress_, &zipCode_,  &city_,
            &country_,      &telephoneNo_,  &telephoneNoArb_, &customNo_,      &sate_,     &comments_,
            &visitingTime_, &visitingDate_, &email_,          &contactPerson_, &signatory_};
}

void DBasInfoAppDataBasInfo::setPages(DBasInfoAppDataFjalor* tax, DBasInfoAppDataMorlit* companies,
                                      DBasInfoAppDataSendrik* closing) {
    tax_ = tax;
    companies_ = companies;
    closing_ = closing;
}

void DBasInfoAppDataBasInfo::setDataBase(CDataBase* database) {
    // The old store is asked to release its client before it is replaced, as nothing could release
    // that lock through the new one.
    if (store_) {
        store_->release();
    }
    database_ = database;
    // Without a database there is no store: loading a number then does nothing, and saveKlient
    // answers true without writing.
    store_ = database ? std::make_unique<CKlientNotebookStore>(*database) : nullptr;
}

void DBasInfoAppDataBasInfo::lockAllPages(bool locked) {
    // The program pages are null until setPages has been called, so each is tested.
    for (CDialogPage* page : std::initializer_list<CDialogPage*>{this, tax_, companies_, closing_}) {
        if (page) {
            page->setControlsLocked(locked ? 1 : 0);
        }
    }
    if (locked) {
        return;
    }
    // What the pages keep disabled whatever the client: the closing page's layout, the rates
    // without own rates, the fields of the person-type rule.
    if (closing_) {
        closing_->setControlEnabled(dlg755::kFunktionsindelad, false);
        closing_->setControlEnabled(dlg755::kKostnadslagssindelad, false);
    }
    if (tax_) {
        for (int id : {dlg753::kKommunalskatt, dlg753::kKyrkoavgift, dlg753::kBegravningsavgift}) {
            // The three rates can be typed only while the box for own rates is ticked: a value of
            // 1 enables them, 0 leaves them disabled.
            tax_->setControlEnabled(id, tax_->getCField(dlg753::kEgnaKommunalskatter) == 1);
        }
    }
    applyPersonTypeRule();
}

void DBasInfoAppDataBasInfo::showEmptyKlient() {
    // loaded_ is emptied along with the fields, so that what is typed next is compared with an
    // empty row and not with the client shown before.
    loaded_ = CKlientLoad();
    showKlient(loaded_);
}

// Shows the client of the key on the four pages. The empty key gives an empty, unlocked notebook
// with the focus in the number field. The caller releases the previous client's lock first, as
// goTo, onNewKlient and fieldExit do.
void DBasInfoAppDataBasInfo::loadKlient(const RWCString& key) {
    openedReadOnly_ = 0;
    if (key.isNull()) {
        lockAllPages(false);
        if (closing_) {
            closing_->setDocumentButtonDisabled(false);
        }
        showEmptyKlient();
        setControlEnabled(dlg752::kPersonOrgNr, true);
        control(dlg752::kPersonOrgNr)->widget()->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!store_) {
        return;
    }
    CKlientLoad load = store_->load(key);
    if (load.access == KlientAccess::Missing) {
        // The pages keep what they show: a save stores it as a new client of the number, its
        // rows starting from nothing of the client shown before.
        loaded_.rows = CKlientRows();
        client_ = loaded_.rows.client;
        return;
    }
    loaded_ = std::move(load);
    // fieldExit loads again only when the number differs from this one, and goTo counts from it
    // when there is no register grid.
    openedNo_ = loaded_.rows.client.text(B::PersonalNo);
    switch (loaded_.access) {
    case KlientAccess::Archived:
        // Shown before the pages are locked: showing applies the person-type rule, which enables
        // Firmatecknare for an organisation and would otherwise undo part of the lock.
        showKlient(loaded_);
        lockAllPages(true);
        for (int id : {dlg753::kForsta, dlg753::kForegaende, dlg753::kNasta, dlg753::kSista}) {
            tax_->setControlEnabled(id, true);
        }
        // Enabled again after the general lock, so that the user can take the archiving back,
        // start a new client or move on.
        for (int id : {dlg752::kArkiverad, dlg752::kNyKlient, dlg752::kForsta, dlg752::kForegaende,
                       dlg752::kNasta, dlg752::kSista}) {
            setControlEnabled(id, true);
        }
        break;
    case KlientAccess::Editable:
        // Unlocking applies the person-type rule to the number still in the field; showKlient then
        // applies it again for the client just loaded.
        lockAllPages(false);
        closing_->setDocumentButtonDisabled(false);
        showKlient(loaded_);
        if (!loaded_.message.isNull()) {
            services().messageBox(loaded_.message, kBoxCaption, MB_ICONINFORMATION);
        }
        control(dlg752::kNamn)->widget()->setFocus(Qt::OtherFocusReason);
        break;
    default:
        // The remaining answers show the client without letting it be edited. Only a lock held by
        // another marks the client as opened read-only; here too the locking comes after the
        // showing.
        showKlient(loaded_);
        if (loaded_.access == KlientAccess::LockedByOther) {
            openedReadOnly_ = 1;
        }
        if (!loaded_.message.isNull()) {
            services().messageBox(loaded_.message, kBoxCaption, MB_ICONINFORMATION);
        }
        lockAllPages(true);
        closing_->setDocumentButtonDisabled(true);
        break;
    }
}

void DBasInfoAppDataBasInfo::showKlient(const CKlientLoad& load) {
    client_ = load.rows.client;
    fillBasicFields(load.rows.client);
    // Of these numbers 2, 3 and 6 have a page; loadProgramPage passes over the others.
    for (int program = 2; program <= 9; ++program) {
        loadProgramPage(load, program);
    }
}

void DBasInfoAppDataBasInfo::fillBasicFields(const CBasinfoRec& client) {
    const auto fields = basicFields();
    for (std::size_t i = 0; i < std::size(kBasicFields); ++i) {
        *fields[i] = client.text(kBasicFields[i].column);
    }
    // Whatever whole number other than 0 the column holds becomes 1, the value the check box works
    // with.
    archived_ = static_cast<int>(client.number(B::Arkiverad)) != 0 ? 1 : 0;
    handlaggare_ = client.text(B::ExtraText11);
    clientFolder_ = client.text(B::ExtraText1);
    // The members have to be filled before this call, which brings them into the controls, and the
    // person-type rule further down reads the number from its field.
    showData();
    if (zControl* folder = control(dlg752::kKundmapp)) {
        // The text for a missing folder goes to the control alone; clientFolder_ stays empty, so a
        // save does not store that text as a folder.
        folder->setText(clientFolder_.isNull() ? RWCString(kNoFolder) : clientFolder_);
    }
    applyPersonTypeRule();
    CTextList staff;
    if (database_) {
        database_->getHandlaggareTableList(staff);
    }
    fillList(dlg752::kHuvudansvarig, textsOf(staff), true);
    chooseInList(dlg752::kHuvudansvarig, handlaggare_);
}

// Returns the caller's staff list for a program page, with the row's initials in it so that they
// can be chosen. Unknown initials are added to the caller's own list and stay there after this
// client.
std::vector<RWCString> DBasInfoAppDataBasInfo::staffListWith(const RWCString& initials) {
    if (!staff_) {
        return {};
    }
    const RWCString wanted = toUpperSwedish(initials);
    // Empty initials count as known, which keeps a blank entry out of the list. Case is ignored: a
    // row with "ab" finds "AB" and adds nothing.
    bool known = initials.isNull();
    for (const RWCString* entry : staff_->list()) {
        known = known || toUpperSwedish(*entry) == wanted;
    }
    if (!known) {
        staff_->insertSorted(initials, 0);
    }
    return textsOf(*staff_);
}

void DBasInfoAppDataBasInfo::loadProgramPage(const CKlientLoad& load, int program) {
    const CBasinfoRec& client = load.rows.client;
    std::vector<RWCString> none;
    switch (program) {
    case 2:
        if (tax_) {
            // Without a host the page gets an empty list of programs; the same holds for the
            // closing page.
            tax_->showRow(load.rows.tax, client, load.deferralDate,
                          staffListWith(load.rows.tax.text(CAppDataRec::Handlaggare)),
                          host_ ? host_->declarationPrograms() : none);
        }
        break;
    case 3:
        if (companies_) {
            companies_->showCompanies(client, load.companies);
        }
        break;
    case 6:
        if (closing_) {
            closing_->showRow(load.rows.closing, client,
                              staffListWith(load.rows.closing.text(CAppDataRec::Handlaggare)),
                              host_ ? host_->closingPrograms() : none);
        }
        break;
    default:
        break;
    }
}

CBasinfoRec DBasInfoAppDataBasInfo::collectBasicFields() {
    // Starting from the working copy keeps the columns without a field on this page, among them
    // what the business-information form has put into client_.
    CBasinfoRec client = client_;
    const auto fields = basicFields();
    for (std::size_t i = 0; i < std::size(kBasicFields); ++i) {
        client.setText(kBasicFields[i].column, *fields[i]);
    }
    client.setNumber(B::Arkiverad, archived_ != 0 ? 1 : 0);
    handlaggare_ = listText(dlg752::kHuvudansvarig, handlaggare_);
    client.setText(B::ExtraText11, handlaggare_);
    client.setText(B::ExtraText1, clientFolder_);
    return client;
}

// True means that the caller may go on, also when there was nothing to write; false means that
// nothing was stored and the notebook must stay on this client.
bool DBasInfoAppDataBasInfo::saveKlient() {
    // A client shown read-only (locked by another, or its document in use) is never written.
    if (!store_ || writesNothing()) {
        return true;
    }
    // Brings the typed values into the bound members, which collectBasicFields reads.
    if (!storeData()) {
        return false;
    }
    // A part is filled only when its page is flagged as changed; the others stay empty. The rows
    // are all gathered before the store is called, so a page that refuses leaves nothing half
    // written.
    CKlientSave save;
    if (changed_ != 0) {
        save.client = collectBasicFields();
    }
    if (tax_ && tax_->getChanged() != 0) {
        save.tax = tax_->collectRow(loaded_.rows.tax, personalNo_);
        // No row comes back when a field's content does not fit it; the page is brought to the
        // front so that the user sees where.
        if (!save.tax) {
            notebook_->showPage(753);
            return false;
        }
    }
    if (companies_ && companies_->getChanged() != 0) {
        save.company = companies_->shownCompany();
    }
    if (closing_ && closing_->getChanged() != 0) {
        save.closing = closing_->collectRow(loaded_.rows.closing, personalNo_);
        if (!save.closing) {
            notebook_->showPage(755);
            return false;
        }
    }
    // Also reached when only the companies page was flagged but had no company to give; its flag
    // is then cleared, as there is nothing to store for it.
    if (!save.client && !save.tax && !save.closing && !save.company) {
        if (companies_) {
            companies_->setChanged(0);
        }
        return true;
    }
    // On failure the flags and loaded_ stay untouched, so a new attempt gathers the same changes
    // again.
    if (!store_->save(save, loaded_.rows)) {
        return false;
    }
    if (companies_ && companies_->getChanged() != 0) {
        companies_->setChanged(0);
    }
    // What is stored now is what a later save of the same client starts from.
    if (save.client) {
        loaded_.rows.client = client_ = *save.client;
    }
    if (save.tax) {
        loaded_.rows.tax = *save.tax;
    }
    if (save.closing) {
        loaded_.rows.closing = *save.closing;
    }
    return true;
}

void DBasInfoAppDataBasInfo::releaseKlientLock() {
    if (store_) {
        store_->release();
    }
}

// True when the user wants to stay and fill in a program page. An archived client is never asked
// about, nor is one that already has program rows, unless the notebook is in new-client mode;
// without a database the question is always put.
bool DBasInfoAppDataBasInfo::askLinkToProgram() {
    const RWCString key = getXField(dlg752::kPersonOrgNr);
    if (database_) {
        bool archived = false;
        database_->isArkiverad(key, archived);
        if (archived) {
            return false;
        }
        if (newKlientMode_ == 0 && database_->getAppDataExist(key)) {
            return false;
        }
    }
    const int answer = services().messageBox(
        "Din klient visas nu endast i fliken Basuppgifter.\nVill du koppla klienten till något program måste du ändra i valfritt fält under respektive flik.\nVill du göra detta nu?"_cp,
        kBoxCaption, MB_YESNO | MB_ICONINFORMATION);
    return answer == IDYES;
}

void DBasInfoAppDataBasInfo::onNewKlient() {
    // The question comes before the mode is changed, since askLinkToProgram goes by the mode the
    // shown client was entered in.
    const bool programChanged = notebook_->programChanged();
    if (!programChanged && askLinkToProgram()) {
        return;
    }
    newKlientMode_ = 1;
    // A failed save leaves the client on the pages with its lock; only a successful one goes on to
    // the empty notebook.
    if (!saveKlient()) {
        return;
    }
    releaseKlientLock();
    loadKlient(RWCString());
    enableKlientButtons();
}

void DBasInfoAppDataBasInfo::enableKlientButtons() {
    const bool hasNumber = !getXField(dlg752::kPersonOrgNr).isNull();
    setControlEnabled(dlg752::kInfoOmVerksamheten, hasNumber);
    setControlEnabled(dlg752::kAvtaladeUppdrag, hasNumber);
}

void DBasInfoAppDataBasInfo::applyPersonTypeRule() {
    // For a person Firmatecknare is disabled and the tax page's fields are unlocked; for an
    // organisation it is the other way round. The rule has to be applied again whenever the number
    // changes or the pages are unlocked.
    const bool person = DBasInfoAppDataFjalor::isPersonForDeferral(getXField(dlg752::kPersonOrgNr));
    setControlEnabled(dlg752::kFirmatecknare, !person);
    setFieldLook(dlg752::kFirmatecknare, person);
    if (tax_) {
        tax_->setFieldsLocked(!person);
    }
}

int DBasInfoAppDataBasInfo::handleKey(CKeyEvent& event) {
    // Escape on this page never closes the notebook.
    if (event.code == zKey::Escape) {
        return 1;
    }
    return CKlientPage::handleKey(event);
}

// Completes or corrects the field just left and raises changed_ when it differs from the loaded
// row. The flag is only set here, never cleared, so typing the old value back still leads to a
// save.
int DBasInfoAppDataBasInfo::fieldExit(int id) {
    const CBasinfoRec& record = loaded_.rows.client;
    switch (id) {
    case dlg752::kPostnummer: {
        RWCString zip = getXField(dlg752::kPostnummer);
        setField(dlg752::kOrt, townOfPostcode(zip, getXField(dlg752::kOrt)));
        // Five characters without a space get one: "11122" becomes "111 22". The comparison
        // follows this, so a stored "111 22" typed without its space is no change.
        if (zip.length() == 5) {
            zip = zip(0, 3) + " " + zip(3, 2);
            setField(dlg752::kPostnummer, zip);
        }
        if (getXField(dlg752::kPostnummer) != record.text(B::ZipCode) ||
            getXField(dlg752::kOrt) != record.text(B::City)) {
            changed_ = 1;
        }
        break;
    }
    case dlg752::kPersonOrgNr: {
        const RWCString text = getXField(dlg752::kPersonOrgNr);
        if (text.isNull()) {
            enableKlientButtons();
            break;
        }
        RWCString number = storedPersonalNo(text);
        // A null number means that the text was refused: the field is emptied and takes the focus
        // back, and the client on the pages is left as it was.
        if (number.isNull()) {
            services().messageBox(personalNoRefusalText(), kBoxCaption, MB_OK | MB_ICONWARNING);
            setField(dlg752::kPersonOrgNr, RWCString());
            keepFocusIn(dlg752::kPersonOrgNr);
            break;
        }
        // A person has one key: the client stored with the other separator (from before or after
        // the hundredth year) is the same person, and is the one opened.
        if (const RWCString other = otherSeparatorForm(number); database_ && other != number &&
                                                                !database_->personNoExist(number) &&
                                                                database_->personNoExist(other)) {
            number = other;
        }
        setField(dlg752::kPersonOrgNr, number);
        if (isSamordningsnummer(number) && tax_) {
            // Set before the load: a stored client's row is then shown over these defaults, while
            // for an unknown number the pages keep them for the new client.
            tax_->setCoordinationDefaults();
        }
        if (number != openedNo_) {
            // The lock of the client left is released only when this notebook holds it.
            releaseKlientLock();
            loadKlient(number);
            // loadKlient sets openedNo_ only for a client it finds. Setting it here too keeps an
            // unknown number from being looked up again each time the field is left.
            openedNo_ = number;
            setField(dlg752::kPersonOrgNr, number);
        }
        // For an unknown number the loaded row is empty, so the number differs and the new client
        // gets stored; for a client just loaded the two are equal.
        if (number != loaded_.rows.client.text(B::PersonalNo)) {
            changed_ = 1;
        }
        applyPersonTypeRule();
        enableKlientButtons();
        break;
    }
    case dlg752::kHuvudansvarig:
        if (listText(dlg752::kHuvudansvarig, handlaggare_) != record.text(B::ExtraText11)) {
            changed_ = 1;
        }
        break;
    case dlg752::kArkiverad:
        if (getCField(dlg752::kArkiverad) != (record.number(B::Arkiverad) != 0 ? 1 : 0)) {
            changed_ = 1;
        }
        break;
    case dlg752::kAngeKundmapp:
        // Set without a comparison, since onChooseClientFolder keeps the folder but leaves the
        // flag to this exit.
        changed_ = 1;
        break;
    default:
        for (const BasicField& f : kBasicFields) {
            if (f.id == id && f.id != dlg752::kPersonOrgNr && f.id != dlg752::kPostnummer &&
                getXField(id) != record.text(f.column)) {
                changed_ = 1;
            }
        }
        break;
    }
    return 1;
}

// Moves to another client in a fixed order: the program question, the search for the target, the
// save, the release of the lock and the load. Each of the first three can stop the move with the
// present client still shown and locked.
void DBasInfoAppDataBasInfo::goTo(CKlientNotebookStore::Move move) {
    using Move = CKlientNotebookStore::Move;
    const bool programChanged = notebook_->programChanged();
    if (!programChanged) {
        if (askLinkToProgram()) {
            return;
        }
        newKlientMode_ = 0;
    }
    // The client to go to is found first: when there is none, the client shown stays as it is,
    // unsaved and locked.
    RWCString key;
    int target = 0;
    // Opened from the register, the moves follow the rows of its grid, which count from 1;
    // otherwise the store finds the neighbour of the current number.
    if (registerRows_) {
        switch (move) {
        case Move::First:
            target = 1;
            break;
        case Move::Previous:
            target = selectedRow_ - 1;
            break;
        case Move::Next:
            target = selectedRow_ + 1;
            break;
        case Move::Last:
            target = registerRows_->rowCount();
            if (target == 0) {
                return;
            }
            break;
        }
        // A step past either end leaves the key empty and ends in the message below: from row 1
        // Previous gives 0, and with 5 rows Next from row 5 gives 6.
        if (target >= 1 && target <= registerRows_->rowCount()) {
            key = registerRows_->keyOfRow(target);
        }
    } else if (store_) {
        key = store_->neighbour(openedNo_.isNull() ? getXField(dlg752::kPersonOrgNr) : openedNo_, move);
    }
    if (key.isNull()) {
        services().messageBox("Posten kan inte hittas!", kBoxCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    if (changed_ != 0 || programChanged) {
        if (!saveKlient()) {
            return;
        }
        // Cleared so that the next client does not start out as changed.
        changed_ = 0;
    }
    releaseKlientLock();
    loadKlient(key);
    if (registerRows_) {
        // Follows the move only after the load, so a move that was stopped leaves the row as it
        // was; the caller gets this row in the result.
        selectedRow_ = target;
    }
}

void DBasInfoAppDataBasInfo::onFirstKlient() {
    goTo(CKlientNotebookStore::Move::First);
}

void DBasInfoAppDataBasInfo::onPreviousKlient() {
    goTo(CKlientNotebookStore::Move::Previous);
}

void DBasInfoAppDataBasInfo::onNextKlient() {
    goTo(CKlientNotebookStore::Move::Next);
}

void DBasInfoAppDataBasInfo::onLastKlient() {
    goTo(CKlientNotebookStore::Move::Last);
}

// Locks or unlocks the pages at once but writes nothing to the client's row; the box's value gets
// there through collectBasicFields at the next save.
void DBasInfoAppDataBasInfo::onArchiveClicked() {
    if (getCField(dlg752::kArkiverad) != 0) {
        lockAllPages(true);
        for (int id : {dlg752::kArkiverad, dlg752::kNyKlient, dlg752::kForsta, dlg752::kForegaende,
                       dlg752::kNasta, dlg752::kSista}) {
            setControlEnabled(id, true);
        }
        closing_->setDocumentButtonDisabled(true);
    } else {
        lockAllPages(false);
        closing_->setDocumentButtonDisabled(false);
    }
    if (host_) {
        host_->archivedClientsChanged();
    }
}

void DBasInfoAppDataBasInfo::onChooseClientFolder() {
    RWCString start = clientFolder_;
    if (start.isNull() && database_) {
        start = database_->makeSettings().getSettingMapparData();
    }
    RWCString chosen;
    if (services().chooseFolder("Bläddra"_cp, start, chosen)) {
        clientFolder_ = chosen;
        control(dlg752::kKundmapp)->setText(chosen);
    }
}

void DBasInfoAppDataBasInfo::onOpenDocument() {
    RWCString start = clientFolder_;
    // A folder that no longer exists is passed over for the one in the settings. This changes only
    // where the dialog starts, not the client's folder.
    if ((start.isNull() || !pathExists(start)) && database_) {
        start = database_->makeSettings().getSettingMapparData();
    }
    CFileChoice choice;
    choice.title = "Öppna dokument"_cp;
    choice.initialPath = start;
    choice.filters.push_back({"Alla filer (*.*)", "*.*"});
    RWCString file;
    if (services().chooseFile(choice, file)) {
        openDocumentOrTell(file);
    }
}

void DBasInfoAppDataBasInfo::onReminders() {
    if (host_) {
        host_->showReminders(getXField(dlg752::kPersonOrgNr));
    }
}

void DBasInfoAppDataBasInfo::onBusinessInfo() {
    if (!host_) {
        return;
    }
    // The form works on a copy, so cancelling it leaves the working row as it was.
    CBasinfoRec client = client_;
    const BusinessInfoEnd end =
        host_->runBusinessInfo(getXField(dlg752::kNamn), getXField(dlg752::kPersonOrgNr), client);
    if (end == BusinessInfoEnd::Cancelled) {
        return;
    }
    // From here an ordinary save stores the form's values too, as collectBasicFields starts from
    // client_.
    client_ = client;
    changed_ = 1;
    storeData();
    if (end == BusinessInfoEnd::Print && store_ && !writesNothing()) {
        // Stored at once, as the client sheet prints it: the client's row with the notebook's
        // values, its lock as the row holds it.
        CKlientSave save;
        CBasinfoRec stored = collectBasicFields();
        save.client = stored;
        save.december = false;
        if (store_->save(save, loaded_.rows)) {
            loaded_.rows.client = client_ = stored;
        }
        host_->printClientSheet(getXField(dlg752::kPersonOrgNr));
    }
}

void DBasInfoAppDataBasInfo::onAgreedServices() {
    if (!host_) {
        return;
    }
    const CAgreedServicesEnd end =
        host_->runAgreedServices(getXField(dlg752::kNamn), getXField(dlg752::kPersonOrgNr));
    // Cleared before the answer is looked at, so a cancelled form also withdraws what an earlier
    // one asked for.
    letterKind_ = 0;
    letterRequested_ = 0;
    firmRoutinesRequested_ = 0;
    if (!end.ok) {
        return;
    }
    // Names this client as the one the caller selects afterwards; onCancel does not replace a
    // number already set.
    resultNo_ = getXField(dlg752::kPersonOrgNr);
    // The lowest byte of the request asks for the engagement letter and the next one for the firm
    // routines: 0x0100 asks for the routines alone, 0x0101 for both.
    if ((end.request & 0xFF) != 0) {
        // When the caller opens the forms itself, only the request is noted here and handed over
        // in the notebook's result.
        if (callerOpensForms_ == 0) {
            // A kind other than 2 opens as 1, while letterKind_ keeps the value as it came.
            host_->openEngagementLetter(end.key, end.letterKind == 2 ? 2 : 1);
        }
        letterKind_ = end.letterKind;
        letterRequested_ = 1;
    }
    if ((end.request & 0xFF00) != 0) {
        if (callerOpensForms_ == 0) {
            host_->openFirmRoutines(end.key);
        }
        firmRoutinesRequested_ = 1;
    }
    // A request ends the notebook through its OK; a form that was confirmed without one leaves it
    // open.
    if (letterRequested_ != 0 || firmRoutinesRequested_ != 0) {
        notebook_->okAndEnd();
    }
}
