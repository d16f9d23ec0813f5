// A Jet database read into SQLite through mdbtools: every table of the public samples (a JET3 and
// a JET4 file, a table name and texts outside ASCII, dates), each row and value equal to what
// mdb-export prints of it; and mdb-export's CSV read as it writes it. Stand-in tools show what a
// damaged file makes the real ones do (run for ever, print without end, crash), that each is
// stopped within its limit with the damaged-file message, that Cancel stops a tool at once, that
// a tool is judged by its own end and what it leaves in its process group ends with it, that a
// text a sound file cannot give (cut in a field, a row of other fields than columns, no number in
// a number column) is refused with its table and row, and that values the copy changes are
// counted and named, as the import of the copy names those it changes, on either engine.

#include "db/JetSource.h"

#include "DbTestSupport.h"
#include "db/DatabaseImport.h"
#include "db/tests/JetStandIns.h"
#include "platform/ado/Ado.h"
#include "platform/ado/SqlText.h"
#include "platform/com/ComInit.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using jetsource::CCsvField;

std::string samples() {
    // getenv gives null for a variable that is not set, and a std::string must not be built from
    // null.
    const char* folder = std::getenv("KELMO_JET_SAMPLES");
    return folder ? folder : "";
}

TEST(JetCsv, QuotesSeparatorsLineBreaksAndNullsAreReadAsMdbExportWritesThem) {
    // The header is a row like the others, hence three rows. In row 1 the second field opens with
    // a quote, and its doubled quotes stand for single ones, so the comma inside belongs to the
    // text. Nothing after the last comma is null, while the "" that ends row 2 is an empty text
    // and not null.
    const auto rows = jetsource::parseCsv("A,B,C\n1,\"x,\"\"y\"\"\",\n2,\"rad\nett\",\"\"\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][1].text, "x,\"y\"");
    EXPECT_TRUE(rows[1][2].null);
    EXPECT_EQ(rows[2][1].text, "rad\nett");
    EXPECT_FALSE(rows[2][2].null);
    // Neither path is created here, so the name has to decide, and the extension counts in
    // capitals too.
    EXPECT_TRUE(jetsource::isJetFile("/a/RV2013.MDB"));
    EXPECT_FALSE(jetsource::isJetFile("/a/rv2013.sqlite"));
}

TEST(JetCsv, ATextReadPieceByPieceGivesTheRowsOfTheWholeText) {
    // Four rows picked for their quotes. A quote inside a quoted field may close it or be the
    // first of a doubled pair, and only the next character tells. Fed one character at a time, the
    // reader has to carry that doubt from one call to the next.
    const std::string text = "A,B\n\"x\"\"\",\n\"\",\"r\"\"\"\"d\"\n3,\"\"\"\"";
    const auto whole = jetsource::parseCsv(text);
    std::vector<std::vector<CCsvField>> pieces;
    jetsource::CCsvReader reader([&](std::vector<CCsvField>& row) { pieces.push_back(row); });
    for (const char c : text) {
        reader.feed(std::string_view(&c, 1));
    }
    // The last row, 3,"""", has no line break after it, so it is complete first when the reader is
    // told that the text has ended.
    reader.finish();
    // Both sizes are asserted, not merely expected, because the lines below index into the two
    // lists.
    ASSERT_EQ(pieces.size(), whole.size());
    ASSERT_EQ(whole.size(), 4u);
    EXPECT_EQ(whole[1][0].text, "x\"");
    EXPECT_EQ(whole[2][1].text, "r\"\"d");
    EXPECT_EQ(whole[3][1].text, "\"");
    for (std::size_t r = 0; r < whole.size(); ++r) {
        ASSERT_EQ(pieces[r].size(), whole[r].size()) << r;
        for (std::size_t i = 0; i < whole[r].size(); ++i) {
            EXPECT_EQ(pieces[r][i].text, whole[r][i].text) << r << "," << i;
            EXPECT_EQ(pieces[r][i].null, whole[r][i].null) << r << "," << i;
        }
    }
}

