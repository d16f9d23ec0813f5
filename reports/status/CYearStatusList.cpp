/*
 * Builds a status list of clients for either the annual closings or the tax returns, with filters
 * and sorting in the header and a link in the rows that opens the client. Copy 1 restores the
 * filters in recalculate and, unless the list counts as computed, has readRows fetch the clients
 * with one statement and sift them by fiscal-year end before the paged list lays them out. A
 * changed filter is stored, the computed mark dropped and recalculate called, in that order,
 * because recalculate takes filters back from the settings. Cell order is a shared contract: the
 * SELECT follows the Column enum and the result rows follow rowColumns.
 */
#include "reports/status/CYearStatusList.h"

#include "reports/ReportSettings.h"
#include "reports/StatusPeriods.h"
#include "reports/status/StatusListTexts.h"

#include "core/CTextList.h"
#include "core/Dates.h"
#include "core/NumberText.h"
#include "core/PersonalNo.h"
#include "db/CDataBase.h"
#include "platform/rw/RWCStringList.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <cstdlib>
#include <span>

namespace {

constexpr std::int32_t kRows = 33;
// These are the numbers of the first row; with a step of 10 the key is field 6, 16, 26 and so on
// to 326. The fiscal-year end is the one cell whose place depends on the form: 3 on form 136, 10
// on form 137.
constexpr std::int32_t kFiscalYearEnd136 = 3, kLink = 4, kCustomNo = 5, kKey = 6, kName = 7, kStaff = 8,
                       kStatus = 9, kFiscalYearEnd137 = 10;
constexpr std::int32_t kCount = 500, kStaffFilter = 601, kStatusFilter = 602, kPeriod = 603, kDay = 604,
                       kReko = 605, kSort = 690, kMenu = 911, kPrint = 950;

// The texts double as values: readRows compares the filter fields with several of them, and chosen
// filters are stored as text. After a change of wording here, a stored "all staff" would be
// searched for as a staff member's name.
constexpr const char* kAllStaff = "Alla handläggare"_cp;
constexpr const char* kShowAll = "Visa alla";
constexpr const char* kAllClosings = "Alla bokslut";
constexpr const char* kAllReturns = "Alla deklarationer";
constexpr const char* kAllPeriods = "Alla deklarationer (Juridiker och INK1)";
constexpr const char* kBothDays = "Inlämningsdag Båda"_cp;
constexpr const char* kOrgNo = "Organisationsnummer";

// readRows handles "Bokslutsdag" itself and hands the other texts to getOrderBy.
const char* const kSorts[] = {"Organisationsnummer", "Namn",           "Kundnummer som siffror",
                              "Kundnummer som text", "Handläggare"_cp, "Status",
                              "Bokslutsdag"};

struct CStatusChoice {
    const char* text;
    std::int32_t code;
};
// The status filters and their codes; -1 for no condition.
constexpr CStatusChoice kClosingChoices[] = {
    {"Alla bokslut", -1}, {"Ej påbörjade bokslut"_cp, 32}, {"Påbörjade bokslut"_cp, 0},
    {"Klara bokslut", 1}, {"ÅR inlämnad"_cp, 256},         {"Bokslutsdag", -1},
};
// Codes from 0 up are compared with APPDATA.Status. -2 and -3 lead to conditions on the two SRU
// columns instead, which readRows writes out separately.
constexpr CStatusChoice kReturnChoices[] = {
    {"Alla deklarationer", -1},
    {"Ej påbörjade deklarationer"_cp, 32},
    {"Påbörjade deklarationer"_cp, 0},
    {"Klara deklarationer", 1},
    {"Klara deklarationer hos klient", 2},
    {"Klara underskrivna deklarationer", 4},
    {"Klara lämnade till skattemyndighet"_cp, 8},
    {"SRU lämnad"_cp, -2},
    {"Lämnas via SRU"_cp, -3},
};

// The columns of the statement, in order.
enum Column {
    // The values index a result row, so a column added to the SELECT in readRows needs the same
    // place here. The seven dates from cStarted to cChecked must stay together and in order for
    // dateIndex.
    cKey,
    cCustomNo,
    cName,
    cStaff,
    cStatus,
    cFiscalYear,
    cStarted,
    cReady,
    cAtClient,
    cSigned,
    cFiled,
    cSru,
    cChecked
};

// Turns the name of a date column into its index in a result row, relying on the names standing in
// the order of the enum. DatumHosKlient is entry 2 and cStarted is 6, which gives 8, cAtClient. An
// unknown name gives -1.
std::int32_t dateIndex(const RWCString& column) {
    const char* const columns[] = {"DatumPaborjad",     "DatumFardig",        "DatumHosKlient",
                                   "DatumUnderskriven", "DatumLamnadTillSKM", "DatumSRULamnad",
                                   "DatumKontrollerad"};
    for (std::int32_t i = 0; i < 7; ++i) {
        if (column == columns[i]) {
            return cStarted + i;
        }
    }
    return -1;
}

// The period YYYYMM of a month choice ("Mar 2014"), 0 for another text.
long monthChoicePeriod(const RWCString& text) {
    if (text.length() != 8) {
        return 0;
    }
    // "Mar 2014" becomes 2014 * 100 + 3 = 201403, a number that grows with time and compares
    // directly with a YYYYMMDD date divided by 100.
    return stringToInt(text(4, 4)) * 100L + monthNumberFromAbbreviation(text(0, 3));
}

CDataBase* hostDatabase() {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

} // namespace

CYearStatusList::CYearStatusList(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo,
                                 Kind kind)
    : CRvForm(collection, formKey, copyNo), kind_(kind), formNo_(formKey / 1000) {
    CPagedListLayout layout;
    layout.formNo = formNo_;
    layout.rowsPerCopy = kRows;
    layout.rowStep = 10;
    // The same cells in the same order as rowColumns; the two have to be changed together.
    layout.rowFields = {
        isClosing() ? kFiscalYearEnd137 : kFiscalYearEnd136, kCustomNo, kKey, kName, kStaff, kStatus};
    layout.countField = kCount;
    layout.sharedFields = {kStaffFilter, kStatusFilter, kPeriod, kSort};
    // For closings kDay holds the last month of the range and belongs on all copies. For tax
    // returns it holds a filing day, which recalculate blanks on later copies, so it is not shared
    // there.
    if (isClosing()) {
        layout.sharedFields.push_back(kDay);
    }
    layout.linkField = kLink;
    layout.keyField = kKey;
    layout.linkText = "Ändra"_cp;
    list_ = std::make_unique<CPagedList>(*this, layout);
}

CYearStatusList::~CYearStatusList() = default;

std::int32_t CYearStatusList::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CRvForm::fillList(fieldId, list);
    if (!list) {
        return answer;
    }
    auto add = [list](const RWCString& text) { list->append(new RWCString(text)); };
    const CStatusPeriods& periods = statusPeriods();
    switch (fieldId - id(0)) {
    case kStaffFilter: {
        add(kAllStaff);
        // The empty choice is a filter of its own: readRows then finds the clients whose staff
        // field is empty or null.
        add(RWCString());
        if (CDataBase* database = hostDatabase()) {
            if (CTextList* staff = database->getAcountantNameList()) {
                for (const RWCString* initials : staff->list()) {
                    add(*initials);
                }
            }
        }
        break;
    }
    case kStatusFilter:
        if (isClosing()) {
            for (const CStatusChoice& choice : kClosingChoices) {
                add(choice.text);
            }
        } else {
            for (const CStatusChoice& choice : kReturnChoices) {
                add(choice.text);
            }
        }
        break;
    case kPeriod:
    case kDay:
        // For closings both fields offer the same months, kPeriod as the first and kDay as the
        // last month of the range.
        if (isClosing()) {
            add(kShowAll);
            for (const RWCString& month : periods.closingMonths()) {
                add(month);
            }
        } else if (fieldId - id(0) == kPeriod) {
            add(kAllPeriods);
            for (const CFilingPeriod& period : periods.filingPeriods) {
                add(period.text);
            }
        } else if (const CFilingPeriod* period = periods.findFilingPeriod(getXField(id(kPeriod), 1));
                   period && !period->firstDay.isNull()) {
            // For tax returns the days depend on the period chosen on copy 1; a period without a
            // first day offers no choices.
            add(kBothDays);
            add(period->firstDay);
            add(period->secondDay);
        }
        break;
    case kSort:
        for (const char* sort : kSorts) {
            add(sort);
        }
        break;
    default:
        break;
    }
    return answer;
}

