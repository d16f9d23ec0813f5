#include "platform/kit/zPicture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

char decimalSeparator = ',';
char groupSeparator = ' ';

bool isDigitChar(char c) {
    return c >= '0' && c <= '9';
}

// Letters of the code page: ASCII and the accented letters from 0xC0 on (not × and ÷).
bool isLetterChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= 0xC0 && u != 0xD7 && u != 0xF7) ||
           u == 0x8A || u == 0x8C || u == 0x8E || u == 0x9A || u == 0x9C || u == 0x9E || u == 0x9F;
}

bool isNumberPictureChar(char c) {
    return c == '-' || c == '#' || c == '0' || c == ',' || c == '.';
}

// The digits of a non-negative number rounded to `decimals` places, halves away from zero, as
// "123.45" (no point without decimals). The rounding works on the decimal digits of the number's
// exact binary value, so 12.5 gives 13 and 1.005 (slightly below) gives 1.00.
std::string roundedDigits(double value, int decimals) {
    constexpr int kGuard = 25;
    std::vector<char> buffer(static_cast<std::size_t>(340 + decimals + kGuard));
    // Whatever the process locale: the point is '.'.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, value,
                                       std::chars_format::fixed, decimals + kGuard);
    *written.ptr = '\0';
    std::string digits(buffer.data());
    digits.resize(digits.size() - kGuard);
    const char first = buffer[digits.size()];
    if (digits.back() == '.') {
        digits.pop_back();
    }
    if (first >= '5') {
        int i = static_cast<int>(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[static_cast<std::size_t>(i)] == '.') {
                continue;
            }
            if (digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
                continue;
            }
            ++digits[static_cast<std::size_t>(i)];
            break;
        }
        if (i < 0) {
            digits = "1" + digits;
        }
    }
    return digits;
}

} // namespace

char zDecimalSeparator() {
    return decimalSeparator;
}

char zGroupSeparator() {
    return groupSeparator;
}

void zSetNumberSeparators(char decimal, char group) {
    decimalSeparator = decimal;
    groupSeparator = group;
}

zPicture::zPicture(const RWCString& picture) : source_(picture) {
    if (picture.isNull()) {
        return;
    }
    bool number = true;
    for (const char c : picture.view()) {
        number = number && isNumberPictureChar(c);
    }
    if (number) {
        kind_ = Kind::Number;
        parseNumber(picture);
    } else {
        kind_ = Kind::Text;
        valid_ = parseText(picture);
    }
}

bool zPicture::parseText(const RWCString& picture) {
    const std::string_view p = picture.view();
    std::size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (c == '\'') {
            const std::size_t end = p.find('\'', i + 1);
            if (end == std::string_view::npos) {
                return false;
            }
            for (std::size_t k = i + 1; k < end; ++k) {
                positions_.push_back({Slot::Fixed, p[k]});
            }
            i = end + 1;
            continue;
        }
        Slot slot = Slot::Fixed;
        if (c == 'X' || c == 'x') {
            slot = Slot::Any;
        } else if (c == '9') {
            slot = Slot::Digit;
        } else if (c == 'A' || c == 'a') {
            slot = Slot::Letter;
        }
        ++i;
        int count = 1;
        if (slot != Slot::Fixed && i < p.size() && p[i] == '(') {
            const std::size_t close = p.find(')', i);
            if (close == std::string_view::npos) {
                return false;
            }
            const auto result = std::from_chars(p.data() + i + 1, p.data() + close, count);
            if (result.ec != std::errc() || result.ptr != p.data() + close || count < 1 || count > 4096) {
                return false;
            }
            i = close + 1;
        }
        for (int k = 0; k < count; ++k) {
            positions_.push_back({slot, c});
        }
    }
    return true;
}

void zPicture::parseNumber(const RWCString& picture) {
    const std::string_view p = picture.view();
    const std::size_t point = p.rfind('.');
    const std::string_view integerPart = p.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : p.substr(point + 1);
    for (const char c : integerPart) {
        if (c == '#' || c == '0') {
            ++integerDigits_;
        }
        if (c == '0') {
            ++forcedIntegerDigits_;
        }
        if (c == ',' || c == '.') {
            grouping_ = true;
        }
        if (c == '-') {
            signAllowed_ = true;
        }
    }
    for (const char c : fraction) {
        if (c == '#' || c == '0') {
            ++decimals_;
        }
        if (c == '0') {
            ++forcedDecimals_;
        }
        if (c == '-') {
            signAllowed_ = true;
        }
    }
    signTrailing_ = signAllowed_ && p.back() == '-' && p.front() != '-';
}

bool zPicture::slotTakes(Slot slot, char c) {
    switch (slot) {
    case Slot::Any:
        return true;
    case Slot::Digit:
        return isDigitChar(c);
    case Slot::Letter:
        return isLetterChar(c);
    case Slot::Fixed:
        break;
    }
    return false;
}

