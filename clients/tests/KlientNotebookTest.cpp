// The client data notebook on the real dialog and on both engines: a new client typed in and
// saved, every field of the four pages written and read back, a save that fails part of the way,
// the refused values, the moves to other clients and the sibling programs' documents.

#include "KlientNotebookTestSupport.h"

#include "core/CTextList.h"
#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "core/PersonalNo.h"
#include "db/tests/DocumentTestSupport.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/tests/DialogTestSupport.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/WinFiles.h"

#include <QPushButton>

using namespace dbtest;

using KlientNotebook = KlientNotebookTest;

namespace {

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

// A program row of the client with the columns given as SQL values.
void addProgramRow(const Environment& env, const char* program, const char* key, const RWCString& more = "",
                   const RWCString& values = "") {
    env.run({RWCString("INSERT INTO APPDATA (ProgramName, PersonalNo") + more + ") VALUES ('" + program +
             "', '" + key + "'" + values + ")"});
}

} // namespace

// A new client typed into an empty notebook is stored on OK, with its December row, and the
// notebook holds no lock on it afterwards.
TEST_P(KlientNotebook, NewClientTypedInAndSavedIsStored) {
    auto notebook = open("");
    EXPECT_TRUE(boxes.messages.empty()) << "every control the pages bind is in their layouts";
    DBasInfoAppDataBasInfo& basic = *notebook->basInfoPage();
    EXPECT_FALSE(basic.control(218)->isEnabled()) << "no number, no business description";

    type(*notebook, basic, 146, QStringLiteral("8112189876"));
    EXPECT_EQ(basic.getXField(146), kPerson);
    EXPECT_TRUE(basic.control(218)->isEnabled());
    type(*notebook, basic, 148, QStringLiteral("Åsa Öberg"));
    type(*notebook, basic, 108, QStringLiteral("Storgatan 1"));
    type(*notebook, basic, 149, QStringLiteral("12345"));
    EXPECT_EQ(basic.getXField(149), "123 45");
    EXPECT_EQ(basic.getXField(150), "STOCKHOLM");
    EXPECT_TRUE(notebook->isChanged());

    notebook->pressOk();
    EXPECT_FALSE(notebook->isVisible());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.shown("Din klient visas nu endast i fliken Basuppgifter."));
    EXPECT_EQ(basinfo(env(), "Name", kPerson), "Åsa Öberg"_cp);
    EXPECT_EQ(basinfo(env(), "StreetAddress", kPerson), "Storgatan 1");
    EXPECT_EQ(basinfo(env(), "ZipCode", kPerson), "123 45");
    EXPECT_EQ(basinfo(env(), "City", kPerson), "STOCKHOLM");
    EXPECT_EQ(basinfo(env(), "Locked", kPerson), "0");
    EXPECT_EQ(
        env().count(
            "SELECT * FROM SKATTEDEK WHERE PersonalNo = '811218-9876' AND Month = 'Dec' AND Year = '2013'"),
        1);
    EXPECT_EQ(env().count("SELECT * FROM APPDATA"), 0);
}

// A new client's name and number typed on Basinfo show on the program pages before it is saved,
// and "Ny" on Fåab takes the number.
TEST_P(KlientNotebook, NewClientPagesShowTheTypedNameAndNumber) {
    auto notebook = open("");
    DBasInfoAppDataBasInfo& basic = *notebook->basInfoPage();
    type(*notebook, basic, 146, QStringLiteral("8112189876"));
    type(*notebook, basic, 148, QStringLiteral("Åsa Öberg"));
    CKlientPage* pages[] = {notebook->taxPage(), notebook->companiesPage(), notebook->closingPage()};
    for (CKlientPage* page : pages) {
        notebook->setCurrentPage(page);
        QApplication::processEvents();
        EXPECT_EQ(page->getXField(276), "Åsa Öberg"_cp) << page->resourceId();
        EXPECT_EQ(page->getXField(236), kPerson) << page->resourceId();
    }
    notebook->setCurrentPage(&basic);
    type(*notebook, basic, 148, QStringLiteral("Åsa Ek"));
    notebook->setCurrentPage(notebook->taxPage());
    QApplication::processEvents();
    EXPECT_EQ(notebook->taxPage()->getXField(276), "Åsa Ek"_cp) << "a later change shows too";

    host->company = CNewCompany{"2120000142", "Nytt AB", "ny", 5, 10};
    click(*notebook, *notebook->companiesPage(), 278);
    EXPECT_FALSE(boxes.shown("Organisationsnummer saknas!"));
    EXPECT_EQ(notebook->companiesPage()->getSelectedCompany(), "2120000142");
    notebook->pressCancel();
}

