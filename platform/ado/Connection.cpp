/*
 * Opens and closes database connections, runs statements on them and keeps nested transactions and
 * command parameters. Open picks the file or server engine from the connection string, and from
 * then until Close the presence of engine_ is what makes a connection open. Statement texts pass
 * through statementOf and then runStatement, which executes them and wraps the rows in a record
 * set, whether they come from a connection or a command. Objects must be held by shared pointers,
 * since connections and commands hand out pointers to themselves.
 */
#include "platform/ado/Ado.h"
#include "platform/ado/AdoEngine.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/AdoInternal.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/SqlText.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <string>

namespace {

const char* const connectionSource = "ADODB.Connection";
const char* const commandSource = "ADODB.Command";

bool iequals(std::string_view a, std::string_view b) {
    return comProgIdEquals(a, b);
}

bool isPositional(const _variant_t& v) {
    return v.vt() == VT_I2 || v.vt() == VT_I4 || v.vt() == VT_I8;
}

[[noreturn]] void notFound(const _variant_t& index, const char* source) {
    RWCString what = isPositional(index) ? RWCString(std::to_string(static_cast<long long>(index)))
                                         : RWCString(static_cast<_bstr_t>(index));
    adoRaise(adErrItemNotFound, "Det finns inget objekt '" + what + "' i samlingen.", source);
}

} // namespace

namespace ado {

// adCmdUnspecified is -1 and has every bit set, so without the first test an unspecified option
// would be taken for a table name.
bool wantsTable(long options) {
    return options != adCmdUnspecified && (options & (adCmdTable | adCmdTableDirect)) != 0;
}

// Both unspecified values are -1 and would otherwise match the 0x80 bit. 0x81, a text command
// without records, gives true.
bool wantsNoRecords(long options) {
    return options != adCmdUnspecified && options != adOptionUnspecified &&
           (options & adExecuteNoRecords) != 0;
}

// With adCmdTable, " kund " becomes "SELECT * FROM kund". The name is not quoted, so it has to be
// a plain identifier. A text that is not a table name is returned unchanged once it proves to be a
// single statement.
RWCString statementOf(const _bstr_t& text, long options, const char* source) {
    RWCString sql = text;
    if (wantsTable(options)) {
        sql = sql.strip(RWCString::both);
        if (!ado::isPlainIdentifier(sql.view())) {
            adoRaise(adErrInvalidArgument, "Tabellnamnet '" + sql + "' är ogiltigt."_cp, source);
        }
        return "SELECT * FROM " + sql;
    }
    if (!ado::isSingleStatement(sql.view())) {
        adoRaise(DB_E_ERRORSINCOMMAND, "SQL-texten innehåller mer än en sats; bara en sats i taget körs."_cp,
                 source);
    }
    return sql;
}

// All text types are bound alike; numbers, booleans and adEmpty keep their own type.
DataTypeEnum bindingTypeOf(DataTypeEnum t) {
    switch (t) {
    case adChar:
    case adVarChar:
    case adLongVarChar:
    case adVarWChar:
    case adLongVarWChar:
        return adVarWChar;
    default:
        return t;
    }
}

// Values are taken in the order the parameters were appended. Their names play no part, so that
// order must match the markers in the statement.
std::vector<Param> commandParams(_Command& cmd) {
    std::vector<Param> params;
    for (const _ParameterPtr& p : cmd.parameterList()) {
        params.push_back(Param{p->GetValue(), bindingTypeOf(p->GetType())});
    }
    return params;
}

} // namespace ado

namespace {

// The common end of all executions. With adExecuteNoRecords the engine is told not to deliver rows
// and the caller gets a null record set, so its result must not be used.
_RecordsetPtr runStatement(const _ConnectionPtr& connection, const RWCString& sql,
                           const std::vector<ado::Param>& params, _variant_t* recordsAffected, long options) {
    ado::Result r = connection->engine().execute(sql, params, !ado::wantsNoRecords(options));
    // Set before the early return, so the count also reaches callers who want no records.
    if (recordsAffected) {
        *recordsAffected = _variant_t(r.affected);
    }
    if (ado::wantsNoRecords(options)) {
        return _RecordsetPtr();
    }
    _RecordsetPtr rs(_Recordset::createObject());
    // A statement without a result, such as an UPDATE, still returns a record set object, but one
    // on which openResult has not been called.
    if (r.hasRows) {
        rs->openResult(connection, std::move(r.rows), adLockReadOnly);
    }
    return rs;
}

} // namespace

