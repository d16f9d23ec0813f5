// The client document register DOKUMENT: look-ups, registering, changing and unlinking entries,
// the bound writer of imported rows and the external letters, on both engines.

#include "LetterTestSupport.h"

#include "db/CRekoDokumentRec.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>

using namespace dbtest;

namespace {

using Documents = DbTest;

// The row is inserted without the functions under test. The default text and date are the ones
// most look-ups below pass, so a test names only the columns it is about.
void addDocument(const Environment& env, const RWCString& key, const RWCString& path,
                 const RWCString& text = "Brev", const RWCString& date = "2013-05-01", double external = 0,
                 const RWCString& staff = "AB") {
    insertRow(env, "DOKUMENT",
              {{"PersonalNo", _variant_t(key)},
               {"Handlaggare", _variant_t(staff)},
               {"Sokvag", _variant_t(path)},
               {"Arendetext", _variant_t(text)},
               {"Datum", _variant_t(date)},
               {"Externtbrev", _variant_t(external)}});
}

// The paths come back sorted, so a test can compare the whole list without depending on the order
// in which an engine returns rows.
std::vector<RWCString> paths(const Environment& env) {
    std::vector<RWCString> out;
    _ConnectionPtr c = env.open();
    _RecordsetPtr rs = c->Execute("SELECT Sokvag FROM DOKUMENT ORDER BY Sokvag");
    for (; !rs->GetEOF(); rs->MoveNext()) {
        out.emplace_back(static_cast<_bstr_t>(rs->GetFields()->GetItem(0L)->GetValue()));
    }
    c->Close();
    return out;
}

} // namespace

