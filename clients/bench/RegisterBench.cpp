// Opens the client register of a database of 100,000 clients (each with a tax-return row) on a main
// frame and times it until the first screen of its grid is painted, for the basic tab, for the
// tax-return tab, and for the tax-return tab sorted by name; beside each the tab's own statement
// read through the engine's own API (SQLite's C API, ODBC). Prints the times and their ratios. Not
// a test: run it by hand.
//     clients_register_bench [clients]         (100,000 by default; the server database too when
//                                               the KELMO_PG_* variables name one, as
//                                               scripts/test-postgres.sh sets them)
//     clients_register_bench --demo [clients]  the register of the file database on screen, with
//                                               its services; --dialog=NAME then opens one of
//                                               its dialogs (search, selection, newtab, changetab,
//                                               printoptions, bulk)
// Its settings, data folder and databases are its own and are removed afterwards. Without a
// display it runs offscreen.

#include "clients/CKlientlistaOpener.h"
#include "clients/DErsatt.h"
#include "clients/KlientlistaServices.h"
#include "clients/KlientlistaTable1.h"
#include "clients/WKlientlista.h"
#include "clients/register/TabSlots.h"
#include "core/CProgramSettings.h"
#include "core/CRegistry.h"
#include "core/FilesAndPaths.h"
#include "db/CDataBase.h"
#include "db/DatabaseFiles.h"
#include "db/Schema.h"
#include "platform/ado/SwedishText.h"
#include "platform/com/ComInit.h"
#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/rw/cp1252Literal.h"

#include <QApplication>
#include <QTimer>

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 5;

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The clients and their tax-return rows, filled on the engine itself: person numbers, names with
// Swedish letters in both cases, customer numbers, telephone numbers, every tenth client archived.
std::vector<std::string> fillStatements(bool file, int clients) {
    const std::string key = file ? "printf('4%05d-%04d', g / 10000, g % 10000)"
                                 : "'4' || lpad(CAST(g / 10000 AS VARCHAR(10)), 5, '0') || '-' || "
                                   "lpad(CAST(g % 10000 AS VARCHAR(10)), 4, '0')";
    const std::string from =
        file ? "WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < " +
                   std::to_string(clients) + ") SELECT "
             : "SELECT ";
    const std::string rows =
        file ? " FROM s" : " FROM generate_series(1, " + std::to_string(clients) + ") AS s(g)";
    const std::string basinfo =
        "INSERT INTO BASINFO (PersonalNo, Name, CustomNo, StreetAddress, ZipCode, City, TelephoneNo, "
        "TelephoneNoArb, Arkiverad) " +
        from + key +
        ", CASE g % 5 WHEN 0 THEN 'Åsa ' WHEN 1 THEN 'örn ' WHEN 2 THEN 'Ärlig ' WHEN 3 THEN 'bo ' "
        "ELSE 'Bo ' END || CAST(g * 7919 % 100003 AS VARCHAR(10)), CAST(g * 7 % 100000 AS VARCHAR(10)), "
        "'Storgatan ' || CAST(g % 90 AS VARCHAR(10)), '411 0' || CAST(g % 10 AS VARCHAR(1)), 'Göteborg', "
        "'031-' || CAST(g AS VARCHAR(10)), CASE WHEN g % 3 = 0 THEN '031-9' ELSE '' END, "
        "CASE WHEN g % 10 = 0 THEN 1 ELSE 0 END"_cp +
        rows;
    const std::string appdata =
        "INSERT INTO APPDATA (ProgramName, PersonalNo, Status, Handlaggare, Anstand, LamnasViaSRU) " + from +
        "'fjalor', " + key +
        ", CASE g % 4 WHEN 0 THEN 32 WHEN 1 THEN 0 WHEN 2 THEN 1 ELSE 8 END, CASE g % 3 WHEN 0 THEN 'AB' "
        "WHEN 1 THEN 'CD' ELSE 'EF' END, g % 3, g % 2" +
        rows;
    return {basinfo, appdata};
}

// The statement's text and its bound values (the program's own program keys) as texts.
struct Query {
    std::string text;
    std::vector<std::string> values;
};

