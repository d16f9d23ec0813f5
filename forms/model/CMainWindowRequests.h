#pragma once
// What the form scripting interface asks of the main window: its request handler (requests it does
// not handle itself reach the active form window's page pane), its posted window messages and the
// open document's client record. The main window implements it and installs itself; tests install
// their own. Without one, every request answers 0, messages are dropped and the client is empty.

#include "platform/kit/zEvH.h"
#include "platform/services/InstallScope.h"

#include <cstdint>

class CPrivatePart;

// Requests and messages the form scripting interface sends.
enum : std::uint16_t {
    // data: field id, extra: state. The page pane showing the field's page enables or disables it.
    REQUEST_ENABLE_FIELD = 11003,
    // data: field id. The page pane showing the field's page answers the field's enabled value.
    REQUEST_IS_FIELD_ENABLED = 11012,
};
enum : std::uint32_t {
    // first: copy number, second: field id. The main window opens that form instance at that page
    // and field once the running operation has returned to the message loop.
    MESSAGE_SHOW_FIELD = 11005,
};

class CMainWindowRequests {
public:
    CMainWindowRequests() = default;
    CMainWindowRequests(const CMainWindowRequests&) = delete;
    CMainWindowRequests& operator=(const CMainWindowRequests&) = delete;
    virtual ~CMainWindowRequests() = default;

    // The main window's request handler; 0 when nobody handled the request.
    virtual std::int32_t handleCommand(RequestRecord& request) = 0;
    // Queues a window message for the main window and returns at once.
    virtual void postMessage(std::uint32_t message, std::int32_t first, std::int32_t second) = 0;
    // The open document's client record; null when there is none.
    virtual const CPrivatePart* privatePart() const = 0;
};

// The main window in force, or null.
CMainWindowRequests* mainWindowRequests();
// Installs `window` (not owned; null for none) and returns the one it replaces.
CMainWindowRequests* setMainWindowRequests(CMainWindowRequests* window);

class CMainWindowRequestsScope : public InstallScope<CMainWindowRequests, &setMainWindowRequests> {
public:
    using InstallScope::InstallScope;
};
