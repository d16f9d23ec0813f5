// Fills the address list (form 145) of a database of 5,000 clients, each with a tax-return row,
// sorted by name, and paints its first page; beside it, in turn, round by round, the list's own
// statement read on a connection opened before through the engine's own API (SQLite's C API;
// libpq with the whole result at once), every column as text. Prints the medians, the ratio of
// the medians with the lowest and highest ratio of a round, and the peak resident memory of the
// first fill and paint above the program's before it. Not a test: run it by hand, in a build with
// optimisation (the default of scripts/build.sh).
//     reports_addresslist_bench [clients] [--server-only] [--grab FOLDER]
//                                           (5,000 by default; the server database too when the
//                                           KELMO_PG_* variables name one, as
//                                           scripts/test-postgres.sh sets them; --server-only
//                                           leaves the file database out, so that the server's
//                                           peak memory is not hidden by what the file
//                                           database's run left resident; --grab writes
//                                           the file database's list as pictures into the
//                                           folder and measures nothing: the first page of
//                                           copies 1, 2 and the last, and copy 1 scrolled in
//                                           a smaller pane, so that two builds can be
//                                           compared byte for byte)
// Its settings, data folder and databases are its own and are removed afterwards. Without a
// display it runs offscreen.

#include "BenchHost.h"
#include "BenchSetup.h"
#include "LibpqSession.h"
#include "reports/CReportHost.h"
#include "reports/FormCatalogue.h"
#include "reports/lists/CADRESSLISTA_1.h"

#include "core/CProgramSettings.h"
#include "core/CRegistry.h"
#include "db/CDataBase.h"
#include "db/DatabaseFiles.h"
#include "db/Schema.h"
#include "db/TableOps.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CMainWindowRequests.h"
#include "forms/model/FormModelEnvironment.h"
#include "forms/view/CFormInterior.h"
#include "platform/ado/SwedishText.h"
#include "platform/com/ComInit.h"
#include "platform/rw/cp1252Literal.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using benchreads::connect;
using benchreads::env;
using benchreads::kRounds;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
long statusKb(const char* name) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(name) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0) {
            return std::atol(line.c_str() + prefix.size());
        }
    }
    return 0;
}

// The peak resident memory starts again from what is resident now.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The clients and their tax-return rows, filled on the engine itself: person numbers, names with
// Swedish letters in both cases, customer numbers, addresses, every tenth client archived.
std::vector<std::string> fillStatements(bool file, int clients) {
    const std::string key = benchreads::personalNoKey(file);
    const std::string from = benchreads::seriesWith(file, clients) + "SELECT ";
    const std::string rows = benchreads::seriesFrom(file, clients);
    return {
        "INSERT INTO BASINFO (PersonalNo, Name, CustomNo, StreetAddress, ZipCode, City, Arkiverad) " + from +
            key +
            ", CASE g % 5 WHEN 0 THEN 'Åsa ' WHEN 1 THEN 'örn ' WHEN 2 THEN 'Ärlig ' WHEN 3 THEN 'bo ' "
            "ELSE 'Bo ' END || CAST(g * 7919 % 100003 AS VARCHAR(10)), CAST(g * 7 % 100000 AS VARCHAR(10)), "
            "'Storgatan ' || CAST(g % 90 AS VARCHAR(10)), '411 0' || CAST(g % 10 AS VARCHAR(1)), 'Göteborg', "
            "CASE WHEN g % 10 = 0 THEN 1 ELSE 0 END"_cp +
            rows,
        "INSERT INTO APPDATA (ProgramName, PersonalNo, Status, Handlaggare) " + from + "'fjalor', " + key +
            ", CASE g % 4 WHEN 0 THEN 32 WHEN 1 THEN 0 WHEN 2 THEN 1 ELSE 8 END, CASE g % 3 WHEN 0 THEN 'AB' "
            "WHEN 1 THEN 'cd' ELSE NULL END" +
            rows};
}

// The statement with its values as texts.
struct Query {
    std::string text;
    std::vector<std::string> values;
};

// What a reading saw: its rows and the bytes of their texts.
struct Seen {
    long rows = 0;
    std::size_t bytes = 0;
};

// A read of the statement's rows through one of the engine's loops, every value kept as text.
template <class Loop> Seen readWith(const Query& query, Loop&& loop) {
    Seen seen;
    std::vector<std::string> texts;
    seen.rows = loop(
        query.text, query.values, false, [](int, long) {},
        [&](const char* text, std::size_t n, const double*) {
            texts.emplace_back(text, n);
            seen.bytes += n;
        });
    return seen;
}

// The file database through SQLite's C API, on a connection opened once; every column as text.
class SqliteLoop {
public:
    explicit SqliteLoop(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_create_collation(db_, ado::swedishCollation, SQLITE_UTF8, nullptr,
                                 benchreads::swedishCollation);
    }
    ~SqliteLoop() { sqlite3_close(db_); }
    SqliteLoop(const SqliteLoop&) = delete;
    SqliteLoop& operator=(const SqliteLoop&) = delete;

