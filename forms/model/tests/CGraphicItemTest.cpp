/*
 * Reads and writes the graphics file of a page and checks the item that holds one record of it. A
 * record starts with the marker byte 0x3A and a four-byte kind, and the kind decides which values
 * follow and which getters answer. Hand-built bytes pin down the file layout independently of the
 * writer, and a later test sends items through writer and reader together. The remaining tests
 * work on single items in memory: changing kind, scaling, moving and assigning.
 */
#include "forms/model/CGraphicItem.h"
#include "forms/model/PageFiles.h"

#include "ModelTestSupport.h"

#include "platform/rw/RWFile.h"
#include "platform/rw/cp1252Literal.h"

using namespace modeltest;

namespace {

class GraphicsFileTest : public ModelFixture {
protected:
    // The name written and the key read must belong together, as the reader finds the file through
    // the page key 140001. Each call replaces the file, so one test can try several contents.
    CPageFileContents<CGraphicItem> readBytes(const std::string& bytes) {
        writePageFile("140001.gra", bytes);
        return readGraphicsFile(pageFileRWName(PAGE_GRAPHICS, 140001));
    }
};

} // namespace

TEST_F(GraphicsFileTest, OneHandWrittenRecordOfEveryKind) {
    // The kinds are single bits from 1 to 16384. Kind 2 is left out here because it has no values
    // and has its own test. Values within a record mostly differ, so two members read in the wrong
    // order would be noticed.
    Bytes b;
    b.byte(0x3A).i32(1).i32(3).text("Klientblad");
    b.byte(0x3A).i32(4).byte(1).byte(2).byte(3);
    b.byte(0x3A).i32(8).byte(255).byte(0).byte(128).i32(2).i32(3);
    b.byte(0x3A).i32(16).byte(9).byte(8).byte(7).i32(99);
    b.byte(0x3A).i32(32).byte(4).byte(5).byte(6);
    b.byte(0x3A).i32(64).text("Arial").i32(0).i32(90).i32(700).i32(1).i32(900);
    // The _cp literals hold the text in code page 1252, where å and ä take one byte each, and the
    // same form is expected back from the reader.
    b.byte(0x3A).i32(128).i32(1).i32(2).i32(3).i32(4).text("Summa år"_cp);
    b.byte(0x3A).i32(256).i32(5).i32(6).i32(7).i32(8).i32(42);
    b.byte(0x3A).i32(512).i32(10).i32(11).i32(12).i32(13);
    b.byte(0x3A).i32(1024).i32(14).i32(15).i32(16).i32(17);
    b.byte(0x3A).i32(2048).i32(18).i32(19).i32(20).i32(21).i32(22).i32(23);
    b.byte(0x3A).i32(4096).i32(200).i32(300).i32(50);
    b.byte(0x3A).i32(8192).i32(24).i32(25).i32(26).i32(27);
    b.byte(0x3A).i32(16384).i32(28).i32(29).i32(30).i32(31).text("skärm"_cp);
    const auto contents = readBytes(b.str());
    ASSERT_FALSE(contents.badReference);
    // Stops the test if a record is missing, since the checks below index up to 13 and would read
    // past the end of a shorter vector.
    ASSERT_EQ(contents.records.size(), 14u);
    const auto& g = contents.records;

    EXPECT_EQ(g[0].getPageNo(), 3);
    EXPECT_EQ(g[0].getCaption(), "Klientblad");
    EXPECT_EQ(g[1].getColorGr(), 2);
    EXPECT_EQ(g[2].getColorRd(), 255);
    EXPECT_EQ(g[2].getColorBl(), 128);
    EXPECT_EQ(g[2].getStyle(), 2);
    EXPECT_EQ(g[2].getWidth(), 3);
    EXPECT_EQ(g[3].getHatch(), 99);
    EXPECT_EQ(g[3].getColorBl(), 7);
    EXPECT_EQ(g[4].getColorRd(), 4);
    EXPECT_EQ(g[5].getFaceName(), "Arial");
    EXPECT_EQ(g[5].getHeight(), 90);
    EXPECT_EQ(g[5].getWeight(), 700);
    EXPECT_EQ(g[5].getStyle(), 1);
    EXPECT_EQ(g[5].getEscapement(), 900);
    EXPECT_EQ(g[6].getText(), "Summa år"_cp);
    EXPECT_EQ(g[6].getY2(), 4);
    EXPECT_EQ(g[7].getTextNo(), 42);
    EXPECT_EQ(g[7].getX1(), 5);
    EXPECT_EQ(g[8].getX2(), 12);
    EXPECT_EQ(g[9].getY1(), 15);
    EXPECT_EQ(g[10].getWidth(), 22);
    EXPECT_EQ(g[10].getHeight(), 23);
    EXPECT_EQ(g[11].getX1(), 200);
    EXPECT_EQ(g[11].getRadius(), 50);
    EXPECT_EQ(g[11].getX2(), 0) << "a circle has no second corner";
    EXPECT_EQ(g[12].getY2(), 27);
    EXPECT_EQ(g[13].getText(), "skärm"_cp);
    EXPECT_EQ(g[13].getKind(), CGraphicItem::SCREEN_TEXT);
}

