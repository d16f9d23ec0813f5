// The imports of base data and the address list export on both engines, run from the program's
// menu bar as the main window binds them: their dialogs' start states, the folder checks, the
// summaries and the register's rows afterwards.

#include "CommandsTestSupport.h"

#include "app/commands/DImportBasuppgifter.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CPrivatePart.h"
#include "forms/model/CPublicPart.h"
#include "framework/siblings/Scrambler.h"
#include "platform/kit/StorableStream.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/kit/qt/zStatusLine.h"
#include "platform/win/Registry.h"
#include "platform/win/WinFiles.h"
#include "yearwork/FiledDatesImport.h"

#include <QTest>

using namespace dbtest;
using namespace commandstest;

namespace {

// Binds the program's menu bar to the commands, so a test runs an import by its menu id through
// choose(). The register starts with one client, Stig, 460315-1236, which the imports meet as an
// existing row.
class ImportCommandsTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        menu = new zMenu(769, resources);
        frame->setMenu(menu);
        missing = commands->bindTo(*menu);
        status = new zStatusLine(frame.get());
        frame->setBars(nullptr, status);
        frame->show();
        // A folder below the root, so that the root itself can serve as a folder that exists but
        // holds no import file.
        folder = env().root() + "/import";
        std::filesystem::create_directories(folder);
        env().addClient("460315-1236", "Stig");
    }
    // Takes the same path as a user's menu choice. The import dialogs open inside trigger(), so
    // whenShown() has to be called before choose().
    void choose(int id) {
        ASSERT_TRUE(menu->item(id)) << id;
        menu->item(id)->trigger();
        settle();
    }
    RWCString statusLine() { return status->text(); }

    zMenu* menu = nullptr;
    zStatusLine* status = nullptr;
    QStringList missing;
    std::string folder;
};

TEST_P(ImportCommandsTest, TheImportsAndTheAddressExportAreBoundAndEnabled) {
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(",")).toStdString();
    for (int id : {774, 779, 781, 782, 783, 784}) {
        EXPECT_TRUE(menu->isItemEnabled(id)) << id;
    }
}

TEST_P(ImportCommandsTest, TheTaxReturnListIsImportedFromTheMenu) {
    // One line of the list: 41 fields joined by semicolons, "Null" where nothing is given, with
    // the name at index 0, the key at 1 and the noted mark at 39. The text is scrambled before the
    // line end is added, so the line end stays readable.
    auto line = [](const std::string& name, const std::string& key, const std::string& noted) {
        std::vector<std::string> f(41, "Null");
        f[0] = name, f[1] = key, f[39] = noted;
        std::string text;
        for (std::size_t i = 0; i < f.size(); ++i) {
            text += (i ? ";" : "") + f[i];
        }
        return scrambleExportListLine(text) + "\r\n";
    };
    // Each line meets one rule of the summary: the first is new and noted, the second is
    // registered already and not overwritten, the third has the mark 0 and falls out. That gives 1
    // imported, 1 not overwritten and 1 not belonging.
    writeFile(folder + "/exportList.dek3e", line("Ny Klient", "8112189876", "1") +
                                                line("Stig Ny", "460315-1236", "1") +
                                                line("Ej noterad", "6408233234", "0"));
    bool startState = false;
    whenShown<DKMSImportBas>([&](DKMSImportBas& d) {
        startState =
            d.getOverwriteMode() == 2 && d.getNoteras() == 0 && d.getHandlaggare() == "Alla handläggare"_cp;
        d.setMapp(RWCString(folder));
        click(d, IDOK);
    });
    choose(781);
    EXPECT_TRUE(startState);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0],
              "Antal importerade klienter: 1\nAntal uppdaterade klienter: 0\nAntal ej korrekta org.nr: 0\n"
              "Antal befintliga klienter som inte skrevs över: 1\n"
              "Antal rader som inte hör till vald handläggare eller notering: 1\n"
              "Importfilen lästes som Windows-1252."_cp);
    // Stig plus the new client; the key without a hyphen, 8112189876, is stored as 811218-9876.
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 2);
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO WHERE PersonalNo = '811218-9876'"), "Ny Klient");
    EXPECT_EQ(setting(keys::kKelmoImportbaskelmoskatt), RWCString(folder));
    EXPECT_EQ(frame->opened, (std::vector<CRecordingFrame::Opened>{{701, 1, 0, 0}}));

    // A folder without the list is told and nothing is read.
    boxes.clear();
    whenShown<DKMBImportBas>([&](DKMBImportBas& d) {
        d.setMapp(RWCString(env().root()));
        click(d, IDOK);
    });
    choose(784);
    EXPECT_EQ(texts(), (std::vector<RWCString>{"Angiven mapp innehåller ingen exportfil!"_cp}));
}