std::int32_t CYearStatusList::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    if (CReportHost* host = reportHost()) {
        host->enableCommand(kExportToExcelCommand, true);
    }
    CProgramSettings settings = reportSettings();
    const CStatusPeriods& periods = statusPeriods();
    const std::initializer_list<std::int32_t> filters = {id(kStaffFilter), id(kStatusFilter), id(kPeriod),
                                                         id(kSort), id(kReko)};
    const bool first = getCopyNo() == 1;
    enableFields(first ? 1 : 0, filters);
    if (isClosing()) {
        enableField(id(kDay), first ? 1 : 0);
        // A filter never chosen shows every staff member; what was chosen comes back.
        const RWCString status = settings.getSettingString(keys::kBasuppgifterStatusbokslutstatus);
        const RWCString staff = settings.getSettingString(keys::kBasuppgifterStatusboksluthandlaggare);
        const RWCString sort = settings.getSettingString(keys::kBasuppgifterStatusbokslutsortering);
        const RWCString from = settings.getSettingString(keys::kBasuppgifterStatusbokslutdatumfran);
        const RWCString to = settings.getSettingString(keys::kBasuppgifterStatusbokslutdatumtill);
        if (first) {
            // The defaults written are stored, and so is the new name of a stored old status.
            if (!settings.hasSetting(keys::kBasuppgifterStatusboksluthandlaggare)) {
                // An empty staff filter is a valid choice, so hasSetting and not isNull decides:
                // the default is for a setting that was never written.
                setField(id(kStaffFilter), RWCString(kAllStaff));
                settings.setSettingString(keys::kBasuppgifterStatusboksluthandlaggare, RWCString(kAllStaff));
            } else {
                setField(id(kStaffFilter), staff);
            }
            // The old text "Färdiga bokslut" is not among the closing choices. Left as it is, it
            // would match none of them and readRows would apply no status condition.
            if (status.isNull() || status == "Färdiga bokslut"_cp) {
                const RWCString stored =
                    status.isNull() ? RWCString(kAllClosings) : RWCString("Klara bokslut");
                setField(id(kStatusFilter), stored);
                settings.setSettingString(keys::kBasuppgifterStatusbokslutstatus, stored);
            } else {
                setField(id(kStatusFilter), status);
            }
            if (sort.isNull()) {
                setField(id(kSort), RWCString(kOrgNo));
                settings.setSettingString(keys::kBasuppgifterStatusbokslutsortering, RWCString(kOrgNo));
            } else {
                setField(id(kSort), sort);
            }
            // A default range is only shown here; it reaches the settings through storeFilters.
            setField(id(kPeriod), from.isNull() ? periods.closingRangeFirst : from);
            setField(id(kDay), to.isNull() ? periods.closingRangeLast : to);
        }
    } else {
        enableField(id(kDay), 0);
        if (first) {
            // Staff falls back to everyone only while both settings are empty. With a stored
            // period and an empty staff setting, the empty filter is kept and lists the clients
            // without a staff member.
            const RWCString period = settings.getSettingString(keys::kBasuppgifterStatusdeklarationerperiod);
            const RWCString staff =
                settings.getSettingString(keys::kBasuppgifterStatusdeklarationerhandlaggare);
            // Filters never chosen show every staff member's clients.
            setField(id(kStaffFilter), period.isNull() && staff.isNull() ? RWCString(kAllStaff) : staff);
            // A period never chosen lists every client.
            setField(id(kPeriod), period.isNull() ? RWCString(kAllPeriods) : period);
            // storeFilters does not save status and sort order for the tax returns, so a default
            // is set only into an empty field and a choice made in the form survives the
            // recalculation.
            if (getXField(id(kStatusFilter)).isNull()) {
                setField(id(kStatusFilter), kAllReturns);
            }
            if (getXField(id(kSort)).isNull()) {
                setField(id(kSort), kOrgNo);
            }
            // A chosen day is kept while the period has filing days. For a period without them the
            // field is emptied and stays locked from above.
            const CFilingPeriod* filing = periods.findFilingPeriod(getXField(id(kPeriod)));
            if (filing && !filing->firstDay.isNull()) {
                if (getXField(id(kDay)).isNull()) {
                    setField(id(kDay), kBothDays);
                }
                enableField(id(kDay), 1);
            } else {
                setField(id(kDay), RWCString());
            }
        }
    }
    if (!first) {
        // Later copies show the filters of copy 1; for the tax returns the day is then blanked
        // again.
        for (std::int32_t field : {kStaffFilter, kStatusFilter, kPeriod, kDay, kSort, kReko}) {
            setField(id(field), getXField(id(field), 1));
        }
        if (!isClosing()) {
            setField(id(kDay), RWCString());
        }
    }
    // Copy 1 alone reads the list, and only while it is not marked as computed. Code that wants
    // fresh rows calls clearComputed first, as fieldChanged and openClient do.
    if (first && !list_->isComputed()) {
        fillRows();
    }
    return answer;
}

