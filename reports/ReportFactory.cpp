#include "reports/ReportFactory.h"

#include "reports/C2600_1.h"
#include "reports/C2604_1.h"
#include "reports/C2604_MANUELL_1.h"
#include "reports/C2604_SEMI_1.h"
#include "reports/CENKLIENT_1.h"
#include "reports/CINLANSTAND_1.h"
#include "reports/CKELMOKLIENT_1.h"
#include "reports/COVERSIKTRAPP_1.h"
#include "reports/CSAMDEK_1.h"

std::unique_ptr<CRvForm> createReportForm(CFormCollection& collection, std::int32_t formKey,
                                          std::int32_t copyNo) {
    switch (formKey / 1000) {
    case 100:
        return std::make_unique<C2600_1>(collection, formKey, copyNo);
    case 110:
        return std::make_unique<C2604_1>(collection, formKey, copyNo);
    case 111:
        return std::make_unique<C2604_MANUELL_1>(collection, formKey, copyNo);
    case 112:
        return std::make_unique<C2604_SEMI_1>(collection, formKey, copyNo);
    case 125:
        return std::make_unique<CSAMDEK_1>(collection, formKey, copyNo);
    case 132:
        return std::make_unique<CINLANSTAND_1>(collection, formKey, copyNo);
    case 180:
        return std::make_unique<CENKLIENT_1>(collection, formKey, copyNo);
    case 700:
        return std::make_unique<COVERSIKTRAPP_1>(collection, formKey, copyNo);
    // The start page's class bears the key of form 300, which has no class of its own.
    case 998:
        return std::make_unique<CKELMOKLIENT_1>(collection, formKey, copyNo);
    default:
        return nullptr;
    }
}
