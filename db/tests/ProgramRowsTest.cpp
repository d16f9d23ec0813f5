// A client's program rows: the row and single values, the document paths, removing a row, on
// both engines.

#include "ClientsTestSupport.h"

#include "core/CTextList.h"
#include "db/CAppDataRec.h"
#include "db/TableOps.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;
using namespace clientstest;

using ProgramRows = DbTest;

namespace {

// The text "NULL" as file stands for SQL NULL, which keeps it apart from an empty path. The status
// is pasted in unquoted and must be a number. The fixed date is read back by a test below.
void addRow(Environment& env, const RWCString& key, const RWCString& program, const RWCString& file,
            const RWCString& status = "2") {
    env.run({"INSERT INTO APPDATA (PersonalNo, ProgramName, FilNamn, Status, AnstandsDatumIndividuellt) "
             "VALUES (" +
             sqlTextLiteral(key) + ", " + sqlTextLiteral(program) + ", " +
             (file == "NULL" ? RWCString("NULL") : sqlTextLiteral(file)) + ", " + status + ", '20140402')"});
}

} // namespace

// Looks only at the statements built, so it needs neither an engine nor a connection.
TEST(ProgramRowStatements, SelectTheRowOrOneColumnWithBothKeysBound) {
    const CMyADODataBase::SearchStatement row = CMyADODataBase::getAppDataSearchString("O'Neil", "fjalor");
    EXPECT_EQ(row.text, "SELECT * FROM APPDATA WHERE PersonalNo = ? AND ProgramName = ?");
    ASSERT_EQ(row.values.size(), 2u);
    // Bound values are not escaped: the apostrophe stays single.
    EXPECT_EQ(RWCString(static_cast<_bstr_t>(row.values[0])), "O'Neil");
    EXPECT_EQ(RWCString(static_cast<_bstr_t>(row.values[1])), "fjalor");

    // A column name cannot be bound like a key. The name is matched without regard to case, and
    // the statement gets the table's own spelling, LamnasViaSRU.
    const CMyADODataBase::SearchStatement column =
        CMyADODataBase::getAppDataColumnSearchString("sendk", "5501", "lamnasviasru");
    EXPECT_EQ(column.text, "SELECT LamnasViaSRU FROM APPDATA WHERE PersonalNo = ? AND ProgramName = ?");
    // With an empty key there is no statement at all, while a text that names no column throws.
    EXPECT_TRUE(CMyADODataBase::getAppDataColumnSearchString("sendk", "", "Status").text.isNull());
    EXPECT_THROW(CMyADODataBase::getAppDataColumnSearchString("sendk", "5501", "Status FROM BASINFO --"),
                 _com_error);
}