TEST_F(GraphicsFileTest, AKindWithoutValuesIsTheMarkerAndTheKindAlone) {
    Bytes b;
    // Kind 2 takes just five bytes, the marker and the kind. If the reader took any value for it,
    // it would miss the marker of the brush that follows, whose 12 bytes are 5 for the start, 3
    // colours and a 4-byte hatch.
    b.byte(0x3A).i32(2);
    b.byte(0x3A).i32(16).byte(1).byte(2).byte(3).i32(4);
    EXPECT_EQ(b.size(), 5u + 12u) << "a brush record is 12 bytes";
    const auto contents = readBytes(b.str());
    ASSERT_EQ(contents.records.size(), 2u);
    EXPECT_EQ(contents.records[0].getKind(), 2);
    EXPECT_EQ(contents.records[1].getHatch(), 4);
}

TEST_F(GraphicsFileTest, CutAndCorruptFilesEndTheReading) {
    Bytes line;
    line.byte(0x3A).i32(512).i32(1).i32(2).i32(3).i32(4);
    Bytes longText;
    // The text states a length of 0x7FFFFFFF characters while two bytes follow, so the length has
    // to be checked against what the file still holds.
    longText.byte(0x3A).i32(128).i32(1).i32(2).i32(3).i32(4).u32(0x7FFFFFFFu).raw("ab");
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t records;
        bool badReference;
    } cases[] = {
        {"empty", "", 0, false},
        {"cut line", line.str() + line.str().substr(0, 12), 1, false},
        {"text beyond the end", line.str() + longText.str(), 1, false},
        {"bad marker", line.str() + "\x01" + line.str(), 1, true},
    };
    // A file that ends too early keeps its whole records and drops the begun one: the cut line has
    // 12 of its 21 bytes. This is not a bad reference. A byte other than the marker at the start
    // of a record is one, and the good record after it is no longer read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto contents = readBytes(c.bytes);
        EXPECT_EQ(contents.records.size(), c.records);
        EXPECT_EQ(contents.badReference, c.badReference);
    }
}

TEST(CGraphicItem, ChangingTheKindHidesTheOldValuesWithoutLosingThem) {
    CGraphicItem item;
    item.setFont("Arial", 0, 100, 400, 0, 0);
    // Setting a pen changes the kind but leaves the font values stored. The getters look at the
    // kind first and answer with an empty text or 0 for a value the kind does not have, and going
    // back to the font kind brings the old values out again.
    item.setPen(1, 2, 3, 0, 1);
    EXPECT_EQ(item.getFaceName(), "") << "a pen has no face name";
    EXPECT_EQ(item.getHeight(), 0);
    item.setKind(CGraphicItem::FONT);
    EXPECT_EQ(item.getFaceName(), "Arial");
    EXPECT_EQ(item.getHeight(), 100);
}

