// The import of filed VAT and payroll return dates on both engines: good, malformed, duplicate and
// foreign lines of one file, the choices of year, months and kinds, and one transaction for the
// whole import.

#include "yearwork/FiledDatesImport.h"
#include "yearwork/tests/StubProgressRunner.h"

#include "db/tests/DbTestSupport.h"
#include "platform/testing/TestSupport.h"
#include "platform/win/WinFiles.h"

#include <gtest/gtest.h>

#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace dbtest;

namespace {

constexpr const char* kA = "460315-1236";
constexpr const char* kB = "556036-0793";

class FiledDatesImport : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        database = std::make_unique<CDataBase>("2013");
        env().addClient(kA, "Anna");
        env().addClient(kB, "Bolaget");
        for (const auto& [key, period] : {std::pair{kA, "201301"}, std::pair{kA, "201303"},
                                          std::pair{kB, "201301"}, std::pair{kB, "201303"}}) {
            env().run(
                {RWCString("INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period, LamnadBok, LamnadLon) "
                           "VALUES ('") +
                 key + "', '" + period + "', '', '')"});
        }
    }
    // LamnadBok and LamnadLon of the client's period, joined by '/'.
    RWCString filed(const char* key, const char* period) {
        const RWCString where = RWCString(" FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = '") + key +
                                "' AND Period = '" + period + "'";
        return env().value("SELECT LamnadBok" + where) + "/" + env().value("SELECT LamnadLon" + where);
    }
    CFiledDatesChoices choices(const char* year, const char* months) {
        CFiledDatesChoices c;
        c.year = year;
        c.months = months;
        return c;
    }

    std::unique_ptr<CDataBase> database;
};

TEST(FiledDatesLines, EveryFieldIsKeptEmptyOnesToo) {
    EXPECT_EQ(splitFiledDatesLine("a;;b;").size(), 4u);
    EXPECT_EQ(splitFiledDatesLine("a;;b")[2], "b");
    EXPECT_EQ(splitFiledDatesLine("").size(), 1u);
}

// A file of an older tool: lines that end in a lone CR or in a mix of line ends, a Ctrl-Z after the
// last line and a byte-order mark at the start of a later line; every date is stored and a bad
// line is named by its own number.
TEST_P(FiledDatesImport, TheLineEndsOfOlderToolsEndALine) {
    const std::string a = std::string(kA) + ";x;y;2013-02-12;a;b;c;201301;Y;201301;Y";
    const std::string b = std::string(kB) + ";x;y;2013-02-14;a;b;c;201303;Y;201303;Y";
    const std::string bad = std::string(kA) + ";x;y;;a;b;c;201303;Y;201303;Y";
    const std::string mark = "\xEF\xBB\xBF";
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"lone CR", a + "\r" + b + "\r" + bad + "\r"},
        {"mixed", a + "\r\n" + b + "\r" + bad + "\n"},
        {"Ctrl-Z at the end", a + "\n" + b + "\r\n" + bad + "\r\n\x1A"},
        {"byte-order marks", mark + a + "\r\n" + mark + b + "\r" + bad},
    };
    for (const Case& c : cases) {
        env().run({"UPDATE REDOVISNINGSKATTEDEKL SET LamnadBok = '', LamnadLon = ''"});
        const CFiledDatesOutcome outcome =
            importFiledDatesText(*database, c.bytes, choices("2013", "Jan:Mar:"));
        EXPECT_TRUE(outcome.stored) << c.what;
        EXPECT_EQ(filed(kA, "201301"), "2013-02-12/2013-02-12") << c.what;
        EXPECT_EQ(filed(kB, "201303"), "2013-02-14/2013-02-14") << c.what;
        EXPECT_EQ(outcome.badLineCount, 1) << c.what;
        ASSERT_EQ(outcome.badLines.size(), 1u) << c.what;
        EXPECT_EQ(outcome.badLines[0].number, 3) << c.what;
    }
}

