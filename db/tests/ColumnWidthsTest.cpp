// Texts and their columns: every way of writing a row stores at most the column's width, counted in
// bytes of the code page. A statement refuses a longer text alike on both engines, also in a
// database made by an earlier schema without the width checks; a record cuts its texts before the
// binding writes them. Key columns hold no NULL.

#include "FollowUpSupport.h"

#include "db/CRekoDokumentRec.h"
#include "db/StatementWidths.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

namespace {

using ColumnWidths = DbTest;

// The common beginning of the box text. The tests add the column and its width, as in "Sokvag
// (högst 254 tecken)", so a change of the message's wording is followed here once.
const RWCString kTooLong = "Texten är för lång för kolumnen "_cp;

// The statements that write a text into a column of 254 characters.
struct Writer {
    // Each entry ends with the text in DOKUMENT.Sokvag, by its own statement, and returns false
    // when it was refused. All of them count on an empty table.
    const char* name;
    bool (*write)(CDataBase& db, const RWCString& text);
};
const Writer kWriters[] = {
    {"updateDokument",
     [](CDataBase& db, const RWCString& path) {
         return db.updateDokument("1", path, "Bokslut", "AB", "2013-05-02", false, "new", "new", false);
     }},
    {"updateDokument (change)",
     [](CDataBase& db, const RWCString& path) {
         // The short path is stored first, and only the last statement brings in the text, so this
         // entry tests an UPDATE. The chain stops at the first false, and the UPDATE has no WHERE
         // because the table holds nothing else.
         return db.updateDokument("1", "/dok/a.pdf", "Bokslut 2", "AB", "2013-05-03", false, "Bokslut",
                                  "2013-05-02", false) &&
                db.updateDokument("1", "/dok/a.pdf", "Bokslut", "AB", "2013-05-02", false, "Bokslut 2",
                                  "2013-05-03", false) &&
                db.executeQuestion("UPDATE DOKUMENT SET Sokvag = " + sqlTextLiteral(path), "");
     }},
    {"executeQuestion",
     [](CDataBase& db, const RWCString& path) {
         // The text stands in the statement itself as a quoted literal, so the width check has to
         // find it there and not among bound values.
         return db.executeQuestion(
             "INSERT INTO DOKUMENT (PersonalNo, Sokvag) VALUES ('1', " + sqlTextLiteral(path) + ")", "");
     }},
};

// The DOKUMENT table as an earlier schema made it: its widths declared, none checked.
void makeDokumentWithoutChecks(const Environment& env) {
    // The first of the table's statements has to be the CREATE TABLE. The PostgreSQL form declares
    // the widths, and SQLite does not enforce a declared length by itself, so only the program's
    // own check is left to refuse a longer text.
    RWCString create = createTableStatements(*findTable("DOKUMENT"), SqlDialect::PostgreSQL).front();
    create.replaceAll("DOUBLE PRECISION", "REAL");
    env.run({"DROP TABLE DOKUMENT", create});
}

} // namespace