// Runs copyToSqlite against the shell scripts of CJetStandIns. A test replaces the one script it
// is about and leaves the others at their defaults, so the outcome can be traced to that tool.
class JetTools : public testing::Test {
protected:
    void SetUp() override {
        // storedNames creates ADO objects, which needs COM started on this thread; TearDown gives
        // the matching call.
        CoInitialize(nullptr);
        options.run.folder = tools.folder();
        options.run.limits.silence = std::chrono::milliseconds(500);
        // 1 << 20 is 1,048,576 bytes, the "1 MB" of the messages below. It must stay above the
        // 196,605 bytes that the longest Memo field takes, or that test would fail on the limit.
        options.run.limits.output = std::size_t(1) << 20;
    }
    void TearDown() override { CoUninitialize(); }

    void tool(const std::string& name, const std::string& body) { tools.tool(name, body); }
    jetsource::CCopyResult copy() { return jetsource::copyToSqlite(jet, copyFile, options); }
    // Reads the copy back through ADO, in the order of Nr, so that the expected lists can be
    // written in row order. The texts come out in cp1252 and are turned into UTF-8, which is how
    // the tests write letters such as \xc3\x85.
    std::vector<std::string> storedNames() {
        std::vector<std::string> names;
        const std::string connection = "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + copyFile;
        _ConnectionPtr c;
        c.CreateInstance("ADODB.Connection");
        c->PutMode(adModeRead);
        c->Open(connection.c_str());
        _RecordsetPtr rs = c->Execute("SELECT Namn FROM KLIENTER ORDER BY Nr");
        for (; !rs->GetEOF(); rs->MoveNext()) {
            names.push_back(
                cp1252ToUtf8(RWCString(static_cast<_bstr_t>(rs->GetFields()->GetItem(0L)->GetValue()))));
        }
        rs->Close();
        c->Close();
        // Closing the connection may leave its session in the pool with the copy still open. The
        // pool is asked with the very string that opened it.
        _Connection::ClosePooledSessions(connection.c_str());
        return names;
    }

    // Must be declared before jet and copyFile: members are initialised in the order of
    // declaration, and both take their paths from it.
    CJetStandIns tools;
    const std::string jet = tools.jet();
    const std::string copyFile = tools.folder() + "/kopia.sqlite";
    jetsource::CCopyOptions options;
};

// The baseline of the fixture: with no script replaced the copy succeeds and no value is changed,
// so a failure in a test below comes from the script that test put in.
TEST_F(JetTools, TheStandInsAreCopiedAsTheRealToolsWouldBe) {
    const jetsource::CCopyResult copied = copy();
    ASSERT_EQ(copied.outcome, jetsource::CCopyResult::Copied) << copied.message;
    EXPECT_EQ(storedNames(), std::vector<std::string>{"Anna"});
    EXPECT_EQ(copied.changedCount, 0);
}

struct CDamagedCase {
    // Becomes the last part of the test's name, where gtest takes letters, digits and underscores
    // and wants no name twice.
    const char* name;
    const char* tool;
    const char* body;
    // What the message says of the tool.
    const char* says;
};

class JetToolsDamaged : public JetTools, public testing::WithParamInterface<CDamagedCase> {};

TEST_P(JetToolsDamaged, AToolThatADamagedFileDerailsIsStoppedWithTheDamagedFileMessage) {
    tool(GetParam().tool, GetParam().body);
    const jetsource::CCopyResult copied = copy();
    EXPECT_EQ(copied.outcome, jetsource::CCopyResult::Failed);
    // The start of the message, up to the reason. For TablesCrash it ends "(programmet mdb-tables
    // avbröts". What follows the reason is left open, which is why the check asks for index 0 and
    // not for equality.
    const RWCString expected = "Databasen " + RWCString(jet) +
                               " kan inte läsas: filen är skadad (programmet "_cp + GetParam().tool + " " +
                               utf8ToCp1252(GetParam().says);
    EXPECT_EQ(copied.message.index(expected), 0u) << copied.message;
    // A tool can fail after rows have been read, so the copy must be gone as well as reported as
    // failed.
    EXPECT_FALSE(std::filesystem::exists(copyFile));
}

