// The imports of base data from the sibling programs' export lists and the administration
// program's files, on both engines: the line format, the counts of the summary, the questions,
// the kept columns and one transaction for the whole import.

#include "yearwork/BaseDataImport.h"
#include "yearwork/ImportTextLines.h"
#include "yearwork/tests/StubProgressRunner.h"

#include "db/ClientImport.h"
#include "db/tests/DbTestSupport.h"
#include "framework/siblings/Scrambler.h"
#include "platform/ado/AdoEngine.h"
#include "platform/win/Registry.h"
#include "platform/win/WinFiles.h"

#include <gtest/gtest.h>

#include "platform/rw/cp1252Literal.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>

using namespace dbtest;
using namespace std::string_literals;

namespace {

constexpr const char* kStored = "460315-1236";
constexpr const char* kNew1 = "811218-9876";
constexpr const char* kNew2 = "556036-0793";
constexpr const char* kNew3 = "640823-3234";

using Fields = std::initializer_list<std::pair<int, std::string>>;

// A line of a sibling's list of `count` fields, "Null" where none is given.
std::string listLine(std::size_t count, Fields fields) {
    std::vector<std::string> f(count, "Null");
    for (const auto& [n, text] : fields) {
        f[static_cast<std::size_t>(n - 1)] = text;
    }
    std::string line;
    for (std::size_t i = 0; i < f.size(); ++i) {
        line += (i ? ";" : "") + f[i];
    }
    return line;
}

// A line of the tax-return program's list (41 fields) and of the closing program's (19).
std::string taxLine(Fields fields) {
    return listLine(41, fields);
}
std::string closingLine(Fields fields) {
    return listLine(19, fields);
}

// The list's bytes as the sibling program writes them: each line scrambled, CR LF.
std::string scrambled(std::initializer_list<std::string> lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += scrambleExportListLine(line) + "\r\n";
    }
    return bytes;
}

TEST(ImportTextLines, FieldsKeepTheirPlacesAndConvert) {
    EXPECT_EQ(splitImportLine("A;;B").size(), 3u);
    EXPECT_EQ(splitImportLine("A;;B")[2], "B");
    EXPECT_EQ(splitImportLine(";A;B")[1], "A");
    struct Case {
        const char* text;
        std::optional<double> number, rate;
    } cases[] = {{"31,55", std::nullopt, 31.55},
                 {"31.55", 31.55, 31.55},
                 {"", 0.0, 0.0},
                 {" 1 2 ", 12.0, 12.0},
                 {"1x", std::nullopt, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(importNumber(c.text), c.number) << c.text;
        EXPECT_EQ(importRate(c.text), c.rate) << c.text;
    }
    EXPECT_EQ(importComment("ett¤två"_cp), "ett\r\ntvå"_cp);
}

TEST(ImportTextLines, ScrambledLinesComeBackAndLongLinesAreMarked) {
    const std::string line = "Åsa Öberg;Q[\\.;K:J;Null;äöå"_cp;
    const std::string file = scrambled({line, std::string(2000, 'x')}) + "\r\n";
    for (const char c : scrambleExportListLine(line)) {
        EXPECT_NE(c, '\n');
        EXPECT_NE(c, '\r');
        EXPECT_NE(c, '\0');
    }
    const CImportText text = importTextLines(file, true);
    ASSERT_EQ(text.lines.size(), 2u);
    EXPECT_EQ(text.lines[0].text, RWCString(line));
    EXPECT_FALSE(text.lines[0].tooLong);
    EXPECT_TRUE(text.lines[1].tooLong);
    EXPECT_EQ(text.lines[1].number, 2);
}

// The file's encoding is read from its bytes: code page 1252 unless the file is marked as UTF-8 or
// is well-formed UTF-8 beyond plain ASCII.
TEST(ImportTextLines, TheEncodingIsTheFilesOwn) {
    struct Case {
        const char* bytes;
        CImportEncoding encoding;
        const char* name; // CP1252
    } cases[] = {
        {"\xC5sa \xC4ngstr\xF6m;1", CImportEncoding::Cp1252, "\xC5sa \xC4ngstr\xF6m"},
        {"\xC3\x85sa \xC3\x84ngstr\xC3\xB6m;1", CImportEncoding::Utf8, "\xC5sa \xC4ngstr\xF6m"},
        {"\xEF\xBB\xBF\xC3\x85sa;1", CImportEncoding::Utf8, "\xC5sa"},
        {"\xEF\xBB\xBF"
         "Asa;1",
         CImportEncoding::Utf8, "Asa"},
        {"Asa;1", CImportEncoding::Cp1252, "Asa"},
        // A byte that cannot begin or continue a UTF-8 character: the file is code page 1252.
        {"\xC3\x85sa;1\n\xC5sa;2", CImportEncoding::Cp1252, "\xC3\x85sa"},
        {"\xE2\x82\xAC 5;1", CImportEncoding::Utf8, "\x80 5"},
    };
    for (const Case& c : cases) {
        for (const bool scramble : {false, true}) {
            std::string bytes = c.bytes;
            if (scramble) {
                const bool marked = bytes.starts_with("\xEF\xBB\xBF");
                bytes = (marked ? "\xEF\xBB\xBF" : "") + scrambleExportListLine(bytes.substr(marked ? 3 : 0));
            }
            const CImportText text = importTextLines(bytes, scramble);
            EXPECT_EQ(text.encoding, c.encoding) << c.bytes;
            ASSERT_FALSE(text.lines.empty());
            EXPECT_EQ(text.lines[0].fields[0], RWCString(c.name)) << c.bytes;
            EXPECT_TRUE(text.lines[0].changes.empty()) << c.bytes;
        }
    }
    EXPECT_EQ(importEncodingName(CImportEncoding::Utf8), "UTF-8");
}

// A NUL byte becomes a blank and a letter that code page 1252 lacks '?': each such value is a
// change of the line, by its field; a byte the code page leaves undefined marks the line.
TEST(ImportTextLines, ChangedValuesAndUndefinedBytesAreMarked) {
    const CImportText text =
        importTextLines("Ny\0Namn;\xE6\xBC\xA2\xE5\xAD\x97?;\xC3\xA5\nok;\xC2\x81;x\n"s, false);
    ASSERT_EQ(text.encoding, CImportEncoding::Utf8);
    ASSERT_EQ(text.lines.size(), 2u);
    const CImportLine& first = text.lines[0];
    EXPECT_EQ(first.fields[0], "Ny Namn");
    EXPECT_EQ(first.fields[1], "???");
    EXPECT_EQ(first.fields[2], "\xE5");
    ASSERT_EQ(first.changes.size(), 2u);
    EXPECT_EQ(first.changes[0].field, 1);
    EXPECT_EQ(first.changes[0].kind, CImportChange::Kind::Nul);
    EXPECT_EQ(first.changes[1].field, 2);
    EXPECT_EQ(first.changes[1].kind, CImportChange::Kind::NoCodePageLetter);
    EXPECT_FALSE(first.undefinedByte);
    EXPECT_TRUE(text.lines[1].undefinedByte);
    EXPECT_EQ(importChangeText(first.changes[1]),
              "Rad 1, fält 2: tecken som saknas i Windows-1252 blev \"?\": ???"_cp);
    for (const char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        const CImportText plain = importTextLines(std::string("a;b") + byte + ";c\n", false);
        EXPECT_TRUE(plain.lines[0].undefinedByte) << int(byte);
        EXPECT_TRUE(undefinedByteReason(plain.lines[0].text.view()).contains("0x")) << int(byte);
    }
    EXPECT_FALSE(importTextLines("a;\x80\x8E\x9F;c", false).lines[0].undefinedByte);
}

// The line ends of older tools: CR LF, LF and a lone CR each end a line, and the lines keep their
// numbers by them; a Ctrl-Z at the end of the file is no line; a byte-order mark at the start of
// any line is no part of its first field.
TEST(ImportTextLines, TheLineEndsOfOlderToolsEndALine) {
    struct Case {
        const char* what;
        std::string bytes;
        // Each line read: its number and its first field.
        std::vector<std::pair<int, std::string>> lines;
    } cases[] = {
        {"lone CR", "Anna;1\rBo;2\rCurt;3\r", {{1, "Anna"}, {2, "Bo"}, {3, "Curt"}}},
        {"CR LF, CR and LF mixed",
         "Anna;1\r\nBo;2\rCurt;3\nDan;4",
         {{1, "Anna"}, {2, "Bo"}, {3, "Curt"}, {4, "Dan"}}},
        {"blank lines counted", "\r\rAnna;1\r\n\r\nBo;2\n\nCurt;3", {{3, "Anna"}, {5, "Bo"}, {7, "Curt"}}},
        {"Ctrl-Z at the end", "Anna;1\r\nBo;2\r\n\x1A", {{1, "Anna"}, {2, "Bo"}}},
        {"Ctrl-Z after the last line", "Anna;1\r\nBo;2\x1A\x1A\r\n", {{1, "Anna"}, {2, "Bo"}}},
        {"Ctrl-Z within a line stays",
         "A\x1A"
         "B;1\r\nBo;2",
         {{1, "A\x1A"
              "B"},
          {2, "Bo"}}},
        {"byte-order mark on a later line",
         "\xEF\xBB\xBF"
         "Anna;1\r\n\xEF\xBB\xBF"
         "Bo;2\r\n\xEF\xBB\xBF"
         "\xC3\x85sa;3",
         {{1, "Anna"}, {2, "Bo"}, {3, "\xC5sa"}}},
        {"byte-order mark in a code page 1252 file",
         "Anna;\xE5\r\n\xEF\xBB\xBF"
         "Bo;2",
         {{1, "Anna"}, {2, "Bo"}}},
    };
    for (const Case& c : cases) {
        for (const bool scramble : {false, true}) {
            std::string bytes = c.bytes;
            if (scramble) {
                // The scrambling leaves CR, LF, Ctrl-Z and every byte above 127 as they are.
                bytes = scrambleExportListLine(bytes);
            }
            const CImportText text = importTextLines(bytes, scramble);
            ASSERT_EQ(text.lines.size(), c.lines.size()) << c.what << (scramble ? " (scrambled)" : "");
            for (std::size_t i = 0; i < c.lines.size(); ++i) {
                EXPECT_EQ(text.lines[i].number, c.lines[i].first) << c.what;
                EXPECT_EQ(text.lines[i].fields[0], RWCString(c.lines[i].second)) << c.what;
                EXPECT_EQ(text.lines[i].fields.size(), 2u) << c.what;
                EXPECT_TRUE(text.lines[i].changes.empty()) << c.what;
            }
        }
    }
}

class BaseDataImport : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        database = std::make_unique<CDataBase>("2013");
        env().addClient(kStored, "Stig Stored");
        env().run({"UPDATE BASINFO SET CustomNo = 'K1', Arkiverad = 1, ExtraText10 = 'stig@example.se' "
                   "WHERE PersonalNo = '460315-1236'",
                   "INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('AB', 'Anna Berg')"});
    }
    RWCString column(const char* table, const char* column, const char* key, const char* more = "") {
        return env().value(RWCString("SELECT ") + column + " FROM " + table + " WHERE PersonalNo = '" + key +
                           "'" + more);
    }
    std::map<RWCString, RWCString> pairs(const char* statement) { return env().pairs(statement); }
    CBaseDataOutcome importTax(const std::string& bytes, int overwrite,
                               CBaseDataQuestions questions = CBaseDataQuestions()) {
        CBaseDataChoices choices;
        choices.noted = CBaseDataChoices::Noted::All;
        choices.overwrite = overwrite;
        return importBaseDataText(*database, bytes, CBaseDataSource::TaxReturn, choices, questions);
    }

    std::unique_ptr<CDataBase> database;
};

