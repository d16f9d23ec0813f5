// The import of base data from a folder of sibling documents, the address list export and the
// VAT kinds carried into the new year, on both engines.

#include "yearwork/DocumentImport.h"
#include "yearwork/AddressExport.h"
#include "yearwork/tests/StubProgressRunner.h"

#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/ClientDocuments.h"
#include "db/tests/DbTestSupport.h"
#include "forms/model/CFormCollection.h"
#include "platform/kit/StorableStream.h"
#include "platform/win/Registry.h"

#include <gtest/gtest.h>

#include "platform/rw/cp1252Literal.h"

#include <filesystem>

using namespace dbtest;

namespace {

// SetUp stores this client before each test that isn't skipped, so it is the one an import updates
// rather than adds. SQL texts in SetUp and in the VAT test repeat the number as a literal and must
// change with it.
constexpr const char* kArchived = "460315-1236";

// Tests start from one archived client in the 2013 database and a document folder holding only an
// empty subfolder. They fill the folder with writeDocument, import it through run and then read
// the tables directly.
class DocumentImport : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base SetUp only returns from that function, so the rest here must be
        // passed over explicitly. The database pointer then stays null.
        if (IsSkipped()) {
            return;
        }
        database = std::make_unique<CDataBase>("2013");
        env().addClient(kArchived, "Arkiverad Kund");
        // These values differ from what writeDocument puts into a document, so a test can tell
        // whether an import kept or overwrote them.
        env().run({"UPDATE BASINFO SET Arkiverad = 1, ExtraText10 = 'kund@example.se', Losenord = 'eget', "
                   "Comments = 'egen kommentar' WHERE PersonalNo = '460315-1236'"});
        folder = env().root() + "/dokument";
        // The subfolder is a folder entry that is no file, which the import must get past without
        // failing.
        std::filesystem::create_directories(folder + "/undermapp");
    }
    // A document written as the document framework writes one: header, client part, forms.
    void writeDocument(const std::string& name, const RWCString& key, const RWCString& clientName,
                       const RWCString& staff) {
        CPublicPart header("morlit", 2012000, 18);
        CPrivatePart client;
        client.PersonNo = key;
        client.Name = clientName;
        // Unlike the stored client's 'eget', so a password that leaked from a document can be
        // found by searching BASINFO for it.
        client.Losenord = "hemligt";
        client.Handlaggare = staff;
        client.City = "Solna";
        client.setRakenAr("20120101-20121231");
        // The first import test expects 32 in the new row, so a status merely copied from the
        // document would show.
        client.setStatus(64);
        client.setOrgNummer("556036-0793");
        client.setForetagsNamn("Bolaget AB");
        // The collection stays empty, so the main form expected after an import cannot come from a
        // form in the document.
        CFormCollection forms;
        StorableStream out;
        header.persist(out);
        client.persist(out);
        forms.saveGuts(out);
        writeFile(folder + "/" + name, out.bytes());
    }
    // The answer stands in for the user's reply to the overwrite question. A test that passes no
    // progress gets a default one.
    CDocumentImportOutcome run(CDocumentImportChoices choices, int answer = IDYES,
                               const CWorkProgress& progress = {}) {
        CDocumentImportQuestions questions;
        // Both texts are ignored: every question within one run gets the same answer, so a test
        // that needs different answers has to make several runs.
        questions.overwrite = [answer](const RWCString&, const RWCString&) { return answer; };
        questions.progress = progress;
        return importDocumentsFromFolder(
            *database, RWCString(folder), choices,
            [](const RWCString& path, CPublicPart& header, CPrivatePart& client) {
                return documentparts::read(path, header, client, nullptr);
            },
            questions);
    }
    // Table, column and key are joined into the SQL as they stand, so pass plain literals without
    // apostrophes. The row is chosen by client number alone, which suits tables where the client
    // has a single row.
    RWCString column(const char* table, const char* column, const char* key) {
        return env().value(RWCString("SELECT ") + column + " FROM " + table + " WHERE PersonalNo = '" + key +
                           "'");
    }

    std::unique_ptr<CDataBase> database;
    std::string folder;
};

