// The copy of a large Jet table into SQLite: a stand-in for mdb-export prints a table of 16, 64
// and 256 MB of CSV (client rows of five columns, names and comments of some length), and each
// copy runs in a process of its own so that its peak memory is its own. Prints the table's size,
// the rows, the time and the peak resident memory of the copying process (the tool's is not
// counted: it only prints); the peak should stay about the same whatever the size of the table.
// Not a test: run it by hand, in a build with optimisation (the default of scripts/build.sh).
//     db_jet_bench [MB ...]

#include "db/JetSource.h"
#include "platform/com/ComInit.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void writeTool(const std::string& folder, const std::string& name, const std::string& body) {
    const std::string file = folder + "/" + name;
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    ::chmod(file.c_str(), 0755);
}

// A CSV table of about `megabytes` MB as mdb-export prints it; its rows.
long writeTable(const std::string& file, long megabytes) {
    std::ofstream out(file, std::ios::binary);
    out << "PersonalNo,Name,City,Antal,Comments\n";
    const std::string comment(160, 'k');
    long rows = 0;
    for (std::size_t written = 0; written < static_cast<std::size_t>(megabytes) << 20; ++rows) {
        char line[320];
        const int n =
            std::snprintf(line, sizeof line, "\"%010ld\",\"Klient nummer %ld AB\",\"Stad %ld\",%ld,\"%s\"\n",
                          rows, rows, rows % 290, rows % 1000, comment.c_str());
        out.write(line, n);
        written += static_cast<std::size_t>(n);
    }
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(std::atol(argv[i]));
    }
    if (sizes.empty()) {
        sizes = {16, 64, 256};
    }
    char pattern[] = "/tmp/kelmo-jet-bench-XXXXXX";
    if (!::mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string folder = pattern;
    const std::string jet = folder + "/rv2013.mdb";
    std::ofstream(jet) << "ingen riktig databas";
    writeTool(folder, "mdb-tables", "echo BASINFO");
    writeTool(folder, "mdb-schema",
              "printf 'CREATE TABLE `BASINFO`\\n (\\n\\t`PersonalNo`\\t\\tText,\\n\\t`Name`\\t\\tText,\\n"
              "\\t`City`\\t\\tText,\\n\\t`Antal`\\t\\tINTEGER,\\n\\t`Comments`\\t\\tText\\n);\\n'");
    writeTool(folder, "mdb-export", "exec cat " + folder + "/tabell.csv");
    std::printf("%10s %10s %10s %14s\n", "tabell MB", "rader", "tid s", "toppminne MB");
    for (const long megabytes : sizes) {
        const long rows = writeTable(folder + "/tabell.csv", megabytes);
        std::filesystem::remove(folder + "/kopia.sqlite");
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child == 0) {
            CoInitialize(nullptr);
            jetsource::CCopyOptions options;
            options.run.folder = folder;
            // The stand-in's "Jet file" is a few bytes, far less than its table.
            options.run.limits.output = static_cast<std::size_t>(megabytes + 1) << 20;
            const auto start = std::chrono::steady_clock::now();
            const jetsource::CCopyResult copied =
                jetsource::copyToSqlite(jet, folder + "/kopia.sqlite", options);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            rusage usage{};
            ::getrusage(RUSAGE_SELF, &usage);
            if (copied.outcome != jetsource::CCopyResult::Copied) {
                std::fprintf(stderr, "kopian misslyckades: %s\n", copied.message.data());
                ::_exit(1);
            }
            std::printf("%10ld %10ld %10.1f %14.1f\n", megabytes, rows, seconds,
                        static_cast<double>(usage.ru_maxrss) / 1024.0);
            std::fflush(stdout);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::filesystem::remove_all(folder);
            return 1;
        }
    }
    std::filesystem::remove_all(folder);
    return 0;
}
