/*
 * Runs SQL statements through ado::numberedPlaceholders and compares each result with the expected
 * text, where bound marks have become $1, $2 and so on.
 */
#include "platform/ado/SqlText.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlText, NumbersTheMarksOfBoundValuesOutsideTextsNamesAndComments) {
    // The doubled quote in 'it''s ?' does not end the text, so its mark stays; the ten-mark row
    // reaches the two-digit $10.
    const struct {
        const char* sql;
        const char* numbered;
    } cases[] = {
        {"SELECT * FROM T WHERE a = ? AND b = ?", "SELECT * FROM T WHERE a = $1 AND b = $2"},
        {"UPDATE T SET a = '?', \"b?\" = ? -- ?\nWHERE c = ?",
         "UPDATE T SET a = '?', \"b?\" = $1 -- ?\nWHERE c = $2"},
        {"SELECT 'it''s ?' /* ? */, $q$?$q$, ?", "SELECT 'it''s ?' /* ? */, $q$?$q$, $1"},
        {"INSERT INTO T VALUES (?,?,?,?,?,?,?,?,?,?)",
         "INSERT INTO T VALUES ($1,$2,$3,$4,$5,$6,$7,$8,$9,$10)"},
        {"SELECT 1", "SELECT 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ado::numberedPlaceholders(c.sql), c.numbered) << c.sql;
    }
}

} // namespace