// OK with an empty number keeps the notebook open and writes nothing; the link question answered
// Ja keeps it open too.
TEST_P(KlientNotebook, OkNeedsANumberAndHonoursTheLinkQuestion) {
    auto notebook = open("");
    DBasInfoAppDataBasInfo& basic = *notebook->basInfoPage();
    type(*notebook, basic, 148, QStringLiteral("Namn"));
    notebook->pressOk();
    EXPECT_TRUE(notebook->isVisible());
    EXPECT_TRUE(boxes.shown("Du måste lägga in ett person/organisationsnummer innan du kan trycka OK."_cp));

    type(*notebook, basic, 146, QStringLiteral("8112189876"));
    boxes.answerNext(IDYES);
    notebook->pressOk();
    EXPECT_TRUE(notebook->isVisible());
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 0);
    boxes.answerNext(IDNO);
    notebook->pressOk();
    EXPECT_FALSE(notebook->isVisible());
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 1);
}

// Every field of the four pages typed, chosen or clicked as the user does is stored in its column
// and shows again when the client is opened anew.
TEST_P(KlientNotebook, EveryFieldOfTheFourPagesIsWrittenAndReadBack) {
    env().addClient(kCompany, "Gammalt namn");
    env().run({"INSERT INTO HANDLAGGARE (Handlaggare) VALUES ('AB')",
               "INSERT INTO HANDLAGGARE (Handlaggare) VALUES ('CD')"});
    addProgramRow(env(), "fjalor", kCompany, ", EgenKommunalSkatt, MedlemISvenskaKyrkan, NoterasIRovanta",
                  ", 1, 1, 0");
    addProgramRow(env(), "sendk", kCompany, ", NoterasIRovanta, Fordelningsnyckel", ", 0, 0");
    env().run({"INSERT INTO FAAB (PersonalNo, PersonalNoFtg, FtgNamn) VALUES ('556036-0793', '559900-1236', "
               "'Gammalt')"});
    env().setSetting(keys::kForvaltprogramDekl1text, "Kelmo Skatt");
    env().setSetting(keys::kForvaltprogramDekl1prog, "/opt/kelmo/fjalor");
    env().setSetting(keys::kForvaltprogramBokslut1text, "Kelmo Bokslut");
    env().setSetting(keys::kForvaltprogramBokslut1prog, "/opt/kelmo/sendk");
    CTextList staff;
    staff.append("AB");
    staff.append("CD");

    enum Page { Basic, Tax, Companies, Closing };
    const char* const fjalor = "FROM APPDATA WHERE ProgramName = 'fjalor' AND PersonalNo = '556036-0793'";
    const char* const sendk = "FROM APPDATA WHERE ProgramName = 'sendk' AND PersonalNo = '556036-0793'";
    const char* const basinfoRow = "FROM BASINFO WHERE PersonalNo = '556036-0793'";
    const char* const faab = "FROM FAAB WHERE PersonalNo = '556036-0793' AND PersonalNoFtg = '559900-1236'";
    const struct Entry {
        Page page;
        int id;
        const char* typed; // nullptr: clicked; "": chosen with the keyboard
        const char* shown;
        const char* row;
        const char* column;
        const char* stored;
    } fields[] = {
        {Basic, 148, "Bolaget Åkesson AB", "Bolaget Åkesson AB", basinfoRow, "Name", "Bolaget Åkesson AB"},
        {Basic, 214, "c/o Berg", "c/o Berg", basinfoRow, "ExtraText8", "c/o Berg"},
        {Basic, 108, "Storgatan 1", "Storgatan 1", basinfoRow, "StreetAddress", "Storgatan 1"},
        {Basic, 149, "21120", "211 20", basinfoRow, "ZipCode", "211 20"},
        {Basic, 150, nullptr, "MALMÖ", basinfoRow, "City", "MALMÖ"},
        {Basic, 215, "Sverige", "Sverige", basinfoRow, "Country", "Sverige"},
        {Basic, 152, "040-123", "040-123", basinfoRow, "TelephoneNo", "040-123"},
        {Basic, 216, "040-456", "040-456", basinfoRow, "TelephoneNoArb", "040-456"},
        {Basic, 153, "K-17", "K-17", basinfoRow, "CustomNo", "K-17"},
        {Basic, 217, "Malmö", "Malmö", basinfoRow, "Sate", "Malmö"},
        {Basic, 154, "Kund sedan 1998", "Kund sedan 1998", basinfoRow, "Comments", "Kund sedan 1998"},
        {Basic, 219, "09:00", "09:00", basinfoRow, "ExtraText6", "09:00"},
        {Basic, 220, "2013-05-01", "2013-05-01", basinfoRow, "ExtraText7", "2013-05-01"},
        {Basic, 223, "info@bolaget.se", "info@bolaget.se", basinfoRow, "ExtraText10", "info@bolaget.se"},
        {Basic, 222, "Eva", "Eva", basinfoRow, "ExtraText12", "Eva"},
        {Basic, 232, "Per Åkesson", "Per Åkesson", basinfoRow, "ExtraText2", "Per Åkesson"},
        {Basic, 175, "", "AB", basinfoRow, "ExtraText11", "AB"},
        {Tax, 268, nullptr, "1", fjalor, "NoterasIRovanta", "1"},
        {Tax, 175, "", "AB", fjalor, "Handlaggare", "AB"},
        {Tax, 274, "", "Kelmo Skatt", fjalor, "ProgramText", "Kelmo Skatt"},
        {Tax, 240, "Lund", "Lund", fjalor, "Kommun", "Lund"},
        {Tax, 239, "Domkyrko", "Domkyrko", fjalor, "Forsamling", "Domkyrko"},
        {Tax, 237, "128101", "128101", fjalor, "LfkKod", "128101"},
        {Tax, 238, nullptr, "0", fjalor, "MedlemISvenskaKyrkan", "0"},
        {Tax, 241, "32,5", "32,5", fjalor, "KommunSkatt", "32.5"},
        {Tax, 243, "1,25", "1,25", fjalor, "ForsamlSkatt", "1.25"},
        {Tax, 217, "0,25", "0,25", fjalor, "BegravSkatt", "0.25"},
        {Tax, 245, "2013010120131231", "20130101-20131231", fjalor, "Rakenskapsar", "20130101-20131231"},
        {Tax, 250, nullptr, "1", fjalor, "Status", "4"},
        {Tax, 261, "130105", "2013-01-05", fjalor, "DatumUnderskriven", "2013-01-05"},
        {Tax, 252, nullptr, "1", fjalor, "LamnasViaSRU", "1"},
        {Tax, 253, nullptr, "1", fjalor, "SruLamnad", "1"},
        {Tax, 263, "2013-04-30", "2013-04-30", fjalor, "DatumSRULamnad", "2013-04-30"},
        {Tax, 277, nullptr, "1", fjalor, "Deklarationsombud", "1"},
        {Tax, 256, nullptr, "1", fjalor, "Anstand", "2"},
        {Tax, 265, "20130215", "2013-02-15", fjalor, "AnstandsDatumIndividuellt", "2013-02-15"},
        {Tax, 154, "Skattekommentar", "Skattekommentar", fjalor, "Comments", "Skattekommentar"},
        {Closing, 268, nullptr, "1", sendk, "NoterasIRovanta", "1"},
        {Closing, 175, "", "AB", sendk, "Handlaggare", "AB"},
        {Closing, 283, "", "Kelmo Bokslut", sendk, "ProgramText", "Kelmo Bokslut"},
        {Closing, 245, "2013010120131231", "20130101-20131231", sendk, "Rakenskapsar", "20130101-20131231"},
        {Closing, 280, "2012010120121231", "20120101-20121231", sendk, "ForegaendeRakenskapsar",
         "20120101-20121231"},
        {Closing, 248, nullptr, "1", sendk, "Status", "1"},
        {Closing, 259, "2013-03-31", "2013-03-31", sendk, "DatumFardig", "2013-03-31"},
        {Closing, 154, "Bokslutskommentar", "Bokslutskommentar", sendk, "Comments", "Bokslutskommentar"},
        {Companies, 148, "Dotterbolaget AB", "Dotterbolaget AB", faab, "FtgNamn", "Dotterbolaget AB"},
        {Companies, 258, "40", "40", faab, "AntalAktier", "40"},
        {Companies, 259, "100", "100", faab, "TotAntalAktier", "100"},
        // The column holds 19 characters, and so does the field: nothing is cut on saving.
        {Companies, 154, "en mycket lång kommentar", "en mycket lång komm", faab, "Kommentar",
         "en mycket lång komm"},
        {Basic, 143, nullptr, "1", basinfoRow, "Arkiverad", "1"},
    };

    {
        auto notebook = open(kCompany, &staff);
        CKlientPage* pages[] = {notebook->basInfoPage(), notebook->taxPage(), notebook->companiesPage(),
                                notebook->closingPage()};
        EXPECT_EQ(notebook->companiesPage()->getChanged(), 0)
            << "a company shown as stored is not written again";
        boxes.answerFolder("/tmp/kundmapp");
        click(*notebook, *pages[Basic], 233);
        for (const Entry& f : fields) {
            SCOPED_TRACE(testing::Message() << "page " << f.page << ", control " << f.id);
            if (!f.typed) {
                if (f.page != Basic || f.id != 150) {
                    click(*notebook, *pages[f.page], f.id);
                }
            } else if (*f.typed == 0) {
                chooseNext(*notebook, *pages[f.page], f.id);
            } else {
                type(*notebook, *pages[f.page], f.id, utf8(f.typed));
            }
        }
        notebook->pressOk();
        EXPECT_FALSE(notebook->isVisible());
    }
    for (const Entry& f : fields) {
        EXPECT_EQ(toQString(env().value(RWCString("SELECT ") + f.column + " " + f.row)), utf8(f.stored))
            << f.column << " " << f.row;
    }
    EXPECT_EQ(env().value(RWCString("SELECT ExtraText1 ") + basinfoRow), "/tmp/kundmapp");
    EXPECT_EQ(env().value(RWCString("SELECT ProgramPath ") + fjalor), "/opt/kelmo/fjalor");
    EXPECT_EQ(env().value(RWCString("SELECT MainForm ") + fjalor), "INK2");
    EXPECT_EQ(env().value(RWCString("SELECT Fordelningsnyckel ") + sendk), "1");
    EXPECT_EQ(env().value(RWCString("SELECT Locked ") + basinfoRow), "0");

    // Opened anew, the archived client shows what was stored, read-only.
    auto notebook = open(kCompany, &staff);
    CKlientPage* pages[] = {notebook->basInfoPage(), notebook->taxPage(), notebook->companiesPage(),
                            notebook->closingPage()};
    for (const Entry& f : fields) {
        CKlientPage& page = *pages[f.page];
        const zControl* c = page.control(f.id);
        ASSERT_TRUE(c);
        const QString shown =
            c->kindNumber() == zControl::ButtonKind
                ? QString::number(c->checkState())
                : (c->kindNumber() == zControl::ComboBoxKind ? toQString(page.listText(f.id))
                                                             : toQString(c->text()));
        EXPECT_EQ(shown, utf8(f.shown)) << "page " << f.page << ", control " << f.id;
    }
    EXPECT_FALSE(notebook->basInfoPage()->control(148)->isEnabled());
    EXPECT_TRUE(notebook->basInfoPage()->control(143)->isEnabled());
    EXPECT_EQ(notebook->taxPage()->getField(244), 34.0);
    EXPECT_EQ(basinfo(env(), "Locked", kCompany), "0") << "an archived client is never locked";
}

