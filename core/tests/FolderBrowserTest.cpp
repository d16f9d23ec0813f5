#include "core/FolderBrowser.h"

#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class FolderBrowserTest : public testing::Test {
protected:
    CTempFolder dir_{"mapp"};
    CRecordingServices rec_;
    // Declared after rec_, so it is built after the recorder it is given and destroyed before it.
    CServicesScope scope_{rec_};
};

TEST_F(FolderBrowserTest, TheChosenFolderComesBackWithItsFlag) {
    const RWCString folder = dir_.text();
    rec_.answerFolder(folder);
    const CBrowseResult chosen = browseForFolder(nullptr, "Bläddra"_cp, "/data");
    EXPECT_EQ(chosen.chosen, 1);
    EXPECT_EQ(chosen.path, folder);
    ASSERT_EQ(rec_.folderRequests.size(), 1u);
    EXPECT_EQ(rec_.folderRequests[0].title, "Bläddra"_cp);
    EXPECT_EQ(rec_.folderRequests[0].initialFolder, "/data");
}

TEST_F(FolderBrowserTest, CancelAndNonFoldersLeaveAnEmptyPath) {
    rec_.cancelFolder();
    CBrowseResult result = browseForFolder(nullptr, "Bläddra"_cp, "/data");
    EXPECT_EQ(result.chosen, 0);
    EXPECT_EQ(result.path, "");
    rec_.answerFolder(RWCString((dir_.path() / "saknas").string())); // only file-system folders count
    result = browseForFolder(nullptr, "Bläddra"_cp, "/data");
    EXPECT_EQ(result.chosen, 0);
    EXPECT_EQ(result.path, "");
}

// A chooser that tries to change its parameters while it is shown.
class CRetitling : public CSBDestination {
public:
    using CSBDestination::CSBDestination;
    RWCString statusSeen;

protected:
    // The base onInit runs first; the status text read after it is the initial folder, "/hem". The
    // title set here must not reach the request of the browse in progress.
    void onInit() override {
        CSBDestination::onInit();
        setTitle("Annan titel");
        statusSeen = statusText();
    }
};

TEST_F(FolderBrowserTest, ParametersStayWhileTheChooserIsShown) {
    CRetitling chooser(nullptr, "Bläddra"_cp);
    chooser.setInitialFolder("/hem");
    // No answer was queued, so browse gives false, yet the request is recorded.
    EXPECT_FALSE(chooser.browse());
    EXPECT_EQ(chooser.statusSeen, "/hem");
    ASSERT_EQ(rec_.folderRequests.size(), 1u);
    EXPECT_EQ(rec_.folderRequests[0].title, "Bläddra"_cp);
    EXPECT_EQ(rec_.folderRequests[0].initialFolder, "/hem");
    // Between two browses the setters work again: the second request carries the new title. The
    // selection set here does not survive, since getPath gives the folder that was answered.
    chooser.setTitle("Ny titel");
    chooser.setSelection("/ignoreras");
    rec_.answerFolder(dir_.text());
    EXPECT_TRUE(chooser.browse());
    EXPECT_EQ(rec_.folderRequests[1].title, "Ny titel");
    EXPECT_EQ(chooser.getPath(), dir_.text());
}

} // namespace
