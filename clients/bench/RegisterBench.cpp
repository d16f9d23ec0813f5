// Opens the client register of a database of 100,000 clients (each with a tax-return row) on a main
// frame and times it until the first screen of its grid is painted, for the basic tab, for the
// tax-return tab, and for the tax-return tab sorted by name. Beside each, in turn, round by round:
// the plain Qt register (an MDI child on the same frame with a toolbar, a tab bar and a QTableView
// over the same rows, read as below), and the tab's own statement read in a plain loop on a
// connection opened before, with the texts packed in one buffer (SQLite's C API; libpq). Prints the
// medians, the ratios of the medians and the lowest and highest ratio of a round. Not a test: run
// it by hand.
//     clients_register_bench [clients]         (100,000 by default; the server database too when
//                                               the KELMO_PG_* variables name one, as
//                                               scripts/test-postgres.sh sets them)
//     clients_register_bench --demo [clients]  the register of the file database on screen, with
//                                               its services; --dialog=NAME then opens one of
//                                               its dialogs (search, selection, newtab, changetab,
//                                               printoptions, bulk)
// Its settings, data folder and databases are its own and are removed afterwards. Without a
// display it runs offscreen.

#include "BenchSetup.h"
#include "LibpqSession.h"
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
#include "platform/ado/AdoEngine.h"
#include "platform/com/ComInit.h"
#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/rw/cp1252Literal.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <libpq-fe.h>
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
#include <thread>
#include <vector>

namespace {

using benchreads::env;
using benchreads::kRounds;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The clients and their tax-return rows, filled on the engine itself: person numbers, names with
// Swedish letters in both cases, customer numbers, telephone numbers, every tenth client archived.
// (The name's number is taken modulo 100,003 before it is multiplied, so that it fits an int4 on
// the server for a million clients and more.)
std::vector<std::string> fillStatements(bool file, int clients) {
    const std::string key = benchreads::personalNoKey(file);
    const std::string from = benchreads::seriesWith(file, clients) + "SELECT ";
    const std::string rows = benchreads::seriesFrom(file, clients);
    const std::string basinfo =
        "INSERT INTO BASINFO (PersonalNo, Name, CustomNo, StreetAddress, ZipCode, City, TelephoneNo, "
        "TelephoneNoArb, Arkiverad) " +
        from + key +
        ", CASE g % 5 WHEN 0 THEN 'Åsa ' WHEN 1 THEN 'örn ' WHEN 2 THEN 'Ärlig ' WHEN 3 THEN 'bo ' "
        "ELSE 'Bo ' END || CAST(g % 100003 * 7919 % 100003 AS VARCHAR(10)), CAST(g * 7 % 100000 AS "
        "VARCHAR(10)), "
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

// The rows of a result as a capable user would keep them: every text packed in one buffer, each
// cell its start and length there, numbers as numbers (a cell of length kNumber holds the number's
// place among them).
struct Packed {
    static constexpr std::uint32_t kNumber = 0xFFFFFFFF;
    int columns = 0;
    long rows = 0;
    std::string texts;
    std::vector<double> numbers;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> cells;
    double sum = 0;

    void add(const char* text, std::size_t n) {
        cells.emplace_back(static_cast<std::uint32_t>(texts.size()), static_cast<std::uint32_t>(n));
        texts.append(text, n);
    }
    // What a read calls before the rows: the columns, and the room for the cells where the rows are
    // known.
    auto starter() {
        return [this](int n, long known) {
            columns = n;
            if (known >= 0) {
                cells.reserve(static_cast<std::size_t>(known) * static_cast<std::size_t>(n));
            }
        };
    }
    // What a read calls for each value.
    auto adder() {
        return [this](const char* text, std::size_t n, const double* number) {
            if (number) {
                addNumber(*number);
            } else {
                add(text, n);
            }
        };
    }
    void addNumber(double d) {
        sum += d;
        cells.emplace_back(static_cast<std::uint32_t>(numbers.size()), kNumber);
        numbers.push_back(d);
    }
    QString text(long row, int column) const {
        const auto& [start, n] = cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                                       static_cast<std::size_t>(column)];
        if (n == kNumber) {
            return QString::number(numbers[start]);
        }
        return QString::fromUtf8(texts.data() + start, static_cast<qsizetype>(n));
    }
};

// The file database through SQLite's C API, on a connection opened once, its large sorts shared
// with as many helper threads as the program's connections use.
class SqliteLoop {
public:
    explicit SqliteLoop(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_create_collation(db_, ado::swedishCollation, SQLITE_UTF8, nullptr,
                                 benchreads::swedishCollation);
        const auto cores = static_cast<int>(std::thread::hardware_concurrency());
        sqlite3_limit(db_, SQLITE_LIMIT_WORKER_THREADS, std::clamp(cores - 1, 0, 4));
    }
    ~SqliteLoop() { sqlite3_close(db_); }
    SqliteLoop(const SqliteLoop&) = delete;
    SqliteLoop& operator=(const SqliteLoop&) = delete;