// Each stored name has a near miss beside it: brev.pdf.bak and minbrev.pdf contain brev.pdf but
// must not be taken for it.
TEST_P(Documents, FileNameMatchesTheWholeNameOfTheStoredFileOnly) {
    const char* stored[] = {"/d/brev.pdf", "/d/brev.pdf.bak", "/d/minbrev.pdf", "C:\\gamla\\avtal.doc",
                            "/d/a_b.pdf",  "/d/100%.pdf",     "/d/Stor.PDF"};
    for (const char* path : stored) {
        addDocument(env(), "1", path);
    }
    // These two rows are what a_b.pdf and 100%.pdf would also match if the underscore and the
    // percent sign acted as SQL wildcards.
    addDocument(env(), "1", "/d/axb.pdf", "Brev", "2013-05-01");
    addDocument(env(), "1", "/d/100 kr.pdf", "Brev", "2013-05-01");
    // Each case gives the name asked for and the stored path expected, with "" for no match. A
    // bare name has to begin right after a slash or backslash, so rev.pdf finds nothing although
    // brev.pdf ends with it. Case is ignored, but the path comes back in its stored spelling:
    // stor.pdf gives /d/Stor.PDF.
    const struct {
        const char* name;
        const char* found;
    } cases[] = {
        {"brev.pdf", "/d/brev.pdf"},
        {"/d/brev.pdf", "/d/brev.pdf"},
        {"avtal.doc", "C:\\gamla\\avtal.doc"},
        {"a_b.pdf", "/d/a_b.pdf"},
        {"100%.pdf", "/d/100%.pdf"},
        {"x_b.pdf", ""},
        {"%.pdf", ""},
        {"_xb.pdf", ""},
        {"rev.pdf", ""},
        {"stor.pdf", "/d/Stor.PDF"},
        {"", ""},
    };
    CDataBase db("2013");
    for (const auto& c : cases) {
        // No row holds the text "ignored", yet the rows are found, so the second argument takes no
        // part in the match.
        EXPECT_EQ(db.getDokumentFileName("1", "ignored", c.name, "Brev", "2013-05-01"), c.found) << c.name;
    }
    // The file name alone is not enough: the same name under another client, or with another case
    // text, finds nothing.
    EXPECT_EQ(db.getDokumentFileName("2", "", "brev.pdf", "Brev", "2013-05-01"), "");
    EXPECT_EQ(db.getDokumentFileName("1", "", "brev.pdf", "Annat", "2013-05-01"), "");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Documents, DocumentWithWildcardCharactersIsUnlinkedAlone) {
    CDataBase db("2013");
    // Each pair: the document to unlink and one a pattern match would have taken as well.
    const struct {
        const char* unlink;
        const char* other;
    } cases[] = {{"/d/a_b.pdf", "/d/axb.pdf"}, {"/d/100%.pdf", "/d/100 kr.pdf"}, {"/d/_.pdf", "/d/x.pdf"}};
    for (const auto& c : cases) {
        // The full path, and the file name alone as the register's list gives it.
        for (const RWCString& given : {RWCString(c.unlink), RWCString(c.unlink).subString(3)}) {
            // Every round starts from an empty table, because the round before leaves its other
            // document behind. The bare name comes from dropping the three characters "/d/", so
            // "/d/a_b.pdf" becomes "a_b.pdf".
            env().run({"DELETE FROM DOKUMENT"});
            // The other one first, where an unordered selection most likely returns it first.
            addDocument(env(), "O'Hara", c.other);
            addDocument(env(), "O'Hara", c.unlink);
            // The sixth argument, true, asks for unlinking; with false the same function adds or
            // changes an entry.
            EXPECT_TRUE(db.updateDokument("O'Hara", given, "Brev", "AB", "2013-05-01", true, "", "", false))
                << given;
            // Comparing the whole list proves two things at once: the named document is gone and
            // its neighbour is still there.
            EXPECT_EQ(paths(env()), std::vector<RWCString>{c.other}) << given;
        }
    }
    // Nothing of that file: nothing unlinked, also not an entry without a path.
    addDocument(env(), "O'Hara", "");
    // Having nothing to unlink counts as success, so the result does not tell whether a row was
    // removed.
    EXPECT_TRUE(db.updateDokument("O'Hara", "saknas.pdf", "Brev", "AB", "2013-05-01", true, "", "", false));
    // The two rows are /d/x.pdf, left over from the last round above, and the entry with the empty
    // path.
    EXPECT_EQ(env().count("SELECT * FROM DOKUMENT"), 2);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Documents, NewEntryIsRefusedWhenPresentAndAChangeKeepsItsStaff) {
    CDataBase db("2013");
    const RWCString path = "/d/O'Hara's brev.pdf";
    // The value "new" for both the previous text and the previous date asks for a new entry. The
    // last argument is stored as Externtbrev, here 1.
    EXPECT_TRUE(db.updateDokument("1", path, "Avtal 'A'", "AB", "2013", false, "new", "new", true));
    EXPECT_EQ(env().value("SELECT Externtbrev FROM DOKUMENT"), "1");
    // Client, path, text, staff and date all equal the stored entry. The external flag differs,
    // but that does not make it another entry, so the call is refused with a message.
    EXPECT_FALSE(db.updateDokument("1", path, "Avtal 'A'", "AB", "2013", false, "new", "new", false));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "Angivna uppgifter finns redan i databasen. Ändra uppgifterna!"_cp);
    EXPECT_EQ(boxes.messages[0].caption, "Dizoro");
    EXPECT_EQ(boxes.messages[0].style, static_cast<unsigned>(MB_OK));
    boxes.clear();
    // Another staff member's entry of the same file is another entry.
    EXPECT_TRUE(db.updateDokument("1", path, "Avtal 'A'", "CD", "2013", false, "new", "new", false));
    EXPECT_EQ(env().count("SELECT * FROM DOKUMENT"), 2);

    // A change of the entry of the previous text and date: the stored staff member stays.
    env().run({"DELETE FROM DOKUMENT WHERE Handlaggare = 'CD'"});
    // The previous text and date pick the row to change. The CD entry had the same file, text and
    // date, so it is deleted first to leave a single candidate. The caller passes XY, but AB
    // stays, while text, date and external flag are replaced.
    EXPECT_TRUE(db.updateDokument("1", path, "Nytt", "XY", "2014", false, "Avtal 'A'", "2013", false));
    EXPECT_EQ(env().count("SELECT * FROM DOKUMENT WHERE Arendetext = 'Nytt' AND Datum = '2014' AND "
                          "Handlaggare = 'AB' AND Externtbrev = 0"),
              1);
    // Only one previous value "new" is a change too; its entry is not found, so one is added.
    EXPECT_TRUE(db.updateDokument("1", path, "Tredje", "XY", "2015", false, "new", "2014", false));
    // An added entry has no stored staff member to keep, so it takes the caller's XY. Together
    // with the changed AB entry that makes two rows.
    EXPECT_EQ(env().count("SELECT * FROM DOKUMENT WHERE Handlaggare = 'XY'"), 1);
    EXPECT_EQ(env().count("SELECT * FROM DOKUMENT"), 2);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Documents, FailedWritesAreNeverReportedDone) {
    CDataBase db("2013");
    addDocument(env(), "1", "/d/brev.pdf");
    // The row must be in place before writes are refused, or the set-up itself would fail. The
    // refusal covers all three ways through updateDokument and the import writer.
    refuseWrites(env(), "DOKUMENT");
    // Unlinking, a new entry and a change of the stored entry.
    const struct {
        const char* path;
        bool remove;
        const char* previousText;
        const char* previousDate;
    } cases[] = {{"brev.pdf", true, "", ""},
                 {"/d/ny.pdf", false, "new", "new"},
                 {"/d/brev.pdf", false, "Brev", "2013-05-01"}};
    for (const auto& c : cases) {
        boxes.clear();
        EXPECT_FALSE(db.updateDokument("1", c.path, "Brev", "AB", "2013-05-01", c.remove, c.previousText,
                                       c.previousDate, false))
            << c.path;
        // The list holds exactly one name, so a failed call must show its box once and not again
        // from an inner step.
        EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{"updateDokument"});
    }
    CRekoDokumentRec rec;
    rec.setText(CRekoDokumentRec::PersonalNo, "1");
    boxes.clear();
    EXPECT_FALSE(db.updateClientRekoDokument(rec));
    EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{"updateClientRekoDokument"});
    // The row stored before the refusal is the only one left: neither the unlinking nor the
    // additions had any effect.
    EXPECT_EQ(paths(env()), std::vector<RWCString>{"/d/brev.pdf"});
}

