/*
 * Compares the planned hand-ins of deferred tax returns with the actual ones, on paper and by
 * file, for one staff member or for all. fillRows does the work: it writes the fixed percentages
 * to the settings, reads them back into the fields, hands the year's four plan dates and the staff
 * choice to the database, and builds planned counts, remainders and totals from the counts found
 * there. Many fields are computed from fields set just before, so the order of its steps matters.
 * The staff choice lives in the settings between recalculations, and closing stores the
 * percentages as they stand.
 */
#include "reports/lists/CSAMDEK_1.h"

#include "reports/ReportSettings.h"
#include "reports/StatusPeriods.h"

#include "core/CTextList.h"
#include "core/NumberText.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <cmath>
#include <numeric>

namespace {

constexpr std::int32_t id(std::int32_t field) {
    return 125000000 + field;
}

constexpr const char* kAllStaff = "Alla handläggare"_cp;
// Percentages for the four plan dates. Each plan adds up to 100, as closing demands of the shown
// sums: 35 + 60 + 4 + 1 on paper, 50 + 25 + 25 or 60 + 20 + 20 by file.
constexpr int kPaperPlan[4] = {35, 60, 4, 1};
constexpr int kFilePlanTicked[4] = {0, 50, 25, 25};
constexpr int kFilePlan[4] = {0, 60, 20, 20};

const SettingKey* const kPaperKeys[4] = {&keys::kStatusAnstandBlankett1, &keys::kStatusAnstandBlankett2,
                                         &keys::kStatusAnstandBlankett3, &keys::kStatusAnstandBlankett4};
// The file plan has no share at the first date. Its first key is still written, with 0, but the
// three percentage fields belong to the last three keys, hence the i + 1 where they are used.
const SettingKey* const kFileKeys[4] = {&keys::kStatusAnstandADB1, &keys::kStatusAnstandADB2,
                                        &keys::kStatusAnstandADB3, &keys::kStatusAnstandADB4};

constexpr std::int32_t kStaff = id(1), kFilePlanBox = id(120), kOtherFilePlanBox = id(121);
constexpr std::int32_t kPaperPercent[4] = {id(10), id(12), id(14), id(16)};
constexpr std::int32_t kPaperPlanned[4] = {id(11), id(13), id(15), id(17)};
constexpr std::int32_t kFilePercent[3] = {id(32), id(34), id(36)};
constexpr std::int32_t kFilePlanned[3] = {id(33), id(35), id(37)};
// The plan's hand-in dates over the columns of the paper, file and total rows.
constexpr std::int32_t kPlanDateFields[3][4] = {{id(130), id(131), id(132), id(133)},
                                                {id(140), id(141), id(142), id(143)},
                                                {id(150), id(151), id(152), id(153)}};
// What the plan's dates are needed for: every count and what is computed from them.
constexpr std::initializer_list<std::int32_t> kCountFields = {
    id(5),  id(6),  id(7),  id(8),   id(11),  id(13),  id(15),  id(17), id(25), id(26),
    id(27), id(33), id(35), id(37),  id(45),  id(46),  id(47),  id(51), id(53), id(55),
    id(57), id(65), id(66), id(67),  id(81),  id(82),  id(83),  id(84), id(86), id(92),
    id(93), id(94), id(96), id(101), id(102), id(103), id(104), id(106)};

// Null without a host as well as without a database, so callers need one test.
CDataBase* database() {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

} // namespace

CSAMDEK_1::CSAMDEK_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo) {}

// Shares a total out in whole clients by percentage, rounding down and then handing out what is
// missing. The answer has one count for each percentage, in the same order.
std::vector<int> CSAMDEK_1::plannedCounts(const std::vector<int>& percentages, int total) {
    std::vector<int> counts;
    for (int p : percentages) {
        // The small addition keeps a product that floating point leaves just below a whole number
        // from losing a client.
        counts.push_back(static_cast<int>(std::floor(p / 100.0 * total + 0.0005)));
    }
    const auto sum = [&] { return std::accumulate(counts.begin(), counts.end(), 0); };
    // A single missing client goes to the first empty share: 10 by 35, 60, 4 and 1 per cent rounds
    // down to 3, 6, 0, 0 and becomes 3, 6, 1, 0.
    if (total - sum() == 1) {
        for (int& c : counts) {
            if (c == 0) {
                c = 1;
                break;
            }
        }
    }
    // What is still missing is given out one each from the front: 70 rounds down to 24, 42, 2, 0,
    // which is 68, and becomes 25, 43, 2, 0. The sum is taken anew at each step, so it stops at
    // the total.
    for (int& c : counts) {
        if (sum() < total) {
            ++c;
        }
    }
    return counts;
}

