// Storing clients and their program rows in both forms, on both engines: what one form stores the
// other stores too, and a write that failed is never reported as done.

#include "ClientsTestSupport.h"

#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;
using namespace clientstest;

using ClientsWrite = DbTest;

namespace {

// The names of the columns in which two records differ; empty when they agree in every value.
template <class R> std::string differences(const R& a, const R& b) {
    // The column table of the record class drives the comparison, so a column added there is
    // compared without a change here. Tests expect an empty text, and a failure then prints the
    // names of the columns at fault.
    std::string out;
    for (std::size_t i = 0; i < R::columnCount(); ++i) {
        // The status counts beside the value: a column that came back NULL where a value was
        // written is a difference even if the values pass for equal.
        if (!sameValue(a, b, i) || a.statusAt(i) != b.statusAt(i)) {
            out += std::string(out.empty() ? "" : " ") + R::columns().columns[i].name;
        }
    }
    return out;
}

// What one writer left in the database. The rows stand in the order of kProgramKeys, so rows[i]
// belongs to kProgramKeys[i]; the comparisons by index rely on that.
struct Stored {
    CBasinfoRec client;
    std::vector<CAppDataRec> rows;
};

Stored readBack(CDataBase& db, const RWCString& key) {
    Stored s{db.getRecord(key), {}};
    for (const char* program : kProgramKeys) {
        // One entry is pushed for each program key, whether or not a row was found, which keeps
        // the indexes in step with kProgramKeys.
        s.rows.push_back(db.getAppDataRec(key, program));
    }
    return s;
}

// Makes the database refuse to store `text` in `column` of `table` again: another row holds it,
// and the column becomes unique.
void refuse(Environment& env, const char* table, const char* column, const RWCString& text) {
    // For BASINFO the text goes in as the name of the blocking client, so `column` has to be Name
    // there; any other column would get a unique index without a row that holds the text.
    if (RWCString(table) == "BASINFO") {
        env.addClient(validKey(99), text);
    } else {
        // The text is put between the quotes as it is, so it must not hold an apostrophe. Key 99
        // keeps the blocking row apart from the rows a test writes under its own key.
        env.run({RWCString("INSERT INTO APPDATA (PersonalNo, ProgramName, ") + column + ") VALUES ('" +
                 validKey(99) + "', 'tavk', '" + text + "')"});
    }
    // The index comes after the blocking row and covers the rows already there, so their values in
    // the column must differ by now or the index itself fails. Its name is built from the table,
    // as in refuse_BASINFO, which allows one refusal for each table.
    env.run({RWCString("CREATE UNIQUE INDEX refuse_") + table + " ON " + table + " (" + column + ")"});
}

} // namespace

