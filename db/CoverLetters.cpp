// The cover-letter templates of FOLJEBREV, one row per template Name: read on the member
// connection, written through a bound record set or by statement, and their names listed.

#include "db/CMall.h"
#include "db/LetterTables.h"
#include "db/RowStatements.h"
#include "db/VariantValues.h"

#include "core/CTextList.h"

using namespace lettertables;
using namespace rowstatements;

namespace {

constexpr const char* kSelectByName = "SELECT * FROM FOLJEBREV WHERE Name = ?";

} // namespace

// Without a matching row the template is returned as it was constructed. The record set is
// declared outside the try so that it is closed on the member connection after success and failure
// alike.
CMall CMyADODataBase::getMall(RWCString name) {
    CMall mall;
    _RecordsetPtr rs;
    try {
        rs.CreateInstance("ADODB.Recordset");
        openInForm(rs, getConnection(), kSelectByName, {_variant_t(name)}, RecordsetForm::Client);
        if (rs->GetRecordCount() != 0) {
            IADORecordBindingPtr binding(rs);
            binding->BindToRecordset(&mall);
        }
    } catch (const _com_error& e) {
        showComError(e, "getMall");
        // The binding may have filled some fields before the failure; none of them is given out.
        mall.clear();
    }
    closeQuietly(rs);
    return mall;
}

bool CMyADODataBase::updateMallInDB(CMall mall) {
    return runOperation("updateMallInDB", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset("updateMallInDB");
        if (!rs) {
            return false;
        }
        openInForm(rs, db.connection(), kSelectByName, {_variant_t(mall.text(CMall::Name))},
                   RecordsetForm::Keyset);
        const bool exists = rs->GetRecordCount() != 0;
        if (!exists) {
            // An open record set cannot be opened again, so the empty search is closed before the
            // whole table is opened for adding.
            rs->Close();
            openInForm(rs, db.connection(), "FOLJEBREV", {}, RecordsetForm::Table);
        }
        // Here true means that the row exists, the opposite sense of the adding flag that
        // writeBound takes for clients.
        return writeThroughBinding(rs, mall, exists, CMall::Name.index);
    });
}

bool CMyADODataBase::updateMallInSQLServer(CMall mall) {
    return runOperation("updateMallInSQLServer", false, [&] {
        COwnConnection db(*this);
        // A test that cannot be made is a failure, never a reason to add a second row.
        _RecordsetPtr rs = db.newRecordset("updateMallInSQLServer");
        if (!rs) {
            return false;
        }
        const _variant_t name(mall.text(CMall::Name));
        openInForm(rs, db.connection(), kSelectByName, {name}, RecordsetForm::Keyset);
        const bool exists = rs->GetRecordCount() != 0;
        rs->Close();

        const ColumnTableView table = CMall::columns();
        const std::vector<std::size_t> columns = allColumns(table);
        // Numbers are bound as numbers, so both forms store the same values.
        BoundValues values = columnValues(mall, columns);
        if (exists) {
            // The name comes last because its question mark stands in the WHERE, after those of
            // the SET list; an insert has no such mark and must not get the extra value.
            values.push_back(name);
            db.execute(updateStatement("FOLJEBREV", table, columns, "Name = ?"), values);
        } else {
            db.execute(insertStatement("FOLJEBREV", table, columns), values);
        }
        return true;
    });
}

// The list is not cleared, so the names join whatever it holds already. The result turns true at
// the first row and stays true if a later row fails.
bool CMyADODataBase::getMallList(CTextList& list) {
    bool found = false;
    runOperation("getMallList", [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.query("SELECT Name FROM FOLJEBREV", {}, RecordsetForm::Client);
        if (rs->GetRecordCount() != 0) {
            for (rs->MoveFirst(); !rs->GetEOF(); rs->MoveNext()) {
                found = true;
                list.insertSorted(fieldText(rs, "Name"), 0);
            }
        }
    });
    return found;
}
