#pragma once
// The reads and writes of the client imports (the sibling programs' export lists, the
// administration program's files and the sibling documents), made inside the import's one
// transaction (CDatabaseTransaction): each raises the COM error of a failure, so that one failed
// statement ends the whole import and nothing of it is kept.

#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/CSkatteDekRec.h"
#include "platform/ado/Ado.h"

#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

class CMyADODataBase;
class CPrivatePart;

namespace clientimport {

// Every client key of BASINFO, and every staff member's initials in lower case.
std::set<RWCString> clientKeys(CMyADODataBase& database);
std::set<RWCString> staffInitials(CMyADODataBase& database);
RWCString staffKey(const RWCString& initials);

// The stored rows; nothing when there is none.
std::optional<CBasinfoRec> readClient(CMyADODataBase& database, const RWCString& key);
std::optional<CAppDataRec> readProgramRow(CMyADODataBase& database, const RWCString& key,
                                          const RWCString& program);
std::optional<CSkatteDekRec> readMonthlyReturn(CMyADODataBase& database, const RWCString& key,
                                               const RWCString& month, const RWCString& year);

// The stored rows of the clients `keys` names, in the order of their key: a statement a page of
// 20,000 rows, so that the read reports its rows as its pages arrive (when the clients are
// many, the whole table's rows are read and those of other clients passed by).
std::vector<CBasinfoRec> readClients(CMyADODataBase& database, const std::set<RWCString>& keys);
std::vector<CAppDataRec> readProgramRows(CMyADODataBase& database, const std::set<RWCString>& keys,
                                         const RWCString& program);
// What the clients' monthly returns of a year hold: the months, and the VAT kind (MomsMonth) of
// the first row that has one (by the month's name). Read page by page as readClients reads.
struct CYearReturns {
    std::set<RWCString> months;
    std::optional<double> vatKind;
};
std::map<RWCString, CYearReturns> yearReturns(CMyADODataBase& database, const std::set<RWCString>& keys,
                                              const RWCString& year);

// For the tests: while it lives, the reads above take `rows` rows a statement.
class CRowsPerReadForTest {
public:
    explicit CRowsPerReadForTest(std::size_t rows);
    ~CRowsPerReadForTest();
    CRowsPerReadForTest(const CRowsPerReadForTest&) = delete;
    CRowsPerReadForTest& operator=(const CRowsPerReadForTest&) = delete;

private:
    std::size_t previous_;
};

// Every column of the record, into the stored row (`stored`) or a new one.
void writeClient(CMyADODataBase& database, const CBasinfoRec& client, bool stored);
void writeProgramRow(CMyADODataBase& database, const CAppDataRec& row, bool stored);
void writeMonthlyReturn(CMyADODataBase& database, const CSkatteDekRec& row, bool stored);
// New rows, many to a statement.
void insertClients(CMyADODataBase& database, const std::vector<CBasinfoRec>& clients);
void insertProgramRows(CMyADODataBase& database, const std::vector<CAppDataRec>& rows);
void insertMonthlyReturns(CMyADODataBase& database, const std::vector<CSkatteDekRec>& rows);
// Stored rows written whole, each into the row of its key as writeClient and writeProgramRow write
// one: many to a statement, and on the server one load and one statement a table whatever their
// number. Each key once; only inside the import's transaction.
void rewriteClients(CMyADODataBase& database, const std::vector<CBasinfoRec>& clients);
void rewriteProgramRows(CMyADODataBase& database, const std::vector<CAppDataRec>& rows);
// First in the transaction of a bulk write that reads stored rows and writes them back: the tables
// (named as the schema names them) are locked against every other writer until the transaction
// ends, while other workstations still read them. A change another workstation committed before is
// read by the write; one it tries meanwhile waits and is stored after the write, never written
// over by what the write read. On the file database the transaction (BEGIN IMMEDIATE) already
// holds every other writer back, and nothing more is done.
void lockForRewrite(const _ConnectionPtr& connection, const std::vector<std::string_view>& tables);
void lockForRewrite(CMyADODataBase& database, const std::vector<std::string_view>& tables);
// A staff member with these initials and name, and nothing else (not the firm's default).
void addStaff(CMyADODataBase& database, const RWCString& initials, const RWCString& name);

// The text of a column set and its binding status made OK, so that a column read as NULL takes it.
template <class Rec> void setText(Rec& record, TextColumn column, const RWCString& text) {
    record.setText(column, text);
    record.setStatusAt(column.index, 0);
}
template <class Rec> void setNumber(Rec& record, NumberColumn column, double value) {
    record.setNumber(column, value);
    record.setStatusAt(column.index, 0);
}

// A text that its column holds only in part: the table, the column and the characters it keeps.
struct CCutText {
    const char* table;
    const char* column;
    std::uint32_t width;
};

// The columns a sibling document carries, from its client part into the client's rows as they are
// given (the stored rows of a client that is there, cleared ones otherwise): the client's name,
// address, telephone, customer number and the other items of the document, never its password.
// Columns the document does not carry keep what the rows hold. The program row's main form is the
// one of the client key when the row is new. With `cut`, the texts that their columns hold only in
// part are added to it.
void fillFromDocument(const CPrivatePart& part, CBasinfoRec& client, CAppDataRec& row,
                      const RWCString& program, const RWCString& path, bool newRow,
                      std::vector<CCutText>* cut = nullptr);

} // namespace clientimport