TEST_P(ColumnWidths, EveryWriterStoresTheWholeWidthAndRefusesMoreOnBothEngines) {
    // 'å' is one byte of the code page (two of UTF-8): the width counts it once.
    const RWCString fits = "/dok/" + RWCString('\xE5', 245) + ".pdf";
    // With 5 + 245 + 4 bytes the text above fills the column exactly, and this one is a single
    // byte over. Counted in UTF-8 the fitting text would have 499 bytes and be refused wrongly.
    const RWCString longer = fits + "x";
    ASSERT_EQ(fits.length(), 254u);
    // The current schema goes first, because the table made for the earlier one replaces it and
    // stays. On the other engine the second round runs on the unchanged table.
    for (const bool earlierSchema : {false, true}) {
        if (earlierSchema && GetParam() == Engine::SQLite) {
            makeDokumentWithoutChecks(env());
        }
        for (const Writer& w : kWriters) {
            SCOPED_TRACE(std::string(w.name) + (earlierSchema ? " (earlier schema)" : ""));
            env().run({"DELETE FROM DOKUMENT"});
            boxes.clear();
            CDataBase db("2013");
            EXPECT_TRUE(w.write(db, fits));
            EXPECT_EQ(env().value("SELECT Sokvag FROM DOKUMENT"), fits);
            EXPECT_EQ(
                readRecord<CRekoDokumentRec>(env(), "SELECT * FROM DOKUMENT").text(CRekoDokumentRec::Sokvag),
                fits);
            // The longer text meets the same empty table as the fitting one did, so the length is
            // the only difference between the two calls.
            env().run({"DELETE FROM DOKUMENT"});
            EXPECT_FALSE(w.write(db, longer));
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_TRUE(boxes.messages[0].text.contains(kTooLong + "Sokvag (högst 254 tecken)"_cp))
                << boxes.messages[0].text;
            // Only rows that are too long are counted, not all rows: the changing writer has
            // stored its short path before the last statement is refused.
            EXPECT_EQ(env().count("SELECT * FROM DOKUMENT WHERE LENGTH(Sokvag) > 254"), 0);
        }
    }
}

TEST_P(ColumnWidths, ARecordCutsItsTextsSoTheBindingStoresWhatItReadsBack) {
    // 305 bytes, of which the first 254 are expected back: the five of the folder and 249 letters.
    const RWCString path = "/dok/" + RWCString('\xE5', 300);
    CRekoDokumentRec rec;
    rec.setText(CRekoDokumentRec::PersonalNo, "1");
    rec.setText(CRekoDokumentRec::Sokvag, path);
    CDataBase db("2013");
    // The cut happens without a word: the call succeeds and no box is shown, while a statement
    // with the same text would be refused.
    EXPECT_TRUE(db.updateClientRekoDokument(rec));
    EXPECT_EQ(env().value("SELECT Sokvag FROM DOKUMENT"), path(0, 254));
    EXPECT_EQ(readRecord<CRekoDokumentRec>(env(), "SELECT * FROM DOKUMENT").text(CRekoDokumentRec::Sokvag),
              path(0, 254));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ColumnWidths, TheSchemaRefusesLongerTextsAndNullKeys) {
    // Each statement breaks one rule: 50 characters for a width of 49, 61 for a width of 60, or
    // NULL in a key column. They run without CDataBase, so it is the table that has to refuse
    // them.
    const RWCString refused[] = {
        "INSERT INTO STATUS (Paminnelse, Rad) VALUES ('" + RWCString('p', 50) + "', '1')",
        "INSERT INTO BASINFO (PersonalNo, Name) VALUES ('1', '" + RWCString('\xC4', 61) + "')",
        "INSERT INTO BASINFO (PersonalNo) VALUES (NULL)",
        "INSERT INTO APPDATA (PersonalNo, ProgramName) VALUES ('1', NULL)",
        "INSERT INTO STATUS (Paminnelse, Rad) VALUES ('utan rad', NULL)",
    };
    for (const RWCString& statement : refused) {
        EXPECT_THROW(env().run({statement}), _com_error) << statement;
    }
    // The same letter at exactly 60 is accepted, which shows that the refusal above came from the
    // length and not from the character.
    env().run({"INSERT INTO BASINFO (PersonalNo, Name) VALUES ('1', '" + RWCString('\xC4', 60) + "')"});
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO"), RWCString('\xC4', 60));
    EXPECT_EQ(env().count("SELECT * FROM STATUS"), 0);
}

