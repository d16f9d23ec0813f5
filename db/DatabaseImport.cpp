#include "db/DatabaseImport.h"

#include "db/JetSource.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Table.h"

#include "core/NumberText.h"
#include "core/PersonalNo.h"
#include "core/SwedishText.h"
#include "db/CAnstandRec.h"
#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/CByraRec.h"
#include "db/CContactRec.h"
#include "db/CFaabRec.h"
#include "db/CFlikInstRec.h"
#include "db/CHandlaggareRec.h"
#include "db/CMall.h"
#include "db/CMyADODataBase.h"
#include "db/CRekoChecklistaantagandeRec.h"
#include "db/CRekoChecklistabetaluppdragRec.h"
#include "db/CRekoDokumentRec.h"
#include "db/CRekoMallRec.h"
#include "db/CRekoMateriallistaRec.h"
#include "db/CRekoRec.h"
#include "db/CSkatteDekRec.h"
#include "db/CStatusRec.h"
#include "db/CStatusRecKund.h"
#include "db/RecordRules.h"
#include "db/RowStatements.h"
#include "db/Schema.h"
#include "db/SchemaUpgrade.h"
#include "db/StatementWidths.h"
#include "db/TableOps.h"
#include "platform/ado/Transaction.h"
#include "platform/com/ComInit.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace dbimport {

RWCString allStaff() {
    return "Alla handläggare"_cp;
}

namespace {

using rowstatements::allColumns;

bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

bool sameStaff(const RWCString& a, const RWCString& b) {
    return toUpperSwedish(a) == toUpperSwedish(b);
}

// The condition under which the text `value` of the source does not arrive as it is stored: a
// NUL byte ends the text the program reads, and a letter outside its character set becomes "?",
// as does one of the five that the code page's undefined bytes stand for.
RWCString changedTextTest(const RWCString& value) {
    static const RWCString foreign = [] {
        std::string pattern = "*[^\x01-\x7F\xA0-\xFF";
        for (int b = 0x80; b < 0xA0; ++b) {
            if (!cp1252::isUndefined(static_cast<unsigned char>(b))) {
                pattern += static_cast<char>(b);
            }
        }
        return sqlTextLiteral(RWCString(pattern + "]*"));
    }();
    // Most texts are ASCII, where a character is a byte: only the others are matched.
    return "(length(CAST(" + value + " AS BLOB)) <> length(" + value + ") AND (instr(CAST(" + value +
           " AS BLOB), x'00') > 0 OR " + value + " GLOB " + foreign + "))";
}

// A text value cut to what its column holds, as a record cuts it; whether it was longer.
bool cutToColumn(const ColumnDef& column, _variant_t& value) {
    if (value.vt() != VT_BSTR) {
        return false;
    }
    const RWCString text(static_cast<_bstr_t>(value));
    if (!column.cutsText(text.view())) {
        return false;
    }
    value = _variant_t(text(0, column.declaredWidth()));
    return true;
}

// The source file, read only, through one connection for the whole import.
class CSource {
public:
    explicit CSource(const std::string& file) {
        connection_.CreateInstance("ADODB.Connection");
        connection_->PutMode(adModeRead);
        std::string quoted;
        for (char c : file) {
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        connection_->Open(
            _bstr_t(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = \"" + quoted + "\"").c_str()));
    }
    ~CSource() { closeQuietly(connection_); }
    CSource(const CSource&) = delete;
    CSource& operator=(const CSource&) = delete;

    bool hasTable(const char* table) {
        auto found = tables_.find(table);
        if (found == tables_.end()) {
            found = tables_.emplace(table, schemaupgrade::tableExists(connection_, table)).first;
        }
        return found->second;
    }
    bool hasColumn(const char* table, const char* column) {
        if (!hasTable(table)) {
            return false;
        }
        auto found = columns_.find(table);
        if (found == columns_.end()) {
            // The table's columns are read once: every phase asks for many of them.
            std::vector<std::string> names;
            _RecordsetPtr rs;
            rs.CreateInstance("ADODB.Recordset");
            openInForm(rs, connection_, "SELECT name FROM pragma_table_info(?)",
                       {_variant_t(RWCString(table))}, RecordsetForm::Static);
            for (; !rs->GetEOF(); rs->MoveNext()) {
                names.push_back(RWCString(static_cast<_bstr_t>(rs->value(0))).std());
            }
            rs->Close();
            found = columns_.emplace(table, std::move(names)).first;
        }
        for (const std::string& name : found->second) {
            if (sameText(name, column)) {
                return true;
            }
        }
        return false;
    }
    const _ConnectionPtr& connection() const { return connection_; }

private:
    _ConnectionPtr connection_;
    std::map<std::string, bool> tables_;
    std::map<std::string, std::vector<std::string>> columns_;
};

// The rows of one source table read into records of its class by column name: a column the source
// lacks keeps the record's cleared value, and so does a NULL.
template <class Rec> class CSourceRows {
public:
    // With `changes`, each row tells which of its texts arrive changed. (`order` is the rest of
    // the statement, after "FROM table s".)
    CSourceRows(CSource& source, const char* table, const char* order = nullptr, bool changes = false)
        : changes_(changes) {
        if (!source.hasTable(table)) {
            return;
        }
        rs_.CreateInstance("ADODB.Recordset");
        const std::string statement =
            "SELECT s.* FROM " + sqlIdentifier(table).std() + " s" + (order ? std::string(" ") + order : "");
        rs_->Open(_variant_t(RWCString(statement)), source.connection(), adOpenStatic, adLockReadOnly,
                  adCmdText);
        const ColumnTableView columns = Rec::columns();
        const std::size_t count = rs_->columnCount();
        for (std::size_t i = 0; i < columns.columns.size(); ++i) {
            if (columns.columns[i].isAlias()) {
                continue;
            }
            for (std::size_t s = 0; s < count; ++s) {
                if (sameText(RWCString(rs_->columnName(s)).view(), columns.columns[i].name)) {
                    map_.emplace_back(i, s);
                    break;
                }
            }
        }
        total_ = rs_->GetRecordCount();
    }
    ~CSourceRows() { closeQuietly(rs_); }
    CSourceRows(const CSourceRows&) = delete;
    CSourceRows& operator=(const CSourceRows&) = delete;

    long total() const { return total_; }
    bool hasColumn(const char* name) const {
        const std::size_t i = Rec::columns().find(name);
        for (const auto& [column, source] : map_) {
            if (column == i) {
                return true;
            }
        }
        return false;
    }

    // The texts of the last row read that arrive changed, by their column numbers.
    const std::vector<std::size_t>& changed() const { return changed_; }

    // The next row into the record; false after the last.
    bool next(Rec& record) {
        if (!rs_ || rs_->GetEOF()) {
            return false;
        }
        record.clear();
        changed_.clear();
        for (const auto& [column, source] : map_) {
            // A text goes from the record set's row into the record by one copy.
            std::string_view text;
            if (Rec::columns().columns[column].kind == ColumnKind::Text && rs_->storedText(source, text)) {
                // A letter that one of the code page's undefined bytes stands for is no letter of
                // the program's texts (the server cannot hold it): it arrives as "?".
                const bool undefined = holdsUndefinedCp1252(text);
                if (changes_ && (undefined || rs_->textArrivesChanged(source) ||
                                 Rec::columns().columns[column].cutsText(text))) {
                    changed_.push_back(column);
                }
                if (undefined) {
                    std::string defined(text);
                    replaceUndefinedCp1252(defined);
                    record.setTextAt(column, RWCString(std::move(defined)));
                } else {
                    record.setTextAt(column, RWCString(text));
                }
                continue;
            }
            const _variant_t value = rs_->value(source);
            if (value.isNull() || value.isEmpty()) {
                continue;
            }
            switch (Rec::columns().columns[column].kind) {
            case ColumnKind::Text:
                record.setTextAt(column, RWCString(static_cast<_bstr_t>(value)));
                break;
            case ColumnKind::Number:
                record.setNumberAt(column, numberOf(value));
                break;
            case ColumnKind::Integer:
                record.setIntegerAt(column, static_cast<std::int32_t>(numberOf(value)));
                break;
            }
        }
        rs_->MoveNext();
        return true;
    }

private:
    static double numberOf(const _variant_t& value) {
        try {
            return static_cast<double>(value);
        } catch (const _com_error&) {
            // A text that is no number (a column of another kind in an older file) reads as 0.
            return 0;
        }
    }

    _RecordsetPtr rs_;
    std::vector<std::pair<std::size_t, std::size_t>> map_;
    long total_ = 0;
    bool changes_ = false;
    std::vector<std::size_t> changed_;
};

// A value as the key texts of rows compare it; false for NULL, which equals nothing.
bool keyText(const _variant_t& v, std::string& out) {
    if (v.isNull() || v.isEmpty()) {
        return false;
    }
    if (v.vt() == VT_BSTR) {
        out += RWCString(static_cast<_bstr_t>(v)).std();
    } else {
        char number[32];
        std::snprintf(number, sizeof number, "%.17g", static_cast<double>(v));
        out += number;
    }
    out += '\x1F';
    return true;
}

// The writers of one phase, flushed when its last row is read.
class CBatchWriter {
public:
    virtual ~CBatchWriter() = default;
    virtual void flush() = 0;
};
using CWriters = std::vector<CBatchWriter*>;

// The statements that write records into one table of the target. New rows are gathered and
// added many to a statement, since each statement costs the layer far more than a row. Where the
// connection loads rows in bulk (the server database), the new rows go by its load instead: into
// the table itself, or where a row may change one of the same key (the table had rows, or a key
// came again) into a table of the session's own that one statement carries over when the phase
// (or a key met again) ends it, or every few thousand rows. The statements stay few whatever the
// number of rows.
template <class Rec> class CStatements : public CBatchWriter {
public:
    CStatements(const char* name, const _ConnectionPtr& connection, CWriters& writers)
        : table(name), columns(allColumns(Rec::columns())), connection_(connection), writers_(writers),
          bulk_(connection->LoadsInBulk()) {
        writers_.push_back(this);
    }
    ~CStatements() override { std::erase(writers_, this); }
    CStatements(const CStatements&) = delete;
    CStatements& operator=(const CStatements&) = delete;

    // Adds the row, or changes every other column of the row with the same key columns.
    void upsert(const Rec& r, std::initializer_list<const char*> keys,
                const std::vector<std::pair<RWCString, _variant_t>>& extra = {}) {
        if (upsertHead.isNull()) {
            RWCString names = rowstatements::nameList(Rec::columns(), columns);
            for (const auto& e : extra) {
                names += ", " + sqlIdentifier(e.first.view());
            }
            RWCString keyList, updates;
            for (const char* k : keys) {
                keyList += (keyList.isNull() ? "" : ", ") + sqlIdentifier(k);
                // A key among the extra columns counts through their values.
                if (const std::size_t i = Rec::columns().find(k); i != kNoAlias) {
                    keyColumns_.push_back(i);
                }
            }
            const auto isKey = [&](std::string_view name) {
                for (const char* k : keys) {
                    if (sameText(name, k)) {
                        return true;
                    }
                }
                return false;
            };
            std::vector<std::string_view> updated;
            for (std::size_t i : columns) {
                updated.push_back(Rec::columns().columns[i].name);
            }
            for (const auto& e : extra) {
                updated.push_back(e.first.view());
            }
            for (std::string_view name : updated) {
                if (!isKey(name)) {
                    updates += (updates.isNull() ? "" : ", ") + sqlIdentifier(name) + " = excluded." +
                               sqlIdentifier(name);
                }
            }
            upsertHead = "INSERT INTO " + RWCString(table) + " (" + names + ") VALUES ";
            upsertTail = " ON CONFLICT (" + keyList + ") DO " +
                         (updates.isNull() ? RWCString("NOTHING") : "UPDATE SET " + updates);
            upsertNames_ = names;
            perRow_ = columns.size() + extra.size();
            loadNames_ = columnNames();
            for (const auto& e : extra) {
                loadNames_.push_back(sqlIdentifier(e.first.view()));
            }
        }
        if (bulk_ && !upserting_ && rows_ > 0) {
            send();
        }
        if (bulk_ && !emptyAsked_) {
            // Into a table without rows, rows of keys not met before change none: they are loaded
            // into the table itself until a key comes again.
            emptyAsked_ = true;
            direct_ = tableIsEmpty();
        }
        // One statement may not change a row twice: a key met again waits for the next one.
        std::string key;
        for (std::size_t k : keyColumns_) {
            keyText(rowstatements::columnValue(r, k), key);
        }
        for (const auto& e : extra) {
            keyText(e.second, key);
        }
        if (direct_ && !directKeys_.insert(key).second) {
            send();
            direct_ = false;
            directKeys_.clear();
        }
        if (!direct_ && pendingKeys_.count(key)) {
            flush();
        }
        if (!direct_) {
            pendingKeys_.insert(key);
        }
        rowstatements::appendColumnValues(pending_, r, columns);
        for (const auto& e : extra) {
            pending_.push_back(e.second);
        }
        upserting_ = true;
        countAndFlush();
    }

    // Changes every column of the rows whose `match` columns equal the record's; adds the row
    // when there is none.
    void updateOrAdd(const Rec& r, const std::vector<std::size_t>& match) {
        const std::string key = loadKeys(match, r);
        if (!key.empty() && existing_.count(key)) {
            if (!bulk_) {
                flush();
            }
            if (updateText.isNull()) {
                updateText = rowstatements::updateStatement(
                    table, Rec::columns(), columns,
                    rowstatements::assignments(Rec::columns(), match, " AND ").data());
            }
            BoundValues values = rowstatements::columnValues(r, columns);
            rowstatements::appendColumnValues(values, r, match);
            if (bulk_) {
                // Gathered as the new rows are, and changed by one statement when the phase ends;
                // a row changed twice waits for the next.
                checkTextWidths(updateText, values);
                if (!changeKeys_.insert(key).second) {
                    flush();
                    changeKeys_.insert(key);
                }
                changeMatch_ = match;
                rowstatements::appendColumnValues(changes_, r, columns);
                if (++changeRows_ >=
                    std::max<std::size_t>(1, std::min<std::size_t>(200, 16000 / columns.size()))) {
                    sendChanges();
                    carryWhenMany();
                }
                return;
            }
            executeBound(connection_, updateText, values);
            return;
        }
        existing_.insert(key);
        addLater(r);
    }

    // Adds the row unless one whose `match` columns equal the record's is there.
    void addMissing(const Rec& r, const std::vector<std::size_t>& match) {
        const std::string key = loadKeys(match, r);
        if (!key.empty() && existing_.count(key)) {
            return;
        }
        existing_.insert(key);
        addLater(r);
    }

    // Adds the row at once.
    void add(const Rec& r) {
        executeBound(connection_, rowstatements::insertStatement(table, Rec::columns(), columns),
                     rowstatements::columnValues(r, columns));
    }

    void flush() override {
        if (bulk_) {
            send();
            sendChanges();
            if (changesLoaded_) {
                RWCString assignments, where;
                for (std::size_t i : columns) {
                    const RWCString name = sqlIdentifier(Rec::columns().columns[i].name);
                    assignments += (assignments.isNull() ? "" : ", ") + name + " = t." + name;
                }
                for (std::size_t i : changeMatch_) {
                    const RWCString name = sqlIdentifier(Rec::columns().columns[i].name);
                    where += (where.isNull() ? "" : " AND ") + RWCString(table) + "." + name + " = t." + name;
                }
                executeBound(connection_,
                             "UPDATE " + RWCString(table) + " SET " + assignments + " FROM " + changeTable() +
                                 " t WHERE " + where,
                             {});
                executeBound(connection_, "TRUNCATE " + changeTable(), {});
                changesLoaded_ = false;
            }
            changeKeys_.clear();
            if (loaded_) {
                // The rows of the load, each key once, carried over in the order they came.
                executeBound(connection_,
                             "INSERT INTO " + RWCString(table) + " (" + upsertNames_ + ") SELECT " +
                                 upsertNames_ + " FROM " + loadTable() + upsertTail,
                             {});
                executeBound(connection_, "TRUNCATE " + loadTable(), {});
                loaded_ = false;
            }
            pendingKeys_.clear();
            rowsToCarry_ = 0;
            return;
        }
        if (rows_ == 0) {
            return;
        }
        executeBound(connection_, statementOfPending(), pending_);
        pending_.clear();
        pendingKeys_.clear();
        rows_ = 0;
    }

    const char* table;
    std::vector<std::size_t> columns;

private:
    // The statement that adds the gathered rows (in bulk: that their texts' widths are checked by).
    RWCString statementOfPending() const {
        RWCString statement = upserting_ ? upsertHead : insertHead();
        const RWCString marks = "(" + rowstatements::markList(perRow_) + ")";
        for (std::size_t i = 0; i < rows_; ++i) {
            statement += (i ? ", " : "") + marks;
        }
        if (upserting_) {
            statement += upsertTail;
        }
        return statement;
    }
    // The gathered rows into the load: the table itself, or for rows that may change others the
    // session's table of the load, made on the first.
    void send() {
        if (rows_ == 0) {
            return;
        }
        checkTextWidths(statementOfPending(), pending_);
        if (upserting_ && direct_) {
            connection_->InsertRows(RWCString(table), loadNames_, pending_);
        } else if (upserting_) {
            if (!loadMade_) {
                executeBound(connection_, "DROP TABLE IF EXISTS " + loadTable(), {});
                executeBound(connection_,
                             "CREATE TEMPORARY TABLE " + loadTable() + " ON COMMIT DROP AS SELECT " +
                                 upsertNames_ + " FROM " + RWCString(table) + " WITH NO DATA",
                             {});
                loadMade_ = true;
            }
            connection_->InsertRows(loadTable(), loadNames_, pending_);
            loaded_ = true;
            rowsToCarry_ += rows_;
        } else {
            connection_->InsertRows(RWCString(table), columnNames(), pending_);
        }
        pending_.clear();
        rows_ = 0;
    }
    // The rows loaded into the session's tables carried over every kRowsPerCarry of them, not at
    // the phase's end only: each carry-over takes a tenth of a second or so, and the phase's
    // progress (and Avbryt) goes by between them. A carry-over in the phase is as one for a key
    // met again: the rows go in the order they came.
    void carryWhenMany() {
        constexpr std::size_t kRowsPerCarry = 5000;
        if (rowsToCarry_ >= kRowsPerCarry) {
            flush();
        }
    }
    RWCString loadTable() const { return "kelmo_load_" + RWCString(table); }
    RWCString changeTable() const { return "kelmo_change_" + RWCString(table); }
    // The gathered changes of stored rows into the session's table of changes, made on the first.
    void sendChanges() {
        if (changeRows_ == 0) {
            return;
        }
        if (!changesMade_) {
            executeBound(connection_, "DROP TABLE IF EXISTS " + changeTable(), {});
            executeBound(connection_,
                         "CREATE TEMPORARY TABLE " + changeTable() + " ON COMMIT DROP AS SELECT " +
                             rowstatements::nameList(Rec::columns(), columns) + " FROM " + RWCString(table) +
                             " WITH NO DATA",
                         {});
            changesMade_ = true;
        }
        connection_->InsertRows(changeTable(), columnNames(), changes_);
        rowsToCarry_ += changeRows_;
        changes_.clear();
        changeRows_ = 0;
        changesLoaded_ = true;
    }
    bool tableIsEmpty() const {
        _RecordsetPtr rs;
        rs.CreateInstance("ADODB.Recordset");
        rs->Open(_variant_t(RWCString("SELECT 1 FROM ") + table + " LIMIT 1"), connection_, adOpenStatic,
                 adLockReadOnly, adCmdText);
        const bool empty = rs->GetEOF();
        rs->Close();
        return empty;
    }
    std::vector<RWCString> columnNames() const {
        std::vector<RWCString> names;
        for (std::size_t i : columns) {
            names.push_back(sqlIdentifier(Rec::columns().columns[i].name));
        }
        return names;
    }

    RWCString insertHead() const {
        return "INSERT INTO " + RWCString(table) + " (" + rowstatements::nameList(Rec::columns(), columns) +
               ") VALUES ";
    }
    void addLater(const Rec& r) {
        if (bulk_ && upserting_) {
            flush();
        }
        perRow_ = columns.size();
        upserting_ = false;
        rowstatements::appendColumnValues(pending_, r, columns);
        countAndFlush();
    }
    void countAndFlush() {
        // Well inside both engines' limits of bound values in one statement.
        if (++rows_ >= std::max<std::size_t>(1, std::min<std::size_t>(200, 16000 / perRow_))) {
            if (bulk_) {
                send();
                carryWhenMany();
            } else {
                flush();
            }
        }
    }
    // The record's key text over `match` (empty when a column is NULL); the target's keys are
    // read at the first row.
    std::string loadKeys(const std::vector<std::size_t>& match, const Rec& r) {
        if (!keysRead_) {
            keysRead_ = true;
            _RecordsetPtr rs;
            rs.CreateInstance("ADODB.Recordset");
            rs->Open(_variant_t("SELECT " + rowstatements::nameList(Rec::columns(), match) + " FROM " +
                                RWCString(table)),
                     connection_, adOpenStatic, adLockReadOnly, adCmdText);
            for (; !rs->GetEOF(); rs->MoveNext()) {
                std::string key;
                bool complete = true;
                for (std::size_t i = 0; i < match.size() && complete; ++i) {
                    _variant_t v = rs->value(i);
                    // The target's numbers as the records hold them.
                    if (!v.isNull() && Rec::columns().columns[match[i]].kind != ColumnKind::Text) {
                        v = _variant_t(static_cast<double>(v));
                    }
                    complete = keyText(v, key);
                }
                if (complete) {
                    existing_.insert(key);
                }
            }
            rs->Close();
        }
        std::string key;
        for (std::size_t i : match) {
            _variant_t v = rowstatements::columnValue(r, i);
            if (!v.isNull() && Rec::columns().columns[i].kind != ColumnKind::Text) {
                v = _variant_t(static_cast<double>(v));
            }
            if (!keyText(v, key)) {
                return std::string();
            }
        }
        return key;
    }

    _ConnectionPtr connection_;
    CWriters& writers_;
    RWCString upsertHead, upsertTail, updateText;
    std::vector<std::size_t> keyColumns_;
    BoundValues pending_;
    // Asked only whether a key is among them: hashed, which costs a row far less than a sorted set.
    std::unordered_set<std::string> pendingKeys_, existing_;
    std::size_t rows_ = 0, perRow_ = 1;
    bool upserting_ = false, keysRead_ = false;
    const bool bulk_;
    RWCString upsertNames_;
    std::vector<RWCString> loadNames_;
    bool loadMade_ = false, loaded_ = false;
    // Loading straight into the table, which had no rows, and the keys loaded so.
    bool emptyAsked_ = false, direct_ = false;
    std::unordered_set<std::string> directKeys_;
    // Changes of stored rows gathered on the server, by the columns that find their rows.
    BoundValues changes_;
    std::vector<std::size_t> changeMatch_;
    std::unordered_set<std::string> changeKeys_;
    std::size_t changeRows_ = 0;
    bool changesMade_ = false, changesLoaded_ = false;
    // The rows in the session's tables that the next carry-over takes.
    std::size_t rowsToCarry_ = 0;
};

std::vector<std::size_t> indexes(const ColumnTableView& t, std::initializer_list<const char*> names) {
    std::vector<std::size_t> out;
    for (const char* n : names) {
        out.push_back(t.find(n));
    }
    return out;
}

RWCString nowTimestampHead() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    return RWCString(text) + " " + RWCString(std::to_string(ticks));
}

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "Maj", "Jun",
                               "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};