std::int32_t CSAMDEK_1::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t result = CRvForm::fillList(fieldId, list);
    if (fieldId != kStaff || !list) {
        return result;
    }
    CDataBase* db = database();
    const CTextList* staff = db ? db->getAcountantNameList() : nullptr;
    if (db && !staff) {
        staff = db->getAcountantNameList();
    }
    // The choice of all staff comes first, then an empty line, then the register's names; without
    // a database the first two are still offered.
    list->append(new RWCString(kAllStaff));
    list->append(new RWCString());
    if (staff) {
        for (const RWCString* initials : staff->list()) {
            list->append(new RWCString(*initials));
        }
    }
    return result;
}

std::int32_t CSAMDEK_1::recalculate() {
    const std::int32_t result = recalculateWithoutExport();
    if (isFormUpToDate(125, 1) == 0) {
        const RWCString stored = reportSettings().getSettingStatusNamn();
        CDataBase* db = database();
        // The stored name is used only while the staff register still has it; otherwise the choice
        // falls back to all staff. This runs before fillRows, which counts for the name in the
        // field.
        setField(kStaff,
                 db && !stored.isNull() && db->handlaggareExist(stored) ? stored : RWCString(kAllStaff), 1);
        // False means that the four plan dates are missing. The message is shown here only;
        // fieldChanged leaves the emptied counts to speak for themselves.
        if (!fillRows()) {
            showMessage(statusPeriodsFault(), MB_OK | MB_ICONWARNING, 0);
        }
        setFormUpToDate(125, 1, 0);
    }
    return result;
}

std::int32_t CSAMDEK_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t result = CRvForm::fieldChanged(fieldId);
    if (fieldId == kStaff) {
        fillRows();
        setFormUpToDate(125, 1, 0);
        // Stored because recalculate sets the field from this setting and would otherwise bring
        // back the earlier choice.
        reportSettings().setSettingStatusNamn(getXField(kStaff));
        gotoField(kStaff, 1);
    } else if (fieldId == kFilePlanBox || fieldId == kOtherFilePlanBox) {
        // Settled before fillRows, which looks at the first box to choose between the two file
        // plans.
        setXExclusive(getCopyNo(), fieldId, {kFilePlanBox, kOtherFilePlanBox});
        fillRows();
        setFormUpToDate(125, 1, 0);
        gotoField(fieldId, 1);
    }
    return result;
}

std::int32_t CSAMDEK_1::closing() {
    const std::int32_t result = CRvForm::closing();
    CProgramSettings settings = reportSettings();
    const RWCString staff = getXField(kStaff);
    // 1 stands for all staff and 2 for any other content of the field.
    settings.writeSettingInt(keys::kStatusHandlaggare, staff == kAllStaff ? 1 : 2);
    settings.setSettingStatusNamn(staff);
    for (int i = 0; i < 4; ++i) {
        settings.writeSettingInt(*kPaperKeys[i], static_cast<int>(getField(kPaperPercent[i])));
    }
    for (int i = 0; i < 3; ++i) {
        settings.writeSettingInt(*kFileKeys[i + 1], static_cast<int>(getField(kFilePercent[i])));
    }
    // The settings are already written when the sums are tested. A sum other than 100 brings a
    // message and the answer 1 in place of the base class's answer; when both are off, only the
    // paper one is reported.
    if (getField(id(75)) != 100) {
        showMessage("Summan för anstånd enligt plan på blankett avviker från 100 %"_cp,
                    MB_OK | MB_ICONWARNING, 0);
        return 1;
    }
    if (getField(id(76)) != 100) {
        showMessage("Summan för anstånd enligt plan på ADB avviker från 100 %"_cp, MB_OK | MB_ICONWARNING, 0);
        return 1;
    }
    return result;
}

