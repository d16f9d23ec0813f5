/*
 * Table tests for makeDocumentName, which builds a proposed file name from a number, a name, a
 * customer, two year texts and a numeric naming type. Every row compares the whole result, so
 * blanks and points count as well. The first table varies the fields for each type and includes
 * the inputs that fall back to a wildcard text; the second keeps the fields fixed and looks at the
 * characters that get replaced.
 */
#include "core/DocumentNames.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

TEST(DocumentNames, ProposedNameByNamingType) {
    const struct {
        // Types are separate codes, not bits to be combined: 1 and 2 each give a name from these
        // fields, yet 3 gives *.mdb.
        int type;
        // The period's end date is what follows its dash. Without a dash nothing is found, but the
        // blank before it stays: type 64 then gives "121212-1212 .mdb".
        const char *number, *name, *customer, *fiscalYear, *format, *extension;
        // From 121212-1212, type 1 drops the dash and sets a point after eight digits,
        // 12121212.12. Type 8 sets it after seven and puts b in front, b1212121.212, unless the
        // extension is empty.
        const char* out;
    } cases[] = {
        {0, "121212-1212", "Anna Andersson", "17", "20130101-20131231", "", ".mdb", "12121212.mdb"},
        {1, "121212-1212", "Anna Andersson", "17", "", "", ".mdb", "12121212.12"},
        {2, "121212-1212", "Anna Andersson", "17", "", "", ".mdb", "17.mdb"},
        {2, "121212-1212", "Anna Andersson", "", "", "", ".mdb", "*.mdb"},
        {4, "121212-1212", "", "", "", "x.doc", ".mdb", "x.doc"},
        {4, "121212-1212", "", "", "", "xy.doc", ".mdb", "*.mdb"},
        {4, "121212-1212", "", "", "", "", ".mdb", "*.mdb"},
        {8, "121212-1212", "", "", "", "", ".mdb", "b1212121.212"},
        {8, "121212-1212", "", "", "", "", "", "1212121.212"},
        {16, "121212-1212", "Anna Andersson", "17", "", "", ".mdb",
         "121212-1212 Anna Andersson 17 tax 2014.mdb"},
        {16, "121212-1212", "Anna Andersson", "17", "", "", "", ""},
        {32, "121212-1212", "Anna Andersson", "17", "20130101-20131231", "", ".mdb",
         "121212-1212 Anna Andersson 17 räkenskapsår 2013.mdb"_cp},
        {32, "121212-1212", "Anna Andersson", "17", "2013", "", ".mdb",
         "121212-1212 Anna Andersson 17 räkenskapsår .mdb"_cp},
        {64, "121212-1212", "", "", "20130101-20131231", "", ".mdb", "121212-1212 20131231.mdb"},
        {64, "121212-1212", "", "", "", "", ".mdb", "121212-1212 .mdb"},
        {64, "121212-1212", "", "", "2013010120131231", "", ".mdb", "121212-1212 .mdb"},
        {129, "", "", "17", "20130101-20131231", "", ".mdb", "17 20131231.mdb"},
        {129, "", "", "", "20130101-20131231", "", ".mdb", "*.mdb"},
        {256, "121212-1212", "Anna", "17", "20130101-20131231", "", ".mdb",
         "121212-1212 Anna 17 20131231.mdb"},
        {256, "121212-1212", "Anna", "17", "20130101-20131231", "", "", ""},
        {1024, "", "Anna", "", "20130101-20131231", "", ".mdb", "Anna 20131231.mdb"},
        {1024, "", "", "", "20130101-20131231", "", ".mdb", "*.mdb"},
        {3, "121212-1212", "Anna", "17", "", "", ".mdb", "*.mdb"},
        {0, "1212121212", "", "", "", "", ".mdb", "*.*"},
        {64, "121212-121", "", "", "", "", ".mdb", "*.*"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(makeDocumentName(c.number, c.name, c.customer, "2014", c.fiscalYear, c.type, c.format,
                                   c.extension),
                  c.out)
            << "type " << c.type << " " << c.number;
    }
}

// Characters that no file name may hold become blanks; the wildcards of a non-proposal stay.
TEST(DocumentNames, ForbiddenCharactersBecomeBlanks) {
    const char* fiscalYear = "20130101-20131231";
    const struct {
        int type;
        const char* out;
    } cases[] = {
        {16, "121212-1212 AB Bolaget  Ett 17 tax 2014.mdb"},
        {32, "121212-1212 AB Bolaget  Ett 17 räkenskapsår 2013.mdb"_cp},
        {256, "121212-1212 AB Bolaget  Ett 17 20131231.mdb"},
        {1024, "AB Bolaget  Ett 20131231.mdb"},
    };
    for (const auto& c : cases) {
        // Replacement is one for one and runs are not joined: the colon's blank stands beside the
        // blank already there, hence two before Ett.
        EXPECT_EQ(
            makeDocumentName("121212-1212", "AB/Bolaget: Ett", "17", "2014", fiscalYear, c.type, "", ".mdb"),
            c.out)
            << c.type;
    }
    EXPECT_EQ(makeDocumentName("", "a\"b<c>d\\e|f\tg\nh", "", "2014", fiscalYear, 1024, "", ".mdb"),
              "a b c d e f g h 20131231.mdb");
    EXPECT_EQ(makeDocumentName("", "", "", "2014", "", 4, "?.*", ".mdb"), "?.*");
}
