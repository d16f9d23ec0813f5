/*
 * Maintains the staff register in one dialog that adds, changes, deletes and replaces staff
 * members and shows the default one held in the settings. Each handler reads its own controls,
 * refuses incomplete input and then calls the database; add, delete and replace reload the four
 * lists when they succeed. shown_ carries the row as it was loaded from onChangeChosen to
 * onChangeStaff, and filling_ keeps list changes made in code from running onChangeChosen.
 * runDefaultStaffDialog opens it with the close button disabled until an add or a change has
 * succeeded.
 */
#include "clients/DMenyHandlaggare.h"

#include "core/CProgramSettings.h"
#include "core/CTextList.h"
#include "core/PersonalNo.h"
#include "db/CDataBase.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"

#include <QTimer>

namespace {

constexpr const char* kDone = "Åtgärden är slutförd!"_cp;
constexpr int kStaffSummaryForm = 120;

// The columns of a staff member the dialog shows; extra text 3 is empty and the default mark 0, as
// the dialog always writes them.
CHandlaggareRec staffRowOf(const RWCString& initials, const RWCString& name, const RWCString& phone,
                           const RWCString& mail, const RWCString& number, int far, int srf) {
    // onChangeChosen builds the loaded row here and onChangeStaff the edited one, so the two rows
    // given to changeHandlaggare are filled in the same way.
    CHandlaggareRec row;
    row.setText(CHandlaggareRec::Handlaggare, initials);
    row.setText(CHandlaggareRec::Namn, name);
    row.setText(CHandlaggareRec::Telefon, phone);
    row.setText(CHandlaggareRec::ExtraText1, mail);
    row.setText(CHandlaggareRec::ExtraText2, number);
    row.setNumber(CHandlaggareRec::ExtraNum2, far);
    row.setNumber(CHandlaggareRec::ExtraNum3, srf);
    return row;
}

} // namespace

DMenyHandlaggare::DMenyHandlaggare(QWidget* parent, CMyADODataBase* database)
    : CDialog(parent, withProgramLayouts(kResource)), database_(database) {
    onButton(kAdd, [this](int) {
        onAddStaff();
        return 1;
    });
    onButton(kChange, [this](int) {
        onChangeStaff();
        return 1;
    });
    onButton(kDelete, [this](int) {
        onDeleteStaff();
        return 1;
    });
    onButton(kReplace, [this](int) {
        onReplaceStaff();
        return 1;
    });
    onButton(kClose, [this](int) {
        // Escape reaches here too. While "Stäng" is disabled (the start-up's round before a default
        // staff member is chosen) it closes the dialog as the close box does, and the start-up
        // stops asking.
        const zControl* close = control(kClose);
        closedByButton_ = close && close->isEnabled();
        return 0;
    });
    // Ticking one membership unticks the other of the same area.
    for (const auto& [box, other] : {std::pair{kNewFar, kNewSrf}, std::pair{kNewSrf, kNewFar},
                                     std::pair{kChangeFar, kChangeSrf}, std::pair{kChangeSrf, kChangeFar}}) {
        // The pair is captured by value, as the handlers outlive the loop. Ticking kNewSrf clears
        // kNewFar, while unticking it changes nothing, so both may be off but not both on by a
        // click.
        onButton(box, [this, box = box, other = other](int) {
            if (getCField(box) == 1) {
                setCField(other, 0);
            }
            return 1;
        });
    }
    if (auto* list = controlAs<zComboBox>(kChangeList)) {
        // currentIndexChanged is also emitted when the code changes the selection, unlike
        // activated, so filling_ must be set around such changes.
        connect(list, &QComboBox::currentIndexChanged, this, [this] {
            if (!filling_) {
                onChangeChosen();
            }
        });
    }

    loadStaffLists();
    const RWCString initials = defaultStaff();
    RWCString name, phone, mail, number, far, srf;
    // Without a default staff member the lookup is skipped, and both default fields are shown
    // empty.
    if (database_ && !initials.isNull()) {
        database_->getNamnTelefon(initials, name, phone, mail, number, far, srf);
    }
    showDefault(initials, name);
    if (zControl* close = control(kClose)) {
        close->setText("Stäng"_cp);
    }
    // The first staff member added after opening is proposed as the default; a successful add
    // clears the box, so the next one is not.
    setCField(kNewDefault, 1);
    for (int box : {kNewFar, kNewSrf, kChangeFar, kChangeSrf}) {
        setCField(box, 0);
    }
}

