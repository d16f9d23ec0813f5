#pragma once
// The COM string (the role of _bstr_t): a reference-counted, immutable text. Copies share one
// buffer. It holds the system's own 8-bit text (CP1252), like RWCString; the data layers convert to
// the engines' encodings at their boundary.

#include "platform/rw/RWCString.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class _bstr_t {
public:
    _bstr_t() = default;
    _bstr_t(const char* s) : _bstr_t(std::string_view(s ? s : "")) {}
    _bstr_t(const RWCString& s) : _bstr_t(s.view()) {}
    _bstr_t(const std::string& s) : _bstr_t(std::string_view(s)) {}
    explicit _bstr_t(std::string_view s);

    // Converts to the system's text: RWCString name = (_bstr_t)value;
    operator RWCString() const { return RWCString(view()); }
    const char* data() const noexcept { return p_ ? p_->c_str() : ""; }
    std::string_view view() const noexcept { return p_ ? std::string_view(*p_) : std::string_view(); }
    std::size_t length() const noexcept { return p_ ? p_->size() : 0; }
    bool operator!() const noexcept { return length() == 0; }
    // How many _bstr_t share this buffer (0 for the empty text).
    long useCount() const noexcept { return p_.use_count(); }

    _bstr_t& operator+=(const _bstr_t& t);
    friend _bstr_t operator+(const _bstr_t& a, const _bstr_t& b) {
        _bstr_t r(a);
        return r += b;
    }

    bool operator==(const _bstr_t& t) const noexcept { return view() == t.view(); }
    bool operator==(const char* t) const noexcept { return view() == std::string_view(t ? t : ""); }
    bool operator==(const RWCString& t) const noexcept { return view() == t.view(); }

private:
    std::shared_ptr<const std::string> p_;
};
