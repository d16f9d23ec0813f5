// A client's holdings in closely held companies, FAAB: one row per client and company, the
// share counts kept as texts.

#include "core/PersonalNo.h"
#include "db/CFaabRec.h"
#include "db/RowStatements.h"
#include "db/VariantValues.h"

using namespace rowstatements;

// Tests, writes and reads the FAAB row found by client and company together. The methods share
// this search text, whose two markers are filled by position, client first and company second, so
// they bind in that order. Each operation opens a connection of its own and keeps nothing for the
// next call. setFaabFtg builds its row from separate texts and picks INSERT or UPDATE, while
// updateFaabInDB writes a whole record through a bound recordset.
RWCString CMyADODataBase::getFaabSearchString() {
    return "SELECT * FROM FAAB WHERE PersonalNo = ? AND PersonalNoFtg = ?";
}

// False covers no matching row as well as no recordset or no open connection, so the result alone
// does not tell these apart.
bool CMyADODataBase::faabFtgExist(const RWCString& key, const RWCString& company) {
    return runOperation("faabFtgExist", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset("faabFtgExist");
        if (!rs) {
            return false;
        }
        if (!db.isOpen()) {
            return false;
        }
        // The test below needs a real count: ADO reports -1 for a forward-only cursor, which would
        // read as no row.
        openInForm(rs, db.connection(), getFaabSearchString(), {_variant_t(key), _variant_t(company)},
                   RecordsetForm::Keyset);
        return rs->GetRecordCount() > 0;
    });
}

bool CMyADODataBase::setFaabFtg(const RWCString& key, const RWCString& company, const RWCString& companyName,
                                const RWCString& shares, const RWCString& totalShares,
                                const RWCString& comment) {
    // Both numbers form the row's key, so both are checked before a connection is opened.
    if (key.isNull() || company.isNull() || !isValidPersonalNo(key) || !isValidPersonalNo(company)) {
        return false;
    }
    return runOperation("setFaabFtg", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        const bool exists =
            db.query(getFaabSearchString(), {_variant_t(key), _variant_t(company)})->GetRecordCount() > 0;
        // The six columns in their order, each text cut to its column as the binding cuts it.
        CFaabRec holding;
        holding.setText(CFaabRec::PersonalNo, key);
        holding.setText(CFaabRec::FtgNamn, companyName);
        holding.setText(CFaabRec::PersonalNoFtg, company);
        holding.setText(CFaabRec::AntalAktier, shares);
        holding.setText(CFaabRec::TotAntalAktier, totalShares);
        holding.setText(CFaabRec::Kommentar, comment);
        BoundValues row;
        // The values come in the order of the column indexes, whatever the order of the calls
        // above, so both statements must list the columns the same way. The + 1 takes in
        // Kommentar, the sixth value for the sixth marker.
        appendColumnValues(row, holding,
                           columnRange(CFaabRec::PersonalNo.index, CFaabRec::Kommentar.index + 1));
        if (!exists) {
            db.execute("INSERT INTO FAAB (PersonalNo, FtgNamn, PersonalNoFtg, AntalAktier, TotAntalAktier, "
                       "Kommentar) VALUES (?, ?, ?, ?, ?, ?)",
                       row);
        } else {
            // The UPDATE has eight markers: values 1 to 6 fill SET, and the two keys added last
            // fill WHERE.
            BoundValues values = row;
            values.emplace_back(key);
            values.emplace_back(company);
            db.execute("UPDATE FAAB SET PersonalNo = ?, FtgNamn = ?, PersonalNoFtg = ?, AntalAktier = ?, "
                       "TotAntalAktier = ?, Kommentar = ? WHERE PersonalNo = ? AND PersonalNoFtg = ?",
                       values);
        }
        return true;
    });
}

void CMyADODataBase::getFaabFtg(const RWCString& key, const RWCString& company, RWCString& companyName,
                                RWCString& shares, RWCString& totalShares, RWCString& comment) {
    // Filled inside the operation and handed out after it, so with no row or no open connection
    // the caller's four texts become empty instead of keeping old contents.
    RWCString read[4];
    runOperation("getFaabFtg", [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset();
        if (rs && db.isOpen()) {
            openInForm(rs, db.connection(), getFaabSearchString(), {_variant_t(key), _variant_t(company)},
                       RecordsetForm::Keyset);
            if (rs->GetRecordCount() > 0) {
                rs->MoveFirst();
                // The position here decides the output: AntalAktier is read[1] and goes to shares.
                // The list, the loop's 4 and the assignments at the end change together.
                const char* columns[] = {"FtgNamn", "AntalAktier", "TotAntalAktier", "Kommentar"};
                for (int i = 0; i < 4; ++i) {
                    read[i] = fieldText(rs, columns[i]);
                }
            }
        }
    });
    companyName = read[0];
    shares = read[1];
    totalShares = read[2];
    comment = read[3];
}

bool CMyADODataBase::updateFaabInDB(CFaabRec record) {
    const RWCString key = record.text(CFaabRec::PersonalNo);
    if (key.isNull()) {
        return false;
    }
    return runOperation("updateFaabInDB", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset("updateFaabInDB");
        if (!rs) {
            return false;
        }
        if (!db.isOpen()) {
            return false;
        }
        // The search uses the keys held in the record itself, so a record whose company was
        // changed looks for the new pair, not for the row it came from.
        return writeThroughBinding(db, rs, "FAAB", getFaabSearchString(),
                                   {_variant_t(key), _variant_t(record.text(CFaabRec::PersonalNoFtg))},
                                   record, CFaabRec::PersonalNo.index);
    });
}
