/*
 * Tests the header made from .fields files, which give names to the numbered fields of a page.
 * Each case puts a names file beside a copy of the test page in a temporary folder and either
 * looks for the constants in the header or compares the start of the error text.
 */
#include "PageTestSupport.h"

#include "tools/pagec/PageFields.h"

#include "platform/rw/cp1252.h"

using namespace pagetest;

namespace {

// A folder with the test page (fields 2, 5, 7 and 12) and a names file beside it.
struct NamedPage {
    // Must stay declared before names, whose initializer uses the folder's path.
    TempFolder folder;
    std::filesystem::path names = folder.path() / "997000.fields";

    explicit NamedPage(const std::string& text) {
        std::filesystem::copy_file(KELMO_TEST_DATA "/997000.lines", folder.path() / "997000.lines");
        writeFile(names, text);
    }
};

std::string errorOf(const std::filesystem::path& folder) {
    try {
        pageFieldsHeader(folder);
        return "(read)";
    } catch (const CPageSourceError& e) {
        return cp1252ToUtf8(e.text());
    }
}

TEST(PageFields, EachNamedFieldIsAConstantOfItsPageNamespace) {
    // The input mixes a comment, an empty line, several spaces and a CRLF ending. Constants follow
    // the order of the names file, and each value is the page key times 1000 plus the field
    // number: 997000 and 12 give 997000012.
    NamedPage page("# The test page.\n\n12   summa\n2 datumForSvar\r\n");
    const std::string header = pageFieldsHeader(page.folder.path());
    EXPECT_NE(header.find("namespace page997000 {\n"
                          "inline constexpr std::int32_t kSumma = 997000012;\n"
                          "inline constexpr std::int32_t kDatumForSvar = 997000002;\n"
                          "} // namespace page997000\n"),
              std::string::npos)
        << header;

    // Written once; an unchanged header is left as it was.
    const std::filesystem::path out = page.folder.path() / "ut" / "PageFields.h";
    writePageFields(page.folder.path(), out);
    EXPECT_EQ(readFile(out), header);
    // The second write must leave the time stamp alone, so that whatever depends on the header is
    // not rebuilt.
    const auto written = std::filesystem::last_write_time(out);
    writePageFields(page.folder.path(), out);
    EXPECT_EQ(std::filesystem::last_write_time(out), written);
}

TEST(PageFields, ANameWhoseFieldThePageLacksStopsTheBuildWithFileAndLine) {
    const struct {
        const char* names;
        const char* error;
    } cases[] = {
        {"12 summa\n13 saknas\n", ":2: fält 13 finns inte på sidan 997000"},
        {"12 summa\n12 annan\n", ":2: fält 12 har redan ett namn på rad 1"},
        {"12 summa\n\n5 Summa\n", ":3: raden ska vara ett kontrollnummer och ett namn"},
        {"12 summa\n5 summa\n", ":2: namnet summa finns redan på rad 1"},
        {"12\n", ":1: raden ska vara"},
        {"12 summa extra\n", ":1: raden ska vara"},
        {"x12 summa\n", ":1: raden ska vara"},
        {"5 med-streck\n", ":1: raden ska vara"},
    };
    for (const auto& c : cases) {
        NamedPage page(c.names);
        const std::string error = errorOf(page.folder.path());
        EXPECT_EQ(error.rfind(page.names.string() + c.error, 0), 0u) << c.names << " gives " << error;
    }
    // A names file without its page.
    TempFolder folder;
    writeFile(folder.path() / "996000.fields", "1 ett\n");
    EXPECT_NE(errorOf(folder.path()).find("sidan har ingen källa"), std::string::npos)
        << errorOf(folder.path());
}

} // namespace
