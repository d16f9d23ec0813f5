#include "yearwork/BaseDataImport.h"

#include "core/CRegistry.h"
#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/PersonalNo.h"
#include "core/ProgramYear.h"
#include "core/SwedishText.h"
#include "db/ClientImport.h"
#include "db/RowProgress.h"
#include "db/TableOps.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"
#include "yearwork/ImportTextLines.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

using B = CBasinfoRec;
using A = CAppDataRec;

enum class Conv { Text, Number, Integer, Rate, Comment };
enum class Row { Client, Program };

// Where field `field` (from 1) of a line goes.
struct Target {
    int field;
    Row row;
    std::size_t column;
    Conv conv;
    // An empty field keeps the column as "Null" does.
    bool emptyKeeps;
};

constexpr Target client(int f, TextColumn c, bool keeps = false) {
    return {f, Row::Client, c.index, Conv::Text, keeps};
}
constexpr Target client(int f, NumberColumn c, bool keeps = false) {
    return {f, Row::Client, c.index, Conv::Number, keeps};
}
constexpr Target program(int f, TextColumn c, bool keeps = false) {
    return {f, Row::Program, c.index, Conv::Text, keeps};
}
constexpr Target program(int f, NumberColumn c, Conv conv, bool keeps = false) {
    return {f, Row::Program, c.index, conv, keeps};
}
constexpr Target comment(int f, TextColumn c) {
    return {f, Row::Program, c.index, Conv::Comment, true};
}

// The layout of one kind of file: its fields, the key, the staff fields and the program.
struct Layout {
    int fields;
    int key;
    int staff;     // 0: none
    int staffName; // 0: none
    int noted;     // 0: none
    const char* program;
    std::vector<Target> targets;
};

const Layout& taxReturnLayout() {
    static const Layout layout{41,
                               2,
                               37,
                               38,
                               40,
                               "fjalor",
                               {client(1, B::Name),
                                client(3, B::StreetAddress),
                                client(4, B::ExtraText8),
                                client(5, B::ZipCode),
                                client(6, B::City),
                                client(7, B::TelephoneNo),
                                client(8, B::TelephoneNoArb),
                                client(9, B::CustomNo, true),
                                client(10, B::Country, true),
                                client(11, B::Sate, true),
                                client(12, B::ExtraText2, true),
                                client(13, B::Civilstand, true),
                                comment(14, A::Comments),
                                program(15, A::MedlemISvenskaKyrkan, Conv::Number),
                                program(16, A::EgenKommunalSkatt, Conv::Number),
                                program(17, A::LfkKod),
                                program(18, A::Forsamling),
                                program(19, A::Kommun),
                                program(20, A::KommunSkatt, Conv::Rate, true),
                                program(21, A::ForsamlSkatt, Conv::Rate, true),
                                program(22, A::BegravSkatt, Conv::Rate, true),
                                program(23, A::Anstand, Conv::Number),
                                program(24, A::AnstandsDatumEnligtPlan),
                                program(25, A::AnstandsDatumIndividuellt),
                                program(26, A::LamnasViaSRU, Conv::Number),
                                program(27, A::SruLamnad, Conv::Number),
                                program(28, A::DatumSRULamnad),
                                program(29, A::Status, Conv::Integer),
                                program(30, A::DatumPaborjad),
                                program(31, A::DatumFardig),
                                program(32, A::DatumHosKlient),
                                program(33, A::DatumUnderskriven),
                                program(34, A::DatumLamnadTillSKM),
                                program(35, A::Rakenskapsar),
                                program(36, A::ForegaendeRakenskapsar),
                                program(37, A::Handlaggare),
                                program(39, A::FilNamn),
                                program(40, A::NoterasIRovanta, Conv::Number),
                                program(41, A::Deklarationsombud, Conv::Number)}};
    return layout;
}

const Layout& closingLayout() {
    static const Layout layout{
        19,
        2,
        16,
        17,
        19,
        "sendk",
        {client(1, B::Name), client(3, B::StreetAddress), client(4, B::ZipCode), client(5, B::City),
         client(6, B::TelephoneNo), client(7, B::CustomNo, true), client(8, B::Sate, true),
         comment(9, A::Comments), program(10, A::Status, Conv::Integer), program(11, A::DatumPaborjad),
         program(12, A::DatumFardig), program(13, A::DatumLamnadTillSKM), program(14, A::Rakenskapsar),
         program(15, A::ForegaendeRakenskapsar), program(16, A::Handlaggare), program(18, A::FilNamn),
         program(19, A::NoterasIRovanta, Conv::Integer)}};
    return layout;
}

// The customer number (field 1) counts for a new client only: a stored client keeps its own.
const Layout& administrationLayout() {
    static const Layout layout{12,
                               3,
                               0,
                               0,
                               0,
                               nullptr,
                               {client(2, B::Name), client(6, B::StreetAddress), client(7, B::ZipCode),
                                client(8, B::City), client(9, B::TelephoneNo), client(10, B::ExtraText10),
                                client(11, B::Country), client(12, B::Sate)}};
    return layout;
}