void CYearStatusList::fillRows() {
    CDataBase* database = hostDatabase();
    if (!database) {
        list_->clear();
        return;
    }
    setProgress(0);
    database->reportStatusText("Läser in klienter. Var god dröj..."_cp);
    const std::optional<CListRows> rows = readRows(RWCString());
    // Progress and status text are reset before the result is tested, so a failed read does not
    // leave the wait text standing.
    setProgress(100);
    database->reportStatusText(RWCString());
    setProgress(0);
    // After a failed read the computed mark is dropped along with the rows, which makes the next
    // recalculation of copy 1 try again.
    if (!rows) {
        list_->clear();
        list_->clearComputed();
        return;
    }
    list_->fill(*rows, rowColumns());
}

// Field numbers in the order in which readRows builds the cells of a row; openClient pairs the two
// by index.
std::vector<std::int32_t> CYearStatusList::rowColumns() const {
    return {isClosing() ? kFiscalYearEnd137 : kFiscalYearEnd136, kCustomNo, kKey, kName, kStaff, kStatus};
}

// An empty onlyKey reads all clients that pass the filters; a given key is added as one more
// condition, which openClient uses to read a single row again. The filters are taken from copy 1
// because the call can come from a later copy. A missing database or failed statement gives
// nullopt, as distinct from an empty list.
std::optional<CListRows> CYearStatusList::readRows(const RWCString& onlyKey) {
    CDataBase* database = hostDatabase();
    if (!database) {
        return std::nullopt;
    }
    const RWCString staff = getXField(id(kStaffFilter), 1);
    const RWCString status = getXField(id(kStatusFilter), 1);
    const RWCString period = getXField(id(kPeriod), 1);
    const RWCString day = getXField(id(kDay), 1);
    const RWCString sort = getXField(id(kSort), 1);
    const bool reko = !getXField(id(kReko), 1).isNull();
    const CStatusPeriods& periods = statusPeriods();

    RWCString statement =
        "SELECT BASINFO.PersonalNo, BASINFO.CustomNo, BASINFO.Name, APPDATA.Handlaggare, APPDATA.Status, "
        "APPDATA.Rakenskapsar, APPDATA.DatumPaborjad, APPDATA.DatumFardig, APPDATA.DatumHosKlient, "
        "APPDATA.DatumUnderskriven, APPDATA.DatumLamnadTillSKM, APPDATA.DatumSRULamnad, "
        "APPDATA.DatumKontrollerad "
        "FROM BASINFO INNER JOIN APPDATA ON APPDATA.PersonalNo = BASINFO.PersonalNo";
    if (reko) {
        statement += " INNER JOIN REKO1 ON REKO1.PersonalNo = BASINFO.PersonalNo";
    }
    statement += " WHERE BASINFO.Arkiverad = 0 AND APPDATA.ProgramName = ?";
    // Values are bound by position, so a condition with a ? must extend the statement and this
    // list in the same step. The program name belongs to the first ?: "sendk" for closings,
    // "fjalor" for tax returns.
    BoundValues values{_variant_t(isClosing() ? "sendk" : "fjalor")};
    if (reko) {
        statement += isClosing() ? " AND (REKO1.Bokslut = 'X' OR REKO1.Arsredovisning = 'X')"
                                 : " AND REKO1.Deklaration = 'X'";
    }
    if (staff != kAllStaff) {
        // COALESCE turns a null staff field into an empty text, without which the empty filter
        // would miss it. UPPER on both sides makes the comparison ignore letter case.
        statement += " AND UPPER(COALESCE(APPDATA.Handlaggare, '')) = UPPER(?)";
        values.emplace_back(staff);
    }
    // Stays -1, no condition, when the filter text matches none of the choices.
    std::int32_t code = -1;
    for (const CStatusChoice& choice : isClosing() ? std::span<const CStatusChoice>(kClosingChoices)
                                                   : std::span<const CStatusChoice>(kReturnChoices)) {
        if (status == choice.text) {
            code = choice.code;
        }
    }
    if (code >= 0) {
        statement += " AND APPDATA.Status = ?";
        values.emplace_back(static_cast<double>(code));
    } else if (code == -2) {
        statement += " AND APPDATA.SruLamnad = 1";
    } else if (code == -3) {
        statement += " AND APPDATA.LamnasViaSRU = 1";
    }
    const CFilingPeriod* filing = isClosing() ? nullptr : periods.findFilingPeriod(period);
    if (filing && !filing->firstDay.isNull()) {
        // The two days split the clients into complementary groups: the second day takes those
        // with both LamnasViaSRU and Deklarationsombud set, the first day the rest. COALESCE
        // matters under NOT, where a null flag could make the condition unknown and drop a client
        // from both days. Another text, such as the one for both days, adds no condition.
        if (day == filing->firstDay) {
            statement += " AND NOT (COALESCE(APPDATA.LamnasViaSRU, 0) = 1 AND "
                         "COALESCE(APPDATA.Deklarationsombud, 0) = 1)";
        } else if (day == filing->secondDay) {
            statement +=
                " AND COALESCE(APPDATA.LamnasViaSRU, 0) = 1 AND COALESCE(APPDATA.Deklarationsombud, 0) = 1";
        }
    }
    if (!onlyKey.isNull()) {
        statement += " AND BASINFO.PersonalNo = ?";
        values.emplace_back(onlyKey);
    }
    if (sort.contains("Bokslutsdag")) {
        statement += " ORDER BY APPDATA.Rakenskapsar, BASINFO.PersonalNo";
    } else if (const RWCString order = getOrderBy(sort, 8); !order.isNull()) {
        statement += " " + order;
    }

    const std::optional<CListRows> read = readListRows(*database, "fillRows", statement, values);
    if (!read) {
        return std::nullopt;
    }
    const long from = period == kShowAll ? 0 : monthChoicePeriod(period);
    const long to = day == kShowAll ? 0 : monthChoicePeriod(day);
    CListRows rows;
    for (const std::vector<RWCString>& row : *read) {
        const RWCString fiscalYear = row[cFiscalYear].strip(RWCString::both);
        RWCString end;
        // "20130401-20140331" has 17 characters and its end starts at position 9, giving 20140331.
        // "-20140331" has 9 characters and its end starts at position 1. Other forms leave end
        // empty and endNumber 0.
        if (fiscalYear.length() == 17) {
            end = fiscalYear(9, 8);
        } else if (fiscalYear.length() == 9 && fiscalYear[0] == '-') {
            end = fiscalYear(1, 8);
        }
        const long endNumber = end.isNull() ? 0 : std::atol(end.data());
        if (isClosing()) {
            // 20140331 / 100 is 201403, and both chosen months are included in the range. A row
            // without a readable end counts as 0, so a chosen first month drops it, while a last
            // month alone lets it through.
            const long endPeriod = endNumber / 100;
            if ((period != kShowAll && endPeriod < from) || (day != kShowAll && endPeriod > to)) {
                continue;
            }
            // An end that could not be cut out shows the fiscal year as stored instead.
            if (end.isNull()) {
                end = fiscalYear;
            }
        } else {
            // The tax return's end is the second date of a whole range only.
            const long returnEnd = fiscalYear.length() == 17 ? endNumber : 0;
            end = fiscalYear.length() == 17 ? end : RWCString();
            const RWCString& key = row[cKey];
            // Decides which periods a client can appear under. "P4 INK1" keeps these keys whatever
            // their fiscal year; a filing period keeps the other clients whose end lies from
            // firstEnd to lastEnd inclusive; a period text that matches no filing period keeps the
            // others that lack a whole range.
            const bool ink1 = isPersonalNo(key) || isSamordningsnummer(key) || isOrgNoGroup1(key);
            bool kept = false;
            if (period == kAllPeriods) {
                kept = true;
            } else if (period.contains("P4 INK1")) {
                kept = ink1;
            } else if (filing) {
                kept = !ink1 && returnEnd >= filing->firstEnd && returnEnd <= filing->lastEnd;
            } else {
                kept = !ink1 && returnEnd == 0;
            }
            if (!kept) {
                continue;
            }
        }
        // The status arrives as text: atof reads "32" and "32.0" alike as 32, and a text without a
        // number as 0. The code then picks the date column shown beside the status; without such a
        // column the date is empty.
        const std::int32_t statusCode = static_cast<std::int32_t>(std::atof(row[cStatus].data()));
        const std::int32_t date = dateIndex(statusListDateColumn(statusCode));
        rows.push_back(
            {end, row[cCustomNo], row[cKey], row[cName], row[cStaff],
             statusListRowText(statusCode, date >= 0 ? row[static_cast<std::size_t>(date)] : RWCString())});
    }
    return rows;
}

