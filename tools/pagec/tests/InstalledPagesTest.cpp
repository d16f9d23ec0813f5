/*
 * Checks the page files in the build's program folder against their sources, compiled anew in the
 * test. Each source's key must be found by the form model, its installed files must give the same
 * source text, and a form built for it must hold its fields. The environment and the recording
 * services are set up before the first form model call and stay in force for the whole loop, so
 * that messages gathered on the way can be checked at the end.
 */
#include "PageTestSupport.h"

#include "forms/model/CFormItem.h"
#include "forms/model/FormModelEnvironment.h"
#include "forms/model/PageFiles.h"

#include "platform/services/CRecordingServices.h"

using namespace pagetest;

// The build compiles every source into the program folder of the build tree; the form model finds
// the pages there as the running program does.
TEST(InstalledPages, TheFormModelLoadsThePagesTheBuildInstalled) {
    const char* folder = std::getenv("KELMO_PROGRAM_FOLDER");
    ASSERT_NE(folder, nullptr) << "the test runs with the program folder of the build tree";
    CFormModelEnvironment environment;
    environment.programFolder = folder;
    const CFormModelEnvironmentScope scope(environment);
    CRecordingServices recorder;
    const CServicesScope services(recorder);

    for (const auto& file : authoredSources()) {
        const CPageSource source = readPageSource(file);
        const int key = source.pageKey;
        SCOPED_TRACE(key);
        // The key divided by 1000 is the form number: 190000 belongs to form 190.
        const std::vector<int> keys = findPageKeys(key / 1000);
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end());

        // The installed files are the compiled source.
        const auto controls = readControlFile(pageFileRWName(PAGE_CONTROLS, key));
        const auto graphics = readGraphicsFile(pageFileRWName(PAGE_GRAPHICS, key));
        // An unreadable file ends the test here, before its records are compared.
        ASSERT_TRUE(controls.readable);
        ASSERT_TRUE(graphics.readable);
        CDefinitionPage installed;
        installed.controls.assign(controls.records.begin(), controls.records.end());
        installed.graphics.assign(graphics.records.begin(), graphics.records.end());
        EXPECT_EQ(pageSourceText(installed), pageSourceText(source.page));

        const CFormItem form(key / 1000, 1, 0, 0, 1, 0);
        const CPageItem* page = form.findPage(key);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->fields().size(), source.page.controls.size());
        const auto fields = controllerFields().find(key);
        if (fields != controllerFields().end()) {
            for (int no : fields->second) {
                EXPECT_NE(page->findField(no), nullptr) << "field " << no;
            }
        }
    }
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(recorder.messages.empty()) << recorder.messages.front().text;
}
