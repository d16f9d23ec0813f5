#pragma once
// Reading and writing the rich-text files of the word-processor window: the part of RTF that letters
// use (paragraphs with their alignment, indents and tab stops; bold, italic and underlined text in
// named fonts and sizes; tabs and line breaks; text in code page 1252 with \'xx escapes and other
// characters as \uN). What a file holds beyond that (pictures, tables, colours, headers, hidden and
// deleted text, page layout, line spacing, lists, fields, any control word the reader does not keep)
// is left out when it is read, and the document says so. Broken input is refused with the reason in
// the user's words, never half read.

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rtf {

enum class Alignment : std::uint8_t { Left, Center, Right, Justify };

struct CharFormat {
    // The font's face; empty for the document's default font.
    std::string font;
    // The size in half points (\fs), 24 for 12 points.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

// A stretch of text of one format. The text is UTF-8; '\t' is a tab and U+2028 a line break within
// the paragraph.
struct Run {
    std::string text;
    CharFormat format;
    friend bool operator==(const Run&, const Run&) = default;
};

struct TabStop {
    enum class Kind : std::uint8_t { Left, Center, Right, Decimal };
    // Twips (1/1440 inch) from the left margin.
    int position = 0;
    Kind kind = Kind::Left;
    friend bool operator==(const TabStop&, const TabStop&) = default;
};

struct Paragraph {
    Alignment alignment = Alignment::Left;
    // Twips: the left and right indent and the first line's indent relative to the left one.
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    // Twips before and after the paragraph.
    int spaceBefore = 0;
    int spaceAfter = 0;
    // One stop a position, at most 64.
    std::vector<TabStop> tabs;
    // Neighbouring runs of one format are one run.
    std::vector<Run> runs;
    friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

struct Document {
    std::vector<Paragraph> paragraphs;
    // True when the file held content that the document does not (pictures, tables, colours, hidden
    // text, margins ...): a document written from it would lose that.
    bool contentLeftOut = false;
    // Equal documents hold the same paragraphs; what was left out of them does not count.
    friend bool operator==(const Document& a, const Document& b) { return a.paragraphs == b.paragraphs; }
};

struct ReadResult {
    bool ok = false;
    Document document;
    // Why the text was refused (CP1252, one sentence for the user); empty when it was read.
    RWCString error;
};

// The document of an RTF text.
ReadResult read(std::string_view bytes);
// The RTF text of a document, in code page 1252, with CR LF between its lines.
std::string write(const Document& document);

// Appends text to the paragraph in that format, joining it to the last run when the formats agree.
void appendText(Paragraph& paragraph, std::string_view utf8, const CharFormat& format);

} // namespace rtf
