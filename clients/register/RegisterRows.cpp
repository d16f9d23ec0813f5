/*
 * Loads a register tab: builds its statement, runs it on the loader's own ADO connection and keeps
 * the result for the grid to ask for row by row. CRegisterRows holds the fetched set and a list of
 * indices into it, so filtering copies no cells; a public row number, counted from 1, goes through
 * that list to a fetched row. Each load empties the rows before anything can fail and fills them
 * only after the query has succeeded. Settings read ahead serve one load, matched by tab number
 * and dialect. COM errors from connecting or querying end in a message box.
 */
#include "clients/register/RegisterRows.h"

#include "core/NumberText.h"
#include "core/PersonalNo.h"
#include "db/CMyADODataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "reports/CRvForm.h"

#include <cmath>
#include <limits>

namespace {

constexpr const char* kReadingText = "Läser in klienter från databasen. Var god dröj..."_cp;

// Whole numbers lose their decimals: 3.0 becomes "3", while 2.5 goes to doubleToString. The finite
// and range tests come before the cast, because converting a double that does not fit an int is
// undefined.
RWCString numberText(double value) {
    if (std::isfinite(value) && value == std::trunc(value) &&
        std::fabs(value) <= std::numeric_limits<int>::max()) {
        return intToString(static_cast<int>(value));
    }
    return doubleToString(value, 1);
}

} // namespace

// The key index must go together with the rows: findKey fills it only when it is empty, so a
// leftover index would answer with row numbers of the previous load. The columns and the filter
// may stay, as take overwrites them.
void CRegisterRows::clear() {
    fetched_ = ado::RowSet();
    kept_.clear();
    rowOfKey_.clear();
}

// Reads one fetched cell as text. A column of -1 or past the result gives the default value, which
// counts as NULL with empty text, so callers need no range check for columns. The fetched row is
// not checked and must come from the result. Booleans become "1" or "0", so they read like the
// integer flags.
CCellValue CRegisterRows::value(std::size_t fetched, int column) const {
    CCellValue v;
    if (column < 0 || static_cast<std::size_t>(column) >= fetched_.columnCount()) {
        return v;
    }
    const ado::Cell& c = fetched_.cell(fetched, static_cast<std::size_t>(column));
    v.isNull = c.kind == ado::CellKind::null;
    switch (c.kind) {
    case ado::CellKind::null:
        break;
    case ado::CellKind::integer:
        v.text = RWCString(std::to_string(c.i));
        break;
    case ado::CellKind::real:
        v.text = numberText(c.d);
        break;
    case ado::CellKind::boolean:
        v.text = c.i != 0 ? "1" : "0";
        break;
    case ado::CellKind::text:
        v.text = RWCString(fetched_.text(c));
        break;
    }
    return v;
}

// A pair without a second column passes an empty value, which formatCell shows as the first value
// alone.
CRegisterCell CRegisterRows::cell(std::size_t fetched, const CRegisterStatement::Column& column) const {
    if (column.format == CCellFormat::Empty || column.first < 0) {
        return {};
    }
    const CCellValue first = value(fetched, column.first);
    return formatCell(column.format, first, column.second < 0 ? CCellValue{} : value(fetched, column.second));
}

bool CRegisterRows::isArchived(std::size_t fetched) const {
    return stringToInt(value(fetched, CRegisterStatement::kArchivedColumn).text) == 1;
}

bool CRegisterRows::keeps(std::size_t fetched) const {
    const int period = filter_.declarationPeriod;
    if (filter_.tabNumber == 2 && period != 0) {
        // With a declaration period chosen, the second tab lists the legal persons of that period.
        const RWCString key = value(fetched, CRegisterStatement::kKeyColumn).text;
        if (isPersonalNo(key) || isOrgNoGroup1(key) || isOrgNoGroup3(key)) {
            return false;
        }
    }
    // Stays true for a tab without a ClosingDay column, which therefore drops nobody by date.
    bool inPeriod = true;
    if (period != 0) {
        for (const CRegisterStatement::Column& column : columns_) {
            if (column.format == CCellFormat::ClosingDay) {
                // The test uses the formatted cell and not the raw value, so a whole fiscal year
                // is already cut down to its eight-digit end date.
                inPeriod = isInDeclarationPeriod(period, cell(fetched, column).text);
            }
        }
    }
    if (!filter_.keepsArchived && isArchived(fetched)) {
        return false;
    }
    return inPeriod;
}

// The columns and the filter must be stored before the loop, since keeps reads both. The result is
// moved in, and the kept indices point into it, in the order the statement returned.
void CRegisterRows::take(ado::RowSet rows, const CRegisterStatement& statement, const Filter& filter) {
    clear();
    fetched_ = std::move(rows);
    columns_ = statement.columns;
    filter_ = filter;
    const std::size_t count = fetched_.rowCount();
    kept_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (keeps(i)) {
            kept_.push_back(static_cast<std::uint32_t>(i));
        }
    }
}

RWCString CRegisterRows::key(int row) const {
    // Rows count from 1 and kept_ from 0, so row 1 is kept_[0]; this test also stops 0, which
    // findKey returns for an unknown key.
    if (row < 1 || row > rowCount()) {
        return RWCString();
    }
    return value(kept_[static_cast<std::size_t>(row - 1)], CRegisterStatement::kKeyColumn).text;
}