// With exec the sleeper or printer takes the place of the shell, so it is the very process the
// runner started. The two that use yes are never silent, so the output limit has to stop them; the
// two that sleep print little or nothing, so the silence limit has to. The export cases give the
// header first and go wrong after it.
INSTANTIATE_TEST_SUITE_P(
    StandIns, JetToolsDamaged,
    testing::Values(
        CDamagedCase{"TablesNeverEnd", "mdb-tables", "exec sleep 1000", "svarade inte"},
        CDamagedCase{"TablesPrintWithoutEnd", "mdb-tables", "exec yes KLIENTER", "skrev mer än 1 MB"},
        CDamagedCase{"TablesCrash", "mdb-tables", "kill -SEGV $$", "avbröts"},
        CDamagedCase{"ExportNeverEnds", "mdb-export", "echo Namn,Nr; exec sleep 1000", "svarade inte"},
        CDamagedCase{"ExportPrintsWithoutEnd", "mdb-export", "echo Namn,Nr; exec yes '\"Anna\",1'",
                     "skrev mer än 1 MB"}),
    [](const testing::TestParamInfo<CDamagedCase>& c) { return std::string(c.param.name); });

// Texts that mdb-export never prints for a sound file: the copy is refused as damaged, the table
// and the row named, and nothing is left.
struct CDamagedTextCase {
    const char* name;
    // The schema's columns after Namn (Text); mdb-export's output.
    const char* numberColumn;
    // A shell command that prints the output, not the output itself.
    const char* output;
    // What the message says after "filen är skadad (".
    const char* says;
};

class JetToolsDamagedText : public JetTools, public testing::WithParamInterface<CDamagedTextCase> {};

TEST_P(JetToolsDamagedText, ARowMdbExportCannotHavePrintedRefusesTheCopyAndNamesItsRow) {
    // The schema is written anew so that the type of Nr can differ from case to case. The
    // backquotes stand inside single quotes, or the shell would run the table name as a command.
    tool("mdb-schema",
         std::string("printf 'CREATE TABLE `KLIENTER`\\n (\\n\\t`Namn`\\t\\tText,\\n\\t`Nr`\\t\\t") +
             GetParam().numberColumn + "\\n);\\n'");
    tool("mdb-export", GetParam().output);
    const jetsource::CCopyResult copied = copy();
    EXPECT_EQ(copied.outcome, jetsource::CCopyResult::Failed);
    // Compared whole, unlike the messages of JetToolsDamaged, so that the table, row, counts and
    // column are held to the letter.
    EXPECT_EQ(copied.message, "Databasen " + RWCString(jet) + " kan inte läsas: filen är skadad ("_cp +
                                  utf8ToCp1252(GetParam().says));
    EXPECT_FALSE(std::filesystem::exists(copyFile));
}

