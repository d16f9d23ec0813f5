#pragma once
// The data-access layer in the role of ADO: connections, record sets with their fields, commands
// with bound parameters, and the record-binding interface, by the names and with the behaviour
// the system's database code uses. Kind 1 (the file database) runs on SQLite, kind 2 (the server
// database) on PostgreSQL through libpq (or through unixODBC when the connection string names
// another ODBC driver than PostgreSQL's own). Objects are made with CreateInstance after
// CoInitialize; every failing call raises _com_error with a code, a description in Swedish and
// the source (the layer's object or the engine).
//
// Record sets are fully fetched when opened: the record count is exact before the first row and
// moving never touches the database. A table opened as adCmdTable is read only when its rows are
// first asked for, so that adding a row does not fetch the table. A record set on one table
// ("SELECT ... FROM T WHERE ...", or the table form) with a lock type other than adLockReadOnly
// can add, change and delete rows; a changed or deleted row is found again by its primary key, or
// by all its values when the table has none.

#include "platform/ado/AdoEnums.h"
#include "platform/ado/RecordBinding.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ComVariant.h"

#include <memory>
#include <string_view>
#include <vector>

namespace ado {
class Engine;
class RowSet;
struct Cell;
struct Param;
} // namespace ado

class _Connection;
class _Recordset;
class _Command;
class _Parameter;
class Fields;
class Field;
class Parameters;
class Properties;
class Property;
using _ConnectionPtr = _com_ptr_t<_Connection>;
using _RecordsetPtr = _com_ptr_t<_Recordset>;
using _CommandPtr = _com_ptr_t<_Command>;
using _ParameterPtr = _com_ptr_t<_Parameter>;
using FieldsPtr = _com_ptr_t<Fields>;
using FieldPtr = _com_ptr_t<Field>;
using ParametersPtr = _com_ptr_t<Parameters>;
using PropertiesPtr = _com_ptr_t<Properties>;
using PropertyPtr = _com_ptr_t<Property>;

// One named value of a connection ("DBMS Name", "DBMS Version", "OLE DB Version", "Provider Name").
class Property {
public:
    Property(_bstr_t name, _variant_t value) : name_(std::move(name)), value_(std::move(value)) {}
    _bstr_t GetName() const { return name_; }
    _variant_t GetValue() const { return value_; }

private:
    _bstr_t name_;
    _variant_t value_;
};

class Properties {
public:
    explicit Properties(std::vector<PropertyPtr> items) : items_(std::move(items)) {}
    long GetCount() const { return static_cast<long>(items_.size()); }
    // By position from 0 or by name (letter case ignored).
    PropertyPtr GetItem(const _variant_t& index) const;

private:
    std::vector<PropertyPtr> items_;
};

class _Connection : public std::enable_shared_from_this<_Connection> {
public:
    static constexpr const char* progId = "ADODB.Connection";
    static std::shared_ptr<_Connection> createObject();
    _Connection();
    ~_Connection();
    _Connection(const _Connection&) = delete;
    _Connection& operator=(const _Connection&) = delete;

    // Set before Open. adModeShareDenyNone lets other connections use the database meanwhile;
    // adModeShareExclusive keeps every other one out of the file database; adModeRead opens it
    // for reading only.
    void PutMode(ConnectModeEnum mode);
    ConnectModeEnum GetMode() const { return mode_; }
    // Seconds; the connection time-out also bounds the wait for a locked file database at Open,
    // the command time-out the wait of each statement. 0: no limit.
    void PutConnectionTimeout(long seconds);
    long GetConnectionTimeout() const { return connectionTimeout_; }
    void PutCommandTimeout(long seconds);
    long GetCommandTimeout() const { return commandTimeout_; }

