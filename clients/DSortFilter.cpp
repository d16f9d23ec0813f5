/*
 * Translates between the stored selection row of one register tab and the dialog's lists and
 * fields. The caption, staff list and database are set first, then fillFromTab() reads the row
 * found by caption and Windows login and shows its codes as texts. Three switch lists each enable
 * or disable a period field. Leaving a field runs the same checks as OK, but it is saveToTab()
 * that lets a refusal stop the dialog from closing. Saving reads the row again, turns the texts
 * back into codes and writes it.
 */
#include "clients/DSortFilter.h"

#include "clients/TextListEntries.h"
#include "clients/register/TabDefinition.h"
#include "core/CTextList.h"
#include "core/FilesAndPaths.h"
#include "db/CDataBase.h"
#include "db/CFlikInstRec.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <utility>

namespace {

// Compared with the text shown in the switch lists, so it has to equal the entry that
// tabdef::periodSwitchChoices() supplies; otherwise the period field would stay enabled and be
// checked.
constexpr const char* kAllDates = "Alla inlämningsdatum"_cp;

// The three date switches, each with the period field it governs.
constexpr std::pair<int, int> kSwitches[] = {{DSortFilter::kStatusSwitch, DSortFilter::kStatusPeriod},
                                             {DSortFilter::kDeferralSwitch, DSortFilter::kDeferralPeriod},
                                             {DSortFilter::kSruSwitch, DSortFilter::kSruPeriod}};

// The row holds its codes as double while the choice tables look them up as int; a fraction would
// be cut off.
int whole(double value) {
    return static_cast<int>(value);
}

// Characters 1-8 and 10-17 of a period; each empty when the text is too short.
RWCString firstDate(const RWCString& period) {
    // In "20240101-20241231" the first date fills positions 0-7 and the hyphen position 8, so the
    // second date starts at position 9. A lone "-" gives two empty dates.
    return period.length() >= 8 ? period(0, 8) : RWCString();
}
RWCString secondDate(const RWCString& period) {
    return period.length() >= 17 ? period(9, 8) : RWCString();
}

RWCString cut(const RWCString& text, std::size_t length) {
    return text.length() > length ? text(0, length) : text;
}

} // namespace

// The quoted hyphen in the masks is a fixed separator between two dates or two six-digit numbers.
// firstDate() and secondDate() count on its position.
DSortFilter::DSortFilter(QWidget* parent) : CKlientDialog(parent, withProgramLayouts(kResource)) {
    bindText(kTabCaption, &caption_);
    bindText(kTabStaff, &tabStaff_);
    bindText(kRange, &range_, "999999'-'999999");
    bindText(kCity, &city_);
    bindText(kStatusPeriod, &statusPeriod_, "99999999'-'99999999");
    bindText(kDeferralPeriod, &deferralPeriod_, "99999999'-'99999999");
    bindText(kSruPeriod, &sruPeriod_, "99999999'-'99999999");
    bindNumber(kTabNumber, &tabNumber_, "###.###.###");
    bindCheck(kExclude, &exclude_);
    setReadOnlyLook(kTabCaption);
    fillList(kDeclarationPeriod, tabdef::textsOf(tabdef::declarationPeriodChoices()), false);
    list(kDeclarationPeriod)->setSelection(0);
    for (const auto& [switchId, fieldId] : kSwitches) {
        // Qt emits this signal for selections made in code as well as by the user, so filling the
        // lists also runs applySwitch(). The ids are copied through init captures because C++17
        // cannot capture structured bindings by name.
        connect(list(switchId), &QComboBox::currentIndexChanged, this,
                [this, s = switchId, f = fieldId] { applySwitch(s, f); });
    }
    // The result of saveToTab() decides whether OK may close the dialog.
    okWhen([this] { return saveToTab(); });
}

void DSortFilter::setTabNumber(int tab) {
    tabNumber_ = tab;
    setField(kTabNumber, static_cast<double>(tab));
}

void DSortFilter::setTabCaption(const RWCString& caption) {
    // The shortened caption is also the key with which the tab's row is read and written, so both
    // directions have to use caption_ and not the caller's full text.
    caption_ = cut(caption, 13);
    setField(kTabCaption, caption_);
}

void DSortFilter::setTabStaff(const RWCString& staff) {
    tabStaff_ = staff;
    setField(kTabStaff, staff);
}