// Positions out of range, unknown names and variants of other types all end in notFound, so the
// result is never null.
PropertyPtr Properties::GetItem(const _variant_t& index) const {
    if (isPositional(index)) {
        long long i = static_cast<long long>(index);
        if (i >= 0 && i < static_cast<long long>(items_.size())) {
            return items_[static_cast<std::size_t>(i)];
        }
    } else if (index.vt() == VT_BSTR) {
        _bstr_t name = static_cast<_bstr_t>(index);
        for (const PropertyPtr& p : items_) {
            if (iequals(p->GetName().view(), name.view())) {
                return p;
            }
        }
    }
    notFound(index, "ADODB.Properties");
}

std::shared_ptr<_Connection> _Connection::createObject() {
    adoRegisterErrorMessages();
    return std::make_shared<_Connection>();
}

_Connection::_Connection() = default;

_Connection::~_Connection() {
    if (engine_) {
        // Close may raise, for instance from the rollback, and an exception leaving a destructor
        // would end the program.
        try {
            Close();
        } catch (const _com_error&) {
            // Nothing more can be done for a connection that is going away.
        }
    }
}

// The mode is handed to the engine only by Open, so a later change would have no effect.
void _Connection::PutMode(ConnectModeEnum mode) {
    if (engine_) {
        adoRaise(adErrObjectOpen, "Läget kan inte ändras när anslutningen är öppen."_cp, connectionSource);
    }
    mode_ = mode;
}

// Read by Open only; on an open connection the new value waits for the next Open.
void _Connection::PutConnectionTimeout(long seconds) {
    connectionTimeout_ = seconds;
}

// Reaches an open engine at once; otherwise the value is kept and passed along by Open.
void _Connection::PutCommandTimeout(long seconds) {
    commandTimeout_ = seconds;
    if (engine_) {
        engine_->setCommandTimeout(seconds);
    }
}

HRESULT _Connection::Open(const _bstr_t& connectionString, const _bstr_t& userId, const _bstr_t& password,
                          long) {
    if (engine_) {
        adoRaise(adErrObjectOpen, "Anslutningen är redan öppen."_cp, connectionSource);
    }
    ado::ConnectionTarget target = ado::parseConnectionString(connectionString);
    // A user or password given as an argument wins over the one in the connection string; an empty
    // argument leaves that one in force. The last, unnamed argument is ignored.
    if (userId.length() > 0) {
        target.user = userId;
    }
    if (password.length() > 0) {
        target.password = password;
    }
    ado::OpenOptions options{mode_, connectionTimeout_, commandTimeout_};
    // If opening raises, engine_ stays empty and the object is still closed, so Open can be tried
    // again.
    engine_ = target.kind == ado::EngineKind::sqlite ? ado::openSqlite(target, options)
                                                     : ado::openServer(target, options);
    ado::EngineInfo info = engine_->info();
    properties_ = {
        PropertyPtr(std::make_shared<Property>("DBMS Name", _variant_t(info.dbmsName))),
        PropertyPtr(std::make_shared<Property>("DBMS Version", _variant_t(info.dbmsVersion))),
        PropertyPtr(std::make_shared<Property>("OLE DB Version", _variant_t(info.oleDbVersion))),
        PropertyPtr(std::make_shared<Property>("Provider Name", _variant_t(info.providerName))),
    };
    transactionLevel_ = 0;
    return S_OK;
}

HRESULT _Connection::Close() {
    if (!engine_) {
        adoRaise(adErrObjectClosed, "Anslutningen är redan stängd."_cp, connectionSource);
    }
    // The record sets are closed while the engine still exists. The weak pointers skip those that
    // are already gone.
    for (auto& weak : recordsets_) {
        if (auto rs = weak.lock()) {
            rs->closeQuietly();
        }
    }
    recordsets_.clear();
    // Taking the engine out first makes the connection count as closed even if the rollback
    // raises. The local pointer destroys the engine on leaving the function.
    std::unique_ptr<ado::Engine> engine = std::move(engine_);
    properties_.clear();
    // Work not committed is rolled back, whatever the nesting depth; one rollback of the outer
    // transaction covers its savepoints too.
    if (transactionLevel_ > 0) {
        transactionLevel_ = 0;
        engine->rollback();
    } else {
        engine->endLoad();
    }
    return S_OK;
}

void _Connection::ClosePooledSessions(const _bstr_t& connectionString) {
    ado::ConnectionTarget target = ado::parseConnectionString(connectionString);
    if (target.kind == ado::EngineKind::postgresql) {
        ado::closePooledSessions(target);
    } else {
        ado::closeKeptConnections(target);
    }
}

