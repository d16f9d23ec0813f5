// The default staff member, the client's staff for bookkeeping and payroll, and the staff summary
// of the tax returns.

#include "db/CBasinfoRec.h"
#include "db/CHandlaggareList.h"
#include "db/RowStatements.h"
#include "db/VariantValues.h"
#include "platform/rw/cp1252Literal.h"

#include <climits>

using namespace rowstatements;

namespace {

// The join gives a row only where an unarchived client has an APPDATA row for this program, so
// other clients are missing from the result. LOWER makes the match independent of letter case, and
// the order keeps the rows of one staff member together.
constexpr const char* kSummary =
    "SELECT Handlaggare, Status, SruLamnad FROM BASINFO, APPDATA WHERE BASINFO.Arkiverad = 0 AND "
    "BASINFO.PersonalNo = APPDATA.PersonalNo AND LOWER(ProgramName) = 'fjalor' ORDER BY Handlaggare";

// A status code as a whole number; a value no status can have becomes -1.
int statusCode(double value) {
    // The range is tested on the double, since casting one outside int's range is undefined; a NaN
    // fails the comparison and gives -1 too. The cast drops decimals: 2.9 becomes 2, while
    // 3000000000 becomes -1.
    return value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : -1;
}

double numberOrZero(const _RecordsetPtr& rs, const char* column) {
    const _variant_t value = rs->GetFields()->GetItem(column)->GetValue();
    return value.isNull() ? 0.0 : variantToDouble(value);
}

} // namespace

RWCString CMyADODataBase::getDefaultHandlaggare() {
    RWCString initials;
    try {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset();
        if (!db.isOpen() || !rs) {
            return initials;
        }
        // The default staff member is the row whose ExtraNum1 is 1. The query sets no order, so
        // among several marked rows the first one returned is taken; with none the text stays
        // empty.
        openInForm(rs, db.connection(), "SELECT Handlaggare FROM HANDLAGGARE WHERE ExtraNum1 = 1.0", {},
                   RecordsetForm::Keyset);
        if (rs->GetRecordCount() > 0) {
            rs->MoveFirst();
            initials = fieldText(rs, "Handlaggare");
        }
    } catch (const _com_error& e) {
        showComError(e, "getDefaultHandlaggare");
        return RWCString();
    }
    return initials;
}

bool CMyADODataBase::checkHandlaggareExist(const RWCString& initials) {
    return runOperation("checkHandlaggareExist", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset();
        if (!db.isOpen() || !rs) {
            return false;
        }
        openInForm(rs, db.connection(), "SELECT Handlaggare FROM HANDLAGGARE WHERE Handlaggare = ?",
                   {_variant_t(initials)}, RecordsetForm::Keyset);
        return rs->GetRecordCount() > 0;
    });
}

void CMyADODataBase::getHandBokLon(const RWCString& key, RWCString& bookkeeping, RWCString& payroll) {
    runOperation("getHandBokLon", [&] {
        _RecordsetPtr rs;
        if (FAILED(rs.CreateInstance("ADODB.Recordset"))) {
            _com_issue_error(E_POINTER);
        }
        // Set up before the record set is opened, so that it is closed also when the open or a
        // field read raises. Only the record set is closed, not the member connection it runs on.
        CRecordsetCloser closer(rs);
        openInForm(rs, getConnection(), "SELECT ExtraText14, ExtraText15 FROM BASINFO WHERE PersonalNo = ?",
                   {_variant_t(key)}, RecordsetForm::Client);
        // Both fields are read into locals first: if the second read raises, the caller's texts
        // are still as they were. A key without a BASINFO row gives two empty texts.
        RWCString bok, lon;
        if (rs->GetRecordCount() != 0) {
            bok = fieldText(rs, "ExtraText14");
            lon = fieldText(rs, "ExtraText15");
        }
        bookkeeping = bok;
        payroll = lon;
    });
}

bool CMyADODataBase::updateHandlaggareBokLon(const RWCString& key, const RWCString& bookkeeping,
                                             const RWCString& payroll) {
    return runOperation("updateHandlaggareBokLon", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        // Cut to the columns as the binding cuts them.
        CBasinfoRec staff;
        staff.setText(CBasinfoRec::ExtraText14, bookkeeping);
        staff.setText(CBasinfoRec::ExtraText15, payroll);
        db.execute("UPDATE BASINFO SET ExtraText14 = ?, ExtraText15 = ? WHERE PersonalNo = ?",
                   {_variant_t(staff.text(CBasinfoRec::ExtraText14)),
                    _variant_t(staff.text(CBasinfoRec::ExtraText15)), _variant_t(key)});
        // The count of changed rows is not looked at, so true means that the statement ran, also
        // when no BASINFO row has the key.
        return true;
    });
}

void CMyADODataBase::setHandlaggareList() {
    // The new list is in place before the reading starts, so without a connection it is empty
    // rather than null, and it holds no rows of an earlier call.
    handlaggareList_ = std::make_shared<CHandlaggareList>();
    reportStatusText("Skapar handläggarlista..."_cp);
    runOperation("setHandlaggareList", [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset();
        if (!rs) {
            showError("setHandlaggareList");
        } else if (db.isOpen()) {
            openInForm(rs, db.connection(), kSummary, {}, RecordsetForm::Keyset);
            const long rows = rs->GetRecordCount();
            if (rows > 0) {
                rs->MoveFirst();
                while (!rs->GetEOF()) {
                    // A NULL is the empty text or 0, as the lists of the same rows read it.
                    const RWCString initials = fieldTextOrEmpty(rs, "Handlaggare");
                    const int status = statusCode(numberOrZero(rs, "Status"));
                    const bool sruFiled = numberOrZero(rs, "SruLamnad") != 0;
                    handlaggareList_->addRow(initials, status, sruFiled);
                    setRowCounter(getRowCounter() + 1);
                    // The row count is above 0 here, so the division is defined; with four rows a
                    // counter that starts at 0 reports 25, 50, 75 and 100.
                    reportProgress(static_cast<float>(getRowCounter()) / static_cast<float>(rows) * 100.0f);
                    reportStatusText("Läser handläggare "_cp + initials);
                    rs->MoveNext();
                }
            }
        }
    });
    reportProgress(0);
    reportStatusText(RWCString());
}
