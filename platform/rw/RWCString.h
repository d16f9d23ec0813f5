#pragma once
// An 8-bit text in Windows code page 1252: lengths and positions count bytes, positions start at 0.
// Conversion to UTF-8 happens only at the boundaries (see cp1252.h).

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>

// Limits a template to integer arguments.
template <typename I> using IfIntegral = std::enable_if_t<std::is_integral_v<I>, int>;

inline constexpr std::size_t RW_NPOS = static_cast<std::size_t>(-1);

class RWCString {
public:
    enum caseCompare { exact, ignoreCase };
    enum stripType { leading = 0x1, trailing = 0x2, both = 0x3 };

    RWCString() = default;
    RWCString(const char* s) : s_(s ? s : "") {}
    RWCString(const char* s, std::size_t n) : s_(s ? std::string(s, n) : std::string()) {}
    RWCString(std::string s) : s_(std::move(s)) {}
    RWCString(std::string_view s) : s_(s) {}
    RWCString(char c, std::size_t n) : s_(n, c) {}
    explicit RWCString(char c) : s_(1, c) {}

    std::size_t length() const { return s_.size(); }
    bool isNull() const { return s_.empty(); }
    const char* data() const { return s_.c_str(); }
    operator const char*() const { return s_.c_str(); }
    const std::string& std() const { return s_; }
    std::string_view view() const { return s_; }

    // Byte access; out of range reads give '\0' instead of undefined behaviour.
    // (Templates, so that s[0] does not compete with the built-in subscript of const char*. Written
    // without <concepts>, which Qt's moc cannot read, since window headers include this one.)
    template <typename I, IfIntegral<I> = 0> char operator[](I i) const {
        return i >= 0 && static_cast<std::size_t>(i) < s_.size() ? s_[static_cast<std::size_t>(i)] : '\0';
    }
    template <typename I, IfIntegral<I> = 0> char operator()(I i) const { return (*this)[i]; }
    template <typename I, IfIntegral<I> = 0> char& operator[](I i) {
        return s_.at(static_cast<std::size_t>(i));
    }
    template <typename I, IfIntegral<I> = 0> char& operator()(I i) {
        return s_.at(static_cast<std::size_t>(i));
    }
    // Sub-text of n bytes from start, clipped to the text.
    RWCString operator()(std::size_t start, std::size_t n) const;
    RWCString subString(std::size_t start, std::size_t n = RW_NPOS) const { return (*this)(start, n); }

    std::size_t first(char c) const { return s_.find(c); }
    std::size_t last(char c) const { return s_.rfind(c); }
    std::size_t index(const RWCString& pat, std::size_t start = 0, caseCompare cmp = exact) const;
    bool contains(const RWCString& pat, caseCompare cmp = exact) const {
        return index(pat, 0, cmp) != RW_NPOS;
    }
    bool startsWith(const RWCString& pat) const { return s_.starts_with(pat.s_); }
    bool endsWith(const RWCString& pat) const { return s_.ends_with(pat.s_); }

    RWCString& append(const RWCString& t) {
        s_ += t.s_;
        return *this;
    }
    RWCString& append(const char* t, std::size_t n) {
        s_.append(t, n);
        return *this;
    }
    RWCString& append(char c, std::size_t n = 1) {
        s_.append(n, c);
        return *this;
    }
    RWCString& prepend(const RWCString& t) {
        s_.insert(0, t.s_);
        return *this;
    }
    RWCString& insert(std::size_t pos, const RWCString& t);
    RWCString& remove(std::size_t pos, std::size_t n = RW_NPOS);
    RWCString& replace(std::size_t pos, std::size_t n, const RWCString& t);
    // Replaces every occurrence of `from` by `to`.
    RWCString& replaceAll(const RWCString& from, const RWCString& to);
    RWCString& operator+=(const RWCString& t) { return append(t); }
    RWCString& operator+=(const char* t) {
        s_ += (t ? t : "");
        return *this;
    }
    RWCString& operator+=(char c) {
        s_ += c;
        return *this;
    }
    void resize(std::size_t n) { s_.resize(n, ' '); }

    // ASCII case mapping only; Swedish letters are mapped by the core text functions.
    void toLower();
    void toUpper();
    RWCString strip(stripType how = trailing, char c = ' ') const;

    // Byte comparison as unsigned values; ignoreCase folds ASCII letters only.
    int compareTo(const RWCString& t, caseCompare cmp = exact) const;
    std::size_t hash() const { return std::hash<std::string>{}(s_); }

    // Reads up to (not including) the delimiter, which is consumed; false at end of input.
    bool readToDelim(std::istream& in, char delim = '\n');
    bool readLine(std::istream& in) { return readToDelim(in, '\n'); }

    friend bool operator==(const RWCString& a, const RWCString& b) { return a.s_ == b.s_; }
    friend bool operator==(const RWCString& a, const char* b) { return a.s_ == (b ? b : ""); }
    // Ordered by its bytes also where the standard library compares through <=> (pairs, tuples,
    // vectors, optionals): without it the conversion to const char* would order those by address.
    friend auto operator<=>(const RWCString& a, const RWCString& b) { return a.compareTo(b) <=> 0; }
    friend bool operator<(const RWCString& a, const RWCString& b) { return a.compareTo(b) < 0; }
    friend bool operator>(const RWCString& a, const RWCString& b) { return a.compareTo(b) > 0; }
    friend bool operator<=(const RWCString& a, const RWCString& b) { return a.compareTo(b) <= 0; }
    friend bool operator>=(const RWCString& a, const RWCString& b) { return a.compareTo(b) >= 0; }

private:
    std::string s_;
};

inline RWCString operator+(RWCString a, const RWCString& b) {
    return a.append(b);
}
inline RWCString operator+(RWCString a, const char* b) {
    return a += b;
}
inline RWCString operator+(const char* a, const RWCString& b) {
    return RWCString(a).append(b);
}
inline RWCString operator+(RWCString a, char b) {
    return a += b;
}

std::ostream& operator<<(std::ostream& out, const RWCString& s);

RWCString toLower(const RWCString& s);
RWCString toUpper(const RWCString& s);

template <> struct std::hash<RWCString> {
    std::size_t operator()(const RWCString& s) const noexcept { return s.hash(); }
};
