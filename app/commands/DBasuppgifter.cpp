/*
 * Edits the applicant and sender details as one set of 24 texts that move between the settings, a
 * member array and the dialog's fields. A single table ties each control to its setting key, and
 * its order is also the order of the array, so loading, binding, storing and saving are plain
 * loops over the same index. While the dialog is open the fields hold the current values; the
 * array catches up only when the fields are stored, before a folder is browsed for or the settings
 * are written. Organisation numbers are checked when a changed field is left and again at OK, with
 * the last accepted text kept to tell whether a field changed.
 */
#include "app/commands/DBasuppgifter.h"

#include "core/CProgramSettings.h"
#include "core/FolderBrowser.h"
#include "core/PersonalNo.h"
#include "core/SwedishText.h"
#include "core/TextFiles.h"
#include "db/CByraRec.h"
#include "db/CMyADODataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <cstring>

namespace {

constexpr char kPostcodes[] = "P_rec.txt";
constexpr char kTaxOffices[] = "SKADRADB.ARR";

// A field's position in kFields is also its position in values_. The code below uses some
// positions as plain numbers: 1 and 11 are the two organisation numbers, 21 and 22 the two
// folders. Inserting or moving an entry means changing those numbers and kSharedField as well.
struct CField {
    int id;
    const SettingKey& key;
};

// The fields in the order their settings are written; the last lives under the shared key.
constexpr CField kFields[24] = {
    {DBasuppgifter::kNamn, keys::kBasuppgifterNamn},
    {DBasuppgifter::kOrgNr, keys::kBasuppgifterOrganisationsnummer},
    {DBasuppgifter::kTelefon, keys::kBasuppgifterTelefonnummer},
    {DBasuppgifter::kAdress, keys::kBasuppgifterAdress1},
    {DBasuppgifter::kPostnummer, keys::kBasuppgifterPostnummer},
    {DBasuppgifter::kPostort, keys::kBasuppgifterPostort},
    {DBasuppgifter::kKontaktperson, keys::kBasuppgifterKontaktperson},
    {DBasuppgifter::kSkattekontor1, keys::kBasuppgifterSkattekontoretsAdress1},
    {DBasuppgifter::kSkattekontor2, keys::kBasuppgifterSkattekontoretsAdress2},
    {DBasuppgifter::kSkattekontor3, keys::kBasuppgifterSkattekontoretsAdress3},
    {DBasuppgifter::kSkattekontor4, keys::kBasuppgifterSkattekontoretsAdress4},
    {DBasuppgifter::kSruOrgNr, keys::kBasuppgifterSRUOrganisationsnummer},
    {DBasuppgifter::kSruForetag, keys::kBasuppgifterSRUForetag},
    {DBasuppgifter::kSruAdress, keys::kBasuppgifterSRUGatuadress},
    {DBasuppgifter::kSruPostnummer, keys::kBasuppgifterSRUPostnummer},
    {DBasuppgifter::kSruPostort, keys::kBasuppgifterSRUPostort},
    {DBasuppgifter::kSruAvdelning, keys::kBasuppgifterSRUAvdelning},
    {DBasuppgifter::kSruNamn, keys::kBasuppgifterSRUNamn},
    {DBasuppgifter::kSruEmail, keys::kBasuppgifterSRUEmail},
    {DBasuppgifter::kSruTelefon, keys::kBasuppgifterSRUTelefon},
    {DBasuppgifter::kSruFax, keys::kBasuppgifterSRUFax},
    {DBasuppgifter::kEtjanstFolder, keys::kBasuppgifterSRUBibliotekEtjanst},
    {DBasuppgifter::kEnhet, keys::kBasuppgifterSRUEnhet},
    {DBasuppgifter::kEtjanstAddress, keys::kInternetSkatteverketAdress},
};
// Position of kEtjanstAddress, the last of the 24 entries (0 to 23). It alone is read and written
// through the shared-setting calls, so the constructor and saveSettings must agree on it.
constexpr std::size_t kSharedField = 23;

// Both texts are used when a field is left and again at OK, so the user meets the same wording in
// either place.
constexpr const char* kOrgNrMessage = "Organisationsnummer för basuppgifter felaktigt angivet."_cp;
constexpr const char* kSruOrgNrMessage = "Organisationsnummer för medieleverantör felaktigt angivet."_cp;

RWCString recordText(const TaxOfficeRecord& record, const ArrField& field) {
    // Each text ends at its first zero byte; the table pads it with blanks before that.
    const char* start = record.data() + field.offset;
    // The search for the zero byte is bounded by the field's width, so a text that fills its field
    // does not run on into the next one. With a width of 10, "Box 12", two blanks and a zero byte
    // give a length of 8, trimmed to "Box 12".
    return trimRight(RWCString(start, strnlen(start, static_cast<std::size_t>(field.width))));
}

} // namespace

