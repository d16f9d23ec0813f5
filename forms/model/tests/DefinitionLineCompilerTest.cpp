/*
 * Feeds definition lines and font codes to the line compiler and compares the results with records
 * built by hand. A control line takes two arrays along, holding the control numbers and tab
 * positions already used on the page. They are the state shared between lines, so the table of
 * single lines uses fresh arrays while the uniqueness test keeps one pair and depends on the order
 * of its calls. A rejected line must leave its target and the arrays as they were. The last tests
 * cover font metrics and the order in which controls and drawing items enter their lists.
 */
#include "forms/model/DefinitionLineCompiler.h"

#include "DefinitionTestSupport.h"

#include "forms/model/FieldTypes.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <optional>

using namespace definitiontest;

namespace {

// The shape of every control line below, and the character cell it is measured with.
constexpr std::int32_t kLeft = 100, kTop = 100, kRight = 2400, kBottom = 300, kWidth = 20, kHeight = 50;

struct Compiled {
    std::optional<CControlData> record;
    CUIntArray used{0, 10, 0};
    CUIntArray tabs{0, 10, 0};
};

// Starts from a record filled with marker values, so that a member written before the line is
// turned down shows up in the comparison. The result serves both as the compiled record and, in
// the uniqueness test, as a plain yes or no.
std::optional<CControlData> compile(const RWCString& line, CUIntArray& used, CUIntArray& tabs) {
    CControlData record(-9, -9, -9, -9, 0, "kvar", 5, 5, 5, 5);
    const CControlData before = record;
    if (compileControlLine(record, kLeft, kTop, kRight, kBottom, kWidth, kHeight, used, tabs, line)) {
        return record;
    }
    EXPECT_EQ(record, before) << "a rejected line leaves the record as it was: " << line;
    return std::nullopt;
}

// The table below repeats numbers such as 12 and 8, which a shared pair of arrays would reject as
// duplicates.
std::optional<CControlData> compileAlone(const RWCString& line) {
    CUIntArray used(0, 10, 0), tabs(0, 10, 0);
    return compile(line, used, tabs);
}

// Takes the slots up to the array's size, the empty ones included, so that growth and contents are
// compared together.
std::vector<std::uint32_t> slots(const CUIntArray& a) {
    std::vector<std::uint32_t> v;
    for (std::uint32_t i = 0; i < a.size(); ++i) {
        v.push_back(a.at(i));
    }
    return v;
}

} // namespace

