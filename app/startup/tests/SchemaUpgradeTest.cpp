// The schema upgrades on a database of an earlier version: built here from the earlier form of the
// tables (the columns the upgrades add missing, some columns narrower, no keys where there were
// none), brought to this version's schema by a start-up, unchanged by a second run, and left as it
// was by a batch that fails half-way.

#include "StartupTestSupport.h"

#include "app/startup/SchemaUpgrades.h"
#include "core/ProgramYear.h"
#include "db/Schema.h"
#include "platform/rw/cp1252Literal.h"

#include <map>
#include <set>

using namespace startuptest;

namespace {

// What an earlier version's tables lacked: the columns the upgrades add.
const std::map<std::string, std::set<std::string>> kMissing = {
    {"UPPDRAGSANMALAN",
     {"Name", "CustomNo", "NameBrev", "CreatedTime", "ExtraText1", "ExtraText2", "ExtraText3", "ExtraNum1",
      "ExtraNum2", "ExtraNum3", "ExportedToFile", "ApprovedSKV"}},
    {"REKO1", {"Kontrolluppgifter", "Punktskatter", "Foraavrakning", "Periodisk", "Externtbrev", "Ortdatum"}},
    {"REKO2", {"Kontrolluppgifter", "Punktskatter", "Foraavrakning", "Periodisk", "Externtbrev", "Ortdatum"}},
    {"MALLAR", {"Kontrolluppgifter", "Punktskatter", "Foraavrakning", "Fritext18", "Arsredovisning"}},
    {"HANDLAGGARE", {"s20", "s30", "s150", "s300", "s340"}},
    {"HISTORIK", {"DatumKlar", "Timestamp", "InternNotering"}},
    {"APPDATA", {"ProgramText", "ProgramPath"}},
    {"DOKUMENT", {"Externtbrev"}},
    {"BASINFO", {"beskrivningavverksamhet"}},
};

// Columns an earlier version declared otherwise.
const std::map<std::string, std::string> kEarlierDeclarations = {
    {"BASINFO.Comments", "VARCHAR(200) DEFAULT ''"}, {"BASINFO.Name", "VARCHAR(50) DEFAULT ''"},
    {"MALLAR.6", "VARCHAR(50) DEFAULT ''"},          {"REKO2.Matlev1", "VARCHAR(100) DEFAULT ''"},
    {"UPPDRAGSANMALAN.PersonalNo", "VARCHAR(20)"},   {"UPPDRAGSANMALAN.Avanmalan", "VARCHAR(3)"},
};

// Tables that had no primary key.
const std::set<std::string> kUnkeyed = {"APPDATA", "BASINFO"};

void createEarlierTables(const Environment& env) {
    const SqlDialect dialect = env.engine() == Engine::SQLite ? SqlDialect::SQLite : SqlDialect::PostgreSQL;
    _ConnectionPtr c = env.open();
    for (const TableDef& t : clientTables()) {
        const auto missing = kMissing.find(t.name);
        RWCString create = RWCString("CREATE TABLE ") + sqlIdentifier(t.name) + " (";
        bool first = true;
        for (std::string_view column : t.columnNames()) {
            if (missing != kMissing.end() && missing->second.count(std::string(column))) {
                continue;
            }
            const auto earlier = kEarlierDeclarations.find(std::string(t.name) + "." + std::string(column));
            create += (first ? "" : ", ") + (earlier == kEarlierDeclarations.end()
                                                 ? sqlColumnDeclaration(t, column, dialect)
                                                 : sqlIdentifier(column) + " " + earlier->second.c_str());
            first = false;
        }
        if (!kUnkeyed.count(t.name)) {
            for (const KeyDef& k : t.keys) {
                if (k.kind == KeyDef::Primary) {
                    RWCString key;
                    for (const char* column : k.columns) {
                        if (column) {
                            key += (key.isNull() ? "" : ", ") + sqlIdentifier(column);
                        }
                    }
                    create += ", PRIMARY KEY (" + key + ")";
                }
            }
        }
        c->Execute(create + ")", nullptr, adExecuteNoRecords);
    }
    c->Close();
}

void addEarlierRows(const Environment& env) {
    env.run({
        "INSERT INTO BASINFO (PersonalNo, Name, Comments) VALUES ('1912121212', 'Kund Ett', 'Anteckning')",
        "INSERT INTO APPDATA (ProgramName, PersonalNo, MainForm) VALUES ('fjalor', '1912121212', 'Allmän "
        "självdeklaration')"_cp,
        "INSERT INTO UPPDRAGSANMALAN (PersonalNo, Avanmalan, Moms) VALUES ('19121212-1212', 'X', NULL)",
        "INSERT INTO REKO1 (PersonalNo) VALUES ('1912121212')",
        "INSERT INTO MALLAR (MallNamn, Malltyp, \"6\") VALUES ('M', 'T', 'sex')",
        "INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('AB', 'Anna Berg')",
    });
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
