/*
 * Runs the record set against both engines and demands the same behaviour from each: moving,
 * finding fields, converting values, editing, and keeping texts whole. Every test starts from the
 * fixture's three rows in BASINFO and opens its record sets through the fixture's open, on the
 * shared connection c. Edits go into a pending row with PutCollect or a field's PutValue and reach
 * the table at Update; the tests then confirm them with a query of their own through rowCount.
 * Errors are compared as HRESULTs that errorOf takes from the call. Counters of statements sent
 * and rows fetched show what a record set costs.
 */
#include "AdoTestSupport.h"

#include "platform/ado/Ado.h"
#include "platform/ado/AdoEngine.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace adotest;

// The rows are chosen for contrast: Anna with a fraction and 0, Bo with a whole number and 1, and
// a last row where everything but the key is NULL. Tests count on their order by PersonalNo.
class Recordset : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A skip inside the base SetUp returns from that function only, so it must be looked for
        // here before the database is used.
        if (IsSkipped()) {
            return;
        }
        db().run({"CREATE TABLE BASINFO (PersonalNo VARCHAR(20) PRIMARY KEY, Name VARCHAR(60), Belopp DOUBLE "
                  "PRECISION, Locked INTEGER)",
                  "INSERT INTO BASINFO VALUES ('5501011234', 'Anna', 1.5, 0)",
                  "INSERT INTO BASINFO VALUES ('5502021234', 'Bo', 2, 1)",
                  "INSERT INTO BASINFO VALUES ('5503031234', NULL, NULL, NULL)"});
        c = db().open();
    }
    // Opens with optimistic locking, so that the record sets can be edited where their source
    // allows it. The defaults are a server-side keyset over an SQL text.
    _RecordsetPtr open(const char* source, CursorTypeEnum cursor = adOpenKeyset, long options = adCmdText,
                       CursorLocationEnum location = adUseServer) {
        _RecordsetPtr rs;
        rs.CreateInstance("ADODB.Recordset");
        rs->PutCursorLocation(location);
        rs->Open(source, c, cursor, adLockOptimistic, options);
        return rs;
    }
    _ConnectionPtr c;
};

TEST_P(Recordset, EveryOpenFormKnowsItsRecordCountBeforeTheFirstRowAndMovesBothWays) {
    struct Form {
        const char* name;
        const char* source;
        CursorTypeEnum cursor;
        long options;
        CursorLocationEnum location;
    };
    // Three ways of running a query and one of naming a table; they must be indistinguishable to
    // the caller.
    const Form forms[] = {
        {"keyset", "SELECT * FROM BASINFO ORDER BY PersonalNo", adOpenKeyset, adCmdText, adUseServer},
        {"static", "SELECT * FROM BASINFO ORDER BY PersonalNo", adOpenStatic, adCmdText, adUseServer},
        {"client", "SELECT * FROM BASINFO ORDER BY PersonalNo", adOpenStatic, adCmdText, adUseClient},
        {"table", "BASINFO", adOpenKeyset, adCmdTable, adUseServer},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.name);
        _RecordsetPtr rs = open(f.source, f.cursor, f.options, f.location);
        EXPECT_EQ(rs->GetState(), adStateOpen);
        EXPECT_EQ(rs->GetRecordCount(), 3);
        EXPECT_FALSE(rs->GetEOF());
        EXPECT_FALSE(rs->GetBOF());
        EXPECT_TRUE(rs->Supports(adAddNew));
        EXPECT_TRUE(rs->Supports(adUpdate));
        EXPECT_TRUE(rs->Supports(adMovePrevious));
        int n = 0;
        for (rs->MoveFirst(); !rs->GetEOF(); rs->MoveNext()) {
            ++n;
        }
        EXPECT_EQ(n, 3);
        // The loop's last MoveNext stepped from row 3 to EOF, which is allowed; one step further
        // is an error, and so is reading a value there.
        EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), adoHresult(adErrNoCurrentRecord));
        EXPECT_EQ(errorOf([&] { rs->GetCollect("Name"); }), adoHresult(adErrNoCurrentRecord));
        // From row 3, two steps back reach row 1, which is not yet BOF. The third reaches BOF, and
        // the fourth is refused.
        rs->MoveLast();
        rs->MovePrevious();
        rs->MovePrevious();
        EXPECT_FALSE(rs->GetBOF());
        rs->MovePrevious();
        EXPECT_TRUE(rs->GetBOF());
        EXPECT_EQ(errorOf([&] { rs->MovePrevious(); }), adoHresult(adErrNoCurrentRecord));
        rs->Close();
        EXPECT_EQ(rs->GetState(), adStateClosed);
        EXPECT_EQ(errorOf([&] { rs->GetRecordCount(); }), adoHresult(adErrObjectClosed));
    }
}

