// The imports of base data from the sibling programs' export lists and the administration
// program's files, on both engines: the line format, the counts of the summary, the questions,
// the kept columns and one transaction for the whole import.

#include "app/commands/core/BaseDataImport.h"
#include "app/commands/core/ImportTextLines.h"

#include "db/tests/DbTestSupport.h"
#include "framework/siblings/Scrambler.h"
#include "platform/win/WinFiles.h"

#include <gtest/gtest.h>

#include "platform/rw/cp1252Literal.h"

#include <filesystem>

using namespace dbtest;

namespace {

// Four numbers with valid check digits. kStored is in the register before each database test; the
// others are new, kNew2 being a company's and the other two persons'.
constexpr const char* kStored = "460315-1236";
constexpr const char* kNew1 = "811218-9876";
constexpr const char* kNew2 = "556036-0793";
constexpr const char* kNew3 = "640823-3234";

// A line of the tax-return program's list: 41 fields, "Null" where none is given.
std::string taxLine(std::initializer_list<std::pair<int, std::string>> fields) {
    // The pairs count fields from 1, the vector from 0, hence n - 1 below. A field not named stays
    // "Null", which is not the same as empty: only a pair such as {3, ""} gives an empty field.
    std::vector<std::string> f(41, "Null");
    for (const auto& [n, text] : fields) {
        f[static_cast<std::size_t>(n - 1)] = text;
    }
    std::string line;
    for (std::size_t i = 0; i < f.size(); ++i) {
        line += (i ? ";" : "") + f[i];
    }
    return line;
}

// The list's bytes as the sibling program writes them: each line scrambled, CR LF.
std::string scrambled(std::initializer_list<std::string> lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        // The same function scrambles and unscrambles, so importTextLines gets the plain line back
        // by applying it again.
        bytes += scrambleExportListLine(line) + "\r\n";
    }
    return bytes;
}

TEST(ImportTextLines, FieldsKeepTheirPlacesAndConvert) {
    EXPECT_EQ(splitImportLine("A;;B").size(), 3u);
    EXPECT_EQ(splitImportLine("A;;B")[2], "B");
    EXPECT_EQ(splitImportLine(";A;B")[1], "A");
    struct Case {
        // Here number is what importNumber must give and rate what importRate must give. They part
        // only at the decimal comma: "31,55" is no number but the rate 31.55, while the blanks in
        // " 1 2 " vanish for both and leave 12.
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
    // The empty last line is dropped, so two of the three lines remain. The second has 2000
    // characters, one over the limit.
    const std::string file = scrambled({line, std::string(2000, 'x')}) + "\r\n";
    // The file is cut at line feeds before its lines are unscrambled, so a scrambled character
    // that became a line feed would split its line in two.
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

class BaseDataImport : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base's SetUp only leaves that function; without this return the lines
        // below would still run in a skipped test.
        if (IsSkipped()) {
            return;
        }
        database = std::make_unique<CDataBase>("2013");
        env().addClient(kStored, "Stig Stored");
        // Values that the lists below leave out or send empty, so that a test can see whether an
        // update keeps them. AB is the staff member that "ab" has to match.
        env().run({"UPDATE BASINFO SET CustomNo = 'K1', Arkiverad = 1, ExtraText10 = 'stig@example.se' "
                   "WHERE PersonalNo = '460315-1236'",
                   "INSERT INTO HANDLAGGARE (Handlaggare, Namn) VALUES ('AB', 'Anna Berg')"});
    }
    // Reads one value of a client's row. The text in more goes straight after the closing quote,
    // so it starts with a blank, as in " AND Month = 'Dec'"; SKATTEDEK needs it because a client
    // has a row per month there.
    RWCString column(const char* table, const char* column, const char* key, const char* more = "") {
        return env().value(RWCString("SELECT ") + column + " FROM " + table + " WHERE PersonalNo = '" + key +
                           "'" + more);
    }
    // With overwrite 0 a stored client is updated without a question; with 1 questions.overwrite
    // is asked.
    CBaseDataOutcome importTax(const std::string& bytes, int overwrite,
                               CBaseDataQuestions questions = CBaseDataQuestions()) {
        CBaseDataChoices choices;
        choices.noted = CBaseDataChoices::Noted::All;
        choices.overwrite = overwrite;
        return importBaseDataText(*database, bytes, CBaseDataSource::TaxReturn, choices, questions);
    }

    std::unique_ptr<CDataBase> database;
};