void CYearStatusList::storeFilters() {
    CProgramSettings settings = reportSettings();
    if (isClosing()) {
        settings.setSettingString(keys::kBasuppgifterStatusbokslutsortering, getXField(id(kSort)));
        settings.setSettingString(keys::kBasuppgifterStatusbokslutdatumfran, getXField(id(kPeriod)));
        settings.setSettingString(keys::kBasuppgifterStatusbokslutdatumtill, getXField(id(kDay)));
        settings.setSettingString(keys::kBasuppgifterStatusboksluthandlaggare, getXField(id(kStaffFilter)));
        settings.setSettingString(keys::kBasuppgifterStatusbokslutstatus, getXField(id(kStatusFilter)));
    } else {
        // For the tax returns only period and staff are saved; status, sort order and day live in
        // the fields alone.
        settings.setSettingString(keys::kBasuppgifterStatusdeklarationerperiod, getXField(id(kPeriod)));
        settings.setSettingString(keys::kBasuppgifterStatusdeklarationerhandlaggare,
                                  getXField(id(kStaffFilter)));
    }
}

std::int32_t CYearStatusList::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    const std::int32_t field = fieldId - id(0);
    if (field != kStaffFilter && field != kStatusFilter && field != kPeriod && field != kDay &&
        field != kReko && field != kSort) {
        return answer;
    }
    if (!isClosing() && field == kPeriod) {
        // recalculate keeps a day that is already filled in, so the day of the former period has
        // to be replaced here, by the text for both days or by nothing.
        const CFilingPeriod* filing = statusPeriods().findFilingPeriod(getXField(id(kPeriod)));
        setField(id(kDay), filing && !filing->firstDay.isNull() ? RWCString(kBothDays) : RWCString());
    }
    // The list is read anew under the wait cursor.
    const CServicesBusy waiting;
    storeFilters();
    setStatusText("Uppdaterar rapport. Var god dröj..."_cp);
    // With the mark still set, recalculate would skip the read and leave the rows of the old
    // filter.
    list_->clearComputed();
    recalculate();
    setStatusText(RWCString());
    return answer;
}