const Layout& layoutOf(CBaseDataSource source) {
    switch (source) {
    case CBaseDataSource::TaxReturn:
        return taxReturnLayout();
    case CBaseDataSource::Closing:
        return closingLayout();
    case CBaseDataSource::Administration:
        break;
    }
    return administrationLayout();
}

// The columns of a natural person that the closing program's list does not change.
bool keptForPersons(const Target& t) {
    return t.row == Row::Client &&
           (t.column == B::Name.index || t.column == B::StreetAddress.index || t.column == B::ZipCode.index ||
            t.column == B::City.index || t.column == B::TelephoneNo.index);
}

std::optional<double> converted(const RWCString& text, Conv conv) {
    switch (conv) {
    case Conv::Number:
        return importNumber(text);
    case Conv::Integer:
        return importInteger(text);
    case Conv::Rate:
        return importRate(text);
    case Conv::Text:
    case Conv::Comment:
        break;
    }
    return 0.0;
}

bool keeps(const Target& t, const RWCString& text) {
    return isNullField(text) || (t.emptyKeeps && text.isNull());
}

// A line that passed the reading: its fields, formatted key and whether the client is there.
struct Accepted {
    // The line's fields padded with empty ones to the layout's number, when it has fewer; else
    // nothing, and the line's own fields are read.
    std::vector<RWCString> padded;
    RWCString key;
    bool exists = false;
    const CImportLine* line = nullptr;
    // The line has another number of fields than the layout.
    bool otherShape = false;

    const std::vector<RWCString>& fields() const { return padded.empty() ? line->fields : padded; }
};

template <class Rec> void put(Rec& record, const Target& t, const RWCString& text) {
    if (t.conv == Conv::Text) {
        record.setTextAt(t.column, text);
    } else if (t.conv == Conv::Comment) {
        record.setTextAt(t.column, importComment(text));
    } else {
        record.setNumberAt(t.column, converted(text, t.conv).value_or(0));
    }
    record.setStatusAt(t.column, static_cast<std::uint32_t>(adFldOK));
}

// New rows are written in chunks of this many, as many as one statement of the inserts takes.
// Where the connection loads rows in bulk they are written together at the end instead: each
// table's rows are then one load, where chunks of the two tables in turn would end each table's
// load at every chunk and wait on the server for it.
constexpr std::size_t kRowsPerChunk = 250;

// The new rows of one table, written in chunks as the lines are done with them, so that only a
// chunk of them is held at a time: the rows from `written_` on are held, and a row is done when no
// later line of the list names its client. The rows go in the order they were made.
template <class Rec> class NewRows {
public:
    // Where the next new row goes among all the new rows of the import.
    std::size_t add() {
        held_.emplace_back();
        done_.push_back(false);
        return written_ + held_.size() - 1;
    }
    void reserve(std::size_t n) {
        held_.reserve(n);
        done_.reserve(n);
    }
    Rec& operator[](std::size_t at) { return held_[at - written_]; }
    void finish(std::size_t at) { done_[at - written_] = true; }

    // Writes the done rows at the front while they make at least a chunk (all of them with
    // `everything`), by `write` over a vector of them.
    void writeDone(std::size_t chunk, bool everything,
                   void (*write)(CMyADODataBase&, const std::vector<Rec>&), CMyADODataBase& database) {
        if (!everything && held_.size() < chunk) {
            return;
        }
        while (donePrefix_ < held_.size() && done_[donePrefix_]) {
            ++donePrefix_;
        }
        const std::size_t n = everything ? held_.size() : donePrefix_ / chunk * chunk;
        if (n == 0) {
            return;
        }
        if (n == held_.size()) {
            // The usual case: every held row is done, and the held rows' room serves the next.
            write(database, held_);
            held_.clear();
        } else {
            // A client that a later line names again holds its rows and those after them back.
            write(database, std::vector<Rec>(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(n)));
            held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(n));
        }
        done_.erase(done_.begin(), done_.begin() + static_cast<std::ptrdiff_t>(n));
        donePrefix_ -= std::min(donePrefix_, n);
        written_ += n;
    }

private:
    std::vector<Rec> held_;
    std::vector<bool> done_;
    std::size_t written_ = 0;
    // How many held rows at the front are known to be done.
    std::size_t donePrefix_ = 0;
};

// The rows of new clients, written many to a statement in chunks as they are done, and the stored
// rows the lines changed, written back whole many to a statement at the end: a number of
// statements that does not grow with the stored clients, and one a chunk of new ones.
struct WrittenRows {
    NewRows<CBasinfoRec> clients;
    NewRows<CAppDataRec> programRows;
    NewRows<CSkatteDekRec> returns;
    std::vector<CBasinfoRec> storedClients;
    std::vector<CAppDataRec> storedProgramRows;

    void writeDone(CMyADODataBase& database, std::size_t chunk, bool everything) {
        clients.writeDone(chunk, everything, clientimport::insertClients, database);
        programRows.writeDone(chunk, everything, clientimport::insertProgramRows, database);
        returns.writeDone(chunk, everything, clientimport::insertMonthlyReturns, database);
    }
    void writeRest(CMyADODataBase& database) {
        writeDone(database, 0, true);
        clientimport::rewriteClients(database, storedClients);
        clientimport::rewriteProgramRows(database, storedProgramRows);
    }
};