// Rows are counted from the first after the header. CutInAQuotedField has three quotes, an odd
// number, so the text ends inside a field before row 1 is complete. The open quote followed by yes
// must be refused for its length before the 1 MB output limit is reached, or the message would be
// another. 200,001 bytes is just over the 196,605 that a full Memo field may need. "1.5kr" shows
// that a number at the start of a value is not enough.
INSTANTIATE_TEST_SUITE_P(
    StandIns, JetToolsDamagedText,
    testing::Values(
        CDamagedTextCase{"CutInAQuotedField", "INTEGER", "printf 'Namn,Nr\\n\"Anna,1\\n\"Bo\",2\\n'",
                         "tabellen KLIENTER slutar mitt i ett fält på rad 1)."},
        CDamagedTextCase{"CutAfterARow", "INTEGER", "printf 'Namn,Nr\\n\"Anna\",1\\n\"Bo'",
                         "tabellen KLIENTER slutar mitt i ett fält på rad 2)."},
        CDamagedTextCase{
            "AnOpenQuoteGrowsNoLongerThanAJetField", "INTEGER",
            "printf 'Namn,Nr\\n\"Anna\",1\\n\"'; exec yes Bo",
            "rad 2 i tabellen KLIENTER har ett fält som är längre än något fält i en Jet-databas)."},
        CDamagedTextCase{
            "AFieldLongerThanAJetField", "INTEGER",
            "printf 'Namn,Nr\\n\"'; head -c 200001 /dev/zero | tr '\\000' a; printf '\",1\\n'",
            "rad 1 i tabellen KLIENTER har ett fält som är längre än något fält i en Jet-databas)."},
        CDamagedTextCase{"MoreFieldsThanColumns", "INTEGER", "printf 'Namn,Nr\\n\"Anna\",1,\"Bo\"\\n'",
                         "rad 1 i tabellen KLIENTER har 3 fält, tabellen har 2 kolumner)."},
        CDamagedTextCase{"FewerFieldsThanColumns", "INTEGER", "printf 'Namn,Nr\\n\"Anna\",1\\n\"Bo\"\\n'",
                         "rad 2 i tabellen KLIENTER har 1 fält, tabellen har 2 kolumner)."},
        CDamagedTextCase{"NoNumberInAnIntegerColumn", "INTEGER",
                         "printf 'Namn,Nr\\n\"Anna\",1\\n\"Bo\",tolv\\n'",
                         "rad 2 i tabellen KLIENTER har ett värde som inte är ett tal i kolumnen Nr)."},
        CDamagedTextCase{"NoNumberInARealColumn", "REAL", "printf 'Namn,Nr\\n\"Anna\",1.5kr\\n'",
                         "rad 1 i tabellen KLIENTER har ett värde som inte är ett tal i kolumnen Nr)."}),
    [](const testing::TestParamInfo<CDamagedTextCase>& c) { return std::string(c.param.name); });

// The longest text a Jet table holds, a Memo field of 65,535 characters each three bytes in UTF-8,
// is copied whole.
TEST_F(JetTools, AMemoFieldOfTheMostCharactersIsCopiedWhole) {
    // yes and head give 65,535 lines and tr takes the line breaks away, which leaves one field of
    // 65,535 × 3 = 196,605 bytes. The character is the euro sign, which cp1252 has, so no value
    // counts as changed.
    tool("mdb-export",
         "printf 'Namn,Nr\\n\"'; yes '\xe2\x82\xac' | head -n 65535 | tr -d '\\n'; printf '\",1\\n'");
    const jetsource::CCopyResult copied = copy();
    ASSERT_EQ(copied.outcome, jetsource::CCopyResult::Copied) << copied.message;
    std::string memo;
    for (int i = 0; i < 65535; ++i) {
        memo += "\xe2\x82\xac";
    }
    EXPECT_EQ(storedNames(), std::vector<std::string>{memo});
    EXPECT_EQ(copied.changedCount, 0);
}

TEST_F(JetTools, CancelStopsARunningToolAtOnceAndLeavesNoCopy) {
    tool("mdb-export", "echo Namn,Nr; exec sleep 1000");
    // Cancel, not the silence limit, must end it.
    options.run.limits.silence = std::chrono::seconds(60);
    // Set by another thread while the copy is running, hence atomic.
    std::atomic<bool> cancel{false};
    options.run.cancel = &cancel;
    options.progress = [&](const RWCString& text, float) {
        // Waits for the progress text that names the table, so that Cancel falls in the export and
        // not in the listing of tables before it.
        if (text.index("KLIENTER") != RW_NPOS) {
            std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                cancel = true;
            }).detach();
        }
    };
    const jetsource::CCopyResult copied = copy();
    EXPECT_EQ(copied.outcome, jetsource::CCopyResult::Cancelled) << copied.message;
    EXPECT_FALSE(std::filesystem::exists(copyFile));
}