TEST_P(FiledDatesImport, GoodLinesAreImportedAndMalformedOnesReportedByTheirNumbers) {
    const std::string file = std::string(kA) +
                             ";x;y;2013-02-12;a;b;c;201301;Y;201301;Y\n"               // 1
                             "\n"                                                      // 2
                             + kB + ";x;y;2013-02-14;a;b;c;201301-201303;Y;201301;N\n" // 3
                             + kA +
                             ";x;y;;a;b;c;201303;Y;201303;Y\n"                                  // 4
                             "121212-1212;x;y;2013-02-12;a;b;c;201301;Y;201301;Y\n"             // 5
                             + kA + ";x;y;2013-02-12;a;b;c;201301;Y;201301;Y\n"                 // 6
                             + kA + ";x;y;2013-04-10;a;b;c;2013-3;Y;;\n"                        // 7
                             + kB + ";x;y;2013-02-20;a;b;c;201301;y;201301;Y\n"                 // 8
                             + kA + ";x;y;2013-04-12;a;b;c;201303;Y;201303;Y;extra;fields\r\n"; // 9
    const CFiledDatesOutcome outcome = importFiledDatesText(*database, file, choices("2013", "Jan:Mar:"));
    EXPECT_TRUE(outcome.read);
    EXPECT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.imported, 5);
    ASSERT_EQ(outcome.badLines.size(), 2u);
    EXPECT_EQ(outcome.badLines[0].number, 4);
    EXPECT_EQ(outcome.badLines[1].number, 7);
    EXPECT_EQ(outcome.badLines[1].text, RWCString(kA) + ";x;y;2013-04-10;a;b;c;2013-3;Y;;");

    EXPECT_EQ(filed(kA, "201301"), "2013-02-12/2013-02-12");
    EXPECT_EQ(filed(kA, "201303"), "2013-04-12/2013-04-12");
    // A range gives its end month; "y" is no filing; the key is compared as written.
    EXPECT_EQ(filed(kB, "201303"), "2013-02-14/");
    EXPECT_EQ(filed(kB, "201301"), "/2013-02-20");
    EXPECT_TRUE(boxTexts().empty());
    EXPECT_EQ(env().statisticsRows("REDOVISNINGSKATTEDEKL"),
              env().count("SELECT * FROM REDOVISNINGSKATTEDEKL"));
}

// A file saved with a byte-order mark keeps its first line.
TEST_P(FiledDatesImport, TheProgressMovesAndAvbrytKeepsNoDate) {
    const std::string file = std::string(kA) + ";x;y;2013-02-12;a;b;c;201301;Y;201301;Y\n" + kB +
                             ";x;y;2013-02-14;a;b;c;201301;Y;201301;Y\n" + kA +
                             ";x;y;2013-04-12;a;b;c;201303;Y;201303;Y\n" + kB +
                             ";x;y;2013-04-14;a;b;c;201303;Y;201303;Y\n";
    CStubProgressRunner stub;
    stub.stopAt = 3;
    EXPECT_FALSE(runStoppableWork(stub.runner(), "Importerar", [&](const CWorkProgress& progress) {
        importFiledDatesText(*database, file, choices("2013", "Jan:Mar:"), RWCString(), progress);
    }));
    EXPECT_TRUE(stub.onlyForward());
    EXPECT_EQ(stub.percents.size(), 3u);
    for (const char* key : {kA, kB}) {
        EXPECT_EQ(filed(key, "201301"), "/");
        EXPECT_EQ(filed(key, "201303"), "/");
    }
}

TEST_P(FiledDatesImport, TheFirstLineAfterAByteOrderMarkIsImported) {
    const std::string file = "\xEF\xBB\xBF" + std::string(kA) + ";x;y;2013-02-12;a;b;c;201301;Y;201301;Y\r\n";
    const CFiledDatesOutcome outcome = importFiledDatesText(*database, file, choices("2013", "Jan:"));
    EXPECT_EQ(outcome.imported, 1);
    EXPECT_EQ(outcome.badLineCount, 0);
    EXPECT_EQ(filed(kA, "201301"), "2013-02-12/2013-02-12");
}

