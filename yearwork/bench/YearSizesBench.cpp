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
// Prints each one's milliseconds, milliseconds per client, the statements it gave the engine
// (ado::statementsSent) and its process's peak resident memory.
// Not a test: run it by hand in an optimised build.
//     rovantak_year_sizes_bench [clients ...]

#include "ImportSource.h"
#include "LibpqSession.h"
#include "db/DatabaseImport.h"
#include "platform/ado/AdoEngine.h"
#include "platform/com/ComInit.h"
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
};

// Runs `work` on a connection to `target` in a child process, so that its peak memory is its own.
Figures inChild(const std::string& target, const std::function<bool(const _ConnectionPtr&)>& work) {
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
            _ConnectionPtr c;
            c.CreateInstance("ADODB.Connection");
            c->Open(target.c_str());
            const std::size_t before = ado::statementsSent();
            const auto start = std::chrono::steady_clock::now();
            f.ok = work(c);
            f.ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            f.statements = ado::statementsSent() - before;
            c->Close();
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

void print(const char* engine, int clients, const char* operation, const Figures& f) {
    if (!f.ok) {
        std::printf("%-11s %8d  %-17s misslyckades\n", engine, clients, operation);
        return;
    }
    std::printf("%-11s %8d  %-17s %10.1f %9.4f %10zu %9.1f\n", engine, clients, operation, f.ms,
                f.ms / clients, f.statements, static_cast<double>(f.peakKb) / 1024.0);
    std::fflush(stdout);
}

bool importInto(const _ConnectionPtr& target, const std::string& source) {
    dbimport::CImportRequest request;
    request.sourceFile = source;
    request.previousYear = false;
    request.staff = dbimport::allStaff();
    request.editionKey = "zada2013";
    const dbimport::CImportResult result = dbimport::importDatabase(target, request);
    if (result.outcome != dbimport::CImportResult::Copied) {
        std::fprintf(stderr, "importen misslyckades: %s\n", result.message.data());
    }
    return result.outcome == dbimport::CImportResult::Copied;
}

void sizes(const char* engine, int clients, const std::string& source, const std::string& target,
           const std::function<void()>& fresh, bool server) {
    fresh();
    print(engine, clients, "import, fresh",
          inChild(target, [&](const _ConnectionPtr& c) { return importInto(c, source); }));
    print(engine, clients, "import, analysed",
          inChild(target, [&](const _ConnectionPtr& c) { return importInto(c, source); }));
    print(engine, clients, server ? "roll-over" : "rate refresh",
          inChild(target, [&](const _ConnectionPtr& c) {
              const newyear::CRunResult r =
                  server ? newyear::rollServerToNewYear(c, "2014") : newyear::updateKommunalskatter(c);
              if (r.outcome != newyear::CRunResult::Done) {
                  std::fprintf(stderr, "%s\n", r.message.data());
              }
              return r.outcome == newyear::CRunResult::Done;
          }));
}

} // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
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
    const std::string source = (folder / "rv2013.sqlite").string(),
                      file = (folder / "db2013.sqlite").string();
    const bool server = !env("KELMO_PG_HOST").empty();
    const std::string pgDatabase = "kelmo_sizes_bench_" + std::to_string(::getpid());
    const std::string pgString = " driver={PostgreSQL ANSI}; server=" + env("KELMO_PG_HOST") + "," +
                                 env("KELMO_PG_PORT") + "; uid=" + env("KELMO_PG_USER") + "; pwd={" +
                                 env("KELMO_PG_PASSWORD") + "}; database=" + pgDatabase;
    std::printf("%-11s %8s  %-17s %10s %9s %10s %9s\n", "motor", "klienter", "åtgärd", "ms", "ms/klient",
                "satser", "topp MB");
    for (const int clients : counts) {
        importsource::fillSource(source, clients);
        sizes(
            "SQLite", clients, source, importsource::fileString(file), [&] { importsource::makeFile(file); },
            false);
        std::filesystem::remove(file);
        if (server) {
            sizes(
                "PostgreSQL", clients, source, pgString,
                [&] {
                    LibpqSession admin("postgres");
                    PQclear(PQexec(admin.conn,
                                   ("DROP DATABASE IF EXISTS " + pgDatabase + " WITH (FORCE)").c_str()));
                    PQclear(PQexec(admin.conn, ("CREATE DATABASE " + pgDatabase).c_str()));
                    inChild(pgString, [](const _ConnectionPtr& c) {
                        createSchema(c);
                        return true;
                    });
                },
                true);
            LibpqSession admin("postgres");
            PQclear(PQexec(admin.conn, ("DROP DATABASE IF EXISTS " + pgDatabase + " WITH (FORCE)").c_str()));
        }
    }
    std::filesystem::remove_all(folder);
    CoUninitialize();
    return 0;
}
