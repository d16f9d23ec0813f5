/*
 * Sends everything the program says to or asks of the user to whichever services object is
 * installed, or to a silent one when none is. The lookup happens anew in services(), so a swap by
 * setServices takes effect at the next call. The base-class defaults behave as if the user gave up
 * or the desktop had no handler. The recorder instead logs each request and answers from queues
 * filled beforehand. Installed objects are not owned and must outlive their installation.
 */
#include "platform/services/CServices.h"
#include "platform/services/CRecordingServices.h"
#include "platform/services/InstalledObject.h"

#include "platform/rw/cp1252Literal.h"

void CServices::playSoundFile(const RWCString&) {}

int CServices::chooseButton(const RWCString&, const RWCString&, const std::vector<RWCString>& buttons,
                            unsigned) {
    // Three buttons give 2, the index of the last one; an empty list gives -1, which is no index.
    return static_cast<int>(buttons.size()) - 1;
}

bool CServices::openDocument(const RWCString&) {
    return false;
}

bool CServices::showHelp(const RWCString& page, const RWCString& anchor) {
    // The '#' is added just for a non-null anchor. The call is virtual, so an implementation that
    // overrides openDocument serves help as well.
    return openDocument(anchor.isNull() ? page : page + "#" + anchor);
}

bool CServices::composeMail(const CMailMessage&) {
    return false;
}

// routesSilentOnOpenFailure searches the recorded boxes for this exact text, so a route that words
// its failure differently counts as silent.
RWCString openFailureText(const RWCString& pathOrUrl) {
    return "Det gick inte att öppna "_cp + pathOrUrl +
           ".\nDet finns inget program på datorn som kan visa den."_cp;
}

bool openDocumentOrTell(const RWCString& pathOrUrl, const RWCString& caption) {
    if (services().openDocument(pathOrUrl)) {
        return true;
    }
    services().messageBox(openFailureText(pathOrUrl), caption, MB_OK | MB_ICONWARNING);
    return false;
}

RWCString startFailureText(const RWCString& program) {
    return "Det gick inte att starta programmet "_cp + program + "."_cp;
}

bool CServices::chooseFolder(const RWCString&, const RWCString&, RWCString&) {
    return false;
}

bool CServices::chooseFile(const CFileChoice&, RWCString&) {
    return false;
}

void CServices::busy(bool) {}

void CServices::runLongWork(const RWCString&, const RWCString&, const LongWork& work) {
    // The flag lives in this call and is never set. The work must not keep a reference to it, nor
    // the callback, after returning.
    const std::atomic<bool> never{false};
    work(never, [this](const RWCString& text, float percent) {
        statusText(text);
        progress(percent);
    });
    statusText(RWCString());
    progress(-1);
}

namespace {

// Overrides just the pure virtual methods; the rest keep the base defaults, so choosers cancel and
// opening a document fails.
class CSilentServices : public CServices {
public:
    int messageBox(const RWCString&, const RWCString&, unsigned style) override {
        // The low four bits select the button set, with icon and default-button bits above them:
        // MB_YESNO | MB_ICONQUESTION is 0x24, which masks to 4 and answers IDYES.
        switch (style & 0xF) {
        case MB_YESNO:
        case MB_YESNOCANCEL:
            return IDYES;
        default:
            return IDOK;
        }
    }
    void statusText(const RWCString&) override {}
    void progress(double) override {}
    void playSound(SoundKind) override {}
};

CSilentServices silent;

} // namespace

CServices& services() {
    CServices* installed = InstalledObject<CServices>::get();
    return installed ? *installed : silent;
}

// Nested installations must be undone in reverse order, since each caller puts back the pointer it
// got here.
CServices* setServices(CServices* s) {
    return InstalledObject<CServices>::install(s);
}

int CRecordingServices::messageBox(const RWCString& text, const RWCString& caption, unsigned style) {
    int answer = defaultAnswer;
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    // The empty button list is what sets a plain box apart from a chooseButton record in the same
    // vector.
    messages.push_back({text, caption, style, answer, {}});
    return answer;
}

int CRecordingServices::chooseButton(const RWCString& text, const RWCString& caption,
                                     const std::vector<RWCString>& buttons, unsigned icon) {
    // Choices have their own queue, apart from the messageBox answers; when it is empty the last
    // button is the answer, as in the base class.
    int answer = static_cast<int>(buttons.size()) - 1;
    if (!choices_.empty()) {
        answer = choices_.front();
        choices_.pop_front();
    }
    messages.push_back({text, caption, icon, answer, buttons});
    return answer;
}

bool CRecordingServices::shown(const RWCString& part) const {
    for (const auto& m : messages) {
        if (m.text.contains(part)) {
            return true;
        }
    }
    return false;
}

// Runs each route with the opener failing and lists those that did not open exactly the document
// they return or did not show its failure text. Earlier records and queued answers are lost to
// clear().
std::vector<std::string> CRecordingServices::routesSilentOnOpenFailure(const std::vector<OpenRoute>& routes) {
    const bool opens = openAnswer;
    // clear() leaves openAnswer alone, so setting it once holds for the whole loop.
    openAnswer = false;
    std::vector<std::string> silent;
    for (const OpenRoute& route : routes) {
        clear();
        const RWCString handed = route.run();
        if (openedDocuments != std::vector<RWCString>{handed} || !shown(openFailureText(handed))) {
            silent.emplace_back(route.what);
        }
    }
    openAnswer = opens;
    return silent;
}

// The request is logged even when it is then cancelled. Without a queued answer the result is
// false and `chosen` keeps its earlier value.
bool CRecordingServices::chooseFolder(const RWCString& title, const RWCString& initialFolder,
                                      RWCString& chosen) {
    folderRequests.push_back({title, initialFolder});
    std::optional<RWCString> answer;
    if (!folderAnswers_.empty()) {
        answer = folderAnswers_.front();
        folderAnswers_.pop_front();
    }
    if (answer) {
        chosen = *answer;
    }
    return answer.has_value();
}

bool CRecordingServices::chooseFile(const CFileChoice& choice, RWCString& chosen) {
    fileRequests.push_back(choice);
    std::optional<RWCString> answer;
    if (!fileAnswers_.empty()) {
        answer = fileAnswers_.front();
        fileAnswers_.pop_front();
    }
    if (answer) {
        chosen = *answer;
    }
    return answer.has_value();
}

// Drops queued answers along with the records, so answers must be queued after this call;
// defaultAnswer and openAnswer stay as they are.
void CRecordingServices::clear() {
    messages.clear();
    statusTexts.clear();
    progressValues.clear();
    sounds.clear();
    soundFiles.clear();
    answers_.clear();
    choices_.clear();
    openedDocuments.clear();
    helpRequests.clear();
    mails.clear();
    folderRequests.clear();
    folderAnswers_.clear();
    fileRequests.clear();
    fileAnswers_.clear();
    busyChanges.clear();
}
