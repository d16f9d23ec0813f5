/*
 * Pins down the Swedish text rules that sorting and LIKE depend on. Small name lists check
 * swedishCompare directly, then a large table in the file database checks that ORDER BY with
 * COLLATE SWEDISH yields the same sequence as sorting the fetched rows with that function.
 * swedishLike is checked on its own against pattern and text pairs. The direct checks need no COM;
 * the database test initialises it for itself.
 */
#include "AdoTestSupport.h"

#include "platform/ado/SwedishText.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using ado::swedishCompare;
using ado::swedishLike;

TEST(SwedishText, SortsAaAeOeAfterZAndIgnoresCase) {
    std::vector<std::string> names = {"Östen", "zeta", "Ärlig", "adam", "Åke",   "Bertil", "Zorro", "åsa",
                                      "Adam",  "éva",  "Eva",   "Ülla", "Yngve", "1a",     " b"};
    // "adam" and "Adam" compare as 0, so only a stable sort keeps them in input order, as the
    // expected list requires. "éva" stands before "Eva" in the input yet must come out after it,
    // because the accent does break a tie.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return swedishCompare(a, b) < 0; });
    const std::vector<std::string> expected = {" b",    "1a",  "adam", "Adam",  "Bertil",
                                               "Eva",   "éva", "Ülla", "Yngve", "zeta",
                                               "Zorro", "Åke", "åsa",  "Ärlig", "Östen"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(swedishCompare("ÅSA", "åsa"), 0);
    EXPECT_EQ(swedishCompare("Ab", "ab"), 0);
    EXPECT_LT(swedishCompare("ab", "abc"), 0);
    EXPECT_LT(swedishCompare("e", "é"), 0); // accents only when the rest is equal
    EXPECT_LT(swedishCompare("é", "f"), 0);
}

// Names in their Swedish order: the empty text first, blanks and digits before letters, case only
// where nothing else differs, V before W, Å Ä Ö after Z, accents after the plain letter, and long
// runs of bytes alike before the first that differs (in the middle of a two-byte letter too).
const std::vector<std::string> kSwedishOrder = {
    "",
    " Ek",
    "0 Örn",
    "1 Bo",
    "10 Bo",
    "9 Bo",
    "ab",
    "Ab",
    "abc",
    "Andersson Anna",
    "Andersson Åsa",
    "Andersson Ärlig",
    "Andersson Öberg",
    "André",
    "Andrea",
    "Bo 100",
    "bo 1000",
    "Bo 99",
    "Bodil",
    "Eva",
    "Èva",
    "éva",
    "Vera",
    "Viktor",
    "Wera",
    "Wiktor",
    "Ülla",
    "Yngve",
    "Zorro",
    "Åsa 12",
    "åsa 13",
    "Åsa 1\xC3",
    "Åsa Å",
    "Åsa Ä",
    "Åse",
    "Ärlig",
    "Ärlög",
    "Æsa",
    "örn",
    "Örn",
    "Östen",
    "Øyvind",
};

TEST(SwedishText, KeepsTheSwedishOrderOfATableOfNames) {
    for (std::size_t i = 0; i < kSwedishOrder.size(); ++i) {
        // Each name meets every name in both orders, itself included; on the diagonal both sign
        // checks demand 0.
        for (std::size_t j = 0; j < kSwedishOrder.size(); ++j) {
            const int c = swedishCompare(kSwedishOrder[i], kSwedishOrder[j]);
            const bool sameButCase = c == 0 && i != j;
            SCOPED_TRACE(kSwedishOrder[i] + " / " + kSwedishOrder[j]);
            // "ab" and "Ab" stand at different indexes but compare as 0, so the sign cannot follow
            // the index and is not checked for such pairs.
            if (!sameButCase) {
                EXPECT_EQ(c < 0, i < j);
                EXPECT_EQ(c > 0, i > j);
            }
            // The swapped call must return the exact negative, not just the opposite sign; this
            // runs for pairs that differ only in case too.
            EXPECT_EQ(c, -swedishCompare(kSwedishOrder[j], kSwedishOrder[i]));
        }
    }
}

// A sort larger than the connection's cache, which the file database splits among helper threads
// and merges, gives the comparison's own order, ties in the order of the next key.
TEST(SwedishText, ALargeSortOnTheFileDatabaseKeepsTheOrderOfTheComparison) {
    CoInitialize(nullptr);
    {
        // The inner block destroys the recordset, the connection and the database before
        // CoUninitialize runs below.
        adotest::TestDatabase db(adotest::Kind::sqlite);
        // Names repeat every 6 * 1009 = 6054 rows, so 200000 rows hold many exact duplicates
        // besides the pairs that differ only in case. Row 1 becomes "åsa 856 Zäta", since 7919 %
        // 1009 is 856, and row 6055 gets the same name.
        db.run(
            {"CREATE TABLE N (K INTEGER PRIMARY KEY, Name VARCHAR(40))",
             "WITH RECURSIVE s(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM s WHERE g < 200000) "
             "INSERT INTO N SELECT g, CASE g % 6 WHEN 0 THEN 'Åsa ' WHEN 1 THEN 'åsa ' WHEN 2 THEN 'Ärlig ' "
             "WHEN 3 THEN 'bo ' WHEN 4 THEN 'Bo ' ELSE 'Øyvind ' END || CAST(g * 7919 % 1009 AS "
             "VARCHAR(10)) || ' Zäta' FROM s"_cp});
        _ConnectionPtr c = db.open();
        std::vector<std::pair<std::string, long>> rows;
        _RecordsetPtr rs = c->Execute("SELECT Name, K FROM N", nullptr, adCmdText);
        for (; !rs->GetEOF(); rs->MoveNext()) {
            // The recordset delivers CP1252 while swedishCompare is given UTF-8, so the name is
            // converted before it is compared.
            rows.emplace_back(cp1252ToUtf8(adotest::text(rs->GetCollect(0L))),
                              static_cast<long>(rs->GetCollect(1L)));
        }
        // K decides when the names compare as 0; std::sort is not stable, so without it tied rows
        // could land in an order the query does not give.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            const int order = swedishCompare(a.first, b.first);
            return order != 0 ? order < 0 : a.second < b.second;
        });
        rs = c->Execute("SELECT K FROM N ORDER BY Name COLLATE SWEDISH, K", nullptr, adCmdText);
        std::size_t at = 0;
        for (; !rs->GetEOF() && at < rows.size(); rs->MoveNext(), ++at) {
            ASSERT_EQ(static_cast<long>(rs->GetCollect(0L)), rows[at].second) << "row " << at;
        }
        // A result that ends early would pass every row check above; the count catches it.
        EXPECT_EQ(at, rows.size());
        c->Close();
    }
    CoUninitialize();
}

TEST(SwedishText, LikeIgnoresCaseOfSwedishLetters) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    };
    // "_" stands for one letter, not one byte: "_sa" matches "Åsa" although Å takes two bytes in
    // UTF-8. With no escape character given, the backslash in a path pattern is an ordinary
    // character. "%" also matches nothing at all, as the empty text shows.
    const Case cases[] = {
        {"å%", "Åsa", true},
        {"%ÖR%", "Björn Örn", true},
        {"_sa", "Åsa", true},
        {"%.pdf", "C:\\Brev\\ä.PDF", true},
        {"%\\ä.pdf", "C:\\Brev\\ä.pdf", true},
        {"a%b%c", "aXbYc", true},
        {"a%b%c", "aXbY", false},
        {"", "", true},
        {"%", "", true},
        {"abc", "ab", false},
        {"O'H%", "o'hara", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.text);
        EXPECT_EQ(swedishLike(c.pattern, c.text), c.match);
    }
    // With "!" as escape, "!%" means a literal percent sign; as a wildcard it would have matched
    // "1000" as well.
    EXPECT_TRUE(swedishLike("100!%", "100%", U'!'));
    EXPECT_FALSE(swedishLike("100!%", "1000", U'!'));
}

} // namespace