CRegisterRow CRegisterRows::row(int row) const {
    CRegisterRow shown;
    if (row < 1 || row > rowCount()) {
        return shown;
    }
    const std::size_t fetched = kept_[static_cast<std::size_t>(row - 1)];
    shown.cells[0].text = value(fetched, CRegisterStatement::kKeyColumn).text;
    for (std::size_t k = 0; k < columns_.size(); ++k) {
        // Cell 0 holds the key, so column k lands in cell k + 1; CTabSettings::kColumns must stay
        // below CRegisterRow::kCells.
        shown.cells[k + 1] = cell(fetched, columns_[k]);
    }
    // An archived client that the tab keeps is grey in every cell, whatever colour a cell has.
    shown.archived = isArchived(fetched);
    if (shown.archived) {
        for (CRegisterCell& c : shown.cells) {
            c.textColour = kRegisterArchivedGrey;
        }
    }
    return shown;
}

int CRegisterRows::findKey(const RWCString& key) const {
    if (rowOfKey_.empty()) {
        // Walking backwards lets the first of several equal keys win: with a key in rows 3 and 7,
        // 7 is stored first and then overwritten by 3. The index is built on the first search
        // after a load.
        for (int row = rowCount(); row >= 1; --row) {
            rowOfKey_[this->key(row)] = row;
        }
    }
    const auto it = rowOfKey_.find(key);
    return it == rowOfKey_.end() ? 0 : it->second;
}

// The pointer is kept but not owned: the destructor closes only the loader's connection, and the
// database object must outlive the loader.
CRegisterLoader::CRegisterLoader(CMyADODataBase* database) : database_(database) {}

CRegisterLoader::~CRegisterLoader() {
    closeConnection();
}

bool CRegisterLoader::hasOpenConnection() const {
    return connection_ && connection_->GetState() == adStateOpen;
}

void CRegisterLoader::closeConnection() {
    if (hasOpenConnection()) {
        try {
            connection_->Close();
        } catch (const _com_error&) {
            // A connection that cannot even close is released all the same.
        }
    }
    connection_ = _ConnectionPtr();
}

// Kind 1 and a missing database both give SQLite; every other kind gives PostgreSQL.
SqlDialect CRegisterLoader::dialect() const {
    return database_ && database_->databaseKind() != 1 ? SqlDialect::PostgreSQL : SqlDialect::SQLite;
}

// Notes the tab and dialect along with the settings, so that loadRows can tell whether they fit
// its own load.
void CRegisterLoader::readTabSettings(int tabNumber, SqlDialect dialect) {
    settings_ = tabSettingsFromRow(readTabRow(database_, tabNumber), dialect);
    unusedSettingsTab_ = tabNumber;
    unusedSettingsDialect_ = dialect;
}

const CTabSettings& CRegisterLoader::loadTabSettings(int tabNumber) {
    readTabSettings(tabNumber, dialect());
    return settings_;
}

void CRegisterLoader::loadRows(int tabNumber) {
    rows_.clear();
    // The database kind is read once for the load: each reading of it reads the settings.
    const SqlDialect sql = dialect();
    // 0 marks that no unused settings are held, so a request for tab 0 must not match that mark
    // and reads afresh. A changed dialect also forces a new reading.
    if (unusedSettingsTab_ != tabNumber || tabNumber == 0 || unusedSettingsDialect_ != sql) {
        readTabSettings(tabNumber, sql);
    }
    // The settings are now used up; a second load of the same tab reads its row again and picks up
    // changes.
    unusedSettingsTab_ = 0;
    statement_ = buildRegisterStatement(settings_, sql);
    if (!database_ || !statement_.runs()) {
        return;
    }
    CRegisterRows::Filter filter;
    filter.tabNumber = tabNumber;
    // The caption decides this, not the tab number, so it must equal kBasicTabCaption for archived
    // clients to stay.
    filter.keepsArchived = getTabText(tabNumber) == kBasicTabCaption;
    filter.declarationPeriod = settings_.declarationPeriod;

    closeConnection();
    try {
        connection_.CreateInstance("ADODB.Connection");
        connection_->PutMode(adModeShareDenyNone);
        connection_->PutConnectionTimeout(CMyADODataBase::connectionTimeout);
        connection_->Open(database_->getConnectionString(RWCString()), "", "", adConnectUnspecified);
    } catch (const _com_error& e) {
        // The database object's box, which keeps the server's password out of what it shows.
        database_->showComError(e, "loadRows");
        closeConnection();
        return;
    }
    database_->reportStatusText(kReadingText);
    try {
        std::vector<ado::Param> params;
        params.reserve(statement_.values.size());
        // The values go in the order in which the statement's question marks stand, as they are
        // bound by position.
        for (const _variant_t& v : statement_.values) {
            params.push_back(ado::Param{v, adEmpty});
        }
        ado::Result result = connection_->engine().execute(statement_.text, params, true);
        // On success the connection is left open until the next load or the destructor.
        rows_.take(std::move(result.rows), statement_, filter);
    } catch (const _com_error& e) {
        services().messageBox(RWCString(e.Source()) + RWCString(e.Description()), kBoxCaption, MB_OK);
        closeConnection();
    }
    // Reached after success and after a reported query error alike, so the reading message does
    // not stay behind.
    database_->reportStatusText(RWCString());
}