TEST_P(Recordset, AnEmptyResultIsAtBothEnds) {
    _RecordsetPtr rs = open("SELECT * FROM BASINFO WHERE PersonalNo = 'ingen'");
    EXPECT_EQ(rs->GetRecordCount(), 0);
    EXPECT_TRUE(rs->GetEOF());
    EXPECT_TRUE(rs->GetBOF());
    // MoveFirst is tolerated on an empty result, while MoveNext is an error, so a loop may begin
    // with MoveFirst without asking first.
    EXPECT_NO_THROW(rs->MoveFirst());
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), adoHresult(adErrNoCurrentRecord));
    // The columns are known even when no row came.
    EXPECT_EQ(rs->GetFields()->GetCount(), 4);
}

TEST_P(Recordset, FieldsAreFoundByNameWithoutCaseByTableAndColumnAndByPosition) {
    _RecordsetPtr rs = open("SELECT * FROM BASINFO WHERE PersonalNo = '5501011234'");
    FieldsPtr fields = rs->GetFields();
    EXPECT_EQ(fields->GetCount(), 4);
    EXPECT_EQ(text(fields->GetItem("name")->GetValue()), "Anna");
    EXPECT_EQ(text(fields->GetItem("NAME")->GetValue()), "Anna");
    // The table's name may stand before the column's, also without regard to case.
    EXPECT_EQ(text(fields->GetItem("BASINFO.Name")->GetValue()), "Anna");
    EXPECT_EQ(text(rs->GetCollect("basinfo.name")), "Anna");
    EXPECT_EQ(text(fields->GetItem(1L)->GetValue()), "Anna");
    EXPECT_EQ(static_cast<double>(rs->GetCollect("Belopp")), 1.5);
    EXPECT_EQ(static_cast<long>(rs->GetCollect("Locked")), 0);
    EXPECT_TRUE(comProgIdEquals(fields->GetItem(0L)->GetName().view(), "PersonalNo"));
    EXPECT_EQ(fields->GetItem("Belopp")->GetType(), adDouble);
    EXPECT_EQ(fields->GetItem("Name")->GetType(), adVarWChar);
    EXPECT_EQ(fields->GetItem("Name")->GetDefinedSize(), 60);
    EXPECT_EQ(errorOf([&] { fields->GetItem("Saknas"); }), adoHresult(adErrItemNotFound));
    // Positions run from 0 to 3 for the four columns, so 4 is the first one outside.
    EXPECT_EQ(errorOf([&] { fields->GetItem(4L); }), adoHresult(adErrItemNotFound));

    _RecordsetPtr join = open("SELECT a.PersonalNo, b.Name FROM BASINFO a, BASINFO b WHERE a.PersonalNo = "
                              "b.PersonalNo AND a.PersonalNo = '5502021234'");
    // The query calls the table b, yet the column is found under the table's real name.
    EXPECT_EQ(text(join->GetCollect("BASINFO.Name")), "Bo");
    EXPECT_FALSE(join->Supports(adUpdate));
    // A result of two joined tables cannot be written back, and the refusal comes when the value
    // is put, not at Update.
    EXPECT_EQ(errorOf([&] { join->PutCollect("Name", _variant_t("x")); }),
              adoHresult(adErrFeatureNotAvailable));
}

TEST_P(Recordset, NullReadAsTextNumberOrBoolRaisesTheComError) {
    _RecordsetPtr rs = open("SELECT * FROM BASINFO WHERE PersonalNo = '5503031234'");
    for (const char* column : {"Name", "Belopp", "Locked"}) {
        SCOPED_TRACE(column);
        // Fetching the NULL is no error; converting it is. The type of the column makes no
        // difference.
        _variant_t v = rs->GetCollect(column);
        EXPECT_TRUE(v.isNull());
        EXPECT_EQ(errorOf([&] { (void)static_cast<_bstr_t>(v); }), DISP_E_TYPEMISMATCH);
        EXPECT_EQ(errorOf([&] { (void)static_cast<double>(v); }), DISP_E_TYPEMISMATCH);
        EXPECT_EQ(errorOf([&] { (void)static_cast<bool>(v); }), DISP_E_TYPEMISMATCH);
    }
}

