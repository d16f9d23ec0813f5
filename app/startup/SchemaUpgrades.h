#pragma once
// The schema upgrades of the start-up: the batches that bring a database of an earlier version to
// this version's schema, each guarded by the version the previous run stored and by what the
// database already has, so that running them again changes nothing; the data fixes of the same
// versions; and the rebuild of tables whose columns are not those of the schema.
//
// The file database (kind 1) gets batches 1a, 1b and 1c, the server database (kind 2) batches 1d
// and 1e, both during the installation tasks; the server gets batch 2 at every start. Each batch
// is one transaction (both engines change their schema inside one), so a batch that fails leaves
// the database as it was.

#include "app/startup/CUpgradeBatch.h"

#include <vector>

class CDataBase;
class CProgramSettings;
class CStartupWindow;

// The versions whose databases lack the changes of a batch: a batch runs while the stored
// version is below its threshold (a missing version reads 0 and gets them all).
namespace upgradeversion {
inline constexpr int kBatch1a = 201310101; // also batch 2a
inline constexpr int kBatch1b = 201310103;
inline constexpr int kBatch1c = 201311101; // also batch 1d
inline constexpr int kReminderCopy = 201311102;
inline constexpr int kBatch1e = 201312101;
inline constexpr int kPeriodsAndFormCodes = 201312102;
// The municipal taxes are refreshed after a run of these versions.
inline constexpr int kTaxRefreshFirst = 1;
inline constexpr int kTaxRefreshLast = 20132104;
} // namespace upgradeversion

// The batches as they stand for a stored version, in the order they run.
std::vector<CUpgradeBatch> fileDatabaseBatches(int storedVersion);     // 1a, 1b, 1c
std::vector<CUpgradeBatch> serverFirstBatches(int storedVersion);      // 1d, 1e
std::vector<CUpgradeBatch> serverEveryStartBatches(int storedVersion); // 2a, 2
// Every table of the schema that the database lacks or holds in another form, built anew.
CUpgradeBatch schemaRebuildBatch();

// True when the previous run stored a version whose municipal tax rates are to be refreshed.
bool taxRefreshDue(int storedVersion);

class CSchemaUpgrades {
public:
    CSchemaUpgrades(CDataBase& database, CProgramSettings& settings, CStartupWindow& window,
                    int storedVersion);

    // Batch 1 of the database kind (the file database only when its file is there); the
    // settings and the tax refresh that go with the file database's batches. False when a batch
    // failed: the batches after it are left for the next start.
    bool runFirstBatches(int kind);
    // Batch 2 of the server database.
    bool runServerBatches();
    // The data fixes of the installation tasks, for both kinds.
    void runDataFixes();
    // Builds every table that is not as in the schema anew: the rebuild of the file database,
    // which takes a dated copy of the file first, and the same for the server database, which
    // has no file to copy. Does nothing when every table is as it should be.
    bool runRebuild(int kind);

private:
    bool runAll(const std::vector<CUpgradeBatch>& batches);

    CDataBase& database_;
    CProgramSettings& settings_;
    CStartupWindow& window_;
    int storedVersion_;
};

// True when some table of the schema is missing from the database or not as in the schema;
// false also when the database cannot be reached.
bool databaseNeedsRebuild(CDataBase& database);

// Gives a database that holds none of the schema's tables (a server database just made for the
// program) every table of this version's schema; a database with any of them is left to the
// upgrades. True when the tables were made; false also when the database cannot be reached.
bool createSchemaOfEmptyDatabase(CDataBase& database);
