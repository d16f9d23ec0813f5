/*
 * Runs the client status sheet over a small test database and checks what it shows, opens, prints
 * and stores. The fixture writes the rows and settings first, then opens the database, attaches it
 * to the document's host and builds the sheet on the document's forms. A test puts a client key in
 * field 300, recalculates and reads the other fields by number. Clicks go through the sheet to the
 * recording host, whose preset answers stand in for the dialogs and whose lists show what was
 * asked for.
 */
#include "ReportTestSupport.h"

#include "reports/lists/CENKLIENT_1.h"

#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "db/CSkatteDekRec.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/WinFiles.h"

#include <fstream>
#include <map>

namespace {

using namespace reporttest;
using dbtest::Engine;
using dbtest::engineName;
using dbtest::kBothEngines;

constexpr const char* kClient = "551212-1234";
constexpr const char* kOther = "660101-5678";
constexpr const char* kNoFile = "Ingen fil kan hittas eller är upprättad"_cp;

// Turns a field number of the sheet into the full id, whose leading digits are the form number:
// id(300) is 180000300.
constexpr std::int32_t id(std::int32_t field) {
    return 180000000 + field;
}

// The status sheet of form 180 over a client database with a client in three programs, a second
// client in one, and an archived one.
class StatusSheet : public dbtest::DbTest {
protected:
    // The order matters: the rows and settings are in place before the database is opened, the
    // host has the database before the sheet is built, and form 180 is in the collection that the
    // sheet gets.
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base set-up only returns from that method, so it must be asked for here
        // before the environment is used.
        if (IsSkipped()) {
            return;
        }
        addClient(kClient, "Åkessons Bygg AB"_cp, 1, "1001", 0);
        addClient(kOther, "", 3, "2002", 0);
        // Archived, so the client chooser must leave it out; ChoosingAnotherClient expects lists
        // of the other two only.
        addClient("770101-0000", "Arkiv AB", 0, "3003", 1);
        // clang-format off
        addProgram(kClient, "fjalor", "/data/akesson.dek", "20130101-20131231", "ÅL"_cp,
                   {"20130110", "20130215", "20130301", "", "20130320", ""});
        // A program with a document but no dates, staff or fiscal year.
        addProgram(kClient, "morlit", "/data/akesson.fam", "", "", {"", "", "", "", "", ""});
        // The file column holds a sentence instead of a path. The sheet shows it as it is in field
        // 58, but leaves the picture in field 59 out, and a click there opens nothing.
        addProgram(kClient, "sendk", kNoFile, "20120501-20130430", "BK",
                   {"", "20130505", "", "", "", "20130601"});
        addProgram(kOther, "sendk", "/data/berg.bok", "20130101-20131231", "CD",
                   {"20130101", "", "", "", "", ""});
        // clang-format on
        addMonth(kClient, "Jan", "2013", "20130212", "Moms jan", 1);
        addMonth(kClient, "Mar", "2013", "20130412", "", 1);
        // This row alone has VAT kind 2, while January and March have 1, so the X expected in
        // field 112 can only come from December.
        addMonth(kClient, "Dec", "2013", "20140112", "Sista", 2);
        // The same month in another year. If the year were ignored, this row could replace "Moms
        // jan" in field 215 or the date in field 115.
        addMonth(kClient, "Jan", "2012", "20120212", "Fel år", 0);
        // Inserted as BK, AL, while the tests expect AL, BK, so the staff lists have to be sorted
        // and not just read in the order of insertion.
        env().run({"INSERT INTO HANDLAGGARE (Handlaggare) VALUES ('BK')",
                   "INSERT INTO HANDLAGGARE (Handlaggare) VALUES ('AL')"});
        // These three values come back in the font prefix of the heading: Arial, 255 and 1.
        env().setSetting(keys::kTypsnittFontGrundfontBlanketter, "Arial");
        env().setSetting(keys::kTypsnittColorGrundfontBlanketter, "255");
        env().setSetting(keys::kTypsnittFontstyleGrundfontBlanketter, "1");
        // The clients carry LH in ExtraText14 too, so an LH expected by a test doesn't tell which
        // of the two it was taken from.
        env().setSetting(keys::kBasuppgifterDefaulthandlaggare, "LH");

