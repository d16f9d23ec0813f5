// The page pane's small services: type names and value texts, line breaking and wrapped texts, and
// the readers of dates and bar descriptions.

#include "PaneTestSupport.h"

using namespace panetest;

namespace {

// Every character 10 wide, "a" 7, a blank 5.
zCharWidths widths() {
    zCharWidths w;
    w.widths.fill(10);
    w.widths['a'] = 7;
    w.widths[' '] = 5;
    w.cellHeight = 12;
    w.externalLeading = 2;
    return w;
}

} // namespace

TEST(CFormInteriorServices, TypeNamesAndValueTexts) {
    EXPECT_EQ(CFormInterior::getTypeName(0x00080002), "Double") << "an option bit does not change the type";
    EXPECT_EQ(CFormInterior::getTypeName(PATH_FIELD), "UnKnown");
    EXPECT_EQ(CFormInterior::getTypeName(COMBOBOXFULL_FIELD), "Comboboxfull");
    zColor colour;
    CFormInterior::getTypeColor(colour, DATE_FIELD);
    EXPECT_EQ(colour, zColor(0, 0, 255));
    CFormInterior::getTypeColor(colour, PATH_FIELD);
    EXPECT_EQ(colour, zColor(255, 255, 255));

    PaneEnvironment env;
    env.writeControls(990000, {{1, LONG_FIELD, 0, 0, 100, 20},
                               {2, LONG_FIELD, 0, 0, 100, 20},
                               {3, TABLE_FIELD, 0, 0, 100, 20},
                               {4, TEXT_FIELD, 0, 0, 100, 20}});
    PaneOnPage p(990000);
    p.setNumber(1, 12);
    // Zero counts as no value: field 1 with 12 reads "12" below, while field 2 with 0 reads as an
    // empty text.
    p.setNumber(2, 0);
    p.setText(4, "Åsa"_cp);
    EXPECT_EQ(p.pane.getValueText(LONG_FIELD, 1), "12");
    EXPECT_EQ(p.pane.getValueText(LONG_FIELD, 2), "");
    EXPECT_EQ(p.pane.getValueText(TABLE_FIELD, 3), "Tabell");
    EXPECT_EQ(p.pane.getValueText(TEXT_FIELD, 4), "Åsa"_cp);
    // The type argument picks the text, not the type the field was written with: field 4 is a text
    // field holding a value, yet asked for as PATH_FIELD it gives "UnKnown".
    EXPECT_EQ(p.pane.getValueText(PATH_FIELD, 4), "UnKnown");
    EXPECT_EQ(p.pane.getValueText(TEXT_FIELD, 900), "") << "a field the table does not have";
}

TEST(CFormInteriorServices, LinesBreakAfterTheLastBlankThatFits) {
    const struct Case {
        const char* text;
        std::int32_t width;
        const char* line;
        // Index in the source text where the next line begins, which can differ from the length of
        // the line: the tab fills up to column 8, so that line has 9 characters while 5 were read.
        // After "x" the index stays on the "\r", and for "W", too wide for 5, it stays at 0, so a
        // calling loop must cope with no progress.
        std::size_t next;
    } cases[] = {
        // Four letters fit: "ab " and then "cd" on the next line.
        {"ab cd", 40, "ab ", 3}, {"abcdef", 40, "aaaaa", 5},      {"xyz", 40, "xyz", 3},
        {"x\r\ny", 40, "x", 1},  {"xyz\tq", 200, "xyz     q", 5}, {"Åäö", 21, "Åäö", 3},
        {"W", 5, "", 0},
    };
    const zCharWidths w = widths();
    for (const Case& c : cases) {
        std::string line;
        // Starts at a wrong value, so the check below fails if breakTextLine leaves the length
        // unset, even for an empty line.
        std::size_t length = 99;
        // "abcdef" is just a key for seven a's. Five take 5 × 7 = 35 of 40 and six would take 42;
        // with no blank to break at, the word is cut there.
        const RWCString text = std::string(c.text) == "abcdef" ? RWCString("aaaaaaa") : utf8ToCp1252(c.text);
        const std::size_t next = breakTextLine(line, text, 0, c.width, length, w);
        const std::string expected = cp1252ToUtf8(utf8ToCp1252(c.line));
        EXPECT_EQ(cp1252ToUtf8(RWCString(line)), expected) << c.text;
        EXPECT_EQ(length, line.size()) << c.text;
        EXPECT_EQ(next, c.next) << c.text;
    }
    // A line never holds more than its buffer of 256 characters.
    std::string line;
    std::size_t length = 0;
    zCharWidths narrow = w;
    // 300 characters of width 1 stay far below 10000, so the width cannot end this line and the
    // stop must come from the buffer.
    narrow.widths.fill(1);
    EXPECT_EQ(breakTextLine(line, RWCString(std::string(300, 'i')), 0, 10000, length, narrow), 256u);
    EXPECT_EQ(length, 256u);
}

