// Storing a client's row in BASINFO and a client's row of one program in APPDATA, in the two
// forms the callers choose between by the database kind: through the record binding, and by one
// statement with every value bound. Both forms store the same thing: every column of the record,
// the key included, NULL where the record says so, and a new client only with a valid key.

#include "core/PersonalNo.h"
#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/RowStatements.h"
#include "platform/ado/Transaction.h"

namespace {

using rowstatements::writeBound;

const std::size_t kBasinfoKey = CBasinfoRec::PersonalNo.index;
const std::size_t kAppdataKey = CAppDataRec::PersonalNo.index;
const std::size_t kAppdataProgram = CAppDataRec::ProgramName.index;

} // namespace

bool CMyADODataBase::addNewBasInfoToDB(CBasinfoRec record) {
    if (!isValidPersonalNo(record.text(CBasinfoRec::PersonalNo))) {
        return false;
    }
    return runOperation("addNewBasInfoToDB", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset("addNewBasInfoToDB");
        if (!rs) {
            return false;
        }
        openInForm(rs, db.connection(), "BASINFO", {}, RecordsetForm::Table);
        return writeBound(rs, record, true, kBasinfoKey, false);
    });
}

bool CMyADODataBase::updateBasInfoInDB(CBasinfoRec record) {
    const RWCString key = record.text(CBasinfoRec::PersonalNo);
    if (key.isNull()) {
        return false;
    }
    return runOperation("updateBasInfoInDB", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset("updateBasInfoInDB");
        if (!rs) {
            return false;
        }
        const SearchStatement s = getBasInfoSearchString(key, 1);
        openInForm(rs, db.connection(), s.text, s.values, RecordsetForm::Keyset);
        // A client that is not stored is not added here.
        if (rs->GetRecordCount() <= 0) {
            return false;
        }
        return writeBound(rs, record, false, kBasinfoKey, true);
    });
}

bool CMyADODataBase::addNewAppDataToDB(CAppDataRec record) {
    if (!isValidPersonalNo(record.text(CAppDataRec::PersonalNo))) {
        return false;
    }
    try {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset("addNewAppDataToDB");
        if (!rs) {
            return false;
        }
        openInForm(rs, db.connection(), "APPDATA", {}, RecordsetForm::Table);
        return writeBound(rs, record, true, kAppdataKey, false);
    } catch (const _com_error&) {
        // Its callers add a row only when they found none; a row that is there already is refused
        // by the table's key and is no news to them.
        return false;
    }
}

bool CMyADODataBase::updateAppDataInDB(CAppDataRec record) {
    const RWCString key = record.text(CAppDataRec::PersonalNo);
    if (key.isNull()) {
        return false;
    }
    return runOperation("updateAppDataInDB", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset("updateAppDataInDB");
        if (!rs) {
            return false;
        }
        const SearchStatement s = getAppDataSearchString(key, record.text(CAppDataRec::ProgramName));
        openInForm(rs, db.connection(), s.text, s.values, RecordsetForm::Keyset);
        const bool adding = rs->GetRecordCount() <= 0;
        if (adding) {
            rs->Close();
            openInForm(rs, db.connection(), "APPDATA", {}, RecordsetForm::Table);
        }
        return writeBound(rs, record, adding, kAppdataKey, false);
    });
}

bool CMyADODataBase::addNewBasInfoToDbSQLServer(CBasinfoRec record) {
    const RWCString key = record.text(CBasinfoRec::PersonalNo);
    if (key.isNull()) {
        return false;
    }
    return runOperation("addNewBasInfoToDbSQLServer", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        // The test and the write are one change: a failed test writes nothing.
        CAdoTransaction transaction(db.connection());
        const bool stored = db.query("SELECT PersonalNo FROM BASINFO WHERE PersonalNo = ?", {_variant_t(key)})
                                ->GetRecordCount() > 0;
        if (!stored && !isValidPersonalNo(key)) {
            return false;
        }
        const rowstatements::RowStatement s = stored
                                                  ? rowstatements::updateRow("BASINFO", record, {kBasinfoKey})
                                                  : rowstatements::insertRow("BASINFO", record);
        db.execute(s.text, s.values);
        transaction.commit();
        return true;
    });
}

bool CMyADODataBase::addNewAppDataToDbSQLServer(CAppDataRec record) {
    const RWCString key = record.text(CAppDataRec::PersonalNo);
    if (key.isNull()) {
        return false;
    }
    return runOperation("addNewAppDataToDbSQLServer", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        CAdoTransaction transaction(db.connection());
        const bool stored =
            db.query("SELECT PersonalNo FROM APPDATA WHERE PersonalNo = ? AND ProgramName = ?",
                     {_variant_t(key), _variant_t(record.text(CAppDataRec::ProgramName))})
                ->GetRecordCount() > 0;
        const rowstatements::RowStatement s =
            stored ? rowstatements::updateRow("APPDATA", record, {kAppdataKey, kAppdataProgram})
                   : rowstatements::insertRow("APPDATA", record);
        db.execute(s.text, s.values);
        transaction.commit();
        return true;
    });
}
