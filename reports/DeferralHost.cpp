/*
 * Reaches the one installed host through InstalledObject and lets a scoped object switch its wait
 * cursor on and off, doing nothing without a host.
 */
#include "reports/DeferralHost.h"

#include "platform/services/InstalledObject.h"

CDeferralHost* deferralHost() {
    return InstalledObject<CDeferralHost>::get();
}

CDeferralHost* setDeferralHost(CDeferralHost* host) {
    return InstalledObject<CDeferralHost>::install(host);
}

CDeferralBusy::CDeferralBusy() : host_(deferralHost()) {
    if (host_) {
        host_->showBusy(true);
    }
}

CDeferralBusy::~CDeferralBusy() {
    if (host_) {
        host_->showBusy(false);
    }
}
