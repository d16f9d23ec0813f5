#include "app/CMainFrame.h"

#include "app/MainFrameResources.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zMenu.h"

#include <QGuiApplication>
#include <QScreen>

CMainFrame::CMainFrame(const zResources& resources)
    : zMDIAppFrame(toRWCString(resources.string(kMainCaptionString)), 2000, resources) {
    setObjectName(QStringLiteral("rovantak"));
    setMenu(new zMenu(kMainMenu, resources));
    menu()->bindHandlers(this, {KIT_HANDLER(CMainFrame, onExit)});
    loadAccelerators(kMainAccelerators);
    createToolbar(QString::fromUtf8(kMainToolbar));
    createStatusLine();
    setWindowIcon(resources.icon(kProgramIcon));
    // Three quarters of the screen until the window remembers its place.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        resize(screen->availableSize() * 3 / 4);
    }
}

std::int32_t CMainFrame::onExit(RequestRecord&) {
    close();
    return 0;
}