TEST_P(ProgramRows, TheRowAndItsValuesOrTheDefaults) {
    CDataBase db("2013");
    const RWCString key = "O'Neil";
    // The row exists from the start, so the default record in the first check comes from the
    // closed connection and not from a missing row.
    addRow(env(), key, "fjalor", "/dok/a.qs");

    // The member connection is needed for the row: without it, the box and the default record.
    EXPECT_EQ(db.getAppDataRec(key, "fjalor"), CAppDataRec());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].text.contains("funktionen 'getAppDataRec'"));
    boxes.messages.clear();
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));

    const CAppDataRec row = db.getAppDataRec(key, "fjalor");
    EXPECT_EQ(row.text(CAppDataRec::FilNamn), "/dok/a.qs");
    EXPECT_EQ(row.number(CAppDataRec::Status), 2);
    // A missing row gives the default record and no box. Its Status is 32, unlike the 2 that
    // addRow stores, so the two cannot be confused.
    const CAppDataRec missing = db.getAppDataRec(key, "sendk");
    EXPECT_EQ(missing, CAppDataRec());
    EXPECT_EQ(missing.number(CAppDataRec::Status), 32);
    EXPECT_EQ(missing.text(CAppDataRec::AvsnittIndelningFile), "BAS2000");

    EXPECT_TRUE(db.getAppDataFjalorExist(key));
    EXPECT_FALSE(db.getAppDataFjalorExist("saknas"));

    int found = 0;
    // A row that is found sets the flag to 1; the values are read without using the record above.
    EXPECT_EQ(db.getAppDataString("fjalor", key, "AnstandsDatumIndividuellt", found), "20140402");
    EXPECT_EQ(found, 1);
    found = 0;
    EXPECT_EQ(db.getAppDataValue("fjalor", key, "Status", found), 2.0);
    EXPECT_EQ(found, 1);
    // A number read as text, by the layer's conversion.
    EXPECT_EQ(db.getAppDataString("fjalor", key, "Status", found), "2");
    // No row: the default, and the caller's flag as it was.
    found = 7;
    EXPECT_EQ(db.getAppDataString("sendk", key, "Status", found), "");
    EXPECT_EQ(db.getAppDataValue("sendk", key, "Status", found), 0.0);
    // Neither 0 nor 1 was used as the start value, so any write to the flag would show.
    EXPECT_EQ(found, 7);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ProgramRows, ANullAnEmptyKeyOrAStrangeColumnShowTheBoxAndGiveTheDefault) {
    CDataBase db("2013");
    // Prepares three kinds of failure in one row: NULL where text is wanted, NULL where a number
    // is wanted, and a text in Comments that is no number.
    env().run(
        {RWCString("INSERT INTO APPDATA (PersonalNo, ProgramName, FilNamn, Status, Comments) VALUES ('") +
         validKey(1) + "', 'fjalor', NULL, NULL, 'ingen siffra')"});
    int found = 5;
    EXPECT_EQ(db.getAppDataString("fjalor", validKey(1), "FilNamn", found), "");
    EXPECT_EQ(db.getAppDataValue("fjalor", validKey(1), "Status", found), 0.0);
    EXPECT_EQ(db.getAppDataValue("fjalor", validKey(1), "Comments", found), 0.0);
    EXPECT_EQ(db.getFileName("fjalor", validKey(1)), "");
    EXPECT_EQ(db.getAppDataString("fjalor", "", "FilNamn", found), "");
    EXPECT_EQ(db.getAppDataValue("fjalor", "", "Status", found), 0.0);
    // The text is no column name, so it is refused; the table and its row are still there at the
    // end.
    EXPECT_EQ(db.getAppDataString("fjalor", validKey(1), "Comments; DROP TABLE APPDATA", found), "");
    EXPECT_EQ(found, 5);
    // One name for each failing call above, in the order of the calls. The two getAppDataValue
    // entries in a row are the NULL status and the text that is no number.
    const char* names[] = {"getAppDataString", "getAppDataValue", "getAppDataValue", "getFileName",
                           "getAppDataString", "getAppDataValue", "getAppDataString"};
    const std::vector<RWCString> shown = boxTexts();
    // Has to stop the test when the counts differ, because the loop uses the same index for both
    // lists.
    ASSERT_EQ(shown.size(), std::size(names));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(shown[i].contains(RWCString("funktionen '") + names[i] + "'")) << i;
    }
    EXPECT_EQ(env().count("SELECT * FROM APPDATA"), 1);
}

