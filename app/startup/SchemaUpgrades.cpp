// The batches name the tables and columns an earlier version lacked or held in another form; what
// each becomes (type, width, default, order) is the schema's. A table the database lacks is left
// to the rebuild, which makes it whole. Steps that once emptied a column in
// every row only fill the rows where it is NULL, and a column whose type changes keeps its values.

#include "app/startup/SchemaUpgrades.h"

#include "app/startup/CStartupWindow.h"
#include "core/CProgramSettings.h"
#include "core/CTextList.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "db/CDataBase.h"
#include "db/DatabaseFiles.h"
#include "db/Schema.h"
#include "db/SchemaUpgrade.h"
#include "db/TableOps.h"
#include "platform/rw/cp1252Literal.h"

#include <array>
#include <span>

namespace {

using namespace schemaupgrade;
using namespace upgradeversion;

RWCString columnText(const char* table, const char* column) {
    return RWCString(table) + "." + column;
}

// The test makes the step harmless to repeat: a column already there is left alone. The functions
// keep the two pointers, not the texts, so table and column must be literals or other names that
// outlive the batch.
CUpgradeStep addStep(const char* table, const char* column) {
    return {"kolumnen "_cp + columnText(table, column) + " läggs till"_cp, table,
            [=](const _ConnectionPtr& c) { return tableExists(c, table) && !columnExists(c, table, column); },
            [=](const _ConnectionPtr& c) { addColumn(c, table, column); }};
}

// A column whose type or width changed: its table is built anew, the values kept.
CUpgradeStep conformStep(const char* table, const char* column) {
    // Rebuilding works on the whole table. When several columns of one table are listed, as for
    // MALLAR, the first step that is needed can bring the others into form too, and their tests
    // then skip them.
    return {
        "kolumnen "_cp + columnText(table, column) + " får sin nya typ och längd"_cp, table,
        [=](const _ConnectionPtr& c) { return tableExists(c, table) && !columnAsInSchema(c, table, column); },
        [=](const _ConnectionPtr& c) { rebuildTable(c, table); }};
}

// With quiet, rows that break the key cost just this step; without it, the same failure undoes the
// whole batch and is shown to the user.
CUpgradeStep primaryKeyStep(const char* table, bool quiet) {
    return {RWCString("primärnyckeln på "_cp) + table + " läggs till"_cp, table,
            [=](const _ConnectionPtr& c) { return tableExists(c, table) && !hasPrimaryKey(c, table); },
            [=](const _ConnectionPtr& c) { rebuildTable(c, table); }, quiet};
}

// Rows that have no value in the column get the empty one; a column that is not there (yet) has
// none to fill.
CUpgradeStep fillStep(const char* table, const char* column, _variant_t value) {
    // Names no table, because filling values cannot disturb the column order and so calls for no
    // check or rebuild at the end of the batch.
    return {"tomma värden i "_cp + columnText(table, column) + " fylls i"_cp, nullptr,
            [=](const _ConnectionPtr& c) { return columnExists(c, table, column); },
            [=](const _ConnectionPtr& c) { fillNullColumn(c, table, column, value); }};
}

// Unlike the steps above, this one does not ask whether the table exists, so that a missing table
// is made here.
CUpgradeStep tableStep(const char* table) {
    return {RWCString("tabellen "_cp) + table + " byggs om efter programmets schema"_cp, table,
            [=](const _ConnectionPtr& c) { return !tableAsInSchema(c, table); },
            [=](const _ConnectionPtr& c) { rebuildTable(c, table); }};
}

const _variant_t kEmpty(RWCString(""));
const _variant_t kZero(0);

using Columns = std::span<const char* const>;

// Puts the fill right after the add. Tests run when their step is reached, so the fill finds the
// column that was added a moment before; in the other order it would be skipped and the NULLs
// would stay.
void addAndFill(CUpgradeBatch& batch, const char* table, Columns texts, Columns numbers = {}) {
    for (const char* column : texts) {
        batch.add(addStep(table, column)).add(fillStep(table, column, kEmpty));
    }
    for (const char* column : numbers) {
        batch.add(addStep(table, column)).add(fillStep(table, column, kZero));
    }
}

// The fill comes second, so that the empty text is written to the column in its new type.
void conformAndFill(CUpgradeBatch& batch, const char* table, Columns columns) {
    for (const char* column : columns) {
        batch.add(conformStep(table, column)).add(fillStep(table, column, kEmpty));
    }
}

constexpr std::array<const char*, 7> kNotificationKinds = {
    "Avanmalan", "Moms", "Arbetsgivaravgift", "Punktskatt", "Periodiska", "Inkomstskatt", "KU"};
constexpr std::array<const char*, 2> kNotificationKeys = {"Name", "CustomNo"};
constexpr std::array<const char*, 5> kNotificationTexts = {"NameBrev", "CreatedTime", "ExtraText1",
                                                           "ExtraText2", "ExtraText3"};
constexpr std::array<const char*, 5> kNotificationNumbers = {"ExtraNum1", "ExtraNum2", "ExtraNum3",
                                                             "ExportedToFile", "ApprovedSKV"};
constexpr std::array<const char*, 3> kRekoServices = {"Kontrolluppgifter", "Punktskatter", "Foraavrakning"};
// Used by the file database's batch; the server's batches name REKO1 alone.
constexpr std::array<const char*, 2> kRekoTables = {"REKO1", "REKO2"};
constexpr std::array<const char*, 6> kTemplateTexts = {"6", "21", "30", "31", "38", "43"};
constexpr std::array<const char*, 3> kMaterialTexts = {"Matlev1", "Matlev2", "Matlev3"};
// The staff register's form columns: s20 ... s150 and s300 ... s340 in steps of 10.
constexpr std::array<const char*, 19> kStaffFormColumns = {
    "s20",  "s30",  "s40",  "s50",  "s60",  "s70",  "s80",  "s90",  "s100", "s110",
    "s120", "s130", "s140", "s150", "s300", "s310", "s320", "s330", "s340"};

// The columns of the saved engagement notifications that came with the notification's name.
void addNotificationColumns(CUpgradeBatch& batch) {
    addAndFill(batch, "UPPDRAGSANMALAN", kNotificationTexts, kNotificationNumbers);
}

// With a program year of "2020", yearPlus(0) gives "2020" and yearPlus(2) gives "2022".
RWCString yearPlus(int years) {
    return intToString(stringToInt(kProgramYear) + years);
}

} // namespace