    Packed read(const Query& query) const {
        Packed k;
        k.rows = benchreads::sqliteRows(db_, query.text, query.values, true, k.starter(), k.adder());
        return k;
    }

private:
    sqlite3* db_ = nullptr;
};

// The server database through libpq, on a connection opened once: the statement with its values
// bound, text results.
class LibpqLoop {
public:
    explicit LibpqLoop(const std::string& database) {
        const std::string text = "host=" + env("KELMO_PG_HOST") + " port=" + env("KELMO_PG_PORT") +
                                 " dbname=" + database + " user=" + env("KELMO_PG_USER") + " password='" +
                                 env("KELMO_PG_PASSWORD") + "' client_encoding=UTF8";
        conn_ = PQconnectdb(text.c_str());
        if (PQstatus(conn_) != CONNECTION_OK) {
            throw std::runtime_error(std::string("libpq: ") + PQerrorMessage(conn_));
        }
    }
    ~LibpqLoop() { PQfinish(conn_); }
    LibpqLoop(const LibpqLoop&) = delete;
    LibpqLoop& operator=(const LibpqLoop&) = delete;

    Packed read(const Query& query) const {
        Packed k;
        k.rows = benchreads::libpqRows(conn_, query.text, query.values, true, k.starter(), k.adder());
        return k;
    }

private:
    PGconn* conn_ = nullptr;
};

// The plain Qt register's model: the packed rows as they are.
class PlainModel : public QAbstractTableModel {
public:
    explicit PlainModel(Packed rows, QObject* parent) : QAbstractTableModel(parent), rows_(std::move(rows)) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.rows);
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_.columns; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) {
            return {};
        }
        return rows_.text(index.row(), index.column());
    }

private:
    Packed rows_;
};

// Ends the wait once a grid has painted its rows for the first time.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<QTableView*()> grid) : grid_(std::move(grid)) {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted_ && event->type() == QEvent::Paint) {
            QTableView* grid = grid_();
            if (grid && watched == grid->viewport() && grid->model() && grid->model()->rowCount() > 0) {
                painted_ = true;

                // After this paint, with the cells drawn.
                QTimer::singleShot(0, [this] { done_ = true; });
            }
        }
        return QObject::eventFilter(watched, event);
    }
    bool done() const { return done_; }

private:
    std::function<QTableView*()> grid_;
    bool painted_ = false;
    bool done_ = false;
};

