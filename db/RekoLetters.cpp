// A client's REKO engagement letters: one row in REKO1 for the first letter form and one in REKO2
// for the second, keyed by PersonalNo, and the tests of the services ticked in REKO1.

#include "db/CRekoRec.h"
#include "db/LetterTables.h"
#include "db/RowStatements.h"
#include "db/VariantValues.h"

using namespace lettertables;
using namespace rowstatements;

namespace {

const char* rekoTable(const RWCString& table) {
    return table == "1" ? "REKO1" : "REKO2";
}

// The services that count as engaged, in the order they are read.
constexpr const char* kServices[] = {
    "Lopande",         "Momsredovisning", "Periodisk",   "Kundfakturor", "Paminnelse",
    "Levfakturor",     "Avenbetalning",   "Ekrapporter", "Bokslut",      "Arsredovisning",
    "Deklaration",     "Loneadmin",       "Skattedek",   "Skatter",      "Ekradgivning",
    "Arkiveringraken", "Ovrigt",          "Spec1",       "Spec2",        "Spec3",
};

RWCString serviceColumns() {
    RWCString list;
    for (const char* column : kServices) {
        list += (list.isNull() ? "REKO1." : ", REKO1.") + RWCString(column);
    }
    return list;
}

} // namespace

CMyADODataBase::SearchStatement CMyADODataBase::getRekoSearchString(RWCString key, RWCString table) {
    return {RWCString("SELECT * FROM ") + rekoTable(table) + " WHERE PersonalNo = ?", {_variant_t(key)}};
}

CRekoRec CMyADODataBase::getRekoRecord(RWCString key, RWCString table) {
    CRekoRec rec;
    try {
        COwnConnection db(*this);
        const SearchStatement search = getRekoSearchString(key, table);
        _RecordsetPtr rs = db.query(search.text, search.values, RecordsetForm::Static);
        if (rs->GetRecordCount() != 0) {
            IADORecordBindingPtr binding(rs);
            binding->BindToRecordset(&rec);
            rs->Close();
        }
    } catch (const _com_error& e) {
        showComError(e, "getRekoRecord");
        rec.clear();
    }
    return rec;
}

bool CMyADODataBase::updateClientReko(CRekoRec rec, RWCString table) {
    return updateClientReko(std::move(rec), std::move(table), CRekoRec());
}

bool CMyADODataBase::updateClientReko(CRekoRec rec, RWCString table, const CRekoRec& read) {
    return runOperation("updateClientReko", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset("updateClientReko");
        if (!rs) {
            return false;
        }
        // The row as read, still stored, gets only what changed since.
        const RWCString key = rec.text(CRekoRec::PersonalNo);
        if (!key.isNull() && read.text(CRekoRec::PersonalNo) == key &&
            writeChangedColumns(db, rekoTable(table), rec, read, {CRekoRec::PersonalNo.index}) != 0) {
            return true;
        }
        const SearchStatement search = getRekoSearchString(rec.text(CRekoRec::PersonalNo), table);
        openInForm(rs, db.connection(), search.text, search.values, RecordsetForm::Keyset);
        return writeThroughBinding(rs, rec, rs->GetRecordCount() != 0, CRekoRec::PersonalNo.index);
    });
}

bool CMyADODataBase::deleteRekoLetter(RWCString key, RWCString table, bool keepServices) {
    return runOperation("deleteRekoLetter", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        if (keepServices && table == "1") {
            db.execute("UPDATE REKO1 SET Externtbrev = ?, Rekomall = ? WHERE PersonalNo = ?",
                       {_variant_t(RWCString("X")), _variant_t(RWCString("")), _variant_t(key)});
        } else {
            db.execute(RWCString("DELETE FROM ") + rekoTable(table) + " WHERE PersonalNo = ?",
                       {_variant_t(key)});
        }
        return true;
    });
}

bool CMyADODataBase::deleteDokumentPath(RWCString key, RWCString path) {
    return runOperation("deleteDokumentPath", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        db.execute("DELETE FROM DOKUMENT WHERE PersonalNo = ? AND Sokvag = ?",
                   {_variant_t(key), _variant_t(path)});
        return true;
    });
}

RWCString CMyADODataBase::getRekoFileName(RWCString key) {
    try {
        COwnConnection db(*this);
        for (const char* table : {"REKO1", "REKO2"}) {
            _RecordsetPtr rs = db.newRecordset();
            if (!rs) {
                return RWCString();
            }
            openInForm(rs, db.connection(),
                       RWCString("SELECT Rekomall FROM ") + table + " WHERE PersonalNo = ?",
                       {_variant_t(key)}, RecordsetForm::Keyset);
            if (rs->GetRecordCount() > 0) {
                rs->MoveFirst();
                return fieldText(rs, "Rekomall");
            }
            rs->Close();
        }
    } catch (const _com_error& e) {
        showComError(e, "getRekoFileName");
    }
    return RWCString();
}

void CMyADODataBase::getBokforingAndLonExist(RWCString key, bool& lopande, bool& momsredovisning,
                                             bool& loneadmin, bool& skattedek) {
    runOperation("getBokforingAndLonExist", [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset();
        if (!rs) {
            return;
        }
        openInForm(rs, db.connection(), "SELECT * FROM REKO1 WHERE PersonalNo = ?", {_variant_t(key)},
                   RecordsetForm::Keyset);
        if (rs->GetRecordCount() != 1) {
            return;
        }
        rs->MoveFirst();
        // All four are read before any flag is set: a failed read leaves every flag as it was.
        bool* const flags[] = {&lopande, &momsredovisning, &loneadmin, &skattedek};
        const char* const columns[] = {"Lopande", "Momsredovisning", "Loneadmin", "Skattedek"};
        bool ticked[4];
        for (int i = 0; i < 4; ++i) {
            ticked[i] = !fieldText(rs, columns[i]).isNull();
        }
        for (int i = 0; i < 4; ++i) {
            if (ticked[i]) {
                *flags[i] = true;
            }
        }
    });
}

bool CMyADODataBase::getClientRekoServices(RWCString key) {
    return runOperation("getClientRekoServices", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs =
            db.query("SELECT " + serviceColumns() +
                         " FROM BASINFO INNER JOIN REKO1 ON BASINFO.PersonalNo = REKO1.PersonalNo"
                         " WHERE BASINFO.PersonalNo = ?",
                     {_variant_t(key)}, RecordsetForm::Keyset);
        if (rs->GetRecordCount() != 1) {
            return false;
        }
        rs->MoveFirst();
        bool engaged = false;
        for (const char* column : kServices) {
            engaged = !fieldText(rs, column).isNull() || engaged;
        }
        return engaged;
    });
}
