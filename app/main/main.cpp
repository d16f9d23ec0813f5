// rovantak: the application and its main window; the main window's constructor is the start-up,
// and when it ended the program the loop ends at once.

#include "app/CProgramApp.h"
#include "app/WMain.h"
#include "platform/rw/HelperThread.h"

namespace {
// The font configuration, which the first window's first text waits for, is read from before the
// libraries are initialized (a function of the start-up array runs first of all); the heaps grow
// in large steps from before the first of the start-up's threads.
void beginReads(int, char**, char** environment) {
    rwGrowHeapsInLargeSteps();
    zApp::beginFontConfigurationRead(environment);
}
[[gnu::section(".preinit_array"), gnu::used]] void (*const startUpArray)(int, char**, char**) = &beginReads;
} // namespace

int main(int argc, char** argv) {
    CProgramApp app(argc, argv);
    auto window = std::make_unique<WMain>();
    if (!app.quitRequested()) {
        window->show();
    }
    const int code = app.exec();
    window.reset();
    return code;
}
