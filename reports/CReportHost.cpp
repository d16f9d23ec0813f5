#include "reports/CReportHost.h"

namespace {

CReportHost* installedHost = nullptr;

} // namespace

CReportHost* reportHost() {
    return installedHost;
}

CReportHost* setReportHost(CReportHost* host) {
    CReportHost* previous = installedHost;
    installedHost = host;
    return previous;
}
