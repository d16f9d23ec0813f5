// A client's rows of the sibling programs and of the firm's own work in APPDATA: one row or one
// value, the path of the client's document file in a program, and removing a program's row.

#include "core/CTextList.h"
#include "db/CAppDataRec.h"
#include "db/ClientsRows.h"
#include "db/VariantValues.h"

namespace {

// Reads, changes and deletes APPDATA rows, each addressed by PersonalNo together with ProgramName.
// Values are bound to the ? marks by position, so their order follows the statement text and not
// the parameter order of the method. Most operations run inside runOperation on a COwnConnection
// of their own; getAppDataRec works on connection_ instead, and the list form of getFileName
// catches COM errors itself. The single-column readers share one path:
// getAppDataColumnSearchString builds the statement, appDataColumn opens it, and the caller
// converts field 0.
constexpr const char* kFileNameOfRow = "SELECT FilNamn FROM APPDATA WHERE PersonalNo = ? AND ProgramName = ?";

// The programs whose documents the client notebook names, in the order they are asked.
constexpr const char* kDocumentPrograms[] = {"fjalor", "sendk", "morlit"};

} // namespace

CMyADODataBase::SearchStatement CMyADODataBase::getAppDataSearchString(const _bstr_t& personalNo,
                                                                       const RWCString& program) {
    return {"SELECT * FROM APPDATA WHERE PersonalNo = ? AND ProgramName = ?",
            {_variant_t(personalNo), _variant_t(program)}};
}

// A column name cannot be bound to a ? mark, so it becomes part of the statement text by way of
// schemaColumn; only the two key values are bound.
CMyADODataBase::SearchStatement CMyADODataBase::getAppDataColumnSearchString(const RWCString& program,
                                                                             const RWCString& personalNo,
                                                                             const RWCString& column) {
    // A null personalNo gives a statement with neither text nor values, and the column name is
    // then not checked.
    if (personalNo.isNull()) {
        return {};
    }
    // The column comes from the callers' code; a name that is not APPDATA's raises here.
    return {"SELECT " + clientsrows::schemaColumn("APPDATA", column) +
                " FROM APPDATA WHERE PersonalNo = ? AND ProgramName = ?",
            {_variant_t(personalNo), _variant_t(program)}};
}

// Without a matching row the caller gets the record as its constructor left it.
CAppDataRec CMyADODataBase::getAppDataRec(const _bstr_t& personalNo, const RWCString& program) {
    CAppDataRec result;
    runOperation("getAppDataRec", [&] {
        clientsrows::CMemberRecordset rs;
        const SearchStatement s = getAppDataSearchString(personalNo, program);
        openInForm(rs.get(), connection_, s.text, s.values, RecordsetForm::Client);
        // ADO reports -1 when a cursor cannot count its rows, and -1 would pass this test, so the
        // check relies on the form the set was opened in.
        if (rs->GetRecordCount() != 0) {
            // The binding ends with this block, before rs closes; result is declared outside the
            // lambda and outlives both.
            IADORecordBindingPtr binding(rs.get());
            binding->BindToRecordset(&result);
        }
    });
    return result;
}

bool CMyADODataBase::getAppDataFjalorExist(RWCString personalNo) {
    return runOperation("getAppDataFjalorExist", false, [&] {
        COwnConnection db(*this);
        const SearchStatement s = getAppDataSearchString(personalNo, "fjalor");
        return db.query(s.text, s.values, RecordsetForm::Client)->GetRecordCount() != 0;
    });
}

namespace {

// The record set of one column of the client's program row, on the operation's connection.
_RecordsetPtr appDataColumn(COwnConnection& db, const RWCString& program, const RWCString& personalNo,
                            const RWCString& column) {
    // The returned set works on db's connection, so callers declare db first and the set is
    // released before it.
    const CMyADODataBase::SearchStatement s =
        CMyADODataBase::getAppDataColumnSearchString(program, personalNo, column);
    return db.query(s.text, s.values, RecordsetForm::Client);
}

} // namespace