// One client of the list as the lines before leave it: where its rows are among the rows to write,
// those stored before the import (read up front) or those an earlier line of the list made. A line
// of a client that is there starts from these, as from the rows stored.
struct ClientRows {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t client = kNone;
    std::size_t programRow = kNone;
    // Whether the rows were stored before the import (written back) or are new (added).
    bool clientStored = false;
    bool programRowStored = false;
    // Whether the client has a December row of SKATTEDEK of the year, and the VAT kind of its
    // other rows of the year.
    bool december = false;
    std::optional<double> vatKind;
    // The new December row the lines made.
    std::size_t decemberRow = kNone;
};

// The December row of SKATTEDEK of a client the administration program's file wrote: a stored one
// stays as it is; a new one takes the VAT kind of the client's other rows of the year, monthly
// when it has none.
void writeDecemberRow(const RWCString& key, ClientRows& rows, WrittenRows& written) {
    if (rows.december) {
        return;
    }
    rows.decemberRow = written.returns.add();
    CSkatteDekRec& row = written.returns[rows.decemberRow];
    clientimport::setText(row, CSkatteDekRec::PersonalNo, key);
    clientimport::setText(row, CSkatteDekRec::Month, "Dec");
    clientimport::setText(row, CSkatteDekRec::Year, kProgramYear);
    clientimport::setNumber(row, CSkatteDekRec::MomsMonth, rows.vatKind.value_or(1));
    rows.december = true;
}

// The row of `at` among the stored or the new rows; a new, cleared one at the end of them when there
// is none.
template <class Rec>
Rec& rowAt(std::size_t& at, bool stored, std::vector<Rec>& storedRows, NewRows<Rec>& newRows) {
    if (at == ClientRows::kNone) {
        at = newRows.add();
        return newRows[at];
    }
    return stored ? storedRows[at] : newRows[at];
}

// The new rows of a client whose last line of the list has been applied: they may be written.
void finishClient(const ClientRows& rows, WrittenRows& written) {
    if (rows.client != ClientRows::kNone && !rows.clientStored) {
        written.clients.finish(rows.client);
    }
    if (rows.programRow != ClientRows::kNone && !rows.programRowStored) {
        written.programRows.finish(rows.programRow);
    }
    if (rows.decemberRow != ClientRows::kNone) {
        written.returns.finish(rows.decemberRow);
    }
}

// The rows of a client as one line leaves them, from the rows the lines before left.
void writeLine(const Layout& layout, CBaseDataSource source, const Accepted& line, ClientRows& rows,
               WrittenRows& written) {
    const bool storedClient = rows.client != ClientRows::kNone;
    const bool storedRow = rows.programRow != ClientRows::kNone;
    CBasinfoRec& bas = rowAt(rows.client, rows.clientStored, written.storedClients, written.clients);
    clientimport::setText(bas, B::PersonalNo, line.key);
    const bool person = isPersonalNo(line.key) != 0;
    if (source == CBaseDataSource::Administration && !storedClient) {
        if (const RWCString& id = line.fields()[0]; !isNullField(id)) {
            clientimport::setText(bas, B::CustomNo, id);
        }
    }
    const bool keptAddress = source == CBaseDataSource::Closing && storedClient && person;
    CAppDataRec* app = layout.program ? &rowAt(rows.programRow, rows.programRowStored,
                                               written.storedProgramRows, written.programRows)
                                      : nullptr;
    for (const Target& t : layout.targets) {
        const RWCString& text = line.fields()[static_cast<std::size_t>(t.field - 1)];
        if (keeps(t, text) || (keptAddress && keptForPersons(t))) {
            continue;
        }
        if (t.row == Row::Client) {
            put(bas, t, text);
        } else {
            put(*app, t, text);
        }
    }
    if (!app) {
        writeDecemberRow(line.key, rows, written);
        return;
    }
    clientimport::setText(*app, A::PersonalNo, line.key);
    clientimport::setText(*app, A::ProgramName, layout.program);
    if (source == CBaseDataSource::TaxReturn && !storedRow) {
        clientimport::setText(*app, A::MainForm, mainTaxFormOf(line.key));
    }
    // Only natural persons are given a deferral of their tax return by plan.
    if (!person && (source == CBaseDataSource::Closing || app->number(A::Anstand) == 1)) {
        clientimport::setNumber(*app, A::Anstand, 0);
    }
}

