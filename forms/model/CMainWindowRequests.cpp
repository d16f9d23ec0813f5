#include "forms/model/CMainWindowRequests.h"

namespace {

CMainWindowRequests* current = nullptr;

} // namespace

CMainWindowRequests* mainWindowRequests() {
    return current;
}

CMainWindowRequests* setMainWindowRequests(CMainWindowRequests* window) {
    CMainWindowRequests* previous = current;
    current = window;
    return previous;
}
