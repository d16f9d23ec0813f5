/*
 * Checks the reader of definition texts from three sides: the reference text must give the
 * expected items and records, what the writer puts out must read back and write out unchanged in
 * both text forms, and malformed texts must raise an error with the right line and message.
 * Reading goes through read(), which wraps a string in a stream, and writing through written(),
 * which joins a page's blocks into one string. Small control texts are made by editing one line of
 * kControl, so the expected line numbers follow from its layout.
 */
#include "forms/model/DefinitionReader.h"

#include "DefinitionTestSupport.h"

#include "forms/model/FieldTypes.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace definitiontest;

namespace {

CDefinitionPage read(const std::string& text, CDefinitionTextForm form = CDefinitionTextForm::Source) {
    std::istringstream in(text);
    return readDefinitionText(in, form);
}

// Graphic blocks go out before control blocks, as in the reference text. The line numbers a page
// holds are not written, so two pages that differ only there give the same text.
std::string written(const CDefinitionPage& page, CDefinitionTextForm form) {
    std::ostringstream out;
    CDefinitionTextStream s(out, form);
    writeGraphicBlocks(s, page.graphics);
    for (const auto& r : page.controls) {
        writeControlBlock(s, r);
    }
    return out.str();
}

const std::string kControl = "STRUCT CONTROL\n"
                             "    X1           = 1;\n"
                             "    Y1           = 2;\n"
                             "    X2           = 3;\n"
                             "    Y2           = 4;\n"
                             "    TYPE         = TEXT_FIELD;\n"
                             "    DEFAULTVALUE = \"\";\n"
                             "    ENABLED      = TRUE;\n"
                             "    LENGTH       = 5;\n"
                             "    SHOWLENGTH   = 5;\n"
                             "    CONTROLNO    = 7;\n"
                             "END\n";

// The control block with one line replaced (or removed, when `by` is empty).
std::string controlWith(const std::string& prefix, const std::string& by) {
    std::string text = kControl;
    // The prefix must include its four leading blanks, since the cut starts at the match and would
    // otherwise leave them in front of the new line. A prefix that the block lacks gives npos, and
    // replace() then throws std::out_of_range.
    const std::size_t at = text.find(prefix);
    const std::size_t end = text.find('\n', at);
    // The cut takes the line break along (end + 1 - at), so an empty `by` makes the block one line
    // shorter instead of leaving a blank line.
    text.replace(at, end + 1 - at, by.empty() ? "" : by + "\n");
    return text;
}

} // namespace

TEST(DefinitionReader, ReadsTheReferenceTextIntoItsItemsAndRecords) {
    // The quotes inside the reference text are not doubled, so it has to be read as Plain and not
    // in the default form of read().
    const CDefinitionPage page = read(referenceText(), CDefinitionTextForm::Plain);
    expectSameItems(page.graphics, referenceItems());
    EXPECT_EQ(page.graphics.front().getCaption(), "Sida 3");
    EXPECT_EQ(std::next(page.graphics.begin(), 7)->getText(), "Kund \"AB\";")
        << "a plain text runs to the last quote of its line";
    EXPECT_EQ(std::next(page.graphics.begin(), 5)->getKind(), CGraphicItem::BRUSH) << "PEN with HATCH";
    EXPECT_EQ(std::next(page.graphics.begin(), 3)->getKind(), CGraphicItem::PEN);

    CControlDlist expected = referenceRecords();
    // The writer leaves out a type without a name and an enabled value other than 0 and 1: they read
    // back as the default record's type 0 and enabled 1.
    expected.back().Type = 0;
    expected.back().Enabled = 1;
    EXPECT_EQ(page.controls, expected);
    EXPECT_EQ(page.graphicLines.front(), 1);
    EXPECT_EQ(page.graphicLines.back(), 89);
    EXPECT_EQ(page.controlLines, (std::vector<int>{94, 106, 118}));
}

