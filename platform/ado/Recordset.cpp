/*
 * Keeps the rows of a query or table in memory with a position among them, and turns edits into
 * INSERT, UPDATE and DELETE statements. Opening builds a State with the columns and, except in the
 * table form, the rows; ensureRows reads the table form's rows on first need. An edit gathers
 * converted values in pending and marks them in changed; Update() sends them and then mirrors them
 * in the rows. A move stores an open edit, changes the position and then refills the bound record,
 * in that order. Fields and Field pass their calls on to the record set by column position.
 */
#include "platform/ado/Ado.h"
#include "platform/ado/AdoEngine.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/AdoInternal.h"
#include "platform/ado/SqlText.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

const char* const recordsetSource = "ADODB.Recordset";

// Folds A to Z and nothing else, whatever the locale: a CP1252 letter such as Å keeps its case, so
// ÅR and år are two names.
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = lowerAscii(c);
    }
    return out;
}

// Field names are found without regard to case, and without making a lower-case copy of the
// name asked for.
struct NameHash {
    using is_transparent = void;
    // Hashes the folded bytes, so that names NameEquals takes as equal land in the same bucket;
    // the two must fold in the same way.
    std::size_t operator()(std::string_view s) const noexcept {
        std::size_t h = 14695981039346656037u;
        for (char c : s) {
            h = (h ^ static_cast<unsigned char>(lowerAscii(c))) * 1099511628211u;
        }
        return h;
    }
};

struct NameEquals {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (lowerAscii(a[i]) != lowerAscii(b[i])) {
                return false;
            }
        }
        return true;
    }
};

// Only these integer types count as a position. A double, even a whole one, is not a position, and
// columnIndex then finds no field for it.
bool isPositional(const _variant_t& v) {
    return v.vt() == VT_I2 || v.vt() == VT_I4 || v.vt() == VT_I8;
}

// The name to use in SQL that writes. For a column read as "Name AS N", lookups go by N while the
// statement must say Name; without a base name the two are the same.
const RWCString& writeName(const ado::Column& c) {
    return c.baseName.isNull() ? c.name : c.baseName;
}

// A value as it is stored in a column of that type; raises when it does not fit.
_variant_t convertFor(const ado::Column& c, const _variant_t& v) {
    // NULL and empty both become NULL before the type is looked at, so no conversion below sees
    // them.
    if (v.isNull() || v.isEmpty()) {
        return _variant_t::null();
    }
    // Conversions raise _com_error by themselves; the catch below turns that into a message naming
    // the column, with the same error code.
    try {
        switch (c.type) {
        case adDouble:
        case adNumeric:
            return _variant_t(static_cast<double>(v));
        case adInteger:
        case adSmallInt:
            return _variant_t(static_cast<long>(v));
        case adBigInt:
            return _variant_t(static_cast<long long>(v));
        case adBoolean:
            return _variant_t(static_cast<bool>(v));
        // A column without a known type takes the value as it is.
        case adEmpty:
            return v;
        default:
            break;
        }
        _bstr_t text = static_cast<_bstr_t>(v);
        // A definedSize of 0 or less sets no limit. With 10, a text of 10 characters passes and
        // one of 11 raises; text is never cut on the way to the table.
        if (c.type == adVarWChar && c.definedSize > 0 &&
            text.length() > static_cast<std::size_t>(c.definedSize)) {
            adoRaise(DB_E_DATAOVERFLOW,
                     "Texten är för lång för kolumnen "_cp + c.name + " (högst "_cp +
                         std::to_string(c.definedSize) + " tecken).",
                     recordsetSource);
        }
        return _variant_t(text);
    } catch (const _com_error& e) {
        // The overflow raised above already names the column, so it passes through instead of
        // being wrapped in a second message.
        if (e.Error() == DB_E_DATAOVERFLOW) {
            throw;
        }
        adoRaise(e.Error(), "Värdet passar inte i kolumnen "_cp + c.name + ": " + RWCString(e.Description()),
                 recordsetSource);
    }
}

// The three character types are handled alike when a member is filled: whatever is neither
// adDouble nor adInteger is taken as a char buffer.
bool supportedBinding(std::uint16_t type) {
    return type == adVarChar || type == adChar || type == adVarWChar || type == adDouble || type == adInteger;
}

// A member of a bound record, its addresses found once when the record is bound.
struct BoundMember {
    // Counted from 0, unlike ulOrdinal: ordinal 3 is column 2 here.
    std::size_t column;
    std::uint16_t type;
    std::uint32_t size;
    void* value;
    std::uint32_t* status;
    std::uint32_t* length;
};

} // namespace

