#include "db/JetSource.h"

#include "db/TableOps.h"
#include "platform/ado/Catalog.h"
#include "platform/ado/SqlText.h"
#include "platform/ado/Transaction.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

extern char** environ;

namespace jetsource {

namespace {

enum class Kind { Text, Real, Integer };

struct CColumn {
    std::string name;
    Kind kind;
};

// The columns of a table from mdb-schema's SQLite form: lines "`Name`  TYPE," between "(" and ");".
std::vector<CColumn> columnsOf(const std::string& schema) {
    std::vector<CColumn> columns;
    std::size_t pos = schema.find("CREATE TABLE");
    if (pos == std::string::npos) {
        return columns;
    }
    pos = schema.find('\n', pos);
    while (pos != std::string::npos) {
        const std::size_t end = schema.find('\n', pos + 1);
        const std::string line =
            schema.substr(pos + 1, end == std::string::npos ? std::string::npos : end - pos - 1);
        pos = end;
        const std::size_t open = line.find('`');
        const std::size_t close = open == std::string::npos ? open : line.find('`', open + 1);
        if (close == std::string::npos) {
            if (line.find(");") != std::string::npos) {
                break;
            }
            continue;
        }
        std::string type = line.substr(close + 1);
        std::string upper;
        for (char c : type) {
            if (c != '\t' && c != ' ' && c != ',') {
                upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            }
        }
        Kind kind = Kind::Text;
        if (upper == "INTEGER") {
            kind = Kind::Integer;
        } else if (upper == "REAL" || upper == "NUMERIC" || upper == "DOUBLE" || upper == "FLOAT") {
            kind = Kind::Real;
        }
        columns.push_back({line.substr(open + 1, close - open - 1), kind});
    }
    return columns;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            out.push_back(line);
        }
        start = end + 1;
    }
    return out;
}

RWCString quoted(const std::string& utf8Name) {
    return ado::quoteIdentifier(utf8ToCp1252(utf8Name).view());
}

} // namespace

bool isJetFile(const std::string& path) {
    if (path.size() < 4) {
        return false;
    }
    std::string end = path.substr(path.size() - 4);
    for (char& c : end) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return end == ".mdb";
}

namespace {

// The program's file: a name with a folder as it is, else the first executable of that name in the
// folder of the run or on the PATH; empty when there is none.
std::string programFile(const std::string& name, const std::string& folder) {
    if (name.find('/') != std::string::npos) {
        return name;
    }
    std::string folders = folder;
    if (folders.empty()) {
        const char* path = std::getenv("PATH");
        folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    }
    for (std::size_t start = 0; start <= folders.size();) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        const std::string dir = end > start ? folders.substr(start, end - start) : std::string(".");
        const std::string file = dir + "/" + name;
        struct stat info {};
        if (::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(file.c_str(), X_OK) == 0) {
            return file;
        }
        start = end + 1;
    }
    return std::string();
}

// The tools write names and texts in the character set of their locale: UTF-8 whatever the
// user's locale, so that a table named with letters outside ASCII is read by its name.
std::vector<std::string> toolEnvironment() {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry(*e);
        if (!entry.starts_with("LC_ALL=") && !entry.starts_with("LC_CTYPE=") && !entry.starts_with("LANG=")) {
            environment.emplace_back(entry);
        }
    }
    environment.emplace_back("LC_ALL=C.UTF-8");
    return environment;
}

class CFd {
public:
    explicit CFd(int fd) : fd_(fd) {}
    ~CFd() { ::close(fd_); }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;

private:
    int fd_;
};

// The started tool, the leader of a process group of its own: ended with everything in its group
// unless it has ended and been waited for.
class CChild {
public:
    explicit CChild(pid_t pid) : pid_(pid) {}
    ~CChild() {
        if (pid_ > 0) {
            endGroup();
            reap();
        }
    }
    CChild(const CChild&) = delete;
    CChild& operator=(const CChild&) = delete;