TEST_F(JetTools, AMissingToolIsNamed) {
    // mdb-tables first, then mdb-export with mdb-tables there.
    for (const char* missing : {"mdb-tables", "mdb-export"}) {
        tools.remove(missing);
        const jetsource::CCopyResult copied = copy();
        EXPECT_EQ(copied.outcome, jetsource::CCopyResult::Failed);
        EXPECT_EQ(copied.message, "Databasen " + RWCString(jet) + " kan inte läsas: programmet "_cp +
                                      missing + " (mdbtools) saknas.")
            << missing;
        // Puts the tool back for the next round. The text suits mdb-tables: with KLIENTER listed
        // again, the second round gets past the listing and meets the missing mdb-export. After
        // that round the loop ends, so mdb-export is never run with this text.
        tool(missing, "echo KLIENTER");
    }
}

// The tool's state letter in /proc ('Z' for a tool that has died and waits to be reaped), or 0
// when it is gone.
char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // The line reads like "123 (sleep) S 1 ...". The program's name may itself hold spaces and
    // brackets, so the last closing bracket is looked for, and the state stands two characters
    // after it.
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
        return 0;
    }
    return line[line.rfind(')') + 2];
}

TEST_F(JetTools, AToolDiesWithTheProgramThatRunsIt) {
    const std::string pidFile = tools.folder() + "/pid";
    // The shell writes its own number and then becomes sleep through exec, which keeps the number,
    // so the file names the sleeping process.
    tool("mdb-tables", "echo $$ > " + pidFile + "; exec sleep 1000");
    // Far longer than the test waits, so the silence limit cannot be what ends the tool.
    options.run.limits.silence = std::chrono::seconds(600);
    // The child plays the program that runs the tool, since it has to be killed while this process
    // lives on to look.
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        jetsource::runTool({"mdb-tables"}, options.run, [](std::string_view) { return true; });
        ::_exit(0);
    }
    pid_t pid = 0;
    // Up to 500 × 10 ms = 5 seconds for the tool to start. pid stays 0 while the file is missing
    // or still empty.
    for (int i = 0; i < 500 && pid == 0; ++i) {
        std::ifstream(pidFile) >> pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GT(pid, 0);
    // Shows that the tool was alive before the kill; otherwise its absence afterwards would prove
    // nothing.
    EXPECT_EQ(processState(pid), 'S');
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    // SIGKILL cannot be caught, so the program had no chance to stop its tool on the way out. The
    // tool's end may lag a little behind, hence the loop.
    char state = processState(pid);
    for (int i = 0; i < 500 && state != 0 && state != 'Z'; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        state = processState(pid);
    }
    EXPECT_TRUE(state == 0 || state == 'Z') << state;
    if (state != 0 && state != 'Z') {
        ::kill(pid, SIGKILL);
    }
}

// A process the tool starts and leaves behind when it ends well: the tool is judged by its own end
// and its output read whole. One in the tool's process group is ended with it; one in a session of
// its own is out of the group's reach and is not waited for.
struct CLeftBehindCase {
    const char* name;
    // How the tool starts it before it prints; PID is the file for its number.
    const char* start;
    // False where nothing can reach it.
    bool mustEnd;
};

class JetToolsLeftBehind : public JetTools, public testing::WithParamInterface<CLeftBehindCase> {};

