/*
 * Reads the stored value as the type a caller asks for, or raises a _com_error when that is
 * impossible. Each conversion switches on the stored type; texts read as numbers go through
 * parseNumber, and doubles bound for an integer go through roundToInteger with the target's
 * limits. ChangeType runs the same conversions and stores the result back. The NULL cases end in
 * nullError, which does not return, so they never fall through to the case below.
 */
#include "platform/com/ComVariant.h"
#include "platform/rw/cp1252Literal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Folds A-Z by hand, independent of the locale; bytes outside ASCII must match exactly.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void mismatch(const RWCString& description) {
    throw _com_error(DISP_E_TYPEMISMATCH, description);
}

// A number text: optional sign, digits with '.' as decimal point, optional exponent; blanks
// around it are allowed.
double parseNumber(const _bstr_t& s) {
    // from_chars accepts neither leading blanks nor a '+', so both are taken off first.
    std::string_view t = trimmed(s.view());
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
    }
    double d = 0.0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    // The end must be reached, which rejects "12x" and "1,5"; from_chars also parses "nan" and
    // "inf", which isfinite rejects. A number too large for a double, such as "1e999", fails
    // through ec and so raises the type mismatch, not the overflow error.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(d)) {
        mismatch(RWCString("Texten '") + RWCString(s.view()) + "' är inget tal."_cp);
    }
    return d;
}

std::string formatDouble(double d) {
    // Fifteen significant digits, as the platform's conversion writes a double; whole numbers
    // come out without decimals.
    char buf[40];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
    std::string s(buf, ec == std::errc() ? end : buf);
    // Negative zero would print its sign, so it is written as plain "0".
    return s == "-0" ? "0" : s;
}

// Rounds half to even, as the platform's conversion to an integer does (the default rounding
// mode of nearbyint).
long long roundToInteger(double d, long long lo, long long hi) {
    double r = std::nearbyint(d);
    // The largest long long, 2^63 - 1, becomes 2^63 as a double, so comparing with <= would let
    // 2^63 through to a cast that cannot hold it; hence the strict test for that limit. NaN fails
    // the first comparison and ends as an overflow as well.
    bool inRange = r >= static_cast<double>(lo) &&
                   (hi == std::numeric_limits<long long>::max() ? r < 0x1p63 : r <= static_cast<double>(hi));
    if (!inRange) {
        throw _com_error(DISP_E_OVERFLOW, "Talet är för stort för ett heltal."_cp);
    }
    return static_cast<long long>(r);
}

} // namespace

// Keeps VT_I8 even for small values, unlike the constructor from long, which picks VT_I4 when the
// value fits. As equality compares types, a 5 made here differs from one made from an int.
_variant_t::_variant_t(long long v) noexcept : vt_(VT_I8), i_(v) {}

_variant_t::_variant_t(unsigned long v) noexcept : _variant_t(static_cast<long long>(v)) {}

void _variant_t::nullError(const char* asWhat) const {
    mismatch(RWCString("Värdet saknas (NULL) och kan inte läsas som "_cp) + asWhat + ".");
}

// Returns the value within lo to hi or raises; callers can therefore narrow the result without
// losing digits. An empty value reads as 0 and true as -1.
long long _variant_t::toInteger(long long lo, long long hi) const {
    switch (vt_) {
    case VT_EMPTY:
        return 0;
    case VT_NULL:
        nullError("tal");
    case VT_BOOL:
        return i_ ? -1 : 0;
    case VT_I2:
    case VT_I4:
    case VT_I8:
        if (i_ < lo || i_ > hi) {
            throw _com_error(DISP_E_OVERFLOW, "Talet är för stort för ett heltal."_cp);
        }
        return i_;
    case VT_R8:
        return roundToInteger(d_, lo, hi);
    case VT_BSTR:
        return roundToInteger(parseNumber(s_), lo, hi);
    }
    mismatch("Värdet kan inte läsas som tal."_cp);
}