// Each sibling list's dialog opens on the folder its program registered (782 on the previous year's
// edition's); without one on the data folder. The document import opens on the previous year's
// registered folder, and tells that none is registered before it opens on the data folder.
TEST_P(ImportCommandsTest, EachSiblingImportOpensOnItsProgramsRegisteredFolder) {
    const RWCString dataFolder = setting(keys::kMapparData);
    RWCString shown;
    auto cancel = [&](auto& d) {
        shown = d.getMapp();
        click(d, IDCANCEL);
    };
    whenShown<DKMBImportBas>(cancel);
    choose(784);
    EXPECT_EQ(shown, dataFolder);
    whenShown<DImportBasuppgift>(cancel);
    choose(783);
    EXPECT_EQ(shown, dataFolder);
    // One message after two commands: 783 tells that no folder is registered, while 784 falls back
    // to the data folder in silence.
    EXPECT_EQ(texts(), (std::vector<RWCString>{"Kontrollera att programmet finns installerat."}));

    const std::string root = env().root();
    const auto registered = [](const char* key, const char* value, const std::string& place) {
        ASSERT_TRUE(win::regSetValue(HKEY_CURRENT_USER, key, value, place));
    };
    registered("Software\\Kelmo\\Kelmo Skatt\\Kelmo Skatt zere 2013\\mappar\\data", "data", root + "/skatt");
    registered("Software\\Kelmo\\Kelmo Skatt\\Kelmo Skatt tax 2013\\mappar\\data", "data",
               root + "/skatt fjol");
    registered("Software\\Kelmo\\Kelmo Bokslut\\Kelmo Bokslut zere 2013\\mappar\\data", "data",
               root + "/bokslut");
    registered("Software\\ostvall\\morlit2012\\mappar\\data", "", root + "/morlit");
    boxes.clear();
    // 781, 782 and 784 get the subfolder Basuppgifter added to the registered folder; 783 takes
    // its folder as it stands. The test creates none of these folders, so the dialogs open on the
    // registered path whether or not it is there.
    struct Case {
        int command;
        std::string folder;
    } cases[] = {{781, root + "/skatt/Basuppgifter"},
                 {782, root + "/skatt fjol/Basuppgifter"},
                 {784, root + "/bokslut/Basuppgifter"},
                 {783, root + "/morlit"}};
    for (const Case& c : cases) {
        // Emptied each round, or a dialog that failed to open would be judged by the folder of the
        // case before.
        shown = RWCString();
        if (c.command == 781 || c.command == 782) {
            whenShown<DKMSImportBas>(cancel);
        } else if (c.command == 784) {
            whenShown<DKMBImportBas>(cancel);
        } else {
            whenShown<DImportBasuppgift>(cancel);
        }
        choose(c.command);
        EXPECT_EQ(shown, RWCString(c.folder)) << c.command;
    }
    EXPECT_TRUE(texts().empty());
}

TEST_P(ImportCommandsTest, TheAdministrationFileIsAskedForUntilTheFolderHoldsIt) {
    // A tax row with MomsMonth 2, checked again at the end: the import rewrites the client's name
    // and must leave this value alone.
    env().run({"INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth) VALUES ('460315-1236', 'Dec', "
               "'2013', 2)"});
    writeFile(folder + "/Kelmo Klienter.kva",
              "1;Stig Ny;4603151236;x;y;Gata;12345;Ort;08;s@x.se;Null;Null\r\n");
    int shown = 0;
    whenShown<DImportKMA>([&](DImportKMA& d) {
        // The first OK, on a folder without the file, must leave the dialog open; the same handler
        // then corrects the folder and presses OK again.
        d.setMapp(RWCString(env().root()));
        click(d, IDOK);
        shown = d.isVisible() ? 1 : 0;
        // Stig is registered already, so overwriting is switched on for the summary to count one
        // updated client and the name to become Stig Ny.
        d.setCField(dlg730::kSkrivAlltidOverForetag, 1);
        d.setMapp(RWCString(folder));
        click(d, IDOK);
    });
    choose(779);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[0], "Vald mapp innehåller ej någon exportfil från Kelmo Administration."_cp);
    EXPECT_TRUE(texts()[1].contains("Antal uppdaterade företag/kunder: 1"_cp));
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO WHERE PersonalNo = '460315-1236'"), "Stig Ny");
    EXPECT_EQ(env().value("SELECT MomsMonth FROM SKATTEDEK WHERE PersonalNo = '460315-1236'"), "2");
}

