// Commands 786 and 787 with dialog 703 on both engines' file of the previous year: the staff list
// read from the folder's database, the overwrite choice, the import and its message only after
// the import, and Cancel importing nothing and saying nothing. A Jet file is read under the
// progress dialog, whose Avbryt stops the reading and imports nothing.

#include "CommandsTestSupport.h"

#include "app/commands/CDatabaseImportCommands.h"
#include "app/commands/DImportDatabas.h"
#include "db/Schema.h"
#include "db/tests/JetStandIns.h"
#include "platform/ado/Catalog.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/kit/qt/zProgressDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

using namespace dbtest;
using namespace commandstest;

namespace {

// Builds a previous year's database of its own in a temporary folder, points the settings at it,
// and lets the commands import from it into the fixture's database. registersShown counts how
// often the commands ask for the registers.
class DatabaseImportCommands : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so the flag is tested here
        // before anything the base would have built is used.
        if (IsSkipped()) {
            return;
        }
        folder = std::make_unique<CTempFolder>("kelmo-forra-");
        // The string names the Jet provider although the file is SQLite. The same text is used to
        // create, open and release the database.
        const std::string file = "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " +
                                 (folder->path() / "db2012.sqlite").string();
        ADOX::_CatalogPtr catalog;
        catalog.CreateInstance("ADOX.Catalog");
        catalog->Create(file.c_str());
        _ConnectionPtr c;
        c.CreateInstance("ADODB.Connection");
        c->Open(file.c_str());
        createSchema(c);
        // One client, one staff member and one program row that ties them together through
        // PersonalNo and Handlaggare. Status 16 here lets a test see the import's change to 32.
        for (const char* s : {"INSERT INTO BASINFO (PersonalNo, Name) VALUES ('121212-1212', 'Kund')",
                              "INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('AB', 'Anna Berg')",
                              "INSERT INTO APPDATA (PersonalNo, ProgramName, Status, Handlaggare) VALUES "
                              "('121212-1212', 'fjalor', 16, 'AB')"}) {
            c->Execute(s, nullptr, adExecuteNoRecords);
        }
        c->Close();
        // Close() may leave the session in the pool; it is released so that the file is free when
        // a test renames or imports it.
        _Connection::ClosePooledSessions(file.c_str());
        settings->setPreviousYearDataFolder(folder->path().string());
        imports = std::make_unique<CDatabaseImportCommands>(frame.get(), *database, *settings, nullptr,
                                                            [this] { ++registersShown; });
    }
    void TearDown() override {
        // The commands were given the frame, the database and the settings by reference, so they
        // go before the base class takes those down.
        imports.reset();
        CommandsTest::TearDown();
    }

    std::unique_ptr<CTempFolder> folder;
    std::unique_ptr<CDatabaseImportCommands> imports;
    int registersShown = 0;
};

TEST_P(DatabaseImportCommands, ThePreviousYearIsImportedThroughTheDialogWithTheSourcesStaff) {
    if (GetParam() != Engine::SQLite) {
        GTEST_SKIP() << "a server database is rolled over instead";
    }
    std::vector<RWCString> entries;
    int ask = -1;
    // Registered before the command, since the command returns only when the dialog is closed; the
    // lambda runs inside that call and may therefore use the test's locals by reference.
    whenShown<DImportDatabas>([&](DImportDatabas& d) {
        auto* list = d.controlAs<zComboBox>(DImportDatabas::kHandlaggare);
        for (int i = 0; list && i < list->entryCount(); ++i) {
            entries.push_back(list->entryText(i));
        }
        // Read before the two fields below are changed, so this is the state the dialog opened
        // with.
        ask = d.askBeforeOverwrite();
        d.setCField(DImportDatabas::kFraga, 0);
        d.setCField(DImportDatabas::kSkrivAlltid, 1);
        click(d, IDOK);
    });
    RequestRecord event;
    imports->onImportDatabasForegaendeAr(event);
    EXPECT_EQ(entries, (std::vector<RWCString>{"Alla handläggare"_cp, "AB"}));
    EXPECT_EQ(ask, 1);
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO"), "Kund");
    EXPECT_EQ(env().value("SELECT Status FROM APPDATA"), "32");
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].index("Import av databas från föregående år har utförts.\n"
                               "Antal importerade klienter: 1\nAntal importerade handläggare: 1\n"_cp),
              0u)
        << texts()[0];
    EXPECT_EQ(registersShown, 1);
}