Query queryOf(const CRegisterStatement& statement) {
    Query q{statement.text.std(), {}};
    for (const _variant_t& v : statement.values) {
        q.values.push_back(RWCString(static_cast<_bstr_t>(v)).std());
    }
    return q;
}

struct Seen {
    long rows = 0;
    std::size_t bytes = 0;
    double sum = 0;
};

int swedishCollation(void*, int la, const void* a, int lb, const void* b) {
    return ado::swedishCompare(std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(la)),
                               std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(lb)));
}

// The statement through SQLite's C API: every value of every row, numbers as numbers.
Seen sqliteRead(const std::string& path, const Query& query) {
    Seen k;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_create_collation(db, ado::swedishCollation, SQLITE_UTF8, nullptr, swedishCollation);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, query.text.c_str(), -1, &st, nullptr);
    for (std::size_t i = 0; i < query.values.size(); ++i) {
        sqlite3_bind_text(st, static_cast<int>(i + 1), query.values[i].c_str(), -1, SQLITE_STATIC);
    }
    const int columns = sqlite3_column_count(st);
    std::vector<std::string> kept;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            const int type = sqlite3_column_type(st, i);
            if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
                k.sum += sqlite3_column_double(st, i);
                continue;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            const int n = sqlite3_column_bytes(st, i);
            kept.emplace_back(text ? text : "", static_cast<std::size_t>(n));
            k.bytes += static_cast<std::size_t>(n);
        }
        ++k.rows;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return k;
}

// The statement through ODBC on a connection of its own.
Seen odbcRead(const std::string& database, const Query& query) {
    Seen k;
    SQLHENV envh;
    SQLHDBC dbc;
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &envh);
    SQLSetEnvAttr(envh, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, envh, &dbc);
    std::string text = "DRIVER={PostgreSQL ANSI};SERVER=" + env("KELMO_PG_HOST") +
                       ";PORT=" + env("KELMO_PG_PORT") + ";DATABASE=" + database +
                       ";UID=" + env("KELMO_PG_USER") + ";PWD={" + env("KELMO_PG_PASSWORD") +
                       "};ConnSettings={SET client_encoding TO 'WIN1252'};";
    SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0, nullptr,
                     SQL_DRIVER_NOPROMPT);
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    std::string sql = query.text;
    SQLPrepare(st, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS);
    std::vector<SQLLEN> lengths(query.values.size(), SQL_NTS);
    for (std::size_t i = 0; i < query.values.size(); ++i) {
        SQLBindParameter(st, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                         query.values[i].size(), 0, const_cast<char*>(query.values[i].c_str()), 0,
                         &lengths[i]);
    }
    SQLExecute(st);
    SQLSMALLINT columns = 0;
    SQLNumResultCols(st, &columns);
    std::vector<SQLSMALLINT> types(static_cast<std::size_t>(columns) + 1);
    for (SQLUSMALLINT i = 1; i <= columns; ++i) {
        SQLDescribeCol(st, i, nullptr, 0, nullptr, &types[i], nullptr, nullptr, nullptr);
    }
    char buffer[512];
    double d = 0;
    SQLLEN ind = 0;
    std::vector<std::string> kept;
    while (SQL_SUCCEEDED(SQLFetch(st))) {
        for (SQLUSMALLINT i = 1; i <= columns; ++i) {
            if (types[i] == SQL_DOUBLE || types[i] == SQL_FLOAT || types[i] == SQL_INTEGER) {
                SQLGetData(st, i, SQL_C_DOUBLE, &d, 0, &ind);
                k.sum += ind == SQL_NULL_DATA ? 0 : d;
                continue;
            }
            SQLGetData(st, i, SQL_C_CHAR, buffer, sizeof buffer, &ind);
            const std::size_t n = ind > 0 ? static_cast<std::size_t>(ind) : 0;
            kept.emplace_back(buffer, std::min(n, sizeof buffer - 1));
            k.bytes += n;
        }
        ++k.rows;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, envh);
    return k;
}

// Ends the wait once the register's grid has painted its loaded rows for the first time.
class FirstScreen : public QObject {
public:
    explicit FirstScreen(CKlientlistaOpener& opener) : opener_(opener) { qApp->installEventFilter(this); }
    ~FirstScreen() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        WKlientlista* w = opener_.current();
        if (!painted_ && event->type() == QEvent::Paint && w && watched == w->grid()->viewport() &&
            w->grid()->rows() > 0) {
            painted_ = true;
            // After this paint, with the cells drawn.
            QTimer::singleShot(0, [this] { done_ = true; });
        }
        return QObject::eventFilter(watched, event);
    }
    bool done() const { return done_; }

