#pragma once
// A CServices for tests: records every call and answers message boxes from a queue of answers.

#include "platform/services/CServices.h"

#include <deque>
#include <vector>

class CRecordingServices : public CServices {
public:
    struct Message {
        RWCString text;
        RWCString caption;
        unsigned style;
        int answer;
    };

    // Queues the answer for the next message box; without queued answers a box gets `defaultAnswer`.
    void answerNext(int answer) { answers_.push_back(answer); }
    int defaultAnswer = IDOK;

    int messageBox(const RWCString& text, const RWCString& caption, unsigned style) override;
    void statusText(const RWCString& text) override { statusTexts.push_back(text); }
    void progress(double percent) override { progressValues.push_back(percent); }
    void playSound(SoundKind kind) override { sounds.push_back(kind); }

    std::vector<Message> messages;
    std::vector<RWCString> statusTexts;
    std::vector<double> progressValues;
    std::vector<SoundKind> sounds;

    // True when some recorded message box text contains `part`.
    bool shown(const RWCString& part) const;
    void clear();

private:
    std::deque<int> answers_;
};