// The thresholds are tested independently of one another, so an old database can collect several
// batches, in the order they are to run. Each reference b is used up inside its own block, because
// the next emplace_back may move the vector's elements.
std::vector<CUpgradeBatch> fileDatabaseBatches(int storedVersion) {
    std::vector<CUpgradeBatch> batches;
    if (storedVersion < kBatch1a) {
        CUpgradeBatch& b = batches.emplace_back("1a");
        // Quiet, so that rows breaking the key do not stop the two BASINFO steps that follow.
        b.add(primaryKeyStep("APPDATA", true));
        b.add(conformStep("BASINFO", "Comments")).add(conformStep("BASINFO", "Name"));
    }
    if (storedVersion < kBatch1b) {
        CUpgradeBatch& b = batches.emplace_back("1b");
        for (const char* column : kTemplateTexts) {
            b.add(conformStep("MALLAR", column));
        }
        for (const char* column : kMaterialTexts) {
            b.add(conformStep("REKO2", column));
        }
    }
    if (storedVersion < kBatch1c) {
        CUpgradeBatch& b = batches.emplace_back("1c");
        addAndFill(b, "UPPDRAGSANMALAN", kNotificationKeys);
        // The client key became text of the schema's width; its values stay.
        b.add(conformStep("UPPDRAGSANMALAN", "PersonalNo"))
            .add(fillStep("UPPDRAGSANMALAN", "PersonalNo", kEmpty));
        addNotificationColumns(b);
        conformAndFill(b, "UPPDRAGSANMALAN", kNotificationKinds);
        // Three columns in two tables give six add steps, followed by six fill steps in the loop
        // below.
        for (const char* column : kRekoServices) {
            for (const char* table : kRekoTables) {
                b.add(addStep(table, column));
            }
        }
        for (const char* column : kRekoServices) {
            for (const char* table : kRekoTables) {
                b.add(fillStep(table, column, kEmpty));
            }
        }
        addAndFill(b, "MALLAR", kRekoServices);
    }
    return batches;
}

