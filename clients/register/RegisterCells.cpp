/*
 * Turns a register column's choice number into a display format, and the values read for it into a
 * finished cell with text, colour and alignment. One table of ranges serves both lookups by
 * choice, so a choice's format and its program stay together. formatCell branches on the format
 * and hands coded numbers to the text and colour functions. For those codes NULL is tested before
 * the number is parsed, which keeps a missing value apart from a stored 0. The period test expects
 * the eight-digit date that the ClosingDay format yields.
 */
#include "clients/register/RegisterCells.h"

#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "platform/rw/cp1252Literal.h"

namespace {

// A range of choices, both ends included, that share a format and a program; a single choice has
// first equal to last.
struct CChoiceFormat {
    int first;
    int last;
    CCellFormat format;
    // Must not be a null pointer, since programOfChoice builds a string straight from it; a range
    // without a program holds the empty literal.
    const char* program;
};

// clang-format off
constexpr CChoiceFormat kChoiceFormats[] = {
    {1, 4,   CCellFormat::Text,       ""},
    {5, 5,   CCellFormat::Pair,       ""},
    {6, 6,   CCellFormat::PairWork,   ""},
    {7, 7,   CCellFormat::Text,       "fjalor"},
    {8, 8,   CCellFormat::Text,       "morlit"},
    {9, 10,  CCellFormat::Text,       ""},
    {11, 11, CCellFormat::Text,       "sendk"},
    {12, 12, CCellFormat::Text,       "tavk"},
    {13, 13, CCellFormat::Text,       "tolvar"},
    {14, 14, CCellFormat::Text,       "kvorny"},
    {15, 15, CCellFormat::Text,       "pellum"},
    {16, 16, CCellFormat::Status,     "fjalor"},
    {17, 17, CCellFormat::Status,     "morlit"},
    {18, 19, CCellFormat::Status,     ""},
    {20, 20, CCellFormat::Status,     "sendk"},
    {21, 21, CCellFormat::Status,     "tavk"},
    {22, 22, CCellFormat::Status,     "tolvar"},
    {23, 23, CCellFormat::Status,     "kvorny"},
    {24, 24, CCellFormat::Status,     "pellum"},
    {25, 25, CCellFormat::Deferral,   "fjalor"},
    {26, 26, CCellFormat::YesNo,      "fjalor"},
    {27, 27, CCellFormat::TextOrNull, ""},
    {28, 39, CCellFormat::Text,       ""},
    {40, 40, CCellFormat::YesNo,      "fjalor"},
    {41, 41, CCellFormat::FiscalYear, "fjalor"},
    {42, 42, CCellFormat::FiscalYear, "sendk"},
    {43, 43, CCellFormat::ClosingDay, "fjalor"},
    {44, 44, CCellFormat::ClosingDay, "sendk"},
    {45, 45, CCellFormat::AgentMark,  "fjalor"},
};
// clang-format on

const CChoiceFormat* choiceFormat(int choice) {
    // The first match wins, so the ranges must not overlap. They run without a gap from 1 to 45;
    // 0, a negative number or 46 falls through to the null pointer, which both callers test.
    for (const CChoiceFormat& entry : kChoiceFormats) {
        if (choice >= entry.first && choice <= entry.last) {
            return &entry;
        }
    }
    return nullptr;
}

// A whole number as the register reads one: the text without blanks, as a decimal integer.
int wholeNumber(const CCellValue& value) {
    return stringToInt(value.text);
}

// Eight digits, a hyphen and eight digits: 8 + 1 + 8 = 17.
constexpr int kPeriodLength = 17; // YYYYMMDD-YYYYMMDD

} // namespace

CCellFormat cellFormatOf(int choice) {
    const CChoiceFormat* entry = choiceFormat(choice);
    return entry ? entry->format : CCellFormat::Empty;
}

RWCString programOfChoice(int choice) {
    const CChoiceFormat* entry = choiceFormat(choice);
    return entry ? RWCString(entry->program) : RWCString();
}

