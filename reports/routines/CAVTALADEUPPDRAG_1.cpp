/*
 * Lists clients and the services agreed with them, 29 rows a copy, narrowed by a client filter and
 * a staff member. Copy 1 owns both choices and later copies mirror them. A changed choice runs
 * refill, and fillReport then builds a statement with buildQuery, reads the records, lets
 * classifyRecord decide between a full row, a short row and none, and has list_ spread the rows
 * over the copies. The service order in kServiceColumns also governs the statement's columns and
 * the row's cells, so these must change together.
 */
#include "reports/routines/CAVTALADEUPPDRAG_1.h"

#include "reports/ReportSettings.h"

#include "core/CTextList.h"
#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr std::int32_t kForm = 815;
constexpr std::int32_t kRows = 29;
// The distance between the field numbers of neighbouring rows: the key is field 29 in row 0 and 59
// in row 1. The last cell of the last row is 52 + 28 * 30 = 892, which stays below the filter
// field 900.
constexpr std::int32_t kStep = 30;

constexpr std::int32_t id(std::int32_t field) {
    return kForm * 1000000 + field;
}

enum : std::int32_t {
    F_COUNT = 2,
    F_FILTER = 900,
    F_STAFF = 901,
    F_PRINT = 910,
    // Row 0's fields: the icon, the client key, the name and the customer number, then the
    // services.
    R_ICON = 28,
    R_KEY = 29,
    R_NAME = 30,
    R_CUSTOMNO = 31,
    // The first 17 services take 32 to 48, the shared specification cell is 49 and the last three
    // services take 50 to 52.
    R_FIRST_SERVICE = 32,
    R_SPEC = 49,
    R_LAST = 52,
};

constexpr const char* kAllClients = "Alla klienter";
constexpr const char* kAllStaff = "Alla handläggare"_cp;
constexpr const char* kNoStaff = "Klienter utan handläggare"_cp;

// The services in the order of the statement's columns: the 17 shown one a cell, the three
// "Specifikation" texts that share one cell, and three more shown one a cell.
constexpr const char* kServiceColumns[CAVTALADEUPPDRAG_1::kServiceCount] = {
    "Lopande",       "Momsredovisning", "Periodisk",         "Kundfakturor",    "Paminnelse",   "Levfakturor",
    "Avenbetalning", "Ekrapporter",     "Bokslut",           "Arsredovisning",  "Deklaration",  "Loneadmin",
    "Skattedek",     "Skatter",         "Ekradgivning",      "Arkiveringraken", "Ovrigt",       "Spec1",
    "Spec2",         "Spec3",           "Kontrolluppgifter", "Punktskatter",    "Foraavrakning"};
// Positions in kServiceColumns: Spec1 to Spec3 are 17 to 19. A service inserted before them moves
// both this number and the cells that follow.
constexpr int kFirstSpec = 17;
constexpr int kSpecCount = 3;
// The statement's columns before the services.
constexpr std::size_t kLeadingColumns = 4;

CPagedListLayout layout() {
    CPagedListLayout layout;
    layout.formNo = kForm;
    layout.rowsPerCopy = kRows;
    layout.rowStep = kStep;
    for (std::int32_t n = R_KEY; n <= R_LAST; ++n) {
        layout.rowFields.push_back(n);
    }
    layout.countField = F_COUNT;
    layout.sharedFields = {F_FILTER, F_STAFF};
    layout.linkField = R_ICON;
    layout.keyField = R_KEY;
    layout.linkText = getProgramFolder() + "/inv_refresh.bmp";
    return layout;
}

bool isListedFilter(const RWCString& text) {
    const std::vector<RWCString>& filters = CAVTALADEUPPDRAG_1::clientFilters();
    return std::find(filters.begin(), filters.end(), text) != filters.end();
}

// A text column compared with a date of eight digits: byte order on the server too, whatever the
// database's collation.
RWCString dateColumn(const char* column, SqlDialect dialect) {
    RWCString text = RWCString("REKO1.") + column;
    // SQLite compares text byte by byte unless told otherwise, so only the server's statement
    // names a collation.
    return dialect == SqlDialect::SQLite ? text : text + " COLLATE \"C\"";
}

} // namespace