// A window program runs with the environment's locale (Qt sets it); a Swedish one writes decimal
// commas, and a number still reads as the number it is.
TEST_P(Recordset, NumbersReadTheSameInALocaleWithADecimalComma) {
    // Copied into a string, because the next setlocale may overwrite what the returned pointer
    // points at.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "sv_SE.UTF-8")) {
        GTEST_SKIP() << "no Swedish locale";
    }
    _RecordsetPtr rs = open("SELECT Belopp FROM BASINFO WHERE PersonalNo = '5501011234'");
    const double amount = static_cast<double>(rs->GetCollect("Belopp"));
    // The locale belongs to the whole process, so it is put back before the result is judged and
    // later tests do not inherit it.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(amount, 1.5);
}

// The texts a list takes straight from the record set are those its values read: Swedish letters,
// the code page's own signs and the empty text alike; NULL, numbers and a row being edited are
// left to the value.
TEST_P(Recordset, AStoredTextIsHandedOverAsItsValueReads) {
    const RWCString swedish = "Åsa Öberg-Ärlig – Malmö, 25 € “A”"_cp;
    _RecordsetPtr add = open("BASINFO", adOpenKeyset, adCmdTable);
    // An empty name beside the fixture's NULL name lets the loop below see that the two are told
    // apart.
    for (const auto& [key, name] : {std::pair{"6601011234", swedish}, std::pair{"6602021234", RWCString()}}) {
        add->AddNew();
        add->PutCollect("PersonalNo", _variant_t(key));
        add->PutCollect("Name", _variant_t(name));
        add->Update();
    }
    add->Close();
    _RecordsetPtr rs = open("SELECT PersonalNo, Name, Belopp, Locked FROM BASINFO ORDER BY PersonalNo");
    std::vector<RWCString> names;
    for (; !rs->GetEOF(); rs->MoveNext()) {
        for (std::size_t column = 0; column < 4; ++column) {
            SCOPED_TRACE(column);
            std::string_view stored;
            const bool isText = rs->storedText(column, stored);
            const _variant_t value = rs->value(column);
            // Holds in both directions: a text must be handed over, and NULL or a number must not
            // be.
            ASSERT_EQ(isText, value.vt() == VT_BSTR);
            if (isText) {
                EXPECT_EQ(RWCString(stored), RWCString(static_cast<_bstr_t>(value)));
                if (column == 1) {
                    // Copied at once, since a string_view owns nothing and the record set moves
                    // on.
                    names.emplace_back(stored);
                }
            }
        }
    }
    // Five rows give four names: the row 5503031234 has NULL and is passed by, while the empty
    // text comes last.
    EXPECT_EQ(names, (std::vector<RWCString>{"Anna", "Bo", swedish, RWCString()}));

    rs = open("SELECT * FROM BASINFO WHERE PersonalNo = '5501011234'");
    rs->PutCollect("Name", _variant_t("Bosse"));
    std::string_view stored;
    EXPECT_FALSE(rs->storedText(1, stored)) << "the edited row's value is the edit's";
    EXPECT_EQ(text(rs->GetCollect("Name")), "Bosse");
    rs->CancelUpdate();
}

