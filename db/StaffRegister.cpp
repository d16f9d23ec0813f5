// The staff register HANDLAGGARE: choice lists, look-ups, writes, the in-use test and the
// replacement of one staff member's initials by another's in the client rows.

#include "core/CProgramSettings.h"
#include "core/CTextList.h"
#include "db/CHandlaggareRec.h"
#include "db/RowStatements.h"
#include "db/VariantValues.h"
#include "platform/ado/Transaction.h"
#include "platform/rw/cp1252Literal.h"

using namespace rowstatements;

namespace {

// Takes the mark from whichever row has it. The writers below run it in the transaction of their
// own row and before that row is written; the other way round it would clear the new mark as well.
constexpr const char* kClearDefaultMark = "UPDATE HANDLAGGARE SET ExtraNum1 = 0.0 WHERE ExtraNum1 = 1.0";

// A staff member is listed with initials, a filled ExtraText2 and at least one of the two marks. A
// NULL in either text drops the row too, since a comparison with NULL is not true.
constexpr const char* kEngagementNotificationStaff =
    "SELECT Handlaggare FROM Handlaggare WHERE Handlaggare <> '' AND ExtraText2 <> '' AND "
    "(HANDLAGGARE.ExtraNum2 = 1 OR HANDLAGGARE.ExtraNum3 = 1)";

// Each client table is searched by itself, so that an empty table hides nothing in the other.
constexpr const char* kInUse = "SELECT Handlaggare FROM APPDATA WHERE Handlaggare = ? UNION "
                               "SELECT ExtraText11 FROM BASINFO WHERE ExtraText11 = ? OR ExtraText14 = ? OR "
                               "ExtraText15 = ?";

// The client columns that name a staff member, in the order they are changed.
constexpr const char* kReplacements[] = {
    "UPDATE APPDATA SET Handlaggare = ? WHERE Handlaggare = ?",
    "UPDATE BASINFO SET ExtraText11 = ? WHERE ExtraText11 = ?",
    "UPDATE BASINFO SET ExtraText14 = ? WHERE ExtraText14 = ?",
    "UPDATE BASINFO SET ExtraText15 = ? WHERE ExtraText15 = ?",
};

// The row that adding and changing a staff member write, every text cut to its column as the
// binding cuts it.
CHandlaggareRec staffRow(const RWCString& initials, const RWCString& name, const RWCString& telephone,
                         const RWCString& extraText1, const RWCString& extraText2,
                         const RWCString& extraText3, double defaultMark, double extraNum2,
                         double extraNum3) {
    // Only these nine columns get a value here. The others stay as a new record has them, so a
    // change of an existing row must keep them out of its UPDATE, as changeStaffRow does by its
    // column range.
    CHandlaggareRec row;
    row.setText(CHandlaggareRec::Handlaggare, initials);
    row.setText(CHandlaggareRec::Namn, name);
    row.setText(CHandlaggareRec::Telefon, telephone);
    row.setText(CHandlaggareRec::ExtraText1, extraText1);
    row.setText(CHandlaggareRec::ExtraText2, extraText2);
    row.setText(CHandlaggareRec::ExtraText3, extraText3);
    row.setNumber(CHandlaggareRec::ExtraNum1, defaultMark);
    row.setNumber(CHandlaggareRec::ExtraNum2, extraNum2);
    row.setNumber(CHandlaggareRec::ExtraNum3, extraNum3);
    return row;
}

// Writes the changed columns of the row (name ... ExtraNum3) into the row of its initials: every
// one, or with `read` (the row as the staff dialog showed it) of the name, telephone, extra texts
// 1 and 2 and marks 2 and 3 only those that differ from it; extra text 3 and the default mark,
// which the dialog does not show, are written as given. False when the register lacks the
// initials, and then the default mark is left as well.
bool changeStaffRow(CMyADODataBase& database, CHandlaggareRec row, const CHandlaggareRec* read) {
    using H = CHandlaggareRec;
    return database.runOperation("changeHandlaggare", false, [&] {
        COwnConnection db(database);
        if (!db.isOpen()) {
            return false;
        }
        // Begun before the old default mark is cleared, so that leaving without the commit, by an
        // error or by unknown initials, undoes the clearing too.
        CAdoTransaction transaction(db.connection());
        if (row.number(H::ExtraNum1) == 1) {
            db.execute(kClearDefaultMark);
        }
        for (std::size_t i = 0; i < H::columnCount(); ++i) {
            // The range starts at the name and ends before ReservNum, so the initials, ReservNum
            // and the columns after it are not written.
            const bool changedColumn = i >= H::Namn.index && i < H::ReservNum.index;
            // The default mark cannot be skipped as unchanged: for a staff member who is the
            // default already, the clearing above has just set the stored mark to 0, and only
            // writing the 1 again restores it.
            const bool shown = i != H::ExtraText3.index && i != H::ExtraNum1.index;
            // With a read row where only the telephone differs, say 123 against 456, the
            // telephone, extra text 3 and the default mark are written. The name, equal in both,
            // gets the default status below and is left alone.
            const bool written = changedColumn && (!read || !shown || !sameValue(row, *read, i));
            if (!written) {
                row.setStatusAt(i, static_cast<std::uint32_t>(adFldDefault));
            }
        }
        // The initials are the key that finds the row, so this path cannot rename a staff member.
        const RowStatement update = updateRow("HANDLAGGARE", row, {H::Handlaggare.index});
        // Initials the register lacks change nothing, the default mark included.
        if (db.execute(update.text, update.values) == 0) {
            return false;
        }
        transaction.commit();
        return true;
    });
}

} // namespace

