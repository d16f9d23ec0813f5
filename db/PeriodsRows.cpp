// Reading a client's month rows of REDOVISNINGSKATTEDEKL on the member connection (the VAT status
// report reads one per listed client), and moving an older SKATTEDEK row into its month row.

#include "db/TableOps.h"

#include "core/NumberText.h"
#include "db/CSkatteDekRec.h"

namespace {

// A record set on the member connection in the client form, closed again on every way out; the
// connection stays open.
class CMemberQuery {
public:
    CMemberQuery(const _ConnectionPtr& connection, const RWCString& statement, const BoundValues& values) {
        rs_.CreateInstance("ADODB.Recordset");
        openInForm(rs_, connection, statement, values, RecordsetForm::Client);
    }
    ~CMemberQuery() { closeQuietly(rs_); }
    CMemberQuery(const CMemberQuery&) = delete;
    CMemberQuery& operator=(const CMemberQuery&) = delete;

    const _RecordsetPtr& operator->() const { return rs_; }
    RWCString text(const char* column) const {
        return RWCString(static_cast<_bstr_t>(rs_->GetFields()->GetItem(column)->GetValue()));
    }

private:
    _RecordsetPtr rs_;
};

} // namespace

void CMyADODataBase::getMomsClientFromDatabase(RWCString key, RWCString period, RWCString& underlagBok,
                                               RWCString& fardigBok, RWCString& lamnadBok,
                                               RWCString& kommentarMoms, RWCString& foundPeriod) {
    runOperation("getMomsClientFromDatabase", [&] {
        CMemberQuery rows(getConnection(),
                          "SELECT * FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = ? AND Period = ?",
                          {_variant_t(key), _variant_t(period)});
        if (rows->GetRecordCount() == 0) {
            return;
        }
        for (rows->MoveFirst(); !rows->GetEOF(); rows->MoveNext()) {
            underlagBok = rows.text("UnderlagBok");
            fardigBok = rows.text("FardigBok");
            lamnadBok = rows.text("LamnadBok");
            kommentarMoms = rows.text("KommentarMoms");
            foundPeriod = rows.text("Period");
        }
    });
}

RWCString CMyADODataBase::getMomsTypFromDatabase(RWCString key, RWCString period) {
    RWCString code;
    try {
        CMemberQuery rows(getConnection(),
                          "SELECT Aktuellmoms FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = ? AND Period = ?",
                          {_variant_t(key), _variant_t(period)});
        if (rows->GetRecordCount() == 0) {
            return code;
        }
        for (rows->MoveFirst(); !rows->GetEOF(); rows->MoveNext()) {
            code = rows.text("Aktuellmoms");
        }
    } catch (const _com_error& e) {
        showComError(e, "getMomsTypFromDatabase");
    }
    return code;
}

void CMyADODataBase::getPeriod(RWCString key, RWCString& from, RWCString& to) {
    runOperation("getPeriod", [&] {
        CMemberQuery rows(getConnection(),
                          "SELECT PeriodFrom, PeriodTo FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = ?",
                          {_variant_t(key)});
        if (rows->GetRecordCount() == 0) {
            return;
        }
        for (rows->MoveFirst(); !rows->GetEOF(); rows->MoveNext()) {
            from = rows.text("PeriodFrom");
            to = rows.text("PeriodTo");
            if (!from.isNull() && !to.isNull()) {
                return;
            }
        }
    });
}

void CMyADODataBase::updateRedovisningFromSkatteDek(CSkatteDekRec rec) {
    const RWCString period = periodTextToCode(rec.text(CSkatteDekRec::Month) + rec.text(CSkatteDekRec::Year));
    const RWCString code = doubleToString(rec.number(CSkatteDekRec::MomsMonth), 1);
    // Every column in one statement: the month row takes all of the older row or nothing of it.
    // The older row's signed date is taken as the VAT return's filing date, its sent date as the
    // payroll material's date and its first spare text as the payroll return's filing date, as
    // earlier versions moved them.
    runOperation("executeQuestion", [&] {
        COwnConnection db(*this);
        if (db.isOpen()) {
            db.execute("UPDATE REDOVISNINGSKATTEDEKL SET Momstyp = ?, Aktuellmoms = ?, UnderlagBok = ?, "
                       "Kommentar = ?, "
                       "KommentarMoms = ?, FardigBok = ?, LamnadBok = ?, UnderlagLon = ?, LamnadLon = ? "
                       "WHERE PersonalNo = ? AND Period = ?",
                       {_variant_t(momstypCodeToText(code)), _variant_t(code),
                        _variant_t(rec.text(CSkatteDekRec::DatumKund)),
                        _variant_t(rec.text(CSkatteDekRec::ExtraText2)),
                        _variant_t(rec.text(CSkatteDekRec::ExtraText2)),
                        _variant_t(rec.text(CSkatteDekRec::DatumFardig)),
                        _variant_t(rec.text(CSkatteDekRec::DatumUnderskriven)),
                        _variant_t(rec.text(CSkatteDekRec::DatumSkickad)),
                        _variant_t(rec.text(CSkatteDekRec::ExtraText1)),
                        _variant_t(rec.text(CSkatteDekRec::PersonalNo)), _variant_t(period)});
        }
    });
}