TEST(DefinitionLineCompiler, ControlLinesWithTheirDefaultsAndPlaces) {
    // After the @ come number, type letters, text, enabled, length, display length, lines and tab
    // position. The right edge is left + (display length + 1) * cell width: 100 + 9 * 20 = 280 for
    // 8 characters and 320 for the default of 10. For ordinary fields an empty display length
    // takes over the length.
    struct Case {
        const char* line;
        // nullopt stands for a line that must be rejected. A letter's meaning depends on its
        // place: S is SINGLE_FIELD in front but SCREEN_DISPLAY behind another letter, and T, P, B,
        // D and F change in the same way.
        std::optional<CControlData> record;
    } cases[] = {
        // Six commas are completed to eight; two give all defaults.
        {"@,12,XZ,,1,10,8", CControlData(100, 100, 280, 150, TEXT_FIELD | NO_ZERO_PRINT, "", 1, 10, 8, 12)},
        {"@,12,XZ", CControlData(100, 100, 320, 150, TEXT_FIELD | NO_ZERO_PRINT, "", 1, 10, 10, 12)},
        {"@,,X", CControlData(100, 100, 320, 150, TEXT_FIELD, "", 1, 10, 10, 1)},
        {"@, 2 0 ,X,,,  ,,,", CControlData(100, 100, 320, 150, TEXT_FIELD, "", 1, 10, 10, 20)},
        {"@,21,XTP,\"abc\" ,1", CControlData(100, 100, 320, 150, TEXT_FIELD | TAB_MARK | PRINTER_DISPLAY,
                                             "\"abc\" ", 1, 10, 10, 21)},
        // Enabled: "1" is 1, any other text 0; fields are taken as they stand.
        {"@,3,X,,0", CControlData(100, 100, 320, 150, TEXT_FIELD, "", 0, 10, 10, 3)},
        {"@,3,X,, 1", CControlData(100, 100, 320, 150, TEXT_FIELD, "", 0, 10, 10, 3)},
        {"@,3,X,,ja", CControlData(100, 100, 320, 150, TEXT_FIELD, "", 0, 10, 10, 3)},
        // Numbers end at the shape's right edge: 2400 - 9 * 20.
        {"@,5,D,,1,10,8", CControlData(2220, 100, 2400, 150, DOUBLE_FIELD, "", 1, 10, 8, 5)},
        {"@,5,LZ,,1,12,,3", CControlData(2140, 100, 2400, 150, LONG_FIELD | NO_ZERO_PRINT, "", 1, 12, 12, 5)},
        {"@,5,S", CControlData(2180, 100, 2400, 150, SINGLE_FIELD, "", 1, 10, 10, 5)},
        {"@,5,FD", CControlData(2180, 100, 2400, 150, FLOAT_FIELD | FORCE_DECIMALS, "", 1, 10, 10, 5)},
        // A memo holds lines x length; a check box is one character whatever its fields say.
        {"@,6,M,,1,40,40,3", CControlData(100, 100, 920, 250, MEMO_FIELD, "", 1, 120, 40, 6)},
        {"@,7,C,,1,5,9,4", CControlData(100, 100, 140, 150, CHECK_BOX, "", 1, 1, 1, 7)},
        {"@,8,A,d,1,8,8,2", CControlData(100, 100, 280, 200, DATE_FIELD, "d", 1, 8, 8, 8)},
        {"@,8,OF1,,1,20,6",
         CControlData(100, 100, 240, 150, COMBOBOX_FIELD | DEFAULT_FILTER | OPTION_1, "", 1, 20, 6, 8)},
        {"@,8,B,OK,1,4", CControlData(100, 100, 200, 150, BUTTON_FIELD, "OK", 1, 4, 4, 8)},
        {"@,8,E", CControlData(100, 100, 320, 150, COMBOBOXFULL_FIELD, "", 1, 10, 10, 8)},
        {"@,8,PNS",
         CControlData(100, 100, 320, 150, PATH_FIELD | NO_DISPLAY | SCREEN_DISPLAY, "", 1, 10, 10, 8)},
        {"@,8,TR,3x4", CControlData(100, 100, 320, 150, TABLE_FIELD | FIELD_PRINT_MODE, "3x4", 1, 10, 10, 8)},
        // Graphics fields and bitmap buttons keep the shape.
        {"@,15,G,,1,10", CControlData(100, 100, 2400, 300, GRAPHICS_FIELD, "", 1, 10, 10, 15)},
        {"@,16,I,knapp", CControlData(100, 100, 2400, 300, BITMAPBUTTON_FIELD, "knapp", 1, 10, 10, 16)},
        // Hyperlinks: enabled 0 and length 0 unless given; without text or lengths they keep the shape.
        {"@,9,XH", CControlData(100, 100, 2400, 300, TEXT_FIELD | HYPERLINK_FIELD, "", 0, 0, 0, 9)},
        {"@,9,XH,Länk,,,12"_cp,
         CControlData(100, 100, 360, 150, TEXT_FIELD | HYPERLINK_FIELD, "Länk"_cp, 0, 0, 12, 9)},
        {"@,9,XH,,1,6", CControlData(100, 100, 240, 150, TEXT_FIELD | HYPERLINK_FIELD, "", 1, 6, 6, 9)},
        // Bitmap fields are always disabled and of length 0.
        {"@,10,XB,,1,20", CControlData(100, 100, 2400, 300, TEXT_FIELD | BITMAP_FIELD, "", 0, 0, 0, 10)},
        {"@,10,XB,,1,20,20", CControlData(100, 100, 520, 150, TEXT_FIELD | BITMAP_FIELD, "", 0, 0, 20, 10)},
        {"@,10,XB,bild", CControlData(100, 100, 120, 150, TEXT_FIELD | BITMAP_FIELD, "bild", 0, 0, 0, 10)},
        // Rejected lines.
        {"@,12,X,,1,10,8,,,", std::nullopt},
        {"@,12", std::nullopt},
        {"@", std::nullopt},
        {"#,12,X", std::nullopt},
        {"@,12,,1", std::nullopt},
        {"@,12,XYZ", std::nullopt},
        {"@,12,XZTNS", std::nullopt},
        {"@,12,Q", std::nullopt},
        {"@,12, X", std::nullopt},
        {"@,12,x", std::nullopt},
        {"@,14,X,,1,0", std::nullopt},
        {"@,14,X,,1, 0 ", std::nullopt},
        {"@,0,X", std::nullopt},
        {"@,19,X,,,,,,0", std::nullopt},
        {"@,19,X,,,,,,-3", std::nullopt},
    };
    // A memo of 3 lines by 40 ends at 100 + 41 * 20 = 920 and 100 + 3 * 50 = 250, with length 3 *
    // 40 = 120. The date field with 2 lines also grows, to 200, but keeps its length of 8. A
    // bitmap field with a text and no display length is one cell wide: 100 + 1 * 20 = 120.
    for (const auto& c : cases) {
        // Two optionals are equal when both are empty or both hold equal records, so accepted and
        // rejected rows share this check.
        EXPECT_EQ(compileAlone(c.line), c.record) << c.line;
    }
}

