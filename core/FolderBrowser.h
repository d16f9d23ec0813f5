#pragma once
// The folder chooser: CBrowseForFolder holds the chooser's parameters and calls its notification
// slots, CSBDestination opens it at an initial folder, and browseForFolder runs the pair once. The
// chooser itself is the desktop's, reached through the services.

#include "platform/rw/RWCString.h"

class zWindow; // the GUI kit's window, the chooser's owner

enum : unsigned { BIF_RETURNONLYFSDIRS = 0x1, BIF_STATUSTEXT = 0x4 };

class CBrowseForFolder {
public:
    // `root` limits the choice to that folder's tree; empty for the whole file system.
    CBrowseForFolder(zWindow* owner, const RWCString& root, const RWCString& title);
    virtual ~CBrowseForFolder() = 0;

    // Ignored while the chooser is shown.
    void setOwner(zWindow* owner);
    void setRoot(const RWCString& root);
    void setFlags(unsigned flags);
    void setTitle(const RWCString& title);

    // Shows the chooser modally; true when a folder was chosen (with BIF_RETURNONLYFSDIRS only an
    // existing folder counts).
    bool browse();
    RWCString getPath() const { return path_; }

    // While the chooser is shown: the folder selected in it, and its status text.
    void setSelection(const RWCString& path);
    void setStatusText(const RWCString& text);

protected:
    // Called as the chooser opens.
    virtual void onInit() {}
    // Called when the selection moves to the item; the desktop's chooser reports no intermediate
    // selections, so only a chooser that does calls it.
    virtual void onSelChanged(const RWCString& item) { (void)item; }
    bool isShown() const { return shown_; }
    const RWCString& statusText() const { return statusText_; }

private:
    zWindow* owner_;
    RWCString root_;
    RWCString title_;
    unsigned flags_ = 0;
    RWCString path_;
    bool shown_ = false;
    RWCString selection_;
    RWCString statusText_;
};

// Opens the chooser at an initial folder, which it also shows as the status text.
class CSBDestination : public CBrowseForFolder {
public:
    CSBDestination(zWindow* owner, const RWCString& title);
    ~CSBDestination() override;
    void setInitialFolder(const RWCString& path) { initialFolder_ = path; }

protected:
    void onInit() override;
    void onSelChanged(const RWCString& item) override;

private:
    RWCString initialFolder_;
};

// The outcome of browseForFolder: the chosen folder and 1, or an empty path and 0.
struct CBrowseResult {
    RWCString path;
    int chosen = 0;
};

// Lets the user choose a file-system folder, starting at `initialFolder`.
CBrowseResult browseForFolder(zWindow* owner, const RWCString& title, const RWCString& initialFolder);
