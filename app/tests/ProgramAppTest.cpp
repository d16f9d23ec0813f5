// The application object opens the file database's first connections while the rest of the
// start-up is made, for the database the settings name, and only for one they name.

#include "app/CProgramApp.h"
#include "app/startup/tests/StartupTestSupport.h"
#include "core/ProgramYear.h"
#include "db/CDataBase.h"
#include "forms/model/FormModelEnvironment.h"
#include "platform/ado/Ado.h"
#include "platform/com/ComInit.h"

#include <gtest/gtest.h>

namespace {

// Plain values, because the application they are asked of is gone when startApplication returns.
struct OpenedMeanwhile {
    bool forTheNamedDatabase;
    bool forAnotherText;
    std::size_t kept;
};

OpenedMeanwhile startApplication(const _bstr_t& named) {
    // Declared before the application, so that the arguments outlive it.
    int argc = 1;
    char program[9] = "rovantak";
    char* argv[2] = {program, nullptr};
    CProgramApp app(argc, argv);
    OpenedMeanwhile seen{};
    seen.forAnotherText =
        app.warmsSessionsFor(_bstr_t("Provider='Microsoft.JET.OLEDB.4.0'; Data source = /annan.mdb"));
    // An empty name is answered with false without asking the application.
    seen.forTheNamedDatabase = named.length() > 0 && app.warmsSessionsFor(named);
    // Counting must wait for this: connections still being opened would make the number depend on
    // timing.
    app.waitForWarmedSessions();
    seen.kept = named.length() > 0 ? _Connection::PooledSessionCount(named) : 0;
    return seen;
}

} // namespace

TEST(ProgramApp, OpensTheNamedFileDatabasesFirstConnectionsMeanwhile) {
    CoInitialize(nullptr);
    startuptest::Environment env(startuptest::Engine::SQLite);
    {
        // Before the first start: the settings name no database.
        const OpenedMeanwhile seen = startApplication(_bstr_t());
        EXPECT_FALSE(seen.forAnotherText);
    }
    env.configureInstalled();
    env.createDatabase();
    const _bstr_t named = CDataBase::registeredFileConnectionString(kProgramYear);
    // An empty name would make startApplication report false and 0 whatever the application did,
    // so the test stops here.
    ASSERT_GT(named.length(), 0u);
    // Sessions pooled while the database was made would be counted too. Emptying the pool first
    // means the two counted below come from the start-up.
    _Connection::ClosePooledSessions(named);
    const OpenedMeanwhile seen = startApplication(named);
    EXPECT_TRUE(seen.forTheNamedDatabase);
    EXPECT_FALSE(seen.forAnotherText);
    EXPECT_EQ(seen.kept, 2u) << "two connections kept open for the start-up";
    // The pool outlives the application object, so the test empties it itself.
    _Connection::ClosePooledSessions(named);
}

TEST(ProgramApp, TheFormsMessageBoxesCarryTheProgramsName) {
    CoInitialize(nullptr);
    startuptest::Environment env(startuptest::Engine::SQLite);
    int argc = 1;
    char program[9] = "rovantak";
    char* argv[2] = {program, nullptr};
    CProgramApp app(argc, argv);
    // The caption is there once the application is constructed, and it is not the "rovantak"
    // passed as the program's argument.
    EXPECT_EQ(formModelEnvironment().caption, "Dizoro");
}
