/*
 * Keeps the main window in force in the InstalledObject slot that both functions share.
 */
#include "forms/model/CMainWindowRequests.h"

#include "platform/services/InstalledObject.h"

CMainWindowRequests* mainWindowRequests() {
    return InstalledObject<CMainWindowRequests>::get();
}

CMainWindowRequests* setMainWindowRequests(CMainWindowRequests* window) {
    return InstalledObject<CMainWindowRequests>::install(window);
}
