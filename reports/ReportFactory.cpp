#include "reports/ReportFactory.h"

#include "reports/CCHECKKLIENTNIVA_1.h"
#include "reports/CCHECKLISTAHANDLAGGAR_1.h"
#include "reports/CChecklistForm.h"
#include "reports/CENKLIENT_1.h"
#include "reports/CKELMOKLIENT_1.h"
#include "reports/COVERSIKTRAPP_1.h"
#include "reports/CREKORAMVERK_1.h"

std::unique_ptr<CRvForm> createReportForm(CFormCollection& collection, std::int32_t formKey,
                                          std::int32_t copyNo) {
    switch (formKey / 1000) {
    case 180:
        return std::make_unique<CENKLIENT_1>(collection, formKey, copyNo);
    case 700:
        return std::make_unique<COVERSIKTRAPP_1>(collection, formKey, copyNo);
    case 801:
        return std::make_unique<CREKORAMVERK_1>(collection, formKey, copyNo);
    case 802:
        return std::make_unique<CCHECKLISTAKLIENT_1>(collection, formKey, copyNo);
    case 803:
        return std::make_unique<CCHECKLISTAHANDLAGGAR_1>(collection, formKey, copyNo);
    case 804:
        return std::make_unique<CCHECKBETUPPDRAG_1>(collection, formKey, copyNo);
    case 805:
        return std::make_unique<CCHECKKLIENTNIVA_1>(collection, formKey, copyNo);
    case 807:
        return std::make_unique<CCHECKBOKSLUTSMOTE_1>(collection, formKey, copyNo);
    case 808:
        return std::make_unique<CCHECKSTRUKTUR_1>(collection, formKey, copyNo);
    case 809:
        return std::make_unique<CCHECKRAPPKUND_1>(collection, formKey, copyNo);
    case 810:
        return std::make_unique<CCHECKUTVARDUPPDRAG_1>(collection, formKey, copyNo);
    // The start page's class bears the key of form 300, which has no class of its own.
    case 998:
        return std::make_unique<CKELMOKLIENT_1>(collection, formKey, copyNo);
    default:
        return nullptr;
    }
}