    // Kills the tool and every process of its group, those it left behind after its end too.
    void endGroup() const {
        ::kill(-pid_, SIGKILL);
        ::kill(pid_, SIGKILL);
    }
    // True once the tool has ended. The tool is not waited for yet: until then its number, which
    // is its group's too, cannot go to another process, so that endGroup reaches only its group.
    bool ended() const {
        for (;;) {
            siginfo_t info{};
            if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0) {
                return info.si_pid == pid_;
            }
            if (errno != EINTR) {
                return false;
            }
        }
    }
    // Waits for the tool to end; its status then in `status`.
    void reap() {
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        status_ = status;
        pid_ = -1;
    }
    int status() const { return status_; }

private:
    pid_t pid_;
    int status_ = 0;
};

// How long the pipe is read after the tool has ended while nothing more arrives: what the tool
// printed is in the pipe when it ends, so only a process it left outside its group (in a session
// of its own, which no signal to the group reaches) can hold the pipe open after it; that one is
// not waited for.
constexpr std::chrono::milliseconds kAfterEndGrace{100};

} // namespace

ToolEnd runTool(const std::vector<std::string>& argv, const CToolRun& run,
                const std::function<bool(std::string_view)>& output) {
    using Clock = std::chrono::steady_clock;
    if (argv.empty()) {
        return ToolEnd::Missing;
    }
    const std::string file = programFile(argv[0], run.folder);
    if (file.empty()) {
        return ToolEnd::Missing;
    }
    // Everything the child needs is made before it is started: between fork and exec it only
    // makes system calls.
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    std::vector<std::string> environment = toolEnvironment();
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    const rlimit memory{run.limits.memory, run.limits.memory};
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        return ToolEnd::Missing;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The tool dies with this program, and everything it starts is stopped with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(127);
        }
        ::setpgid(0, 0);
        if (run.limits.memory > 0) {
            ::setrlimit(RLIMIT_AS, &memory);
        }
        ::dup2(pipeFds[1], STDOUT_FILENO);
        const int nothing = ::open("/dev/null", O_RDWR);
        if (nothing >= 0) {
            ::dup2(nothing, STDIN_FILENO);
            ::dup2(nothing, STDERR_FILENO);
        }
        ::close_range(3, ~0U, 0);
        ::execve(file.c_str(), args.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    const CFd reading(pipeFds[0]);
    if (pid < 0) {
        return ToolEnd::Missing;
    }
    // The group is made on both sides, so that it is there whichever of the two comes first.
    ::setpgid(pid, pid);
    CChild child(pid);
    const auto start = Clock::now();
    auto lastOutput = start;
    std::size_t printed = 0;
    bool open = true, exited = false;
    std::optional<ToolEnd> stopped;
    char buffer[65536];
    // Reads what the pipe holds within `wait`: false when nothing came (or the pipe closed).
    const auto readSome = [&](std::chrono::milliseconds wait) {
        pollfd ready{pipeFds[0], POLLIN, 0};
        int got = 0;
        while ((got = ::poll(&ready, 1, static_cast<int>(wait.count()))) < 0 && errno == EINTR) {
        }
        if (got <= 0) {
            return false;
        }
        ssize_t n = 0;
        while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) < 0 && errno == EINTR) {
        }
        if (n > 0) {
            printed += static_cast<std::size_t>(n);
            if (printed > run.limits.output) {
                stopped = ToolEnd::TooMuch;
            } else if (!output(std::string_view(buffer, static_cast<std::size_t>(n)))) {
                stopped = ToolEnd::Cancelled;
            }
            lastOutput = Clock::now();
            return true;
        }
        open = false;
        return false;
    };
    // The tool is judged by its own end, not by the pipe's: a process it started may hold the
    // pipe open after the tool has printed everything and ended.
    while (!stopped && !exited) {
        const auto now = Clock::now();
        if (run.cancel && run.cancel->load()) {
            stopped = ToolEnd::Cancelled;
        } else if (now - start > run.limits.total) {
            stopped = ToolEnd::TooLong;
        } else if (now - lastOutput > run.limits.silence) {
            stopped = ToolEnd::Silent;
        } else {
            if (open) {
                readSome(std::chrono::milliseconds(100));
            } else {
                ::usleep(20000);
            }
            exited = !stopped && child.ended();
        }
    }
    if (exited) {
        // What the tool's group left behind ends with it; the rest of its output is read.
        child.endGroup();
        while (open && !stopped) {
            if (run.cancel && run.cancel->load()) {
                stopped = ToolEnd::Cancelled;
            } else if (Clock::now() - start > run.limits.total) {
                stopped = ToolEnd::TooLong;
            } else if (!readSome(kAfterEndGrace) && open) {
                break;
            }
        }
    }
    if (stopped) {
        child.endGroup();
        child.reap();
        return *stopped;
    }
    child.reap();
    const int status = child.status();
    if (WIFSIGNALED(status)) {
        return ToolEnd::Crashed;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && printed == 0) {
        return ToolEnd::Missing;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ToolEnd::Done : ToolEnd::Failed;
}