// A save made to fail at its third table (the program rows) leaves no part of the client stored
// and keeps the notebook open with everything typed.
TEST_P(KlientNotebook, FailedSaveLeavesNoPartialClientAndKeepsTheNotebook) {
    auto notebook = open("");
    DBasInfoAppDataBasInfo& basic = *notebook->basInfoPage();
    type(*notebook, basic, 146, QStringLiteral("8112189876"));
    type(*notebook, basic, 148, QStringLiteral("Åsa Öberg"));
    type(*notebook, *notebook->taxPage(), 240, QStringLiteral("Lund"));
    env().run({"DROP TABLE APPDATA"});

    notebook->pressOk();
    EXPECT_TRUE(notebook->isVisible());
    EXPECT_TRUE(boxes.shown("'addNewAppDataToDbSQLServer'"));
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 0);
    EXPECT_EQ(env().count("SELECT * FROM SKATTEDEK"), 0);
    EXPECT_EQ(basic.getXField(148), "Åsa Öberg"_cp);
    EXPECT_EQ(notebook->taxPage()->getXField(240), "Lund");
    EXPECT_TRUE(notebook->isChanged());
}

// A refused person number, date, fiscal year or postcode shows the message and keeps the user in
// the field; accepted ones are completed.
TEST_P(KlientNotebook, RefusedValuesKeepTheFocusInTheirFieldWithTheMessage) {
    auto notebook = open("");
    DBasInfoAppDataBasInfo& basic = *notebook->basInfoPage();
    DBasInfoAppDataFjalor& tax = *notebook->taxPage();
    DBasInfoAppDataSendrik& closing = *notebook->closingPage();
    const RWCString today = todayDashed();
    const struct {
        CKlientPage* page;
        int id;
        const char* typed;
        RWCString result;
        RWCString message; // empty: none
    } cases[] = {
        {&basic, 146, "8112189875", "", personalNoRefusalText()},
        {&tax, 258, "20130230", "20130230", "Felaktigt datum"},
        {&tax, 259, "130105", "2013-01-05", ""},
        {&tax, 260, "d", today, ""},
        {&tax, 261, "2013-1-5", "2013-1-5", "Felaktigt datum"},
        {&tax, 245, "2013", "", "Felaktigt datum (ÅÅÅÅMMDD-ÅÅÅÅMMDD)"_cp},
        // A fiscal year is a whole range in order: one character or a reversed range is refused.
        {&tax, 245, "2", "", "Felaktigt datum (ÅÅÅÅMMDD-ÅÅÅÅMMDD)"_cp},
        {&tax, 245, "20131231-20130101", "", "Räkenskapsårets slutdag är före räkenskapsårets startdag."_cp},
        {&tax, 245, "20130101-20131231", "20130101-20131231", ""},
        {&closing, 280, "20130501-20120430", "",
         "Räkenskapsårets slutdag är före räkenskapsårets startdag."_cp},
        {&closing, 245, "5", "", "Felaktigt datum (ÅÅÅÅMMDD-ÅÅÅÅMMDD)"_cp},
        {&closing, 245, "20120501-20130430", "20120501-20130430", ""},
        {&basic, 149, "99999", "999 99", ""},
        {&basic, 149, "211 20", "211 20", ""},
        {&basic, 146, "7010639875", "701063-9875", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        type(*notebook, *c.page, c.id, utf8(c.typed));
        QApplication::processEvents();
        EXPECT_EQ(c.page->fieldText(c.id), c.result);
        if (c.message.isNull()) {
            EXPECT_TRUE(boxes.messages.empty());
        } else {
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.messages[0].text, c.message);
            EXPECT_EQ(focusedControl(*c.page), c.id) << "the refused value keeps the user in its field";
            // Mended by the user before the next field.
            c.page->setField(c.id, RWCString());
        }
    }
    EXPECT_EQ(basic.getXField(150), "MALMÖ"_cp) << "the town of the last postcode the table has";
    // A coordination number fills the tax page's defaults.
    EXPECT_EQ(tax.getXField(237), "019900");
    EXPECT_EQ(tax.getXField(240), "GD");
    EXPECT_EQ(tax.getField(241), 25.0);
    EXPECT_EQ(tax.getCField(238), 0);
}