TEST_P(JetToolsLeftBehind, AToolThatEndsWellIsCopiedAndWhatItLeftInItsGroupEnds) {
    const std::string pidFile = tools.folder() + "/pid";
    std::string start = GetParam().start;
    // Each start text holds PID once. Without it find would give npos and replace would throw.
    start.replace(start.find("PID"), 3, pidFile);
    tool("mdb-export", start + "; printf 'Namn,Nr\\n\"Anna\",1\\n'");
    const jetsource::CCopyResult copied = copy();
    // No waiting is needed here: the script writes the number before it prints, and the copy has
    // already returned.
    pid_t pid = 0;
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);
    char state = processState(pid);
    for (int i = 0; i < 500 && GetParam().mustEnd && state != 0 && state != 'Z'; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        state = processState(pid);
    }
    const bool ended = state == 0 || state == 'Z';
    // Comes before the assertions, since a failed ASSERT leaves the test at once and the process
    // would sleep on for its 1000 seconds.
    if (!ended) {
        ::kill(pid, SIGKILL);
    }
    ASSERT_EQ(copied.outcome, jetsource::CCopyResult::Copied) << copied.message;
    EXPECT_EQ(storedNames(), std::vector<std::string>{"Anna"});
    if (GetParam().mustEnd) {
        EXPECT_TRUE(ended) << state;
    }
}

// A process started with & inherits the tool's output, so the pipe stays open after the tool has
// ended, and a reader waiting for its end would wait for the sleeper. Sending the output to
// /dev/null takes that away and leaves the process group alone to be tested. setsid moves the
// process to a new session and so out of the group.
INSTANTIATE_TEST_SUITE_P(
    StandIns, JetToolsLeftBehind,
    testing::Values(CLeftBehindCase{"InItsGroupHoldingThePipe", "sleep 1000 & echo $! > PID", true},
                    CLeftBehindCase{"InItsGroup", "sleep 1000 > /dev/null & echo $! > PID", true},
                    CLeftBehindCase{"InASessionOfItsOwnHoldingThePipe", "setsid sleep 1000 & echo $! > PID",
                                    false}),
    [](const testing::TestParamInfo<CLeftBehindCase>& c) { return std::string(c.param.name); });

TEST_F(JetTools, AToolRunsUnderTheMemoryLimit) {
    tool("mdb-tables", "ulimit -v");
    // 256 << 20 is 268,435,456 bytes. The shell's ulimit -v answers in units of 1024 bytes, so the
    // tool prints 262144.
    options.run.limits.memory = std::size_t(256) << 20;
    std::string out;
    EXPECT_EQ(jetsource::runTool({"mdb-tables"}, options.run,
                                 [&](std::string_view piece) {
                                     // The output may come in several pieces, so they are joined;
                                     // true asks for more.
                                     out.append(piece);
                                     return true;
                                 }),
              jetsource::ToolEnd::Done);
    EXPECT_EQ(out, "262144\n");
}

TEST_F(JetTools, TextsCutAtANulByteOrOutsideTheCharacterSetAreCountedAndNamed) {
    tool("mdb-export",
         "printf "
         "'Namn,Nr\\n\"Ny\\000Namn\",1\\n\"Vem?\",2\\n\"\xe6\xbc\xa2\xe5\xad\x97\",3\\n\"\xc3\x85sa\",4\\n'");
    const jetsource::CCopyResult copied = copy();
    ASSERT_EQ(copied.outcome, jetsource::CCopyResult::Copied) << copied.message;
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Ny", "Vem?", "??", "\xc3\x85sa"}));
    EXPECT_EQ(copied.changedCount, 2);
    ASSERT_EQ(copied.changed.size(), 2u);
    EXPECT_EQ(copied.changed[0].table, "KLIENTER");
    EXPECT_EQ(copied.changed[0].column, "Namn");
    EXPECT_EQ(copied.changed[0].row, 1);
    EXPECT_EQ(copied.changed[0].reason, jetsource::CChangedValue::CutAtNul);
    EXPECT_EQ(copied.changed[1].row, 3);
    EXPECT_EQ(copied.changed[1].reason, jetsource::CChangedValue::NotInCp1252);
}

using JetCopyImport = dbtest::DbTest;

