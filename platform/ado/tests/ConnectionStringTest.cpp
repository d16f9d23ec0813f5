/*
 * Checks how connection strings are read into a target, how values are quoted when such strings
 * are built, and which targets go through ODBC. Most tests feed text to parseConnectionString,
 * often text put together with the quoting helpers, so that writing and reading are held to the
 * same rules. The last test covers the attributes written for ODBC itself.
 */
#include "platform/ado/ConnectionString.h"
#include "platform/ado/ConnectionText.h"
#include "platform/com/ComError.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

namespace {

using ado::EngineKind;

TEST(ConnectionString, ReadsBothShapesTheSystemBuilds) {
    // A field left as "" means the parser must leave that part of the target empty, so a value
    // landing in the wrong field shows up.
    struct Case {
        const char* text;
        EngineKind kind;
        const char* dataSource;
        const char* driver;
        const char* server;
        const char* port;
        const char* user;
        const char* password;
        const char* database;
    };
    // Between them the cases cover names in any letter case, a double space inside a name, and
    // single quotes, double quotes and braces around values. A doubled closing mark stands for
    // one: {a;b}}c} reads as a;b}c and 'it''s' as it's. A comma in the server splits off the port,
    // so db.byra.se,5433 gives 5433.
    const Case cases[] = {
        {"Provider='Microsoft.JET.OLEDB.4.0'; Data source = /data/db2013.sqlite", EngineKind::sqlite,
         "/data/db2013.sqlite", "", "", "", "", "", ""},
        {"provider=MICROSOFT.JET.OLEDB.4.0;data  source=\"/måpp/a;b.sqlite\""_cp, EngineKind::sqlite,
         "/måpp/a;b.sqlite"_cp, "", "", "", "", "", ""},
        {" driver={PostgreSQL ANSI}; server=/run/pg; uid=kelmo; pwd=hemligt; database=rovantak",
         EngineKind::postgresql, "", "PostgreSQL ANSI", "/run/pg", "", "kelmo", "hemligt", "rovantak"},
        {" driver={PostgreSQL ANSI}; server=db.byra.se,5433; uid=k; pwd={a;b}}c}; database=x",
         EngineKind::postgresql, "", "PostgreSQL ANSI", "db.byra.se", "5433", "k", "a;b}c", "x"},
        {"Driver={PostgreSQL Unicode};Server=h;Port=1;User ID=u;Password='it''s';Initial Catalog=d",
         EngineKind::postgresql, "", "PostgreSQL Unicode", "h", "1", "u", "it's", "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ado::ConnectionTarget s = ado::parseConnectionString(c.text);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.dataSource, c.dataSource);
        EXPECT_EQ(s.driver, c.driver);
        EXPECT_EQ(s.server, c.server);
        EXPECT_EQ(s.port, c.port);
        EXPECT_EQ(s.user, c.user);
        EXPECT_EQ(s.password, c.password);
        EXPECT_EQ(s.database, c.database);
    }
}

TEST(ConnectionString, AnyValueReadsBackUnchangedAndAddsNoAttribute) {
    // Each value holds something the syntax could take for its own: separators, braces, quotes, or
    // blanks at the ends that a reader would trim. Left unquoted, the second would bring in a Data
    // source of its own.
    const char* const values[] = {
        "/data/db2013.sqlite",    "/x;Data source=/elsewhere/f.sqlite;y=/db2013.sqlite",
        "/a{b}}c/db.sqlite",      "}",
        "'/kund'/db.sqlite",      "\"quoted\"",
        " leading and trailing ", "\ttab",
        "/måpp/x=y/db.sqlite"_cp};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        const ado::ConnectionTarget file = ado::parseConnectionString(
            "Provider='Microsoft.JET.OLEDB.4.0'; Data source = " + ado::connectionStringValue(value));
        EXPECT_EQ(file.dataSource, value);
        // The awkward value is placed in three attributes with a plain database last; if one of
        // them ended early, the rest would spill over and database would no longer read as d.
        const ado::ConnectionTarget server =
            ado::parseConnectionString(" driver=" + ado::bracedConnectionStringValue(value) +
                                       "; uid=" + ado::connectionStringValue(value) +
                                       "; pwd=" + ado::connectionStringValue(value) + "; database=d");
        EXPECT_EQ(server.user, value);
        EXPECT_EQ(server.password, value);
        EXPECT_EQ(server.database, "d");
        EXPECT_EQ(server.driver, value);
    }
    // A value without special characters is written bare. Otherwise it is put in braces with each
    // } doubled: /a;b} becomes {/a;b}} plus the closing }, three in a row.
    EXPECT_EQ(ado::connectionStringValue("/data/db.sqlite"), "/data/db.sqlite");
    EXPECT_EQ(ado::connectionStringValue("/a;b}"), "{/a;b}}}");
}

TEST(ConnectionString, RefusesWhatItCannotConnectTo) {
    // In order: an unknown provider, a file provider without a data source, an empty text, a
    // server without a driver, and text with no attribute at all.
    for (const char* text : {"Provider='SQLOLEDB'; Data source = x", "Provider='Microsoft.JET.OLEDB.4.0'", "",
                             "server=x; database=y", "nonsense"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ado::parseConnectionString(text), _com_error);
    }
}

TEST(ConnectionString, PostgreSQLsOwnDriversGoThroughLibpqAndOtherDriversThroughOdbc) {
    // The lower-case name with a suffix still counts as PostgreSQL's own. A path to a driver
    // library does not, even though that library is a PostgreSQL driver, and neither does an
    // unknown name.
    const struct {
        const char* driver;
        bool odbc;
    } cases[] = {
        {"PostgreSQL ANSI", false},
        {"PostgreSQL Unicode", false},
        {"postgresql unicode(x64)", false},
        {"Saknad drivrutin", true},
        {"/usr/lib/x86_64-linux-gnu/odbc/psqlodbca.so", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        EXPECT_EQ(ado::throughOdbc(
                      ado::parseConnectionString(" driver=" + ado::bracedConnectionStringValue(c.driver) +
                                                 "; server=h; uid=u; pwd=p; database=d")),
                  c.odbc);
    }
    // A file database has no driver and must not be sent through ODBC for lack of a known one.
    EXPECT_FALSE(
        ado::throughOdbc(ado::parseConnectionString("Provider='Microsoft.JET.OLEDB.4.0'; Data source = f")));
}

TEST(ConnectionString, OnlyThePasswordMayHoldCharactersThatEndAValue) {
    // The braces let the semicolon stand inside the value, and the doubled } keeps the value from
    // ending after b.
    EXPECT_EQ(ado::odbcAttribute("PWD", "a;b}c"), "PWD={a;b}}c};");
    EXPECT_EQ(ado::odbcPlainAttribute("UID", "kelmo", "Användarnamnet"_cp), "UID=kelmo;");
    // A plain attribute is written without braces, so these are refused instead of quoted. The
    // first would otherwise add a PWD attribute of its own.
    for (const char* bad : {"a;PWD=x", "{x}", " x"}) {
        EXPECT_THROW(ado::odbcPlainAttribute("UID", bad, "Användarnamnet"_cp), _com_error) << bad;
    }
}

} // namespace