// What an open record set holds; it exists from a successful open until closeQuietly. While loaded
// is false, rows has its columns but no rows, so code that needs a row or a count must go through
// ensureRows first.
struct _Recordset::State {
    ado::RowSet rows;
    bool loaded = true;
    RWCString lazySql; // the table form reads its rows with this when they are first needed
    RWCString table;   // the one table rows are written to
    bool updatable = false;
    long pos = 0;         // -1: before the first row; rowCount(): after the last
    bool deleted = false; // the current row was deleted; pos is the row after it
    enum class Edit { none, editing, adding } edit = Edit::none;
    // One value per column while an edit is open, empty otherwise. A column not marked in changed
    // holds NULL here, which means "not set" and not "write NULL".
    std::vector<_variant_t> pending;
    std::vector<bool> changed;
    // Not owned. The members below point into this record, so it must stay alive and in place
    // while it is bound.
    CADORecordBinding* bound = nullptr;
    std::vector<BoundMember> members; // of the bound record
    std::unordered_map<std::string, std::size_t, NameHash, NameEquals> byName;
    bool keyKnown = false;
    // Positions in rows.columns; empty with keyKnown set means that rows are found by comparing
    // all their values.
    std::vector<std::size_t> key;

    long count() const { return static_cast<long>(rows.rowCount()); }

    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t find(std::string_view name) const {
        auto it = byName.find(name);
        // The full name is tried first. With no "PERSON.Name" in the index, the part after the
        // last dot, "Name", is looked up instead, whatever table the caller named.
        if (it == byName.end()) {
            // "TABLE.Column" where the engine did not name the table.
            std::size_t dot = name.rfind('.');
            if (dot != std::string_view::npos) {
                it = byName.find(name.substr(dot + 1));
            }
        }
        return it == byName.end() ? none : it->second;
    }

    void index() {
        byName.clear();
        // Runs from the last column to the first so that the first of several equal names wins:
        // for ID, Name, ID the entry "id" is written with 2 and then overwritten with 0.
        for (std::size_t i = rows.columnCount(); i-- > 0;) {
            const ado::Column& c = rows.columns[i];
            byName[lower(c.name.view())] = i;
            if (!c.table.isNull()) {
                byName[lower((c.table + "." + c.name).view())] = i;
            }
        }
    }
};

// The record set must be owned by a shared_ptr, because opening it and GetFields call
// shared_from_this.
std::shared_ptr<_Recordset> _Recordset::createObject() {
    adoRegisterErrorMessages();
    return std::make_shared<_Recordset>();
}

// Defined after State, since destroying what s_ owns needs the complete type.
_Recordset::_Recordset() = default;
_Recordset::~_Recordset() = default;

namespace {

// Kept out of line and marked cold so that checkOpen, which runs on nearly every call, stays a
// single comparison in the usual case.
[[noreturn, gnu::noinline, gnu::cold]] void raiseClosed() {
    adoRaise(adErrObjectClosed, "Postmängden är stängd."_cp, recordsetSource);
}

[[noreturn, gnu::noinline, gnu::cold]] void raiseNoField(const _variant_t& index) {
    RWCString what = isPositional(index) ? RWCString(std::to_string(static_cast<long long>(index)))
                                         : RWCString(static_cast<_bstr_t>(index));
    adoRaise(adErrItemNotFound, "Det finns inget fält '"_cp + what + "' i postmängden."_cp, "ADODB.Fields");
}

} // namespace

void _Recordset::checkOpen() const {
    if (state_ != adStateOpen) {
        raiseClosed();
    }
}

// The source must be text. Whether it is read as a statement or as a table name is decided from
// options in openText.
HRESULT _Recordset::Open(const _variant_t& source, const _ConnectionPtr& activeConnection,
                         CursorTypeEnum cursorType, LockTypeEnum lockType, long options) {
    if (source.vt() != VT_BSTR) {
        adoRaise(adErrInvalidArgument, "Källan ska vara en SQL-sats eller ett tabellnamn."_cp,
                 recordsetSource);
    }
    return openText(activeConnection, static_cast<_bstr_t>(source), nullptr, cursorType, lockType, options);
}

HRESULT _Recordset::Open(const _CommandPtr& source, CursorTypeEnum cursorType, LockTypeEnum lockType,
                         long options) {
    std::vector<ado::Param> params = ado::commandParams(*source);
    return openText(source->GetActiveConnection(), source->GetCommandText(), &params, cursorType, lockType,
                    options);
}