    // The connection string has one of the two shapes the system builds (see ConnectionString.h);
    // a user and password given here take the place of those in the string. Opening a file
    // database that is missing, locked, read-only or no database raises an error that says which.
    HRESULT Open(const _bstr_t& connectionString, const _bstr_t& userId = _bstr_t(),
                 const _bstr_t& password = _bstr_t(), long options = adConnectUnspecified);
    // Closes the record sets opened on it and rolls back a transaction still open. The session
    // of a server database, and the connection of a database file opened shared, is kept a
    // minute for the next connection of the same database and mode.
    HRESULT Close();
    // Ends the sessions that closed connections left to the server database the connection string
    // names, those of every thread, so that an operation that needs the database alone (dropping
    // or renaming it, importing a whole database into it) is not refused because of them; for a
    // database file, closes the connections kept open on it. Connections still open keep theirs.
    // A string Open could not read raises the same error.
    static void ClosePooledSessions(const _bstr_t& connectionString);
    // Opens up to `count` connections to the database file the connection string names and keeps
    // them as closed ones are kept, so that the next opens of the file for reading and writing
    // find one ready; meant for a thread of its own while the program does other work. Opens
    // none for a server database, a string Open could not read, or a file that is missing,
    // locked, read-only or no database: the open that follows tells why, as it would without.
    static void WarmPooledSessions(const _bstr_t& connectionString, int count) noexcept;
    // The connections kept open on the database file the connection string names.
    static std::size_t PooledSessionCount(const _bstr_t& connectionString);
    long GetState() const { return engine_ ? adStateOpen : adStateClosed; }

    // Runs one statement (a second one in the same text is refused). With adExecuteNoRecords the
    // result is an empty reference; otherwise a read-only record set, closed when the statement
    // gave no rows. The count of rows changed goes to recordsAffected when given.
    _RecordsetPtr Execute(const _bstr_t& commandText, _variant_t* recordsAffected = nullptr,
                          long options = adCmdUnspecified);
    // Runs one statement without rows with its '?' marks bound to the values in turn, as a command
    // of that text with those parameters runs it, without making the command and its parameters.
    void ExecuteWithValues(const _bstr_t& commandText, const std::vector<_variant_t>& values,
                           _variant_t* recordsAffected = nullptr);

    // Adds rows to `table`: `values` holds the values of `columns` row after row, bound as
    // ExecuteWithValues binds them, and gives the rows given. The server database through libpq
    // loads them by COPY, which stays open for the next call's rows of the same table and columns
    // until another statement runs: a row the server refuses raises at the latest from the next
    // statement (the commit among them), or from Close outside a transaction (inside one, the
    // load is undone with it). Elsewhere the prepared insert runs for each row.
    long InsertRows(const RWCString& table, const std::vector<RWCString>& columns,
                    const std::vector<_variant_t>& values);
    // Whether InsertRows loads the rows in bulk rather than a statement a row.
    bool LoadsInBulk();

    // The version of this layer, and the engine's properties once open.
    _bstr_t GetVersion() const;
    PropertiesPtr GetProperties() const;

    // Nested calls make save points; each returns the new nesting level.
    long BeginTrans();
    HRESULT CommitTrans();
    HRESULT RollbackTrans();

    // For the layer's own objects: the open engine (raises when the connection is closed).
    ado::Engine& engine();
    bool isFileDatabase() const;
    void track(const std::shared_ptr<_Recordset>& recordset);

private:
    std::unique_ptr<ado::Engine> engine_;
    ConnectModeEnum mode_ = adModeUnknown;
    long connectionTimeout_ = 15;
    long commandTimeout_ = 30;
    long transactionLevel_ = 0;
    std::vector<PropertyPtr> properties_;
    std::vector<std::weak_ptr<_Recordset>> recordsets_;
};

class _Parameter {
public:
    static constexpr const char* progId = "ADODB.Parameter";
    static std::shared_ptr<_Parameter> createObject() { return std::make_shared<_Parameter>(); }

    _bstr_t GetName() const { return name_; }
    void PutName(const _bstr_t& name) { name_ = name; }
    DataTypeEnum GetType() const { return type_; }
    void PutType(DataTypeEnum type) { type_ = type; }
    ParameterDirectionEnum GetDirection() const { return direction_; }
    void PutDirection(ParameterDirectionEnum d) { direction_ = d; }
    long GetSize() const { return size_; }
    void PutSize(long size) { size_ = size; }
    _variant_t GetValue() const { return value_; }
    void PutValue(const _variant_t& v) { value_ = v; }

private:
    _bstr_t name_;
    DataTypeEnum type_ = adEmpty;
    ParameterDirectionEnum direction_ = adParamInput;
    long size_ = 0;
    _variant_t value_;
};