// Writes the accepted lines: the stored rows of the clients they name are read up front, each line
// is applied in turn to its client's rows (a client named twice takes both lines, the second over
// the first); new rows are added in chunks once their clients' last lines are applied (all at the
// end where the connection loads in bulk), and the stored ones written back at the end.
void writeLines(CMyADODataBase& database, const Layout& layout, CBaseDataSource source,
                const std::vector<Accepted>& accepted, const std::function<void(const Accepted&)>& progress) {
    // The stored rows are read and written back whole under the tables' lock, so that another
    // workstation's change of a column the lines leave alone is either read here or made after.
    clientimport::lockForRewrite(database, {"BASINFO", layout.program ? "APPDATA" : "SKATTEDEK"});
    std::set<RWCString> named;
    for (const Accepted& line : accepted) {
        if (line.exists) {
            named.insert(line.key);
        }
    }
    const std::map<RWCString, clientimport::CYearReturns> storedReturns =
        layout.program ? std::map<RWCString, clientimport::CYearReturns>()
                       : clientimport::yearReturns(database, named, kProgramYear);
    WrittenRows written;
    written.storedClients = clientimport::readClients(database, named);
    if (layout.program) {
        written.storedProgramRows = clientimport::readProgramRows(database, named, layout.program);
    }
    // Where each stored row is among those read, by its key (a view of the key in `named`).
    const auto positions = [&named]<class Rec>(const std::vector<Rec>& records) {
        std::unordered_map<std::string_view, std::size_t> at;
        at.reserve(records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            at.emplace(named.find(records[i].textAt(Rec::PersonalNo.index))->view(), i);
        }
        return at;
    };
    const std::unordered_map<std::string_view, std::size_t> storedClientAt = positions(written.storedClients);
    const std::unordered_map<std::string_view, std::size_t> storedRowAt =
        positions(written.storedProgramRows);
    const bool bulk = COwnConnection(database).connection()->LoadsInBulk();
    const std::size_t chunk = bulk ? accepted.size() + 1 : kRowsPerChunk;
    // A chunk and the few rows that the last line before it added to the other tables.
    const std::size_t room = std::min(accepted.size(), chunk + 1);
    written.clients.reserve(room);
    written.programRows.reserve(layout.program ? room : 0);
    written.returns.reserve(layout.program ? 0 : room);
    // The last line of each client that more than one line names (a later line of a client is one
    // that exists); every other line is its client's last.
    std::unordered_map<std::string_view, std::size_t> lastLine;
    for (std::size_t i = 0; i < accepted.size(); ++i) {
        if (accepted[i].exists) {
            lastLine[accepted[i].key.view()] = i;
        }
    }
    // The rows of the clients that are there or that more than one line names, by key; a client
    // of one line that is new has neither stored rows nor earlier lines, and its rows are the
    // line's own.
    std::unordered_map<std::string_view, ClientRows> clients;
    clients.reserve(named.size());
    for (const Accepted& line : accepted) {
        if (progress) {
            progress(line);
        }
        const auto last = lastLine.find(line.key.view());
        ClientRows single;
        bool first = true;
        ClientRows* at = &single;
        if (line.exists || last != lastLine.end()) {
            auto [entry, added] = clients.try_emplace(line.key.view());
            at = &entry->second;
            first = added;
        }
        ClientRows& rows = *at;
        if (first) {
            if (auto client = storedClientAt.find(line.key.view()); client != storedClientAt.end()) {
                rows.client = client->second;
                rows.clientStored = true;
            }
            if (auto row = storedRowAt.find(line.key.view()); row != storedRowAt.end()) {
                rows.programRow = row->second;
                rows.programRowStored = true;
            }
            if (auto year = storedReturns.find(line.key); year != storedReturns.end()) {
                rows.december = year->second.months.contains("Dec");
                rows.vatKind = year->second.vatKind;
            }
        }
        writeLine(layout, source, line, rows, written);
        if (last == lastLine.end() || &accepted[last->second] == &line) {
            finishClient(rows, written);
            written.writeDone(database, chunk, false);
        }
    }
    written.writeRest(database);
}

RWCString malformedField(const Layout& layout, const std::vector<RWCString>& fields) {
    for (const Target& t : layout.targets) {
        const RWCString& text = fields[static_cast<std::size_t>(t.field - 1)];
        if (t.conv != Conv::Text && t.conv != Conv::Comment && !keeps(t, text) && !converted(text, t.conv)) {
            return "fält "_cp + intToString(t.field) + " är inget tal: "_cp + text;
        }
    }
    return RWCString();
}

bool passesFilters(const Layout& layout, const std::vector<RWCString>& fields,
                   const CBaseDataChoices& choices) {
    if (layout.staff != 0 && !choices.staff.isNull() && choices.staff != RWCString(kAllStaff) &&
        clientimport::staffKey(fields[static_cast<std::size_t>(layout.staff - 1)]) !=
            clientimport::staffKey(choices.staff)) {
        return false;
    }
    if (layout.noted == 0 || choices.noted == CBaseDataChoices::Noted::All) {
        return true;
    }
    const bool noted = fields[static_cast<std::size_t>(layout.noted - 1)] == "1";
    return noted == (choices.noted == CBaseDataChoices::Noted::Noted);
}

RWCString fieldCountReason(std::size_t given, const Layout& layout) {
    return "raden har "_cp + intToString(static_cast<int>(given)) + " fält, filens rader har "_cp +
           intToString(layout.fields);
}

bool scrambledFile(CBaseDataSource source) {
    return source != CBaseDataSource::Administration;
}