TEST(DefinitionReader, WritingWhatWasReadGivesTheSameTextInBothForms) {
    for (const auto form : {CDefinitionTextForm::Plain, CDefinitionTextForm::Source}) {
        CDefinitionPage page;
        page.graphics = referenceItems();
        // The quotes and the letters outside ASCII are there because the two forms write them
        // differently; plain ASCII text would not tell the forms apart.
        page.graphics.front().setCaption("Sida 3 för \"klient\""_cp);
        // Both records have exactly one field type and an enabled value of 0 or 1. Anything else
        // is left out by the writer and would come back as a default, and the comparison of
        // records below would fail.
        page.controls = {{100, 200, 380, 246, CHECK_BOX | NO_ZERO_PRINT | OPTION_1, "X", 1, 1, 1, 3},
                         {1, 2, 3, 4, COMBOBOX_FIELD | OPTION_1, "År \"2013\""_cp, 0, 30, 20, 999}};
        const std::string text = written(page, form);
        const CDefinitionPage again = read(text, form);
        EXPECT_EQ(written(again, form), text);
        expectSameItems(again.graphics, page.graphics);
        EXPECT_EQ(again.controls, page.controls);
    }
}

TEST(DefinitionReader, SourceTextsAreUtf8WithDoubledQuotes) {
    // Within the outer quotes each doubled quote stands for one, so the caption reads as \"Kund\"
    // Åström; \" and the semicolon inside it does not end the value. The UTF-8 letters come back
    // in code page 1252, hence the _cp literal.
    const CDefinitionPage page = read("STRUCT HEADER\r\n"
                                      "    PAGENO  = 0;\r\n"
                                      "    CAPTION = \"\"\"Kund\"\" \xC3\x85str\xC3\xB6m; \"\"\";\r\n"
                                      "END\r\n");
    EXPECT_EQ(page.graphics.front().getCaption(), "\"Kund\" Åström; \""_cp) << "line ends of CR LF are read";
    // Two quotes with nothing between them are an empty text here, not one doubled quote.
    EXPECT_EQ(
        read("STRUCT HEADER\n    PAGENO  = 0;\n    CAPTION = \"\";\nEND\n").graphics.front().getCaption(),
        "");
}

TEST(DefinitionReader, AControlBlockWithoutTypeAndEnabledLinesKeepsTheDefaults) {
    const CDefinitionPage page = read(controlWith("    TYPE", "") + controlWith("    ENABLED", "") +
                                      controlWith("    ENABLED", "    ENABLED      = FALSE;"));
    ASSERT_EQ(page.controls.size(), 3u);
    EXPECT_EQ(page.controls.front().Type, 0u);
    EXPECT_EQ(std::next(page.controls.begin())->Enabled, 1);
    EXPECT_EQ(page.controls.back().Enabled, 0);
    EXPECT_EQ(page.controls.back().Type, TEXT_FIELD);
    EXPECT_EQ(page.controlLines, (std::vector<int>{1, 12, 23}));
}

