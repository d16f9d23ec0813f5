/*
 * Turns a form key into the controller object that runs that form. A constant table ties form
 * numbers to maker functions, and the row macros derive both the function and the class's printed
 * name from one class name. A key is split into form number and page: the number is found by
 * binary search in the table, and the page decides between the form's ordinary maker and the one
 * for its second sheet. The search needs the rows in ascending order, which a compile-time check
 * enforces. Nothing here changes at run time, so the calls share only constant data.
 */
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

// Each instance has the same plain function type, CReportFormEntry::Maker, which is what lets
// constructors of unrelated names stand in one table. A class must derive from CRvForm and accept
// these three arguments, or its row does not compile.
template <class Form>
std::unique_ptr<CRvForm> make(CFormCollection& collection, std::int32_t formKey, std::int32_t copyNo) {
    // The pointer converts to the base type on return, so the object is later deleted as a
    // CRvForm; that needs a virtual destructor in the base.
    return std::make_unique<Form>(collection, formKey, copyNo);
}

// A row names its class once: the maker and the class's name both come from it.
#define KELMO_FORM(formNo, Form)                                                                             \
    { formNo, make<Form>, nullptr, #Form, nullptr }
// The second maker and the second name are set together here and are both null in the plain row,
// so testing either one tells whether the form has a second sheet.
#define KELMO_FORM_WITH_SECOND_SHEET(formNo, Form, Second)                                                   \
    { formNo, make<Form>, make<Second>, #Form, #Second }

// A new class takes one row at the place of its number and its header above. Gaps between numbers
// are allowed. Being constexpr, the table is ready before any start-up code runs.
constexpr CReportFormEntry kReportForms[] = {
    KELMO_FORM(100, C2600_1),
    KELMO_FORM(110, C2604_1),
    KELMO_FORM(111, C2604_MANUELL_1),
    KELMO_FORM(112, C2604_SEMI_1),
    KELMO_FORM(120, CSAMHAND_1),
    KELMO_FORM(121, CLISTAKLIENTER_1),
    KELMO_FORM(125, CSAMDEK_1),
    KELMO_FORM(130, CSAMKLIEN_1),
    KELMO_FORM(132, CINLANSTAND_1),
    KELMO_FORM(133, CARKIVERADE_1),
    KELMO_FORM(136, CSTATUSDEKL_1),
    KELMO_FORM(137, CSTATUSBOKSLUT_1),
    KELMO_FORM(140, CTELEFONLISTA_1),
    KELMO_FORM(145, CADRESSLISTA_1),
    KELMO_FORM(150, CKOMMENTAR_1),
    KELMO_FORM(151, CHANDLAGGARE_1),
    KELMO_FORM(160, CHUVUDBLANKETT_1),
    KELMO_FORM(180, CENKLIENT_1),
    KELMO_FORM(190, CKLIENT_1),
    KELMO_FORM(191, CEGEN_1),
    KELMO_FORM(200, CETIKETT1_1),
    KELMO_FORM(201, CETIKETT1PRINT_1),
    KELMO_FORM(205, CETIKETTSKM_1),
    KELMO_FORM(206, CETIKETTSKMPRINT_1),
    KELMO_FORM(210, CFOLJEBREVMALL_1),
    KELMO_FORM(211, CFOLJEBREV_1),
    KELMO_FORM(212, CFOLJEBREVGRUPP_1),
    KELMO_FORM(213, CFOLJEBREVENSTAKA_1),
    KELMO_FORM_WITH_SECOND_SHEET(220, CREKO_1, CREKO_2_1),
    KELMO_FORM_WITH_SECOND_SHEET(230, CREKO2_1, CREKO2_2_1),
    KELMO_FORM(295, CFAX_1),
    KELMO_FORM(451, CATTGORALISTA_1),
    KELMO_FORM(452, CNOTERINGSLISTA_1),
    KELMO_FORM(453, CNOTLISTAKLIENT_1),
    KELMO_FORM(500, CSTATISTIK_1),
    KELMO_FORM(700, COVERSIKTRAPP_1),
    KELMO_FORM(701, CBYRARUTINER_1),
    KELMO_FORM(800, CMATERIALLISTA_1),
    KELMO_FORM(801, CREKORAMVERK_1),
    KELMO_FORM(802, CCHECKLISTAKLIENT_1),
    KELMO_FORM(803, CCHECKLISTAHANDLAGGAR_1),
    KELMO_FORM(804, CCHECKBETUPPDRAG_1),
    KELMO_FORM(805, CCHECKKLIENTNIVA_1),
    KELMO_FORM(806, CKLIENTDOKUMENT_1),
    KELMO_FORM(807, CCHECKBOKSLUTSMOTE_1),
    KELMO_FORM(808, CCHECKSTRUKTUR_1),
    KELMO_FORM(809, CCHECKRAPPKUND_1),
    KELMO_FORM(810, CCHECKUTVARDUPPDRAG_1),
    KELMO_FORM(811, CREDOVISNINGRAPPORT_1),
    KELMO_FORM(812, CSTATUSRAPPORTER_1),
    KELMO_FORM(813, CSTATUSMOMS_1),
    KELMO_FORM(814, CAVSTAMNING_1),
    KELMO_FORM(815, CAVTALADEUPPDRAG_1),
    KELMO_FORM(816, CREDOVISNINGMOMS_1),
    KELMO_FORM(817, CREDOVISNINGSKATTEDEKL_1),
    KELMO_FORM(818, CUPPDRAGSANMALAN_1),
    KELMO_FORM(820, CREDOVISNING_1),
    KELMO_FORM(830, CNOTERINGPRINT_1),
    KELMO_FORM(910, CANVANDARINFO_1),
    // The start page's class bears the key of form 300, which has no class of its own.
    KELMO_FORM(998, CKELMOKLIENT_1),
};

#undef KELMO_FORM
#undef KELMO_FORM_WITH_SECOND_SHEET

// A row out of order would make the binary search miss forms that are present, so it stops the
// build instead. Equal neighbours do pass this test; the lookup would then return the first of
// them.
static_assert(std::is_sorted(std::begin(kReportForms), std::end(kReportForms),
                             [](const CReportFormEntry& a, const CReportFormEntry& b) {
                                 return a.formNo < b.formNo;
                             }));

} // namespace

// The span views the static table itself, so it and pointers to its rows stay valid for the whole
// run.
std::span<const CReportFormEntry> reportFormTable() {
    return kReportForms;
}

const CReportFormEntry* reportFormEntry(std::int32_t formNo) {
    // Finds the first row whose number is not below the one sought. For 113 that is row 120, which
    // the equality test below turns into null.
    const auto* it = std::lower_bound(std::begin(kReportForms), std::end(kReportForms), formNo,
                                      [](const CReportFormEntry& e, std::int32_t n) { return e.formNo < n; });
    // The end test has to come first: for a number above the last row, such as 999, there is no
    // row to read.
    return it != std::end(kReportForms) && it->formNo == formNo ? it : nullptr;
}

// With key 220000 the result is a CREKO_1, with 220005 a CREKO_2_1, and with 220003 a CREKO_1
// again, as only the second-sheet page is singled out. The caller owns the object.
std::unique_ptr<CRvForm> createReportForm(CFormCollection& collection, std::int32_t formKey,
                                          std::int32_t copyNo) {
    // Integer division drops the page: 220005 gives 220. Keys below 1000, negative ones included,
    // give a number without a row and so end in null.
    const CReportFormEntry* entry = reportFormEntry(formKey / 1000);
    if (!entry) {
        return nullptr;
    }
    // Both conditions are needed: 100005 also has page 5, but form 100 has no second maker and
    // falls through to its ordinary one.
    if (entry->makeSecondSheet && formKey % 1000 == kSecondSheetPage) {
        return entry->makeSecondSheet(collection, formKey, copyNo);
    }
    return entry->make(collection, formKey, copyNo);
}