// A field that should be a number is named in the summary in the program's own letters.
TEST_P(BaseDataImport, AFieldThatIsNoNumberIsNamedInTheSummaryInSwedish) {
    const CBaseDataOutcome outcome = importTax(scrambled({taxLine({{1, "Ny"}, {2, kNew1}, {15, "x"}})}), 0);
    EXPECT_EQ(outcome.imported, 0);
    EXPECT_TRUE(baseDataSummaryText(outcome, CBaseDataSource::TaxReturn)
                    .contains("\nRad 1: fält 15 är inget tal: x"_cp))
        << baseDataSummaryText(outcome, CBaseDataSource::TaxReturn);
}

TEST_P(BaseDataImport, AFiveLineListGivesATrueSummary) {
    const std::string file = scrambled({
        taxLine({{1, "Ny Ett"}, {2, "8112189876"}, {14, "rad ett¤rad två"_cp}, {20, "32,12"}, {37, "ab"}}),
        taxLine({{1, "Bolaget AB"}, {2, kNew2}, {23, "1"}, {37, "CD"}, {38, "Cecilia Dahl"}}),
        taxLine({{2, kNew3}}),
        taxLine({{1, "Stig Ny"}, {2, kStored}, {9, ""}, {19, "Solna"}}),
        taxLine({{1, "Fel"}, {2, "811218-9875"}}),
    });
    const CBaseDataOutcome outcome = importTax(file, 0);
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.imported, 3);
    EXPECT_EQ(outcome.updated, 1);
    ASSERT_EQ(outcome.refused.size(), 1u);
    EXPECT_EQ(outcome.refused[0].line, 5);
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 4);
    EXPECT_EQ(
        baseDataSummaryText(outcome, CBaseDataSource::TaxReturn).view().substr(0, 93),
        "Antal importerade klienter: 3\nAntal uppdaterade klienter: 1\nAntal ej korrekta org.nr: 1\nRad 5");
    // A new client: its number with the dash, its main form, its comment on two lines, its rate.
    EXPECT_EQ(column("APPDATA", "MainForm", kNew1), "INK1");
    EXPECT_EQ(column("APPDATA", "Comments", kNew1), "rad ett\r\nrad två"_cp);
    EXPECT_EQ(column("APPDATA", "KommunSkatt", kNew1), "32.12");
    // Staff initials in another letter case are the staff member the register has; new ones added.
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE"), 2);
    EXPECT_EQ(env().value("SELECT Namn FROM HANDLAGGARE WHERE Handlaggare = 'CD'"), "Cecilia Dahl");
    // A new client's columns that no field fills hold their values after clear.
    EXPECT_EQ(column("APPDATA", "AvsnittIndelningFile", kNew3), "BAS2000");
    EXPECT_EQ(column("APPDATA", "KontoPlan", kNew3), "1");
    EXPECT_EQ(column("APPDATA", "Status", kNew3), "32");
    EXPECT_EQ(column("BASINFO", "Arkiverad", kNew3), "0");
    EXPECT_EQ(column("BASINFO", "Comments", kNew3), "");
    // A company gets no deferral by plan.
    EXPECT_EQ(column("APPDATA", "Anstand", kNew2), "0");
    // The stored client keeps what "Null" and an empty customer number leave, and stays archived.
    EXPECT_EQ(column("BASINFO", "Name", kStored), "Stig Ny");
    EXPECT_EQ(column("BASINFO", "CustomNo", kStored), "K1");
    EXPECT_EQ(column("BASINFO", "Arkiverad", kStored), "1");
    EXPECT_EQ(column("BASINFO", "ExtraText10", kStored), "stig@example.se");
    EXPECT_EQ(column("APPDATA", "Kommun", kStored), "Solna");
}

TEST_P(BaseDataImport, AnEmptyFieldMovesNoLaterField) {
    std::string line = taxLine({{1, "Ny"}, {2, kNew1}, {3, ""}, {4, "c/o Berg"}, {5, "17160"}});
    importTax(scrambled({line}), 0);
    EXPECT_EQ(column("BASINFO", "StreetAddress", kNew1), "");
    EXPECT_EQ(column("BASINFO", "ExtraText8", kNew1), "c/o Berg");
    EXPECT_EQ(column("BASINFO", "ZipCode", kNew1), "17160");
}

TEST_P(BaseDataImport, AnswersAndSkipsAreNoBadNumbers) {
    int asked = 0;
    CBaseDataQuestions questions;
    questions.overwrite = [&](const RWCString&, const RWCString&) { return ++asked == 1 ? IDNO : IDYES; };
    const CBaseDataOutcome outcome = importTax(
        scrambled({taxLine({{1, "Stig Ny"}, {2, kStored}}), taxLine({{1, "Ny"}, {2, kNew1}})}), 1, questions);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(outcome.imported, 1);
    EXPECT_EQ(outcome.declined, 1);
    EXPECT_TRUE(outcome.refused.empty());
    EXPECT_TRUE(baseDataSummaryText(outcome, CBaseDataSource::TaxReturn).contains("org.nr: 0"));
    EXPECT_EQ(column("BASINFO", "Name", kStored), "Stig Stored");
}

TEST_P(BaseDataImport, TheImportLeavesItsTablesAnalysed) {
    const CBaseDataOutcome outcome = importTax(
        scrambled({taxLine({{1, "Ny"}, {2, kNew1}, {37, "CD"}}), taxLine({{1, "Ny 2"}, {2, kNew3}})}), 0);
    ASSERT_TRUE(outcome.stored);
    // The lists read next are planned for the rows there are now.
    for (const char* table : {"BASINFO", "APPDATA", "HANDLAGGARE"}) {
        EXPECT_EQ(env().statisticsRows(table), env().count(RWCString("SELECT * FROM ") + table)) << table;
    }
}

