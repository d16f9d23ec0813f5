// The client list's tabs, FLIKINST: one row of settings per tab name and creator (the user's login
// name), written through the binding or by statement, read with its default settings on the
// first read, and the list of saved tabs.

#include "core/CTextList.h"
#include "db/CFlikInstRec.h"
#include "db/RowStatements.h"
#include "db/VariantValues.h"
#include "platform/rw/cp1252Literal.h"

using namespace rowstatements;

namespace {

// The placeholders are filled by position from tabKey(): name first, creator second.
constexpr const char* kSelectTab = "SELECT * FROM FLIKINST WHERE TabName = ? AND CreatedBy = ?";

// The columns of the tabs the program knows by name: code of the column choice and heading.
struct DefaultColumn {
    int choice;
    const char* heading;
};
// Seven slots match column1 to column7 of the record. A tab with fewer columns fills the rest with
// choice 0 and an empty heading, as the seventh slot of "Basuppgifter" shows.
struct DefaultTab {
    const char* name;
    DefaultColumn columns[7];
};
constexpr DefaultTab kDefaultTabs[] = {
    {"Basuppgifter",
     {{2, "Kundnummer"},
      {1, "Personnummer"},
      {3, "Namn"},
      {4, "Adress"},
      {5, "Postnummer"},
      {6, "Telefon"},
      {0, ""}}},
    {"Kelmo Skatt",
     {{1, "Personnummer"},
      {3, "Namn"},
      {7, "Handläggare"_cp},
      {16, "Status Kelmo Skatt"},
      {25, "Anstånd"_cp},
      {26, "Lämnas Via Sru"_cp},
      {0, ""}}},
    {"Kelmo Bokslut",
     {{1, "Personnummer"},
      {3, "Namn"},
      {11, "Handläggare"_cp},
      {20, "Status Kelmo Bokslut"},
      {2, "Kundnummer"},
      {0, ""},
      {0, ""}}},
};

// Takes the key from the record, not from the caller's strings, so a look-up uses the texts as the
// record holds them. The order must stay that of the WHERE clauses it fills.
BoundValues tabKey(const CFlikInstRec& tab) {
    return {_variant_t(tab.text(CFlikInstRec::tabName)), _variant_t(tab.text(CFlikInstRec::createdBy))};
}

} // namespace

// Answers 1 when the row was written and 0 when the tab has no name, no record set could be made
// or the connection is not open.
int CMyADODataBase::updateFlikInst(CFlikInstRec record) {
    if (record.text(CFlikInstRec::tabName).isNull()) {
        return 0;
    }
    return runOperation("updateFlikInst", 0, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset("updateFlikInst");
        if (!rs) {
            return 0;
        }
        if (!db.isOpen()) {
            return 0;
        }
        return writeThroughBinding(db, rs, "FLIKINST", kSelectTab, tabKey(record), record,
                                   CFlikInstRec::tabName.index)
                   ? 1
                   : 0;
    });
}

// Stores what updateFlikInst stores: every column, the reserve number too, and never a tab
// without a name.
int CMyADODataBase::addNewFlikInstToDbSQLServer(CFlikInstRec record) {
    if (record.text(CFlikInstRec::tabName).isNull()) {
        return 0;
    }
    return runOperation("addNewFlikInstToDbSQLServer", 0, [&] {
        COwnConnection db(*this);
        _RecordsetPtr rs = db.newRecordset("addNewFlikInstToDbSQLServer");
        if (!rs) {
            return 0;
        }
        if (!db.isOpen()) {
            return 0;
        }
        // The row count decides between insert and update, so the cursor must be one that can
        // count: a forward-only ADO cursor reports -1, which would look like a missing row.
        openInForm(rs, db.connection(), kSelectTab, tabKey(record), RecordsetForm::Keyset);
        const bool exists = rs->GetRecordCount() > 0;
        rs->Close();
        const ColumnTableView t = CFlikInstRec::columns();
        BoundValues values;
        // One value list serves both statements, since both name their columns through
        // everyColumn(t) in the same order.
        appendColumnValues(values, record, everyColumn(t));
        if (!exists) {
            db.execute(insertStatement("FLIKINST", t, everyColumn(t)), values);
        } else {
            // The WHERE placeholders come last in the UPDATE text, so the key values must follow
            // the column values; put first, they would shift every value into the wrong column.
            for (_variant_t& v : tabKey(record)) {
                values.push_back(std::move(v));
            }
            db.execute(updateStatement("FLIKINST", t, everyColumn(t), "TabName = ? AND CreatedBy = ?"),
                       values);
        }
        return 1;
    });
}

int CMyADODataBase::deleteFlik(const RWCString& tabName, const RWCString& createdBy) {
    return runOperation("deleteFlik", 0, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return 0;
        }
        db.execute("DELETE FROM FLIKINST WHERE TabName = ? AND CreatedBy = ?",
                   {_variant_t(tabName), _variant_t(createdBy)});
        // Also the answer when no row had the key: the number of deleted rows is not looked at.
        return 1;
    });
}