// A person number is taken in each form a person types and stored in its ten-digit form; a number
// with the other separator than the stored one opens the stored client; a refused number shows one
// box, which takes the focus as a box does, and gives the focus back to the field.
TEST_P(KlientNotebook, APersonNumberIsTakenInEachFormAndRefusedWithOneBox) {
    env().run({"INSERT INTO BASINFO (PersonalNo, Name) VALUES ('121212-1212', 'Greta Hundra')"});
    auto notebook = open("");
    DBasInfoAppDataBasInfo& basic = *notebook->basInfoPage();
    CFocusTakingBoxes realBoxes(boxes);
    CServicesScope scope(realBoxes);
    const struct {
        const char* typed;
        RWCString stored;
        RWCString name;
        bool refused;
    } cases[] = {
        {"8112189875", "", "", true},
        {"19640823-3234", "640823-3234", "", false},
        {"196408233234", "640823-3234", "", false},
        {"121212+1212", "121212-1212", "Greta Hundra", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        QWidget* w = enter(*notebook, basic, 146);
        qobject_cast<QLineEdit*>(w)->selectAll();
        typeKeys(w, utf8(c.typed));
        QTest::keyClick(w, Qt::Key_Tab);
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
        EXPECT_EQ(basic.getXField(146), c.stored);
        EXPECT_EQ(basic.getXField(148), c.name);
        if (c.refused) {
            EXPECT_EQ(boxTexts(), std::vector<RWCString>{personalNoRefusalText()}) << "one box";
            EXPECT_EQ(focusedControl(basic), 146);
        } else {
            EXPECT_TRUE(boxes.messages.empty());
            EXPECT_NE(focusedControl(basic), 146);
        }
    }
}

// A refused date stays as typed, and OK stores nothing while it is there: the page comes forward with
// the message and the focus in the field; mended, the date is stored.
TEST_P(KlientNotebook, OkStoresNoRefusedDate) {
    env().addClient(kCompany, "Bolaget AB");
    addProgramRow(env(), "sendk", kCompany);
    auto notebook = open(kCompany);
    DBasInfoAppDataSendrik& closing = *notebook->closingPage();
    type(*notebook, closing, 259, utf8("20130230"));
    QApplication::processEvents();
    EXPECT_EQ(closing.fieldText(259), "20130230");
    boxes.clear();
    notebook->pressOk();
    EXPECT_TRUE(notebook->isVisible());
    EXPECT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.shown("Felaktigt datum"));
    const char* const stored =
        "SELECT DatumFardig FROM APPDATA WHERE ProgramName = 'sendk' AND PersonalNo = '556036-0793'";
    EXPECT_EQ(env().value(stored), "");
    closing.setField(259, "20130228");
    notebook->pressOk();
    EXPECT_FALSE(notebook->isVisible());
    EXPECT_EQ(env().value(stored), "2013-02-28");
}