        database = std::make_unique<CDataBase>("2013");
        // A fatal failure here ends the set-up, and the test body is then not run, so no test uses
        // a sheet that was never built.
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        // The host gets a plain pointer; the fixture keeps ownership, so the database has to
        // outlive the document.
        document->host.setDatabase(database.get());
        document->add(180);
        sheet = std::make_unique<CENKLIENT_1>(document->collection, 180000, 1);
    }
    // Takes things down in the reverse order of building: the sheet works on the document's
    // collection and the document's host points at the database. After a skipped set-up the
    // pointers are empty and the resets do nothing.
    void TearDown() override {
        sheet.reset();
        document.reset();
        database.reset();
        DbTest::TearDown();
    }

    // Clients differ only in the arguments; address, telephone numbers and comment are the same
    // for all, so a test that tells clients apart must look at key, name or customer number. Civil
    // status 1 shows as "Sammanboende", while 3 gives an empty field.
    void addClient(const char* key, const RWCString& name, double civilStatus, const char* customNo,
                   double archived) {
        CBasinfoRec client;
        client.setText(CBasinfoRec::PersonalNo, key);
        client.setText(CBasinfoRec::Name, name);
        client.setText(CBasinfoRec::StreetAddress, "Storgatan 1");
        client.setText(CBasinfoRec::ZipCode, "123 45");
        client.setText(CBasinfoRec::City, "Örebro"_cp);
        client.setText(CBasinfoRec::Country, "Sverige");
        client.setText(CBasinfoRec::TelephoneNo, "019-11 22 33");
        client.setText(CBasinfoRec::TelephoneNoArb, "019-44 55 66");
        client.setText(CBasinfoRec::CustomNo, customNo);
        client.setText(CBasinfoRec::Comments, "Bokslut i maj");
        client.setNumber(CBasinfoRec::Civilstand, civilStatus);
        client.setText(CBasinfoRec::ExtraText10, "info@akesson.se");
        client.setText(CBasinfoRec::ExtraText14, "LH");
        client.setNumber(CBasinfoRec::Arkiverad, archived);
        dbtest::insertRecord(env(), "BASINFO", client);
    }
    // Dates: not started, started, ready, at the client, signed, filed.
    void addProgram(const char* key, const char* program, const RWCString& file, const char* fiscalYear,
                    const RWCString& staff, const std::array<const char*, 6>& dates) {
        CAppDataRec row;
        row.setText(CAppDataRec::PersonalNo, key);
        row.setText(CAppDataRec::ProgramName, program);
        row.setText(CAppDataRec::FilNamn, file);
        row.setText(CAppDataRec::Rakenskapsar, fiscalYear);
        row.setText(CAppDataRec::Handlaggare, staff);
        // The dates are independent, and gaps are allowed. For the first program of the main
        // client the sheet shows dates[0] and dates[1] in fields 20 and 21, and in field 22 the
        // signing date 20130320 from dates[4], although dates[3] is empty.
        row.setText(CAppDataRec::DatumEjPaborjad, dates[0]);
        row.setText(CAppDataRec::DatumPaborjad, dates[1]);
        row.setText(CAppDataRec::DatumFardig, dates[2]);
        row.setText(CAppDataRec::DatumHosKlient, dates[3]);
        row.setText(CAppDataRec::DatumUnderskriven, dates[4]);
        row.setText(CAppDataRec::DatumLamnadTillSKM, dates[5]);
        dbtest::insertRecord(env(), "APPDATA", row);
    }
    // Stores one month of the tax declarations. The month is an English-style short name such as
    // "Jan", which the sheet turns into a position: January goes to fields 115 and 215, December
    // to 126 and 226.
    void addMonth(const char* key, const char* month, const char* year, const char* signedDate,
                  const RWCString& note, double vatKind) {
        CSkatteDekRec row;
        row.setText(CSkatteDekRec::PersonalNo, key);
        row.setText(CSkatteDekRec::Month, month);
        row.setText(CSkatteDekRec::Year, year);
        row.setText(CSkatteDekRec::DatumUnderskriven, signedDate);
        row.setText(CSkatteDekRec::ExtraText1, note);
        row.setNumber(CSkatteDekRec::MomsMonth, vatKind);
        dbtest::insertRecord(env(), "SKATTEDEK", row);
    }