TEST_P(BaseDataImport, TheProgressMovesAndAvbrytWhileWritingKeepsNothing) {
    const std::string file = scrambled({taxLine({{1, "Ny"}, {2, kNew1}, {37, "CD"}, {38, "Cecilia Dahl"}}),
                                        taxLine({{1, "Bolaget AB"}, {2, kNew2}}), taxLine({{2, kNew3}}),
                                        taxLine({{1, "Stig Ny"}, {2, kStored}})});
    const int staff = env().count("SELECT * FROM HANDLAGGARE");
    // Four lines read, then written: Avbryt at the second written.
    CStubProgressRunner stub;
    stub.stopAtStep = RWCString("Sparar klient ") + kNew2;
    EXPECT_FALSE(runStoppableWork(stub.runner(), "Importerar", [&](const CWorkProgress& progress) {
        CBaseDataQuestions questions;
        questions.progress = progress;
        importTax(file, 0, questions);
    }));
    EXPECT_TRUE(stub.onlyForward());
    EXPECT_EQ(stub.steps.back(), RWCString("Sparar klient ") + kNew2);
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 1);
    EXPECT_EQ(env().count("SELECT * FROM APPDATA"), 0);
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE"), staff);
    EXPECT_EQ(column("BASINFO", "Name", kStored), "Stig Stored");
}

TEST_P(BaseDataImport, AFailedWriteKeepsNothingAndSaysSo) {
    env().run({"DROP TABLE APPDATA"});
    const CBaseDataOutcome outcome =
        importTax(scrambled({taxLine({{1, "Ny"}, {2, kNew1}}), taxLine({{1, "Ny 2"}, {2, kNew3}})}), 0);
    EXPECT_FALSE(outcome.stored);
    EXPECT_EQ(outcome.imported, 0);
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 1);
    EXPECT_EQ(baseDataSummaryText(outcome, CBaseDataSource::TaxReturn),
              "Importen avbröts. Inga klienter importerades."_cp);
}

TEST_P(BaseDataImport, BadFilesAndLinesAreTold) {
    const CBaseDataOutcome missing =
        importBaseData(*database, RWCString(env().root() + "/exportList.dek3e"), CBaseDataSource::TaxReturn,
                       CBaseDataChoices(), CBaseDataQuestions());
    EXPECT_FALSE(missing.read);
    EXPECT_EQ(missing.error, "filen finns inte");
    // A file another program holds locked, and a folder in the file's place.
    const std::string locked = env().root() + "/exportList.bok3e";
    writeFile(locked, scrambled({taxLine({{1, "Ny"}, {2, kNew1}})}));
    WinFileLock lock;
    ASSERT_TRUE(lock.lock(RWCString(locked)));
    const CBaseDataOutcome held = importBaseData(*database, RWCString(locked), CBaseDataSource::Closing,
                                                 CBaseDataChoices(), CBaseDataQuestions());
    EXPECT_FALSE(held.read);
    EXPECT_EQ(held.error, "filen används av ett annat program"_cp);
    std::filesystem::create_directories(env().root() + "/Kelmo Kunder.kva");
    const CBaseDataOutcome folder =
        importBaseData(*database, RWCString(env().root() + "/Kelmo Kunder.kva"),
                       CBaseDataSource::Administration, CBaseDataChoices(), CBaseDataQuestions());
    EXPECT_FALSE(folder.read);
    EXPECT_FALSE(folder.error.isNull());
    const CBaseDataOutcome lines =
        importTax(scrambled({taxLine({{1, "Lång"}, {2, kNew1}, {4, std::string(2000, 'x')}}),
                             taxLine({{1, "Tom"}, {2, ""}}), taxLine({{1, "Tal"}, {2, kNew3}, {13, "två"}})}),
                  0);
    ASSERT_EQ(lines.refused.size(), 3u);
    EXPECT_TRUE(lines.refused[0].reason.contains("1999"));
    EXPECT_EQ(lines.refused[1].reason, "person- eller organisationsnummer saknas");
    EXPECT_TRUE(lines.refused[2].reason.contains("13"));
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 1);
}

TEST_P(BaseDataImport, TheClosingListKeepsAPersonsOwnAddress) {
    std::vector<std::string> f(19, "Null");
    f[0] = "Annat Namn";
    f[1] = kStored;
    f[2] = "Annan gata";
    f[6] = "K9";
    f[15] = "EF";
    std::string line;
    for (std::size_t i = 0; i < f.size(); ++i) {
        line += (i ? ";" : "") + f[i];
    }
    CBaseDataChoices choices;
    choices.noted = CBaseDataChoices::Noted::All;
    choices.overwrite = 0;
    const CBaseDataOutcome outcome = importBaseDataText(
        *database, scrambled({line}), CBaseDataSource::Closing, choices, CBaseDataQuestions());
    EXPECT_EQ(outcome.updated, 1);
    EXPECT_EQ(column("BASINFO", "Name", kStored), "Stig Stored");
    EXPECT_EQ(column("BASINFO", "CustomNo", kStored), "K9");
    EXPECT_EQ(column("APPDATA", "ProgramName", kStored), "sendk");
    EXPECT_EQ(env().value("SELECT Handlaggare FROM HANDLAGGARE WHERE Handlaggare = 'EF'"), "EF");
}

TEST_P(BaseDataImport, TheAdministrationFileKeepsAQuarterlyClientsVatMonth) {
    env().run({"INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth, DatumKund) VALUES "
               "('460315-1236', 'Dec', '2013', 2, '2013-12-20')",
               "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth) VALUES "
               "('460315-1236', 'Mar', '2013', 2)"});
    const std::string file = "17;Stig Nyare;4603151236;x;y;Gata 1;12345;Ort;08-1;stig@ny.se;Sverige;Solna\r\n"
                             "18;Ny AB;5560360793;x;y;Väg 2;23456;Stad;08-2;ny@ab.se;Null;Null\r\n"_cp;
    CBaseDataChoices choices;
    choices.overwrite = 0;
    const CBaseDataOutcome outcome =
        importBaseDataText(*database, file, CBaseDataSource::Administration, choices, CBaseDataQuestions());
    EXPECT_EQ(outcome.imported, 1);
    EXPECT_EQ(outcome.updated, 1);
    EXPECT_EQ(column("BASINFO", "Name", kStored), "Stig Nyare");
    EXPECT_EQ(column("BASINFO", "CustomNo", kStored), "K1");
    EXPECT_EQ(column("BASINFO", "ExtraText10", kStored), "stig@ny.se");
    EXPECT_EQ(column("SKATTEDEK", "MomsMonth", kStored, " AND Month = 'Dec'"), "2");
    EXPECT_EQ(column("SKATTEDEK", "MomsMonth", kStored, " AND Month = 'Mar'"), "2");
    EXPECT_EQ(column("SKATTEDEK", "DatumKund", kStored, " AND Month = 'Dec'"), "2013-12-20");
    EXPECT_EQ(column("SKATTEDEK", "MomsMonth", kNew2, " AND Month = 'Dec'"), "1");
    EXPECT_EQ(column("BASINFO", "CustomNo", kNew2), "18");
}

// One line with a byte that code page 1252 leaves undefined fails no import, on either engine: it
// is refused by its number and reason, and the file's other lines are stored.
TEST_P(BaseDataImport, ALineWithAnUndefinedByteIsRefusedAndTheOthersStored) {
    struct Case {
        CBaseDataSource source;
        char byte;
        std::string file;
    } cases[] = {
        {CBaseDataSource::TaxReturn, '\x81',
         scrambled({taxLine({{1, "Ny Ett"}, {2, kNew1}}), taxLine({{1, "Fel\x81"}, {2, kNew2}}),
                    taxLine({{1, "Ny Tre"}, {2, kNew3}})})},
        {CBaseDataSource::Closing, '\x8D',
         scrambled({closingLine({{1, "Ny Ett"}, {2, kNew1}}),
                    closingLine({{1, "Ny"}, {2, kNew2}, {3, "G\x8D"}}),
                    closingLine({{1, "Ny Tre"}, {2, kNew3}})})},
        {CBaseDataSource::Administration, '\x9D',
         "1;Ny Ett;8112189876;x;y;Gata;1;Ort;08;a@b.se;Null;Null\r\n"
         "2;Ny;5560360793;x;y;Gata;1;Ort;08;a\x9D@b.se;Null;Null\r\n"
         "3;Ny Tre;6408233234;x;y;Gata;1;Ort;08;c@b.se;Null;Null\r\n"},
    };
    for (const Case& c : cases) {
        env().run({"DELETE FROM BASINFO WHERE PersonalNo <> '460315-1236'", "DELETE FROM APPDATA",
                   "DELETE FROM SKATTEDEK"});
        CBaseDataChoices choices;
        choices.noted = CBaseDataChoices::Noted::All;
        choices.overwrite = 0;
        const CBaseDataOutcome outcome =
            importBaseDataText(*database, c.file, c.source, choices, CBaseDataQuestions());
        ASSERT_TRUE(outcome.stored) << static_cast<int>(c.source);
        EXPECT_EQ(outcome.imported, 2) << static_cast<int>(c.source);
        ASSERT_EQ(outcome.refused.size(), 1u);
        EXPECT_EQ(outcome.refused[0].line, 2);
        EXPECT_EQ(outcome.refused[0].kind, CBaseDataRefusal::Kind::NotText);
        EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 3);
        EXPECT_EQ(env().count(RWCString("SELECT * FROM BASINFO WHERE PersonalNo = '") + kNew2 + "'"), 0);
        const RWCString summary = baseDataSummaryText(outcome, c.source);
        EXPECT_TRUE(
            summary.contains("\nAntal ej korrekta org.nr: 0\nAntal rader med tecken som inte är text: 1"_cp))
            << summary;
        const char hex[] = {'0', 'x', "0123456789ABCDEF"[(c.byte >> 4) & 0xF],
                            "0123456789ABCDEF"[c.byte & 0xF], '\0'};
        EXPECT_TRUE(summary.contains(RWCString("\nRad 2: raden innehåller en byte ("_cp) + hex + ")"))
            << summary;
    }
    EXPECT_TRUE(boxTexts().empty());
}

