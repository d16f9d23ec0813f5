/*
 * Leads the user through a deferral application and transfers the chosen clients to the open
 * document. The guide asks the first page for the send way at every step and picks the route from
 * it: 757 then 759 for paper, 758 then 759 for files, and 758 without a transfer for files typed
 * by hand. Both sender pages are one class that exchanges its data with the settings, which the
 * checks also read, so a page is stored before it is judged. In onNext and onBack, 0 lets the
 * frame take its own step, while 1 leaves the page as set here.
 */
#include "reports/view/DAnstandGuide.h"

#include "reports/DeferralHost.h"

#include "core/CProgramSettings.h"
#include "core/CTextList.h"
#include "core/FilesAndPaths.h"
#include "core/FolderBrowser.h"
#include "core/PersonalNo.h"
#include "core/SwedishText.h"
#include "core/TextFiles.h"
#include "data/dialogs/DialogControls.h"
#include "db/CByraRec.h"
#include "db/CMyADODataBase.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/QtFiles.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/kit/qt/zStaticControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

namespace {

// The guide's pages by their layouts: the send way, the sender for the paper way and for the file
// ways, and the transfer.
constexpr int kSendWayPage = 756;
constexpr int kPaperSenderPage = 757;
constexpr int kFilesSenderPage = 758;
constexpr int kTransferPage = 759;

constexpr const char* kAllStaff = "Alla handläggare"_cp;
constexpr const char* kOrgNrMessage = "Organisationsnummer för basuppgifter felaktigt angivet."_cp;
constexpr const char* kSruOrgNrMessage = "Organisationsnummer för medieleverantör felaktigt angivet."_cp;

// The ids of the sender pages; 757 and 758 share them.
constexpr int kNamn = dlg758::kNamn, kOrgNr = dlg758::kOrgNr, kTelefon = dlg758::kTelefon,
              kAdress = dlg758::kAdress, kPostnummer = dlg758::kPostnummer, kPostort = dlg758::kPostort,
              kKontaktperson = dlg758::kKontaktperson, kOffice1 = dlg758::kSkattekontor1,
              kOffice2 = dlg758::kSkattekontor2, kOffice3 = dlg758::kSkattekontor3,
              kOffice4 = dlg758::kSkattekontor4;
// Three ids are compared as samples. The ones between them are taken from 758 and used on both
// pages, so renumbering one layout calls for the same change in the other.
static_assert(kNamn == dlg757::kNamn && kOrgNr == dlg757::kOrgNr && kOffice4 == dlg757::kSkattekontor4);

// The pictures beside the send ways (594, 595 and 596) and of the guide itself (597): bitmap files
// of the program folder, made from data/icons/pictures.
constexpr struct {
    int pane;
    const char* file;
} kSendWayPictures[] = {{dlg756::kFilesPicture, "anstand_filer.bmp"},
                        {dlg756::kManualPicture, "anstand_manuell.bmp"},
                        {dlg756::kPaperPicture, "anstand_blankett.bmp"},
                        {dlg756::kGuidePicture, "anstand_guide.bmp"}};

// The picture as large as its pane allows, kept in its proportions; a missing file leaves the
// pane empty.
void showPicture(CDialogPage& page, int pane, const char* file) {
    auto* label = page.controlAs<zPicturePane>(pane);
    const QImage image = readImageFile(toQString(getProgramFolder() + "/" + file));
    if (!label || image.isNull()) {
        return;
    }
    // The size is the pane's at this moment, and the proportions decide which side fills it: a 400
    // x 200 picture in a 100 x 100 pane becomes 100 x 50.
    label->setPixmap(
        QPixmap::fromImage(image).scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

// --- Page 756. ---

DAnstandGuideSkickasVia::DAnstandGuideSkickasVia(zPageHost* host)
    : CDialogPage(host, withProgramLayouts(kSendWayPage)) {
    // The group leaves the id of the picked button in chosen_, not its position, and does so when
    // storeData runs.
    bindRadioGroup(dlg756::kViaFiles, &chosen_);
    for (const auto& picture : kSendWayPictures) {
        showPicture(*this, picture.pane, picture.file);
    }
    onButton(dlg756::kFilm, [](int) {
        if (CDeferralHost* deferrals = deferralHost()) {
            deferrals->showWebGuide();
        }
        return 1;
    });
}

CSendWay DAnstandGuideSkickasVia::getSkickasVia() {
    // Brings chosen_ up to date with the buttons; without it a choice made since the last store
    // would be missed.
    storeData();
    switch (chosen_) {
    case dlg756::kViaFiles:
        return CSendWay::Files;
    case dlg756::kViaFilesManual:
        return CSendWay::FilesTypedByHand;
    default:
        return CSendWay::Paper;
    }
}

// --- Pages 757 and 758. ---

DAnstandGuideSender::DAnstandGuideSender(zPageHost* host, int resourceId, CProgramSettings& settings,
                                         CMyADODataBase* database)
    : CDialogPage(host, withProgramLayouts(resourceId)), settings_(settings), database_(database) {
    // One table drives both loading and storing, so a field added here takes part in both. These
    // eleven are on both sender pages.
    fields_ = {{kNamn, &keys::kBasuppgifterNamn},
               {kOrgNr, &keys::kBasuppgifterOrganisationsnummer},
               {kTelefon, &keys::kBasuppgifterTelefonnummer},
               {kAdress, &keys::kBasuppgifterAdress1},
               {kPostnummer, &keys::kBasuppgifterPostnummer},
               {kPostort, &keys::kBasuppgifterPostort},
               {kKontaktperson, &keys::kBasuppgifterKontaktperson},
               {kOffice1, &keys::kBasuppgifterSkattekontoretsAdress1},
               {kOffice2, &keys::kBasuppgifterSkattekontoretsAdress2},
               {kOffice3, &keys::kBasuppgifterSkattekontoretsAdress3},
               {kOffice4, &keys::kBasuppgifterSkattekontoretsAdress4}};
    // The twelve fields of the media supplier belong to page 758. Its kEtjanstAddress is left out
    // of the table because it is a shared setting, which loadSettings and saveSettings handle
    // separately.
    if (filesPage()) {
        fields_.insert(fields_.end(), {{dlg758::kSruOrgNr, &keys::kBasuppgifterSRUOrganisationsnummer},
                                       {dlg758::kSruForetag, &keys::kBasuppgifterSRUForetag},
                                       {dlg758::kSruAdress, &keys::kBasuppgifterSRUGatuadress},
                                       {dlg758::kSruPostnummer, &keys::kBasuppgifterSRUPostnummer},
                                       {dlg758::kSruPostort, &keys::kBasuppgifterSRUPostort},
                                       {dlg758::kSruAvdelning, &keys::kBasuppgifterSRUAvdelning},
                                       {dlg758::kSruNamn, &keys::kBasuppgifterSRUNamn},
                                       {dlg758::kSruEmail, &keys::kBasuppgifterSRUEmail},
                                       {dlg758::kSruTelefon, &keys::kBasuppgifterSRUTelefon},
                                       {dlg758::kSruFax, &keys::kBasuppgifterSRUFax},
                                       {dlg758::kEtjanstFolder, &keys::kBasuppgifterSRUBibliotekEtjanst},
                                       {dlg758::kEnhet, &keys::kBasuppgifterSRUEnhet}});
        onButton(dlg758::kChooseTaxOffice, [this](int) {
            chooseTaxOffice();
            return 1;
        });
        onButton(dlg758::kFirmData, [this](int) {
            copyFirmData(false);
            return 1;
        });
        onButton(dlg758::kFirmDataSru, [this](int) {
            copyFirmData(true);
            return 1;
        });
        onButton(dlg758::kBrowseEtjanst, [this](int) {
            browse(dlg758::kEtjanstFolder);
            return 1;
        });
        onButton(dlg758::kBrowseEnhet, [this](int) {
            browse(dlg758::kEnhet);
            return 1;
        });
    } else {
        onButton(dlg757::kChooseTaxOffice, [this](int) {
            chooseTaxOffice();
            return 1;
        });
    }
}

void DAnstandGuideSender::loadSettings() {
    for (const Field& f : fields_) {
        RWCString value = settings_.getSettingString(*f.key);
        // The four office lines are tested as a range of ids, so no other field of the table may
        // have an id between kOffice1 and kOffice4, or it would be trimmed as well.
        if (f.id >= kOffice1 && f.id <= kOffice4) {
            value = trimRight(value);
        }
        setField(f.id, value);
    }
    // Has to follow the loop: the two folder fields have just received their raw settings, perhaps
    // empty, and are overwritten here.
    if (filesPage()) {
        // The accessors give the defaults of the empty settings.
        setField(dlg758::kEtjanstFolder, settings_.getSettingBasuppgifterSRUBibliotekEtjanst());
        setField(dlg758::kEnhet, settings_.getSettingBasuppgifterSRUEnhet());
        setField(dlg758::kEtjanstAddress,
                 settings_.getSharedSettingString(keys::kInternetSkatteverketAdress));
    }
}

// Stores first and tests afterwards, because the test of the tax office reads the settings and not
// the page. Mind the sense of the result: false lets the user go on, true is the refusal.
bool DAnstandGuideSender::saveSettings() {
    for (const Field& f : fields_) {
        settings_.setSettingString(*f.key, getXField(f.id));
    }
    if (filesPage()) {
        settings_.setSharedSettingString(keys::kInternetSkatteverketAdress,
                                         getXField(dlg758::kEtjanstAddress));
    }
    if (taxOfficeTakesApplications(settings_)) {
        return false;
    }
    // Only the page is emptied here; the refused office stays in the settings until the next save
    // writes the fields over it.
    for (int id : {kOffice1, kOffice2, kOffice3, kOffice4}) {
        setField(id, RWCString());
    }
    return true;
}

// Goes through every number on the page, whichever field was left, so leaving one can also report
// the other. An empty number is passed over without a message.
void DAnstandGuideSender::orgNrChanged() {
    std::vector<std::pair<int, const char*>> numbers = {{kOrgNr, kOrgNrMessage}};
    if (filesPage()) {
        numbers.emplace_back(dlg758::kSruOrgNr, kSruOrgNrMessage);
    }
    for (const auto& [id, message] : numbers) {
        const RWCString number = getXField(id);
        if (number.isNull()) {
            continue;
        }
        if (!isValidPersonalNo(number)) {
            services().messageBox(message, "Dizoro", MB_OK | MB_ICONWARNING);
            setField(id, RWCString());
            if (zControl* focused = getFocusedControl()) {
                moveFocusTo(getNextFocusControl(focused));
            }
        } else {
            setField(id, formatPersonalNo(number));
        }
    }
}

// The ids of page 758 are compared only when this is that page, since on page 757 the same number
// would mean nothing or some other control.
int DAnstandGuideSender::onControl(int id) {
    if (id == kOrgNr || (filesPage() && id == dlg758::kSruOrgNr)) {
        orgNrChanged();
    } else if (id == kPostnummer || (filesPage() && id == dlg758::kSruPostnummer)) {
        const int town = id == kPostnummer ? kPostort : dlg758::kSruPostort;
        // The town already entered is handed over together with the postcode, and the answer
        // replaces it.
        setField(town, townOfPostcode(getXField(id), getXField(town)));
    }
    return CDialogPage::onControl(id);
}

void DAnstandGuideSender::chooseTaxOffice() {
    TaxOfficeRecord record{};
    CDeferralHost* deferrals = deferralHost();
    if (deferrals && deferrals->chooseTaxOffice(record)) {
        const int ids[4] = {kOffice1, kOffice2, kOffice3, kOffice4};
        for (int i = 0; i < 4; ++i) {
            const ArrField f = kTaxOfficeFields[i];
            // A cell has a fixed width and may be filled out with NULs, so it is copied by width
            // and then cut at the first NUL: eight characters holding "Box 1" and three NULs give
            // "Box 1". Without a NUL, find returns npos and the whole cell is kept, leaving only
            // the trailing blanks to trimRight.
            std::string cell(record.data() + f.offset, static_cast<std::size_t>(f.width));
            cell = cell.substr(0, cell.find('\0'));
            setField(ids[i], trimRight(RWCString(std::move(cell))));
        }
    }
    // The file page shows the office number next, chosen or not.
    if (filesPage()) {
        moveFocusTo(control(kOffice4));
    }
}

void DAnstandGuideSender::moveFocusTo(zControl* target) {
    if (target && target->widget()) {
        target->widget()->setFocus(Qt::OtherFocusReason);
    }
}

// Fills the page only; the settings get the values when saveSettings runs on the way forward.
// Without a database the fields are left as they are.
void DAnstandGuideSender::copyFirmData(bool mediaSupplier) {
    if (!database_) {
        return;
    }
    const CByraRec firm = database_->getByrauppgifter();
    const auto text = [&](auto column) { return firm.text(column); };
    // The supplier's department, e-mail, telephone and fax are not touched, so whatever stands in
    // those four fields stays.
    if (mediaSupplier) {
        setField(dlg758::kSruForetag, text(CByraRec::Name));
        setField(dlg758::kSruOrgNr, text(CByraRec::PersonalNo));
        setField(dlg758::kSruAdress, text(CByraRec::StreetAddress));
        setField(dlg758::kSruPostnummer, text(CByraRec::ZipCode));
        setField(dlg758::kSruPostort, text(CByraRec::City));
        setField(dlg758::kSruNamn, text(CByraRec::Kontaktperson));
    } else {
        setField(kNamn, text(CByraRec::Name));
        setField(kOrgNr, text(CByraRec::PersonalNo));
        setField(kTelefon, text(CByraRec::TelephoneNo));
        setField(kAdress, text(CByraRec::StreetAddress));
        setField(kPostnummer, text(CByraRec::ZipCode));
        setField(kPostort, text(CByraRec::City));
        setField(kKontaktperson, text(CByraRec::Kontaktperson));
    }
}

// A cancelled browse leaves the field alone, and a chosen folder reaches the settings only with
// the next saveSettings.
void DAnstandGuideSender::browse(int fieldId) {
    const CBrowseResult chosen = browseForFolder(nullptr, "Bläddra"_cp, getXField(fieldId));
    if (chosen.chosen) {
        // The folder as chosen: its case is part of its name.
        setField(fieldId, chosen.path);
    }
}

// --- Page 759. ---

DAnstandGuideOverfor::DAnstandGuideOverfor(zPageHost* host)
    : CDialogPage(host, withProgramLayouts(kTransferPage)) {
    // The bound variables hold the controls' state as of the last storeData, which is why each
    // getter of this page calls it before reading one.
    bindRadioGroup(dlg759::kByPlan, &chosen_);
    bindCheck(dlg759::kNotAppliedBefore, &notApplied_);
    bindChoice(dlg759::kStaff, &staff_);
}

// Rebuilds the list and selects its first entry. For the initials AB and CD the box gets three
// entries, with the entry for all staff at index 0; a null list leaves the box empty.
void DAnstandGuideOverfor::fillHandlaggare(const CTextList* staff) {
    auto* box = controlAs<zComboBox>(dlg759::kStaff);
    if (!box) {
        return;
    }
    box->clear();
    if (staff) {
        std::vector<RWCString> entries{RWCString(kAllStaff)};
        for (const RWCString* initials : staff->list()) {
            entries.push_back(*initials);
        }
        box->addStrings(entries);
    }
    box->setCurrentIndex(0);
    // Set by hand to agree with the entry just selected, so staff_ is right even before the next
    // storeData.
    staff_ = staff ? RWCString(kAllStaff) : RWCString();
}

void DAnstandGuideOverfor::showEtjanstFolder(CProgramSettings& settings) {
    setField(dlg759::kFolder, settings.getSettingBasuppgifterSRUBibliotekEtjanst());
}

std::int32_t DAnstandGuideOverfor::getOverforingsalternativ() {
    storeData();
    return chosen_ == dlg759::kAllClients ? 0 : 1;
}

bool DAnstandGuideOverfor::notAppliedBefore() {
    storeData();
    return notApplied_ != 0;
}

RWCString DAnstandGuideOverfor::getHandlaggare() {
    storeData();
    return staff_;
}

// --- The guide. ---

DAnstandGuide::DAnstandGuide(QWidget* parent, CProgramSettings& settings, CMyADODataBase* database,
                             CFormCollection& document)
    : CWizardDialog(parent, kSendWayPage, 0, "Sök anstånd"_cp), settings_(settings), document_(document) {
    // The pages are created in the order of the steps that onNext and onBack count on when they
    // pass one by. Both sender pages exist from the start, whichever way is chosen later.
    skickasVia_ = new DAnstandGuideSkickasVia(this);
    manuell_ = new DAnstandGuideSender(this, kPaperSenderPage, settings, database);
    skv_ = new DAnstandGuideSender(this, kFilesSenderPage, settings, database);
    overfor_ = new DAnstandGuideOverfor(this);
    overfor_->showEtjanstFolder(settings);
}

// Whatever is not one of the first three pages counts as the transfer page. A page added to the
// guide therefore needs a test of its own here, or onNext would start the transfer from it.
int DAnstandGuide::currentResource() const {
    const zDialogPage* page = currentPage();
    if (page == skickasVia_) {
        return kSendWayPage;
    }
    if (page == manuell_) {
        return kPaperSenderPage;
    }
    if (page == skv_) {
        return kFilesSenderPage;
    }
    return kTransferPage;
}

// The word for finishing first goes on the next button, when the user comes to the last page of
// the route. The finish button gets it only after onNext has accepted that page; until then its
// text is empty.
void DAnstandGuide::setCaptions(const RWCString& finish, const RWCString& next) {
    setButtonTexts(finish, "Avbryt", "< Bakåt"_cp, next, "Hjälp"_cp);
}

// The order matters: requiredDataPresent reads the settings, so the page must be stored before it
// is called. The entries are thus stored even when the page is then refused.
bool DAnstandGuide::senderPageAccepted(DAnstandGuideSender& page, CSendWay way) {
    if (page.saveSettings()) {
        services().messageBox(kTaxOfficeGone, "Dizoro", MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!requiredDataPresent(settings_, way)) {
        services().messageBox(kRequiredMissing, "Kelmo Dizoro", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

int DAnstandGuide::onNext(int) {
    // Read at every step, also while another page is shown, because the first page alone holds the
    // choice that decides the route.
    const CSendWay way = skickasVia_->getSkickasVia();
    const RWCString next = "Nästa >"_cp;
    const RWCString finish = "Slutför"_cp;
    switch (currentResource()) {
    case kSendWayPage:
        if (way == CSendWay::Paper) {
            // Loading at each step forward also replaces entries that were typed earlier and then
            // left by going back.
            manuell_->loadSettings();
            setCaptions(RWCString(), next);
            return 0;
        }
        skv_->loadSettings();
        // The paper page is passed by: the frame moves on from it to the file page.
        setCurrentPage(kPaperSenderPage);
        setCaptions(RWCString(), way == CSendWay::Files ? next : finish);
        return 0;
    case kPaperSenderPage:
        if (!senderPageAccepted(*manuell_, way)) {
            return 1;
        }
        setCaptions(RWCString(), finish);
        // The next page in order would be the file page, which has no place in the paper way. The
        // guide therefore goes to the transfer page itself and returns 1, as a 0 would make the
        // frame step on from there.
        setCurrentPage(kTransferPage);
        return 1;
    case kFilesSenderPage:
        if (!senderPageAccepted(*skv_, way)) {
            return 1;
        }
        // No transfer belongs to this way: the choices of page 759 are not read,
        // transferGuideClients is not called, and transferred_ keeps its value.
        if (way == CSendWay::FilesTypedByHand) {
            setCaptions(finish, finish);
            return 0;
        }
        setCaptions(RWCString(), finish);
        // The folder may just have been changed on page 758, so the text set in the constructor is
        // renewed.
        overfor_->showEtjanstFolder(settings_);
        setCurrentPage(kTransferPage);
        return 1;
    // Reached from page 759 alone, as currentResource gives no other number. The way is passed on
    // too, since paper and files both end here.
    default:
        services().statusText("Överför klienter till 2604 enligt överföringsalternativ. Var god dröj..."_cp);
        transferred_ = transferGuideClients(document_, way, overfor_->getOverforingsalternativ(),
                                            overfor_->notAppliedBefore(), overfor_->getHandlaggare());
        setCaptions(finish, finish);
        services().statusText(RWCString());
        return 0;
    }
}

int DAnstandGuide::onBack(int) {
    const CSendWay way = skickasVia_->getSkickasVia();
    const RWCString next = "Nästa >"_cp;
    switch (currentResource()) {
    case kFilesSenderPage:
        // The mirror of the jump in onNext: from the paper page the frame's own step back leads to
        // page 756. Without this line the user would land on the paper page instead.
        setCurrentPage(kPaperSenderPage);
        setCaptions(RWCString(), next);
        return 0;
    case kPaperSenderPage:
        setCaptions(RWCString(), next);
        return 0;
    case kTransferPage:
        // The way tells which sender page the user came from. The page is set here and 1 returned,
        // because the frame's own step back would lead to the file page in the paper way too.
        setCurrentPage(way == CSendWay::Paper ? kPaperSenderPage : kFilesSenderPage);
        setCaptions(RWCString(), next);
        return 1;
    default:
        return 0;
    }
}