TEST_P(ColumnWidths, AStatusTextLongerThanItsColumnIsRefused) {
    CDataBase db("2013");
    // The second argument lands in Paminnelse and the fourth in Intervall. 49 characters just fit;
    // the two calls below go one over, each in a different column.
    EXPECT_TRUE(db.setStatusRec("", RWCString('p', 49), "", "Månadsvis"_cp, 1));
    EXPECT_FALSE(db.setStatusRec("", RWCString('q', 50), "", "Månadsvis"_cp, 1));
    EXPECT_FALSE(db.setStatusRec("", "Ny", "", RWCString('i', 50), 2));
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_TRUE(boxes.messages[0].text.contains(kTooLong + "Paminnelse (högst 49 tecken)"_cp));
    EXPECT_TRUE(boxes.messages[1].text.contains(kTooLong + "Intervall (högst 49 tecken)"_cp));
    EXPECT_EQ(env().value("SELECT Paminnelse FROM STATUS"), RWCString('p', 49));
    EXPECT_EQ(env().count("SELECT * FROM STATUS"), 1);
}

KELMO_ON_BOTH_ENGINES(ColumnWidths);

// No database takes part: checkTextWidths gets the statement and its values directly and decides
// from the known tables alone.
TEST(StatementWidths, OnlyTheValuesWrittenIntoTextColumnsCount) {
    const RWCString long255(RWCString('x', 255));
    // A value counts only if it is stored as it is in a text column of a known table. Values in a
    // WHERE, inside LENGTH(?) or for an unknown table pass at any length. The order matters, since
    // one statement comes up again with other values.
    const struct {
        const char* statement;
        // One value for each question mark, in their order. With SET Arendetext = ?, Sokvag = ?
        // WHERE Sokvag = ? the 255 characters in second place are refused; with SET Arendetext = ?
        // WHERE Sokvag = ? the second place is only compared and passes.
        std::vector<_variant_t> values;
        bool refused;
    } cases[] = {
        {"INSERT INTO DOKUMENT (PersonalNo, Sokvag) VALUES (?, ?)", {"1", long255}, true},
        {"insert into dokument (personalno, sokvag) values (?, ?)", {"1", long255}, true},
        // (A statement met again is held to its own values.)
        {"INSERT INTO DOKUMENT (PersonalNo, Sokvag) VALUES (?, ?)", {"1", "kort"}, false},
        {"INSERT INTO DOKUMENT (PersonalNo, Sokvag) VALUES (?, ?)", {"1", long255}, true},
        {"INSERT INTO DOKUMENT (Sokvag, Externtbrev) VALUES (?, ?)", {RWCString('x', 254), 1.0}, false},
        {"INSERT INTO DOKUMENT (Externtbrev, Sokvag) VALUES (LENGTH(?), ?)", {long255, "kort"}, false},
        {"UPDATE DOKUMENT SET Arendetext = ?, Sokvag = ? WHERE Sokvag = ?", {"a", long255, "b"}, true},
        {"UPDATE DOKUMENT SET Arendetext = ? WHERE Sokvag = ?", {"a", long255}, false},
        {"UPDATE DOKUMENT SET Arendetext = 'it''s', Datum = ? WHERE PersonalNo = ?",
         {RWCString('d', 50), "1"},
         true},
        {"UPDATE MALLAR SET \"1\" = ? WHERE MallNamn = ?", {RWCString('1', 12), "m"}, true},
        {"UPDATE MALLAR SET \"1\" = ? WHERE MallNamn = ?", {RWCString('1', 11), "m"}, false},
        {"UPDATE STATUS SET Rad = ?", {RWCString('9', 11)}, true},
        {"DELETE FROM DOKUMENT WHERE Sokvag = ?", {long255}, false},
        {"INSERT INTO OKAND (Sokvag) VALUES (?)", {long255}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        if (c.refused) {
            EXPECT_THROW(checkTextWidths(c.statement, c.values), _com_error);
        } else {
            EXPECT_NO_THROW(checkTextWidths(c.statement, c.values));
        }
    }
    // A text written into the statement is measured too, even when no values are bound.
    const RWCString literal = "INSERT INTO DOKUMENT (Sokvag) VALUES ('" + long255 + "')";
    EXPECT_THROW(checkTextWidths(literal, {}), _com_error);
}