// The new State is built apart and put into s_ only when everything has succeeded, so an error on
// the way leaves the record set closed. The cursor and lock types given are kept even then.
HRESULT _Recordset::openText(const _ConnectionPtr& connection, const _bstr_t& text,
                             const std::vector<ado::Param>* params, CursorTypeEnum cursorType,
                             LockTypeEnum lockType, long options) {
    if (state_ == adStateOpen) {
        adoRaise(adErrObjectOpen, "Postmängden är redan öppen."_cp, recordsetSource);
    }
    if (!connection || connection->GetState() != adStateOpen) {
        adoRaise(adErrInvalidConnection, "Postmängden har ingen öppen anslutning."_cp, recordsetSource);
    }
    if (cursorType != adOpenUnspecified) {
        cursorType_ = cursorType;
    }
    if (lockType != adLockUnspecified) {
        lockType_ = lockType;
    }

    auto st = std::make_unique<State>();
    ado::Engine& engine = connection->engine();
    RWCString sql = ado::statementOf(text, options, recordsetSource);
    if (ado::wantsTable(options)) {
        // The condition is never true, so the engine returns the columns and no rows. Opening a
        // large table just to add to it therefore costs no reading.
        RWCString table = RWCString(text).strip(RWCString::both);
        // Only the columns now; the rows when they are first asked for.
        st->rows = std::move(engine.execute(sql + " WHERE 1 = 0", {}, true).rows);
        st->loaded = false;
        st->lazySql = sql;
        st->table = table;
    } else {
        ado::Result r = engine.execute(sql, params ? *params : std::vector<ado::Param>{}, true);
        if (!r.hasRows) {
            return S_OK; // a statement without rows leaves the record set closed
        }
        st->rows = std::move(r.rows);
        // Null when the statement does not read exactly one table; the set can then be read but
        // not changed.
        st->table = ado::singleTableOf(sql.view());
    }
    st->updatable = lockType_ != adLockReadOnly && !st->table.isNull();
    st->index();
    s_ = std::move(st);
    connection_ = connection;
    state_ = adStateOpen;
    connection->track(shared_from_this());
    return S_OK;
}

// Takes over rows that have already been fetched. No table name comes with them, so updatable
// stays false whatever lockType says.
void _Recordset::openResult(const _ConnectionPtr& connection, ado::RowSet&& rows, LockTypeEnum lockType) {
    auto st = std::make_unique<State>();
    st->rows = std::move(rows);
    st->index();
    s_ = std::move(st);
    lockType_ = lockType;
    cursorType_ = adOpenForwardOnly;
    connection_ = connection;
    state_ = adStateOpen;
    connection->track(shared_from_this());
}

HRESULT _Recordset::Close() {
    checkOpen();
    closeQuietly();
    return S_OK;
}

// An open edit is dropped here, not stored as a move would do.
void _Recordset::closeQuietly() noexcept {
    s_.reset();
    connection_.Release();
    state_ = adStateClosed;
}

// Reads the table form's rows once; for other sets it returns at once. The names are indexed again
// because the result brings its own columns, and loaded must be true before fillBound, which does
// nothing without it.
void _Recordset::ensureRows() {
    State& s = *s_;
    if (s.loaded) {
        return;
    }
    ado::Result r = connection_->engine().execute(s.lazySql, {}, true);
    s.rows = std::move(r.rows);
    s.index();
    s.loaded = true;
    s.pos = 0;
    s.deleted = false;
    fillBound();
}

// False between a delete and the next move, although pos may then point at a valid row.
bool _Recordset::hasCurrentRow() {
    ensureRows();
    const State& s = *s_;
    return !s.deleted && s.pos >= 0 && s.pos < s.count();
}

std::size_t _Recordset::currentRow() {
    if (!hasCurrentRow()) {
        adoRaise(adErrNoCurrentRecord, "Det finns ingen aktuell post.", recordsetSource);
    }
    return static_cast<std::size_t>(s_->pos);
}

long _Recordset::GetRecordCount() {
    checkOpen();
    ensureRows();
    return s_->count();
}

// After a delete neither EOF nor BOF holds until the next move. An empty set is at both, so a loop
// testing EOF before its first read runs zero times.
bool _Recordset::GetEOF() {
    checkOpen();
    ensureRows();
    return !s_->deleted && (s_->count() == 0 || s_->pos >= s_->count());
}

bool _Recordset::GetBOF() {
    checkOpen();
    ensureRows();
    return !s_->deleted && (s_->count() == 0 || s_->pos < 0);
}

// On an empty set pos 0 equals the count, so the set stands at EOF and BOF and fillBound leaves
// the record alone.
HRESULT _Recordset::MoveFirst() {
    checkOpen();
    // Comes before the position changes, because Update() writes to the current row. If storing
    // raises, the move does not happen.
    storePending();
    ensureRows();
    s_->pos = 0;
    s_->deleted = false;
    fillBound();
    return S_OK;
}

HRESULT _Recordset::MoveLast() {
    checkOpen();
    storePending();
    ensureRows();
    // The lower bound of 0 matters for an empty set, where count() - 1 would be -1.
    s_->pos = std::max(0L, s_->count() - 1);
    s_->deleted = false;
    fillBound();
    return S_OK;
}

