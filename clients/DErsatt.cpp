/*
 * Runs three independent bulk changes from one dialog that stays open between them. Each button's
 * handler reads its lists, turns the chosen texts into codes, calls the matching bulk function on
 * the database and passes the returned row count to reportDone. The constructor fills the lists
 * from the same tables that later translate the texts back, so what is offered and what is
 * understood agree.
 */
#include "clients/DErsatt.h"

#include "clients/TextListEntries.h"
#include "clients/register/BulkChange.h"
#include "clients/register/TabDefinition.h"
#include "core/CTextList.h"
#include "core/NumberText.h"
#include "db/CDataBase.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

namespace {

constexpr const char* kCaption = "Ändra anstånd"_cp;
constexpr const char* kNoStaff = "Ingen handläggare vald!"_cp;

// The statuses and deferral kinds with their codes; the lists do not offer "Kontrollerad".
constexpr tabdef::CCodedText kStatuses[] = {
    {"Ej Påbörjad"_cp, 32}, {"Påbörjad"_cp, 0},        {"Färdig"_cp, 1},    {"Hos klient", 2},
    {"Underskriven", 4},    {"Lämnad till SKV"_cp, 8}, {"Kontrollerad", 64}};
constexpr tabdef::CCodedText kDeferrals[] = {
    {"Inget anstånd"_cp, 0}, {"Enligt plan", 1}, {"Individuellt", 2}};

void box(const RWCString& text) {
    services().messageBox(text, kBoxCaption, MB_OK | MB_ICONINFORMATION);
}

// Code 64 is left out of the lists only: the table keeps it, so of seven statuses six are offered
// while statusCode still knows the seventh.
std::vector<RWCString> statusTexts() {
    std::vector<RWCString> texts;
    for (const tabdef::CCodedText& s : kStatuses) {
        if (s.code != 64) {
            texts.emplace_back(s.text);
        }
    }
    return texts;
}

} // namespace

// The members are bound to the controls, but the button handlers read the controls directly, since
// they work while the dialog is still open.
DErsatt::DErsatt(QWidget* parent, CDataBase* database)
    : CKlientDialog(parent, withProgramLayouts(kResource)), database_(database) {
    bindChoice(kOldDeferral, &oldDeferral_);
    bindChoice(kNewDeferral, &newDeferral_);
    bindChoice(kDeferralStaff, &deferralStaff_);
    bindChoice(kOldStatus, &oldStatus_);
    bindChoice(kNewStatus, &newStatus_);
    bindChoice(kStatusStaff, &statusStaff_);
    bindChoice(kStatusProgram, &statusProgram_);
    bindChoice(kSruStaff, &sruStaff_);
    bindRadioGroup(kViaSru, &sruChoice_);
    for (int id : {kOldDeferral, kNewDeferral}) {
        fillList(id, tabdef::textsOf(kDeferrals), true);
        list(id)->setSelection(0);
    }
    for (int id : {kOldStatus, kNewStatus}) {
        fillList(id, statusTexts(), true);
        list(id)->setSelection(0);
    }
    // onReplaceStatus compares the chosen program with these exact texts, so a changed wording has
    // to be changed there too.
    fillList(kStatusProgram, {"Alla program", "Kelmo Skatt", "Kelmo Bokslut"}, false);
    list(kStatusProgram)->setSelection(0);
    fillStaffLists();
    if (auto* radio = controlAs<zRadioButton>(kViaSru)) {
        radio->setChecked(true);
    }
    onButton(kReplaceDeferral, [this](int) {
        onReplaceDeferral();
        return 1;
    });
    onButton(kReplaceStatus, [this](int) {
        onReplaceStatus();
        return 1;
    });
    onButton(kSetSru, [this](int) {
        onSetSru();
        return 1;
    });
}

// "Hos klient" gives 2. An empty text would give 32, the code of a real status, which is why
// onReplaceStatus turns away empty choices before it calls this.
int DErsatt::statusCode(const RWCString& text) {
    return tabdef::codeOfText(kStatuses, text, 32);
}