// Two numbers are new and one is stored already: 2 imported, 1 updated, and 1 + 2 = 3 rows in
// BASINFO.
TEST_P(DocumentImport, AFolderOfThreeDocumentsGivesThreeClientsWithTheirProgramRows) {
    writeDocument("anna.mrl", "811218-9876", "Anna", "ab");
    writeDocument("bo.mrl", "640823-3234", "Bo", "XY");
    writeDocument("arkiverad.mrl", kArchived, "Nytt Namn", "AB");
    // The folder now holds this file, a text file and the subfolder besides the documents, yet
    // just one entry may be counted as not being a document.
    writeFile(folder + "/bild.bmp", "BM");
    writeFile(folder + "/inget dokument", "bara text");
    const CDocumentImportOutcome outcome = run(CDocumentImportChoices());
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.imported, 2);
    EXPECT_EQ(outcome.updated, 1);
    EXPECT_EQ(outcome.notDocuments, 1);
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 3);
    EXPECT_EQ(env().count("SELECT * FROM APPDATA WHERE ProgramName = 'morlit'"), 3);
    // The row count kept in the engine's statistics must agree with the real count in each of the
    // three tables once the import is done.
    for (const char* table : {"BASINFO", "APPDATA", "FAAB"}) {
        EXPECT_EQ(env().statisticsRows(table), env().count(RWCString("SELECT * FROM ") + table)) << table;
    }
    // The previous year's row starts this year; its document path is not kept.
    EXPECT_EQ(column("APPDATA", "Status", "811218-9876"), "32");
    EXPECT_EQ(column("APPDATA", "FilNamn", "811218-9876"), "");
    EXPECT_EQ(column("APPDATA", "MainForm", "811218-9876"), "INK1");
    EXPECT_EQ(column("FAAB", "PersonalNoFtg", "811218-9876"), "556036-0793");
    // The archived client stays archived and keeps its e-mail, comments and password; no
    // document password reaches the database.
    EXPECT_EQ(column("BASINFO", "Name", kArchived), "Nytt Namn");
    EXPECT_EQ(column("BASINFO", "Arkiverad", kArchived), "1");
    EXPECT_EQ(column("BASINFO", "ExtraText10", kArchived), "kund@example.se");
    EXPECT_EQ(column("BASINFO", "Comments", kArchived), "egen kommentar");
    EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE Losenord = 'hemligt'"), 0);
    // Staff initials the register lacks are added once, letter case aside.
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE"), 2);
}

// A text longer than its column is counted among the values changed on the way and named by its
// document, its column and the characters the column keeps; a client stored whole is no change.
TEST_P(DocumentImport, ATextLongerThanItsColumnIsCountedAndNamed) {
    // Three blocks of 30 characters: the column keeps 60, so the A and B blocks remain and the C
    // block is cut.
    const RWCString name90(std::string(30, 'A') + std::string(30, 'B') + std::string(30, 'C'));
    struct Case {
        const char* what;
        const char* key;
        bool newYear;
    } cases[] = {
        {"a new client", "811218-9876", true},
        {"a stored client", kArchived, true},
        {"a stored client of this year", kArchived, false},
    };
    // The database is not reset between the cases. The first one stores 640823-3234 as a new
    // client and the later ones update it, which is why imported and updated are checked as a sum.
    for (const Case& c : cases) {
        // Emptying the folder keeps the previous case's documents out of the counts.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        writeDocument("lang.mrl", c.key, name90, "AB");
        writeDocument("kort.mrl", "640823-3234", "Bo", "AB");
        CDocumentImportChoices choices;
        choices.ask = false;
        choices.newYear = c.newYear;
        const CDocumentImportOutcome outcome = run(choices);
        ASSERT_TRUE(outcome.stored) << c.what;
        EXPECT_EQ(outcome.imported + outcome.updated, 2) << c.what;
        // Only the long name counts; "Bo" fits its column and adds nothing.
        EXPECT_EQ(outcome.changedValues, 1) << c.what;
        const RWCString summary = documentImportSummaryText(outcome);
        // Just the end of the summary is compared, since the split between imported and updated
        // clients differs from case to case.
        EXPECT_TRUE(summary.endsWith("\nAntal värden som ändrades vid inläsningen: 1\n"
                                     "lang.mrl: BASINFO.Name: texten kortades till 60 tecken"_cp))
            << c.what << "\n"
            << summary;
    }
}