// This year's database of another installation: the import ends saying what it imported.
TEST_P(DatabaseImportCommands, TheSameYearsImportSaysWhatItImported) {
    if (GetParam() != Engine::SQLite) {
        GTEST_SKIP() << "a server database is rolled over instead";
    }
    // The file name carries the year: renamed to db2013.sqlite, the same data serves as this
    // year's database.
    std::filesystem::rename(folder->path() / "db2012.sqlite", folder->path() / "db2013.sqlite");
    whenShown<DImportDatabas>([&](DImportDatabas& d) {
        d.setMapp(RWCString(folder->path().string()));
        d.setCField(DImportDatabas::kFraga, 0);
        d.setCField(DImportDatabas::kSkrivAlltid, 1);
        click(d, IDOK);
    });
    RequestRecord event;
    imports->onImportDatabas(event);
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO"), "Kund");
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], "Import av databas har utförts.\nAntal importerade klienter: 1\n"
                          "Antal importerade handläggare: 1"_cp);
    EXPECT_EQ(registersShown, 1);
}

// "Aktuell mapp:" shows the folder as it is typed.
TEST_P(DatabaseImportCommands, TheCurrentFolderFollowsTheTypedFolder) {
    if (GetParam() != Engine::SQLite) {
        GTEST_SKIP() << "a server database is rolled over instead";
    }
    RWCString shown;
    whenShown<DImportDatabas>([&](DImportDatabas& d) {
        zControl* field = d.control(DImportDatabas::kMapp);
        ASSERT_TRUE(field);
        // Emptied first, or the keys would be added to the folder already there. Key clicks,
        // unlike setText, go through the widget's own input handling, one character at a time.
        field->setText(RWCString());
        QTest::keyClicks(field->widget(), QStringLiteral("/tmp/annan"));
        shown = d.control(DImportDatabas::kAktuellMapp)->text();
        click(d, IDCANCEL);
    });
    RequestRecord event;
    imports->onImportDatabasForegaendeAr(event);
    EXPECT_EQ(shown, "/tmp/annan");
}

TEST_P(DatabaseImportCommands, CancelImportsNothingAndSaysNothing) {
    if (GetParam() != Engine::SQLite) {
        GTEST_SKIP() << "a server database is rolled over instead";
    }
    whenShown<DImportDatabas>([](DImportDatabas& d) { click(d, IDCANCEL); });
    RequestRecord event;
    imports->onImportDatabasForegaendeAr(event);
    // The folder holds a readable database with one client, so an empty BASINFO comes from the
    // Cancel and not from a missing source.
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 0);
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(registersShown, 0);
}

TEST_P(DatabaseImportCommands, BothCommandsRollAServerDatabaseOverAfterTheConfirmation) {
    if (GetParam() != Engine::PostgreSQL) {
        GTEST_SKIP() << "the roll-over is the server database's";
    }
    // The rows go into the server database itself and not into the file: the roll-over changes
    // them where they are.
    env().addClient("121212-1212", "Kund");
    env().run({"INSERT INTO APPDATA (PersonalNo, ProgramName, Status, Rakenskapsar) VALUES "
               "('121212-1212', 'fjalor', 16, '20130101-20131231')",
               "INSERT INTO ANSTAND (PersonalNo, Name) VALUES ('121212-1212', 'Kund')"});
    RequestRecord event;
    // Answers are queued before the command, because the box is answered while the command runs.
    // No leaves ANSTAND and its row as they were.
    boxes.answerNext(IDNO);
    imports->onImportDatabas(event);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].index("Databasen kommer nu att uppdateras."), 0u);
    EXPECT_EQ(env().count("SELECT * FROM ANSTAND"), 1);
    boxes.answerNext(IDYES);
    imports->onImportDatabasForegaendeAr(event);
    // Both ends of the financial year move on by one: 20130101-20131231 becomes 20140101-20141231.
    // ANSTAND is emptied in the same go.
    EXPECT_EQ(env().value("SELECT Rakenskapsar FROM APPDATA"), "20140101-20141231");
    EXPECT_EQ(env().count("SELECT * FROM ANSTAND"), 0);
    // The year is rolled over once: a second confirmation is told so and moves nothing on.
    boxes.answerNext(IDYES);
    imports->onImportDatabasForegaendeAr(event);
    // A second pass would have given 20150101-20151231.
    EXPECT_EQ(env().value("SELECT Rakenskapsar FROM APPDATA"), "20140101-20141231");
    EXPECT_NE(texts().back().index("redan uppdaterad"), RW_NPOS) << texts().back();
    EXPECT_EQ(registersShown, 0);
}