// A text that cannot be read as the engine holds it (a NUL ends the text the program reads, a
// character the code page lacks reads as "?") is told apart from one that can, the code page's
// own signs among them; NULL and numbers are no text.
TEST_P(Recordset, ATextThatCannotArriveAsTheEngineHoldsItIsTold) {
    const bool server = GetParam() == Kind::postgresql;
    struct Case {
        const char* sqlite;
        const char* postgres; // null: the server's connection, in the code page, cannot send it
        bool changed;
    };
    // SQLite's char() builds texts from character numbers, which gives characters the code page
    // cannot write and a NUL in the middle. The second case shows that a code which stands for no
    // printed sign still arrives unchanged.
    const Case cases[] = {
        {"'Åsa Öberg-Ärlig, 25 € “A”'", "'Åsa Öberg-Ärlig, 25 € “A”'", false},
        {"char(129) || 'a'", nullptr, false},
        {"''", "''", false},
        {"NULL", "NULL", false},
        {"12", "12", false},
        {"char(28450, 23383)", nullptr, true},
        {"'Zoë ' || char(1488)", nullptr, true},
        {"'Ny' || char(0) || 'Namn'", nullptr, true},
    };
    for (const Case& t : cases) {
        const char* expression = server ? t.postgres : t.sqlite;
        if (!expression) {
            continue;
        }
        SCOPED_TRACE(expression);
        _RecordsetPtr rs = open(utf8ToCp1252(std::string("SELECT ") + expression + ", 'b'").data());
        EXPECT_EQ(rs->textArrivesChanged(0), t.changed);
        // The constant 'b' in the same row shows that the answer concerns one column, not the row.
        EXPECT_FALSE(rs->textArrivesChanged(1));
    }
}

TEST_P(Recordset, AddsChangesAndDeletesTheCurrentRow) {
    _RecordsetPtr rs = open("BASINFO", adOpenKeyset, adCmdTable);
    rs->AddNew();
    rs->PutCollect("PersonalNo", _variant_t("6601011234"));
    rs->PutCollect("Name", _variant_t("Åsa O'Hara"_cp));
    rs->PutCollect("Belopp", _variant_t("12.25")); // converted for the column
    // The pending value is read back before Update has stored it.
    EXPECT_EQ(text(rs->GetCollect("Name")), "Åsa O'Hara"_cp);
    rs->Update();
    rs->Close();
    // The row is looked up by query after Close, so the answer comes from the table and not from
    // the record set. 12.25 is exact in binary, which makes the comparison with = reliable.
    EXPECT_EQ(rowCount(c, "SELECT * FROM BASINFO WHERE Name = 'Åsa O''Hara' AND Belopp = 12.25"_cp), 1);

    rs = open("SELECT * FROM BASINFO WHERE PersonalNo = '5502021234'");
    // Values put through Field objects join the same pending row; one Update stores both.
    rs->GetFields()->GetItem("Locked")->PutValue(_variant_t(7));
    rs->GetFields()->GetItem("Name")->PutValue(_variant_t("Bosse"));
    rs->Update();
    EXPECT_EQ(text(rs->GetCollect("Name")), "Bosse");
    rs->Close();
    EXPECT_EQ(rowCount(c, "SELECT * FROM BASINFO WHERE Name = 'Bosse' AND Locked = 7"), 1);

    rs = open("SELECT * FROM BASINFO ORDER BY PersonalNo");
    rs->MoveNext();
    rs->Delete();
    // There are four rows by now, one having been added above. The count drops to 3 at once, but
    // the position stays on the deleted row until the next move.
    EXPECT_EQ(rs->GetRecordCount(), 3);
    rs->MoveNext(); // to the row after the deleted one
    EXPECT_EQ(text(rs->GetCollect("PersonalNo")), "5503031234");
    rs->Close();
    EXPECT_EQ(rowCount(c, "SELECT * FROM BASINFO"), 3);
    EXPECT_EQ(rowCount(c, "SELECT * FROM BASINFO WHERE PersonalNo = '5502021234'"), 0);

    // A change not stored when the record set closes is dropped.
    rs = open("SELECT * FROM BASINFO WHERE PersonalNo = '5501011234'");
    rs->PutCollect("Name", _variant_t("Aldrig"));
    rs->Close();
    EXPECT_EQ(rowCount(c, "SELECT * FROM BASINFO WHERE Name = 'Aldrig'"), 0);
}