std::int32_t CYearStatusList::closing() {
    const std::int32_t answer = CRvForm::closing();
    storeFilters();
    return answer;
}

std::int32_t CYearStatusList::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    // A click in the link column counts as handled even in a row without the link text, but only a
    // cell showing "Ändra" runs the command.
    if (list_->rowOfField(fieldId, kLink) >= 0) {
        if (getXField(fieldId) == "Ändra"_cp) {
            runCommand(kLinkCommand, fieldId);
        }
        return 1;
    }
    switch (fieldId - id(0)) {
    case kMenu:
        // Field 812000010 belongs to form 812, the menu of the status reports.
        notifyFieldChanged(812000010, 1);
        return 1;
    case kPrint:
        if (CReportHost* host = reportHost()) {
            host->printForms(0, RWCString());
        }
        return 1;
    default:
        return answer;
    }
}

std::int32_t CYearStatusList::fieldHover(std::int32_t fieldId) {
    // A link cell without text, as in an unused row, answers 0; the two header links answer 1 at
    // all times.
    if (list_->rowOfField(fieldId, kLink) >= 0) {
        return getXField(fieldId).isNull() ? 0 : 1;
    }
    const std::int32_t field = fieldId - id(0);
    return field == kMenu || field == kPrint ? 1 : CRvForm::fieldHover(fieldId);
}

