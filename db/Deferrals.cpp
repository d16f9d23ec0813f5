// A client's deferral of the tax return in ANSTAND, one row per client: written through a bound
// record set (the file database's form) or with one statement (the server's form), and read on the
// member connection. Both writers store the whole record and copy its date into the client's
// BASINFO.ExtraText9, in one transaction: the date shown for the client is that of a stored row.

#include "db/TableOps.h"

#include "db/CAnstandRec.h"
#include "db/RowStatements.h"
#include "platform/ado/Transaction.h"

namespace {

constexpr const char* kSelectRow = "SELECT * FROM ANSTAND WHERE PersonalNo = ?";
constexpr const char* kClientDate = "UPDATE BASINFO SET ExtraText9 = ? WHERE PersonalNo = ?";

BoundValues clientDate(const CAnstandRec& rec) {
    return {_variant_t(rec.text(CAnstandRec::Date)), _variant_t(rec.text(CAnstandRec::PersonalNo))};
}

} // namespace

bool CMyADODataBase::updateAnstand(CAnstandRec rec) {
    return runOperation("updateAnstand", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset("updateAnstand");
        if (!rs) {
            return false;
        }
        if (!db.isOpen()) {
            return false;
        }
        CAdoTransaction transaction(db.connection());
        const BoundValues key = {_variant_t(rec.text(CAnstandRec::PersonalNo))};
        openInForm(rs, db.connection(), kSelectRow, key, RecordsetForm::Static);
        const bool exists = rs->GetRecordCount() != 0;
        if (!exists) {
            rs->Close();
            openInForm(rs, db.connection(), "ANSTAND", {}, RecordsetForm::Table);
        }
        // The binding tells by the key's status word whether it took the row.
        if (!rowstatements::writeBound(rs, rec, !exists, CAnstandRec::PersonalNo.index)) {
            return false;
        }
        db.execute(kClientDate, clientDate(rec));
        transaction.commit();
        return true;
    });
}

bool CMyADODataBase::updateAnstandSQLServer(CAnstandRec rec) {
    return runOperation("updateAnstandSQLServer", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        CAdoTransaction transaction(db.connection());
        const RWCString key = rec.text(CAnstandRec::PersonalNo);
        // A look-up that fails is an error, never a missing row: that would add the row twice.
        const bool exists =
            db.query(kSelectRow, {_variant_t(key)}, RecordsetForm::Static)->GetRecordCount() != 0;
        BoundValues values;
        rowstatements::appendColumnValues(values, rec, rowstatements::everyColumn(CAnstandRec::columns()));
        if (exists) {
            values.emplace_back(key);
            db.execute(rowstatements::updateStatement("ANSTAND", CAnstandRec::columns(),
                                                      rowstatements::everyColumn(CAnstandRec::columns()),
                                                      "PersonalNo = ?"),
                       values);
        } else {
            db.execute(rowstatements::insertStatement("ANSTAND", CAnstandRec::columns(),
                                                      rowstatements::everyColumn(CAnstandRec::columns())),
                       values);
        }
        db.execute(kClientDate, clientDate(rec));
        transaction.commit();
        return true;
    });
}

void CMyADODataBase::getDateAndExported(RWCString key, RWCString& date, double& exported) {
    _RecordsetPtr rs;
    runOperation("getDateAndExported", [&] {
        rs.CreateInstance("ADODB.Recordset");
        openInForm(rs, getConnection(), "SELECT Date, Exported FROM ANSTAND WHERE PersonalNo = ?",
                   {_variant_t(key)}, RecordsetForm::Static);
        RWCString readDate;
        double readMark = 0;
        if (rs->GetRecordCount() != 0) {
            readDate = static_cast<_bstr_t>(rs->GetFields()->GetItem("date")->GetValue());
            readMark = static_cast<double>(rs->GetFields()->GetItem("exported")->GetValue());
        }
        date = readDate;
        exported = readMark;
    });
    closeQuietly(rs);
}

RWCString CMyADODataBase::getDateAndExported(RWCString key) {
    RWCString date;
    _RecordsetPtr rs;
    try {
        rs.CreateInstance("ADODB.Recordset");
        openInForm(rs, getConnection(), "SELECT Date FROM ANSTAND WHERE PersonalNo = ?", {_variant_t(key)},
                   RecordsetForm::Static);
        if (rs->GetRecordCount() != 0) {
            date = static_cast<_bstr_t>(rs->GetFields()->GetItem("date")->GetValue());
        }
    } catch (const _com_error& e) {
        showComError(e, "getDateAndExported");
        date = RWCString();
    }
    closeQuietly(rs);
    return date;
}