RWCString number0(double value) {
    const long whole = static_cast<long>(value);
    return whole == value ? RWCString(std::to_string(whole)) : RWCString(std::to_string(value));
}

// The attached source's name on a file target, where the engine copies a table itself.
constexpr const char kAttached[] = "kelmo_source";

// The expression that gives a target column its value from the source row `s`, as the record's
// read and copy give it: a NULL or a missing column the column's cleared value, a text cut to its
// width, a text that is no number 0.
RWCString engineValue(const ColumnDef& c, bool inSource, bool copied, const char* alias = "s") {
    const RWCString name = RWCString(alias) + "." + sqlIdentifier(c.name);
    if (c.kind == ColumnKind::Text) {
        const RWCString cleared = sqlTextLiteral(c.value.text);
        if (!inSource || !copied) {
            return cleared;
        }
        return "COALESCE(substr(CAST(" + name + " AS TEXT), 1, " + RWCString(std::to_string(c.width - 1)) +
               "), " + cleared + ")";
    }
    char number[32];
    std::snprintf(number, sizeof number, "%.17g", c.value.number);
    if (!inSource || !copied) {
        return RWCString(number);
    }
    return "COALESCE(CAST(" + name + (c.kind == ColumnKind::Integer ? " AS INTEGER), " : " AS REAL), ") +
           RWCString(number) + ")";
}

// The condition under which the stored value of the source row `s` is already what
// engineValue gives the target column, so that the row may be copied as it is stored; for a table
// laid out as the target's, whose text columns hold no number (the engine stores a number given to
// them as its text), and true or NULL (for a NULL) where it holds.
RWCString storedAsCopied(const ColumnDef& c, bool copied) {
    const RWCString name = "s." + sqlIdentifier(c.name);
    if (c.kind == ColumnKind::Text) {
        if (!copied) {
            return name + " IS " + sqlTextLiteral(c.value.text);
        }
        return "length(" + name + ") <= " + RWCString(std::to_string(c.declaredWidth()));
    }
    if (!copied) {
        char number[32];
        std::snprintf(number, sizeof number, "%.17g", c.value.number);
        return name + " IS " + RWCString(number);
    }
    if (c.kind == ColumnKind::Integer) {
        return "typeof(" + name + ") = 'integer'";
    }
    // A column of numbers holds a number, NULL, a text that is no number or a blob; only a number
    // is at most infinity (and a comparison costs far less than a call of typeof).
    return name + " <= 1e999";
}

// Whether copyFrom takes the column from the source (rather than clearing it).
bool copiedByRules(const ColumnDef& c, bool newYear) {
    switch (c.copy) {
    case CopyRule::Copy:
        return true;
    case CopyRule::YearReset:
    case CopyRule::YearKeep:
        return !newYear;
    case CopyRule::Keep:
    case CopyRule::Reset:
    case CopyRule::Special:
        break;
    }
    return false;
}

// The condition under which a row of the source's table `s`, laid out as the target's, is stored as
// engineCopy writes it: the `special` columns are those the copy fills in when their text is empty.
RWCString storedRows(const ColumnTableView& columns, bool copyRules, bool newYear,
                     const std::map<std::string, RWCString>& special) {
    RWCString stored;
    for (std::size_t i : allColumns(columns)) {
        const ColumnDef& c = columns.columns[i];
        const bool copied = !copyRules || copiedByRules(c, newYear);
        stored +=
            (stored.isNull() ? "" : " AND ") +
            (special.count(c.name) ? storedAsCopied(c, true) + " AND s." + sqlIdentifier(c.name) + " <> ''"
                                   : storedAsCopied(c, copied));
    }
    return stored;
}

// The statement that is 1 when every row of the table (in `schema`, "" for a connection's own) is
// stored as the copy writes it and let through by `where` and, with a `group`, is the only one of
// its group. One pass over the source counts such rows (with a group, their groups): tested as the
// pass's condition rather than as a value of each row, the columns are a chain of jumps, which
// costs about half as much.
RWCString storedCountTest(const RWCString& schema, const char* table, const RWCString& stored,
                          const RWCString& where, const RWCString& group) {
    const RWCString from = " FROM " + schema + table + " s NOT INDEXED WHERE " + stored +
                           (where.isNull() ? RWCString() : " AND " + where);
    const RWCString counted = group.isNull()
                                  ? "SELECT count(*)" + from
                                  : "SELECT count(*) FROM (SELECT 1" + from + " GROUP BY " + group + ")";
    return "SELECT (SELECT count(*) FROM " + schema + table + ") = (" + counted + ")";
}

