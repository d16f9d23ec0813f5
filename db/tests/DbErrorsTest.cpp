// The error boxes: their exact texts, and that no connection string or password reaches them.

#include "DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

namespace {

// The recorder stands in for the real message boxes while a test runs, so each test reads the
// shown text, caption and style from `boxes.messages` in the order the boxes came.
class ErrorBoxes : public testing::Test {
protected:
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override { CoUninitialize(); }
    CRecordingServices boxes;
    // Declared after `boxes`, to which it is tied: members are destroyed in reverse order, so the
    // scope ends while the recorder still exists.
    CServicesScope scope{boxes};
};

} // namespace

TEST_F(ErrorBoxes, ComErrorBoxNamesTheOperationTheErrorAndTheVersions) {
    CMyADODataBase db("2013");
    db.setAdoVersion("6.1");
    db.setDbmsName("SQLite");
    db.setDbmsVersion("3.40.1");
    db.setOleDbVersion("02.00");
    db.setProviderName("kelmo");
    // The description is the second argument and the source the third, but the box lists the
    // source first. The line "Ogiltig pekare." comes from the code E_POINTER, not from either
    // text.
    db.showComError(_com_error(E_POINTER, "Beskrivningen", "ADODB.Connection"), "unlock");
    ASSERT_EQ(boxes.messages.size(), 1u);
    // Adjacent literals are joined before a suffix applies, so `_cp` on some of the pieces covers
    // the whole expected text.
    EXPECT_EQ(boxes.messages[0].text, "Det har gått fel i funktionen 'unlock'\r\n"_cp
                                      " Felmeddelande: Ogiltig pekare.\r\n"
                                      " Källa: ADODB.Connection\r\n"_cp
                                      " Beskrivning: Beskrivningen\r\n"
                                      "--- MDAC ---\r\n"
                                      "ADO Version: 6.1\r\n"
                                      "DBMS Name: SQLite\r\n"
                                      "DBMS Version: 3.40.1\r\n"
                                      "OLE DB Version: 02.00\r\n"
                                      "Provider Name: kelmo\r\n");
    EXPECT_EQ(boxes.messages[0].caption, "Dizoro");
    EXPECT_EQ(boxes.messages[0].style, unsigned(MB_OK));
}

TEST_F(ErrorBoxes, WithoutErrorInformationOrVersionsOnlyTheHeadingsStay) {
    CMyADODataBase db("2013");
    // With only a code, the source and the description are empty, yet their headings must still be
    // printed.
    db.showComError(_com_error(E_FAIL), "getRecord");
    db.showError("checkLocking");
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[0].text, "Det har gått fel i funktionen 'getRecord'\r\n"_cp
                                      " Felmeddelande: Ospecificerat fel.\r\n"
                                      " Källa: \r\n"_cp
                                      " Beskrivning: \r\n"
                                      "--- MDAC ---\r\nADO Version: \r\nDBMS Name: \r\nDBMS Version: \r\n"
                                      "OLE DB Version: \r\nProvider Name: \r\n");
    // showError has no COM error to describe, so the three error lines are absent. Its version
    // block also differs from that of showComError: "DBMS" and the next word are separated by a
    // tab, not a space, and the exact comparison holds both forms fixed.
    EXPECT_EQ(boxes.messages[1].text, "Det har gått fel i funktionen 'checkLocking'\r\n"_cp
                                      "--- MDAC ---\r\nADO Version: \r\nDBMS\tName: \r\nDBMS\tVersion: \r\n"
                                      "OLE DB Version: \r\nProvider Name: \r\n");
}

TEST_F(ErrorBoxes, NoContactBoxHasTheInformationIcon) {
    CMyADODataBase db("2013");
    db.showNoContactMessage();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "Kelmo Dizoro får inte kontakt med databasen.\r\n"_cp
                                      "Var vänlig kontakta din databasadministratör. "_cp);
    EXPECT_EQ(boxes.messages[0].style, unsigned(MB_OK | MB_ICONINFORMATION));
}

TEST_F(ErrorBoxes, TheConnectionStringAndThePasswordNeverReachABox) {
    Environment env(Engine::SQLite);
    // Only the stored setting changes to the server kind; the environment itself stays on SQLite.
    // That is enough here, as the test just asks for the connection string.
    env.setKind(2);
    env.setSetting(keys::kDatabasServer, "server.example");
    env.setSetting(keys::kDatabasLosenord, "Hemligt;Ord");
    CMyADODataBase db("2013");
    const RWCString connection = db.getConnectionString("");
    // Shows that the password really is part of the string, so its absence from the boxes below
    // means something.
    ASSERT_TRUE(connection.contains("Hemligt;Ord"));
    db.showComError(_com_error(E_FAIL, "Kunde inte ansluta med" + connection, connection), "openDatabase");
    // This password is not the configured one and its keyword is in capitals, so hiding it cannot
    // depend on finding the configured value in the text.
    db.showComError(_com_error(E_FAIL, "uid=x; PWD=Hemligt2; database=y"), "openDatabase");
    for (const auto& m : boxes.messages) {
        // Both passwords begin with this word, so one check covers the two boxes.
        EXPECT_FALSE(m.text.contains("Hemligt")) << m.text;
        EXPECT_FALSE(m.text.contains("driver=")) << m.text;
    }
}