TEST_P(Recordset, ATableWithoutKeyFindsItsRowByTheValuesRead) {
    // Without a key the row can be found only by its old values, and here two rows have the same
    // ones. 0.1 has no exact binary form, so it must also survive the way to the program and back
    // to match.
    db().run({"CREATE TABLE STATUS (Paminnelse VARCHAR(50), Intervall DOUBLE PRECISION)",
              "INSERT INTO STATUS VALUES ('a', 0.1), ('a', 0.1), ('b', NULL)"});
    _RecordsetPtr rs = open("SELECT * FROM STATUS WHERE Paminnelse = 'a'");
    rs->PutCollect("Intervall", _variant_t(0.3));
    rs->Update();
    rs->Close();
    // One of the two equal rows changed, not both.
    EXPECT_EQ(rowCount(c, "SELECT * FROM STATUS WHERE Intervall = 0.3"), 1);
    // This row holds a NULL, which = does not match in SQL; the search for the row has to allow
    // for that.
    rs = open("SELECT * FROM STATUS WHERE Paminnelse = 'b'");
    rs->PutCollect("Paminnelse", _variant_t("c"));
    rs->Update();
    // Delete must look for the row as Update left it, with 'c'; the value first read, 'b', is no
    // longer in the table.
    rs->Delete();
    rs->Close();
    EXPECT_EQ(rowCount(c, "SELECT * FROM STATUS"), 2);
}

TEST_P(Recordset, ARowChangedMeanwhileByAnotherConnectionIsNotOverwritten) {
    _RecordsetPtr rs = open("SELECT * FROM BASINFO WHERE PersonalNo = '5501011234'");
    _ConnectionPtr other = db().open();
    // The row disappears after it was read and before it is changed. Update then finds nothing to
    // change and must say so instead of passing in silence.
    other->Execute("DELETE FROM BASINFO WHERE PersonalNo = '5501011234'", nullptr, adExecuteNoRecords);
    rs->PutCollect("Name", _variant_t("Annika"));
    EXPECT_EQ(errorOf([&] { rs->Update(); }), DB_E_ROWCHANGED);
}

TEST_P(Recordset, ValuesMustFitTheirColumn) {
    _RecordsetPtr rs = open("SELECT * FROM BASINFO WHERE PersonalNo = '5501011234'");
    // 21 characters for a column of 20: the length is checked when the value is put, before
    // anything is sent.
    EXPECT_EQ(errorOf([&] { rs->PutCollect("PersonalNo", _variant_t(RWCString('9', 21))); }),
              DB_E_DATAOVERFLOW);
    // Exactly 20 fit. This leaves a pending change of the key, which CancelUpdate drops at the
    // end.
    EXPECT_NO_THROW(rs->PutCollect("PersonalNo", _variant_t(RWCString('9', 20))));
    EXPECT_EQ(errorOf([&] { rs->PutCollect("Belopp", _variant_t("mycket")); }), DISP_E_TYPEMISMATCH);
    rs->CancelUpdate();
}

TEST_P(Recordset, OpeningATableOnlyToAddARowDoesNotFetchIt) {
    std::size_t before = ado::rowsFetched();
    _RecordsetPtr rs = open("BASINFO", adOpenKeyset, adCmdTable);
    rs->AddNew();
    rs->PutCollect("PersonalNo", _variant_t("7701011234"));
    rs->Update();
    rs->Close();
    // Compared before rowCount, which runs a query of its own. Opening a whole table for one
    // AddNew must not cost the reading of its rows.
    EXPECT_EQ(ado::rowsFetched(), before);
    EXPECT_EQ(rowCount(c, "SELECT * FROM BASINFO"), 4);
}

TEST_P(Recordset, EveryStatementGivenToTheEngineIsCounted) {
    std::size_t before = ado::statementsSent();
    c->Execute("UPDATE BASINFO SET Name = 'X' WHERE PersonalNo = '5501011234'", nullptr, adCmdText);
    _RecordsetPtr rs = open("SELECT * FROM BASINFO", adOpenStatic);
    rs->Close();
    // One UPDATE and one SELECT; closing the record set sends nothing that counts.
    EXPECT_EQ(ado::statementsSent() - before, 2u);
}

TEST_P(Recordset, AStatementWithoutRowsRunsAndLeavesTheRecordSetClosed) {
    _RecordsetPtr rs = open("DELETE FROM BASINFO WHERE PersonalNo = '5501011234'", adOpenStatic);
    // The statement has been run, but with no result there is nothing to move in, so the state is
    // closed although Open succeeded.
    EXPECT_EQ(rs->GetState(), adStateClosed);
    EXPECT_EQ(rowCount(c, "SELECT * FROM BASINFO"), 2);
}