// The statement that is 1 when every text of the table (in `schema`, "" for a connection's own)
// arrives as the source holds it: none is longer than its column either.
RWCString unchangedTextsTest(const RWCString& schema, const TableDef& table, CSource& source) {
    RWCString any;
    for (std::size_t i : allColumns(table.bound)) {
        const ColumnDef& c = table.bound.columns[i];
        if (c.kind == ColumnKind::Text && source.hasColumn(table.name, c.name)) {
            any += (any.isNull() ? "" : " OR ") + changedTextTest("s." + sqlIdentifier(c.name)) +
                   " OR length(s." + sqlIdentifier(c.name) + ") > " +
                   RWCString(std::to_string(c.declaredWidth()));
        }
    }
    return "SELECT NOT EXISTS (SELECT 1 FROM " + schema + table.name + " s WHERE " +
           (any.isNull() ? RWCString("0") : any) + ")";
}

// The first value of a statement's first row as a number, 0 for none or NULL.
double firstNumber(const _ConnectionPtr& connection, const RWCString& statement) {
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    openInForm(rs, connection, statement, {}, RecordsetForm::Static);
    const _variant_t value = rs->GetEOF() ? _variant_t::null() : rs->value(0);
    rs->Close();
    return value.isNull() ? 0.0 : static_cast<double>(value);
}

// A sort of a statement on the connection is held in memory up to 16 MB, where the connection's
// cache would have it written out in parts and merged; the cache is as it was again afterwards.
// (A cache given in pages is left as it is.)
class CSortInMemory {
public:
    explicit CSortInMemory(const _ConnectionPtr& connection) : connection_(connection) {
        cache_ = firstNumber(connection_, "PRAGMA main.cache_size");
        if (cache_ < 0 && cache_ > -16384) {
            executeBound(connection_, "PRAGMA main.cache_size = -16384", {});
            raised_ = true;
        }
    }
    ~CSortInMemory() {
        if (raised_) {
            try {
                executeBound(
                    connection_,
                    "PRAGMA main.cache_size = " + RWCString(std::to_string(static_cast<long>(cache_))), {});
            } catch (const _com_error&) {
            }
        }
    }
    CSortInMemory(const CSortInMemory&) = delete;
    CSortInMemory& operator=(const CSortInMemory&) = delete;

private:
    const _ConnectionPtr& connection_;
    double cache_ = 0;
    bool raised_ = false;
};

// The notes' groups, as their stored values, for the test of a source whose every note is stored
// as the copy writes it. The comment, which tells notes apart the most, comes first: the sort that
// finds a group met twice decides most comparisons on it.
const char* const kStoredNoteGroup = "Kommentar, PersonalNo, Datum, Handlaggare";
// The tax returns the engine copies.
const char* const kReturnsWhere = "s.PersonalNo <> ''";

// Runs `work` inside a savepoint of the connection: true when it went through; false when it
// failed, and then what it wrote is undone. Where the engine has ended the transaction itself (a
// full disk), the savepoint is gone, its rollback fails, and so does the import, with nothing
// written.
bool inSavepoint(const _ConnectionPtr& connection, const RWCString& name, const std::function<void()>& work) {
    executeBound(connection, "SAVEPOINT " + name, {});
    try {
        work();
        executeBound(connection, "RELEASE " + name, {});
        return true;
    } catch (const _com_error&) {
        executeBound(connection, "ROLLBACK TO " + name, {});
        executeBound(connection, "RELEASE " + name, {});
        return false;
    }
}

// Tests of the source that a connection of its own answers on a thread beside the import, in their
// order, so that the import finds a large table's answer ready when it comes to the table. A test
// that cannot be answered answers false (and the import takes its other path, which gives the same
// rows).
class CAsideTests {
public:
    CAsideTests(const std::string& file, std::vector<RWCString> statements)
        : statements_(std::move(statements)), answers_(statements_.size()) {
        for (std::promise<bool>& a : answers_) {
            futures_.push_back(a.get_future().share());
        }
        worker_ = std::thread([this, file] { answerAll(file); });
    }
    ~CAsideTests() { worker_.join(); }
    CAsideTests(const CAsideTests&) = delete;
    CAsideTests& operator=(const CAsideTests&) = delete;

    // The answer to the statement, waited for; none when it is not one of these tests.
    std::optional<bool> answer(const RWCString& statement) const {
        for (std::size_t i = 0; i < statements_.size(); ++i) {
            if (statements_[i] == statement) {
                return futures_[i].get();
            }
        }
        return std::nullopt;
    }

private:
    void answerAll(const std::string& file) {
        CoInitialize(nullptr);
        std::size_t done = 0;
        try {
            CSource source(file);
            CSortInMemory memory(source.connection());
            for (; done < statements_.size(); ++done) {
                bool yes = false;
                try {
                    yes = firstNumber(source.connection(), statements_[done]) == 1;
                } catch (const _com_error&) {
                }
                answers_[done].set_value(yes);
            }
        } catch (...) {
        }
        for (; done < statements_.size(); ++done) {
            answers_[done].set_value(false);
        }
        CoUninitialize();
    }

    std::vector<RWCString> statements_;
    std::vector<std::promise<bool>> answers_;
    std::vector<std::shared_future<bool>> futures_;
    std::thread worker_;
};

// The expression that gives a target column its value from the row `s` of a source table laid out
// as the target's, as the record's read gives it: a NULL the column's cleared value, a text cut to
// what the column holds (without `cut`, the text whole, for a statement that the target refuses
// when a text is longer); a number column holds a text only where the engine found no number in
// it, and that reads as 0.
RWCString laidOutValue(const ColumnDef& c, bool copied, bool cut = true) {
    const RWCString name = "s." + sqlIdentifier(c.name);
    if (c.kind == ColumnKind::Text) {
        const RWCString cleared = sqlTextLiteral(c.value.text);
        if (!copied) {
            return cleared;
        }
        if (!cut) {
            return "COALESCE(CAST(" + name + " AS TEXT), " + cleared + ")";
        }
        return "COALESCE(substr(CAST(" + name + " AS TEXT), 1, " +
               RWCString(std::to_string(c.declaredWidth())) + "), " + cleared + ")";
    }
    char number[32];
    std::snprintf(number, sizeof number, "%.17g", c.value.number);
    if (!copied) {
        return RWCString(number);
    }
    const RWCString kind = c.kind == ColumnKind::Integer ? "integer" : "real";
    const RWCString other = c.kind == ColumnKind::Integer ? "real" : "integer";
    return "CASE typeof(" + name + ") WHEN '" + kind + "' THEN " + name + " WHEN 'null' THEN " +
           RWCString(number) + " WHEN '" + other + "' THEN CAST(" + name + " AS " + kind + ") ELSE 0 END";
}

// The tests of core/PersonalNo on the key expression `k`, for a key whose first seven characters
// are ASCII (`plain`): there a character compares as its byte does.
struct CKeyTests {
    explicit CKeyTests(const RWCString& key) : k(key) {}
    RWCString at(int i) const { return "substr(" + k + ", " + RWCString(std::to_string(i)) + ", 1)"; }
    RWCString atLeast(int n) const { return "length(" + k + ") >= " + RWCString(std::to_string(n)); }
    RWCString plain() const { return "substr(" + k + ", 1, 7) NOT GLOB '*[^ -~]*'"; }
    RWCString orgNo() const { return "(" + atLeast(4) + " AND " + at(3) + " NOT IN ('0', '1'))"; }
    RWCString group(char first, const char* third) const {
        return "(" + atLeast(first == '1' || first == '3' ? 6 : 4) + " AND " + at(1) + " = '" +
               RWCString(std::string(1, first)) + "' AND " + at(3) + third + ")";
    }
    RWCString group1() const { return group('1', " > '1'"); }
    RWCString group3() const { return group('3', " > '1'"); }
    RWCString group5() const { return group('5', " NOT IN ('0', '1')"); }
    RWCString group7() const { return group('7', " >= '2'"); }
    RWCString group8() const { return group('8', " NOT IN ('0', '1')"); }
    RWCString group9() const {
        return "(" + atLeast(4) + " AND " + at(1) + " = '9' AND " + at(2) + " <> '0' AND " + at(3) +
               " NOT IN ('0', '1'))";
    }
    RWCString orgNo25200() const {
        return "(" + atLeast(7) + " AND substr(" + k + ", 1, 5) = '25200' AND " + at(6) +
               " BETWEEN '0' AND '3')";
    }
    RWCString samordning() const {
        return "(" + atLeast(6) + " AND " + at(3) + " <= '1' AND " + at(5) + " >= '6')";
    }
    // isPersonalNo; the groups 5, 7, 8 and 9 it also names are organisation numbers already.
    RWCString person() const {
        return "NOT (" + orgNo() + " OR " + samordning() + " OR " + orgNo25200() + ")";
    }
    // mainTaxFormOf.
    RWCString mainTaxForm() const {
        return "CASE WHEN " + person() + " OR " + samordning() + " OR " + group3() + " THEN 'INK1' WHEN " +
               group5() + " OR " + group7() + " OR " + orgNo25200() + " THEN 'INK2' WHEN " + group9() +
               " THEN 'INK4' WHEN " + group8() + " THEN 'INK3' ELSE 'Annan deklaration' END";
    }
    RWCString k;
};

// Rows added to one table as they come, in bulk: through the connection's load on the server (one
// `COPY` whatever their number), many rows a statement on the file database. The texts are held to
// their columns' widths as the statement of the rows would hold them.
class CBulkRows {
public:
    CBulkRows(const _ConnectionPtr& target, const RWCString& table, std::vector<RWCString> names)
        : target_(target), table_(table), names_(std::move(names)), bulk_(target->LoadsInBulk()),
          // Well inside both engines' limits of bound values in one statement.
          rowsAtOnce_(std::max<std::size_t>(1, 16000 / names_.size())) {
        RWCString nameList;
        for (const RWCString& n : names_) {
            nameList += (nameList.isNull() ? "" : ", ") + n;
        }
        head_ = "INSERT INTO " + table_ + " (" + nameList + ") VALUES ";
        marks_ = "(" + rowstatements::markList(names_.size()) + ")";
        values_.reserve(rowsAtOnce_ * names_.size());
    }
    CBulkRows(const CBulkRows&) = delete;
    CBulkRows& operator=(const CBulkRows&) = delete;

    // The values of the row being added, one a column in order; endRow() ends it.
    BoundValues& values() { return values_; }
    void endRow() {
        ++added_;
        if (++rows_ == rowsAtOnce_) {
            flush();
        }
    }
    // Writes the rows not yet written; gives how many rows were added in all.
    long flush() {
        if (rows_ > 0) {
            RWCString statement = head_;
            for (std::size_t i = 0; i < rows_; ++i) {
                statement += (i ? ", " : "") + marks_;
            }
            checkTextWidths(statement, values_);
            if (bulk_) {
                target_->InsertRows(table_, names_, values_);
            } else {
                executeBound(target_, statement, values_);
            }
            values_.clear();
            rows_ = 0;
        }
        return added_;
    }

private:
    const _ConnectionPtr& target_;
    RWCString table_, head_, marks_;
    std::vector<RWCString> names_;
    bool bulk_;
    std::size_t rowsAtOnce_;
    BoundValues values_;
    std::size_t rows_ = 0;
    long added_ = 0;
};

// The reporting periods an import builds: each client's months of a range of years, made empty and
// then given the kinds and dates of its returns as they come, held until write() adds them in bulk
// (a load on the server, many rows a statement on the file), so that the statements stay as few
// whatever the number of clients. Whether a client had periods of a range is read once for all.
class CBuiltPeriods {
public:
    enum Column {
        PersonalNo,
        Period,
        Momstyp,
        Aktuellmoms,
        UnderlagBok,
        FardigBok,
        LamnadBok,
        UnderlagLon,
        FardigLon,
        LamnadLon,
        Kommentar,
        PeriodFrom,
        PeriodTo,
        KommentarMoms,
        UtbetaldLon,
        ExtraText3,
        kTexts
    };
    using CRow = std::array<RWCString, kTexts>;

    explicit CBuiltPeriods(const _ConnectionPtr& target) : target_(target) {}

    // Whether the target had a period of the client from `first` to `last` before this import.
    bool hadPeriods(const RWCString& key, const RWCString& first, const RWCString& last) {
        auto found = had_.find({first.std(), last.std()});
        if (found == had_.end()) {
            std::set<RWCString> keys;
            _RecordsetPtr rs;
            rs.CreateInstance("ADODB.Recordset");
            openInForm(
                rs, target_,
                "SELECT DISTINCT PersonalNo FROM REDOVISNINGSKATTEDEKL WHERE Period >= ? AND Period <= ?",
                {_variant_t(first), _variant_t(last)}, RecordsetForm::Static);
            for (; !rs->GetEOF(); rs->MoveNext()) {
                const _variant_t v = rs->value(0);
                if (!v.isNull()) {
                    keys.insert(RWCString(static_cast<_bstr_t>(v)));
                }
            }
            rs->Close();
            found = had_.emplace(std::make_pair(first.std(), last.std()), std::move(keys)).first;
        }
        return found->second.count(key) != 0;
    }

    // Every month of the years, empty.
    void addMonths(const RWCString& key, int fromYear, int toYear) {
        ranges_[{key.std(), fromYear}] = {rows_.size(), static_cast<std::size_t>(toYear - fromYear + 1) * 12};
        for (int y = fromYear; y <= toYear; ++y) {
            for (int m = 1; m <= 12; ++m) {
                char code[8];
                std::snprintf(code, sizeof code, "%04d%02d", y, m);
                CRow& row = rows_.emplace_back();
                row[PersonalNo] = key;
                row[Period] = RWCString(code);
                row[Aktuellmoms] = "3";
            }
        }
    }

    // The months of the range made from `fromYear` on, in order.
    std::vector<CRow*> range(const RWCString& key, int fromYear) {
        std::vector<CRow*> out;
        const auto found = ranges_.find({key.std(), fromYear});
        if (found != ranges_.end()) {
            for (std::size_t i = 0; i < found->second.second; ++i) {
                out.push_back(&rows_[found->second.first + i]);
            }
        }
        return out;
    }

