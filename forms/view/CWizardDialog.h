#pragma once
// The base of the system's guides: a kit wizard with the Swedish button texts that records when
// the user's Finish was accepted.

#include "platform/kit/qt/zWizardDialog.h"

#include <cstdint>

class CWizardDialog : public zWizardDialog {
    Q_OBJECT
public:
    CWizardDialog(QWidget* parent, int firstPageResource, unsigned style, const RWCString& caption);

    // True once the user's Finish was accepted; the owner reads it after the modal run.
    bool isFinished() const { return finished_ != 0; }

protected:
    int onFinish() override;

private:
    std::int8_t finished_ = 0;
};