_variant_t::operator short() const {
    return static_cast<short>(
        toInteger(std::numeric_limits<short>::min(), std::numeric_limits<short>::max()));
}

_variant_t::operator int() const {
    return static_cast<int>(
        toInteger(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Uses the 32-bit limits even where long has 64 bits: a VT_I8 holding 5000000000 raises the
// overflow error here but can be read as long long.
_variant_t::operator long() const {
    return static_cast<long>(
        toInteger(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

double _variant_t::toDouble() const {
    switch (vt_) {
    case VT_EMPTY:
        return 0.0;
    case VT_NULL:
        nullError("tal");
    case VT_BOOL:
        return i_ ? -1.0 : 0.0;
    case VT_I2:
    case VT_I4:
    case VT_I8:
        return static_cast<double>(i_);
    case VT_R8:
        return d_;
    case VT_BSTR:
        return parseNumber(s_);
    }
    mismatch("Värdet kan inte läsas som tal."_cp);
}

_variant_t::operator bool() const {
    switch (vt_) {
    case VT_EMPTY:
        return false;
    case VT_NULL:
        nullError("ja/nej-värde"_cp);
    case VT_BOOL:
    case VT_I2:
    case VT_I4:
    case VT_I8:
        return i_ != 0;
    case VT_R8:
        return d_ != 0.0;
    case VT_BSTR: {
        std::string_view t = trimmed(s_.view());
        // The two words are tried before the number, as parseNumber raises for anything that is
        // not numeric; an empty text therefore raises instead of reading as false.
        if (iequals(t, "true")) {
            return true;
        }
        if (iequals(t, "false")) {
            return false;
        }
        return parseNumber(s_) != 0.0;
    }
    }
    mismatch("Värdet kan inte läsas som ja/nej-värde."_cp);
}

_bstr_t _variant_t::toText() const {
    switch (vt_) {
    case VT_EMPTY:
        return _bstr_t();
    case VT_NULL:
        nullError("text");
    case VT_BOOL:
        return i_ ? "-1" : "0";
    case VT_I2:
    case VT_I4:
    case VT_I8:
        return _bstr_t(std::to_string(i_));
    case VT_R8:
        return _bstr_t(formatDouble(d_));
    case VT_BSTR:
        return s_;
    }
    mismatch("Värdet kan inte läsas som text."_cp);
}

void _variant_t::ChangeType(VARTYPE vt, const _variant_t* src) {
    // Works on a copy, so src may point to this very object. Each conversion finishes before the
    // assignment starts, and one that raises leaves the old value and type in place.
    const _variant_t from = src ? *src : *this;
    switch (vt) {
    case VT_EMPTY:
        *this = _variant_t();
        return;
    case VT_NULL:
        *this = null();
        return;
    case VT_I2:
        *this = _variant_t(static_cast<short>(from));
        return;
    case VT_I4:
        *this = _variant_t(static_cast<int>(from));
        return;
    case VT_I8:
        *this = _variant_t(static_cast<long long>(from));
        return;
    case VT_R8:
        *this = _variant_t(static_cast<double>(from));
        return;
    case VT_BOOL:
        *this = _variant_t(static_cast<bool>(from));
        return;
    case VT_BSTR:
        *this = _variant_t(static_cast<_bstr_t>(from));
        return;
    }
    throw _com_error(DISP_E_TYPEMISMATCH, "Okänd värdetyp."_cp);
}

// Compares without converting, so VT_I4 17 and VT_R8 17.0 differ. Two NULLs are equal, unlike in
// SQL: both keep i_ at 0 and reach the default case, as two empty values do.
bool _variant_t::operator==(const _variant_t& o) const noexcept {
    if (vt_ != o.vt_) {
        return false;
    }
    switch (vt_) {
    case VT_R8:
        return d_ == o.d_;
    case VT_BSTR:
        return s_ == o.s_;
    default:
        return i_ == o.i_;
    }
}
