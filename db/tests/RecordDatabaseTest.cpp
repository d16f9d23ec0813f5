// The record classes against real databases of both kinds: the schema's columns in binding order,
// every column written through the binding and read back, texts cut on reading.

#include "db/Schema.h"
#include "db/tests/AllRecords.h"
#include "db/tests/TestDatabase.h"
#include "platform/ado/Catalog.h"

#include <set>

namespace {

using namespace dbtest;

class RecordDatabase : public EngineTest {};
INSTANTIATE_TEST_SUITE_P(Engines, RecordDatabase, testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         engineName);

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

_RecordsetPtr openRecordset(const _ConnectionPtr& c, const char* source, long options) {
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    rs->Open(source, c, adOpenKeyset, adLockOptimistic, options);
    return rs;
}

// Adds a row through the binding, as the bound writers do: a working record bound to the table,
// the caller's record assigned to it, AddNew and the record set's Update.
template <class R> void addRow(const _ConnectionPtr& c, const std::string& table, const R& rec) {
    _RecordsetPtr rs = openRecordset(c, table.c_str(), adCmdTable);
    IADORecordBindingPtr binding(rs);
    ASSERT_TRUE(binding);
    R work;
    binding->BindToRecordset(&work);
    work = rec;
    binding->AddNew(&work);
    rs->Update();
    rs->Close();
}

// Reads the first row of the statement into a record through the binding.
template <class R> R readRow(const _ConnectionPtr& c, const std::string& sql) {
    R rec;
    _RecordsetPtr rs = openRecordset(c, sql.c_str(), adCmdText);
    EXPECT_EQ(rs->GetRecordCount(), 1) << sql;
    IADORecordBindingPtr binding(rs);
    binding->BindToRecordset(&rec);
    rs->Close();
    return rec;
}

template <class R> void expectSameColumns(const R& actual, const R& expected) {
    const ColumnTableView t = R::columns();
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
        EXPECT_TRUE(sameValue(actual, expected, i))
            << t.columns[i].name << ": " << (t.columns[i].kind == ColumnKind::Text ? actual.textAt(i) : "")
            << " / " << (t.columns[i].kind == ColumnKind::Text ? expected.textAt(i) : "");
        EXPECT_EQ(actual.statusAt(i), static_cast<std::uint32_t>(adFldOK)) << t.columns[i].name;
    }
}

// The tables a record class binds: those whose bound columns are its column table.
template <class R> std::vector<std::string> tablesOf() {
    std::vector<std::string> tables;
    for (const TableDef& t : clientTables())
        if (t.bound.columns.data() == R::columns().columns.data())
            tables.emplace_back(t.name);
    if (tables.empty())
        tables.emplace_back(recordTable<R>()); // the older note layout reads HISTORIK's first columns
    return tables;
}

TEST_P(RecordDatabase, TheCatalogListsEveryTablesColumnsInBindingOrder) {
    ADOX::_CatalogPtr catalog;
    catalog.CreateInstance("ADOX.Catalog");
    catalog->PutActiveConnection(db().open());
    ADOX::TablesPtr tables = catalog->GetTables();
    EXPECT_EQ(tables->GetCount(), static_cast<long>(clientTables().size()));
    for (const TableDef& t : clientTables()) {
        SCOPED_TRACE(t.name);
        ADOX::ColumnsPtr columns = tables->GetItem(t.name)->GetColumns();
        const std::vector<std::string_view> names = t.columnNames();
        ASSERT_EQ(columns->GetCount(), static_cast<long>(names.size()));
        for (std::size_t i = 0; i < names.size(); ++i) {
            ADOX::_ColumnPtr column = columns->GetItem(static_cast<long>(i));
            EXPECT_EQ(lower(RWCString(column->GetName()).std()), lower(std::string(names[i]))) << i + 1;
            if (i >= t.bound.columns.size())
                continue;
            const ColumnDef& c = t.bound.columns[i];
            switch (c.kind) {
            case ColumnKind::Text:
                EXPECT_EQ(column->GetType(), adVarWChar) << c.name;
                EXPECT_EQ(column->GetDefinedSize(), static_cast<long>(c.declaredWidth())) << c.name;
                break;
            case ColumnKind::Number:
                EXPECT_EQ(column->GetType(), adDouble) << c.name;
                break;
            case ColumnKind::Integer:
                EXPECT_EQ(column->GetType(), adInteger) << c.name;
                break;
            }
        }
    }
}