// A client of a Jet file whose name holds a letter that one of the code page's undefined bytes
// stands for is copied and imported into either engine: the letter arrives as "?", named with its
// client, and the server takes the import as the file database does.
TEST_P(JetCopyImport, ALetterOfAnUndefinedByteArrivesAsAQuestionMarkNamedWithItsClient) {
    CJetStandIns tools;
    // The three scripts are replaced together, because the defaults speak of KLIENTER and the
    // table, the schema and the export must agree.
    tools.tables("BASINFO");
    tools.tool(
        "mdb-schema",
        "printf 'CREATE TABLE `BASINFO`\\n (\\n\\t`PersonalNo`\\t\\tText,\\n\\t`Name`\\t\\tText\\n);\\n'");
    // \xc2\x81 is U+0081 in UTF-8, and 0x81 is one of the bytes cp1252 leaves undefined.
    tools.tool("mdb-export", "printf 'PersonalNo,Name\\n\"121212-1212\",\"Anna \xc2\x81\"\\n'");
    jetsource::CCopyOptions options;
    options.run.folder = tools.folder();
    const std::string copyFile = tools.folder() + "/kopia.sqlite";
    const jetsource::CCopyResult copied = jetsource::copyToSqlite(tools.jet(), copyFile, options);
    ASSERT_EQ(copied.outcome, jetsource::CCopyResult::Copied) << copied.message;
    dbimport::CImportRequest request;
    request.sourceFile = copyFile;
    request.staff = dbimport::allStaff();
    request.editionKey = "tax2013";
    _ConnectionPtr c = env().open();
    const dbimport::CImportResult result = dbimport::importDatabase(c, request);
    c->Close();
    ASSERT_EQ(result.outcome, dbimport::CImportResult::Copied) << result.message;
    EXPECT_EQ(result.changedTexts.count, 1);
    // The import names a changed value by table, column and the client's PersonalNo, where the
    // copy gives a row number.
    const std::vector<dbimport::CNamedValues::CName> named{{"BASINFO", "Name", "121212-1212"}};
    EXPECT_EQ(result.changedTexts.first, named);
    EXPECT_EQ(env().value("SELECT Name FROM BASINFO"), "Anna ?");
}

using dbtest::engineName;
using dbtest::kBothEngines;
KELMO_ON_BOTH_ENGINES(JetCopyImport);

class JetSamples : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(samples())) {
            GTEST_SKIP() << "the Jet samples are not in " << samples();
        }
        std::string out;
        // Asks for the version just to learn whether the program can be run at all.
        if (jetsource::runProgram({"mdb-export", "--version"}, out) != 0) {
            GTEST_SKIP() << "mdbtools is not installed";
        }
        CoInitialize(nullptr);
    }
    void TearDown() override {
        // TearDown runs after a skipped SetUp too. Both skips come before CoInitialize, so there
        // would be no start for this call to match.
        if (!IsSkipped()) {
            CoUninitialize();
        }
    }
};

