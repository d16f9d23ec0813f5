#include "app/FormFactory.h"

#include "forms/model/CFormCollection.h"
#include "reports/ReportFactory.h"

#include <algorithm>

namespace {

constexpr CFormClassEntry kFormClasses[] = {
    {100000, "C2600_1"},
    {110000, "C2604_1"},
    {111000, "C2604_MANUELL_1"},
    {112000, "C2604_SEMI_1"},
    {120000, "CSAMHAND_1"},
    {121000, "CLISTAKLIENTER_1"},
    {125000, "CSAMDEK_1"},
    {130000, "CSAMKLIEN_1"},
    {132000, "CINLANSTAND_1"},
    {133000, "CARKIVERADE_1"},
    {136000, "CSTATUSDEKL_1"},
    {137000, "CSTATUSBOKSLUT_1"},
    {140000, "CTELEFONLISTA_1"},
    {145000, "CADRESSLISTA_1"},
    {150000, "CKOMMENTAR_1"},
    {151000, "CHANDLAGGARE_1"},
    {160000, "CHUVUDBLANKETT_1"},
    {180000, "CENKLIENT_1"},
    {190000, "CKLIENT_1"},
    {191000, "CEGEN_1"},
    {200000, "CETIKETT1_1"},
    {201000, "CETIKETT1PRINT_1"},
    {205000, "CETIKETTSKM_1"},
    {206000, "CETIKETTSKMPRINT_1"},
    {210000, "CFOLJEBREVMALL_1"},
    {211000, "CFOLJEBREV_1"},
    {212000, "CFOLJEBREVGRUPP_1"},
    {213000, "CFOLJEBREVENSTAKA_1"},
    {220000, "CREKO_1"},
    {220005, "CREKO_2_1"},
    {230000, "CREKO2_1"},
    {230005, "CREKO2_2_1"},
    {295000, "CFAX_1"},
    {451000, "CATTGORALISTA_1"},
    {452000, "CNOTERINGSLISTA_1"},
    {453000, "CNOTLISTAKLIENT_1"},
    {500000, "CSTATISTIK_1"},
    {700000, "COVERSIKTRAPP_1"},
    {701000, "CBYRARUTINER_1"},
    {800000, "CMATERIALLISTA_1"},
    {801000, "CREKORAMVERK_1"},
    {802000, "CCHECKLISTAKLIENT_1"},
    {803000, "CCHECKLISTAHANDLAGGAR_1"},
    {804000, "CCHECKBETUPPDRAG_1"},
    {805000, "CCHECKKLIENTNIVA_1"},
    {806000, "CKLIENTDOKUMENT_1"},
    {807000, "CCHECKBOKSLUTSMOTE_1"},
    {808000, "CCHECKSTRUKTUR_1"},
    {809000, "CCHECKRAPPKUND_1"},
    {810000, "CCHECKUTVARDUPPDRAG_1"},
    {811000, "CREDOVISNINGRAPPORT_1"},
    {812000, "CSTATUSRAPPORTER_1"},
    {813000, "CSTATUSMOMS_1"},
    {814000, "CAVSTAMNING_1"},
    {815000, "CAVTALADEUPPDRAG_1"},
    {816000, "CREDOVISNINGMOMS_1"},
    {817000, "CREDOVISNINGSKATTEDEKL_1"},
    {818000, "CUPPDRAGSANMALAN_1"},
    {820000, "CREDOVISNING_1"},
    {830000, "CNOTERINGPRINT_1"},
    {910000, "CANVANDARINFO_1"},
    {998000, "CKELMOKLIENT_1"},
};

const CFormClassEntry* find(std::int32_t formKey) {
    const auto it =
        std::lower_bound(std::begin(kFormClasses), std::end(kFormClasses), formKey,
                         [](const CFormClassEntry& e, std::int32_t key) { return e.formKey < key; });
    return it != std::end(kFormClasses) && it->formKey == formKey ? &*it : nullptr;
}

} // namespace

std::span<const CFormClassEntry> formClassTable() {
    return kFormClasses;
}

std::int32_t formKeyOfPage(std::int32_t pageKey) {
    const std::int32_t formNo = pageKey / 1000;
    if ((formNo == 220 || formNo == 230) && pageKey % 1000 == 5) {
        return pageKey;
    }
    return formNo * 1000;
}

const char* formClassName(std::int32_t formKey) {
    const CFormClassEntry* entry = find(formKeyOfPage(formKey));
    return entry ? entry->className : nullptr;
}

std::unique_ptr<CFormControl> createFormController(CFormCollection& collection, std::int32_t pageKey,
                                                   std::int32_t copyNo) {
    const std::int32_t key = formKeyOfPage(pageKey);
    if (!find(key)) {
        return nullptr;
    }
    return createReportForm(collection, key, copyNo);
}

bool isFormClassMissing(std::int32_t formNo) {
    if (!find(formNo * 1000)) {
        return false;
    }
    CFormCollection scratch;
    return createReportForm(scratch, formNo * 1000, 1) == nullptr;
}
