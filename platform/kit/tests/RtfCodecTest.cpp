#include "platform/kit/RtfCodec.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string sample(const char* name) {
    std::ifstream in(std::string(KELMO_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

rtf::CharFormat font(const char* face, int halfPoints) {
    rtf::CharFormat format;
    format.font = face;
    format.halfPoints = halfPoints;
    return format;
}

rtf::CharFormat with(rtf::CharFormat format, bool bold, bool italic, bool underline) {
    format.bold = bold;
    format.italic = italic;
    format.underline = underline;
    return format;
}

// A paragraph's text, its runs joined.
std::string textOf(const rtf::Paragraph& paragraph) {
    std::string text;
    for (const rtf::Run& run : paragraph.runs) {
        text += run.text;
    }
    return text;
}

TEST(RtfCodec, ReadsALetterAsWordPadWritesIt) {
    const rtf::ReadResult result = rtf::read(sample("wordpad.rtf"));
    ASSERT_TRUE(result.ok) << result.error;
    const auto& p = result.document.paragraphs;
    ASSERT_EQ(p.size(), 4U);
    const rtf::CharFormat calibri = font("Calibri", 22);

    EXPECT_EQ(p[0].spaceAfter, 200);
    EXPECT_EQ(p[0].runs,
              (std::vector<rtf::Run>{
                  {"Hej ", calibri}, {"Anna", with(calibri, true, false, false)}, {"!", calibri}}));

    EXPECT_EQ(p[1].alignment, rtf::Alignment::Center);
    EXPECT_EQ(p[1].spaceAfter, 0); // \pard resets what the paragraph before set
    EXPECT_EQ(p[1].runs, (std::vector<rtf::Run>{{"Räkenskapsår 2013", with(calibri, false, true, false)}}));

    EXPECT_EQ(p[2].tabs, (std::vector<rtf::TabStop>{{1440, rtf::TabStop::Kind::Left},
                                                    {8640, rtf::TabStop::Kind::Right}}));
    EXPECT_EQ(p[2].runs, (std::vector<rtf::Run>{{"Summa", with(calibri, false, false, true)},
                                                {"\t", calibri},
                                                {"1 000 kr", font("Times New Roman", 24)}}));

    // \uN with its fallback skipped, \'xx in code page 1252, \line within the paragraph.
    EXPECT_EQ(textOf(p[3]), "Euro €, – och ö\u2028ny rad");
    // The line spacing (\sl276\slmult1) is no part of the document.
    EXPECT_TRUE(result.document.contentLeftOut);
}

TEST(RtfCodec, ReadsALetterAsLibreOfficeWritesIt) {
    const rtf::ReadResult result = rtf::read(sample("libreoffice.rtf"));
    ASSERT_TRUE(result.ok) << result.error;
    const auto& p = result.document.paragraphs;
    ASSERT_EQ(p.size(), 3U);
    // No \f before the text: the default font \deff3; the font table's alternative name is no part
    // of the face.
    const rtf::CharFormat serif = font("Liberation Serif", 24);
    EXPECT_EQ(p[0].runs, (std::vector<rtf::Run>{{"Stockholm den 3 mars 2024", serif}}));
    EXPECT_EQ(p[1].alignment, rtf::Alignment::Right);
    EXPECT_EQ(p[1].runs, (std::vector<rtf::Run>{{"Bolaget AB", with(serif, true, false, false)}}));
    EXPECT_EQ(p[2].leftIndent, 567);
    EXPECT_EQ(p[2].firstIndent, -567);
    EXPECT_EQ(p[2].runs, (std::vector<rtf::Run>{{"Välkommen till „vår” byrå", serif},
                                                {"!", with(serif, false, true, false)}}));
    // The style sheet, information, page styles and footnote separator are no text; the paper size
    // and margins are no part of the document.
    EXPECT_TRUE(result.document.contentLeftOut);
}

TEST(RtfCodec, WritesWhatItReadsBack) {
    for (const char* name : {"wordpad.rtf", "libreoffice.rtf"}) {
        const rtf::ReadResult first = rtf::read(sample(name));
        ASSERT_TRUE(first.ok) << name;
        const std::string written = rtf::write(first.document);
        const rtf::ReadResult second = rtf::read(written);
        ASSERT_TRUE(second.ok) << name << ": " << second.error;
        EXPECT_EQ(second.document, first.document) << name << "\n" << written;
    }

    // Every kind of text the subset holds, in every format it holds.
    rtf::Document document;
    rtf::Paragraph heading;
    heading.alignment = rtf::Alignment::Justify;
    heading.leftIndent = 720;
    heading.rightIndent = 360;
    heading.firstIndent = -360;
    heading.spaceBefore = 120;
    heading.spaceAfter = 240;
    heading.tabs = {{1000, rtf::TabStop::Kind::Center}, {5000, rtf::TabStop::Kind::Decimal}};
    rtf::appendText(heading, "{Klammer} \\snedstreck\\ och\ttab", with(font("Arial", 28), true, true, true));
    rtf::appendText(heading, "Ω och 😀, hårt\u00A0mellanrum\u2028ny rad", font("Courier New", 20));
    document.paragraphs.push_back(heading);
    document.paragraphs.emplace_back(); // an empty paragraph
    rtf::Paragraph plain;
    rtf::appendText(plain, "Åäö ÅÄÖ é € ” –", rtf::CharFormat()); // the default font
    document.paragraphs.push_back(plain);

    const std::string written = rtf::write(document);
    // Only ASCII leaves the writer: code page 1252 as \'xx, the rest as \uN.
    for (char c : written) {
        EXPECT_LT(static_cast<unsigned char>(c), 0x80U);
    }
    EXPECT_NE(written.find("\\'e5"), std::string::npos);
    EXPECT_NE(written.find("\\u937?"), std::string::npos);
    const rtf::ReadResult back = rtf::read(written);
    ASSERT_TRUE(back.ok) << back.error;
    // What the writer writes the reader keeps whole.
    EXPECT_FALSE(back.document.contentLeftOut);
    ASSERT_EQ(back.document.paragraphs.size(), 3U);
    EXPECT_EQ(back.document.paragraphs[0], document.paragraphs[0]);
    EXPECT_EQ(back.document.paragraphs[1], document.paragraphs[1]);
    // Text without a font comes back in the font the file names for it.
    EXPECT_EQ(textOf(back.document.paragraphs[2]), "Åäö ÅÄÖ é € ” –");
    EXPECT_EQ(back.document.paragraphs[2].runs[0].format.font, "Arial");
}

TEST(RtfCodec, LeavesOutWhatItCannotHoldAndSaysSo) {
    const rtf::ReadResult result = rtf::read("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Logga: "
                                             "{\\pict\\pngblip\\picw10\\pich10 89504e470d0a}slut\\par}");
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.document.paragraphs.size(), 1U);
    EXPECT_EQ(textOf(result.document.paragraphs[0]), "Logga: slut");
    EXPECT_TRUE(result.document.contentLeftOut);
}

// A letter's body in a file of the reader's own header.
std::string letter(const std::string& body) {
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
           "\\viewkind4\\uc1\\pard\\f0\\fs24 " +
           body + "\\par\r\n}";
}

// The text of the document, its paragraphs joined by '|'.
std::string textOf(const rtf::Document& document) {
    std::string text;
    for (const rtf::Paragraph& paragraph : document.paragraphs) {
        text += (text.empty() ? "" : "|") + textOf(paragraph);
    }
    return text;
}

TEST(RtfCodec, EveryFormatItDoesNotKeepCountsAsLeftOut) {
    struct Case {
        const char* body;
        const char* text;
    };
    const std::vector<Case> cases = {
        // Hidden text and deleted revisions are not shown, and so never become visible text.
        {"Synlig{\\v  dold} text", "Synlig text"},
        {"Synlig\\v  dold\\v0  text", "Synlig text"},
        {"{\\deleted\\revauthdel1 borttagen }kvar", "kvar"},
        {"Dold\\v  till\\plain  slut", "Dold slut"},
        // Page layout, line spacing and page breaks.
        {"\\margl1134\\margr1134 Brev", "Brev"},
        {"\\paperw11906\\paperh16838 Brev", "Brev"},
        {"\\sl360\\slmult1 Brev", "Brev"},
        {"Sida ett\\page Sida tv\\'e5", "Sida ett|Sida två"},
        {"Del ett\\sect Del tv\\'e5", "Del ett|Del två"},
        {"\\pagebb Brev", "Brev"},
        {"\\deftab709 Brev", "Brev"},
        {"\\widctlpar Brev", "Brev"},
        // Character formats beyond bold, italic and underline.
        {"m{\\super 2}", "m2"},
        {"H{\\sub 2}O", "H2O"},
        {"x{\\up6 2}", "x2"},
        {"{\\scaps Kelmo}", "Kelmo"},
        {"{\\caps Kelmo}", "Kelmo"},
        {"{\\strike fel}", "fel"},
        {"{\\uldb dubbel}", "dubbel"},
        {"{\\cf1 r\\'f6d}", "röd"},
        {"{\\expnd20 gles}", "gles"},
        // Lists, styles, fields, bookmarks.
        {"{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}\\ls1\\ilvl0 Punkt", "1.\tPunkt"},
        {"{\\listtext 1.\\tab}\\ls1 Punkt", "1.\tPunkt"},
        {"\\s15 Rubrik", "Rubrik"},
        {"{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}", "1"},
        {"{\\*\\bkmkstart a}M\\'e4rke{\\*\\bkmkend a}", "Märke"},
        {"\\trowd\\cellx2000 A\\cell\\row", "A\t|"},
        // Tab stops beyond those it keeps.
        {"\\tldot\\tx2000 Tab", "Tab"},
        {"\\tb2000 Tab", "Tab"},
    };
    for (const Case& c : cases) {
        const rtf::ReadResult result = rtf::read(letter(c.body));
        ASSERT_TRUE(result.ok) << c.body << ": " << result.error;
        EXPECT_EQ(textOf(result.document), c.text) << c.body;
        EXPECT_TRUE(result.document.contentLeftOut) << c.body;
    }

    // What carries nothing the letter shows, and formats at their defaults, leave nothing out.
    for (const char* body : {"\\lang1053\\langfe1053\\nowidctlpar\\ltrpar Hej", "\\cf0\\highlight0\\cb0 Hej",
                             "\\v0\\strike0\\scaps0\\up0\\dn0\\expnd0 Hej", "\\sl0\\slmult0\\hyphpar0 Hej",
                             "{\\rtlch\\af0\\afs24 \\ltrch\\loch\\insrsid123 Hej}", "\\emspace Hej\\-san"}) {
        const rtf::ReadResult result = rtf::read(letter(body));
        ASSERT_TRUE(result.ok) << body << ": " << result.error;
        EXPECT_FALSE(result.document.contentLeftOut) << body;
    }
}

TEST(RtfCodec, AParagraphHoldsEachTabStopOnceAndNoMoreThanItAllows) {
    // A stop given again at its position replaces the first, in this paragraph and in those after
    // it that keep its properties.
    std::string repeated = "\\pard";
    for (int i = 0; i < 2000; ++i) {
        repeated += "\\tx1440\\tqr\\tx8640";
    }
    std::string body = repeated + " A";
    for (int i = 0; i < 500; ++i) {
        body += "\\par B";
    }
    rtf::ReadResult result = rtf::read(letter(body));
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.document.paragraphs.size(), 501U);
    for (const rtf::Paragraph& paragraph : result.document.paragraphs) {
        ASSERT_EQ(paragraph.tabs, (std::vector<rtf::TabStop>{{1440, rtf::TabStop::Kind::Left},
                                                             {8640, rtf::TabStop::Kind::Right}}));
    }
    EXPECT_FALSE(result.document.contentLeftOut);

    // Stops beyond the 64 a paragraph holds are left out.
    std::string many = "\\pard";
    for (int i = 1; i <= 5000; ++i) {
        many += "\\tx" + std::to_string(i * 10);
    }
    result = rtf::read(letter(many + " A\\par B"));
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.document.paragraphs.size(), 2U);
    for (const rtf::Paragraph& paragraph : result.document.paragraphs) {
        ASSERT_EQ(paragraph.tabs.size(), 64U);
        EXPECT_EQ(paragraph.tabs.back().position, 640);
    }
    EXPECT_TRUE(result.document.contentLeftOut);
}

