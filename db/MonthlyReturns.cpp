// A client's monthly tax-return rows in SKATTEDEK, one per client, month and year: read on the
// member connection, written through a bound record set (the file database's form) or with one
// statement (the server's form). Both writers store the same: the whole record in its row, then
// the record's VAT kind in every month of the client and year, all in one transaction; a record
// without a client or of a year before the previous one is not written.

#include "db/TableOps.h"

#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "db/CSkatteDekRec.h"
#include "db/RowStatements.h"
#include "platform/ado/Transaction.h"

#include <cstdlib>

namespace {

constexpr const char* kSelectRow = "SELECT * FROM SKATTEDEK WHERE PersonalNo = ? AND Month = ? AND Year = ?";
constexpr const char* kRowKey = "PersonalNo = ? AND Month = ? AND Year = ?";
// The VAT kind belongs to the client and year, whichever month carries it.
constexpr const char* kYearKind = "UPDATE SKATTEDEK SET MomsMonth = ? WHERE PersonalNo = ? AND Year = ?";

BoundValues rowKey(const CSkatteDekRec& rec) {
    return {_variant_t(rec.text(CSkatteDekRec::PersonalNo)), _variant_t(rec.text(CSkatteDekRec::Month)),
            _variant_t(rec.text(CSkatteDekRec::Year))};
}

BoundValues yearKind(const CSkatteDekRec& rec) {
    return {_variant_t(rec.number(CSkatteDekRec::MomsMonth)), _variant_t(rec.text(CSkatteDekRec::PersonalNo)),
            _variant_t(rec.text(CSkatteDekRec::Year))};
}

// Records of earlier years than the previous one, and records without a client, are not written.
bool writable(const CSkatteDekRec& rec) {
    const RWCString year = rec.text(CSkatteDekRec::Year);
    return !rec.text(CSkatteDekRec::PersonalNo).isNull() &&
           (year.isNull() || stringToInt(year) >= std::atoi(kPreviousProgramYear));
}

} // namespace

CSkatteDekRec CMyADODataBase::getSkatteDek(RWCString key, RWCString month, RWCString year) {
    CSkatteDekRec rec;
    _RecordsetPtr rs;
    runOperation("getSkatteDek", [&] {
        rs.CreateInstance("ADODB.Recordset");
        openInForm(rs, getConnection(), kSelectRow, {_variant_t(key), _variant_t(month), _variant_t(year)},
                   RecordsetForm::Client);
        if (rs->GetRecordCount() != 0) {
            IADORecordBindingPtr binding(rs);
            binding->BindToRecordset(&rec);
        }
    });
    closeQuietly(rs);
    return rec;
}

bool CMyADODataBase::updateSkatteDek(CSkatteDekRec rec) {
    if (!writable(rec)) {
        return false;
    }
    return runOperation("updateSkatteDek", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        _RecordsetPtr rs = db.newRecordset("updateSkatteDek");
        if (!rs) {
            return false;
        }
        CAdoTransaction transaction(db.connection());
        openInForm(rs, db.connection(), kSelectRow, rowKey(rec), RecordsetForm::Keyset);
        const bool exists = rs->GetRecordCount() != 0;
        if (!exists) {
            rs->Close();
            openInForm(rs, db.connection(), "SKATTEDEK", {}, RecordsetForm::Table);
        }
        // The binding tells by the key's status word whether it took the row.
        if (!rowstatements::writeBound(rs, rec, !exists, CSkatteDekRec::PersonalNo.index)) {
            return false;
        }
        db.execute(kYearKind, yearKind(rec));
        transaction.commit();
        return true;
    });
}

bool CMyADODataBase::updateSkatteDekSQLServer(CSkatteDekRec rec) {
    if (!writable(rec)) {
        return false;
    }
    return runOperation("updateSkatteDekSQLServer", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        CAdoTransaction transaction(db.connection());
        // A look-up that fails is an error, never a missing row: that would add the row twice.
        const bool exists = db.query(kSelectRow, rowKey(rec))->GetRecordCount() != 0;
        BoundValues values;
        rowstatements::appendColumnValues(values, rec, rowstatements::everyColumn(CSkatteDekRec::columns()));
        if (exists) {
            for (_variant_t& v : rowKey(rec)) {
                values.push_back(std::move(v));
            }
            db.execute(rowstatements::updateStatement("SKATTEDEK", CSkatteDekRec::columns(),
                                                      rowstatements::everyColumn(CSkatteDekRec::columns()),
                                                      kRowKey),
                       values);
        } else {
            db.execute(rowstatements::insertStatement("SKATTEDEK", CSkatteDekRec::columns(),
                                                      rowstatements::everyColumn(CSkatteDekRec::columns())),
                       values);
        }
        db.execute(kYearKind, yearKind(rec));
        transaction.commit();
        return true;
    });
}
