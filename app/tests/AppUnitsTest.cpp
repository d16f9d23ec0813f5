// The main window's tables without a window: the form factory and the zoom box.

#include "app/FormFactory.h"
#include "app/ZoomBox.h"
#include "forms/model/CFormCollection.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

namespace {

// Gives the class of the object itself, not of the reference, since typeid looks up the dynamic
// type of a polymorphic object. The raw name carries a length prefix, such as 7C2600_1, and
// demangling reduces it to C2600_1, the form the table uses. If demangling fails, the raw name is
// returned and the comparison fails visibly.
std::string classOf(const CFormControl& controller) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(controller).name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : typeid(controller).name();
    // __cxa_demangle allocates its result with malloc, so it is released with free and not delete;
    // free accepts the null pointer of a failed call.
    std::free(name);
    return text;
}

} // namespace

// Every form of the table gets its own class, or none while the program lacks it; keys outside
// the table, form 300 among them, get none.
TEST(FormFactory, MakesEachFormsOwnClassOrNoneWhileTheClassIsMissing) {
    // The set expected below also holds 62 names, so the two checks pass together only if each
    // entry yields a controller of a different class. A new form in the table needs both the
    // number and the set changed.
    EXPECT_EQ(formClassTable().size(), 62u);
    std::set<std::string> made;
    for (const CFormClassEntry& entry : formClassTable()) {
        // A new collection for each entry, so no form sees what an earlier one left in it. It is
        // declared before the controller and is therefore destroyed after it.
        CFormCollection forms;
        const std::unique_ptr<CFormControl> controller = createFormController(forms, entry.formKey, 1);
        if (!controller) {
            // isFormClassMissing takes the form number, the key divided by 1000, so only keys
            // ending in 000 can be asked about. 220005 would become 220, the number of form
            // 220000, and the answer would concern that other form.
            if (entry.formKey % 1000 == 0) {
                EXPECT_TRUE(isFormClassMissing(entry.formKey / 1000)) << entry.className;
            }
            continue;
        }
        EXPECT_EQ(classOf(*controller), entry.className) << entry.formKey;
        EXPECT_EQ(controller->getFormKey(), entry.formKey);
        made.insert(entry.className);
    }
    // The classes the program has so far.
    EXPECT_EQ(made, (std::set<std::string>{"C2600_1",
                                           "C2604_1",
                                           "C2604_MANUELL_1",
                                           "C2604_SEMI_1",
                                           "CADRESSLISTA_1",
                                           "CANVANDARINFO_1",
                                           "CARKIVERADE_1",
                                           "CATTGORALISTA_1",
                                           "CAVSTAMNING_1",
                                           "CAVTALADEUPPDRAG_1",
                                           "CBYRARUTINER_1",
                                           "CCHECKBETUPPDRAG_1",
                                           "CCHECKBOKSLUTSMOTE_1",
                                           "CCHECKKLIENTNIVA_1",
                                           "CCHECKLISTAHANDLAGGAR_1",
                                           "CCHECKLISTAKLIENT_1",
                                           "CCHECKRAPPKUND_1",
                                           "CCHECKSTRUKTUR_1",
                                           "CCHECKUTVARDUPPDRAG_1",
                                           "CEGEN_1",
                                           "CENKLIENT_1",
                                           "CETIKETT1PRINT_1",
                                           "CETIKETT1_1",
                                           "CETIKETTSKMPRINT_1",
                                           "CETIKETTSKM_1",
                                           "CFAX_1",
                                           "CFOLJEBREVENSTAKA_1",
                                           "CFOLJEBREVGRUPP_1",
                                           "CFOLJEBREVMALL_1",
                                           "CFOLJEBREV_1",
                                           "CHANDLAGGARE_1",
                                           "CHUVUDBLANKETT_1",
                                           "CINLANSTAND_1",
                                           "CKELMOKLIENT_1",
                                           "CKLIENTDOKUMENT_1",
                                           "CKLIENT_1",
                                           "CKOMMENTAR_1",
                                           "CLISTAKLIENTER_1",
                                           "CMATERIALLISTA_1",
                                           "CNOTERINGPRINT_1",
                                           "CNOTERINGSLISTA_1",
                                           "CNOTLISTAKLIENT_1",
                                           "COVERSIKTRAPP_1",
                                           "CREDOVISNINGMOMS_1",
                                           "CREDOVISNINGRAPPORT_1",
                                           "CREDOVISNINGSKATTEDEKL_1",
                                           "CREDOVISNING_1",
                                           "CREKO2_1",
                                           "CREKO2_2_1",
                                           "CREKORAMVERK_1",
                                           "CREKO_1",
                                           "CREKO_2_1",
                                           "CSAMDEK_1",
                                           "CSAMHAND_1",
                                           "CSAMKLIEN_1",
                                           "CSTATISTIK_1",
                                           "CSTATUSBOKSLUT_1",
                                           "CSTATUSDEKL_1",
                                           "CSTATUSMOMS_1",
                                           "CSTATUSRAPPORTER_1",
                                           "CTELEFONLISTA_1",
                                           "CUPPDRAGSANMALAN_1"}));

    // Page keys are the form number times 1000 plus a page: 151001 belongs to form 151000. Pages
    // 220005 and 230005 are the exceptions, being forms with classes of their own, whereas 220004
    // still belongs to 220000. The last two rows show that a key without a class still maps to
    // itself while its name is null.
    const struct {
        std::int32_t pageKey;
        std::int32_t formKey;
        const char* className;
    } pages[] = {
        {151001, 151000, "CHANDLAGGARE_1"},
        {180001, 180000, "CENKLIENT_1"},
        {220005, 220005, "CREKO_2_1"},
        {220004, 220000, "CREKO_1"},
        {230005, 230005, "CREKO2_2_1"},
        {803000, 803000, "CCHECKLISTAHANDLAGGAR_1"},
        {811002, 811000, "CREDOVISNINGRAPPORT_1"},
        {998001, 998000, "CKELMOKLIENT_1"},
        {300000, 300000, nullptr},
        {999000, 999000, nullptr},
    };
    for (const auto& p : pages) {
        EXPECT_EQ(formKeyOfPage(p.pageKey), p.formKey) << p.pageKey;
        const char* name = formClassName(p.pageKey);
        // Null is turned into "" on both sides, because a std::string cannot be made from a null
        // pointer and comparing the pointers would not compare the text.
        EXPECT_EQ(name ? std::string(name) : "", p.className ? std::string(p.className) : "") << p.pageKey;
    }
    CFormCollection forms;
    EXPECT_EQ(createFormController(forms, 300000, 1), nullptr);
    // Both answers are false for different reasons: 300 is not in the table, so it does not count
    // as a missing class, and 180 is in the table and has its class.
    EXPECT_FALSE(isFormClassMissing(300));
    EXPECT_FALSE(isFormClassMissing(180));
}

