#include "core/CShellLinkMaker.h"

#include "core/FilesAndPaths.h"
#include "platform/com/ComInit.h"
#include "platform/win/DesktopEntry.h"
#include "platform/win/WinFiles.h"

namespace {

// A part of a desktop entry's file name: letters, digits, '_' and '.'; every other character
// becomes '_', so that '-' only separates the parts.
RWCString fileNamePart(const RWCString& text) {
    RWCString out;
    for (std::size_t i = 0; i < text.length(); ++i) {
        const char c = text[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '.';
        out += plain ? c : '_';
    }
    return out;
}

RWCString withoutLinkExtension(const RWCString& linkName) {
    return linkName.length() > 4 &&
                   linkName.subString(linkName.length() - 4).compareTo(".lnk", RWCString::ignoreCase) == 0
               ? linkName.subString(0, linkName.length() - 4)
               : linkName;
}

} // namespace

void CShellLinkMaker::comInitialize() {
    CoInitialize(nullptr);
}

void CShellLinkMaker::comUninitialize() {
    CoUninitialize();
}

void CShellLinkMaker::createShortcut(RWCString target, RWCString linkName, RWCString workingFolder,
                                     RWCString description, RWCString groupFolder) {
    if (!comIsInitialized()) {
        return; // as the link object cannot be made without COM
    }
    const RWCString title = withoutLinkExtension(linkName);
    const RWCString file = getCommonProgramsFolder() + "/ostvall-" + fileNamePart(groupFolder) + "-" +
                           fileNamePart(title) + ".desktop";
    win::writeDesktopEntry(winSystemPath(file), {title, target, workingFolder, description});
}