TEST(DefinitionReader, RejectsWhatItCannotReadAndNamesTheLine) {
    // Each case holds one fault in a text of the Source form. The last two expect the same message
    // for different reasons: the first is valid UTF-8 for a character that code page 1252 lacks,
    // the other a single 1252 byte that is not valid UTF-8.
    struct Case {
        std::string text;
        // A fault in a value counts against its own line, and a repeated value against its second
        // line. A missing END or a missing value has no line of its own and is reported on the
        // STRUCT line.
        int line;
        const char* message;
    } cases[] = {
        {"\n" + kControl, 1, "en rad \"STRUCT \" med ett blocknamn väntades"_cp},
        {"STRUCT CONTROLS\n", 1, "okänt block \"CONTROLS\""_cp},
        {"STRUCT LINE\n    X1 = 1;\n", 1, "blocket LINE slutar inte med END"},
        {"STRUCT LINE\n    X1 = 1;\n    Y1 = 2;\n    X2 = 3;\nEND\n", 1, "blocket LINE saknar värdet Y2"_cp},
        {"STRUCT LINE\n    X1 = 1;\n    X1 = 2;\n", 3, "värdet X1 står två gånger i blocket"_cp},
        {"STRUCT LINE\n    X1 = 1\n", 2, "raden har inte formen \"NAMN = värde;\" eller \"END\""_cp},
        {"STRUCT LINE\n    = 1;\n", 2, "raden har inte formen \"NAMN = värde;\" eller \"END\""_cp},
        {"STRUCT LINE\n    X3 = 1;\nEND\n", 2, "värdet X3 hör inte till blocket LINE"_cp},
        {"STRUCT PEN\n    COLORRD = 0;\n    COLORGR = 0;\n    COLORBL = 0;\n    HATCH   = 1;\n"
         "    WIDTH   = 1;\nEND\n",
         6, "värdet WIDTH hör inte till blocket PEN med HATCH"_cp},
        {controlWith("    X1", "    X1           = 1.5;"), 2, "\"1.5\" är inget heltal"_cp},
        {controlWith("    X1", "    X1           = 2147483648;"), 2,
         "X1 2147483648 ligger utanför -2147483648 till 2147483647"_cp},
        {"STRUCT TEXTCOLOR\n    COLORRD = 256;\n    COLORGR = 0;\n    COLORBL = 0;\nEND\n", 2,
         "COLORRD 256 ligger utanför 0 till 255"_cp},
        {controlWith("    DEFAULTVALUE", "    DEFAULTVALUE = abc;"), 7,
         "DEFAULTVALUE ska vara en text mellan citattecken"},
        {controlWith("    DEFAULTVALUE", "    DEFAULTVALUE = \"a\"b\";"), 7,
         "ett citattecken inne i en text skrivs dubbelt (\"\")"},
        {controlWith("    TYPE", "    TYPE         = TEXT;"), 6, "okänd fälttyp eller egenskap \"TEXT\""_cp},
        {controlWith("    TYPE", "    TYPE         = NO_DISPLAY;"), 6, "TYPE ska ha precis en fälttyp"_cp},
        {controlWith("    TYPE", "    TYPE         = TEXT_FIELD OR MEMO_FIELD;"), 6,
         "TYPE ska ha precis en fälttyp"_cp},
        {controlWith("    TYPE", "    TYPE         = TEXT_FIELD NO_DISPLAY;"), 6,
         "TYPE: namnen skiljs med \" OR \""},
        {controlWith("    TYPE", "    TYPE         = TEXT_FIELD OR;"), 6, "TYPE slutar med \"OR\""},
        {controlWith("    TYPE", "    TYPE         = TEXT_FIELD OR TAB_MARK OR TAB_MARK;"), 6,
         "TAB_MARK står två gånger i TYPE"_cp},
        {controlWith("    ENABLED", "    ENABLED      = 1;"), 8, "ENABLED ska vara TRUE eller FALSE"},
        {controlWith("    DEFAULTVALUE", "    DEFAULTVALUE = \"\xCE\xA9\";"), 7,
         "raden är inte UTF-8 eller har tecken som teckentabell 1252 saknar"_cp},
        {controlWith("    DEFAULTVALUE", "    DEFAULTVALUE = \"ö\";"_cp), 7,
         "raden är inte UTF-8 eller har tecken som teckentabell 1252 saknar"_cp},
    };
    for (const auto& c : cases) {
        try {
            // Reaching the next statement means the text was accepted. An exception of another
            // type is not caught here and ends the test without trying the remaining cases.
            read(c.text);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const CDefinitionTextError& e) {
            EXPECT_EQ(e.line(), c.line) << c.text;
            EXPECT_EQ(e.message(), RWCString(c.message)) << c.text;
        }
    }
}