TEST_P(Documents, ImportedRowIsAddedOnceAndKeepsItsApostrophes) {
    CDataBase db("2013");
    CRekoDokumentRec rec;
    rec.setText(CRekoDokumentRec::PersonalNo, "O'Hara");
    rec.setText(CRekoDokumentRec::Handlaggare, "A'B");
    rec.setText(CRekoDokumentRec::Sokvag, "/d/'s.pdf");
    rec.setText(CRekoDokumentRec::Arendetext, "Brev");
    rec.setText(CRekoDokumentRec::Datum, "2013");
    rec.setNumber(CRekoDokumentRec::Externtbrev, 1);
    EXPECT_TRUE(db.updateClientRekoDokument(rec));
    // Storing the same record again returns true and adds nothing. This differs from
    // updateDokument, which refuses an entry that is already present, and it lets an import be
    // repeated.
    EXPECT_TRUE(db.updateClientRekoDokument(rec));
    EXPECT_EQ(env().count("SELECT * FROM DOKUMENT"), 1);
    // Apostrophes are doubled only inside the SQL literals. The path read back has its single one,
    // so no escaping has ended up in the stored data.
    EXPECT_EQ(
        env().value("SELECT Sokvag FROM DOKUMENT WHERE PersonalNo = 'O''Hara' AND Handlaggare = 'A''B'"),
        "/d/'s.pdf");
    {
        // The row is already stored, but without a record set the writer cannot establish that, so
        // it reports a failure instead of success.
        CComCreateFailureScope missing("ADODB.Recordset");
        EXPECT_FALSE(db.updateClientRekoDokument(rec));
    }
    EXPECT_TRUE(boxes.shown("funktionen 'updateClientRekoDokument'\r\n--- MDAC ---"));
}