HRESULT _Recordset::MoveNext() {
    checkOpen();
    storePending();
    ensureRows();
    State& s = *s_;
    // The row after the deleted one already sits at pos, so clearing the flag is the whole move;
    // adding 1 would skip a row. If the last row was deleted, pos equals the count and the set is
    // at EOF.
    if (s.deleted) {
        s.deleted = false;
    } else if (s.pos >= s.count()) {
        adoRaise(adErrNoCurrentRecord, "Postmängden står redan efter den sista posten (EOF)."_cp,
                 recordsetSource);
    } else {
        // From the last row this gives pos == count(), which is EOF and no error; only a further
        // MoveNext raises.
        ++s.pos;
    }
    fillBound();
    return S_OK;
}

HRESULT _Recordset::MovePrevious() {
    checkOpen();
    storePending();
    ensureRows();
    State& s = *s_;
    if (!s.deleted && (s.pos < 0 || s.count() == 0)) {
        adoRaise(adErrNoCurrentRecord, "Postmängden står redan före den första posten (BOF)."_cp,
                 recordsetSource);
    }
    // The same step serves three cases: from a row to the one before it, from EOF to the last row,
    // and from a deleted row to the one before it. With the first row deleted, pos goes from 0 to
    // -1, which is BOF.
    s.deleted = false;
    --s.pos;
    fillBound();
    return S_OK;
}

FieldsPtr _Recordset::GetFields() {
    checkOpen();
    return FieldsPtr(std::make_shared<Fields>(shared_from_this()));
}

// Works without reading the table form's rows, since the columns are known from opening.
std::size_t _Recordset::columnCount() const {
    checkOpen();
    return s_->rows.columnCount();
}

std::size_t _Recordset::columnIndex(const _variant_t& index) {
    checkOpen();
    const State& s = *s_;
    if (isPositional(index)) {
        long long i = static_cast<long long>(index);
        if (i >= 0 && i < static_cast<long long>(s.rows.columnCount())) {
            return static_cast<std::size_t>(i);
        }
    } else if (index.vt() == VT_BSTR) {
        // A number given as text is looked up as a name, not as a position: "0" finds only a
        // column called 0.
        if (std::size_t column = s.find(static_cast<_bstr_t>(index).view()); column != State::none) {
            return column;
        }
    }
    raiseNoField(index);
}

_bstr_t _Recordset::columnName(std::size_t column) const {
    checkOpen();
    return s_->rows.columns[column].name;
}

DataTypeEnum _Recordset::columnType(std::size_t column) const {
    checkOpen();
    return s_->rows.columns[column].type;
}

long _Recordset::columnSize(std::size_t column) const {
    checkOpen();
    return s_->rows.columns[column].definedSize;
}

_variant_t _Recordset::value(std::size_t column) {
    checkOpen();
    State& s = *s_;
    // While a row is being added each column reads from pending, NULL where nothing was set. While
    // a row is edited, only the changed columns do, and the others still show the stored row.
    if (s.edit == State::Edit::adding || (s.edit == State::Edit::editing && s.changed[column])) {
        return s.pending[column];
    }
    // A short way past currentRow() for the usual case. Otherwise currentRow() either reads the
    // rows and gives the position or raises for want of a current row.
    const bool onRow = s.loaded && !s.deleted && s.pos >= 0 && s.pos < s.count();
    return s.rows.value(onRow ? static_cast<std::size_t>(s.pos) : currentRow(), column);
}

const ado::Cell* _Recordset::storedTextCell(std::size_t column) {
    checkOpen();
    State& s = *s_;
    // During an edit the value may be in pending instead of the cell, so the caller gets nullptr
    // and has to use value().
    if (s.edit != State::Edit::none) {
        return nullptr;
    }
    const bool onRow = s.loaded && !s.deleted && s.pos >= 0 && s.pos < s.count();
    const ado::Cell& c = s.rows.cell(onRow ? static_cast<std::size_t>(s.pos) : currentRow(), column);
    return c.kind == ado::CellKind::text ? &c : nullptr;
}

// Gives a cell's text without making a variant. False means that the cell is not text or an edit
// is open. The view does not own its bytes, so use it before the rows change or the set closes.
bool _Recordset::storedText(std::size_t column, std::string_view& text) {
    const ado::Cell* c = storedTextCell(column);
    if (!c) {
        return false;
    }
    text = s_->rows.text(*c);
    return true;
}

// True when the cell is marked lossy or its text has a NUL inside, where a reader of
// NUL-terminated text would stop early.
bool _Recordset::textArrivesChanged(std::size_t column) {
    const ado::Cell* c = storedTextCell(column);
    return c && (c->lossy || std::memchr(c->text, '\0', c->length) != nullptr);
}