TEST_P(DocumentImport, TheProgressMovesAndAvbrytWhileStoringKeepsNothing) {
    writeDocument("anna.mrl", "811218-9876", "Anna", "XY");
    writeDocument("bo.mrl", "640823-3234", "Bo", "XY");
    writeDocument("arkiverad.mrl", kArchived, "Nytt Namn", "XY");
    // Counted before the import as the baseline: the initials "XY" in the documents must not
    // remain in the register after the stop.
    const int staff = env().count("SELECT * FROM HANDLAGGARE");
    // Three documents read, then three stored: Avbryt at the third stored.
    CStubProgressRunner stub;
    // Stopping at the last report is the hardest case: by then clients have been handled in the
    // storing phase, and their rows must be undone.
    stub.stopAt = 6;
    // False means the work was stopped. The outcome from run is dropped, because what matters is
    // what the tables hold afterwards.
    EXPECT_FALSE(runStoppableWork(stub.runner(), "Importerar", [&](const CWorkProgress& progress) {
        run(CDocumentImportChoices(), IDYES, progress);
    }));
    EXPECT_TRUE(stub.onlyForward());
    EXPECT_EQ(stub.percents.size(), 6u);
    // The one row left is the client from SetUp, still under its old name.
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 1);
    EXPECT_EQ(column("BASINFO", "Name", kArchived), "Arkiverad Kund");
    EXPECT_EQ(env().count("SELECT * FROM APPDATA"), 0);
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE"), staff);
}

// Calls the record filling directly, without files or a folder, so the password rule is tested
// apart from the rest of the import.
TEST_P(DocumentImport, ADocumentsPasswordNeverReachesTheClientRow) {
    CPrivatePart part;
    part.PersonNo = kArchived;
    part.Name = "Nytt Namn";
    part.Losenord = "hemligt";
    CBasinfoRec client;
    // Plays the part of a record already loaded from the database: the name may be replaced, the
    // password must survive.
    client.setText(CBasinfoRec::Losenord, "eget");
    CAppDataRec row;
    ASSERT_TRUE(
        database->fillRecordsFromPrivatePart(&part, client, row, "morlit", "Alla handläggare"_cp, ""));
    EXPECT_EQ(client.text(CBasinfoRec::Name), "Nytt Namn");
    EXPECT_EQ(client.text(CBasinfoRec::Losenord), "eget");
    part.Handlaggare = "XY";
    // The document belongs to "XY" while "AB" is chosen, so the call refuses it. The earlier call
    // accepted the part because its choice covers all staff.
    EXPECT_FALSE(database->fillRecordsFromPrivatePart(&part, client, row, "morlit", "AB", ""));
}

TEST_P(DocumentImport, StaffChoiceAndAnswersDecide) {
    writeDocument("anna.mrl", "811218-9876", "Anna", "AB");
    writeDocument("arkiverad.mrl", kArchived, "Nytt Namn", "CD");
    CDocumentImportChoices choices;
    // Lower case on purpose: "ab" must match the document's "AB", while the one with "CD" is
    // passed over.
    choices.staff = "ab";
    CDocumentImportOutcome outcome = run(choices, IDNO);
    // Anna is imported although the answer is No, so a new client is not subject to the overwrite
    // question.
    EXPECT_EQ(outcome.imported, 1);
    EXPECT_EQ(outcome.passedOver, 1);
    choices.staff = "Alla handläggare"_cp;
    outcome = run(choices, IDNO);
    // The first run stored Anna, so both documents now meet an existing client and both are
    // declined.
    EXPECT_EQ(outcome.declined, 2);
    EXPECT_EQ(column("BASINFO", "Name", kArchived), "Arkiverad Kund");
}

