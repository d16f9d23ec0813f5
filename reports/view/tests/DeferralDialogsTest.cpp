// The deferral guide "Sök anstånd" and the change-deferral dialog on real widgets, offscreen: the
// guide's way through its pages by the send way, its checks of the sender data, and the date
// forms the change dialog takes.

#include "reports/view/DAndraAnstand.h"
#include "reports/view/DAnstandGuide.h"

#include "reports/DeferralHost.h"
#include "reports/deferral/DeferralGuide.h"

#include "reports/tests/DeferralSupport.h"
#include "reports/tests/ReportTestSupport.h"

#include "core/CProgramSettings.h"
#include "core/CTextList.h"
#include "core/Dates.h"
#include "data/dialogs/DialogControls.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/kit/qt/zStaticControls.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

using namespace reporttest;

class DeferralDialogs : public testing::Test {
protected:
    void SetUp() override {
        settings.moduleTitle = "rovantak";
        settings.initYearKeys();
        const std::pair<const SettingKey*, const char*> values[] = {
            {&keys::kBasuppgifterNamn, "Byrån AB"},
            {&keys::kBasuppgifterOrganisationsnummer, "556677-8899"},
            {&keys::kBasuppgifterKontaktperson, "Åsa"},
            {&keys::kBasuppgifterAdress1, "Storgatan 1"},
            {&keys::kBasuppgifterPostnummer, "411 01"},
            {&keys::kBasuppgifterPostort, "Göteborg"},
            {&keys::kBasuppgifterSkattekontoretsAdress1, "Skatteverket Göteborg"},
            {&keys::kBasuppgifterSkattekontoretsAdress4, "14800"},
            {&keys::kBasuppgifterSRUOrganisationsnummer, "556036-0793"},
            {&keys::kBasuppgifterSRUForetag, "Medieleverantören AB"},
            {&keys::kBasuppgifterSRUPostnummer, "411 01"},
            {&keys::kBasuppgifterSRUPostort, "Mölndal"},
            {&keys::kBasuppgifterSRUNamn, "Bo Ek"},
        };
        for (const auto& [key, value] : values) {
            settings.setSettingString(*key, utf8ToCp1252(value));
        }
    }
    // The guide with the send way chosen (0: none).
    std::unique_ptr<DAnstandGuide> guideWith(int way) {
        auto guide = std::make_unique<DAnstandGuide>(nullptr, settings, nullptr, document.collection);
        guide->show();
        if (way != 0) {
            guide->skickasVia()->controlAs<zRadioButton>(way)->click();
        }
        return guide;
    }

    CTempFolder home{"kelmo-guide-"};
    CEnvScope config{"XDG_CONFIG_HOME", home.path().string()};
    CEnvScope state{"XDG_STATE_HOME", home.path().string()};
    CProgramSettings settings{"2013"};
    CReportDocument document;
    CRecordingServices boxes;
    CServicesScope scope{boxes};
};

// The file way typed by hand passes the paper page, checks the file page and finishes there: no
// client is transferred and no form filled.
TEST_F(DeferralDialogs, TheTypedFileWayFinishesOnTheFilePage) {
    auto guide = guideWith(dlg756::kViaFilesManual);
    guide->pressNext();
    EXPECT_EQ(guide->currentPage(), guide->skv());
    EXPECT_EQ(guide->skv()->getXField(dlg758::kSkattekontor4), "14800");
    guide->pressNext();
    EXPECT_TRUE(guide->isFinished());
    EXPECT_FALSE(document.collection.findForm(110, 1));
    EXPECT_FALSE(document.collection.findForm(112, 1));
    EXPECT_TRUE(boxes.messages.empty());
}

// Each send way shows its picture beside it, and the guide its own, each within its pane and each
// another picture.
TEST_F(DeferralDialogs, TheSendWaysShowTheirPictures) {
    auto guide = guideWith(0);
    std::vector<QImage> shown;
    for (int pane :
         {dlg756::kFilesPicture, dlg756::kManualPicture, dlg756::kPaperPicture, dlg756::kGuidePicture}) {
        SCOPED_TRACE(pane);
        auto* label = guide->skickasVia()->controlAs<zPicturePane>(pane);
        ASSERT_TRUE(label);
        const QPixmap picture = label->pixmap();
        ASSERT_FALSE(picture.isNull());
        const QSize place = label->widget()->size();
        EXPECT_LE(picture.width(), place.width());
        EXPECT_LE(picture.height(), place.height());
        for (const QImage& other : shown) {
            EXPECT_NE(picture.toImage(), other);
        }
        shown.push_back(picture.toImage());
    }
}