// The lists of older tools, whose lines end in a lone CR or in a mix of line ends and whose last
// byte may be Ctrl-Z, import every client; a refused line is named by its own number, and a
// byte-order mark at the start of a later line is not stored.
TEST_P(BaseDataImport, ListsOfOlderToolsImportEveryClient) {
    struct Case {
        const char* what;
        CBaseDataSource source;
        std::string bytes;
    } cases[] = {
        {"tax-return list, lone CR", CBaseDataSource::TaxReturn,
         scrambleExportListLine(taxLine({{1, "Ny Ett"}, {2, kNew1}}) + "\r" +
                                taxLine({{1, "Ny Tre"}, {2, kNew3}}) + "\r" +
                                taxLine({{1, "Fel"}, {2, "811218-9875"}}) + "\r\x1A")},
        {"closing list, mixed", CBaseDataSource::Closing,
         scrambleExportListLine(closingLine({{1, "Ny Ett"}, {2, kNew1}}) + "\r\n" +
                                closingLine({{1, "Ny Tre"}, {2, kNew3}}) + "\r" +
                                closingLine({{1, "Fel"}, {2, "811218-9875"}}) + "\n\x1A")},
        {"administration file, lone CR and marks", CBaseDataSource::Administration,
         "\xEF\xBB\xBF"
         "1;Ny Ett;8112189876;x;y;Gata 1;1;Ort;08;a@b.se;Null;Null\r"
         "\xEF\xBB\xBF"
         "2;Ny Tre;6408233234;x;y;Gata 2;2;Ort;08;c@d.se;Null;Null\r\n"
         "3;Fel;8112189875;x;y;Gata 3;3;Ort;08;e@f.se;Null;Null\r\x1A"},
    };
    for (const Case& c : cases) {
        env().run({"DELETE FROM BASINFO WHERE PersonalNo <> '460315-1236'", "DELETE FROM APPDATA"});
        CBaseDataChoices choices;
        choices.noted = CBaseDataChoices::Noted::All;
        choices.overwrite = 0;
        const CBaseDataOutcome outcome =
            importBaseDataText(*database, c.bytes, c.source, choices, CBaseDataQuestions());
        EXPECT_EQ(outcome.lines, 3) << c.what;
        EXPECT_EQ(outcome.imported, 2) << c.what;
        ASSERT_EQ(outcome.refused.size(), 1u) << c.what;
        EXPECT_EQ(outcome.refused[0].line, 3) << c.what;
        EXPECT_EQ(outcome.refused[0].kind, CBaseDataRefusal::Kind::Number) << c.what;
        EXPECT_EQ(column("BASINFO", "Name", kNew1), "Ny Ett") << c.what;
        EXPECT_EQ(column("BASINFO", "Name", kNew3), "Ny Tre") << c.what;
        EXPECT_EQ(outcome.changedValues, 0) << c.what;
    }
}

// A file in UTF-8, marked or not, is stored with its own letters, and the summary says how the
// file was read.
TEST_P(BaseDataImport, AUtf8FileIsStoredWithItsLetters) {
    const std::string kva = "1;\xC3\x85sa \xC3\x84ngstr\xC3\xB6m;8112189876;x;y;G\xC3\xA5ngv\xC3\xA4gen 1;1;"
                            "G\xC3\xB6teborg;08;a@b.se;Null;Null\r\n";
    CBaseDataChoices choices;
    choices.overwrite = 0;
    const CBaseDataOutcome outcome =
        importBaseDataText(*database, kva, CBaseDataSource::Administration, choices, CBaseDataQuestions());
    EXPECT_EQ(outcome.imported, 1);
    EXPECT_EQ(outcome.encoding, CImportEncoding::Utf8);
    EXPECT_EQ(column("BASINFO", "Name", kNew1), "Åsa Ängström"_cp);
    EXPECT_EQ(column("BASINFO", "City", kNew1), "Göteborg"_cp);
    EXPECT_TRUE(baseDataSummaryText(outcome, CBaseDataSource::Administration)
                    .endsWith("\nImportfilen lästes som UTF-8."_cp));
    EXPECT_EQ(outcome.changedValues, 0);

    // The tax-return list with a byte-order mark: its first line and a new staff member's initials.
    const CBaseDataOutcome list = importTax(
        "\xEF\xBB\xBF" + scrambled({taxLine({{1, "B\xC3\xB6rje"}, {2, kNew3}, {37, "B\xC3\x84"}})}), 0);
    EXPECT_EQ(list.imported, 1);
    EXPECT_EQ(column("BASINFO", "Name", kNew3), "Börje"_cp);
    EXPECT_EQ(column("APPDATA", "Handlaggare", kNew3), "BÄ"_cp);
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE WHERE Handlaggare = 'B\xC4'"), 1);
    const CBaseDataOutcome plain = importTax(scrambled({taxLine({{1, "B\xF6rje"}, {2, kNew3}})}), 0);
    EXPECT_EQ(plain.encoding, CImportEncoding::Cp1252);
    EXPECT_TRUE(baseDataSummaryText(plain, CBaseDataSource::TaxReturn)
                    .endsWith("\nImportfilen lästes som Windows-1252."_cp));
}

// A letter that code page 1252 lacks and a NUL byte change the value on the way: the summary
// counts the changed values and names the first few, with what they became.
TEST_P(BaseDataImport, ValuesChangedOnTheWayAreCountedAndNamed) {
    const CBaseDataOutcome outcome =
        importTax(scrambled({taxLine({{1, "\xE6\xBC\xA2\xE5\xAD\x97 AB"}, {2, kNew2}}),
                             taxLine({{1, "Ny\0Namn"s}, {2, kNew3}, {3, "Gata\0"s}})}),
                  0);
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.imported, 2);
    EXPECT_EQ(column("BASINFO", "Name", kNew2), "?? AB");
    EXPECT_EQ(column("BASINFO", "Name", kNew3), "Ny Namn");
    EXPECT_EQ(column("BASINFO", "StreetAddress", kNew3), "Gata ");
    EXPECT_EQ(outcome.changedValues, 3);
    const RWCString summary = baseDataSummaryText(outcome, CBaseDataSource::TaxReturn);
    EXPECT_TRUE(summary.contains("\nAntal värden som ändrades vid inläsningen: 3\n"
                                 "Rad 1, fält 1: tecken som saknas i Windows-1252 blev \"?\": ?? AB\n"
                                 "Rad 2, fält 1: ett NUL-tecken blev blanksteg: Ny Namn\n"
                                 "Rad 2, fält 3: ett NUL-tecken blev blanksteg: Gata \n"_cp))
        << summary;
}