TEST_P(Recordset, ABoundCommandOpensARecordSet) {
    _CommandPtr cmd;
    cmd.CreateInstance("ADODB.Command");
    cmd->PutRefActiveConnection(c);
    cmd->PutCommandText("SELECT * FROM BASINFO WHERE Name = ? OR Belopp = ?");
    cmd->GetParameters()->Append(
        cmd->CreateParameter("namn", adVarChar, adParamInput, 60, _variant_t("Anna")));
    // Values meet the question marks in the order they are appended: "Anna" for Name, 2.0 for
    // Belopp. The first matches Anna's row and the second Bo's, hence two rows.
    cmd->GetParameters()->Append(_variant_t(2.0));
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    rs->Open(cmd, adOpenStatic, adLockOptimistic, adCmdText);
    EXPECT_EQ(rs->GetRecordCount(), 2);
    // The query has no ORDER BY, so either row may be the current one; the check below asks only
    // that exactly one row was changed.
    rs->PutCollect("Name", _variant_t("Ny"));
    rs->Update();
    EXPECT_EQ(rowCount(c, "SELECT * FROM BASINFO WHERE Name = 'Ny'"), 1);
}

TEST_P(Recordset, ClosingTheConnectionClosesItsRecordSets) {
    _RecordsetPtr rs = open("SELECT * FROM BASINFO");
    c->Close();
    // The record set is closed along with its connection, so later calls get an orderly error
    // instead of reaching for a connection that is gone.
    EXPECT_EQ(rs->GetState(), adStateClosed);
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), adoHresult(adErrObjectClosed));
    _RecordsetPtr again;
    again.CreateInstance("ADODB.Recordset");
    EXPECT_EQ(
        errorOf([&] { again->Open("SELECT * FROM BASINFO", c, adOpenKeyset, adLockOptimistic, adCmdText); }),
        adoHresult(adErrInvalidConnection));
}

// The lengths around the sizes the layer reads and stores texts in, and letters on both sides of
// ASCII runs.
TEST_P(Recordset, TextsOfEveryLengthReadBackWholeAndOutliveTheirRecordSet) {
    c->Execute("CREATE TABLE TEXTS (Nr INTEGER, Short VARCHAR(300), Open VARCHAR, Number NUMERIC)", nullptr,
               adExecuteNoRecords);
    std::vector<RWCString> texts;
    for (std::size_t n : {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 254, 255, 256, 257, 300}) {
        texts.push_back(RWCString('x', n));
    }
    for (const char* t : {"\xE5",
                          "Åsa "_cp
                          "Öberg-12345-3"_cp,
                          "abcdefghö"_cp, "\x80 100 \x96", "éüåäöÅÄÖx"_cp}) {
        texts.push_back(t);
    }
    // 300 letters outside ASCII fill Short to its declared width, though they take 600 bytes in
    // UTF-8: the limit must be counted in characters.
    texts.push_back(RWCString('\xE4', 300));
    // Long ones only in the open column.
    const std::vector<RWCString> longTexts = {RWCString('y', 1000), RWCString('\xD6', 5000) + "z",
                                              RWCString('w', 100000)};
    // 60 digits and a fraction, far more than a double can hold. Reading it back gives the nearest
    // double, about 1.2345678901234568e59.
    const RWCString digits = "123456789012345678901234567890123456789012345678901234567890.5";
    std::vector<_variant_t> values;
    for (std::size_t i = 0; i < texts.size() + longTexts.size(); ++i) {
        _CommandPtr cmd;
        cmd.CreateInstance("ADODB.Command");
        cmd->PutRefActiveConnection(c);
        cmd->PutCommandText("INSERT INTO TEXTS VALUES (?, ?, ?, ?)");
        // The index is stored as Nr, and the reading is ordered by it, so row i can be compared
        // with text i.
        cmd->GetParameters()->Append(_variant_t(static_cast<long>(i)));
        const RWCString& t = i < texts.size() ? texts[i] : longTexts[i - texts.size()];
        // The long texts exceed the 300 characters of Short, so that column gets NULL for them.
        cmd->GetParameters()->Append(i < texts.size() ? _variant_t(t) : _variant_t::null());
        cmd->GetParameters()->Append(_variant_t(t));
        cmd->GetParameters()->Append(
            cmd->CreateParameter("", adNumeric, adParamInput, 0, _variant_t(digits)));
        cmd->Execute(nullptr, nullptr, adExecuteNoRecords);
    }
    _RecordsetPtr rs = open("SELECT Nr, Short, Open, Number FROM TEXTS ORDER BY Nr", adOpenStatic);
    ASSERT_EQ(rs->GetRecordCount(), static_cast<long>(texts.size() + longTexts.size()));
    for (std::size_t i = 0; !rs->GetEOF(); rs->MoveNext(), ++i) {
        SCOPED_TRACE(i);
        const RWCString& t = i < texts.size() ? texts[i] : longTexts[i - texts.size()];
        if (i < texts.size()) {
            EXPECT_EQ(text(rs->GetCollect("Short")), t);
        } else {
            EXPECT_TRUE(rs->GetCollect("Short").isNull());
        }
        // Kept beyond the row, to be read again after both the record set and the connection are
        // closed.
        values.push_back(rs->GetCollect("Open"));
        EXPECT_EQ(text(values.back()), t);
        EXPECT_DOUBLE_EQ(static_cast<double>(rs->GetCollect("Number")), 1.2345678901234568e59);
    }
    rs->Close();
    c->Close();
    // What was read stays, whole and ending in NUL, after its record set and connection are gone.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const _bstr_t v = static_cast<_bstr_t>(values[i]);
        const RWCString& t = i < texts.size() ? texts[i] : longTexts[i - texts.size()];
        EXPECT_EQ(RWCString(v), t);
        EXPECT_EQ(v.data()[v.length()], '\0');
    }
}