// A file that is no text (a program's binary file chosen by mistake) never reaches the database
// with its bytes, and its many bad lines make one short message: their count and the first five.
TEST_P(FiledDatesImport, ManyBadLinesAreCountedAndOnlyTheFirstFewShown) {
    std::string file;
    for (int n = 0; n < 1200; ++n) {
        // Fields 1 and 4 are there, so that only the bytes make the lines bad.
        file +=
            std::string("\x81\x90") + char(n % 7) + ";\x7F;\x9D;\x01\x02;" + std::string(300, '\x8D') + "\n";
    }
    file += std::string(kA) + ";x;y;2013-02-12;a;b;c;201301;Y;;\n";
    file += std::string(kB) + ";x\x81y;;2013-02-12;a;b;c;201301;Y;;\n";
    const CFiledDatesOutcome outcome = importFiledDatesText(*database, file, choices("2013", "Jan:"));
    EXPECT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.imported, 1);
    EXPECT_EQ(outcome.badLineCount, 1201);
    ASSERT_EQ(outcome.badLines.size(), kKeptFiledDatesBadLines);
    EXPECT_EQ(outcome.badLines[4].number, 5);
    EXPECT_EQ(filed(kB, "201301"), "/") << "a bad line is passed by";
    EXPECT_TRUE(boxTexts().empty()) << boxTexts().front();

    const RWCString text = filedDatesBadLinesText(outcome);
    EXPECT_TRUE(text.startsWith("1201 rader i importfilen har fel form och lästes inte in. De första är:"_cp))
        << text;
    EXPECT_EQ(std::count(text.view().begin(), text.view().end(), '\n'), 5);
    EXPECT_LT(text.length(), 800u);
    EXPECT_TRUE(text.contains(RWCString("\r\nRad 5: ???;?;?;??;" + std::string(69, '?') + "..."))) << text;

    // A few bad lines are listed whole, as before.
    CFiledDatesOutcome few;
    few.badLineCount = 1;
    few.badLines = {{2, ";;;"}};
    EXPECT_EQ(filedDatesBadLinesText(few),
              "Följande rader i importfilen har fel form och lästes inte in:\r\nRad 2: ;;;"_cp);
    EXPECT_EQ(filedDatesBadLinesText(CFiledDatesOutcome{}), "");
}

TEST_P(FiledDatesImport, OnlyTheChosenYearsMonthsAndKindsAreTaken) {
    const std::string file = std::string(kA) + ";x;y;2013-02-12;a;b;c;201301;Y;201303;Y\n";
    struct Case {
        const char* year;
        const char* months;
        bool vat, payroll;
        const char* january;
        const char* march;
        int imported;
    } cases[] = {
        {"2014", "Jan:Mar:", true, true, "/", "/", 0},
        {"2013", "Feb:", true, true, "/", "/", 0},
        {"All", "Mar:", true, true, "/", "/2013-02-12", 1},
        {"2013", "Jan:Mar:", false, true, "/", "/2013-02-12", 1},
        {"All", "Jan:", true, false, "2013-02-12/", "/", 1},
    };
    for (const Case& c : cases) {
        env().run({"UPDATE REDOVISNINGSKATTEDEKL SET LamnadBok = '', LamnadLon = ''"});
        CFiledDatesChoices chosen = choices(c.year, c.months);
        chosen.vat = c.vat;
        chosen.payroll = c.payroll;
        const CFiledDatesOutcome outcome = importFiledDatesText(*database, file, chosen);
        EXPECT_EQ(outcome.imported, c.imported) << c.year << c.months;
        EXPECT_EQ(filed(kA, "201301"), c.january) << c.year << c.months;
        EXPECT_EQ(filed(kA, "201303"), c.march) << c.year << c.months;
    }
    // A month number outside 1 to 12 is taken for December.
    env().run(
        {RWCString("INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period, LamnadBok, LamnadLon) VALUES ('") +
         kA + "', '201313', '', '')"});
    const CFiledDatesOutcome december = importFiledDatesText(
        *database, std::string(kA) + ";x;y;2013-02-12;a;b;c;201313;Y;;\n", choices("2013", "Dec:"));
    EXPECT_EQ(december.imported, 1);
    EXPECT_EQ(filed(kA, "201313"), "2013-02-12/");
}

// A range of periods is chosen by the year of its start and the month of its end, and its date goes
// to its end month's row.
TEST_P(FiledDatesImport, ARangeIsChosenByTheYearOfItsStart) {
    env().run(
        {RWCString("INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period, LamnadBok, LamnadLon) VALUES ('") +
         kA + "', '201302', '', '')"});
    const std::string file = std::string(kA) + ";x;y;2013-03-12;a;b;c;201212-201302;Y;;\n";
    struct Case {
        const char* year;
        const char* months;
        const char* february;
    } cases[] = {{"2012", "Feb:", "2013-03-12/"},
                 {"2013", "Feb:", "/"},
                 {"2012", "Dec:", "/"},
                 {"All", "Feb:", "2013-03-12/"}};
    for (const Case& c : cases) {
        env().run({"UPDATE REDOVISNINGSKATTEDEKL SET LamnadBok = ''"});
        const CFiledDatesOutcome outcome = importFiledDatesText(*database, file, choices(c.year, c.months));
        EXPECT_EQ(filed(kA, "201302"), c.february) << c.year << c.months;
        EXPECT_EQ(outcome.imported, RWCString(c.february) == "/" ? 0 : 1) << c.year << c.months;
    }
}

