/*
 * Checks how CProgramSettings derives registry keys from the module title and year, and how it
 * finds sibling programs and last year's settings through them. The tests share the SettingsTest
 * fixture, whose home supplies the folders used in the expected paths. Most write raw registry
 * entries by full path and read them back through the settings object, or the other way round, so
 * both the key layout and the access methods are covered.
 */
#include "core/CProgramSettings.h"
#include "core/ProgramYear.h"

#include "SettingsFixture.h"

#include <gtest/gtest.h>

namespace {

// A local name for the shared fixture, so that these tests are reported under a suite of their
// own.
class ProgramSettings : public SettingsTest {};

} // namespace

TEST_F(ProgramSettings, KeysOfThisProgramForItsYear) {
    const CProgramSettings s(kProgramYear, ".mdb", "Klienthanteringsfil", "Dizoro");
    const RWCString bin = RWCString(home.root + "/bin");
    EXPECT_EQ(s.root, HKEY_CURRENT_USER);
    EXPECT_EQ(s.makerRootKey, "software\\kelmo");
    EXPECT_EQ(s.taxProgramKey, "software\\kelmo\\kelmo skatt");
    EXPECT_EQ(s.firmKey, "software\\ostvall");
    EXPECT_EQ(s.clientProgramKey, "Software\\Kelmo\\Kelmo Dizoro");
    EXPECT_EQ(s.moduleTitle, "rovantak");
    EXPECT_EQ(s.exeName, "rovantak");
    EXPECT_EQ(s.programFolder, bin);
    EXPECT_EQ(s.exePath, bin + "/rovantak");
    EXPECT_EQ(s.year, "2013");
    // The year key ends in a backslash, so a setting's name can be appended directly. The shared
    // key below holds no year, so it is the same for different years.
    EXPECT_EQ(s.getYearKey(), "software\\kelmo\\Kelmo Dizoro\\Kelmo Dizoro zere 2013\\");
    EXPECT_EQ(s.getSharedKey(), "software\\kelmo\\selvik\\");
    EXPECT_EQ(s.regExtension, ".reg");
    EXPECT_EQ(s.getRegFilePath(), RWCString(home.state + "/kelmo/rovantak.reg"));
    EXPECT_EQ(s.documentExtension, ".mdb");
    EXPECT_EQ(s.documentTypeName, "Klienthanteringsfil");
    EXPECT_EQ(s.displayName, "Dizoro");

    // Without a year the key keeps its shape and simply ends where the year would stand.
    const CProgramSettings empty;
    EXPECT_EQ(empty.getYearKey(), "software\\kelmo\\Kelmo Dizoro\\Kelmo Dizoro zere \\");
    EXPECT_EQ(empty.documentExtension, "");
    // Assigning over an object already built must replace its derived keys as well as its public
    // fields.
    CProgramSettings copy;
    copy = s;
    EXPECT_EQ(copy.getYearKey(), s.getYearKey());
    EXPECT_EQ(copy.displayName, "Dizoro");
}

TEST_F(ProgramSettings, KeysOfAnotherProgramOfTheFamily) {
    // Must stand before the settings object, which takes its module title from the module file.
    // The title comes out in lower case: "ABC" gives "abc".
    ModuleFileScope other(RWCString(home.root + "/bin/ABC"));
    CProgramSettings s(kProgramYear);
    EXPECT_EQ(s.moduleTitle, "abc");
    // Another program's key joins title and year without a separator and lies below the firm's
    // key, not the maker's.
    EXPECT_EQ(s.getYearKey(), "software\\ostvall\\abc2013\\");
    EXPECT_EQ(s.getSharedKey(), "software\\ostvall\\selvik\\");
    // Another program's keys: change the module title and build the year keys again.
    s.moduleTitle = "xyz";
    s.initYearKeys();
    EXPECT_EQ(s.getYearKey(), "software\\ostvall\\xyz2013\\");
}

TEST_F(ProgramSettings, SettingsLieBelowThePerYearKey) {
    CProgramSettings s(kProgramYear);
    CRegistry reg;
    // Written by its full path, then read by the setting's name alone, which shows that the name
    // is resolved below the year key.
    reg.writeString("software\\kelmo\\Kelmo Dizoro\\Kelmo Dizoro zere 2013\\mappar\\data", "/srv/data");
    EXPECT_EQ(s.getSettingString(keys::kMapparData), "/srv/data");
    s.setSharedSettingString(keys::kSkrivbordMappNamn, "Kelmo");
    EXPECT_EQ(reg.readString("software\\kelmo\\selvik\\skrivbord\\mappNamn"), "Kelmo");
    // Key and value names are found without regard to case.
    EXPECT_EQ(s.readString(s.getSharedKey() + "SKRIVBORD\\MAPPNAMN"), "Kelmo");
    s.writeSettingInt(keys::kVersionshanteringNummer, 18);
    // A number written as an integer can be read back as text.
    EXPECT_EQ(s.getSettingString(keys::kVersionshanteringNummer), "18");
}

