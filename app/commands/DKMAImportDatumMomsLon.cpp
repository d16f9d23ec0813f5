/*
 * Lets the user tick months, years and kinds of return for an import of filed dates. The
 * constructor labels the year boxes and connects the clicks, and setChoices then presets the
 * dialog for its caller. Each click on a month or year goes to updateOkButton, which allows OK
 * only with at least one of both. After the dialog the getters turn the ticks into texts and
 * flags.
 */
#include "app/commands/DKMAImportDatumMomsLon.h"

#include "core/Dates.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/rw/cp1252Literal.h"

namespace {

// The two years the boxes offer: the program's year and the next.
RWCString firstYear() {
    return kProgramYear;
}

RWCString secondYear() {
    // The year is text, so it goes through a number: "2013" gives 2013 + 1 and then "2014".
    return intToString(stringToInt(kProgramYear) + 1);
}

} // namespace

DKMAImportDatumMomsLon::DKMAImportDatumMomsLon(QWidget* parent) : CDialog(parent, kResource) {
    if (zControl* box = control(kYear2013)) {
        box->setText(firstYear());
    }
    if (zControl* box = control(kYear2014)) {
        box->setText(secondYear());
    }
    for (int id : kMonths) {
        setCField(id, 0);
        if (auto* box = controlAs<zCheckBox>(id)) {
            // QCheckBox sends clicked for the user's clicks and not for setChecked, so code that
            // ticks boxes has to see to the OK button itself.
            connect(box, &QCheckBox::clicked, this, [this] { updateOkButton(); });
        }
    }
    for (int id : {+kYear2013, +kYear2014}) {
        if (auto* box = controlAs<zCheckBox>(id)) {
            connect(box, &QCheckBox::clicked, this, [this] { updateOkButton(); });
        }
    }
    if (auto* all = controlAs<zCheckBox>(kAllMonths)) {
        connect(all, &QCheckBox::clicked, this, [this] { onValjAllaManader(); });
    }
}

DKMAImportDatumMomsLon::~DKMAImportDatumMomsLon() = default;

void DKMAImportDatumMomsLon::enable(int id, bool on) {
    if (zControl* c = control(id)) {
        c->setEnabled(on);
    }
}

// The kind is applied after the origin and may override it. From a form with kind 2, both boxes
// are locked with payroll ticked; with kind 0 the last branch unlocks them again.
void DKMAImportDatumMomsLon::setChoices(int fromForm, int kind, const RWCString& scope) {
    if (fromForm == 0) {
        setCField(kVat, 1);
        setCField(kPayroll, 1);
        setCField(kYear2014, 1);
        enable(IDOK, false);
    } else {
        setCField(kYear2013, 0);
        setCField(kYear2014, 1);
        enable(kVat, false);
        enable(kPayroll, false);
    }
    if (kind == 1) {
        setCField(kVat, 1);
        setCField(kPayroll, 0);
    } else if (kind == 2) {
        setCField(kVat, 0);
        setCField(kPayroll, 1);
    } else {
        enable(kVat, true);
        enable(kPayroll, true);
    }
    // An empty scope leaves the text of the layout.
    if (!scope.isNull()) {
        setField(kScope, scope);
    }
}

void DKMAImportDatumMomsLon::onValjAllaManader() {
    // The box has already changed when clicked arrives, so this is the new state, which all months
    // then take.
    const bool all = getCField(kAllMonths) != 0;
    for (int id : kMonths) {
        setCField(id, all ? 1 : 0);
    }
    enable(IDOK, all && (getCField(kYear2013) != 0 || getCField(kYear2014) != 0));
    if (zControl* box = control(kAllMonths)) {
        box->setText(all ? "Avmarkera alla månader"_cp : "Välj alla månader"_cp);
    }
}

void DKMAImportDatumMomsLon::updateOkButton() {
    bool month = false;
    for (int id : kMonths) {
        month = month || getCField(id) != 0;
    }
    enable(IDOK, month && (getCField(kYear2013) != 0 || getCField(kYear2014) != 0));
}

// Both years ticked and neither ticked give the same "All".
RWCString DKMAImportDatumMomsLon::getAr() {
    const bool y2013 = getCField(kYear2013) != 0;
    const bool y2014 = getCField(kYear2014) != 0;
    if (y2013 && !y2014) {
        return firstYear();
    }
    if (y2014 && !y2013) {
        return secondYear();
    }
    return "All";
}

RWCString DKMAImportDatumMomsLon::getManader() {
    RWCString months;
    for (std::size_t m = 0; m < kMonths.size(); ++m) {
        if (getCField(kMonths[m]) != 0) {
            // The index counts from 0 and months from 1, so index 2 asks for month 3. Each name
            // brings its own colon, which leaves one at the end, and no ticks give an empty text.
            months += monthAbbreviation(static_cast<int>(m) + 1) + ":";
        }
    }
    return months;
}

bool DKMAImportDatumMomsLon::getMoms() {
    return getCField(kVat) != 0;
}

bool DKMAImportDatumMomsLon::getLon() {
    return getCField(kPayroll) != 0;
}