    // Adds the months gathered; gives how many.
    long write() {
        static const char* const kNames[] = {"PersonalNo",  "Period",        "Momstyp",     "Aktuellmoms",
                                             "UnderlagBok", "FardigBok",     "LamnadBok",   "UnderlagLon",
                                             "FardigLon",   "LamnadLon",     "Kommentar",   "PeriodFrom",
                                             "PeriodTo",    "KommentarMoms", "UtbetaldLon", "ExtraText3",
                                             "ExtraNum1",   "ExtraNum2",     "ExtraNum3"};
        CBulkRows out(target_, "REDOVISNINGSKATTEDEKL",
                      std::vector<RWCString>(std::begin(kNames), std::end(kNames)));
        for (const CRow& row : rows_) {
            BoundValues& values = out.values();
            for (const RWCString& text : row) {
                values.push_back(_variant_t(text));
            }
            for (int n = 0; n < 3; ++n) {
                values.push_back(_variant_t(0.0));
            }
            out.endRow();
        }
        const long written = out.flush();
        rows_.clear();
        ranges_.clear();
        return written;
    }

private:
    const _ConnectionPtr& target_;
    // (Keyed by std::string, whose pairs compare by their texts.)
    std::map<std::pair<std::string, std::string>, std::set<RWCString>> had_;
    std::vector<CRow> rows_;
    std::map<std::pair<std::string, int>, std::pair<std::size_t, std::size_t>> ranges_;
};

class CImport {
public:
    CImport(const _ConnectionPtr& target, const CImportRequest& request, CSource& source)
        : target_(target), request_(request), source_(source) {}

    bool askQuestions();
    void run();
    CImportResult result;

private:
    bool allStaffChosen() const { return request_.staff == allStaff(); }
    bool declined(const RWCString& key) const { return declined_.count(key) != 0; }
    void progress(const RWCString& text, long done, long total) {
        if (request_.progress) {
            request_.progress(text,
                              total > 0 ? static_cast<float>(done) / static_cast<float>(total) * 100.0f : 0);
        }
    }
    void counted(const char* table) { ++result.rows[table]; }
    void noteChangedText(const char* table, const char* column, const RWCString& key) {
        result.changedTexts.add({table, column, key});
    }
    // Whether a text of the source's table arrives changed.
    bool changedTexts(const char* table);
    RWCString ownStaffSpelling(const RWCString& initials);

    // Runs `step` over every row of the table that the filter lets through.
    template <class Rec, class Step>
    void phase(const char* table, const RWCString& text, Step step, const char* order = nullptr) {
        CSourceRows<Rec> rows(source_, table, order, true);
        result.rows.emplace(table, 0);
        progress(text, 0, rows.total());
        Rec read;
        long done = 0;
        const std::size_t client = Rec::columns().find("PersonalNo");
        while (rows.next(read)) {
            const long written = result.rows[table];
            step(read);
            if (result.rows[table] != written) {
                // A table without clients names the row by its first column.
                for (std::size_t column : rows.changed()) {
                    const std::size_t named = client != kNoAlias ? client : 0;
                    noteChangedText(table, Rec::columns().columns[column].name,
                                    Rec::columns().columns[named].kind == ColumnKind::Text
                                        ? read.textAt(named)
                                        : RWCString());
                }
            }
            progress(text, ++done, rows.total());
        }
        for (CBatchWriter* writer : writers_) {
            writer->flush();
        }
    }

    // Copies the table by the engine itself when the target is a file that the source is attached
    // to, holds no row of the table, every staff member is chosen and no client was declined; the
    // outcome is the row-by-row copy's. False when it cannot. The `special` columns are those the
    // copy fills in when their text is empty (the expression of their value); `storedWhere` is
    // `where` for a row whose every value is stored as the copy writes it.
    template <class Rec>
    bool engineCopy(const char* table, bool copyRules, const std::map<std::string, RWCString>& special,
                    const RWCString& where, const RWCString& storedWhere, const RWCString& group,
                    const char* conflict, const RWCString& storedGroup = RWCString());

    // Whether the source's table is laid out exactly as the target's and each of its rows is
    // stored as the copy would write it (`stored`), is let through by `where` and, with a `group`,
    // is the only one of its group: then copying the rows as they are stored gives the same rows.
    bool storedAsTarget(const char* table, const RWCString& stored, const RWCString& where,
                        const RWCString& group);

    // Copies the rows of a source table laid out as the target's that `rows` lets through by one
    // statement of the engine, each column's value the expression `value` gives it (its marks
    // taking `values` in order); a row whose `conflict` columns another row had before changes
    // that one, as the row-by-row upsert does. Only where engineCopy can; false when it cannot,
    // and then nothing is written.
    template <class Rec>
    bool ruledCopy(const char* table, const std::function<RWCString(const ColumnDef&, bool cut)>& value,
                   const BoundValues& values, const RWCString& rows, const char* conflict,
                   const RWCString& text);
    // As ruledCopy, where `rows` lets every row of the source through and every column that the
    // rules copy unchanged is stored as the copy writes it: the engine copies the rows as they
    // are stored, and then sets the columns that the rules work out in place. False when it
    // cannot, and then nothing is written.
    template <class Rec>
    bool storedCopyRuledInPlace(const char* table,
                                const std::function<RWCString(const ColumnDef&, bool cut)>& value,
                                const RWCString& rows, const RWCString& text);
    // Whether the source's table is laid out exactly as the target's.
    bool laidOutAsTarget(const char* table);
    // Whether the rows of the source's table have their row numbers, by which the engine's copy
    // keeps their order (a table made without them has none).
    bool sourceHasRowNumbers(const char* table);
    // Whether the engine may copy the table itself: the target is a file that the source is
    // attached to and holds no row of the table, every staff member is chosen, no client was
    // declined.
    bool engineMayCopy(const char* table);

    // Starts the tests of the large tables beside the import, where the engine may copy them.
    void startAsideTests();
    void clients();
    bool clientsByEngine(const RWCString& text);
    RWCString programRowsByEngine(const RWCString& text);
    void staff();
    void programRows();
    // Whether the source's deferrals come along (another installation's of this year).
    bool deferralsComeAlong() { return !request_.previousYear && source_.hasTable("ANSTAND"); }
    void companies();
    void tabsLettersNotes();
    void rekoTables();
    void checklists();
    void firmAndStatus();
    void taxReturns();
    void carryReminders();
    void sameYearOnly();

    const _ConnectionPtr& target_;
    const CImportRequest& request_;
    CSource& source_;
    std::set<RWCString> declined_, staffClients_, keptTemplates_;
    std::map<RWCString, RWCString> ownStaff_;
    CWriters writers_;
    std::unique_ptr<CAsideTests> aside_;
    std::map<std::string, bool> changedTexts_;

public:
    bool attached = false;
    // The tables the import wrote or removed rows of beyond those counted in result.rows.
    std::set<std::string> alsoWritten;

private:
    bool ownStaffRead_ = false;
};

template <class Rec>
bool CImport::engineCopy(const char* table, bool copyRules, const std::map<std::string, RWCString>& special,
                         const RWCString& where, const RWCString& storedWhere, const RWCString& group,
                         const char* conflict, const RWCString& storedGroup) {
    if (!engineMayCopy(table)) {
        return false;
    }
    const ColumnTableView columns = Rec::columns();
    RWCString names, values, updates;
    bool everyColumn = true;
    for (std::size_t i : allColumns(columns)) {
        const ColumnDef& c = columns.columns[i];
        const bool inSource = source_.hasColumn(table, c.name);
        const bool copied = !copyRules || copiedByRules(c, request_.previousYear);
        const auto found = special.find(c.name);
        const RWCString value = found != special.end() ? found->second : engineValue(c, inSource, copied);
        names += (names.isNull() ? "" : ", ") + sqlIdentifier(c.name);
        values += (values.isNull() ? "" : ", ") + value;
        updates +=
            (updates.isNull() ? "" : ", ") + sqlIdentifier(c.name) + " = excluded." + sqlIdentifier(c.name);
        everyColumn = everyColumn && inSource;
    }
    if (everyColumn && storedAsTarget(table, storedRows(columns, copyRules, request_.previousYear, special),
                                      storedWhere, storedGroup)) {
        // The rows as they are stored: the engine copies them without building each one anew.
        result.rows[table] = executeBound(
            target_, "INSERT INTO main." + RWCString(table) + " SELECT * FROM " + kAttached + "." + table,
            {});
        progress("Importerar historik för klienter. Var god dröj..."_cp, 1, 1);
        return true;
    }
    RWCString statement = "INSERT INTO main." + RWCString(table) + " (" + names + ") SELECT " + values +
                          " FROM " + kAttached + "." + table + " s WHERE " +
                          (where.isNull() ? RWCString("1 = 1") : where);
    if (!group.isNull()) {
        // Of rows that the row-by-row copy would find again, the last one stands.
        statement += " AND s.rowid IN (SELECT MAX(g.rowid) FROM " + RWCString(kAttached) + "." + table +
                     " g GROUP BY " + group + ")";
    }
    if (conflict) {
        statement += RWCString(" ON CONFLICT (") + conflict + ") DO UPDATE SET " + updates;
    }
    const long rows = executeBound(target_, statement, {});
    result.rows[table] = rows;
    progress("Importerar historik för klienter. Var god dröj..."_cp, 1, 1);
    return true;
}

bool CImport::engineMayCopy(const char* table) {
    if (!attached || !allStaffChosen() || !declined_.empty() || !source_.hasTable(table) ||
        !sourceHasRowNumbers(table) || changedTexts(table)) {
        return false;
    }
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    rs->Open(_variant_t(RWCString("SELECT 1 FROM ") + table + " LIMIT 1"), target_, adOpenStatic,
             adLockReadOnly, adCmdText);
    const bool empty = rs->GetEOF();
    rs->Close();
    return empty;
}