DBasuppgifter::DBasuppgifter(QWidget* parent, CProgramSettings& settings, CMyADODataBase* database,
                             CTaxOfficeChooser chooser, CHelpFiles* helpFiles)
    : CDialog(parent, kResource), settings_(settings), database_(database), chooser_(std::move(chooser)),
      helpFiles_(helpFiles) {
    // Entries 21 and 22 are read here too, but the two calls after the loop replace them with
    // values that have defaults.
    for (std::size_t i = 0; i < values_.size(); ++i) {
        values_[i] = i == kSharedField ? settings_.getSharedSettingString(kFields[i].key)
                                       : settings_.getSettingString(kFields[i].key);
    }
    // The two folders read with their defaults: the data folder's "etjänst" and the drive "a:".
    values_[21] = settings_.getSettingBasuppgifterSRUBibliotekEtjanst();
    values_[22] = settings_.getSettingBasuppgifterSRUEnhet();
    // An empty e-service address shows the one of the layout.
    if (values_[kSharedField].isNull()) {
        // Read before showData, while the control still has its layout text. From then on it
        // counts as an ordinary value, so an OK without any edit stores it as the shared setting.
        if (zControl* address = control(kEtjanstAddress)) {
            values_[kSharedField] = address->text();
        }
    }
    // The dialog gets the address of each array element, so values_ has to stay a fixed-size
    // member that lives as long as the dialog.
    for (std::size_t i = 0; i < values_.size(); ++i) {
        bindText(kFields[i].id, &values_[i]);
    }
    showData();
    // The stored numbers are the starting point for onControl: leaving an untouched number field
    // finds no difference and gives no message, even if the stored number is a wrong one.
    lastOrgNr_ = values_[1];
    lastSruOrgNr_ = values_[11];

    // These five handlers answer 0 in every case, so adding one makes the button callbacks answer
    // 1, as the OK callback does.
    onButton(kChooseTaxOffice, [this](int) { return onSkattekontoretsAdress() + 1; });
    onButton(kFirmData, [this](int) { return onHamtaByrauppgifter() + 1; });
    onButton(kFirmDataSru, [this](int) { return onHamtaByrauppgifterSRU() + 1; });
    onButton(kBrowseEtjanst, [this](int) { return onBladdraEtjanst() + 1; });
    onButton(kBrowseEnhet, [this](int) { return onBladdraEnhet() + 1; });
    onButton(IDOK, [this](int) {
        // A refused value keeps the dialog open with its fields reporting again.
        if (onOK() != 0) {
            activateControls();
        } else {
            confirm();
        }
        return 1;
    });
}

DBasuppgifter::~DBasuppgifter() = default;

void DBasuppgifter::warn(const RWCString& text, unsigned icon) {
    services().messageBox(text, kBoxCaption, MB_OK | icon);
}

void DBasuppgifter::focusOn(int id) {
    if (zControl* c = control(id)) {
        c->widget()->setFocus(Qt::OtherFocusReason);
    }
}

void DBasuppgifter::storeFields() {
    for (std::size_t i = 0; i < values_.size(); ++i) {
        values_[i] = getXField(kFields[i].id);
    }
}

void DBasuppgifter::loadFields() {
    for (std::size_t i = 0; i < values_.size(); ++i) {
        setField(kFields[i].id, values_[i]);
    }
}