int runProgram(const std::vector<std::string>& argv, std::string& out) {
    out.clear();
    const ToolEnd end = runTool(argv, CToolRun(), [&](std::string_view piece) {
        out.append(piece);
        return true;
    });
    return end == ToolEnd::Done ? 0 : end == ToolEnd::Failed ? 1 : -1;
}

CCsvReader::CCsvReader(std::function<void(std::vector<CCsvField>& row)> onRow) : onRow_(std::move(onRow)) {}

void CCsvReader::endField() {
    field_.null = !wasQuoted_ && field_.text.empty();
    row_.push_back(std::move(field_));
    field_ = CCsvField();
    wasQuoted_ = false;
}

void CCsvReader::endRow() {
    endField();
    onRow_(row_);
    ++rows_;
    row_.clear();
    any_ = false;
}

bool CCsvReader::feed(std::string_view piece) {
    if (fault_ != CsvFault::None) {
        return false;
    }
    for (const char c : piece) {
        if (quoteSeen_) {
            // A quote inside quotes: a doubled quote stands for one, else it ends the quotes.
            quoteSeen_ = false;
            if (c == '"') {
                field_.text += '"';
                continue;
            }
            inQuotes_ = false;
        }
        if (inQuotes_) {
            if (c == '"') {
                quoteSeen_ = true;
            } else {
                field_.text += c;
            }
        } else {
            any_ = true;
            if (c == '"') {
                inQuotes_ = wasQuoted_ = true;
            } else if (c == ',') {
                endField();
            } else if (c == '\n') {
                endRow();
            } else if (c != '\r') {
                field_.text += c;
            }
        }
        if (field_.text.size() > kLongestField) {
            fault_ = CsvFault::FieldTooLong;
            return false;
        }
    }
    return true;
}

bool CCsvReader::finish() {
    if (fault_ != CsvFault::None) {
        return false;
    }
    if (quoteSeen_) {
        quoteSeen_ = inQuotes_ = false;
    }
    if (inQuotes_) {
        // The rows read so far have been handed on; what follows the open quote is lost, so the
        // text as a whole is refused.
        fault_ = CsvFault::CutInField;
        return false;
    }
    if (any_) {
        endRow();
    }
    return true;
}

std::vector<std::vector<CCsvField>> parseCsv(const std::string& text) {
    std::vector<std::vector<CCsvField>> rows;
    CCsvReader reader([&](std::vector<CCsvField>& row) { rows.push_back(std::move(row)); });
    reader.feed(text);
    reader.finish();
    return rows;
}

