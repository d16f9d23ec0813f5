#pragma once
// The readable text form of page files: STRUCT/END blocks for control records and graphic items,
// written line by line, and the banner of a generated header of control ids. The page sources of
// the installed forms are this form (DefinitionReader.h reads it back).

#include "forms/model/CControlData.h"
#include "forms/model/CGraphicItem.h"
#include "forms/model/GrowableArrays.h"

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <ctime>
#include <list>
#include <ostream>
#include <span>

// A page's records where a list is needed, in file order.
using CControlDlist = std::list<CControlData>;
using CGraphicsDlist = std::list<CGraphicItem>;

// Plain: CP1252 bytes, texts between quotes as they are. Source: the page sources kept with the
// program, in UTF-8, with a quote inside a text written twice ("Kund ""AB""" is Kund "AB").
enum class CDefinitionTextForm { Plain, Source };

// The text stream the writers write to: every line ends with a new-line and is flushed.
class CDefinitionTextStream {
public:
    explicit CDefinitionTextStream(std::ostream& out, CDefinitionTextForm form = CDefinitionTextForm::Plain)
        : out_(out), form_(form) {}

    CDefinitionTextForm form() const { return form_; }
    std::ostream& stream() { return out_; }
    // Writes one line given in CP1252.
    void writeLine(const RWCString& line);
    // The text between quote characters, in this stream's form. In the source form a text holding
    // a line break cannot be written and throws std::invalid_argument.
    RWCString quoted(const RWCString& text) const;

private:
    std::ostream& out_;
    CDefinitionTextForm form_;
};

// How a value of a block is written: as a number, a colour byte, a quoted text or a named value.
enum class CDefinitionValueKind { Number, Byte, Text, PenStyle, Hatch, Weight, FontStyle };

struct CDefinitionValueLine {
    const char* label;
    CGraphicItem::Value value;
    CDefinitionValueKind kind;
};

// One block of a graphic item: its name after "STRUCT ", the kind it holds, the width its labels
// are padded to and its value lines in order. A brush is a PEN block with a HATCH line.
struct CDefinitionBlock {
    const char* name;
    std::int32_t kind;
    int labelWidth;
    std::span<const CDefinitionValueLine> lines;
};

// The graphic blocks, one per item kind.
std::span<const CDefinitionBlock> definitionBlocks();
const CDefinitionBlock* definitionBlockOf(std::int32_t kind);

// A number with the name it is written as.
struct CDefinitionName {
    std::uint32_t value;
    const char* name;
};
// The names of the type line: the fifteen type codes, then the option bits in the order written.
std::span<const CDefinitionName> definitionTypeNames();
std::span<const CDefinitionName> definitionOptionNames();
// The named values of pen styles, hatches, font weights and font styles.
std::span<const CDefinitionName> definitionValueNames(CDefinitionValueKind kind);

// The label padded to the width, between four blanks and " = ".
RWCString definitionValuePrefix(const char* label, int labelWidth);

CDefinitionTextStream& writeHeaderBlock(CDefinitionTextStream& s, std::int32_t pageNo,
                                        const RWCString& caption);
CDefinitionTextStream& writeBackgroundColorBlock(CDefinitionTextStream& s, std::uint8_t r, std::uint8_t g,
                                                 std::uint8_t b);
CDefinitionTextStream& writeTextColorBlock(CDefinitionTextStream& s, std::uint8_t r, std::uint8_t g,
                                           std::uint8_t b);
CDefinitionTextStream& writePenBlock(CDefinitionTextStream& s, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::int32_t style, std::int32_t width);
CDefinitionTextStream& writeBrushBlock(CDefinitionTextStream& s, std::uint8_t r, std::uint8_t g,
                                       std::uint8_t b, std::int32_t hatch);
CDefinitionTextStream& writeFontBlock(CDefinitionTextStream& s, const RWCString& faceName, std::int32_t width,
                                      std::int32_t height, std::int32_t weight, std::int32_t style,
                                      std::int32_t escapement);
CDefinitionTextStream& writeTextBlock(CDefinitionTextStream& s, std::int32_t x1, std::int32_t y1,
                                      std::int32_t x2, std::int32_t y2, const RWCString& text);
CDefinitionTextStream& writeScreenTextBlock(CDefinitionTextStream& s, std::int32_t x1, std::int32_t y1,
                                            std::int32_t x2, std::int32_t y2, const RWCString& text);
CDefinitionTextStream& writeIdTextBlock(CDefinitionTextStream& s, std::int32_t x1, std::int32_t y1,
                                        std::int32_t x2, std::int32_t y2, std::int32_t textNo);
CDefinitionTextStream& writeLineBlock(CDefinitionTextStream& s, std::int32_t x1, std::int32_t y1,
                                      std::int32_t x2, std::int32_t y2);
CDefinitionTextStream& writeRectangleBlock(CDefinitionTextStream& s, std::int32_t x1, std::int32_t y1,
                                           std::int32_t x2, std::int32_t y2);
CDefinitionTextStream& writeEllipseBlock(CDefinitionTextStream& s, std::int32_t x1, std::int32_t y1,
                                         std::int32_t x2, std::int32_t y2);
CDefinitionTextStream& writeRoundRectangleBlock(CDefinitionTextStream& s, std::int32_t x1, std::int32_t y1,
                                                std::int32_t x2, std::int32_t y2, std::int32_t width,
                                                std::int32_t height);
CDefinitionTextStream& writeCircleBlock(CDefinitionTextStream& s, std::int32_t x, std::int32_t y,
                                        std::int32_t radius);
CDefinitionTextStream& writeControlBlock(CDefinitionTextStream& s, std::int32_t x1, std::int32_t y1,
                                         std::int32_t x2, std::int32_t y2, std::uint32_t type,
                                         const RWCString& text, std::int32_t enabled, std::int32_t length,
                                         std::int32_t showLength, std::int32_t controlNo);
CDefinitionTextStream& writeControlBlock(CDefinitionTextStream& s, const CControlData& record);

// The block of one item, chosen by its kind; an item of another kind writes nothing.
CDefinitionTextStream& writeGraphicBlock(CDefinitionTextStream& s, const CGraphicItem& item);
// One block per item, in list order.
CDefinitionTextStream& writeGraphicBlocks(CDefinitionTextStream& s, const CGraphicsDlist& items);
// For each control number of the array in slot order, the first record with that number; numbers
// without a record write nothing, and records whose number is not in the array are not written.
CDefinitionTextStream& writeControlBlocks(CDefinitionTextStream& s, const CControlDlist& records,
                                          const CUIntArray& controlNos);

// The banner of a generated header of control ids, dated today; with the guard, the lines that
// open the header's include guard follow it.
CDefinitionTextStream& writeHeaderFileBanner(CDefinitionTextStream& s, const RWCString& fileName,
                                             bool withGuard);
// The same, dated with the given local date.
CDefinitionTextStream& writeHeaderFileBanner(CDefinitionTextStream& s, const RWCString& fileName,
                                             bool withGuard, const std::tm& date);
CDefinitionTextStream& writeTextLine(CDefinitionTextStream& s, const RWCString& text);

// The page number in the fifth and sixth characters of a page file's name, blanks removed.
std::int32_t pageNumberFromFileName(const RWCString& fileName);
