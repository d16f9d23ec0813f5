#pragma once
// The variant (the role of _variant_t): one value of a database field or parameter. It is empty,
// NULL, an integer, a double, a yes/no value or a text (CP1252). The conversions follow the
// platform's variant conversion; converting NULL to a value raises the COM error
// (DISP_E_TYPEMISMATCH), as the system's readers expect. Numbers are written and read with '.',
// whatever the process locale.

#include "platform/com/ComError.h"
#include "platform/com/ComString.h"

#include <cstdint>

enum VARENUM : std::uint16_t {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_BOOL = 11,
    VT_I8 = 20,
};
using VARTYPE = std::uint16_t;

class _variant_t {
public:
    _variant_t() noexcept = default;
    _variant_t(short v) noexcept : vt_(VT_I2), i_(v) {}
    _variant_t(int v) noexcept : vt_(VT_I4), i_(v) {}
    _variant_t(long v) noexcept : vt_(v < -2147483648L || v > 2147483647L ? VT_I8 : VT_I4), i_(v) {}
    _variant_t(long long v) noexcept;
    _variant_t(unsigned v) noexcept : _variant_t(static_cast<long long>(v)) {}
    _variant_t(unsigned long v) noexcept;
    _variant_t(double v) noexcept : vt_(VT_R8), d_(v) {}
    _variant_t(bool v) noexcept : vt_(VT_BOOL), i_(v ? 1 : 0) {}
    _variant_t(const char* s) : vt_(VT_BSTR), s_(s) {}
    _variant_t(const _bstr_t& s) noexcept : vt_(VT_BSTR), s_(s) {}
    _variant_t(_bstr_t&& s) noexcept : vt_(VT_BSTR), s_(std::move(s)) {}
    _variant_t(const RWCString& s) : vt_(VT_BSTR), s_(s) {}
    static _variant_t null() noexcept {
        _variant_t v;
        v.vt_ = VT_NULL;
        return v;
    }

    VARTYPE vt() const noexcept { return vt_; }
    bool isNull() const noexcept { return vt_ == VT_NULL; }
    bool isEmpty() const noexcept { return vt_ == VT_EMPTY; }
    void Clear() noexcept { *this = _variant_t(); }
    // Converts in place (from src when given); raises the COM error when the value cannot be
    // converted.
    void ChangeType(VARTYPE vt, const _variant_t* src = nullptr);

    operator short() const;
    operator int() const;
    operator long() const;
    operator long long() const {
        return vt_ == VT_I4 || vt_ == VT_I8 || vt_ == VT_I2 ? i_ : toInteger(minInteger, maxInteger);
    }
    operator double() const { return vt_ == VT_R8 ? d_ : toDouble(); }
    // True for a yes/no value true, a number other than 0, or the text "True" or a number text
    // other than 0.
    operator bool() const;
    operator _bstr_t() const& { return vt_ == VT_BSTR ? s_ : toText(); }
    // A value about to go away hands over its text instead of sharing it.
    operator _bstr_t() && { return vt_ == VT_BSTR ? std::move(s_) : toText(); }

    // Same type and same value.
    bool operator==(const _variant_t& o) const noexcept;

private:
    static constexpr long long minInteger = -9223372036854775807LL - 1;
    static constexpr long long maxInteger = 9223372036854775807LL;
    long long toInteger(long long lo, long long hi) const;
    double toDouble() const;
    _bstr_t toText() const;
    [[noreturn]] void nullError(const char* asWhat) const;

    VARTYPE vt_ = VT_EMPTY;
    union {
        long long i_ = 0; // VT_I2, VT_I4, VT_I8, VT_BOOL
        double d_;        // VT_R8
    };
    _bstr_t s_; // VT_BSTR
};