// The position of a text here is its case number in buildQuery, so the order must follow that
// switch. A text added at the end would land in the default case, the one for expired letters.
const std::vector<RWCString>& CAVTALADEUPPDRAG_1::clientFilters() {
    static const std::vector<RWCString> filters = {kAllClients,
                                                   "Klienter med avtalade uppdrag",
                                                   "Klienter utan avtalade uppdrag",
                                                   "Klienter med uppdragsbrev",
                                                   "Klienter utan uppdragsbrev",
                                                   "Klienter med gällande uppdragsbrev"_cp,
                                                   "Klienter med utgångna uppdragsbrev"_cp};
    return filters;
}

CAVTALADEUPPDRAG_1::CAVTALADEUPPDRAG_1(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo)
    : CRvForm(collection, formKey, copyNo), list_(*this, layout()) {}

CMyADODataBase* CAVTALADEUPPDRAG_1::database() const {
    CReportHost* host = reportHost();
    return host ? host->database() : nullptr;
}

// Gives no query for a filter text outside clientFilters. The values must stand in the order of
// the question marks: those of the filter come first and the staff member's last, as in the
// statement.
std::optional<CAVTALADEUPPDRAG_1::Query>
CAVTALADEUPPDRAG_1::buildQuery(const RWCString& clientFilter, const RWCString& staff, SqlDialect dialect,
                               const RWCString& today, const RWCString& fiveYearsBack) {
    const std::vector<RWCString>& filters = clientFilters();
    const auto found = std::find(filters.begin(), filters.end(), clientFilter);
    if (found == filters.end()) {
        return std::nullopt;
    }
    const auto filter = found - filters.begin();

    Query query;
    RWCString condition;
    // Set for the filters that must also list clients without a REKO1 row; an inner join would
    // drop them.
    bool outer = false;
    // A letter made in this program: the row is not the link of an external document.
    const RWCString ownLetter = "COALESCE(REKO1.Externtbrev, '') = ''";
    const RWCString term = ownLetter + " AND REKO1.Avtaletgaller = 'X' AND ";
    // Ends at the column name, so that each case can append its own comparison.
    const RWCString untilFurtherNotice =
        "REKO1.Tillsvidarefrom = 'X' AND " + dateColumn("Tillsvidarefromdatum", dialect);
    switch (filter) {
    case 0:
        outer = true;
        query.selection = Selection::AllClients;
        break;
    case 1:
        query.selection = Selection::WithServices;
        break;
    case 2:
        outer = true;
        query.selection = Selection::WithoutServices;
        break;
    case 3:
        query.selection = Selection::LetterFilter;
        condition = ownLetter;
        break;
    case 4:
        outer = true;
        query.selection = Selection::LetterFilter;
        // After the outer join a null REKO1.PersonalNo means that the client has no row there. A
        // client whose letter is an external document is listed here as well.
        condition = "(REKO1.PersonalNo IS NULL OR REKO1.Externtbrev = 'X')";
        break;
    case 5:
        // A fixed term that covers today, or one until further notice that began within the last
        // five years and not after today.
        query.selection = Selection::LetterFilter;
        condition = term + "((REKO1.Avtaletgallerfrom = 'X' AND " + dateColumn("Fromdatum", dialect) +
                    " <= ? AND " + dateColumn("Tomdatum", dialect) + " >= ?) OR (" + untilFurtherNotice +
                    " >= ? AND " + dateColumn("Tillsvidarefromdatum", dialect) + " <= ?))";
        // One value for each question mark, from left to right: start and end of the fixed term,
        // then the lower and upper bound of the notice's start.
        query.values = {today, today, fiveYearsBack, today};
        break;
    default:
        // A fixed term that ended before today, or one until further notice that began more than
        // five years ago.
        query.selection = Selection::LetterFilter;
        // An empty end date sorts before any date and would pass for an expired term, hence the
        // test that it is filled in.
        condition = term + "((REKO1.Avtaletgallerfrom = 'X' AND COALESCE(REKO1.Tomdatum, '') <> '' AND " +
                    dateColumn("Tomdatum", dialect) + " < ?) OR (" + untilFurtherNotice + " < ?))";
        query.values = {today, fiveYearsBack};
        break;
    }

    RWCString statement =
        "SELECT BASINFO.PersonalNo, BASINFO.Name, BASINFO.CustomNo, REKO1.PersonalNo AS rekoPersonalNo";
    for (const char* column : kServiceColumns) {
        statement += RWCString(", REKO1.") + column;
    }
    statement += RWCString(" FROM BASINFO ") + (outer ? "LEFT JOIN" : "JOIN") +
                 " REKO1 ON REKO1.PersonalNo = BASINFO.PersonalNo WHERE ";
    if (!condition.isNull()) {
        statement += "(" + condition + ") AND ";
    }
    // An empty choice is a filter of its own, for clients whose ExtraText11 is empty or null; it
    // does not mean all staff.
    if (staff.isNull()) {
        statement += "COALESCE(BASINFO.ExtraText11, '') = '' AND ";
    } else if (staff != kAllStaff && staff != kNoStaff) {
        statement += "UPPER(COALESCE(BASINFO.ExtraText11, '')) = UPPER(?) AND ";
        query.values.emplace_back(staff);
    }
    // A null Arkiverad counts as not archived.
    statement +=
        "(BASINFO.Arkiverad = 0 OR BASINFO.Arkiverad IS NULL) ORDER BY " + orderByExpression(2, dialect);
    query.statement = statement;
    return query;
}

