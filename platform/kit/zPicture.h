#pragma once
// The pictures of the kit's formatted edits, and its number formatter.
//
// A text picture lists the positions of a text: "X" any character, "9" a digit, "A" a letter, each
// with an optional count ("X(30)" is thirty positions, "9(6)" six digits), and fixed characters
// between apostrophes ("999' '99", "99999999'-'99999999"). A text fits when its characters fill the
// positions from the left; a fixed character may be left out while typing, and the picture puts it
// back when the text is stored or shown, so a field with a fixed character shows it when empty.
//
// A number picture gives the shape of a number: "-" the place of the sign (negative numbers are
// refused without one), "#" an optional digit, "0" a digit that is always shown, "," grouping of
// thousands and "." the decimal point (the last "." of the picture; an earlier one groups like ","),
// shown and typed as the configured decimal separator. Optional decimals are shown only as far as
// they are not zero. A number with more digits than the picture holds does not fit.

#include "platform/rw/RWCString.h"

#include <cstddef>
#include <vector>

// The separators of numbers shown to the user; by default the Swedish ones, ',' and a blank. The
// program sets them at start from the user's regional choice.
char zDecimalSeparator();
char zGroupSeparator();
void zSetNumberSeparators(char decimalSeparator, char groupSeparator);

// Whether a text fits a picture and, when it does not, the characters that do not fit.
struct zPictureCheck {
    bool fits = true;
    std::size_t badStart = 0;
    std::size_t badLength = 0;
};

// A number read from a text.
struct zNumberReading {
    zPictureCheck check;
    double value = 0.0;
};

class zPicture {
public:
    enum class Kind { None, Text, Number };

    zPicture() = default;
    // An empty picture is no picture; `valid()` tells whether the text could be read as one.
    explicit zPicture(const RWCString& picture);

    Kind kind() const { return kind_; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isNumber() const { return kind_ == Kind::Number; }
    bool valid() const { return valid_; }
    const RWCString& source() const { return source_; }

    // Text pictures.
    // The number of positions, fixed characters included; 0 without a text picture.
    std::size_t length() const { return positions_.size(); }
    zPictureCheck checkText(const RWCString& text) const;
    // The text with the picture's fixed characters in their places; `fits` false (and the text
    // unchanged) when it does not fit.
    RWCString mergeText(const RWCString& text, bool* fits = nullptr) const;
    // The fixed character at a position, or 0 when the position takes typed characters.
    char fixedAt(std::size_t position) const;
    // True when the text is what the picture shows for an empty text: its fixed characters alone.
    bool onlyFixed(const RWCString& text) const;

    // Number pictures.
    int integerDigits() const { return integerDigits_; }
    int decimals() const { return decimals_; }
    bool signAllowed() const { return signAllowed_; }
    // The number as the picture shows it, with the configured separators.
    RWCString formatNumber(double value) const;
    // Reads a shown number. With `partial` the beginnings of a number that typing passes through
    // ("", "-", "12,") fit as well. An empty text reads as 0.
    zNumberReading readNumber(const RWCString& text, bool partial = false) const;
    // The shown number in the plain form of the system's number texts: blanks and group separators
    // removed, the decimal separator as '.'.
    static RWCString plainNumberText(const RWCString& text);

private:
    enum class Slot : char { Any, Digit, Letter, Fixed };
    struct Position {
        Slot slot;
        char fixed;
    };
    bool parseText(const RWCString& picture);
    void parseNumber(const RWCString& picture);
    static bool slotTakes(Slot slot, char c);
    // Walks the text over the positions; `merged` gets the text with its fixed characters.
    zPictureCheck align(const RWCString& text, RWCString* merged) const;

    Kind kind_ = Kind::None;
    bool valid_ = true;
    RWCString source_;
    std::vector<Position> positions_;
    bool signAllowed_ = false;
    bool signTrailing_ = false;
    bool grouping_ = false;
    int integerDigits_ = 0;
    int forcedIntegerDigits_ = 0;
    int decimals_ = 0;
    int forcedDecimals_ = 0;
};