// The status text each program page keeps for its callers is the same after the load and after an
// OK that changed nothing, so that a look at a client never renames its status.
TEST_P(KlientNotebook, TheStatusTextsOfALoadAndOfASaveAgree) {
    env().addClient(kCompany, "Bolaget AB");
    addProgramRow(env(), "fjalor", kCompany, ", Status", ", 2");
    addProgramRow(env(), "sendk", kCompany, ", Status", ", 256");
    auto notebook = open(kCompany);
    EXPECT_EQ(notebook->taxPage()->getStatus(), "Hos klient");
    EXPECT_EQ(notebook->closingPage()->getStatus(), "ÅR inlämnad"_cp);
    click(*notebook, *notebook->taxPage(), 249);
    click(*notebook, *notebook->closingPage(), 250);
    notebook->pressOk();
    EXPECT_EQ(notebook->taxPage()->getStatus(), "Hos klient");
    EXPECT_EQ(notebook->closingPage()->getStatus(), "ÅR inlämnad"_cp);
}

// A program chosen in the list is stored with the page on OK, the empty entry as no program;
// Cancel leaves the row as it was.
TEST_P(KlientNotebook, AChosenProgramIsStoredOnOkOnly) {
    env().addClient(kCompany, "Bolaget AB");
    addProgramRow(env(), "fjalor", kCompany, ", ProgramText, ProgramPath",
                  ", 'Kelmo Skatt', '/opt/kelmo/fjalor'");
    env().setSetting(keys::kForvaltprogramDekl1text, "Kelmo Skatt");
    env().setSetting(keys::kForvaltprogramDekl1prog, "/opt/kelmo/fjalor");
    const char* const row = "FROM APPDATA WHERE ProgramName = 'fjalor' AND PersonalNo = '556036-0793'";
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Avbryt");
        auto notebook = open(kCompany);
        DBasInfoAppDataFjalor& tax = *notebook->taxPage();
        QWidget* list = enter(*notebook, tax, 274);
        QTest::keyClick(list, Qt::Key_Up);
        leave(*notebook);
        EXPECT_EQ(env().value(RWCString("SELECT ProgramText ") + row), "Kelmo Skatt")
            << "nothing is written before OK";
        if (ok) {
            notebook->pressOk();
        } else {
            notebook->pressCancel();
        }
        EXPECT_EQ(env().value(RWCString("SELECT ProgramText ") + row), ok ? "" : "Kelmo Skatt");
        EXPECT_EQ(env().value(RWCString("SELECT ProgramPath ") + row), ok ? "" : "/opt/kelmo/fjalor");
    }
}

