#pragma once
// How the system's code reaches the user: message boxes, yes/no questions, status text, progress
// and sounds. The program installs an implementation over the GUI; tests install CRecordingServices.
// The data layers never show anything themselves; they call these.

#include "platform/rw/RWCString.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/InstallScope.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// Win32 message-box style bits and answers keep their numeric values, which callers pass through.
enum : unsigned {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

enum class SoundKind { Default, Error, Warning, Question, Information };

// What a file chooser asks: to open an existing file or to name one to save, with its title, the
// file or folder it starts at, and its file types.
struct CFileChoice {
    struct Filter {
        RWCString description; // "Klienter (*.mdb)"
        RWCString pattern;     // "*.mdb"; several patterns separated by ';'
    };
    RWCString title;
    RWCString initialPath; // a folder, or a file in a folder
    std::vector<Filter> filters;
    // Saving: the file need not exist, and the caller asks itself before it replaces one.
    bool save = false;
};

// A message for the user's mail program, which shows it for the user to complete and send.
struct CMailMessage {
    RWCString subject;
    RWCString recipient; // an address; empty lets the user choose
    RWCString noteText;
    std::vector<RWCString> attachments; // file paths
};

class CServices {
public:
    virtual ~CServices() = default;
    // Shows a message box; `style` is a combination of the MB_ values. Returns the button pressed.
    virtual int messageBox(const RWCString& text, const RWCString& caption, unsigned style) = 0;
    // Shows a box with buttons of the given texts, the first the default one; returns the index of
    // the button pressed. The last button is the one that gives up: a box closed without a button
    // answers it, and so does this default, which shows nothing.
    virtual int chooseButton(const RWCString& text, const RWCString& caption,
                             const std::vector<RWCString>& buttons, unsigned icon);
    // Asks a yes/no question; true for yes.
    bool askYesNo(const RWCString& text, const RWCString& caption) {
        return messageBox(text, caption, MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    virtual void statusText(const RWCString& text) = 0;
    // Percent 0..100; a negative value hides the progress field.
    virtual void progress(double percent) = 0;
    virtual void playSound(SoundKind kind) = 0;
    // Plays a sound file without waiting for it; a missing or unreadable file plays nothing and
    // shows nothing. Without an implementation that reaches the desktop, nothing is played.
    virtual void playSoundFile(const RWCString& path);

    // The desktop's services. Each answers false, having done nothing, unless the program installs
    // an implementation that reaches the desktop.
    // Opens a document file or an address (an anchor may follow '#') with the desktop's handler.
    virtual bool openDocument(const RWCString& pathOrUrl);
    // Shows the help page `page` (a file address) at `anchor` (none: its top); true when it is
    // shown. This default hands it to the desktop's browser through openDocument.
    virtual bool showHelp(const RWCString& page, const RWCString& anchor);
    // Opens the user's mail program with the message; true when it was handed over.
    virtual bool composeMail(const CMailMessage& message);
    // Lets the user choose a file-system folder, starting at `initialFolder`; true and the folder
    // in `chosen` when the user chose one, false when the user cancelled.
    virtual bool chooseFolder(const RWCString& title, const RWCString& initialFolder, RWCString& chosen);
    // Lets the user choose a file; true and its path in `chosen` when the user chose one.
    virtual bool chooseFile(const CFileChoice& choice, RWCString& chosen);
    // The wait cursor on (true) and off again (false) around work the user waits for; each on is
    // followed by its off. Nothing shows it unless the program installs an implementation that does.
    virtual void busy(bool on);

    // Long work on this thread: it reads the cancel flag and reports its step (text and percentage
    // done). The program runs it under its progress dialog, titled `title`, with `cancelNote` (what
    // Avbryt leaves behind) above Avbryt; this default runs it to its end with its steps in the
    // status line.
    using LongWorkProgress = std::function<void(const RWCString& text, float percent)>;
    using LongWork = std::function<void(const std::atomic<bool>& cancel, const LongWorkProgress& progress)>;
    virtual void runLongWork(const RWCString& title, const RWCString& cancelNote, const LongWork& work);
};

// What the user is told when the desktop could not open the document or address.
RWCString openFailureText(const RWCString& pathOrUrl);
// Opens the document or address through the services in force (openDocument); when nothing could
// be started for it (no program on the machine opens it), tells the user so, openFailureText under
// `caption`. True when it was handed to the desktop.
bool openDocumentOrTell(const RWCString& pathOrUrl, const RWCString& caption = kBoxCaption);
// What the user is told when the mail program could not take the message.
inline constexpr char kMailFailureText[] = "Kan inte skicka epost.";
// What the user is told when the program could not be started.
RWCString startFailureText(const RWCString& program);

// The services in force. Before any is installed, a silent one that answers every box with its
// first button (OK or Yes) is in force, so code run outside the program never blocks.
CServices& services();
// Installs `s` (not owned) and returns the one it replaces; nullptr restores the silent default.
CServices* setServices(CServices* s);

// The wait cursor of the services in force for the lifetime of a scope, however its work ends.
class CServicesBusy {
public:
    CServicesBusy() : services_(services()) { services_.busy(true); }
    ~CServicesBusy() { services_.busy(false); }
    CServicesBusy(const CServicesBusy&) = delete;
    CServicesBusy& operator=(const CServicesBusy&) = delete;

private:
    CServices& services_;
};

// Installs a service for the lifetime of a scope and restores the previous one after it.
class CServicesScope : public InstallScope<CServices, &setServices> {
public:
    using InstallScope::InstallScope;
};
