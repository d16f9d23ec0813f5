/*
 * Checks the text that the definition writer gives for graphic items, control records, header
 * banners and single lines. Most tests write into a string stream and compare either the whole
 * text or one line picked out by lineOf(). The reference items and records tie these tests to the
 * reader's, since both use the same data file. Streams made without a form write the plain one,
 * where quotes stand as they are; the source form is asked for by name.
 */
#include "forms/model/DefinitionWriter.h"

#include "DefinitionTestSupport.h"

#include "forms/model/FieldTypes.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

using namespace definitiontest;

namespace {

std::string controlText(const CControlData& record) {
    std::ostringstream out;
    CDefinitionTextStream s(out);
    writeControlBlock(s, record);
    return out.str();
}

// Gives the first line that starts with the prefix, without its line break, so the prefix needs
// the leading blanks. The marker \"(none)\" lets a table of cases expect a missing line in the
// same way as a present one.
std::string lineOf(const std::string& text, const std::string& prefix) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(prefix)) {
            return line;
        }
    }
    return "(none)";
}

} // namespace

TEST(DefinitionWriter, WritesEveryKindAndControlRecordAsTheReferenceText) {
    std::ostringstream out;
    CDefinitionTextStream s(out);
    writeGraphicBlocks(s, referenceItems());
    // The records must follow the items, as the comparison is byte for byte with a file read in
    // binary mode. The third record also shows that the TYPE and ENABLED lines are left out.
    for (const auto& r : referenceRecords()) {
        writeControlBlock(s, r);
    }
    EXPECT_EQ(out.str(), referenceText());
}

TEST(DefinitionWriter, TheBlockWritersWriteWhatTheItemsWrite) {
    std::ostringstream byItems;
    CDefinitionTextStream items(byItems);
    writeGraphicBlocks(items, referenceItems());

    std::ostringstream byValues;
    CDefinitionTextStream s(byValues);
    // These calls repeat referenceItems() value by value and in the same order, because the two
    // texts are compared whole. An item added there needs its call here.
    writeHeaderBlock(s, 3, "Sida 3");
    writeBackgroundColorBlock(s, 255, 255, 224);
    writeTextColorBlock(s, 1, 2, 3);
    writePenBlock(s, 0, 0, 128, 2, 3);
    writeBrushBlock(s, 10, 20, 30, 4);
    writeBrushBlock(s, 0, 51, 102, 99);
    writeFontBlock(s, "Arial", 0, 90, 700, 2, 900);
    writeTextBlock(s, 100, 200, 900, 260, "Kund \"AB\";");
    writeScreenTextBlock(s, 0, -5, 10, 20, "");
    writeIdTextBlock(s, 1, 2, 3, 4, 7);
    writeLineBlock(s, 240, 480, 2400, 480);
    writeRectangleBlock(s, 0, 0, 100, 50);
    writeEllipseBlock(s, 10, 20, 30, 40);
    writeRoundRectangleBlock(s, 10, 20, 300, 400, 20, 30);
    writeCircleBlock(s, 200, 300, 50);
    EXPECT_EQ(byValues.str(), byItems.str());

    std::ostringstream unknown;
    CDefinitionTextStream u(unknown);
    writeGraphicBlock(u, CGraphicItem(2));
    writeGraphicBlock(u, CGraphicItem(0));
    EXPECT_EQ(unknown.str(), "") << "kinds without a block write nothing";
}

