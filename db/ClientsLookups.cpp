// The small questions about clients that dialogs, reports and imports ask, the lists the client
// choosers offer, and the one generic change of a column in many rows.

#include "core/CTextList.h"
#include "db/ClientsRows.h"
#include "db/VariantValues.h"

// Archived clients count too, since the statement has no Arkiverad condition. False is also the
// fallback given to runOperation and the answer when no record set can be made, so it does not by
// itself prove that the number is free.
bool CMyADODataBase::personNoExist(RWCString personalNo) {
    return runOperation("personNoExist", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset("personNoExist");
        if (!rs) {
            return false;
        }
        openInForm(rs, db.connection(), "SELECT PersonalNo FROM BASINFO WHERE PersonalNo = ?",
                   {_variant_t(personalNo)}, RecordsetForm::Keyset);
        return rs->GetRecordCount() > 0;
    });
}

bool CMyADODataBase::getAppDataExist(RWCString personalNo) {
    return runOperation("getAppDataExist", false, [&] {
        COwnConnection db(*this);
        if (db.query("SELECT * FROM APPDATA WHERE PersonalNo = ?", {_variant_t(personalNo)})
                ->GetRecordCount() > 0) {
            return true;
        }
        return db.query("SELECT * FROM SKATTEDEK WHERE PersonalNo = ?", {_variant_t(personalNo)})
                   ->GetRecordCount() > 0;
    });
}

bool CMyADODataBase::getMorlitExist() {
    return runOperation("getMorlitExist", false, [&] {
        COwnConnection db(*this);
        return db.query("SELECT * FROM APPDATA WHERE ProgramName = 'morlit'")->GetRecordCount() > 0;
    });
}

// A row alone is not enough: ProgramText must hold something, so a stored row with an empty text
// gives false.
bool CMyADODataBase::getProgInUse(RWCString personalNo, RWCString program) {
    return runOperation("getProgInUse", false, [&] {
        clientsrows::CMemberRecordset rs;
        openInForm(rs.get(), connection_,
                   "SELECT ProgramText FROM APPDATA WHERE PersonalNo = ? AND ProgramName = ?",
                   {_variant_t(personalNo), _variant_t(program)}, RecordsetForm::Client);
        return rs->GetRecordCount() != 0 && !fieldText(rs.get(), "ProgramText").isNull();
    });
}

RWCString CMyADODataBase::getPathToDefaultProgram(RWCString personalNo, RWCString program) {
    return runOperation("getPathToDefaultProgram", RWCString(), [&] {
        clientsrows::CMemberRecordset rs;
        openInForm(rs.get(), connection_,
                   "SELECT ProgramPath FROM APPDATA WHERE ProgramName = ? AND PersonalNo = ?",
                   {_variant_t(program), _variant_t(personalNo)}, RecordsetForm::Static);
        return rs->GetRecordCount() != 0 ? fieldText(rs.get(), "ProgramPath") : RWCString();
    });
}

// The list stays owned by faabList_, and the caller gets a plain pointer that it must not delete.
// The next call that reads replaces the list, so a pointer kept from an earlier call must not be
// relied on. With the database unavailable nothing is read and the list held so far is returned.
CTextList* CMyADODataBase::getFaabList(RWCString personalNo) {
    if (!getDatabaseAvailable()) {
        return faabList_.get();
    }
    // A fresh list before the reading keeps a failure from leaving the previous client's companies
    // in it.
    faabList_ = std::make_shared<CTextList>();
    CListReading reading;
    runOperation("getFaabList", [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset();
        if (!rs) {
            showError("getFaabList");
        } else {
            openInForm(rs, db.connection(), "SELECT PersonalNoFtg FROM FAAB WHERE PersonalNo = ?",
                       {_variant_t(personalNo)}, RecordsetForm::Keyset);
            if (!rs->GetEOF()) {
                rs->MoveFirst();
            }
            for (; !rs->GetEOF(); rs->MoveNext()) {
                RWCString company;
                if (reading.text(rs, "PersonalNoFtg", company) && !company.isNull()) {
                    faabList_->insertSorted(company, 0);
                }
            }
        }
    });
    reading.report(*this, "getFaabList");
    reportProgress(0);
    return faabList_.get();
}

