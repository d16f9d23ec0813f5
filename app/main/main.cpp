// rovantak: the application and its main window; the main window's constructor is the start-up,
// and when it ended the program the loop ends at once.

#include "app/CProgramApp.h"
#include "app/WMain.h"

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
