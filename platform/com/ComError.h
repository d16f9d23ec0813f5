#pragma once
// The COM error: a failure code (HRESULT) with the description and source of the error
// information that came with it. Every failing call of the data-access layer raises it.

#include "platform/com/ComString.h"

#include <cstdint>
#include <exception>
#include <string>

using HRESULT = std::int32_t;

constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}
constexpr HRESULT MAKE_HRESULT_ERROR(std::uint32_t code) {
    return static_cast<HRESULT>(code);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = MAKE_HRESULT_ERROR(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = MAKE_HRESULT_ERROR(0x80004002);
inline constexpr HRESULT E_POINTER = MAKE_HRESULT_ERROR(0x80004003);
inline constexpr HRESULT E_FAIL = MAKE_HRESULT_ERROR(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = MAKE_HRESULT_ERROR(0x8000FFFF);
inline constexpr HRESULT E_ACCESSDENIED = MAKE_HRESULT_ERROR(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = MAKE_HRESULT_ERROR(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = MAKE_HRESULT_ERROR(0x80070057);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = MAKE_HRESULT_ERROR(0x80020005);
inline constexpr HRESULT DISP_E_OVERFLOW = MAKE_HRESULT_ERROR(0x8002000A);
inline constexpr HRESULT CO_E_NOTINITIALIZED = MAKE_HRESULT_ERROR(0x800401F0);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = MAKE_HRESULT_ERROR(0x80040154);
inline constexpr HRESULT STG_E_FILENOTFOUND = MAKE_HRESULT_ERROR(0x80030002);
inline constexpr HRESULT STG_E_ACCESSDENIED = MAKE_HRESULT_ERROR(0x80030005);
inline constexpr HRESULT STG_E_SHAREVIOLATION = MAKE_HRESULT_ERROR(0x80030020);
inline constexpr HRESULT STG_E_LOCKVIOLATION = MAKE_HRESULT_ERROR(0x80030021);
inline constexpr HRESULT STG_E_MEDIUMFULL = MAKE_HRESULT_ERROR(0x80030070);
inline constexpr HRESULT STG_E_INVALIDHEADER = MAKE_HRESULT_ERROR(0x800300FB);

// The system's message text for a code (CP1252), as the platform's message formatting gives it;
// codes it does not know read "Okänt fel 0x80040E14".
RWCString comErrorMessage(HRESULT hr);
// Further codes and their message texts, registered by the layers that raise them.
void comRegisterErrorMessage(HRESULT hr, const char* text);

class _com_error : public std::exception {
public:
    explicit _com_error(HRESULT hr, _bstr_t description = {}, _bstr_t source = {});

    HRESULT Error() const noexcept { return hr_; }
    std::uint16_t WCode() const noexcept;
    // From the error information; empty when the error came without one.
    _bstr_t Description() const { return description_; }
    _bstr_t Source() const { return source_; }
    // The message text of the code (never null).
    const char* ErrorMessage() const noexcept { return message_.data(); }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    HRESULT hr_;
    _bstr_t description_;
    _bstr_t source_;
    RWCString message_;
    std::string what_;
};

// Raises the COM error for a code, without error information.
[[noreturn]] void _com_issue_error(HRESULT hr);
// Raises it when the code is a failure; gives the code back otherwise.
HRESULT comCheck(HRESULT hr);