// A text longer than its column is counted among the values changed on the way and named with
// what its column keeps; a comment by its length with its line breaks; a text a stored person keeps
// (the closing list's address) is no change; a text changed and cut is one value.
TEST_P(BaseDataImport, ATextLongerThanItsColumnIsCountedAndNamed) {
    const std::string name90 = std::string(30, 'A') + std::string(30, 'B') + std::string(30, 'C');
    const std::string name60 = std::string(30, 'A') + std::string(30, 'B');
    // 126 words with '¤' between them: 251 characters in the file, 376 with the line breaks.
    std::string comment = "x";
    for (int i = 0; i < 125; ++i) {
        comment += "\xA4x";
    }
    // What a summary shows of it: its first 60 characters.
    std::string lineBreaks;
    for (int i = 0; i < 20; ++i) {
        lineBreaks += "x\r\n";
    }
    struct Case {
        const char* what;
        CBaseDataSource source;
        std::string bytes;
        int changed;
        // The summary's lines of the values changed.
        std::string named;
    } cases[] = {
        {"a long name", CBaseDataSource::TaxReturn,
         scrambled({taxLine({{1, name90}, {2, kNew1}}), taxLine({{1, "Kort"}, {2, kNew3}})}), 1,
         "\nRad 1, f\xE4lt 1: texten kortades till 60 tecken: " + name60 + "\n"},
        {"a NUL and a long name", CBaseDataSource::TaxReturn,
         scrambled({taxLine({{1, "Ny\0"s + name90}, {2, kNew1}})}), 1,
         "\nRad 1, f\xE4lt 1: ett NUL-tecken blev blanksteg och texten kortades till 60 tecken: Ny " +
             name60.substr(0, 57) + "\n"},
        {"a comment long by its line breaks", CBaseDataSource::TaxReturn,
         scrambled({taxLine({{2, kNew1}, {14, comment}})}), 1,
         "\nRad 1, f\xE4lt 14: texten kortades till 254 tecken: " + lineBreaks + "...\n"},
        {"a stored person's own address", CBaseDataSource::Closing,
         scrambled(
             {closingLine({{1, name90}, {2, kStored}, {3, name90}}), closingLine({{1, name90}, {2, kNew2}})}),
         1, "\nRad 2, f\xE4lt 1: texten kortades till 60 tecken: " + name60 + "\n"},
        {"the administration file", CBaseDataSource::Administration,
         "K" + std::string(60, '1') + ";" + name90 + ";8112189876;x;y;Gata 1;1;Ort;08;a@b.se;Null;Null\r\n",
         2,
         "\nRad 1, f\xE4lt 1: texten kortades till 49 tecken: K" + std::string(48, '1') +
             "\nRad 1, f\xE4lt 2: texten kortades till 60 tecken: " + name60 + "\n"},
    };
    for (const Case& c : cases) {
        env().run({"DELETE FROM BASINFO WHERE PersonalNo <> '460315-1236'", "DELETE FROM APPDATA"});
        CBaseDataChoices choices;
        choices.noted = CBaseDataChoices::Noted::All;
        choices.overwrite = 0;
        const CBaseDataOutcome outcome =
            importBaseDataText(*database, c.bytes, c.source, choices, CBaseDataQuestions());
        ASSERT_TRUE(outcome.stored) << c.what;
        EXPECT_EQ(outcome.changedValues, c.changed) << c.what;
        const RWCString summary = baseDataSummaryText(outcome, c.source);
        EXPECT_TRUE(summary.contains(RWCString("\nAntal värden som ändrades vid inläsningen: "_cp) +
                                     std::to_string(c.changed) + c.named))
            << c.what << "\n"
            << summary;
    }
}

// Each refused line is counted under its own reason; the refused numbers alone under the
// organisation numbers.
TEST_P(BaseDataImport, EachRefusalIsCountedUnderItsOwnReason) {
    const CBaseDataOutcome outcome = importTax(
        scrambled({taxLine({{1, "Lång"_cp}, {2, kNew1}, {4, std::string(2000, 'x')}}),
                   taxLine({{1, "Fel"}, {2, "811218-9875"}}), taxLine({{1, "Tal"}, {2, kNew2}, {15, "ett"}}),
                   taxLine({{1, "Byte\x90"}, {2, kNew2}}), taxLine({{1, "Bra"}, {2, kNew3}})}),
        0);
    EXPECT_EQ(outcome.imported, 1);
    const RWCString summary = baseDataSummaryText(outcome, CBaseDataSource::TaxReturn);
    EXPECT_TRUE(summary.startsWith(
        "Antal importerade klienter: 1\nAntal uppdaterade klienter: 0\nAntal ej korrekta org.nr: 1\n"
        "Antal rader som är för långa: 1\nAntal rader med tecken som inte är text: 1\n"
        "Antal rader med fält som ska vara tal men inte är det: 1\nRad 1"_cp))
        << summary;
}

// An empty file, and a file whose lines have other fields than the list's, say what was wrong
// instead of three zeros.
TEST_P(BaseDataImport, AnEmptyFileOrOneOfOtherColumnsSaysWhatWasWrong) {
    for (const char* empty : {"", "\r\n\r\n"}) {
        const CBaseDataOutcome outcome = importBaseDataText(*database, empty, CBaseDataSource::TaxReturn,
                                                            CBaseDataChoices(), CBaseDataQuestions());
        EXPECT_EQ(baseDataSummaryText(outcome, CBaseDataSource::TaxReturn),
                  "Importfilen innehåller inga rader. Inga klienter importerades."_cp);
    }
    const CBaseDataOutcome other =
        importBaseDataText(*database, scrambled({"Ny;8112189876;Gata", "Ny 2;6408233234;Gata"}),
                           CBaseDataSource::TaxReturn, CBaseDataChoices(), CBaseDataQuestions());
    EXPECT_EQ(other.notChosen, 0);
    EXPECT_EQ(baseDataSummaryText(other, CBaseDataSource::TaxReturn),
              "Antal importerade klienter: 0\nAntal uppdaterade klienter: 0\nAntal ej korrekta org.nr: 0\n"
              "Antal rader som inte har filens 41 fält: 2\n"
              "Rad 1: raden har 3 fält, filens rader har 41\n"
              "Rad 2: raden har 3 fält, filens rader har 41\nImportfilen lästes som Windows-1252."_cp);
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 1);
}

// A line with another number of fields than the file's is counted once: refused for its number of
// fields and named by its line whatever test of its fields it fails, or, stored all the same,
// counted among the stored ones; every other line keeps its own reason.
TEST_P(BaseDataImport, ALineOfAnotherShapeIsCountedOnceAndNamed) {
    const std::string shortLine = "Kort;rad;utan;f\xE4lt";
    struct Case {
        const char* what;
        CBaseDataSource source;
        CBaseDataChoices::Noted noted;
        std::string file;
        const char* summaryPart;
        int imported, notChosen, refused;
    } cases[] = {
        {"short, outside the noted choice", CBaseDataSource::TaxReturn, CBaseDataChoices::Noted::Noted,
         scrambled({taxLine({{1, "Ny"}, {2, kNew1}, {40, "1"}}), shortLine}),
         "\nAntal rader som inte har filens 41 f\xE4lt: 1\nRad 2: raden har 4 f\xE4lt, filens rader har 41\n",
         1, 0, 1},
        {"short, with no valid number", CBaseDataSource::TaxReturn, CBaseDataChoices::Noted::All,
         scrambled({shortLine}),
         "org.nr: 0\nAntal rader som inte har filens 41 f\xE4lt: 1\nRad 1: raden har 4 f\xE4lt, filens rader "
         "har "
         "41\n",
         0, 0, 1},
        {"short, a valid client", CBaseDataSource::TaxReturn, CBaseDataChoices::Noted::All,
         scrambled({"Ny;8112189876;Gata"}), "\nAntal importerade rader som inte har filens 41 f\xE4lt: 1\n",
         1, 0, 0},
        {"full, outside the noted choice", CBaseDataSource::TaxReturn, CBaseDataChoices::Noted::Noted,
         scrambled({taxLine({{1, "Ny"}, {2, kNew1}})}),
         "\nAntal rader som inte h\xF6r till vald handl\xE4ggare eller notering: 1\nImportfilen", 0, 1, 0},
        {"the closing list, short", CBaseDataSource::Closing, CBaseDataChoices::Noted::Noted,
         scrambled({shortLine}),
         "\nAntal rader som inte har filens 19 f\xE4lt: 1\nRad 1: raden har 4 f\xE4lt, filens rader har 19\n",
         0, 0, 1},
        {"the administration file, short", CBaseDataSource::Administration, CBaseDataChoices::Noted::Noted,
         "103;Trasig rad;f\xF6r f\xE5 f\xE4lt\r\n",
         "org.nr: 0\nAntal rader som inte har filens 12 f\xE4lt: 1\nRad 1: raden har 3 f\xE4lt, filens rader "
         "har "
         "12\n",
         0, 0, 1},
    };
    for (const Case& c : cases) {
        env().run({"DELETE FROM BASINFO WHERE PersonalNo <> '460315-1236'", "DELETE FROM APPDATA",
                   "DELETE FROM SKATTEDEK"});
        CBaseDataChoices choices;
        choices.noted = c.noted;
        choices.overwrite = 0;
        const CBaseDataOutcome outcome =
            importBaseDataText(*database, c.file, c.source, choices, CBaseDataQuestions());
        ASSERT_TRUE(outcome.stored) << c.what;
        EXPECT_EQ(outcome.imported, c.imported) << c.what;
        EXPECT_EQ(outcome.notChosen, c.notChosen) << c.what;
        EXPECT_EQ(static_cast<int>(outcome.refused.size()), c.refused) << c.what;
        const RWCString summary = baseDataSummaryText(outcome, c.source);
        EXPECT_TRUE(summary.contains(c.summaryPart)) << c.what << "\n" << summary;
        // Each line is counted under one heading at most.
        EXPECT_EQ(summary.contains("inte h\xF6r till") + summary.contains("Antal rader som inte har filens"),
                  c.notChosen + (c.refused > 0 ? 1 : 0))
            << c.what << "\n"
            << summary;
    }
}

// A refused number is quoted as the file writes it.
TEST_P(BaseDataImport, ARefusedNumberIsQuoted) {
    const CBaseDataOutcome outcome = importTax(scrambled({taxLine({{1, "Fel"}, {2, "811218-9875"}})}), 0);
    ASSERT_EQ(outcome.refused.size(), 1u);
    EXPECT_EQ(outcome.refused[0].reason, "ogiltigt person- eller organisationsnummer \"811218-9875\"");
}

