#pragma once
// The save/retrieve engine's hand-over to the other programs of the family: the open document's
// client to a sibling (sendClientToProgram, message 434) and a program to start or bring forward
// with a document (startOrActivateProgram, message 432), or a document or address for the desktop
// to open. Programs are found by the class name that each stores in its own settings under
// programInformation\klassNamn; on this platform that is the name of its socket (zInterProcess).

#include "core/CProgramSettings.h"

#include "platform/kit/zInterProcess.h"

#include <functional>

class CSiblingPrograms {
public:
    // How long a started program is waited for.
    static constexpr int kStartWaitMilliseconds = 5000;

    // What the engine lends: the client of its open document and its own opening of documents.
    struct Owner {
        // The person number of the open document's client part.
        std::function<RWCString()> clientPersonNo;
        // The question about unsaved changes; true lets the caller go on.
        std::function<bool()> querySaveChanges;
        // Opens the document in this program (a temporary header, the client part and the forms,
        // not as backup).
        std::function<void(const RWCString& path)> openDocumentHere;
        // The caption of the engine's messages.
        RWCString caption = "Dizoro";
    };

    CSiblingPrograms(CProgramSettings& settings, zInterProcess& programs, Owner owner);

    // 1 when the sibling of the program key took the load-client message, else 0. Starts the
    // sibling when it does not run, and sends nothing while it shows a dialog of its own.
    int sendClientToProgram(const RWCString& programKey);
    // programPath: a program file, or empty to let the desktop open the document or address. A
    // program that could not be started, or a document the desktop could not open, is said.
    void startOrActivateProgram(const RWCString& programPath, const RWCString& documentPath);

    // The class name that the sibling of the program key stored, empty when none.
    RWCString siblingClassName(const RWCString& programKey);

private:
    bool isThisProgram(const RWCString& programKey) const;
    // Starts the program unless one of the class name runs, and waits for it; false when it does
    // not run and could not be started.
    bool startUnlessRunning(const RWCString& className, const RWCString& programFile);
    void openWithDesktop(const RWCString& target);

    CProgramSettings& settings_;
    zInterProcess& programs_;
    Owner owner_;
};

// The class name under which a program listens: its file title and its year, in letters the name
// allows (rovantak2013). The framework stores it as programInformation\klassNamn at start-up.
RWCString programClassName(const RWCString& moduleTitle, const RWCString& year);

// Whether the desktop's handler may be given the target: a web address (http, https, or one that
// begins with "www."), a mail address (mailto), or an existing document or folder; never a program
// (a file that begins as a program or script does, or a desktop entry). When it may not, `refusal`
// says why, in the system's words. `opened` is the address or path to hand over.
bool isOpenableByDesktop(const RWCString& target, RWCString& opened, RWCString& refusal);