// The values of a stored line that were changed on the way: those the reading changed, and the
// texts that the line writes into a column too narrow for them, which keeps only their first part.
std::vector<CImportChange> changesOf(const Layout& layout, CBaseDataSource source, const Accepted& line) {
    std::vector<CImportChange> changes = line.line->changes;
    const auto cut = [&](int field, const ColumnDef& column, const RWCString& text) {
        if (column.cutsText(text.view())) {
            addCutValue(changes, line.line->number, field, text, column.declaredWidth());
        }
    };
    if (source == CBaseDataSource::Administration && !line.exists && !isNullField(line.fields()[0])) {
        cut(1, CBasinfoRec::columns().columns[B::CustomNo.index], line.fields()[0]);
    }
    // A natural person that the closing program's list names keeps his own address (writeLine).
    const bool keptAddress = source == CBaseDataSource::Closing && line.exists && isPersonalNo(line.key) != 0;
    for (const Target& t : layout.targets) {
        const RWCString& text = line.fields()[static_cast<std::size_t>(t.field - 1)];
        if ((t.conv != Conv::Text && t.conv != Conv::Comment) || keeps(t, text) ||
            (keptAddress && keptForPersons(t))) {
            continue;
        }
        const ColumnDef& column = t.row == Row::Client ? CBasinfoRec::columns().columns[t.column]
                                                       : CAppDataRec::columns().columns[t.column];
        cut(t.field, column, t.conv == Conv::Comment ? importComment(text) : text);
    }
    return changes;
}

// What each step of the import costs a row, in the time of one line read and checked (the steps'
// times at 300,000 lines, new clients and the same list over them, on both engines): the bar gives
// each step its share of the whole work's time, so that the time left is the whole work's rest.
// The rows written are counted a row of each table: added, or written back over a stored one. On
// the server the new rows are made as the lines are applied and loaded at the end; elsewhere they
// are written as they are made. The splitting of the file counts a line, the statistics after the
// commit a row written (most of the commit's time on the server).
struct CStepCosts {
    double split = 3.5;
    double line = 1;
    double key = 0.7;
    double storedRead = 12;
    double apply = 1.5;
    double newRowMade = 0;
    double newRowLoaded = 0;
    double rewrite = 0;
    double commit = 0;
    double statistics = 0;
};
constexpr CStepCosts kServerCosts{
    .newRowMade = 1.8, .newRowLoaded = 6, .rewrite = 18, .commit = 0.05, .statistics = 2.4};
constexpr CStepCosts kFileCosts{
    .newRowMade = 2.3, .newRowLoaded = 0, .rewrite = 10, .commit = 0.5, .statistics = 0.3};

// What a line costs after its splitting, as long as it is taken for a new client (until the lines
// are read).
double newLineCost(const CStepCosts& cost) {
    return cost.key + cost.line + cost.apply +
           2 * (cost.newRowMade + cost.newRowLoaded + cost.commit + cost.statistics);
}

// A step reports every so many of its rows: often enough to move the bar and take Avbryt many
// times a second on the slowest engine, and to keep the reports' own cost small.
constexpr std::size_t kReportsPerStep = 500;

// The progress of the import through its steps: each begins where the one before ended and takes
// the share of the rest of the bar that its rows' cost has of the rest of the work's, as far as it
// is known when the step begins (so that the bar never goes back).
class CImportProgress {
public:
    explicit CImportProgress(const CBaseDataQuestions& questions) : questions_(questions) {}

    void begin(const RWCString& text, double rows, double rowCost, double restCost) {
        from_ = percent();
        const double mine = std::max(rows, 0.0) * rowCost;
        span_ = mine + restCost > 0 ? (100.0 - from_) * mine / (mine + restCost) : 0.0;
        text_ = text;
        rows_ = std::max(rows, 1.0);
        done_ = 0;
        waiting_ = 0;
        every_ = std::max<std::size_t>(1, static_cast<std::size_t>(rows / kReportsPerStep));
        report(text_);
    }
    // `rows` more rows of the step; a report every so many, with its own text when it has one.
    void step(std::size_t rows, const RWCString& text = RWCString()) {
        done_ += static_cast<double>(rows);
        waiting_ += rows;
        if (waiting_ >= every_) {
            waiting_ = 0;
            report(text.isNull() ? text_ : text);
        }
    }
    double percent() const { return from_ + span_ * std::min(1.0, done_ / rows_); }
    // The step is done, without a report: the next begins where it ends.
    void end() { done_ = rows_; }

private:
    void report(const RWCString& text) const {
        if (questions_.progress) {
            questions_.progress(text, static_cast<float>(percent()));
        }
    }

    const CBaseDataQuestions& questions_;
    RWCString text_;
    double from_ = 0;
    double span_ = 0;
    double rows_ = 1;
    double done_ = 0;
    std::size_t waiting_ = 0;
    std::size_t every_ = 1;
};

bool loadsInBulk(CMyADODataBase& database) {
    return COwnConnection(database).connection()->LoadsInBulk();
}

// The splitting of the file into lines, the import's first step: its reports as the lines go by.
CImportSplitProgress splitProgress(CMyADODataBase& database, CImportProgress& progress) {
    return [&database, &progress, begun = false, last = std::size_t(0)](std::size_t done,
                                                                        std::size_t lines) mutable {
        if (!begun) {
            begun = true;
            const CStepCosts& cost = loadsInBulk(database) ? kServerCosts : kFileCosts;
            const double all = static_cast<double>(lines);
            progress.begin("Läser importfilen"_cp, all, cost.split, all * newLineCost(cost));
        }
        progress.step(done - last);
        last = done;
    };
}