TEST_P(BaseDataImport, AFiveLineListGivesATrueSummary) {
    // Three new clients, the stored one and one refused. The first number comes without its dash
    // and is stored with it. The last has a wrong check digit: 811218-987, with every other digit
    // doubled and digit sums taken, adds up to 44, which calls for 6 and not 5.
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
    // The 93 characters end right after "Rad 5": 30 for each of the first two lines with its line
    // feed, 28 for the third and 5 for the start of the refusal.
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
    // Field 3 is empty and the next two are filled. If the split dropped empty fields, the c/o
    // line would land in StreetAddress and the postcode in ExtraText8.
    std::string line = taxLine({{1, "Ny"}, {2, kNew1}, {3, ""}, {4, "c/o Berg"}, {5, "17160"}});
    importTax(scrambled({line}), 0);
    EXPECT_EQ(column("BASINFO", "StreetAddress", kNew1), "");
    EXPECT_EQ(column("BASINFO", "ExtraText8", kNew1), "c/o Berg");
    EXPECT_EQ(column("BASINFO", "ZipCode", kNew1), "17160");
}

TEST_P(BaseDataImport, AnswersAndSkipsAreNoBadNumbers) {
    int asked = 0;
    CBaseDataQuestions questions;
    // Answers No the first time and Yes after that. A second question would raise asked to 2, so
    // the count below proves that a client not yet stored is taken in without one.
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

TEST_P(BaseDataImport, AFailedWriteKeepsNothingAndSaysSo) {
    // A new client needs rows in both BASINFO and APPDATA, so none can be stored whole now. The
    // one BASINFO row left at the end is SetUp's: nothing the import wrote before the failure may
    // stay.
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
    // The words for a folder come from the system, so only their presence is checked.
    EXPECT_FALSE(folder.error.isNull());
    // One fault per line: a field that makes the line too long, an empty number, and a word in the
    // numeric field 13. The reasons must name the limit 1999 and the field number, which tell the
    // user what to correct.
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
    // This list has 19 fields, indexed from 0 here: f[6] is the customer number and f[15] the
    // staff initials.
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
    // The name of a person already in the register stands, while the customer number from the same
    // line is taken over.
    EXPECT_EQ(column("BASINFO", "Name", kStored), "Stig Stored");
    EXPECT_EQ(column("BASINFO", "CustomNo", kStored), "K9");
    EXPECT_EQ(column("APPDATA", "ProgramName", kStored), "sendk");
    EXPECT_EQ(env().value("SELECT Handlaggare FROM HANDLAGGARE WHERE Handlaggare = 'EF'"), "EF");
}

TEST_P(BaseDataImport, TheAdministrationFileKeepsAQuarterlyClientsVatMonth) {
    // Two months of one client with MomsMonth 2, the value the update has to leave alone; a new
    // client gets 1, as the check on kNew2 shows.
    env().run({"INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth, DatumKund) VALUES "
               "('460315-1236', 'Dec', '2013', 2, '2013-12-20')",
               "INSERT INTO SKATTEDEK (PersonalNo, Month, Year, MomsMonth) VALUES "
               "('460315-1236', 'Mar', '2013', 2)"});
    // Plain text, since this source is not scrambled, with 12 fields to a line. The numbers have
    // ten digits and no dash, yet the first must find the client stored as 460315-1236.
    const std::string file = "17;Stig Nyare;4603151236;x;y;Gata 1;12345;Ort;08-1;stig@ny.se;Sverige;Solna\r\n"
                             "18;Ny AB;5560360793;x;y;Väg 2;23456;Stad;08-2;ny@ab.se;Null;Null\r\n"_cp;
    CBaseDataChoices choices;
    choices.overwrite = 0;
    const CBaseDataOutcome outcome =
        importBaseDataText(*database, file, CBaseDataSource::Administration, choices, CBaseDataQuestions());
    EXPECT_EQ(outcome.imported, 1);
    EXPECT_EQ(outcome.updated, 1);
    EXPECT_EQ(column("BASINFO", "Name", kStored), "Stig Nyare");
    // The line's first field, 17, does not replace a customer number already there; for the new
    // client, 18 becomes it.
    EXPECT_EQ(column("BASINFO", "CustomNo", kStored), "K1");
    EXPECT_EQ(column("BASINFO", "ExtraText10", kStored), "stig@ny.se");
    EXPECT_EQ(column("SKATTEDEK", "MomsMonth", kStored, " AND Month = 'Dec'"), "2");
    EXPECT_EQ(column("SKATTEDEK", "MomsMonth", kStored, " AND Month = 'Mar'"), "2");
    EXPECT_EQ(column("SKATTEDEK", "DatumKund", kStored, " AND Month = 'Dec'"), "2013-12-20");
    EXPECT_EQ(column("SKATTEDEK", "MomsMonth", kNew2, " AND Month = 'Dec'"), "1");
    EXPECT_EQ(column("BASINFO", "CustomNo", kNew2), "18");
}

// googletest runs TEST_P cases only when the suite is instantiated, so each test above depends on
// this line.
KELMO_ON_BOTH_ENGINES(BaseDataImport);

} // namespace
