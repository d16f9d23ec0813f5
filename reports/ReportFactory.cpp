#include "reports/ReportFactory.h"

#include "reports/CMATERIALLISTA_1.h"
#include "reports/checklists/CCHECKKLIENTNIVA_1.h"
#include "reports/checklists/CCHECKLISTAHANDLAGGAR_1.h"
#include "reports/checklists/CChecklistForm.h"
#include "reports/checklists/CKLIENTDOKUMENT_1.h"
#include "reports/checklists/CREKORAMVERK_1.h"
#include "reports/deferral/C2600_1.h"
#include "reports/deferral/C2604_1.h"
#include "reports/deferral/C2604_MANUELL_1.h"
#include "reports/deferral/C2604_SEMI_1.h"
#include "reports/deferral/CINLANSTAND_1.h"
#include "reports/letters/CETIKETT1PRINT_1.h"
#include "reports/letters/CETIKETT1_1.h"
#include "reports/letters/CETIKETTSKMPRINT_1.h"
#include "reports/letters/CETIKETTSKM_1.h"
#include "reports/letters/CEngagementLetter.h"
#include "reports/letters/CFAX_1.h"
#include "reports/letters/CFOLJEBREVENSTAKA_1.h"
#include "reports/letters/CFOLJEBREVGRUPP_1.h"
#include "reports/letters/CFOLJEBREVMALL_1.h"
#include "reports/letters/CFOLJEBREV_1.h"
#include "reports/lists/CADRESSLISTA_1.h"
#include "reports/lists/CARKIVERADE_1.h"
#include "reports/lists/CENKLIENT_1.h"
#include "reports/lists/CHANDLAGGARE_1.h"
#include "reports/lists/CHUVUDBLANKETT_1.h"
#include "reports/lists/CKLIENT_1.h"
#include "reports/lists/CKOMMENTAR_1.h"
#include "reports/lists/CLISTAKLIENTER_1.h"
#include "reports/lists/CSAMDEK_1.h"
#include "reports/lists/CSAMHAND_1.h"
#include "reports/lists/CSAMKLIEN_1.h"
#include "reports/lists/CSTATISTIK_1.h"
#include "reports/lists/CTELEFONLISTA_1.h"
#include "reports/notes/CATTGORALISTA_1.h"
#include "reports/notes/CNOTERINGPRINT_1.h"
#include "reports/notes/CNOTERINGSLISTA_1.h"
#include "reports/notes/CNOTLISTAKLIENT_1.h"
#include "reports/notification/CUPPDRAGSANMALAN_1.h"
#include "reports/pages/CANVANDARINFO_1.h"
#include "reports/pages/CEGEN_1.h"
#include "reports/pages/CKELMOKLIENT_1.h"
#include "reports/pages/COVERSIKTRAPP_1.h"
#include "reports/routines/CAVTALADEUPPDRAG_1.h"
#include "reports/routines/CBYRARUTINER_1.h"
#include "reports/status/CAVSTAMNING_1.h"
#include "reports/status/CREDOVISNINGMOMS_1.h"
#include "reports/status/CREDOVISNINGRAPPORT_1.h"
#include "reports/status/CREDOVISNINGSKATTEDEKL_1.h"
#include "reports/status/CREDOVISNING_1.h"
#include "reports/status/CSTATUSBOKSLUT_1.h"
#include "reports/status/CSTATUSDEKL_1.h"
#include "reports/status/CSTATUSMOMS_1.h"
#include "reports/status/CSTATUSRAPPORTER_1.h"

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
    case 120:
        return std::make_unique<CSAMHAND_1>(collection, formKey, copyNo);
    case 121:
        return std::make_unique<CLISTAKLIENTER_1>(collection, formKey, copyNo);
    case 125:
        return std::make_unique<CSAMDEK_1>(collection, formKey, copyNo);
    case 130:
        return std::make_unique<CSAMKLIEN_1>(collection, formKey, copyNo);
    case 132:
        return std::make_unique<CINLANSTAND_1>(collection, formKey, copyNo);
    case 133:
        return std::make_unique<CARKIVERADE_1>(collection, formKey, copyNo);
    case 136:
        return std::make_unique<CSTATUSDEKL_1>(collection, formKey, copyNo);
    case 137:
        return std::make_unique<CSTATUSBOKSLUT_1>(collection, formKey, copyNo);
    case 140:
        return std::make_unique<CTELEFONLISTA_1>(collection, formKey, copyNo);
    case 145:
        return std::make_unique<CADRESSLISTA_1>(collection, formKey, copyNo);
    case 150:
        return std::make_unique<CKOMMENTAR_1>(collection, formKey, copyNo);
    case 151:
        return std::make_unique<CHANDLAGGARE_1>(collection, formKey, copyNo);
    case 160:
        return std::make_unique<CHUVUDBLANKETT_1>(collection, formKey, copyNo);
    case 180:
        return std::make_unique<CENKLIENT_1>(collection, formKey, copyNo);
    case 190:
        return std::make_unique<CKLIENT_1>(collection, formKey, copyNo);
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
    case 220:
        if (formKey % 1000 == 5) {
            return std::make_unique<CREKO_2_1>(collection, formKey, copyNo);
        }
        return std::make_unique<CREKO_1>(collection, formKey, copyNo);
    case 230:
        if (formKey % 1000 == 5) {
            return std::make_unique<CREKO2_2_1>(collection, formKey, copyNo);
        }
        return std::make_unique<CREKO2_1>(collection, formKey, copyNo);
    case 295:
        return std::make_unique<CFAX_1>(collection, formKey, copyNo);
    case 451:
        return std::make_unique<CATTGORALISTA_1>(collection, formKey, copyNo);
    case 452:
        return std::make_unique<CNOTERINGSLISTA_1>(collection, formKey, copyNo);
    case 453:
        return std::make_unique<CNOTLISTAKLIENT_1>(collection, formKey, copyNo);
    case 500:
        return std::make_unique<CSTATISTIK_1>(collection, formKey, copyNo);
    case 700:
        return std::make_unique<COVERSIKTRAPP_1>(collection, formKey, copyNo);
    case 701:
        return std::make_unique<CBYRARUTINER_1>(collection, formKey, copyNo);
    case 800:
        return std::make_unique<CMATERIALLISTA_1>(collection, formKey, copyNo);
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
    case 806:
        return std::make_unique<CKLIENTDOKUMENT_1>(collection, formKey, copyNo);
    case 807:
        return std::make_unique<CCHECKBOKSLUTSMOTE_1>(collection, formKey, copyNo);
    case 808:
        return std::make_unique<CCHECKSTRUKTUR_1>(collection, formKey, copyNo);
    case 809:
        return std::make_unique<CCHECKRAPPKUND_1>(collection, formKey, copyNo);
    case 810:
        return std::make_unique<CCHECKUTVARDUPPDRAG_1>(collection, formKey, copyNo);
    case 811:
        return std::make_unique<CREDOVISNINGRAPPORT_1>(collection, formKey, copyNo);
    case 812:
        return std::make_unique<CSTATUSRAPPORTER_1>(collection, formKey, copyNo);
    case 813:
        return std::make_unique<CSTATUSMOMS_1>(collection, formKey, copyNo);
    case 814:
        return std::make_unique<CAVSTAMNING_1>(collection, formKey, copyNo);
    case 815:
        return std::make_unique<CAVTALADEUPPDRAG_1>(collection, formKey, copyNo);
    case 816:
        return std::make_unique<CREDOVISNINGMOMS_1>(collection, formKey, copyNo);
    case 817:
        return std::make_unique<CREDOVISNINGSKATTEDEKL_1>(collection, formKey, copyNo);
    case 818:
        return std::make_unique<CUPPDRAGSANMALAN_1>(collection, formKey, copyNo);
    case 820:
        return std::make_unique<CREDOVISNING_1>(collection, formKey, copyNo);
    case 830:
        return std::make_unique<CNOTERINGPRINT_1>(collection, formKey, copyNo);
    case 910:
        return std::make_unique<CANVANDARINFO_1>(collection, formKey, copyNo);
    // The start page's class bears the key of form 300, which has no class of its own.
    case 998:
        return std::make_unique<CKELMOKLIENT_1>(collection, formKey, copyNo);
    default:
        return nullptr;
    }
}
