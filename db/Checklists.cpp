// The saved checklists of the quality routines: one row per client and checklist name in the
// table of its kind, with the answers, and the path of the PDF printed from it. Table names come
// from the checklist forms as text and are checked against the six tables before any statement.

#include "db/CHandlaggareRec.h"
#include "db/CRekoChecklistaantagandeRec.h"
#include "db/CRekoChecklistabetaluppdragRec.h"
#include "db/LetterTables.h"
#include "db/RowStatements.h"
#include "db/VariantValues.h"

#include "core/CTextList.h"

#include <cctype>

using namespace lettertables;
using namespace rowstatements;

namespace {

// The five tables of one layout, then the checklist of payment assignments.
constexpr const char* kChecklistTables[] = {"CHECKLISTAANTAGANDE", "CHECKLISTABOKSLUTSMOTE",
                                            "CHECKLISTASTRUKTUR",  "CHECKRAPPKUND",
                                            "CHECKUTVARDUPPDRAG",  "CHECKLISTABETALUPPDRAG"};

// Takes the first five names of kChecklistTables, so the order of that array is a rule:
// CHECKLISTABETALUPPDRAG has to stay last, because rows written through this check carry the
// columns of CRekoChecklistaantagandeRec, which that table does not share.
const char* likeShapedTable(const RWCString& name) {
    return checkedTable(name, std::span(kChecklistTables).first(5));
}

// Accepts all six names. It serves statements that use just PersonalNo, Name and NamePDF, which
// both layouts have, and the reads and stores that pick their layout through checklistLayout
// afterwards.
const char* anyChecklistTable(const RWCString& name) {
    return checkedTable(name, kChecklistTables);
}

// Adds the row to `table` unless `where` with its values finds one; every column but the PDF link
// is written, an empty answer as an empty text.
template <class Rec>
void addUnlessFound(COwnConnection& db, const char* table, const Rec& row, const RWCString& where,
                    const BoundValues& whereValues) {
    // Tested against 0 and not with "> 0": ADO answers -1 when it cannot tell the number of rows,
    // and then nothing is inserted either.
    if (db.query(RWCString("SELECT * FROM ") + table + " WHERE " + where, whereValues)->GetRecordCount() !=
        0) {
        return;
    }
    // NamePDF is left out of the insert, so the table itself decides its first value;
    // updateNamePDF sets it later. The values below follow the order of this list, which is also
    // the order of the statement's marks.
    const std::vector<std::size_t> columns = columnsExcept(Rec::columns(), {"NamePDF"});
    BoundValues values;
    for (std::size_t i : columns) {
        values.emplace_back(row.textAt(i));
    }
    db.execute(insertStatement(table, Rec::columns(), columns), values);
}

} // namespace

bool CMyADODataBase::addToChecklista(CRekoChecklistaantagandeRec rec, RWCString table) {
    using Rec = CRekoChecklistaantagandeRec;
    return runOperation(table, false, [&] {
        COwnConnection db(*this);
        // The answers are not part of the condition: a client that already has a row of this name
        // keeps it unchanged, and the result is true all the same.
        addUnlessFound(db, likeShapedTable(table), rec, "PersonalNo = ? AND Name = ?",
                       {_variant_t(rec.text(Rec::PersonalNo)), _variant_t(rec.text(Rec::Name))});
        return true;
    });
}

bool CMyADODataBase::addToChecklistaBetaluppdrag(CRekoChecklistabetaluppdragRec rec) {
    using Rec = CRekoChecklistabetaluppdragRec;
    return runOperation("addToChecklistaBetaluppdrag", false, [&] {
        COwnConnection db(*this);
        // Equal in every column written: a target row with NULL in one of them equals no row.
        const std::vector<std::size_t> columns = columnsExcept(Rec::columns(), {"NamePDF"});
        // The condition and its values are built from one column list, so mark and value stay in
        // step: two columns A and B give "A = ? AND B = ?" with the values of A and B. A row of
        // the same client and name with one other answer is no match, and the insert is then
        // tried.
        BoundValues values;
        for (std::size_t i : columns) {
            values.emplace_back(rec.textAt(i));
        }
        addUnlessFound(db, "CHECKLISTABETALUPPDRAG", rec, assignments(Rec::columns(), columns, " AND "),
                       values);
        return true;
    });
}

