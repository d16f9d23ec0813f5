// The client document register DOKUMENT: one row per document file linked to a client, with the
// staff member who linked it, the file's path, a case text, a date and the mark of an external
// engagement letter (Externtbrev 1).

#include "db/CRekoDokumentRec.h"
#include "db/LetterTables.h"
#include "db/RowStatements.h"
#include "db/VariantValues.h"

#include "core/CTextList.h"
#include "core/SwedishText.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

using namespace lettertables;
using namespace rowstatements;

namespace {

// Identifies an entry by four values, bound in exactly this order. The staff member is not among
// them, so an entry is found whoever linked it. The leading space lets it follow a statement
// directly.
constexpr const char* kEntryCondition =
    " WHERE PersonalNo = ? AND Sokvag = ? AND Arendetext = ? AND Datum = ?";

// True when `path` is the file `name`: the whole path, or its end after a folder separator ('/',
// or '\' in paths that earlier installations stored). No character of the name is a wildcard.
bool namesFile(const RWCString& path, const RWCString& name) {
    // For the name "brev.doc", "/kund/brev.doc" matches but "/kund/minbrev.doc" does not, since an
    // "n" and no separator stands before the name.
    if (path == name) {
        return true;
    }
    // The path must be longer than the name, or the index of the character before it would fall
    // below zero. An empty name matches only an empty path.
    if (name.isNull() || path.length() <= name.length() || !path.endsWith(name)) {
        return false;
    }
    const char before = path(path.length() - name.length() - 1);
    return before == '/' || before == '\\';
}

// The stored path of the client's entry of the case text and date whose file is `name`: the first
// that matches exactly, else the first that matches when letter case is ignored. False when none.
// The selection is opened in `rs`, a record set of `db`.
bool findStoredPath(COwnConnection& db, const _RecordsetPtr& rs, const RWCString& key, const RWCString& name,
                    const RWCString& text, const RWCString& date, RWCString& stored) {
    openInForm(rs, db.connection(),
               "SELECT Sokvag FROM DOKUMENT WHERE PersonalNo = ? AND Arendetext = ? AND Datum = ?",
               {_variant_t(key), _variant_t(text), _variant_t(date)}, RecordsetForm::Keyset);
    if (rs->GetRecordCount() <= 0) {
        return false;
    }
    // The paths are gathered first because they are gone through twice, and the record set is
    // closed before the caller runs its next statement.
    std::vector<RWCString> paths;
    for (rs->MoveFirst(); !rs->GetEOF(); rs->MoveNext()) {
        paths.push_back(fieldText(rs, "Sokvag"));
    }
    rs->Close();
    // The exact pass runs over all paths before letter case is ignored: for "brev.doc", a stored
    // "/b/brev.doc" wins over an earlier "/a/Brev.doc".
    for (const RWCString& path : paths) {
        if (namesFile(path, name)) {
            stored = path;
            return true;
        }
    }
    const RWCString lowerName = toLowerSwedish(name);
    for (const RWCString& path : paths) {
        if (namesFile(toLowerSwedish(path), lowerName)) {
            // Hands back the path as stored, not the lowered one, because updateDokument binds it
            // in a condition that must find that very row.
            stored = path;
            return true;
        }
    }
    return false;
}

} // namespace

// Matches all five values, staff member included, so the same document linked by another staff
// member counts as a different entry. The values stand in the order of the placeholders.
CMyADODataBase::SearchStatement CMyADODataBase::getDokumentSearchString(RWCString key, RWCString staff,
                                                                        RWCString path, RWCString text,
                                                                        RWCString date) {
    return {"SELECT * FROM DOKUMENT WHERE PersonalNo = ? AND Handlaggare = ? AND Sokvag = ? AND Arendetext = "
            "? AND "
            "Datum = ?",
            {_variant_t(key), _variant_t(staff), _variant_t(path), _variant_t(text), _variant_t(date)}};
}

// True means at most one row, not that a row exists: with none, text and date come back empty, and
// with one they are that row's. Several rows give false and empty texts. After an error the result
// is also false, but text and date keep what the caller had.
bool CMyADODataBase::dokumentFileExist(RWCString key, RWCString staff, RWCString path, RWCString& text,
                                       RWCString& date) {
    try {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset();
        if (!rs) {
            return false;
        }
        openInForm(rs, db.connection(),
                   "SELECT * FROM DOKUMENT WHERE PersonalNo = ? AND Handlaggare = ? AND Sokvag = ?",
                   {_variant_t(key), _variant_t(staff), _variant_t(path)}, RecordsetForm::Keyset);
        const long rows = rs->GetRecordCount();
        // Read into locals first, so that an error halfway cannot leave the caller with a new text
        // and an old date.
        RWCString foundText, foundDate;
        if (rows == 1) {
            rs->MoveFirst();
            foundText = fieldText(rs, "Arendetext");
            foundDate = fieldText(rs, "Datum");
        }
        text = foundText;
        date = foundDate;
        return rows <= 1;
    } catch (const _com_error& e) {
        // A row that could not be read is no answer: the caller must not go on as if it were free.
        showComError(e, "dokumentFileExist");
        return false;
    }
}

