// rovantak: the application, its main frame, the loop.

#include "app/CMainFrame.h"
#include "app/CProgramApp.h"

int main(int argc, char** argv) {
    CProgramApp app(argc, argv);
    CMainFrame frame;
    if (!app.quitRequested()) {
        frame.show();
    }
    return app.exec();
}