CTextList* CMyADODataBase::getAcountantNameList() {
    // Without a database the list of the last successful or attempted reading is returned, which
    // is null if there has been none.
    if (!getDatabaseAvailable()) {
        return accountantNameList_.get();
    }
    // Callers hold plain pointers to the lists returned earlier. The replaced list is therefore
    // moved to the kept ones instead of being released, which would leave those pointers dangling.
    if (accountantNameList_) {
        replacedAccountantNameLists_.push_back(std::move(accountantNameList_));
    }
    accountantNameList_ = std::make_shared<CTextList>();
    reportStatusText("Skapar handläggarlista..."_cp);
    runOperation("getAcountantNameList", [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset();
        if (!rs) {
            showError("getAcountantNameList");
        } else if (db.isOpen()) {
            openInForm(rs, db.connection(), "SELECT Handlaggare FROM HANDLAGGARE", {}, RecordsetForm::Keyset);
            // MoveFirst raises an error on an empty record set, so it is called only when there is
            // a row.
            if (!rs->GetEOF()) {
                rs->MoveFirst();
            }
            for (; !rs->GetEOF(); rs->MoveNext()) {
                const RWCString initials = fieldText(rs, "Handlaggare");
                // Rows with empty initials are left out of this list; getHandlaggareTableList has
                // no such test.
                if (!initials.isNull()) {
                    accountantNameList_->insertSorted(initials, 0);
                }
            }
        }
    });
    reportProgress(0);
    reportStatusText(RWCString());
    return accountantNameList_.get();
}

bool CMyADODataBase::getHandlaggareTableList(CTextList& list, StaffSelection selection) {
    // Declared outside the try block so that it survives an error: if a later row fails, the rows
    // inserted before it stay in the caller's list and the result is still true.
    bool listed = false;
    try {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        const bool notification = selection == StaffSelection::EngagementNotification;
        _RecordsetPtr rs =
            db.query(notification ? kEngagementNotificationStaff : "SELECT Handlaggare FROM Handlaggare", {},
                     RecordsetForm::Client);
        if (rs->GetRecordCount() == 0) {
            return false;
        }
        // The notification choice also gets an empty entry. It comes after the test for rows, so
        // that when nobody qualifies the caller's list is left untouched and the result is false.
        if (notification) {
            list.insertSorted(RWCString(), 0);
        }
        for (; !rs->GetEOF(); rs->MoveNext()) {
            listed = true;
            list.insertSorted(fieldText(rs, "Handlaggare"), 0);
        }
    } catch (const _com_error& e) {
        showComError(e, "getHandlaggareTableList");
    }
    return listed;
}