TEST_P(ClientsWrite, AClientAndARowOfEveryProgramAreStoredAndChangedAlikeByBothForms) {
    // The key carries its dash through both forms. For n = 1 the digits are 550000001, their
    // weighted sum is 1 + 5 + 2 = 8, the check digit is 2, and the key reads 550000-0012.
    const RWCString key = validKey(1, true);
    std::vector<Stored> results;
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        // Both writers have to start from empty tables: rows left by the first would turn the
        // second one's adding into rewriting and hide a fault in its adding branch.
        env().run({"DELETE FROM APPDATA", "DELETE FROM BASINFO"});
        CDataBase db("2013");
        // Opened here as in the other test that reads program rows back with getAppDataRec; the
        // tests here that only write, or read with getRecord, do without it.
        ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));

        // Texts of full length show any cutting on the way in or out. The second round uses
        // shorter ones, so a remainder of the old text would show as well.
        const CBasinfoRec first = client(key, 'a', true);
        ASSERT_TRUE(w.client(db, first));
        std::vector<CAppDataRec> rows;
        for (const char* program : kProgramKeys) {
            rows.push_back(programRow(key, program, 'b', true));
            ASSERT_TRUE(w.program(db, rows.back())) << program;
        }
        Stored stored = readBack(db, key);
        EXPECT_EQ(differences(stored.client, first), "");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(differences(stored.rows[i], rows[i]), "") << kProgramKeys[i];
        }

        // Every column changed, the unnamed numbers included; the same call now rewrites.
        const CBasinfoRec second = client(key, 'c');
        // For the bound form this call takes the other branch: personNoExist now finds the key,
        // and boundClient goes to updateBasInfoInDB instead of addNewBasInfoToDB.
        ASSERT_TRUE(w.client(db, second));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Each program gets a seed of its own, from 'd' for fjalor to 'l' for tumlar, so a
            // rewrite that lands on another program's row is noticed.
            rows[i] = programRow(key, kProgramKeys[i], static_cast<char>('d' + i));
            ASSERT_TRUE(w.program(db, rows[i])) << kProgramKeys[i];
        }
        stored = readBack(db, key);
        EXPECT_EQ(differences(stored.client, second), "");
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(differences(stored.rows[i], rows[i]), "") << kProgramKeys[i];
        }
        EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 1);
        // One row for each of the nine program keys. Had the second round added instead of
        // rewritten, there would be 18 here and two clients above.
        EXPECT_EQ(env().count("SELECT * FROM APPDATA"), 9);
        results.push_back(stored);
    }
    // Entry 0 is the bound form and entry 1 the server form, as in kWriters. Both exist at this
    // point, because a failed ASSERT in the loop leaves the test at once.
    EXPECT_EQ(differences(results[0].client, results[1].client), "");
    for (std::size_t i = 0; i < std::size(kProgramKeys); ++i) {
        EXPECT_EQ(differences(results[0].rows[i], results[1].rows[i]), "") << kProgramKeys[i];
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ClientsWrite, NumbersAndTextsComeBackAsTheyWereWritten) {
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        // The two writers use the same key, so the first one's client has to go before the second
        // can add its own.
        env().run({"DELETE FROM BASINFO"});
        CDataBase db("2013");
        CBasinfoRec r = client(validKey(2), 'a');
        // Values that a detour through a shorter number or a rounded text would spoil: a third has
        // no finite binary or decimal form, and 1e15 + 0.5 needs 17 decimal digits, so 15 digits
        // would lose the half.
        const double numbers[] = {0.0, 2.0, 2.5, 1.0 / 3.0, -1.5, 1e15 + 0.5};
        for (std::size_t i = 0; i < std::size(numbers); ++i) {
            // Numbers are set by position, from ExtraNum1 through the five columns after it. These
            // six must stay neighbours in the column table and all be number columns.
            r.setNumberAt(CBasinfoRec::ExtraNum1.index + i, numbers[i]);
        }
        r.setInteger(CBasinfoRec::Locked, -7);
        // The apostrophe would end an SQL literal if it were not escaped, the Å lies outside
        // ASCII, and the two blanks at the end must not be trimmed.
        r.setText(CBasinfoRec::Name, "O'Neil Åsa  "_cp);
        // An empty text must return as an empty text and not as NULL; differences compares the
        // status for this.
        r.setText(CBasinfoRec::City, "");
        ASSERT_TRUE(w.client(db, r));
        EXPECT_EQ(differences(db.getRecord(validKey(2)), r), "");
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ClientsWrite, ANullReadStaysNullWhenTheRecordIsWrittenBack) {
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        // The rows are put in by plain SQL, so the NULLs are in the tables before any code under
        // test has touched them.
        env().run({"DELETE FROM APPDATA", "DELETE FROM BASINFO",
                   RWCString("INSERT INTO BASINFO (PersonalNo, Name, City, ExtraNum3) VALUES ('") +
                       validKey(3) + "', 'Bo', NULL, NULL)",
                   RWCString("INSERT INTO APPDATA (PersonalNo, ProgramName, Kommun) VALUES ('") +
                       validKey(3) + "', 'sendk', NULL)"});
        CDataBase db("2013");
        ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
        CBasinfoRec r = db.getRecord(validKey(3));
        EXPECT_EQ(r.statusAt(CBasinfoRec::City.index), adFldNull);
        // One column is changed and the whole record written. City and ExtraNum3 go back with the
        // status they were read with, which is what keeps them from turning into an empty text and
        // a zero.
        r.setText(CBasinfoRec::Name, "Bodil");
        ASSERT_TRUE(w.client(db, r));
        CAppDataRec a = db.getAppDataRec(validKey(3), "sendk");
        EXPECT_EQ(a.statusAt(CAppDataRec::Kommun.index), adFldNull);
        a.setText(CAppDataRec::Comments, "ny");
        ASSERT_TRUE(w.program(db, a));
        const RWCString where = RWCString(" WHERE PersonalNo = '") + validKey(3) + "'";
        EXPECT_EQ(env().value("SELECT Name FROM BASINFO" + where), "Bodil");
        // The helper gives a NULL as the word NULL, so this check tells it apart from an empty
        // text.
        EXPECT_EQ(env().value("SELECT City FROM BASINFO" + where), "NULL");
        EXPECT_EQ(env().value("SELECT ExtraNum3 FROM BASINFO" + where), "NULL");
        EXPECT_EQ(env().value("SELECT Comments FROM APPDATA" + where), "ny");
        EXPECT_EQ(env().value("SELECT Kommun FROM APPDATA" + where), "NULL");
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ClientsWrite, BothFormsTakeAndRefuseTheSameKeys) {
    const struct {
        // `stored` says whether a client row is put in before the writes; `client` and `program`
        // are the results expected from the two writes.
        RWCString key;
        bool stored;
        bool client;
        bool program;
    } cases[] = {
        {"", false, false, false},              // no key: nothing is written
        {invalidKey(4), false, false, true},    // a new client needs a valid key; a program row does not
        {invalidKey(5), true, true, true},      // a stored client is rewritten whatever its key
        {"195501011234", false, false, true},   // the century written out is no valid key
        {validKey(6, true), false, true, true}, // stored with its dash
        {validKey(7), true, true, true},
    };
    for (const Writer& w : kWriters) {
        env().run({"DELETE FROM APPDATA", "DELETE FROM BASINFO"});
        CDataBase db("2013");
        // The cases share the tables without clearing between them. That works because their keys
        // differ and each check selects by its own key.
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(w.name) + " " + c.key.std());
            if (c.stored) {
                env().addClient(c.key, "gammal");
            }
            EXPECT_EQ(w.client(db, client(c.key, 'a')), c.client);
            // A program row does not depend on its client. For invalidKey(4), which is 5500000047
            // where 6 would be the right check digit, the client is refused and the program row is
            // stored all the same.
            EXPECT_EQ(w.program(db, programRow(c.key, "fjalor", 'b')), c.program);
            const RWCString where = "WHERE PersonalNo = '" + c.key + "'";
            EXPECT_EQ(env().count("SELECT * FROM BASINFO " + where), c.client || c.stored ? 1 : 0);
            // The name tells who wrote the row: the filled name if the write went through, the
            // word (no row) if the client was refused and nothing had been stored.
            EXPECT_EQ(env().value("SELECT Name FROM BASINFO " + where),
                      c.client ? client(c.key, 'a').text(CBasinfoRec::Name)
                               : RWCString(c.stored ? "gammal" : "(no row)"));
            EXPECT_EQ(env().count("SELECT * FROM APPDATA " + where), c.program ? 1 : 0);
        }
    }
    // A refused key is reported by the return value alone; a box is kept for errors of the
    // database.
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ClientsWrite, TheAddingAndRewritingFormsKeepToTheirOwnRows) {
    CDataBase db("2013");
    const RWCString key = validKey(8);
    // Only a stored client is rewritten, and only a new one added: the table's key refuses the
    // second, and the box says so.
    EXPECT_FALSE(db.updateBasInfoInDB(client(key, 'a')));
    // The refused rewrite must not have slipped in a row. It shows no box either, since the single
    // box counted below belongs to the second adding.
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 0);
    EXPECT_TRUE(db.addNewBasInfoToDB(client(key, 'a')));
    EXPECT_FALSE(db.addNewBasInfoToDB(client(key, 'b')));
    // The row still has the name from seed 'a', so the refused second adding changed nothing.
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO"), client(key, 'a').text(CBasinfoRec::Name));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].text.contains("funktionen 'addNewBasInfoToDB'"));
    // Cleared so that the later checks for an empty list speak only of the calls after this point.
    boxes.messages.clear();

    // A program row that is there already is no news to the adding form, which says nothing.
    EXPECT_TRUE(db.addNewAppDataToDB(programRow(key, "fjalor", 'a')));
    // Unlike addNewBasInfoToDB with a stored client, this returns false without a box, so a caller
    // learns of the existing row only from the result.
    EXPECT_FALSE(db.addNewAppDataToDB(programRow(key, "fjalor", 'b')));
    EXPECT_TRUE(boxes.messages.empty());

    // The rewriting form adds a missing program's row beside the others and rewrites only its own.
    EXPECT_TRUE(db.updateAppDataInDB(programRow(key, "sendk", 'c')));
    // The row for sendk was added by the bound form just above, so the server form meets it and
    // rewrites it; the count stays at two.
    EXPECT_TRUE(db.addNewAppDataToDbSQLServer(programRow(key, "sendk", 'd')));
    EXPECT_EQ(env().count("SELECT * FROM APPDATA"), 2);
    EXPECT_EQ(env().value("SELECT Comments FROM APPDATA WHERE ProgramName = 'fjalor'"),
              programRow(key, "fjalor", 'a').text(CAppDataRec::Comments));
    EXPECT_EQ(env().value("SELECT Comments FROM APPDATA WHERE ProgramName = 'sendk'"),
              programRow(key, "sendk", 'd').text(CAppDataRec::Comments));

    // Saving the same new client twice on the server form: one row.
    EXPECT_TRUE(db.addNewBasInfoToDbSQLServer(client(validKey(9), 'e')));
    // The second saving succeeds too, as a rewrite. The count below selects by key because the
    // client of validKey(8) is still in the table.
    EXPECT_TRUE(db.addNewBasInfoToDbSQLServer(client(validKey(9), 'f')));
    EXPECT_EQ(env().count(RWCString("SELECT * FROM BASINFO WHERE PersonalNo = '") + validKey(9) + "'"), 1);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ClientsWrite, AWriteTheDatabaseRefusesShowsItsBoxAndIsNotDone) {
    const RWCString key = validKey(10);
    CDataBase db("2013");
    ASSERT_TRUE(db.addNewBasInfoToDB(client(key, 'a')));
    ASSERT_TRUE(db.addNewAppDataToDB(programRow(key, "fjalor", 'a')));
    // The filled texts depend on the seed and not on the key, so any client made with seed 'b'
    // carries exactly the name blocked here.
    refuse(env(), "BASINFO", "Name", client(key, 'b').text(CBasinfoRec::Name));
    // For the same reason the block hits seed 'b' for fjalor and for sendk alike. The rows stored
    // above use seed 'a' and so do not stand in the way of the index.
    refuse(env(), "APPDATA", "Comments", programRow(key, "fjalor", 'b').text(CAppDataRec::Comments));
    // The name is the function the box must mention. The lambdas capture nothing, so they convert
    // to plain function pointers, and the key has to come in as a parameter.
    const struct {
        const char* name;
        bool (*write)(CMyADODataBase&, const RWCString&);
    } writes[] = {
        {"updateBasInfoInDB",
         [](CMyADODataBase& d, const RWCString& k) { return d.updateBasInfoInDB(client(k, 'b')); }},
        {"addNewBasInfoToDbSQLServer",
         [](CMyADODataBase& d, const RWCString& k) { return d.addNewBasInfoToDbSQLServer(client(k, 'b')); }},
        {"updateAppDataInDB",
         [](CMyADODataBase& d, const RWCString& k) {
             // The row for fjalor is stored, so this write meets the refusal while rewriting.
             return d.updateAppDataInDB(programRow(k, "fjalor", 'b'));
         }},
        {"updateAppDataInDB",
         [](CMyADODataBase& d, const RWCString& k) {
             // No row for sendk exists, so the same function meets the refusal while adding.
             return d.updateAppDataInDB(programRow(k, "sendk", 'b'));
         }},
        {"addNewAppDataToDbSQLServer",
         [](CMyADODataBase& d, const RWCString& k) {
             return d.addNewAppDataToDbSQLServer(programRow(k, "fjalor", 'b'));
         }},
        {"addNewAppDataToDbSQLServer",
         [](CMyADODataBase& d, const RWCString& k) {
             return d.addNewAppDataToDbSQLServer(programRow(k, "sendk", 'b'));
         }},
    };
    for (const auto& w : writes) {
        // Each write starts with an empty list, so the one box counted below is its own and not
        // left over from the write before.
        boxes.messages.clear();
        EXPECT_FALSE(w.write(db, key)) << w.name;
        ASSERT_EQ(boxes.messages.size(), 1u) << w.name;
        EXPECT_TRUE(boxes.messages[0].text.contains(RWCString("funktionen '") + w.name + "'")) << w.name;
    }
    const RWCString where = " WHERE PersonalNo = '" + key + "'";
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO" + where), client(key, 'a').text(CBasinfoRec::Name));
    // Selected by key because refuse put a row of its own into the table. A count of one shows
    // that no sendk row got in.
    EXPECT_EQ(env().count("SELECT * FROM APPDATA" + where), 1);
    EXPECT_EQ(env().value("SELECT Comments FROM APPDATA" + where),
              programRow(key, "fjalor", 'a').text(CAppDataRec::Comments));
}