// Nothing chosen is the paper way; its page refuses an office the table does not hold, and then
// data that are missing; the last page's finish fills form 112.
TEST_F(DeferralDialogs, ThePaperWayChecksTheOfficeAndTheRequiredDataBeforeTheClients) {
    auto guide = guideWith(0);
    guide->pressNext();
    ASSERT_EQ(guide->currentPage(), guide->manuell());
    guide->manuell()->setField(dlg757::kSkattekontor4, RWCString("99999"));
    guide->pressNext();
    EXPECT_EQ(guide->currentPage(), guide->manuell());
    ASSERT_EQ(boxes.messages.size(), 1U);
    EXPECT_EQ(boxes.messages[0].text, RWCString(kTaxOfficeGone));
    EXPECT_TRUE(guide->manuell()->getXField(dlg757::kSkattekontor1).isNull());

    guide->manuell()->setField(dlg757::kSkattekontor4, RWCString("14800"));
    guide->manuell()->setField(dlg757::kAdress, RWCString());
    guide->pressNext();
    EXPECT_EQ(guide->currentPage(), guide->manuell());
    ASSERT_EQ(boxes.messages.size(), 2U);
    EXPECT_EQ(boxes.messages[1].text, RWCString(kRequiredMissing));

    guide->manuell()->setField(dlg757::kAdress, RWCString("Storgatan 1"));
    guide->pressNext();
    EXPECT_EQ(guide->currentPage(), guide->overfor());
    guide->pressBack();
    EXPECT_EQ(guide->currentPage(), guide->manuell());
    guide->pressNext();
    guide->pressNext();
    EXPECT_TRUE(guide->isFinished());
    EXPECT_TRUE(document.collection.findForm(112, 1));
    EXPECT_FALSE(document.collection.findForm(110, 1));
}

// A wrong organisation number is reported and emptied when its field is left; a right one is
// dashed.
TEST_F(DeferralDialogs, TheSenderPagesCheckTheOrganisationNumbers) {
    auto guide = guideWith(dlg756::kViaFiles);
    guide->pressNext();
    DAnstandGuideSender& page = *guide->skv();
    page.setField(dlg758::kOrgNr, RWCString("5566778899"));
    page.setField(dlg758::kSruOrgNr, RWCString("556036-0794"));
    page.orgNrChanged();
    EXPECT_EQ(page.getXField(dlg758::kOrgNr), "556677-8899");
    EXPECT_TRUE(page.getXField(dlg758::kSruOrgNr).isNull());
    ASSERT_EQ(boxes.messages.size(), 1U);
    EXPECT_EQ(boxes.messages[0].text, "Organisationsnummer för medieleverantör felaktigt angivet."_cp);
}

// The staff list of the last page: every staff member after "Alla handläggare", no empty entry
// (which would choose the clients without one).
TEST_F(DeferralDialogs, TheClientPageOffersEveryStaffMemberAfterAll) {
    auto guide = guideWith(dlg756::kViaFiles);
    CTextList staff;
    staff.append("AB");
    staff.append("CD");
    guide->overfor()->fillHandlaggare(&staff);
    auto* box = guide->overfor()->controlAs<zComboBox>(dlg759::kStaff);
    ASSERT_TRUE(box);
    QStringList entries;
    for (int i = 0; i < box->count(); ++i) {
        entries << box->itemText(i);
    }
    EXPECT_EQ(entries,
              (QStringList{QStringLiteral("Alla handläggare"), QStringLiteral("AB"), QStringLiteral("CD")}));
    EXPECT_EQ(guide->overfor()->getHandlaggare(), "Alla handläggare"_cp);
}

