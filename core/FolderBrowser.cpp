/*
 * Runs a modal folder choice through the desktop service and keeps the last accepted path.
 * browse() raises shown_, which locks the parameter setters and unlocks setSelection and
 * setStatusText, so a derived onInit() can replace the starting folder before the service is
 * called. browseForFolder wraps one such run and copies the path out before the chooser is
 * destroyed.
 */
#include "core/FolderBrowser.h"

#include "platform/services/CServices.h"
#include "platform/win/WinFiles.h"

CBrowseForFolder::CBrowseForFolder(zWindow* owner, const RWCString& root, const RWCString& title)
    : owner_(owner), root_(root), title_(title) {}

CBrowseForFolder::~CBrowseForFolder() = default;

void CBrowseForFolder::setOwner(zWindow* owner) {
    if (!shown_) {
        owner_ = owner;
    }
}

void CBrowseForFolder::setRoot(const RWCString& root) {
    if (!shown_) {
        root_ = root;
    }
}

void CBrowseForFolder::setFlags(unsigned flags) {
    if (!shown_) {
        flags_ = flags;
    }
}

void CBrowseForFolder::setTitle(const RWCString& title) {
    if (!shown_) {
        title_ = title;
    }
}

void CBrowseForFolder::setSelection(const RWCString& path) {
    if (shown_) {
        selection_ = path;
    }
}

void CBrowseForFolder::setStatusText(const RWCString& text) {
    if (shown_) {
        statusText_ = text;
    }
}

bool CBrowseForFolder::browse() {
    // Must precede onInit(): setSelection does nothing while shown_ is false, so the initial
    // folder would be lost.
    shown_ = true;
    selection_ = root_;
    statusText_ = RWCString();
    onInit();
    RWCString chosen;
    // An accepted but empty answer counts as no choice.
    bool ok = services().chooseFolder(title_, selection_, chosen) && !chosen.isNull();
    if (ok && (flags_ & BIF_RETURNONLYFSDIRS)) {
        WinFileInfo info;
        ok = winFileInfo(chosen, info) && info.isFolder;
    }
    // A cancelled run leaves path_ from an earlier one, so getPath() describes this run only when
    // browse() gave true.
    if (ok) {
        path_ = chosen;
    }
    shown_ = false;
    return ok;
}

CSBDestination::CSBDestination(zWindow* owner, const RWCString& title) : CBrowseForFolder(owner, "", title) {}

CSBDestination::~CSBDestination() = default;

void CSBDestination::onInit() {
    setSelection(initialFolder_);
    setStatusText(initialFolder_);
}

void CSBDestination::onSelChanged(const RWCString& item) {
    setStatusText(item);
}

CBrowseResult browseForFolder(zWindow* owner, const RWCString& title, const RWCString& initialFolder) {
    CSBDestination chooser(owner, title);
    chooser.setFlags(BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT);
    chooser.setInitialFolder(initialFolder);
    CBrowseResult result;
    if (chooser.browse()) {
        result.path = chooser.getPath();
        result.chosen = 1;
    }
    return result;
}