TEST_P(Documents, OneEntryOfAFileGivesItsTextsTwoGiveNone) {
    CDataBase db("2013");
    RWCString text = "kvar", date = "kvar";
    // The result is true for no entry and for one entry, and false for two, so true does not mean
    // that the file is registered. With no entry both texts are emptied, which replaces the "kvar"
    // set above.
    EXPECT_TRUE(db.dokumentFileExist("1", "AB", "/d/a.pdf", text, date));
    EXPECT_EQ(text, "");
    EXPECT_EQ(date, "");
    addDocument(env(), "1", "/d/a.pdf", "O'Brev", "2013-01-02");
    EXPECT_TRUE(db.dokumentFileExist("1", "AB", "/d/a.pdf", text, date));
    EXPECT_EQ(text, "O'Brev");
    EXPECT_EQ(date, "2013-01-02");
    addDocument(env(), "1", "/d/a.pdf", "Andra", "2013-01-03");
    // With two entries of the same client, staff member and file there is no single text to give,
    // so the text is emptied and the result is false.
    EXPECT_FALSE(db.dokumentFileExist("1", "AB", "/d/a.pdf", text, date));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(boxes.messages.empty());

    // A row that cannot be read is a failure, and the texts stay.
    insertRow(env(), "DOKUMENT",
              {{"PersonalNo", _variant_t("2")},
               {"Handlaggare", _variant_t("AB")},
               {"Sokvag", _variant_t("/d/n.pdf")},
               {"Arendetext", _variant_t::null()}});
    // The calls above have overwritten both texts, so they are set again to make an untouched
    // value visible.
    text = date = "kvar";
    EXPECT_FALSE(db.dokumentFileExist("2", "AB", "/d/n.pdf", text, date));
    // A failed read also returns false, as two entries do. The kept text and the box are what set
    // it apart.
    EXPECT_EQ(text, "kvar");
    EXPECT_EQ(errorBoxNames(boxes), std::vector<RWCString>{"dokumentFileExist"});
}