    Seen read(const Query& query) const {
        return readWith(query, [&](auto&&... a) { return benchreads::sqliteRows(db_, a...); });
    }

private:
    sqlite3* db_ = nullptr;
};

// The server database through libpq, on a connection opened once: the statement with its values
// bound, the whole result at once, every column as text.
class LibpqLoop {
public:
    explicit LibpqLoop(const std::string& database) : session_(database) {
        if (PQstatus(session_.conn) != CONNECTION_OK) {
            throw std::runtime_error(std::string("libpq: ") + PQerrorMessage(session_.conn));
        }
    }

    Seen read(const Query& query) const {
        return readWith(query, [&](auto&&... a) { return benchreads::libpqRows(session_.conn, a...); });
    }

private:
    LibpqSession session_;
};

// The main window and the report host as the list sees them.
using BenchHost = benchreads::CBenchHost;
using BenchWindow = benchreads::CBenchWindow;

// The times of a fill and paint: the whole, the recalculation (the list's read and its fill into
// the copies) and the first page set up and painted.
struct Filled {
    double ms = 0;
    double recalculateMs = 0;
    double paintMs = 0;
    int rows = 0;
    Query query;
    clientlists::CListStatement statement;
};

// The picture the first page is painted into. A shown list paints into its main window's back
// buffer, which is there before the list opens; so the buffer is made and touched once, and a round
// does not also time the system handing out the memory of a new picture page by page.
QImage& backBuffer() {
    static QImage buffer = [] {
        QImage image(1000, 1400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        return image;
    }();
    return buffer;
}

// A new document's address list by name, not filled yet.
struct NewAddressList {
    explicit NewAddressList(CDataBase& database) : host(forms, database), hostScope(host) {
        forms.addForm(145, 1, 0, 0, formNoToGroup(1, 145), 0);
        list.emplace(forms, 145000, 1);
        list->setField(145000690, "Namn");
    }
    CFormCollection forms;
    BenchHost host;
    CReportHostScope hostScope;
    std::optional<CADRESSLISTA_1> list;
};

// A new document's address list by name, filled, and its first page painted.
Filled fillAndPaint(CDataBase& database) {
    Filled f;
    const auto start = Clock::now();
    NewAddressList made(database);
    CFormCollection& forms = made.forms;
    CADRESSLISTA_1& list = *made.list;
    const auto recalculated = Clock::now();
    list.recalculate();
    f.recalculateMs = msSince(recalculated);
    const auto paintStart = Clock::now();
    CFieldValueTable values;
    forms.findForm(145, 1)->findPage(145000)->collectFieldValues(values);
    std::int32_t modified = 0;
    CFormInterior pane;
    pane.resize(1000, 1400);
    pane.setUp(values, 145000, 1, 0, 1.0f, 1.0f, &modified, 1, 1);
    QImage& painted = backBuffer();
    pane.render(&painted);
    f.paintMs = msSince(paintStart);
    f.ms = msSince(start);
    f.rows = static_cast<int>(list.getField(145000500));
    f.statement = list.statement();
    f.query.text = f.statement.text.std();
    for (const _variant_t& v : f.statement.values) {
        f.query.values.push_back(RWCString(static_cast<_bstr_t>(v)).std());
    }
    if (painted.isNull()) {
        throw std::runtime_error("the first page was not painted");
    }
    return f;
}

// The list filled once and its pages painted into PNG files of the folder.
void grab(CDataBase& database, const std::string& folder) {
    NewAddressList made(database);
    CFormCollection& forms = made.forms;
    CADRESSLISTA_1& list = *made.list;
    list.recalculate();
    const std::int32_t last = list.getNoOfCopies(145);
    const auto save = [&](std::int32_t copyNo, int width, int height, int scrolledTo, const char* name) {
        CFieldValueTable values;
        forms.findForm(145, copyNo)->findPage(145000)->collectFieldValues(values);
        std::int32_t modified = 0;
        CFormInterior pane;
        pane.resize(width, height);
        pane.setUp(values, 145000, copyNo, 0, 1.0f, 1.0f, &modified, 1, 1);
        pane.grab();
        if (scrolledTo > 0) {
            pane.verticalScrollBar()->setValue(scrolledTo);
            pane.horizontalScrollBar()->setValue(scrolledTo / 4);
        }
        const std::string path = folder + "/" + name + ".png";
        if (!pane.grab().save(QString::fromStdString(path))) {
            throw std::runtime_error("cannot write " + path);
        }
        std::printf("%s\n", path.c_str());
    };
    save(1, 1000, 1400, 0, "copy1");
    save(2, 1000, 1400, 0, "copy2");
    save(last, 1000, 1400, 0, "copylast");
    save(1, 600, 500, 400, "copy1-scrolled");
}

// The list's read alone: its statement opened on a connection of its own as the list opens it, all
// its rows read into the record set and counted, before the list writes them into its copies.
long readAlone(CDataBase& database, const clientlists::CListStatement& statement) {
    COwnConnection db(database);
    _RecordsetPtr rs = db.query(statement.text, statement.values, RecordsetForm::Static);
    return rs->GetRecordCount();
}

void measure(const char* engine, const char* loopName, CDataBase& database,
             const std::function<Seen(const Query&)>& loop) {
    resetPeak();
    const long before = statusKb("VmRSS");
    const Filled first = fillAndPaint(database);
    const long peak = statusKb("VmHWM");
    loop(first.query); // once, unmeasured
    std::vector<double> lists, loops, ratios, reads, fills, paints;
    Seen seen;
    for (int i = 0; i < kRounds; ++i) {
        const Filled f = fillAndPaint(database);
        lists.push_back(f.ms);
        paints.push_back(f.paintMs);
        auto start = Clock::now();
        seen = loop(first.query);
        loops.push_back(msSince(start));
        ratios.push_back(lists.back() / loops.back());
        // The list's read alone; the rest of the recalculation is the fill into the copies,
        // which takes each row's texts out of the record set.
        start = Clock::now();
        const long rows = readAlone(database, first.statement);
        reads.push_back(msSince(start));
        fills.push_back(f.recalculateMs - reads.back());
        if (rows != first.rows) {
            throw std::runtime_error("the list's read saw other rows than the list");
        }
    }
    std::printf("%s (medians of %d rounds, in turn)\n", engine, kRounds);
    std::printf("  address list filled and first page painted %8.1f ms (%d rows)\n", median(lists),
                first.rows);
    std::printf("  %s loop over the same statement          %8.1f ms (%ld rows, %zu bytes)\n", loopName,
                median(loops), seen.rows, seen.bytes);
    std::printf("    list / %s loop: %5.2f  (rounds %.2f-%.2f)%s\n", loopName, median(lists) / median(loops),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()),
                median(lists) / median(loops) <= 2 ? "  goal (2) met" : "  goal (2) NOT met");
    const double own = median(loops);
    std::printf("    by phase against the %s loop: the list's read %.2f, the fill of the copies %.2f, the "
                "first page set up and painted %.2f\n",
                loopName, median(reads) / own, median(fills) / own, median(paints) / own);
    std::printf("  peak memory of the first fill and paint above the program's before it: %.1f MB%s\n",
                static_cast<double>(peak - before) / 1024.0,
                peak - before <= 40 * 1024 ? "  goal (40 MB) met" : "  goal (40 MB) NOT met");
}

