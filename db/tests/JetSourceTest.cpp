// A Jet database read into SQLite through mdbtools: every table of the public samples (a JET3 and
// a JET4 file, a table name and texts outside ASCII, dates), each row and value equal to what
// mdb-export prints of it; and mdb-export's CSV read as it writes it.

#include "db/JetSource.h"

#include "platform/ado/Ado.h"
#include "platform/ado/SqlText.h"
#include "platform/com/ComInit.h"
#include "platform/rw/cp1252.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using jetsource::CCsvField;

std::string samples() {
    const char* folder = std::getenv("KELMO_JET_SAMPLES");
    return folder ? folder : "";
}

TEST(JetCsv, QuotesSeparatorsLineBreaksAndNullsAreReadAsMdbExportWritesThem) {
    const auto rows = jetsource::parseCsv("A,B,C\n1,\"x,\"\"y\"\"\",\n2,\"rad\nett\",\"\"\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][1].text, "x,\"y\"");
    EXPECT_TRUE(rows[1][2].null);
    EXPECT_EQ(rows[2][1].text, "rad\nett");
    EXPECT_FALSE(rows[2][2].null);
    EXPECT_TRUE(jetsource::isJetFile("/a/RV2013.MDB"));
    EXPECT_FALSE(jetsource::isJetFile("/a/rv2013.sqlite"));
}

class JetSamples : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(samples())) {
            GTEST_SKIP() << "the Jet samples are not in " << samples();
        }
        std::string out;
        if (jetsource::runProgram({"mdb-export", "--version"}, out) != 0) {
            GTEST_SKIP() << "mdbtools is not installed";
        }
        CoInitialize(nullptr);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            CoUninitialize();
        }
    }
};

TEST_P(JetSamples, EveryTableIsReadWithEveryRowAndDateAsMdbExportPrintsIt) {
    const std::string jet = samples() + "/" + GetParam();
    CTempFolder folder("kelmo-jet-");
    const std::string copy = (folder.path() / "kopia.sqlite").string();
    RWCString message;
    ASSERT_TRUE(jetsource::copyToSqlite(jet, copy, message)) << message;

    std::string out;
    ASSERT_EQ(jetsource::runProgram({"mdb-tables", "-1", jet}, out), 0);
    std::vector<std::string> tables;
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
        ASSERT_EQ(jetsource::runProgram(
                      {"mdb-export", "-T", jetsource::kDateFormat, "-b", "strip", jet, table}, out),
                  0);
        const auto expected = jetsource::parseCsv(out);
        _RecordsetPtr rs =
            c->Execute(RWCString("SELECT * FROM ") + ado::quoteIdentifier(utf8ToCp1252(table).view()));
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
                    EXPECT_DOUBLE_EQ(static_cast<double>(got), std::strtod(want.text.c_str(), nullptr))
                        << table << " row " << row << " column " << i;
                }
                ++values;
            }
        }
        EXPECT_EQ(row, expected.size()) << table;
        rs->Close();
    }
    EXPECT_GT(values, 0);
    c->Close();
    _Connection::ClosePooledSessions(("Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + copy).c_str());
}

INSTANTIATE_TEST_SUITE_P(PublicSamples, JetSamples, testing::Values("DateTestDatabase.mdb", "nwind.mdb"),
                         [](const testing::TestParamInfo<const char*>& sample) {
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
    RWCString message;
    EXPECT_FALSE(jetsource::copyToSqlite(bad, copy, message));
    EXPECT_NE(message.index("kan inte"), RW_NPOS) << message;
    EXPECT_FALSE(std::filesystem::exists(copy));
    CoUninitialize();
}

} // namespace