TEST_P(JetSamples, EveryTableIsReadWithEveryRowAndDateAsMdbExportPrintsIt) {
    const std::string jet = samples() + "/" + GetParam();
    CTempFolder folder("kelmo-jet-");
    const std::string copy = (folder.path() / "kopia.sqlite").string();
    const jetsource::CCopyResult copied = jetsource::copyToSqlite(jet, copy);
    ASSERT_EQ(copied.outcome, jetsource::CCopyResult::Copied) << copied.message;

    std::string out;
    ASSERT_EQ(jetsource::runProgram({"mdb-tables", "-1", jet}, out), 0);
    std::vector<std::string> tables;
    // Splits at line breaks alone, since a table name may hold spaces. Empty lines are passed
    // over, and a last name without a line break is taken up to the end of the text.
    for (std::size_t start = 0, end; start < out.size(); start = end + 1) {
        end = out.find('\n', start);
        if (end == std::string::npos) {
            end = out.size();
        }
        if (end > start) {
            tables.push_back(out.substr(start, end - start));
        }
    }
    ASSERT_FALSE(tables.empty());
    _ConnectionPtr c;
    c.CreateInstance("ADODB.Connection");
    c->PutMode(adModeRead);
    c->Open(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + copy).c_str());
    long values = 0;
    for (const std::string& table : tables) {
        // Dates are printed in the format the source code itself names, so that they can be
        // compared as text; "-b strip" leaves binary data out of the print.
        ASSERT_EQ(jetsource::runProgram(
                      {"mdb-export", "-T", jetsource::kDateFormat, "-b", "strip", jet, table}, out),
                  0);
        const auto expected = jetsource::parseCsv(out);
        // The tool gives the name in UTF-8 and the query is in cp1252. The quoting is for names
        // with spaces or other characters that plain SQL would not take.
        _RecordsetPtr rs =
            c->Execute(RWCString("SELECT * FROM ") + ado::quoteIdentifier(utf8ToCp1252(table).view()));
        // Starts at 1 because expected[0] is the header. A table of three rows gives
        // expected.size() 4 and leaves row at 4: a row too many stops at the ASSERT_LT, one too
        // few shows in the comparison after the loop.
        std::size_t row = 1;
        for (; !rs->GetEOF(); rs->MoveNext(), ++row) {
            ASSERT_LT(row, expected.size()) << table;
            ASSERT_EQ(static_cast<std::size_t>(rs->GetFields()->GetCount()), expected[row].size()) << table;
            for (long i = 0; i < rs->GetFields()->GetCount(); ++i) {
                const CCsvField& want = expected[row][static_cast<std::size_t>(i)];
                const _variant_t got = rs->GetFields()->GetItem(_variant_t(i))->GetValue();
                if (want.null) {
                    EXPECT_TRUE(got.isNull()) << table << " row " << row << " column " << i;
                } else if (got.vt() == VT_BSTR) {
                    EXPECT_EQ(RWCString(static_cast<_bstr_t>(got)), utf8ToCp1252(want.text))
                        << table << " row " << row << " column " << i;
                } else {
                    // Compared as numbers, so that two ways of writing the same value, such as 1.5
                    // and 1.50, are equal.
                    EXPECT_DOUBLE_EQ(static_cast<double>(got), std::strtod(want.text.c_str(), nullptr))
                        << table << " row " << row << " column " << i;
                }
                ++values;
            }
        }
        EXPECT_EQ(row, expected.size()) << table;
        rs->Close();
    }
    // Without this the test would pass on a file whose tables were all empty.
    EXPECT_GT(values, 0);
    c->Close();
    _Connection::ClosePooledSessions(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + copy).c_str());
}

INSTANTIATE_TEST_SUITE_P(PublicSamples, JetSamples, testing::Values("DateTestDatabase.mdb", "nwind.mdb"),
                         [](const testing::TestParamInfo<const char*>& sample) {
                             // The name is cut at the dot, which gtest does not allow in a test
                             // name: nwind.mdb becomes nwind.
                             return std::string(sample.param).substr(0, std::string(sample.param).find('.'));
                         });

TEST(JetFile, AFileThatIsNoJetDatabaseGivesAMessageAndNoCopy) {
    CoInitialize(nullptr);
    CTempFolder folder("kelmo-jet-");
    const std::string bad = (folder.path() / "fel.mdb").string();
    FILE* f = std::fopen(bad.c_str(), "w");
    std::fputs("inte en databas", f);
    std::fclose(f);
    const std::string copy = (folder.path() / "kopia.sqlite").string();
    const jetsource::CCopyResult copied = jetsource::copyToSqlite(bad, copy);
    EXPECT_EQ(copied.outcome, jetsource::CCopyResult::Failed);
    // "kan inte" is in the message for a damaged file and in the one for a missing tool, so the
    // check holds whether mdbtools is installed or not.
    EXPECT_NE(copied.message.index("kan inte"), RW_NPOS) << copied.message;
    EXPECT_FALSE(std::filesystem::exists(copy));
    CoUninitialize();
}

} // namespace
