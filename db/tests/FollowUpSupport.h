#pragma once
// Fixture rows and checks for the tests of the follow-up tables: rows written as whole records with
// bound values, rows read back into records, and a table that refuses a chosen write, so that a
// change can be shown to be all or nothing.

#include "DbTestSupport.h"

#include "core/CTextList.h"
#include "platform/rw/cp1252Literal.h"

#include <string>

namespace dbtest {

// The first row of the query as a record; a cleared record when there is none.
template <class Rec> Rec readRecord(const Environment& env, const RWCString& query) {
    Rec rec;
    _ConnectionPtr c = env.open();
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    rs->Open(_variant_t(query), c, adOpenStatic, adLockReadOnly, adCmdText);
    if (!rs->GetEOF()) {
        IADORecordBindingPtr binding(rs);
        binding->BindToRecordset(&rec);
    }
    rs->Close();
    c->Close();
    return rec;
}

// Every column but `except` equal in the two records (status words aside).
template <class Rec> void expectSameValues(const Rec& a, const Rec& b, std::size_t except = kNoAlias) {
    const ColumnTableView columns = Rec::columns();
    for (std::size_t i = 0; i < columns.columns.size(); ++i) {
        if (i == except) {
            continue;
        }
        if (columns.columns[i].kind == ColumnKind::Text) {
            EXPECT_EQ(a.textAt(i), b.textAt(i)) << columns.columns[i].name;
        } else {
            EXPECT_EQ(a.numberAt(i), b.numberAt(i)) << columns.columns[i].name;
        }
    }
}

// The table made anew, empty, with a check that refuses every row for which `condition` holds,
// whether it is added or a change makes it so.
inline void refuseRows(const Environment& env, const char* table, const char* condition) {
    const TableDef* def = findTable(table);
    std::vector<RWCString> statements = createTableStatements(
        *def, env.engine() == Engine::SQLite ? SqlDialect::SQLite : SqlDialect::PostgreSQL);
    RWCString& create = statements.front();
    create = create(0, create.length() - 1) + ", CHECK (NOT (" + condition + ")))";
    _ConnectionPtr c = env.open();
    c->Execute(RWCString("DROP TABLE ") + table, nullptr, adExecuteNoRecords);
    for (const RWCString& s : statements) {
        c->Execute(s, nullptr, adExecuteNoRecords);
    }
    c->Close();
}

// The text of the only box shown so far starts with the error box of the operation `name`.
inline ::testing::AssertionResult showedErrorOf(const CRecordingServices& boxes, const char* name) {
    if (boxes.messages.size() != 1) {
        return ::testing::AssertionFailure() << boxes.messages.size() << " boxes";
    }
    const RWCString start = RWCString("Det har gått fel i funktionen '"_cp) + name + "'\r\n";
    if (!boxes.messages[0].text.startsWith(start)) {
        return ::testing::AssertionFailure() << boxes.messages[0].text.data();
    }
    return ::testing::AssertionSuccess();
}

} // namespace dbtest