TEST(DefinitionLineCompiler, ControlNumbersAndTabPositionsAreUniqueOnAPage) {
    // One pair for the whole test, as for the lines of one page: a call sees what the accepted
    // lines before it recorded.
    CUIntArray used(0, 10, 0), tabs(0, 10, 0);
    ASSERT_TRUE(compile("@,12,X", used, tabs));
    EXPECT_FALSE(compile("@,12,M,,1,5", used, tabs)) << "the same number twice";
    // The last field sets the tab position to 30. The line for 12 left it out and so got its
    // control number as the position, which is what the later attempt with 12 runs into.
    ASSERT_TRUE(compile("@,17,X,,,,,,30", used, tabs));
    EXPECT_FALSE(compile("@,18,X,,,,,,30", used, tabs)) << "the same tab position twice";
    EXPECT_FALSE(compile("@,18,X,,,,,,12", used, tabs)) << "12 is the tab position of field 12";
    // Number 18 is still free, because the two attempts above were rejected and recorded nothing.
    ASSERT_TRUE(compile("@,18,X,,,,,,2", used, tabs));
    // Each number goes to the index of the array's size, which grows by its increment.
    std::vector<std::uint32_t> expected(30, 0);
    // used grows from 0 to 10, 20 and 30 slots, and a new number goes just past the old end, hence
    // the indexes 0, 10 and 20 with zeros between. tabs works differently: the tab position is the
    // index and the control number is the value.
    expected[0] = 12;
    expected[10] = 17;
    expected[20] = 18;
    EXPECT_EQ(slots(used), expected);
    EXPECT_EQ(tabs.at(12), 12u);
    EXPECT_EQ(tabs.at(30), 17u);
    EXPECT_EQ(tabs.at(2), 18u);
    // Position 30 needs 31 slots, so the array is stretched to fit the index and does not stop at
    // a multiple of its increment.
    EXPECT_EQ(tabs.size(), 31u);

    // A rejected line records nothing, so the corrected line with its number is taken.
    const std::vector<std::uint32_t> usedBefore = slots(used), tabsBefore = slots(tabs);
    // Two different grounds for rejection, an unknown type and a length of 0. Neither may leave
    // its number or tab position in the arrays, or the corrected lines below would count as
    // duplicates.
    EXPECT_FALSE(compile("@,22,Q", used, tabs));
    EXPECT_FALSE(compile("@,23,X,,1,0", used, tabs));
    EXPECT_EQ(slots(used), usedBefore);
    EXPECT_EQ(slots(tabs), tabsBefore);
    EXPECT_TRUE(compile("@,22,X", used, tabs));
    EXPECT_TRUE(compile("@,23,X", used, tabs));
}

