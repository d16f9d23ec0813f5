/*
 * Builds new texts for _bstr_t in freshly allocated counted buffers, both for construction from
 * characters and for appending; existing buffers are never written to, since other texts may share
 * them.
 */
#include "platform/com/ComString.h"

#include <cstring>
#include <new>

ComTextBlock* ComTextBlock::create(std::size_t capacity) {
    void* memory = ::operator new(sizeof(ComTextBlock) + capacity);
    return new (memory) ComTextBlock(capacity);
}

void ComTextBlock::destroy() noexcept {
    this->~ComTextBlock();
    ::operator delete(static_cast<void*>(this));
}

namespace {

_bstr_t ownText(std::string_view a, std::string_view b) {
    ComTextBlock* block = ComTextBlock::create(a.size() + b.size() + 1);
    char* p = block->bytes();
    if (!a.empty()) {
        std::memcpy(p, a.data(), a.size());
    }
    if (!b.empty()) {
        std::memcpy(p + a.size(), b.data(), b.size());
    }
    p[a.size() + b.size()] = '\0';
    _bstr_t text(*block, p, a.size() + b.size());
    // create() starts the count at 1 and the text added its own reference, so this takes it from 2
    // to 1.
    block->release(); // the text holds it now
    return text;
}

} // namespace

_bstr_t::_bstr_t(std::string_view s) {
    if (!s.empty()) {
        *this = ownText(s, {});
    }
}

_bstr_t& _bstr_t::operator+=(const _bstr_t& t) {
    if (t.length() == 0) {
        return *this;
    }
    if (length() == 0) {
        return *this = t;
    }
    // ownText copies both views before the assignment drops the old buffer, so appending a text to
    // itself works.
    return *this = ownText(view(), t.view());
}
