#include "core/HelpFiles.h"

#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The help pages lie in a program folder of the test's own.
class HelpFilesTest : public testing::Test {
protected:
    CTempFolder dir_{"hjalp"};
    CEnvScope programFolder_{"KELMO_PROGRAM_FOLDER", dir_.path().string()};
};

TEST_F(HelpFilesTest, HelpOpensTheHtmlPageAtItsAnchor) {
    CRecordingServices rec;
    CServicesScope scope(rec);
    CHelpFiles help("rovantak.chm", "rudmark.chm");
    help.setHelpFile3("lentor.hlp");
    EXPECT_EQ(help.helpFile(1), dir_.text() + "/rovantak.chm");
    EXPECT_EQ(help.helpFile(3), dir_.text() + "/lentor.hlp");
    EXPECT_EQ(help.helpFile(4), "");
    EXPECT_EQ(help.showContext(1031), 1);
    EXPECT_EQ(help.showContents(), 1);
    EXPECT_EQ(help.showSearch(), 1);
    const std::string page = "file://" + dir_.path().string() + "/rovantak.html";
    ASSERT_EQ(rec.openedDocuments.size(), 3u);
    EXPECT_EQ(rec.openedDocuments[0], page + "#context-1031");
    EXPECT_EQ(rec.openedDocuments[1], page);
    EXPECT_EQ(rec.openedDocuments[2], page + "#search");
    rec.openAnswer = false;
    EXPECT_EQ(help.showContext(684), 0);
}

} // namespace