// "Enligt plan" gives 1. An empty text would give 0, the same as "Inget anstånd", so
// onReplaceDeferral tests for it first.
int DErsatt::deferralCode(const RWCString& text) {
    return tabdef::codeOfText(kDeferrals, text, 0);
}

// The entry for all staff comes first and is there even without a database. The caption tells of
// the loading while the initials are read and gets its lasting text at the end.
void DErsatt::fillStaffLists() {
    setCaption("Läser in listor. Var god dröj..."_cp);
    std::vector<RWCString> staff{kAllStaffText};
    if (database_) {
        CTextList initials;
        database_->getHandlaggareTableList(initials);
        const std::vector<RWCString> texts = textsOf(initials);
        staff.insert(staff.end(), texts.begin(), texts.end());
    }
    for (int id : {kDeferralStaff, kStatusStaff, kSruStaff}) {
        fillList(id, staff, true);
        list(id)->setSelection(0);
    }
    setCaption(kCaption);
}

// A negative count means that no change was made and shows no message; 0 is a finished change that
// matched no row and is reported as such.
void DErsatt::reportDone(long changed) {
    if (changed < 0) {
        return;
    }
    // The RWCString in the middle makes this a string concatenation; two plain character pointers
    // could not be added.
    box("Åtgärden är utförd!"_cp + RWCString("\n") + "Antal ändrade rader: "_cp + intToString(changed));
}

void DErsatt::onReplaceDeferral() {
    const RWCString staff = listText(kDeferralStaff);
    if (staff.isNull()) {
        box(kNoStaff);
        return;
    }
    const RWCString oldKind = listText(kOldDeferral);
    const RWCString newKind = listText(kNewDeferral);
    if (!database_ || oldKind.isNull() || newKind.isNull()) {
        return;
    }
    reportDone(replaceDeferralKind(*database_, deferralCode(oldKind), deferralCode(newKind), staff));
    // The choices go back to the first entry after each run, so the next replacement is chosen
    // anew.
    for (int id : {kOldDeferral, kDeferralStaff, kNewDeferral}) {
        list(id)->setSelection(0);
    }
}

void DErsatt::onReplaceStatus() {
    const RWCString oldStatus = listText(kOldStatus);
    const RWCString newStatus = listText(kNewStatus);
    if (!database_ || oldStatus.isNull() || newStatus.isNull()) {
        return;
    }
    const RWCString staff = listText(kStatusStaff);
    if (staff.isNull()) {
        box(kNoStaff);
        return;
    }
    const RWCString program = listText(kStatusProgram);
    // "sendk" is the key that the closing-of-accounts page gives its base class, so both have to
    // stay the same.
    const RWCString key = program == "Kelmo Skatt" ? "fjalor" : program == "Kelmo Bokslut" ? "sendk" : "";
    reportDone(replaceProgramStatus(*database_, statusCode(oldStatus), statusCode(newStatus), staff, key));
    // The program list is not reset: its choice stays for the next replacement.
    for (int id : {kOldStatus, kStatusStaff, kNewStatus}) {
        list(id)->setSelection(0);
    }
}

void DErsatt::onSetSru() {
    if (!database_) {
        return;
    }
    const RWCString staff = listText(kSruStaff);
    if (staff.isNull()) {
        box(kNoStaff);
        return;
    }
    // One button answers for the pair: when kViaSru is not checked, the mark is cleared for the
    // chosen staff.
    const bool on = control(kViaSru)->checkState() != 0;
    reportDone(setFiledViaSru(*database_, on, staff));
    list(kSruStaff)->setSelection(0);
}

void runBulkChangeDialog(QWidget* owner, CDataBase& database, int tab) {
    DErsatt dialog(owner, &database);
    // A tab outside 1 to 9, such as 0 or 12, leaves the dialog's number at 0.
    if (tab >= 1 && tab <= 9) {
        dialog.setTabNumber(tab);
    }
    // The result is not used, because each button has already made its change and closing the
    // dialog undoes none.
    dialog.runModal();
}
