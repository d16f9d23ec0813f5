// Rows added in bulk: the same values stored as the insert of one row stores them (texts with the
// characters a bulk format must escape, Swedish letters, empty texts apart from NULL, numbers in
// any locale), a refused row undoing the load with its transaction, and the load's statements.

#include "AdoTestSupport.h"

#include "platform/ado/AdoEngine.h"
#include "platform/ado/Transaction.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

using namespace adotest;

class InsertRows : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        for (const char* table : {"LOADED", "INSERTED"}) {
            const std::string create = std::string("CREATE TABLE ") + table +
                                       " (Id INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(60), "
                                       "Comments TEXT, Amount DOUBLE PRECISION, Count INTEGER)";
            db().run({create.c_str()});
        }
        c = db().open();
    }
    void TearDown() override {
        if (c) {
            c->Close();
            c = nullptr;
        }
        EngineTest::TearDown();
    }

    // Every value of the table's rows in their order, NULL told apart from any text.
    std::vector<std::string> rows(const char* table) {
        _RecordsetPtr rs;
        rs.CreateInstance("ADODB.Recordset");
        rs->Open(
            (std::string("SELECT Id, Name, Comments, Amount, Count FROM ") + table + " ORDER BY Id").c_str(),
            c, adOpenStatic, adLockReadOnly, adCmdText);
        std::vector<std::string> out;
        for (; !rs->GetEOF(); rs->MoveNext()) {
            for (long i = 0; i < 5; ++i) {
                const _variant_t v = rs->value(static_cast<std::size_t>(i));
                out.push_back(v.isNull()          ? std::string("NULL")
                              : v.vt() == VT_BSTR ? "'" + text(v).std() + "'"
                                                  : std::to_string(static_cast<double>(v)));
            }
        }
        rs->Close();
        return out;
    }

    static std::vector<RWCString> columns() { return {"Id", "Name", "Comments", "Amount", "Count"}; }

    _ConnectionPtr c;
};

// The values that a bulk format writes otherwise than they read, each in a row of its own.
std::vector<_variant_t> awkwardRows() {
    const RWCString texts[] = {
        "tab\there",
        "back\\slash\\",
        "new\nline",
        "carriage\rreturn\r\n",
        "quote ' and \"double\"",
        "\\N",
        "\\.",
        "Åsa Öberg-Ärlig, é ü ß"_cp,
        "",
        " leading and trailing ",
    };
    std::vector<_variant_t> values;
    long id = 0;
    for (const RWCString& t : texts) {
        values.insert(values.end(), {_variant_t(++id), _variant_t(t), _variant_t(t), _variant_t(id + 0.25),
                                     _variant_t(-id)});
    }
    // NULL beside empty texts; numbers with fractions and exponents; a text given for a number.
    values.insert(values.end(), {_variant_t(++id), _variant_t::null(), _variant_t(RWCString("")),
                                 _variant_t::null(), _variant_t::null()});
    values.insert(values.end(), {_variant_t(++id), _variant_t(RWCString("")), _variant_t::null(),
                                 _variant_t(-1234567.125), _variant_t(2147483647L)});
    values.insert(values.end(), {_variant_t(++id), _variant_t(RWCString("tal")), _variant_t(RWCString("1,5")),
                                 _variant_t(1.0e-7), _variant_t(RWCString("42"))});
    values.insert(values.end(), {_variant_t(++id), _variant_t(RWCString("stort")), _variant_t(RWCString("x")),
                                 _variant_t(6.02214076e23), _variant_t(0L)});
    return values;
}

// Run under the program's Swedish locale as well as under C: the texts of numbers must not follow
// the locale (a decimal comma would be another number, or none).
TEST_P(InsertRows, EveryValueIsStoredAsTheInsertOfOneRowStoresIt) {
    for (const char* locale : {"C", "sv_SE.UTF-8"}) {
        SCOPED_TRACE(locale);
        const std::string before = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, locale)) {
            continue; // the locale is not installed
        }
        c->Execute("DELETE FROM LOADED", nullptr, adExecuteNoRecords);
        c->Execute("DELETE FROM INSERTED", nullptr, adExecuteNoRecords);
        const std::vector<_variant_t> values = awkwardRows();
        {
            CAdoTransaction t(c);
            EXPECT_EQ(c->InsertRows("LOADED", columns(), values), static_cast<long>(values.size() / 5));
            t.commit();
        }
        for (std::size_t at = 0; at < values.size(); at += 5) {
            c->ExecuteWithValues(
                "INSERT INTO INSERTED (Id, Name, Comments, Amount, Count) VALUES (?, ?, ?, ?, ?)",
                std::vector<_variant_t>(values.begin() + static_cast<std::ptrdiff_t>(at),
                                        values.begin() + static_cast<std::ptrdiff_t>(at + 5)));
        }
        std::setlocale(LC_ALL, before.c_str());
        const std::vector<std::string> loaded = rows("LOADED");
        EXPECT_EQ(loaded, rows("INSERTED"));
        ASSERT_EQ(loaded.size(), values.size());
        // The texts whole, the empty one apart from NULL.
        EXPECT_EQ(loaded[1], "'tab\there'");
        EXPECT_EQ(loaded[6], "'back\\slash\\'");
        EXPECT_EQ(loaded[16], "'carriage\rreturn\r\n'");
        EXPECT_EQ(loaded[26], "'\\N'");
        EXPECT_EQ(loaded[36], "'" + RWCString("Åsa Öberg-Ärlig, é ü ß"_cp).std() + "'");
        EXPECT_EQ(loaded[41], "''");
        EXPECT_EQ(loaded[51], "NULL");
        EXPECT_EQ(loaded[52], "''");
        EXPECT_EQ(loaded[56], "''");
        EXPECT_EQ(loaded[57], "NULL");
        EXPECT_EQ(loaded[58], std::to_string(-1234567.125));
    }
}