// The server's counterpart of the file batches. Batch 1d covers much the same columns as 1c and
// shares its threshold; batch 1e changes no columns and just fills NULLs.
std::vector<CUpgradeBatch> serverFirstBatches(int storedVersion) {
    std::vector<CUpgradeBatch> batches;
    if (storedVersion < kBatch1c) {
        CUpgradeBatch& b = batches.emplace_back("1d");
        conformAndFill(b, "UPPDRAGSANMALAN", kNotificationKinds);
        addAndFill(b, "UPPDRAGSANMALAN", kNotificationKeys);
        addNotificationColumns(b);
        addAndFill(b, "REKO1", kRekoServices);
        addAndFill(b, "MALLAR", kRekoServices);
    }
    if (storedVersion < kBatch1e) {
        CUpgradeBatch& b = batches.emplace_back("1e");
        for (const char* column : kStaffFormColumns) {
            // These columns get a single blank, not the empty text used for the other columns.
            b.add(fillStep("HANDLAGGARE", column, _variant_t(RWCString(" "))));
        }
        for (const char* column : kRekoServices) {
            b.add(fillStep("REKO1", column, kEmpty));
        }
    }
    return batches;
}

// Gives at least one batch whatever the version. Batch 2 has no threshold and relies on its step's
// test: once APPDATA has its primary key, whether from 2a or an earlier start, the batch changes
// nothing.
std::vector<CUpgradeBatch> serverEveryStartBatches(int storedVersion) {
    std::vector<CUpgradeBatch> batches;
    if (storedVersion < kBatch1a) {
        CUpgradeBatch& b = batches.emplace_back("2a");
        b.add(primaryKeyStep("APPDATA", false));
        b.add(conformStep("BASINFO", "Comments")).add(conformStep("BASINFO", "Name"));
    }
    batches.emplace_back("2").add(primaryKeyStep("APPDATA", false));
    return batches;
}

// All client tables go in one batch and so in one transaction: if one of them cannot be rebuilt,
// the others also stay as they were. Tables already in the schema's form are skipped by their
// tests.
CUpgradeBatch schemaRebuildBatch() {
    CUpgradeBatch batch("3");
    for (const TableDef& table : clientTables()) {
        batch.add(tableStep(table.name));
    }
    return batch;
}

// Both ends of the range count.
bool taxRefreshDue(int storedVersion) {
    return storedVersion >= kTaxRefreshFirst && storedVersion <= kTaxRefreshLast;
}

// False means either that the tables are in order or that they could not be examined, so a caller
// cannot take it as proof of a correct schema.
bool databaseNeedsRebuild(CDataBase& database) {
    try {
        COwnConnection own(database);
        if (!own.isOpen()) {
            return false;
        }
        return !tablesNotAsInSchema(own.connection()).empty();
    } catch (const _com_error&) {
    }
    return false;
}

// A single client table found is enough to refuse, so a database that is partly there is never
// treated as new. True is given just when the schema was created; false does not tell an
// unreachable database from one with tables or a failed creation.
bool createSchemaOfEmptyDatabase(CDataBase& database) {
    try {
        COwnConnection own(database);
        if (!own.isOpen()) {
            return false;
        }
        const _ConnectionPtr& connection = own.connection();
        for (const TableDef& table : clientTables()) {
            if (schemaupgrade::tableExists(connection, table.name)) {
                return false;
            }
        }
        // All or nothing: a failure leaves the database empty, and the steps after this one
        // report what they cannot find.
        createSchema(connection);
        return true;
    } catch (const _com_error&) {
    }
    return false;
}