TEST_P(RecordDatabase, EveryRecordClassWritesAndReadsBackEveryColumn) {
    _ConnectionPtr c = db().open();
    std::set<std::string> visited;
    int classes = 0;
    forEachRecordClass([&]<class R>() {
        ++classes;
        for (const std::string& table : tablesOf<R>()) {
            SCOPED_TRACE(table);
            visited.insert(table);
            c->Execute(("DELETE FROM " + table).c_str(), nullptr, adExecuteNoRecords);
            // Every text as long as its column allows, with CP1252 letters.
            const R written = filledRecord<R>('a', true);
            addRow(c, table, written);
            expectSameColumns(readRow<R>(c, "SELECT * FROM " + table), written);

            // Changed in every column through the binding's Update, the row reads back so.
            const R changed = filledRecord<R>('b');
            {
                _RecordsetPtr rs = openRecordset(c, ("SELECT * FROM " + table).c_str(), adCmdText);
                IADORecordBindingPtr binding(rs);
                R work;
                binding->BindToRecordset(&work);
                expectSameColumns(work, written);
                work = changed;
                binding->Update(&work);
                rs->Update();
                rs->Close();
            }
            expectSameColumns(readRow<R>(c, "SELECT * FROM " + table), changed);

            // A cleared record stores empty texts and zeros (its defaults), never NULL.
            c->Execute(("DELETE FROM " + table).c_str(), nullptr, adExecuteNoRecords);
            addRow(c, table, R());
            const R back = readRow<R>(c, "SELECT * FROM " + table);
            expectSameColumns(back, R());
            _RecordsetPtr rs = openRecordset(c, ("SELECT * FROM " + table).c_str(), adCmdText);
            for (long i = 0; i < static_cast<long>(R::columnCount()); ++i)
                EXPECT_FALSE(rs->GetCollect(i).isNull()) << R::columns().columns[i].name;
            rs->Close();
        }
    });
    EXPECT_EQ(classes, 19);
    // The saved notifications and the reporting periods have no record class.
    EXPECT_EQ(visited.size() + 2, clientTables().size());
    EXPECT_FALSE(visited.count("UPPDRAGSANMALAN"));
    EXPECT_FALSE(visited.count("REDOVISNINGSKATTEDEKL"));
}

TEST_P(RecordDatabase, TemplateColumns2And40HoldTheSameText) {
    _ConnectionPtr c = db().open();
    CRekoMallRec rec;
    rec.setText(CRekoMallRec::MallNamn, "Standard");
    rec.setText(CRekoMallRec::Malltyp, "1");
    rec.setText(CRekoMallRec::Fritext1, "X");
    addRow(c, "MALLAR", rec);
    _RecordsetPtr rs = openRecordset(c, "SELECT Fritext1, \"16\" FROM MALLAR", adCmdText);
    EXPECT_EQ(RWCString(static_cast<_bstr_t>(rs->GetCollect(0L))), RWCString("X"));
    EXPECT_EQ(RWCString(static_cast<_bstr_t>(rs->GetCollect(1L))), RWCString("X"));
    rs->Close();
    // Read, the record ends with column 40's text.
    c->Execute("UPDATE MALLAR SET \"16\" = 'fyrtio'", nullptr, adExecuteNoRecords);
    CRekoMallRec back = readRow<CRekoMallRec>(c, "SELECT * FROM MALLAR");
    EXPECT_EQ(back.text(CRekoMallRec::Fritext1), RWCString("fyrtio"));
}