template <class Rec>
bool CImport::ruledCopy(const char* table, const std::function<RWCString(const ColumnDef&, bool cut)>& value,
                        const BoundValues& values, const RWCString& rows, const char* conflict,
                        const RWCString& text) {
    if (!engineMayCopy(table) || !laidOutAsTarget(table)) {
        return false;
    }
    const ColumnTableView columns = Rec::columns();
    RWCString names, whole, cut, updates;
    for (std::size_t i : allColumns(columns)) {
        const ColumnDef& c = columns.columns[i];
        names += (names.isNull() ? "" : ", ") + sqlIdentifier(c.name);
        whole += (whole.isNull() ? "" : ", ") + value(c, false);
        cut += (cut.isNull() ? "" : ", ") + value(c, true);
        bool key = false;
        for (std::string_view rest = conflict; !rest.empty();) {
            const std::size_t comma = rest.find(',');
            std::string_view part = rest.substr(0, comma);
            while (!part.empty() && part.front() == ' ') {
                part.remove_prefix(1);
            }
            key = key || sameText(part, c.name);
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        if (!key) {
            updates += (updates.isNull() ? "" : ", ") + sqlIdentifier(c.name) + " = excluded." +
                       sqlIdentifier(c.name);
        }
    }
    // In the source's order, so that of rows with the same key the last one stands, as row by row.
    const auto statement = [&](const RWCString& selected) {
        return "INSERT INTO main." + RWCString(table) + " (" + names + ") SELECT " + selected + " FROM " +
               kAttached + "." + table + " s WHERE " + rows + " ORDER BY s.rowid ON CONFLICT (" + conflict +
               ") DO UPDATE SET " + updates;
    };
    // The texts are cut only when one is longer than its column, which is rare and which the
    // target's width checks find: the statement then fails, and its savepoint undoes it.
    if (!inSavepoint(target_, "kelmo_whole_texts",
                     [&] { result.rows[table] = executeBound(target_, statement(whole), values); })) {
        result.rows[table] = executeBound(target_, statement(cut), values);
    }
    progress(text, 1, 1);
    return true;
}

template <class Rec>
bool CImport::storedCopyRuledInPlace(const char* table,
                                     const std::function<RWCString(const ColumnDef&, bool cut)>& value,
                                     const RWCString& rows, const RWCString& text) {
    if (!engineMayCopy(table)) {
        return false;
    }
    const ColumnTableView columns = Rec::columns();
    // A column whose value is not the stored one read as it is is set in place; every other
    // column must be stored as the copy writes it.
    RWCString stored, changes;
    for (std::size_t i : allColumns(columns)) {
        const ColumnDef& c = columns.columns[i];
        const RWCString own = value(c, false);
        if (own == laidOutValue(c, true, false)) {
            stored += (stored.isNull() ? "" : " AND ") + storedAsCopied(c, true);
        } else {
            changes += (changes.isNull() ? "" : ", ") + sqlIdentifier(c.name) + " = " + own;
        }
    }
    if (!storedAsTarget(table, stored, rows, RWCString())) {
        return false;
    }
    // A text that the rules make longer than its column fails the target's width checks; then
    // the savepoint undoes both statements and the copy by rules, which cuts it, is left to do.
    long copied = 0;
    if (!inSavepoint(target_, "kelmo_stored_rows", [&] {
            copied = executeBound(
                target_, "INSERT INTO main." + RWCString(table) + " SELECT * FROM " + kAttached + "." + table,
                {});
            if (!changes.isNull()) {
                // Every value is worked out from the row as it was copied, which is the source's.
                executeBound(target_, "UPDATE main." + RWCString(table) + " AS s SET " + changes, {});
            }
        })) {
        return false;
    }
    result.rows[table] = copied;
    progress(text, 1, 1);
    return true;
}

bool CImport::changedTexts(const char* table) {
    const auto known = changedTexts_.find(table);
    if (known != changedTexts_.end()) {
        return known->second;
    }
    const TableDef* def = findTable(table);
    bool changed = false;
    std::optional<bool> none;
    if (def && aside_) {
        none = aside_->answer(unchangedTextsTest("", *def, source_));
    }
    if (def) {
        changed =
            none ? !*none
                 : firstNumber(target_, unchangedTextsTest(RWCString(kAttached) + ".", *def, source_)) != 1;
    }
    changedTexts_.emplace(table, changed);
    return changed;
}

bool CImport::sourceHasRowNumbers(const char* table) {
    // A column of that name would stand in for the row number, and a table without row numbers
    // has none to give.
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    openInForm(
        rs, target_,
        "SELECT count(*) FROM pragma_table_info(?, ?) WHERE lower(name) IN ('rowid', 'oid', '_rowid_')",
        {_variant_t(RWCString(table)), _variant_t(RWCString(kAttached))}, RecordsetForm::Static);
    const bool named = !rs->GetEOF() && static_cast<double>(rs->value(0)) > 0;
    rs->Close();
    if (named) {
        return false;
    }
    try {
        executeBound(target_, "SELECT rowid FROM " + RWCString(kAttached) + "." + table + " LIMIT 0", {});
        return true;
    } catch (const _com_error&) {
        return false;
    }
}

bool CImport::laidOutAsTarget(const char* table) {
    const auto layout = [&](const char* schema) {
        _RecordsetPtr rs;
        rs.CreateInstance("ADODB.Recordset");
        openInForm(rs, target_,
                   "SELECT sql FROM " + RWCString(schema) +
                       ".sqlite_master WHERE type = 'table' AND name = ?",
                   {_variant_t(RWCString(table))}, RecordsetForm::Static);
        const _variant_t value = rs->GetEOF() ? _variant_t::null() : rs->value(0);
        rs->Close();
        return value.isNull() ? RWCString() : RWCString(static_cast<_bstr_t>(value));
    };
    const RWCString own = layout("main");
    return !own.isNull() && own == layout(kAttached);
}

bool CImport::storedAsTarget(const char* table, const RWCString& stored, const RWCString& where,
                             const RWCString& group) {
    if (!laidOutAsTarget(table)) {
        return false;
    }
    if (aside_) {
        if (const std::optional<bool> answer =
                aside_->answer(storedCountTest("", table, stored, where, group))) {
            return *answer;
        }
    }
    std::optional<CSortInMemory> memory;
    if (!group.isNull()) {
        memory.emplace(target_);
    }
    return firstNumber(target_, storedCountTest(RWCString(kAttached) + ".", table, stored, where, group)) ==
           1;
}

void CImport::startAsideTests() {
    if (!attached || !allStaffChosen() || !declined_.empty()) {
        return;
    }
    // The notes and, in this year, the tax returns: the largest tables that the engine may copy as
    // they are stored, each tested as engineCopy tests it.
    std::vector<RWCString> tests;
    if (source_.hasTable("HISTORIK")) {
        tests.push_back(storedCountTest(
            "", "HISTORIK",
            storedRows(CContactRec::columns(), true, request_.previousYear, {{"Timestamp", RWCString()}}),
            RWCString(), kStoredNoteGroup));
    }
    if (source_.hasTable("HISTORIK")) {
        tests.push_back(unchangedTextsTest("", *findTable("HISTORIK"), source_));
    }
    if (!request_.previousYear && source_.hasTable("SKATTEDEK")) {
        tests.push_back(unchangedTextsTest("", *findTable("SKATTEDEK"), source_));
    }
    if (!request_.previousYear && source_.hasTable("SKATTEDEK")) {
        tests.push_back(storedCountTest(
            "", "SKATTEDEK", storedRows(CSkatteDekRec::columns(), false, false, {{"Year", RWCString()}}),
            kReturnsWhere, RWCString()));
    }
    if (!tests.empty()) {
        aside_ = std::make_unique<CAsideTests>(request_.sourceFile, std::move(tests));
    }
}

RWCString CImport::ownStaffSpelling(const RWCString& initials) {
    if (!ownStaffRead_) {
        _RecordsetPtr rs;
        rs.CreateInstance("ADODB.Recordset");
        rs->Open(_variant_t(RWCString("SELECT Handlaggare FROM HANDLAGGARE")), target_, adOpenStatic,
                 adLockReadOnly, adCmdText);
        for (; !rs->GetEOF(); rs->MoveNext()) {
            const _variant_t v = rs->value(0);
            if (!v.isNull()) {
                const RWCString own(static_cast<_bstr_t>(v));
                ownStaff_.emplace(toUpperSwedish(own), own);
            }
        }
        rs->Close();
        ownStaffRead_ = true;
    }
    const auto found = ownStaff_.find(toUpperSwedish(initials));
    return found == ownStaff_.end() ? initials : found->second;
}

// Every question before the first write: the clients the target has, then its templates.
bool CImport::askQuestions() {
    if (!allStaffChosen()) {
        CSourceRows<CAppDataRec> rows(source_, "APPDATA");
        CAppDataRec r;
        while (rows.next(r)) {
            if (sameStaff(r.text(CAppDataRec::Handlaggare), request_.staff)) {
                staffClients_.insert(r.text(CAppDataRec::PersonalNo));
            }
        }
    }
    std::set<RWCString> existing;
    {
        _RecordsetPtr rs;
        rs.CreateInstance("ADODB.Recordset");
        rs->Open(_variant_t(RWCString("SELECT PersonalNo FROM BASINFO")), target_, adOpenStatic,
                 adLockReadOnly, adCmdText);
        for (; !rs->GetEOF(); rs->MoveNext()) {
            existing.insert(RWCString(static_cast<_bstr_t>(rs->value(0))));
        }
        rs->Close();
    }
    {
        CSourceRows<CBasinfoRec> rows(source_, "BASINFO");
        CBasinfoRec r;
        while (rows.next(r)) {
            const RWCString key = r.text(CBasinfoRec::PersonalNo);
            if (key.isNull() || (!allStaffChosen() && !staffClients_.count(key))) {
                continue;
            }
            // A new client's number must have its check digit; a stored client is written whatever
            // its number. A client refused leaves no row in any table, as a declined one.
            if (!existing.count(key)) {
                if (!isValidPersonalNo(key) && declined_.insert(key).second) {
                    result.refusedClients.add({"BASINFO", std::string(), key});
                }
                continue;
            }
            if (!request_.ask || !request_.overwriteClient) {
                continue;
            }
            switch (request_.overwriteClient(r.text(CBasinfoRec::Name), key)) {
            case Answer::Yes:
                break;
            case Answer::No:
                declined_.insert(key);
                break;
            case Answer::Cancel:
                return false;
            }
        }
    }
    if (request_.ask && request_.overwriteTemplate && source_.hasColumn("DOKUMENT", "PersonalNo")) {
        // By their texts: a pair of RWCString would order by the texts' addresses.
        std::set<std::pair<std::string, std::string>> own;
        _RecordsetPtr rs;
        rs.CreateInstance("ADODB.Recordset");
        rs->Open(_variant_t(RWCString("SELECT MallNamn, Malltyp FROM MALLAR")), target_, adOpenStatic,
                 adLockReadOnly, adCmdText);
        for (; !rs->GetEOF(); rs->MoveNext()) {
            const _variant_t kind = rs->value(1);
            own.emplace(RWCString(static_cast<_bstr_t>(rs->value(0))).std(),
                        kind.isNull() ? std::string() : RWCString(static_cast<_bstr_t>(kind)).std());
        }
        rs->Close();
        CSourceRows<CRekoMallRec> rows(source_, "MALLAR");
        CRekoMallRec r;
        while (rows.next(r)) {
            const RWCString name = r.text(CRekoMallRec::MallNamn), kind = r.text(CRekoMallRec::Malltyp);
            if (own.count({name.std(), kind.std()}) && !request_.overwriteTemplate(name, kind)) {
                keptTemplates_.insert(name + "\t" + kind);
            }
        }
    }
    return true;
}

// The clients as the row-by-row copy below writes them, by the engine: the responsible staff
// member spelt as the target spells the initials, in the values bound.
bool CImport::clientsByEngine(const RWCString& text) {
    if (!engineMayCopy("BASINFO") || !laidOutAsTarget("BASINFO")) {
        return false;
    }
    const ColumnTableView columns = CBasinfoRec::columns();
    const ColumnDef& staffColumn = columns.columns[CBasinfoRec::ExtraText11.index];
    const RWCString staff = laidOutValue(staffColumn, true);
    RWCString spelling;
    BoundValues values;
    {
        _RecordsetPtr rs;
        rs.CreateInstance("ADODB.Recordset");
        openInForm(rs, target_, "SELECT DISTINCT " + staff + " FROM " + RWCString(kAttached) + ".BASINFO s",
                   {}, RecordsetForm::Static);
        for (; !rs->GetEOF(); rs->MoveNext()) {
            const RWCString stored(static_cast<_bstr_t>(rs->value(0)));
            if (stored.isNull()) {
                continue;
            }
            CBasinfoRec r;
            r.setText(CBasinfoRec::ExtraText11, ownStaffSpelling(stored));
            if (r.text(CBasinfoRec::ExtraText11) != stored) {
                spelling += " WHEN ? THEN ?";
                values.push_back(_variant_t(stored));
                values.push_back(_variant_t(r.text(CBasinfoRec::ExtraText11)));
            }
        }
        rs->Close();
    }
    // Past a few hundred spellings the statement grows beyond what is worth it.
    if (values.size() > 400) {
        return false;
    }
    // The civil status is carried, and another installation's deferral date of this year.
    const auto copied = [&](const ColumnDef& c) {
        return copiedByRules(c, false) || &c == &columns.columns[CBasinfoRec::Civilstand.index] ||
               (!request_.previousYear && &c == &columns.columns[CBasinfoRec::ExtraText9.index]);
    };
    if (spelling.isNull()) {
        // Clients stored as the copy writes them are copied as they are stored, by the engine's
        // copy of whole rows.
        RWCString stored;
        for (std::size_t i : allColumns(columns)) {
            stored += (stored.isNull() ? "" : " AND ") +
                      storedAsCopied(columns.columns[i], copied(columns.columns[i]));
        }
        if (storedAsTarget("BASINFO", stored, "s.PersonalNo <> ''", RWCString())) {
            result.rows["BASINFO"] = executeBound(
                target_, "INSERT INTO main.BASINFO SELECT * FROM " + RWCString(kAttached) + ".BASINFO", {});
            progress(text, 1, 1);
            return true;
        }
    }
    const auto value = [&](const ColumnDef& c, bool cut) {
        if (&c == &staffColumn && !spelling.isNull()) {
            const RWCString stored = laidOutValue(c, true, cut);
            return "CASE " + stored + spelling + " ELSE " + stored + " END";
        }
        return laidOutValue(c, copied(c), cut);
    };
    const RWCString key = laidOutValue(columns.columns[CBasinfoRec::PersonalNo.index], true);
    return ruledCopy<CBasinfoRec>("BASINFO", value, values, key + " <> ''", "PersonalNo", text);
}

void CImport::clients() {
    const RWCString text = "Importerar basinformation för klienter. Var god dröj..."_cp;
    if (clientsByEngine(text)) {
        return;
    }
    CStatements<CBasinfoRec> write("BASINFO", target_, writers_);
    phase<CBasinfoRec>("BASINFO", text, [&](const CBasinfoRec& read) {
        const RWCString key = read.text(CBasinfoRec::PersonalNo);
        if (key.isNull() || declined(key) || (!allStaffChosen() && !staffClients_.count(key))) {
            return;
        }
        CBasinfoRec r;
        r.copyFrom(read);
        // The civil status decides the client's church fees: it is carried. The
        // last deferral date belongs to the year it was given in.
        r.setNumber(CBasinfoRec::Civilstand, read.number(CBasinfoRec::Civilstand));
        if (!request_.previousYear) {
            r.setText(CBasinfoRec::ExtraText9, read.text(CBasinfoRec::ExtraText9));
        }
        if (!r.text(CBasinfoRec::ExtraText11).isNull()) {
            r.setText(CBasinfoRec::ExtraText11, ownStaffSpelling(r.text(CBasinfoRec::ExtraText11)));
        }
        write.upsert(r, {"PersonalNo"});
        counted("BASINFO");
    });
}

void CImport::staff() {
    if (!allStaffChosen()) {
        return;
    }
    // One staff member is the default: the target's own, else the first the source marks.
    std::optional<RWCString> standard;
    {
        _RecordsetPtr rs;
        rs.CreateInstance("ADODB.Recordset");
        openInForm(rs, target_, "SELECT Handlaggare FROM HANDLAGGARE WHERE ExtraNum1 = 1", {},
                   RecordsetForm::Static);
        if (!rs->GetEOF()) {
            const _variant_t v = rs->value(0);
            standard = v.isNull() ? RWCString() : RWCString(static_cast<_bstr_t>(v));
        }
        rs->Close();
    }
    CStatements<CHandlaggareRec> write("HANDLAGGARE", target_, writers_);
    phase<CHandlaggareRec>(
        "HANDLAGGARE", "Importerar handläggare för klienter. Var god dröj..."_cp, [&](CHandlaggareRec read) {
            if (read.text(CHandlaggareRec::Handlaggare).isNull()) {
                return;
            }
            const RWCString initials = ownStaffSpelling(read.text(CHandlaggareRec::Handlaggare));
            read.setText(CHandlaggareRec::Handlaggare, initials);
            if (!standard && read.number(CHandlaggareRec::ExtraNum1) == 1) {
                standard = initials;
            }
            read.setNumber(CHandlaggareRec::ExtraNum1, standard && *standard == initials ? 1 : 0);
            write.upsert(read, {"Handlaggare"});
            counted("HANDLAGGARE");
        });
}

// The program rows that the engine copies as the row-by-row copy below writes them: those of a key
// whose first characters are ASCII, so that the key's tests read as the engine compares, but not
// the closely held companies' (which add companies) nor, in a new year, those whose fiscal years
// move. Empty when the engine copies none.
RWCString CImport::programRowsByEngine(const RWCString& text) {
    if (!engineMayCopy("APPDATA") || !laidOutAsTarget("APPDATA")) {
        return RWCString();
    }
    const ColumnTableView columns = CAppDataRec::columns();
    const auto column = [&](TextColumn c) -> const ColumnDef& { return columns.columns[c.index]; };
    // The key's first characters are those of the stored key (a key column is never NULL).
    const RWCString storedKey = laidOutValue(column(CAppDataRec::PersonalNo), true);
    const CKeyTests key("s." + sqlIdentifier(column(CAppDataRec::PersonalNo).name));
    const RWCString program = laidOutValue(column(CAppDataRec::ProgramName), true);
    const bool newYear = request_.previousYear;
    const bool ownProgram = recordrules::runningProgramIsRovantak();
    const ColumnDef& anstand = columns.columns[CAppDataRec::Anstand.index];
    const auto value = [&](const ColumnDef& c, bool cut) -> RWCString {
        if (&c == &column(CAppDataRec::Rakenskapsar) || &c == &column(CAppDataRec::ForegaendeRakenskapsar)) {
            return "replace(" + laidOutValue(c, true, cut) + ", ' ', '')";
        }
        if (&c == &column(CAppDataRec::ProgramText) || &c == &column(CAppDataRec::ProgramPath)) {
            return laidOutValue(c, ownProgram, cut);
        }
        if (&c == &column(CAppDataRec::MainForm)) {
            return key.mainTaxForm();
        }
        if (&c == &anstand) {
            // Only a person keeps the deferral in another installation's rows of this year; in a
            // new year so do the other kinds of number that have one, and every row with mark 2.
            // A client whose deferral comes along keeps its kind.
            const RWCString stored = laidOutValue(c, true);
            const RWCString along = deferralsComeAlong()
                                        ? " WHEN EXISTS (SELECT 1 FROM " + RWCString(kAttached) +
                                              ".ANSTAND a WHERE a.PersonalNo = s.PersonalNo) THEN " + stored
                                        : RWCString();
            return "CASE" + along + " WHEN NOT (" + key.person() + ") AND " +
                   (newYear ? "NOT (" + key.group1() + " OR " + key.samordning() + " OR " + key.group3() +
                                  " OR " + stored + " = 2)"
                            : RWCString("1 = 1")) +
                   " THEN 0 ELSE " + stored + " END";
        }
        return laidOutValue(c, copiedByRules(c, newYear), cut);
    };
    const RWCString rows = "(" + storedKey + " <> '' AND " + key.plain() + " AND " + program +
                           " <> 'morlit'" +
                           (newYear ? " AND " + program + " NOT IN ('fjalor', 'sendk')" : RWCString()) + ")";
    if (!storedCopyRuledInPlace<CAppDataRec>("APPDATA", value, rows, text) &&
        !ruledCopy<CAppDataRec>("APPDATA", value, {}, rows, "PersonalNo, ProgramName", text)) {
        return RWCString();
    }
    return rows;
}

void CImport::programRows() {
    const RWCString text = "Importerar programinformation för klienter. Var god dröj..."_cp;
    const RWCString copied = programRowsByEngine(text);
    // The rest row by row.
    const RWCString rest = copied.isNull() ? RWCString() : "WHERE NOT " + copied;
    CStatements<CAppDataRec> write("APPDATA", target_, writers_);
    CStatements<CFaabRec> faab("FAAB", target_, writers_);
    std::set<RWCString> deferralClients;
    if (deferralsComeAlong()) {
        CSourceRows<CAnstandRec> deferrals(source_, "ANSTAND");
        CAnstandRec d;
        while (deferrals.next(d)) {
            deferralClients.insert(d.text(CAnstandRec::PersonalNo));
        }
    }
    phase<CAppDataRec>(
        "APPDATA", text,
        [&](const CAppDataRec& read) {
            const RWCString key = read.text(CAppDataRec::PersonalNo);
            if (key.isNull() || declined(key) ||
                (!allStaffChosen() && !sameStaff(read.text(CAppDataRec::Handlaggare), request_.staff))) {
                return;
            }
            CAppDataRec r;
            r.copyFrom(read, request_.previousYear);
            const bool person = isPersonalNo(key) != 0;
            // A client whose deferral comes along keeps its kind.
            if (!deferralClients.count(key)) {
                if (!person && !isOrgNoGroup1(key) && !isSamordningsnummer(key) && !isOrgNoGroup3(key) &&
                    r.number(CAppDataRec::Anstand) != 2) {
                    r.setNumber(CAppDataRec::Anstand, 0);
                }
                if (!request_.previousYear && !person) {
                    r.setNumber(CAppDataRec::Anstand, 0);
                }
            }
            r.setText(CAppDataRec::MainForm, mainTaxFormOf(key));
            if (read.text(CAppDataRec::ProgramName) == "morlit") {
                const RWCString company = read.text(CAppDataRec::OrgNo);
                if (!company.isNull() && isValidPersonalNo(key) && isValidPersonalNo(company)) {
                    CFaabRec f;
                    f.setText(CFaabRec::PersonalNo, key);
                    f.setText(CFaabRec::PersonalNoFtg, company);
                    f.setText(CFaabRec::FtgNamn, read.text(CAppDataRec::ForetagsNamn));
                    f.setText(CFaabRec::Kommentar, read.text(CAppDataRec::Comments));
                    faab.upsert(f, {"PersonalNo", "PersonalNoFtg"});
                    alsoWritten.insert("FAAB");
                }
            }
            write.upsert(r, {"PersonalNo", "ProgramName"});
            counted("APPDATA");
        },
        rest.isNull() ? nullptr : rest.data());
}

void CImport::companies() {
    CStatements<CFaabRec> write("FAAB", target_, writers_);
    phase<CFaabRec>("FAAB", "Importerar Fåab-företag för klienter. Var god dröj..."_cp,
                    [&](const CFaabRec& read) {
                        const RWCString key = read.text(CFaabRec::PersonalNo);
                        if (key.isNull() || declined(key)) {
                            return;
                        }
                        CFaabRec r;
                        r.copyFrom(read);
                        write.upsert(r, {"PersonalNo", "PersonalNoFtg"});
                        counted("FAAB");
                    });
}

void CImport::tabsLettersNotes() {
    CStatements<CFlikInstRec> tabs("FLIKINST", target_, writers_);
    phase<CFlikInstRec>("FLIKINST", "Importerar flikinställningar för klienter. Var god dröj..."_cp,
                        [&](const CFlikInstRec& read) {
                            if (read.text(CFlikInstRec::tabName).isNull()) {
                                return;
                            }
                            CFlikInstRec r = read;
                            if (request_.previousYear) {
                                r.copyFrom(read);
                            }
                            tabs.upsert(r, {"tabName", "createdBy"});
                            counted("FLIKINST");
                        });
    CStatements<CMall> letters("FOLJEBREV", target_, writers_);
    phase<CMall>("FOLJEBREV", "Importerar mallar för klienter. Var god dröj..."_cp, [&](const CMall& read) {
        if (read.text(CMall::Name).isNull()) {
            return;
        }
        CMall r = read;
        if (request_.previousYear) {
            r.copyFrom(read);
        }
        letters.upsert(r, {"Name"});
        counted("FOLJEBREV");
    });
    const auto match = indexes(CContactRec::columns(), {"PersonalNo", "Datum", "Kommentar", "Handlaggare"});
    const RWCString head = nowTimestampHead();
    {
        const ColumnTableView c = CContactRec::columns();
        const ColumnDef& timestamp = c.columns[c.find("Timestamp")];
        const bool has = source_.hasColumn("HISTORIK", "Timestamp");
        const RWCString stamp = has ? engineValue(timestamp, true, true) : RWCString("''");
        RWCString group;
        for (std::size_t i : match) {
            group += (group.isNull() ? "" : ", ") +
                     engineValue(c.columns[i], source_.hasColumn("HISTORIK", c.columns[i].name), true, "g");
        }
        // Where every row is stored as the copy writes it, its stored values are those values.
        const RWCString storedGroup = kStoredNoteGroup;
        if (engineCopy<CContactRec>(
                "HISTORIK", true,
                {{"Timestamp", "CASE WHEN " + stamp + " = '' THEN " + sqlTextLiteral(head) +
                                   " || ': Nummer :' || s.rowid ELSE " + stamp + " END"}},
                RWCString(), RWCString(), group, nullptr, storedGroup)) {
            return;
        }
    }
    CStatements<CContactRec> notes("HISTORIK", target_, writers_);
    long number = 0;
    phase<CContactRec>(
        "HISTORIK", "Importerar historik för klienter. Var god dröj..."_cp, [&](const CContactRec& read) {
            ++number;
            const RWCString key = read.text(CContactRec::PersonalNo);
            if ((!key.isNull() && declined(key)) ||
                (!allStaffChosen() && !sameStaff(read.text(CContactRec::Handlaggare), request_.staff))) {
                return;
            }
            CContactRec r;
            r.copyFrom(read);
            if (r.text(CContactRec::Timestamp).isNull()) {
                r.setText(CContactRec::Timestamp, head + ": Nummer :" + RWCString(std::to_string(number)));
            }
            notes.updateOrAdd(r, match);
            counted("HISTORIK");
        });
}

void CImport::rekoTables() {
    CStatements<CRekoMallRec> templates("MALLAR", target_, writers_);
    phase<CRekoMallRec>(
        "MALLAR", "Importerar Rekomallar för klienter. Var god dröj..."_cp, [&](const CRekoMallRec& read) {
            const RWCString name = read.text(CRekoMallRec::MallNamn);
            if (name.isNull() || keptTemplates_.count(name + "\t" + read.text(CRekoMallRec::Malltyp))) {
                return;
            }
            CRekoMallRec r;
            r.copyFrom(read);
            templates.upsert(r, {"MallNamn", "Malltyp"});
            counted("MALLAR");
        });
    for (const char* table : {"REKO1", "REKO2"}) {
        CStatements<CRekoRec> letters(table, target_, writers_);
        phase<CRekoRec>(table, "Importerar Rekomallar för klienter. Var god dröj..."_cp,
                        [&](const CRekoRec& read) {
                            const RWCString key = read.text(CRekoRec::PersonalNo);
                            if (key.isNull() || declined(key)) {
                                return;
                            }
                            CRekoRec r;
                            r.copyFrom(read);
                            letters.upsert(r, {"PersonalNo"});
                            counted(table);
                        });
    }
    CStatements<CRekoDokumentRec> documents("DOKUMENT", target_, writers_);
    const auto documentMatch =
        indexes(CRekoDokumentRec::columns(), {"PersonalNo", "Handlaggare", "Sokvag", "Arendetext", "Datum"});
    phase<CRekoDokumentRec>("DOKUMENT", "Importerar Rekodokument för klienter. Var god dröj..."_cp,
                            [&](const CRekoDokumentRec& read) {
                                if (declined(read.text(CRekoDokumentRec::PersonalNo))) {
                                    return;
                                }
                                CRekoDokumentRec r;
                                r.copyFrom(read);
                                documents.updateOrAdd(r, documentMatch);
                                counted("DOKUMENT");
                            });
    CStatements<CRekoMateriallistaRec> material("MATERIALLISTA", target_, writers_);
    const auto everyMaterialColumn = allColumns(CRekoMateriallistaRec::columns());
    phase<CRekoMateriallistaRec>("MATERIALLISTA",
                                 "Importerar Rekomateriallista för klienter. Var god dröj..."_cp,
                                 [&](const CRekoMateriallistaRec& read) {
                                     if (declined(read.text(CRekoMateriallistaRec::PersonalNo))) {
                                         return;
                                     }
                                     CRekoMateriallistaRec r;
                                     r.copyFrom(read);
                                     material.addMissing(r, everyMaterialColumn);
                                     counted("MATERIALLISTA");
                                 });
}

void CImport::checklists() {
    const RWCString text = "Importerar Reko Checklistor för klienter. Var god dröj..."_cp;
    const bool reportTables = source_.hasColumn("CHECKRAPPKUND", "PersonalNo");
    for (const char* table : {"CHECKLISTAANTAGANDE", "CHECKLISTABETALUPPDRAG", "CHECKLISTABOKSLUTSMOTE",
                              "CHECKLISTASTRUKTUR", "CHECKRAPPKUND", "CHECKUTVARDUPPDRAG"}) {
        if (!reportTables &&
            (std::string_view(table) == "CHECKRAPPKUND" || std::string_view(table) == "CHECKUTVARDUPPDRAG")) {
            continue;
        }
        if (std::string_view(table) == "CHECKLISTABETALUPPDRAG") {
            CStatements<CRekoChecklistabetaluppdragRec> write(table, target_, writers_);
            std::vector<std::size_t> match = allColumns(CRekoChecklistabetaluppdragRec::columns());
            std::erase(match, CRekoChecklistabetaluppdragRec::columns().find("NamePDF"));
            phase<CRekoChecklistabetaluppdragRec>(
                table, text, [&](const CRekoChecklistabetaluppdragRec& read) {
                    if (declined(read.text(CRekoChecklistabetaluppdragRec::PersonalNo))) {
                        return;
                    }
                    CRekoChecklistabetaluppdragRec r;
                    r.copyFrom(read);
                    if (request_.previousYear && r.text(CRekoChecklistabetaluppdragRec::Name).isNull()) {
                        r.setText(CRekoChecklistabetaluppdragRec::Name, request_.editionKey);
                    }
                    write.addMissing(r, match);
                    counted(table);
                });
            continue;
        }
        CStatements<CRekoChecklistaantagandeRec> write(table, target_, writers_);
        const auto match = indexes(CRekoChecklistaantagandeRec::columns(), {"PersonalNo", "Name"});
        phase<CRekoChecklistaantagandeRec>(table, text, [&](const CRekoChecklistaantagandeRec& read) {
            if (declined(read.text(CRekoChecklistaantagandeRec::PersonalNo))) {
                return;
            }
            CRekoChecklistaantagandeRec r;
            r.copyFrom(read);
            if (request_.previousYear && r.text(CRekoChecklistaantagandeRec::Name).isNull()) {
                r.setText(CRekoChecklistaantagandeRec::Name, request_.editionKey);
            }
            write.addMissing(r, match);
            counted(table);
        });
    }
    CStatements<CByraRec> firm("BYRAUPPGIFTER", target_, writers_);
    phase<CByraRec>("BYRAUPPGIFTER", "Importerar Byråuppgifter. Var god dröj..."_cp,
                    [&](const CByraRec& read) {
                        CByraRec r;
                        r.copyFrom(read);
                        firm.upsert(r, {"Byrauppgift"});
                        counted("BYRAUPPGIFTER");
                    });
}

void CImport::firmAndStatus() {
    if (!source_.hasColumn("STATUS", "Paminnelse")) {
        return;
    }
    const RWCString text = "Importerar status. Var god dröj..."_cp;
    CStatements<CStatusRec> steps("STATUS", target_, writers_);
    long row = 0;
    // The steps keep the order of their numbers in the source, whatever order its rows are in.
    const char* order = source_.hasColumn("STATUS", "Rad") ? "ORDER BY CAST(Rad AS INTEGER)" : nullptr;
    phase<CStatusRec>(
        "STATUS", text,
        [&](const CStatusRec& read) {
            CStatusRec r;
            r.copyFrom(read);
            steps.upsert(r, {"Rad"}, {{"Rad", _variant_t(RWCString(std::to_string(++row)))}});
            counted("STATUS");
        },
        order);
    const auto match =
        indexes(CStatusRecKund::columns(), {"PersonalNo", "Paminnelse1", "Intervall1", "Paminnelse2"});
    // Each row of the source replaces the target's rows of its reminder (client, reminder, interval
    // and year), and is added when it is active: of the source's rows of one reminder the last one
    // stands. The reminders are gathered and written when the phase ends, few statements for all.
    std::vector<CStatusRecKund> reminders;
    std::vector<bool> added;
    std::unordered_map<std::string, std::size_t> reminderAt;
    phase<CStatusRecKund>("PAMINNELSESTATUS", text, [&](const CStatusRecKund& read) {
        const RWCString key = read.text(CStatusRecKund::PersonalNo);
        if (declined(key)) {
            return;
        }
        CStatusRecKund r;
        r.copyFrom(read);
        std::string reminder;
        bool complete = true;
        for (std::size_t i : match) {
            complete = keyText(rowstatements::columnValue(r, i), reminder) && complete;
        }
        if (!complete) {
            // A NULL equals nothing: the row replaces no other.
            reminder = "\x1E" + std::to_string(reminders.size());
        }
        const bool active = r.number(CStatusRecKund::Status1) == 1 && !key.isNull();
        const auto [at, first] = reminderAt.emplace(reminder, reminders.size());
        if (first) {
            reminders.push_back(r);
            added.push_back(active);
        } else {
            reminders[at->second] = r;
            added[at->second] = active;
        }
        if (active) {
            counted("PAMINNELSESTATUS");
        }
    });
    if (reminders.empty()) {
        return;
    }
    alsoWritten.insert("PAMINNELSESTATUS");
    const std::vector<std::size_t> columns = allColumns(CStatusRecKund::columns());
    const RWCString insert =
        rowstatements::insertStatement("PAMINNELSESTATUS", CStatusRecKund::columns(), columns);
    const RWCString keyList = rowstatements::nameList(CStatusRecKund::columns(), match);
    if (!target_->LoadsInBulk()) {
        // On the file: many reminders a statement, well inside the engine's limit of bound values.
        const RWCString keyMarks = "(" + rowstatements::markList(match.size()) + ")",
                        rowMarks = "(" + rowstatements::markList(columns.size()) + ")";
        const std::size_t atOnce = 16000 / columns.size();
        for (std::size_t from = 0; from < reminders.size(); from += atOnce) {
            const std::size_t to = std::min(reminders.size(), from + atOnce);
            RWCString removeAll = "DELETE FROM PAMINNELSESTATUS WHERE (" + keyList + ") IN (VALUES ",
                      insertAll = "INSERT INTO PAMINNELSESTATUS (" +
                                  rowstatements::nameList(CStatusRecKund::columns(), columns) + ") VALUES ";
            BoundValues keyValues, rows;
            for (std::size_t i = from; i < to; ++i) {
                removeAll += (i > from ? ", " : "") + keyMarks;
                rowstatements::appendColumnValues(keyValues, reminders[i], match);
                if (added[i]) {
                    insertAll += (rows.empty() ? "" : ", ") + rowMarks;
                    rowstatements::appendColumnValues(rows, reminders[i], columns);
                }
            }
            executeBound(target_, removeAll + ")", keyValues);
            if (!rows.empty()) {
                executeBound(target_, insertAll, rows);
            }
        }
        return;
    }
    // On the server: the reminders' keys by a load into a table of the session's own and one
    // statement that removes their rows, then the active ones by a load.
    std::vector<RWCString> keyNames, names;
    RWCString same;
    for (std::size_t i : match) {
        const RWCString name = sqlIdentifier(CStatusRecKund::columns().columns[i].name);
        keyNames.push_back(name);
        same += (same.isNull() ? "" : " AND ") + RWCString("PAMINNELSESTATUS.") + name + " = t." + name;
    }
    for (std::size_t i : columns) {
        names.push_back(sqlIdentifier(CStatusRecKund::columns().columns[i].name));
    }
    const RWCString keys = "kelmo_remove_PAMINNELSESTATUS";
    executeBound(target_, "DROP TABLE IF EXISTS " + keys, {});
    executeBound(target_,
                 "CREATE TEMPORARY TABLE " + keys + " ON COMMIT DROP AS SELECT " + keyList +
                     " FROM PAMINNELSESTATUS WITH NO DATA",
                 {});
    BoundValues keyValues, rows;
    for (std::size_t i = 0; i < reminders.size(); ++i) {
        rowstatements::appendColumnValues(keyValues, reminders[i], match);
        if (added[i]) {
            const BoundValues values = rowstatements::columnValues(reminders[i], columns);
            checkTextWidths(insert, values);
            rows.insert(rows.end(), values.begin(), values.end());
        }
    }
    target_->InsertRows(keys, keyNames, keyValues);
    executeBound(target_, "DELETE FROM PAMINNELSESTATUS USING " + keys + " t WHERE " + same, {});
    if (!rows.empty()) {
        target_->InsertRows("PAMINNELSESTATUS", names, rows);
    }
}

void CImport::taxReturns() {
    CStatements<CSkatteDekRec> write("SKATTEDEK", target_, writers_);
    const int year = request_.programYear;
    const RWCString sourceYear(std::to_string(request_.previousYear ? year - 1 : year));
    const RWCString previous(std::to_string(year - 1)), current(std::to_string(year));
    const RWCString previousFirst = previous + "01", previousLast = previous + "12";
    const RWCString currentFirst = current + "01", currentLast = RWCString(std::to_string(year + 2)) + "12";
    // The periods this import builds, gathered as the returns come and written in bulk at the end.
    CBuiltPeriods built(target_);
    // One writer for the phase: it reads the program rows' keys once, not once a client.
    CStatements<CAppDataRec> app("APPDATA", target_, writers_);
    const auto programRowMatch = indexes(CAppDataRec::columns(), {"ProgramName", "PersonalNo"});
    const auto ensureTaxProgramRow = [&](const RWCString& key) {
        CAppDataRec r;
        r.setText(CAppDataRec::ProgramName, "fjalor");
        r.setText(CAppDataRec::PersonalNo, key);
        r.setText(CAppDataRec::MainForm, mainTaxFormOf(key));
        app.addMissing(r, programRowMatch);
        alsoWritten.insert("APPDATA");
    };
    // The clients whose periods this import rebuilds; a client that has periods of a range in the
    // target keeps them, so that work already done there is never lost.
    std::set<RWCString> previousDone, currentDone, previousBuilt, currentBuilt;
    result.rows.emplace("REDOVISNINGSKATTEDEKL", 0);
    // Returns of the years before the first one kept are not written (a year that is no number
    // reads as 0); the engine copies the returns only of a source that has none.
    const int firstKept = year - 1;
    const auto kept = [&](const RWCString& rowYear) { return std::atoi(rowYear.data()) >= firstKept; };
    const bool oldReturns =
        source_.hasColumn("SKATTEDEK", "Year") &&
        firstNumber(source_.connection(),
                    "SELECT count(*) FROM (SELECT 1 FROM SKATTEDEK WHERE PersonalNo <> '' AND Year <> '' AND "
                    "CAST(Year AS INTEGER) < " +
                        RWCString(std::to_string(firstKept)) + " LIMIT 1)") > 0;
    if (!request_.previousYear && !oldReturns) {
        const ColumnTableView c = CSkatteDekRec::columns();
        const ColumnDef& key = c.columns[c.find("PersonalNo")];
        const ColumnDef& yearColumn = c.columns[c.find("Year")];
        const RWCString keyValue = engineValue(key, source_.hasColumn("SKATTEDEK", "PersonalNo"), true);
        const RWCString yearValue = engineValue(yearColumn, source_.hasColumn("SKATTEDEK", "Year"), true);
        if (engineCopy<CSkatteDekRec>(
                "SKATTEDEK", false,
                {{"Year", "CASE WHEN " + yearValue + " = '' THEN " + sqlTextLiteral(sourceYear) + " ELSE " +
                              yearValue + " END"}},
                keyValue + " <> ''", kReturnsWhere, RWCString(), "PersonalNo, Month, Year")) {
            return;
        }
    }
    phase<CSkatteDekRec>(
        "SKATTEDEK", "Importerar skattedeklarationer för klienter. Var god dröj..."_cp,
        [&](const CSkatteDekRec& read) {
            const RWCString key = read.text(CSkatteDekRec::PersonalNo);
            if (key.isNull() || declined(key)) {
                return;
            }
            CSkatteDekRec r = read;
            if (request_.previousYear) {
                r.copyFrom(read);
            }
            // A row stored before the year was kept is of the source's own income year.
            if (r.text(CSkatteDekRec::Year).isNull()) {
                r.setText(CSkatteDekRec::Year, sourceYear);
            }
            if (kept(r.text(CSkatteDekRec::Year))) {
                write.upsert(r, {"PersonalNo", "Month", "Year"});
                counted("SKATTEDEK");
            } else {
                result.refusedReturns.add({"SKATTEDEK", "Year", key});
            }
            const double kindCode = r.number(CSkatteDekRec::MomsMonth);
            if (!request_.previousYear || kindCode == 3) {
                return;
            }
            const RWCString rowYear = r.text(CSkatteDekRec::Year);
            if (rowYear == previous && !previousDone.count(key)) {
                previousDone.insert(key);
                if (!built.hadPeriods(key, previousFirst, previousLast)) {
                    built.addMonths(key, year - 1, year - 1);
                    previousBuilt.insert(key);
                    ensureTaxProgramRow(key);
                }
            }
            if (!currentDone.count(key)) {
                currentDone.insert(key);
                if (!built.hadPeriods(key, currentFirst, currentLast)) {
                    built.addMonths(key, year, year + 2);
                    currentBuilt.insert(key);
                }
            }
            const bool isPrevious = rowYear == previous, isCurrent = rowYear == current;
            if (!(isPrevious && previousBuilt.count(key)) && !(isCurrent && currentBuilt.count(key))) {
                return;
            }
            const RWCString kindText = CMyADODataBase::momstypCodeToText(number0(kindCode));
            const RWCString code = number0(kindCode);
            const int rangeYear = isPrevious ? year - 1 : year;
            if (r.text(CSkatteDekRec::Month) == "Dec") {
                // December's kind is the kind of every month of the range.
                for (CBuiltPeriods::CRow* row : built.range(key, rangeYear)) {
                    row->at(CBuiltPeriods::Momstyp) = kindText;
                    row->at(CBuiltPeriods::Aktuellmoms) = CMyADODataBase::momstypTextToCode(kindText);
                    row->at(CBuiltPeriods::PeriodFrom) = isPrevious ? previousFirst : currentFirst;
                    row->at(CBuiltPeriods::PeriodTo) = isPrevious ? previousLast : currentLast;
                }
            }
            for (int m = 0; m < 12; ++m) {
                if (r.text(CSkatteDekRec::Month) == kMonths[m]) {
                    CBuiltPeriods::CRow& row = *built.range(key, rangeYear)[static_cast<std::size_t>(m)];
                    row[CBuiltPeriods::Momstyp] = kindText;
                    row[CBuiltPeriods::Aktuellmoms] = code;
                    row[CBuiltPeriods::UnderlagBok] = r.text(CSkatteDekRec::DatumKund);
                    row[CBuiltPeriods::Kommentar] = r.text(CSkatteDekRec::ExtraText2);
                    row[CBuiltPeriods::KommentarMoms] = r.text(CSkatteDekRec::ExtraText2);
                    row[CBuiltPeriods::FardigBok] = r.text(CSkatteDekRec::DatumFardig);
                    row[CBuiltPeriods::LamnadBok] = r.text(CSkatteDekRec::DatumUnderskriven);
                    row[CBuiltPeriods::UnderlagLon] = r.text(CSkatteDekRec::DatumSkickad);
                    row[CBuiltPeriods::LamnadLon] = r.text(CSkatteDekRec::ExtraText1);
                }
            }
        });
    result.rows["REDOVISNINGSKATTEDEKL"] += built.write();
    if (!request_.previousYear) {
        return;
    }
    // The payroll clients that still have no period get the empty ones of the five years.
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    openInForm(rs, target_,
               "SELECT REKO1.PersonalNo FROM REKO1 WHERE REKO1.Loneadmin = 'X' AND NOT EXISTS (SELECT 1 FROM "
               "REDOVISNINGSKATTEDEKL WHERE REDOVISNINGSKATTEDEKL.PersonalNo = REKO1.PersonalNo)",
               {}, RecordsetForm::Static);
    std::vector<RWCString> payroll;
    for (; !rs->GetEOF(); rs->MoveNext()) {
        payroll.emplace_back(static_cast<_bstr_t>(rs->value(0)));
    }
    rs->Close();
    for (const RWCString& key : payroll) {
        built.addMonths(key, year - 1, year + 2);
    }
    result.rows["REDOVISNINGSKATTEDEKL"] += built.write();
}

// Another installation's deferrals, periods and notifications of this year are this year's work
// too: a client's deferral replaces the target's, as its base data does; the periods and
// notifications the target lacks are added, those it has are left as they are.
void CImport::sameYearOnly() {
    CStatements<CAnstandRec> deferrals("ANSTAND", target_, writers_);
    phase<CAnstandRec>("ANSTAND", "Importerar anstånd. Var god dröj..."_cp, [&](const CAnstandRec& read) {
        const RWCString key = read.text(CAnstandRec::PersonalNo);
        if (key.isNull() || declined(key)) {
            return;
        }
        deferrals.upsert(read, {"PersonalNo"});
        counted("ANSTAND");
    });
    for (const char* table : {"REDOVISNINGSKATTEDEKL", "UPPDRAGSANMALAN"}) {
        const TableDef* def = findTable(table);
        if (!source_.hasTable(table)) {
            result.rows.emplace(table, 0);
            continue;
        }
        const std::vector<std::string_view> columnNames = def->columnNames();
        _RecordsetPtr rs;
        rs.CreateInstance("ADODB.Recordset");
        rs->Open(_variant_t("SELECT s.* FROM " + RWCString(table) + " s"), source_.connection(), adOpenStatic,
                 adLockReadOnly, adCmdText);
        const std::size_t count = rs->columnCount();
        std::vector<std::pair<std::string_view, std::size_t>> map;
        for (std::string_view name : columnNames) {
            for (std::size_t s = 0; s < count; ++s) {
                if (sameText(RWCString(rs->columnName(s)).view(), name)) {
                    map.emplace_back(name, s);
                }
            }
        }
        std::vector<RWCString> names;
        for (const auto& m : map) {
            names.push_back(sqlIdentifier(m.first));
        }
        const bool periods = std::string_view(table) == "REDOVISNINGSKATTEDEKL";
        // The periods the target has by client and month, or the names of its notifications (a
        // notification is the rows of its name: one the target has is left whole), read at once.
        std::unordered_set<std::string> own;
        {
            _RecordsetPtr stored;
            stored.CreateInstance("ADODB.Recordset");
            stored->Open(_variant_t(RWCString(periods ? "SELECT PersonalNo, Period FROM REDOVISNINGSKATTEDEKL"
                                                      : "SELECT DISTINCT NameBrev FROM UPPDRAGSANMALAN")),
                         target_, adOpenStatic, adLockReadOnly, adCmdText);
            for (; !stored->GetEOF(); stored->MoveNext()) {
                std::string key;
                for (long c = 0; c < (periods ? 2 : 1); ++c) {
                    const _variant_t v = stored->value(c);
                    if (!periods && v.isNull()) {
                        key += '\x1F';
                    } else {
                        keyText(v, key);
                    }
                }
                own.insert(std::move(key));
            }
            stored->Close();
        }
        result.rows.emplace(table, 0);
        CBulkRows added(target_, RWCString(table), names);
        // The program's text column of each column read (none for any other), and which texts of
        // the row its column holds only in part.
        std::vector<const ColumnDef*> texts;
        for (const auto& m : map) {
            const std::size_t bound = def->bound.find(m.first);
            texts.push_back(bound != kNoAlias && def->bound.columns[bound].kind == ColumnKind::Text
                                ? &def->bound.columns[bound]
                                : nullptr);
        }
        std::vector<bool> cut(map.size());
        std::vector<bool> undefined;
        for (; !rs->GetEOF(); rs->MoveNext()) {
            BoundValues& values = added.values();
            const std::size_t at = values.size();
            RWCString key;
            std::string period, name;
            undefined.assign(map.size(), false);
            for (std::size_t i = 0; i < map.size(); ++i) {
                const auto& m = map[i];
                _variant_t v = rs->value(m.second);
                std::string_view stored;
                if (rs->storedText(m.second, stored) && holdsUndefinedCp1252(stored)) {
                    // As a row read into its record: such a letter arrives as "?".
                    std::string defined(stored);
                    replaceUndefinedCp1252(defined);
                    v = _variant_t(RWCString(std::move(defined)));
                    undefined[i] = true;
                }
                values.push_back(v);
                if (sameText(m.first, "PersonalNo") && !v.isNull()) {
                    key = RWCString(static_cast<_bstr_t>(v));
                }
            }
            for (std::size_t i = 0; i < map.size(); ++i) {
                if (periods && (sameText(map[i].first, "PersonalNo") || sameText(map[i].first, "Period"))) {
                    keyText(values[at + i], period);
                } else if (!periods && sameText(map[i].first, "NameBrev")) {
                    if (values[at + i].isNull()) {
                        name += '\x1F';
                    } else {
                        keyText(values[at + i], name);
                    }
                }
            }
            // A period the target has (or one this source brought already) is left as it is.
            const bool left = periods ? !own.insert(period).second : own.count(name) != 0;
            if (declined(key) || left) {
                values.resize(at);
                continue;
            }
            for (std::size_t i = 0; i < map.size(); ++i) {
                cut[i] = texts[i] && cutToColumn(*texts[i], values[at + i]);
            }
            added.endRow();
            counted(table);
            for (std::size_t i = 0; i < map.size(); ++i) {
                if (texts[i] && (cut[i] || undefined[i] || rs->textArrivesChanged(map[i].second))) {
                    noteChangedText(table, texts[i]->name, key);
                }
            }
        }
        added.flush();
        rs->Close();
    }
}

// The active reminders of the program's year carried into the next year and from there into the
// one after: a row without a year becomes the next year's first; a client that has the reminder
// in that year already keeps its row alone, so that a second import adds nothing.
void CImport::carryReminders() {
    const ColumnTableView columns = CStatusRecKund::columns();
    for (int from = request_.programYear; from < request_.programYear + 2; ++from) {
        const RWCString to(std::to_string(from + 1));
        alsoWritten.insert("PAMINNELSESTATUS");
        executeBound(target_, "UPDATE PAMINNELSESTATUS SET Paminnelse2 = ? WHERE Paminnelse2 = ''",
                     {_variant_t(to)});
        RWCString names, values;
        for (std::size_t i : allColumns(columns)) {
            const ColumnDef& c = columns.columns[i];
            const std::string_view name = c.name;
            const RWCString value = name == "PersonalNo" || name == "Paminnelse1" || name == "Intervall1"
                                        ? "s." + sqlIdentifier(name)
                                    : name == "Status1"     ? RWCString("1")
                                    : name == "Paminnelse2" ? sqlTextLiteral(to)
                                                            : engineValue(c, false, false);
            names += (names.isNull() ? "" : ", ") + sqlIdentifier(name);
            values += (values.isNull() ? "" : ", ") + value;
        }
        const long added = executeBound(
            target_,
            "INSERT INTO PAMINNELSESTATUS (" + names + ") SELECT DISTINCT " + values +
                " FROM PAMINNELSESTATUS s WHERE s.Status1 = 1 AND s.Paminnelse2 = ? AND NOT EXISTS (SELECT 1 "
                "FROM PAMINNELSESTATUS t WHERE t.PersonalNo = s.PersonalNo AND t.Paminnelse1 = "
                "s.Paminnelse1 AND t.Intervall1 = s.Intervall1 AND t.Paminnelse2 = ?)",
            {_variant_t(RWCString(std::to_string(from))), _variant_t(to)});
        result.rows["PAMINNELSESTATUS"] += added;
    }
}

void CImport::run() {
    startAsideTests();
    if (request_.previousYear) {
        clients();
        staff();
        programRows();
        companies();
    } else {
        clients();
        programRows();
        companies();
        staff();
    }
    tabsLettersNotes();
    // A source from before the engagement letters has none of their tables.
    const bool reko = source_.hasColumn("DOKUMENT", "PersonalNo");
    if (reko) {
        rekoTables();
        checklists();
    }
    if (request_.previousYear) {
        taxReturns();
        firmAndStatus();
        carryReminders();
    } else {
        firmAndStatus();
        taxReturns();
        sameYearOnly();
    }
}

// The number of the server's advisory lock that a whole-database import holds in its
// transaction (the program's other locks are rows of its own tables).
constexpr long long kImportMark = 0x6B656C6D6F01;

RWCString otherImportText() {
    return "En annan import av databas till den här databasen pågår. Försök igen när den är klar."_cp;
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return !b.empty() && std::filesystem::equivalent(a, b, error);
}

} // namespace

