// Storing a note of a client's contact history in HISTORIK, through a bound record set (the file
// database's forms) or with one statement (the server's forms). A note is known by its Timestamp,
// "YYYY-MM-DD HH:MM tick": every note stored carries one that no other stored note carries (the
// database refuses a second note with the same one), and a change finds exactly the note of its
// Timestamp. The two forms of each caller's action store the same, except that the file database's
// form of a mailing or an import writes into the note of the same client, date, text and staff
// member where the server's form adds another.

#include "db/TableOps.h"

#include "core/Dates.h"
#include "core/NumberText.h"
#include "db/CContactRec.h"
#include "db/RowStatements.h"
#include "db/VariantValues.h"
#include "platform/ado/Transaction.h"
#include "platform/win/WinShell.h"

#include <cstdint>

namespace {

constexpr const char* kTable = "HISTORIK";
constexpr const char* kSelectNote = "SELECT * FROM HISTORIK WHERE Timestamp = ?";

// Whether a stored note has the Timestamp.
bool timestampTaken(COwnConnection& db, const RWCString& timestamp) {
    return db.query("SELECT Timestamp FROM HISTORIK WHERE Timestamp = ?", {_variant_t(timestamp)})
               ->GetRecordCount() != 0;
}

// Today, the time of day and the millisecond tick count (as a signed 32-bit number, as the
// system's clock gives it); the count moves on while a stored note has the text, so that two
// notes made within one tick still differ.
RWCString newTimestamp(COwnConnection& db) {
    std::uint32_t tick = CMyADODataBase::noteTickCount ? CMyADODataBase::noteTickCount() : winGetTickCount();
    const RWCString prefix = todayDashed() + " " + currentTimeHHMM() + " ";
    for (;; ++tick) {
        const RWCString timestamp = prefix + intToString(static_cast<std::int32_t>(tick));
        if (!timestampTaken(db, timestamp)) {
            return timestamp;
        }
    }
}

// The first column the note leaves to be written, columnCount() when none; a column whose status
// is adFldDefault keeps what the stored row holds.
std::size_t firstWrittenColumn(const CContactRec& note) {
    std::size_t i = 0;
    while (i < CContactRec::columnCount() && note.statusAt(i) == static_cast<std::uint32_t>(adFldDefault)) {
        ++i;
    }
    return i;
}

bool writesAnyColumn(const CContactRec& note) {
    return firstWrittenColumn(note) < CContactRec::columnCount();
}

// The note as a new row is to get it: every column, also those a change left as stored.
CContactRec wholeNote(CContactRec note) {
    for (std::size_t i = 0; i < CContactRec::columnCount(); ++i) {
        if (note.statusAt(i) == static_cast<std::uint32_t>(adFldDefault)) {
            note.setStatusAt(i, static_cast<std::uint32_t>(adFldOK));
        }
    }
    return note;
}

// The Access form of adding a note or of changing the note of its Timestamp (adding it under a new
// Timestamp when no note has that one any more). A change writes only the columns whose status is
// not adFldDefault; the others keep what the row holds, also what another program stored.
bool storeBound(CMyADODataBase& database, CContactRec note, const char* name) {
    return database.runOperation(name, false, [&] {
        COwnConnection db(database);
        _RecordsetPtr rs = db.newRecordset(name);
        if (!rs) {
            return false;
        }
        if (!db.isOpen()) {
            return false;
        }
        CAdoTransaction transaction(db.connection());
        const RWCString timestamp = note.text(CContactRec::Timestamp);
        bool exists = false;
        if (!timestamp.isNull()) {
            openInForm(rs, db.connection(), kSelectNote, {_variant_t(timestamp)}, RecordsetForm::Keyset);
            exists = rs->GetRecordCount() != 0;
            if (!exists) {
                rs->Close();
            }
        }
        if (!exists) {
            note = wholeNote(std::move(note));
            note.setText(CContactRec::Timestamp, newTimestamp(db));
            openInForm(rs, db.connection(), kTable, {}, RecordsetForm::Table);
        } else if (!writesAnyColumn(note)) {
            return true;
        }
        // A change is checked by a column it writes: the key column may be left as stored.
        const std::size_t checked = exists ? firstWrittenColumn(note) : CContactRec::PersonalNo.index;
        if (!rowstatements::writeBound(rs, note, !exists, checked)) {
            return false;
        }
        transaction.commit();
        return true;
    });
}

// The notes of a cover-letter mailing and of the imports: the stored note of the same client, date,
// text and staff member takes the note (the first such note), so that a mailing recorded twice or
// an import run twice leaves one note; without one the note is added. The note's own Timestamp is
// stored with it unless another note has it already or it is empty: then a found note keeps its
// own, and a new one gets one of its own.
bool storeByContent(CMyADODataBase& database, CContactRec note, const char* name) {
    return database.runOperation(name, false, [&] {
        COwnConnection db(database);
        _RecordsetPtr rs = db.newRecordset(name);
        if (!rs) {
            return false;
        }
        if (!db.isOpen()) {
            return false;
        }
        CAdoTransaction transaction(db.connection());
        openInForm(rs, db.connection(),
                   "SELECT * FROM HISTORIK WHERE PersonalNo = ? AND Datum = ? AND Kommentar = ? AND "
                   "Handlaggare = ?",
                   {_variant_t(note.text(CContactRec::PersonalNo)), _variant_t(note.text(CContactRec::Datum)),
                    _variant_t(note.text(CContactRec::Kommentar)),
                    _variant_t(note.text(CContactRec::Handlaggare))},
                   RecordsetForm::Keyset);
        const bool exists = rs->GetRecordCount() != 0;
        RWCString stored;
        if (exists) {
            rs->MoveFirst();
            stored = fieldTextOrEmpty(rs, "Timestamp");
        } else {
            rs->Close();
        }
        const RWCString own = note.text(CContactRec::Timestamp);
        if (own.isNull() || (own != stored && timestampTaken(db, own))) {
            note.setText(CContactRec::Timestamp, stored.isNull() ? newTimestamp(db) : stored);
        }
        if (!exists) {
            openInForm(rs, db.connection(), kTable, {}, RecordsetForm::Table);
        }
        if (!rowstatements::writeBound(rs, note, !exists, CContactRec::PersonalNo.index)) {
            return false;
        }
        transaction.commit();
        return true;
    });
}

// The server form of the same; a change writes only the columns whose status is not adFldDefault.
bool storeByStatement(CMyADODataBase& database, CContactRec note, bool byTimestamp, const char* name) {
    return database.runOperation(name, false, [&] {
        COwnConnection db(database);
        if (!db.isOpen()) {
            return false;
        }
        CAdoTransaction transaction(db.connection());
        const RWCString timestamp = note.text(CContactRec::Timestamp);
        long changed = 0;
        if (byTimestamp && !timestamp.isNull()) {
            if (writesAnyColumn(note)) {
                const rowstatements::RowStatement update =
                    rowstatements::updateRow(kTable, note, {CContactRec::Timestamp.index});
                changed = db.execute(update.text, update.values);
            } else {
                changed = timestampTaken(db, timestamp) ? 1 : 0;
            }
        }
        if (changed == 0) {
            note.setText(CContactRec::Timestamp, newTimestamp(db));
            BoundValues values;
            rowstatements::appendColumnValues(values, note,
                                              rowstatements::everyColumn(CContactRec::columns()));
            db.execute(rowstatements::insertStatement(kTable, CContactRec::columns(),
                                                      rowstatements::everyColumn(CContactRec::columns())),
                       values);
        }
        transaction.commit();
        return true;
    });
}

} // namespace

bool CMyADODataBase::addNewContactInfoSQLServer(CContactRec note) {
    return storeByStatement(*this, std::move(note), false, "addNewContactInfoSQLServer");
}

bool CMyADODataBase::updateContactInfo(CContactRec note) {
    return storeByContent(*this, std::move(note), "updateContactInfo");
}

bool CMyADODataBase::updateContactInfoSQLServer(CContactRec note) {
    return storeByStatement(*this, std::move(note), true, "updateContactInfoSQLServer");
}

bool CMyADODataBase::updateNoteringTimestamp(CContactRec note) {
    return storeBound(*this, std::move(note), "updateNoteringTimestamp");
}
