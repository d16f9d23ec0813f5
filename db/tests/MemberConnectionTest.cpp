// The member connection and the member record set over BASINFO, on both engines.

#include "DbTestSupport.h"
#include "db/Schema.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

using MemberConnection = DbTest;

// The second openDatabase on the same object closes the connection of the first and puts a new one
// in its place. A caller that kept the earlier pointer is then left with a closed connection and
// has to ask getConnection again.
TEST_P(MemberConnection, OpenDatabaseReadsTheVersionsAndReopensOnASecondCall) {
    CDataBase db("2013");
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    EXPECT_EQ(db.getModuleName(), "rovantak");
    EXPECT_FALSE(RWCString(db.getAdoVersion()).isNull());
    EXPECT_TRUE(RWCString(db.getDbmsName()).contains(GetParam() == Engine::SQLite ? "SQLite" : "PostgreSQL"));
    EXPECT_FALSE(RWCString(db.getDbmsVersion()).isNull());
    EXPECT_FALSE(RWCString(db.getProviderName()).isNull());
    // The smart pointer holds a reference of its own, so the old connection object outlives the
    // second open and can still be asked for its state.
    const _ConnectionPtr first = db.getConnection();
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    EXPECT_EQ(first->GetState(), adStateClosed);
    EXPECT_EQ(db.getConnection()->GetState(), adStateOpen);
    EXPECT_TRUE(boxes.messages.empty());
}

// A database whose tables were made and filled otherwise than by the program (a dump restored,
// another tool) has no statistics. The program's open has the server analyse those of its tables
// that hold rows, and one analysed only while it was empty; an empty one is left as it is.
TEST_P(MemberConnection, OpeningAServerDatabaseAnalysesItsTablesThatHoldRowsAndWereNeverAnalysed) {
    const bool server = GetParam() != Engine::SQLite;
    // Both tables are made anew from the schema, one statement at a time in the engine's own
    // dialect, so they carry no statistics from earlier. HANDLAGGARE is left as the environment
    // made it.
    for (const char* table : {"BASINFO", "FAAB"}) {
        env().run({RWCString("DROP TABLE ") + table});
        for (const RWCString& statement :
             createTableStatements(*findTable(table), server ? SqlDialect::PostgreSQL : SqlDialect::SQLite)) {
            env().run({statement});
        }
    }
    // Only BASINFO gets rows. FAAB stays empty, which makes it the table that the open has to pass
    // over.
    for (const char* key : {"191212121212", "201212121212", "211212121212"}) {
        env().addClient(key);
    }
    env().run({"INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('AB', 'Anna')"});
    // -1 is the count of a table that was never analysed, 0 that of one analysed while it was
    // empty. The staff count is taken before the open, because the open changes it from 0 to 1 on
    // the server.
    ASSERT_EQ(env().statisticsRows("BASINFO"), -1);
    const long staffBefore = env().statisticsRows("HANDLAGGARE");
    CDataBase db("2013");
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    if (server) {
        EXPECT_EQ(env().statisticsRows("BASINFO"), 3);
        EXPECT_EQ(staffBefore, 0);
        EXPECT_EQ(env().statisticsRows("HANDLAGGARE"), 1);
        EXPECT_EQ(env().statisticsRows("FAAB"), -1);
    }
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 3);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(MemberConnection, SearchFallsBackToAllClientsWhenTheKeyIsNotFound) {
    env().addClient("191212121212", "Anna");
    env().addClient("O'Brien", "Bo");
    CDataBase db("2013");
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    // Kind 1 looks for the key and kind 0 for the name: "Anna" with 0 finds its one row, with 1 it
    // finds none and the record set holds both clients. An empty key also gives both, but counts
    // as found. The call returns true in every case, so only `found` tells a hit from the
    // fallback.
    const struct {
        const char* key;
        int kind;
        int found;
        int rows;
    } cases[] = {
        {"O'Brien", 1, 1, 1}, {"Anna", 0, 1, 1}, {"saknas", 1, 0, 2}, {"", 1, 1, 2}, {"Anna", 1, 0, 2}};
    for (const auto& c : cases) {
        // -1 is neither answer, so a search that leaves `found` untouched fails the check.
        int found = -1;
        EXPECT_TRUE(db.openRecordSet(_bstr_t(c.key), found, 1, c.kind)) << c.key;
        EXPECT_EQ(found, c.found) << c.key;
        EXPECT_EQ(db.getRecordCount(), c.rows) << c.key;
        EXPECT_FALSE(db.getRecordSet()->GetEOF()) << c.key;
    }
    int found = -1;
    EXPECT_TRUE(db.openRecordSet(_bstr_t("O'Brien"), found, 1));
    EXPECT_EQ(RWCString(static_cast<_bstr_t>(db.getRecordSet()->GetFields()->GetItem("Name")->GetValue())),
              "Bo");
    EXPECT_TRUE(boxes.messages.empty());
}