TEST_P(Recordset, AResultReadAgainLeavesTheValuesKeptFromTheFirstReadingAlone) {
    // Some megabytes of rows, so that the memory of the first reading is there for the second.
    c->Execute("CREATE TABLE MANY (Nr INTEGER, Name VARCHAR(80))", nullptr, adExecuteNoRecords);
    // The recursive query counts from 1 to 50000 inside the engine, so one statement makes every
    // row.
    c->Execute(
        "WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < 50000) INSERT INTO MANY "
        "SELECT g, 'Åsa "_cp
        "Öberg ' || CAST(g AS VARCHAR(10)) || ' och några ord till för "_cp
        "längden' FROM s"_cp,
        nullptr, adExecuteNoRecords);
    // Builds in the program the text that the SQL above made; for 1000 it is "Åsa Öberg 1000 och
    // några ord till för längden".
    auto expected = [](long nr) {
        return RWCString("Åsa "_cp
                         "Öberg "_cp) +
               std::to_string(nr) + " och några ord till för längden"_cp;
    };
    // The readings go in turn up and down, so that memory used again holds other texts.
    std::vector<_variant_t> kept;
    for (int reading = 0; reading < 2; ++reading) {
        SCOPED_TRACE(reading);
        const bool up = reading % 2 == 0;
        _RecordsetPtr rs =
            open(up ? "SELECT Nr, Name FROM MANY ORDER BY Nr" : "SELECT Nr, Name FROM MANY ORDER BY Nr DESC",
                 adOpenStatic);
        ASSERT_EQ(rs->GetRecordCount(), 50000);
        long n = 0;
        for (; !rs->GetEOF(); rs->MoveNext()) {
            ++n;
            const long nr = static_cast<long>(rs->GetCollect(0L));
            const _variant_t name = rs->GetCollect(1L);
            // Row n has number n on the way up and 50001 - n on the way down, so the first row of
            // the second reading is 50000.
            if (nr != (up ? n : 50001 - n) || text(name) != expected(nr)) {
                ADD_FAILURE() << "row " << n << " reads " << nr << " " << text(name);
                // One wrong row is enough: without the break a fault could be reported 50000
                // times.
                break;
            }
            // Only the first reading keeps values: numbers 1000, 2000 and so on up to 50000, which
            // makes 50.
            if (reading == 0 && nr % 1000 == 0) {
                kept.push_back(name);
            }
        }
        EXPECT_EQ(n, 50000);
        rs->Close();
        ASSERT_EQ(kept.size(), 50u);
        for (std::size_t i = 0; i < kept.size(); ++i) {
            // kept[0] belongs to row 1000, hence i + 1. The second time round this shows that the
            // later reading has not written over the texts kept from the first.
            EXPECT_EQ(text(kept[i]), expected(static_cast<long>(i + 1) * 1000));
        }
    }
}

// Without this the TEST_P tests above would have no engine to run on.
KELMO_ON_BOTH_ENGINES(Recordset);

} // namespace
