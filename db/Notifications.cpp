// The saved engagement notifications of UPPDRAGSANMALAN, handled whole by their name NameBrev:
// listed, tested and deleted. Their rows are written by the notification's own form.

#include "db/LetterTables.h"
#include "db/RowStatements.h"
#include "db/VariantValues.h"

#include "core/CTextList.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

#include <set>

using namespace lettertables;
using namespace rowstatements;

bool CMyADODataBase::getUppdragsanmalan(CTextList*& list, int& count) {
    return runOperation("getUppdragsanmalan", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.query("SELECT NameBrev FROM UPPDRAGSANMALAN ORDER BY NameBrev");
        if (rs->GetRecordCount() <= 0) {
            return false;
        }
        // Each name once, wherever the order puts its rows; names differing in letter case are two.
        std::set<RWCString> listed;
        for (rs->MoveFirst(); !rs->GetEOF(); rs->MoveNext()) {
            const RWCString name = fieldText(rs, "NameBrev");
            if (name.isNull() || !listed.insert(name).second) {
                continue;
            }
            if (list) {
                list->insertSorted(name, 0);
            }
            ++count;
        }
        return true;
    });
}

bool CMyADODataBase::uppdragsanmalanExist(RWCString name) {
    // The saving code catches a connection that cannot be opened itself.
    COwnConnection db(*this);
    return runOperation("uppdragsanmalanExist", false, [&] {
        return db.query("SELECT * FROM UPPDRAGSANMALAN WHERE NameBrev = ?", {_variant_t(name)},
                        RecordsetForm::Client)
                   ->GetRecordCount() > 0;
    });
}

bool CMyADODataBase::deleteUppdragsanmalan(RWCString name) {
    try {
        COwnConnection db(*this);
        db.execute("DELETE FROM UPPDRAGSANMALAN WHERE NameBrev = ?", {_variant_t(name)});
    } catch (const _com_error& e) {
        showComError(e, "deleteUppdragsanmalan");
        return false;
    }
    services().messageBox("Brevet " + name + " är raderat!"_cp, kBoxCaption, MB_OK);
    return true;
}