// The bound values of a command, in the order of the '?' marks of its text.
class Parameters {
public:
    explicit Parameters(std::shared_ptr<_Command> command) : command_(std::move(command)) {}
    long GetCount() const;
    _ParameterPtr GetItem(const _variant_t& index) const;
    HRESULT Append(const _ParameterPtr& parameter);
    // Appends an input parameter of the value's own type.
    HRESULT Append(const _variant_t& value);
    HRESULT Delete(const _variant_t& index);

private:
    std::shared_ptr<_Command> command_;
};

// A statement with bound parameters: every value from outside goes in this way.
//     cmd->PutRefActiveConnection(conn);
//     cmd->PutCommandText("UPDATE BASINFO SET Name = ? WHERE PersonalNo = ?");
//     cmd->GetParameters()->Append(_variant_t(name));  ...  cmd->Execute(&count, nullptr,
//     adExecuteNoRecords);
class _Command : public std::enable_shared_from_this<_Command> {
public:
    static constexpr const char* progId = "ADODB.Command";
    static std::shared_ptr<_Command> createObject() { return std::make_shared<_Command>(); }

    void PutRefActiveConnection(const _ConnectionPtr& connection) { connection_ = connection; }
    void PutActiveConnection(const _ConnectionPtr& connection) { connection_ = connection; }
    _ConnectionPtr GetActiveConnection() const { return connection_; }
    void PutCommandText(const _bstr_t& text) { text_ = text; }
    _bstr_t GetCommandText() const { return text_; }
    void PutCommandTimeout(long seconds) { timeout_ = seconds; }
    ParametersPtr GetParameters();
    _ParameterPtr CreateParameter(const _bstr_t& name, DataTypeEnum type, ParameterDirectionEnum direction,
                                  long size, const _variant_t& value = _variant_t()) const;
    // As _Connection::Execute, with the parameters bound.
    _RecordsetPtr Execute(_variant_t* recordsAffected = nullptr, const _variant_t* parameters = nullptr,
                          long options = adCmdUnspecified);

    // For the layer's own objects.
    std::vector<_ParameterPtr>& parameterList() { return parameters_; }
    long timeout() const { return timeout_; }

private:
    _ConnectionPtr connection_;
    _bstr_t text_;
    long timeout_ = -1;
    std::vector<_ParameterPtr> parameters_;
};

// One column of the current row.
class Field {
public:
    Field(std::shared_ptr<_Recordset> recordset, std::size_t column)
        : recordset_(std::move(recordset)), column_(column) {}
    _bstr_t GetName() const;
    DataTypeEnum GetType() const;
    long GetDefinedSize() const;
    // The value of the current row (or of the row being added or changed).
    _variant_t GetValue() const;
    // Changes the value of the current row; the record set's Update stores it.
    void PutValue(const _variant_t& value);

private:
    std::shared_ptr<_Recordset> recordset_;
    std::size_t column_;
};

class Fields {
public:
    explicit Fields(std::shared_ptr<_Recordset> recordset) : recordset_(std::move(recordset)) {}
    long GetCount() const;
    // By position from 0, or by name without regard to case; "TABLE.Column" names the column of
    // that table. An unknown name raises adErrItemNotFound.
    FieldPtr GetItem(const _variant_t& index) const;

private:
    std::shared_ptr<_Recordset> recordset_;
};

class _Recordset : public IADORecordBinding, public std::enable_shared_from_this<_Recordset> {
public:
    static constexpr const char* progId = "ADODB.Recordset";
    static std::shared_ptr<_Recordset> createObject();
    _Recordset();
    ~_Recordset() override;
    _Recordset(const _Recordset&) = delete;
    _Recordset& operator=(const _Recordset&) = delete;

    void PutCursorLocation(CursorLocationEnum location) { cursorLocation_ = location; }
    CursorLocationEnum GetCursorLocation() const { return cursorLocation_; }
    void PutCursorType(CursorTypeEnum type) { cursorType_ = type; }
    CursorTypeEnum GetCursorType() const { return cursorType_; }
    void PutLockType(LockTypeEnum type) { lockType_ = type; }
    LockTypeEnum GetLockType() const { return lockType_; }