private:
    CKlientlistaOpener& opener_;
    bool painted_ = false;
    bool done_ = false;
};

struct Opened {
    double ms = 0;
    int rows = 0;
    CRegisterStatement statement;
};

Opened openRegister(CKlientlistaOpener& opener, int tab) {
    Opened o;
    if (opener.current()) {
        opener.current()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    FirstScreen screen(opener);
    const auto start = Clock::now();
    opener.onKlientlista(tab);
    while (!screen.done() && msSince(start) < 120000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    o.ms = msSince(start);
    o.rows = opener.current()->grid()->rows();
    o.statement = opener.current()->grid()->loader().statement();
    return o;
}

void storeSort(CDataBase& db, const char* tab, int sort, int kind) {
    CFlikInstRec row = db.getFlikInst(tab, getWindowsUserName());
    row.setNumber(CFlikInstRec::sort1, sort);
    if (kind == 1) {
        db.updateFlikInst(row);
    } else {
        db.addNewFlikInstToDbSQLServer(row);
    }
}

void measure(const char* engine, int kind, zMDIAppFrame& frame, CDataBase& db,
             const std::function<Seen(const Query&)>& ownRead) {
    CProgramSettings settings = db.makeSettings();
    CKlientlistaOpener opener(&frame, &settings, &db);
    struct Case {
        const char* what;
        int tab;
        int sort;
    };
    const Case cases[] = {{"basic tab", 1, 0}, {"tax-return tab", 2, 0}, {"tax-return tab by name", 2, 2}};
    std::printf("%s (best of %d)\n", engine, kRounds);
    for (const Case& c : cases) {
        storeSort(db, c.tab == 1 ? "Basuppgifter" : "Kelmo Skatt", c.sort, kind);
        Opened best;
        best.ms = 1e300;
        for (int i = 0; i < kRounds; ++i) {
            Opened o = openRegister(opener, c.tab);
            if (o.ms < best.ms) {
                best = o;
            }
        }
        const Query sql = queryOf(best.statement);
        double own = 1e300;
        Seen seen;
        for (int i = 0; i < kRounds; ++i) {
            const auto start = Clock::now();
            seen = ownRead(sql);
            own = std::min(own, msSince(start));
        }
        std::printf("  %-24s register %8.1f ms (%d rows)  engine %8.1f ms (%ld rows)  ratio %5.2f\n", c.what,
                    best.ms, best.rows, own, seen.rows, best.ms / own);
    }
    if (opener.current()) {
        opener.current()->close();
        QApplication::processEvents();
    }
}

void useOwnSettings(const std::string& root) {
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
        const std::string folder = root + "/" + name;
        std::filesystem::create_directories(folder);
        ::setenv(name, folder.c_str(), 1);
    }
}

void setSetting(const SettingKey& name, const std::string& value) {
    CMyADODataBase db("2013");
    db.makeSettings().setSettingString(name, value.c_str());
}

void setKindAndFolder(int kind, const std::string& folder) {
    CMyADODataBase db("2013");
    db.makeSettings().setSettingDatabasTyp(kind);
    setSetting(keys::kMapparData, folder);
    CRegistry().writeString(dataFolderSettingKey("2013"), folder.c_str());
}

void seedTabs() {
    CProgramSettings s = CMyADODataBase("2013").makeSettings();
    addTabToSlots(s, "Basuppgifter", "ingen");
    addTabToSlots(s, "Kelmo Skatt", "ingen");
    addTabToSlots(s, "Kelmo Bokslut", "ingen");
}

_ConnectionPtr connect(const std::string& text) {
    _ConnectionPtr c;
    c.CreateInstance("ADODB.Connection");
    c->Open(text.c_str());
    return c;
}

void fill(const _ConnectionPtr& c, bool file, int clients) {
    for (const std::string& statement : fillStatements(file, clients)) {
        c->Execute(statement.c_str(), nullptr, adExecuteNoRecords);
    }
}

} // namespace