// The administration program's import opens on the folder chosen last; without one on the
// administration program's export folder when it is there, else on the data folder.
TEST_P(ImportCommandsTest, TheAdministrationImportOpensOnAFolderThatIsThere) {
    const CTempFolder home("kelmo-kma-");
    // The data home is moved into a temporary folder, so the export folder is known to be absent
    // at the first call, whatever the machine holds.
    const CEnvScope dataHome("XDG_DATA_HOME", (home.path() / "data").string());
    const auto shownFolder = [this] {
        RWCString shown;
        whenShown<DImportKMA>([&](DImportKMA& d) {
            shown = d.getMapp();
            click(d, IDCANCEL);
        });
        choose(779);
        return shown;
    };
    EXPECT_EQ(shownFolder(), setting(keys::kMapparData));
    std::filesystem::create_directories(winSystemPath(defaultFiledDatesFolder()));
    EXPECT_EQ(shownFolder(), defaultFiledDatesFolder());
    settings->setSettingString(keys::kKelmoImportbaskelmo, RWCString(folder));
    // The export folder is still there, so this shows that the stored choice goes before it.
    EXPECT_EQ(shownFolder(), RWCString(folder));
    EXPECT_TRUE(texts().empty());
}

// "Aktuell mapp:" shows the folder as it is typed, in each of the import dialogs.
TEST_P(ImportCommandsTest, TheCurrentFolderFollowsTheTypedFolder) {
    const RWCString typed = RWCString(folder) + "/annan";
    // Takes the base class, so one lambda serves four dialogs: the folder field answers to the
    // same id in each, while the id of the label that shows the folder is passed in for each
    // dialog.
    const auto typeFolder = [&](CFolderImportDialog& d, int shownId) {
        zControl* field = d.control(dlg740::kMapp);
        ASSERT_TRUE(field);
        field->setText(RWCString());
        QTest::keyClicks(field->widget(), QString::fromStdString(typed.std()));
        EXPECT_EQ(d.control(shownId)->text(), typed) << d.resourceId();
        click(d, IDCANCEL);
    };
    whenShown<DKMSImportBas>([&](DKMSImportBas& d) { typeFolder(d, dlg740::kAktuellMapp); });
    choose(781);
    whenShown<DKMBImportBas>([&](DKMBImportBas& d) { typeFolder(d, dlg739::kAktuellMapp); });
    choose(784);
    whenShown<DImportKMA>([&](DImportKMA& d) { typeFolder(d, dlg730::kAktuellMapp); });
    choose(779);
    whenShown<DImportBasuppgift>([&](DImportBasuppgift& d) { typeFolder(d, dlg702::kAktuellMapp); });
    choose(783);
}

TEST_P(ImportCommandsTest, TheDocumentsOfAFolderBecomeClientsAndTheRegisterComesBack) {
    CPublicPart header("morlit", 2012000, 18);
    CPrivatePart client;
    client.PersonNo = "811218-9876";
    client.Name = "Dokumentklient";
    CFormCollection forms;
    StorableStream out;
    // A document is read back in the order it was written: public part, private part, then the
    // collection of forms, here empty. The three must go into one stream in this order.
    header.persist(out);
    client.persist(out);
    forms.saveGuts(out);
    writeFile(folder + "/klient.mrl", out.bytes());
    whenShown<DImportBasuppgift>([&](DImportBasuppgift& d) {
        EXPECT_EQ(d.askBeforeOverwrite(), 1);
        d.setMapp(RWCString(folder));
        click(d, IDOK);
    });
    choose(783);
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO WHERE PersonalNo = '811218-9876'"), "Dokumentklient");
    EXPECT_EQ(
        env().value("SELECT Status FROM APPDATA WHERE PersonalNo = '811218-9876' AND ProgramName = 'morlit'"),
        "32");
    EXPECT_EQ(host->reopened, (std::vector<std::int32_t>{0}));
}

TEST_P(ImportCommandsTest, TheAddressListSaysCreatedOnlyOnceItIsWritten) {
    const std::string path = env().root() + "/adresser.txt";
    boxes.answerFile(RWCString(path));
    choose(774);
    // The save dialog opens in the data folder.
    ASSERT_FALSE(boxes.fileRequests.empty());
    EXPECT_EQ(boxes.fileRequests.back().initialPath, settings->getSettingString(keys::kMapparData));
    // Two empty strings would also be equal, so the line above proves nothing without this one.
    EXPECT_FALSE(boxes.fileRequests.back().initialPath.isNull());
    // Stig has no address, yet each label gets its line; the postal line keeps a single space
    // after the tab. A blank line ends the entry.
    EXPECT_EQ(readFile(path), "Namn:      \tStig\r\nGatuadress:\t\r\nPostadress:\t \r\n\r\n");
    EXPECT_EQ(statusLine(), "Adresslista med filnamnet "_cp + RWCString(path) + " skapad!");
    EXPECT_TRUE(texts().empty());

    // The folder saknas is not there, so the file cannot be created.
    boxes.answerFile(RWCString(env().root() + "/saknas/adresser.txt"));
    choose(774);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_TRUE(texts()[0].contains("Adresslistan kunde inte skrivas"));
    // The status line still carried "skapad!" from the first export, so the failed one must have
    // replaced or cleared it.
    EXPECT_FALSE(statusLine().contains("skapad!"));
}

KELMO_ON_BOTH_ENGINES(ImportCommandsTest);

} // namespace
