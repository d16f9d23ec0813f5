// The schema upgrades on a database of an earlier version: built here from the earlier form of the
// tables (the columns the upgrades add missing, some columns narrower, no keys where there were
// none), brought to this version's schema by a start-up, unchanged by a second run, and left as it
// was by a batch that fails half-way.

#include "StartupTestSupport.h"

#include "app/startup/SchemaUpgrades.h"
#include "core/ProgramYear.h"
#include "db/Schema.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>

using namespace startuptest;

namespace {

// The rows the engine's statistics give a table: the first number of its sqlite_stat1 rows, or the
// row count ANALYZE writes to pg_class.
RWCString statisticsRows(const Environment& env, Engine engine, const char* table) {
    return env.value(
        engine == Engine::SQLite
            ? RWCString("SELECT MAX(CAST(stat AS INTEGER)) FROM sqlite_stat1 WHERE upper(tbl) = '") + table +
                  "'"
            : RWCString("SELECT CAST(reltuples AS INTEGER) FROM pg_class WHERE relname = lower('") + table +
                  "') AND relkind = 'r'");
}

bool everyTableAsInSchema() {
    CDataBase db(kProgramYear);
    return !databaseNeedsRebuild(db);
}

} // namespace

using SchemaUpgrade = StartupTest;

TEST_P(SchemaUpgrade, BringsAnEarlierDatabaseToTheSchemaOnceKeepingItsValues) {
    env().configureInstalled();
    env().createEmptyDatabase();
    createEarlierTables(env());
    addEarlierRows(env());
    ASSERT_FALSE(everyTableAsInSchema());
    CProgramSettings s = env().settings();
    // The first start after an installation over a version that stored 20132104.
    s.setSettingProgramInformationImportExportReg(2);
    s.setSettingProgramInformationVersionsNummer(20132104);

    ASSERT_EQ(start().outcome, StartupOutcome::Ready);
    EXPECT_TRUE(boxes.messages.empty()) << boxTexts().front();
    EXPECT_TRUE(everyTableAsInSchema());
    EXPECT_EQ(s.getSettingProgramInformationVersionsNummer(), kProgramVersion);
    const struct {
        const char* query;
        RWCString value;
    } kept[] = {
        {"SELECT Comments FROM BASINFO", "Anteckning"},
        {"SELECT beskrivningavverksamhet FROM BASINFO", ""},
        {"SELECT MainForm FROM APPDATA", "INK1"},
        {"SELECT PersonalNo FROM UPPDRAGSANMALAN", "19121212-1212"},
        {"SELECT Avanmalan FROM UPPDRAGSANMALAN", "X"},
        {"SELECT Moms FROM UPPDRAGSANMALAN", ""},
        {"SELECT Name FROM UPPDRAGSANMALAN", ""},
        {"SELECT ExportedToFile FROM UPPDRAGSANMALAN", "0"},
        {"SELECT Kontrolluppgifter FROM REKO1", ""},
        {"SELECT \"6\" FROM MALLAR", "sex"},
        {"SELECT Foraavrakning FROM MALLAR", ""},
        {"SELECT Namn FROM HANDLAGGARE", "Anna Berg"},
    };
    for (const auto& k : kept) {
        EXPECT_EQ(env().value(k.query), k.value) << k.query;
    }
    // The tables built anew are analysed: the lists read next are planned for their rows.
    for (const char* table : {"BASINFO", "UPPDRAGSANMALAN"}) {
        EXPECT_EQ(statisticsRows(env(), GetParam(), table),
                  env().value(RWCString("SELECT COUNT(*) FROM ") + table))
            << table;
    }
    if (GetParam() == Engine::SQLite) {
        EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "municipal taxes"), window.calls.end());
        EXPECT_EQ(s.getSettingBasuppgifterMomsperiodfran(), "Jan 2014");
    }

    // The same upgrades once more change nothing.
    _ConnectionPtr look = env().open();
    const std::vector<std::string> upgraded = databaseSnapshot(look);
    look->Close();
    s.setSettingProgramInformationImportExportReg(2);
    s.setSettingProgramInformationVersionsNummer(0);
    ASSERT_EQ(start().outcome, StartupOutcome::Ready);
    EXPECT_TRUE(boxes.messages.empty()) << boxTexts().front();
    look = env().open();
    EXPECT_EQ(databaseSnapshot(look), upgraded);
    look->Close();
}

// A program updated in place runs no installation tasks: the municipal taxes of an upgrade from a
// version that calls for them are refreshed all the same, once, on the file database.
TEST_P(SchemaUpgrade, AnUpgradeInPlaceRefreshesTheMunicipalTaxesOnce) {
    env().configureInstalled();
    env().createDatabase();
    env().addDefaultStaffMember();
    CProgramSettings s = env().settings();
    const struct {
        int stored;
        bool refreshed;
    } cases[] = {{1, true},  {20130101, true},  {20132104, true},
                 {0, false}, {20132105, false}, {201312102, false}};
    for (const auto& c : cases) {
        window.calls.clear();
        s.setSettingProgramInformationVersionsNummer(c.stored);
        ASSERT_EQ(start().outcome, StartupOutcome::Ready) << c.stored;
        const auto refreshes = std::count(window.calls.begin(), window.calls.end(), "municipal taxes");
        EXPECT_EQ(refreshes, c.refreshed && GetParam() == Engine::SQLite ? 1 : 0) << c.stored;
        // Stored after the start, so that the next one refreshes nothing.
        EXPECT_EQ(s.getSettingProgramInformationVersionsNummer(), kProgramVersion);
    }
    window.calls.clear();
    ASSERT_EQ(start().outcome, StartupOutcome::Ready);
    EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "municipal taxes"), 0);
}

TEST_P(SchemaUpgrade, ABatchThatFailsHalfWayLeavesTheDatabaseAsItWasAndNamesTheStep) {
    env().configureInstalled();
    env().createEmptyDatabase();
    createEarlierTables(env());
    addEarlierRows(env());
    // Two rows of one client: the client key cannot become the table's key.
    env().run({"INSERT INTO BASINFO (PersonalNo, Name) VALUES ('1912121212', 'Kund Ett igen')"});
    _ConnectionPtr look = env().open();
    const std::vector<std::string> before = databaseSnapshot(look);
    look->Close();

    // Batch 1a of the file database, 2a of the server: the key of APPDATA first, then BASINFO.
    const std::vector<CUpgradeBatch> batches =
        GetParam() == Engine::SQLite ? fileDatabaseBatches(0) : serverEveryStartBatches(0);
    const CUpgradeBatch& batch = batches.front();
    CDataBase db(kProgramYear);
    EXPECT_FALSE(batch.run(db));

    look = env().open();
    EXPECT_EQ(databaseSnapshot(look), before);
    look->Close();
    ASSERT_EQ(boxes.messages.size(), 1u);
    const RWCString& text = boxes.messages[0].text;
    EXPECT_EQ(boxes.messages[0].caption, "Dizoro");
    EXPECT_TRUE(
        text.contains("Steget som misslyckades: kolumnen BASINFO.Comments får sin nya typ och längd"_cp))
        << text;
    EXPECT_TRUE(text.contains("(uppdatering " + batch.name() + ")")) << text;
    EXPECT_TRUE(text.contains("Databasen är oförändrad."_cp)) << text;
}

KELMO_ON_BOTH_ENGINES(SchemaUpgrade);
