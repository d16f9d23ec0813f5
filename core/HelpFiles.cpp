#include "core/HelpFiles.h"

#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "platform/services/CServices.h"
#include "platform/win/WinShell.h"

namespace {

RWCString inProgramFolder(const RWCString& name) {
    return getProgramFolder() + "/" + name;
}

} // namespace

CHelpFiles::CHelpFiles(const RWCString& helpFile1, const RWCString& helpFile2) {
    files_[0] = inProgramFolder(helpFile1);
    files_[1] = inProgramFolder(helpFile2);
}

void CHelpFiles::setHelpFile3(const RWCString& name) {
    files_[2] = inProgramFolder(name);
}

void CHelpFiles::setHelpFile4(const RWCString& name) {
    files_[3] = inProgramFolder(name);
}

const RWCString& CHelpFiles::helpFile(int n) const {
    static const RWCString none;
    return n >= 1 && n <= 4 ? files_[n - 1] : none;
}

RWCString CHelpFiles::pageAddress(const RWCString& anchor) const {
    RWCString page = files_[0];
    const RWCString extension = extensionOfPath(page);
    page.remove(page.length() - extension.length());
    const RWCString address = winFileUrl(page + ".html");
    return anchor.isNull() ? address : address + "#" + anchor;
}

int CHelpFiles::showContext(int context) {
    return services().openDocument(pageAddress("context-" + intToString(context))) ? 1 : 0;
}

int CHelpFiles::showContents() {
    return services().openDocument(pageAddress("")) ? 1 : 0;
}

int CHelpFiles::showSearch() {
    return services().openDocument(pageAddress("search")) ? 1 : 0;
}

void showHelpTopic(CHelpFiles* helpFiles, int context) {
    if (helpFiles && context != 0) {
        helpFiles->showContext(context);
    }
}