// The codes are compared whole, not as bit flags: 3 matches neither 1 nor 2 and gives the empty
// text. A code added here needs its colour in statusColour too, or it shows in black.
RWCString statusToText(int status) {
    switch (status) {
    case 32:
        return "Ej påbörjad"_cp;
    case 0:
        return "Påbörjad"_cp;
    case 1:
        return "Klar";
    case 2:
        return "Hos klient";
    case 4:
        return "Underskriven";
    case 8:
        return "Lämnad till SKV"_cp;
    case 64:
        return "Kontrollerad";
    case 256:
        return "ÅR inlämnad"_cp;
    default:
        return RWCString();
    }
}

zColour statusColour(int status) {
    switch (status) {
    case 32:
    case 0:
        return kRegisterRed;
    case 1:
        return kRegisterOrange;
    case 2:
    case 4:
    case 8:
    case 64:
    case 256:
        return kRegisterGreen;
    default:
        return kRegisterBlack;
    }
}

RWCString anstandTypToText(int kind) {
    switch (kind) {
    case 0:
        return "Inget anstånd"_cp;
    case 1:
        return "Enligt plan";
    case 2:
        return "Individuellt";
    default:
        return RWCString();
    }
}

RWCString yesNoText(int value) {
    return value == 1 ? "Ja" : "Nej";
}

bool isInDeclarationPeriod(int period, const RWCString& date) {
    if (date.length() != 8) {
        return period == 0;
    }
    // Month and day make one number, month * 100 + day, so April 30 is 430. These starting bounds
    // stay for period 1 and for any number the switch does not list.
    int from = 101, to = 430;
    switch (period) {
    case 2:
        from = 501;
        to = 630;
        break;
    case 4:
        from = 701;
        to = 831;
        break;
    case 8:
        from = 901;
        to = 1231;
        break;
    default:
        break;
    }
    // For 20230630 the four characters from index 4 are 0630, read as 630, which lies within 501
    // to 630 of period 2. The year plays no part.
    const int monthDay = stringToInt(date(4, 4));
    return monthDay >= from && monthDay <= to;
}

CRegisterCell formatCell(CCellFormat format, const CCellValue& first, const CCellValue& second) {
    CRegisterCell cell;
    switch (format) {
    case CCellFormat::Empty:
        return cell;
    case CCellFormat::Text:
    case CCellFormat::TextOrNull:
        cell.text = first.text;
        return cell;
    case CCellFormat::Pair:
    case CCellFormat::PairWork:
        cell.text = first.text;
        // Both the blank and the suffix hang on the second value, so a first value alone gets
        // neither.
        if (!second.text.isNull()) {
            cell.text += " " + second.text;
            if (format == CCellFormat::PairWork) {
                cell.text += " (arb)";
            }
        }
        return cell;
    case CCellFormat::Status:
        // 0 is a real status, so a missing one is told by its NULL flag and not by its number.
        if (!first.isNull) {
            cell.text = statusToText(wholeNumber(first));
            cell.textColour = cell.text.isNull() ? kRegisterBlack : statusColour(wholeNumber(first));
        }
        return cell;
    case CCellFormat::Deferral:
        if (!first.isNull) {
            cell.text = anstandTypToText(wholeNumber(first));
        }
        return cell;
    case CCellFormat::YesNo:
        cell.alignment = zCellAlignment::Centre;
        if (!first.isNull) {
            cell.text = yesNoText(wholeNumber(first));
            cell.textColour = cell.text == "Ja" ? kRegisterBlue : kRegisterBlack;
        }
        return cell;
    case CCellFormat::FiscalYear:
        if (first.text.length() == kPeriodLength) {
            cell.text = first.text;
        } else {
            cell.alignment = zCellAlignment::Centre;
        }
        return cell;
    case CCellFormat::ClosingDay:
        cell.alignment = zCellAlignment::Centre;
        // In 20230101-20231231 the end date starts at index 9, after eight digits and the hyphen,
        // which gives 20231231.
        cell.text = first.text.length() == kPeriodLength ? first.text(9, 8) : first.text;
        return cell;
    case CCellFormat::AgentMark:
        cell.alignment = zCellAlignment::Centre;
        if (first.text == "1") {
            cell.text = "Ja";
        }
        return cell;
    }
    return cell;
}
