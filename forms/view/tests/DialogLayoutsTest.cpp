#include "forms/view/CDialog.h"

#include "platform/kit/qt/zDialogResources.h"
#include "platform/services/CRecordingServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Every dialog layout the program installs reads, has unique control ids, and builds a dialog
// with every control of it.
TEST(DialogLayouts, EveryInstalledLayoutReadsAndBuilds) {
    CRecordingServices recorder;
    CServicesScope scope(recorder);
    const std::filesystem::path folder = std::filesystem::path(KELMO_TEST_DATA) / "../../../../data/dialogs";
    int layouts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".dlg") {
            continue;
        }
        ++layouts;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        std::string error;
        const auto layout = parseDialogLayout(text.str(), error);
        ASSERT_TRUE(layout) << entry.path() << ": " << error;
        EXPECT_EQ(std::to_string(layout->id) + ".dlg", entry.path().filename().string());
        std::set<int> ids;
        for (const zControlLayout& control : layout->controls) {
            EXPECT_TRUE(control.id == -1 || ids.insert(control.id).second)
                << entry.path() << " " << control.id;
        }
        zDialogResources::setFolder(folder.string());
        CDialog dialog(nullptr, layout->id);
        EXPECT_EQ(dialog.controls().size(), layout->controls.size()) << entry.path();
    }
    EXPECT_GT(layouts, 0);
    EXPECT_TRUE(recorder.messages.empty());
    zDialogResources::setFolder(std::string());
}

} // namespace