void _Recordset::putValue(std::size_t column, const _variant_t& v) {
    checkOpen();
    checkUpdatable();
    State& s = *s_;
    // The first value put opens an edit of the current row, and later ones join it. After AddNew
    // the edit is already open, so the values go to the new row.
    if (s.edit == State::Edit::none) {
        beginEdit(false);
    }
    // Converted at once, so a value that does not fit raises here and not in Update(). The column
    // is marked only afterwards, and a failed value leaves its earlier pending state untouched.
    s.pending[column] = convertFor(s.rows.columns[column], v);
    s.changed[column] = true;
}

_variant_t _Recordset::GetCollect(const _variant_t& index) {
    return value(columnIndex(index));
}

void _Recordset::PutCollect(const _variant_t& index, const _variant_t& v) {
    putValue(columnIndex(index), v);
}

bool _Recordset::Supports(CursorOptionEnum option) {
    checkOpen();
    int mask = adHoldRecords | adMovePrevious;
    if (s_->updatable) {
        mask |= adAddNew | adUpdate | adDelete;
    }
    // Every requested bit has to be there: asking for adAddNew | adDelete on a read-only set gives
    // false.
    return (option & mask) == option;
}

void _Recordset::checkUpdatable() {
    if (!s_->updatable) {
        adoRaise(adErrFeatureNotAvailable,
                 "Postmängden kan inte ändras: den är skrivskyddad eller läser fler än en tabell."_cp,
                 recordsetSource);
    }
}

// Adding does not ask for the rows, so a table can be appended to without being read. An earlier
// edit must be stored first, because pending and changed are reset below.
void _Recordset::beginEdit(bool adding) {
    State& s = *s_;
    if (adding) {
        storePending();
        s.edit = State::Edit::adding;
    } else {
        // Called for its check: it reads the rows if needed and raises when there is no row to
        // edit, before the edit state is set.
        currentRow();
        s.edit = State::Edit::editing;
    }
    s.pending.assign(s.rows.columnCount(), _variant_t::null());
    s.changed.assign(s.rows.columnCount(), false);
}

HRESULT _Recordset::AddNew() {
    checkOpen();
    checkUpdatable();
    beginEdit(true);
    return S_OK;
}

// Only the pending values go; the position and the bound record's members stay as they are.
// Harmless when no edit is open.
HRESULT _Recordset::CancelUpdate() {
    checkOpen();
    s_->edit = State::Edit::none;
    s_->pending.clear();
    s_->changed.clear();
    return S_OK;
}

void _Recordset::storePending() {
    if (s_->edit != State::Edit::none) {
        Update();
    }
}

// Finds the primary key's positions among the columns read, and keeps the answer for the later
// calls. With the key (A, B) and the columns B, C, A the result is 2, 0.
std::vector<std::size_t> _Recordset::keyColumns() {
    State& s = *s_;
    if (s.keyKnown) {
        return s.key;
    }
    s.keyKnown = true;
    for (const RWCString& k : connection_->engine().primaryKeyOf(s.table)) {
        std::string want = lower(k.view());
        auto it = std::find_if(s.rows.columns.begin(), s.rows.columns.end(),
                               [&](const ado::Column& c) { return lower(writeName(c).view()) == want; });
        // Part of a key could match several rows, so one missing column gives up the whole key.
        if (it == s.rows.columns.end()) {
            s.key.clear(); // the key is not among the columns read: find rows by their values
            return s.key;
        }
        s.key.push_back(static_cast<std::size_t>(it - s.rows.columns.begin()));
    }
    return s.key;
}

// Builds the WHERE clause that finds a row in the table again and appends its values to params.
// Markers are matched by order, so the caller must have added the values for its earlier markers
// already.
RWCString _Recordset::criteria(std::size_t row, std::vector<ado::Param>& params) {
    State& s = *s_;
    ado::Engine& engine = connection_->engine();
    std::vector<std::size_t> columns = keyColumns();
    bool byKey = !columns.empty();
    if (!byKey) {
        for (std::size_t c = 0; c < s.rows.columnCount(); ++c) {
            columns.push_back(c);
        }
    }
    RWCString where;
    for (std::size_t c : columns) {
        // Compares with the values as they were read, not the pending ones, so an edit that
        // changes the key still finds its row. The comparison is null-safe because a plain = is
        // not true for two NULLs.
        const ado::Column& col = s.rows.columns[c];
        where += (where.isNull() ? "" : " AND ") + ado::quoteIdentifier(writeName(col).view()) + " " +
                 engine.nullSafeEquals() + " ?";
        params.push_back(ado::Param{s.rows.value(row, c), ado::bindingTypeOf(col.type)});
    }
    if (byKey) {
        return " WHERE " + where;
    }
    // Without a key the first row of equal values stands for the row read.
    RWCString locator = engine.rowLocator();
    // The inner SELECT picks one row, so a delete or update of one of two identical rows leaves
    // the other alone.
    return " WHERE " + locator + " IN (SELECT " + locator + " FROM " + s.table + " WHERE " + where +
           " LIMIT 1)";
}