// With no clients the fallback has nothing to show, and the search returns false with `found` 0.
// The form that takes only a number returns true on the same empty table, with a count of 0.
TEST_P(MemberConnection, EmptyClientTable) {
    CDataBase db("2013");
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    int found = -1;
    EXPECT_FALSE(db.openRecordSet(_bstr_t("saknas"), found, 1, 1));
    EXPECT_EQ(found, 0);
    EXPECT_TRUE(db.openRecordSet(1));
    EXPECT_EQ(db.getRecordCount(), 0);
    EXPECT_TRUE(db.openRecordSet(0));
    EXPECT_EQ(db.getRecordCount(), 0);
}

TEST_P(MemberConnection, RecordSetIsACopyThatWalksBothWaysAndClosesQuietly) {
    CDataBase db("2013");
    db.closeRecordSet(); // never opened: nothing happens
    env().addClient("1", "A");
    env().addClient("2", "B");
    ASSERT_TRUE(db.openDatabase(env().dataFolder().c_str(), "rovantak"));
    ASSERT_TRUE(db.openRecordSet(1));
    ASSERT_TRUE(db.openRecordSet(1)); // again without closing: replaced
    // The third client comes after the record set was opened, so the count and the walk below
    // still give 2.
    env().addClient("3", "C");
    EXPECT_EQ(db.getRecordCount(), 2);
    _RecordsetPtr rs = db.getRecordSet();
    int n = 0;
    for (rs->MoveFirst(); !rs->GetEOF(); rs->MoveNext()) {
        ++n;
    }
    // From the last of two rows one step back lands on the first, so BOF is not reached. This
    // needs a cursor that can move backwards.
    rs->MoveLast();
    rs->MovePrevious();
    EXPECT_FALSE(rs->GetBOF());
    EXPECT_EQ(n, 2);
    db.closeRecordSet();
    db.closeRecordSet();
    // The count is 0 once the set is closed, although `rs` still holds a reference to it.
    EXPECT_EQ(db.getRecordCount(), 0);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(MemberConnection, ReadingBeforeOpenDatabaseIsReportedByTheReader) {
    CDataBase db("2013");
    EXPECT_FALSE(db.openRecordSet(1));
    int found = -1;
    EXPECT_FALSE(db.openRecordSet(_bstr_t("1"), found, 1));
    // Each failed call shows one box, in the order of the calls, and the search names itself apart
    // from the other form.
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_TRUE(boxes.messages[0].text.startsWith("Det har gått fel i funktionen 'openRecordSet'\r\n"_cp));
    EXPECT_TRUE(
        boxes.messages[1].text.startsWith("Det har gått fel i funktionen 'openRecordSet(searchString)'"_cp));
}

KELMO_ON_BOTH_ENGINES(MemberConnection);

// This test has no engine parameter and does not use the DbTest fixture, so it starts COM and
// makes the recording services and the environment itself. The inner block ends their lives before
// CoUninitialize, since COM pointers must not be released after it.
TEST(MemberConnectionServer, UnreachableServerSaysSoAndTheProgramEnds) {
    CoInitialize(nullptr);
    {
        CRecordingServices boxes;
        CServicesScope scope(boxes);
        Environment env(Engine::SQLite);
        env.setKind(2);
        // The server setting points below the environment's own folder, where no server answers,
        // so the open has to fail.
        env.setSetting(keys::kDatabasServer, env.root() + "/ingen-server,1");
        env.setSetting(keys::kDatabasLosenord, "Hemligt");
        CDataBase db("2013");
        EXPECT_FALSE(db.openDatabase(env.dataFolder().c_str(), "rovantak"));
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_TRUE(boxes.messages[0].text.startsWith(
            "Kelmo Dizoro får inte kontakt med PostgreSQL-servern. Kontrollera "_cp
            "servern. Kelmo Dizoro kommer nu att avslutas."));
        // The box is read by the user, so the password from the settings must not appear in it.
        EXPECT_FALSE(boxes.messages[0].text.contains("Hemligt"));
    }
    CoUninitialize();
}
