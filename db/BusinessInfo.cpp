// The business information of a client (the eight texts of the dialog "Info om verksamheten" in
// its BASINFO row): whether it is recorded, a mark in the firm-routine report, which shows no box
// for it; and its store after the dialog.

#include "db/CBasinfoRec.h"
#include "db/LetterTables.h"
#include "db/RowStatements.h"
#include "db/VariantValues.h"

using namespace lettertables;
using namespace rowstatements;

bool CMyADODataBase::getVerksamhetInfo(RWCString key) {
    static constexpr const char* columns[] = {"beskrivningavverksamhet",
                                              "branch",
                                              "speciellalagar",
                                              "ovrigviktiginfo",
                                              "foretagetsregdatum",
                                              "uppdragsavtalunderskrivet",
                                              "evreviderat",
                                              "infoomverksamhetenkommentar"};
    try {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.query("SELECT * FROM BASINFO WHERE PersonalNo = ?", {_variant_t(key)});
        if (rs->GetRecordCount() <= 0) {
            return false;
        }
        rs->MoveFirst();
        // All eight are read: a NULL in any of them makes the answer false.
        bool recorded = false;
        for (const char* column : columns) {
            recorded = !fieldText(rs, column).isNull() || recorded;
        }
        return recorded;
    } catch (const _com_error&) {
        return false;
    }
}

bool CMyADODataBase::storeBusinessInfo(CBasinfoRec client, const CBasinfoRec& read) {
    const RWCString key = client.text(CBasinfoRec::PersonalNo);
    if (key.isNull()) {
        return false;
    }
    if (read.text(CBasinfoRec::PersonalNo) != key) {
        return databaseKind() == 1 ? updateBasInfoInDB(client) : addNewBasInfoToDbSQLServer(client);
    }
    // A client deleted meanwhile is not brought back.
    return runOperation("storeBusinessInfo", false, [&] {
        COwnConnection db(*this);
        return db.isOpen() &&
               writeChangedColumns(db, "BASINFO", client, read, {CBasinfoRec::PersonalNo.index}) != 0;
    });
}
