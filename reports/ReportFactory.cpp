#include "reports/ReportFactory.h"

#include "reports/CANVANDARINFO_1.h"
#include "reports/CEGEN_1.h"
#include "reports/CENKLIENT_1.h"
#include "reports/CETIKETT1PRINT_1.h"
#include "reports/CETIKETT1_1.h"
#include "reports/CETIKETTSKMPRINT_1.h"
#include "reports/CETIKETTSKM_1.h"
#include "reports/CFAX_1.h"
#include "reports/CFOLJEBREVENSTAKA_1.h"
#include "reports/CFOLJEBREVGRUPP_1.h"
#include "reports/CFOLJEBREVMALL_1.h"
#include "reports/CFOLJEBREV_1.h"
#include "reports/CKELMOKLIENT_1.h"
#include "reports/COVERSIKTRAPP_1.h"

std::unique_ptr<CRvForm> createReportForm(CFormCollection& collection, std::int32_t formKey,
                                          std::int32_t copyNo) {
    switch (formKey / 1000) {
    case 180:
        return std::make_unique<CENKLIENT_1>(collection, formKey, copyNo);
    case 191:
        return std::make_unique<CEGEN_1>(collection, formKey, copyNo);
    case 200:
        return std::make_unique<CETIKETT1_1>(collection, formKey, copyNo);
    case 201:
        return std::make_unique<CETIKETT1PRINT_1>(collection, formKey, copyNo);
    case 205:
        return std::make_unique<CETIKETTSKM_1>(collection, formKey, copyNo);
    case 206:
        return std::make_unique<CETIKETTSKMPRINT_1>(collection, formKey, copyNo);
    case 210:
        return std::make_unique<CFOLJEBREVMALL_1>(collection, formKey, copyNo);
    case 211:
        return std::make_unique<CFOLJEBREV_1>(collection, formKey, copyNo);
    case 212:
        return std::make_unique<CFOLJEBREVGRUPP_1>(collection, formKey, copyNo);
    case 213:
        return std::make_unique<CFOLJEBREVENSTAKA_1>(collection, formKey, copyNo);
    case 295:
        return std::make_unique<CFAX_1>(collection, formKey, copyNo);
    case 700:
        return std::make_unique<COVERSIKTRAPP_1>(collection, formKey, copyNo);
    case 910:
        return std::make_unique<CANVANDARINFO_1>(collection, formKey, copyNo);
    // The start page's class bears the key of form 300, which has no class of its own.
    case 998:
        return std::make_unique<CKELMOKLIENT_1>(collection, formKey, copyNo);
    default:
        return nullptr;
    }
}