bool CMyADODataBase::handlaggareExist(RWCString initials) {
    return runOperation("handlaggareExist", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        return db.query("SELECT Handlaggare FROM HANDLAGGARE WHERE Handlaggare = ?", {_variant_t(initials)},
                        RecordsetForm::Client)
                   ->GetRecordCount() > 0;
    });
}

void CMyADODataBase::getInitialsHandlaggare(RWCString initials, RWCString& stored) {
    runOperation("getInitialsHandlaggare", [&] {
        _RecordsetPtr rs;
        if (FAILED(rs.CreateInstance("ADODB.Recordset"))) {
            _com_issue_error(E_POINTER);
        }
        CRecordsetCloser closer(rs);
        openInForm(rs, getConnection(), "SELECT * FROM HANDLAGGARE WHERE Handlaggare = ?",
                   {_variant_t(initials)}, RecordsetForm::Client);
        // Without a match the caller's text keeps its value, unlike getNamnTelefon, which empties
        // its outputs.
        if (rs->GetRecordCount() != 0) {
            stored = fieldText(rs, "Handlaggare");
        }
    });
}

void CMyADODataBase::getNamnTelefon(RWCString initials, RWCString& name, RWCString& telephone,
                                    RWCString& mail, RWCString& personalNo, RWCString& membership1,
                                    RWCString& membership2) {
    runOperation("getNamnTelefon", [&] {
        _RecordsetPtr rs;
        if (FAILED(rs.CreateInstance("ADODB.Recordset"))) {
            _com_issue_error(E_POINTER);
        }
        CRecordsetCloser closer(rs);
        openInForm(rs, getConnection(), "SELECT * FROM HANDLAGGARE WHERE Handlaggare = ?",
                   {_variant_t(initials)}, RecordsetForm::Client);
        // All six texts are read before any output is set, so an error in a field leaves the
        // caller's values whole. Without a match all six become empty. The column order below must
        // agree with the assignments: the mail is ExtraText1, the personal number ExtraText2, and
        // the memberships are the marks ExtraNum2 and ExtraNum3 as text.
        RWCString read[6];
        if (rs->GetRecordCount() != 0) {
            const char* columns[] = {"Namn", "Telefon", "ExtraText1", "ExtraText2", "ExtraNum2", "ExtraNum3"};
            for (int i = 0; i < 6; ++i) {
                read[i] = fieldText(rs, columns[i]);
            }
        }
        name = read[0];
        telephone = read[1];
        mail = read[2];
        personalNo = read[3];
        membership1 = read[4];
        membership2 = read[5];
    });
}

bool CMyADODataBase::addNewHandlaggare(RWCString initials, RWCString name, RWCString telephone,
                                       RWCString extraText1, RWCString extraText2, RWCString extraText3,
                                       double defaultMark, double extraNum2, double extraNum3) {
    // Empty initials are refused before a connection is opened, since they are the key by which
    // the other methods find the row.
    if (initials.isNull()) {
        return false;
    }
    return runOperation("addNewHandlaggare", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        // The mark moves only together with the new row: a refused row leaves the old mark.
        CAdoTransaction transaction(db.connection());
        if (defaultMark == 1) {
            db.execute(kClearDefaultMark);
        }
        // Initials, name, telephone, the extra texts and marks, then the checklist answers s20 ...
        // s340, which start empty; ReservNum keeps the column's default.
        const CHandlaggareRec row = staffRow(initials, name, telephone, extraText1, extraText2, extraText3,
                                             defaultMark, extraNum2, extraNum3);
        const ColumnTableView t = CHandlaggareRec::columns();
        const std::size_t reserv = CHandlaggareRec::ReservNum.index;
        // The same column list makes both the statement and its values, so that each mark meets
        // the value of its own column. A column left out must be missing from both.
        const std::vector<std::size_t> columns = everyColumnBut(t, reserv);
        db.execute(insertStatement("HANDLAGGARE", t, columns), columnValues(row, columns));
        transaction.commit();
        return true;
    });
}