CImportResult importDatabase(const _ConnectionPtr& target, const CImportRequest& request) {
    CImportResult result;
    const std::string folder = request.sourceFolder.empty()
                                   ? std::filesystem::path(request.sourceFile).parent_path().string()
                                   : request.sourceFolder;
    if (!request.previousYear && folder.find(".bak") != std::string::npos) {
        result.outcome = CImportResult::Refused;
        result.message =
            "Du försöker göra en import av databas från en säkerhetskopia. Detta är inte tillåtet."_cp;
        return result;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(request.sourceFile, error)) {
        result.outcome = CImportResult::Refused;
        result.message = "Filen " + RWCString(request.sourceFile) + " existerar inte.";
        return result;
    }
    if (sameFile(request.sourceFile, request.ownDatabaseFile)) {
        result.outcome = CImportResult::Refused;
        result.message = "Databasen " + RWCString(request.sourceFile) +
                         " är programmets egen databas och kan inte importeras till sig själv."_cp;
        return result;
    }
    try {
        CSource source(request.sourceFile);
        if (!source.hasTable("BASINFO")) {
            result.outcome = CImportResult::Refused;
            result.message = "Filen " + RWCString(request.sourceFile) + " är ingen klientdatabas."_cp;
            return result;
        }
        CImport import(target, request, source);
        // On the server two imports into one database would each find the tables without the
        // other's rows and load the same keys: the import holds the database's import mark from
        // before it reads anything until it is committed or undone, and a second one is refused
        // while it does. (A file database lets one writer in at a time: a second import waits for
        // the first one's transaction.)
        std::optional<CAdoTransaction> marked;
        if (!target->isFileDatabase()) {
            marked.emplace(target);
            if (firstNumber(target, "SELECT CASE WHEN pg_try_advisory_xact_lock(" +
                                        RWCString(std::to_string(kImportMark)) + ") THEN 1 ELSE 0 END") !=
                1) {
                result.outcome = CImportResult::Refused;
                result.message = otherImportText();
                return result;
            }
        }
        if (!import.askQuestions()) {
            result.outcome = CImportResult::Cancelled;
            return result;
        }
        // A file target reads the source's tables through the engine as well, which copies the
        // tables it can itself; the source stays as it is (it is only read).
        if (target->isFileDatabase()) {
            try {
                executeBound(target, RWCString("ATTACH DATABASE ? AS ") + kAttached,
                             {_variant_t(RWCString(request.sourceFile))});
                import.attached = true;
            } catch (const _com_error&) {
                import.attached = false;
            }
        }
        struct CDetach {
            const _ConnectionPtr& target;
            bool& attached;
            ~CDetach() {
                if (attached) {
                    try {
                        executeBound(target, RWCString("DETACH DATABASE ") + kAttached, {});
                    } catch (const _com_error&) {
                    }
                    attached = false;
                }
            }
        } detach{target, import.attached};
        std::optional<CAdoTransaction> own;
        if (!marked) {
            own.emplace(target);
        }
        import.run();
        if (request.beforeCommit) {
            request.beforeCommit(target);
        }
        (marked ? *marked : *own).commit();
        // The statistics of the tables it wrote, for the lists that follow; the others are as
        // they were.
        std::vector<std::string_view> written(import.alsoWritten.begin(), import.alsoWritten.end());
        for (const auto& [table, rows] : import.result.rows) {
            if (rows > 0) {
                written.push_back(table);
            }
        }
        std::sort(written.begin(), written.end());
        written.erase(std::unique(written.begin(), written.end()), written.end());
        // The commit is one statement, which cannot report; the statistics after it report a
        // table each. What the commit stored stays whatever is chosen now: Avbryt comes too late
        // to undo it and is not taken.
        // The last report says that the statistics are done.
        for (std::size_t t = 0; t <= written.size(); ++t) {
            if (request.progress) {
                try {
                    request.progress("Uppdaterar databasens statistik"_cp,
                                     100.0f * static_cast<float>(t) /
                                         static_cast<float>(std::max<std::size_t>(written.size(), 1)));
                } catch (...) {
                }
            }
            if (t < written.size()) {
                analyzeTables(target, {written[t]});
            }
        }
        result = import.result;
        result.outcome = CImportResult::Copied;
    } catch (const _com_error& e) {
        result.rows.clear();
        result.outcome = CImportResult::Failed;
        result.message =
            "Importen av databasen avbröts och ingenting har ändrats: "_cp + RWCString(e.Description());
    }
    return result;
}