int DBasuppgifter::onControl(int id) {
    // A postcode the table lacks leaves the town as the user has it.
    if (id == kPostnummer || id == kSruPostnummer) {
        // Each block has its own town: the applicant's postcode fills only kPostort, the sender's
        // only kSruPostort.
        const int town = id == kPostnummer ? kPostort : kSruPostort;
        if (const RWCString found = lookupKeyInTextFile(getXField(id), kPostcodes); !found.isNull()) {
            setField(town, found);
        }
    } else if (id == kOrgNr || id == kSruOrgNr) {
        const RWCString now = getXField(id);
        RWCString& last = id == kOrgNr ? lastOrgNr_ : lastSruOrgNr_;
        if (now != last) {
            onOrgNrChanged();
        }
        // The field is read again because the check may have emptied it or rewritten it in dashed
        // form, which leaves `now` out of date.
        last = getXField(id);
    }
    return 0;
}

int DBasuppgifter::onOrgNrChanged() {
    // Both fields are checked although only one may have changed. If both are wrong the user gets
    // two messages, and the focus is last asked for the sender's number.
    for (const auto& [id, message] :
         {std::pair{+kOrgNr, kOrgNrMessage}, std::pair{+kSruOrgNr, kSruOrgNrMessage}}) {
        const RWCString number = getXField(id);
        // An empty number is accepted while the user is still filling in the dialog; checkOrgNr
        // refuses it at OK.
        if (number.isNull()) {
            continue;
        }
        if (!isValidPersonalNo(number)) {
            warn(message, MB_ICONWARNING);
            setField(id, RWCString());
            focusOn(id);
        } else {
            setField(id, formatPersonalNo(number));
        }
    }
    // What is remembered is the text after correction. A wrong number is emptied and the
    // remembered text becomes empty, so typing the same wrong number again counts as a change and
    // is reported again.
    lastOrgNr_ = getXField(kOrgNr);
    lastSruOrgNr_ = getXField(kSruOrgNr);
    return 0;
}

void DBasuppgifter::clearSkattekontor() {
    for (int id : {kSkattekontor1, kSkattekontor2, kSkattekontor3, kSkattekontor4}) {
        setField(id, RWCString());
    }
}

int DBasuppgifter::onSkattekontoretsAdress() {
    TaxOfficeRecord record{};
    // An empty std::function tests as false, so without a chooser nothing is called. When the user
    // cancels, the four lines also keep their old text.
    if (chooser_ && chooser_(this, record)) {
        setField(kSkattekontor1, recordText(record, kTaxOfficeFields[0]));
        setField(kSkattekontor2, recordText(record, kTaxOfficeFields[1]));
        setField(kSkattekontor3, recordText(record, kTaxOfficeFields[2]));
        setField(kSkattekontor4, recordText(record, kTaxOfficeFields[3]));
    }
    // The focus goes to the fourth line whether or not an office was chosen. That line is the one
    // onOK looks up in the office table.
    focusOn(kSkattekontor4);
    return 0;
}

// Overwrites what the user has typed in the applicant block, but only in the fields; nothing
// reaches the settings before OK. Without a database the texts come from a default-constructed
// row.
int DBasuppgifter::onHamtaByrauppgifter() {
    const CByraRec firm = database_ ? database_->getByrauppgifter() : CByraRec();
    setField(kNamn, firm.text(CByraRec::Name));
    setField(kOrgNr, firm.text(CByraRec::PersonalNo));
    setField(kTelefon, firm.text(CByraRec::TelephoneNo));
    setField(kAdress, firm.text(CByraRec::StreetAddress));
    setField(kPostnummer, firm.text(CByraRec::ZipCode));
    setField(kPostort, firm.text(CByraRec::City));
    setField(kKontaktperson, firm.text(CByraRec::Kontaktperson));
    // The fetched number counts as already seen, so leaving the field unchanged does not start a
    // check. It is still checked at OK.
    lastOrgNr_ = getXField(kOrgNr);
    return 0;
}

