// Reading one note of the contact history by its Timestamp, on the member connection: the notes
// lists fetch the whole note behind a row when it is clicked or pointed at.

#include "db/TableOps.h"

#include "db/CContactRec.h"

CContactRec CMyADODataBase::getContactInfoTimestamp(RWCString timestamp) {
    CContactRec note;
    _RecordsetPtr rs;
    runOperation("getContactInfoTimestamp", [&] {
        rs.CreateInstance("ADODB.Recordset");
        openInForm(rs, getConnection(), "SELECT * FROM HISTORIK WHERE Timestamp = ?", {_variant_t(timestamp)},
                   RecordsetForm::Static);
        if (rs->GetRecordCount() != 0) {
            IADORecordBindingPtr binding(rs);
            binding->BindToRecordset(&note);
        }
    });
    closeQuietly(rs);
    return note;
}