namespace {

// The existence test of one checklist kind; a record set that cannot be made answers false.
bool hasChecklist(CMyADODataBase& database, const RWCString& key, const RWCString& table, const char* name) {
    // The caller's method name is passed on as the operation's name, so that the methods sharing
    // this helper keep names of their own.
    return database.runOperation(name, false, [&] {
        COwnConnection db(database);
        _RecordsetPtr rs = db.newRecordset();
        if (!rs) {
            return false;
        }
        // The table name stands in the text twice and cannot be bound as a value, so only the
        // checked name goes into the statement.
        const RWCString checked = anyChecklistTable(table);
        // The count below needs a cursor that knows its rows. A forward-only one answers -1 in
        // ADO, which "> 0" would take for no checklist.
        openInForm(rs, db.connection(), "SELECT * FROM " + checked + " WHERE " + checked + ".PersonalNo = ?",
                   {_variant_t(key)}, RecordsetForm::Keyset);
        return rs->GetRecordCount() > 0;
    });
}

} // namespace

bool CMyADODataBase::getCheckAntagandeExist(RWCString key) {
    return hasChecklist(*this, key, "CHECKLISTAANTAGANDE", "getCheckAntagandeExist");
}

bool CMyADODataBase::getCheckBetuppdragExist(RWCString key) {
    return hasChecklist(*this, key, "CHECKLISTABETALUPPDRAG", "getCheckBetuppdragExist");
}

bool CMyADODataBase::getCheckBokslutsmoteExist(RWCString key) {
    return hasChecklist(*this, key, "CHECKLISTABOKSLUTSMOTE", "getCheckBokslutsmoteExist");
}

bool CMyADODataBase::getCheckStrukturExist(RWCString key) {
    return hasChecklist(*this, key, "CHECKLISTASTRUKTUR", "getCheckStrukturExist");
}

bool CMyADODataBase::getChecklistaExist(RWCString key, RWCString table) {
    return hasChecklist(*this, key, table, "getChecklistaExist");
}

// Answers 1 or 0 and not the number of rows: two rows of the same client and name would still give
// 1.
int CMyADODataBase::handlaggareExistInCheckLista(RWCString key, RWCString name, RWCString table) {
    return runOperation("handlaggareExistInCheckLista", 0, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.query(RWCString("SELECT PersonalNo FROM ") + anyChecklistTable(table) +
                                        " WHERE PersonalNo = ? AND Name = ?",
                                    {_variant_t(key), _variant_t(name)}, RecordsetForm::Client);
        return rs->GetRecordCount() > 0 ? 1 : 0;
    });
}

// Adds the names of the client's checklists to the caller's list. The result is a flag and no
// count: three names give 1. It catches the COM error itself, so that names inserted before a
// failure stay in the list and are still reported by 1.
int CMyADODataBase::getNamnList(CTextList*& list, RWCString table, RWCString key) {
    int added = 0;
    try {
        COwnConnection db(*this);
        _RecordsetPtr rs =
            db.query(RWCString("SELECT * FROM ") + anyChecklistTable(table) + " WHERE PersonalNo = ?",
                     {_variant_t(key)}, RecordsetForm::Client);
        // An empty record set has to leave here, since MoveFirst raises an error in ADO when there
        // is no row to go to.
        if (rs->GetRecordCount() == 0 || !list) {
            return 0;
        }
        for (rs->MoveFirst(); !rs->GetEOF(); rs->MoveNext()) {
            list->insertSorted(fieldText(rs, "Name"), 0);
            added = 1;
        }
    } catch (const _com_error& e) {
        showComError(e, "getNamnList");
    }
    return added;
}

// Looks up the PDF link of one checklist. Without a row `pdf` keeps what the caller had in it;
// with a row it is overwritten, also when the link is empty and the answer is false.
bool CMyADODataBase::ifPDFExist(RWCString key, RWCString table, RWCString name, RWCString& pdf) {
    return runOperation("ifPDFExist", false, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.query(RWCString("SELECT NamePDF FROM ") + anyChecklistTable(table) +
                                        " WHERE PersonalNo = ? AND Name = ?",
                                    {_variant_t(key), _variant_t(name)}, RecordsetForm::Client);
        if (rs->GetRecordCount() <= 0) {
            return false;
        }
        rs->MoveFirst();
        pdf = fieldText(rs, "NamePDF");
        return !pdf.isNull();
    });
}

