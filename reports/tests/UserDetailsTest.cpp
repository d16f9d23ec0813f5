// The user's own details (form 910) kept under the settings key of the program family, the
// password of the online service only in protected form; the feedback sheet (295) and the own
// form (191) that read them.

#include "ReportTestSupport.h"

#include "reports/ReportSettings.h"
#include "reports/letters/CFAX_1.h"
#include "reports/pages/CANVANDARINFO_1.h"
#include "reports/pages/CEGEN_1.h"

#include "core/Dates.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/DataProtection.h"

namespace {

using namespace reporttest;

class UserDetails : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        document.add(910);
    }
    // True when some file of the test's settings home holds the bytes.
    bool anyFileHolds(const std::string& bytes) {
        for (const auto& [path, contents] : dbtest::snapshot(env().root())) {
            if (contents.find(bytes) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    CReportDocument document;
};

TEST_P(UserDetails, ThePasswordIsStoredOnlyProtectedAndAClosingKeepsWhatAnotherProgramChanged) {
    reportSettings().setSharedSettingString(keys::kAnvandarinfoTelefon, "08-111 11");
    {
        CANVANDARINFO_1 form(document.collection, 910000, 1);
        form.recalculate();
        EXPECT_EQ(form.getSerieNo(910, 1), 2);
        EXPECT_EQ(form.getXField(910000006), "08-111 11");
        EXPECT_EQ(form.getXField(910000011), "");
        form.setField(910000003, "Karin Åström"_cp);
        form.setField(910000011, "hemligt-Ö9"_cp);
        // Another program of the family changes the telephone while the form is open.
        reportSettings().setSharedSettingString(keys::kAnvandarinfoTelefon, "08-222 22");
        form.closing();
    }
    CProgramSettings settings = reportSettings();
    EXPECT_EQ(settings.getSettingAnvandarinfoAnvandarNamn(), "Karin Åström"_cp);
    EXPECT_EQ(settings.getSettingAnvandarinfoTelefon(), "08-222 22");
    EXPECT_EQ(settings.getSettingAnvandarinfoTramselLosenord(), "hemligt-Ö9"_cp);
    const RWCString stored = settings.getSharedSettingString(keys::kAnvandarinfoTramselLosenord);
    EXPECT_TRUE(win::isProtectedData(stored));
    ASSERT_EQ(settings.exportRegFile(), 1);
    EXPECT_FALSE(anyFileHolds("hemligt"));
    // Unchanged details are not written, so a fresh store gets no empty keys.
    EXPECT_FALSE(settings.hasSharedSetting(keys::kAnvandarinfoNot1));

    // Opened again, the password field holds the password, which the page shows as dots.
    CANVANDARINFO_1 again(document.collection, 910000, 1);
    again.recalculate();
    EXPECT_EQ(again.getXField(910000011), "hemligt-Ö9"_cp);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_P(UserDetails, TheFeedbackSheetCarriesTheProgramsOwnAddressTextAndTheSendersDetails) {
    CClockScope clock(2013, 5, 6);
    document.add(295);
    CProgramSettings settings = reportSettings();
    settings.setSharedSettingString(keys::kAnvandarinfoForetagsadress, "Byrån AB, Storgatan 1"_cp);
    settings.setSharedSettingString(keys::kAnvandarinfoAnvandarNamn, "Karin Åström"_cp);
    settings.setSharedSettingString(keys::kAnvandarinfoNot3, "Tredje raden");
    CFAX_1 sheet(document.collection, 295000, 1);
    sheet.recalculate();
    EXPECT_EQ(sheet.getXField(295000001), "Synpunkter på Dizoro 2013.12.102"_cp);
    // The date is written with hyphens, as the other pages write theirs.
    EXPECT_EQ(sheet.getXField(295000002), "2013-05-06");
    // The address the sheet goes to is the firm's own text, empty as shipped.
    for (std::int32_t field = 295000020; field <= 295000023; ++field) {
        EXPECT_EQ(sheet.getXField(field), "") << field;
    }
    EXPECT_FALSE(sheet.getXField(295000030).isNull());
    EXPECT_EQ(sheet.getXField(295000005), "");

    sheet.fieldChanged(295000900);
    EXPECT_EQ(sheet.getXField(295000005), "Byrån AB, Storgatan 1"_cp);
    EXPECT_EQ(sheet.getXField(295000006), "Karin Åström"_cp);
    EXPECT_EQ(sheet.getXField(295000007), "");
    EXPECT_EQ(sheet.getXField(295000012), "Tredje raden");
}

TEST_P(UserDetails, TheOwnFormShowsItsEnclosureNumber) {
    document.add(191);
    document.collection.findForm(191, 1);
    CEGEN_1 own(document.collection, 191000, 1);
    own.setEnclNo(191, 1, 7);
    own.setField(191000899, "gammalt");
    own.recalculate();
    EXPECT_EQ(own.getField(191000004), 7.0);
    EXPECT_EQ(own.getXField(191000899), "");
    EXPECT_EQ(own.isFieldHidden(191000899), 1);
    EXPECT_EQ(own.isFieldHidden(191000004), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, UserDetails, testing::Values(dbtest::Engine::SQLite), dbtest::engineName);

} // namespace
