#pragma once
// The counted COM reference (the role of _com_ptr_t): shared ownership of an object, creation by the
// class's ProgID, the interface query as a conversion, and the E_POINTER error on use when empty.

#include "platform/com/ComError.h"
#include "platform/com/ComInit.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// A class that CreateInstance can make names its ProgID and a factory:
//     static constexpr const char* progId = "ADODB.Connection";
//     static std::shared_ptr<I> createObject();
template <class I>
concept ComCreatable = requires {
    { I::progId } -> std::convertible_to<const char*>;
    { I::createObject() } -> std::convertible_to<std::shared_ptr<I>>;
};

// True while a CComCreateFailureScope on this thread names the class (see below).
bool comCreationFails(std::string_view progId);
bool comProgIdEquals(std::string_view a, std::string_view b);

template <class I> class _com_ptr_t {
public:
    _com_ptr_t() noexcept = default;
    _com_ptr_t(std::nullptr_t) noexcept {}
    explicit _com_ptr_t(std::shared_ptr<I> p) noexcept : p_(std::move(p)) {}
    // The interface query: empty when the object does not offer I.
    template <class J>
    requires(!std::is_same_v<I, J>) _com_ptr_t(const _com_ptr_t<J>& other)
    noexcept : p_(std::dynamic_pointer_cast<I>(other.sharedPtr())) {}

    // Makes a new object of the class; the reference stays empty on failure: CO_E_NOTINITIALIZED
    // without CoInitialize on this thread, REGDB_E_CLASSNOTREG for another ProgID or a class that
    // a CComCreateFailureScope makes fail.
    HRESULT CreateInstance(const char* progId = nullptr) requires ComCreatable<I> {
        p_.reset();
        if (!comIsInitialized()) {
            return CO_E_NOTINITIALIZED;
        }
        if ((progId && !comProgIdEquals(progId, I::progId)) || comCreationFails(I::progId)) {
            return REGDB_E_CLASSNOTREG;
        }
        p_ = I::createObject();
        return p_ ? S_OK : E_OUTOFMEMORY;
    }

    I* operator->() const {
        if (!p_) {
            _com_issue_error(E_POINTER);
        }
        return p_.get();
    }
    I& operator*() const { return *operator->(); }
    I* GetInterfacePtr() const noexcept { return p_.get(); }
    const std::shared_ptr<I>& sharedPtr() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    bool operator==(std::nullptr_t) const noexcept { return p_ == nullptr; }
    template <class J> bool operator==(const _com_ptr_t<J>& o) const noexcept {
        return static_cast<const void*>(p_.get()) == static_cast<const void*>(o.GetInterfacePtr());
    }
    // Drops this reference (nothing when empty).
    void Release() noexcept { p_.reset(); }

private:
    std::shared_ptr<I> p_;
};

// For tests of callers' failure paths: while it lives, CreateInstance on this thread fails for the
// class of that ProgID (every class when the ProgID is empty), as when a component is missing.
class CComCreateFailureScope {
public:
    explicit CComCreateFailureScope(std::string progId = {});
    ~CComCreateFailureScope();
    CComCreateFailureScope(const CComCreateFailureScope&) = delete;
    CComCreateFailureScope& operator=(const CComCreateFailureScope&) = delete;

private:
    std::string progId_;
};