// Works as onHamtaByrauppgifter does, for the sender block, and takes the e-mail address too. The
// department and fax fields are not touched and keep what the user typed.
int DBasuppgifter::onHamtaByrauppgifterSRU() {
    const CByraRec firm = database_ ? database_->getByrauppgifter() : CByraRec();
    setField(kSruForetag, firm.text(CByraRec::Name));
    setField(kSruOrgNr, firm.text(CByraRec::PersonalNo));
    setField(kSruTelefon, firm.text(CByraRec::TelephoneNo));
    setField(kSruAdress, firm.text(CByraRec::StreetAddress));
    setField(kSruPostnummer, firm.text(CByraRec::ZipCode));
    setField(kSruPostort, firm.text(CByraRec::City));
    setField(kSruNamn, firm.text(CByraRec::Kontaktperson));
    setField(kSruEmail, firm.text(CByraRec::Mail));
    lastSruOrgNr_ = getXField(kSruOrgNr);
    return 0;
}

int DBasuppgifter::onBladdraEtjanst() {
    // All fields are stored first because loadFields at the end writes all 24 members back.
    // Without this, a telephone number typed just before browsing would revert to the value last
    // stored in the array.
    storeFields();
    const CBrowseResult chosen = browseForFolder(nullptr, "Bläddra"_cp, values_[21]);
    if (chosen.chosen) {
        values_[21] = chosen.path;
    }
    loadFields();
    return 0;
}

int DBasuppgifter::onBladdraEnhet() {
    storeFields();
    const CBrowseResult chosen = browseForFolder(nullptr, "Bläddra"_cp, values_[22]);
    if (chosen.chosen) {
        values_[22] = chosen.path;
    }
    loadFields();
    return 0;
}

// Stricter than the check on leaving a field: an empty number fails here too. A valid number is
// left as it is written, without being formatted.
bool DBasuppgifter::checkOrgNr(int id, const char* message) {
    const RWCString number = getXField(id);
    if (!number.isNull() && isValidPersonalNo(number)) {
        return true;
    }
    warn(message, MB_ICONWARNING);
    setField(id, RWCString());
    focusOn(id);
    return false;
}

int DBasuppgifter::onOK() {
    // The second number is checked only when the first has passed, so the user gets one message at
    // a time.
    if (!checkOrgNr(kOrgNr, kOrgNrMessage) || !checkOrgNr(kSruOrgNr, kSruOrgNrMessage)) {
        return 1;
    }
    for (int id : {kOrgNr, kKontaktperson, kSruOrgNr, kSruForetag, kSkattekontor1, kSruPostnummer,
                   kSruPostort, kSruNamn}) {
        if (getXField(id).isNull()) {
            warn("Alla obligatoriska uppgifter är inte ifyllda. Fält med asterisker (*) är obligatoriska."_cp,
                 MB_ICONERROR);
            return 1;
        }
    }
    // The chosen office must still take deferral applications: its number still in the table.
    adrListVRowModel offices(4, 113, kTaxOffices, "2");
    int row = 0;
    // Only the answer matters; the row position is not used afterwards. The lookup takes the text
    // of the fourth office line as it stands in the field.
    if (!offices.findRow(row, getXField(kSkattekontor4))) {
        // All four lines are emptied so that the refused office cannot be stored. Until a new one
        // is filled in, the next OK stops earlier, at the required-field check, because the first
        // line is empty.
        clearSkattekontor();
        warn(
            "Ditt nu valda skattekontor tar ej längre emot anståndsansökningar. Välj nytt skattekontor i listan."_cp,
            MB_ICONWARNING);
        return 1;
    }
    saveSettings();
    return 0;
}

void DBasuppgifter::saveSettings() {
    // Takes the texts from the fields, so edits made since the last store are included. A direct
    // call performs none of the checks in onOK.
    storeFields();
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (i == kSharedField) {
            settings_.setSharedSettingString(kFields[i].key, values_[i]);
        } else {
            settings_.setSettingString(kFields[i].key, values_[i]);
        }
    }
}