bool CMyADODataBase::updateNamePDF(RWCString key, RWCString table, RWCString name, RWCString pdf) {
    // The statement runner's work, with the values bound; its box names it.
    return runOperation("executeQuestion", false, [&] {
        COwnConnection db(*this);
        if (db.isOpen()) {
            // The values are bound by position: the new link first, then the two keys of the
            // condition. An update that matches no row is no error in SQL, so true does not say
            // that the checklist exists.
            db.execute(RWCString("UPDATE ") + anyChecklistTable(table) +
                           " SET NamePDF = ? WHERE PersonalNo = ? AND Name = ?",
                       {_variant_t(pdf), _variant_t(key), _variant_t(name)});
        }
        return true;
    });
}

// Changes the Name column alone, so the answers stay and NamePDF goes on holding the path it had
// under the old name.
bool CMyADODataBase::renameChecklist(RWCString key, RWCString table, RWCString oldName, RWCString newName) {
    return runOperation("renameChecklist", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        // The new name belongs to the first mark and the old one to the last; swapped, the
        // statement would look for the new name and write the old.
        db.execute(RWCString("UPDATE ") + anyChecklistTable(table) +
                       " SET Name = ? WHERE PersonalNo = ? AND Name = ?",
                   {_variant_t(newName), _variant_t(key), _variant_t(oldName)});
        return true;
    });
}

// Removes the row with its answers. The PDF that NamePDF points to is not touched here, and
// deleting a checklist that has no row also answers true.
bool CMyADODataBase::deleteChecklist(RWCString key, RWCString table, RWCString name) {
    return runOperation("deleteChecklist", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        db.execute(RWCString("DELETE FROM ") + anyChecklistTable(table) +
                       " WHERE PersonalNo = ? AND Name = ?",
                   {_variant_t(key), _variant_t(name)});
        return true;
    });
}

namespace {

// The column layout of a checklist table, by its checked name.
ColumnTableView checklistLayout(const char* table) {
    // Made an RWCString so that the texts are compared; "==" between two plain char pointers would
    // compare their addresses. The five other tables share one layout.
    return RWCString(table) == "CHECKLISTABETALUPPDRAG" ? CRekoChecklistabetaluppdragRec::columns()
                                                        : CRekoChecklistaantagandeRec::columns();
}

// The answer columns (sNN) as the layout spells them; a name that is no answer column of the
// table raises the COM error, so that a caller's text never reaches a statement unchecked.
std::vector<RWCString> answerColumns(const ColumnTableView& layout, const std::vector<RWCString>& columns) {
    // An empty list would leave "SELECT , NamePDF" or an update whose SET names no column, so it
    // is refused before a statement is built.
    if (columns.empty()) {
        _com_issue_error(E_INVALIDARG);
    }
    std::vector<RWCString> checked;
    for (const RWCString& column : columns) {
        // The name used from here on is the layout's and not the caller's. A column the layout
        // does not know becomes an empty name, which the length test below refuses.
        const std::size_t i = layout.find(std::string_view(column.data(), column.length()));
        const RWCString name = i == kNoAlias ? RWCString() : RWCString(layout.columns[i].name);
        // "s12" passes; "s" is too short, and "PersonalNo" or "Name" fail on the first letter, so
        // keys and the PDF link cannot be written as answers. The length is tested first because
        // the two characters are read after it, and the cast is needed because isdigit is
        // undefined for negative char values.
        if (name.length() < 2 || name[0] != 's' || !std::isdigit(static_cast<unsigned char>(name[1]))) {
            _com_issue_error(E_INVALIDARG);
        }
        checked.push_back(name);
    }
    return checked;
}

// The answers of a store, one a column of `names`, bound in their order; a count that differs
// raises the COM error.
BoundValues boundAnswers(const std::vector<RWCString>& names, const std::vector<RWCString>& values) {
    // The callers append the key values after the answers. With three names and two values the key
    // would land in the mark of the third answer, so the counts have to agree.
    if (values.size() != names.size()) {
        _com_issue_error(E_INVALIDARG);
    }
    return BoundValues(values.begin(), values.end());
}

// The answers to write into a stored row: with `read` (the answers as the form read them, one a
// column) only those that differ from it, so that what another program answered meanwhile stays.
void leaveChangedAnswers(std::vector<RWCString>& names, std::vector<RWCString>& values,
                         const std::vector<RWCString>& read) {
    // An empty `read`, as the shorter overloads pass it, ends here too: all answers are then kept
    // and written. `names` must already be as long as `values`, since both are read by the same
    // index.
    if (read.size() != values.size()) {
        return;
    }
    std::vector<RWCString> changedNames, changedValues;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // With s1, s2, s3 holding "A", "B", "C" now and "A", "X", "C" when read, only s2 with "B"
        // is left. When nothing differs both lists come back empty, which the callers must test
        // before they build an UPDATE.
        if (values[i] != read[i]) {
            changedNames.push_back(names[i]);
            changedValues.push_back(values[i]);
        }
    }
    names = std::move(changedNames);
    values = std::move(changedValues);
}