// found is set to 1 when a value was read and is otherwise left alone, so the caller must clear it
// beforehand. It tells a stored empty text from a missing row.
RWCString CMyADODataBase::getAppDataString(RWCString program, RWCString personalNo, RWCString column,
                                           int& found) {
    return runOperation("getAppDataString", RWCString(), [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = appDataColumn(db, program, personalNo, column);
        if (rs->GetRecordCount() == 0) {
            return RWCString();
        }
        const RWCString value = RWCString(static_cast<_bstr_t>(rs->GetFields()->GetItem(0L)->GetValue()));
        // Set after the conversion: if that raises, as a NULL does when converted to _bstr_t,
        // found keeps the caller's value.
        found = 1;
        return value;
    });
}

// Follows the same found rule as getAppDataString; here it separates a stored 0 from a missing
// row.
double CMyADODataBase::getAppDataValue(RWCString program, RWCString personalNo, RWCString column,
                                       int& found) {
    return runOperation("getAppDataValue", 0.0, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = appDataColumn(db, program, personalNo, column);
        if (rs->GetRecordCount() == 0) {
            return 0.0;
        }
        const double value = variantToDouble(rs->GetFields()->GetItem(0L)->GetValue());
        found = 1;
        return value;
    });
}

RWCString CMyADODataBase::getFileName(RWCString program, RWCString personalNo) {
    return runOperation("getFileName", RWCString(), [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset();
        if (!rs) {
            return RWCString();
        }
        openInForm(rs, db.connection(), kFileNameOfRow, {_variant_t(personalNo), _variant_t(program)},
                   RecordsetForm::Keyset);
        // Unlike the != 0 tests above, this also treats an uncounted set (-1) as having no row.
        if (rs->GetRecordCount() <= 0) {
            return RWCString();
        }
        rs->MoveFirst();
        return fieldText(rs, "FilNamn");
    });
}

// Collects the paths of the kDocumentPrograms rows, adding to whatever the list already holds. The
// client comes first here, while the single-path overload takes the program first.
void CMyADODataBase::getFileName(RWCString personalNo, CTextList* list) {
    if (!list) {
        return;
    }
    // Declared outside the try block so that report runs after the record set and connection are
    // gone.
    CListReading reading;
    try {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset();
        if (!rs) {
            return;
        }
        // One record set serves all the passes. For a client with only fjalor and morlit rows, the
        // sendk pass opens an empty set, adds nothing and still closes it.
        for (const char* program : kDocumentPrograms) {
            openInForm(rs, db.connection(), kFileNameOfRow, {_variant_t(personalNo), _variant_t(program)},
                       RecordsetForm::Keyset);
            RWCString path;
            if (rs->GetRecordCount() > 0) {
                rs->MoveFirst();
                if (reading.text(rs, "FilNamn", path)) {
                    list->insertSorted(path, 0);
                }
            }
            // ADO refuses to open a record set that is already open, so each pass must close it
            // before the next.
            rs->Close();
        }
    } catch (const _com_error& e) {
        showComError(e, "getFileName");
        // Paths inserted before the error stay in the list, and reading.report is skipped.
        return;
    }
    reading.report(*this, "getFileName");
}

// True means at least one row was updated. The path is bound first because its mark stands in the
// SET clause, ahead of the keys.
bool CMyADODataBase::setFileName(RWCString program, RWCString personalNo, RWCString path) {
    return runOperation("setFileName", false, [&] {
        COwnConnection db(*this);
        // A client without a row of the program gets none here, and the path is not recorded.
        return db.execute("UPDATE APPDATA SET FilNamn = ? WHERE PersonalNo = ? AND ProgramName = ?",
                          {_variant_t(path), _variant_t(personalNo), _variant_t(program)}) > 0;
    });
}

bool CMyADODataBase::deleteClientFromAppData(RWCString personalNo, RWCString program) {
    if (personalNo.isNull()) {
        return false;
    }
    return runOperation("deleteClientFromAppData", false, [&] {
        COwnConnection db(*this);
        db.execute("DELETE FROM APPDATA WHERE PersonalNo = ? AND ProgramName = ?",
                   {_variant_t(personalNo), _variant_t(program)});
        // The row count is ignored, so deleting a row that does not exist also returns true; false
        // for a null personalNo is decided before any connection is made.
        return true;
    });
}
