/*
 * Turns failure codes into exceptions that carry a readable message. One process-wide table,
 * guarded by a mutex, maps codes to texts; other layers add entries through
 * comRegisterErrorMessage, and the _com_error constructor looks its code up there. comCheck and
 * _com_issue_error are the short ways to raise the exception from a bare code.
 */
#include "platform/com/ComError.h"
#include "platform/rw/cp1252Literal.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace {

// The platform's message texts of the codes the layers raise, as a Swedish system words them.
std::map<HRESULT, RWCString>& messages() {
    // Built on the first call, so a registration made during another file's static initialisation
    // still finds the table ready.
    static std::map<HRESULT, RWCString> table = {
        {E_NOTIMPL, "Inte implementerat."},
        {E_NOINTERFACE, "Gränssnittet "_cp
                        "stöds inte."_cp},
        {E_POINTER, "Ogiltig pekare."},
        {E_FAIL, "Ospecificerat fel."},
        {E_UNEXPECTED, "Oönskat fel."_cp},
        {E_ACCESSDENIED, "Åtkomst nekad."_cp},
        {E_OUTOFMEMORY, "Det finns inte "
                        "tillräckligt med minne för att slutföra åtgärden."_cp},
        {E_INVALIDARG, "Parametern är felaktig."_cp},
        {DISP_E_TYPEMISMATCH, "Typmatchningsfel."},
        {DISP_E_OVERFLOW, "Spill."},
        {CO_E_NOTINITIALIZED, "CoInitialize har inte anropats."},
        {REGDB_E_CLASSNOTREG, "Klassen är inte registrerad."_cp},
        {STG_E_FILENOTFOUND, "Det går inte att hitta filen."_cp},
        {STG_E_ACCESSDENIED, "Åtkomst nekad."_cp},
        {STG_E_SHAREVIOLATION, "Filen används av en annan process."_cp},
        {STG_E_LOCKVIOLATION, "Filen är låst av en annan process."_cp},
        {STG_E_MEDIUMFULL, "Det finns inte "
                           "tillräckligt med diskutrymme."_cp},
        {STG_E_INVALIDHEADER, "Filen har inte rätt format."_cp},
    };
    return table;
}

std::mutex& messagesMutex() {
    static std::mutex m;
    return m;
}

} // namespace

RWCString comErrorMessage(HRESULT hr) {
    {
        // Held while the text is copied out, since a registration on another thread may replace
        // the entry; the formatting below needs no lock.
        std::lock_guard lock(messagesMutex());
        auto it = messages().find(hr);
        if (it != messages().end()) {
            return it->second;
        }
    }
    char text[40];
    std::snprintf(text, sizeof text, "Okänt fel 0x%08X"_cp, static_cast<unsigned>(hr));
    return text;
}

// A later registration replaces the earlier text, built-in ones included. Errors already
// constructed keep the text they copied.
void comRegisterErrorMessage(HRESULT hr, const char* text) {
    std::lock_guard lock(messagesMutex());
    messages().insert_or_assign(hr, RWCString(text));
}

_com_error::_com_error(HRESULT hr, _bstr_t description, _bstr_t source)
    : hr_(hr), description_(std::move(description)), source_(std::move(source)),
      message_(comErrorMessage(hr)) {
    // Composed once here so that what() can return a pointer that lives as long as the error,
    // without allocating.
    what_ = message_.std();
    if (description_.length() > 0) {
        what_ += " " + std::string(description_.view());
    }
}

std::uint16_t _com_error::WCode() const noexcept {
    // Codes of the dispatch facility (0x8004xxxx from 0x200 up) carry a small error number.
    auto u = static_cast<std::uint32_t>(hr_);
    // 0x80040E14 gives 0xE14 - 0x200 = 0xC14 (3092), while 0x80040154 lies below 0x200 and gives
    // 0.
    if ((u & 0xFFFF0000u) == 0x80040000u && (u & 0xFFFFu) >= 0x200u) {
        return static_cast<std::uint16_t>((u & 0xFFFFu) - 0x200u);
    }
    return 0;
}

void _com_issue_error(HRESULT hr) {
    throw _com_error(hr);
}

// Success codes other than S_OK, such as S_FALSE, pass through unchanged.
HRESULT comCheck(HRESULT hr) {
    if (FAILED(hr)) {
        _com_issue_error(hr);
    }
    return hr;
}