TEST(DefinitionLineCompiler, GraphicLines) {
    struct Case {
        const char* line;
        bool (*compile)(CGraphicItem&, const RWCString&);
        std::optional<CGraphicItem> item;
    };
    // This helper and the three after it build the expected item by calling the setter on a
    // default item, so a compiled line is held against what the setter alone produces.
    auto colour = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        CGraphicItem i;
        i.setBackgroundColor(r, g, b);
        return i;
    };
    auto header = [](const char* caption) {
        CGraphicItem i;
        i.setHeader(0, caption);
        return i;
    };
    auto byNumber = [](std::int32_t n) {
        CGraphicItem i;
        i.setTextByNumber(kLeft, kTop, kRight, kBottom, n);
        return i;
    };
    auto screenText = [](const char* text) {
        CGraphicItem i;
        i.setScreenText(kLeft, kTop, kRight, kBottom, text);
        return i;
    };
    // Brings the function with its extra shape arguments into the two-argument form that Case
    // stores. The shape constants are constexpr and need no capture; a lambda with a capture would
    // not convert to the function pointer.
    auto textByNumber = [](CGraphicItem& item, const RWCString& line) {
        return compileTextByNumberLine(item, kLeft, kTop, kRight, kBottom, line);
    };
    auto screen = [](CGraphicItem& item, const RWCString& line) {
        return compileScreenTextLine(item, kLeft, kTop, kRight, kBottom, line);
    };
    // A colour part is cut to 8 bits, so 300 becomes 300 - 256 = 44 and is not rejected. An empty
    // part is 0, and blanks within a number are dropped, which makes " 1 0 " 10. The number of
    // commas is strict, so a header or screen text cannot contain one.
    const Case cases[] = {
        {"$,255,,0", compileBackgroundColorLine, colour(255, 0, 0)},
        {"$, 1 0 ,20,30", compileBackgroundColorLine, colour(10, 20, 30)},
        {"$,,,", compileBackgroundColorLine, colour(0, 0, 0)},
        {"$,300,0,0", compileBackgroundColorLine, colour(44, 0, 0)},
        {"$,1,2", compileBackgroundColorLine, std::nullopt},
        {"$,1,2,3,4", compileBackgroundColorLine, std::nullopt},
        {"£,Basuppgifter klient"_cp, compileHeaderLine, header("Basuppgifter klient")},
        {"\xA3,", compileHeaderLine, header("")},
        {"£,a,b"_cp, compileHeaderLine, std::nullopt},
        {"\xA3", compileHeaderLine, std::nullopt},
        {"$,1", compileHeaderLine, std::nullopt},
        {"\xA4,5", textByNumber, byNumber(5)},
        {"\xA4,", textByNumber, std::nullopt},
        {"\xA4,5,6", textByNumber, std::nullopt},
        {"{,Utvecklartext", screen, screenText("Utvecklartext")},
        {"{,", screen, screenText("")},
        {"{,a,b", screen, std::nullopt},
        {"\xA4,5", screen, std::nullopt},
    };
    for (const auto& c : cases) {
        CGraphicItem item(CGraphicItem::LINE);
        // Begins as a line item with coordinates so that leftovers show: an accepted item must
        // equal a freshly built one, and a rejected one must still be this line.
        item.setLine(1, 2, 3, 4);
        const std::string before = blockOf(item);
        const bool accepted = c.compile(item, c.line);
        EXPECT_EQ(accepted, c.item.has_value()) << c.line;
        EXPECT_EQ(blockOf(item), c.item ? blockOf(*c.item) : before) << c.line;
    }
}

TEST(DefinitionLineCompiler, FontCodes) {
    struct Case {
        const char* code;
        std::int32_t height, weight, style;
    } cases[] = {
        {"SSIB12", 120, 700, 1}, {"SSRB09", 90, 700, 0},  {"SSRM10", 100, 400, 0},
        {"XXIM08", 80, 400, 1},  {"ZZQQ14", 140, 400, 0}, {"SSRB", 0, 700, 0},
    };
    for (const auto& c : cases) {
        CGraphicItem item(CGraphicItem::LINE);
        setFontFromCode(item, c.code);
        CGraphicItem expected;
        expected.setFont("Arial", 0, c.height, c.weight, c.style, 0);
        EXPECT_EQ(blockOf(item), blockOf(expected)) << c.code;
    }
    EXPECT_EQ(fontFaceForCode("TN"), "Arial");
}