// Without the register the moves go through the clients in key order: each saves and releases the
// client it leaves and locks the one it reaches; a move past the end keeps the client and its lock.
TEST_P(KlientNotebook, MovesGoThroughTheClientsInKeyOrder) {
    for (const char* key : {kCompany, kPerson, kOtherCompany}) {
        env().addClient(key, key);
        addProgramRow(env(), "fjalor", key);
    }
    auto notebook = open(kCompany);
    DBasInfoAppDataBasInfo& basic = *notebook->basInfoPage();
    type(*notebook, basic, 148, QStringLiteral("Ändrat namn"));
    click(*notebook, basic, 198); // "Nästa >"
    EXPECT_EQ(basic.getXField(146), kOtherCompany);
    EXPECT_EQ(basinfo(env(), "Name", kCompany), "Ändrat namn"_cp);
    EXPECT_EQ(basinfo(env(), "Locked", kCompany), "0");
    EXPECT_EQ(basinfo(env(), "Locked", kOtherCompany), "1");

    click(*notebook, basic, 198);
    EXPECT_EQ(basic.getXField(146), kPerson);
    click(*notebook, basic, 198);
    EXPECT_TRUE(boxes.shown("Posten kan inte hittas!"));
    EXPECT_EQ(basic.getXField(146), kPerson);
    EXPECT_EQ(basinfo(env(), "Locked", kPerson), "1") << "no client there: the lock stays";

    click(*notebook, *notebook->taxPage(), 270); // the tax page's "I< Första"
    EXPECT_EQ(basic.getXField(146), kCompany);
    EXPECT_EQ(basinfo(env(), "Locked", kPerson), "0");
    notebook->pressCancel();
    EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE Locked = 1"), 0);
    EXPECT_EQ(notebook->basInfoPage()->getResultPersonalNo(), kCompany);
}