// Answers false when the year does not have exactly four plan dates. The percentages and their
// sums are shown even then, since they need no dates.
bool CSAMDEK_1::fillRows() {
    CProgramSettings settings = reportSettings();
    const int* filePlan = isXSet(kFilePlanBox) != 0 ? kFilePlanTicked : kFilePlan;
    // Each fill starts from the fixed plans, and the fields and planned counts then use what the
    // settings give back.
    for (int i = 0; i < 4; ++i) {
        settings.writeSettingInt(*kPaperKeys[i], kPaperPlan[i]);
        settings.writeSettingInt(*kFileKeys[i], filePlan[i]);
    }
    std::vector<int> paperPercent, filePercent;
    for (int i = 0; i < 4; ++i) {
        paperPercent.push_back(settings.readSettingInt(*kPaperKeys[i]));
        setField(kPaperPercent[i], static_cast<double>(paperPercent.back()));
    }
    for (int i = 0; i < 3; ++i) {
        filePercent.push_back(settings.readSettingInt(*kFileKeys[i + 1]));
        setField(kFilePercent[i], static_cast<double>(filePercent.back()));
    }
    setField(id(75), sumFields({kPaperPercent[0], kPaperPercent[1], kPaperPercent[2], kPaperPercent[3]}));
    setField(id(76), sumFields({kFilePercent[0], kFilePercent[1], kFilePercent[2]}));

    // Without the plan's dates of the year nothing is counted: a count by other dates would be wrong.
    const std::vector<RWCString>& planDates = statusPeriods().deferralPlanDates;
    for (const auto& row : kPlanDateFields) {
        for (std::size_t i = 0; i < 4; ++i) {
            setField(row[i], planDates.size() == 4 ? planDates[i] : RWCString());
        }
    }
    if (planDates.size() != 4) {
        // A new field that depends on a count must be added to kCountFields as well, or it would
        // keep its old number here.
        clearFields(getCopyNo(), kCountFields);
        return false;
    }
    CDataBase* db = database();
    if (db) {
        // The dates are handed over before the staff choice, and the counts are read from the
        // database object's members after both.
        db->setAnstandsDatum1(planDates[0]);
        db->setAnstandsDatum2(planDates[1]);
        db->setAnstandsDatum3(planDates[2]);
        db->setAnstandsDatum4(planDates[3]);
        db->setAnstandInformation(getXField(kStaff, 1));
    }
    // Reads one count through a pointer to member; without a database each count is 0 instead of a
    // blank field.
    const auto count = [db](double CMyADODataBase::*member) { return db ? db->*member : 0.0; };
    setField(id(5), count(&CMyADODataBase::antalInget));
    setField(id(6), count(&CMyADODataBase::antalIndividuellt));
    setField(id(7), count(&CMyADODataBase::antalPlanSru));
    setField(id(8), count(&CMyADODataBase::antalPlanBlankett));
    setField(id(25), count(&CMyADODataBase::antalPlanBlankett));
    // Paper clients outside the four periods: those without a date and those after the fourth
    // date. Field 46 is the same for files.
    setField(id(26), count(&CMyADODataBase::antalPlanBlankettUtanDatum) +
                         count(&CMyADODataBase::antalPlanBlankettEfterDatum4));
    setField(id(45), count(&CMyADODataBase::antalPlanSruTotalt));
    setField(id(46),
             count(&CMyADODataBase::antalPlanSruUtanDatum) + count(&CMyADODataBase::antalPlanSruEfterDatum4));

    // The totals are taken from fields 25 and 45, which therefore have to be set above.
    const std::vector<int> paper = plannedCounts(paperPercent, static_cast<int>(getField(id(25))));
    const std::vector<int> files = plannedCounts(filePercent, static_cast<int>(getField(id(45))));
    for (int i = 0; i < 4; ++i) {
        setField(kPaperPlanned[i], static_cast<double>(paper[static_cast<std::size_t>(i)]));
    }
    setField(id(81), count(&CMyADODataBase::antalPlanBlankettPeriod1));
    setField(id(82), count(&CMyADODataBase::antalPlanBlankettPeriod2));
    setField(id(83), count(&CMyADODataBase::antalPlanBlankettPeriod3));
    setField(id(84), count(&CMyADODataBase::antalPlanBlankettPeriod4));
    setField(id(86), sumFields({id(81), id(82), id(83), id(84)}));
    // What is left of the plan when the dated, undated and late clients are taken off: 50 in the
    // plan, 3 in field 26 and 40 in field 86 leave 7. Field 47 does the same for files.
    setField(id(27), getField(id(25)) - (getField(id(26)) + getField(id(86))));
    for (int i = 0; i < 3; ++i) {
        setField(kFilePlanned[i], static_cast<double>(files[static_cast<std::size_t>(i)]));
    }
    setField(id(92), count(&CMyADODataBase::antalPlanSruPeriod2));
    setField(id(93), count(&CMyADODataBase::antalPlanSruPeriod3));
    setField(id(94), count(&CMyADODataBase::antalPlanSruPeriod4));
    setField(id(96), sumFields({id(92), id(93), id(94)}));
    setField(id(47), getField(id(45)) - (getField(id(46)) + getField(id(96))));
    // The planned totals by date. The first has paper alone, as the file plan begins at the second
    // date; fields 101 to 104 add up the actual counts in the same way.
    setField(id(51), getField(id(11)));
    setField(id(53), getField(id(13)) + getField(id(33)));
    setField(id(55), getField(id(15)) + getField(id(35)));
    setField(id(57), getField(id(17)) + getField(id(37)));
    setField(id(101), getField(id(81)));
    setField(id(102), getField(id(82)) + getField(id(92)));
    setField(id(103), getField(id(83)) + getField(id(93)));
    setField(id(104), getField(id(84)) + getField(id(94)));
    setField(id(106), sumFields({id(101), id(102), id(103), id(104)}));
    // The closing totals come last because they add up fields set above: all planned, then the
    // remainders of both kinds, then the undated and late of both kinds.
    setField(id(65), sumFields({id(51), id(53), id(55), id(57)}));
    setField(id(66), getField(id(27)) + getField(id(47)));
    setField(id(67), getField(id(26)) + getField(id(46)));
    return true;
}