// A row the database refuses, in the middle of many, leaves the table as it was once the
// transaction is undone, however far the load had come.
TEST_P(InsertRows, ARefusedRowUndoesEveryRowOfItsTransaction) {
    struct Case {
        const char* what;
        long id;         // the refused row's key (a key the table has: refused)
        _variant_t name; // NULL refused by the column
    };
    c->Execute("CREATE TABLE STRICT_NAMES (Id INTEGER NOT NULL PRIMARY KEY, Name VARCHAR(60) NOT NULL)",
               nullptr, adExecuteNoRecords);
    c->Execute("INSERT INTO STRICT_NAMES (Id, Name) VALUES (7, 'kvar')", nullptr, adExecuteNoRecords);
    for (const Case& k : {Case{"a key met twice", 7, _variant_t(RWCString("igen"))},
                          Case{"NULL for a column that refuses it", 100001, _variant_t::null()}}) {
        SCOPED_TRACE(k.what);
        std::vector<_variant_t> values;
        for (long id = 1000; id < 1600; ++id) {
            values.insert(values.end(), {_variant_t(id), _variant_t(RWCString("rad"))});
            if (id == 1300) {
                values.insert(values.end(), {_variant_t(k.id), k.name});
            }
        }
        const HRESULT hr = errorOf([&] {
            CAdoTransaction t(c);
            for (std::size_t at = 0; at < values.size(); at += 200) {
                const std::size_t end = std::min(values.size(), at + 200);
                c->InsertRows("STRICT_NAMES", {"Id", "Name"},
                              std::vector<_variant_t>(values.begin() + static_cast<std::ptrdiff_t>(at),
                                                      values.begin() + static_cast<std::ptrdiff_t>(end)));
            }
            t.commit();
        });
        EXPECT_NE(hr, S_OK);
        EXPECT_EQ(rowCount(c, "SELECT * FROM STRICT_NAMES"), 1);
        EXPECT_EQ(rowCount(c, "SELECT * FROM STRICT_NAMES WHERE Name = 'kvar'"), 1);
    }
}

// Undoing to a save point undoes a load begun after it, whatever the server refused of its rows,
// and keeps the rows loaded before it.
TEST_P(InsertRows, UndoingToASavePointUndoesItsLoadAndKeepsWhatCameBefore) {
    const auto row = [](long id) {
        return std::vector<_variant_t>{_variant_t(id), _variant_t(RWCString("rad")), _variant_t::null(),
                                       _variant_t(1.5), _variant_t(id)};
    };
    c->BeginTrans();
    c->InsertRows("LOADED", columns(), row(1));
    c->BeginTrans();
    std::vector<_variant_t> refused = row(2);
    const std::vector<_variant_t> again = row(1);
    refused.insert(refused.end(), again.begin(), again.end());
    errorOf([&] { c->InsertRows("LOADED", columns(), refused); });
    EXPECT_EQ(errorOf([&] { c->RollbackTrans(); }), S_OK);
    c->CommitTrans();
    EXPECT_EQ(rowCount(c, "SELECT * FROM LOADED"), 1);
    EXPECT_EQ(rowCount(c, "SELECT * FROM LOADED WHERE Id = 1"), 1);
}

// The server takes the rows of one table as one load, however many calls bring them; the load has
// ended, and its rows are there, when the next statement runs. Outside a transaction the rows are
// there after Close.
TEST_P(InsertRows, TheRowsOfATableAreOneLoadOnTheServer) {
    std::vector<_variant_t> values;
    for (long id = 1; id <= 600; ++id) {
        values.insert(values.end(), {_variant_t(id), _variant_t(RWCString("rad")), _variant_t(RWCString("")),
                                     _variant_t(0.5), _variant_t(id)});
    }
    {
        CAdoTransaction t(c);
        const std::size_t before = ado::statementsSent();
        for (std::size_t at = 0; at < values.size(); at += 1000) {
            const std::size_t end = std::min(values.size(), at + 1000);
            c->InsertRows("LOADED", columns(),
                          std::vector<_variant_t>(values.begin() + static_cast<std::ptrdiff_t>(at),
                                                  values.begin() + static_cast<std::ptrdiff_t>(end)));
        }
        EXPECT_EQ(rowCount(c, "SELECT * FROM LOADED"), 600);
        EXPECT_EQ(ado::statementsSent() - before, GetParam() == Kind::postgresql ? 2u : 601u);
        t.commit();
    }
    EXPECT_EQ(c->LoadsInBulk(), GetParam() == Kind::postgresql);

    c->InsertRows("INSERTED", columns(), std::vector<_variant_t>(values.begin(), values.begin() + 10));
    c->Close();
    c = db().open();
    EXPECT_EQ(rowCount(c, "SELECT * FROM INSERTED"), 2);
}

INSTANTIATE_TEST_SUITE_P(BothEngines, InsertRows, testing::ValuesIn(kBothEngines), engineName);

} // namespace
