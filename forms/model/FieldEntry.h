#pragma once
// What the field controls of a page decide about the texts typed into them, apart from any window:
// the picture a number field checks its text against, how a number field shows zero and when an
// entry asks for the other way of showing it, the completion and check of a typed date, and the
// values of a check box.

#include "platform/kit/zPicture.h"
#include "platform/rw/RWCString.h"

#include <cstdint>

// The picture of a number field of this type word and length: a place for the sign, the integer
// digits and the decimals of the type (2, 4, 1 or none), with forced decimals ("0") under
// FORCE_DECIMALS. A long enough field has a picture of exactly `length` characters. Short fields
// drop the sign and then decimals; a field of one position takes one digit. Types without a
// number have no picture (the empty text).
RWCString fieldPictureMask(std::uint32_t typeWord, std::int32_t length);

// The text a number field shows for zero: empty when its mark is 0, else "0,00" when the picture
// has more than one decimal, "0,0" for one and "0" for none (with the regional decimal separator).
RWCString numberZeroText(const zPicture& picture, std::int32_t mark);
// True when the entry asks for the other way of showing zero: "0" or "0,0" typed in a field whose
// mark is 0, or an empty entry in a marked field.
bool isExplicitZero(const RWCString& entry, std::int32_t mark);
// The text a number field shows while it is edited: its text without leading blanks, or the zero
// text when the bound number is 0.
RWCString numberEditingText(const RWCString& windowText, double bound, const RWCString& zeroText);
// The text a number field shows while it is not edited: its text, or the zero text when the bound
// number is 0, a non-empty one padded with blanks on the left to the display width.
RWCString numberAlignedText(const RWCString& windowText, double bound, const RWCString& zeroText,
                            std::int32_t width);

// A typed date made complete: "d" or "D" becomes today (YYYYMMDD), a six-digit date gets its
// century, and a date of eight digits in a field of length 10 gets its dashes (YYYY-MM-DD). A text
// that is no date (the placeholders "- - - - - -" and five blanks excepted) is refused and becomes
// the empty text.
struct CDateEntry {
    RWCString text;
    bool refused = false;
};
CDateEntry completeDateEntry(const RWCString& typed, std::int32_t fieldLength);
// The text without any dash: the form a date field's value is kept in.
RWCString textWithoutDashes(const RWCString& text);

// A check box holds "X" or nothing: the value of its text, and the text a click leaves (the "X"
// of an empty box, a blank in a ticked one).
RWCString checkBoxValue(const RWCString& text);
RWCString checkBoxClicked(const RWCString& text);