// Decides how much of a record is shown. A client without a REKO1 row is short under every
// selection, so that test comes first. A client with a row but no service texts is dropped under
// WithServices, short under WithoutServices and full under the other two.
CAVTALADEUPPDRAG_1::RowKind CAVTALADEUPPDRAG_1::classifyRecord(Selection selection, const RWCString& rekoKey,
                                                               const std::vector<RWCString>& services) {
    if (rekoKey.isNull()) {
        return RowKind::Short;
    }
    const bool anyService =
        std::any_of(services.begin(), services.end(), [](const RWCString& s) { return !s.isNull(); });
    switch (selection) {
    case Selection::WithServices:
        return anyService ? RowKind::Full : RowKind::None;
    case Selection::WithoutServices:
        return anyService ? RowKind::None : RowKind::Short;
    case Selection::AllClients:
    case Selection::LetterFilter:
        break;
    }
    return RowKind::Full;
}

std::int32_t CAVTALADEUPPDRAG_1::fillList(std::int32_t fieldId, RWCStringDlist* list) {
    const std::int32_t answer = CRvForm::fillList(fieldId, list);
    if (!list) {
        return answer;
    }
    if (fieldId == id(F_FILTER)) {
        for (const RWCString& filter : clientFilters()) {
            list->append(new RWCString(filter));
        }
    } else if (fieldId == id(F_STAFF)) {
        CMyADODataBase* db = database();
        CTextList staff;
        // When the staff table cannot be read, the list gets no entries, not even the one for all
        // staff.
        if (db && db->getHandlaggareTableList(staff)) {
            list->append(new RWCString(kAllStaff));
            // The empty entry is the choice that buildQuery turns into clients without a staff
            // member.
            list->append(new RWCString());
            for (const RWCString* initials : staff.list()) {
                list->append(new RWCString(*initials));
            }
        }
    }
    return answer;
}

std::int32_t CAVTALADEUPPDRAG_1::recalculate() {
    const std::int32_t answer = CRvForm::recalculate();
    if (getCopyNo() != 1) {
        // Later copies show copy 1's choices and do not change them.
        enableFields(0, {id(F_FILTER), id(F_STAFF)});
        setField(id(F_FILTER), getXField(id(F_FILTER), 1));
        setField(id(F_STAFF), getXField(id(F_STAFF), 1));
        return 1;
    }
    enableFields(1, {id(F_FILTER), id(F_STAFF)});
    // A text outside the list, an empty one included, becomes all clients; buildQuery would give
    // no query for it and the report would be emptied.
    if (!isListedFilter(getXField(id(F_FILTER)))) {
        setField(id(F_FILTER), RWCString(kAllClients));
    }
    // A list marked as computed is kept, so an ordinary recalculation does not query the database
    // again.
    if (list_.isComputed()) {
        return 1;
    }
    fillReport();
    return answer;
}

void CAVTALADEUPPDRAG_1::refill() {
    // The mark must go first, or recalculate would return before it fills the report.
    list_.clearComputed();
    recalculate();
}

std::int32_t CAVTALADEUPPDRAG_1::fieldChanged(std::int32_t fieldId) {
    const std::int32_t answer = CRvForm::fieldChanged(fieldId);
    if (fieldId == id(F_FILTER) || fieldId == id(F_STAFF)) {
        refill();
    } else if (fieldId == id(F_PRINT)) {
        if (CReportHost* host = reportHost()) {
            host->printForms(0, RWCString());
        }
        return 1;
    }
    return answer;
}

