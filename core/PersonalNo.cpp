/*
 * Normalises, checks and classifies ten-digit identity numbers by their characters and keeps no
 * state between calls. Typed text enters through storedPersonalNo, which reduces the accepted
 * forms to ten digits, has isValidPersonalNo test them and then puts a separator back. The
 * classifiers do not validate: they look at single characters among the first six, so a separator
 * after the sixth does not matter, but a leading century would shift the positions. mainTaxFormOf
 * picks its answer from a table of those classifiers.
 */
#include "core/PersonalNo.h"

#include "core/Dates.h"
#include "core/NumberText.h"
#include "core/SwedishText.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <algorithm>
#include <array>

namespace {

// Character at position pos (from 1) as a signed 8-bit value, so bytes above 127 count as less
// than '0'.
int at(const RWCString& text, std::size_t pos) {
    // Positions start at 1, so the callers test longEnough first and && stops before this is
    // reached.
    return signedChar(text[pos - 1]);
}

bool longEnough(const RWCString& text, std::size_t n) {
    return text.length() >= n;
}

bool notZeroOrOne(int c) {
    return c != '0' && c != '1';
}

} // namespace

// The characters are dropped wherever they stand, so the result can be shorter than ten;
// isValidPersonalNo therefore tests the length afterwards.
RWCString removeDash(const RWCString& text) {
    if (text.length() != 11) {
        return text;
    }
    std::string out = text.std();
    std::erase_if(out, [](char c) { return c == '-' || c == '+' || c == ' '; });
    return RWCString(std::move(out));
}

RWCString formatPersonalNo(const RWCString& text) {
    if (text.length() != 10) {
        return text;
    }
    return text(0, 6) + "-" + text(6, 4);
}

int digitSum(int n) {
    int sum = 0;
    const RWCString digits = intToString(n);
    for (const char c : digits.view()) {
        sum += isDigit(c) ? c - '0' : 0;
    }
    return sum;
}

int isValidPersonalNo(const RWCString& text) {
    // An empty key and keys with other characters than digits are not numbers at all; the check
    // digit alone would pass them, counting every non-digit as 0.
    const RWCString number = removeDash(text);
    if (number.length() != 10 || !std::all_of(number.view().begin(), number.view().end(), isDigit)) {
        return 0;
    }
    int sum = 0;
    for (std::size_t i = 0; i < 9; ++i) {
        const int digit = number[i] - '0';
        // Every other digit, from the first, is doubled, and a two-digit product counts as its
        // digit sum: 9 becomes 18 and adds 9.
        sum += i % 2 == 0 ? digitSum(2 * digit) : digit;
    }
    const int r = sum % 10;
    // For 121212121 each term is 2, the sum 18 and r 8, so the tenth digit must be 2. With r = 0
    // it must be 0, as 10 is no digit.
    return number[9] - '0' == (r == 0 ? 0 : 10 - r) ? 1 : 0;
}

RWCString storedPersonalNo(const RWCString& typed, int currentYear) {
    const RWCString text = typed.strip(RWCString::both);
    const auto allDigits = [](std::string_view digits) {
        return std::all_of(digits.begin(), digits.end(), isDigit);
    };
    char separator = '-';
    RWCString digits;
    if (text.length() == 10 || text.length() == 12) {
        digits = text;
    } else if (text.length() == 11 || text.length() == 13) {
        // The separator stands before the last four digits: index 6 of 11 characters, index 8 of
        // 13.
        const std::size_t at = text.length() - 5;
        separator = text[at] == ' ' ? '-' : text[at];
        if (separator != '-' && separator != '+') {
            return RWCString();
        }
        digits = text(0, at) + text(at + 1, 4);
    } else {
        return RWCString();
    }
    // This must come before std::stoi, which throws when the text does not begin with a number.
    if (!allDigits(digits.view())) {
        return RWCString();
    }
    if (digits.length() == 12) {
        const int year = std::stoi(std::string(digits.view().substr(0, 4)));
        if (year > currentYear) {
            return RWCString();
        }
        // With 2013 as the current year, 1913 gives '+' (100 years) and 1914 gives '-' (99). A
        // separator typed in a 13-character text is replaced here.
        separator = currentYear - year >= 100 ? '+' : '-';
        digits = digits(2, 10);
    }
    if (!isValidPersonalNo(digits)) {
        return RWCString();
    }
    return digits(0, 6) + RWCString(separator) + digits(6, 4);
}