TEST_P(DocumentImport, AFailureKeepsNothing) {
    writeDocument("anna.mrl", "811218-9876", "Anna", "AB");
    writeDocument("bo.mrl", "640823-3234", "Bo", "AB");
    // Without this table the import fails on its way, and client and program rows written before
    // that point must be taken back.
    env().run({"DROP TABLE FAAB"});
    const CDocumentImportOutcome outcome = run(CDocumentImportChoices());
    EXPECT_FALSE(outcome.stored);
    // Only the client from SetUp remains; neither Anna nor Bo may be left behind.
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 1);
    EXPECT_EQ(env().count("SELECT * FROM APPDATA"), 0);
    EXPECT_EQ(documentImportSummaryText(outcome), "Importen avbröts. Inga klienter importerades."_cp);
}

TEST_P(DocumentImport, TheAddressListIsWrittenByteForByte) {
    env().addClient("811218-9876", "Åsa Öberg"_cp);
    // Adds a full address and a row with an empty client number. That row must stay out of the
    // list, so two of the three clients are written.
    env().run({"UPDATE BASINFO SET StreetAddress = 'Storgatan 1', ZipCode = '171 60', City = 'Solna' WHERE "
               "PersonalNo = '811218-9876'",
               "INSERT INTO BASINFO (PersonalNo, Name, Arkiverad) VALUES ('', 'Utan nummer', 0)"});
    const std::string path = env().root() + "/adresser";
    // The old content must be replaced entirely, not appended to or left at the end.
    writeFile(path, "gammalt innehåll");
    const CAddressExportOutcome outcome = exportAddressList(*database, RWCString(path));
    ASSERT_TRUE(outcome.written) << outcome.error.view();
    EXPECT_EQ(outcome.clients, 2);
    // The expected bytes are in code page 1252. The literal is split after \xD6 because a hex
    // escape takes in every hex digit that follows, and "be" in "berg" would be read as part of
    // it. A client without postcode and city still gets the space between them.
    EXPECT_EQ(readFile(path), "Namn:      \tArkiverad Kund\r\n"
                              "Gatuadress:\t\r\n"
                              "Postadress:\t \r\n"
                              "\r\n"
                              "Namn:      \t\xC5sa \xD6"
                              "berg\r\n"
                              "Gatuadress:\tStorgatan 1\r\n"
                              "Postadress:\t171 60 Solna\r\n"
                              "\r\n");
    // The folder "saknas" does not exist, so the file cannot be created and the outcome must carry
    // an error text.
    const CAddressExportOutcome failed =
        exportAddressList(*database, RWCString(env().root() + "/saknas/adresser.txt"));
    EXPECT_FALSE(failed.written);
    EXPECT_FALSE(failed.error.isNull());
}