// The sibling programs' data folders are found where their settings keep them: the tax-return
// program of this edition and of the previous year's, the closing program; none registered gives
// the empty text.
TEST_P(BaseDataImport, TheSiblingProgramsRegisteredFoldersAreFound) {
    EXPECT_EQ(siblingExportListFolder(CBaseDataSource::TaxReturn, "2013"), "");
    const std::string root = env().root();
    ASSERT_TRUE(win::regSetValue(HKEY_CURRENT_USER,
                                 "Software\\Kelmo\\Kelmo Skatt\\Kelmo Skatt zere 2013\\mappar\\data", "data",
                                 root + "/skatt/"));
    ASSERT_TRUE(win::regSetValue(HKEY_CURRENT_USER,
                                 "software\\kelmo\\kelmo skatt\\kelmo skatt tax 2013\\mappar\\data", "data",
                                 root + "/skatt fjol"));
    ASSERT_TRUE(win::regSetValue(HKEY_CURRENT_USER,
                                 "Software\\Kelmo\\Kelmo Bokslut\\Kelmo Bokslut zere 2013\\mappar\\data",
                                 "data", root + "/bokslut"));
    EXPECT_EQ(siblingExportListFolder(CBaseDataSource::TaxReturn, "2013"),
              RWCString(root + "/skatt/Basuppgifter"));
    EXPECT_EQ(siblingExportListFolder(CBaseDataSource::TaxReturn, "2013", true),
              RWCString(root + "/skatt fjol/Basuppgifter"));
    EXPECT_EQ(siblingExportListFolder(CBaseDataSource::Closing, "2013"),
              RWCString(root + "/bokslut/Basuppgifter"));
    EXPECT_EQ(siblingExportListFolder(CBaseDataSource::Closing, "2014"), "");
    EXPECT_EQ(siblingExportListFolder(CBaseDataSource::Administration, "2013"), "");
}

// A valid personal number for n, written with its dash.
std::string validKey(int n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%09d", 700101000 + n);
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        const int p = (digits[i] - '0') * (i % 2 == 0 ? 2 : 1);
        sum += p / 10 + p % 10;
    }
    return std::string(digits, 6) + "-" + std::string(digits + 6, 3) +
           static_cast<char>('0' + (10 - sum % 10) % 10);
}

// The names of a long list, with the characters a bulk load writes otherwise than they read.
std::string awkwardName(int n) {
    static const std::string names[] = {"tab\there", "back\\slash\\", "quote ' \" end",
                                        "\\N",       "\\.",           "Åsa Öberg ÅÄÖåäöé"_cp};
    return names[static_cast<std::size_t>(n) % std::size(names)] + " " + std::to_string(n);
}

constexpr int kManyLines = 600; // more rows than one statement or load call takes

std::string manyLines(int refusedAt = -1) {
    std::string bytes;
    for (int n = 0; n < kManyLines; ++n) {
        const std::string name = n == refusedAt ? std::string("Stig Stored") : awkwardName(n);
        bytes +=
            scrambleExportListLine(taxLine(
                {{1, name}, {2, validKey(n)}, {14, "rad ett¤rad\\två"_cp}, {20, n % 2 ? "32,12" : ""}})) +
            "\r\n";
    }
    return bytes;
}

// Every name and comment of a long list is stored as its line gives it (the comment's line break
// too), and a rate with a decimal comma as its number, on either engine.
TEST_P(BaseDataImport, ManyNewClientsKeepEveryCharacterOfTheirTexts) {
    const CBaseDataOutcome outcome = importTax(manyLines(), 0);
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.imported, kManyLines);
    _ConnectionPtr c = env().open();
    _RecordsetPtr rs;
    rs.CreateInstance("ADODB.Recordset");
    rs->Open(_variant_t(RWCString(
                 "SELECT BASINFO.PersonalNo, Name, APPDATA.Comments, KommunSkatt FROM BASINFO, APPDATA "
                 "WHERE APPDATA.PersonalNo = BASINFO.PersonalNo")),
             c, adOpenStatic, adLockReadOnly, adCmdText);
    std::map<std::string, std::vector<std::string>> rows;
    for (; !rs->GetEOF(); rs->MoveNext()) {
        rows[RWCString(static_cast<_bstr_t>(rs->value(0))).std()] = {
            RWCString(static_cast<_bstr_t>(rs->value(1))).std(),
            RWCString(static_cast<_bstr_t>(rs->value(2))).std(),
            std::to_string(static_cast<double>(rs->value(3)))};
    }
    rs->Close();
    c->Close();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kManyLines));
    for (int n = 0; n < kManyLines; ++n) {
        const std::vector<std::string>& row = rows[validKey(n)];
        ASSERT_EQ(row.size(), 3u) << validKey(n);
        EXPECT_EQ(row[0], awkwardName(n)) << validKey(n);
        EXPECT_EQ(row[1], "rad ett\r\nrad\\två"_cp) << validKey(n);
        EXPECT_EQ(row[2], std::to_string(n % 2 ? 32.12 : 0.0)) << validKey(n);
    }
}

// A row the database refuses in the middle of a long list (a name that a rule of the database
// allows once) keeps nothing of the import.
TEST_P(BaseDataImport, ARowTheDatabaseRefusesAmongManyKeepsNothing) {
    env().run({"CREATE UNIQUE INDEX kelmo_test_one_name ON BASINFO (Name)"});
    const long staff = env().count("SELECT * FROM HANDLAGGARE");
    const CBaseDataOutcome outcome = importTax(manyLines(kManyLines / 2), 0);
    EXPECT_FALSE(outcome.stored);
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 1);
    EXPECT_EQ(env().count("SELECT * FROM APPDATA"), 0);
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE"), staff);
    EXPECT_EQ(column("BASINFO", "Name", kStored), "Stig Stored");
}

// Avbryt while a long list is written, after more rows than one statement or load takes were
// sent, keeps nothing of the import.
TEST_P(BaseDataImport, AvbrytLateInALongListKeepsNothing) {
    const long staff = env().count("SELECT * FROM HANDLAGGARE");
    CStubProgressRunner stub;
    stub.stopAtStep = RWCString("Sparar klient "_cp) + RWCString(validKey(kManyLines - 10));
    EXPECT_FALSE(runStoppableWork(stub.runner(), "Importerar", [&](const CWorkProgress& progress) {
        CBaseDataQuestions questions;
        questions.progress = progress;
        importTax(manyLines(), 0, questions);
    }));
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 1);
    EXPECT_EQ(env().count("SELECT * FROM APPDATA"), 0);
    EXPECT_EQ(env().count("SELECT * FROM HANDLAGGARE"), staff);
}

// New clients that a long list names again at its end, one at its start and one in the middle,
// take both of their lines (the later over the earlier) into one row each, and every client
// between them keeps its own line.
TEST_P(BaseDataImport, NewClientsNamedAgainAtTheEndOfALongListTakeBothLines) {
    const std::string first = validKey(0), middle = validKey(kManyLines / 2);
    const std::string list = manyLines() + scrambled({taxLine({{1, "Sist"}, {2, first}, {37, "AB"}}),
                                                      taxLine({{2, middle}, {3, "Gata mitt"}})});
    const CBaseDataOutcome outcome = importTax(list, 0);
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.imported, kManyLines);
    EXPECT_EQ(outcome.updated, 2);
    const std::map<RWCString, RWCString> names = pairs("SELECT PersonalNo, Name FROM BASINFO");
    const std::map<RWCString, RWCString> comments = pairs("SELECT PersonalNo, Comments FROM APPDATA");
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kManyLines + 1));
    ASSERT_EQ(comments.size(), static_cast<std::size_t>(kManyLines));
    for (int n = 0; n < kManyLines; ++n) {
        const RWCString key(validKey(n));
        EXPECT_EQ(names.at(key), RWCString(n == 0 ? std::string("Sist") : awkwardName(n))) << key;
        EXPECT_EQ(comments.at(key), "rad ett\r\nrad\\två"_cp) << key;
    }
    EXPECT_EQ(column("APPDATA", "Handlaggare", first.c_str()), "AB");
    EXPECT_EQ(column("BASINFO", "StreetAddress", middle.c_str()), "Gata mitt");
    EXPECT_EQ(column("BASINFO", "Name", middle.c_str()), RWCString(awkwardName(kManyLines / 2)));
}

// A list of `count` clients again over the clients it stored: each line's name and city with
// `round`, its comment and staff member; "Null" (kept) in every other field.
std::string roundLines(int count, const std::string& round, int from = 0) {
    std::string bytes;
    for (int n = from; n < from + count; ++n) {
        bytes += scrambleExportListLine(taxLine({{1, awkwardName(n) + round},
                                                 {2, validKey(n)},
                                                 {6, "Ort " + round},
                                                 {14, "rad " + round},
                                                 {37, "AB"}})) +
                 "\r\n";
    }
    return bytes;
}

