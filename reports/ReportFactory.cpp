#include "reports/ReportFactory.h"

#include "reports/CATTGORALISTA_1.h"
#include "reports/CAVSTAMNING_1.h"
#include "reports/CBYRARUTINER_1.h"
#include "reports/CENKLIENT_1.h"
#include "reports/CKELMOKLIENT_1.h"
#include "reports/CNOTERINGPRINT_1.h"
#include "reports/CNOTERINGSLISTA_1.h"
#include "reports/CNOTLISTAKLIENT_1.h"
#include "reports/COVERSIKTRAPP_1.h"

std::unique_ptr<CRvForm> createReportForm(CFormCollection& collection, std::int32_t formKey,
                                          std::int32_t copyNo) {
    switch (formKey / 1000) {
    case 180:
        return std::make_unique<CENKLIENT_1>(collection, formKey, copyNo);
    case 451:
        return std::make_unique<CATTGORALISTA_1>(collection, formKey, copyNo);
    case 452:
        return std::make_unique<CNOTERINGSLISTA_1>(collection, formKey, copyNo);
    case 453:
        return std::make_unique<CNOTLISTAKLIENT_1>(collection, formKey, copyNo);
    case 700:
        return std::make_unique<COVERSIKTRAPP_1>(collection, formKey, copyNo);
    case 701:
        return std::make_unique<CBYRARUTINER_1>(collection, formKey, copyNo);
    case 814:
        return std::make_unique<CAVSTAMNING_1>(collection, formKey, copyNo);
    case 830:
        return std::make_unique<CNOTERINGPRINT_1>(collection, formKey, copyNo);
    // The start page's class bears the key of form 300, which has no class of its own.
    case 998:
        return std::make_unique<CKELMOKLIENT_1>(collection, formKey, copyNo);
    default:
        return nullptr;
    }
}