    // Setting the key does not load the client by itself; the recalculation does, so both calls
    // are needed in this order. The key stays in field 300 as typed, while field 11 shows the
    // stored number with its dash.
    void show(const RWCString& key) {
        sheet->setField(id(300), key);
        sheet->recalculate();
    }
    // Gives the text with any font prefix, which is why the heading in field 400 is compared
    // through getXFieldPlain instead.
    RWCString text(std::int32_t field) const { return sheet->getXField(id(field)); }
    // Expects the answer 1, which means the field takes clicks, not that something was opened. A
    // field that ignores clicks must be tested with fieldClicked directly.
    void click(std::int32_t field) { EXPECT_EQ(sheet->fieldClicked(id(field), 0, 0), 1) << field; }

    // Declared so that destruction, which runs from the last member to the first, also ends the
    // sheet before the document and the document before the database.
    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
    std::unique_ptr<CENKLIENT_1> sheet;
};

TEST_P(StatusSheet, ShowsTheClientInEveryProgram) {
    show("5512121234"); // ten digits: the dash is put in
    const RWCString open = getProgramFolder() + "/open.bmp";
    std::map<std::int32_t, RWCString> expected = {
        {2, "Åkessons Bygg AB"_cp},
        {3, "Storgatan 1"},
        {4, "123 45"},
        {5, "Örebro"_cp},
        {6, "Sverige"},
        {7, "019-11 22 33"},
        {8, "019-44 55 66"},
        {9, "1001"},
        {10, "Sammanboende"},
        {11, kClient},
        {12, "info@akesson.se"},
        {15, "Bokslut i maj"},
        {16, ""},
        {17, ""},
        // The tax-return program: its latest status date is the signing, the last date set.
        {18, "/data/akesson.dek"},
        {19, open},
        {20, "20130110"},
        {21, "20130215"},
        {22, "20130320"},
        {23, "20130101-20131231"},
        {24, "ÅL"_cp},
        {38, "/data/akesson.fam"},
        // The closing of accounts: no document file, so no picture to open it.
        {58, kNoFile},
        {59, ""},
        {60, ""},
        {61, "20130505"},
        {62, "20130601"},
        {63, "20120501-20130430"},
        {64, "BK"},
        // Quarterly VAT by the December row of the year.
        {110, ""},
        {111, ""},
        {112, "X"},
        {401, "Ändra"_cp},
        {402, "Ändra"_cp},
        {409, "Ändra"_cp},
        {300, "5512121234"},
    };
    // Months without a row must be empty. March (m = 2) has a date in field 117 but an empty note
    // in 217, since its row was stored without one; December (m = 11) fills 126 and 226.
    for (std::int32_t m = 0; m < 12; ++m) {
        expected[115 + m] = m == 0 ? "20130212" : m == 2 ? "20130412" : m == 11 ? "20140112" : "";
        expected[215 + m] = m == 0 ? "Moms jan" : m == 11 ? "Sista" : "";
    }
    for (const auto& [field, value] : expected) {
        EXPECT_EQ(text(field), value) << "field " << field;
    }
    // The heading joins number and name with a comma and three spaces.
    EXPECT_EQ(sheet->getXFieldPlain(id(400)), "551212-1234,   Åkessons Bygg AB"_cp);
    // Only the prefix is compared here, since the text after it was checked on the plain value.
    EXPECT_TRUE(text(400).startsWith("¤ Arial##90##255##1##700##0##2##0##leftUpper##0##"_cp)) << text(400);
    // Showing a client gives the host exactly one change of command state.
    EXPECT_EQ(document->host.commandStates, (std::vector<std::pair<std::int32_t, bool>>{{841, false}}));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(StatusSheet, AClientThatCannotBeShownLeavesNoOtherClientOnTheSheet) {
    show(kClient);
    // Makes sure the sheet was filled, so that the empty fields below prove clearing and not a
    // sheet that never loaded.
    ASSERT_EQ(text(2), "Åkessons Bygg AB"_cp);
    // A key of eleven characters is looked up as typed.
    show("551212-12345");
    ASSERT_EQ(boxTexts(),
              std::vector<RWCString>{"Kunden kunde inte hittas, kontrollera att ni skrev rätt."_cp});
    // A sample from each group: client data, heading, the three programs, VAT kind, first month's
    // date, last month's note and a button text.
    for (const std::int32_t field : {2, 9, 10, 11, 400, 18, 19, 22, 38, 58, 112, 115, 226, 401}) {
        EXPECT_EQ(text(field), "") << "field " << field;
    }
    // A client without the tax-return program's row, a name, a known civil status and a December
    // row: those fields stay empty, and the heading is the number alone.
    show(kOther);
    EXPECT_EQ(sheet->getXFieldPlain(id(400)), kOther);
    for (const std::int32_t field : {2, 10, 18, 19, 20, 22, 24, 110, 111, 112}) {
        EXPECT_EQ(text(field), "") << "field " << field;
    }
    // This client's only program row still fills its own group, although the other program groups
    // are empty.
    EXPECT_EQ(text(58), "/data/berg.bok");
    EXPECT_EQ(text(59), getProgramFolder() + "/open.bmp");
    EXPECT_EQ(text(60), "20130101");
    // No key, or no database object: the sheet is empty and nothing is said.
    show("");
    // Only the host's pointer is taken away; the fixture's database object stays open until the
    // tear-down.
    document->host.setDatabase(nullptr);
    show(kClient);
    EXPECT_EQ(text(11), "");
    // The one box is still that of the failed lookup: neither the empty key nor the lacking
    // database added another.
    EXPECT_EQ(boxTexts().size(), 1u);
}

TEST_P(StatusSheet, LinksPrintingAndOpeningTheClientsDocuments) {
    show(kClient);
    // Hovering and clicking are answered separately: 409, 902 and 950 give 0 here but accept
    // clicks. Field 59 gives 1 even though this client has no picture there.
    const std::map<std::int32_t, std::int32_t> hover = {{19, 1},  {59, 1},  {401, 1}, {402, 1},
                                                        {900, 1}, {901, 1}, {406, 0}, {409, 0},
                                                        {902, 0}, {950, 0}, {2, 0}};
    for (const auto& [field, answer] : hover) {
        EXPECT_EQ(sheet->fieldHover(id(field)), answer) << field;
    }
    click(19);
    // The click is still answered with 1, so only the count of started documents shows that
    // nothing was opened.
    click(59); // the closing program has no document file to open
    ASSERT_EQ(document->host.started.size(), 1u);
    EXPECT_EQ(document->host.started[0].second, "/data/akesson.dek");
    click(950);
    EXPECT_EQ(document->host.printed, (std::vector<std::pair<std::int32_t, RWCString>>{{0, ""}}));
    EXPECT_EQ(sheet->fieldClicked(id(2), 0, 0), 0);
}

TEST_P(StatusSheet, ChoosingAnotherClient) {
    show(kClient);
    // The host's answer is set before the click, because the chooser is asked and answered within
    // it.
    document->host.chosenClient = kOther;
    click(900);
    ASSERT_EQ(document->host.chooserLists.size(), 3u);
    // The archived client and its number 3003 are in neither list.
    EXPECT_EQ(document->host.chooserLists[0], (std::vector<RWCString>{kClient, kOther}));
    EXPECT_EQ(document->host.chooserLists[1], (std::vector<RWCString>{"1001", "2002"}));
    EXPECT_EQ(text(300), kOther);
    // Besides the key, choosing a client sets field 301 to 1.
    EXPECT_EQ(sheet->getField(id(301)), 1);
    EXPECT_EQ(text(11), kOther);
    // Cancelled: nothing changes.
    document->host.chosenClient.reset();
    click(900);
    EXPECT_EQ(text(11), kOther);
}

TEST_P(StatusSheet, TheVatReportAndTheNotesListOfTheClient) {
    show("5512121234");
    click(409);
    // The click on 409 fills form 816 for the client on the sheet, with the stored number even
    // though the key was typed without its dash.
    EXPECT_EQ(sheet->getXField(816000610, 1), "1001");
    EXPECT_EQ(sheet->getXField(816000611, 1), "Åkessons Bygg AB"_cp);
    EXPECT_EQ(sheet->getXField(816000612, 1), kClient);
    EXPECT_EQ(sheet->getXField(816000015, 1), "LH");
    EXPECT_EQ(sheet->getXField(816000613, 1), "");

    click(901);
    // With no staff chosen yet, both the firm routines and the notes list start on all staff.
    EXPECT_EQ(sheet->getXField(701000035, 1), "Alla handläggare"_cp);
    EXPECT_EQ(sheet->getXField(453000001, 1), "Alla handläggare"_cp);
    EXPECT_EQ(sheet->getXField(453000003, 1), kClient);
    // The firm routines' own staff choice is kept once the page is there.
    sheet->setField(701000035, "BK", 1);
    click(901);
    EXPECT_EQ(sheet->getXField(453000001, 1), "BK");

    // One message for each click, so the repeated click on 901 posts again.
    const std::vector<CRecordingMainWindow::Posted> posted = {
        {11005, 1, 816000610}, {11005, 1, 453000001}, {11005, 1, 453000001}};
    EXPECT_EQ(document->window.posted, posted);
    // Each form is added once; the second click on 901 finds 701 and 453 in place.
    EXPECT_EQ(document->host.added,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{816, 0}, {701, 0}, {453, 0}}));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(StatusSheet, ANoteForTheClientStoredAndPrinted) {
    show(kClient);
    CNoteDialogResult note;
    note.personalNo = kClient;
    note.noteDate = "2013-05-02";
    note.handlaggare = "BK";
    // Longer than what is kept: 450 characters go in, and both the stored row and the printed form
    // have 400.
    note.noteText = RWCString('n', 450);
    note.reminderDate = "2013-06-01";
    note.matter = "Bokslut";
    note.done = true;
    note.doneDate = "2013-05-03";
    note.clientLevel = true;
    note.printRequested = true;
    document->host.noteAnswer = note;
    click(902);

    // Stops here if the dialog was not asked for, since the next line takes the first request.
    ASSERT_EQ(document->host.noteRequests.size(), 1u);
    const CNoteDialogRequest& request = document->host.noteRequests[0];
    EXPECT_EQ(request.noteDate, todayDashed());
    EXPECT_EQ(request.handlaggare, "LH");
    EXPECT_TRUE(request.clientLevel);
    EXPECT_TRUE(request.clientChoicesEnabled);
    EXPECT_EQ(request.personalNo, kClient);
    EXPECT_EQ(document->host.noteLists[0], (std::vector<RWCString>{"AL", "BK"}));

    EXPECT_EQ(env().value("SELECT Kommentar FROM HISTORIK WHERE PersonalNo = '551212-1234'"),
              RWCString('n', 400));
    EXPECT_EQ(env().count("SELECT * FROM HISTORIK WHERE ExtraNum3 = 1 AND ExtraNum1 = 1"), 1);
    // The note carries only the client's number, so the name on the printed form has to be looked
    // up.
    EXPECT_EQ(sheet->getXField(830000012, 1), "Åkessons Bygg AB"_cp);
    EXPECT_EQ(sheet->getXField(830000013, 1), kClient);
    EXPECT_EQ(sheet->getXField(830000016, 1), "Bokslut");
    EXPECT_EQ(sheet->getXField(830000017, 1), "X");
    EXPECT_EQ(sheet->getXField(830000030, 1), RWCString('n', 400));
    EXPECT_EQ(document->host.printed, (std::vector<std::pair<std::int32_t, RWCString>>{{830000, ""}}));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, "Noteringen är sparad och skrivs ut!"_cp);
    EXPECT_EQ(boxes.messages[0].caption, "Dizoro");

    // The "all staff" choice is no staff member to store; the note is only confirmed.
    note.handlaggare = "Alla hamdläggare"_cp;
    note.printRequested = false;
    note.done = false;
    document->host.noteAnswer = note;
    click(902);
    EXPECT_EQ(env().count("SELECT * FROM HISTORIK WHERE Handlaggare = ''"), 1);
    EXPECT_EQ(boxes.messages.back().text, "Noteringen är registrerad!"_cp);
    // Still the one print from the first note, as this note asked for none.
    EXPECT_EQ(document->host.printed.size(), 1u);

    // A print that did not start is not reported as one: the note is stored and said to be.
    document->host.printStarts = false;
    note.printRequested = true;
    document->host.noteAnswer = note;
    // Drops the earlier messages, so the comparison below sees only those of this click.
    boxes.clear();
    click(902);
    // The attempt is recorded even though it did not start, which is why the message and not this
    // count tells the outcome.
    EXPECT_EQ(document->host.printed.size(), 2u);
    EXPECT_EQ(boxTexts(), (std::vector<RWCString>{"Noteringen är registrerad!"_cp}));
    EXPECT_EQ(env().count("SELECT * FROM HISTORIK"), 3);

    // Without a client on the sheet the dialog opens on no client; cancelling stores nothing.
    show("");
    // An empty answer stands for a cancelled dialog.
    document->host.noteAnswer.reset();
    click(902);
    EXPECT_FALSE(document->host.noteRequests.back().clientLevel);
    EXPECT_FALSE(document->host.noteRequests.back().clientChoicesEnabled);
    EXPECT_EQ(document->host.noteRequests.back().personalNo, "");
    // Three notes were stored above, and the cancelled one adds none.
    EXPECT_EQ(env().count("SELECT * FROM HISTORIK"), 3);
}

