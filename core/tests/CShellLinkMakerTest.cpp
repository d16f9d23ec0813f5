#include "core/CShellLinkMaker.h"

#include "platform/com/ComInit.h"
#include "platform/win/DesktopEntry.h"
#include "platform/win/tests/TestHome.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(CShellLinkMaker, MakesTheStartMenuEntryInTheApplicationsFolder) {
    testhome::TempHome home;
    const std::string applications = home.data + "/applications";
    const std::string entry = applications + "/ostvall-2013-Dizoro_2013.desktop";
    CShellLinkMaker maker;

    // No applications folder: no entry, and nothing shows.
    maker.comInitialize();
    maker.createShortcut("/opt/kelmo/bin/rovantak", "Dizoro 2013.lnk", "/opt/kelmo/bin", "", "2013");
    maker.comUninitialize();
    EXPECT_FALSE(std::filesystem::exists(applications));

    std::filesystem::create_directories(applications);
    // Without COM the link cannot be made either.
    maker.createShortcut("/opt/kelmo/bin/rovantak", "Dizoro 2013.lnk", "/opt/kelmo/bin", "", "2013");
    EXPECT_FALSE(std::filesystem::exists(entry));

    maker.comInitialize();
    EXPECT_TRUE(comIsInitialized());
    maker.createShortcut("/opt/kelmo/bin/rovantak", "Dizoro 2013.lnk", "/opt/kelmo/bin", "", "2013");
    maker.comUninitialize();
    EXPECT_FALSE(comIsInitialized());
    EXPECT_EQ(testhome::readFile(entry),
              win::formatDesktopEntry({"Dizoro 2013", "/opt/kelmo/bin/rovantak", "/opt/kelmo/bin", ""}));
}
