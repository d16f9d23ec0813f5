/*
 * Turns numbers into texts and back, shapes amounts for display, rounds, and packs form, page and
 * field numbers into ids. Internal number texts go through std::to_chars and std::from_chars,
 * which ignore the locale. Display amounts take one of two paths: formatAmount parses to a double
 * and rebuilds the text with the regional separators, while groupThousands rearranges the
 * characters without parsing, so long amounts keep their digits. The two separators are the only
 * state that changes.
 */
#include "core/NumberText.h"

#include "core/SwedishText.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Atomic, so one thread can format while another sets the separators; they are stored one by one,
// not as a pair.
std::atomic<char> decimalSeparator{','};
std::atomic<char> thousandsSeparator{' '};

// White space as the C library skips it in the "C" locale.
bool isCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::size_t skipCSpace(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isCSpace(s[i])) {
        ++i;
    }
    return i;
}

// For a decimal number text that does not fit a double: whether it is too large (rather than too
// small), from the decimal exponent of its first significant digit.
bool tooLargeForDouble(std::string_view number) {
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::size_t i = e + 1;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '-' || number[i] == '+')) {
            ++i;
        }
        for (; i < number.size() && isDigit(number[i]); ++i) {
            // The cap keeps a long run of exponent digits from overflowing.
            exponent = std::min(exponent * 10 + (number[i] - '0'), 1'000'000LL);
        }
        exponent = negative ? -exponent : exponent;
    }
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return false;
    }
    // Power of ten of the first nonzero digit: "123.4" has point 3 and first 0, giving 2; "0.005"
    // has point 1 and first 4, giving -3.
    const long long lead =
        first < point ? static_cast<long long>(point - first - 1) : -static_cast<long long>(first - point);
    // The caller already knows the number is out of range, so the sign of the sum is enough to
    // tell huge from tiny.
    return lead + exponent > 0;
}

// The digits of |x| grouped by threes with the thousands separator, the decimal separator and two
// decimals, '-' in front of a negative amount that does not show as zero.
RWCString pictureAmount(double x) {
    // x must be finite, which formatAmount checks. The largest double needs 309 digits, a point
    // and two decimals, so 400 characters suffice.
    std::array<char, 400> buf{};
    const auto r =
        std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x), std::chars_format::fixed, 2);
    const std::string digits(buf.data(), r.ptr);
    const std::size_t point = digits.size() - 3;
    std::string out;
    for (std::size_t i = 0; i < point; ++i) {
        // Counts digits left before the point: in 1234567.00 point is 7, so separators go in at i
        // = 1 and i = 4, giving 1 234 567.
        if (i > 0 && (point - i) % 3 == 0) {
            out += getThousandsSeparator();
        }
        out += digits[i];
    }
    out += getDecimalSeparator();
    out += digits.substr(point + 1);
    // Judged on the rounded digits: -0.004 becomes "0.00" and must not show a minus sign.
    const bool showsZero = digits.find_first_not_of("0.") == std::string::npos;
    return RWCString(x < 0 && !showsZero ? "-" + out : out);
}

double powerOfTen(int n) {
    double p = 1.0;
    for (int i = 0; i < n; ++i) {
        p *= 10.0;
    }
    return p;
}

// Only the fraction is scaled, so a large whole part costs it no further precision. With n = 2 and
// roundHalfUp, 12.345 splits into 12 and 0.345; 34.5 rounds to 35, and the result is 12.35. For
// -12.345 the -34.5 rounds to -34, giving -12.34, since halves go upwards.
template <typename Round> double roundFractionTo(int n, double x, Round round) {
    double whole = 0.0;
    const double fraction = std::modf(x, &whole);
    const double scale = powerOfTen(n < 0 ? -n : n);
    return n >= 0 ? round(fraction * scale) / scale + whole : round(fraction / scale) * scale + whole;
}

} // namespace

RWCString intToString(int value) {
    std::array<char, 16> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return RWCString(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
}

RWCString intToText(int value) {
    return intToString(value);
}

int stringToInt(const RWCString& text) {
    const RWCString compact = removeBlanks(text);
    const std::string_view s = compact.view();
    std::size_t i = skipCSpace(s);
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
        ++i;
    }
    long long value = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        // The cap lies beyond the int range for both signs, so value cannot overflow and the clamp
        // below still picks the right limit: "3000000000" gives 2147483647.
        value = std::min(value * 10 + (s[i] - '0'), 1LL << 32);
    }
    value = negative ? -value : value;
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double stringToDouble(const RWCString& text) {
    const RWCString compact = removeBlanks(text);
    // s looks into compact, which must therefore outlive it.
    std::string_view s = compact.view();
    s.remove_prefix(skipCSpace(s));
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // from_chars accepts a minus sign of its own, so without this test "--5" would be read as 5.
    if (s.empty() || s[0] == '-' || s[0] == '+') {
        return 0.0;
    }
    double value = 0.0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) {
        return 0.0;
    }
    // from_chars leaves value untouched here but still sets r.ptr to the end of the number, so the
    // text itself decides between infinity and zero.
    if (r.ec == std::errc::result_out_of_range) {
        const std::string_view number = s.substr(0, static_cast<std::size_t>(r.ptr - s.data()));
        value = tooLargeForDouble(number) ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
}

