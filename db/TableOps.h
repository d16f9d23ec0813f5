#pragma once
// The table operation pattern: how an operation of the database object gets a connection of its
// own, opens record sets on it in the four forms, runs statements with their values bound, and
// closes and releases everything on every way out, after an error too.
//
//     try {
//         COwnConnection db(*this);
//         if (db.isOpen()) {
//             _RecordsetPtr rs = db.query("SELECT Name FROM BASINFO WHERE PersonalNo = ?", {key});
//             ...
//         }
//     } catch (const _com_error& e) {
//         showComError(e, "getName");
//     }

#include "db/CMyADODataBase.h"
#include "platform/ado/Transaction.h"

#include <initializer_list>
#include <string_view>
#include <vector>

// The four ways an operation opens a record set.
enum class RecordsetForm {
    Keyset, // statement; server keyset cursor, optimistic locking: most reads, changing rows
    Static, // statement; static cursor: reads through a binding
    Client, // statement; client static copy: readers that move through many rows
    Table,  // the table by name: adding rows through the binding
};

// An SQL text literal: the text between apostrophes, every apostrophe doubled. For the statements
// whose form the operations give as text; values from outside go in bound instead.
RWCString sqlTextLiteral(const RWCString& text);

// Values bound to the '?' marks of a statement, in order.
using BoundValues = std::vector<_variant_t>;

// Opens a record set of `form` on `connection`: the statement with its bound values, or for
// Table the table named by `source`. Raises the COM error.
void openInForm(const _RecordsetPtr& recordset, const _ConnectionPtr& connection, const RWCString& source,
                const BoundValues& values, RecordsetForm form);
// Runs a statement without rows with its bound values; the count of rows it changed.
long executeBound(const _ConnectionPtr& connection, const RWCString& statement, const BoundValues& values);
// Closes a record set that is open; raises nothing.
void closeQuietly(const _RecordsetPtr& recordset) noexcept;
void closeQuietly(const _ConnectionPtr& connection) noexcept;

// After a bulk write's commit: the statistics of the tables it changed (named as the schema
// names them), on the database of the settings, so that the lists read next are planned for the
// rows there are. Raises and shows nothing; a failure leaves every row as it was.
void analyzeTables(CMyADODataBase& database, const std::vector<std::string_view>& tables) noexcept;

// A connection of its own for one operation: created, set to share-deny-none and opened on the
// database at `path` (the empty path: the database of the settings). Record sets it hands out and
// the connection are closed and released when it goes, whatever happened. Inside a
// CDatabaseTransaction of the database object, an operation on the database of the settings works
// on the transaction's connection instead, which stays open when the operation ends.
class COwnConnection {
public:
    // Raises the COM error when the connection cannot be opened, E_POINTER when the connection
    // object cannot be made.
    explicit COwnConnection(CMyADODataBase& database, const RWCString& path = RWCString());
    ~COwnConnection();
    COwnConnection(const COwnConnection&) = delete;
    COwnConnection& operator=(const COwnConnection&) = delete;

    bool isOpen() const;
    const _ConnectionPtr& connection() const { return connection_; }

    // A new Recordset object, still closed, closed again with the connection; an empty reference
    // when it cannot be made (the operation decides whether to say so).
    _RecordsetPtr newRecordset();
    // The same, with the database object's box naming `operation` when it cannot be made.
    _RecordsetPtr newRecordset(const RWCString& operation);
    // A record set opened in `form`; raises the COM error (E_POINTER when none could be made).
    _RecordsetPtr query(const RWCString& statement, const BoundValues& values = {},
                        RecordsetForm form = RecordsetForm::Keyset);
    // A statement without rows; the count of rows it changed.
    long execute(const RWCString& statement, const BoundValues& values = {});

private:
    CMyADODataBase& database_;
    _ConnectionPtr connection_;
    std::vector<_RecordsetPtr> recordsets_;
    bool shared_ = false;
};

// One transaction around several operations of the database object, so that what they write is
// stored together or not at all: while it lives, every operation on the database of the settings
// works on its one connection (nested transactions of the operations become savepoints). commit()
// stores the writes; without it the destructor rolls them back, also when an exception leaves the
// scope. The constructor raises the COM error when the connection cannot be opened. Inside another
// one it is a savepoint of the other's transaction.
class CDatabaseTransaction {
public:
    explicit CDatabaseTransaction(CMyADODataBase& database);
    ~CDatabaseTransaction() noexcept(false);
    CDatabaseTransaction(const CDatabaseTransaction&) = delete;
    CDatabaseTransaction& operator=(const CDatabaseTransaction&) = delete;

    void commit();

private:
    // Lends the connection to the database object's operations while it lives.
    class CSharing {
    public:
        CSharing(CMyADODataBase& database, const _ConnectionPtr& connection);
        ~CSharing();
        CSharing(const CSharing&) = delete;
        CSharing& operator=(const CSharing&) = delete;

    private:
        CMyADODataBase& database_;
        _ConnectionPtr previous_;
    };

    COwnConnection connection_;
    CSharing sharing_;
    CAdoTransaction transaction_;
};
