/*
 * Keeps one process-wide environment, built on first use; setting assigns into it, so references
 * handed out earlier show the new values.
 */
#include "forms/model/FormModelEnvironment.h"

namespace {

CFormModelEnvironment& current() {
    static CFormModelEnvironment environment{{}, "rovantak", nullptr, {}};
    return environment;
}

} // namespace

const CFormModelEnvironment& formModelEnvironment() {
    return current();
}

void setFormModelEnvironment(const CFormModelEnvironment& environment) {
    current() = environment;
}