RWCString doubleToString(double x, int zeroAsText) {
    if (x == 0.0) {
        return zeroAsText ? RWCString("0") : RWCString();
    }
    // Room for 52 integer digits, the point and six decimals; a minus sign takes one of those
    // places.
    std::array<char, 59> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, 6);
    if (r.ec != std::errc()) {
        return RWCString();
    }
    std::string_view s(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
    if (s.find('.') != std::string_view::npos) {
        // Stops at the point at the latest, so "1200.000000" becomes "1200." and then "1200",
        // keeping the integer's zeros. Infinity and NaN have no point and skip this.
        s.remove_suffix(s.size() - 1 - s.find_last_not_of('0'));
        if (s.back() == '.') {
            s.remove_suffix(1);
        }
    }
    return RWCString(s);
}

RWCString doubleToStringDecimals(double x, int n) {
    if (!std::isfinite(x)) {
        return RWCString();
    }
    // The 12 significant digits and the position of the point, as ecvt gives them.
    std::array<char, 32> buf{};
    const auto r =
        std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x), std::chars_format::scientific, 11);
    const std::string_view sci(buf.data(), static_cast<std::size_t>(r.ptr - buf.data()));
    const std::size_t e = sci.find('e');
    // Drops the point of the scientific form: 1234.5678 gives the digits 123456780000 and position
    // 4, then "1234" and "56" for n = 2.
    std::string digits = std::string(sci.substr(0, 1)) + std::string(sci.substr(2, e - 2));
    int position = stringToInt(RWCString(sci.substr(e + 1))) + 1;
    // Puts zeros in front until one digit stands before the point: 0.05 starts at position -1,
    // gains two zeros and gives "0.05" for n = 2.
    for (; position <= 0; ++position) {
        digits.insert(0, 1, '0');
    }
    // Comes after the zero padding so that the sign stays first; it takes up a character, hence
    // the shifted position.
    if (x < 0) {
        digits.insert(0, 1, '-');
        ++position;
    }
    const RWCString text(digits);
    const std::size_t before = static_cast<std::size_t>(position);
    if (n <= 0) {
        return text(0, before);
    }
    return text(0, before) + "." + text(before, static_cast<std::size_t>(n));
}

char getDecimalSeparator() {
    return decimalSeparator.load();
}

char getThousandsSeparator() {
    return thousandsSeparator.load();
}

void setRegionalSeparators(char decimal, char thousands) {
    decimalSeparator.store(decimal);
    thousandsSeparator.store(thousands);
}

RWCString pointToDecimalSeparator(const RWCString& text) {
    return replaceChar(text, '.', getDecimalSeparator());
}

RWCString formatAmount(const RWCString& numberText, int keepZeroDecimals) {
    const double value = stringToDouble(numberText);
    // Catches texts such as "1e999", which stringToDouble turns into infinity and pictureAmount
    // cannot handle.
    if (!std::isfinite(value)) {
        return RWCString();
    }
    RWCString out = pictureAmount(value);
    const std::size_t n = out.length();
    if (!keepZeroDecimals && n >= 3 && out.endsWith("00") && out[n - 3] == getDecimalSeparator()) {
        out = out(0, n - 3);
    }
    return pointToDecimalSeparator(out);
}

RWCString groupThousands(const RWCString& text) {
    // Through the const text, whose subscript gives '\0' past its end (the empty text has no sign).
    const bool negative = text[0] == '-';
    const RWCString rest = negative ? text(1, RW_NPOS) : text;
    // The sign is already cut off, so "-0.00" comes back as "0.00".
    if (rest == "0.00" || rest == "0") {
        return rest;
    }
    // Without a separator split becomes the length, which leaves decimals empty.
    const std::size_t split = std::min(rest.std().find_first_of(".,"), rest.length());
    // Removing blanks first lets an already grouped text pass through again without doubled
    // blanks.
    const std::string whole = removeBlanks(rest(0, split)).std();
    RWCString decimals = rest(split, RW_NPOS);
    std::string grouped;
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Integer parts of more than 10 digits stay ungrouped, also for countText. The blank is
        // fixed, whatever the regional thousands separator.
        if (n >= 4 && n <= 10 && i > 0 && (n - i) % 3 == 0) {
            grouped += ' ';
        }
        grouped += whole[i];
    }
    // The length includes the separator, so ",5" becomes ",50".
    if (decimals.length() == 2) {
        decimals += '0';
    }
    return RWCString(negative ? "-" : "") + RWCString(grouped) + decimals;
}

