#pragma once
// CHelpFiles knows the program's help files and shows their topics. A help file is an HTML page in
// the program folder beside the name it is given (rovantak.chm is the page rovantak.html); a topic
// is the page's anchor "context-" + the context number, the contents its top and the search its
// anchor "search". Pages are shown through the services (the program's help window, else the
// desktop's browser); a missing page is said in a message box.

#include "platform/rw/RWCString.h"

class CHelpFiles {
public:
    // Help files 1 and 2 in the program folder; help file 1 holds the topics, contents and search.
    CHelpFiles(const RWCString& helpFile1, const RWCString& helpFile2);
    void setHelpFile3(const RWCString& name);
    void setHelpFile4(const RWCString& name);

    // Each gives 1 when the page was shown, else 0; a missing page gives a message and 0.
    int showContext(int context);
    int showContents();
    int showSearch();

    const RWCString& helpFile(int n) const;
    // The path of help file 1's page: its name with the extension ".html".
    RWCString pagePath() const;
    // The address of help file 1's page, at the anchor when one is given.
    RWCString pageAddress(const RWCString& anchor) const;

private:
    int show(const RWCString& anchor) const;

    RWCString files_[4];
};

// Shows topic `context` of `helpFiles`; nothing without help files or without a context (0).
void showHelpTopic(CHelpFiles* helpFiles, int context);
