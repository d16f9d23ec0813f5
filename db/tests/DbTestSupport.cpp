/*
 * Gives each test a settings home, a data folder and a database of its own, and helpers to prepare
 * and inspect them. The Environment constructor redirects the XDG folders before it writes any
 * setting, then creates either the SQLite file or a server database; its destructor drops the
 * server database and restores the variables. The query helpers open and close a connection of
 * their own on every call, so they look at the data independently of the database object under
 * test. DbTest keeps the Environment alive between starting and ending COM, with the recording
 * services installed around it.
 */
#include "DbTestSupport.h"

#include "core/CProgramSettings.h"
#include "db/DatabaseFiles.h"
#include "db/Schema.h"
#include "platform/ado/AdoEngine.h"

#include <cmath>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace dbtest {

namespace {

// An unset variable and an empty one both come back as "", which the restoring code in
// ~Environment relies on.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

_ConnectionPtr connect(const RWCString& connectionString) {
    _ConnectionPtr c;
    c.CreateInstance("ADODB.Connection");
    // Sharing stays open because the test's connection and those of the database object may use
    // the same database at once.
    c->PutMode(adModeShareDenyNone);
    c->Open(connectionString, "", "", adConnectUnspecified);
    return c;
}

} // namespace

bool serverAvailable() {
    return !env("KELMO_PG_HOST").empty();
}

Environment::Environment(Engine engine) : engine_(engine) {
    static std::atomic<int> counter{0};
    folder_ = std::make_unique<CTempFolder>("kelmo-db-");
    root_ = folder_->path().string();
    home_ = root_ + "/home";
    dataFolder_ = root_ + "/data";
    std::filesystem::create_directories(dataFolder_);
    // The old value is saved before it is overwritten, and all of this precedes the first setting,
    // so that settings are written below the test's home and not in the user's.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
        savedEnvironment_.emplace_back(name, env(name));
        const std::string folder = home_ + "/" + name;
        std::filesystem::create_directories(folder);
        ::setenv(name, folder.c_str(), 1);
    }
    setKind(kind());
    setDataFolder(dataFolder_);
    if (engine_ == Engine::SQLite) {
        CMyADODataBase db("2013");
        if (!db.initDatabaseFiles(dataFolder_)) {
            throw std::runtime_error("the file database was not created");
        }
        // `serverDatabase_` stays empty on this path, which tells the destructor that there is
        // nothing to drop.
        return;
    }
    // The process number separates test programs running at the same time, the counter the
    // environments within one: process 4711 makes kelmo_db_4711_0, then kelmo_db_4711_1. Only
    // lower-case letters, digits and underscores occur, so the name needs no quoting in SQL.
    serverDatabase_ = "kelmo_db_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    runOnServer("CREATE DATABASE " + serverDatabase_);
    // Host and port share one setting, joined by a comma: host "db" and port "5432" become
    // "db,5432".
    setSetting(keys::kDatabasServer, env("KELMO_PG_HOST") + "," + env("KELMO_PG_PORT"));
    setSetting(keys::kDatabasAnvandarnamn, env("KELMO_PG_USER"));
    setSetting(keys::kDatabasLosenord, env("KELMO_PG_PASSWORD"));
    setSetting(keys::kDatabasNamn, serverDatabase_);
    _ConnectionPtr c = open();
    createSchema(c);
    c->Close();
}