TEST(ZoomBox, ShowsTheEntryOfTheZoomAndGivesTheFactorsOfAnEntry) {
    // Entries run from the largest zoom down: 220 is entry 0, 100 is 12 and 80 is 16. From 140 at
    // entry 4 to 100 at entry 12 there are eight entries for 40 percent, 5 for each. In the last
    // two entries, with X at 0 or 600, Y decides: not zero gives 17, zero gives 18.
    const struct {
        double x, y;
        int entry;
    } stored[] = {{100, 100, 12}, {160, 160, 3}, {220, 220, 0},  {140, 140, 4}, {80, 80, 16},
                  {0, 1, 17},     {0, 0, 18},    {600, 600, 17}, {600, 0, 18},  {95, 95, 13}};
    for (const auto& s : stored) {
        EXPECT_EQ(zoomEntryIndex(s.x, s.y), s.entry) << s.x << " " << s.y;
    }
    // A zoom command's entry reads X alone: the width for 0.
    EXPECT_EQ(zoomCommandEntry(0), kZoomWidthEntry);
    EXPECT_EQ(zoomCommandEntry(120), 8);
    // In these cases the command number is 430 less the entry: 430 is entry 0 at 220, 422 is entry
    // 8 at 120, 418 is entry 12 at 100, and 413 is entry 17, the width, given as 0. Number 412
    // would be entry 18, the page, and gives -1 instead of a percentage.
    EXPECT_EQ(zoomCommandPercent(413), 0);
    EXPECT_EQ(zoomCommandPercent(418), 100);
    EXPECT_EQ(zoomCommandPercent(422), 120);
    EXPECT_EQ(zoomCommandPercent(430), 220);
    EXPECT_EQ(zoomCommandPercent(412), -1);

    // Each text is followed through to the numbers that are stored. A percentage gives the same
    // factor for X and Y and is stored times 100, while "Bredd" and "Sida" are stored as 0, 1 and
    // 0, 0, the pairs that zoomEntryIndex above maps to entries 17 and 18. The space in " 95 %" is
    // part of the text and must not disturb the reading.
    const struct {
        const char* text;
        float x, y;
        int storedX, storedY;
    } entries[] = {{"100 %", 1.0F, 1.0F, 100, 100},
                   {" 95 %", 0.95F, 0.95F, 95, 95},
                   {"Bredd", 0.0F, 1.0F, 0, 1},
                   {"Sida", 0.0F, 0.0F, 0, 0},
                   {"220 %", 2.2F, 2.2F, 220, 220}};
    for (const auto& e : entries) {
        const CZoomFactors f = zoomFactorsOfText(e.text);
        // The factors are floats and are compared within a few units of the last place, but the
        // stored values must match exactly. 0.95F lies slightly below 0.95, so cutting off the
        // decimals of a more precise product would store 94 instead of 95.
        EXPECT_FLOAT_EQ(f.x, e.x) << e.text;
        EXPECT_FLOAT_EQ(f.y, e.y) << e.text;
        const CZoomStored s = zoomStoredValues(e.text, f.x, f.y);
        EXPECT_EQ(s.x, e.storedX) << e.text;
        EXPECT_EQ(s.y, e.storedY) << e.text;
    }
}
