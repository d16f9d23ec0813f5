#include "core/HelpFiles.h"

#include "platform/services/CRecordingServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// The help pages lie in a program folder of the test's own.
class HelpFilesTest : public testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("KELMO_PROGRAM_FOLDER")) {
            oldFolder_ = old;
        }
        std::string tmpl = testing::TempDir() + "hjalpXXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        setenv("KELMO_PROGRAM_FOLDER", dir_.c_str(), 1);
    }
    void TearDown() override {
        if (oldFolder_) {
            setenv("KELMO_PROGRAM_FOLDER", oldFolder_->c_str(), 1);
        } else {
            unsetenv("KELMO_PROGRAM_FOLDER");
        }
        std::filesystem::remove_all(dir_);
    }

    std::string dir_;
    std::optional<std::string> oldFolder_;
};

TEST_F(HelpFilesTest, HelpOpensTheHtmlPageAtItsAnchor) {
    CRecordingServices rec;
    CServicesScope scope(rec);
    CHelpFiles help("rovantak.chm", "rudmark.chm");
    help.setHelpFile3("lentor.hlp");
    EXPECT_EQ(help.helpFile(1), RWCString(dir_) + "/rovantak.chm");
    EXPECT_EQ(help.helpFile(3), RWCString(dir_) + "/lentor.hlp");
    EXPECT_EQ(help.helpFile(4), "");
    EXPECT_EQ(help.showContext(1031), 1);
    EXPECT_EQ(help.showContents(), 1);
    EXPECT_EQ(help.showSearch(), 1);
    const std::string page = "file://" + dir_ + "/rovantak.html";
    ASSERT_EQ(rec.openedDocuments.size(), 3u);
    EXPECT_EQ(rec.openedDocuments[0], page + "#context-1031");
    EXPECT_EQ(rec.openedDocuments[1], page);
    EXPECT_EQ(rec.openedDocuments[2], page + "#search");
    rec.openAnswer = false;
    EXPECT_EQ(help.showContext(684), 0);
}

} // namespace