// Only a preparation, so no failure may reach the caller. For a PostgreSQL target it does nothing.
void _Connection::WarmPooledSessions(const _bstr_t& connectionString, int count) noexcept {
    try {
        const ado::ConnectionTarget target = ado::parseConnectionString(connectionString);
        if (target.kind != ado::EngineKind::postgresql) {
            ado::warmKeptConnections(target, count);
        }
    } catch (...) {
        // Nothing is kept; the open that follows reports what is wrong.
    }
}

// Counts kept connections of the file database only; a PostgreSQL target always gives 0.
std::size_t _Connection::PooledSessionCount(const _bstr_t& connectionString) {
    const ado::ConnectionTarget target = ado::parseConnectionString(connectionString);
    return target.kind == ado::EngineKind::postgresql ? 0 : ado::keptConnectionCount(target);
}

_RecordsetPtr _Connection::Execute(const _bstr_t& commandText, _variant_t* recordsAffected, long options) {
    // Called for its check alone: a closed connection raises before the text is examined.
    engine();
    return runStatement(_ConnectionPtr(shared_from_this()),
                        ado::statementOf(commandText, options, connectionSource), {}, recordsAffected,
                        options);
}

void _Connection::ExecuteWithValues(const _bstr_t& commandText, const std::vector<_variant_t>& values,
                                    _variant_t* recordsAffected) {
    if (GetState() != adStateOpen) {
        adoRaise(adErrInvalidConnection, "Kommandot har ingen öppen anslutning."_cp, commandSource);
    }
    std::vector<ado::Param> params;
    params.reserve(values.size());
    for (const _variant_t& v : values) {
        // adEmpty marks a value without a declared column type.
        params.push_back(ado::Param{v, adEmpty});
    }
    // adCmdText makes the text count as a statement, never as a table name, and adExecuteNoRecords
    // means there is no record set to hand back.
    runStatement(_ConnectionPtr(shared_from_this()), ado::statementOf(commandText, adCmdText, commandSource),
                 params, recordsAffected, adExecuteNoRecords);
}

// The values form one flat list, row after row, in the order of the columns.
long _Connection::InsertRows(const RWCString& table, const std::vector<RWCString>& columns,
                             const std::vector<_variant_t>& values) {
    if (GetState() != adStateOpen) {
        adoRaise(adErrInvalidConnection, "Kommandot har ingen öppen anslutning."_cp, connectionSource);
    }
    std::vector<ado::Param> params;
    params.reserve(values.size());
    for (const _variant_t& v : values) {
        params.push_back(ado::Param{v, adEmpty});
    }
    return engine().insertRows(table, columns, params);
}

bool _Connection::LoadsInBulk() {
    // The state is tested first because engine() raises on a closed connection; here the answer is
    // simply false.
    return GetState() == adStateOpen && engine().loadsInBulk();
}

_bstr_t _Connection::GetVersion() const {
    return "1.0";
}

// The caller gets a copy of the list, which keeps its entries when Close clears this one.
PropertiesPtr _Connection::GetProperties() const {
    return PropertiesPtr(std::make_shared<Properties>(properties_));
}

// Level 1 is a real transaction and deeper levels are savepoints: a second BeginTrans runs
// SAVEPOINT kelmo_2 and returns 2. The number in the name lets commit and rollback find their own
// level.
long _Connection::BeginTrans() {
    ado::Engine& e = engine();
    long level = transactionLevel_ + 1;
    if (level == 1) {
        e.begin();
    } else {
        e.execute("SAVEPOINT kelmo_" + std::to_string(level), {}, false);
    }
    // Raised only after the engine has accepted, so a failed begin leaves the count right.
    transactionLevel_ = level;
    return level;
}

// Committing an inner level only merges its work into the level outside it. Nothing is permanent
// until level 1 is committed, and a rollback there also undoes released savepoints.
HRESULT _Connection::CommitTrans() {
    ado::Engine& e = engine();
    if (transactionLevel_ == 0) {
        adoRaise(adErrIllegalOperation, "Ingen transaktion pågår."_cp, connectionSource);
    }
    if (transactionLevel_ == 1) {
        e.commit();
    } else {
        e.execute("RELEASE SAVEPOINT kelmo_" + std::to_string(transactionLevel_), {}, false);
    }
    // Reached only on success. After a failed commit the level still stands, so RollbackTrans can
    // be called.
    --transactionLevel_;
    return S_OK;
}