    // The source is a statement text (adCmdText) or a table name (adCmdTable); unspecified
    // arguments take the values put before.
    HRESULT Open(const _variant_t& source, const _ConnectionPtr& activeConnection,
                 CursorTypeEnum cursorType = adOpenUnspecified, LockTypeEnum lockType = adLockUnspecified,
                 long options = adCmdUnspecified);
    // Opens on a command with bound parameters.
    HRESULT Open(const _CommandPtr& source, CursorTypeEnum cursorType = adOpenUnspecified,
                 LockTypeEnum lockType = adLockUnspecified, long options = adCmdUnspecified);
    // A change not yet stored is dropped.
    HRESULT Close();
    long GetState() const { return state_; }
    _ConnectionPtr GetActiveConnection() const { return connection_; }

    long GetRecordCount();
    bool GetEOF();
    bool GetBOF();
    // MoveNext at the end and MovePrevious at the start raise adErrNoCurrentRecord; a change not
    // yet stored is stored first.
    HRESULT MoveFirst();
    HRESULT MoveNext();
    HRESULT MovePrevious();
    HRESULT MoveLast();

    FieldsPtr GetFields();
    _variant_t GetCollect(const _variant_t& index);
    void PutCollect(const _variant_t& index, const _variant_t& value);

    // adAddNew, adUpdate and adDelete on a record set that can change rows; adMovePrevious and
    // adHoldRecords always.
    bool Supports(CursorOptionEnum option);
    // Starts a new row; field values put afterwards go into it; Update stores it.
    HRESULT AddNew();
    // Stores the row being added or changed.
    HRESULT Update();
    HRESULT CancelUpdate();
    HRESULT Delete(AffectEnum affect = adAffectCurrent);

    HRESULT BindToRecordset(CADORecordBinding* record) override;
    HRESULT AddNew(CADORecordBinding* record) override;
    HRESULT Update(CADORecordBinding* record) override;

    // For the layer's own objects.
    std::size_t columnIndex(const _variant_t& index);
    _bstr_t columnName(std::size_t column) const;
    DataTypeEnum columnType(std::size_t column) const;
    long columnSize(std::size_t column) const;
    std::size_t columnCount() const;
    _variant_t value(std::size_t column);
    // The text the current row holds in a column, without a value object: true for a stored text
    // (the view lasts while the record set keeps its rows unchanged), false for any other value and
    // while a row is edited or added, which value() then gives.
    bool storedText(std::size_t column, std::string_view& text);
    // Whether the current row's text in a column is not the text the engine holds: it held a NUL,
    // or a character CP1252 lacks (or a malformed piece of UTF-8), read as '?'. False for any
    // other value and while a row is edited or added.
    bool textArrivesChanged(std::size_t column);
    void putValue(std::size_t column, const _variant_t& value);
    void openResult(const _ConnectionPtr& connection, ado::RowSet&& rows, LockTypeEnum lockType);
    void closeQuietly() noexcept;

private:
    struct State;
    HRESULT openText(const _ConnectionPtr& connection, const _bstr_t& sql,
                     const std::vector<ado::Param>* params, CursorTypeEnum cursorType, LockTypeEnum lockType,
                     long options);
    void checkOpen() const;
    // The current row's cell of a stored text in the column; null for any other value and while a
    // row is edited or added.
    const ado::Cell* storedTextCell(std::size_t column);
    void ensureRows();
    bool hasCurrentRow();
    std::size_t currentRow();
    void checkUpdatable();
    void beginEdit(bool adding);
    // Takes the changed members of a bound record into the row being edited.
    void takeBoundValues(CADORecordBinding* record);
    void storePending();
    void fillBound();
    std::vector<std::size_t> keyColumns();
    RWCString criteria(std::size_t row, std::vector<ado::Param>& params);

    std::unique_ptr<State> s_;
    _ConnectionPtr connection_;
    CursorLocationEnum cursorLocation_ = adUseServer;
    CursorTypeEnum cursorType_ = adOpenForwardOnly;
    LockTypeEnum lockType_ = adLockReadOnly;
    long state_ = adStateClosed;
};