// Only what was written is counted: a line whose period has no row of the client imports nothing.
TEST_P(FiledDatesImport, OnlyLinesThatStoredADateAreCounted) {
    const std::string file = std::string(kA) + ";x;y;2013-02-12;a;b;c;201302;Y;201302;Y\n" + kB +
                             ";x;y;2013-05-12;a;b;c;201304;Y;;\n" + kB +
                             ";x;y;2013-02-14;a;b;c;201303;Y;201302;Y\n";
    const CFiledDatesOutcome outcome = importFiledDatesText(*database, file, choices("2013", "Feb:Mar:Apr:"));
    EXPECT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.imported, 1);
    EXPECT_EQ(outcome.periodsChanged, 1);
    EXPECT_EQ(filed(kB, "201303"), "2013-02-14/");
}

// The summary counts what was stored and says which good lines stored nothing: those of a client
// the register lacks and those whose chosen periods the client has no row for; a line of periods
// not chosen is neither.
TEST_P(FiledDatesImport, TheSummarySaysWhyGoodLinesStoredNothing) {
    const std::string file = std::string(kA) +
                             ";x;y;2013-02-12;a;b;c;201301;Y;201301;Y\n"            // stored
                             "811218-9876;x;y;2013-02-12;a;b;c;201301;Y;201301;Y\n" // no client
                             "640823-3234;x;y;2013-02-12;a;b;c;201302;Y;;\n"        // no client
                             + kB + ";x;y;2013-02-14;a;b;c;201302;Y;201302;Y\n"     // no period
                             + kB +
                             ";x;y;2013-05-14;a;b;c;201305;Y;;\n"             // not chosen
                             "121212-1212;x;y;2013-05-14;a;b;c;201305;Y;;\n"; // not chosen
    const CFiledDatesOutcome outcome = importFiledDatesText(*database, file, choices("2013", "Jan:Feb:"));
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.imported, 1);
    EXPECT_EQ(outcome.unknownClients, 2);
    EXPECT_EQ(outcome.missingPeriods, 1);
    EXPECT_EQ(filedDatesSummaryText(outcome, false),
              "Antal importerade skatteuppgifter till samtliga klienter: 1\n"
              "Antal rader vars klient inte finns i registret: 2\n"
              "Antal rader vars period saknas hos klienten: 1"_cp);
    // One client's import: the periods stored, and its line of a period it has no row for.
    const CFiledDatesOutcome one = importFiledDatesText(*database, file, choices("2013", "Jan:Feb:"), kB);
    EXPECT_EQ(filedDatesSummaryText(one, true),
              "Antal importerade skatteuppgifter: 0\nAntal rader vars period saknas hos klienten: 1"_cp);
    EXPECT_EQ(filedDatesSummaryText(importFiledDatesText(*database, file, choices("2013", "Jan:"), kA), true),
              "Antal importerade skatteuppgifter: 2");
}

// The folder choice opens on the folder chosen last, else on the administration program's folder
// when it is there, else on the data folder.
TEST(FiledDatesFolder, TheChoiceOpensOnAFolderThatIsThere) {
    const CTempFolder home("kelmo-kma-");
    const CEnvScope dataHome("XDG_DATA_HOME", (home.path() / "data").string().c_str());
    const RWCString data = "/tmp/data";
    const std::filesystem::path own = winSystemPath(defaultFiledDatesFolder());
    ASSERT_FALSE(std::filesystem::exists(own)) << own;
    EXPECT_EQ(administrationStartFolder("/tmp/kma", data), "/tmp/kma");
    EXPECT_EQ(administrationStartFolder(RWCString(), data), data);
    std::filesystem::create_directories(own);
    EXPECT_EQ(administrationStartFolder(RWCString(), data), defaultFiledDatesFolder());
    EXPECT_EQ(administrationStartFolder("/tmp/kma", data), "/tmp/kma");
}