TEST_P(StatusSheet, EditingTheClientInTheNotebook) {
    CTempFolder folder("sheet");
    const RWCString file = folder.text() + "/akesson.dek";
    // The file must really exist, because the test locks it. The row is changed before the client
    // is shown, so the sheet has the new path.
    std::ofstream(file.std()) << "deklaration";
    env().run({"UPDATE APPDATA SET FilNamn = '" + file.std() + "' WHERE ProgramName = 'fjalor'"});
    show(kClient);

    // The tax-return document is open elsewhere: no notebook.
    WinFileLock elsewhere;
    ASSERT_TRUE(elsewhere.lock(file));
    click(402);
    EXPECT_TRUE(document->host.notebookRequests.empty());
    EXPECT_EQ(boxTexts(), std::vector<RWCString>{"Klienten redigeras av annan användare."_cp});
    // Has to be released before the next click, or the notebook would be refused again.
    elsewhere.unlock();

    // Nothing changed on the program's page: the sheet is not recomputed.
    sheet->setField(id(24), "XX");
    click(402);
    ASSERT_EQ(document->host.notebookRequests.size(), 1u);
    EXPECT_EQ(document->host.notebookRequests[0].key, kClient);
    EXPECT_EQ(document->host.notebookRequests[0].firstPage, 753);
    EXPECT_EQ(document->host.notebookRequests[0].waitCaption, "Hämtar data för klient. Var god dröj..."_cp);
    EXPECT_EQ(document->host.notebookRequests[0].callerOpensForms, 2);
    EXPECT_TRUE(document->host.notebookRequests[0].oneClientOnly);
    EXPECT_EQ(document->host.notebookStaff, (std::vector<RWCString>{"AL", "BK"}));
    EXPECT_EQ(text(24), "XX");
    // A change there: the sheet shows the client as stored again.
    document->host.notebookAnswer.fjalor.changed = true;
    click(402);
    EXPECT_EQ(text(24), "ÅL"_cp);

    // An engagement letter asked for in the notebook is opened instead.
    sheet->setField(id(2), "XX");
    document->host.notebookAnswer.engagementLetterWanted = true;
    document->host.notebookAnswer.letterKind = 1;
    click(401);
    EXPECT_EQ(document->host.notebookRequests.back().firstPage, 752);
    EXPECT_EQ(document->host.notebookRequests.back().waitCaption,
              "Läser in information från databas. Var god dröj..."_cp);
    EXPECT_EQ(document->host.opened, (std::vector<std::pair<std::int32_t, RWCString>>{{220, kClient}}));
    EXPECT_EQ(text(2), "XX");
    // The three edit buttons differ in the page the notebook starts on: 753 for 402, 752 for 401
    // and 755 for 406.
    click(406);
    EXPECT_EQ(document->host.notebookRequests.back().firstPage, 755);
    EXPECT_EQ(boxTexts().size(), 1u);
}

// Without this the parameterized tests above would not run; it runs them on both database engines.
KELMO_ON_BOTH_ENGINES(StatusSheet);

} // namespace
