/*
 * Builds and tears down what one start-up test runs in. The fixture's SetUp starts COM, installs
 * the recording services and creates an Environment, which makes the folders and, for PostgreSQL,
 * a database; the test then prepares settings and tables through it and calls start(), which runs
 * the start-up against the scripted window. The Environment methods that touch the database open a
 * connection of their own and close it, so no state passes between them except what is stored in
 * the database. databaseSnapshot turns a database into lines of text that can be compared before
 * and after a start. TearDown undoes the steps in an order that keeps COM running until the server
 * database has been dropped.
 */
#include "StartupTestSupport.h"

#include "core/ProgramYear.h"
#include "db/Schema.h"
#include "platform/ado/Catalog.h"
#include "platform/com/ComInit.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

namespace startuptest {

namespace {

// An unset variable and one set to nothing both give "", so callers test with empty(). The null
// check is needed because std::string cannot be built from a null pointer.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Quotes a value for an ODBC connection string, where a semicolon would otherwise end it. A
// closing brace inside the value is doubled: a}b;c becomes {a}}b;c}.
std::string braced(const std::string& value) {
    std::string out = "{";
    for (char c : value) {
        out += c;
        if (c == '}') {
            out += '}';
        }
    }
    return out + "}";
}

// The server part is testServer()'s "host,port" form, the same text that pointAtServer stores in
// the settings.
std::string serverConnectionString(const std::string& database) {
    return " driver={PostgreSQL ANSI}; server=" + testServer() + "; uid=" + env("KELMO_PG_USER") +
           "; pwd=" + braced(env("KELMO_PG_PASSWORD")) + "; database=" + database;
}

_ConnectionPtr connect(const std::string& text) {
    _ConnectionPtr c;
    c.CreateInstance("ADODB.Connection");
    c->PutMode(adModeShareDenyNone);
    c->Open(text.c_str(), "", "", adConnectUnspecified);
    return c;
}

// A database NULL becomes the word NULL, so that it differs from an empty string in snapshots and
// in value().
std::string text(const _variant_t& v) {
    return v.isNull() ? "NULL" : RWCString(static_cast<_bstr_t>(v)).std();
}

// Moves the oldest entry into next and removes it; on an empty queue it returns false and leaves
// next as it was. The move has to come before pop_front, which destroys the element.
template <class T> bool take(std::deque<T>& queue, T& next) {
    if (queue.empty()) {
        return false;
    }
    next = std::move(queue.front());
    queue.pop_front();
    return true;
}

} // namespace

std::string engineName(const testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

bool serverAvailable() {
    return !env("KELMO_PG_HOST").empty();
}

std::string testServer() {
    return env("KELMO_PG_HOST") + "," + env("KELMO_PG_PORT");
}

void runOnServer(const std::string& statement) {
    // Connects to KELMO_PG_DATABASE, or to "postgres" when that is empty, and not to the test's
    // own database: PostgreSQL refuses to drop the database a session is connected to, and the
    // test's database does not exist yet when it is to be created.
    _ConnectionPtr admin = connect(
        serverConnectionString(env("KELMO_PG_DATABASE").empty() ? "postgres" : env("KELMO_PG_DATABASE")));
    admin->Execute(statement.c_str(), nullptr, adExecuteNoRecords);
    admin->Close();
}

bool CScriptedWindow::runDataFolderDialog() {
    std::function<bool()> answer;
    // The && keeps an empty std::function from being called, which would throw: with no answer
    // left, take returns false and so does the dialog. The answer has already left the queue when
    // it runs, so a dialog opened from within it would get the next one.
    return take(dataFolderAnswers, answer) && answer();
}

bool CScriptedWindow::runServerSetupDialog() {
    // Counted before the queue is looked at, so a dialog that finds no answer still shows up as
    // run.
    ++serverSetupRuns;
    std::function<bool()> answer;
    return take(serverSetupAnswers, answer) && answer();
}

bool CScriptedWindow::runDefaultStaffDialog(CDataBase& database) {
    ++staffDialogRuns;
    std::function<bool(CDataBase&)> answer;
    return take(staffAnswers, answer) && answer(database);
}

// The folders and the environment variables come first, so that code reading them later finds the
// test's own places. The members are destroyed in reverse order of declaration, so the CEnvScope
// objects go before the folder they point into.
Environment::Environment(Engine engine) : engine_(engine) {
    // Shared by all Environment objects of the process. Together with the process id it keeps
    // database names apart, both between tests and between test programs running at once on one
    // server: process 4242 makes kelmo_start_4242_0, then kelmo_start_4242_1.
    static std::atomic<int> counter{0};
    folder_ = std::make_unique<CTempFolder>("kelmo-start-");
    root_ = folder_->path().string();
    dataFolder_ = root_ + "/data";
    std::filesystem::create_directories(dataFolder_);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
        const std::string folder = root_ + "/home/" + name;
        std::filesystem::create_directories(folder);
        environment_.push_back(std::make_unique<CEnvScope>(name, folder));
    }
    if (engine_ == Engine::PostgreSQL) {
        serverDatabase_ = "kelmo_start_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        runOnServer("CREATE DATABASE " + serverDatabase_);
    }
}

Environment::~Environment() {
    // Empty for SQLite, whose database file lies inside the temporary folder and needs no
    // statement to remove it.
    if (serverDatabase_.empty()) {
        return;
    }
    try {
        // FORCE ends sessions still connected to the database; without it one connection left open
        // by a test would make the DROP fail.
        runOnServer("DROP DATABASE " + serverDatabase_ + " WITH (FORCE)");
    } catch (const _com_error& e) {
        // An exception leaving a destructor would end the whole test program, so the error is
        // reported as a failure of the current test instead.
        ADD_FAILURE() << "the test database stays: " << e.what();
    }
}

CProgramSettings Environment::settings() const {
    CDataBase db(kProgramYear);
    return db.makeSettings();
}

// Only settings are written here; the database and its tables come from createDatabase or
// createEarlierTables.
void Environment::configureInstalled() const {
    CProgramSettings s = settings();
    s.setSettingMapparData(dataFolder_.c_str());
    s.setSettingDatabasTyp(kind());
    s.setSettingProgramInformationImportExportReg(1);
    s.setSettingProgramInformationVersionsNummer(kProgramVersion);
    s.setSettingProgramInformationForstaGangen201310(2);
    s.setSettingProgramInformationForstaGangen20131(1);
    s.setSettingProgramInformationStartsida(1);
    // The same key as the row addDefaultStaffMember inserts. Change both together, or the setting
    // names a staff member the table lacks.
    s.setSettingBasuppgifterDefaulthandlaggare("AB");
    if (engine_ == Engine::PostgreSQL) {
        pointAtServer(testServer());
    }
}

// The server is a parameter so that a test can store one that differs from testServer(); user,
// password and database name stay the test's own.
void Environment::pointAtServer(const std::string& server) const {
    CProgramSettings s = settings();
    s.setSettingString(keys::kDatabasServer, server.c_str());
    s.setSettingString(keys::kDatabasAnvandarnamn, env("KELMO_PG_USER").c_str());
    s.setSettingString(keys::kDatabasLosenord, env("KELMO_PG_PASSWORD").c_str());
    s.setSettingString(keys::kDatabasNamn, serverDatabase_.c_str());
}

void Environment::createEmptyDatabase() const {
    // The constructor has already created the server database, and it is empty until tables are
    // made in it.
    if (engine_ == Engine::PostgreSQL) {
        return;
    }
    ADOX::_CatalogPtr catalog;
    catalog.CreateInstance("ADOX.Catalog");
    catalog->Create(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + databaseFile()).c_str());
    // Create leaves the catalog holding an open connection to the new file; it is closed here so
    // that later users open the file afresh.
    catalog->GetActiveConnection()->Close();
}