std::int32_t CAVTALADEUPPDRAG_1::fieldClicked(std::int32_t fieldId, std::int32_t x, std::int32_t y) {
    const std::int32_t answer = CRvForm::fieldClicked(fieldId, x, y);
    const std::int32_t row = list_.rowOfField(fieldId, R_ICON);
    if (row < 0) {
        return answer;
    }
    CReportHost* host = reportHost();
    const RWCString key = getXField(list_.fieldId(R_KEY, row));
    // A row without a key has no client to edit, so the click is taken and no dialog opens.
    if (!host || key.isNull()) {
        return 1;
    }
    // The letter buttons stay hidden: from this list the dialog edits the services only.
    if (host->runAgreedServices(getXField(list_.fieldId(R_NAME, row)), key, false).ok) {
        // Called directly because recalculate would stop at the computed mark or, on a later copy,
        // even before it.
        fillReport();
        requestShowField(id(F_FILTER), getCopyNo());
    }
    return 1;
}

void CAVTALADEUPPDRAG_1::fillReport() {
    CMyADODataBase* db = database();
    // Without a database the rows stay as they are, while a missing query or a failed reading
    // further down clears them.
    if (!db) {
        return;
    }
    const SqlDialect dialect = reportsUseFileDatabase() ? SqlDialect::SQLite : SqlDialect::PostgreSQL;
    const RWCString today = formatTodayYmd();
    // Dates are eight digits, so taking 50000 away lowers the year by five: 20240229 becomes
    // 20190229. That day does not exist, but as text it still sorts between 20190228 and 20190301,
    // which is all the comparison needs.
    const RWCString fiveYearsBack(std::to_string(std::atol(today.data()) - 50000));
    // The choices are read from copy 1, whichever copy runs the fill.
    const std::optional<Query> query =
        buildQuery(getXField(id(F_FILTER), 1), getXField(id(F_STAFF), 1), dialect, today, fiveYearsBack);
    const std::optional<CListRows> records =
        query ? readListRows(*db, "getRekoRecord", query->statement, query->values) : std::nullopt;
    if (!records) {
        list_.clear();
        return;
    }

    // Points into records and copies nothing, so records must stay unchanged until the fill is
    // done.
    struct Listed {
        const std::vector<RWCString>* record;
        bool full;
    };
    std::vector<Listed> rows;
    rows.reserve(records->size());
    std::vector<RWCString> services;
    for (const std::vector<RWCString>& record : *records) {
        services.assign(record.begin() + kLeadingColumns, record.end());
        const RowKind kind = classifyRecord(query->selection, record[3], services);
        // Dropped records are left out before the fill, because the number of rows has to be known
        // when it starts.
        if (kind != RowKind::None) {
            rows.push_back({&record, kind == RowKind::Full});
        }
    }
    list_.fill(static_cast<std::int32_t>(rows.size()), [&](std::int32_t index, std::int32_t copyNo,
                                                           std::int32_t row) {
        const Listed& listed = rows[static_cast<std::size_t>(index)];
        const std::vector<RWCString>& record = *listed.record;
        list_.setRowText(R_KEY, row, copyNo, record[0]);
        list_.setRowText(R_NAME, row, copyNo, record[1]);
        list_.setRowText(R_CUSTOMNO, row, copyNo, record[2]);
        // A short row gets only the key, the name and the customer number.
        if (!listed.full) {
            return;
        }
        const auto service = [&](int i) -> const RWCString& { return record[kLeadingColumns + i]; };
        for (int i = 0; i < kFirstSpec; ++i) {
            list_.setRowText(R_FIRST_SERVICE + i, row, copyNo, service(i));
        }
        // The three specification texts share one cell, which shows an X when at least one of them
        // is filled in.
        bool anySpec = false;
        for (int i = kFirstSpec; i < kFirstSpec + kSpecCount; ++i) {
            anySpec = anySpec || !service(i).isNull();
        }
        list_.setRowText(R_SPEC, row, copyNo, anySpec ? RWCString("X") : RWCString());
        for (int i = kFirstSpec + kSpecCount; i < kServiceCount; ++i) {
            // Continues after the shared cell: service 20 goes to 49 + 1 + 20 - 17 - 3 = 50 and
            // service 22 to 52, which is R_LAST.
            list_.setRowText(R_SPEC + 1 + i - kFirstSpec - kSpecCount, row, copyNo, service(i));
        }
    });
}
