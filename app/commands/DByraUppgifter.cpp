/*
 * Shows the firm row in a dialog and writes it back at OK, with the shared work in a base class
 * and two thin dialogs on top that differ in layout. The row read at construction is kept beside
 * the fields, and at OK a new row is built from the fields and passed to the database together
 * with the old one. The second dialog also looks up the staff member responsible for one client
 * and shows those details for viewing only. Its client key must be set before that lookup is asked
 * for, since the constructor does not do it.
 */
#include "app/commands/DByraUppgifter.h"

#include "core/PersonalNo.h"
#include "core/TextFiles.h"
#include "db/CBasinfoRec.h"
#include "db/CMyADODataBase.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

namespace {

// Each row that onOK stores carries this same key, whatever the fields contain.
constexpr const char* kFirmRowKey = "byrauppgift";

} // namespace

CFirmDataDialog::CFirmDataDialog(QWidget* parent, int resourceId, CMyADODataBase* database)
    : CDialog(parent, resourceId), database_(database) {
    // Without a database the dialog still opens, on a default-constructed row, but OK then cannot
    // succeed.
    if (database_) {
        firm_ = database_->getByrauppgifter();
    }
    // The order must follow the control ids, since the loop binds column i to kNamn + i: 0 is the
    // name, 1 the organisation number and 7 the e-mail. The ids therefore have to be consecutive
    // in both layouts.
    const TextColumn columns[8] = {CByraRec::Name,          CByraRec::PersonalNo, CByraRec::TelephoneNo,
                                   CByraRec::StreetAddress, CByraRec::ZipCode,    CByraRec::City,
                                   CByraRec::Kontaktperson, CByraRec::Mail};
    for (int i = 0; i < 8; ++i) {
        texts_[i] = firm_.text(columns[i]);
        bindText(kNamn + i, &texts_[i]);
    }
    const NumberColumn flags[3] = {CByraRec::NamnHand, CByraRec::TelHand, CByraRec::MailHand};
    for (int i = 0; i < 3; ++i) {
        // Only a stored 1 ticks the mark; 0, 2 or any other number shows it unticked. The ids from
        // kNamnHand on must be consecutive here as well.
        marks_[i] = firm_.number(flags[i]) == 1 ? 1 : 0;
        bindCheck(kNamnHand + i, &marks_[i]);
    }
    showData();
    onButton(IDOK, [this](int) {
        if (onOK() == 0) {
            confirm();
        } else {
            activateControls();
        }
        return 1;
    });
}

CFirmDataDialog::~CFirmDataDialog() = default;

int CFirmDataDialog::onControl(int id) {
    if (id == kOrgNr) {
        const RWCString number = getXField(kOrgNr);
        if (number.isNull()) {
            return 0;
        }
        if (!isValidPersonalNo(number)) {
            // The wrong number stays in the field for the user to correct; onOK refuses to store
            // it.
            services().messageBox("Felaktigt person/organisationsnummer.", kBoxCaption,
                                  MB_OK | MB_ICONWARNING);
        } else {
            setField(kOrgNr, formatPersonalNo(number));
        }
    } else if (id == kPostnummer) {
        // A postcode the table lacks leaves the town as the user has it.
        if (const RWCString town = lookupKeyInTextFile(getXField(kPostnummer), "P_rec.txt"); !town.isNull()) {
            setField(kPostort, town);
        }
    }
    return 0;
}

int CFirmDataDialog::onOK() {
    // A wrong number is never stored: the message again, and the field to mend it in.
    const RWCString number = getXField(kOrgNr);
    // An empty number is allowed and is stored as empty; only a number that is filled in and wrong
    // stops the OK.
    if (!number.isNull() && !isValidPersonalNo(number)) {
        services().messageBox("Felaktigt person/organisationsnummer.", kBoxCaption, MB_OK | MB_ICONWARNING);
        if (zControl* field = control(kOrgNr)) {
            field->widget()->setFocus();
        }
        return 1;
    }
    // The fields go into a separate row because the database call needs both the new contents and
    // the row as last read or stored.
    CByraRec row;
    row.setText(CByraRec::Byrauppgift, kFirmRowKey);
    row.setText(CByraRec::PersonalNo, getXField(kOrgNr));
    row.setText(CByraRec::Name, getXField(kNamn));
    row.setText(CByraRec::StreetAddress, getXField(kAdress));
    row.setText(CByraRec::ZipCode, getXField(kPostnummer));
    row.setText(CByraRec::City, getXField(kPostort));
    row.setText(CByraRec::TelephoneNo, getXField(kTelefon));
    row.setText(CByraRec::Kontaktperson, getXField(kKontaktperson));
    row.setText(CByraRec::Mail, getXField(kEpost));
    // The marks are read from the check boxes themselves, not from marks_, and are stored as 1 or
    // 0.
    row.setNumber(CByraRec::NamnHand, getCField(kNamnHand) ? 1 : 0);
    row.setNumber(CByraRec::TelHand, getCField(kTelHand) ? 1 : 0);
    row.setNumber(CByraRec::MailHand, getCField(kMailHand) ? 1 : 0);
    if (!database_ || !database_->addToByrauppgifter(row, firm_)) {
        return 1;
    }
    // Replaced only after the row was stored. A failed attempt leaves the old row in place, so the
    // next OK again passes the right earlier contents.
    firm_ = row;
    return 0;
}

DGenerellByraUppgifter::DGenerellByraUppgifter(QWidget* parent, CMyADODataBase* database)
    : CFirmDataDialog(parent, kResource, database) {}

DGenerellByraUppgifter::~DGenerellByraUppgifter() = default;

DByraUppgifter::DByraUppgifter(QWidget* parent, CMyADODataBase* database)
    : CFirmDataDialog(parent, kResource, database) {
    // These fields only show the staff member's details. They are not bound to members, and onOK
    // does not read them.
    for (int id : {kStaffName, kStaffPhone, kStaffMail}) {
        if (zControl* c = control(id)) {
            c->setEnabled(false);
        }
    }
}

DByraUppgifter::~DByraUppgifter() = default;

void DByraUppgifter::fillHuvudansvarig() {
    // The lookup fills six texts, but only the first three are shown; the others are there because
    // the call requires them.
    RWCString name, phone, mail, number, membership1, membership2;
    if (database_ && !personalNo_.isNull()) {
        const CBasinfoRec client = database_->getRecord(_bstr_t(personalNo_));
        const RWCString initials = client.text(CBasinfoRec::ExtraText11);
        // A client without initials has no staff member to look up, so the texts stay empty.
        if (!initials.isNull()) {
            database_->getNamnTelefon(initials, name, phone, mail, number, membership1, membership2);
        }
    }
    // Written even when nothing was found, so that details from an earlier client do not remain in
    // the fields.
    setField(kStaffName, name);
    setField(kStaffPhone, phone);
    setField(kStaffMail, mail);
}