RWCString countText(long long n) {
    return groupThousands(RWCString(std::to_string(n)));
}

RWCString formatAmountText(const RWCString& text, int withDecimals, int zeroWhenEmpty) {
    if (isBlank(text)) {
        return zeroWhenEmpty ? RWCString("0") : RWCString();
    }
    RWCString amount = trimRight(trimLeft(text));
    // Searched before grouping inserts blanks; npos also makes amount(0, split) take the whole
    // text. "1234,99" without decimals gives "1 234", cut rather than rounded.
    const std::size_t split = amount.std().find_first_of(".,");
    if (!withDecimals) {
        return groupThousands(amount(0, split));
    }
    RWCString out = groupThousands(amount);
    if (split == std::string::npos) {
        out += getDecimalSeparator();
        out += "00";
    }
    return out;
}

RWCString shortenWholeAmount(const RWCString& text) {
    // The length test demands a character before ",00". The comma becomes a point because
    // stringToDouble would stop reading at a comma.
    if (text.length() >= 4 && text.endsWith(",00")) {
        return formatAmount(commaToPoint(text), 0);
    }
    return text;
}

int absInt(int value) {
    // The absolute value of the smallest integer does not exist; give the largest.
    return value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(value);
}

double absDouble(double x) {
    return std::fabs(x);
}

double minDouble(double a, double b) {
    return a < b ? a : b;
}

double maxDouble(double a, double b) {
    return a > b ? a : b;
}

double positivePart(double x) {
    return x >= 0 ? x : 0.0;
}

double negativePart(double x) {
    return x < 0 ? x : 0.0;
}

double negativePartMagnitude(double x) {
    return x < 0 ? -x : 0.0;
}

// The tolerance absorbs small binary errors below an integer: 2.9996 gives 3, while 2.999 gives 2.
double roundDown(double x) {
    return std::floor(x + kRoundingTolerance);
}

double roundUp(double x) {
    return std::ceil(x + kRoundingTolerance);
}

double roundHalfUp(double x) {
    return roundDown(x + 0.5);
}

double roundToDecimals(int n, double x) {
    return roundFractionTo(n, x, roundHalfUp);
}

double roundDownToDecimals(int n, double x) {
    return roundFractionTo(n, x, roundDown);
}

double roundThousandsToEven(double x) {
    const double y = x / 1000.0;
    double whole = 0.0;
    // Only an exact half lands here: 2500 gives 2 and 3500 gives 4, but 2501 goes on to
    // roundHalfUp and gives 3.
    if (std::modf(y, &whole) == 0.5) {
        return std::fmod(whole, 2.0) == 0.0 ? roundDown(y) : roundUp(y);
    }
    return roundHalfUp(y);
}

// Works without kRoundingTolerance: 1250 to multiples of 100 gives 1200, and -1250 gives -1300. n
// = 0 means whole numbers and avoids the division.
double floorToMultiple(int n, double x) {
    return n == 0 ? std::floor(x) : std::floor(x / n) * n;
}

double ceilToMultiple(int n, double x) {
    return n == 0 ? std::ceil(x) : std::ceil(x / n) * n;
}

// A zero divisor gives a back unchanged instead of infinity or NaN.
double mulDiv(double a, double b, double c) {
    return c == 0.0 ? a : a * b / c;
}

double power(double x, double y) {
    return std::pow(x, y);
}

// The result passes through float, so it carries only about seven significant digits.
double squareRoot(double x) {
    return static_cast<float>(std::sqrt(x));
}

int maxIntValue() {
    return std::numeric_limits<int>::max();
}

int minIntValue() {
    return std::numeric_limits<int>::min();
}

double maxDoubleValue() {
    return std::numeric_limits<double>::max();
}

// This is the smallest positive normal double, not the most negative value.
double minPositiveDouble() {
    return std::numeric_limits<double>::min();
}

int makeFieldId(int a, int b) {
    // Computed wide so that a nonsense argument wraps instead of overflowing.
    return static_cast<int>(static_cast<long long>(a) * 1000 + b);
}

// Expects a full field id: 180000300 gives 180, whereas the page key 180000 would give 0.
int formNoOfFieldId(int fieldId) {
    return fieldId / 1000 / 1000;
}

int pageNoOfFieldId(int fieldId) {
    return fieldId / 1000;
}

int pageNoOfId(int fieldId) {
    return pageNoOfFieldId(fieldId);
}

int fieldNoOfFieldId(int fieldId) {
    return fieldId - 1000 * (fieldId / 1000);
}