zPictureCheck zPicture::align(const RWCString& text, RWCString* merged) const {
    const std::string_view t = text.view();
    std::size_t i = 0;
    for (std::size_t p = 0; p < positions_.size(); ++p) {
        const Position& position = positions_[p];
        if (position.slot == Slot::Fixed) {
            if (merged) {
                merged->append(position.fixed);
            }
            if (i < t.size() && t[i] == position.fixed) {
                ++i;
            }
            continue;
        }
        if (i >= t.size()) {
            continue;
        }
        if (slotTakes(position.slot, t[i])) {
            if (merged) {
                merged->append(t[i]);
            }
            ++i;
            continue;
        }
        // A fixed character typed early ends the positions before it unfilled.
        std::size_t ahead = p + 1;
        while (ahead < positions_.size() && positions_[ahead].slot != Slot::Fixed) {
            ++ahead;
        }
        if (ahead == positions_.size() || positions_[ahead].fixed != t[i]) {
            return {false, i, 1};
        }
        p = ahead - 1;
    }
    if (i < t.size()) {
        return {false, i, t.size() - i};
    }
    return {};
}

zPictureCheck zPicture::checkText(const RWCString& text) const {
    if (kind_ != Kind::Text) {
        return {};
    }
    return align(text, nullptr);
}

RWCString zPicture::mergeText(const RWCString& text, bool* fits) const {
    if (kind_ != Kind::Text) {
        if (fits) {
            *fits = true;
        }
        return text;
    }
    RWCString merged;
    const bool ok = align(text, &merged).fits;
    if (fits) {
        *fits = ok;
    }
    return ok ? merged : text;
}

char zPicture::fixedAt(std::size_t position) const {
    return position < positions_.size() && positions_[position].slot == Slot::Fixed
               ? positions_[position].fixed
               : 0;
}

bool zPicture::onlyFixed(const RWCString& text) const {
    return kind_ == Kind::Text ? text == mergeText(RWCString()) : text.isNull();
}

RWCString zPicture::formatNumber(double value) const {
    if (!std::isfinite(value)) {
        return RWCString();
    }
    const std::string digits = roundedDigits(std::fabs(value), decimals_);
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);

    const bool negative = value < 0 && digits.find_first_not_of("0.") != std::string::npos;
    whole.erase(0, whole.find_first_not_of('0'));
    const int zeros = std::max(forcedIntegerDigits_ - static_cast<int>(whole.size()), whole.empty() ? 1 : 0);
    whole = std::string(static_cast<std::size_t>(zeros), '0') + whole;
    while (static_cast<int>(fraction.size()) > forcedDecimals_ && !fraction.empty() &&
           fraction.back() == '0') {
        fraction.pop_back();
    }
    if (grouping_) {
        for (int k = static_cast<int>(whole.size()) - 3; k > 0; k -= 3) {
            whole.insert(static_cast<std::size_t>(k), 1, groupSeparator);
        }
    }
    std::string shown = whole;
    if (!fraction.empty()) {
        shown += decimalSeparator;
        shown += fraction;
    }
    if (negative) {
        shown = signTrailing_ ? shown + "-" : "-" + shown;
    }
    return RWCString(shown);
}

zNumberReading zPicture::readNumber(const RWCString& text, bool partial) const {
    const std::string_view t = text.view();
    zNumberReading reading;
    std::size_t begin = t.find_first_not_of(' ');
    if (begin == std::string_view::npos) {
        return reading;
    }
    std::size_t end = t.find_last_not_of(' ') + 1;
    auto refuse = [&reading](std::size_t start, std::size_t length) {
        reading.check = {false, start, length};
        reading.value = 0.0;
        return reading;
    };

    bool negative = false;
    if (t[begin] == '-') {
        negative = true;
        if (!signAllowed_) {
            return refuse(begin, 1);
        }
        ++begin;
    } else if (end - begin > 1 && t[end - 1] == '-') {
        negative = true;
        if (!signAllowed_) {
            return refuse(end - 1, 1);
        }
        --end;
    }

    std::string plain = negative ? "-" : "";
    int wholeDigits = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    std::size_t pointAt = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = t[i];
        if (isDigitChar(c)) {
            if (inFraction) {
                if (++fractionDigits > decimals_) {
                    return refuse(i, end - i);
                }
            } else if (++wholeDigits > integerDigits_ && !(c == '0' && wholeDigits == 1)) {
                return refuse(i, end - i);
            }
            plain += c;
        } else if (c == decimalSeparator && !inFraction) {
            if (decimals_ == 0) {
                return refuse(i, 1);
            }
            inFraction = true;
            pointAt = i;
            plain += '.';
        } else if (!inFraction && (c == groupSeparator || c == ' ') && wholeDigits > 0) {
            continue;
        } else {
            return refuse(i, 1);
        }
    }
    if (wholeDigits + fractionDigits == 0 && !partial) {
        return refuse(inFraction ? pointAt : begin, end - begin);
    }
    if (wholeDigits + fractionDigits > 0) {
        double value = 0.0;
        const std::string digits = (negative ? plain.substr(1) : plain);
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        reading.value = negative ? -value : value;
    }
    return reading;
}

RWCString zPicture::plainNumberText(const RWCString& text) {
    std::string plain;
    for (const char c : text.view()) {
        if (c == ' ' || (c == groupSeparator && c != decimalSeparator)) {
            continue;
        }
        plain += c == decimalSeparator ? '.' : c;
    }
    return RWCString(plain);
}