void waitFor(const FirstPaint& paint, Clock::time_point start) {
    while (!paint.done() && msSince(start) < 120000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
}

// The plain register's twenty toolbar pictures, made once, as a program keeps its loaded pictures.
const std::vector<QIcon>& toolbarIcons() {
    static const std::vector<QIcon> icons = [] {
        std::vector<QIcon> made;
        for (int i = 0; i < 20; ++i) {
            QPixmap picture(16, 16);
            picture.fill(QColor::fromHsv(i * 18, 160, 200));
            made.emplace_back(picture);
        }
        return made;
    }();
    return icons;
}

// The plain Qt register, made as a capable user would: its rows read, then an MDI child of the
// frame with a toolbar of twenty buttons, a tab bar of the three tabs and a QTableView over the rows.
double openPlainRegister(zMDIAppFrame& frame, const std::function<Packed()>& read) {
    const std::vector<QIcon>& icons = toolbarIcons();
    QTableView* view = nullptr;
    FirstPaint paint([&] { return view; });
    const auto start = Clock::now();
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(body);
    for (int i = 0; i < 20; ++i) {
        bar->addAction(icons[static_cast<std::size_t>(i)], QStringLiteral("Knapp %1").arg(i + 1));
    }
    layout->addWidget(bar);
    auto* tabs = new QTabBar(body);
    for (const char* caption : {"Basuppgifter", "Kelmo Skatt", "Kelmo Bokslut"}) {
        tabs->addTab(QString::fromUtf8(caption));
    }
    layout->addWidget(tabs);
    view = new QTableView(body);
    view->setModel(new PlainModel(read(), view));
    // The client key and every column the tab shows, spread over the width as the register spreads
    // its columns; whether a client is archived is not shown.
    view->setColumnHidden(1, true);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    layout->addWidget(view, 1);
    QMdiSubWindow* child = frame.mdiArea()->addSubWindow(body);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->setWindowTitle(QStringLiteral("Klientförteckning"));
    child->showMaximized();
    waitFor(paint, start);
    const double ms = msSince(start);
    child->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    return ms;
}

struct Opened {
    double ms = 0;
    int rows = 0;
    std::size_t statements = 0;
    CRegisterStatement statement;
};

Opened openRegister(CKlientlistaOpener& opener, int tab) {
    Opened o;
    if (opener.current()) {
        opener.current()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    FirstPaint paint([&]() -> QTableView* { return opener.current() ? opener.current()->grid() : nullptr; });
    const std::size_t sent = ado::statementsSent();
    const auto start = Clock::now();
    opener.onKlientlista(tab);
    waitFor(paint, start);
    o.ms = msSince(start);
    o.statements = ado::statementsSent() - sent;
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

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Times {
    std::vector<double> reg, plain, loop;
    int rows = 0;
    std::size_t statements = 0;
    long loopRows = 0;
};

// The round ratios a / b: lowest, median, highest.
void printRatios(const char* what, const std::vector<double>& a, const std::vector<double>& b, double goal) {
    std::vector<double> r;
    for (std::size_t i = 0; i < a.size(); ++i) {
        r.push_back(a[i] / b[i]);
    }
    std::printf("    %-44s %5.2f  (rounds %.2f-%.2f)%s\n", what, median(a) / median(b),
                *std::min_element(r.begin(), r.end()), *std::max_element(r.begin(), r.end()),
                goal > 0 ? (median(a) / median(b) <= goal ? "  goal met" : "  goal NOT met") : "");
}

void measure(const char* engine, const char* loopName, int kind, zMDIAppFrame& frame, CDataBase& db,
             const std::function<Packed(const Query&)>& loop) {
    CProgramSettings settings = db.makeSettings();
    CKlientlistaOpener opener(&frame, &settings, &db);
    struct Case {
        const char* what;
        int tab;
        int sort;
    };
    const Case cases[] = {{"basic tab", 1, 0}, {"tax-return tab", 2, 0}, {"tax-return tab by name", 2, 2}};
    std::printf("%s (medians of %d rounds, in turn: register, plain Qt register, %s loop)\n", engine, kRounds,
                loopName);
    // Every case in every round, so that a busy moment of the machine falls on all of them.
    std::vector<Times> all(std::size(cases));
    std::vector<Query> statements;
    for (const Case& c : cases) {
        storeSort(db, c.tab == 1 ? "Basuppgifter" : "Kelmo Skatt", c.sort, kind);
        statements.push_back(queryOf(openRegister(opener, c.tab).statement));
        openPlainRegister(frame, [&] { return loop(statements.back()); }); // once, unmeasured
    }
    for (int i = 0; i < kRounds; ++i) {
        for (std::size_t k = 0; k < std::size(cases); ++k) {
            const Case& c = cases[k];
            Times& t = all[k];
            storeSort(db, c.tab == 1 ? "Basuppgifter" : "Kelmo Skatt", c.sort, kind);
            Opened o = openRegister(opener, c.tab);
            t.rows = o.rows;
            t.statements = o.statements;
            t.reg.push_back(o.ms);
            if (opener.current()) {
                opener.current()->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QApplication::processEvents();
            }
            t.plain.push_back(openPlainRegister(frame, [&] { return loop(statements[k]); }));
            const auto start = Clock::now();
            const Packed seen = loop(statements[k]);
            t.loop.push_back(msSince(start));
            t.loopRows = seen.rows;
        }
    }
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Times& t = all[k];
        std::printf(
            "  %-24s register %8.1f ms (%d rows, %zu statements)  plain Qt register %8.1f ms  %s loop "
            "%8.1f ms (%ld rows)\n",
            cases[k].what, median(t.reg), t.rows, t.statements, median(t.plain), loopName, median(t.loop),
            t.loopRows);
        printRatios("register / plain Qt register (goal 1.2):", t.reg, t.plain, 1.2);
        printRatios((std::string("register / ") + loopName + " loop:").c_str(), t.reg, t.loop, 0);
    }
    printRatios("sorted / unsorted tax-return tab, register (goal 1.5):", all[2].reg, all[1].reg, 1.5);
    printRatios("sorted / unsorted tax-return tab, plain Qt register:", all[2].plain, all[1].plain, 0);
    if (opener.current()) {
        opener.current()->close();
        QApplication::processEvents();
    }
}

void seedTabs() {
    CProgramSettings s = CMyADODataBase("2013").makeSettings();
    addTabToSlots(s, "Basuppgifter", "ingen");
    addTabToSlots(s, "Kelmo Skatt", "ingen");
    addTabToSlots(s, "Kelmo Bokslut", "ingen");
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
    if (!demo) {
        benchreads::offscreenWithoutDisplay();
    }
    QApplication app(argc, argv);
    CoInitialize(nullptr);
    int result = 0;
    try {
        benchreads::CBenchInstallation installation("register-bench");
        installation.useOwnSettings();
        installation.installFile();
        seedTabs();
        const std::string& folder = installation.folder();
        const std::string file = installation.file();
        _ConnectionPtr sqlite = benchreads::connect(installation.fileConnection());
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
            const SqliteLoop loop(file);
            measure("SQLite", "C API", 1, frame, db, [&](const Query& q) { return loop.read(q); });
        }

        if (!demo && benchreads::CBenchInstallation::hasServer()) {
            {
                _ConnectionPtr pg = benchreads::connect(installation.installServer());
                createSchema(pg);
                fill(pg, false, clients);
                pg->Execute("ANALYZE", nullptr, adExecuteNoRecords);
                pg->Close();
                CDataBase server("2013");
                server.openDatabase(folder.c_str(), "rovantak");
                const LibpqLoop loop(installation.serverName());
                measure("PostgreSQL", "libpq", 2, frame, server,
                        [&](const Query& q) { return loop.read(q); });
            }
            installation.dropServer(true);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        result = 1;
    }
    CoUninitialize();
    return result;
}
