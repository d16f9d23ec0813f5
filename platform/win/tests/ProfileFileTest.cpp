/*
 * Exercises the reading and writing of single entries in INI files, addressed by section, key and
 * file name. Each test works in a TempHome, so bare file names resolve inside a temporary settings
 * folder. Files are compared byte for byte after a write, since lookups ignore case while the
 * spelling and line ends on disk must stay.
 */
#include "platform/win/ProfileFile.h"

#include "TestHome.h"
#include "platform/services/CRecordingServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace win;
using testhome::readFile;
using testhome::writeFile;

TEST(ProfileFile, ABareNameLiesInTheSettingsFolder) {
    testhome::TempHome home;
    EXPECT_EQ(profileFilePath("win.ini"), home.kelmo() + "/win.ini");
    EXPECT_EQ(profileFilePath("/etc/x.ini"), "/etc/x.ini");
    EXPECT_EQ(profileFilePath("/tmp/\xC5r.ini"), "/tmp/\xC3\x85r.ini");
    // A missing file reads as no value, and the write that follows creates it together with its
    // section.
    EXPECT_FALSE(getPrivateProfileString("windows", "spooler", "win.ini"));
    ASSERT_TRUE(writePrivateProfileString("windows", "spooler", "yes", "win.ini"));
    EXPECT_EQ(readFile(home.kelmo() + "/win.ini"), "[windows]\nspooler=yes\n");
    EXPECT_EQ(getPrivateProfileString("WINDOWS", "Spooler", "win.ini"), "yes");
}

TEST(ProfileFile, ChangesOneEntryAndKeepsEveryOtherLine) {
    testhome::TempHome home;
    const std::string file = home.root + "/p.ini";
    writeFile(file, "; comment\r\n"
                    "[windows]\r\n"
                    "Device = HP,winspool,LPT1:\r\n"
                    "spooler=yes\r\n"
                    "\r\n"
                    "[devices]\r\n"
                    "HP=\"winspool,LPT1:\"\r\n");
    // Blanks around the equals sign do not belong to the value, and a surrounding pair of quotes
    // is dropped on reading.
    EXPECT_EQ(getPrivateProfileString("windows", "device", RWCString(file)), "HP,winspool,LPT1:");
    EXPECT_EQ(getPrivateProfileString("devices", "hp", RWCString(file)), "winspool,LPT1:");
    // The key exists under [windows] only, so a search that ran across section borders would find
    // it here.
    EXPECT_FALSE(getPrivateProfileString("devices", "spooler", RWCString(file)));

    // Three cases in turn: a known key keeps its spelling and gets a new value, a new key goes
    // after the section's last entry and before the blank line, and an unknown section is appended
    // at the end.
    ASSERT_TRUE(writePrivateProfileString("windows", "SPOOLER", "no", RWCString(file)));
    ASSERT_TRUE(writePrivateProfileString("windows", "new", "1", RWCString(file)));
    ASSERT_TRUE(writePrivateProfileString("ports", "LPT1:", "", RWCString(file)));
    EXPECT_EQ(readFile(file), "; comment\r\n"
                              "[windows]\r\n"
                              "Device = HP,winspool,LPT1:\r\n"
                              "spooler=no\r\n"
                              "new=1\r\n"
                              "\r\n"
                              "[devices]\r\n"
                              "HP=\"winspool,LPT1:\"\r\n"
                              "\r\n"
                              "[ports]\r\n"
                              "LPT1:=\r\n");
}

TEST(ProfileFile, RefusesWhatWouldBreakTheFile) {
    testhome::TempHome home;
    const struct {
        const char *section, *key, *value;
    } cases[] = {
        {"s", "k", "two\nlines"}, {"s", "k=x", "v"}, {"s", "", "v"},   {"s]", "k", "v"},
        {"s\r", "k", "v"},        {"s", "[k", "v"},  {"s", ";k", "v"},
    };
    // Each case would read back as something else: key k=x with value v gives the line k=x=v,
    // which splits at the first equals sign, and a key starting with [ or ; looks like a section
    // or a comment.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(writePrivateProfileString(c.section, c.key, c.value, "win.ini"));
    }
    EXPECT_FALSE(getPrivateProfileString("s", "k", "win.ini"));
}

TEST(ProfileFile, RefusesAFifoOrAFolderInPlaceOfTheFileWithoutWaitingOnIt) {
    testhome::TempHome home;
    std::filesystem::create_directories(home.kelmo() + "/mapp.ini");
    ASSERT_EQ(mkfifo((home.kelmo() + "/win.ini").c_str(), 0600), 0);
    for (const char* name : {"win.ini", "mapp.ini"}) {
        SCOPED_TRACE(name);
        // Opening a FIFO for reading normally waits for a writer, so the calls run under a time
        // limit.
        EXPECT_TRUE(testhome::finishesWithin(10, [&] {
            CRecordingServices child;
            CServicesScope childScope(child);
            const bool read = getPrivateProfileString("intl", "sDecimal", name).has_value();
            const bool written = writePrivateProfileString("intl", "sDecimal", ",", name);
            // Said once, though read and written.
            return !read && !written && child.messages.size() == 1 &&
                   child.messages[0].text.contains(" kan inte l\xE4sas (det \xE4r ");
        }));
    }
    struct stat st {};
    // The refused write must leave the FIFO where it was, neither replaced nor renamed.
    ASSERT_EQ(lstat((home.kelmo() + "/win.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}
