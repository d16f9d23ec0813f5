/*
 * Sets up a document frame in one pass of its constructor and then answers what the framework asks
 * of it. The window parts come first, then the identity fields, the printing object and startUp,
 * and last the menu state and the welcome text. The overrides supply texts, menu ids and the
 * document engine.
 */
#include "app/CMainFrame.h"

#include "app/MainFrameResources.h"
#include "core/ProgramYear.h"
#include "framework/CFrameSaveRetrieveEngine.h"
#include "framework/CProgramPrinting.h"
#include "framework/FrameStatusAnimation.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/kit/qt/zStatusLine.h"
#include "platform/kit/qt/zToolbar.h"
#include "platform/rw/cp1252Literal.h"

#include <QGuiApplication>
#include <QScreen>

#include <map>

namespace {

// The framework's functions and the menu items of this program that stand for them.
const std::map<int, int> kMenuIds = {
    {0, 800},  {1, 791},  {2, 792},  {3, 793},  {4, 794},  {5, 321},  {6, 802},  {7, 803},  {8, 804},
    {9, 806},  {10, 808}, {11, 814}, {12, 812}, {13, 843}, {14, 843}, {16, 364}, {17, 809}, {18, 799},
    {19, 798}, {20, 100}, {21, 860}, {26, 795}, {27, 805}, {28, 807}, {29, 810}, {30, 832},
};

} // namespace

CMainFrame::CMainFrame(const zResources& resources)
    : TQMain(toRWCString(resources.string(kMainCaptionString)), 2000, resources) {
    setObjectName(QStringLiteral("rovantak"));
    setMenu(new zMenu(kMainMenu, resources));
    // The handlers are bound on the menu set just above, so setMenu has to come first. Only onExit
    // is a member of this class itself; the other handlers named here are inherited.
    menu()->bindHandlers(
        this, {KIT_HANDLER(CMainFrame, onExit), KIT_HANDLER(CMainFrame, cutCommand),
               KIT_HANDLER(CMainFrame, copyCommand), KIT_HANDLER(CMainFrame, pasteCommand),
               KIT_HANDLER(CMainFrame, deleteCommand), KIT_HANDLER(CMainFrame, copyPage),
               KIT_HANDLER(CMainFrame, nextPageCommand), KIT_HANDLER(CMainFrame, previousPageCommand),
               KIT_HANDLER(CMainFrame, openDownloadPage), KIT_HANDLER(CMainFrame, showHelpContents),
               KIT_HANDLER(CMainFrame, showHelpSearch), KIT_HANDLER(CMainFrame, showWebGuide),
               KIT_HANDLER(CMainFrame, sendSupportQuestion), KIT_HANDLER(CMainFrame, openSupportPage),
               KIT_HANDLER(CMainFrame, openMyPages), KIT_HANDLER(CMainFrame, openReadme)});
    loadAccelerators(kMainAccelerators);
    zToolbar* bar = createToolbar(QString::fromUtf8(kMainToolbar));
    setBars(bar, createStatusLine());
    setWindowIcon(resources.icon(kProgramIcon));
    // Three quarters of the screen until the window remembers its place.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The available size leaves out areas such as a taskbar: 1920 by 1040 gives a window of
        // 1440 by 780. Without a screen the window keeps the size it had.
        resize(screen->availableSize() * 3 / 4);
    }

    // These fields are filled before startUp runs, and welcomeText at the end takes displayName
    // and year from them.
    displayName = "Dizoro";
    year = kProgramYear;
    documentExtension = ".mdb";
    documentTypeName = "Klienthanteringsfil";
    versionNumber = kProgramVersion;
    oldestConvertibleVersion = 991;
    setPrinting(std::make_unique<CProgramPrinting>());
    startUp();
    updateMenuState();
    stopStatusTimer();
    setStatusText(welcomeText(displayName, year));
}

std::int32_t CMainFrame::onExit(RequestRecord&) {
    close();
    return 0;
}

RWCString CMainFrame::getText(int n) {
    // Numbers 4 and 9 have no case and get the framework's text, as does every number outside 0 to
    // 10. The texts with Swedish letters carry the _cp suffix; a new one with such letters needs
    // it too.
    switch (n) {
    case 0:
        return "Klienter";
    case 1:
        return "*.mdb";
    case 2:
        return "Filen är ingen klientfil."_cp;
    case 3:
        return "Problem uppstod vid lagring av din klientfil.";
    case 5:
        return "Klientfilen har ändrats. Vill du spara ändringarna?"_cp;
    case 6:
        return "Klientfilen är redan öppnad och inläst."_cp;
    case 7:
        return kProgramVersionText;
    case 8:
        return toRWCString(resources().string(13004));
    case 10:
        return toRWCString(resources().string(kMainCaptionString));
    default:
        return TQMain::getText(n);
    }
}

std::unique_ptr<CFrameDocumentEngine> CMainFrame::createSaveRetrieveEngine() {
    return makeFrameDocumentEngine(*this);
}

int CMainFrame::getMenuId(int n) {
    const auto it = kMenuIds.find(n);
    // A function without an entry, 15 for instance, gives 0. Functions 13 and 14 share item 843,
    // so an id does not always lead back to one function.
    return it == kMenuIds.end() ? 0 : it->second;
}
