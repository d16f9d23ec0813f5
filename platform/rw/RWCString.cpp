/*
 * Edits, searches, trims and compares byte texts over the std::string each object holds. Positions
 * past the end are clamped, ignored or answered with RW_NPOS or an empty text, so they do not
 * reach the std::string calls that would throw. Case work goes through two ASCII helpers, which
 * leave bytes from 0x80 up alone and do not depend on the process locale.
 */
#include "platform/rw/RWCString.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

namespace {
char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
} // namespace

RWCString RWCString::operator()(std::size_t start, std::size_t n) const {
    if (start >= s_.size()) {
        return RWCString();
    }
    return RWCString(s_.substr(start, n));
}

std::size_t RWCString::index(const RWCString& pat, std::size_t start, caseCompare cmp) const {
    if (cmp == exact) {
        return s_.find(pat.s_, start);
    }
    // Subtracting after the first test cannot wrap, whereas start plus the pattern length could.
    if (start > s_.size() || pat.s_.size() > s_.size() - start) {
        return RW_NPOS;
    }
    auto eq = [](char a, char b) { return asciiLower(a) == asciiLower(b); };
    auto it = std::search(s_.begin() + static_cast<std::ptrdiff_t>(start), s_.end(), pat.s_.begin(),
                          pat.s_.end(), eq);
    // An empty pattern matches at start, as with find(): on "abc" with start 3 the iterator is
    // end(), yet the answer is 3.
    return it == s_.end() && !pat.s_.empty() ? RW_NPOS : static_cast<std::size_t>(it - s_.begin());
}

RWCString& RWCString::insert(std::size_t pos, const RWCString& t) {
    s_.insert(std::min(pos, s_.size()), t.s_);
    return *this;
}

RWCString& RWCString::remove(std::size_t pos, std::size_t n) {
    if (pos < s_.size()) {
        s_.erase(pos, n);
    }
    return *this;
}

RWCString& RWCString::replace(std::size_t pos, std::size_t n, const RWCString& t) {
    if (pos <= s_.size()) {
        s_.replace(pos, n, t.s_);
    }
    return *this;
}

RWCString& RWCString::replaceAll(const RWCString& from, const RWCString& to) {
    // An empty pattern would match without moving pos, and the loop below would not end.
    if (from.s_.empty()) {
        return *this;
    }
    std::string out;
    std::size_t pos = 0;
    // The search goes on behind each match in the old text, so replacements are not searched
    // again: "aaa" with "aa" to "b" gives "ba".
    for (std::size_t hit; (hit = s_.find(from.s_, pos)) != std::string::npos; pos = hit + from.s_.size()) {
        out.append(s_, pos, hit - pos).append(to.s_);
    }
    out.append(s_, pos, std::string::npos);
    s_.swap(out);
    return *this;
}

void RWCString::toLower() {
    std::transform(s_.begin(), s_.end(), s_.begin(), asciiLower);
}
void RWCString::toUpper() {
    std::transform(s_.begin(), s_.end(), s_.begin(), asciiUpper);
}

RWCString RWCString::strip(stripType how, char c) const {
    std::size_t b = 0, e = s_.size();
    if (how & leading) {
        while (b < e && s_[b] == c) {
            ++b;
        }
    }
    if (how & trailing) {
        while (e > b && s_[e - 1] == c) {
            --e;
        }
    }
    return RWCString(s_.substr(b, e - b));
}

// When the common part is equal the shorter text comes first. Folding is to lower case, so '_'
// sorts before 'A' with ignoreCase but after it with exact.
int RWCString::compareTo(const RWCString& t, caseCompare cmp) const {
    const std::size_t n = std::min(s_.size(), t.s_.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto a = static_cast<unsigned char>(cmp == exact ? s_[i] : asciiLower(s_[i]));
        auto b = static_cast<unsigned char>(cmp == exact ? t.s_[i] : asciiLower(t.s_[i]));
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    return s_.size() == t.s_.size() ? 0 : (s_.size() < t.s_.size() ? -1 : 1);
}

bool RWCString::readToDelim(std::istream& in, char delim) {
    s_.clear();
    // A last line without a delimiter still counts: "a\nb" gives "a", then "b", then false with
    // the text left empty.
    if (!std::getline(in, s_, delim)) {
        return false;
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const RWCString& s) {
    return out << s.std();
}

RWCString toLower(const RWCString& s) {
    RWCString r(s);
    r.toLower();
    return r;
}

RWCString toUpper(const RWCString& s) {
    RWCString r(s);
    r.toUpper();
    return r;
}
