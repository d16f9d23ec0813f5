#pragma once
// Test fixtures for the database object: a fresh settings home, a data folder and a client
// database with the whole schema for each test, on either engine, removed afterwards. The server
// database needs the server the test script starts (KELMO_PG_*); without it those cases skip.

#include "core/CTextList.h"
#include "core/SettingsKeys.h"
#include "db/CDataBase.h"
#include "db/RowStatements.h"
#include "db/tests/TestDatabase.h"
#include "platform/com/ComInit.h"
#include "platform/services/CRecordingServices.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace dbtest {

bool serverAvailable();

// The settings store, the data folder and the database of one test.
class Environment {
public:
    explicit Environment(Engine engine);
    ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    Engine engine() const { return engine_; }
    int kind() const { return engine_ == Engine::SQLite ? 1 : 2; }
    const std::string& root() const { return root_; }
    // The data folder; for the file database it holds db2013.sqlite.
    const std::string& dataFolder() const { return dataFolder_; }
    std::string databaseFile() const { return dataFolder_ + "/db2013.sqlite"; }

    // Points the settings at the folder as the data folder, and at the database kind.
    void setDataFolder(const std::string& folder) const;
    void setKind(int kind) const;
    // A setting of this program's per-year key, written as the database object reads it.
    void setSetting(const SettingKey& key, const std::string& value) const;
    void removeSetting(const SettingKey& key) const;

    // A connection of the test's own to the database, for preparing and looking.
    _ConnectionPtr open() const;
    void run(std::initializer_list<RWCString> statements) const;
    // The first column of the first row of a query as text ("NULL" for NULL), or the row count.
    RWCString value(const RWCString& query) const;
    // The first two columns of a query's rows, as key and text ("NULL" for NULL).
    std::map<RWCString, RWCString> pairs(const RWCString& query) const;
    long count(const RWCString& query) const;
    // The rows the engine's statistics give the table (named in capitals, as the schema names
    // it): the count of sqlite_stat1, or the one ANALYZE writes to pg_class; -1 without any.
    long statisticsRows(const char* table) const;
    // A client row with a key, a name and the lock columns as given (NULL for an empty holder
    // when `nullHolder`).
    void addClient(const RWCString& key, const RWCString& name = "Kund", int locked = 0,
                   const RWCString& holder = RWCString(), bool nullHolder = true) const;

private:
    Engine engine_;
    std::unique_ptr<CTempFolder> folder_;
    std::string root_, home_, dataFolder_, serverDatabase_;
    std::vector<std::pair<std::string, std::string>> savedEnvironment_;
};

// A test of the database object on one engine: COM for the thread, the environment, and every
// box recorded.
class DbTest : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    Environment& env() { return *env_; }
    // The texts of the boxes shown so far.
    std::vector<RWCString> boxTexts() const;

    CRecordingServices boxes;

private:
    std::unique_ptr<Environment> env_;
    std::unique_ptr<CServicesScope> scope_;
};

// Every column of the record into a new row of `table`, as the binding would write it.
template <class Rec> void insertRecord(const Environment& env, const char* table, const Rec& record) {
    const std::vector<std::size_t> columns = rowstatements::allColumns(Rec::columns());
    _ConnectionPtr c = env.open();
    executeBound(c, rowstatements::insertStatement(table, Rec::columns(), columns),
                 rowstatements::columnValues(record, columns));
    c->Close();
}

// From now on the database refuses every INSERT, UPDATE and DELETE on the table (or only those
// named, "INSERT" for example), as a full disk or a lost server would.
void refuseWrites(const Environment& env, const char* table,
                  const char* events = "INSERT OR UPDATE OR DELETE");

// The texts of a list in its order.
std::vector<RWCString> texts(const CTextList& list);

// Every file below a folder with its bytes, to show that nothing was created, changed or lost.
std::vector<std::pair<std::string, std::string>> snapshot(const std::string& folder);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// Recording services that several threads may call at once.
class CSharedRecordingServices : public CServices {
public:
    int messageBox(const RWCString& text, const RWCString& caption, unsigned style) override;
    void statusText(const RWCString&) override {}
    void progress(double) override {}
    void playSound(SoundKind) override {}
    std::vector<RWCString> texts() const;

private:
    mutable std::mutex mutex_;
    std::vector<RWCString> texts_;
};

} // namespace dbtest
