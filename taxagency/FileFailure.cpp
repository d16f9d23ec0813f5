/*
 * Links the living scopes of a thread into a list through the scope objects themselves, newest
 * first, for fails() to search; scopes must therefore end in reverse order of construction.
 */
#include "taxagency/FileFailure.h"

namespace {

thread_local const CTaxFileFailureScope* current = nullptr;

} // namespace

CTaxFileFailureScope::CTaxFileFailureScope(const char* fileName, Step step)
    : fileName_(fileName), step_(step), previous_(current) {
    current = this;
}

CTaxFileFailureScope::~CTaxFileFailureScope() {
    current = previous_;
}

bool CTaxFileFailureScope::fails(std::string_view fileName, Step step) {
    for (const CTaxFileFailureScope* s = current; s; s = s->previous_) {
        if (s->step_ == step && fileName == s->fileName_) {
            return true;
        }
    }
    return false;
}
