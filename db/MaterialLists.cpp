// A client's material list MATERIALLISTA: what the client handed in and what was handed out. A
// row is told apart only by all its columns together.

#include "db/CRekoMateriallistaRec.h"
#include "db/LetterTables.h"
#include "db/RowStatements.h"
#include "db/VariantValues.h"

#include "platform/ado/Transaction.h"

#include <set>
#include <string>

using namespace lettertables;
using namespace rowstatements;

namespace {

using Rec = CRekoMateriallistaRec;

RWCString allEqual() {
    return assignments(Rec::columns(), allColumns(Rec::columns()), " AND ");
}

// Adds the row unless an equal one is there; the statements run on `db`, inside its transaction
// when one is open.
void addUnlessPresent(COwnConnection& db, const Rec& row) {
    const std::vector<std::size_t> columns = allColumns(Rec::columns());
    const BoundValues values = columnValues(row, columns);
    if (db.query("SELECT * FROM MATERIALLISTA WHERE " + allEqual(), values)->GetRecordCount() > 0) {
        return;
    }
    db.execute(insertStatement("MATERIALLISTA", Rec::columns(), columns), values);
}

// The key as the rows hold it (the column keeps fewer characters than some keys have).
RWCString storedKeyOf(const RWCString& key) {
    Rec keyed;
    keyed.setText(Rec::PersonalNo, key);
    return keyed.text(Rec::PersonalNo);
}

// A row's values in column order, to compare rows by.
std::vector<std::string> rowValues(const Rec& row) {
    std::vector<std::string> values;
    for (const std::size_t i : allColumns(Rec::columns())) {
        values.emplace_back(row.textAt(i).view());
    }
    return values;
}

// The rows of `rows` that `others` lacks, each with the stored key.
std::vector<Rec> rowsNotIn(const std::vector<Rec>& rows, const std::vector<Rec>& others,
                           const RWCString& key) {
    std::set<std::vector<std::string>> known;
    for (Rec other : others) {
        other.setText(Rec::PersonalNo, key);
        known.insert(rowValues(other));
    }
    std::vector<Rec> missing;
    for (Rec row : rows) {
        row.setText(Rec::PersonalNo, key);
        if (!known.count(rowValues(row))) {
            missing.push_back(row);
        }
    }
    return missing;
}

} // namespace

bool CMyADODataBase::getMateriallista(RWCString key) {
    return runOperation("getMateriallista", false, [&] {
        COwnConnection db(*this);
        return db.query("SELECT * FROM MATERIALLISTA WHERE PersonalNo = ?", {_variant_t(key)})
                   ->GetRecordCount() > 0;
    });
}

bool CMyADODataBase::updateMateriallista(CRekoMateriallistaRec rec, bool remove) {
    return runOperation("updateMateriallista", false, [&] {
        COwnConnection db(*this);
        if (remove) {
            db.execute("DELETE FROM MATERIALLISTA WHERE " + allEqual(),
                       columnValues(rec, allColumns(Rec::columns())));
        } else {
            addUnlessPresent(db, rec);
        }
        return true;
    });
}

bool CMyADODataBase::deletePNoInMateriallista(RWCString key) {
    return runOperation("deletePNoInMateriallista", false, [&] {
        COwnConnection db(*this);
        db.execute("DELETE FROM MATERIALLISTA WHERE PersonalNo = ?", {_variant_t(key)});
        return true;
    });
}

bool CMyADODataBase::saveMateriallista(RWCString key, const std::vector<CRekoMateriallistaRec>& rows) {
    return runOperation("saveMateriallista", false, [&] {
        COwnConnection db(*this);
        const RWCString storedKey = storedKeyOf(key);
        CAdoTransaction transaction(db.connection());
        db.execute("DELETE FROM MATERIALLISTA WHERE PersonalNo = ?", {_variant_t(storedKey)});
        for (Rec row : rows) {
            row.setText(Rec::PersonalNo, storedKey);
            addUnlessPresent(db, row);
        }
        transaction.commit();
        return true;
    });
}

bool CMyADODataBase::saveMateriallista(RWCString key, const std::vector<CRekoMateriallistaRec>& rows,
                                       const std::vector<CRekoMateriallistaRec>& read) {
    return runOperation("saveMateriallista", false, [&] {
        COwnConnection db(*this);
        const RWCString storedKey = storedKeyOf(key);
        // Only the lines removed and added since the reading: a line another program added or
        // removed meanwhile stays as that program left it.
        CAdoTransaction transaction(db.connection());
        for (const Rec& removed : rowsNotIn(read, rows, storedKey)) {
            db.execute("DELETE FROM MATERIALLISTA WHERE " + allEqual(),
                       columnValues(removed, allColumns(Rec::columns())));
        }
        for (const Rec& added : rowsNotIn(rows, read, storedKey)) {
            addUnlessPresent(db, added);
        }
        transaction.commit();
        return true;
    });
}