// The setting is read anew on each call, so a default just written by setDefaultStaff is seen by
// the next comparison.
RWCString DMenyHandlaggare::defaultStaff() {
    return database_ ? database_->makeSettings().getSettingBasuppgifterDefaulthandlaggare() : RWCString();
}

// Writes the setting only. The two fields that show the default are changed by showDefault, so
// handlers that set a new default call both.
void DMenyHandlaggare::setDefaultStaff(const RWCString& initials) {
    if (database_) {
        database_->makeSettings().setSettingBasuppgifterDefaulthandlaggare(initials);
    }
}

void DMenyHandlaggare::showDefault(const RWCString& initials, const RWCString& name) {
    setField(kDefaultInitials, initials);
    setField(kDefaultName, name);
}

void DMenyHandlaggare::setCloseDisabled(bool disabled) {
    if (zControl* close = control(kClose)) {
        close->setEnabled(!disabled);
    }
}

void DMenyHandlaggare::message(const RWCString& text, unsigned icon) {
    services().messageBox(text, kBoxCaption, MB_OK | icon);
}

void DMenyHandlaggare::markStaffSummary() {
    // The callback is optional: without one there is nothing to tell, and calling an empty
    // std::function would throw.
    if (marker_) {
        marker_(kStaffSummaryForm, 1, 0);
    }
}

void DMenyHandlaggare::loadStaffLists() {
    setCaption("Läser in listor. Var god dröj..."_cp);
    CTextList staff;
    if (database_) {
        database_->getHandlaggareTableList(staff);
    }
    // Each list starts with an empty entry, so three staff members give four entries. Entry 0
    // means nobody is chosen, which the handlers detect with isNull.
    std::vector<RWCString> entries{RWCString()};
    entries.reserve(staff.list().entries() + 1);
    for (const RWCString* initials : staff.list()) {
        entries.push_back(*initials);
    }
    // Filling the change list moves its current index. Without the flag that would run
    // onChangeChosen, with its database lookup, in the middle of the reload.
    filling_ = true;
    for (int id : {kChangeList, kDeleteList, kReplaceList, kReplaceWithList}) {
        auto* list = controlAs<zComboBox>(id);
        if (!list) {
            continue;
        }
        list->setStrings(entries);
        list->setSelection(0);
    }
    filling_ = false;
    setCaption("Handläggare"_cp);
}

void DMenyHandlaggare::onChangeChosen() {
    const RWCString initials = getXField(kChangeList);
    RWCString name, phone, mail, number, far, srf;
    if (database_) {
        database_->getNamnTelefon(initials, name, phone, mail, number, far, srf);
    }
    setField(kChangeName, name);
    setField(kChangePhone, phone);
    setField(kChangeMail, mail);
    setField(kChangeNumber, number);
    setCField(kChangeFar, far == "0" ? 0 : 1);
    setCField(kChangeSrf, srf == "0" ? 0 : 1);
    // The row is kept as it was loaded, before the user edits the fields; onChangeStaff passes it
    // to changeHandlaggare beside the new values.
    shown_ = staffRowOf(initials, name, phone, mail, number, far == "0" ? 0 : 1, srf == "0" ? 0 : 1);
    // The test for empty initials matters when no default is set: the empty entry would otherwise
    // equal the empty setting and tick the box.
    setCField(kChangeDefault, !initials.isNull() && initials == defaultStaff() ? 1 : 0);
}