HRESULT _Connection::RollbackTrans() {
    ado::Engine& e = engine();
    if (transactionLevel_ == 0) {
        adoRaise(adErrIllegalOperation, "Ingen transaktion pågår."_cp, connectionSource);
    }
    // Lowered before the engine is asked, unlike in CommitTrans, so this level is over even if the
    // rollback raises. `level` keeps the old number for the savepoint name.
    long level = transactionLevel_--;
    if (level == 1) {
        e.rollback();
    } else {
        e.execute("ROLLBACK TO SAVEPOINT kelmo_" + std::to_string(level), {}, false);
        // ROLLBACK TO undoes the work but leaves the savepoint standing. The release removes it,
        // so that the next BeginTrans at this level does not stack a second one of the same name.
        e.execute("RELEASE SAVEPOINT kelmo_" + std::to_string(level), {}, false);
    }
    return S_OK;
}

ado::Engine& _Connection::engine() {
    if (!engine_) {
        adoRaise(adErrInvalidConnection, "Anslutningen är inte öppen."_cp, connectionSource);
    }
    return *engine_;
}

bool _Connection::isFileDatabase() const {
    return engine_ && engine_->kind() == ado::EngineKind::sqlite;
}

// Weak pointers let Close reach the open record sets without keeping them alive. Expired entries
// are dropped on each call, or the list would grow with every record set opened.
void _Connection::track(const std::shared_ptr<_Recordset>& recordset) {
    std::erase_if(recordsets_, [](const std::weak_ptr<_Recordset>& w) { return w.expired(); });
    recordsets_.push_back(recordset);
}

// The returned object holds the command itself and not a copy of its list, so changes through it
// apply to the next Execute.
ParametersPtr _Command::GetParameters() {
    return ParametersPtr(std::make_shared<Parameters>(shared_from_this()));
}

// The parameter is not yet part of the command; it counts only once it has been appended.
_ParameterPtr _Command::CreateParameter(const _bstr_t& name, DataTypeEnum type,
                                        ParameterDirectionEnum direction, long size,
                                        const _variant_t& value) const {
    auto p = std::make_shared<_Parameter>();
    p->PutName(name);
    p->PutType(type);
    p->PutDirection(direction);
    p->PutSize(size);
    p->PutValue(value);
    return _ParameterPtr(p);
}

// A timeout_ of 0 or more overrides the connection's for this one execution; a negative one leaves
// it alone.
_RecordsetPtr _Command::Execute(_variant_t* recordsAffected, const _variant_t*, long options) {
    if (!connection_ || connection_->GetState() != adStateOpen) {
        adoRaise(adErrInvalidConnection, "Kommandot har ingen öppen anslutning."_cp, commandSource);
    }
    ado::Engine& e = connection_->engine();
    if (timeout_ >= 0) {
        e.setCommandTimeout(timeout_);
    }
    // The destructor puts the timeout back on return and on an exception alike. With 120 on the
    // command and 30 on the connection, the engine runs this statement with 120 and is then set to
    // 30 again.
    struct Restore {
        ado::Engine& e;
        long seconds;
        bool active;
        ~Restore() {
            if (active) {
                e.setCommandTimeout(seconds);
            }
        }
    } restore{e, connection_->GetCommandTimeout(), timeout_ >= 0};
    return runStatement(connection_, ado::statementOf(text_, options, commandSource),
                        ado::commandParams(*this), recordsAffected, options);
}

long Parameters::GetCount() const {
    return static_cast<long>(command_->parameterList().size());
}

_ParameterPtr Parameters::GetItem(const _variant_t& index) const {
    auto& list = command_->parameterList();
    if (isPositional(index)) {
        long long i = static_cast<long long>(index);
        if (i >= 0 && i < static_cast<long long>(list.size())) {
            return list[static_cast<std::size_t>(i)];
        }
    } else if (index.vt() == VT_BSTR) {
        _bstr_t name = static_cast<_bstr_t>(index);
        // Of several parameters with the same name, the first appended is found.
        for (const _ParameterPtr& p : list) {
            if (iequals(p->GetName().view(), name.view())) {
                return p;
            }
        }
    }
    notFound(index, "ADODB.Parameters");
}

HRESULT Parameters::Append(const _ParameterPtr& parameter) {
    // A null entry would only fail later, when commandParams reads its value.
    if (!parameter) {
        _com_issue_error(E_POINTER);
    }
    command_->parameterList().push_back(parameter);
    return S_OK;
}

// Name, type, direction and size keep the defaults of a new parameter.
HRESULT Parameters::Append(const _variant_t& value) {
    auto p = std::make_shared<_Parameter>();
    p->PutValue(value);
    return Append(_ParameterPtr(p));
}

HRESULT Parameters::Delete(const _variant_t& index) {
    auto& list = command_->parameterList();
    // GetItem raises for an unknown index before the list is touched. Erasing goes by the
    // parameter and not by its position, so one appended twice is removed in both places.
    _ParameterPtr p = GetItem(index);
    std::erase(list, p);
    return S_OK;
}