TEST_P(ProgramRows, DocumentPathsOfOneProgramAndOfTheThreeThatTheNotebookNames) {
    CDataBase db("2013");
    const RWCString key = validKey(1);
    addRow(env(), key, "sendk", "/dok/b'2.qs");
    addRow(env(), key, "morlit", "");
    addRow(env(), key, "fjalor", "/dok/c.qs");
    addRow(env(), key, "tavk", "/dok/a.qs");
    // Another client's path, which must not turn up in the first client's list.
    addRow(env(), validKey(2), "fjalor", "/dok/x.qs");
    addRow(env(), validKey(2), "sendk", "NULL");

    EXPECT_EQ(db.getFileName("sendk", key), "/dok/b'2.qs");
    EXPECT_EQ(db.getFileName("morlit", key), "");
    // A missing row gives the same empty text as a row with an empty path, so a caller cannot tell
    // them apart.
    EXPECT_EQ(db.getFileName("pellum", key), "");

    CTextList list;
    // Present beforehand, to show that this overload adds to the list instead of refilling it.
    list.append("/tidigare");
    db.getFileName(key, &list);
    // Sorted in among what the list held, an empty path too; tavk is no program of the notebook.
    EXPECT_EQ(texts(list), (std::vector<RWCString>{"", "/dok/b'2.qs", "/dok/c.qs", "/tidigare"}));
    EXPECT_TRUE(boxes.messages.empty());

    // A path that is NULL is no entry; the other programs' paths are still added and the box says
    // that one was left out.
    CTextList other;
    db.getFileName(validKey(2), &other);
    EXPECT_EQ(texts(other), std::vector<RWCString>{"/dok/x.qs"});
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].text.contains("funktionen 'getFileName'"));
    // The message gives the number of rows left out, here the single sendk row.
    EXPECT_TRUE(boxes.messages[0].text.contains("1 rad saknar värde (NULL) i kolumnen FilNamn"_cp));
    boxes.messages.clear();

    // A record set that cannot be made: nothing added, nothing shown.
    {
        // Creating a record set fails only while this object lives, so the block bounds the
        // failure.
        CComCreateFailureScope noRecordsets("ADODB.Recordset");
        CTextList untouched;
        db.getFileName(key, &untouched);
        EXPECT_TRUE(texts(untouched).empty());
        // The overload for one program falls back to the empty text here, also without a box.
        EXPECT_EQ(db.getFileName("sendk", key), "");
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ProgramRows, SetFileNameRecordsThePathOnlyInARowThatIsThere) {
    CDataBase db("2013");
    const RWCString key = "O'Neil";
    addRow(env(), key, "fjalor", "/gammal");
    addRow(env(), key, "sendk", "/annan");
    EXPECT_TRUE(db.setFileName("fjalor", key, "/dok/ny fil's.qs"));
    EXPECT_EQ(db.getFileName("fjalor", key), "/dok/ny fil's.qs");
    EXPECT_EQ(db.getFileName("sendk", key), "/annan");
    // No morlit row exists, so the call returns false and adds none; the count stays at two.
    EXPECT_FALSE(db.setFileName("morlit", key, "/dok/m.qs"));
    EXPECT_EQ(env().count("SELECT * FROM APPDATA"), 2);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(ProgramRows, DeleteClientFromAppDataRemovesTheOneRow) {
    CDataBase db("2013");
    addRow(env(), validKey(1), "fjalor", "");
    addRow(env(), validKey(1), "sendk", "");
    // A row that really has an empty key: without the check for one, the first delete would find
    // and remove it.
    addRow(env(), "", "fjalor", "");
    EXPECT_FALSE(db.deleteClientFromAppData("", "fjalor"));
    EXPECT_EQ(env().count("SELECT * FROM APPDATA WHERE PersonalNo = ''"), 1);
    EXPECT_TRUE(db.deleteClientFromAppData(validKey(1), "fjalor"));
    // The row is already gone, yet the second call succeeds too: true means that nothing failed,
    // not that a row was removed.
    EXPECT_TRUE(db.deleteClientFromAppData(validKey(1), "fjalor"));
    // Left are the client's sendk row and the one with the empty key.
    EXPECT_EQ(env().count("SELECT * FROM APPDATA"), 2);
    EXPECT_EQ(env().value("SELECT ProgramName FROM APPDATA WHERE PersonalNo <> ''"), "sendk");
    EXPECT_TRUE(boxes.messages.empty());
}

KELMO_ON_BOTH_ENGINES(ProgramRows);
