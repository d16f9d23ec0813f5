#pragma once
// A settings test's world: a temporary home for the store, the program's file named "rovantak"
// (the name the keys depend on) and a recorder in place of the user.

#include "platform/services/CRecordingServices.h"
#include "platform/win/WinFiles.h"
#include "platform/win/tests/TestHome.h"

#include <gtest/gtest.h>

// Makes the running program's file `path` for the object's lifetime.
class ModuleFileScope {
public:
    explicit ModuleFileScope(const RWCString& path) { winSetModuleFileName(path); }
    ~ModuleFileScope() { winSetModuleFileName(""); }
    ModuleFileScope(const ModuleFileScope&) = delete;
    ModuleFileScope& operator=(const ModuleFileScope&) = delete;
};

class SettingsTest : public testing::Test {
protected:
    testhome::TempHome home;
    ModuleFileScope module{RWCString(home.root + "/bin/rovantak")};
    CRecordingServices recorder;
    CServicesScope scope{recorder};
};