TEST_P(DatabaseImportCommands, TheStartUpImportsThePreviousYearWithoutTheDialog) {
    if (GetParam() != Engine::SQLite) {
        GTEST_SKIP() << "a server database is rolled over instead";
    }
    imports->importPreviousYearSilently();
    EXPECT_EQ(env().value("SELECT Handlaggare FROM HANDLAGGARE"), "AB");
    EXPECT_EQ(env().value("SELECT Status FROM APPDATA"), "32");
    EXPECT_EQ(registersShown, 1);
}

TEST_P(DatabaseImportCommands, TheDialogReadsAJetFilesStaffOrSaysThatTheFileIsDamaged) {
    if (GetParam() != Engine::SQLite) {
        GTEST_SKIP() << "a server database is rolled over instead";
    }
    const CJetStandIns tools;
    const CEnvScope path("PATH", tools.folder() + ":" + std::getenv("PATH"));
    tools.tables("HANDLAGGARE");
    // The column Handlaggare comes second and AB twice: the list must find the column by its
    // header and show AB once.
    tools.tool("mdb-export", "printf 'Namn,Handlaggare\\n\"Anna\",AB\\n\"Carl\",CD\\n\"Anna\",AB\\n'");
    DImportDatabas dialog(frame.get(), true, nullptr);
    const auto entries = [&] {
        std::vector<RWCString> out;
        auto* list = dialog.controlAs<zComboBox>(DImportDatabas::kHandlaggare);
        for (int i = 0; list && i < list->entryCount(); ++i) {
            out.push_back(list->entryText(i));
        }
        return out;
    };
    dialog.setMapp(tools.folder());
    EXPECT_EQ(entries(), (std::vector<RWCString>{"Alla handläggare"_cp, "AB", "CD"}));
    EXPECT_TRUE(texts().empty());
    // A damaged file makes the tool print without end.
    tools.tool("mdb-export", "exec yes AB");
    // exec puts yes in the shell's place, so stopping the process stops the endless output itself
    // and leaves no child writing. Reading has to give up at 64 MB.
    dialog.setMapp(tools.folder());
    EXPECT_EQ(entries(), std::vector<RWCString>{"Alla handläggare"_cp});
    EXPECT_EQ(texts(), std::vector<RWCString>{"Databasen " + RWCString(tools.jet()) +
                                              " kan inte läsas: filen är skadad (programmet mdb-export skrev "
                                              "mer än 64 MB)."_cp});
    // A text that ends inside a quoted field lists none of its staff and names its table and row.
    tools.tool("mdb-export", "printf 'Namn,Handlaggare\\n\"Anna\",AB\\n\"Carl,CD\\n'");
    dialog.setMapp(tools.folder());
    // The header does not count as a row: Anna's is row 1 and the broken one row 2. AB is dropped
    // too, although its row was whole.
    EXPECT_EQ(entries(), std::vector<RWCString>{"Alla handläggare"_cp});
    ASSERT_FALSE(texts().empty());
    EXPECT_EQ(texts().back(),
              "Databasen " + RWCString(tools.jet()) +
                  " kan inte läsas: filen är skadad (tabellen HANDLAGGARE slutar mitt i ett fält "
                  "på rad 2)."_cp);
}