// The statements an import sends over the clients it finds stored do not grow with them: their
// rows are read up front and written back together, on either engine, for each kind of file.
TEST_P(BaseDataImport, TheStatementsOfASecondImportDoNotGrowWithTheClients) {
    const auto administrationLines = [](int count) {
        std::string bytes;
        for (int n = 0; n < count; ++n) {
            bytes += std::to_string(n) + ";Firma " + std::to_string(n) + ";" + validKey(n) +
                     ";x;y;Gata 1;12345;Ort;08-1;a@b.se;Sverige;Solna\r\n";
        }
        return bytes;
    };
    for (const CBaseDataSource source : {CBaseDataSource::TaxReturn, CBaseDataSource::Administration}) {
        std::vector<std::size_t> again;
        for (const int clients : {60, 240}) {
            env().run({"DELETE FROM BASINFO", "DELETE FROM APPDATA", "DELETE FROM SKATTEDEK"});
            const std::string list = source == CBaseDataSource::TaxReturn ? roundLines(clients, "1")
                                                                          : administrationLines(clients);
            CBaseDataChoices choices;
            choices.noted = CBaseDataChoices::Noted::All;
            choices.overwrite = 0;
            ASSERT_EQ(importBaseDataText(*database, list, source, choices, CBaseDataQuestions()).imported,
                      clients);
            const std::size_t before = ado::statementsSent();
            const CBaseDataOutcome outcome =
                importBaseDataText(*database, list, source, choices, CBaseDataQuestions());
            again.push_back(ado::statementsSent() - before);
            ASSERT_TRUE(outcome.stored);
            EXPECT_EQ(outcome.updated, clients);
        }
        EXPECT_EQ(again[0], again[1]) << static_cast<int>(source);
    }
}

// A second import overwrites what its lines give and keeps what "Null" and an empty field of the
// kept kind leave, the columns no field fills among them; a client without a row of the program
// gets a new one; a client named twice takes both lines, the later over the earlier.
TEST_P(BaseDataImport, ASecondImportOverwritesAndKeepsAsTheRulesSay) {
    env().addClient(kNew1, "Nils Utan Rad");
    env().run({"INSERT INTO APPDATA (PersonalNo, ProgramName, Kommun, Forsamling, KommunSkatt, MainForm, "
               "Status) VALUES ('460315-1236', 'fjalor', 'Solna', 'Solna', 31.5, 'INK1', 7)"});
    const std::string file = scrambled({
        taxLine({{1, "Stig Ett"}, {2, kStored}, {6, "Ort Ett"}, {9, ""}, {20, ""}, {19, "Sundbyberg"}}),
        taxLine({{1, "Nils Ny"}, {2, kNew1}, {18, "Bromma"}}),
        taxLine({{1, "Ny Två"_cp}, {2, kNew2}, {7, "08-1"}, {14, "första"_cp}}),
        taxLine({{1, "Stig Två"_cp}, {2, kStored}, {9, "K2"}, {29, "5"}}),
        taxLine({{2, kNew2}, {3, "Gata 2"}, {14, "andra"}}),
    });
    const CBaseDataOutcome outcome = importTax(file, 0);
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.imported, 1);
    EXPECT_EQ(outcome.updated, 4);
    EXPECT_EQ(env().count("SELECT * FROM BASINFO"), 3);
    EXPECT_EQ(env().count("SELECT * FROM APPDATA"), 3);
    struct Case {
        const char* table;
        const char* column;
        const char* key;
        std::string value;
    } cases[] = {
        // The stored client: the later line's name and customer number, the earlier's city; what
        // no line changes stays, the program row's own columns and rate among them.
        {"BASINFO", "Name", kStored, "Stig Två"_cp},
        {"BASINFO", "City", kStored, "Ort Ett"},
        {"BASINFO", "CustomNo", kStored, "K2"},
        {"BASINFO", "Arkiverad", kStored, "1"},
        {"BASINFO", "ExtraText10", kStored, "stig@example.se"},
        {"APPDATA", "Kommun", kStored, "Sundbyberg"},
        {"APPDATA", "Forsamling", kStored, "Solna"},
        {"APPDATA", "KommunSkatt", kStored, "31.5"},
        {"APPDATA", "Status", kStored, "5"},
        {"APPDATA", "MainForm", kStored, "INK1"},
        // The stored client without a program row: a new one, with the main form of its key.
        {"BASINFO", "Name", kNew1, "Nils Ny"},
        {"APPDATA", "Forsamling", kNew1, "Bromma"},
        {"APPDATA", "MainForm", kNew1, "INK1"},
        {"APPDATA", "AvsnittIndelningFile", kNew1, "BAS2000"},
        // The new client named twice: the first line's name and telephone, the second's street
        // and comment.
        {"BASINFO", "Name", kNew2, "Ny Två"_cp},
        {"BASINFO", "TelephoneNo", kNew2, "08-1"},
        {"BASINFO", "StreetAddress", kNew2, "Gata 2"},
        {"APPDATA", "Comments", kNew2, "andra"},
        {"APPDATA", "MainForm", kNew2, "INK2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(column(c.table, c.column, c.key), RWCString(c.value))
            << c.table << "." << c.column << " " << c.key;
    }
}

// Every step of a long import reports as its rows go by, from the file's lines split to the rows
// written back, and moves the bar only forward; Avbryt is taken in each of them and keeps nothing.
// The commit reports once, as it begins, and the statistics after it once a table: what it stores
// is kept, Avbryt chosen after it too.
TEST_P(BaseDataImport, EveryStepReportsAsItGoesAndTakesAvbryt) {
    ASSERT_EQ(importTax(manyLines(), 0).imported, kManyLines);
    // Each step and the reports it makes at the least: one every few rows, the rows written back
    // one every statement of them.
    const std::vector<std::pair<RWCString, long>> steps{
        {"Läser importfilen"_cp, 100}, {"Läser klientregistret"_cp, 100},
        {"Läser rad"_cp, 100},         {"Läser de lagrade klienterna"_cp, 100},
        {"Sparar klient"_cp, 100},     {"Skriver klienterna i databasen"_cp, 5}};
    const auto secondImport = [&](CStubProgressRunner& stub) {
        return runStoppableWork(stub.runner(), "Importerar", [&](const CWorkProgress& progress) {
            CBaseDataQuestions questions;
            questions.progress = progress;
            importTax(roundLines(kManyLines, "2"), 0, questions);
        });
    };
    for (const auto& [step, least] : steps) {
        SCOPED_TRACE(step.std());
        CStubProgressRunner stub;
        stub.stopAtStep = step;
        EXPECT_FALSE(secondImport(stub));
        EXPECT_EQ(stub.steps.back().index(step), 0u) << "Avbryt is taken in the step it was chosen in";
        EXPECT_EQ(column("BASINFO", "Name", validKey(7).c_str()), RWCString(awkwardName(7)));
    }
    CStubProgressRunner late;
    late.stopAtStep = "Uppdaterar databasens statistik"_cp;
    EXPECT_TRUE(secondImport(late)) << "Avbryt after the commit is not taken";
    EXPECT_EQ(column("BASINFO", "Name", validKey(7).c_str()), RWCString(awkwardName(7) + "2"));
    CStubProgressRunner stub;
    ASSERT_TRUE(secondImport(stub));
    EXPECT_TRUE(stub.onlyForward());
    for (const auto& [step, least] : steps) {
        const long reports = std::count_if(stub.steps.begin(), stub.steps.end(),
                                           [&](const RWCString& text) { return text.index(step) == 0; });
        EXPECT_GE(reports, least) << step.std();
    }
    EXPECT_EQ(stub.steps.back(), "Uppdaterar databasens statistik"_cp);
    EXPECT_EQ(std::count(stub.steps.begin(), stub.steps.end(), "Sparar importen"_cp), 1);
    EXPECT_EQ(std::count(stub.steps.begin(), stub.steps.end(), "Uppdaterar databasens statistik"_cp), 2)
        << "a report a table written";
    EXPECT_LT(stub.percents.back(), 100.0F);
    EXPECT_EQ(column("BASINFO", "Name", validKey(7).c_str()), RWCString(awkwardName(7) + "2"));
}

