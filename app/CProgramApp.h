#pragma once
// The program's application object: the kit's (zApp, with its order of process-wide state) on
// the program folder's resource tables, and then the process-wide state of the layers above the
// kit: the form model's environment.

#include "forms/model/FormModelEnvironment.h"
#include "platform/kit/qt/zApp.h"

class CProgramApp : public zApp {
public:
    CProgramApp(int& argc, char** argv);

private:
    CFormModelEnvironmentScope environment_;
};