// The separator goes between the parts only. The updates rely on it: s1 and s2 joined by " = ?, "
// give "s1 = ?, s2", and the caller's text adds the last " = ?".
RWCString joined(const std::vector<RWCString>& parts, const char* separator) {
    RWCString text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        text += (i == 0 ? "" : separator) + parts[i];
    }
    return text;
}

} // namespace

// Reads the asked answers of one checklist, one value a column in the order of `columns`. A
// checklist that was never saved is no failure: the result is true, `found` is false and each
// value is empty.
bool CMyADODataBase::readChecklist(RWCString key, RWCString table, RWCString name,
                                   const std::vector<RWCString>& columns, std::vector<RWCString>& values,
                                   RWCString& pdf, bool& found) {
    // Reset before the operation starts, so that a failure cannot leave the answers of an earlier
    // call with the caller.
    values.clear();
    pdf = RWCString();
    found = false;
    return runOperation("readChecklist", false, [&] {
        const char* checked = anyChecklistTable(table);
        const std::vector<RWCString> names = answerColumns(checklistLayout(checked), columns);
        COwnConnection db(*this);
        _RecordsetPtr rs = db.query("SELECT " + joined(names, ", ") + ", NamePDF FROM " + checked +
                                        " WHERE PersonalNo = ? AND Name = ?",
                                    {_variant_t(key), _variant_t(name)}, RecordsetForm::Client);
        if (rs->GetRecordCount() <= 0) {
            // Filled to the number of columns, so that the caller can go through columns and
            // values side by side without looking at `found` first.
            values.assign(names.size(), RWCString());
            return true;
        }
        rs->MoveFirst();
        // Gathered apart and handed over once the whole row is read; an error halfway leaves
        // `values` empty instead of partly filled.
        std::vector<RWCString> read;
        for (const RWCString& column : names) {
            read.push_back(fieldTextOrEmpty(rs, column.data()));
        }
        pdf = fieldTextOrEmpty(rs, "NamePDF");
        values = std::move(read);
        found = true;
        return true;
    });
}

bool CMyADODataBase::storeChecklist(RWCString key, RWCString table, RWCString name,
                                    const std::vector<RWCString>& columns,
                                    const std::vector<RWCString>& values) {
    // The empty list stands for "not known what the form read", so an existing row gets every
    // answer given here.
    return storeChecklist(std::move(key), std::move(table), std::move(name), columns, values, {});
}