void fill(const _ConnectionPtr& c, bool file, int clients) {
    for (const std::string& statement : fillStatements(file, clients)) {
        c->Execute(statement.c_str(), nullptr, adExecuteNoRecords);
    }
}

} // namespace

int main(int argc, char** argv) {
    int clients = 5000;
    bool serverOnly = false;
    std::string grabFolder;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--server-only") {
            serverOnly = true;
        } else if (std::string(argv[i]) == "--grab" && i + 1 < argc) {
            grabFolder = argv[++i];
        } else {
            clients = std::max(1, std::atoi(argv[i]));
        }
    }
    benchreads::offscreenWithoutDisplay();
    QApplication app(argc, argv);
    CoInitialize(nullptr);
    int result = 0;
    try {
        benchreads::CBenchInstallation installation("addresslist-bench");
        installation.useOwnSettings();
        benchreads::CBenchPages pages(KELMO_BUILD_SHARE);
        BenchWindow window;
        CMainWindowRequestsScope windowScope(window);

        installation.installFile();
        const std::string& folder = installation.folder();
        const std::string file = installation.file();
        _ConnectionPtr sqlite = connect(installation.fileConnection());
        fill(sqlite, true, clients);
        sqlite->Close();
        std::printf("%d clients\n", clients);
        if (!serverOnly) {
            CDataBase db("2013");
            db.openDatabase(folder.c_str(), "rovantak");
            db.setDatabaseAvailable(1);
            if (!grabFolder.empty()) {
                grab(db, grabFolder);
            } else {
                const SqliteLoop loop(file);
                measure("SQLite", "C API", db, [&](const Query& q) { return loop.read(q); });
            }
        }

        if (benchreads::CBenchInstallation::hasServer() && grabFolder.empty()) {
            {
                _ConnectionPtr pg = connect(installation.installServer());
                createSchema(pg);
                fill(pg, false, clients);
                pg->Execute("ANALYZE", nullptr, adExecuteNoRecords);
                pg->Close();
                CDataBase server("2013");
                server.openDatabase(folder.c_str(), "rovantak");
                server.setDatabaseAvailable(1);
                const LibpqLoop loop(installation.serverName());
                measure("PostgreSQL", "libpq", server, [&](const Query& q) { return loop.read(q); });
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
