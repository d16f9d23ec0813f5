#pragma once
// A private folder for a fuzz target's files, installed as the form model's environment for the
// whole run and removed when the process ends.

#include "forms/model/FormModelEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline const std::filesystem::path& workFolder() {
    // Never destroyed: the removal at exit reads it, and a static object would be gone by then
    // (it is destroyed before the handlers registered while it was being made).
    static const std::filesystem::path& folder = *new std::filesystem::path([] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "kelmofuzzXXXXXX").string();
        std::filesystem::path made = mkdtemp(tmpl.data());
        std::filesystem::create_directory(made / "program");
        std::filesystem::create_directory(made / "tmp");
        CFormModelEnvironment env;
        env.programFolder = made / "program";
        env.tempFolder = made / "tmp";
        env.caption = "rovantak";
        setFormModelEnvironment(env);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(workFolder(), ec);
        });
        return made;
    }());
    return folder;
}

// Stops the run when an invariant of the model does not hold.
inline void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

} // namespace fuzz
