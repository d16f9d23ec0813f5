/*
 * Offers a VAT type and a range of months and keeps the choice in members that the caller reads
 * after OK. The database and the client's number have to be set before fillPeriodLists(), which
 * replaces the constructor's provisional lists with ones based on the client's stored range.
 * Clicking a type button refills both lists too. OK compares the type with engagement letter 1 and
 * may warn, but it stores nothing.
 */
#include "clients/DMomsperiod.h"

#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "db/CAppDataRec.h"
#include "db/CMyADODataBase.h"
#include "db/CRekoRec.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <cstdlib>

namespace {

constexpr const char* kTillsvidare = "Tillsvidare";
// Years offered from the program year on: with 2024 the lists run from 202401 to 202612.
constexpr int kYears = 3;

int programYear() {
    return std::atoi(kProgramYear);
}

struct TypeNames {
    int id;
    const char* name;
    const char* text;
};
const TypeNames kTypes[] = {{DMomsperiod::kManad, "Månad"_cp, "Mån"_cp},
                            {DMomsperiod::kKvartals, "Kvartals", "Kv"},
                            {DMomsperiod::kEttars, "Ettårs"_cp, "År"_cp},
                            {DMomsperiod::kEjMoms, "Ej moms", "Ingen"}};

} // namespace

DMomsperiod::DMomsperiod(QWidget* parent, int resourceId) : CKlientDialog(parent, resourceId) {
    bindRadioGroup(kManad, &typeId_);
    bindChoice(kFran, &fran_);
    bindChoice(kTill, &till_);
    // Until the client's lists replace them, the program's three years in both.
    fillList(kFran, periods(false), false);
    fillList(kTill, periods(false), false);
    list(kFran)->setSelection(0);
    list(kTill)->setSelection(0);
    for (const TypeNames& t : kTypes) {
        // A click on a type also resets the range to its default, so a range picked before it is
        // dropped.
        onButton(t.id, [this](int id) {
            typeId_ = id;
            fillPeriodLists();
            return 0;
        });
    }
    onButton(IDOK, [this](int) {
        onOk();
        return 0;
    });
}

// Assigning the bound variable alone does not move the buttons; load() makes the group show it.
void DMomsperiod::setTypeId(int id) {
    typeId_ = id;
    if (zRadioGroup* group = radioGroupOf(kManad)) {
        group->load();
    }
}

std::vector<RWCString> DMomsperiod::periods(bool withPreviousYear) {
    std::vector<RWCString> months;
    for (int year = programYear() - (withPreviousYear ? 1 : 0); year < programYear() + kYears; ++year) {
        for (int month = 1; month <= 12; ++month) {
            months.push_back(intToString(year * 100 + month));
        }
    }
    return months;
}

// With program year 2024 "Tillsvidare" becomes (2024 + 3) * 100 + 1 = 202701, one above the last
// offered month 202612, so an open end compares as later than each listed start.
int DMomsperiod::periodNumber(const RWCString& period) {
    return period == kTillsvidare ? (programYear() + kYears) * 100 + 1 : stringToInt(period);
}

RWCString DMomsperiod::typeTextOf(int typeId) {
    for (const TypeNames& t : kTypes) {
        if (t.id == typeId) {
            return t.text;
        }
    }
    return "Ingen";
}

RWCString DMomsperiod::typeNameOf(int typeId) {
    for (const TypeNames& t : kTypes) {
        if (t.id == typeId) {
            return t.name;
        }
    }
    return "Ej moms";
}

int DMomsperiod::typeIdOfName(const RWCString& name) {
    for (const TypeNames& t : kTypes) {
        if (name == t.name) {
            return t.id;
        }
    }
    return kEjMoms;
}

void DMomsperiod::fillPeriodLists() {
    RWCString fiscalYear;
    RWCString storedFrom, storedTo;
    if (database_) {
        fiscalYear = database_->getAppDataRec(personalNo_, "fjalor").text(CAppDataRec::Rakenskapsar);
        database_->getPeriod(personalNo_, storedFrom, storedTo);
    }
    setField(kRakenskapsar, fiscalYear.isNull() ? RWCString("Inget angivet") : fiscalYear);

    // A stored start such as 202311 contains the previous year 2023 and makes the lists begin at
    // 202301, giving 48 months instead of 36.
    const bool previousYear = storedFrom.contains(kPreviousProgramYear);
    std::vector<RWCString> months = periods(previousYear);
    fillList(kFran, months, false);
    // Appended after the start list is filled, so that a range can end but not begin with it.
    months.emplace_back(kTillsvidare);
    fillList(kTill, months, false);
    list(kFran)->setSelection(0);
    // The default range runs on until further notice, whichever year the lists start in.
    list(kTill)->setSelection(list(kTill)->entryCount() - 1);
    fran_ = listText(kFran);
    till_ = listText(kTill);
}

void DMomsperiod::onOk() {
    if (!database_) {
        return;
    }
    const CRekoRec letter = database_->getRekoRecord(personalNo_, "1");
    // No row, or one marked as an external letter, leaves nothing to compare with.
    if (letter.text(CRekoRec::PersonalNo).isNull() || letter.text(CRekoRec::Externtbrev) == "X") {
        return;
    }
    const int chosen = radioGroupOf(kManad) ? radioGroupOf(kManad)->chosenId() : typeId_;
    // A letter that marks none of the three types gives no warning, whatever is chosen; "Ej moms"
    // conflicts with each of the marks.
    const bool mismatch = (letter.text(CRekoRec::Manadsmoms) == "X" && chosen != kManad) ||
                          (letter.text(CRekoRec::Kvartalsmoms) == "X" && chosen != kKvartals) ||
                          (letter.text(CRekoRec::Arsmoms) == "X" && chosen != kEttars);
    if (mismatch) {
        services().messageBox("Ditt uppdragsbrev har ändrats med vald period"_cp, kBoxCaption,
                              MB_ICONWARNING);
    }
}
