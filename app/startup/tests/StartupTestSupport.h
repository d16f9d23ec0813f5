#pragma once
// Fixtures of the start-up tests: a settings home, a data folder and, on the server, a database of
// their own for each test, removed afterwards; a window that answers the start-up's dialogs from a
// script and records what it was asked; and a picture of a database (its tables, columns, keys and
// rows) to show what a start-up changed. The server cases need the server the test script starts
// (KELMO_PG_*) and are skipped without it.

#include "app/startup/CStartupWindow.h"
#include "app/startup/StartupSteps.h"
#include "db/CDataBase.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace startuptest {

enum class Engine { SQLite, PostgreSQL };
inline constexpr Engine kBothEngines[] = {Engine::SQLite, Engine::PostgreSQL};
std::string engineName(const testing::TestParamInfo<Engine>& info);
inline void PrintTo(Engine e, std::ostream* os) {
    *os << (e == Engine::SQLite ? "SQLite" : "PostgreSQL");
}
bool serverAvailable();
// The server the test script started, as `databas\server` names it ("host,port").
std::string testServer();
// Runs one statement on the server's own database, as creating or locking a database needs.
void runOnServer(const std::string& statement);

// The dialogs answer from queues; an empty queue answers as a user who gives up.
class CScriptedWindow : public CStartupWindow {
public:
    void runFrameworkStartUp() override { calls.push_back("framework"); }
    void enableImportCommands(bool enable) override { importCommandsEnabled = enable; }
    void updateMenuState() override {}
    void stopStatusTimer() override {}
    void placeWindow(int showCommand) override { placement = showCommand; }
    void enableCompactCommand(bool enable) override { compactEnabled = enable; }
    bool runDataFolderDialog() override;
    bool runServerSetupDialog() override;
    bool runDefaultStaffDialog(CDataBase& database) override;
    void importPreviousYearDatabase() override { calls.push_back("import previous year"); }
    void updateKommunalskatter() override { calls.push_back("municipal taxes"); }
    void openForm(int form) override { openedForms.push_back(form); }
    void prepareFirmRoutineForm() override { calls.push_back("prepare 701"); }

    // Each answer runs before its dialog "closes"; true for OK.
    std::deque<std::function<bool()>> dataFolderAnswers;
    std::deque<std::function<bool()>> serverSetupAnswers;
    std::deque<std::function<bool(CDataBase&)>> staffAnswers;

    std::vector<std::string> calls;
    std::vector<int> openedForms;
    int serverSetupRuns = 0;
    int staffDialogRuns = 0;
    int placement = -1;
    bool importCommandsEnabled = false;
    bool compactEnabled = false;
};

// The settings, the data folder and the database of one test on one engine.
class Environment {
public:
    explicit Environment(Engine engine);
    ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    Engine engine() const { return engine_; }
    int kind() const { return engine_ == Engine::SQLite ? 1 : 2; }
    const std::string& root() const { return root_; }
    const std::string& dataFolder() const { return dataFolder_; }
    std::string databaseFile() const { return dataFolder_ + "/db2013.sqlite"; }
    const std::string& serverDatabase() const { return serverDatabase_; }

    // The settings of this program's year.
    CProgramSettings settings() const;
    // The settings of an installation that has run this version before: data folder, database
    // kind and server, start page, default staff member, one-time flags done.
    void configureInstalled() const;
    // The server settings pointing at `server` and the test's database.
    void pointAtServer(const std::string& server) const;
    // The test's database with this version's schema, or with none; and a default staff member.
    void createDatabase() const;
    void createEmptyDatabase() const;
    void addDefaultStaffMember() const;

    _ConnectionPtr open() const;
    void run(std::initializer_list<RWCString> statements) const;
    RWCString value(const RWCString& query) const;

private:
    Engine engine_;
    std::unique_ptr<CTempFolder> folder_;
    std::string root_, dataFolder_, serverDatabase_;
    std::vector<std::unique_ptr<CEnvScope>> environment_;
};

// Every table of the database with its columns (name, type, width), primary key and rows, as
// text, to compare a database before and after.
std::vector<std::string> databaseSnapshot(const _ConnectionPtr& connection);

// The tables of an earlier version in the test's empty database: the columns the upgrades add
// missing, some columns narrower, no keys where there were none; and a few rows in them.
void createEarlierTables(const Environment& env);
void addEarlierRows(const Environment& env);

// One start of the program: its database object, its window and the outcome.
struct StartResult {
    StartupOutcome outcome;
    int startPage = 0;
    bool databaseOpened = false;
};

class StartupTest : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    Environment& env() { return *env_; }
    StartResult start();
    std::vector<RWCString> boxTexts() const;
    bool shown(const char* utf8) const;

    CRecordingServices boxes;
    CScriptedWindow window;

private:
    std::unique_ptr<Environment> env_;
    std::unique_ptr<CServicesScope> scope_;
    long savedTimeout_ = 0;
};

} // namespace startuptest