// A line whose update the database refuses keeps none of its dates and is told, by one box and by
// its number; the lines before and after it are stored.
TEST_P(FiledDatesImport, AFailingLineIsToldAndTheOtherLinesStored) {
    // The payroll update of the second line fails: its VAT date goes with it, the others stay.
    env().run({"ALTER TABLE REDOVISNINGSKATTEDEKL DROP COLUMN LamnadLon"});
    const std::string file = std::string(kA) + ";x;y;2013-02-12;a;b;c;201301;Y;;\n" + kB +
                             ";x;y;2013-02-14;a;b;c;201301;Y;201301;Y\n" + kB +
                             ";x;y;2013-04-14;a;b;c;201303;Y;201303;Y\n" + kB +
                             ";x;y;2013-04-16;a;b;c;201303;Y;;\n";
    const CFiledDatesOutcome outcome = importFiledDatesText(*database, file, choices("All", "Jan:Mar:"));
    EXPECT_TRUE(outcome.read);
    EXPECT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.imported, 2);
    EXPECT_EQ(outcome.failedLineCount, 2);
    EXPECT_EQ(outcome.failedLines, (std::vector<int>{2, 3}));
    const RWCString vat = " FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = '";
    EXPECT_EQ(env().value("SELECT LamnadBok" + vat + kA + "' AND Period = '201301'"), "2013-02-12");
    EXPECT_EQ(env().value("SELECT LamnadBok" + vat + kB + "' AND Period = '201301'"), "");
    EXPECT_EQ(env().value("SELECT LamnadBok" + vat + kB + "' AND Period = '201303'"), "2013-04-16");
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_TRUE(boxTexts()[0].contains("importLamnadDatum"));
    EXPECT_EQ(filedDatesBadLinesText(outcome),
              "2 rader i importfilen kunde inte sparas i databasen: rad 2, 3"_cp);
}

TEST_P(FiledDatesImport, AFileThatCannotBeReadImportsNothing) {
    const CFiledDatesOutcome missing =
        importFiledDates(*database, RWCString(env().root() + "/saknas.txt"), choices("All", "Jan:"));
    EXPECT_FALSE(missing.read);
    EXPECT_FALSE(missing.error.isNull());
    const std::string path = env().root() + "/Kelmo Dizoro.txt";
    std::ofstream(path) << kA << ";x;y;2013-02-12;a;b;c;201301;Y;201301;Y\n";
    const CFiledDatesOutcome read = importFiledDates(*database, RWCString(path), choices("All", "Jan:"));
    EXPECT_TRUE(read.stored);
    EXPECT_EQ(read.imported, 1);
    EXPECT_EQ(filed(kA, "201301"), "2013-02-12/2013-02-12");
}

// The import of one client from its work sheet: only that client's lines; the count is of the
// periods that took a date; an empty field keeps its place; an over-long line and a period after
// the data's years are told as lines without the file's form.
TEST_P(FiledDatesImport, OneClientsImportSetsExactlyItsChosenMonths) {
    const std::string file = std::string(kA) + ";x;y;2013-02-12;a;b;c;201301;Y;201301;Y\n" // 1 January
                             + kA + ";x;;2013-04-12;a;b;c;201303;Y;;\n"                    // 2 an empty field
                             + kB + ";x;y;2013-02-14;a;b;c;201301;Y;201301;Y\n"            // 3 another client
                             + kA + ";x;y;2013-03-12;a;b;c;201302;Y;;\n" // 4 no row of February
                             + kA + ";x;y;2019-02-12;a;b;c;201901;Y;;\n" // 5 after the data's years
                             + kA + ";x;y;2013-02-12;a;b;c;201301;Y;;" + std::string(2000, 'z') + "\n"; // 6
    CFiledDatesChoices vat = choices("All", "Jan:Feb:Mar:");
    vat.payroll = false;
    const CFiledDatesOutcome outcome = importFiledDatesText(*database, file, vat, kA);
    EXPECT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.periodsChanged, 2);
    EXPECT_EQ(filed(kA, "201301"), "2013-02-12/");
    EXPECT_EQ(filed(kA, "201303"), "2013-04-12/");
    EXPECT_EQ(filed(kB, "201301"), "/");
    ASSERT_EQ(outcome.badLineCount, 2);
    EXPECT_EQ(outcome.badLines[0].number, 5);
    EXPECT_EQ(outcome.badLines[1].number, 6);
    EXPECT_TRUE(filedDatesBadLinesText(outcome).contains("Rad 6: "));
    EXPECT_LT(filedDatesBadLinesText(outcome).length(), 400u);
}

KELMO_ON_BOTH_ENGINES(FiledDatesImport);

} // namespace
