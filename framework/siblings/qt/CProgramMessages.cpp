/*
 * Routes the listener's records through receiveCopyData to the target, which the handler holds by
 * reference and which must outlive it.
 */
#include "framework/siblings/qt/CProgramMessages.h"

CProgramMessages::CProgramMessages(CCopyDataTarget& target, QWidget* window) {
    listener_.setWindow(window);
    listener_.setCopyDataHandler(
        [&target](std::uint32_t id, std::string_view record) { return receiveCopyData(target, id, record); });
}

bool CProgramMessages::listen(const RWCString& className) {
    return listener_.listen(className);
}
