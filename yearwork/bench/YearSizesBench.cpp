// Times the whole-database import and the new year at a small, a large and a very large firm
// (1,000, 10,000 and 100,000 clients unless other sizes are given), each client with a tax-return
// program row, ten notes and about ten monthly returns: on SQLite (a new database file) and, when
// the KELMO_PG_* variables name a server (scripts/test-postgres.sh), on PostgreSQL. For each size
// and engine, one round of each operation in a process of its own, in order:
//     import, fresh     this year's database imported into a new, empty target
//     import, analysed  the same import again into the target the first left filled and analysed
//                       (every client there already)
//     new year          the server's roll-over (PostgreSQL), the rate refresh of the tax-return
//                       rows (SQLite), on that analysed target
//     list, fresh       an export list of the tax-return program with a line for each client
//                       imported into a new, empty program database
//     list, analysed    the same list again into the database the first left filled and analysed
//                       (every client overwritten)
// Prints each one's milliseconds, milliseconds per client, the statements it gave the engine
// (ado::statementsSent), its process's peak resident memory and the longest time its progress
// stood still, with the report that ended it.
// Not a test: run it by hand in an optimised build.
//     rovantak_year_sizes_bench [lists] [clients ...]
//         lists: the export list's import only

#include "ExportListSource.h"
#include "ImportSource.h"
#include "LibpqSession.h"
#include "core/CProgramSettings.h"
#include "core/CRegistry.h"
#include "db/CDataBase.h"
#include "db/DatabaseFiles.h"
#include "db/DatabaseImport.h"
#include "platform/ado/AdoEngine.h"
#include "platform/com/ComInit.h"
#include "yearwork/BaseDataImport.h"
#include "yearwork/NewYear.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

struct Figures {
    double ms = 0;
    std::size_t statements = 0;
    long peakKb = 0;
    bool ok = false;
    // The longest time without a report of the progress, and the report that ended it.
    double stillMs = 0;
    char stillBefore[96] = {};
};

// The progress reports of the work being measured: the longest time between two of them (the
// start and the end counting as reports), and the text of the report that ended it.
struct Stands {
    std::chrono::steady_clock::time_point last;
    double longest = 0;
    std::string before = "(slut)";

    void report(const std::string& text) {
        const auto now = std::chrono::steady_clock::now();
        const double gap = std::chrono::duration<double, std::milli>(now - last).count();
        if (gap > longest) {
            longest = gap;
            before = text;
        }
        last = now;
    }
};
Stands stands;

void reported(const RWCString& text, float percent) {
    stands.report(text.std() + " " + std::to_string(static_cast<int>(percent)) + " %");
}

// The time and the statements of `work`.
void measure(Figures& f, const std::function<bool()>& work) {
    const std::size_t before = ado::statementsSent();
    const auto start = std::chrono::steady_clock::now();
    stands = Stands{start};
    f.ok = work();
    f.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    f.statements = ado::statementsSent() - before;
    stands.report("(slut)");
    f.stillMs = stands.longest;
    std::snprintf(f.stillBefore, sizeof f.stillBefore, "%s", stands.before.c_str());
}