std::int32_t CYearStatusList::runCommand(std::int32_t command, std::int32_t fieldId) {
    CRvForm::runCommand(command, fieldId);
    // rowOfField gives a negative number for a field outside the link column, and then no client
    // is opened.
    const std::int32_t row = list_->rowOfField(fieldId, kLink);
    if (row >= 0) {
        openClient(row);
    }
    return 0;
}

void CYearStatusList::openClient(std::int32_t row) {
    const RWCString key = getXField(list_->fieldId(kKey, row));
    if (key.isNull() || !hostDatabase()) {
        return;
    }
    bool openedForm = false;
    const CClientNotebookResult result =
        editClientInNotebook(key, programChoiceToDialogPage(isClosing() ? "Kelmo Bokslut" : "Kelmo Skatt"),
                             "Läser in information från databas. Var god dröj..."_cp, openedForm);
    if (!openedForm) {
        // A later copy keeps the notebook's values until copy 1 is read again.
        const CProgramPageValues& page = isClosing() ? result.sendk : result.fjalor;
        // The page matches the program name used in readRows, sendk for closings and fjalor for
        // tax returns, so the staff member shown here comes from the same program as in the list.
        setField(list_->fieldId(kCustomNo, row), result.customNo);
        setField(list_->fieldId(kKey, row), result.personalNo);
        setField(list_->fieldId(kName, row), result.name);
        setField(list_->fieldId(kStaff, row), page.handlaggare);
        // The row's status and fiscal-year end are read anew as the list reads them, so a later
        // copy shows no cell of before the edit.
        if (getCopyNo() != 1) {
            const std::optional<CListRows> read =
                result.personalNo.isNull() ? std::nullopt : readRows(result.personalNo);
            // The single-client read applies the filters as well and may return nothing, so cells
            // are overwritten only when exactly one row came back.
            if (read && read->size() == 1) {
                const std::vector<std::int32_t> columns = rowColumns();
                for (std::size_t i = 0; i < columns.size() && i < read->front().size(); ++i) {
                    setField(list_->fieldId(columns[i], row), read->front()[i]);
                }
            }
        }
    }
    // On copy 1 this reads the whole list anew. On a later copy recalculate brings over the
    // filters but no rows, which is why the edited row was written cell by cell above.
    list_->clearComputed();
    recalculate();
}
