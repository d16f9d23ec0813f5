#pragma once
// A list whose rows run over copies of a form, n rows a copy: row k of the list stands on copy
// k / n + 1 in row k % n, and row r of a copy holds the fields "field number of row 0 + r × step".
//
// A fill keeps exactly the copies the rows need (copy 1 also for no rows, never an empty trailing
// copy), adds the missing ones, removes the surplus ones (not the copy whose form object runs the
// fill, which is emptied instead), empties every row of every kept copy before it writes into it
// (a copy the fill made is already empty when its page starts its row fields empty; copy by copy,
// each made, emptied and written before the next), writes the
// row count on every copy, sets each row's link where the row holds a key, shows copy 1's filter
// texts on every later copy, enables the spreadsheet export (command 841) and marks copy 1 computed.
//
// The rows are read first (readListRows: one statement on a connection of its own, NULL read as
// the empty text, never the end of the list) and written afterwards, so that the count and the
// number of copies are known before the first row is written; or (fillRead) the statement's rows,
// read whole by the record set, are written into the copies straight from the record set.

#include "reports/CRvForm.h"

#include "db/TableOps.h"
#include "platform/rw/RWCString.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CFieldItem;
class CPageItem;

struct CPagedListLayout {
    std::int32_t formNo = 0;
    std::int32_t rowsPerCopy = 33;
    // The distance between the field numbers of two neighbouring rows.
    std::int32_t rowStep = 10;
    // The field numbers in row 0 of what a row shows; every one of them is emptied (0 in a numeric
    // field) on every row of every kept copy before the fill.
    std::vector<std::int32_t> rowFields;
    // A field written with the number of rows on every copy; 0 for none.
    std::int32_t countField = 0;
    // Fields that show on every later copy what copy 1 holds (the filters of the list).
    std::vector<std::int32_t> sharedFields;
    // The row link: field `linkField` of a row gets `linkText` when field `keyField` of the row is
    // not empty, else the empty text. 0 for a list without links.
    std::int32_t linkField = 0;
    std::int32_t keyField = 0;
    RWCString linkText;
    // The distance between the link fields of two neighbouring rows, where the links stand in a
    // block of their own (400, 401, ...); 0 for the row step.
    std::int32_t linkStep = 0;
    // Whether the list's table can be exported to a spreadsheet (command 841).
    bool exportable = true;
    // Whether the fill's writer writes every one of `rowFields` of each row it writes (as texts):
    // then only the rows of a kept copy that the fill does not write are emptied first.
    bool rowsWrittenWhole = false;
};

// The rows of a list as texts, in the order of its statement's columns.
using CListRows = std::vector<std::vector<RWCString>>;

// The row of a statement that fillRead writes: its columns as texts, NULL as the empty text.
class CListRecord {
public:
    explicit CListRecord(_Recordset& recordset) : recordset_(recordset) {}
    RWCString text(std::size_t column) const;

private:
    _Recordset& recordset_;
};

class CPagedList {
public:
    CPagedList(CRvForm& form, CPagedListLayout layout);

    const CPagedListLayout& layout() const { return layout_; }

    // The id of a field number (of row 0) in row `row`.
    std::int32_t fieldId(std::int32_t fieldNo, std::int32_t row = 0) const;
    // The row whose field `fieldNo` has this id, or -1.
    std::int32_t rowOfField(std::int32_t fieldId, std::int32_t fieldNo) const;
    // The id of the link field of row `row`, and the row of a link field's id (-1 for none).
    std::int32_t linkFieldId(std::int32_t row) const;
    std::int32_t rowOfLink(std::int32_t fieldId) const;
    // The copy (from 1) and the row on it of list row `index` (from 0).
    std::int32_t copyOfIndex(std::int32_t index) const { return index / layout_.rowsPerCopy + 1; }
    std::int32_t rowOfIndex(std::int32_t index) const { return index % layout_.rowsPerCopy; }
    // The copies a list of `count` rows takes: at least 1.
    std::int32_t copiesFor(std::int32_t count) const;

    // Copy 1 carries the computed mark.
    bool isComputed() const;
    void clearComputed();

