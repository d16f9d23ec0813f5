#pragma once
// The program's application object: the kit's (zApp, with its order of process-wide state) on
// the program folder's resource tables, and then the process-wide state of the layers above the
// kit: the form model's environment. What the start-up reads first (the settings, the fonts, the
// picture formats, the file database's schema) is read meanwhile on threads of their own; they
// have ended when the object goes.

#include "forms/model/FormModelEnvironment.h"
#include "platform/com/ComString.h"
#include "platform/kit/qt/zApp.h"

#include <thread>

class CProgramApp : public zApp {
public:
    CProgramApp(int& argc, char** argv);

    // Waits for the reads started meanwhile. They read the process's environment, so a caller
    // that changes it (a test) waits first; the program itself never changes it.
    void waitForStartupReads();

    // The file database's first connections, opened meanwhile for the connection text the
    // settings held when the object was made (none when they name no file database): whether
    // they are opened for `connectionText`, and the wait until they are open.
    bool warmsSessionsFor(const _bstr_t& connectionText) const;
    void waitForWarmedSessions();

private:
    CFormModelEnvironmentScope environment_;
    _bstr_t warmedText_;
    std::jthread sessionWarmUp_;
};