TEST_P(DatabaseImportCommands, AJetFileIsReadUnderTheProgressDialogAndAvbrytStopsIt) {
    if (GetParam() != Engine::SQLite) {
        GTEST_SKIP() << "a server database is rolled over instead";
    }
    const CJetStandIns tools;
    const CEnvScope path("PATH", tools.folder() + ":" + std::getenv("PATH"));
    tools.tables("BASINFO");
    tools.tool("mdb-schema", "printf 'CREATE TABLE `BASINFO`\\n (\\n\\t`PersonalNo`\\t\\tText\\n);\\n'");
    // Prints the header and then nothing for 1000 seconds, which keeps the table's reading open
    // until it is cancelled; exec makes the sleep the very process to stop.
    tools.tool("mdb-export", "echo PersonalNo; exec sleep 1000");
    settings->setPreviousYearDataFolder(tools.folder());
    QString step;
    bool noted = false;
    // The import does not return until the reading ends, so the click must come from a timer that
    // fires in the event loop running meanwhile.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* progress = dynamic_cast<zProgressDialog*>(w);
            if (progress && progress->isVisible() &&
                progress->stepText().contains(QStringLiteral("BASINFO"))) {
                step = progress->stepText();
                for (QLabel* label : progress->findChildren<QLabel*>()) {
                    noted = noted ||
                            (label->isVisible() &&
                             label->text() == QStringLiteral("Om du avbryter ändras ingenting i databasen."));
                }
                // Stopped before the click, so that no later tick clicks a second time while the
                // cancelling is under way.
                poll.stop();
                QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
            }
        }
    });
    poll.start(10);
    imports->importPreviousYearSilently();
    EXPECT_EQ(step.toStdString(), "Läser tabellen BASINFO ur databasen " + tools.jet() + ". Var god dröj...");
    EXPECT_TRUE(noted);
    EXPECT_EQ(texts(), std::vector<RWCString>{"Importen avbröts. Ingenting har ändrats i databasen."_cp});
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 0);
    EXPECT_EQ(registersShown, 0);
}

TEST_P(DatabaseImportCommands, TheStartUpFindsLastYearsDatabaseWhereLastYearsEditionKeepsIt) {
    if (GetParam() != Engine::SQLite) {
        GTEST_SKIP() << "a server database is rolled over instead";
    }
    // Clears the folder that SetUp stored, so that the search has to go on to last year's own
    // settings.
    settings->setPreviousYearDataFolder("");
    // Last year's edition names its data folder under its own per-year key.
    CProgramSettings("2012").setSettingString(keys::kMapparData, folder->path().string());
    imports->importPreviousYearSilently();
    EXPECT_EQ(env().value("SELECT Status FROM APPDATA"), "32");
    EXPECT_EQ(registersShown, 1);
}

TEST_P(DatabaseImportCommands, LastYearsDatabaseNotFoundAtTheStartUpIsSaidAndMayBeChosen) {
    if (GetParam() != Engine::SQLite) {
        GTEST_SKIP() << "a server database is rolled over instead";
    }
    settings->setPreviousYearDataFolder("");
    // The file gets a name without the year's pattern, so it can be reached only by the choice in
    // the file dialog.
    const std::filesystem::path moved = folder->path() / "kopia av fjolaret.sqlite";
    std::filesystem::rename(folder->path() / "db2012.sqlite", moved);

    boxes.answerNext(IDNO);
    imports->importPreviousYearSilently();
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].index("Föregående års databas hittades inte"_cp), 0u) << texts()[0];
    EXPECT_TRUE(boxes.fileRequests.empty());
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 0);

    // Two answers are queued, one for the question and one for the file dialog that Yes opens.
    // fileRequests was empty after the No, so the single request below belongs to this run.
    boxes.answerNext(IDYES);
    boxes.answerFile(moved.string());
    imports->importPreviousYearSilently();
    ASSERT_EQ(boxes.fileRequests.size(), 1u);
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO"), "Kund");
    EXPECT_EQ(env().value("SELECT Status FROM APPDATA"), "32");
    EXPECT_EQ(registersShown, 1);
}

} // namespace

// TEST_P bodies run only through this instantiation; both engines get every test, and a test meant
// for one engine skips itself on the other.
INSTANTIATE_TEST_SUITE_P(BothEngines, DatabaseImportCommands, testing::ValuesIn(kBothEngines), engineName);
