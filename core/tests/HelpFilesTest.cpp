/*
 * Checks how help calls turn into requests to open an HTML page, with a recorder in place of the
 * platform. Each test sets up its own recorder and scope, builds a CHelpFiles on two .chm names
 * and reads back the page, anchor or message that came out. The page is looked for in the program
 * folder, which an environment variable points at a temporary folder.
 */
#include "core/HelpFiles.h"

#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The help pages lie in a program folder of the test's own.
class HelpFilesTest : public testing::Test {
protected:
    // The page has the stem of the first help file: rovantak.chm is shown as rovantak.html.
    void writePage() { std::ofstream(dir_.path() / "rovantak.html") << "<html><body></body></html>\n"; }

    CTempFolder dir_{"hjalp"};
    // Reads dir_ while being built, so it must stay declared after it.
    CEnvScope programFolder_{"KELMO_PROGRAM_FOLDER", dir_.path().string()};
};

TEST_F(HelpFilesTest, HelpShowsTheHtmlPageAtItsAnchor) {
    writePage();
    CRecordingServices rec;
    CServicesScope scope(rec);
    CHelpFiles help("rovantak.chm", "rudmark.chm");
    help.setHelpFile3("lentor.hlp");
    EXPECT_EQ(help.helpFile(1), dir_.text() + "/rovantak.chm");
    EXPECT_EQ(help.helpFile(3), dir_.text() + "/lentor.hlp");
    // A number without a file gives an empty text, not the bare folder.
    EXPECT_EQ(help.helpFile(4), "");
    EXPECT_EQ(help.showContext(1031), 1);
    EXPECT_EQ(help.showContents(), 1);
    EXPECT_EQ(help.showSearch(), 1);
    const std::string page = "file://" + dir_.path().string() + "/rovantak.html";
    ASSERT_EQ(rec.helpRequests.size(), 3u);
    for (const auto& request : rec.helpRequests) {
        EXPECT_EQ(request.page, page);
    }
    // The topic number becomes the anchor: 1031 gives "context-1031". The contents open the page
    // with no anchor.
    EXPECT_EQ(rec.helpRequests[0].anchor, "context-1031");
    EXPECT_EQ(rec.helpRequests[1].anchor, "");
    EXPECT_EQ(rec.helpRequests[2].anchor, "search");
    EXPECT_TRUE(rec.messages.empty());
    // With the page in place, a refusal by the opening service alone makes the call return 0.
    rec.openAnswer = false;
    EXPECT_EQ(help.showContext(684), 0);
}

// Without the page the user is told which file is missing, instead of nothing happening.
TEST_F(HelpFilesTest, AMissingPageIsSaid) {
    CRecordingServices rec;
    CServicesScope scope(rec);
    CHelpFiles help("rovantak.chm", "rudmark.chm");
    EXPECT_EQ(help.showContext(1031), 0);
    EXPECT_EQ(help.showContents(), 0);
    EXPECT_EQ(help.showSearch(), 0);
    EXPECT_TRUE(rec.helpRequests.empty());
    ASSERT_EQ(rec.messages.size(), 3u);
    EXPECT_EQ(rec.messages[0].text, "Hjälpfilen "_cp + dir_.text() + "/rovantak.html finns inte."_cp);
}

} // namespace
