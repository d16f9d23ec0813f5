/*
 * Keeps two pieces of per-thread state that CreateInstance consults: the count of CoInitialize
 * calls and the list of classes whose creation is made to fail. Nothing done on one thread affects
 * another.
 */
#include "platform/com/ComInit.h"
#include "platform/com/ComPtr.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {
thread_local int initCount = 0;
thread_local std::vector<std::string> failingClasses;
} // namespace

HRESULT CoInitialize(void*) {
    return ++initCount == 1 ? S_OK : S_FALSE;
}

HRESULT CoInitializeEx(void* reserved, unsigned) {
    return CoInitialize(reserved);
}

void CoUninitialize() {
    if (initCount > 0) {
        --initCount;
    }
}

int comInitializationCount() {
    return initCount;
}

bool comProgIdEquals(std::string_view a, std::string_view b) {
    // Texts of different length are unequal; the casts keep tolower defined for bytes above 0x7F.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool comCreationFails(std::string_view progId) {
    return std::any_of(failingClasses.begin(), failingClasses.end(),
                       [&](const std::string& f) { return f.empty() || comProgIdEquals(f, progId); });
}

CComCreateFailureScope::CComCreateFailureScope(std::string progId) : progId_(std::move(progId)) {
    failingClasses.push_back(progId_);
}

CComCreateFailureScope::~CComCreateFailureScope() {
    // Removes one entry, the newest equal one, so an enclosing scope for the same ProgID stays in
    // force.
    auto it = std::find(failingClasses.rbegin(), failingClasses.rend(), progId_);
    if (it != failingClasses.rend()) {
        failingClasses.erase(std::next(it).base());
    }
}