    // A fill of many rows runs under the progress dialog (LongListWork.h); after its Avbryt the
    // list is left empty, as clear() leaves it, and the fill answers false (else true).
    // Fills the list with `count` rows; writeRow(index, copyNo, row) writes list row `index` into
    // row `row` of copy `copyNo`, which exists and is empty. A writer adds and removes no copy,
    // and writes into copy `copyNo` only: the copies after it may not be made yet.
    using RowWriter = std::function<void(std::int32_t index, std::int32_t copyNo, std::int32_t row)>;
    bool fill(std::int32_t count, const RowWriter& writeRow);
    // The same for a list whose copies break where its rows say (a page per staff member): copy
    // c + 1 holds rowsOnCopies[c] rows (at most rowsPerCopy), the list's rows in order.
    bool fillCopies(const std::vector<std::int32_t>& rowsOnCopies, const RowWriter& writeRow);
    // Fills the list with text rows: text i of a row goes into field `columns[i]` of its row; a
    // column number 0 skips the text.
    bool fill(const CListRows& rows, const std::vector<std::int32_t>& columns);
    // Fills the list with the rows of one statement with its bound values, read on a connection of
    // its own of the database as readListRows reads them; writeRow(record, copyNo, row) writes the
    // statement's row that stands at list row `index` into row `row` of copy `copyNo`. A failure
    // shows the database object's error box naming `operation` and answers false; the list is then
    // left for the caller to empty (clear).
    using RecordWriter =
        std::function<void(const CListRecord& record, std::int32_t copyNo, std::int32_t row)>;
    bool fillRead(CMyADODataBase& database, const RWCString& operation, const RWCString& statement,
                  const BoundValues& values, const RecordWriter& writeRow);
    // The empty list: what a failed read shows.
    void clear() { fill(0, RowWriter()); }

    // Writes a text into field `fieldNo` (of row 0) in row `row` of copy `copyNo` (a number into a
    // numeric field).
    void setRowText(std::int32_t fieldNo, std::int32_t row, std::int32_t copyNo, const RWCString& text);

private:
    // fillCopies, under the progress dialog when the rows are many (LongListWork.h); false when
    // Avbryt stopped it, the copies then partly written.
    bool writeCopies(const std::vector<std::int32_t>& rowsOnCopies, const RowWriter& writeRow);
    // Adds the copy when it is missing; true when this call made it.
    bool ensureCopy(std::int32_t copyNo);
    void emptyCopy(std::int32_t copyNo, std::int32_t fromRow = 0);
    // Whether every row field starts empty (0 in a numeric field) on the page it stands on, by
    // the page's control file, so that a copy just made needs no emptying.
    bool rowFieldsStartEmpty() const;
    void setLinks(std::int32_t copyNo);
    // The field of that id on the copy (the document finds it through its indexes); null when
    // there is none.
    CFieldItem* fieldOf(std::int32_t fieldId, std::int32_t copyNo) const;
    // The text of a field, or 0 in a numeric one.
    void setText(std::int32_t fieldId, std::int32_t copyNo, const RWCString& text);

    // While a fill writes (no copy goes; the pages of a copy never move), the page of the last
    // field found is kept.
    class FillScope {
    public:
        explicit FillScope(const CPagedList& list) : list_(list) { list_.filling_ = true; }
        ~FillScope() {
            list_.filling_ = false;
            list_.lastPage_ = nullptr;
        }
        FillScope(const FillScope&) = delete;
        FillScope& operator=(const FillScope&) = delete;

    private:
        const CPagedList& list_;
    };

    CRvForm& form_;
    CPagedListLayout layout_;
    mutable bool filling_ = false;
    mutable const CPageItem* lastPage_ = nullptr;
    mutable std::int32_t lastCopyNo_ = 0;
    mutable std::int32_t lastPageKey_ = 0;
};

// The rows of one statement with its bound values, read on a connection of its own of the
// database: every column as text, NULL as the empty text. A failure shows the database object's
// error box naming `operation` and answers no rows (nullopt), so that the list shows empty. A long
// reading runs under the progress dialog (LongListWork.h); after its Avbryt no row is answered.
std::optional<CListRows> readListRows(CMyADODataBase& database, const RWCString& operation,
                                      const RWCString& statement, const BoundValues& values = {});

// Several reads as readListRows makes them, on one connection of the database's own: it opens at
// the first read and serves the later ones, so that a page that reads a few statements for one
// recalculation sets up one connection, not one a statement. A read that fails drops the
// connection, and the next read opens a new one.
class CListReads {
public:
    explicit CListReads(CMyADODataBase& database) : database_(database) {}
    std::optional<CListRows> read(const RWCString& operation, const RWCString& statement,
                                  const BoundValues& values = {});

private:
    CMyADODataBase& database_;
    std::optional<COwnConnection> connection_;
};
