// The tax-office labels: the office of the settings on all 24 labels of both forms, an office
// picked in the table on the labels (printed ones too) for as long as the window is open, stored
// only where the settings have no line.

#include "ReportTestSupport.h"

#include "reports/ReportSettings.h"
#include "reports/letters/CETIKETTSKM_1.h"

#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"

namespace {

using namespace reporttest;

using Lines = std::array<RWCString, 3>;

class TaxOfficeLabels : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        document.add(205);
    }
    // The three lines of every label of both forms, when they are all alike.
    static std::optional<Lines> labels(const CTqForm& form) {
        const Lines first = {form.getXField(205000001), form.getXField(205000002), form.getXField(205000003)};
        for (const std::int32_t formNo : {205, 206}) {
            for (std::int32_t k = 0; k < 24; ++k) {
                for (std::int32_t line = 0; line < 3; ++line) {
                    if (form.getXField(formNo * 1000000 + 10 * k + line + 1, 1) != first[line]) {
                        return std::nullopt;
                    }
                }
            }
        }
        return first;
    }
    static Lines stored() {
        CProgramSettings s = reportSettings();
        return {s.getSettingBasuppgifterSkattekontoretsAdress1(),
                s.getSettingBasuppgifterSkattekontoretsAdress2(),
                s.getSettingBasuppgifterSkattekontoretsAdress3()};
    }

    CReportDocument document;
};

TEST_P(TaxOfficeLabels, APickedOfficeStaysOnTheLabelsAndFillsOnlyTheEmptySettings) {
    const Lines malmo = {"Skatteverket Malmö"_cp, "Box 100", "205 10 Malmö"_cp};
    const Lines lulea = {"Skatteverket Luleå"_cp, "Box 200", "971 20 Luleå"_cp};
    CETIKETTSKM_1 form(document.collection, 205000, 1);
    form.recalculate();
    EXPECT_EQ(labels(form), Lines());
    ASSERT_TRUE(form.formExists(206, 1));

    // Cancelled: nothing changes.
    form.fieldClicked(205000900, 0, 0);
    EXPECT_EQ(document.host.taxOfficeRequests, 1);
    EXPECT_EQ(labels(form), Lines());
    EXPECT_EQ(stored(), Lines());

    // Only line 1 stored: the pick fills the others.
    reportSettings().setSettingBasuppgifterSkattekontoretsAdress1(lulea[0]);
    document.host.taxOfficeAnswer = malmo;
    form.fieldClicked(205000900, 0, 0);
    EXPECT_EQ(labels(form), malmo);
    EXPECT_EQ(stored(), (Lines{lulea[0], malmo[1], malmo[2]}));

    // The labels printed after a recalculation are the picked ones, also when the print recalculates
    // them through a controller of its own.
    form.recalculate();
    EXPECT_EQ(labels(form), malmo);
    CETIKETTSKM_1 printing(document.collection, 205000, 1);
    printing.recalculate();
    EXPECT_EQ(labels(printing), malmo);

    // Once the window has closed, a new window shows the stored office.
    EXPECT_EQ(form.closing(), 0);
    CETIKETTSKM_1 second(document.collection, 205000, 1);
    second.recalculate();
    EXPECT_EQ(labels(second), (Lines{lulea[0], malmo[1], malmo[2]}));

    EXPECT_EQ(form.fieldClicked(205000950, 0, 0), 1);
    EXPECT_EQ(document.host.printed.size(), 1u);
    EXPECT_EQ(form.fieldHover(205000900), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, TaxOfficeLabels, testing::Values(dbtest::Engine::SQLite),
                         dbtest::engineName);

} // namespace
