/*
 * Stores up to four help file paths and opens the page derived from the first. The public show
 * calls differ only in the anchor they pass to show(), which checks that the page exists before it
 * asks the services to display it.
 */
#include "core/HelpFiles.h"

#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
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

// Numbers run from 1 to 4. Others give a static empty text, so the returned reference stays valid.
const RWCString& CHelpFiles::helpFile(int n) const {
    static const RWCString none;
    return n >= 1 && n <= 4 ? files_[n - 1] : none;
}

RWCString CHelpFiles::pagePath() const {
    RWCString page = files_[0];
    const RWCString extension = extensionOfPath(page);
    // The extension's length has to include its dot: "rovantak.chm" loses four characters before
    // ".html" is added.
    page.remove(page.length() - extension.length());
    return page + ".html";
}

RWCString CHelpFiles::pageAddress(const RWCString& anchor) const {
    const RWCString address = winFileUrl(pagePath());
    return anchor.isNull() ? address : address + "#" + anchor;
}

int CHelpFiles::show(const RWCString& anchor) const {
    const RWCString page = pagePath();
    if (!fileExists(page)) {
        services().messageBox("Hjälpfilen "_cp + page + " finns inte."_cp, kBoxCaption,
                              MB_OK | MB_ICONWARNING);
        return 0;
    }
    // Address and anchor go separately here, unlike in pageAddress, which joins them with '#'.
    return services().showHelp(winFileUrl(page), anchor) ? 1 : 0;
}

int CHelpFiles::showContext(int context) {
    return show("context-" + intToString(context));
}

int CHelpFiles::showContents() {
    return show(RWCString());
}

int CHelpFiles::showSearch() {
    return show("search");
}

void showHelpTopic(CHelpFiles* helpFiles, int context) {
    if (helpFiles && context != 0) {
        helpFiles->showContext(context);
    }
}