TEST(DefinitionWriter, NamedValuesAndNumbers) {
    struct Case {
        // The item is written as a whole block, but only the line found by the prefix is compared.
        // The padding before the equals sign depends on the block: \"STYLE      =\" in a font,
        // \"STYLE   =\" in a pen.
        CGraphicItem item;
        const char* prefix;
        const char* line;
    };
    // A value with a name is written by name and any other as its number: weight 400 gives
    // FW_NORMAL, 450 stays 450. Style 3 is likewise written as a number and not as a combination
    // of names.
    auto font = [](std::int32_t weight, std::int32_t style) {
        CGraphicItem f;
        f.setFont("Arial", 0, 80, weight, style, 0);
        return f;
    };
    // Styles 0 and 6 have names; 7 and -1 have none and come out as signed numbers instead of
    // being dropped.
    auto pen = [](std::int32_t style) {
        CGraphicItem p;
        p.setPen(0, 0, 0, style, 1);
        return p;
    };
    auto brush = [](std::int32_t hatch) {
        CGraphicItem b;
        b.setBrush(0, 0, 0, hatch);
        return b;
    };
    const Case cases[] = {
        {font(400, 1), "    WEIGHT", "    WEIGHT     = FW_NORMAL;"},
        {font(400, 1), "    STYLE", "    STYLE      = FS_ITALIC;"},
        {font(450, 3), "    WEIGHT", "    WEIGHT     = 450;"},
        {font(450, 3), "    STYLE", "    STYLE      = 3;"},
        {font(0, 0), "    WEIGHT", "    WEIGHT     = FW_DONTCARE;"},
        {font(900, 0), "    WEIGHT", "    WEIGHT     = FW_HEAVY;"},
        {pen(0), "    STYLE", "    STYLE   = Solid;"},
        {pen(6), "    STYLE", "    STYLE   = InsideFrame;"},
        {pen(7), "    STYLE", "    STYLE   = 7;"},
        {pen(-1), "    STYLE", "    STYLE   = -1;"},
        {brush(5), "    HATCH", "    HATCH   = DiagCrossHatch;"},
        {brush(99), "    HATCH", "    HATCH   = 99;"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        CDefinitionTextStream s(out);
        writeGraphicBlock(s, c.item);
        EXPECT_EQ(lineOf(out.str(), c.prefix), c.line);
    }
    // A brush is a PEN block that has a hatch line in place of the style and width lines.
    std::ostringstream out;
    CDefinitionTextStream s(out);
    writeGraphicBlock(s, brush(1));
    // The full block is compared, so a STYLE or WIDTH line left in beside HATCH would show.
    EXPECT_EQ(out.str(), "STRUCT PEN\n    COLORRD = 0;\n    COLORGR = 0;\n    COLORBL = 0;\n"
                         "    HATCH   = VertHatch;\nEND\n");
}

TEST(DefinitionWriter, ControlTypeAndEnabledLines) {
    struct Case {
        // The TYPE line needs exactly one named field type. It is missing for 0, for two types at
        // once and for an option alone, while options beside one type follow it, joined with OR.
        std::uint32_t type;
        // Only 1 and 0 have words, TRUE and FALSE. For 2 and -1 the whole line is left out, and a
        // reader then falls back on its default of 1.
        std::int32_t enabled;
        const char* typeLine;
        const char* enabledLine;
    } cases[] = {
        {0x1000001, 1, "    TYPE         = TEXT_FIELD OR NO_ZERO_PRINT;", "    ENABLED      = TRUE;"},
        {CHECK_BOX, 0, "    TYPE         = CHECK_BOX;", "    ENABLED      = FALSE;"},
        {COMBOBOXFULL_FIELD | OPTION_1 | DEFAULT_FILTER, 2,
         "    TYPE         = COMBOBOXFULL_FIELD OR DEFAULT_FILTER OR OPTION_1;", "(none)"},
        // The run-time bits are no options and are not written.
        {LONG_FIELD | USER_CHANGED | SHOW_ZERO | CALC_HELP, -1, "    TYPE         = LONG_FIELD;", "(none)"},
        {0, 1, "(none)", "    ENABLED      = TRUE;"},
        {TEXT_FIELD | DOUBLE_FIELD, 1, "(none)", "    ENABLED      = TRUE;"},
        {NO_DISPLAY, 1, "(none)", "    ENABLED      = TRUE;"},
    };
    for (const auto& c : cases) {
        const std::string text = controlText({1, 2, 3, 4, c.type, "", c.enabled, 5, 6, 7});
        EXPECT_EQ(lineOf(text, "    TYPE"), c.typeLine) << std::hex << c.type;
        EXPECT_EQ(lineOf(text, "    ENABLED"), c.enabledLine) << c.enabled;
    }
}

TEST(DefinitionWriter, ControlBlocksFollowTheArrayOfNumbers) {
    // The texts differ so that the output shows which record was taken: \"tolv\" and \"tolv igen\"
    // share number 12, and only the first of them may appear.
    CControlDlist records = {
        {0, 0, 0, 0, TEXT_FIELD, "fem", 1, 1, 1, 5},
        {0, 0, 0, 0, TEXT_FIELD, "tolv", 1, 1, 1, 12},
        {0, 0, 0, 0, TEXT_FIELD, "sju", 1, 1, 1, 7},
        {0, 0, 0, 0, TEXT_FIELD, "tolv igen", 1, 1, 1, 12},
    };
    // The array decides the order, not the list: 12 comes before 5 here, so the second record is
    // written ahead of the first.
    CUIntArray order(0, 4, 0);
    order[0] = 12;
    order[1] = 99;
    order[2] = 5;
    std::ostringstream out;
    CDefinitionTextStream s(out);
    writeControlBlocks(s, records, order);
    EXPECT_EQ(out.str(), controlText(*std::next(records.begin())) + controlText(records.front()))
        << "12 (its first record), nothing for 99, then 5; 7 is not in the array";
}

TEST(DefinitionWriter, SourceFormDoublesQuotesAndWritesUtf8) {
    std::ostringstream plain, source;
    CDefinitionTextStream p(plain), s(source, CDefinitionTextForm::Source);
    // The text holds four quotes. The plain form puts it between two more as it stands; the source
    // form doubles each, so the pair at the end becomes four and, with the closing quote, five in
    // a row.
    writeTextBlock(p, 0, 0, 0, 0, "\"Björk\" & \"\""_cp);
    writeTextBlock(s, 0, 0, 0, 0, "\"Björk\" & \"\""_cp);
    EXPECT_EQ(lineOf(plain.str(), "    TEXTSTRING"), "    TEXTSTRING = \"\"Björk\" & \"\"\";"_cp);
    EXPECT_EQ(lineOf(source.str(), "    TEXTSTRING"),
              "    TEXTSTRING = \"\"\"Bj\xC3\xB6rk\"\" & \"\"\"\"\";");

    std::ostringstream broken;
    CDefinitionTextStream b(broken, CDefinitionTextForm::Source);
    // Written as it is, the caption would continue on a line that has neither the form NAME =
    // value nor END, so the writer throws.
    EXPECT_THROW(writeHeaderBlock(b, 0, "rad 1\nrad 2"), std::invalid_argument)
        << "a source line cannot hold a line break";
}

TEST(DefinitionWriter, HeaderFileBanner) {
    std::tm date{};
    // std::tm counts years from 1900 and months from 0, so month 2 is March and the banner shows
    // 2013 03 07.
    date.tm_year = 2013 - 1900;
    date.tm_mon = 2;
    date.tm_mday = 7;
    std::ostringstream out;
    CDefinitionTextStream s(out);
    // The folder is cut off and the name before the extension put in capitals, while the extension
    // keeps its case: k180.h becomes K180.h. The same name forms the guard __K180_CTL, written
    // because the flag is true.
    writeHeaderFileBanner(s, "c:\\forms\\k180.h", true, date);
    const std::string rule = "    =================================================\n";
    EXPECT_EQ(out.str(), "/*\n" + rule + "    = SUBSYSTEM  = Form Engine                      =\n" + rule +
                             "    = FILE       = K180.h                           =\n" + rule +
                             "    = AUTHOR     = CTL Compiler                     =\n" + rule +
                             "    = LOG                                           =\n"
                             "    = 00 - 2013 03 07 PGC : Initial version.        =\n" +
                             rule + "    = OVERVIEW                                      =\n" +
                             "    = Generated header file for control id´s.       =\n"_cp + rule +
                             "*/\n\n#ifndef __K180_CTL\n#define __K180_CTL\n\n");

    std::ostringstream plain;
    CDefinitionTextStream p(plain);
    // Forward slashes separate folders as well as the backslashes above do. With the flag false
    // the text stops after the comment box.
    writeHeaderFileBanner(p, "forms/sida180001.hpp", false, date);
    EXPECT_EQ(lineOf(plain.str(), "    = FILE"), "    = FILE       = SIDA180001.hpp                     =")
        << "a longer name is not cut";
    EXPECT_TRUE(plain.str().ends_with("*/\n\n")) << "no guard";
    // Every line of the box is as wide as the rule.
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("    =")) {
            // The rule string ends in a line break that getline() drops, hence the minus one.
            // Sizes are bytes, and they match the columns because the accent in \"id´s\" is a
            // single byte in code page 1252.
            EXPECT_EQ(line.size(), rule.size() - 1) << line;
        }
    }
}

TEST(DefinitionWriter, TextLineAndPageNumberOfAFileName) {
    std::ostringstream out;
    CDefinitionTextStream s(out);
    writeTextLine(s, "#endif");
    EXPECT_EQ(out.str(), "#endif\n");
    // The page number is read as decimal despite leading zeros, so 012 gives 12, with or without
    // an extension. A name as short as \"12\" has no page part and gives 0.
    EXPECT_EQ(pageNumberFromFileName("180003.ctl"), 3);
    EXPECT_EQ(pageNumberFromFileName("1800 4.gra"), 4) << "blanks are removed";
    EXPECT_EQ(pageNumberFromFileName("998012"), 12);
    EXPECT_EQ(pageNumberFromFileName("12"), 0);
}
