#pragma once
// A CServices for tests: records every call and answers message boxes from a queue of answers.

#include "platform/services/CServices.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CRecordingServices : public CServices {
public:
    struct Message {
        RWCString text;
        RWCString caption;
        unsigned style;
        int answer;
        // The buttons of a choice (chooseButton); empty for a message box.
        std::vector<RWCString> buttons = {};
    };

    // Queues the answer for the next message box; without queued answers a box gets `defaultAnswer`.
    void answerNext(int answer) { answers_.push_back(answer); }
    int defaultAnswer = IDOK;

    int messageBox(const RWCString& text, const RWCString& caption, unsigned style) override;
    // Recorded among the messages (style: the icon); answers from the queue of choices, without
    // one the last button.
    int chooseButton(const RWCString& text, const RWCString& caption, const std::vector<RWCString>& buttons,
                     unsigned icon) override;
    void answerChoice(int index) { choices_.push_back(index); }
    void statusText(const RWCString& text) override { statusTexts.push_back(text); }
    void progress(double percent) override { progressValues.push_back(percent); }
    void playSound(SoundKind kind) override { sounds.push_back(kind); }
    void playSoundFile(const RWCString& path) override { soundFiles.push_back(path); }
    // Each change of the wait cursor in its order (true: on), and how many ons are not yet off.
    void busy(bool on) override {
        busyChanges.push_back(on);
        busyDepth += on ? 1 : -1;
    }

    // The desktop's services are recorded, never carried out.
    bool openDocument(const RWCString& pathOrUrl) override {
        openedDocuments.push_back(pathOrUrl);
        return openAnswer;
    }
    struct HelpRequest {
        RWCString page;
        RWCString anchor;
    };
    bool showHelp(const RWCString& page, const RWCString& anchor) override {
        helpRequests.push_back({page, anchor});
        return openAnswer;
    }
    std::vector<HelpRequest> helpRequests;
    bool composeMail(const CMailMessage& message) override {
        mails.push_back(message);
        return mailAnswer;
    }
    // Answers from the queue of folders; without a queued folder the user cancels.
    bool chooseFolder(const RWCString& title, const RWCString& initialFolder, RWCString& chosen) override;
    void answerFolder(const RWCString& folder) { folderAnswers_.emplace_back(folder); }
    void cancelFolder() { folderAnswers_.emplace_back(std::nullopt); }
    // Answers from the queue of files; without a queued file the user cancels.
    bool chooseFile(const CFileChoice& choice, RWCString& chosen) override;
    void answerFile(const RWCString& file) { fileAnswers_.emplace_back(file); }
    void cancelFile() { fileAnswers_.emplace_back(std::nullopt); }
    bool openAnswer = true;
    bool mailAnswer = true;

    struct FolderRequest {
        RWCString title;
        RWCString initialFolder;
    };

    std::vector<Message> messages;
    std::vector<RWCString> statusTexts;
    std::vector<double> progressValues;
    std::vector<SoundKind> sounds;
    std::vector<RWCString> soundFiles;
    std::vector<RWCString> openedDocuments;
    std::vector<CMailMessage> mails;
    std::vector<FolderRequest> folderRequests;
    std::vector<CFileChoice> fileRequests;
    std::vector<bool> busyChanges;
    int busyDepth = 0;

    // True when some recorded message box text contains `part`.
    bool shown(const RWCString& part) const;
    void clear();

    // A way of the program to a document or an address: its name, and what runs it, answering
    // what it hands to the desktop.
    struct OpenRoute {
        const char* what;
        std::function<RWCString()> run;
    };
    // Runs each route in turn with an opener that fails; answers the names of the routes that did
    // not hand their document to the desktop alone or did not tell the user it could not be opened.
    std::vector<std::string> routesSilentOnOpenFailure(const std::vector<OpenRoute>& routes);

private:
    std::deque<int> answers_;
    std::deque<int> choices_;
    std::deque<std::optional<RWCString>> folderAnswers_;
    std::deque<std::optional<RWCString>> fileAnswers_;
};