// The stored clients written back go to their table a part at a time between the step's reports
// (on the server too, where they are loaded first): some report of the step finds part of the
// clients written back and part not yet, as the import's own transaction sees them, and Avbryt
// chosen there keeps nothing of the import.
TEST_P(BaseDataImport, TheRowsWrittenBackGoAPartAtATimeAndAvbrytThereKeepsNothing) {
    constexpr int lines = 6000; // more rows than one statement writes back
    ASSERT_EQ(importTax(roundLines(lines, "1"), 0).imported, lines);
    // The clients holding the second import's name, as the transaction sees them.
    const auto writtenBack = [&] {
        _RecordsetPtr rs = database->transactionConnection()->Execute(
            "SELECT COUNT(*) FROM BASINFO WHERE Name LIKE '%2'", nullptr, adCmdText);
        const long n = static_cast<long>(rs->value(0));
        rs->Close();
        return n;
    };
    for (const bool avbryt : {true, false}) {
        SCOPED_TRACE(avbryt ? "Avbryt" : "to the end");
        long between = 0;
        bool stopped = false;
        CBaseDataQuestions questions;
        const bool done = runStoppableWork(
            [&](const RWCString&, const CLongWork& work) {
                std::atomic<bool> cancel{false};
                work(cancel, [&](const RWCString& text, float) {
                    if (text.index("Skriver klienterna i databasen"_cp) == 0) {
                        const long n = writtenBack();
                        if (n > 0 && n < lines) {
                            ++between;
                            cancel = avbryt;
                            stopped = avbryt;
                        }
                    }
                });
            },
            "Importerar",
            [&](const CWorkProgress& progress) {
                questions.progress = progress;
                importTax(roundLines(lines, "2"), 0, questions);
            });
        EXPECT_GE(between, 1) << "a report comes while the clients are written back";
        EXPECT_EQ(done, !stopped);
        EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE Name LIKE '%2'"), avbryt ? 0 : lines);
        EXPECT_EQ(env().count("SELECT * FROM APPDATA WHERE Comments = 'rad 2'"), avbryt ? 0 : lines);
        if (avbryt) {
            EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE Name LIKE '%1'"), lines);
        }
    }
}

// The stored clients are read a part at a time, and the step reports as the parts arrive: some
// report of the step comes after the first client's row (in key order) was read and before the
// last one's. Each report marks both rows through the import's own transaction; the rows read are
// written back whole, so that each keeps the mark of the last report before it was read. Avbryt
// chosen between the two keeps nothing of the import.
TEST_P(BaseDataImport, TheStoredClientsAreReadAPartAtATimeAndAvbrytThereKeepsNothing) {
    ASSERT_EQ(importTax(manyLines(), 0).imported, kManyLines);
    const clientimport::CRowsPerReadForTest rowsPerRead(100);
    std::set<std::string> keys;
    for (int n = 0; n < kManyLines; ++n) {
        keys.insert(validKey(n));
    }
    const std::string first = *keys.begin();
    const std::string last = *keys.rbegin();
    const auto mark = [&](const std::string& key) { return column("BASINFO", "Country", key.c_str()); };
    long firstRead = 0;
    long lastRead = 0;
    for (const bool avbryt : {false, true}) {
        SCOPED_TRACE(avbryt ? "Avbryt" : "to the end");
        long reports = 0;
        CBaseDataQuestions questions;
        const bool done = runStoppableWork(
            [&](const RWCString&, const CLongWork& work) {
                std::atomic<bool> cancel{false};
                work(cancel, [&](const RWCString& text, float) {
                    if (text.index("Läser de lagrade klienterna"_cp) != 0 || cancel) {
                        return;
                    }
                    ++reports;
                    const std::string update = "UPDATE BASINFO SET Country = 'rapport " +
                                               std::to_string(reports) + "' WHERE PersonalNo IN ('" + first +
                                               "', '" + last + "')";
                    database->transactionConnection()->Execute(RWCString(update), nullptr,
                                                               adExecuteNoRecords);
                    cancel = avbryt && reports == lastRead;
                });
            },
            "Importerar",
            [&](const CWorkProgress& progress) {
                questions.progress = progress;
                importTax(roundLines(kManyLines, avbryt ? "3" : "2"), 0, questions);
            });
        EXPECT_EQ(done, !avbryt);
        if (!avbryt) {
            ASSERT_EQ(mark(first).index("rapport "), 0u);
            ASSERT_EQ(mark(last).index("rapport "), 0u);
            firstRead = std::stol(mark(first)(8, mark(first).length() - 8).std());
            lastRead = std::stol(mark(last)(8, mark(last).length() - 8).std());
            EXPECT_LT(firstRead, lastRead) << "a report comes between the first row read and the last";
        } else {
            EXPECT_EQ(reports, lastRead) << "Avbryt is taken at once";
        }
    }
    // What the Avbryt left: the first import's to the end, nothing of the one stopped.
    EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE Name LIKE '%2'"), kManyLines);
    EXPECT_EQ(env().count("SELECT * FROM APPDATA WHERE Comments = 'rad 2'"), kManyLines);
    EXPECT_EQ(mark(first), RWCString("rapport " + std::to_string(firstRead)));
    EXPECT_EQ(mark(last), RWCString("rapport " + std::to_string(lastRead)));
}

// Many stored clients imported again, more than one statement or load takes: every one takes its
// line's texts, every character of them, and keeps its other columns.
TEST_P(BaseDataImport, ManyStoredClientsTakeTheirLinesAgain) {
    ASSERT_EQ(importTax(manyLines(), 0).imported, kManyLines);
    env().run({"UPDATE BASINFO SET ExtraText10 = 'kvar'", "UPDATE APPDATA SET Kommun = 'Solna'"});
    const CBaseDataOutcome outcome = importTax(roundLines(kManyLines, "\\2\t"), 0);
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.updated, kManyLines);
    EXPECT_EQ(outcome.imported, 0);
    const std::map<RWCString, RWCString> names = pairs("SELECT PersonalNo, Name || '|' || City || '|' || "
                                                       "ExtraText10 FROM BASINFO");
    const std::map<RWCString, RWCString> rows =
        pairs("SELECT PersonalNo, Comments || '|' || Kommun || '|' || Handlaggare FROM APPDATA");
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(kManyLines));
    for (int n = 0; n < kManyLines; ++n) {
        const RWCString key(validKey(n));
        EXPECT_EQ(names.at(key), RWCString(awkwardName(n) + "\\2\t|Ort \\2\t|kvar")) << key;
        EXPECT_EQ(rows.at(key), RWCString("rad \\2\t|Solna|AB")) << key;
    }
}

// A stored row the database refuses to take back (a name that a rule of the database allows
// once) keeps nothing of the second import: every stored client keeps what it had.
TEST_P(BaseDataImport, AStoredRowTheDatabaseRefusesKeepsNothingOfTheSecondImport) {
    ASSERT_EQ(importTax(roundLines(kManyLines, "1"), 0).imported, kManyLines);
    env().run({"CREATE UNIQUE INDEX kelmo_test_one_name ON BASINFO (Name)"});
    std::string again = roundLines(kManyLines, "2");
    again += scrambleExportListLine(taxLine({{1, awkwardName(0) + "2"}, {2, kStored}})) + "\r\n";
    const CBaseDataOutcome outcome = importTax(again, 0);
    EXPECT_FALSE(outcome.stored);
    EXPECT_EQ(env().count("SELECT * FROM BASINFO WHERE Name LIKE '%1'"), kManyLines);
    EXPECT_EQ(env().count("SELECT * FROM APPDATA WHERE Comments = 'rad 1'"), kManyLines);
    EXPECT_EQ(column("BASINFO", "Name", kStored), "Stig Stored");
}

// A stored client of the administration program's file without a December row gets one of the
// VAT kind of its other rows of the year; a new client named twice gets one December row.
TEST_P(BaseDataImport, TheAdministrationFileAddsOneDecemberRowOfTheClientsVatKind) {
    env().run({"INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth) VALUES "
               "('460315-1236', 'Mar', '2013', 4)",
               "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth) VALUES "
               "('460315-1236', 'Dec', '2012', 2)"});
    const std::string file = "17;Stig Nyare;4603151236;x;y;Gata 1;12345;Ort;08-1;Null;Null;Null\r\n"
                             "18;Ny AB;5560360793;x;y;Väg 2;23456;Stad;08-2;Null;Null;Null\r\n"
                             "19;Ny AB igen;5560360793;x;y;Null;Null;Null;Null;Null;Null;Null\r\n"_cp;
    CBaseDataChoices choices;
    choices.overwrite = 0;
    const CBaseDataOutcome outcome =
        importBaseDataText(*database, file, CBaseDataSource::Administration, choices, CBaseDataQuestions());
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.imported, 1);
    EXPECT_EQ(outcome.updated, 2);
    EXPECT_EQ(column("SKATTEDEK", "MomsMonth", kStored, " AND Month = 'Dec' AND Year = '2013'"), "4");
    EXPECT_EQ(env().count("SELECT * FROM SKATTEDEK WHERE PersonalNo = '556036-0793'"), 1);
    EXPECT_EQ(column("SKATTEDEK", "MomsMonth", kNew2, " AND Month = 'Dec'"), "1");
    EXPECT_EQ(column("BASINFO", "Name", kNew2), "Ny AB igen");
    EXPECT_EQ(column("BASINFO", "City", kNew2), "Stad");
    EXPECT_EQ(column("BASINFO", "CustomNo", kNew2), "18");
    EXPECT_EQ(column("BASINFO", "CustomNo", kStored), "K1");
}

KELMO_ON_BOTH_ENGINES(BaseDataImport);

} // namespace