void DSortFilter::applySwitch(int switchId, int fieldId) {
    setControlEnabled(fieldId, listText(switchId) != kAllDates);
}

// Each list is filled before its stored value is chosen. Without a database an empty record
// supplies the values, and the dialog still opens.
void DSortFilter::fillFromTab() {
    const CFlikInstRec row =
        database_ ? database_->getFlikInst(caption_, getWindowsUserName()) : CFlikInstRec();
    auto showCode = [this](int id, const std::vector<tabdef::CCodedText>& choices, double code) {
        fillList(id, tabdef::textsOf(choices), false);
        chooseExactly(id, tabdef::textOfCode(choices, whole(code)));
    };
    showCode(kStatus, tabdef::statusChoices(), row.number(CFlikInstRec::status));
    setCField(kExclude, whole(row.number(CFlikInstRec::statusExclude)));

    // The entry for all staff and an empty entry come before the initials, so "no staff member"
    // can be shown and chosen as well.
    std::vector<RWCString> staff{"Alla handläggare"_cp, RWCString()};
    const std::vector<RWCString> initials = textsOf(staff_);
    staff.insert(staff.end(), initials.begin(), initials.end());
    fillList(kStaff, staff, false);
    const RWCString storedStaff = row.text(CFlikInstRec::handlaggare);
    const RWCString defaultStaff = database_ ? database_->getDefaultHandlaggare() : RWCString();
    // A tab without a stored staff member starts with the default one if there is one: an empty
    // value and default "AB" show "AB", while a stored "CD" stays "CD".
    chooseExactly(kStaff, storedStaff.isNull() && !defaultStaff.isNull() ? defaultStaff : storedStaff);

    fillList(kMainForm, {"Alla huvudblanketter", "INK1", "INK2", "INK3", "INK4", "Annan deklaration"}, false);
    chooseExactly(kMainForm, row.text(CFlikInstRec::mainform));
    fillList(kProgram, {"Alla program", "Kelmo Skatt", "Kelmo Bokslut"}, false);
    chooseExactly(kProgram, row.text(CFlikInstRec::program));
    setField(kRange, row.text(CFlikInstRec::pNoInterval));
    setField(kCity, row.text(CFlikInstRec::city));

    showCode(kDeferralSwitch, tabdef::periodSwitchChoices(), row.number(CFlikInstRec::anstandAllNone));
    setField(kDeferralPeriod,
             row.text(CFlikInstRec::anstandStartDate) + "-" + row.text(CFlikInstRec::anstandStopDate));
    showCode(kViaSru, tabdef::viaSruChoices(), row.number(CFlikInstRec::lamnasViaSru));
    showCode(kDeferral, tabdef::deferralChoices(), row.number(CFlikInstRec::anstand));
    showCode(kStatusSwitch, tabdef::periodSwitchChoices(), row.number(CFlikInstRec::statusAllNone));
    setField(kStatusPeriod,
             row.text(CFlikInstRec::statusStartDate) + "-" + row.text(CFlikInstRec::statusStopDate));
    showCode(kSruSwitch, tabdef::periodSwitchChoices(), row.number(CFlikInstRec::sruLamnadAllNone));
    setField(kSruPeriod,
             row.text(CFlikInstRec::sruLamnadStartDate) + "-" + row.text(CFlikInstRec::sruLamnadStopDate));
    showCode(kSruFiled, tabdef::sruFiledChoices(), row.number(CFlikInstRec::sruLamnad));
    chooseExactly(kDeclarationPeriod, tabdef::textOfCode(tabdef::declarationPeriodChoices(),
                                                         whole(row.number(CFlikInstRec::ExtraNum1))));
    // A stored code whose text is not among the choices leaves nothing selected; the first entry
    // then takes its place.
    if (list(kDeclarationPeriod)->selection() < 0) {
        list(kDeclarationPeriod)->setSelection(0);
    }
    // Repeated here because the signal stays silent when a list ends up at the index it already
    // had, which would leave the period field in its old state.
    for (const auto& [switchId, fieldId] : kSwitches) {
        applySwitch(switchId, fieldId);
    }
}

bool DSortFilter::checkPeriod(int id) {
    // An empty period field shows (and reads as) its separator alone, which is no period.
    const RWCString text = getXField(id);
    if (!text.isNull() && text != "-" && tabdef::isAcceptedPeriod(text)) {
        return true;
    }
    // A refusal also resets the field to its bare separator, so the refused dates are gone when
    // the user returns to it.
    showMessage("Felaktigt datum", MB_OK, MB_ICONERROR);
    setField(id, RWCString("-"));
    return false;
}

