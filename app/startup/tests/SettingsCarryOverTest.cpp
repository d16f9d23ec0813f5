// Where a start finds its data folder besides its own settings, and what it takes over from the
// previous year's settings.

#include "app/startup/DataFolder.h"
#include "app/startup/PreviousYearSettings.h"
#include "core/CProgramSettings.h"
#include "core/ProgramYear.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"
#include "platform/win/WinFiles.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Makes the settings of either year in one temporary home, so that a test can fill the previous
// year and copy from it. home_ stands first because the two scopes take its path while they are
// constructed.
class SettingsCarryOver : public testing::Test {
protected:
    CProgramSettings settings(const char* year = kProgramYear) {
        CProgramSettings s(year);
        s.moduleTitle = "rovantak";
        s.initYearKeys();
        return s;
    }

    CTempFolder home_{"kelmo-carry-"};
    CEnvScope config_{"XDG_CONFIG_HOME", home_.path().string()};
    CEnvScope state_{"XDG_STATE_HOME", home_.path().string()};
};

} // namespace

// The quotes in the folder name must survive being escaped in the exported file and read back. The
// second folder setting checks that the reader picks the value by its key; a missing file gives an
// empty text.
TEST_F(SettingsCarryOver, TheSettingsFileNamesItsDataFolderAsTheRegistryEditorReadsIt) {
    CProgramSettings s = settings();
    s.setSettingMapparData("/data/Kund \"A\"");
    s.setSettingString(keys::kMapparSie, "/annat");
    ASSERT_EQ(s.exportRegFile(), 1);
    EXPECT_EQ(readRegFileDataFolder(s.getRegFilePath()), "/data/Kund \"A\"");
    EXPECT_EQ(readRegFileDataFolder(s.getRegFilePath() + ".saknas"), "");
    // Replaces the exported file with one that names only the other folder. The stream is a
    // temporary, closed at the end of this statement, so the text is on disk before it is read.
    std::ofstream(winSystemPath(s.getRegFilePath()))
        << "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\x\\mappar\\sie]\r\n@=\"/y\"\r\n";
    EXPECT_EQ(readRegFileDataFolder(s.getRegFilePath()), "");
}

// The previous year has no kForvaltprogramBokforing1prog, so the current "/opt/bok" must stay
// rather than be replaced by an empty text.
TEST_F(SettingsCarryOver, OnlyValuesThePreviousYearHoldsAreTakenOver) {
    CProgramSettings previous = settings(kPreviousProgramYear);
    previous.setSettingString(keys::kBasuppgifterDefaulthandlaggare, "AB");
    previous.setSettingString(keys::kForvaltprogramLon1prog, "/opt/lon");
    CProgramSettings current = settings();
    current.setSettingString(keys::kForvaltprogramBokforing1prog, "/opt/bok");
    copyDefaulthandlaggareFromPreviousYear(current);
    copyProgramvalFromPreviousYear(current);
    EXPECT_EQ(current.getSettingBasuppgifterDefaulthandlaggare(), "AB");
    EXPECT_EQ(current.getSettingString(keys::kForvaltprogramLon1prog), "/opt/lon");
    EXPECT_EQ(current.getSettingString(keys::kForvaltprogramBokforing1prog), "/opt/bok");
}