void DMenyHandlaggare::onAddStaff() {
    const RWCString initials = getXField(kNewInitials);
    if (initials.isNull()) {
        message("Ange en handläggare!"_cp);
        markStaffSummary();
        return;
    }
    const int far = getCField(kNewFar), srf = getCField(kNewSrf);
    const RWCString name = getXField(kNewName), number = getXField(kNewNumber);
    // Either membership makes the number compulsory: far 1, srf 0 and an empty number is refused,
    // while 0 and 0 lets the number stay empty.
    if ((far || srf) && number.isNull()) {
        message("Obligatoriska uppgifter saknas vid uppdragsanmälan!"_cp);
        return;
    }
    // The default is the new staff member's once there is such a staff member, so that it never
    // names initials the register lacks.
    const bool asDefault = getCField(kNewDefault) == 1;
    // Initials already in the register are not added again, but they can still be made the default
    // here, since the staff member exists.
    if (database_ && database_->handlaggareExist(initials)) {
        if (asDefault) {
            setDefaultStaff(initials);
            showDefault(initials, name);
        }
        message("Handläggaren finns redan i databasen!"_cp);
        markStaffSummary();
        return;
    }
    if (database_ && database_->addNewHandlaggare(initials, name, getXField(kNewPhone), getXField(kNewMail),
                                                  number, RWCString(), 0, far, srf)) {
        if (asDefault) {
            setDefaultStaff(initials);
            showDefault(initials, name);
        }
        message(kDone);
        // The new initials have to appear in all four lists. The reload also puts each list back
        // on its empty entry.
        loadStaffLists();
        for (int field : {kNewInitials, kNewName, kNewPhone, kNewMail, kNewNumber}) {
            setField(field, RWCString());
        }
        for (int box : {kNewDefault, kNewFar, kNewSrf}) {
            setCField(box, 0);
        }
        // Lifts the block that runDefaultStaffDialog puts on the close button; a successful change
        // does the same.
        setCloseDisabled(false);
    }
    markStaffSummary();
}

void DMenyHandlaggare::onChangeStaff() {
    const RWCString initials = getXField(kChangeList);
    if (initials.isNull()) {
        message("Ange en handläggare att ändra!"_cp);
        markStaffSummary();
        return;
    }
    const RWCString name = getXField(kChangeName);
    // Three cases: a ticked box makes this staff member the default; an unticked one clears the
    // default if it was this staff member; if the default is somebody else, it stays. With default
    // CD, changing AB with the box unticked leaves CD.
    if (getCField(kChangeDefault) == 1) {
        setDefaultStaff(initials);
        showDefault(initials, name);
    } else if (defaultStaff() == initials) {
        setDefaultStaff(RWCString());
        showDefault(RWCString(), RWCString());
    }
    const int far = getCField(kChangeFar), srf = getCField(kChangeSrf);
    const RWCString number = getXField(kChangeNumber);
    if ((far || srf) && number.isNull()) {
        message("Obligatoriska uppgifter saknas vid uppdragsanmälan!"_cp);
        return;
    }
    // The first row holds the values from the fields, the second the row as onChangeChosen loaded
    // it. The initials come from the list, so this dialog cannot rename them.
    if (database_ && database_->changeHandlaggare(staffRowOf(initials, name, getXField(kChangePhone),
                                                             getXField(kChangeMail), number, far, srf),
                                                  shown_)) {
        message(kDone);
        setCloseDisabled(false);
        for (int field : {kChangeName, kChangePhone, kChangeMail, kChangeNumber}) {
            setField(field, RWCString());
        }
        if (auto* list = controlAs<zComboBox>(kChangeList)) {
            // The flag is needed because going back to the empty entry would run onChangeChosen,
            // which writes to the fields and boxes being reset here. The lists need no reload, as
            // the initials are unchanged.
            filling_ = true;
            list->setSelection(0);
            filling_ = false;
        }
        for (int box : {kChangeDefault, kChangeFar, kChangeSrf}) {
            setCField(box, 0);
        }
    }
    markStaffSummary();
}

