#pragma once
// Compiles definition lines ("@" control, "$" background colour, "£" header, "¤" text by number,
// "{" screen text), each with the rectangle of its place on the page, into control records and
// graphic items, and gathers them into the lists the page files are written from.

#include "forms/model/CControlData.h"
#include "forms/model/CGraphicItem.h"
#include "forms/model/DefinitionWriter.h"
#include "forms/model/GrowableArrays.h"

#include "platform/rw/RWCString.h"

#include <cstdint>
#include <vector>

// The texts between the commas of a line; the first is the text before the first comma.
std::vector<RWCString> splitDefinitionLine(const RWCString& line);

// A control line: on success the record takes all ten members, its control number joins the used
// numbers and its tab position the tab positions (slot = position, value = control number). A
// rejected line changes neither the record nor the arrays.
bool compileControlLine(CControlData& record, std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom, std::int32_t characterWidth, std::int32_t lineHeight,
                        CUIntArray& usedNumbers, CUIntArray& tabPositions, const RWCString& line);
bool compileBackgroundColorLine(CGraphicItem& item, const RWCString& line);
bool compileHeaderLine(CGraphicItem& item, const RWCString& line);
bool compileTextByNumberLine(CGraphicItem& item, std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom, const RWCString& line);
bool compileScreenTextLine(CGraphicItem& item, std::int32_t left, std::int32_t top, std::int32_t right,
                           std::int32_t bottom, const RWCString& line);

// Makes the item a font item from a six-character font code such as SSIB12: face code, style code
// (RB bold, RM medium, IB italic bold; italic when the third character is I) and size in points.
void setFontFromCode(CGraphicItem& item, const RWCString& code);
// Every face code gives "Arial".
RWCString fontFaceForCode(const RWCString& code);

struct CCharacterCell {
    std::int32_t width = 0;
    std::int32_t lineHeight = 0;
};
struct CTextExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
// The character width and line height of a font in page units (1/240 inch). The metrics are fixed
// ones of a sans-serif face, the same for every face name, so that compiled pages do not depend on
// the fonts of the machine that builds them.
CCharacterCell characterCellOf(const RWCString& face, std::int32_t width, std::int32_t height,
                               std::int32_t weight, std::int32_t style, std::int32_t escapement);
// The extent of a text in the same metrics: every character is of the average width.
CTextExtent textExtentOf(const RWCString& face, std::int32_t width, std::int32_t height, std::int32_t weight,
                         std::int32_t style, std::int32_t escapement, const RWCString& text);

// Inserts a copy before the first record whose control number is not lower than its own.
void insertControlSorted(CControlDlist& records, const CControlData& record);
// Inserts a copy of the drawing item directly after the first equal pen, brush or font state in
// the list; without one, copies of the state and the drawing item are appended.
void insertDrawingItem(CGraphicsDlist& items, const CGraphicItem& state, const CGraphicItem& drawing);
// A header or background colour exists once per page: an existing one takes the item's values;
// every other item is appended.
void setPageItem(CGraphicsDlist& items, const CGraphicItem& item);