RWCString stoppedToolText(ToolEnd end, const std::string& tool, const CToolLimits& limits) {
    const RWCString program = "programmet " + RWCString(tool);
    switch (end) {
    case ToolEnd::Missing:
        return program + " (mdbtools) saknas.";
    case ToolEnd::Silent:
        return "filen är skadad ("_cp + program + " svarade inte på "_cp +
               RWCString(std::to_string(limits.silence.count() / 1000)) + " sekunder)."_cp;
    case ToolEnd::TooLong:
        return "filen är skadad ("_cp + program + " blev inte klart på "_cp +
               RWCString(std::to_string(limits.total.count() / 60000)) + " minuter)."_cp;
    case ToolEnd::TooMuch:
        return "filen är skadad ("_cp + program + " skrev mer än "_cp +
               RWCString(std::to_string(limits.output >> 20)) + " MB)."_cp;
    case ToolEnd::Crashed:
        return "filen är skadad ("_cp + program + " avbröts)."_cp;
    default:
        return program + " (mdbtools) kan inte läsa filen."_cp;
    }
}

CExportEnd exportTable(const std::string& jetFile, const std::string& table, const CToolRun& run,
                       const std::function<void(std::vector<CCsvField>& row)>& onRow) {
    CCsvReader reader(onRow);
    CExportEnd end;
    end.tool = runTool({"mdb-export", "-T", kDateFormat, "-b", "strip", jetFile, table}, run,
                       [&](std::string_view piece) { return reader.feed(piece); });
    if (end.tool == ToolEnd::Done) {
        reader.finish();
    }
    end.fault = reader.fault();
    end.row = reader.rows();
    return end;
}

