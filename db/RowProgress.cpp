/*
 * Keeps one hook pointer per thread, which nested scopes save and put back, and calls the
 * innermost hook, if any.
 */
#include "db/RowProgress.h"

#include <utility>

namespace rowprogress {

namespace {

thread_local Hook* current = nullptr;

} // namespace

CScope::CScope(Hook hook) : hook_(std::move(hook)), previous_(current) {
    current = &hook_;
}

CScope::~CScope() {
    current = previous_;
}

void done(Kind kind, std::size_t rows) {
    if (current && *current) {
        (*current)(kind, rows);
    }
}

} // namespace rowprogress
