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

const BasicField kBasicFields[] = {
    {146, B::PersonalNo},     {148, B::Name},       {214, B::ExtraText8},  {108, B::StreetAddress},
    {149, B::ZipCode},        {150, B::City},       {215, B::Country},     {152, B::TelephoneNo},
    {216, B::TelephoneNoArb}, {153, B::CustomNo},   {217, B::Sate},        {154, B::Comments},
    {219, B::ExtraText6},     {220, B::ExtraText7}, {223, B::ExtraText10}, {222, B::ExtraText12},
    {232, B::ExtraText2},
};

// The longest form of a person number: twelve digits and the separator.
constexpr int kTypedPersonalNoLength = 13;

bool isPersonForSignatory(const RWCString& number) {
    return isPersonalNo(number) || isOrgNoGroup1(number) || isSamordningsnummer(number) ||
           isOrgNoGroup3(number);
}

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
    if (auto* edit = controlAs<zFormattedEdit>(146)) {
        edit->setTextLimit(kTypedPersonalNoLength);
    }
    bindCheck(143, &archived_);

    const auto button = [this](int id, void (DBasInfoAppDataBasInfo::*handler)()) {
        onButton(id, [this, handler](int) {
            (this->*handler)();
            return 0;
        });
    };
    button(167, &DBasInfoAppDataBasInfo::onFirstKlient);
    button(197, &DBasInfoAppDataBasInfo::onPreviousKlient);
    button(198, &DBasInfoAppDataBasInfo::onNextKlient);
    button(199, &DBasInfoAppDataBasInfo::onLastKlient);
    button(231, &DBasInfoAppDataBasInfo::onReminders);
    button(143, &DBasInfoAppDataBasInfo::onArchiveClicked);
    button(233, &DBasInfoAppDataBasInfo::onChooseClientFolder);
    button(234, &DBasInfoAppDataBasInfo::onOpenDocument);
    button(218, &DBasInfoAppDataBasInfo::onBusinessInfo);
    button(221, &DBasInfoAppDataBasInfo::onAgreedServices);
    button(166, &DBasInfoAppDataBasInfo::onNewKlient);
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
    if (store_) {
        store_->release();
    }
    database_ = database;
    store_ = database ? std::make_unique<CKlientNotebookStore>(*database) : nullptr;
}

void DBasInfoAppDataBasInfo::lockAllPages(bool locked) {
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
        closing_->setControlEnabled(281, false);
        closing_->setControlEnabled(282, false);
    }
    if (tax_) {
        for (int id : {241, 243, 217}) {
            tax_->setControlEnabled(id, tax_->getCField(242) == 1);
        }
    }
    applyPersonTypeRule();
}

void DBasInfoAppDataBasInfo::showEmptyKlient() {
    loaded_ = CKlientLoad();
    showKlient(loaded_);
}

