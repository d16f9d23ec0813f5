/*
 * Lists the clients of one due date for VAT or payroll work and hands a clicked client over to its
 * sheet. The choices in copy 1 steer it: recalculate fills them from settings or defaults, and
 * fillRows turns them into a statement, reads the rows, lets rowsOf reduce them and writes the
 * result through the paged list. That list remembers whether it is computed, so a changed choice
 * must clear the mark before recalculate reads anew. The statement and rowsOf depend on each
 * other: they share one column order, and rowsOf needs the rows of a client to be adjacent.
 */
#include "reports/status/CDueDateStatusList.h"

#include "reports/ReportSettings.h"

#include "core/CTextList.h"
#include "db/CDataBase.h"
#include "platform/rw/RWCStringList.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <map>

namespace {

// Row r of a copy (0 ... 32) uses the row fields plus 10 * r: the name in row 2 is field 31 and
// its key field 422. The visible row fields thus end at 338 and the keys run from 402 to 722;
// since a key field ends in 2, it never meets the choices at 600, 690, 691 and 693. Check this
// again before changing the row count or the step.
constexpr std::int32_t kRows = 33;
constexpr std::int32_t kLink = 9, kKeyColumn = 10, kName = 11, kStaff = 12, kKey = 402;
constexpr std::int32_t kDueDate = 600, kSort = 690, kStaffFilter = 691, kSelection = 693, kHeading = 901;
constexpr std::int32_t kPrint = 910, kMenu = 911, kSheet = 912;

// This is a value as well as a label: statement leaves out the staff condition exactly when the
// filter equals this text, and it is stored in settings like any initials.
constexpr const char* kAllStaff = "Alla handläggare"_cp;
constexpr const char* kOrgNo = "Organisationsnummer";
constexpr const char* kCustomNoAsNumber = "Kundnummer som siffror";

// The texts are compared literally in statement, recalculate and fillRows and are stored in
// settings, so a new wording has to be carried through all of them.
const char* const kSorts[] = {"Organisationsnummer", "Namn", "Kundnummer som siffror", "Kundnummer som text"};

// The position is the selection's number in vatSelection, and both the switch in statement and the
// test in rowsOf use that number. Reordering the texts changes what they select; the first one is
// also the default.
const char* const kVatSelections[] = {
    "Alla som lämnat bokföringsunderlag för vald period"_cp,
    "Alla som inte lämnat bokföringsunderlag men borde enl uppdragsbrev"_cp,
    "Alla lämnade momsdeklarationer för vald period"_cp,
    "Ej lämnade momsdeklarationer för vald period men borde enl uppdragsbrev"_cp,
    "Alla som har bokföring och/eller momsdeklaration kryssat i uppdragsbrev"_cp,
    "Alla som har momsdeklaration kryssat i uppdragsbrevet"_cp,
};
// Unlike the VAT texts these are recognised by their wording in statement, not by position. Only
// the last has a fixed place, since recalculate takes entry 4 as the default.
const char* const kPayrollSelections[] = {
    "Alla lämnade löneunderlag för vald period"_cp,
    "Alla som inte har lämnat löneunderlag för vald period men borde enl uppdragsbrev"_cp,
    "Alla lämnade arbetsgivardeklarationer för vald period"_cp,
    "Ej lämnade arbetsgivardeklarationer för vald period"_cp,
    "Alla som har löneadm och/eller arbetsgivardekl ikryssat i uppdragsbrev"_cp,
};

// The columns of the statement's rows, in order.
enum Column {
    // The order must follow the SELECT lists in statement. The fiscal year is the twelfth column
    // and is selected only for a whole-year VAT entry.
    cKey,
    cCustomNo,
    cName,
    cStaff,
    cPeriod,
    cBasis,
    cReady,
    cFiled,
    cComment,
    cVatService,
    cMomstyp,
    cFiscalYear
};
// The payroll list reads these in the places of basis, filed and comment.
enum PayrollColumn { pBasis = cBasis, pFiled = cReady, pComment = cFiled };

// The VAT selection by its place in the list (0 ... 5), -1 for another text.
int vatSelection(const RWCString& text) {
    for (int i = 0; i < 6; ++i) {
        if (text == kVatSelections[i]) {
            return i;
        }
    }
    return -1;
}

// Builds a condition to append after an existing WHERE. NULL and the empty text both count as
// empty, so a column never filled in is treated like one that was cleared. The column name goes
// into the text as it stands; callers pass literals, while values are bound.
RWCString nonEmpty(const char* column) {
    return RWCString(" AND COALESCE(") + column + ", '') <> ''";
}
RWCString empty(const char* column) {
    return RWCString(" AND COALESCE(") + column + ", '') = ''";
}

// Null both without a host and when the host has no database; callers test for it before use.
CDataBase* hostDatabase() {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

// Whether the staff register holds the initials, whatever their letter case.
bool staffExists(CDataBase& database, const RWCString& initials) {
    // A register that cannot be read answers false, just like unknown initials, and recalculate
    // then falls back to all staff.
    CTextList staff;
    if (!database.getHandlaggareTableList(staff)) {
        return false;
    }
    for (const RWCString* known : staff.list()) {
        if (known->compareTo(initials, RWCString::ignoreCase) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

// The kind and form number are set before the layout is built, because isVat() chooses the row
// fields. A form key of 813001 gives form number 813, and id(691) is then 813000691.
CDueDateStatusList::CDueDateStatusList(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo,
                                       Kind kind)
    : CRvForm(collection, formKey, copyNo), kind_(kind), formNo_(formKey / 1000) {
    CPagedListLayout layout;
    layout.formNo = formNo_;
    layout.rowsPerCopy = kRows;
    layout.rowStep = 10;
    // These are the row fields that fillRows writes for each kind, apart from the link; payroll
    // has no fields 13 ... 15 but uses 17. A column added in one place must be added in the other.
    layout.rowFields = isVat() ? std::vector<std::int32_t>{10, 11, 12, 13, 14, 15, 16, 18, kKey}
                               : std::vector<std::int32_t>{10, 11, 12, 16, 17, 18, kKey};
    layout.sharedFields = {kDueDate, kSort, kStaffFilter};
    // The selection is shared between copies for payroll only; recalculate makes the same
    // distinction when it copies the choices from copy 1.
    if (!isVat()) {
        layout.sharedFields.push_back(kSelection);
    }
    layout.linkField = kLink;
    layout.keyField = kName;
    layout.linkText = "Ändra"_cp;
    list_ = std::make_unique<CPagedList>(*this, layout);
}

CDueDateStatusList::~CDueDateStatusList() = default;

// Each kind has its own four settings, so the VAT list and the payroll list remember their choices
// independently.
const SettingKey& CDueDateStatusList::dueDateKey() const {
    return isVat() ? keys::kBasuppgifterStatusmomsdag : keys::kBasuppgifterStatuslondag;
}
const SettingKey& CDueDateStatusList::selectionKey() const {
    return isVat() ? keys::kBasuppgifterStatusmomsurval : keys::kBasuppgifterStatuslonurval;
}
const SettingKey& CDueDateStatusList::staffKey() const {
    return isVat() ? keys::kBasuppgifterStatusmomshandlaggare : keys::kBasuppgifterStatuslonhandlaggare;
}
const SettingKey& CDueDateStatusList::sortKey() const {
    return isVat() ? keys::kBasuppgifterStatusmomssortering : keys::kBasuppgifterStatuslonsortering;
}

// The base class answers first and its answer is returned unchanged; this method only appends the
// texts of the four choices.
std::int32_t CDueDateStatusList::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CRvForm::fillList(fieldId, list);
    if (!list) {
        return answer;
    }
    auto add = [list](const RWCString& text) { list->append(new RWCString(text)); };
    switch (fieldId - id(0)) {
    case kDueDate: {
        const CStatusPeriods& periods = statusPeriods();
        for (const CDueDate& entry : isVat() ? periods.vatCalendar : periods.payrollCalendar) {
            if (entry.listed) {
                add(entry.text);
            }
        }
        break;
    }
    case kSort:
        for (const char* sort : kSorts) {
            add(sort);
        }
        break;
    case kSelection:
        if (isVat()) {
            for (const char* text : kVatSelections) {
                add(text);
            }
        } else {
            for (const char* text : kPayrollSelections) {
                add(text);
            }
        }
        break;
    // Offers all staff, then an empty entry for clients without a staff member, then the initials.
    // If the register cannot be read, nothing is added, not even the two fixed entries.
    case kStaffFilter:
        if (CDataBase* database = hostDatabase()) {
            CTextList staff;
            if (database->getHandlaggareTableList(staff)) {
                add(kAllStaff);
                add(RWCString());
                for (const RWCString* initials : staff.list()) {
                    add(*initials);
                }
            }
        }
        break;
    default:
        break;
    }
    return answer;
}

// Restores the choices first and reads rows last, since fillRows takes its due date, selection,
// staff and sort from the fields of copy 1. Rows are read only by copy 1 and only while the list
// is not marked as computed, so repeated calculations do not query again.
std::int32_t CDueDateStatusList::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    CReportHost* host = reportHost();
    if (host) {
        host->enableCommand(kExportToExcelCommand, true);
    }
    CProgramSettings settings = reportSettings();
    // A staff filter never chosen shows every staff member; the empty one chosen shows the clients
    // without a staff member.
    const bool staffChosen = settings.hasSetting(staffKey());
    const RWCString storedStaff = settings.getSettingString(staffKey());
    CDataBase* database = hostDatabase();
    // Initials no longer in the register would give an empty list, so they are replaced by all
    // staff. The text for all staff is itself not in the register and ends at the same result.
    // Without a database the stored value is kept, as it cannot be checked.
    const bool staffKnown = storedStaff.isNull() || !database || staffExists(*database, storedStaff);
    setField(id(kStaffFilter), staffChosen && staffKnown ? storedStaff : RWCString(kAllStaff));
    if (getXField(id(kSelection), 1).isNull()) {
        setField(id(kSelection), settings.getSettingString(selectionKey()));
    }
    const RWCString sort = getXField(id(kSort), 1);
    // "Kundnr" is not among the sorts offered; whether it stands in the field or in the setting,
    // it becomes the customer number ordered as digits.
    if (sort.isNull() || sort == "Kundnr") {
        const RWCString stored = settings.getSettingString(sortKey());
        setField(id(kSort), stored.isNull() || stored == "Kundnr" ? RWCString(kCustomNoAsNumber) : stored);
    }
    const std::initializer_list<std::int32_t> choices = {id(kDueDate), id(kSort), id(kStaffFilter),
                                                         id(kSelection)};
    if (getCopyNo() == 1) {
        if (getXField(id(kDueDate)).isNull()) {
            const RWCString stored = settings.getSettingString(dueDateKey());
            const CStatusPeriods& periods = statusPeriods();
            setField(id(kDueDate), !stored.isNull() ? stored
                                                    : (isVat() ? periods.vatDefaultDueDate
                                                               : periods.payrollDefaultDueDate));
        }
        // Reached with an empty field only when settings held no selection either, because the
        // stored one was tried above.
        if (getXField(id(kSelection)).isNull()) {
            setField(id(kSelection), isVat() ? kVatSelections[0] : kPayrollSelections[4]);
        }
        enableFields(1, choices);
    } else {
        // Later copies mirror the choices of copy 1 and have them disabled, so copy 1 is the one
        // place where they are changed.
        for (std::int32_t field : {kStaffFilter, kDueDate, kSort}) {
            setField(id(field), getXField(id(field), 1));
        }
        if (!isVat()) {
            setField(id(kSelection), getXField(id(kSelection), 1));
        }
        enableFields(0, choices);
    }
    // The key column shows the organisation number only when sorting by it, so its heading follows
    // the sort; fillRows picks the value by the same test.
    setXFieldFormatted(id(kHeading), "Arial", 80, 0, 0, 700, 0, 0, 0, "leftUp", 0,
                       getXFieldPlain(id(kSort), 1) == kOrgNo ? "Orgnr" : "Kundnr");
    if (getCopyNo() == 1 && !list_->isComputed()) {
        fillRows();
    }
    return answer;
}

// Builds the text and its bound values side by side: each question mark needs its value added in
// the same order. A monthly VAT entry for one staff member binds the period, "År" and the
// initials; a whole-year entry for 2024 binds "År", 202401, 202412, 202412 and then the initials.
CDueDateStatusList::CStatement CDueDateStatusList::statement(Kind kind, const CDueDate& dueDate,
                                                             const RWCString& selection,
                                                             const RWCString& staff, const RWCString& sort) {
    const bool vat = kind == Kind::Vat;
    CStatement s;
    const bool wholeYear = vat && dueDate.kind == CDueDate::Kind::WholeYear;
    s.text =
        vat ? "SELECT BASINFO.PersonalNo, BASINFO.CustomNo, BASINFO.Name, BASINFO.ExtraText14, "
              "REDOVISNINGSKATTEDEKL.Period, REDOVISNINGSKATTEDEKL.UnderlagBok, "
              "REDOVISNINGSKATTEDEKL.FardigBok, "
              "REDOVISNINGSKATTEDEKL.LamnadBok, REDOVISNINGSKATTEDEKL.KommentarMoms, REKO1.Momsredovisning, "
              "REDOVISNINGSKATTEDEKL.Momstyp"
            : "SELECT BASINFO.PersonalNo, BASINFO.CustomNo, BASINFO.Name, BASINFO.ExtraText15, "
              "REDOVISNINGSKATTEDEKL.Period, REDOVISNINGSKATTEDEKL.UnderlagLon, "
              "REDOVISNINGSKATTEDEKL.LamnadLon, "
              "REDOVISNINGSKATTEDEKL.Kommentar";
    if (wholeYear) {
        s.text += ", APPDATA.Rakenskapsar";
    }
    // The inner joins leave out a client with no row in REDOVISNINGSKATTEDEKL or REKO1. The "not
    // handed in" selections therefore find rows whose value is empty, not clients whose row is
    // absent.
    s.text += " FROM BASINFO INNER JOIN REDOVISNINGSKATTEDEKL ON REDOVISNINGSKATTEDEKL.PersonalNo = "
              "BASINFO.PersonalNo"
              " INNER JOIN REKO1 ON REKO1.PersonalNo = BASINFO.PersonalNo";
    if (wholeYear) {
        s.text += " INNER JOIN APPDATA ON APPDATA.PersonalNo = BASINFO.PersonalNo AND APPDATA.ProgramName = "
                  "'fjalor'";
    }
    s.text += " WHERE BASINFO.Arkiverad = 0";
    const RWCString year = dueDate.period(0, 4);
    if (wholeYear) {
        // Every period of the year of a client with a fiscal year (its end month is picked from
        // them), the December of the others; the selection is tested on the picked values.
        s.text += " AND REKO1.Momsredovisning = 'X' AND REDOVISNINGSKATTEDEKL.Momstyp = ?"
                  " AND ((REDOVISNINGSKATTEDEKL.Period >= ? AND REDOVISNINGSKATTEDEKL.Period <= ?"
                  " AND COALESCE(APPDATA.Rakenskapsar, '') <> '') OR (REDOVISNINGSKATTEDEKL.Period = ?"
                  " AND COALESCE(APPDATA.Rakenskapsar, '') = ''))";
        s.values = {_variant_t(RWCString("År"_cp)), _variant_t(year + "01"), _variant_t(year + "12"),
                    _variant_t(year + "12")};
    } else {
        s.text += " AND REDOVISNINGSKATTEDEKL.Period = ?";
        s.values = {_variant_t(dueDate.period)};
    }
    if (vat && !wholeYear) {
        // Selections 0 ... 3 require the VAT service plus a filled or empty date column; 4 accepts
        // either of two services and 5 asks for VAT alone. A text that matches none of the six
        // gets the VAT condition only if it mentions "bokföringsunderlag", otherwise no service
        // condition.
        switch (vatSelection(selection)) {
        case 0:
            s.text += " AND REKO1.Momsredovisning = 'X'" + nonEmpty("REDOVISNINGSKATTEDEKL.UnderlagBok");
            break;
        case 1:
            s.text += " AND REKO1.Momsredovisning = 'X'" + empty("REDOVISNINGSKATTEDEKL.UnderlagBok");
            break;
        case 2:
            s.text += " AND REKO1.Momsredovisning = 'X'" + nonEmpty("REDOVISNINGSKATTEDEKL.LamnadBok");
            break;
        case 3:
            s.text += " AND REKO1.Momsredovisning = 'X'" + empty("REDOVISNINGSKATTEDEKL.LamnadBok");
            break;
        case 4:
            s.text += " AND (REKO1.Lopande = 'X' OR REKO1.Momsredovisning = 'X')";
            break;
        case 5:
            s.text += " AND REKO1.Momsredovisning = 'X'";
            break;
        default:
            if (selection.contains("bokföringsunderlag"_cp)) {
                s.text += " AND REKO1.Momsredovisning = 'X'";
            }
            break;
        }
        // A quarter's due date also lists the quarterly reporters, a month's only the monthly
        // ones, but the material of the month is also that of a quarterly reporter.
        s.text += " AND COALESCE(REDOVISNINGSKATTEDEKL.Momstyp, '') <> ?";
        s.values.emplace_back(RWCString("År"_cp));
        // Of the six selections only 0 and 1 contain "underlag", so for a month they keep the
        // quarterly clients ('Kv') while 2 ... 5 drop them.
        if (dueDate.kind == CDueDate::Kind::Month && !selection.contains("underlag")) {
            s.text += " AND COALESCE(REDOVISNINGSKATTEDEKL.Momstyp, '') <> 'Kv'";
        }
    } else if (!vat) {
        // Each test looks for the full wording inside the selection. The last branch serves both
        // the fifth text and any unknown one, and lists clients with either service whatever has
        // been handed in.
        if (selection.contains("Ej lämnade arbetsgivardeklarationer för vald period"_cp)) {
            s.text += " AND REKO1.Skattedek = 'X'" + empty("REDOVISNINGSKATTEDEKL.LamnadLon");
        } else if (selection.contains("Alla lämnade arbetsgivardeklarationer för vald period"_cp)) {
            s.text += " AND REKO1.Skattedek = 'X'" + nonEmpty("REDOVISNINGSKATTEDEKL.LamnadLon");
        } else if (selection.contains("Alla lämnade löneunderlag för vald period"_cp)) {
            s.text += " AND (REKO1.Loneadmin = 'X' OR REKO1.Skattedek = 'X')" +
                      nonEmpty("REDOVISNINGSKATTEDEKL.UnderlagLon");
        } else if (
            selection.contains(
                "Alla som inte har lämnat löneunderlag för vald period men borde enl uppdragsbrev"_cp)) {
            s.text += " AND (REKO1.Loneadmin = 'X' OR REKO1.Skattedek = 'X')" +
                      empty("REDOVISNINGSKATTEDEKL.UnderlagLon");
        } else {
            s.text += " AND (REKO1.Skattedek = 'X' OR REKO1.Loneadmin = 'X')";
        }
    }
    // An empty filter still adds the condition: it then matches clients whose staff column is NULL
    // or empty.
    if (staff != kAllStaff) {
        // Staff initials compare without regard to letter case; no staff member is the empty text.
        s.text += vat ? " AND UPPER(COALESCE(BASINFO.ExtraText14, '')) = UPPER(?)"
                      : " AND UPPER(COALESCE(BASINFO.ExtraText15, '')) = UPPER(?)";
        s.values.emplace_back(staff);
    }
    // The rows of one client follow each other whatever the order; the customer number "as
    // digits" is ordered as a number.
    RWCString order = getOrderBy(sort, 8);
    if (sort == "Kundnummer som text") {
        order = getOrderBy(sort, 16);
    }
    // The period comes last in either order, so within a client the rows run from the earliest
    // period. rowsOf relies on this adjacency because it compares a row only with its neighbours.
    s.text += order.isNull() ? RWCString(" ORDER BY BASINFO.PersonalNo, REDOVISNINGSKATTEDEKL.Period")
                             : " " + order + ", REDOVISNINGSKATTEDEKL.Period";
    return s;
}

// Works on the rows alone, without database or fields. The shown row has nine columns for VAT and
// seven for payroll, in the order fillRows reads them by index.
CListRows CDueDateStatusList::rowsOf(Kind kind, const CDueDate& dueDate, const RWCString& selection,
                                     const CListRows& read) {
    CListRows shown;
    const bool wholeYear = kind == Kind::Vat && dueDate.kind == CDueDate::Kind::WholeYear;
    // A column past the end of a row reads as empty text, so a short row does not cause an access
    // outside it.
    auto column = [](const std::vector<RWCString>& row, int c) {
        return c < static_cast<int>(row.size()) ? row[c] : RWCString();
    };
    auto showRow = [&](const std::vector<RWCString>& row, const RWCString& basis, const RWCString& ready,
                       const RWCString& filed, const RWCString& comment) {
        // A client without the VAT service shows "Ingen" instead of its stored VAT kind; this can
        // occur with selection 4, which also admits clients having only the other service.
        if (kind == Kind::Vat) {
            const RWCString type =
                column(row, cVatService).isNull() ? RWCString("Ingen") : column(row, cMomstyp);
            shown.push_back({column(row, cKey), column(row, cCustomNo), column(row, cName),
                             column(row, cStaff), basis, ready, filed, type, comment});
        } else {
            shown.push_back({column(row, cKey), column(row, cCustomNo), column(row, cName),
                             column(row, cStaff), column(row, pBasis), column(row, pFiled),
                             column(row, pComment)});
        }
    };
    if (!wholeYear) {
        RWCString previous;
        for (const std::vector<RWCString>& row : read) {
            // Skips further rows of the client just shown. Rows with an empty key are not treated
            // as one client, so each of them is kept.
            if (column(row, cKey) == previous && !previous.isNull()) {
                continue;
            }
            previous = column(row, cKey);
            showRow(row, column(row, cBasis), column(row, cReady), column(row, cFiled),
                    column(row, cComment));
        }
        return shown;
    }

    // The whole year: per client the period that ends its fiscal year in that year (the end
    // month of a range YYYYMMDD-YYYYMMDD), or December; without that period's row the values are
    // empty. The selection is tested on the values taken.
    const RWCString year = dueDate.period(0, 4);
    const int selected = vatSelection(selection);
    std::size_t i = 0;
    while (i < read.size()) {
        const RWCString key = column(read[i], cKey);
        std::size_t end = i;
        // The first pass always matches row i itself, so end moves past i and the outer loop
        // advances.
        while (end < read.size() && column(read[end], cKey) == key) {
            ++end;
        }
        const RWCString fiscalYear = column(read[i], cFiscalYear).strip(RWCString::both);
        // A range such as 20230701-20240630 is 17 characters long and has its end month at
        // positions 13 and 14: "06". With a due date in 2024 the period sought is 202406. Text of
        // any other length means December, 202412.
        const RWCString period = fiscalYear.length() == 17 ? year + fiscalYear(13, 2) : year + "12";
        const std::vector<RWCString>* picked = nullptr;
        for (std::size_t k = i; k < end; ++k) {
            if (column(read[k], cPeriod) == period) {
                picked = &read[k];
                break;
            }
        }
        const RWCString basis = picked ? column(*picked, cBasis) : RWCString();
        const RWCString ready = picked ? column(*picked, cReady) : RWCString();
        const RWCString filed = picked ? column(*picked, cFiled) : RWCString();
        const RWCString comment = picked ? column(*picked, cComment) : RWCString();
        // Selections 4, 5 and an unknown text drop nothing here; the statement has already
        // required the VAT service for a whole-year entry.
        const bool drop = (selected == 0 && basis.isNull()) || (selected == 1 && !basis.isNull()) ||
                          (selected == 2 && filed.isNull()) || (selected == 3 && !filed.isNull());
        // A client without a fiscal year range needs its December row.
        if (!drop && (picked || fiscalYear.length() == 17)) {
            // When the period's row is absent, the client's first row supplies only the name,
            // numbers, staff and VAT kind; the four period values stay empty rather than being
            // taken from another month.
            showRow(picked ? *picked : read[i], basis, ready, filed, comment);
        }
        i = end;
    }
    return shown;
}

// Reads the choices from copy 1, then replaces the rows of every copy. Each early return clears
// the list first, so rows of an earlier choice do not remain under the new one.
void CDueDateStatusList::fillRows() {
    CDataBase* database = hostDatabase();
    const RWCString dueDateText = getXField(id(kDueDate), 1);
    const CStatusPeriods& periods = statusPeriods();
    const CDueDate* dueDate = isVat() ? periods.findVat(dueDateText) : periods.findPayroll(dueDateText);
    if (!database) {
        list_->clear();
        return;
    }
    if (!dueDate) {
        const RWCString fault = statusPeriodsFault();
        // A fault in the calendar itself is reported in preference to the unknown date, since the
        // date cannot be found when the calendar failed to load.
        services().messageBox(
            !fault.isNull()
                ? fault
                : "Förfallodagen \""_cp + dueDateText +
                      "\" finns inte i kalendern över programmets år. Välj en förfallodag i listan."_cp,
            kBoxCaption, MB_ICONWARNING);
        list_->clear();
        return;
    }
    const CStatement s = statement(kind_, *dueDate, getXField(id(kSelection), 1),
                                   getXField(id(kStaffFilter), 1), getXField(id(kSort), 1));
    setProgress(0);
    database->reportStatusText("Läser in klienter. Var god dröj..."_cp);
    const std::optional<CListRows> read = readListRows(*database, "fillRows", s.text, s.values);
    database->reportStatusText(RWCString());
    if (!read) {
        // The box was shown; the list is empty and read again at the next computation.
        list_->clear();
        list_->clearComputed();
        return;
    }
    const CListRows rows = rowsOf(kind_, *dueDate, getXField(id(kSelection), 1), *read);
    const bool byOrgNo = getXField(id(kSort), 1) == kOrgNo;
    // The callback gets the index into rows, the copy and the row within that copy, and the fields
    // are written to that copy. The client key is always stored in its own field, because the
    // visible key column may show the customer number; openClientSheet reads the stored one.
    list_->fill(static_cast<std::int32_t>(rows.size()),
                [&](std::int32_t index, std::int32_t copyNo, std::int32_t r) {
                    const std::vector<RWCString>& row = rows[static_cast<std::size_t>(index)];
                    auto put = [&](std::int32_t field, const RWCString& text) {
                        setField(id(field + 10 * r), text, copyNo);
                    };
                    put(kKeyColumn, byOrgNo ? row[0] : row[1]);
                    put(kName, row[2]);
                    put(kStaff, row[3]);
                    put(kKey, row[0]);
                    if (isVat()) {
                        put(13, row[4]);
                        put(14, row[5]);
                        put(15, row[6]);
                        put(16, row[7]);
                        put(18, row[8]);
                    } else {
                        put(16, row[4]);
                        put(17, row[5]);
                        put(18, row[6]);
                    }
                });
    setProgress(100);
    setProgress(0);
}

// The staff filter is stored before recalculate, which sets that field from settings and would
// otherwise put the previous choice back. The computed mark has to be cleared first too, or no new
// rows would be read. The other three choices are kept in their fields and stored on closing.
std::int32_t CDueDateStatusList::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    const std::int32_t field = fieldId - id(0);
    if (field == kDueDate || field == kSort || field == kStaffFilter || field == kSelection) {
        list_->clearComputed();
        reportSettings().setSettingString(staffKey(), getXField(id(kStaffFilter), 1));
        recalculate();
    }
    return answer;
}

// Clearing the mark makes the next calculation read the rows again instead of keeping those of the
// closed form.
std::int32_t CDueDateStatusList::closing() {
    const std::int32_t answer = CRvForm::closing();
    list_->clearComputed();
    CProgramSettings settings = reportSettings();
    settings.setSettingString(dueDateKey(), getXField(id(kDueDate)));
    settings.setSettingString(sortKey(), getXField(id(kSort)));
    settings.setSettingString(staffKey(), getXField(id(kStaffFilter)));
    settings.setSettingString(selectionKey(), getXField(id(kSelection)));
    return answer;
}

// Row links are tested before the fixed buttons. A click on a link counts as handled even when the
// row has no client and nothing opens.
std::int32_t CDueDateStatusList::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    const std::int32_t row = list_->rowOfField(fieldId, kLink);
    if (row >= 0) {
        openClientSheet(row);
        return 1;
    }
    CReportHost* host = reportHost();
    switch (fieldId - id(0)) {
    case kPrint:
        if (host) {
            host->printForms(0, RWCString());
        }
        return 1;
    case kMenu:
        notifyFieldChanged(812000010, 1);
        return 1;
    case kSheet:
        notifyFieldChanged(isVat() ? 816000001 : 817000001, 1);
        return 1;
    default:
        return answer;
    }
}

// A link field without text answers 0, so an unused row does not respond as a link.
std::int32_t CDueDateStatusList::fieldHover(std::int32_t fieldId) {
    const std::int32_t field = fieldId - id(0);
    if (list_->rowOfField(fieldId, kLink) >= 0) {
        return getXField(fieldId).isNull() ? 0 : 1;
    }
    return field == kPrint || field == kMenu || field == kSheet ? 1 : CRvForm::fieldHover(fieldId);
}

void CDueDateStatusList::openClientSheet(std::int32_t row) {
    const RWCString key = getXField(id(kKey + 10 * row));
    CReportHost* host = reportHost();
    CDataBase* database = hostDatabase();
    // A row without a client opens nothing.
    if (key.isNull() || !host || !database) {
        return;
    }
    const std::int32_t sheet = isVat() ? 816 : 817;
    // The sheet is added only when absent, and its existence is tested again because adding it may
    // not succeed; without it no field is written.
    if (!formExists(sheet, 1)) {
        host->addForm(sheet, 1);
    }
    if (!formExists(sheet, 1)) {
        return;
    }
    // This form object serves only to reach the fields of the other form by their full ids: 816 *
    // 1000000 + 612 is field 816000612. The client's name, key, customer number and staff are all
    // written before field 911 is notified, so whatever reacts to the notice finds the new client
    // in place.
    CRvForm document(collection(), 0, 0);
    document.setField(sheet * 1000000 + 611, database->getNameFromPersonalNo(key), 1);
    document.setField(sheet * 1000000 + 612, key, 1);
    document.setField(sheet * 1000000 + 610, database->getCustomNoFromPersonalNo(key), 1);
    document.setField(sheet * 1000000 + 15,
                      database->getBasInfoString("PersonalNo", key, isVat() ? "ExtraText14" : "ExtraText15"),
                      1);
    document.setFormUpToDate(sheet, 1, 0);
    document.notifyFieldChanged(sheet * 1000000 + 911, 1);
}
