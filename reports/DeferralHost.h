#pragma once
// What the deferral forms ask of the main window beyond the report host: the tax-office chooser,
// the Tax Agency's web page and web guide, the change-deferral dialog and the wait cursor. The main window
// installs one; without one the choosers answer "cancelled" and nothing is opened.

#include "core/ReferenceTablesTaxOffices.h"
#include "platform/rw/RWCString.h"
#include "platform/services/InstallScope.h"

#include <cstdint>

// The change-deferral dialog as form 132 fills it, and what the user left in it after OK.
struct CDeferralChange {
    RWCString personalNo;
    RWCString name;
    RWCString currentDate;
    bool currentExported = false;
    // The new date, normalised to YYYY-MM-DD, or empty for no change; the new mark.
    RWCString newDate;
    bool newExported = false;
};

class CDeferralHost {
public:
    CDeferralHost() = default;
    CDeferralHost(const CDeferralHost&) = delete;
    CDeferralHost& operator=(const CDeferralHost&) = delete;
    virtual ~CDeferralHost() = default;

    // The tax-office table; true with the chosen row's record.
    virtual bool chooseTaxOffice(TaxOfficeRecord& record) = 0;
    // The Tax Agency's page of the shared setting internet\skatteverketAdress (an https address
    // only), and the maker's web guide.
    virtual void openTaxAgencyWebPage() = 0;
    virtual void showWebGuide() = 0;
    // The dialog "Ändra inlämnat anstånd"; true after OK with the new values in `change`.
    virtual bool changeDeferral(CDeferralChange& change) = 0;
    // The wait cursor on (true) while a deferral form works, off (false) when it is done.
    virtual void showBusy(bool /*on*/) {}
};

CDeferralHost* deferralHost();
CDeferralHost* setDeferralHost(CDeferralHost* host);

// The wait cursor of the installed host for the lifetime of the object.
class CDeferralBusy {
public:
    CDeferralBusy();
    ~CDeferralBusy();
    CDeferralBusy(const CDeferralBusy&) = delete;
    CDeferralBusy& operator=(const CDeferralBusy&) = delete;

private:
    CDeferralHost* host_;
};

class CDeferralHostScope : public InstallScope<CDeferralHost, &setDeferralHost> {
public:
    using InstallScope::InstallScope;
};