// Runs `body` (which measures its work) in a child process, so that its peak memory is its own.
Figures forked(const std::function<void(Figures&)>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        std::exit(1);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        CoInitialize(nullptr);
        Figures f;
        try {
            body(f);
        } catch (const _com_error& e) {
            std::fprintf(stderr, "%s\n", RWCString(e.Description()).data());
        }
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        f.peakKb = usage.ru_maxrss;
        if (::write(pipeEnds[1], &f, sizeof f) != static_cast<ssize_t>(sizeof f)) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    Figures f;
    if (::read(pipeEnds[0], &f, sizeof f) != static_cast<ssize_t>(sizeof f)) {
        f.ok = false;
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return f;
}

// Runs `work` on a connection to `target` in a child process.
Figures inChild(const std::string& target, const std::function<bool(const _ConnectionPtr&)>& work) {
    return forked([&](Figures& f) {
        _ConnectionPtr c;
        c.CreateInstance("ADODB.Connection");
        c->Open(target.c_str());
        measure(f, [&] { return work(c); });
        c->Close();
    });
}

// The import of the export list into the program's database that the settings name, in a child
// process; every client there already is overwritten.
Figures listImportInChild(const std::string& list, int lines) {
    return forked([&](Figures& f) {
        CDataBase db("2013");
        CBaseDataChoices choices;
        choices.noted = CBaseDataChoices::Noted::All;
        choices.overwrite = 0;
        measure(f, [&] {
            CBaseDataQuestions questions;
            questions.progress = reported;
            const CBaseDataOutcome o =
                importBaseDataText(db, list, CBaseDataSource::TaxReturn, choices, questions);
            if (!o.stored || o.imported + o.updated != lines) {
                std::fprintf(stderr, "exportlistan: %d nya och %d uppdaterade av %d\n", o.imported, o.updated,
                             lines);
                return false;
            }
            return true;
        });
    });
}

// The program's database of the year in the settings: the file database in `folder`, or the server's
// database `name`.
void useDatabase(bool server, const std::string& folder, const std::string& name) {
    CMyADODataBase db("2013");
    CProgramSettings settings = db.makeSettings();
    settings.setSettingDatabasTyp(server ? 2 : 1);
    settings.setSettingString(keys::kMapparData, folder.c_str());
    CRegistry().writeString(dataFolderSettingKey("2013"), folder.c_str());
    if (server) {
        settings.setSettingString(keys::kDatabasServer,
                                  (env("KELMO_PG_HOST") + "," + env("KELMO_PG_PORT")).c_str());
        settings.setSettingString(keys::kDatabasAnvandarnamn, env("KELMO_PG_USER").c_str());
        settings.setSettingString(keys::kDatabasLosenord, env("KELMO_PG_PASSWORD").c_str());
        settings.setSettingString(keys::kDatabasNamn, name.c_str());
    }
}

void print(const char* engine, int clients, const char* operation, const Figures& f) {
    if (!f.ok) {
        std::printf("%-11s %8d  %-17s misslyckades\n", engine, clients, operation);
        return;
    }
    std::printf("%-11s %8d  %-17s %10.1f %9.4f %10zu %9.1f %9.1f  %s\n", engine, clients, operation, f.ms,
                f.ms / clients, f.statements, static_cast<double>(f.peakKb) / 1024.0, f.stillMs,
                f.stillBefore);
    std::fflush(stdout);
}

// The export list's import at one size: into a new, empty database, then again into the one the
// first left filled and analysed.
void listSizes(const char* engine, int clients, const std::string& list, const std::function<void()>& fresh) {
    fresh();
    print(engine, clients, "list, fresh", listImportInChild(list, clients));
    print(engine, clients, "list, analysed", listImportInChild(list, clients));
}

void sizes(const char* engine, int clients, const std::string& source, const std::string& target,
           const std::function<void()>& fresh, bool server) {
    fresh();
    print(engine, clients, "import, fresh", inChild(target, [&](const _ConnectionPtr& c) {
              return importsource::importInto(c, source, reported);
          }));
    print(engine, clients, "import, analysed", inChild(target, [&](const _ConnectionPtr& c) {
              return importsource::importInto(c, source, reported);
          }));
    print(
        engine, clients, server ? "roll-over" : "rate refresh", inChild(target, [&](const _ConnectionPtr& c) {
            const auto rows = [](long done, long total) {
                reported("rad " + RWCString(std::to_string(done)) + " av " + RWCString(std::to_string(total)),
                         0);
            };
            const newyear::CRunResult r = server ? newyear::rollServerToNewYear(c, "2014", rows)
                                                 : newyear::updateKommunalskatter(c, rows);
            if (r.outcome != newyear::CRunResult::Done) {
                std::fprintf(stderr, "%s\n", r.message.data());
            }
            return r.outcome == newyear::CRunResult::Done;
        }));
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    const bool listsOnly = argc > 1 && std::string(argv[1]) == "lists";
    for (int i = listsOnly ? 2 : 1; i < argc; ++i) {
        counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty()) {
        counts = {1000, 10000, 100000};
    }
    if (env("KELMO_PROGRAM_FOLDER").empty()) {
        // The reference tables of the build's program folder.
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
        ::setenv("KELMO_PROGRAM_FOLDER", (self.parent_path().parent_path() / "share/rovantak").c_str(), 1);
    }
    CoInitialize(nullptr);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kelmo-sizes-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The settings the export list's import reads are the benchmark's own.
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
        std::filesystem::create_directories(folder / name);
        ::setenv(name, (folder / name).c_str(), 1);
    }
    const std::string listFolder = (folder / "lists").string();
    const std::string source = (folder / "rv2013.sqlite").string(),
                      file = (folder / "db2013.sqlite").string();
    const bool server = !env("KELMO_PG_HOST").empty();
    const std::string pgDatabase = "kelmo_sizes_bench_" + std::to_string(::getpid());
    const std::string pgString = " driver={PostgreSQL ANSI}; server=" + env("KELMO_PG_HOST") + "," +
                                 env("KELMO_PG_PORT") + "; uid=" + env("KELMO_PG_USER") + "; pwd={" +
                                 env("KELMO_PG_PASSWORD") + "}; database=" + pgDatabase;
    std::printf("%-11s %8s  %-17s %10s %9s %10s %9s %9s  %s\n", "motor", "klienter", "åtgärd", "ms",
                "ms/klient", "satser", "topp MB", "still ms", "till rapporten");
    const auto newServerDatabase = [&] {
        LibpqSession admin("postgres");
        PQclear(PQexec(admin.conn, ("DROP DATABASE IF EXISTS " + pgDatabase + " WITH (FORCE)").c_str()));
        PQclear(PQexec(admin.conn, ("CREATE DATABASE " + pgDatabase).c_str()));
        inChild(pgString, [](const _ConnectionPtr& c) {
            createSchema(c);
            return true;
        });
    };
    for (const int clients : counts) {
        const std::string list = exportlist::text(exportlist::rows(clients));
        if (!listsOnly) {
            importsource::fillSource(source, clients);
            sizes(
                "SQLite", clients, source, importsource::fileString(file),
                [&] { importsource::makeFile(file); }, false);
            std::filesystem::remove(file);
        }
        listSizes("SQLite", clients, list, [&] {
            std::filesystem::remove_all(listFolder);
            std::filesystem::create_directories(listFolder);
            useDatabase(false, listFolder, "");
            CMyADODataBase db("2013");
            db.initDatabaseFiles(listFolder.c_str());
        });
        std::filesystem::remove_all(listFolder);
        if (server) {
            if (!listsOnly) {
                sizes("PostgreSQL", clients, source, pgString, newServerDatabase, true);
            }
            listSizes("PostgreSQL", clients, list, [&] {
                newServerDatabase();
                std::filesystem::create_directories(listFolder);
                useDatabase(true, listFolder, pgDatabase);
            });
            _Connection::ClosePooledSessions(pgString.c_str());
            LibpqSession admin("postgres");
            PQclear(PQexec(admin.conn, ("DROP DATABASE IF EXISTS " + pgDatabase + " WITH (FORCE)").c_str()));
        }
    }
    std::filesystem::remove_all(folder);
    CoUninitialize();
    return 0;
}