void Environment::createDatabase() const {
    createEmptyDatabase();
    _ConnectionPtr c = open();
    createSchema(c);
    c->Close();
}

void Environment::addDefaultStaffMember() const {
    run({"INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('AB', 'Anna Berg')"});
}

_ConnectionPtr Environment::open() const {
    if (engine_ == Engine::SQLite) {
        return connect("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + databaseFile());
    }
    return connect(serverConnectionString(serverDatabase_));
}

// Runs the statements in order on one connection. No transaction is begun here, so a statement
// that throws stops the rest without this method undoing the earlier ones.
void Environment::run(std::initializer_list<RWCString> statements) const {
    _ConnectionPtr c = open();
    for (const RWCString& s : statements) {
        c->Execute(s, nullptr, adExecuteNoRecords);
    }
    c->Close();
}

// Gives the first column of the first row as text; further rows and columns are ignored. The three
// outcomes stay distinct: "(no row)" for an empty result, "NULL" for a null value, otherwise the
// value. The text is taken before the connection closes, while the recordset can still be read.
RWCString Environment::value(const RWCString& query) const {
    _ConnectionPtr c = open();
    _RecordsetPtr rs = c->Execute(query);
    RWCString result = "(no row)";
    if (!rs->GetEOF()) {
        result = text(rs->GetFields()->GetItem(0L)->GetValue());
    }
    c->Close();
    return result;
}

std::vector<std::string> databaseSnapshot(const _ConnectionPtr& connection) {
    std::vector<std::string> lines;
    ADOX::_CatalogPtr catalog;
    catalog.CreateInstance("ADOX.Catalog");
    catalog->PutActiveConnection(connection);
    const ADOX::TablesPtr tables = catalog->GetTables();
    for (long t = 0; t < tables->GetCount(); ++t) {
        const ADOX::_TablePtr table = tables->GetItem(t);
        const std::string name(table->GetName().view());
        // One line per table, then its rows indented by two spaces. A table T with one keyed
        // column A of type 200 and width 50 gives "table T: A/200/50 key A"; without a primary key
        // the line ends at "key".
        std::string layout = "table " + name + ":";
        const ADOX::ColumnsPtr columns = table->GetColumns();
        for (long i = 0; i < columns->GetCount(); ++i) {
            const ADOX::_ColumnPtr c = columns->GetItem(i);
            layout += " " + std::string(c->GetName().view()) + "/" + std::to_string(c->GetType()) + "/" +
                      std::to_string(c->GetDefinedSize());
        }
        layout += " key";
        for (const _bstr_t& k : table->GetPrimaryKey()) {
            layout += " " + std::string(k.view());
        }
        lines.push_back(layout);
        std::vector<std::string> rows;
        // The quotes keep the name's case, as PostgreSQL folds unquoted names to lower case.
        _RecordsetPtr rs = connection->Execute(("SELECT * FROM \"" + name + "\"").c_str());
        while (!rs->GetEOF()) {
            std::string row = "  " + name + ":";
            for (long i = 0; i < rs->GetFields()->GetCount(); ++i) {
                row += " " + text(rs->GetFields()->GetItem(i)->GetValue());
            }
            rows.push_back(row);
            rs->MoveNext();
        }
        // A SELECT without ORDER BY promises no order, so the rows are sorted to keep two
        // snapshots of the same data equal. Duplicate rows stay, so a changed number of them shows
        // too.
        std::sort(rows.begin(), rows.end());
        lines.insert(lines.end(), rows.begin(), rows.end());
    }
    return lines;
}

namespace {

// What an earlier version's tables lacked: the columns the upgrades add.
const std::map<std::string, std::set<std::string>> kMissing = {
    {"UPPDRAGSANMALAN",
     {"Name", "CustomNo", "NameBrev", "CreatedTime", "ExtraText1", "ExtraText2", "ExtraText3", "ExtraNum1",
      "ExtraNum2", "ExtraNum3", "ExportedToFile", "ApprovedSKV"}},
    {"REKO1", {"Kontrolluppgifter", "Punktskatter", "Foraavrakning", "Periodisk", "Externtbrev", "Ortdatum"}},
    {"REKO2", {"Kontrolluppgifter", "Punktskatter", "Foraavrakning", "Periodisk", "Externtbrev", "Ortdatum"}},
    {"MALLAR", {"Kontrolluppgifter", "Punktskatter", "Foraavrakning", "Fritext18", "Arsredovisning"}},
    {"HANDLAGGARE", {"s20", "s30", "s150", "s300", "s340"}},
    {"HISTORIK", {"DatumKlar", "Timestamp", "InternNotering"}},
    {"APPDATA", {"ProgramText", "ProgramPath"}},
    {"DOKUMENT", {"Externtbrev"}},
    {"BASINFO", {"beskrivningavverksamhet"}},
};

// Columns an earlier version declared otherwise.
const std::map<std::string, std::string> kEarlierDeclarations = {
    {"BASINFO.Comments", "VARCHAR(200) DEFAULT ''"}, {"BASINFO.Name", "VARCHAR(50) DEFAULT ''"},
    {"MALLAR.6", "VARCHAR(50) DEFAULT ''"},          {"REKO2.Matlev1", "VARCHAR(100) DEFAULT ''"},
    {"UPPDRAGSANMALAN.PersonalNo", "VARCHAR(20)"},   {"UPPDRAGSANMALAN.Avanmalan", "VARCHAR(3)"},
};

// Tables that had no primary key.
const std::set<std::string> kUnkeyed = {"APPDATA", "BASINFO"};

} // namespace

// Derives the old tables from the current definitions in clientTables() and applies the three
// lists above as differences. A column later added to clientTables() therefore appears here as
// well unless it is also entered in kMissing. The database must exist and must not hold these
// tables yet.
void createEarlierTables(const Environment& env) {
    const SqlDialect dialect = env.engine() == Engine::SQLite ? SqlDialect::SQLite : SqlDialect::PostgreSQL;
    _ConnectionPtr c = env.open();
    for (const TableDef& t : clientTables()) {
        const auto missing = kMissing.find(t.name);
        RWCString create = RWCString("CREATE TABLE ") + sqlIdentifier(t.name) + " (";
        bool first = true;
        for (std::string_view column : t.columnNames()) {
            // A table without an entry in kMissing keeps all its columns. A column of the primary
            // key must not be listed there, since the key clause below would then name a column
            // the table does not have.
            if (missing != kMissing.end() && missing->second.count(std::string(column))) {
                continue;
            }
            // The lookup key is table, dot, column: "BASINFO.Name" finds VARCHAR(50), while a
            // column with no entry gets its current declaration. The old declarations are used
            // unchanged for both dialects.
            const auto earlier = kEarlierDeclarations.find(std::string(t.name) + "." + std::string(column));
            create += (first ? "" : ", ") + (earlier == kEarlierDeclarations.end()
                                                 ? sqlColumnDeclaration(t, column, dialect)
                                                 : sqlIdentifier(column) + " " + earlier->second.c_str());
            // Set only after a column has been written. Counting positions would put a comma in
            // front of the first written column if the ones before it were skipped.
            first = false;
        }
        if (!kUnkeyed.count(t.name)) {
            for (const KeyDef& k : t.keys) {
                if (k.kind == KeyDef::Primary) {
                    RWCString key;
                    for (const char* column : k.columns) {
                        // Unused places in the column array are null and are passed over, so
                        // columns A, B, null give PRIMARY KEY (A, B).
                        if (column) {
                            key += (key.isNull() ? "" : ", ") + sqlIdentifier(column);
                        }
                    }
                    create += ", PRIMARY KEY (" + key + ")";
                }
            }
        }
        c->Execute(create + ")", nullptr, adExecuteNoRecords);
    }
    c->Close();
}

// Expects the tables of createEarlierTables and names only columns that they have. The rows cover
// a NULL (Moms), a customer number with a hyphen beside others without, and a text outside ASCII,
// which _cp turns into code page 1252. Column 6 of MALLAR is quoted because a bare name cannot
// begin with a digit.
void addEarlierRows(const Environment& env) {
    env.run({
        "INSERT INTO BASINFO (PersonalNo, Name, Comments) VALUES ('1912121212', 'Kund Ett', 'Anteckning')",
        "INSERT INTO APPDATA (ProgramName, PersonalNo, MainForm) VALUES ('fjalor', '1912121212', 'Allmän "
        "självdeklaration')"_cp,
        "INSERT INTO UPPDRAGSANMALAN (PersonalNo, Avanmalan, Moms) VALUES ('19121212-1212', 'X', NULL)",
        "INSERT INTO REKO1 (PersonalNo) VALUES ('1912121212')",
        "INSERT INTO MALLAR (MallNamn, Malltyp, \"6\") VALUES ('M', 'T', 'sex')",
        "INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('AB', 'Anna Berg')",
    });
}

void StartupTest::SetUp() {
    // Skips before anything is set up. GoogleTest still calls TearDown after a skip, which is why
    // that method checks scope_ first.
    if (GetParam() == Engine::PostgreSQL && !serverAvailable()) {
        GTEST_SKIP() << "no database server (KELMO_PG_HOST is not set)";
    }
    CoInitialize(nullptr);
    scope_ = std::make_unique<CServicesScope>(boxes);
    // The timeout is a static member shared with later tests, so the old value is kept for
    // TearDown. It is changed before the Environment is made, so the connection that creates the
    // database already runs under it.
    savedTimeout_ = CMyADODataBase::connectionTimeout;
    CMyADODataBase::connectionTimeout = 2;
    env_ = std::make_unique<Environment>(GetParam());
}

void StartupTest::TearDown() {
    if (!scope_) {
        return;
    }
    // Has to come before CoUninitialize, because the Environment's destructor opens an ADO
    // connection to drop the server database.
    env_.reset();
    CMyADODataBase::connectionTimeout = savedTimeout_;
    scope_.reset();
    CoUninitialize();
}

// Each call makes a new database object and context, as a new run of the program would, but the
// window and the boxes belong to the fixture. A second start in one test therefore goes on with
// the answers left over and adds to the recorded calls and counts.
StartResult StartupTest::start() {
    CDataBase database(kProgramYear);
    CStartupContext context(database, window);
    const StartupOutcome outcome = runStartup(context);
    return {outcome, context.startPage, context.databaseOpened};
}

std::vector<RWCString> StartupTest::boxTexts() const {
    std::vector<RWCString> texts;
    for (const auto& m : boxes.messages) {
        texts.push_back(m.text);
    }
    return texts;
}

bool StartupTest::shown(const char* utf8) const {
    // Test sources are written in UTF-8 while the recorded texts are in code page 1252, so the
    // expected text is converted before it is compared.
    return boxes.shown(utf8ToCp1252(utf8));
}

} // namespace startuptest
