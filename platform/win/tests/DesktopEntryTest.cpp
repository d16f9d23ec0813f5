/*
 * Checks the text of desktop entries, their writing and the registration of a document type
 * against exact expected bytes. The formatting test needs no files; the other two work in a
 * TempHome and read the results back. Inputs hold single-byte text such as \xE5, while the
 * expected output holds its UTF-8 form, \xC3\xA5.
 */
#include "platform/win/DesktopEntry.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/XdgFolders.h"

#include "TestHome.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace win;

TEST(DesktopEntry, QuotesAndEscapesAsTheFormatAsks) {
    // The program path is escaped twice: a backslash goes before the quote, dollar, backtick and
    // backslash, then each backslash is doubled. So $ becomes \$ and then \\$, and one backslash
    // ends as four. The percent sign is doubled because a single one starts a field code in Exec.
    const DesktopEntry entry{"Dizoro 2013", "/opt/Kelmo Dizoro/b\xE5\"$`\\100%/rovantak", "/opt/Kelmo Dizoro",
                             " notes"};
    EXPECT_EQ(formatDesktopEntry(entry),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Version=1.5\n"
              "Name=Dizoro 2013\n"
              "Comment=\\snotes\n"
              "Exec=\"/opt/Kelmo Dizoro/b\xC3\xA5\\\\\"\\\\$\\\\`\\\\\\\\100%%/rovantak\"\n"
              "Path=/opt/Kelmo Dizoro\n"
              "Terminal=false\n");
    // An empty folder or comment leaves its line out, and a path without special characters stays
    // unquoted.
    EXPECT_EQ(formatDesktopEntry({"a", "/bin/true", "", ""}), "[Desktop Entry]\n"
                                                              "Type=Application\n"
                                                              "Version=1.5\n"
                                                              "Name=a\n"
                                                              "Exec=/bin/true\n"
                                                              "Terminal=false\n");
}

TEST(DesktopEntry, WritesOnlyIntoAnExistingFolder) {
    testhome::TempHome home;
    const std::string file = userApplicationsFolder() + "/x.desktop";
    EXPECT_EQ(userApplicationsFolder(), home.data + "/applications");
    // The applications folder does not exist yet, and the write has to fail rather than create it.
    EXPECT_FALSE(writeDesktopEntry(file, {"a", "/bin/true", "", ""}));
    EXPECT_FALSE(std::filesystem::exists(file));
    std::filesystem::create_directories(userApplicationsFolder());
    ASSERT_TRUE(writeDesktopEntry(file, {"a", "/bin/true", "", ""}));
    EXPECT_EQ(testhome::readFile(file), formatDesktopEntry({"a", "/bin/true", "", ""}));
}

TEST(DesktopEntry, RegistersADocumentTypeByItsExtension) {
    testhome::TempHome home;
    ASSERT_TRUE(
        registerMimeType("kelmo-rovantak", "application/x-rovantak", "Klienthanteringsfil & \xE5", ".mdb"));
    EXPECT_EQ(testhome::readFile(home.data + "/mime/packages/kelmo-rovantak.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"application/x-rovantak\">\n"
              "    <comment>Klienthanteringsfil &amp; \xC3\xA5</comment>\n"
              "    <glob pattern=\"*.mdb\" weight=\"10\"/>\n"
              "  </mime-type>\n"
              "</mime-info>\n");
    // The same entry again leaves the file alone; a changed one replaces it.
    const std::string file = home.data + "/mime/packages/kelmo-rovantak.xml";
    // Equal text could not show whether the same content was written again, so the file's identity
    // is compared as well.
    const auto identity = fileIdentity(file);
    ASSERT_TRUE(
        registerMimeType("kelmo-rovantak", "application/x-rovantak", "Klienthanteringsfil & \xE5", ".mdb"));
    EXPECT_EQ(fileIdentity(file), identity);
    ASSERT_TRUE(registerMimeType("kelmo-rovantak", "application/x-rovantak", "Klienthanteringsfil", ".mdb"));
    EXPECT_NE(fileIdentity(file), identity);
    EXPECT_NE(testhome::readFile(file).find("<comment>Klienthanteringsfil</comment>"), std::string::npos);
    // The first argument becomes part of a file name, so one that climbs out of the folder is
    // refused.
    EXPECT_FALSE(registerMimeType("../x", "application/x", "x", ".x"));
}
