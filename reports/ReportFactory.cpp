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

#include <algorithm>
#include <iterator>

namespace {

template <class Form>
std::unique_ptr<CRvForm> make(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo) {
    return std::make_unique<Form>(collection, formKey, copyNo);
}

constexpr CReportFormEntry kReportForms[] = {
    {100, make<C2600_1>, nullptr},
    {110, make<C2604_1>, nullptr},
    {111, make<C2604_MANUELL_1>, nullptr},
    {112, make<C2604_SEMI_1>, nullptr},
    {120, make<CSAMHAND_1>, nullptr},
    {121, make<CLISTAKLIENTER_1>, nullptr},
    {125, make<CSAMDEK_1>, nullptr},
    {130, make<CSAMKLIEN_1>, nullptr},
    {132, make<CINLANSTAND_1>, nullptr},
    {133, make<CARKIVERADE_1>, nullptr},
    {136, make<CSTATUSDEKL_1>, nullptr},
    {137, make<CSTATUSBOKSLUT_1>, nullptr},
    {140, make<CTELEFONLISTA_1>, nullptr},
    {145, make<CADRESSLISTA_1>, nullptr},
    {150, make<CKOMMENTAR_1>, nullptr},
    {151, make<CHANDLAGGARE_1>, nullptr},
    {160, make<CHUVUDBLANKETT_1>, nullptr},
    {180, make<CENKLIENT_1>, nullptr},
    {190, make<CKLIENT_1>, nullptr},
    {191, make<CEGEN_1>, nullptr},
    {200, make<CETIKETT1_1>, nullptr},
    {201, make<CETIKETT1PRINT_1>, nullptr},
    {205, make<CETIKETTSKM_1>, nullptr},
    {206, make<CETIKETTSKMPRINT_1>, nullptr},
    {210, make<CFOLJEBREVMALL_1>, nullptr},
    {211, make<CFOLJEBREV_1>, nullptr},
    {212, make<CFOLJEBREVGRUPP_1>, nullptr},
    {213, make<CFOLJEBREVENSTAKA_1>, nullptr},
    {220, make<CREKO_1>, make<CREKO_2_1>},
    {230, make<CREKO2_1>, make<CREKO2_2_1>},
    {295, make<CFAX_1>, nullptr},
    {451, make<CATTGORALISTA_1>, nullptr},
    {452, make<CNOTERINGSLISTA_1>, nullptr},
    {453, make<CNOTLISTAKLIENT_1>, nullptr},
    {500, make<CSTATISTIK_1>, nullptr},
    {700, make<COVERSIKTRAPP_1>, nullptr},
    {701, make<CBYRARUTINER_1>, nullptr},
    {800, make<CMATERIALLISTA_1>, nullptr},
    {801, make<CREKORAMVERK_1>, nullptr},
    {802, make<CCHECKLISTAKLIENT_1>, nullptr},
    {803, make<CCHECKLISTAHANDLAGGAR_1>, nullptr},
    {804, make<CCHECKBETUPPDRAG_1>, nullptr},
    {805, make<CCHECKKLIENTNIVA_1>, nullptr},
    {806, make<CKLIENTDOKUMENT_1>, nullptr},
    {807, make<CCHECKBOKSLUTSMOTE_1>, nullptr},
    {808, make<CCHECKSTRUKTUR_1>, nullptr},
    {809, make<CCHECKRAPPKUND_1>, nullptr},
    {810, make<CCHECKUTVARDUPPDRAG_1>, nullptr},
    {811, make<CREDOVISNINGRAPPORT_1>, nullptr},
    {812, make<CSTATUSRAPPORTER_1>, nullptr},
    {813, make<CSTATUSMOMS_1>, nullptr},
    {814, make<CAVSTAMNING_1>, nullptr},
    {815, make<CAVTALADEUPPDRAG_1>, nullptr},
    {816, make<CREDOVISNINGMOMS_1>, nullptr},
    {817, make<CREDOVISNINGSKATTEDEKL_1>, nullptr},
    {818, make<CUPPDRAGSANMALAN_1>, nullptr},
    {820, make<CREDOVISNING_1>, nullptr},
    {830, make<CNOTERINGPRINT_1>, nullptr},
    {910, make<CANVANDARINFO_1>, nullptr},
    // The start page's class bears the key of form 300, which has no class of its own.
    {998, make<CKELMOKLIENT_1>, nullptr},
};

static_assert(std::is_sorted(std::begin(kReportForms), std::end(kReportForms),
                             [](const CReportFormEntry& a, const CReportFormEntry& b) {
                                 return a.formNo < b.formNo;
                             }));

} // namespace

std::span<const CReportFormEntry> reportFormTable() {
    return kReportForms;
}

const CReportFormEntry* reportFormEntry(std::int32_t formNo) {
    const auto* it = std::lower_bound(std::begin(kReportForms), std::end(kReportForms), formNo,
                                      [](const CReportFormEntry& e, std::int32_t n) { return e.formNo < n; });
    return it != std::end(kReportForms) && it->formNo == formNo ? it : nullptr;
}

std::unique_ptr<CRvForm> createReportForm(CFormCollection& collection, std::int32_t formKey,
                                          std::int32_t copyNo) {
    const CReportFormEntry* entry = reportFormEntry(formKey / 1000);
    if (!entry) {
        return nullptr;
    }
    if (entry->makeSecondSheet && formKey % 1000 == kSecondSheetPage) {
        return entry->makeSecondSheet(collection, formKey, copyNo);
    }
    return entry->make(collection, formKey, copyNo);
}
