#pragma once
// Test databases for the data-access layer: a new, empty database on either engine for each
// test, removed afterwards. The server database needs the server the test script starts
// (KELMO_PG_HOST and the other KELMO_PG_* variables); without it the server cases are skipped.

#include "platform/ado/Ado.h"
#include "platform/com/ComInit.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace adotest {

enum class Kind { sqlite, postgresql };
inline constexpr Kind kBothEngines[] = {Kind::sqlite, Kind::postgresql};

std::string engineName(const testing::TestParamInfo<Kind>& info);
inline void PrintTo(Kind k, std::ostream* os) {
    *os << (k == Kind::sqlite ? "SQLite" : "PostgreSQL");
}
bool serverAvailable();
// The connection string of the server database of that name, in the system's shape.
std::string serverConnectionString(const std::string& database, const std::string& password = {});
// The server's own database, for creating and dropping others.
std::string adminConnectionString();

class TestDatabase {
public:
    explicit TestDatabase(Kind kind);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    Kind kind() const { return kind_; }
    const std::string& connectionString() const { return connection_; }
    const std::string& folder() const { return folder_; } // the file database's folder
    const std::string& path() const { return path_; }     // the file database
    const std::string& name() const { return database_; } // the server database
    _ConnectionPtr open(ConnectModeEnum mode = adModeShareDenyNone) const;
    // Runs statements without rows on a connection of its own.
    void run(std::initializer_list<const char*> statements) const;

private:
    Kind kind_;
    std::string folder_, path_, database_, connection_;
    std::optional<CTempFolder> tempFolder_; // the file database's, removed with it
};

// Every test of the layer: COM initialised for the test's thread, one database of the engine.
class EngineTest : public testing::TestWithParam<Kind> {
protected:
    void SetUp() override;
    void TearDown() override;
    TestDatabase& db() { return *db_; }

private:
    std::unique_ptr<TestDatabase> db_;
};

// The code of the COM error the call raises, S_OK when it raises none.
HRESULT errorOf(const std::function<void()>& f);
// The error itself; fails the test when none is raised.
_com_error comErrorOf(const std::function<void()>& f);

RWCString text(const _variant_t& v);
long rowCount(const _ConnectionPtr& c, const char* sql);

} // namespace adotest