TEST_F(ProgramSettings, FindsTheLatestYearOfASiblingNotAfterThisOne) {
    CProgramSettings s(kProgramYear);
    // With 2013 as the program's year, 2011 and 2012 qualify and 2014 is too late. "MORLITa"
    // matches the name but has no year after it, and "x" is shorter than the name sought.
    for (const char* key : {"morlit2011", "morlit2012", "morlit2014", "abc12", "x", "MORLITa"}) {
        // Writing a value below the key is enough to make the key exist for the search.
        s.writeString(s.makerRootKey + "\\" + key + "\\k", "1");
    }
    EXPECT_EQ(s.findYearKey("morlit"), "2012");
    EXPECT_EQ(s.findYearKey("MORLIT"), "2012");
    // The year is returned as it stands in the key, so two digits stay two digits.
    EXPECT_EQ(s.findYearKey("abc"), "12");
    EXPECT_EQ(s.findYearKey("tavk"), "");
    // The other family keys are searched too, the maker's root last.
    s.writeString(s.taxProgramKey + "\\tavk2010\\k", "1");
    EXPECT_EQ(s.findYearKey("tavk"), "2010");
}

TEST_F(ProgramSettings, FindsSiblingExecutablesAsTheyRegisteredThem) {
    CProgramSettings s(kProgramYear);
    s.writeString("software\\kelmo\\morlit2012\\mappar\\program", "/opt/morlit");
    s.writeString("software\\kelmo\\morlit2012\\programInformation\\exeFilensNamn", "morlit");
    // The path is the registered folder, a '/' and the registered file name.
    EXPECT_EQ(s.getSiblingProgramExePath("morlit"), "/opt/morlit/morlit");
    // The tax-return and closing programs are found through their own keys instead.
    s.writeString("software\\kelmo\\fjalor2013\\mappar\\program", "/opt/fjalor");
    s.writeString("software\\kelmo\\fjalor2013\\programInformation\\exeFilensNamn", "fjalor");
    // Registered just as the program above, yet not found by this method.
    EXPECT_EQ(s.getSiblingProgramExePath("fjalor"), "");

    // The first two cases store the folder under the value name "program"; the third uses the
    // key's unnamed value, and its key lacks the word before the year.
    const struct {
        const char* program;
        const char* key;
        const char* valueName;
        const char* path;
    } cases[] = {
        {"fjalor", "Software\\Kelmo\\Kelmo Skatt\\Kelmo Skatt zere 2013\\mappar\\program", "program",
         "/opt/skatt/KelmoSkatt2013zere.exe"},
        {"Kelmo Bokslut", "Software\\Kelmo\\Kelmo Bokslut\\Kelmo Bokslut zere 2013\\mappar\\program",
         "program", "/opt/bokslut/KelmoBokslut2013zere.exe"},
        {"rovantak", "Software\\Kelmo\\Kelmo Dizoro\\Kelmo Dizoro 2013\\mappar\\program", "",
         "/opt/dizoro/rovantak.exe"},
    };
    for (const auto& c : cases) {
        // Cuts before the last slash: in "/opt/skatt/KelmoSkatt2013zere.exe" it stands at index
        // 10, leaving "/opt/skatt". The lookup has to supply the file name itself.
        const RWCString folder = RWCString(c.path).subString(0, RWCString(c.path).last('/'));
        // An ASSERT ends the test at a failed write, since the lookup after it would then prove
        // nothing.
        ASSERT_TRUE(win::regSetValue(HKEY_CURRENT_USER, c.key, c.valueName, folder.view()));
        EXPECT_EQ(s.findSiblingProgramExe(c.program), c.path) << c.program;
    }
}

TEST_F(ProgramSettings, ThePreviousYearsSettings) {
    CProgramSettings s(kProgramYear);
    CProgramSettings previous = s.makePreviousYearSettings();
    // Last year's edition of this program, under its own per-year key.
    EXPECT_EQ(previous.getYearKey(), "software\\kelmo\\Kelmo Dizoro\\Kelmo Dizoro zere 2012\\");
    EXPECT_EQ(previous.year, "2012");
    EXPECT_EQ(previous.root, HKEY_CURRENT_USER);
    // Nothing has been stored for 2012 yet, so the folder is empty.
    EXPECT_EQ(s.getPreviousYearDataFolder(), "");
    s.setPreviousYearDataFolder("/srv/data2012/");
    EXPECT_EQ(s.readString("software\\kelmo\\Kelmo Dizoro\\Kelmo Dizoro zere 2012\\mappar\\data"),
              "/srv/data2012/");
    // An object built for 2012 reads the same entry, so both routes lead to one key. The closing
    // slash is stored as given; only getPreviousYearDataFolder drops it, as the next check shows.
    EXPECT_EQ(CProgramSettings("2012").getSettingString(keys::kMapparData), "/srv/data2012/");
    EXPECT_EQ(s.getPreviousYearDataFolder(), "/srv/data2012");
}
