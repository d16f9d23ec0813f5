/*
 * Tests for texts that carry their own layout: a currency sign, a blank and parts joined by ##,
 * the last part being the visible text. Blocks are built, stripped of their sign and taken apart
 * again, so builder and parser are checked against each other. Broken, shortened and graphic
 * blocks follow, with the rule for what the output parameters hold when nothing could be read.
 */
#include "core/FieldText.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

namespace {

// Holds every output of parseHashSeparatedFields. The start values "unset" and -1 are ones the
// tests never expect from a parsed block, so a part that was left alone can be told from one that
// was set to empty or zero.
struct FormatBlock {
    RWCString face = "unset", alignment = "unset", text = "unset";
    int size = -1, colour = -1, styleA = -1, weight = -1, styleB = -1, styleC = -1, charSet = -1, extra = -1;

    explicit FormatBlock(const RWCString& block) {
        parseHashSeparatedFields(block, face, size, colour, styleA, weight, styleB, styleC, charSet,
                                 alignment, extra, text);
    }
};

TEST(FieldText, FormattedFieldTextAsTheSystemStoresIt) {
    const RWCString stored = makeFormattedFieldText("Arial", 180, 0, 0, 700, 0, 0, 0, "leftUp", 0,
                                                    "Klientförteckning Adresser"_cp);
    EXPECT_EQ(stored, "¤ Arial##180##0##0##700##0##0##0##leftUp##0##Klientförteckning Adresser"_cp);
    EXPECT_TRUE(startsWithCurrencySign(stored));
    RWCString block;
    // Only the sign goes; the blank after it stays and is what makes the rest a block. That is why
    // the kind changes from 0 to 1 below.
    removeCurrencySign(stored, block);
    EXPECT_EQ(fieldTextKind(stored), 0);
    EXPECT_EQ(fieldTextKind(block), 1);
    EXPECT_EQ(textOfFormatBlock(block), "Klientförteckning Adresser"_cp);
}

TEST(FieldText, EveryPartReadsBack) {
    // Neighbouring parts all have different values, so two parts swapped in writing or reading
    // would show.
    const RWCString stored =
        makeFormattedFieldText("Times New Roman", 95, 255, 1, 400, 2, 4, 2, "rightDown", 7, "Summa -12,5");
    RWCString block;
    removeCurrencySign(stored, block);
    const FormatBlock f("   " + block); // further leading blanks are allowed
    EXPECT_EQ(f.face, "Times New Roman");
    EXPECT_EQ(f.size, 95);
    EXPECT_EQ(f.colour, 255);
    EXPECT_EQ(f.styleA, 1);
    EXPECT_EQ(f.weight, 400);
    EXPECT_EQ(f.styleB, 2);
    EXPECT_EQ(f.styleC, 4);
    EXPECT_EQ(f.charSet, 2);
    EXPECT_EQ(f.alignment, "rightDown");
    EXPECT_EQ(f.extra, 7);
    EXPECT_EQ(f.text, "Summa -12,5");
}

TEST(FieldText, TextPartHoldingHashReadsBackWhole) {
    // With "#5" the block ends in 0###5: the first two signs separate and the third belongs to the
    // text. "a##b" even holds a full separator and must not be cut there.
    for (const RWCString text : {"Nr #5", "#5", "a##b", "slut#"}) {
        RWCString block;
        removeCurrencySign(makeFormattedFieldText("Arial", 80, 0, 0, 400, 0, 0, 0, "leftUp", 0, text), block);
        EXPECT_EQ(FormatBlock(block).text, text);
        EXPECT_EQ(textOfFormatBlock(block), text);
    }
}

TEST(FieldText, RunsOfHashSeparateAndEmptyPartsShift) {
    // An empty face: the size moves into the face and every later part one place forward.
    const FormatBlock shifted(" ##180##0##0##700##0##0##0##leftUp##0##Text");
    EXPECT_EQ(shifted.face, "180");
    EXPECT_EQ(shifted.size, 0);
    EXPECT_EQ(shifted.styleA, 700);
    // leftUp has landed in this integer part and reads as 0. The 0 after it becomes the alignment,
    // and Text takes the place of extra, which leaves the text empty.
    EXPECT_EQ(shifted.charSet, 0);
    EXPECT_EQ(shifted.alignment, "0");
    EXPECT_EQ(shifted.text, "");

    // Missing parts read as empty texts and zeros.
    const FormatBlock shortBlock(" Arial##120");
    EXPECT_EQ(shortBlock.face, "Arial");
    EXPECT_EQ(shortBlock.size, 120);
    EXPECT_EQ(shortBlock.weight, 0);
    EXPECT_EQ(shortBlock.alignment, "");
    EXPECT_EQ(shortBlock.text, "");
}

// A block must start with a blank and hold something more. Otherwise the integers are set to 0
// while the texts keep what the caller had in them.
TEST(FieldText, NotABlockZeroesIntegersAndKeepsTexts) {
    for (const RWCString block : {"Arial##180##0##0##700##0##0##0##leftUp##0##Text", "", "   "}) {
        const FormatBlock f(block);
        EXPECT_EQ(f.face, "unset");
        EXPECT_EQ(f.alignment, "unset");
        EXPECT_EQ(f.text, "unset");
        EXPECT_EQ(f.size, 0);
        EXPECT_EQ(f.weight, 0);
        EXPECT_EQ(f.extra, 0);
        EXPECT_EQ(textOfFormatBlock(block), "");
    }
}

TEST(FieldText, MarksAndKinds) {
    EXPECT_FALSE(startsWithCurrencySign("   "));
    EXPECT_FALSE(startsWithCurrencySign(""));
    EXPECT_FALSE(startsWithCurrencySign(" \xA4"));
    EXPECT_EQ(addCurrencySign(" x"), "¤ x"_cp);
    EXPECT_EQ(prefixHash("bild.bmp"), "#bild.bmp");

    // The target is filled beforehand to show that it is left alone when the mark is missing.
    RWCString out("kept");
    removeCurrencySign("no sign", out);
    EXPECT_EQ(out, "kept");
    removeHashMark("   ", out);
    EXPECT_EQ(out, "kept");
    removeHashMark("#bild.bmp", out);
    EXPECT_EQ(out, "bild.bmp");

    EXPECT_EQ(fieldTextKind(""), 0);
    EXPECT_EQ(fieldTextKind(" 1 2"), 1);
    EXPECT_EQ(fieldTextKind("#bild"), 2);
    EXPECT_EQ(fieldTextKind("text"), 0);
}

TEST(FieldText, GraphicBlock) {
    int g1 = -1, g2 = -1, g5 = -1;
    double g3 = -1, g4 = -1, g6 = -1;
    RWCString g7("kept");
    parseGraphicBlock(" 1##255##1500.5##0.25##3##-2e2##Stapel", g1, g2, g3, g4, g5, g6, g7);
    EXPECT_EQ(g1, 1);
    EXPECT_EQ(g2, 255);
    EXPECT_DOUBLE_EQ(g3, 1500.5);
    EXPECT_DOUBLE_EQ(g4, 0.25);
    EXPECT_EQ(g5, 3);
    EXPECT_DOUBLE_EQ(g6, -200.0);
    EXPECT_EQ(g7, "Stapel");

    // The same rule as for format blocks: numbers become 0, and the text still holds Stapel from
    // the call before.
    parseGraphicBlock("no block", g1, g2, g3, g4, g5, g6, g7);
    EXPECT_EQ(g1, 0);
    EXPECT_EQ(g3, 0.0);
    EXPECT_EQ(g6, 0.0);
    EXPECT_EQ(g7, "Stapel");

    // Values are joined by single blanks here and not by ##, so this is not the reverse of
    // parseGraphicBlock.
    EXPECT_EQ(joinGraphicValues(1, 255, 0.0, 1500.5, 2, 0.5, "Etikett"), " 1 255 0 1500.5 2 0.5 Etikett");
}

} // namespace