// The stored office number names an office of the table only when it is that office's whole
// number: a part of a number ("1" of 14800) is an office that no longer takes applications.
TEST_F(DeferralDialogs, TheStoredOfficeMustBeAnOfficesWholeNumber) {
    const struct {
        const char* stored;
        bool found;
    } cases[] = {{"14800", true},   {"24880 ", true}, {"1", false}, {"1480", false},
                 {"148000", false}, {"2488", false},  {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        settings.setSettingString(keys::kBasuppgifterSkattekontoretsAdress4, c.stored);
        EXPECT_EQ(taxOfficeTakesApplications(settings), c.found);
    }
}

// Leaving a postcode field fills the town beside it from the postcode list; a postcode the list
// lacks keeps the town as it was typed, on the paper page and on both postcodes of the file page.
TEST_F(DeferralDialogs, APostcodeTheListLacksKeepsTheTypedTown) {
    for (const int way : {0, dlg756::kViaFiles}) {
        auto guide = guideWith(way);
        guide->pressNext();
        DAnstandGuideSender& page = way == 0 ? *guide->manuell() : *guide->skv();
        ASSERT_EQ(guide->currentPage(), &page);
        QApplication::setActiveWindow(guide.get());
        std::vector<std::pair<int, int>> pairs = {{dlg758::kPostnummer, dlg758::kPostort}};
        if (way != 0) {
            pairs.emplace_back(dlg758::kSruPostnummer, dlg758::kSruPostort);
        }
        for (const auto& [postcode, town] : pairs) {
            SCOPED_TRACE(postcode);
            const auto leave = [&](const char* code) {
                page.setField(postcode, RWCString(code));
                CDialogFields& fields = page;
                fields.onControl(postcode);
            };
            page.setField(town, "Egen ort");
            leave("999 99");
            EXPECT_EQ(page.getXField(town), "Egen ort");
            leave("100 05");
            EXPECT_EQ(page.getXField(town), "STOCKHOLM");
        }
    }
}

// A wrong organisation number, once reported and emptied, moves the focus on past the control
// that has it; after the tax-office chooser the file page shows the office number, chosen or not.
TEST_F(DeferralDialogs, TheFocusMovesOnAfterAWrongNumberAndToTheOfficeNumberAfterTheChooser) {
    for (const int way : {0, dlg756::kViaFiles}) {
        SCOPED_TRACE(way);
        auto guide = guideWith(way);
        guide->pressNext();
        DAnstandGuideSender& page = way == 0 ? *guide->manuell() : *guide->skv();
        QApplication::setActiveWindow(guide.get());
        boxes.messages.clear();
        page.control(dlg758::kOrgNr)->widget()->setFocus();
        QApplication::processEvents();
        page.setField(dlg758::kOrgNr, RWCString("556677-8890"));
        zControl* after = page.control(dlg758::kTelefon);
        after->widget()->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(boxes.messages.size(), 1U);
        EXPECT_TRUE(page.getXField(dlg758::kOrgNr).isNull());
        EXPECT_EQ(page.getFocusedControl(), page.getNextFocusControl(after));
    }

    deferraltest::CChoosingHost offices({"Skatteverket Umeå", "Box 1", "901 01 UMEÅ", "24880"});
    CDeferralHostScope officesScope(offices);
    auto guide = guideWith(dlg756::kViaFiles);
    guide->pressNext();
    DAnstandGuideSender& page = *guide->skv();
    QApplication::setActiveWindow(guide.get());
    for (const bool chosen : {true, false}) {
        SCOPED_TRACE(chosen);
        offices.answer = chosen;
        page.control(dlg758::kNamn)->widget()->setFocus();
        QApplication::processEvents();
        page.controlAs<zPushButton>(dlg758::kChooseTaxOffice)->click();
        QApplication::processEvents();
        EXPECT_EQ(page.getFocusedControl(), page.control(dlg758::kSkattekontor4));
        EXPECT_EQ(page.getXField(dlg758::kSkattekontor4), "24880");
    }
}

TEST_F(DeferralDialogs, TheChangeDialogTakesTheDateFormsAndRefusesTheRest) {
    CClockScope clock{2013, 4, 15};
    DAndraAnstand dialog(nullptr);
    CDeferralChange change;
    change.personalNo = "460315-1236";
    change.name = "Klient";
    change.currentDate = "2013-03-14";
    change.currentExported = true;
    dialog.setValues(change);
    EXPECT_EQ(dialog.getCField(dlg714::kNewExported), 1);
    const struct {
        const char* typed;
        const char* shown;
        bool refused;
    } cases[] = {
        {"d", "2013-04-15", false}, {"130415", "2013-04-15", false}, {"20130415", "2013-04-15", false},
        {"20130230", "", true},     {"2013415", "", true},           {"", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.messages.clear();
        dialog.setField(dlg714::kNewDate, RWCString(c.typed));
        dialog.checkDate();
        EXPECT_EQ(dialog.getXField(dlg714::kNewDate), c.shown);
        EXPECT_EQ(boxes.messages.size(), c.refused ? 1U : 0U);
    }
    dialog.setField(dlg714::kNewDate, RWCString("20130501"));
    dialog.setCField(dlg714::kNewExported, 0);
    const CDeferralChange result = dialog.values();
    EXPECT_EQ(result.newDate, "2013-05-01");
    EXPECT_FALSE(result.newExported);
    EXPECT_TRUE(result.currentExported);
}

} // namespace
