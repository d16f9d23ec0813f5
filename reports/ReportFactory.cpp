#include "reports/ReportFactory.h"

#include "reports/CADRESSLISTA_1.h"
#include "reports/CARKIVERADE_1.h"
#include "reports/CENKLIENT_1.h"
#include "reports/CHANDLAGGARE_1.h"
#include "reports/CHUVUDBLANKETT_1.h"
#include "reports/CKELMOKLIENT_1.h"
#include "reports/CKLIENT_1.h"
#include "reports/COVERSIKTRAPP_1.h"

std::unique_ptr<CRvForm> createReportForm(CFormCollection& collection, std::int32_t formKey,
                                          std::int32_t copyNo) {
    switch (formKey / 1000) {
    case 133:
        return std::make_unique<CARKIVERADE_1>(collection, formKey, copyNo);
    case 145:
        return std::make_unique<CADRESSLISTA_1>(collection, formKey, copyNo);
    case 151:
        return std::make_unique<CHANDLAGGARE_1>(collection, formKey, copyNo);
    case 160:
        return std::make_unique<CHUVUDBLANKETT_1>(collection, formKey, copyNo);
    case 180:
        return std::make_unique<CENKLIENT_1>(collection, formKey, copyNo);
    case 190:
        return std::make_unique<CKLIENT_1>(collection, formKey, copyNo);
    case 700:
        return std::make_unique<COVERSIKTRAPP_1>(collection, formKey, copyNo);
    // The start page's class bears the key of form 300, which has no class of its own.
    case 998:
        return std::make_unique<CKELMOKLIENT_1>(collection, formKey, copyNo);
    default:
        return nullptr;
    }
}
