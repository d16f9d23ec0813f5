/*
 * Clicks fields of a checklist page and checks which PDF documents it opens. The fixture points
 * the program folder at a temporary one and restores the environment afterwards; recording
 * services catch the opened documents and messages.
 */
#include "ReportTestSupport.h"

#include "reports/checklists/CREKORAMVERK_1.h"

#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace reporttest;

// The page's documents in a program folder of the test's own.
class FrameworkPage : public testing::Test {
protected:
    FrameworkPage() : folder_("reko"), scope_(boxes) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv.
        const char* before = std::getenv("KELMO_PROGRAM_FOLDER");
        saved_ = before ? std::optional<std::string>(before) : std::nullopt;
        ::setenv("KELMO_PROGRAM_FOLDER", folder_.path().c_str(), 1);
        std::ofstream(folder_.path() / "Reko 3.pdf") << "%PDF-1.4";
        std::ofstream(folder_.path() / "Reko 12.pdf") << "%PDF-1.4";
        // A folder with a document's name: existing is not enough, it must be a file.
        std::filesystem::create_directory(folder_.path() / "Reko 4.pdf");
    }
    ~FrameworkPage() override {
        if (saved_) {
            ::setenv("KELMO_PROGRAM_FOLDER", saved_->c_str(), 1);
        } else {
            ::unsetenv("KELMO_PROGRAM_FOLDER");
        }
    }
    RWCString document(const char* title) const { return folder_.text() + "/" + title; }

    CRecordingServices boxes;
    CTempFolder folder_;

private:
    CServicesScope scope_;
    // Empty when the variable was not set, so the destructor removes it instead of setting it to
    // an empty text.
    std::optional<std::string> saved_;
};

TEST_F(FrameworkPage, AClickOpensTheDocumentOfTheFieldsNumberWhenThereIsOne) {
    CFormCollection collection;
    CREKORAMVERK_1 page(collection, 801000, 1);
    // Field 3 of the first and field 12 of a later page; field 4 names a folder, field 7 nothing.
    for (std::int32_t field : {801000003, 801001012, 801000004, 801000007}) {
        // Each click is answered with 1, even when nothing opens.
        EXPECT_EQ(page.fieldClicked(field, 0, 0), 1);
    }
    EXPECT_EQ(boxes.openedDocuments,
              (std::vector<RWCString>{document("Reko 3.pdf"), document("Reko 12.pdf")}));
    EXPECT_TRUE(boxes.messages.empty());
}

} // namespace
