/*
 * Builds the pictures of number fields and works out the texts that number, date and check box
 * fields show or keep. fieldPictureMask picks a builder by type code, and the float builder hands
 * lengths below 5 to the double one. The text from numberZeroText is what numberEditingText and
 * numberAlignedText take as their zero text. No function keeps state between calls.
 */
#include "forms/model/FieldEntry.h"

#include "core/Dates.h"
#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "forms/model/FieldTypes.h"

namespace {

// A count of zero or less gives the empty text; a negative one cast to size_t would ask for a huge
// string.
RWCString signs(std::int32_t count) {
    return count > 0 ? RWCString('#', static_cast<std::size_t>(count)) : RWCString();
}

// The picture of n positions with a sign, the integer digits and the decimals, for a field long
// enough to hold them all.
RWCString pictureOf(std::int32_t n, std::int32_t decimals, const RWCString& decimalPart) {
    // The 2 is the sign and the point: n = 8 with 2 decimals leaves 4 integer digits, "-####.##".
    return "-" + signs(n - decimals - 2) + "." + decimalPart;
}

RWCString decimalsOf(std::int32_t count, bool forced) {
    return RWCString(forced ? '0' : '#', static_cast<std::size_t>(count));
}

RWCString doublePicture(std::int32_t n, bool forced) {
    if (n > 4) {
        return pictureOf(n, 2, decimalsOf(2, forced));
    }
    if (n == 4) {
        return "#." + decimalsOf(2, forced);
    }
    if (n == 3) {
        return "#." + decimalsOf(1, forced);
    }
    // A length of zero or less also gets one digit, and forced has no effect here because no
    // decimals are left.
    return n == 2 ? RWCString("##") : RWCString("#");
}

RWCString floatPicture(std::int32_t n, bool forced) {
    if (n > 6) {
        return pictureOf(n, 4, decimalsOf(4, forced));
    }
    if (n == 6) {
        return "#." + decimalsOf(4, forced);
    }
    if (n == 5) {
        return "#." + decimalsOf(3, forced);
    }
    // Four positions or fewer cannot hold three decimals, so 4 gives "#.##" as for a double.
    return doublePicture(n, forced);
}

RWCString singlePicture(std::int32_t n, bool forced) {
    if (n > 3) {
        return pictureOf(n, 1, decimalsOf(1, forced));
    }
    if (n == 3) {
        return "#." + decimalsOf(1, forced);
    }
    return n == 2 ? RWCString("##") : RWCString("#");
}

// A field of one position takes one digit: a sign alone would take none.
RWCString longPicture(std::int32_t n) {
    return n > 1 ? "-" + signs(n - 1) : RWCString("#");
}

const RWCString& zeroWithOneDecimal() {
    static const RWCString text("0.0");
    return text;
}

} // namespace

RWCString fieldPictureMask(std::uint32_t typeWord, std::int32_t length) {
    const bool forced = (typeWord & FORCE_DECIMALS) != 0;
    // Option bits are masked off before the comparison; a word with two type bits matches no case
    // and gets the empty picture.
    switch (fieldTypeCode(typeWord)) {
    case DOUBLE_FIELD:
        return doublePicture(length, forced);
    case FLOAT_FIELD:
        return floatPicture(length, forced);
    case SINGLE_FIELD:
        return singlePicture(length, forced);
    case LONG_FIELD:
        return longPicture(length);
    default:
        return RWCString();
    }
}

RWCString numberZeroText(const zPicture& picture, std::int32_t mark) {
    if (mark == 0) {
        return RWCString();
    }
    if (picture.decimals() > 1) {
        return pointToDecimalSeparator("0.00");
    }
    return picture.decimals() == 1 ? pointToDecimalSeparator(zeroWithOneDecimal()) : RWCString("0");
}

bool isExplicitZero(const RWCString& entry, std::int32_t mark) {
    if (mark == 0) {
        return entry == "0" || entry == pointToDecimalSeparator(zeroWithOneDecimal());
    }
    return entry.isNull();
}

RWCString numberEditingText(const RWCString& windowText, double bound, const RWCString& zeroText) {
    return bound == 0.0 ? zeroText : trimLeft(windowText);
}

RWCString numberAlignedText(const RWCString& windowText, double bound, const RWCString& zeroText,
                            std::int32_t width) {
    RWCString shown = bound == 0.0 ? zeroText : windowText;
    // An empty zero text stays empty instead of becoming a run of blanks.
    if (!shown.isNull()) {
        padLeft(shown, width);
    }
    return shown;
}

CDateEntry completeDateEntry(const RWCString& typed, std::int32_t fieldLength) {
    CDateEntry entry{typed, false};
    if (entry.text == "d" || entry.text == "D") {
        // Today's date goes through the same steps as a typed one, so a field of length 10 still
        // gives it dashes.
        entry.text = formatTodayYmd();
    }
    entry.text = completeCentury(entry.text, 1);
    // The placeholders must match exactly. Neither is eight characters long, so the dash step
    // below leaves them alone.
    if (!isValidDate(entry.text) && entry.text != "- - - - - -" && entry.text != "     ") {
        entry.text = RWCString();
        entry.refused = true;
        return entry;
    }
    if (fieldLength == 10 && entry.text.length() == 8) {
        entry.text = entry.text(0, 4) + "-" + entry.text(4, 2) + "-" + entry.text(6, 2);
    }
    return entry;
}

// The placeholder "- - - - - -" becomes five blanks here, the other text completeDateEntry lets
// through.
RWCString textWithoutDashes(const RWCString& text) {
    RWCString result;
    for (const char c : text.view()) {
        if (c != '-') {
            result.append(c);
        }
    }
    return result;
}

RWCString checkBoxValue(const RWCString& text) {
    return removeBlanks(text).isNull() ? RWCString() : RWCString("X");
}

RWCString checkBoxClicked(const RWCString& text) {
    // The single blank left by unticking counts as empty in checkBoxValue, so the next click ticks
    // the box again.
    return removeBlanks(text).isNull() ? RWCString("X") : RWCString(" ");
}