RWCString storedPersonalNo(const RWCString& typed) {
    return storedPersonalNo(typed, localTimeOf(currentTimeValue()).tm_year + 1900);
}

RWCString otherSeparatorForm(const RWCString& stored) {
    if (stored.length() != 11 || (stored[6] != '-' && stored[6] != '+')) {
        return stored;
    }
    return stored(0, 6) + (stored[6] == '-' ? "+" : "-") + stored(7, 4);
}

RWCString personalNoRefusalText() {
    return "Felaktigt person/organisationsnummer.\n\n"
           "Ange numret som ÅÅMMDD-NNNN eller ÅÅÅÅMMDD-NNNN (med eller utan bindestreck), "
           "för den som fyllt hundra år ÅÅMMDD+NNNN."_cp;
}

// In a birth date the third character is the tens digit of the month, 0 or 1; anything else is
// taken as an organisation number.
int isOrgNo(const RWCString& text) {
    return longEnough(text, 4) && notZeroOrOne(at(text, 3)) ? 1 : 0;
}

int isOrgNoGroup1(const RWCString& text) {
    return longEnough(text, 6) && at(text, 1) == '1' && at(text, 3) > '1' ? 1 : 0;
}

int isOrgNoGroup3(const RWCString& text) {
    return longEnough(text, 6) && at(text, 1) == '3' && at(text, 3) > '1' ? 1 : 0;
}

int isOrgNoGroup5(const RWCString& text) {
    return longEnough(text, 4) && at(text, 1) == '5' && notZeroOrOne(at(text, 3)) ? 1 : 0;
}

int isOrgNoGroup7(const RWCString& text) {
    return longEnough(text, 4) && at(text, 1) == '7' && at(text, 3) >= '2' ? 1 : 0;
}

int isOrgNoGroup8(const RWCString& text) {
    return longEnough(text, 4) && at(text, 1) == '8' && notZeroOrOne(at(text, 3)) ? 1 : 0;
}

int isOrgNoGroup9(const RWCString& text) {
    return longEnough(text, 4) && at(text, 1) == '9' && at(text, 2) != '0' && notZeroOrOne(at(text, 3)) ? 1
                                                                                                        : 0;
}

int isOrgNo25200(const RWCString& text) {
    return longEnough(text, 7) && text.startsWith("25200") && at(text, 6) >= '0' && at(text, 6) <= '3' ? 1
                                                                                                       : 0;
}

// The fifth character is the tens digit of the day, at most 3 in a date. A coordination number has
// 60 added to the day, so day 4 reads 64.
int isSamordningsnummer(const RWCString& text) {
    return longEnough(text, 6) && at(text, 3) <= '1' && at(text, 5) >= '6' ? 1 : 0;
}

// Text too short for the other tests fails them all and so counts as personal, even the empty
// text.
int isPersonalNo(const RWCString& text) {
    const bool other = isOrgNoGroup5(text) || isOrgNoGroup9(text) || isOrgNoGroup8(text) || isOrgNo(text) ||
                       isOrgNoGroup7(text) || isSamordningsnummer(text) || isOrgNo25200(text);
    return other ? 0 : 1;
}

RWCString mainTaxFormOf(const RWCString& text) {
    struct Rule {
        int (*holds)(const RWCString&);
        const char* form;
    };
    static constexpr std::array<Rule, 8> rules = {{
        {isPersonalNo, "INK1"},
        {isSamordningsnummer, "INK1"},
        {isOrgNoGroup3, "INK1"},
        {isOrgNoGroup5, "INK2"},
        {isOrgNoGroup7, "INK2"},
        {isOrgNo25200, "INK2"},
        {isOrgNoGroup9, "INK4"},
        {isOrgNoGroup8, "INK3"},
    }};
    // The first rule that holds wins. In 556000 the third digit rules out a personal number and
    // group 5 gives INK2; 212000 meets no rule and gets the fallback.
    for (const Rule& rule : rules) {
        if (rule.holds(text)) {
            return rule.form;
        }
    }
    return "Annan deklaration";
}

RWCString mainTaxFormTitle(const RWCString& formCode) {
    static constexpr std::array<std::pair<const char*, const char*>, 4> titles = {{
        {"INK1", "Allmän självdeklaration"_cp},
        {"INK2", "Bolagsdeklaration"},
        {"INK3", "Stiftelsedeklaration"},
        {"INK4", "Handelsbolagsdeklaration"},
    }};
    for (const auto& [code, title] : titles) {
        if (formCode == code) {
            return title;
        }
    }
    return "Annan deklaration";
}