// Changes the widths alone, leaving choices and headings as stored. It adds no row, and a tab not
// yet stored still gives true.
bool CMyADODataBase::updateFlikWidth(const RWCString& tabName, const RWCString& createdBy, int width1,
                                     int width2, int width3, int width4, int width5, int width6, int width7) {
    return runOperation("updateFlikWidth", false, [&] {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            return false;
        }
        const ColumnTableView t = CFlikInstRec::columns();
        // The range's end is exclusive, hence the + 1: seven assignments, then two key
        // placeholders, matching the nine values below. This relies on the width columns standing
        // next to each other in the record, in the order 1 to 7.
        db.execute("UPDATE FLIKINST SET " +
                       assignments(t, columnRange(CFlikInstRec::column1Width.index,
                                                  CFlikInstRec::column7Width.index + 1)) +
                       " WHERE TabName = ? AND CreatedBy = ?",
                   {_variant_t(width1), _variant_t(width2), _variant_t(width3), _variant_t(width4),
                    _variant_t(width5), _variant_t(width6), _variant_t(width7), _variant_t(tabName),
                    _variant_t(createdBy)});
        return true;
    });
}

// Filters by Handlaggare but shows CreatedBy. Entries are added to what the list already holds,
// and finding no tabs counts as success.
bool CMyADODataBase::getTabNameList(const RWCString& staff, CTextList& list) {
    return runOperation("getTabNameList", false, [&] {
        _RecordsetPtr rs;
        if (FAILED(rs.CreateInstance("ADODB.Recordset"))) {
            _com_issue_error(E_POINTER);
        }
        CRecordsetCloser closer(rs);
        // Exactly these words, letter case included, mean every tab.
        if (staff == "Alla handläggare"_cp) {
            openInForm(rs, getConnection(), "SELECT TabName, CreatedBy FROM FLIKINST", {},
                       RecordsetForm::Client);
        } else {
            openInForm(rs, getConnection(), "SELECT TabName, CreatedBy FROM FLIKINST WHERE Handlaggare = ?",
                       {_variant_t(staff)}, RecordsetForm::Client);
        }
        // Must come before MoveFirst, which raises an ADO error on an empty record set.
        if (rs->GetRecordCount() == 0 || rs->GetEOF()) {
            return true;
        }
        for (rs->MoveFirst(); !rs->GetEOF(); rs->MoveNext()) {
            const RWCString tab = fieldText(rs, "TabName");
            const RWCString creator = fieldText(rs, "CreatedBy");
            if (tab.isNull()) {
                continue;
            }
            // Tab "Kelmo Skatt" created by "ab" is listed as "Kelmo Skatt (ab)"; without a creator
            // the name stands alone.
            list.insertSorted(creator.isNull() ? tab : tab + " (" + creator + ")", 0);
        }
        return true;
    });
}

// Ends in one of three ways: the stored row, a blank record when the database could not be read,
// or a new tab that is also written to the table. Reading can therefore write.
CFlikInstRec CMyADODataBase::getFlikInst(RWCString tabName, RWCString createdBy) {
    // The row holds the name cut to its column's width; looked up by the cut name the stored row
    // is found again, and a long name does not get its defaults written over its settings.
    CFlikInstRec tab;
    tab.setText(CFlikInstRec::tabName, tabName);
    tab.setText(CFlikInstRec::createdBy, createdBy);
    CFlikInstRec stored;
    bool found = false;
    try {
        COwnConnection db(*this);
        if (!db.isOpen()) {
            // Leaves without storing defaults: an unread table does not show that the row is
            // missing, and writing now could replace the user's settings.
            return stored;
        }
        _RecordsetPtr rs = db.query(kSelectTab, tabKey(tab), RecordsetForm::Static);
        if (rs->GetRecordCount() != 0) {
            IADORecordBindingPtr binding(rs);
            if (!binding) {
                _com_issue_error(E_NOINTERFACE);
            }
            // The binding fills the record in place, so the record is declared outside the try
            // block and outlives both binding and record set.
            binding->BindToRecordset(&stored);
            found = true;
        }
    } catch (const _com_error& e) {
        showComError(e, "getFlikInst");
        // The binding may have filled part of the record before the error; the caller gets a blank
        // one instead.
        stored.clear();
        return stored;
    }
    if (found) {
        return stored;
    }
    // Compares the full name as passed, not the cut one. A name not in the table keeps its columns
    // unset and is stored that way.
    for (const DefaultTab& known : kDefaultTabs) {
        if (tabName != known.name) {
            continue;
        }
        for (std::size_t i = 0; i < 7; ++i) {
            // Slot i goes to the i-th column after the first, so the seven choices, and likewise
            // the seven headings, must be adjacent in the record. For "Kelmo Skatt", i = 2 gives
            // column 3 the choice 7 and the heading "Handläggare".
            tab.setNumberAt(CFlikInstRec::column1Choice.index + i, known.columns[i].choice);
            tab.setTextAt(CFlikInstRec::column1Text.index + i, known.columns[i].heading);
        }
    }
    // Every tab read once has its row; the writers report their own failures.
    if (databaseKind() == 1) {
        updateFlikInst(tab);
    } else {
        addNewFlikInstToDbSQLServer(tab);
    }
    return tab;
}