RWCString changesText(const CImportResult& result) {
    RWCString text;
    const auto line = [&](const RWCString& what, const CNamedValues& values, bool columns) {
        if (values.count == 0) {
            return;
        }
        RWCString names;
        for (const CNamedValues::CName& name : values.first) {
            RWCString one = columns ? RWCString(name.table) + "." + RWCString(name.column) : RWCString();
            if (!name.key.isNull()) {
                one += (one.isNull() ? "" : " ") + name.key;
            }
            names += (names.isNull() ? "" : ", ") + one;
        }
        if (values.count > static_cast<long>(values.first.size())) {
            names += ", ...";
        }
        text += (text.isNull() ? "" : "\n") + what + ": " + countText(values.count) + " (" + names + ")";
    };
    line("Antal texter som har ändrats på vägen (text efter ett NUL-tecken har fallit bort, tecken som "
         "programmet inte kan visa har blivit \"?\", en text som är längre än sin kolumn har kortats)"_cp,
         result.changedTexts, true);
    line("Antal klienter som inte har importerats eftersom kontrollsiffran i numret är fel"_cp,
         result.refusedClients, false);
    line("Antal skattedeklarationer från tidigare år som inte har importerats"_cp, result.refusedReturns,
         false);
    return text;
}

bool readSourceStaff(const std::string& sourceFile, std::vector<RWCString>& staff) {
    staff.clear();
    std::set<RWCString> seen;
    const auto add = [&](const RWCString& initials) {
        if (!initials.isNull() && seen.insert(initials).second) {
            staff.push_back(initials);
        }
    };
    if (jetsource::isJetFile(sourceFile)) {
        std::string out;
        if (jetsource::runProgram({"mdb-export", sourceFile, "HANDLAGGARE"}, out) != 0) {
            return false;
        }
        const auto rows = jetsource::parseCsv(out);
        if (rows.empty()) {
            return true;
        }
        std::size_t column = rows[0].size();
        for (std::size_t i = 0; i < rows[0].size(); ++i) {
            if (sameText(rows[0][i].text, "Handlaggare")) {
                column = i;
            }
        }
        for (std::size_t r = 1; r < rows.size(); ++r) {
            if (column < rows[r].size() && !rows[r][column].null) {
                add(utf8ToCp1252(rows[r][column].text));
            }
        }
        return true;
    }
    try {
        CSource source(sourceFile);
        CSourceRows<CHandlaggareRec> rows(source, "HANDLAGGARE");
        CHandlaggareRec r;
        while (rows.next(r)) {
            add(r.text(CHandlaggareRec::Handlaggare));
        }
        return true;
    } catch (const _com_error&) {
        staff.clear();
        return false;
    }
}

} // namespace dbimport
