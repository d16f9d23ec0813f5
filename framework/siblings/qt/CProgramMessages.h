#pragma once
// A program's end of the messages between the programs of the family, for its main window: it
// listens under the program's class name, checks every copy-data record and hands what fits to the
// window (CCopyDataTarget), and is the save/retrieve engine's way to the other programs
// (CSiblingPrograms). The main window owns it for the whole run:
//     messages = std::make_unique<CProgramMessages>(*this, this);
//     const RWCString name = programClassName(getModuleFileTitle(), year);
//     if (messages->listen(name)) { /* store name as programInformation\klassNamn */ }
//     messages->listener().setRegisteredHandler(...); // "DevuRazudad"

#include "framework/siblings/CCopyDataReceiver.h"

#include "platform/kit/qt/zCopyDataListener.h"
#include "platform/kit/qt/zLocalInterProcess.h"

class QWidget;

class CProgramMessages {
public:
    // `window` comes forward when another program asks for it (null: nothing comes forward).
    CProgramMessages(CCopyDataTarget& target, QWidget* window);
    CProgramMessages(const CProgramMessages&) = delete;
    CProgramMessages& operator=(const CProgramMessages&) = delete;

    // False, with errorText, when the program cannot listen under the name (see zCopyDataListener).
    bool listen(const RWCString& className);
    RWCString errorText() const { return listener_.errorText(); }

    zCopyDataListener& listener() { return listener_; }
    zInterProcess& programs() { return programs_; }

private:
    zCopyDataListener listener_;
    zLocalInterProcess programs_;
};