// Goes by client and case text alone and answers from the first row found; the third argument
// plays no part. No row gives false.
bool CMyADODataBase::isExterntBrev(RWCString key, RWCString text, RWCString /*unused*/) {
    return runOperation("getExterntBrevPath", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset();
        if (!rs) {
            return false;
        }
        openInForm(rs, db.connection(),
                   "SELECT Externtbrev FROM DOKUMENT WHERE PersonalNo = ? AND Arendetext = ?",
                   {_variant_t(key), _variant_t(text)}, RecordsetForm::Keyset);
        if (rs->GetRecordCount() <= 0) {
            return false;
        }
        rs->MoveFirst();
        return static_cast<long>(rs->GetFields()->GetItem("Externtbrev")->GetValue()) == 1;
    });
}

// Does not test the Externtbrev mark; a caller that needs an external letter asks isExterntBrev.
// The path is emptied when no row matches and left alone when no record set could be made.
void CMyADODataBase::getExterntBrevPath(RWCString key, RWCString text, RWCString& path) {
    runOperation("getExterntBrevPath", [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset();
        if (!rs) {
            return;
        }
        openInForm(rs, db.connection(), "SELECT Sokvag FROM DOKUMENT WHERE PersonalNo = ? AND Arendetext = ?",
                   {_variant_t(key), _variant_t(text)}, RecordsetForm::Keyset);
        RWCString found;
        if (rs->GetRecordCount() > 0) {
            rs->MoveFirst();
            found = fieldText(rs, "Sokvag");
        }
        path = found;
    });
}

// Turns a bare file name into the full stored path by the rules of findStoredPath. Empty means no
// such entry, or a look-up that failed. The second argument is not used.
RWCString CMyADODataBase::getDokumentFileName(RWCString key, RWCString /*unused*/, RWCString fileName,
                                              RWCString text, RWCString date) {
    return runOperation("getDokumentFileName", RWCString(), [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset();
        RWCString stored;
        if (rs) {
            findStoredPath(db, rs, key, fileName, text, date, stored);
        }
        return stored;
    });
}

// True for any entry of the client, external or not. A failed look-up also gives false.
bool CMyADODataBase::getDokumentExist(RWCString key) {
    return runOperation("getDokumentExist", false, [&] {
        COwnConnection db(*this);
        return db.query("SELECT * FROM DOKUMENT WHERE PersonalNo = ?", {_variant_t(key)})->GetRecordCount() >
               0;
    });
}

// Adds to the list and the count without clearing either, so the caller starts them empty or lets
// them run on over several clients. The result tells only whether this call added something.
bool CMyADODataBase::getExternabrev(RWCString key, CTextList& list, int& count) {
    bool found = false;
    _RecordsetPtr rs;
    runOperation("getExternabrev", [&] {
        rs.CreateInstance("ADODB.Recordset");
        openInForm(rs, getConnection(),
                   "SELECT Arendetext FROM DOKUMENT WHERE PersonalNo = ? AND Externtbrev = 1",
                   {_variant_t(key)}, RecordsetForm::Client);
        if (rs->GetRecordCount() > 0) {
            for (rs->MoveFirst(); !rs->GetEOF(); rs->MoveNext()) {
                list.append(fieldText(rs, "Arendetext"));
                ++count;
                found = true;
            }
        }
    });
    // Stands outside the operation, so the record set on the member connection is closed after an
    // error too.
    closeQuietly(rs);
    return found;
}

