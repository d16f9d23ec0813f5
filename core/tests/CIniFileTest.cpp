/*
 * Checks CIniFile against a temporary home: entries written are read back, and the file's exact
 * text is compared.
 */
#include "core/CIniFile.h"

#include "platform/win/tests/TestHome.h"

#include <gtest/gtest.h>

TEST(CIniFile, ReadsAndWritesEntriesOfWinIni) {
    testhome::TempHome home;
    CIniFile ini("win.ini");
    EXPECT_EQ(ini.readString("windows", "spooler"), "");
    EXPECT_NE(ini.writeString("windows", "spooler", "yes"), 0);
    EXPECT_EQ(ini.readString("windows", "spooler"), "yes");
    EXPECT_EQ(testhome::readFile(home.kelmo() + "/win.ini"), "[windows]\nspooler=yes\n");
    EXPECT_EQ(ini.readString("devices", "spooler"), "");

    const RWCString longEntry('x', 100);
    EXPECT_NE(ini.writeString("devices", "HP", longEntry), 0);
    // Only the first 79 of the 100 characters come back, although the write itself succeeded.
    EXPECT_EQ(ini.readString("devices", "HP"), longEntry(0, 79));
    // A line feed would split the entry over two lines, so the write must be refused.
    EXPECT_EQ(ini.writeString("devices", "HP", "two\nlines"), 0);
}

TEST(CIniFile, TakesTheModuleTitleByDefault) {
    EXPECT_TRUE(CIniFile().fileName.endsWith(".ini"));
    EXPECT_EQ(CIniFile("/tmp/x.ini").fileName, "/tmp/x.ini");
}
