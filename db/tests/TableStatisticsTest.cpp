// The statistics a bulk write leaves: the tables it names analysed on both engines, nothing of the
// caller's work lost when they cannot be gathered.

#include "DbTestSupport.h"

#include "db/Schema.h"
#include "db/TableOps.h"
#include "platform/ado/Transaction.h"

using namespace dbtest;

using TableStatistics = DbTest;

namespace {

void addClients(const Environment& env, int count) {
    for (int i = 0; i < count; ++i) {
        env.addClient(RWCString(std::to_string(1000 + i)));
    }
}

} // namespace

TEST_P(TableStatistics, TheNamedTablesAreAnalysedAndNoOther) {
    addClients(env(), 7);
    env().run({"INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('Ab', 'Anna')"});
    const long staffBefore = env().statisticsRows("HANDLAGGARE");
    _ConnectionPtr c = env().open();
    // A name the schema lacks is passed over, whatever it holds; a name in other letters is the table.
    analyzeTables(c, {"SAKNAS; DROP TABLE BASINFO", "basinfo"});
    c->Close();
    EXPECT_EQ(env().statisticsRows("BASINFO"), 7);
    EXPECT_EQ(env().statisticsRows("HANDLAGGARE"), staffBefore);
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 7);
}

TEST_P(TableStatistics, EveryTableOfTheSchemaThereIsIsAnalysed) {
    addClients(env(), 3);
    env().run({"INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('Ab', 'Anna')", "DROP TABLE FAAB"});
    _ConnectionPtr c = env().open();
    analyzeAllTables(c);
    c->Close();
    EXPECT_EQ(env().statisticsRows("BASINFO"), 3);
    EXPECT_EQ(env().statisticsRows("HANDLAGGARE"), 1);
}

TEST_P(TableStatistics, StatisticsThatCannotBeGatheredLoseNothingOfTheOpenTransaction) {
    env().run({"DROP TABLE FAAB"});
    _ConnectionPtr c = env().open();
    {
        CAdoTransaction transaction(c);
        executeBound(c, "INSERT INTO BASINFO (PersonalNo, Name) VALUES ('1', 'Kund')", {});
        // The table is gone: its ANALYZE fails, and on the server would end the transaction with it.
        analyzeTables(c, {"FAAB", "BASINFO"});
        executeBound(c, "INSERT INTO BASINFO (PersonalNo, Name) VALUES ('2', 'Kund')", {});
        transaction.commit();
    }
    c->Close();
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 2);
}

TEST_P(TableStatistics, AFailedConnectionOfTheDatabaseObjectIsNoError) {
    addClients(env(), 2);
    CDataBase db("2013");
    analyzeTables(db, {"BASINFO"});
    EXPECT_EQ(env().statisticsRows("BASINFO"), 2);
    env().setSetting(keys::kDatabasNamn, "saknas_helt");
    env().setDataFolder(env().root() + "/saknas");
    CDataBase missing("2013");
    analyzeTables(missing, {"BASINFO"});
    EXPECT_TRUE(boxes.messages.empty());
}

KELMO_ON_BOTH_ENGINES(TableStatistics);
