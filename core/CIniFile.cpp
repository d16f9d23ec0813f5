#include "core/CIniFile.h"

#include "core/FilesAndPaths.h"
#include "platform/win/ProfileFile.h"

namespace {
// The profile functions' buffer of 80 characters with its terminating zero.
constexpr std::size_t kLongestEntry = 79;
} // namespace

CIniFile::CIniFile() : fileName(getModuleFileTitle() + ".ini") {}

CIniFile::CIniFile(RWCString name) : fileName(std::move(name)) {}

int CIniFile::writeString(RWCString section, RWCString key, RWCString value) {
    return win::writePrivateProfileString(section, key, value, fileName) ? 1 : 0;
}

RWCString CIniFile::readString(RWCString section, RWCString key) {
    return win::getPrivateProfileString(section, key, fileName)
        .value_or(RWCString())
        .subString(0, kLongestEntry);
}