TEST(CFormInteriorServices, AWrappedTextDrawsTheLinesThatFitWhole) {
    PaneEnvironment env;
    env.writeControls(990000, {});
    PaneOnPage p(990000);
    // The second line starts at 14. The comparison is strict: 14 < 15 draws it, 14 < 14 does not,
    // although two lines would fill 28 exactly.
    for (const std::int32_t height : {29, 28}) {
        zRecordingDisplay display;
        p.pane.pushDisplay(display);
        // Lines are 14 high: two fit above 29 − 14, one above 28 − 14.
        p.pane.drawWrappedText(10, 0, 200, height, "a\r\nb");
        EXPECT_EQ(texts(display),
                  height == 29 ? (std::vector<std::string>{"a", "b"}) : (std::vector<std::string>{"a"}));
        // The display dies with this turn of the loop while the pane lives on, so it must leave
        // the pane's stack first.
        p.pane.popDisplay();
    }
    zRecordingDisplay display;
    p.pane.pushDisplay(display);
    // At 6 a character "ett två " needs 48, more than 46, so the line breaks after the first blank
    // and keeps it. The third line starts at 100 + 2 × 14 = 128.
    p.pane.drawWrappedText(10, 100, 46, 200, "ett två tre"_cp);
    EXPECT_EQ(texts(display), (std::vector<std::string>{"ett ", "två ", "tre"}));
    EXPECT_EQ(display.calls().back().args, (std::vector<std::int32_t>{10, 128}));
    p.pane.popDisplay();
}

TEST(CFormInteriorServices, DatesLoseTheirCenturyAndBarsAreReadAtBlanks) {
    EXPECT_EQ(shortenYearDigits("20131231"), "131231");
    EXPECT_EQ(shortenYearDigits("201301-201312"), "1301-1312");
    EXPECT_EQ(shortenYearDigits("20130101-20131231"), "130101-131231");
    // Groups of eight or six digits around a dash lose their first two, but a year standing alone
    // before a dash keeps all four.
    EXPECT_EQ(shortenYearDigits("2013-12-31"), "2013-12-31");

    // Runs of blanks count as one separator, and the label ends at the next blank, so "mer" is
    // dropped.
    const CBarDescription bar = parseBarDescription("  1 255  1500 0.5 0 0 etikett mer");
    EXPECT_EQ(bar.direction, 1);
    EXPECT_EQ(bar.colour, 255);
    EXPECT_DOUBLE_EQ(bar.value, 1500);
    EXPECT_DOUBLE_EQ(bar.fraction, 0.5);
    EXPECT_EQ(bar.label, "etikett");
    EXPECT_EQ(parseBarDescription("1 255").direction, 0) << "no leading blank";
    // Parts missing at the end of the text read as zero.
    EXPECT_DOUBLE_EQ(parseBarDescription(" 2").fraction, 0.0);
}