// Updates the row of this client and name, or inserts it when there is none. `read` matters for an
// existing row only.
bool CMyADODataBase::storeChecklist(RWCString key, RWCString table, RWCString name,
                                    const std::vector<RWCString>& columns,
                                    const std::vector<RWCString>& values,
                                    const std::vector<RWCString>& read) {
    return runOperation("storeChecklist", false, [&] {
        const char* checked = anyChecklistTable(table);
        std::vector<RWCString> names = answerColumns(checklistLayout(checked), columns);
        // Called for its check alone, the result is dropped: it makes sure of one value a column
        // before leaveChangedAnswers walks both lists by one index.
        boundAnswers(names, values);
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        const bool exists =
            db.query(RWCString("SELECT PersonalNo FROM ") + checked + " WHERE PersonalNo = ? AND Name = ?",
                     {_variant_t(key), _variant_t(name)}, RecordsetForm::Client)
                ->GetRecordCount() > 0;
        if (exists) {
            std::vector<RWCString> changed = values;
            leaveChangedAnswers(names, changed, read);
            // The user changed nothing, so there is nothing to write, and a SET without columns
            // would be no valid statement.
            if (names.empty()) {
                return true;
            }
            // The order follows the marks: for s1 and s2 the statement is "SET s1 = ?, s2 = ?
            // WHERE PersonalNo = ? AND Name = ?" and the values are the two answers, the key and
            // the name.
            BoundValues bound = boundAnswers(names, changed);
            bound.emplace_back(key);
            bound.emplace_back(name);
            db.execute(RWCString("UPDATE ") + checked + " SET " + joined(names, " = ?, ") +
                           " = ? WHERE PersonalNo = ? AND Name = ?",
                       bound);
            return true;
        }
        // A new row takes all the answers, also those equal to `read`, since there is no stored
        // row to keep anything from.
        BoundValues bound = boundAnswers(names, values);
        bound.emplace_back(key);
        bound.emplace_back(name);
        bound.emplace_back(RWCString());
        // The 3 stands for PersonalNo, Name and NamePDF, whose values were appended above in that
        // order; two answers make five marks. A column added to the text needs its value and its
        // mark as well.
        std::vector<RWCString> marks(names.size() + 3, "?");
        db.execute(RWCString("INSERT INTO ") + checked + " (" + joined(names, ", ") +
                       ", PersonalNo, Name, NamePDF) VALUES (" + joined(marks, ", ") + ")",
                   bound);
        return true;
    });
}

// The staff member's own checklist lies in the columns of the HANDLAGGARE row, so there is no
// checklist name and no PDF link. Results are handed over as in readChecklist: no such row gives
// true, `found` false and empty values.
bool CMyADODataBase::readStaffChecklist(RWCString initials, const std::vector<RWCString>& columns,
                                        std::vector<RWCString>& values, bool& found) {
    values.clear();
    found = false;
    return runOperation("readStaffChecklist", false, [&] {
        const std::vector<RWCString> names = answerColumns(CHandlaggareRec::columns(), columns);
        COwnConnection db(*this);
        _RecordsetPtr rs = db.query("SELECT " + joined(names, ", ") +
                                        " FROM HANDLAGGARE WHERE UPPER(Handlaggare) = UPPER(?)",
                                    {_variant_t(initials)}, RecordsetForm::Client);
        if (rs->GetRecordCount() <= 0) {
            values.assign(names.size(), RWCString());
            return true;
        }
        rs->MoveFirst();
        std::vector<RWCString> read;
        for (const RWCString& column : names) {
            read.push_back(fieldTextOrEmpty(rs, column.data()));
        }
        values = std::move(read);
        found = true;
        return true;
    });
}

bool CMyADODataBase::storeStaffChecklist(RWCString initials, const std::vector<RWCString>& columns,
                                         const std::vector<RWCString>& values) {
    return storeStaffChecklist(std::move(initials), columns, values, {});
}

// Only updates: unlike storeChecklist it never adds a row, so initials without a row in
// HANDLAGGARE leave the table as it was.
bool CMyADODataBase::storeStaffChecklist(RWCString initials, const std::vector<RWCString>& columns,
                                         const std::vector<RWCString>& values,
                                         const std::vector<RWCString>& read) {
    return runOperation("storeStaffChecklist", false, [&] {
        // The check against the layout also keeps this method away from the row's other columns,
        // such as the initials and the name.
        std::vector<RWCString> names = answerColumns(CHandlaggareRec::columns(), columns);
        boundAnswers(names, values);
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        std::vector<RWCString> changed = values;
        leaveChangedAnswers(names, changed, read);
        if (names.empty()) {
            return true;
        }
        BoundValues bound = boundAnswers(names, changed);
        // Bound last, for the mark in the condition. UPPER on both sides makes "ab" find "AB".
        bound.emplace_back(initials);
        db.execute("UPDATE HANDLAGGARE SET " + joined(names, " = ?, ") +
                       " = ? WHERE UPPER(Handlaggare) = UPPER(?)",
                   bound);
        return true;
    });
}