namespace {

// A text value as the copy stores it: cut at a NUL byte and in the program's character set; the
// reason when it is not the value the Jet file holds.
std::optional<CChangedValue::Reason> storedText(const std::string& utf8, RWCString& stored) {
    const std::string_view text(utf8.data(), std::min(utf8.size(), utf8.find('\0')));
    stored = utf8ToCp1252(text);
    if (text.size() < utf8.size()) {
        return CChangedValue::CutAtNul;
    }
    const auto marks = [](std::string_view s) { return std::count(s.begin(), s.end(), '?'); };
    if (marks(stored.view()) > marks(text)) {
        return CChangedValue::NotInCp1252;
    }
    return std::nullopt;
}

// A row of a table that mdb-export cannot have printed for a sound file: why, in the program's
// words (after "Databasen … kan inte läsas: ").
struct CDamagedRow {
    RWCString why;
};

RWCString damagedText(const RWCString& what) {
    return "filen är skadad ("_cp + what + ")."_cp;
}

RWCString rowOf(const std::string& table, long row) {
    return "rad " + RWCString(std::to_string(row)) + " i tabellen " + utf8ToCp1252(table);
}

RWCString fieldCountText(const std::string& table, long row, std::size_t fields, std::size_t columns) {
    return damagedText(rowOf(table, row) + " har " + RWCString(std::to_string(fields)) +
                       " fält, tabellen har "_cp + RWCString(std::to_string(columns)) + " kolumner");
}

RWCString notANumberText(const std::string& table, long row, const std::string& column) {
    return damagedText(rowOf(table, row) + " har ett värde som inte är ett tal i kolumnen "_cp +
                       utf8ToCp1252(column));
}

// The value of a number column as mdb-export prints it (in the C locale's form), the whole text a
// number; nullopt when it is none.
std::optional<_variant_t> numberOf(const std::string& text, Kind kind) {
    const char* const first = text.data();
    const char* const last = first + text.size();
    if (kind == Kind::Integer) {
        long value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        return error == std::errc() && end == last ? std::optional<_variant_t>(_variant_t(value))
                                                   : std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last ? std::optional<_variant_t>(_variant_t(value)) : std::nullopt;
}

} // namespace

RWCString exportFaultText(const CExportEnd& end, const std::string& table) {
    const long row = end.row;
    if (end.fault == CsvFault::CutInField) {
        return damagedText("tabellen " + utf8ToCp1252(table) + " slutar mitt i ett fält "_cp +
                           (row > 0 ? "på rad "_cp + RWCString(std::to_string(row))
                                    : RWCString("i raden med kolumnernas namn")));
    }
    return damagedText(
        (row > 0 ? rowOf(table, row) : "raden med kolumnernas namn i tabellen " + utf8ToCp1252(table)) +
        " har ett fält som är längre än något fält i en Jet-databas"_cp);
}

CCopyResult copyToSqlite(const std::string& jetFile, const std::string& sqliteFile,
                         const CCopyOptions& options) {
    CCopyResult result;
    const auto fail = [&](CCopyResult::Outcome outcome, const RWCString& why) {
        result.outcome = outcome;
        result.message = outcome == CCopyResult::Failed
                             ? "Databasen " + RWCString(jetFile) + " kan inte läsas: "_cp + why
                             : RWCString();
        result.changedCount = 0;
        result.changed.clear();
        std::error_code error;
        std::filesystem::remove(sqliteFile, error);
        return result;
    };
    // The outcome of a tool that did not end well; nullopt when it did.
    const auto stoppedTool = [](ToolEnd end, const std::string& tool, const RWCString& failed,
                                const CToolLimits& limits) -> std::optional<RWCString> {
        if (end == ToolEnd::Done) {
            return std::nullopt;
        }
        if (end == ToolEnd::Failed && !failed.isNull()) {
            return failed;
        }
        return stoppedToolText(end, tool, limits);
    };
    const auto report = [&](const RWCString& text, float percent) {
        if (options.progress) {
            options.progress(text, percent);
        }
    };
    const auto collect = [](std::string& into) {
        return [&into](std::string_view piece) {
            into.append(piece);
            return true;
        };
    };

    report("Läser databasen "_cp + RWCString(jetFile) + ". Var god dröj..."_cp, 0);
    std::string out;
    ToolEnd end = runTool({"mdb-tables", "-1", jetFile}, options.run, collect(out));
    if (end == ToolEnd::Cancelled) {
        return fail(CCopyResult::Cancelled, RWCString());
    }
    if (const auto why = stoppedTool(end, "mdb-tables", RWCString(), options.run.limits)) {
        return fail(CCopyResult::Failed, *why);
    }
    const std::vector<std::string> tables = lines(out);
    // The CSV of a table can be several times the size of the file: numbers and dates as texts,
    // quotes doubled, each yes/no bit as a digit and a comma.
    std::error_code sizeError;
    const auto fileSize = std::filesystem::file_size(jetFile, sizeError);
    CToolRun exportRun = options.run;
    exportRun.limits.output = std::max<std::size_t>(exportRun.limits.output, sizeError ? 0 : 32 * fileSize);
    const std::string connection = "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + sqliteFile;
    try {
        ADOX::_CatalogPtr catalog;
        catalog.CreateInstance("ADOX.Catalog");
        catalog->Create(connection.c_str());
        _ConnectionPtr c;
        c.CreateInstance("ADODB.Connection");
        c->Open(connection.c_str());
        // How the copy stopped before its end, and why.
        std::optional<std::pair<CCopyResult::Outcome, RWCString>> stopped;
        {
            CAdoTransaction transaction(c);
            for (std::size_t t = 0; t < tables.size() && !stopped; ++t) {
                const std::string& table = tables[t];
                report("Läser tabellen "_cp + utf8ToCp1252(table) + " ur databasen " + RWCString(jetFile) +
                           ". Var god dröj..."_cp,
                       100.0f * static_cast<float>(t) / static_cast<float>(tables.size()));
                out.clear();
                end = runTool({"mdb-schema", "-T", table, jetFile, "sqlite"}, options.run, collect(out));
                if (end == ToolEnd::Cancelled) {
                    stopped.emplace(CCopyResult::Cancelled, RWCString());
                    break;
                }
                if (const auto why =
                        stoppedTool(end, "mdb-schema", "tabellen " + utf8ToCp1252(table) + " saknas.",
                                    options.run.limits)) {
                    stopped.emplace(CCopyResult::Failed, *why);
                    break;
                }
                const std::vector<CColumn> columns = columnsOf(out);
                RWCString create = "CREATE TABLE " + quoted(table) + " (", names, marks;
                for (const CColumn& col : columns) {
                    const char* type = col.kind == Kind::Integer ? " INTEGER"
                                       : col.kind == Kind::Real  ? " REAL"
                                                                 : " TEXT";
                    create += (names.isNull() ? "" : ", ") + quoted(col.name) + type;
                    names += (names.isNull() ? "" : ", ") + quoted(col.name);
                    marks += marks.isNull() ? "?" : ", ?";
                }
                executeBound(c, create + ")", {});
                const RWCString insert =
                    "INSERT INTO " + quoted(table) + " (" + names + ") VALUES (" + marks + ")";
                // Each row is written as soon as it is read; the first row holds the column names.
                // mdb-export prints every column of every row, a number column as a number: a row
                // that is not so is damaged, and the copy is refused as at any other damage, for
                // no value could be stored in its place but a guess (0, NULL, a field without a
                // column), and the user has the table, the row and the column to mend it by.
                long row = -1;
                BoundValues values;
                CExportEnd ended;
                ended = exportTable(jetFile, table, exportRun, [&](std::vector<CCsvField>& fields) {
                    if (++row == 0) {
                        return;
                    }
                    if (fields.size() != columns.size()) {
                        throw CDamagedRow{fieldCountText(table, row, fields.size(), columns.size())};
                    }
                    values.clear();
                    for (std::size_t i = 0; i < columns.size(); ++i) {
                        const CCsvField& f = fields[i];
                        if (f.null) {
                            values.push_back(_variant_t::null());
                        } else if (columns[i].kind != Kind::Text) {
                            std::optional<_variant_t> number = numberOf(f.text, columns[i].kind);
                            if (!number) {
                                throw CDamagedRow{notANumberText(table, row, columns[i].name)};
                            }
                            values.push_back(std::move(*number));
                        } else {
                            RWCString text;
                            if (const auto reason = storedText(f.text, text)) {
                                if (result.changed.size() < CCopyResult::kChangedKept) {
                                    result.changed.push_back({table, columns[i].name, row, *reason});
                                }
                                ++result.changedCount;
                            }
                            values.push_back(_variant_t(text));
                        }
                    }
                    // The copy holds each text whole, as the Jet file does, though its table has the
                    // name of one of the program's: the import that reads it cuts a text to its
                    // column and counts it.
                    c->ExecuteWithValues(insert, values, nullptr);
                });
                if (ended.fault != CsvFault::None) {
                    stopped.emplace(CCopyResult::Failed, exportFaultText(ended, table));
                    break;
                }
                if (ended.tool == ToolEnd::Cancelled) {
                    stopped.emplace(CCopyResult::Cancelled, RWCString());
                    break;
                }
                if (const auto why = stoppedTool(ended.tool, "mdb-export",
                                                 "tabellen " + utf8ToCp1252(table) + " kan inte läsas."_cp,
                                                 exportRun.limits)) {
                    stopped.emplace(CCopyResult::Failed, *why);
                    break;
                }
            }
            if (!stopped) {
                transaction.commit();
            }
        }
        closeQuietly(c);
        _Connection::ClosePooledSessions(connection.c_str());
        if (stopped) {
            return fail(stopped->first, stopped->second);
        }
    } catch (const CDamagedRow& damaged) {
        _Connection::ClosePooledSessions(connection.c_str());
        return fail(CCopyResult::Failed, damaged.why);
    } catch (const _com_error& e) {
        _Connection::ClosePooledSessions(connection.c_str());
        return fail(CCopyResult::Failed, RWCString(e.Description()));
    }
    report(RWCString(), 100);
    result.outcome = CCopyResult::Copied;
    return result;
}

} // namespace jetsource