// Keeps references to the database, settings and window, which must outlive this object. The
// version is copied, so all the methods decide by the same number even if the stored one changes
// in between.
CSchemaUpgrades::CSchemaUpgrades(CDataBase& database, CProgramSettings& settings, CStartupWindow& window,
                                 int storedVersion)
    : database_(database), settings_(settings), window_(window), storedVersion_(storedVersion) {}

// Stops at the first batch that fails, since later batches may build on it. The batches before it
// stay stored, each having had its own transaction; run again, their tests find the finished work
// and skip it. An empty list counts as success.
bool CSchemaUpgrades::runAll(const std::vector<CUpgradeBatch>& batches) {
    for (const CUpgradeBatch& batch : batches) {
        if (!batch.run(database_)) {
            return false;
        }
    }
    return true;
}

bool CSchemaUpgrades::runFirstBatches(int kind) {
    if (kind != 1) {
        return runAll(serverFirstBatches(storedVersion_));
    }
    if (taxRefreshDue(storedVersion_)) {
        window_.updateKommunalskatter();
    }
    // With a program year of "2020" both periods become "Jan 2021" to "Dec 2021". They are written
    // before the batches run, whatever the batches then give.
    if (storedVersion_ < kBatch1c) {
        // The VAT and payroll periods of the next year.
        settings_.setSettingBasuppgifterMomsperiodfran("Jan " + yearPlus(1));
        settings_.setSettingBasuppgifterMomsperiodtill("Dec " + yearPlus(1));
        settings_.setSettingBasuppgifterLonperiodfran("Jan " + yearPlus(1));
        settings_.setSettingBasuppgifterLonperiodtill("Dec " + yearPlus(1));
    }
    return runAll(fileDatabaseBatches(storedVersion_));
}

bool CSchemaUpgrades::runServerBatches() {
    return runAll(serverEveryStartBatches(storedVersion_));
}

// Mixes fixes bound to a version with settings written at every call, so the lines without a test
// must stay harmless to repeat.
void CSchemaUpgrades::runDataFixes() {
    if (storedVersion_ < kReminderCopy) {
        // The calls go in year order: for 2020 first the pair 2020 and 2021, then 2021 and 2022,
        // so the second works on the year the first has just dealt with.
        database_.copyPaminnelseStatus(yearPlus(0), yearPlus(1));
        database_.copyPaminnelseStatus(yearPlus(1), yearPlus(2));
    }
    if (storedVersion_ < kPeriodsAndFormCodes) {
        CTextList payroll;
        database_.getLoneadminList(payroll);
        for (const RWCString* key : payroll.list()) {
            // For a program year of "2020" the range runs from "202001" to "202212", three whole
            // years for every client in the payroll list.
            database_.createPeriod(*key, yearPlus(0) + "01", yearPlus(2) + "12", RWCString(), true, true);
        }
    }
    // Not bound to a version: whatever was chosen here before is replaced at each call.
    settings_.setSettingBasuppgifterStatusdeklarationerhandlaggare("Alla handläggare"_cp);
    settings_.setSettingBasuppgifterStatusdeklarationerperiod("Alla deklarationer (Juridiker och INK1)");
    if (storedVersion_ < kPeriodsAndFormCodes) {
        database_.updateMainFormCodes();
    }
    // Comes last, so an exception from one of the database calls above leaves this setting as it
    // was.
    settings_.setSettingProgramInformationForstaGangen20131(0);
}

// True means that there was nothing to rebuild or that the rebuild was stored. As
// databaseNeedsRebuild gives false for a database it cannot open, that case ends in true as well.
bool CSchemaUpgrades::runRebuild(int kind) {
    if (kind == 2) {
        // The batch runs just when the check finds a table out of form; the server gets no repair
        // step first.
        return !databaseNeedsRebuild(database_) || schemaRebuildBatch().run(database_);
    }
    if (!databaseNeedsRebuild(database_)) {
        return true;
    }
    // A dated copy of the file and the client locks cleared, as before every rebuild.
    database_.repairDatabase();
    // The batch tests every table again after the repair and does not rely on the check made
    // before it.
    return schemaRebuildBatch().run(database_);
}