// True when the text is UTF-8 as the standard allows it: no surrogates, nothing beyond U+10FFFF,
// no overlong forms.
bool wellFormedUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        std::size_t more = 0;
        char32_t c = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            more = 1, c = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2, c = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3, c = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + more >= s.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (next & 0x3F);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
        i += more + 1;
    }
    return true;
}

TEST(RtfCodec, UnicodeEscapesGiveWellFormedText) {
    struct Case {
        const char* body;
        const char* text;
    };
    const std::vector<Case> cases = {
        // RTF writes a character as its UTF-16 units, signed: above U+7FFF negative, beyond U+FFFF a
        // pair of surrogates.
        {"\\u-223?", "Ａ"},
        {"\\u-10179?\\u-8704?", "😀"},
        {"\\uc0\\u-10179\\u-8704 !", "😀!"},
        {"\\uc2\\u-10179??\\u-8704\\'3f\\'3f!", "😀!"},
        // A lone surrogate, or a number that is no character, is the replacement character.
        {"a\\u-10179?b", "a\uFFFDb"},
        {"a\\u-8704?b", "a\uFFFDb"},
        {"a\\u-10179?\\par b", "a\uFFFD|b"},
        {"a\\u-10179?\\u-10179?\\u-8704?b", "a\uFFFD😀b"},
        {"\\u1114112?", "\uFFFD"},
        {"\\u4294967295?", "\uFFFD"},
        {"\\u-4294967295?", "\uFFFD"},
        {"\\u-99999?", "\uFFFD"},
    };
    for (const Case& c : cases) {
        const rtf::ReadResult result = rtf::read(letter(c.body));
        ASSERT_TRUE(result.ok) << c.body << ": " << result.error;
        const std::string text = textOf(result.document);
        EXPECT_TRUE(wellFormedUtf8(text)) << c.body;
        EXPECT_EQ(text, c.text) << c.body;
    }

    // The font table's names are text too, in the same escapes.
    const rtf::ReadResult fonts = rtf::read(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 \\u-211?\\u-205? \\u26126?\\u26397?;}"
        "{\\f1\\fnil \\uc0\\u-10179\\u-8704  Ikon;}}\\f0 Text\\f1  mer\\par}");
    ASSERT_TRUE(fonts.ok) << fonts.error;
    ASSERT_EQ(fonts.document.paragraphs.size(), 1U);
    const auto& runs = fonts.document.paragraphs[0].runs;
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_EQ(runs[0].format.font, "ＭＳ 明朝");
    EXPECT_EQ(runs[1].format.font, "😀 Ikon");
}