// After a save the sibling documents carry the client's data; the tax-return document keeps its
// own municipality and rates, and a document open elsewhere is left alone with a message.
TEST_P(KlientNotebook, SavedValuesReachTheSiblingDocuments) {
    env().addClient(kPerson, "Gammalt namn");
    const std::string taxPath = env().root() + "/skatt.dok";
    const std::string closingPath = env().root() + "/bokslut.dok";
    writeFile(taxPath, documentBytes("fjalor", 201312102, kPerson));
    writeFile(closingPath, documentBytes("sendk", 201312105, kPerson));
    addProgramRow(env(), "fjalor", kPerson, ", FilNamn, Kommun, NoterasIRovanta",
                  ", '" + RWCString(taxPath.c_str()) + "', 'Radkommun', 1");
    addProgramRow(env(), "sendk", kPerson, ", FilNamn, NoterasIRovanta",
                  ", '" + RWCString(closingPath.c_str()) + "', 1");
    const std::string closingBefore = readFile(closingPath);

    auto notebook = open(kPerson);
    DBasInfoAppDataBasInfo& basic = *notebook->basInfoPage();
    type(*notebook, basic, 148, QStringLiteral("Nytt namn"));
    type(*notebook, *notebook->taxPage(), 154, QStringLiteral("Skatt"));
    // The closing program opens its document meanwhile.
    WinFileLock sibling;
    ASSERT_TRUE(sibling.lock(closingPath.c_str()));
    notebook->pressOk();
    EXPECT_FALSE(notebook->isVisible());

    const ReadDocument tax = readDocument(taxPath);
    EXPECT_EQ(tax.client.Name, "Nytt namn");
    EXPECT_EQ(tax.client.Comments, "Skatt");
    EXPECT_EQ(tax.client.Kommun, "Dokumentkommun") << "the tax document keeps its own municipality";
    EXPECT_EQ(tax.client.KommunSkatt, 21.5);
    EXPECT_EQ(tax.client.EgenKommunalSkatt, 1);
    EXPECT_EQ(readFile(closingPath), closingBefore);
    EXPECT_TRUE(boxes.shown("Klienten är låst av annan användare"_cp));
    EXPECT_EQ(basinfo(env(), "Name", kPerson), "Nytt namn");
}