// Sends the open edit as one statement and then repeats it in the rows held here. Without an open
// edit it does nothing. When it raises, the edit stays open, and the next move tries to store it
// again unless CancelUpdate is called.
HRESULT _Recordset::Update() {
    checkOpen();
    State& s = *s_;
    if (s.edit == State::Edit::none) {
        return S_OK;
    }
    ado::Engine& engine = connection_->engine();
    std::vector<ado::Param> params;
    RWCString names, marks;
    for (std::size_t c = 0; c < s.rows.columnCount(); ++c) {
        // Unmarked columns are left out of the statement: an INSERT gives them the table's default
        // and an UPDATE does not touch them.
        if (!s.changed[c]) {
            continue;
        }
        const ado::Column& col = s.rows.columns[c];
        RWCString name = ado::quoteIdentifier(writeName(col).view());
        if (s.edit == State::Edit::adding) {
            names += (names.isNull() ? "" : ", ") + name;
            marks += marks.isNull() ? "?" : ", ?";
        } else {
            names += (names.isNull() ? "" : ", ") + name + " = ?";
        }
        params.push_back(ado::Param{s.pending[c], ado::bindingTypeOf(col.type)});
    }
    if (s.edit == State::Edit::adding) {
        // With no value set there is no column list to write, so the row is made of defaults
        // alone.
        RWCString sql = names.isNull() ? "INSERT INTO " + s.table + " DEFAULT VALUES"
                                       : "INSERT INTO " + s.table + " (" + names + ") VALUES (" + marks + ")";
        engine.execute(sql, params, false);
        // Rows not read yet will include the new one when they are, so it is added here only when
        // they are already held. It goes last and becomes the current row.
        if (s.loaded) {
            std::size_t r = s.rows.addRow();
            for (std::size_t c = 0; c < s.rows.columnCount(); ++c) {
                s.rows.setValue(r, c, s.pending[c]);
            }
            s.pos = static_cast<long>(r);
            s.deleted = false;
        }
    } else if (!names.isNull()) {
        std::size_t row = currentRow();
        // The SET values are in params already and criteria adds the WHERE values after them: for
        // SET A = ?, B = ? WHERE ID = ? the order is A, B, ID.
        RWCString sql = "UPDATE " + s.table + " SET " + names + criteria(row, params);
        // No row matched the values read, so the row is no longer as this record set knows it. The
        // rows held here are changed only after this test.
        if (engine.execute(sql, params, false).affected == 0) {
            adoRaise(DB_E_ROWCHANGED,
                     "Raden kunde inte sparas: den har ändrats eller tagits bort av någon annan sedan den "_cp
                     "lästes."_cp,
                     recordsetSource);
        }
        for (std::size_t c = 0; c < s.rows.columnCount(); ++c) {
            if (s.changed[c]) {
                s.rows.setValue(row, c, s.pending[c]);
            }
        }
    }
    s.edit = State::Edit::none;
    s.pending.clear();
    s.changed.clear();
    return S_OK;
}

HRESULT _Recordset::Delete(AffectEnum affect) {
    checkOpen();
    checkUpdatable();
    if (affect != adAffectCurrent) {
        adoRaise(adErrFeatureNotAvailable, "Bara den aktuella posten kan tas bort.", recordsetSource);
    }
    // An edit of the row would have no row left to go to, so it is dropped rather than stored. A
    // row being added is dropped too, and the delete then applies to the row that was current
    // before it.
    CancelUpdate();
    State& s = *s_;
    std::size_t row = currentRow();
    std::vector<ado::Param> params;
    RWCString sql = "DELETE FROM " + s.table + criteria(row, params);
    if (connection_->engine().execute(sql, params, false).affected == 0) {
        adoRaise(DB_E_ROWCHANGED,
                 "Raden kunde inte tas bort: den har redan ändrats eller tagits bort av någon annan."_cp,
                 recordsetSource);
    }
    // The following rows move up by one: after deleting position 2 of 5, pos 2 holds what was at
    // 3. The flag keeps that row from passing for the current one until a move.
    s.rows.eraseRow(row);
    s.deleted = true;
    return S_OK;
}

// ---- record binding ----