// Removes, adds or changes one entry. The texts "new" in both previousText and previousDate ask
// for a new entry; otherwise they are the case text and date that the entry had before the change.
// False means a duplicate or a failure.
bool CMyADODataBase::updateDokument(RWCString key, RWCString path, RWCString text, RWCString staff,
                                    RWCString date, bool remove, RWCString previousText,
                                    RWCString previousDate, bool external) {
    const double externtbrev = external ? 1 : 0;
    return runOperation("updateDokument", false, [&] {
        COwnConnection db(*this);
        if (remove) {
            // Only the entry whose file this is; an entry of another file is never taken instead.
            RWCString stored;
            // The caller's path may be a bare file name or differ in letter case, so the stored
            // spelling is looked up first and the delete then matches it exactly. When nothing
            // matches, the removal still counts as done.
            if (findStoredPath(db, db.newRecordset(), key, path, text, date, stored)) {
                db.execute(RWCString("DELETE FROM DOKUMENT") + kEntryCondition,
                           {_variant_t(key), _variant_t(stored), _variant_t(text), _variant_t(date)});
            }
            return true;
        }
        const bool isNew = previousText == "new" && previousDate == "new";
        // A new entry is a duplicate only if the staff member is the same as well. A changed one
        // is looked up by its former text and date, whoever linked it; its path is the current
        // one, so a change cannot move an entry to another file.
        const SearchStatement search =
            isNew ? getDokumentSearchString(key, staff, path, text, date)
                  : SearchStatement{RWCString("SELECT * FROM DOKUMENT") + kEntryCondition,
                                    {_variant_t(key), _variant_t(path), _variant_t(previousText),
                                     _variant_t(previousDate)}};
        _RecordsetPtr rs = db.query(search.text, search.values);
        const bool found = rs->GetRecordCount() > 0;
        // Only the count was needed; the record set is closed before the same connection writes.
        rs->Close();
        if (found && isNew) {
            services().messageBox("Angivna uppgifter finns redan i databasen. Ändra uppgifterna!"_cp,
                                  kBoxCaption, MB_OK);
            return false;
        }
        if (found) {
            BoundValues values{_variant_t(key), _variant_t(path), _variant_t(text), _variant_t(date),
                               _variant_t(externtbrev)};
            // The placeholders go by position: five new values, then the four that find the row.
            // Changing the text "Offert" to "Avtal" binds "Avtal" third and "Offert" eighth.
            values.insert(values.end(), search.values.begin(), search.values.end());
            db.execute(RWCString("UPDATE DOKUMENT SET PersonalNo = ?, Sokvag = ?, Arendetext = ?, Datum = ?, "
                                 "Externtbrev = ?") +
                           kEntryCondition,
                       values);
        } else {
            // Reached for a new entry, and also for a change whose former entry is no longer
            // there, which is then stored as a new row. Only here is the staff member written; the
            // update above keeps the one who linked the document.
            db.execute(
                "INSERT INTO DOKUMENT (PersonalNo, Handlaggare, Sokvag, Arendetext, Datum, Externtbrev) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {_variant_t(key), _variant_t(staff), _variant_t(path), _variant_t(text), _variant_t(date),
                 _variant_t(externtbrev)});
        }
        return true;
    });
}

// Looks for a row equal to the record in all five search values and overwrites it through the
// binding, or adds the record when there is none. A record with a changed text or date therefore
// becomes a row of its own.
bool CMyADODataBase::updateClientRekoDokument(CRekoDokumentRec rec) {
    return runOperation("updateClientRekoDokument", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset("updateClientRekoDokument");
        if (!rs) {
            return false;
        }
        const SearchStatement search = getDokumentSearchString(
            rec.text(CRekoDokumentRec::PersonalNo), rec.text(CRekoDokumentRec::Handlaggare),
            rec.text(CRekoDokumentRec::Sokvag), rec.text(CRekoDokumentRec::Arendetext),
            rec.text(CRekoDokumentRec::Datum));
        openInForm(rs, db.connection(), search.text, search.values, RecordsetForm::Keyset);
        return writeThroughBinding(rs, rec, rs->GetRecordCount() > 0, CRekoDokumentRec::PersonalNo.index);
    });
}

// The folder is kept in the client's BASINFO row, not in DOKUMENT. True means that the statement
// ran, also when no client has the number.
bool CMyADODataBase::setDokumentFolder(RWCString key, RWCString folder) {
    return runOperation("setDokumentFolder", false, [&] {
        COwnConnection db(*this);
        db.execute("UPDATE BASINFO SET ExtraText1 = ? WHERE PersonalNo = ?",
                   {_variant_t(folder), _variant_t(key)});
        return true;
    });
}

// Stores the mark as given, in the client's BASINFO row; as with the folder, an unknown number
// changes nothing and still gives true.
bool CMyADODataBase::setDokumentCheck(RWCString key, RWCString mark) {
    return runOperation("setDokumentCheck", false, [&] {
        COwnConnection db(*this);
        db.execute("UPDATE BASINFO SET ExtraText13 = ? WHERE PersonalNo = ?",
                   {_variant_t(mark), _variant_t(key)});
        return true;
    });
}
