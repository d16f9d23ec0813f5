#pragma once
// The cells of the client register: what each column choice of a tab shows and how (its format,
// the program whose rows it restricts the tab to), the status and deferral texts with their colours,
// and the declaration periods by which a tab keeps or leaves out a client.

#include "platform/kit/zTableModel.h"
#include "platform/rw/RWCString.h"

#include <cstdint>

// How a column choice's value becomes its cell.
enum class CCellFormat : std::uint8_t {
    Empty,      // no column (choice 0 and any unknown number)
    Text,       // the value as it is
    Pair,       // the first value, a blank and the second when there is one
    PairWork,   // the same, the second value followed by " (arb)"
    Status,     // the status text, coloured by status
    Deferral,   // the deferral kind's text
    YesNo,      // "Ja" in blue or "Nej", centred
    TextOrNull, // the value, NULL as the empty text
    FiscalYear, // a whole YYYYMMDD-YYYYMMDD period, else nothing (centred)
    ClosingDay, // the end date of a YYYYMMDD-YYYYMMDD period, else the value; centred
    AgentMark,  // "Ja" for the value 1, else nothing; centred
};

CCellFormat cellFormatOf(int choice);
// The program key whose APPDATA rows the choice restricts a tab to; the empty text for none.
RWCString programOfChoice(int choice);

// The colours of the register (red in the lowest byte).
constexpr zColour registerColour(int red, int green, int blue) {
    return static_cast<zColour>(red) | (static_cast<zColour>(green) << 8) |
           (static_cast<zColour>(blue) << 16);
}
inline constexpr zColour kRegisterBlack = registerColour(0, 0, 0);
inline constexpr zColour kRegisterRed = registerColour(255, 0, 0);
inline constexpr zColour kRegisterOrange = registerColour(255, 162, 68);
inline constexpr zColour kRegisterGreen = registerColour(0, 128, 64);
inline constexpr zColour kRegisterBlue = registerColour(0, 0, 255);
inline constexpr zColour kRegisterArchivedGrey = registerColour(160, 160, 160);
inline constexpr zColour kRegisterShading = registerColour(227, 231, 220);
inline constexpr zColour kRegisterGridLines = registerColour(255, 255, 255);

// The status of a client's work as the register shows it, and its colour.
RWCString statusToText(int status);
zColour statusColour(int status);
// 0 "Inget anstånd", 1 "Enligt plan", 2 "Individuellt", anything else the empty text.
RWCString anstandTypToText(int kind);
// 1 "Ja", anything else "Nej".
RWCString yesNoText(int value);

// Whether the YYYYMMDD date's month and day lie in the closing-day range of the declaration
// period (1 and unknown: 0101-0430, 2: 0501-0630, 4: 0701-0831, 8: 0901-1231, both ends kept);
// a date of another length is in period 0 only.
bool isInDeclarationPeriod(int period, const RWCString& date);

// A value read for a cell: its text (numbers without decimals when they have none) and whether
// it was NULL.
struct CCellValue {
    RWCString text;
    bool isNull = true;
};

struct CRegisterCell {
    RWCString text;
    zColour textColour = kRegisterBlack;
    zCellAlignment alignment = zCellAlignment::Left;
};

// The cell of a column of `format` for its first value and, for the pairs, its second. A NULL
// value shows as the empty cell.
CRegisterCell formatCell(CCellFormat format, const CCellValue& first, const CCellValue& second = {});
