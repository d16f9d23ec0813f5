#pragma once
// A Jet (.mdb) database of the Windows installation read into a new SQLite file, table by table,
// through the mdbtools programs (mdb-tables, mdb-schema, mdb-export, run with an argument vector),
// so that the whole-database import reads it as any other source. Numbers and whole numbers become
// REAL and INTEGER columns, texts and dates TEXT (dates as "YYYY-MM-DD HH:MM:SS"), binary columns
// empty texts. The Jet file is only read.
//
// The tools run under limits: a damaged file can make them run for ever, print without end or
// take all the memory of the machine. Each run is stopped (the tool killed) when it passes a
// limit, when the caller cancels, and when this program ends; the file is then said to be damaged.
// A tool is judged by its own end: when it ends, whatever it left running in its process group is
// ended with it, and the pipe is not waited for after it.
// Each table's output is read as it arrives and written row by row, so the memory used is that of
// one row, whatever the size of the table.

#include "platform/rw/RWCString.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace jetsource {

// The date form the copy stores, as mdb-export writes it with -T.
inline constexpr const char kDateFormat[] = "%Y-%m-%d %H:%M:%S";

// True for a file name that ends in ".mdb" (any letter case).
bool isJetFile(const std::string& path);

// What a tool may use before it is stopped.
struct CToolLimits {
    // Time without a byte of output (a tool that hangs).
    std::chrono::milliseconds silence{std::chrono::seconds(30)};
    // Time of the whole run.
    std::chrono::milliseconds total{std::chrono::minutes(20)};
    // Bytes of output.
    std::size_t output = std::size_t(64) << 20;
    // The tool's address space (its memory), in bytes; 0 for no limit.
    std::size_t memory = std::size_t(1) << 30;
};

// How a run of a tool ended.
enum class ToolEnd {
    Done,      // exit status 0
    Failed,    // another exit status
    Missing,   // no such program
    Silent,    // stopped: no output within the silence limit
    TooLong,   // stopped: ran longer than the total limit
    TooMuch,   // stopped: printed more than the output limit
    Crashed,   // ended by a signal (among others when it ran out of its memory)
    Cancelled, // stopped: the caller cancelled
};

struct CToolRun {
    // The folder the tools are taken from; empty for the PATH.
    std::string folder;
    CToolLimits limits;
    // Set (from any thread) to stop the tool.
    const std::atomic<bool>* cancel = nullptr;
};

// Runs a program with its arguments under the run's limits, in a process group of its own; its
// standard output goes to `output` as it arrives (false from it stops the program as cancelled).
ToolEnd runTool(const std::vector<std::string>& argv, const CToolRun& run,
                const std::function<bool(std::string_view)>& output);

// Why a tool that did not end well stopped, after "Databasen … kan inte läsas: ", in the
// program's words: the missing tool named, or the file damaged.
RWCString stoppedToolText(ToolEnd end, const std::string& tool, const CToolLimits& limits);

// Runs a program found on the PATH under the default limits; its standard output into `out`. The
// exit status, or -1 when it could not be started or was stopped.
int runProgram(const std::vector<std::string>& argv, std::string& out);

// A value that the copy could not take over as the Jet file holds it.
struct CChangedValue {
    enum Reason {
        CutAtNul,    // the text after a NUL byte is dropped
        NotInCp1252, // letters the program's character set lacks became '?'
    };
    std::string table;
    std::string column;
    // The row of the table, counted from 1.
    long row = 0;
    Reason reason = CutAtNul;
};

struct CCopyOptions {
    CToolRun run;
    // The text of the step and the percentage done.
    std::function<void(const RWCString& text, float percent)> progress;
};

struct CCopyResult {
    enum Outcome { Copied, Cancelled, Failed };
    Outcome outcome = Failed;
    // Why it failed, in the program's words.
    RWCString message;
    // The values changed on the way: how many, and the first few of them.
    long changedCount = 0;
    std::vector<CChangedValue> changed;
    static constexpr std::size_t kChangedKept = 5;
};

// Copies every table of the Jet file into the new SQLite file `sqliteFile` (which must not exist).
// A table whose text mdb-export cannot have printed for a sound file (cut inside a field, a field
// longer than a Jet field, a row of other than its columns' number of fields, a number column's
// value that is no number) fails the copy as a damaged file, its table and row named. Anything
// but Copied leaves no file behind.
CCopyResult copyToSqlite(const std::string& jetFile, const std::string& sqliteFile,
                         const CCopyOptions& options = {});

// One CSV text of mdb-export split into rows of fields; an unquoted empty field is NULL.
struct CCsvField {
    std::string text;
    bool null = false;
};

// What makes a CSV text one that mdb-export cannot have written for a sound file.
enum class CsvFault {
    None,
    CutInField,   // the text ends inside a quoted field: mdb-export closes every field it opens
    FieldTooLong, // a field longer than any field of a Jet table (kLongestField)
};

// The longest field mdb-export prints: it reads each column into a buffer of 200,000 bytes and
// cuts a longer value there. The longest text of a Jet table, a Memo field of 65,535 characters,
// is at most 196,605 bytes in UTF-8 (three bytes for a letter outside Latin-1) and fits. A field
// that grows past it (an open quote that never closes, in a damaged output) is refused there, long
// before the output limit, so that one field never holds more than a Jet field can.
inline constexpr std::size_t kLongestField = 200000;

// mdb-export's CSV read piece by piece as it arrives: each whole row is handed on at once and
// forgotten, so only one row is held.
class CCsvReader {
public:
    explicit CCsvReader(std::function<void(std::vector<CCsvField>& row)> onRow);
    // False once the text is found faulty (the rest is not read).
    bool feed(std::string_view piece);
    // The last row when the text does not end in a line break; false when the text is faulty,
    // among others when it ends inside a quoted field.
    bool finish();
    CsvFault fault() const { return fault_; }
    // The rows handed on so far, the line of the column names among them.
    long rows() const { return rows_; }

private:
    void endField();
    void endRow();

    std::function<void(std::vector<CCsvField>&)> onRow_;
    std::vector<CCsvField> row_;
    CCsvField field_;
    bool inQuotes_ = false, wasQuoted_ = false, any_ = false, quoteSeen_ = false;
    CsvFault fault_ = CsvFault::None;
    long rows_ = 0;
};

// The rows of a CSV text; what a faulty text holds before its fault.
std::vector<std::vector<CCsvField>> parseCsv(const std::string& text);

// How the export of a table ended: the tool's end, and a fault of its text (which stops the tool,
// and then counts before the tool's end).
struct CExportEnd {
    ToolEnd tool = ToolEnd::Done;
    CsvFault fault = CsvFault::None;
    // The row of the table the fault is in, counted from 1; 0 for the line of the column names.
    long row = 0;
};

// The rows of one table of the Jet file as mdb-export prints them (the first holds the column
// names), each handed on as soon as it is read; how the export ended.
CExportEnd exportTable(const std::string& jetFile, const std::string& table, const CToolRun& run,
                       const std::function<void(std::vector<CCsvField>& row)>& onRow);

// Why a table whose text has a fault cannot be read, after "Databasen … kan inte läsas: ": the
// file is damaged, and the table and row are named.
RWCString exportFaultText(const CExportEnd& end, const std::string& table);

} // namespace jetsource