// On the companies page a switch stores the company left, "Ny" adds and stores a company at once,
// and "Ta bort" removes the shown one after the question.
TEST_P(KlientNotebook, CompaniesAreSwitchedAddedAndRemoved) {
    env().addClient(kPerson, "Ägare");
    env().run(
        {"INSERT INTO FAAB (PersonalNo, PersonalNoFtg, FtgNamn) VALUES ('811218-9876', '556036-0793', 'Ett')",
         "INSERT INTO FAAB (PersonalNo, PersonalNoFtg, FtgNamn) VALUES ('811218-9876', '559900-1236', "
         "'Två')"});
    auto notebook = open(kPerson);
    DBasInfoAppDataMorlit& companies = *notebook->companiesPage();
    const RWCString first = companies.getSelectedCompany();
    ASSERT_FALSE(first.isNull());
    const RWCString faab = "SELECT FtgNamn FROM FAAB WHERE PersonalNo = '811218-9876' AND PersonalNoFtg = '";
    type(*notebook, companies, 148, QStringLiteral("Ändrat"));
    chooseNext(*notebook, companies, 175);
    EXPECT_NE(companies.getSelectedCompany(), first);
    EXPECT_EQ(env().value(faab + first + "'"), "Ändrat"_cp) << "the company left is stored";
    EXPECT_EQ(companies.getXField(148), env().value(faab + companies.getSelectedCompany() + "'"));

    host->company = CNewCompany{"2120000142", "Nytt AB", "ny", 5, 10};
    click(*notebook, companies, 278);
    EXPECT_EQ(companies.getSelectedCompany(), "2120000142");
    EXPECT_EQ(env().value(faab + "2120000142'"), "Nytt AB");
    EXPECT_EQ(env().value("SELECT TotAntalAktier FROM FAAB WHERE PersonalNoFtg = '2120000142'"), "10");

    boxes.answerNext(IDNO);
    click(*notebook, companies, 279);
    EXPECT_EQ(env().count("SELECT * FROM FAAB"), 3);
    boxes.answerNext(IDYES);
    click(*notebook, companies, 279);
    EXPECT_TRUE(boxes.shown("Vill du ta bort följande företag?\n\nNytt AB"_cp));
    EXPECT_EQ(env().count("SELECT * FROM FAAB"), 2);
    EXPECT_TRUE(companies.getSelectedCompany().isNull());
    EXPECT_EQ(companies.getXField(148), "");
    notebook->pressCancel();
}

// A status the page cannot show stays as it was read when the page is saved without a status
// chosen; choosing one writes its code. The layout, never edited, is written 2 or 1.
TEST_P(KlientNotebook, StatusThePageCannotShowIsKeptUnlessChosen) {
    env().addClient(kPerson, "Kund");
    addProgramRow(env(), "sendk", kPerson, ", Status, Fordelningsnyckel", ", 64, 2");
    addProgramRow(env(), "fjalor", kPerson, ", Status", ", 256");
    auto notebook = open(kPerson);
    EXPECT_EQ(notebook->closingPage()->getCField(246), 1) << "shown as not started";
    EXPECT_EQ(notebook->taxPage()->getCField(246), 1);
    type(*notebook, *notebook->closingPage(), 154, QStringLiteral("Kommentar"));
    type(*notebook, *notebook->taxPage(), 154, QStringLiteral("Kommentar"));
    notebook->pressOk();
    EXPECT_EQ(env().value("SELECT Status FROM APPDATA WHERE ProgramName = 'sendk'"), "64");
    EXPECT_EQ(env().value("SELECT Status FROM APPDATA WHERE ProgramName = 'fjalor'"), "256");
    EXPECT_EQ(env().value("SELECT Fordelningsnyckel FROM APPDATA WHERE ProgramName = 'sendk'"), "2");

    notebook = open(kPerson);
    click(*notebook, *notebook->closingPage(), 246);
    notebook->pressOk();
    EXPECT_EQ(env().value("SELECT Status FROM APPDATA WHERE ProgramName = 'sendk'"), "32");
}

// The planned deferral is for persons only: for a limited company "Enligt plan" and its date stay
// locked whichever deferral choice is clicked, for a client shown from the register (with or without
// a tax-return row) and for a new one whose number is typed on the basic page; for a person they
// stay open.
TEST_P(KlientNotebook, OnlyAPersonMayChooseThePlannedDeferral) {
    env().addClient("556677-8899", "Bolaget AB");
    env().addClient(kCompany, "Andra bolaget AB");
    addProgramRow(env(), "fjalor", kCompany);
    env().addClient(kPerson, "Kund");
    const struct {
        const char* opened;
        const char* typed;
        bool person;
    } cases[] = {
        {"556677-8899", "", false}, {kCompany, "", false}, {"", "5566778899", false},
        {"", "5599001236", false},  {kPerson, "", true},   {"", "8112189876", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.opened) + c.typed);
        auto notebook = open(c.opened);
        DBasInfoAppDataFjalor& tax = *notebook->taxPage();
        if (*c.typed != '\0') {
            type(*notebook, *notebook->basInfoPage(), 146, utf8(c.typed));
        }
        for (int choice : {256, 254, 256}) {
            click(*notebook, tax, choice);
            EXPECT_EQ(tax.control(255)->isEnabled(), c.person) << "after " << choice;
            EXPECT_EQ(tax.control(264)->isEnabled(), c.person) << "after " << choice;
        }
        notebook->pressCancel();
    }
}

KELMO_ON_BOTH_ENGINES(KlientNotebook);