CBaseDataOutcome importLines(CMyADODataBase& database, const CImportText& text, CBaseDataSource source,
                             const CBaseDataChoices& choices, const CBaseDataQuestions& questions,
                             CImportProgress& progress) {
    CBaseDataOutcome outcome;
    outcome.read = text.read;
    outcome.error = text.error;
    outcome.encoding = text.encoding;
    outcome.lines = static_cast<int>(text.lines.size());
    if (!text.read) {
        return outcome;
    }
    const Layout& layout = layoutOf(source);
    std::vector<Accepted> accepted;
    accepted.reserve(text.lines.size());
    std::vector<std::pair<RWCString, RWCString>> staffToAdd;
    const double lines = static_cast<double>(text.lines.size());
    // The rows the database reads and writes for the import move the step under way along.
    bool countRows = true;
    const rowprogress::CScope rowsDone([&](rowprogress::Kind, std::size_t rows) {
        if (countRows) {
            progress.step(rows);
        }
    });
    std::size_t storedClients = 0;
    const bool bulk = loadsInBulk(database);
    const CStepCosts& cost = bulk ? kServerCosts : kFileCosts;
    const bool prepared = database.runOperation("importBasuppgifter", false, [&] {
        // The register is about as large as the list, as far as can be told before it is read.
        progress.begin("Läser klientregistret"_cp, lines, cost.key, lines * (newLineCost(cost) - cost.key));
        const std::set<RWCString> stored = clientimport::clientKeys(database);
        storedClients = stored.size();
        progress.begin("Läser rad 1"_cp, lines, cost.line,
                       lines * (newLineCost(cost) - cost.key - cost.line));
        // The stored keys and those of the lines accepted, looked up once a line.
        std::unordered_set<RWCString> keys(stored.begin(), stored.end());
        keys.reserve(stored.size() + text.lines.size());
        std::set<RWCString> staff =
            layout.staff != 0 ? clientimport::staffInitials(database) : std::set<RWCString>();
        for (const CImportLine& line : text.lines) {
            progress.step(1, "Läser rad "_cp + intToString(line.number));
            using Kind = CBaseDataRefusal::Kind;
            auto refuse = [&](Kind kind, const RWCString& reason) {
                outcome.refused.push_back({line.number, reason, kind});
            };
            if (line.tooLong) {
                refuse(Kind::TooLong, tooLongLineReason());
                continue;
            }
            if (line.undefinedByte) {
                refuse(Kind::NotText, undefinedByteReason(line.text.view()));
                continue;
            }
            const std::size_t given = line.fields.size();
            const bool otherShape = given != static_cast<std::size_t>(layout.fields);
            // A line of another shape that fails a test of its fields is refused once, for its
            // shape: the field the test read is not the one the layout means.
            auto refuseShaped = [&](Kind kind, const RWCString& reason) {
                if (otherShape) {
                    refuse(Kind::FieldCount, fieldCountReason(given, layout));
                } else {
                    refuse(kind, reason);
                }
            };
            // The line's own fields, or a copy padded to the layout's number when it has fewer.
            std::vector<RWCString> padded;
            if (given < static_cast<std::size_t>(layout.fields)) {
                padded = line.fields;
                padded.resize(static_cast<std::size_t>(layout.fields));
            }
            const std::vector<RWCString>& fields = padded.empty() ? line.fields : padded;
            if (!passesFilters(layout, fields, choices)) {
                if (otherShape) {
                    refuse(Kind::FieldCount, fieldCountReason(given, layout));
                } else {
                    ++outcome.notChosen;
                }
                continue;
            }
            const RWCString& number = fields[static_cast<std::size_t>(layout.key - 1)];
            if (isNullField(number) || isBlank(number)) {
                refuseShaped(Kind::Number, "person- eller organisationsnummer saknas"_cp);
                continue;
            }
            if (!isValidPersonalNo(number)) {
                refuseShaped(Kind::Number,
                             "ogiltigt person- eller organisationsnummer \""_cp + number + "\"");
                continue;
            }
            if (const RWCString bad = malformedField(layout, fields); !bad.isNull()) {
                refuseShaped(Kind::NotANumber, bad);
                continue;
            }
            Accepted a{{}, formatPersonalNo(number), false, &line, otherShape};
            a.exists = keys.contains(a.key);
            if (a.exists && choices.overwrite == 2) {
                ++outcome.declined;
                continue;
            }
            if (a.exists && choices.overwrite == 1) {
                const RWCString name = source == CBaseDataSource::Administration ? fields[1] : fields[0];
                const int answer = questions.overwrite ? questions.overwrite(a.key, name) : IDYES;
                if (answer == IDCANCEL) {
                    ++outcome.declined;
                    outcome.cancelled = true;
                    break;
                }
                if (answer != IDYES) {
                    ++outcome.declined;
                    continue;
                }
            }
            if (layout.staff != 0) {
                const RWCString& initials = fields[static_cast<std::size_t>(layout.staff - 1)];
                if (!isNullField(initials) && !isBlank(initials) &&
                    staff.insert(clientimport::staffKey(initials)).second) {
                    staffToAdd.emplace_back(initials, fields[static_cast<std::size_t>(layout.staffName - 1)]);
                    if (source == CBaseDataSource::TaxReturn && questions.staffMissing) {
                        questions.staffMissing(initials);
                    }
                }
            }
            keys.insert(a.key);
            a.padded = std::move(padded);
            accepted.push_back(std::move(a));
        }
        return true;
    });
    if (!prepared) {
        outcome.refused.clear();
        outcome.notChosen = 0;
        outcome.otherFieldCount = 0;
        return outcome;
    }
    // The rows the writing reads and writes: the stored rows of the clients there (all of the
    // tables' once they are many), the lines, and the rows added or written back, a row of each
    // table a client; on the server every row goes at the end, elsewhere the new ones as they are
    // made.
    const double existing = static_cast<double>(
        std::count_if(accepted.begin(), accepted.end(), [](const Accepted& a) { return a.exists; }));
    const double storedRows =
        existing == 0 ? 0.0 : 2.0 * (existing > 500 ? static_cast<double>(storedClients) : existing);
    const double applied = static_cast<double>(accepted.size());
    const double newRows = 2.0 * (applied - existing);
    const double lastRows = (bulk ? newRows : 0.0) + 2.0 * existing;
    const double lastCost = newRows * cost.newRowLoaded + 2.0 * existing * cost.rewrite;
    const double commitCost = 2.0 * applied * (cost.commit + cost.statistics);
    const double applyCost = applied * cost.apply + newRows * cost.newRowMade;
    outcome.stored = database.runOperation("importBasuppgifter", false, [&] {
        CDatabaseTransaction transaction(database);
        for (const auto& [initials, name] : staffToAdd) {
            clientimport::addStaff(database, initials, isNullField(name) ? RWCString() : name);
        }
        progress.begin("Läser de lagrade klienterna"_cp, storedRows, cost.storedRead,
                       applyCost + lastCost + commitCost);
        bool applying = false;
        writeLines(database, layout, source, accepted, [&](const Accepted& line) {
            if (!applying) {
                applying = true;
                // The lines count the step; the new rows written meanwhile go with them.
                countRows = false;
                progress.begin("Sparar klient "_cp + line.key, applied,
                               applied > 0 ? applyCost / applied : 0.0, lastCost + commitCost);
            }
            progress.step(1, "Sparar klient "_cp + line.key);
            if (&line == &accepted.back()) {
                countRows = true;
                progress.begin("Skriver klienterna i databasen"_cp, lastRows,
                               lastRows > 0 ? lastCost / lastRows : 0.0, commitCost);
            }
        });
        countRows = false;
        progress.begin("Sparar importen"_cp, 1, 2.0 * applied * cost.commit, 2.0 * applied * cost.statistics);
        transaction.commit();
        return true;
    });
    if (outcome.stored) {
        // The statistics of the tables the import wrote rows into, for the lists that follow; the
        // others are as they were.
        std::vector<std::string_view> written;
        if (!accepted.empty()) {
            written.push_back("BASINFO");
            written.push_back(layout.program ? "APPDATA" : "SKATTEDEK");
        }
        if (!staffToAdd.empty()) {
            written.push_back("HANDLAGGARE");
        }
        // The commit is one statement, which cannot report; the statistics after it are a step of
        // their own, a report a table. What the commit stored stays whatever is chosen now: Avbryt
        // comes too late to undo it and is not taken (the summary says what was imported).
        const auto report = [](const std::function<void()>& made) {
            try {
                made();
            } catch (...) {
            }
        };
        progress.end();
        report([&] {
            progress.begin("Uppdaterar databasens statistik"_cp, static_cast<double>(written.size()), 1, 0);
        });
        for (std::size_t t = 0; t < written.size(); ++t) {
            if (t > 0) {
                report([&] { progress.step(1); });
            }
            analyzeTables(database, {written[t]});
        }
        for (const Accepted& line : accepted) {
            ++(line.exists ? outcome.updated : outcome.imported);
            outcome.otherFieldCount += line.otherShape ? 1 : 0;
        }
        for (const auto& staffMember : staffToAdd) {
            outcome.addedStaff.push_back(staffMember.first);
        }
        for (const Accepted& line : accepted) {
            const std::vector<CImportChange> changes = changesOf(layout, source, line);
            outcome.changedValues += static_cast<int>(changes.size());
            for (const CImportChange& change : changes) {
                if (outcome.changes.size() < kShownImportChanges) {
                    outcome.changes.push_back(change);
                }
            }
        }
    }
    return outcome;
}

} // namespace

