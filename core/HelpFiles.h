#pragma once
// CHelpFiles knows the program's help files and shows their topics. A help file is an HTML page in
// the program folder beside the name it is given (rovantak.chm is the page rovantak.html); a topic
// is the page's anchor "context-" + the context number, the contents its top and the search its
// anchor "search". Pages open in the desktop's browser through the services.

#include "platform/rw/RWCString.h"

class CHelpFiles {
public:
    // Help files 1 and 2 in the program folder; help file 1 holds the topics, contents and search.
    CHelpFiles(const RWCString& helpFile1, const RWCString& helpFile2);
    void setHelpFile3(const RWCString& name);
    void setHelpFile4(const RWCString& name);

    // Each gives 1 when the page was handed to the browser, else 0.
    int showContext(int context);
    int showContents();
    int showSearch();

    const RWCString& helpFile(int n) const;
    // The address of help file 1's page, at the anchor when one is given.
    RWCString pageAddress(const RWCString& anchor) const;

private:
    RWCString files_[4];
};

// Shows topic `context` of `helpFiles`; nothing without help files or without a context (0).
void showHelpTopic(CHelpFiles* helpFiles, int context);
