// The database object itself: connection strings by database kind, quoting, progress and the
// counts of a record set that is not open.

#include "DbTestSupport.h"

#include "core/CProgramSettings.h"
#include "db/DatabaseFiles.h"
#include "platform/rw/cp1252Literal.h"

using namespace dbtest;

namespace {

class DatabaseObject : public testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        env_ = std::make_unique<Environment>(Engine::SQLite);
    }
    void TearDown() override {
        env_.reset();
        CoUninitialize();
    }
    Environment& env() { return *env_; }

private:
    std::unique_ptr<Environment> env_;
};

struct Recorder {
    std::vector<RWCString> texts;
    std::vector<float> percents;
    void text(RWCString t) { texts.push_back(std::move(t)); }
    void percent(float p) { percents.push_back(p); }
};

} // namespace

TEST_F(DatabaseObject, FileDatabaseStringChoosesTheFileAndWritesAMissingKind) {
    const RWCString prefix = "Provider='Microsoft.JET.OLEDB.4.0'; Data source = ";
    env().removeSetting(keys::kDatabasTyp);
    {
        CMyADODataBase db("2013");
        // No path, no member: the data folder of the settings, which becomes the member.
        EXPECT_EQ(RWCString(db.getConnectionString("")), prefix + env().databaseFile());
        EXPECT_EQ(db.getDatabasePath(), RWCString(env().databaseFile()));
        EXPECT_EQ(db.makeSettings().getSettingDatabasTyp(), 1);
        // A path given wins over the member.
        EXPECT_EQ(RWCString(db.getConnectionString("/annan/db.sqlite")), prefix + "/annan/db.sqlite");
        // A path that would end the value is braced.
        EXPECT_EQ(RWCString(db.getConnectionString("/a;Data source=/b}/db.sqlite")),
                  prefix + "{/a;Data source=/b}}/db.sqlite}");
    }
    {
        // Without the data folder's key the file part stays empty.
        CRegistry registry;
        registry.deleteKey(dataFolderSettingKey("2013"));
        CMyADODataBase db("2013");
        EXPECT_EQ(RWCString(db.getConnectionString("")), prefix);
        EXPECT_TRUE(db.getDatabasePath().isNull());
    }
}

TEST_F(DatabaseObject, ServerStringKeepsItsShapeAndQuotesValuesThatWouldBreakIt) {
    env().setKind(2);
    CMyADODataBase db("2013");
    EXPECT_EQ(RWCString(db.getConnectionString("ignored")),
              " driver={PostgreSQL ANSI}; server=; uid=; pwd=; database=");
    env().setSetting(keys::kDatabasServer, "db.example,5432");
    env().setSetting(keys::kDatabasAnvandarnamn, "byrå"_cp);
    env().setSetting(keys::kDatabasLosenord, "a;b}c");
    env().setSetting(keys::kDatabasNamn, "kunder");
    env().setSetting(keys::kDatabasOdbcDrivrutin, "PostgreSQL Unicode");
    EXPECT_EQ(
        RWCString(db.getConnectionString("")),
        " driver={PostgreSQL Unicode}; server=db.example,5432; uid=byrå; pwd={a;b}}c}; database=kunder"_cp);
    // A value that begins as a quoted one would take in the rest of the text.
    env().setSetting(keys::kDatabasAnvandarnamn, "'byrå"_cp);
    EXPECT_TRUE(RWCString(db.getConnectionString("")).contains(" uid={'byrå}; pwd="_cp));
}

TEST_F(DatabaseObject, UnknownKindGivesTheEmptyString) {
    env().setKind(3);
    CMyADODataBase db("2013");
    EXPECT_TRUE(RWCString(db.getConnectionString("")).isNull());
}

TEST(DatabaseObjectText, EscapeApostrophesDoublesEveryApostrophe) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"O'Brien's", "O''Brien''s"}, {"''", "''''"}, {"", ""}, {"Åsa"_cp, "Åsa"_cp}};
    for (const auto& c : cases) {
        EXPECT_EQ(CMyADODataBase::escapeApostrophes(c.in), c.out) << c.in;
    }
}

TEST(DatabaseObjectProgress, ZeroClearsTheStatusAndRestartsTheRowCounter) {
    CoInitialize(nullptr);
    {
        CMyADODataBase db("2013");
        db.setRowCounter(7);
        db.reportProgress(0); // no callbacks: nothing to call
        EXPECT_EQ(db.getRowCounter(), 0);

        Recorder r;
        db.setStatusTextCallback(&r, &Recorder::text);
        db.setProgressCallback(&r, &Recorder::percent);
        db.setRowCounter(7);
        db.reportProgress(40);
        EXPECT_EQ(db.getRowCounter(), 7);
        db.reportProgress(0);
        EXPECT_EQ(db.getRowCounter(), 0);
        EXPECT_EQ(r.texts, (std::vector<RWCString>{"", ""}));
        EXPECT_EQ(r.percents, (std::vector<float>{40, 0}));
        EXPECT_EQ(db.getRecordCount(), 0); // no member record set
    }
    CoUninitialize();
}