TEST_P(Documents, ExternalLettersAreFoundByCaseText) {
    addDocument(env(), "1", "/d/noll.pdf", "Noll", "", 0);
    addDocument(env(), "1", "/d/ett.pdf", "Ett", "", 1);
    addDocument(env(), "1", "/d/tva.pdf", "Två"_cp, "", 2);
    addDocument(env(), "1", "/d/ett2.pdf", "Ett igen", "", 1);
    CDataBase db("2013");
    // Only the value 1 counts as external: 0 and 2 both give false. The path is found whatever the
    // flag is, and a case text without an entry replaces the caller's path with "".
    const struct {
        const char* text;
        bool external;
        const char* path;
    } cases[] = {{"Noll", false, "/d/noll.pdf"},
                 {"Ett", true, "/d/ett.pdf"},
                 {"Två"_cp, false, "/d/tva.pdf"},
                 {"Saknas", false, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(db.isExterntBrev("1", c.text, "ignored"), c.external) << c.text;
        RWCString path = "kvar";
        db.getExterntBrevPath("1", c.text, path);
        EXPECT_EQ(path, c.path) << c.text;
    }
    EXPECT_TRUE(db.getDokumentExist("1"));
    EXPECT_FALSE(db.getDokumentExist("2"));
    EXPECT_TRUE(boxes.messages.empty());

    // The list of external letters comes from the member connection.
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    CTextList list;
    // The list and the count start with contents of their own to show that getExternabrev adds to
    // both. Client 2 has no letters, so the count stays 5; client 1 has two, which gives 5 + 2 =
    // 7.
    list.append("Först"_cp);
    int count = 5;
    EXPECT_FALSE(db.getExternabrev("2", list, count));
    EXPECT_EQ(count, 5);
    EXPECT_TRUE(db.getExternabrev("1", list, count));
    EXPECT_EQ(count, 7);
    std::vector<RWCString> listed = texts(list);
    // The order of the letters is not part of the test, so they are sorted. The sort skips the
    // first element, because the text that was there before must stay in front.
    std::sort(listed.begin() + 1, listed.end());
    EXPECT_EQ(listed, (std::vector<RWCString>{"Först"_cp, "Ett", "Ett igen"}));

    // Both the path and the external flag are NULL, so this one row makes both readers fail.
    insertRow(env(), "DOKUMENT",
              {{"PersonalNo", _variant_t("3")},
               {"Arendetext", _variant_t("Null")},
               {"Sokvag", _variant_t::null()},
               {"Externtbrev", _variant_t::null()}});
    RWCString path = "kvar";
    db.getExterntBrevPath("3", "Null", path);
    EXPECT_FALSE(db.isExterntBrev("3", "Null", ""));
    EXPECT_EQ(path, "kvar");
    // Each call shows one box, and the one from isExterntBrev also carries the name
    // getExterntBrevPath.
    EXPECT_EQ(errorBoxNames(boxes), (std::vector<RWCString>{"getExterntBrevPath", "getExterntBrevPath"}));
}

TEST_P(Documents, ReadersShowTheirBoxWhenTheTableIsGone) {
    CDataBase db("2013");
    // The member connection is opened while the table still exists, so getExternabrev fails
    // because of the missing table and not because of a closed connection.
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    env().run({"DROP TABLE DOKUMENT"});
    RWCString text, date;
    CTextList list;
    int count = 0;
    EXPECT_FALSE(db.dokumentFileExist("1", "AB", "/d/a.pdf", text, date));
    EXPECT_EQ(db.getDokumentFileName("1", "", "a.pdf", "", ""), "");
    EXPECT_FALSE(db.getDokumentExist("1"));
    EXPECT_FALSE(db.getExternabrev("1", list, count));
    // The names stand in the order of the calls, one box for each.
    EXPECT_EQ(errorBoxNames(boxes), (std::vector<RWCString>{"dokumentFileExist", "getDokumentFileName",
                                                            "getDokumentExist", "getExternabrev"}));
}

TEST_P(Documents, LookUpsWithoutARecordSetEndQuietly) {
    // This row fits all the look-ups below, so their empty answers can only come from the record
    // set that could not be made.
    addDocument(env(), "1", "/d/a.pdf", "Brev", "2013", 1);
    CDataBase db("2013");
    CComCreateFailureScope missing("ADODB.Recordset");
    RWCString text = "kvar", date = "kvar", path = "kvar";
    EXPECT_FALSE(db.dokumentFileExist("1", "AB", "/d/a.pdf", text, date));
    EXPECT_FALSE(db.isExterntBrev("1", "Brev", ""));
    db.getExterntBrevPath("1", "Brev", path);
    EXPECT_EQ(db.getDokumentFileName("1", "", "a.pdf", "Brev", "2013"), "");
    // Joining the three texts checks in one comparison that none was changed, unlike a look-up
    // that runs and finds nothing, which empties them.
    EXPECT_EQ(text + date + path, "kvarkvarkvar");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(Documents, SearchStatementBindsItsFiveValues) {
    const CMyADODataBase::SearchStatement s =
        CMyADODataBase::getDokumentSearchString("k", "h", "p'", "t", "d");
    EXPECT_EQ(s.text, "SELECT * FROM DOKUMENT WHERE PersonalNo = ? AND Handlaggare = ? AND Sokvag = ? AND "
                      "Arendetext = ? AND Datum = ?");
    ASSERT_EQ(s.values.size(), 5u);
    // Index 2 belongs to the third placeholder, Sokvag. A bound value is not part of the SQL text,
    // so its apostrophe stays single.
    EXPECT_EQ(RWCString(static_cast<_bstr_t>(s.values[2])), "p'");
}

KELMO_ON_BOTH_ENGINES(Documents);