bool CMyADODataBase::changeHandlaggare(RWCString initials, RWCString name, RWCString telephone,
                                       RWCString extraText1, RWCString extraText2, RWCString extraText3,
                                       double defaultMark, double extraNum2, double extraNum3) {
    // The null pointer stands for no earlier reading: all columns from the name to ExtraNum3 are
    // written, whether they differ from the stored row or not.
    return changeStaffRow(*this,
                          staffRow(initials, name, telephone, extraText1, extraText2, extraText3, defaultMark,
                                   extraNum2, extraNum3),
                          nullptr);
}

bool CMyADODataBase::changeHandlaggare(const CHandlaggareRec& changed, const CHandlaggareRec& read) {
    // The read row can only serve for comparison if it has the same initials. If AB was read and
    // CD is to be changed, a name equal in both records would be skipped, although the stored name
    // of CD may be another; then everything is written.
    const bool sameRow =
        read.text(CHandlaggareRec::Handlaggare) == changed.text(CHandlaggareRec::Handlaggare);
    return changeStaffRow(*this, changed, sameRow ? &read : nullptr);
}

bool CMyADODataBase::updateHandlaggareInDB(CHandlaggareRec record) {
    const RWCString initials = record.text(CHandlaggareRec::Handlaggare);
    if (initials.isNull()) {
        return false;
    }
    return runOperation("updateHandlaggareInDB", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset("updateHandlaggareInDB");
        if (!rs) {
            return false;
        }
        if (!db.isOpen()) {
            return false;
        }
        // The row is looked up by the initials in the record itself, so a record with other
        // initials concerns another row and does not rename the one it was read from.
        return writeThroughBinding(db, rs, "HANDLAGGARE", "SELECT * FROM HANDLAGGARE WHERE Handlaggare = ?",
                                   {_variant_t(initials)}, record, CHandlaggareRec::Handlaggare.index);
    });
}

bool CMyADODataBase::deleteHandlaggare(RWCString initials) {
    bool deleted = false;
    try {
        COwnConnection db(*this);
        if (db.isOpen()) {
            db.execute("DELETE FROM HANDLAGGARE WHERE Handlaggare = ?", {_variant_t(initials)});
            // True means that the statement ran, also when no row had the initials. Client rows
            // that name the staff member are not changed here; isInUseHandlaggare finds them and
            // replaceAccountant moves them to another.
            deleted = true;
        }
    } catch (const _com_error& e) {
        showComError(e, "deleteHandlaggare");
        return false;
    }
    makeSettings().setSettingString(keys::kUnderlagFakturaHandlaggare, RWCString());
    return deleted;
}

bool CMyADODataBase::isInUseHandlaggare(RWCString initials) {
    return runOperation("isInUseHandlaggare", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        // The marks are bound by position, so the same initials are given once for each: one for
        // APPDATA and three for the BASINFO columns. False is also the answer when the connection
        // is not open.
        const _variant_t v(initials);
        return db.query(kInUse, {v, v, v, v}, RecordsetForm::Client)->GetRecordCount() > 0;
    });
}

bool CMyADODataBase::replaceAccountant(RWCString oldInitials, RWCString newInitials) {
    return runOperation("replaceAccountant", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        // The four updates stand or fall together, so an error in a later one does not leave a
        // client split between the old and the new initials.
        CAdoTransaction transaction(db.connection());
        for (const char* statement : kReplacements) {
            // The new initials come first because the SET mark stands before the WHERE mark. Each
            // statement tests its own column: going from AB to CD, a client with AB in ExtraText14
            // and EF in ExtraText15 gets CD and keeps EF.
            db.execute(statement, {_variant_t(newInitials), _variant_t(oldInitials)});
        }
        transaction.commit();
        return true;
    });
}