TEST(CGraphicItem, SettersOfOtherKindsDoNothing) {
    CGraphicItem item(CGraphicItem::TEXT_BY_NUMBER);
    item.setText("x");
    item.setRadius(5);
    item.setCaption("c");
    EXPECT_EQ(item.getText(), "");
    EXPECT_EQ(item.getRadius(), 0);
    // Switching to a kind that has a text tells a value that was refused from one that is merely
    // hidden: it would appear now if the setter had stored it.
    item.setKind(CGraphicItem::TEXT);
    EXPECT_EQ(item.getText(), "") << "nothing was stored";
}

TEST(CGraphicItem, ScaleAndOffset) {
    CGraphicItem circle;
    circle.setCircle(200, 300, 50);
    // The factors differ on purpose: x goes from 200 to 400 and y from 300 to 900, while the
    // radius goes from 50 to 100, so it took the factor 2 and not the 3.
    circle.scale(2.0f, 3.0f);
    EXPECT_EQ(circle.getX1(), 400);
    EXPECT_EQ(circle.getY1(), 900);
    EXPECT_EQ(circle.getRadius(), 100);
    circle.offset(1.0f, 1.0f);
    EXPECT_EQ(circle.getRadius(), 100) << "the radius does not move";
    EXPECT_EQ(circle.getX1(), 401);

    CGraphicItem box;
    box.setRectangle(0, 0, 100, 50);
    // Results lose their fraction towards zero: -4.5 becomes -4 and not -5, and 45.5 becomes 45
    // and not 46.
    box.offset(10.5f, -4.5f);
    EXPECT_EQ(box.getX1(), 10);
    EXPECT_EQ(box.getY1(), -4);
    EXPECT_EQ(box.getX2(), 110);
    EXPECT_EQ(box.getY2(), 45);

    CGraphicItem font;
    font.setFont("Arial", 10, 90, 400, 0, 0);
    font.scale(2.0f, 2.0f);
    EXPECT_EQ(font.getHeight(), 90) << "font sizes are not scaled";
}

TEST(CGraphicItem, AssignmentCopiesTheKindAndItsValues) {
    CGraphicItem a;
    a.setTextItem(1, 2, 3, 4, "t");
    CGraphicItem b;
    b.setFont("Times", 1, 2, 3, 4, 5);
    // Assignment differs from a change of kind: the font values of the target are gone afterwards,
    // as the switch back to the font kind shows.
    b = a;
    EXPECT_EQ(b.getKind(), CGraphicItem::TEXT);
    EXPECT_EQ(b.getText(), "t");
    EXPECT_EQ(b.getX2(), 3);
    b.setKind(CGraphicItem::FONT);
    EXPECT_EQ(b.getFaceName(), "") << "assignment rebuilds the item";
}

TEST_F(GraphicsFileTest, WrittenItemsReadBack) {
    std::vector<CGraphicItem> items(4);
    items[0].setHeader(1, "Sida 1");
    items[1].setPen(10, 20, 30, 6, 2);
    items[2].setRoundRectangle(1, 2, 3, 4, 5, 6);
    items[3].setScreenText(7, 8, 9, 10, "Text");
    {
        // The inner block closes the file before it is read again; otherwise written bytes could
        // still be waiting in its buffer.
        RWFile out(pageFileRWName(PAGE_GRAPHICS, 140001), "wb");
        for (const auto& g : items) {
            writeGraphicItem(out, g);
        }
    }
    const auto contents = readGraphicsFile(pageFileRWName(PAGE_GRAPHICS, 140001));
    ASSERT_EQ(contents.records.size(), items.size());
    EXPECT_EQ(contents.records[0].getCaption(), "Sida 1");
    EXPECT_EQ(contents.records[1].getStyle(), 6);
    EXPECT_EQ(contents.records[1].getColorGr(), 20);
    EXPECT_EQ(contents.records[2].getHeight(), 6);
    EXPECT_EQ(contents.records[3].getText(), "Text");
    // Each record costs 5 bytes for marker and kind, and a text costs 4 bytes for its length plus
    // its characters. The header is thus 5 + 8 + 6 = 19, the pen 16 and the other two 29 each, 93
    // bytes in all.
    EXPECT_EQ(readFile(programFolder() / "140001.gra").size(),
              (5u + 8u + 6u) + (5u + 11u) + (5u + 24u) + (5u + 24u));
}
