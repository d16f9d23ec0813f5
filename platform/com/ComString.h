#pragma once
// The COM string (the role of _bstr_t): a reference-counted, immutable text. Copies share one
// buffer. It holds the system's own 8-bit text (CP1252), like RWCString; the data layers convert to
// the engines' encodings at their boundary.

#include "platform/rw/RWCString.h"

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// A counted buffer of text bytes: one text of a lone _bstr_t, or many texts written once, each
// followed by a NUL (the store of a record set's rows). A _bstr_t of one of them shares the buffer
// instead of copying the text, and the buffer lives as long as anything holds it.
class ComTextBlock {
public:
    // A block of room for `capacity` bytes, held once by the caller (release() gives it up).
    static ComTextBlock* create(std::size_t capacity);
    char* bytes() noexcept { return reinterpret_cast<char*>(this + 1); }
    std::size_t capacity() const noexcept { return capacity_; }
    void addRef() noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    void release() noexcept {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            destroy();
        }
    }
    // Many references at once, for a holder that hands them out one by one to texts it makes
    // (see _bstr_t's adopting constructor) and gives back those it did not hand out.
    void addRefs(long n) noexcept { refs_.fetch_add(n, std::memory_order_relaxed); }
    void release(long n) noexcept {
        if (refs_.fetch_sub(n, std::memory_order_acq_rel) == n) {
            destroy();
        }
    }
    long useCount() const noexcept { return refs_.load(std::memory_order_relaxed); }

private:
    explicit ComTextBlock(std::size_t capacity) noexcept : capacity_(capacity) {}
    void destroy() noexcept;

    std::atomic<long> refs_{1};
    std::size_t capacity_;
};

class _bstr_t {
public:
    _bstr_t() = default;
    _bstr_t(const char* s) : _bstr_t(std::string_view(s ? s : "")) {}
    _bstr_t(const RWCString& s) : _bstr_t(s.view()) {}
    _bstr_t(const std::string& s) : _bstr_t(std::string_view(s)) {}
    explicit _bstr_t(std::string_view s);
    // The text of `length` bytes at `text` inside `block`, followed there by a NUL; shares the
    // block.
    _bstr_t(ComTextBlock& block, const char* text, std::size_t length) noexcept {
        if (length == 0) {
            return;
        }
        block_ = &block;
        text_ = text;
        length_ = length;
        block.addRef();
    }
    // The same with a reference to the block that was counted for it beforehand (addRefs).
    struct Adopt {};
    _bstr_t(ComTextBlock& block, const char* text, std::size_t length, Adopt) noexcept
        : block_(&block), text_(text), length_(length) {}
    _bstr_t(const _bstr_t& o) noexcept : block_(o.block_), text_(o.text_), length_(o.length_) {
        if (block_) {
            block_->addRef();
        }
    }
    _bstr_t(_bstr_t&& o) noexcept : block_(o.block_), text_(o.text_), length_(o.length_) {
        o.block_ = nullptr;
        o.text_ = nullptr;
        o.length_ = 0;
    }
    _bstr_t& operator=(const _bstr_t& o) noexcept {
        _bstr_t copy(o);
        swap(copy);
        return *this;
    }
    _bstr_t& operator=(_bstr_t&& o) noexcept {
        _bstr_t moved(std::move(o));
        swap(moved);
        return *this;
    }
    ~_bstr_t() {
        if (block_) {
            block_->release();
        }
    }

    // Converts to the system's text: RWCString name = (_bstr_t)value;
    operator RWCString() const { return RWCString(view()); }
    const char* data() const noexcept { return block_ ? text_ : ""; }
    std::string_view view() const noexcept {
        return block_ ? std::string_view(text_, length_) : std::string_view();
    }
    std::size_t length() const noexcept { return length_; }
    bool operator!() const noexcept { return length_ == 0; }
    // How many references hold this text's buffer (0 for the empty text); the store of a record
    // set's rows holds more than one while it is open.
    long useCount() const noexcept { return block_ ? block_->useCount() : 0; }

    _bstr_t& operator+=(const _bstr_t& t);
    friend _bstr_t operator+(const _bstr_t& a, const _bstr_t& b) {
        _bstr_t r(a);
        return r += b;
    }

    bool operator==(const _bstr_t& t) const noexcept { return view() == t.view(); }
    bool operator==(const char* t) const noexcept { return view() == std::string_view(t ? t : ""); }
    bool operator==(const RWCString& t) const noexcept { return view() == t.view(); }

private:
    void swap(_bstr_t& o) noexcept {
        std::swap(block_, o.block_);
        std::swap(text_, o.text_);
        std::swap(length_, o.length_);
    }

    ComTextBlock* block_ = nullptr; // nullptr: the empty text
    const char* text_ = nullptr;
    std::size_t length_ = 0;
};