TEST(RtfCodec, RefusesBrokenTextWithItsReason) {
    struct Case {
        std::string input;
        const char* reason; // a part of the message (CP1252 bytes)
    };
    const std::vector<Case> cases = {
        {"", "ingen RTF-fil"},
        {"Hej hopp, detta är ingen RTF", "ingen RTF-fil"},
        {"{\\rtf1\\ansi Hej", "ofullständig"_cp},
        {"{\\rtf1\\ansi {\\b fet}", "ofullständig"_cp},
        {"{\\rtf1 \\'4", "ofullständig"_cp},
        {"{\\rtf1 \\bin999 ab}", "ofullständig"_cp},
        {"{\\rtf1 \\'zz}", "teckenkod"},
        {"{\\rtf1 \\fs12345678901 x}", "tal som är för långt"_cp},
        {"{\\rtf1 \\fs- x}", "minustecken"},
        {"{\\rtf1 \\" + std::string(40, 'a') + " x}", "styrord"},
        {"{\\rtf1 " + std::string(3000, '{') + std::string(3000, '}') + "}", "djupt"},
    };
    for (const Case& c : cases) {
        const rtf::ReadResult result = rtf::read(c.input);
        EXPECT_FALSE(result.ok) << c.input.substr(0, 40);
        EXPECT_NE(result.error.std().find(c.reason), std::string::npos)
            << c.input.substr(0, 40) << ": " << result.error;
        EXPECT_TRUE(result.document.paragraphs.empty());
    }
}

} // namespace