RWCString baseDataFileName(CBaseDataSource source, bool customers) {
    switch (source) {
    case CBaseDataSource::TaxReturn:
        return "exportList.dek3e";
    case CBaseDataSource::Closing:
        return "exportList.bok3e";
    case CBaseDataSource::Administration:
        break;
    }
    return customers ? "Kelmo Kunder.kva" : "Kelmo Klienter.kva";
}

RWCString siblingExportListFolder(CBaseDataSource source, const RWCString& year, bool previousYear) {
    RWCString key;
    if (source == CBaseDataSource::TaxReturn) {
        key = RWCString("Software\\Kelmo\\Kelmo Skatt\\") +
              (previousYear ? "Kelmo Skatt tax " : "Kelmo Skatt zere ") + year + "\\mappar\\data";
    } else if (source == CBaseDataSource::Closing) {
        key = "Software\\Kelmo\\Kelmo Bokslut\\Kelmo Bokslut zere " + year + "\\mappar\\data";
    } else {
        return RWCString();
    }
    const RWCString data = CRegistry::stripTrailingBackslash(CRegistry().readValueString(key, "data"));
    return isBlank(data) ? RWCString() : normalizePath(joinFolderAndName(data, "Basuppgifter", RWCString()));
}

CBaseDataOutcome importBaseData(CMyADODataBase& database, const RWCString& path, CBaseDataSource source,
                                const CBaseDataChoices& choices, const CBaseDataQuestions& questions) {
    CImportProgress progress(questions);
    const CImportText text = readImportFile(path, scrambledFile(source), splitProgress(database, progress));
    return importLines(database, text, source, choices, questions, progress);
}