bool DSortFilter::checkRange() {
    if (tabdef::isAcceptedRange(getXField(kRange))) {
        return true;
    }
    showMessage("Felaktigt intervall. Ange i format 'ÅÅMMDD-ÅÅMMDD'"_cp, MB_OK, MB_ICONERROR);
    setField(kRange, RWCString("-"));
    return false;
}

// The checks' results are not passed on: leaving a field reports and clears a bad value, and 1 is
// returned either way.
int DSortFilter::fieldExit(int id) {
    if (id == kStatusPeriod || id == kDeferralPeriod || id == kSruPeriod) {
        checkPeriod(id);
    } else if (id == kRange) {
        checkRange();
    }
    return 1;
}

bool DSortFilter::saveToTab() {
    // Nothing is written while a period that counts (its switch says "Datum mellan") or the range
    // is refused: a period of the list needs both its dates.
    for (const auto& [switchId, fieldId] : kSwitches) {
        // A period switched to all dates is skipped, so its field may be empty. The first refusal
        // ends the loop, and the user sees one message at a time.
        if (listText(switchId) != kAllDates && !checkPeriod(fieldId)) {
            return false;
        }
    }
    // The range is checked before storeData() because the check reads the control itself and may
    // rewrite it; the bound strings used below are taken afterwards.
    if (!checkRange() || !storeData() || !database_) {
        return false;
    }
    const RWCString login = getWindowsUserName();
    // Starting from the stored row keeps the columns this dialog does not set. The two key columns
    // are filled in for a tab that has no row yet.
    CFlikInstRec row = database_->getFlikInst(caption_, login);
    row.setText(CFlikInstRec::tabName, caption_);
    row.setText(CFlikInstRec::createdBy, login);
    // A list without a choice stores the code that selects everything.
    auto code = [this](int id, const std::vector<tabdef::CCodedText>& choices, int all) {
        return tabdef::codeOfText(choices, listText(id), all);
    };
    row.setNumber(CFlikInstRec::status, code(kStatus, tabdef::statusChoices(), 63));
    row.setNumber(CFlikInstRec::statusExclude, exclude_ != 0 ? 1 : 0);
    row.setText(CFlikInstRec::handlaggare, listText(kStaff));
    row.setText(CFlikInstRec::mainform, listText(kMainForm));
    row.setText(CFlikInstRec::program, listText(kProgram));
    row.setText(CFlikInstRec::pNoInterval, range_);
    row.setText(CFlikInstRec::city, city_);
    row.setNumber(CFlikInstRec::anstandAllNone, code(kDeferralSwitch, tabdef::periodSwitchChoices(), 0));
    // The dates are stored whatever the switch says, since the switch has its own column; a
    // disabled period's dates therefore come back when the tab is opened again.
    row.setText(CFlikInstRec::anstandStartDate, firstDate(deferralPeriod_));
    row.setText(CFlikInstRec::anstandStopDate, secondDate(deferralPeriod_));
    row.setNumber(CFlikInstRec::lamnasViaSru, code(kViaSru, tabdef::viaSruChoices(), 0));
    row.setNumber(CFlikInstRec::anstand, code(kDeferral, tabdef::deferralChoices(), 4));
    row.setNumber(CFlikInstRec::statusAllNone, code(kStatusSwitch, tabdef::periodSwitchChoices(), 0));
    row.setText(CFlikInstRec::statusStartDate, firstDate(statusPeriod_));
    row.setText(CFlikInstRec::statusStopDate, secondDate(statusPeriod_));
    row.setNumber(CFlikInstRec::sruLamnadAllNone, code(kSruSwitch, tabdef::periodSwitchChoices(), 0));
    row.setText(CFlikInstRec::sruLamnadStartDate, firstDate(sruPeriod_));
    row.setText(CFlikInstRec::sruLamnadStopDate, secondDate(sruPeriod_));
    row.setNumber(CFlikInstRec::sruLamnad, code(kSruFiled, tabdef::sruFiledChoices(), 0));
    row.setNumber(CFlikInstRec::ExtraNum1, code(kDeclarationPeriod, tabdef::declarationPeriodChoices(), 0));
    return tabdef::storeTabRow(*database_, row);
}