namespace {

// The statements of the three client lists: the plain one and the one of the marked clients
// (the archive condition goes after either), then the grouping and the order. Both kinds take the
// same text.
struct ClientList {
    const char* column;
    const char* plain;
    // Must already have a WHERE, because readClientList adds the archive condition to it with AND;
    // plain must have none, because there the condition starts with WHERE.
    const char* marked;
    const char* markedGroup;
    const char* order;
    enum Into { Append, Sorted, AppendNonEmpty } into;
};

// Names in Swedish alphabetical order, letter case aside; customer numbers that are whole numbers
// first, in numeric order, then the others alphabetically; the last key of each order makes it
// the same every time. The marked names are grouped, since the order is no plain column.
constexpr ClientList kNameList{"Name",
                               "SELECT Name FROM BASINFO ",
                               "SELECT Name FROM BASINFO WHERE Arkiverad = 0 AND ExtraNum2 = 1 ",
                               " GROUP BY Name",
                               " ORDER BY Name COLLATE SWEDISH, Name",
                               ClientList::Append};
constexpr ClientList kOrgList{
    "PersonalNo",
    "SELECT DISTINCT PersonalNo FROM BASINFO ",
    "SELECT DISTINCT PersonalNo FROM BASINFO WHERE Arkiverad = 0 AND ExtraNum2 = 1 ",
    "",
    " ORDER BY PersonalNo",
    ClientList::Sorted};
// TRIM takes digits off both ends, so a text made of digits alone ends up empty: '1042' leaves '',
// while '10-42' leaves '-'. An empty CustomNo would also leave '', which the first test excludes.
#define KELMO_WHOLE_NUMBER "CustomNo <> '' AND TRIM(CustomNo, '0123456789') = ''"
// The first sort key puts whole numbers (0) before the rest (1); the second compares them by
// value, so '9' comes before '10', which text order would reverse. Its CASE has no ELSE, so other
// texts get NULL instead of a failing cast and are ordered by the collation. '7' and '007' are
// equal as numbers and are told apart by the text keys.
constexpr ClientList kCustomNoList{
    "CustomNo",
    "SELECT CustomNo FROM BASINFO ",
    "SELECT CustomNo FROM BASINFO WHERE Arkiverad = 0 AND ExtraNum2 = 1 ",
    "",
    " ORDER BY CASE WHEN " KELMO_WHOLE_NUMBER " THEN 0 ELSE 1 END, CASE WHEN " KELMO_WHOLE_NUMBER
    " THEN CAST(CustomNo AS DOUBLE PRECISION) END, CustomNo COLLATE SWEDISH, CustomNo",
    ClientList::AppendNonEmpty};
#undef KELMO_WHOLE_NUMBER

// The lists read over the member connection; a NULL value is left out and told after the list.
bool readClientList(CMyADODataBase& database, const _ConnectionPtr& connection, const ClientList& form,
                    CTextList* list, int variant, int includeArchived, const char* operation) {
    bool read = false;
    CListReading reading;
    try {
        // Raised inside the try so that a missing list is shown the same way as a database
        // failure, and the result is false.
        if (!list) {
            _com_issue_error(E_POINTER);
        }
        RWCString statement = variant ? form.marked : form.plain;
        // With variant 0 and includeArchived 0 the plain text gets WHERE Arkiverad = 0 before its
        // ORDER BY. The marked statements have that condition already, so includeArchived does not
        // change their result.
        if (!includeArchived) {
            statement += variant ? " AND Arkiverad = 0" : " WHERE Arkiverad = 0";
        }
        if (variant) {
            statement += form.markedGroup;
        }
        statement += form.order;
        clientsrows::CMemberRecordset rs;
        openInForm(rs.get(), connection, statement, {}, RecordsetForm::Client);
        for (; rs->GetRecordCount() != 0 && !rs->GetEOF(); rs->MoveNext()) {
            // Set before the value is looked at: true means that a row was met, even if its value
            // was left out and the list stayed empty.
            read = true;
            RWCString value;
            if (!reading.text(rs.get(), form.column, value)) {
                continue;
            }
            if (form.into == ClientList::Sorted) {
                list->insertSorted(value, 0);
            } else if (form.into == ClientList::Append || !value.isNull()) {
                list->append(value);
            }
        }
    } catch (const _com_error& e) {
        // Values added before the failure stay in the list, and read keeps what it was.
        database.showComError(e, operation);
    }
    reading.report(database, operation);
    return read;
}

} // namespace

bool CMyADODataBase::getNameList(CTextList*& list, int variant, int includeArchived) {
    return readClientList(*this, connection_, kNameList, list, variant, includeArchived, "getNameList");
}

bool CMyADODataBase::getOrgList(CTextList*& list, int variant, int includeArchived) {
    return readClientList(*this, connection_, kOrgList, list, variant, includeArchived, "getOrgList");
}

bool CMyADODataBase::getCustomNoList(CTextList*& list, int variant, int includeArchived) {
    return readClientList(*this, connection_, kCustomNoList, list, variant, includeArchived,
                          "getCustomNoList");
}

bool CMyADODataBase::replace(RWCString table, RWCString column, RWCString oldText, RWCString newText,
                             double oldNumber, double newNumber, RWCString column1, RWCString value1,
                             RWCString column2, RWCString value2) {
    return runOperation("replace", false, [&] {
        // Table and column names come from the callers' code and must be the schema's.
        const RWCString target = clientsrows::schemaColumn(table.data(), column);
        RWCString statement =
            "UPDATE " + clientsrows::schemaTable(table) + " SET " + target + " = ? WHERE " + target + " = ?";
        // Each side is chosen on its own: a non-empty text is used, otherwise the number. With
        // both texts empty, oldNumber 2 and newNumber 5, the column becomes 5 where it equals 2.
        // The order must follow the question marks: SET first, then WHERE.
        BoundValues values{newText.isNull() ? _variant_t(newNumber) : _variant_t(newText),
                           oldText.isNull() ? _variant_t(oldNumber) : _variant_t(oldText)};
        for (const auto& [further, value] : {std::pair(column1, value1), std::pair(column2, value2)}) {
            if (further.isNull()) {
                continue;
            }
            statement += " AND " + clientsrows::schemaColumn(table.data(), further) + " = ?";
            values.emplace_back(value);
        }
        COwnConnection db(*this);
        if (db.isOpen()) {
            db.execute(statement, values);
        }
        // The row count from execute is not looked at, so true does not say that a row matched.
        return true;
    });
}