TEST(DefinitionLineCompiler, FixedFontMetricsInPageUnits) {
    // Heights 0 and -100 give the same cell as 100, and a width of 60 widens it from 14 to 20. The
    // inner loop expects equal cells for both faces, so the face name has no influence here.
    struct Case {
        std::int32_t width, height, weight;
        CCharacterCell cell;
    } cases[] = {
        {0, 90, 400, {14, 46}},  {0, 100, 400, {14, 56}},  {0, 0, 400, {14, 56}},
        {0, 120, 700, {20, 64}}, {60, 100, 400, {20, 56}}, {0, -100, 400, {14, 56}},
    };
    for (const auto& c : cases) {
        for (const char* face : {"Arial", "Times New Roman"}) {
            const CCharacterCell cell = characterCellOf(face, c.width, c.height, c.weight, 0, 0);
            EXPECT_EQ(cell.width, c.cell.width) << face << " " << c.height;
            EXPECT_EQ(cell.lineHeight, c.cell.lineHeight) << face << " " << c.height;
        }
    }
    // Four characters times the cell width of 14 give 56. The height of the extent, 38, is not the
    // line height, which is 56 for the same font size.
    const CTextExtent extent = textExtentOf("Arial", 0, 100, 400, 1, 900, "Kund");
    EXPECT_EQ(extent.width, 56);
    EXPECT_EQ(extent.height, 38);
}

TEST(DefinitionLineCompiler, SortedControlsAndGroupedDrawingItems) {
    CControlDlist records;
    // Number 5 occurs twice. The later record d ends up before a, so an equal number is inserted
    // in front of the one already there.
    for (auto [no, text] : {std::pair{5, "a"}, {2, "b"}, {9, "c"}, {5, "d"}}) {
        insertControlSorted(records, {0, 0, 0, 0, TEXT_FIELD, text, 1, 1, 1, no});
    }
    std::string order;
    for (const auto& r : records) {
        order += std::to_string(r.ControlNo) + r.getText().std() + " ";
    }
    EXPECT_EQ(order, "2b 5d 5a 9c ");

    auto font = [](std::int32_t height) {
        CGraphicItem f;
        f.setFont("Arial", 0, height, 400, 0, 0);
        return f;
    };
    auto pen = [](std::int32_t width) {
        CGraphicItem p;
        p.setPen(0, 0, 0, 0, width);
        return p;
    };
    auto text = [](const char* t) {
        CGraphicItem i;
        i.setTextItem(0, 0, 1, 1, t);
        return i;
    };
    CGraphicItem line;
    line.setLine(0, 0, 10, 10);
    CGraphicsDlist items;
    // An item goes directly behind its font or pen if that one is already listed; otherwise both
    // are added at the end. Texts 1, 2 and 4 share font(90) and therefore stand newest first: 4,
    // 2, 1. font(100) and pen(2) open groups of their own because their height or width differs.
    insertDrawingItem(items, font(90), text("1"));
    insertDrawingItem(items, pen(1), line);
    insertDrawingItem(items, font(90), text("2"));
    insertDrawingItem(items, font(100), text("3"));
    insertDrawingItem(items, pen(2), line);
    insertDrawingItem(items, font(90), text("4"));
    CGraphicsDlist expected = {font(90), text("4"), text("2"), text("1"), pen(1),
                               line,     font(100), text("3"), pen(2),    line};
    expectSameItems(items, expected);

    CGraphicsDlist page;
    CGraphicItem a, b, bg1, bg2;
    a.setHeader(0, "A");
    b.setHeader(4, "B");
    bg1.setBackgroundColor(1, 2, 3);
    bg2.setBackgroundColor(4, 5, 6);
    CGraphicItem x = text("x");
    // The page holds one header and one background colour: b and bg2 take the places of a and bg1
    // and are not added at the end. Texts are appended even when they are equal, so x appears
    // twice.
    for (const CGraphicItem* item : {&a, &bg1, &x, &b, &bg2, &x}) {
        setPageItem(page, *item);
    }
    expectSameItems(page, {b, bg2, x, x});
}