HRESULT _Recordset::BindToRecordset(CADORecordBinding* record) {
    checkOpen();
    if (!record) {
        _com_issue_error(E_POINTER);
    }
    const std::size_t columns = s_->rows.columnCount();
    // The whole table is checked before anything is changed, so an invalid entry raises and leaves
    // the earlier binding in force.
    for (const ADO_BINDING_ENTRY* e = record->GetADOBindingEntries(); e && e->ulOrdinal != 0; ++e) {
        if (e->ulOrdinal > columns) {
            adoRaise(adErrInvalidArgument,
                     RWCString("Posten binder kolumn ") + std::to_string(e->ulOrdinal) +
                         " men postmängden har "_cp + std::to_string(columns) + " kolumner.",
                     recordsetSource);
        }
        if (!supportedBinding(e->wDataType) || !e->value || !e->status || e->ulSize == 0) {
            adoRaise(adErrInvalidArgument,
                     RWCString("Bindningen av kolumn ") + std::to_string(e->ulOrdinal) + " är ogiltig."_cp,
                     recordsetSource);
        }
    }
    State& s = *s_;
    s.bound = record;
    s.members.clear();
    for (const ADO_BINDING_ENTRY* e = record->GetADOBindingEntries(); e && e->ulOrdinal != 0; ++e) {
        // The accessors are called once here, so filling a row needs no calls through the entries.
        s.members.push_back({e->ulOrdinal - 1, e->wDataType, e->ulSize, e->value(*record),
                             static_cast<std::uint32_t*>(e->status(*record)),
                             e->length ? static_cast<std::uint32_t*>(e->length(*record)) : nullptr});
    }
    // For a table whose rows are not read yet this fills nothing; ensureRows fills the record when
    // it reads them.
    fillBound();
    return S_OK;
}

namespace {

// One member from a cell, in every case the common two below leave.
[[gnu::noinline]] void fillMember(const BoundMember& m, const ado::Cell& cell, const ado::RowSet& rows,
                                  std::size_t row) {
    std::uint32_t* status = m.status;
    *status = adFldOK;
    if (m.type == adDouble || m.type == adInteger) {
        // Both number types pass through a double, which holds every 32-bit integer exactly. It
        // stays 0.0 for NULL and for text that is not a number, which clears the member.
        double d = 0.0;
        if (cell.kind == ado::CellKind::null) {
            *status = adFldNull;
        } else if (cell.kind == ado::CellKind::real) {
            d = cell.d;
        } else if (cell.kind == ado::CellKind::integer) {
            d = static_cast<double>(cell.i);
        } else {
            try {
                d = static_cast<double>(rows.value(row, m.column));
            } catch (const _com_error&) {
                *status = adFldCantConvertValue;
            }
        }
        if (m.type == adDouble) {
            *static_cast<double*>(m.value) = d;
        } else {
            std::int32_t i = 0;
            // Skipped for NULL and for failed conversions, so their status is kept and the member
            // becomes 0.
            if (*status == adFldOK) {
                try {
                    i = static_cast<std::int32_t>(static_cast<long>(_variant_t(d)));
                } catch (const _com_error&) {
                    *status = adFldDataOverflow;
                }
            }
            *static_cast<std::int32_t*>(m.value) = i;
        }
        return;
    }
    char* buffer = static_cast<char*>(m.value);
    if (cell.kind == ado::CellKind::null) {
        std::memset(buffer, 0, m.size);
        *status = adFldNull;
        return;
    }
    std::string_view text;
    _bstr_t formatted;
    if (cell.kind == ado::CellKind::text) {
        text = rows.text(cell);
    } else {
        // Held in a variable declared outside this branch because text only points into it and is
        // used further down.
        formatted = static_cast<_bstr_t>(rows.value(row, m.column));
        text = formatted.view();
    }
    // The text cut to the member and the rest of the member cleared.
    std::size_t n = std::min<std::size_t>(text.size(), m.size - 1);
    // An empty view may have a null data pointer, which memcpy does not allow even for 0 bytes.
    if (n > 0) {
        std::memcpy(buffer, text.data(), n);
    }
    // n is at most m.size - 1, so at least one byte is cleared and the text always ends in a NUL.
    std::memset(buffer + n, 0, m.size - n);
    if (n < text.size()) {
        *status = adFldTruncated;
    }
    if (m.length) {
        *m.length = static_cast<std::uint32_t>(n);
    }
}

} // namespace

