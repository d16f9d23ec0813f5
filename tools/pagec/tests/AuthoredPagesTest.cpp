#include "PageTestSupport.h"

#include "tools/pagec/PageOutput.h"

#include "forms/model/FieldTypes.h"
#include "forms/model/PageFiles.h"

#include "platform/rw/cp1252.h"

#include <algorithm>
#include <set>
#include <sstream>

using namespace pagetest;

namespace {

// The page as the form model's readers read its files back.
CDefinitionPage readBack(const std::filesystem::path& folder, int pageKey) {
    const auto name = [&](int kind) {
        return utf8ToCp1252((folder / pageFileName(kind, pageKey).std()).string());
    };
    const auto controls = readControlFile(name(PAGE_CONTROLS));
    const auto graphics = readGraphicsFile(name(PAGE_GRAPHICS));
    EXPECT_FALSE(controls.badReference);
    EXPECT_FALSE(graphics.badReference);
    CDefinitionPage page;
    page.controls.assign(controls.records.begin(), controls.records.end());
    page.graphics.assign(graphics.records.begin(), graphics.records.end());
    return page;
}

} // namespace

TEST(AuthoredPages, EveryFormWithAControllerHasItsSource) {
    std::set<int> keys;
    for (const auto& source : authoredSources()) {
        keys.insert(pageKeyOfSource(source));
    }
    for (const auto& [key, fields] : controllerFields()) {
        EXPECT_TRUE(keys.count(key)) << key;
    }
}

TEST(AuthoredPages, TextToBinaryToTextAndBinaryToTextToBinary) {
    for (const auto& file : authoredSources()) {
        SCOPED_TRACE(file.string());
        const CPageSource source = readPageSource(file);
        TempFolder first, second;
        writePageFiles(source, first.path());

        // Text to binary to text: the page read back from its files writes its source again.
        const CDefinitionPage binary = readBack(first.path(), source.pageKey);
        const std::string text = pageSourceText(binary);
        if (file.extension() == ".page") {
            EXPECT_EQ(text, readFile(file));
        }
        EXPECT_EQ(text, pageSourceText(source.page));

        // Binary to text to binary: the text of the files compiles into the same bytes.
        std::istringstream in(text);
        CPageSource again = source;
        again.page = readDefinitionText(in, CDefinitionTextForm::Source);
        writePageFiles(again, second.path());
        for (int kind : {PAGE_CONTROLS, PAGE_GRAPHICS}) {
            const std::string name = pageFileName(kind, source.pageKey).std();
            EXPECT_EQ(readFile(second.path() / name), readFile(first.path() / name)) << name;
            EXPECT_FALSE(readFile(first.path() / name).empty()) << name;
        }
    }
}

TEST(AuthoredPages, HoldTheFieldsTheirFormsReadAndWrite) {
    for (const auto& file : authoredSources()) {
        const CPageSource source = readPageSource(file);
        const auto fields = controllerFields().find(source.pageKey);
        if (fields == controllerFields().end()) {
            continue;
        }
        std::map<std::int32_t, std::uint32_t> types;
        for (const auto& r : source.page.controls) {
            types[r.ControlNo] = r.Type;
        }
        for (int no : fields->second) {
            EXPECT_TRUE(types.count(no)) << source.pageKey << " field " << no;
        }
        // The client key and its kind are written by the callers and never shown (on the pages
        // whose callers write them there; a list's rows may run over those numbers).
        const auto listed = [&](int no) {
            return std::find(fields->second.begin(), fields->second.end(), no) != fields->second.end();
        };
        // A list's row over 300 has its next row at 310.
        const bool keyFields = listed(300) && !listed(310);
        if (keyFields && types.count(300)) {
            EXPECT_EQ(types[300], TEXT_FIELD | NO_DISPLAY) << source.pageKey;
            EXPECT_EQ(types[301], LONG_FIELD | NO_DISPLAY) << source.pageKey;
        }
    }
    // The three VAT marks of the status sheet hold "X" or nothing.
    const CPageSource sheet = readPageSource(std::filesystem::path(KELMO_PAGE_SOURCES) / "180000.page");
    for (const auto& r : sheet.page.controls) {
        if (r.ControlNo >= 110 && r.ControlNo <= 112) {
            EXPECT_EQ(fieldTypeCode(r.Type), CHECK_BOX) << r.ControlNo;
        }
    }
}
