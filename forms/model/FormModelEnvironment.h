#pragma once
// What the form model needs of the running program: the folder of the installed page files, the
// caption of its message boxes and the form catalogue. The program sets it once at start-up; tests
// set it for their own fixture folder with CFormModelEnvironmentScope.

#include "platform/rw/RWCString.h"

#include <filesystem>

struct CFormModelEnvironment {
    // The program folder, where the page files (.ctl, .gra, .rgb) lie.
    std::filesystem::path programFolder;
    // The running program file's name without folder and extension.
    RWCString caption;
    // The form catalogue's exported lookup; without one every form key is "".
    const char* (*formNoToString)(const int* formNo) = nullptr;
    // Where the files that path fields carry inside a document are unpacked (the system's temporary
    // folder when empty).
    std::filesystem::path tempFolder;
};

const CFormModelEnvironment& formModelEnvironment();
void setFormModelEnvironment(const CFormModelEnvironment& environment);

class CFormModelEnvironmentScope {
public:
    explicit CFormModelEnvironmentScope(const CFormModelEnvironment& environment)
        : previous_(formModelEnvironment()) {
        setFormModelEnvironment(environment);
    }
    ~CFormModelEnvironmentScope() { setFormModelEnvironment(previous_); }
    CFormModelEnvironmentScope(const CFormModelEnvironmentScope&) = delete;
    CFormModelEnvironmentScope& operator=(const CFormModelEnvironmentScope&) = delete;

private:
    CFormModelEnvironment previous_;
};