Environment::~Environment() {
    if (!serverDatabase_.empty()) {
        // An exception leaving a destructor would end the whole test program, so a failed drop is
        // reported as a test failure and the variables below are still restored.
        try {
            // The kept sessions of closed connections first; FORCE ends those still held.
            _Connection::ClosePooledSessions(serverConnectionString(serverDatabase_).c_str());
            runOnServer("DROP DATABASE " + serverDatabase_ + " WITH (FORCE)");
        } catch (const _com_error& e) {
            ADD_FAILURE() << "the test database stays: " << e.what();
        }
    }
    for (const auto& [name, value] : savedEnvironment_) {
        // An empty saved value stands for "was not set", so the variable is removed instead of
        // being left behind empty.
        if (value.empty()) {
            ::unsetenv(name.c_str());
        } else {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
    }
}

// Writes the folder both as a setting and under its registry key. `dataFolder_` is unchanged, so
// databaseFile() and open() still lead to the folder the environment was built with.
void Environment::setDataFolder(const std::string& folder) const {
    setSetting(keys::kMapparData, folder);
    CRegistry registry;
    registry.writeString(dataFolderSettingKey("2013"), folder.c_str());
}

// Changes the stored setting only; `engine_`, and with it the database that open() reaches, stays
// as constructed.
void Environment::setKind(int kind) const {
    CMyADODataBase db("2013");
    db.makeSettings().setSettingDatabasTyp(kind);
}

void Environment::setSetting(const SettingKey& key, const std::string& value) const {
    CMyADODataBase db("2013");
    db.makeSettings().setSettingString(key, value.c_str());
}

void Environment::removeSetting(const SettingKey& key) const {
    CMyADODataBase db("2013");
    CProgramSettings settings = db.makeSettings();
    settings.deleteSetting(key);
}

_ConnectionPtr Environment::open() const {
    if (engine_ == Engine::SQLite) {
        return connect(RWCString("Provider='Microsoft.JET.OLEDB.4.0'; Data source = ") + databaseFile());
    }
    return connect(serverConnectionString(serverDatabase_));
}

void Environment::run(std::initializer_list<RWCString> statements) const {
    _ConnectionPtr c = open();
    for (const RWCString& s : statements) {
        c->Execute(s, nullptr, adExecuteNoRecords);
    }
    c->Close();
}

// A query without rows gives "(no row)", which keeps it apart from "NULL", a row whose first
// column is null. The text is taken before the connection closes, since the record set depends on
// it.
RWCString Environment::value(const RWCString& query) const {
    _ConnectionPtr c = open();
    _RecordsetPtr rs = c->Execute(query);
    RWCString text = "(no row)";
    if (!rs->GetEOF()) {
        const _variant_t v = rs->GetFields()->GetItem(0L)->GetValue();
        text = v.isNull() ? RWCString("NULL") : RWCString(static_cast<_bstr_t>(v));
    }
    c->Close();
    return text;
}

// The result is ordered by key, not by the query, and when a key occurs twice the later row
// replaces the earlier.
std::map<RWCString, RWCString> Environment::pairs(const RWCString& query) const {
    _ConnectionPtr c = open();
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    rs->Open(_variant_t(query), c, adOpenStatic, adLockReadOnly, adCmdText);
    std::map<RWCString, RWCString> out;
    for (; !rs->GetEOF(); rs->MoveNext()) {
        const _variant_t v = rs->value(1);
        out[RWCString(static_cast<_bstr_t>(rs->value(0)))] =
            v.isNull() ? RWCString("NULL") : RWCString(static_cast<_bstr_t>(v));
    }
    rs->Close();
    c->Close();
    return out;
}

long Environment::count(const RWCString& query) const {
    _ConnectionPtr c = open();
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    // A static cursor knows its number of rows; with a forward-only one GetRecordCount would give
    // -1.
    rs->Open(_variant_t(query), c, adOpenStatic, adLockReadOnly, adCmdText);
    const long n = rs->GetRecordCount();
    c->Close();
    return n;
}

long Environment::statisticsRows(const char* table) const {
    if (engine_ == Engine::SQLite) {
        // SQLite creates this table only when ANALYZE runs, and selecting from it before then
        // would be an error.
        if (count("SELECT name FROM sqlite_master WHERE name = 'sqlite_stat1'") != 1) {
            return -1;
        }
        // The first number of a row of the table or of one of its indexes is the table's rows.
        const RWCString rows = value(RWCString("SELECT MAX(CAST(stat AS INTEGER)) FROM sqlite_stat1 WHERE "
                                               "upper(tbl) = '") +
                                     table + "'");
        return rows == "NULL" ? -1 : std::stol(rows.std());
    }
    // The server folds unquoted names to lower case, so BASINFO is looked up as basinfo. The
    // figure is a floating-point column, therefore it is read as a double and rounded.
    return std::lround(std::stod(value(RWCString("SELECT reltuples FROM pg_class WHERE relname = lower('") +
                                       table + "') AND relkind = 'r'")
                                     .std()));
}

void Environment::addClient(const RWCString& key, const RWCString& name, int locked, const RWCString& holder,
                            bool nullHolder) const {
    _ConnectionPtr c = open();
    _CommandPtr cmd;
    cmd.CreateInstance("ADODB.Command");
    cmd->PutActiveConnection(c);
    // The question marks are filled by position, so the parameters must be appended in the order
    // of the column list.
    cmd->PutCommandText("INSERT INTO BASINFO (PersonalNo, Name, Locked, LockedBy) VALUES (?, ?, ?, ?)");
    cmd->GetParameters()->Append(_variant_t(key));
    cmd->GetParameters()->Append(_variant_t(name));
    cmd->GetParameters()->Append(_variant_t(locked));
    // An empty holder becomes NULL by default; with `nullHolder` false it is stored as the given
    // string, so a test can have either kind of unlocked row.
    cmd->GetParameters()->Append(nullHolder && holder.isNull() ? _variant_t::null() : _variant_t(holder));
    cmd->Execute(nullptr, nullptr, adExecuteNoRecords);
    c->Close();
}

// The skip comes first and leaves `scope_` null. After that the order matters: COM must run before
// a connection is made, and the recorder must be in place before the Environment creates its
// database objects, so that their boxes are caught too.
void DbTest::SetUp() {
    if (GetParam() == Engine::PostgreSQL && !serverAvailable()) {
        GTEST_SKIP() << "no database server (KELMO_PG_HOST is not set)";
    }
    CoInitialize(nullptr);
    scope_ = std::make_unique<CServicesScope>(boxes);
    env_ = std::make_unique<Environment>(GetParam());
}

void DbTest::TearDown() {
    // GoogleTest calls TearDown for a skipped test as well; without a scope nothing was started,
    // so nothing is ended.
    if (!scope_) {
        return;
    }
    // The environment goes first because dropping its database still needs COM.
    env_.reset();
    scope_.reset();
    CoUninitialize();
}

std::vector<RWCString> DbTest::boxTexts() const {
    std::vector<RWCString> texts;
    for (const auto& m : boxes.messages) {
        texts.push_back(m.text);
    }
    return texts;
}

std::vector<std::pair<std::string, std::string>> snapshot(const std::string& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code ec;
    // With the error code a missing folder gives an empty list instead of an exception.
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) {
        files.emplace_back(e.path().string(), e.is_regular_file() ? readFile(e.path().string()) : "<folder>");
    }
    // Directory order is unspecified; sorting by path makes two snapshots comparable with ==.
    std::sort(files.begin(), files.end());
    return files;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as "", just like an
// empty one.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are out of its
    // buffer on return. Earlier content is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

int CSharedRecordingServices::messageBox(const RWCString& text, const RWCString&, unsigned) {
    std::lock_guard lock(mutex_);
    texts_.push_back(text);
    return IDOK;
}

std::vector<RWCString> CSharedRecordingServices::texts() const {
    std::lock_guard lock(mutex_);
    return texts_;
}

std::vector<RWCString> texts(const CTextList& list) {
    std::vector<RWCString> out;
    for (const RWCString* text : list.list()) {
        out.push_back(*text);
    }
    return out;
}

// Both engines get row triggers, so a statement that touches no row still succeeds.
void refuseWrites(const Environment& env, const char* table, const char* events) {
    const RWCString name = RWCString("refuse_") + table;
    if (env.engine() == Engine::SQLite) {
        RWCString rest = events;
        std::vector<RWCString> statements;
        // A SQLite trigger handles a single event, so `events` is split: "INSERT OR UPDATE" on
        // BASINFO gives refuse_BASINFO_INSERT and refuse_BASINFO_UPDATE.
        for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
            if (rest.contains(event)) {
                statements.push_back("CREATE TRIGGER " + name + "_" + event + " BEFORE " + event + " ON " +
                                     table + " BEGIN SELECT RAISE(ABORT, 'skrivning nekad'); END");
            }
        }
        // A trigger's body holds statements of its own, which the layer does not run as one text;
        // the engine takes the trigger whole.
        _ConnectionPtr c = env.open();
        for (const RWCString& s : statements) {
            c->engine().execute(s, {}, false);
        }
        c->Close();
        return;
    }
    // PostgreSQL accepts the events joined by OR in one trigger. Its function has to exist first,
    // and run() executes the statements in the order given.
    env.run({"CREATE OR REPLACE FUNCTION " + name +
                 "() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'skrivning nekad'; END $$ LANGUAGE plpgsql",
             "CREATE TRIGGER " + name + " BEFORE " + events + " ON " + table +
                 " FOR EACH ROW EXECUTE FUNCTION " + name + "()"});
}

} // namespace dbtest
