#pragma once
// A new client database for each test, created from the schema on either engine and removed
// afterwards: SQLite in a temporary folder, PostgreSQL on the server the test script starts
// (KELMO_PG_*); the PostgreSQL cases are skipped when KELMO_PG_HOST is not set.

#include "platform/ado/Ado.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace dbtest {

enum class Engine { SQLite, PostgreSQL };
inline constexpr Engine kBothEngines[] = {Engine::SQLite, Engine::PostgreSQL};
std::string engineName(const testing::TestParamInfo<Engine>& info);
inline void PrintTo(Engine e, std::ostream* os) {
    *os << (e == Engine::SQLite ? "SQLite" : "PostgreSQL");
}

// The connection string of a database on the test server (KELMO_PG_*).
std::string serverConnectionString(const std::string& database);
// Runs one statement on the server's own database (KELMO_PG_*), as creating a database needs.
void runOnServer(const std::string& statement);

class TestDatabase {
public:
    // An empty database; with the schema unless `empty` is set.
    explicit TestDatabase(Engine engine, bool empty = false);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    Engine engine() const { return engine_; }
    _ConnectionPtr open() const;

private:
    Engine engine_;
    std::unique_ptr<CTempFolder> folder_;
    std::string database_, connection_;
};

// Each case runs once per engine, with COM initialised and a database made from the schema.
class EngineTest : public testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    void TearDown() override;
    TestDatabase& db() { return *db_; }
    virtual bool emptyDatabase() const { return false; }

private:
    std::unique_ptr<TestDatabase> db_;
    bool comStarted_ = false;
};

} // namespace dbtest
