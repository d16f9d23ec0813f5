// The firm's own data: the one row of BYRAUPPGIFTER whose key Byrauppgift is "byrauppgift".

#include "db/CByraRec.h"
#include "db/RowStatements.h"
#include "db/VariantValues.h"

using namespace rowstatements;

namespace {

// Reads and writes the firm's row in BYRAUPPGIFTER. Reading looks for this fixed key, while
// writing uses the key carried by the record. A caller that kept the record it read can pass it
// along, so that only the differences are written; otherwise the whole row is inserted or updated.
constexpr const char* kFirmRowKey = "byrauppgift";

} // namespace

CByraRec CMyADODataBase::getByrauppgifter() {
    CByraRec firm;
    try {
        COwnConnection db(*this);
        if (db.isOpen()) {
            _RecordsetPtr rs = db.query("SELECT * FROM BYRAUPPGIFTER WHERE Byrauppgift = ?",
                                        {_variant_t(kFirmRowKey)}, RecordsetForm::Static);
            // With no row the record is returned as constructed.
            if (rs->GetRecordCount() != 0) {
                IADORecordBindingPtr binding(rs);
                if (!binding) {
                    // Thrown to the catch below, so a missing binding ends like any other COM
                    // error: shown, and the record cleared so that no half-filled one is returned.
                    _com_issue_error(E_NOINTERFACE);
                }
                binding->BindToRecordset(&firm);
            }
        }
    } catch (const _com_error& e) {
        showComError(e, "getByrauppgifter");
        firm.clear();
    }
    return firm;
}

bool CMyADODataBase::addToByrauppgifter(CByraRec record) {
    return addToByrauppgifter(std::move(record), CByraRec());
}

bool CMyADODataBase::addToByrauppgifter(CByraRec record, const CByraRec& read) {
    return runOperation("addToByrauppgifter", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        const _variant_t key(record.text(CByraRec::Byrauppgift));
        const ColumnTableView t = CByraRec::columns();
        const std::size_t keyColumn = CByraRec::Byrauppgift.index;
        // The row as read, still stored, gets only what changed since.
        if (!read.text(CByraRec::Byrauppgift).isNull() &&
            read.text(CByraRec::Byrauppgift) == record.text(CByraRec::Byrauppgift) &&
            writeChangedColumns(db, "BYRAUPPGIFTER", record, read, {keyColumn}) != 0) {
            // Reached only when both records carry the same non-empty key and the write reported
            // something other than 0. In all other cases the code below writes the full row.
            return true;
        }
        BoundValues values;
        if (db.query("SELECT * FROM BYRAUPPGIFTER WHERE Byrauppgift = ?", {key})->GetRecordCount() == 0) {
            appendColumnValues(values, record, everyColumn(t));
            // The statement and the values must be built from the same column list, since markers
            // are matched by position.
            db.execute(insertStatement("BYRAUPPGIFTER", t, everyColumn(t)), values);
        } else {
            // Every column but the key, whose row it is.
            const std::vector<std::size_t> columns = everyColumnBut(t, keyColumn);
            appendColumnValues(values, record, columns);
            // Added last because the WHERE marker follows those of SET.
            values.push_back(key);
            db.execute(updateStatement("BYRAUPPGIFTER", t, columns, "Byrauppgift = ?"), values);
        }
        return true;
    });
}

// The caller supplies the whole statement, and no values are bound to it, so it cannot contain
// markers.
bool CMyADODataBase::byraUppgiftExist(const RWCString& query) {
    return runOperation("byraUppgiftExist", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        return db.query(query, {}, RecordsetForm::Client)->GetRecordCount() > 0;
    });
}
