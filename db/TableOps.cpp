/*
 * Gives a database operation its connection, opens its record sets, runs its statements and closes
 * what was opened. COwnConnection either opens a connection or borrows the one that a running
 * CDatabaseTransaction has lent to the database object through transactionConnection_. Its query
 * and execute pass on to openInForm and executeBound. Writes join the transaction only while
 * CSharing keeps that member set, and they last only if commit() is called before the transaction
 * object goes.
 */
#include "db/TableOps.h"

#include "db/Schema.h"
#include "db/StatementWidths.h"

RWCString sqlTextLiteral(const RWCString& text) {
    return "'" + CMyADODataBase::escapeApostrophes(text) + "'";
}

namespace {

_CommandPtr boundCommand(const _ConnectionPtr& connection, const RWCString& statement,
                         const BoundValues& values) {
    _CommandPtr command;
    command.CreateInstance("ADODB.Command");
    command->PutActiveConnection(connection);
    command->PutCommandText(statement);
    for (const _variant_t& value : values) {
        // Parameters go in by position, so the order of the vector must be that of the '?' marks.
        command->GetParameters()->Append(value);
    }
    return command;
}

} // namespace

void openInForm(const _RecordsetPtr& recordset, const _ConnectionPtr& connection, const RWCString& source,
                const BoundValues& values, RecordsetForm form) {
    switch (form) {
    case RecordsetForm::Keyset:
        recordset->Open(boundCommand(connection, source, values), adOpenKeyset, adLockOptimistic, adCmdText);
        return;
    case RecordsetForm::Static:
        recordset->Open(boundCommand(connection, source, values), adOpenStatic, adLockOptimistic, adCmdText);
        return;
    case RecordsetForm::Client:
        // The cursor location must be set before Open; ADO does not let it change on an open
        // record set.
        recordset->PutCursorLocation(adUseClient);
        recordset->PutCursorType(adOpenStatic);
        recordset->PutLockType(adLockOptimistic);
        recordset->Open(boundCommand(connection, source, values), adOpenStatic, adLockOptimistic, adCmdText);
        return;
    case RecordsetForm::Table:
        // The source goes in as a bare table name without a command, so `values` is not used in
        // this form.
        recordset->Open(_variant_t(source), connection, adOpenKeyset, adLockOptimistic, adCmdTable);
        return;
    }
}

long executeBound(const _ConnectionPtr& connection, const RWCString& statement, const BoundValues& values) {
    // Refused here, on both engines alike, before SQLite would store the text whole.
    checkTextWidths(statement, values);
    _variant_t affected;
    if (values.empty()) {
        connection->Execute(statement, &affected, adExecuteNoRecords);
    } else {
        connection->ExecuteWithValues(statement, values, &affected);
    }
    // A provider that reports no count leaves the variant empty or NULL; that reads as 0 rows
    // instead of reaching the conversion.
    return affected.isEmpty() || affected.isNull() ? 0 : static_cast<long>(affected);
}

void closeQuietly(const _RecordsetPtr& recordset) noexcept {
    try {
        // GetState is asked inside the try because it can raise too; an empty reference is
        // skipped.
        if (recordset && recordset->GetState() == adStateOpen) {
            recordset->Close();
        }
    } catch (const _com_error&) {
    }
}

void closeQuietly(const _ConnectionPtr& connection) noexcept {
    try {
        if (connection && connection->GetState() == adStateOpen) {
            connection->Close();
        }
    } catch (const _com_error&) {
    }
}

void analyzeTables(CMyADODataBase& database, const std::vector<std::string_view>& tables) noexcept {
    try {
        COwnConnection db(database);
        ::analyzeTables(db.connection(), tables);
    } catch (...) {
        // No connection: the engine keeps the statistics it had.
    }
}

COwnConnection::COwnConnection(CMyADODataBase& database, const RWCString& path) : database_(database) {
    // Only the empty path borrows the transaction's connection. An operation that names a path
    // opens its own even during a transaction, so its writes are not rolled back with it.
    if (path.isNull() && database.transactionConnection()) {
        connection_ = database.transactionConnection();
        shared_ = true;
        return;
    }
    // A connection object that cannot be made shows as E_POINTER at its first use, here.
    connection_.CreateInstance("ADODB.Connection");
    connection_->PutMode(adModeShareDenyNone);
    connection_->PutConnectionTimeout(CMyADODataBase::connectionTimeout);
    connection_->Open(database.getConnectionString(path), "", "", adConnectUnspecified);
}

COwnConnection::~COwnConnection() {
    // Record sets close before the connection they read from. On a borrowed connection they are
    // closed as well, while the connection stays open for its owner.
    for (const _RecordsetPtr& recordset : recordsets_) {
        closeQuietly(recordset);
    }
    if (!shared_) {
        closeQuietly(connection_);
    }
}

bool COwnConnection::isOpen() const {
    return connection_ && connection_->GetState() == adStateOpen;
}

_RecordsetPtr COwnConnection::newRecordset() {
    _RecordsetPtr recordset;
    if (SUCCEEDED(recordset.CreateInstance("ADODB.Recordset"))) {
        // The kept reference lets the destructor close the record set even if the caller has
        // dropped its own.
        recordsets_.push_back(recordset);
    }
    return recordset;
}

_RecordsetPtr COwnConnection::newRecordset(const RWCString& operation) {
    _RecordsetPtr recordset = newRecordset();
    if (!recordset) {
        database_.showError(operation);
    }
    return recordset;
}

_RecordsetPtr COwnConnection::query(const RWCString& statement, const BoundValues& values,
                                    RecordsetForm form) {
    _RecordsetPtr recordset = newRecordset();
    openInForm(recordset, connection_, statement, values, form);
    return recordset;
}

long COwnConnection::execute(const RWCString& statement, const BoundValues& values) {
    return executeBound(connection_, statement, values);
}

// The members are built in the order of their declaration and destroyed in reverse: the
// transaction ends first, then the lending stops, and the connection closes last. Reordering them
// in the class would close the connection under an open transaction.
CDatabaseTransaction::CDatabaseTransaction(CMyADODataBase& database)
    : connection_(database), sharing_(database, connection_.connection()),
      transaction_(connection_.connection()) {}

CDatabaseTransaction::CSharing::CSharing(CMyADODataBase& database, const _ConnectionPtr& connection)
    : database_(database), previous_(database.transactionConnection_) {
    database_.transactionConnection_ = connection;
}

CDatabaseTransaction::CSharing::~CSharing() {
    database_.transactionConnection_ = previous_;
}

// noexcept(false) lets an error raised while a member is destroyed reach the caller instead of
// ending the program.
CDatabaseTransaction::~CDatabaseTransaction() noexcept(false) = default;

void CDatabaseTransaction::commit() {
    transaction_.commit();
}

bool CMyADODataBase::executeQuestion(const RWCString& statement, const RWCString& path) {
    return runOperation("executeQuestion", false, [&] {
        COwnConnection db(*this, path);
        if (db.isOpen()) {
            // The row count is dropped, so an UPDATE that matches no row still gives true.
            db.execute(statement);
        }
        return true;
    });
}
