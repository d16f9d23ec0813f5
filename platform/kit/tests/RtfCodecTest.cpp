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
    EXPECT_FALSE(result.document.contentLeftOut);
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
    // The style sheet, information, page styles and footnote separator are no text.
    EXPECT_FALSE(result.document.contentLeftOut);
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