CBaseDataOutcome importBaseDataText(CMyADODataBase& database, std::string_view bytes, CBaseDataSource source,
                                    const CBaseDataChoices& choices, const CBaseDataQuestions& questions) {
    CImportProgress progress(questions);
    const CImportText text = importTextLines(bytes, scrambledFile(source), splitProgress(database, progress));
    return importLines(database, text, source, choices, questions, progress);
}

RWCString baseDataSummaryText(const CBaseDataOutcome& outcome, CBaseDataSource source) {
    const bool administration = source == CBaseDataSource::Administration;
    const RWCString clients = administration ? "företag/kunder"_cp : "klienter";
    if (!outcome.read) {
        return "Importfilen kunde inte läsas: "_cp + outcome.error;
    }
    if (!outcome.stored) {
        return "Importen avbröts. Inga "_cp + clients + " importerades.";
    }
    if (outcome.lines == 0) {
        return "Importfilen innehåller inga rader. Inga "_cp + clients + " importerades.";
    }
    using Kind = CBaseDataRefusal::Kind;
    auto refusals = [&](Kind kind) {
        return static_cast<int>(std::count_if(outcome.refused.begin(), outcome.refused.end(),
                                              [kind](const CBaseDataRefusal& r) { return r.kind == kind; }));
    };
    RWCString text;
    if (outcome.cancelled) {
        text = "Importen avbröts. "_cp + countText(outcome.imported) + " " + clients + " importerades.";
        if (outcome.updated > 0) {
            text += "\n"_cp + countText(outcome.updated) + " " + clients + " uppdaterades."_cp;
        }
    } else {
        text = "Antal importerade "_cp + clients + ": " + countText(outcome.imported) +
               "\nAntal uppdaterade "_cp + clients + ": " + countText(outcome.updated) +
               "\nAntal ej korrekta org.nr: "_cp + countText(refusals(Kind::Number));
    }
    auto count = [&text](const RWCString& what, int n) {
        if (n > 0) {
            text += "\n" + what + ": " + countText(n);
        }
    };
    count("Antal rader som är för långa"_cp, refusals(Kind::TooLong));
    count("Antal rader med tecken som inte är text"_cp, refusals(Kind::NotText));
    count("Antal rader med fält som ska vara tal men inte är det"_cp, refusals(Kind::NotANumber));
    if (!outcome.cancelled) {
        count("Antal befintliga "_cp + clients + " som inte skrevs över"_cp, outcome.declined);
    }
    count(administration ? RWCString("Antal rader som inte valdes")
                         : RWCString("Antal rader som inte hör till vald handläggare eller notering"_cp),
          outcome.notChosen);
    const RWCString fields = intToString(layoutOf(source).fields);
    count("Antal rader som inte har filens "_cp + fields + " fält"_cp, refusals(Kind::FieldCount));
    count("Antal importerade rader som inte har filens "_cp + fields + " fält"_cp, outcome.otherFieldCount);
    constexpr std::size_t kShownRefusals = 5;
    for (std::size_t i = 0; i < outcome.refused.size() && i < kShownRefusals; ++i) {
        text += "\nRad "_cp + intToString(outcome.refused[i].line) + ": " + outcome.refused[i].reason;
    }
    if (outcome.refused.size() > kShownRefusals) {
        text += "\n... och "_cp + countText(static_cast<int>(outcome.refused.size() - kShownRefusals)) +
                " rader till"_cp;
    }
    count("Antal värden som ändrades vid inläsningen"_cp, outcome.changedValues);
    for (const CImportChange& change : outcome.changes) {
        text += "\n" + importChangeText(change);
    }
    if (outcome.changedValues > static_cast<int>(outcome.changes.size())) {
        text += "\n... och "_cp +
                countText(outcome.changedValues - static_cast<int>(outcome.changes.size())) +
                " värden till"_cp;
    }
    text += "\nImportfilen lästes som "_cp + importEncodingName(outcome.encoding) + ".";
    return text;
}
