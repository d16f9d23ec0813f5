#pragma once
// How far a long read or write of many rows has come, told to whoever asked on this thread: the
// imports turn it into their progress, and into their Avbryt (the hook may throw, which ends the
// statements' work as a failed statement does, inside the import's transaction), while the rows
// of one read or of one table's writing go by.

#include <cstddef>
#include <functional>

namespace rowprogress {

enum class Kind { Read, Written };

using Hook = std::function<void(Kind kind, std::size_t rows)>;

// Makes `hook` this thread's until the scope ends; the one before it comes back then.
class CScope {
public:
    explicit CScope(Hook hook);
    ~CScope();
    CScope(const CScope&) = delete;
    CScope& operator=(const CScope&) = delete;

private:
    Hook hook_;
    Hook* previous_;
};

// `rows` more rows read or written; nothing without a hook.
void done(Kind kind, std::size_t rows);

} // namespace rowprogress