void DBasInfoAppDataBasInfo::loadKlient(const RWCString& key) {
    openedReadOnly_ = 0;
    if (key.isNull()) {
        lockAllPages(false);
        if (closing_) {
            closing_->setDocumentButtonDisabled(false);
        }
        showEmptyKlient();
        setControlEnabled(146, true);
        control(146)->widget()->setFocus(Qt::OtherFocusReason);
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
    openedNo_ = loaded_.rows.client.text(B::PersonalNo);
    switch (loaded_.access) {
    case KlientAccess::Archived:
        showKlient(loaded_);
        lockAllPages(true);
        for (int id : {270, 198, 271, 199}) {
            tax_->setControlEnabled(id, true);
        }
        for (int id : {143, 166, 167, 197, 198, 199}) {
            setControlEnabled(id, true);
        }
        break;
    case KlientAccess::Editable:
        lockAllPages(false);
        closing_->setDocumentButtonDisabled(false);
        showKlient(loaded_);
        if (!loaded_.message.isNull()) {
            services().messageBox(loaded_.message, kBoxCaption, MB_ICONINFORMATION);
        }
        control(148)->widget()->setFocus(Qt::OtherFocusReason);
        break;
    default:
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
    for (int program = 2; program <= 9; ++program) {
        loadProgramPage(load, program);
    }
}

void DBasInfoAppDataBasInfo::fillBasicFields(const CBasinfoRec& client) {
    const auto fields = basicFields();
    for (std::size_t i = 0; i < std::size(kBasicFields); ++i) {
        *fields[i] = client.text(kBasicFields[i].column);
    }
    archived_ = static_cast<int>(client.number(B::Arkiverad)) != 0 ? 1 : 0;
    handlaggare_ = client.text(B::ExtraText11);
    clientFolder_ = client.text(B::ExtraText1);
    showData();
    if (zControl* folder = control(235)) {
        folder->setText(clientFolder_.isNull() ? RWCString(kNoFolder) : clientFolder_);
    }
    applyPersonTypeRule();
    CTextList staff;
    if (database_) {
        database_->getHandlaggareTableList(staff);
    }
    fillList(175, textsOf(staff), true);
    chooseInList(175, handlaggare_);
}

std::vector<RWCString> DBasInfoAppDataBasInfo::staffListWith(const RWCString& initials) {
    if (!staff_) {
        return {};
    }
    const RWCString wanted = toUpperSwedish(initials);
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
    CBasinfoRec client = client_;
    const auto fields = basicFields();
    for (std::size_t i = 0; i < std::size(kBasicFields); ++i) {
        client.setText(kBasicFields[i].column, *fields[i]);
    }
    client.setNumber(B::Arkiverad, archived_ != 0 ? 1 : 0);
    handlaggare_ = listText(175, handlaggare_);
    client.setText(B::ExtraText11, handlaggare_);
    client.setText(B::ExtraText1, clientFolder_);
    return client;
}

bool DBasInfoAppDataBasInfo::saveKlient() {
    // A client shown read-only (locked by another, or its document in use) is never written.
    if (!store_ || writesNothing()) {
        return true;
    }
    if (!storeData()) {
        return false;
    }
    CKlientSave save;
    if (changed_ != 0) {
        save.client = collectBasicFields();
    }
    if (tax_ && tax_->getChanged() != 0) {
        save.tax = tax_->collectRow(loaded_.rows.tax, personalNo_);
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
    if (!save.client && !save.tax && !save.closing && !save.company) {
        if (companies_) {
            companies_->setChanged(0);
        }
        return true;
    }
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

bool DBasInfoAppDataBasInfo::askLinkToProgram() {
    const RWCString key = getXField(146);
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
    const bool programChanged = notebook_->programChanged();
    if (!programChanged && askLinkToProgram()) {
        return;
    }
    newKlientMode_ = 1;
    if (!saveKlient()) {
        return;
    }
    releaseKlientLock();
    loadKlient(RWCString());
    enableKlientButtons();
}

void DBasInfoAppDataBasInfo::enableKlientButtons() {
    const bool hasNumber = !getXField(146).isNull();
    setControlEnabled(218, hasNumber);
    setControlEnabled(221, hasNumber);
}

void DBasInfoAppDataBasInfo::applyPersonTypeRule() {
    const bool person = isPersonForSignatory(getXField(146));
    setControlEnabled(232, !person);
    setFieldLook(232, person);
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

int DBasInfoAppDataBasInfo::fieldExit(int id) {
    const CBasinfoRec& record = loaded_.rows.client;
    switch (id) {
    case 149: {
        RWCString zip = getXField(149);
        // A postcode the table lacks leaves the town as the user has it.
        if (const RWCString town = lookupKeyInTextFile(zip, "P_rec.txt"); !town.isNull()) {
            setField(150, town);
        }
        if (zip.length() == 5) {
            zip = zip(0, 3) + " " + zip(3, 2);
            setField(149, zip);
        }
        if (getXField(149) != record.text(B::ZipCode) || getXField(150) != record.text(B::City)) {
            changed_ = 1;
        }
        break;
    }
    case 146: {
        const RWCString text = getXField(146);
        if (text.isNull()) {
            enableKlientButtons();
            break;
        }
        RWCString number = storedPersonalNo(text);
        if (number.isNull()) {
            services().messageBox(personalNoRefusalText(), kBoxCaption, MB_OK | MB_ICONWARNING);
            setField(146, RWCString());
            keepFocusIn(146);
            break;
        }
        // A person has one key: the client stored with the other separator (from before or after
        // the hundredth year) is the same person, and is the one opened.
        if (const RWCString other = otherSeparatorForm(number); database_ && other != number &&
                                                                !database_->personNoExist(number) &&
                                                                database_->personNoExist(other)) {
            number = other;
        }
        setField(146, number);
        if (isSamordningsnummer(number) && tax_) {
            tax_->setCoordinationDefaults();
        }
        if (number != openedNo_) {
            // The lock of the client left is released only when this notebook holds it.
            releaseKlientLock();
            loadKlient(number);
            openedNo_ = number;
            setField(146, number);
        }
        if (number != loaded_.rows.client.text(B::PersonalNo)) {
            changed_ = 1;
        }
        applyPersonTypeRule();
        enableKlientButtons();
        break;
    }
    case 175:
        if (listText(175, handlaggare_) != record.text(B::ExtraText11)) {
            changed_ = 1;
        }
        break;
    case 143:
        if (getCField(143) != (record.number(B::Arkiverad) != 0 ? 1 : 0)) {
            changed_ = 1;
        }
        break;
    case 233:
        changed_ = 1;
        break;
    default:
        for (const BasicField& f : kBasicFields) {
            if (f.id == id && f.id != 146 && f.id != 149 && getXField(id) != record.text(f.column)) {
                changed_ = 1;
            }
        }
        break;
    }
    return 1;
}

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
        if (target >= 1 && target <= registerRows_->rowCount()) {
            key = registerRows_->keyOfRow(target);
        }
    } else if (store_) {
        key = store_->neighbour(openedNo_.isNull() ? getXField(146) : openedNo_, move);
    }
    if (key.isNull()) {
        services().messageBox("Posten kan inte hittas!", kBoxCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    if (changed_ != 0 || programChanged) {
        if (!saveKlient()) {
            return;
        }
        changed_ = 0;
    }
    releaseKlientLock();
    loadKlient(key);
    if (registerRows_) {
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

void DBasInfoAppDataBasInfo::onArchiveClicked() {
    if (getCField(143) != 0) {
        lockAllPages(true);
        for (int id : {143, 166, 167, 197, 198, 199}) {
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
        control(235)->setText(chosen);
    }
}

void DBasInfoAppDataBasInfo::onOpenDocument() {
    RWCString start = clientFolder_;
    if ((start.isNull() || !pathExists(start)) && database_) {
        start = database_->makeSettings().getSettingMapparData();
    }
    CFileChoice choice;
    choice.title = "Öppna dokument"_cp;
    choice.initialPath = start;
    choice.filters.push_back({"Alla filer (*.*)", "*.*"});
    RWCString file;
    if (services().chooseFile(choice, file)) {
        services().openDocument(file);
    }
}

void DBasInfoAppDataBasInfo::onReminders() {
    if (host_) {
        host_->showReminders(getXField(146));
    }
}

void DBasInfoAppDataBasInfo::onBusinessInfo() {
    if (!host_) {
        return;
    }
    CBasinfoRec client = client_;
    const BusinessInfoEnd end = host_->runBusinessInfo(getXField(148), getXField(146), client);
    if (end == BusinessInfoEnd::Cancelled) {
        return;
    }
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
        host_->printClientSheet(getXField(146));
    }
}

void DBasInfoAppDataBasInfo::onAgreedServices() {
    if (!host_) {
        return;
    }
    const CAgreedServicesEnd end = host_->runAgreedServices(getXField(148), getXField(146));
    letterKind_ = 0;
    letterRequested_ = 0;
    firmRoutinesRequested_ = 0;
    if (!end.ok) {
        return;
    }
    resultNo_ = getXField(146);
    if ((end.request & 0xFF) != 0) {
        if (callerOpensForms_ == 0) {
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
    if (letterRequested_ != 0 || firmRoutinesRequested_ != 0) {
        notebook_->okAndEnd();
    }
}