int main(int argc, char** argv) {
    bool demo = false;
    int clients = 100000;
    std::string dialog;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--demo") {
            demo = true;
        } else if (std::string(argv[i]).rfind("--dialog=", 0) == 0) {
            dialog = std::string(argv[i]).substr(9);
        } else {
            clients = std::max(1, std::atoi(argv[i]));
        }
    }
    if (!demo && env("DISPLAY").empty() && env("WAYLAND_DISPLAY").empty() && env("QT_QPA_PLATFORM").empty()) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    CoInitialize(nullptr);
    const std::string root =
        std::filesystem::temp_directory_path() / ("kelmo-register-bench-" + std::to_string(::getpid()));
    int result = 0;
    try {
        useOwnSettings(root);
        const std::string folder = root + "/data";
        std::filesystem::create_directories(folder);
        setKindAndFolder(1, folder);
        seedTabs();
        {
            CMyADODataBase db("2013");
            if (!db.initDatabaseFiles(folder.c_str())) {
                throw std::runtime_error("the file database was not created");
            }
        }
        const std::string file = folder + "/" + databaseFileName().std();
        _ConnectionPtr sqlite = connect("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + file);
        fill(sqlite, true, clients);
        sqlite->Close();

        zMDIAppFrame frame("Kelmo Dizoro - zere 2013");
        frame.resize(1280, 800);
        frame.show();
        CDataBase db("2013");
        db.openDatabase(folder.c_str(), "rovantak");
        if (demo) {
            CProgramSettings settings = db.makeSettings();
            CKlientlistaOpener opener(&frame, &settings, &db);
            CKlientlistaServices services(settings, nullptr);
            services.installInto(opener);
            opener.onKlientlista(1);
            const std::pair<const char*, std::uint16_t> commands[] = {
                {"search", WKlientlista::kSearch},
                {"selection", WKlientlista::kSelection},
                {"newtab", WKlientlista::kNewTab},
                {"changetab", WKlientlista::kChangeTab},
                {"printoptions", WKlientlista::kPrintOptions}};
            QTimer::singleShot(1500, &frame, [&] {
                for (const auto& [name, command] : commands) {
                    if (dialog == name && opener.current()) {
                        opener.current()->sendCommand(command);
                    }
                }
                if (dialog == "bulk") {
                    runBulkChangeDialog(&frame, db, 1);
                }
            });
            result = QApplication::exec();
        } else {
            std::printf("%d clients\n", clients);
            measure("SQLite", 1, frame, db, [&](const Query& q) { return sqliteRead(file, q); });
        }

        if (!demo && !env("KELMO_PG_HOST").empty()) {
            const std::string base = " driver={PostgreSQL ANSI}; server=" + env("KELMO_PG_HOST") + "," +
                                     env("KELMO_PG_PORT") + "; uid=" + env("KELMO_PG_USER") + "; pwd={" +
                                     env("KELMO_PG_PASSWORD") + "}; database=";
            const std::string name = "kelmo_register_bench_" + std::to_string(::getpid());
            _ConnectionPtr admin = connect(base + "postgres");
            admin->Execute(("CREATE DATABASE " + name).c_str(), nullptr, adExecuteNoRecords);
            setKindAndFolder(2, folder);
            setSetting(keys::kDatabasServer, env("KELMO_PG_HOST") + "," + env("KELMO_PG_PORT"));
            setSetting(keys::kDatabasAnvandarnamn, env("KELMO_PG_USER"));
            setSetting(keys::kDatabasLosenord, env("KELMO_PG_PASSWORD"));
            setSetting(keys::kDatabasNamn, name);
            {
                _ConnectionPtr pg = connect(base + name);
                createSchema(pg);
                fill(pg, false, clients);
                pg->Execute("ANALYZE", nullptr, adExecuteNoRecords);
                pg->Close();
                CDataBase server("2013");
                server.openDatabase(folder.c_str(), "rovantak");
                measure("PostgreSQL", 2, frame, server, [&](const Query& q) { return odbcRead(name, q); });
            }
            admin->Execute(("DROP DATABASE " + name + " WITH (FORCE)").c_str(), nullptr, adExecuteNoRecords);
            admin->Close();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        result = 1;
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    CoUninitialize();
    return result;
}
