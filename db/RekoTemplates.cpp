// The REKO engagement-letter templates of MALLAR, one row per name and type ("1" for the first
// letter form, "2" for the second).

#include "db/CRekoMallRec.h"
#include "db/LetterTables.h"
#include "db/RowStatements.h"
#include "db/VariantValues.h"

#include "core/CProgramSettings.h"
#include "core/CTextList.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

using namespace lettertables;
using namespace rowstatements;

CMyADODataBase::SearchStatement CMyADODataBase::getRekoMallSearchString(RWCString name, RWCString type) {
    return {"SELECT * FROM MALLAR WHERE MallNamn = ? AND Malltyp = ?", {_variant_t(name), _variant_t(type)}};
}

bool CMyADODataBase::removeRekoMall(RWCString name, RWCString type) {
    try {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        db.execute("DELETE FROM MALLAR WHERE MallNamn = ? AND Malltyp = ?",
                   {_variant_t(name), _variant_t(type)});
    } catch (const _com_error& e) {
        showComError(e, "removeRekoMall");
        return false;
    }
    makeSettings().setSettingString(keys::kUnderlagFakturaHandlaggare, RWCString());
    return true;
}

int CMyADODataBase::updateClientRekoMall(CRekoMallRec rec) {
    if (rec.text(CRekoMallRec::MallNamn).isNull()) {
        return 0;
    }
    return runOperation("updateClientRekoMall", 0, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset("updateClientRekoMall");
        if (!rs) {
            return 0;
        }
        const SearchStatement search =
            getRekoMallSearchString(rec.text(CRekoMallRec::MallNamn), rec.text(CRekoMallRec::Malltyp));
        openInForm(rs, db.connection(), search.text, search.values, RecordsetForm::Keyset);
        const bool exists = rs->GetRecordCount() > 0;
        if (exists &&
            services().messageBox("Angiven mall existerar redan i databasen. Vill du uppdatera den?",
                                  kBoxCaption, MB_YESNO | MB_ICONINFORMATION) != IDYES) {
            return 0;
        }
        return writeThroughBinding(rs, rec, exists, CRekoMallRec::MallNamn.index) ? 1 : 0;
    });
}

int CMyADODataBase::getRekoMallList(CTextList*& list, RWCString type) {
    int added = 0;
    try {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.query("SELECT MallNamn FROM MALLAR WHERE Malltyp = ?", {_variant_t(type)},
                                    RecordsetForm::Client);
        if (rs->GetRecordCount() == 0 || !list) {
            return 0;
        }
        for (rs->MoveFirst(); !rs->GetEOF(); rs->MoveNext()) {
            list->insertSorted(fieldText(rs, "MallNamn"), 0);
            added = 1;
        }
    } catch (const _com_error& e) {
        showComError(e, "getRekoMallList");
    }
    return added;
}

CRekoMallRec CMyADODataBase::getRekoMallRecord(RWCString name, RWCString type) {
    CRekoMallRec rec;
    runOperation("getRekoMallRecord", [&] {
        COwnConnection db(*this);
        const SearchStatement search = getRekoMallSearchString(name, type);
        _RecordsetPtr rs = db.query(search.text, search.values, RecordsetForm::Static);
        if (rs->GetRecordCount() != 0) {
            IADORecordBindingPtr binding(rs);
            binding->BindToRecordset(&rec);
            rs->Close();
        }
    });
    return rec;
}