// The VAT kind of each client's latest month of 2012 reaches the rows of 2013 that hold none, and a
// December 2013 row when the client has none; a kind stored for 2013 is newer and stays.
TEST_P(DocumentImport, TheVatKindOf2012ReachesThe2013RowsWithoutOne) {
    const RWCString insert = "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth) VALUES ";
    // The first client has kind 1 in January and 2 in December, so 2 is the latest. Sorted as text
    // "Dec" comes before "Jan", so the months must be compared by calendar order. NULL means no
    // kind, whereas 0 is a kind and is carried over.
    env().run({insert + "('460315-1236', 'Jan', '2012', 1)", insert + "('460315-1236', 'Dec', '2012', 2)",
               "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth, DatumKund) VALUES "
               "('460315-1236', 'Dec', '2013', 1, '2013-12-20')",
               insert + "('460315-1236', 'Jun', '2013', NULL)", insert + "('811218-9876', 'Mar', '2012', 0)",
               insert + "('556036-0793', 'Mar', '2012', 1)", insert + "('556036-0793', 'Jun', '2013', 3)"});
    // One row filled (460315-1236 in June) and two December rows added (811218-9876 and
    // 556036-0793) make 3. Rows that already hold a kind are not counted.
    EXPECT_EQ(database->setMomsvaluesNewYear(), 3);
    const struct {
        const char* key;
        const char* month;
        const char* kind;
    } cases[] = {
        {"460315-1236", "Dec", "1"}, // stored for 2013: stays
        {"460315-1236", "Jun", "2"}, // none stored: 2012's
        {"811218-9876", "Dec", "0"}, // no row of 2013: added with 2012's
        {"556036-0793", "Dec", "3"}, // added with the kind the client has for 2013
        {"556036-0793", "Jun", "3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(env().value(RWCString("SELECT MomsMonth FROM SKATTEDEK WHERE Year = '2013' AND Month = '") +
                              c.month + "' AND PersonalNo = '" + c.key + "'"),
                  c.kind)
            << c.key << " " << c.month;
    }
    // The customer date shows that the existing December row was left in place, not deleted and
    // written anew.
    EXPECT_EQ(env().value("SELECT DatumKund FROM SKATTEDEK WHERE Month = 'Dec' AND Year = '2013' AND "
                          "PersonalNo = '460315-1236'"),
              "2013-12-20");
}

// A document whose client data hold a byte that code page 1252 leaves undefined fails no import,
// on either engine: it is named with its reason, and the folder's other documents are written.
TEST_P(DocumentImport, ADocumentWithAnUndefinedByteIsNamedAndTheOthersWritten) {
    writeDocument("anna.mrl", "811218-9876", "Anna", "AB");
    // The byte 0x8F has no character in Windows-1252, so this name cannot be converted to text.
    writeDocument("fel.mrl", "640823-3234", "Bo\x8F", "AB");
    writeDocument("cecilia.mrl", "556036-0793", "Cecilia AB", "AB");
    const CDocumentImportOutcome outcome = run(CDocumentImportChoices());
    // Unlike a database failure, which undoes the whole import, an unreadable document costs only
    // itself.
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.imported, 2);
    EXPECT_EQ(outcome.notText, 1);
    EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE PersonalNo = '640823-3234'"), 0);
    // The client from SetUp plus Anna and Cecilia.
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 3);
    EXPECT_TRUE(documentImportSummaryText(outcome).endsWith(
        "\nAntal dokument med tecken som inte är text: 1\n"
        "fel.mrl: klientuppgifterna innehåller en byte (0x8F) som inte är något tecken i Windows-1252"_cp))
        << documentImportSummaryText(outcome);
    // The reason is given in the summary alone; no message box may interrupt the import.
    EXPECT_TRUE(boxTexts().empty());
}

// The sibling's documents are looked for in the data folder it registered for the year; before
// 2012 in the program's own data folder.
TEST_P(DocumentImport, TheSiblingsRegisteredDocumentFolderIsFound) {
    // Nothing is registered yet, and for 2012 the program's own folder is not used as a fallback.
    EXPECT_EQ(siblingDocumentFolder("morlit", "2012", "/data"), "");
    ASSERT_TRUE(win::regSetValue(HKEY_CURRENT_USER, "Software\\ostvall\\morlit2012\\mappar\\data", "",
                                 env().root() + "/morlit 2012"));
    EXPECT_EQ(siblingDocumentFolder("morlit", "2012", "/data"), RWCString(env().root() + "/morlit 2012"));
    // The year is part of the registry key, so the folder registered for 2012 does not serve 2013.
    EXPECT_EQ(siblingDocumentFolder("morlit", "2013", "/data"), "");
    EXPECT_EQ(siblingDocumentFolder("morlit", "2011", "/data"), "/data");
}

// TEST_P only defines the tests; this line instantiates them, so that each runs once per database
// engine.
KELMO_ON_BOTH_ENGINES(DocumentImport);

} // namespace