TEST_P(RecordDatabase, LongerTextsArriveCutToWidthLessOne) {
    _ConnectionPtr c = db().open();
    // A note of 400 characters survives the current layout and arrives cut to 249 through the
    // older one.
    CContactRec note;
    note.setText(CContactRec::PersonalNo, "191212121212");
    note.setText(CContactRec::Kommentar, RWCString('\xE4', 400));
    addRow(c, "HISTORIK", note);
    EXPECT_EQ(readRow<CContactRec>(c, "SELECT * FROM HISTORIK").text(CContactRec::Kommentar).length(), 400u);
    const CContactOld old = readRow<CContactOld>(c, "SELECT * FROM HISTORIK");
    EXPECT_EQ(old.text(CContactOld::Kommentar), RWCString('\xE4', 249));
    EXPECT_EQ(old.statusAt(CContactOld::Kommentar.index), static_cast<std::uint32_t>(adFldTruncated));
    EXPECT_EQ(old.text(CContactOld::PersonalNo), RWCString("191212121212"));

    // The file database does not enforce widths: a key written longer by other means arrives cut.
    if (GetParam() == Engine::SQLite) {
        c->Execute("INSERT INTO PAMINNELSESTATUS (PersonalNo) VALUES ('19121212-1212')", nullptr,
                   adExecuteNoRecords);
        const CStatusRecKund rec = readRow<CStatusRecKund>(c, "SELECT * FROM PAMINNELSESTATUS");
        EXPECT_EQ(rec.text(CStatusRecKund::PersonalNo), RWCString("19121212-12"));
    }
}

TEST_P(RecordDatabase, AnAppendedColumnKeepsItsDefaultAndValue) {
    _ConnectionPtr c = db().open();
    c->Execute("INSERT INTO CHECKLISTASTRUKTUR (PersonalNo, Name, ExtraText) VALUES ('1', 'a', 'kvar')",
               nullptr, adExecuteNoRecords);
    CRekoChecklistaantagandeRec rec =
        readRow<CRekoChecklistaantagandeRec>(c, "SELECT * FROM CHECKLISTASTRUKTUR");
    {
        _RecordsetPtr rs = openRecordset(c, "SELECT * FROM CHECKLISTASTRUKTUR", adCmdText);
        IADORecordBindingPtr binding(rs);
        CRekoChecklistaantagandeRec work;
        binding->BindToRecordset(&work);
        work.setText(CRekoChecklistaantagandeRec::s20, "Ja");
        binding->Update(&work);
        rs->Update();
        rs->Close();
    }
    rec.setText(CRekoChecklistaantagandeRec::PersonalNo, "2");
    addRow(c, "CHECKLISTASTRUKTUR", rec);
    _RecordsetPtr rs = openRecordset(
        c, "SELECT PersonalNo, s20, ExtraText FROM CHECKLISTASTRUKTUR ORDER BY PersonalNo", adCmdText);
    ASSERT_EQ(rs->GetRecordCount(), 2);
    EXPECT_EQ(RWCString(static_cast<_bstr_t>(rs->GetCollect(1L))), RWCString("Ja"));
    EXPECT_EQ(RWCString(static_cast<_bstr_t>(rs->GetCollect(2L))), RWCString("kvar"));
    rs->MoveNext();
    EXPECT_EQ(RWCString(static_cast<_bstr_t>(rs->GetCollect(2L))), RWCString(""));
    rs->Close();
}

} // namespace

namespace {

class EmptyDatabase : public dbtest::EngineTest {
protected:
    bool emptyDatabase() const override { return true; }
};
INSTANTIATE_TEST_SUITE_P(Engines, EmptyDatabase,
                         testing::Values(dbtest::Engine::SQLite, dbtest::Engine::PostgreSQL),
                         dbtest::engineName);

TEST_P(EmptyDatabase, ASchemaThatCannotBeCreatedLeavesNoTable) {
    _ConnectionPtr c = db().open();
    // A table in the way makes the last statement fail; the tables before it are not kept.
    c->Execute("CREATE TABLE CHECKLISTABETALUPPDRAG (x INTEGER)", nullptr, adExecuteNoRecords);
    EXPECT_THROW(createSchema(c), _com_error);
    ADOX::_CatalogPtr catalog;
    catalog.CreateInstance("ADOX.Catalog");
    catalog->PutActiveConnection(c);
    EXPECT_EQ(catalog->GetTables()->GetCount(), 1);
    c->Execute("DROP TABLE CHECKLISTABETALUPPDRAG", nullptr, adExecuteNoRecords);
    createSchema(c);
    EXPECT_EQ(catalog->GetTables()->GetCount(), static_cast<long>(clientTables().size()));
}

} // namespace