TEST_P(ClientsWrite, AFailedTestForTheStoredRowWritesNothing) {
    const RWCString key = validKey(11);
    CDataBase db("2013");
    ASSERT_TRUE(db.addNewBasInfoToDB(client(key, 'a')));
    ASSERT_TRUE(db.addNewAppDataToDB(programRow(key, "fjalor", 'a')));
    {
        // The failure lasts to the end of this block. The checks of the tables come after it, when
        // recordsets can be created again.
        CComCreateFailureScope noRecordsets("ADODB.Recordset");
        EXPECT_FALSE(db.addNewBasInfoToDbSQLServer(client(key, 'b')));
        EXPECT_FALSE(db.addNewAppDataToDbSQLServer(programRow(key, "fjalor", 'b')));
        EXPECT_FALSE(db.updateBasInfoInDB(client(key, 'b')));
        EXPECT_FALSE(db.updateAppDataInDB(programRow(key, "fjalor", 'b')));
        // A key not yet stored, since the table would refuse a second client 11 anyway and the
        // failed test would prove nothing.
        EXPECT_FALSE(db.addNewBasInfoToDB(client(validKey(12), 'b')));
    }
    const std::vector<RWCString> texts = boxTexts();
    // This must stop the test if the number is off, because the loop uses the index of each text
    // for the five names. Boxes and names both follow the order of the calls.
    ASSERT_EQ(texts.size(), 5u);
    const char* names[] = {"addNewBasInfoToDbSQLServer", "addNewAppDataToDbSQLServer", "updateBasInfoInDB",
                           "updateAppDataInDB", "addNewBasInfoToDB"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(texts[i].contains(RWCString("funktionen '") + names[i] + "'")) << texts[i];
    }
    // Still one client: validKey(12) was not added while its test could not be made.
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 1);
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO"), client(key, 'a').text(CBasinfoRec::Name));
    EXPECT_EQ(env().value("SELECT Comments FROM APPDATA"),
              programRow(key, "fjalor", 'a').text(CAppDataRec::Comments));
}

TEST_P(ClientsWrite, ANewProgramRowOnTheServerFormAsTheBoundFormTakesAnEmptyStaffMember) {
    const RWCString key = validKey(13);
    CDataBase db("2013");
    for (const Writer& w : kWriters) {
        // The tables are not emptied between the writers, so each takes a program of its own;
        // otherwise the second would rewrite the first one's row instead of adding a new one.
        CAppDataRec r = programRow(key, w.name[0] == 'b' ? "fjalor" : "sendk", 'a');
        r.setText(CAppDataRec::Handlaggare, "");
        ASSERT_TRUE(w.program(db, r));
        EXPECT_EQ(r.text(CAppDataRec::Handlaggare), "");
    }
    EXPECT_EQ(env().count("SELECT * FROM APPDATA WHERE Handlaggare = ''"), 2);
    // Storing a row with an empty staff member must not create an empty entry in the staff table.
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE"), 0);
}

KELMO_ON_BOTH_ENGINES(ClientsWrite);
