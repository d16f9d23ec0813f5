#pragma once
// For tests of the failure paths of the Tax Agency's files (a full disk, a folder that refuses the
// rename): while a scope lives, writing the named file (BLANKETTER.ANST, INFO.ANST,
// uppdragsanmalan.xml) fails, or putting it in place does, as the system would refuse it.

#include <string_view>

class CTaxFileFailureScope {
public:
    enum Step { Writing, Renaming };
    CTaxFileFailureScope(const char* fileName, Step step);
    ~CTaxFileFailureScope();
    CTaxFileFailureScope(const CTaxFileFailureScope&) = delete;
    CTaxFileFailureScope& operator=(const CTaxFileFailureScope&) = delete;

    // Whether a scope of this thread makes that step of that file fail.
    static bool fails(std::string_view fileName, Step step);

private:
    const char* fileName_;
    Step step_;
    const CTaxFileFailureScope* previous_;
};