void _Recordset::fillBound() {
    State& s = *s_;
    // During an edit the members may hold values the caller is about to write, so they are not
    // overwritten. Without a current row, as at EOF, the record keeps the last row's values.
    if (!s.bound || !s.loaded || s.edit != State::Edit::none || s.deleted || s.pos < 0 ||
        s.pos >= s.count()) {
        return;
    }
    const auto row = static_cast<std::size_t>(s.pos);
    // Relies on the cells of a row lying side by side in column order, so that one address serves
    // each member.
    const ado::Cell* cells = &s.rows.cell(row, 0);
    for (const BoundMember& m : s.members) {
        const ado::Cell& cell = cells[m.column];
        // The common cases here, a number into a number and a text into a text; the rest apart.
        if (m.type == adDouble && cell.kind == ado::CellKind::real) {
            *static_cast<double*>(m.value) = cell.d;
            *m.status = adFldOK;
        } else if (m.type != adDouble && m.type != adInteger && cell.kind == ado::CellKind::text) {
            char* buffer = static_cast<char*>(m.value);
            // One byte is kept for the NUL: a char[5] member given "ABCDEFG" gets "ABCD", a NUL
            // and the status adFldTruncated, while "ABCD" fits with adFldOK.
            const std::size_t n = std::min<std::size_t>(cell.length, m.size - 1);
            std::memcpy(buffer, cell.text, n);
            std::memset(buffer + n, 0, m.size - n);
            *m.status = n < cell.length ? adFldTruncated : adFldOK;
            if (m.length) {
                *m.length = static_cast<std::uint32_t>(n);
            }
        } else {
            fillMember(m, cell, s.rows, row);
        }
    }
}

namespace {

// The value a bound member stands for when written: NULL for the status adFldNull.
_variant_t memberValue(const ADO_BINDING_ENTRY& e, CADORecordBinding& rec, std::uint32_t status) {
    if (status == adFldNull) {
        return _variant_t::null();
    }
    void* v = e.value(rec);
    switch (e.wDataType) {
    case adDouble:
        return _variant_t(*static_cast<double*>(v));
    case adInteger:
        return _variant_t(static_cast<long>(*static_cast<std::int32_t*>(v)));
    default: {
        const char* text = static_cast<const char*>(v);
        // The scan stops at ulSize - 1 bytes, so a member filled to the brim without a NUL is not
        // read past its end.
        return _variant_t(_bstr_t(std::string_view(text, strnlen(text, e.ulSize - 1))));
    }
    }
}

} // namespace

HRESULT _Recordset::AddNew(CADORecordBinding* record) {
    checkOpen();
    checkUpdatable();
    if (!record) {
        _com_issue_error(E_POINTER);
    }
    // After the null check, because this stores any earlier edit. The new row itself goes to the
    // table with Update() or the next move.
    beginEdit(true);
    takeBoundValues(record);
    return S_OK;
}

HRESULT _Recordset::Update(CADORecordBinding* record) {
    checkOpen();
    checkUpdatable();
    if (!record) {
        _com_issue_error(E_POINTER);
    }
    // An open edit is continued, not replaced: after AddNew() the record's values fill the new
    // row, and columns put one by one stay unless an entry writes them as well.
    if (s_->edit == State::Edit::none) {
        beginEdit(false);
    }
    takeBoundValues(record);
    return S_OK;
}

void _Recordset::takeBoundValues(CADORecordBinding* record) {
    State& s = *s_;
    for (const ADO_BINDING_ENTRY* e = record->GetADOBindingEntries(); e->ulOrdinal != 0; ++e) {
        if (!e->fModify) {
            continue;
        }
        auto* status = static_cast<std::uint32_t*>(e->status(*record));
        // Leaves the column unmarked, so a new row gets the table's default and an edited row
        // keeps its value.
        if (*status == adFldDefault) {
            continue;
        }
        const std::size_t col = e->ulOrdinal - 1;
        try {
            // The ordinal gives the column in pending, and the value is converted to that column's
            // type, which may differ from the member's.
            s.pending[col] = convertFor(s.rows.columns[col], memberValue(*e, *record, *status));
        } catch (const _com_error& err) {
            *status = err.Error() == DB_E_DATAOVERFLOW ? adFldDataOverflow : adFldCantConvertValue;
            // One value that does not fit drops the whole edit, including values set before this
            // call, so no half-filled row can be stored later. The entry's status tells the caller
            // which member it was.
            CancelUpdate();
            throw;
        }
        s.changed[col] = true;
        *status = adFldOK;
    }
}

// ---- fields ----

long Fields::GetCount() const {
    return static_cast<long>(recordset_->columnCount());
}

// The name is looked up once, here, and the Field keeps the position. An unknown name raises now
// and not when the value is read.
FieldPtr Fields::GetItem(const _variant_t& index) const {
    return FieldPtr(std::make_shared<Field>(recordset_, recordset_->columnIndex(index)));
}

_bstr_t Field::GetName() const {
    return recordset_->columnName(column_);
}

DataTypeEnum Field::GetType() const {
    return recordset_->columnType(column_);
}

long Field::GetDefinedSize() const {
    return recordset_->columnSize(column_);
}

// Reads from the row that is current at the time of the call, so one Field can be kept through a
// loop of moves.
_variant_t Field::GetValue() const {
    return recordset_->value(column_);
}

// Opens an edit like PutCollect; nothing reaches the table until Update() or a move.
void Field::PutValue(const _variant_t& value) {
    recordset_->putValue(column_, value);
}