void DMenyHandlaggare::onDeleteStaff() {
    const RWCString initials = getXField(kDeleteList);
    if (initials.isNull()) {
        message("Ange handläggare att ta bort!"_cp, MB_ICONERROR);
        markStaffSummary();
        return;
    }
    // Asked before the delete, so that a staff member still in use keeps the row; the message
    // names the initials concerned.
    if (database_ && database_->isInUseHandlaggare(initials)) {
        message("Handläggaren "_cp + initials + " kan inte tas bort då den används!"_cp);
        markStaffSummary();
        return;
    }
    if (database_ && database_->deleteHandlaggare(initials)) {
        // The default is compared as shown in the dialog, so the two fields stop naming a staff
        // member who is gone.
        if (getXField(kDefaultInitials) == initials) {
            showDefault(RWCString(), RWCString());
        }
        message(kDone);
        loadStaffLists();
    }
    markStaffSummary();
}

void DMenyHandlaggare::onReplaceStaff() {
    const RWCString replaced = getXField(kReplaceList), replacement = getXField(kReplaceWithList);
    // Empty initials would give every client without a staff member the new ones, or take the old
    // ones from every client without a new one.
    if (replaced.isNull() || replacement.isNull()) {
        message("Ange en handläggare!"_cp);
        markStaffSummary();
        return;
    }
    // The success message and the reload depend on the database's answer; after a failure the
    // lists keep the user's two choices.
    if (database_ && database_->replaceAccountant(replaced, replacement)) {
        message("Åtgärden utförd!"_cp);
        loadStaffLists();
    }
    markStaffSummary();
}

// Only the two number fields are handled, and the result is 1 in every case, also after a refusal.
// What holds the user back is the focus set below.
int DMenyHandlaggare::onControl(int id) {
    if (id != kNewNumber && id != kChangeNumber) {
        return 1;
    }
    const RWCString number = getXField(id);
    const int next = id == kNewNumber ? kNewMail : kChangeMail;
    const RWCString stored = storedPersonalNo(number);
    // An empty number passes, so that it can be removed; a number that storedPersonalNo turns into
    // nothing is refused. An accepted one is written back in its stored form.
    if (number.isNull() || !stored.isNull()) {
        setField(id, stored);
        // A zero timer runs once control is back in the event loop, after the focus change now
        // under way, which could otherwise undo this one. With the dialog as context, Qt drops the
        // call if the dialog is destroyed first.
        QTimer::singleShot(0, this, [this, next] {
            if (zControl* field = control(next)) {
                field->widget()->setFocus(Qt::OtherFocusReason);
            }
        });
        return 1;
    }
    message(personalNoRefusalText(), MB_ICONWARNING);
    // A refused number is removed from the field and the focus comes back to it, so the user types
    // it again from the start.
    setField(id, RWCString());
    QTimer::singleShot(0, this, [this, id] {
        if (zControl* field = control(id)) {
            field->widget()->setFocus(Qt::OtherFocusReason);
        }
    });
    return 1;
}

bool runDefaultStaffDialog(QWidget* parent, CDataBase& database, std::function<void(int, int, int)> marker) {
    DMenyHandlaggare dialog(parent, &database);
    dialog.setFormMarker(std::move(marker));
    dialog.setCloseDisabled(true);
    // The constructor has already shown the stored default, so the two fields can be emptied only
    // after it. The setting itself is not changed here.
    dialog.setField(DMenyHandlaggare::kDefaultInitials, RWCString());
    dialog.setField(DMenyHandlaggare::kDefaultName, RWCString());
    dialog.runModal();
    // True only when the dialog ended through the close button while it was enabled. Leaving with
    // Escape before an add or a change has succeeded gives false.
    return dialog.closedByButton();
}
