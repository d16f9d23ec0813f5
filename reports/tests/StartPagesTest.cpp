/*
 * Builds a start page over a recording document, clicks its fields and reads back what the page
 * sent. A click can leave four kinds of trace: a command posted to the host, a request posted to
 * the main window, a document opened or mail handed over through the services, or a message to the
 * user. The tests therefore check both the expected trace and that the other lists did not grow.
 * The lists accumulate, so a test either clears them between clicks or compares totals at its end.
 * The last test leaves the pages and asks the factory which class serves a form number.
 */
#include "ReportTestSupport.h"

#include "reports/ReportFactory.h"
#include "reports/ReportSettings.h"
#include "reports/lists/CADRESSLISTA_1.h"
#include "reports/lists/CARKIVERADE_1.h"
#include "reports/lists/CENKLIENT_1.h"
#include "reports/lists/CHANDLAGGARE_1.h"
#include "reports/lists/CHUVUDBLANKETT_1.h"
#include "reports/lists/CKLIENT_1.h"
#include "reports/pages/CKELMOKLIENT_1.h"
#include "reports/pages/COVERSIKTRAPP_1.h"

#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/win/tests/TestHome.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace {

using namespace reporttest;
using Posted = CRecordingMainWindow::Posted;
using Commands = std::vector<std::pair<std::int32_t, std::int32_t>>;

// A page of the installed pages in a document of its own, with the settings of a fresh home and a
// folder that PATH names, with or without a mail program.
class StartPage : public testing::Test {
protected:
    // The unnamed stream is destroyed at the end of its statement, so the script is written and
    // closed before the next line makes it executable. Until a test calls this, the folder that
    // PATH names holds no mail program.
    void installMailProgram() {
        std::ofstream(bin.path() / "xdg-email") << "#!/bin/sh\nexit 0\n";
        std::filesystem::permissions(bin.path() / "xdg-email", std::filesystem::perms::owner_all);
    }

    // The order of these members matters: path reads bin and services takes recorder, so each must
    // be constructed after what it uses. Destruction runs in reverse, which ends the scopes before
    // the folder and the recorder go away. A page declared in a derived fixture is built after all
    // of these and destroyed before them.
    testhome::TempHome home;
    CTempFolder bin{"bin"};
    CEnvScope path{"PATH", bin.path().string()};
    CRecordingServices recorder;
    CServicesScope services{recorder};
    CReportDocument document;
};

class ClientStartPage : public StartPage {
protected:
    // The page member is constructed before this body runs, so form 998 is added only after the
    // page's constructor has finished. Numbers nest by thousands: form 998 has page 998000, and
    // field 902 on it is 998000902.
    ClientStartPage() { document.add(998); }
    CKELMOKLIENT_1 page{document.collection, 998000, 1};
};

TEST_F(ClientStartPage, EveryFillWritesTheLinkTextsInThePagesStyle) {
    // The two styles differ only in 120 against 100. The expected field value is the style
    // followed directly by the words, so a change to either part fails the comparison.
    const RWCString large = "¤ Arial##120##16777215##0##700##0##0##0##leftUp##0##"_cp;
    const RWCString small = "¤ Arial##100##16777215##0##700##0##0##0##leftUp##0##"_cp;
    const std::map<std::int32_t, RWCString> fields = {
        {1, large + "Ny klient"},
        {2, large + "Öppna klientförteckning"_cp},
        {3, large + "Öppna specifik klient"_cp},
        {33, large + "Se filmen Söka anstånd"_cp},
        {11, large + "•"_cp},
        {12, large + "•"_cp},
        {13, large + "•"_cp},
        {602, small + "2013.12.102"},
        {902, small + "support@kelmo.se"},
        {901, small + "www.kelmo.se"},
    };
    // The first round overwrites each field after checking it. The second round can then pass only
    // if recalculate writes the texts again instead of keeping what a field already holds.
    for (int fill = 0; fill < 2; ++fill) {
        EXPECT_EQ(page.recalculate(), 0);
        for (const auto& [field, text] : fields) {
            EXPECT_EQ(page.getXField(998000000 + field), text) << field;
            page.setField(998000000 + field, "ändrad"_cp);
        }
    }
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(ClientStartPage, ItsLinksPostTheirMenuCommands) {
    reportSettings().setSharedSettingString(keys::kInternetInstallationAdress, "https://www.kelmo.se/dizoro");
    // Each entry maps a field to the exact pair its click posts, so 998000001 must post 812 with
    // 2. The host's list is not cleared in the loop, hence the look at its last element and the
    // total of four further down.
    const std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> commands = {
        {1, {812, 2}},
        {2, {814, 1}},
        {3, {823, 2}},
        {33, {854, 2}},
    };
    for (const auto& [field, command] : commands) {
        EXPECT_EQ(page.fieldClicked(998000000 + field, 0, 0), 1) << field;
        EXPECT_EQ(document.host.postedCommands.back(), command) << field;
    }
    // Two different fields lead to the same place: both ask the window for field 701000035 on copy
    // 1.
    for (const std::int32_t field : {920, 921}) {
        EXPECT_EQ(page.fieldClicked(998000000 + field, 0, 0), 1) << field;
    }
    EXPECT_EQ(document.window.posted, (std::vector<Posted>{{11005, 1, 701000035}, {11005, 1, 701000035}}));
    // The web link opens the address of the setting, whatever the field shows.
    EXPECT_EQ(page.fieldClicked(998000901, 0, 0), 1);
    EXPECT_EQ(recorder.openedDocuments, std::vector<RWCString>{"https://www.kelmo.se/dizoro"});
    // Bullets, the version and fields without a link do nothing.
    for (const std::int32_t field : {11, 12, 13, 602, 5}) {
        EXPECT_EQ(page.fieldClicked(998000000 + field, 0, 0), 0) << field;
        EXPECT_EQ(page.fieldHover(998000000 + field), 0) << field;
    }
    // The totals are still four commands, two window requests and one opened document. This proves
    // that the ignored fields added nothing and that the web link posted neither a command nor a
    // window request.
    EXPECT_EQ(document.host.postedCommands.size(), 4u);
    EXPECT_EQ(document.window.posted.size(), 2u);
    EXPECT_EQ(recorder.openedDocuments.size(), 1u);
}

TEST_F(ClientStartPage, TheSupportQuestionGoesToTheMailProgram) {
    // The values written through this local object must reach the settings the page reads, because
    // the mail subject below is put together from them: the fixed words, then the program name,
    // then 2013.1.
    CProgramSettings settings = reportSettings();
    settings.setSettingString(keys::kProgramInformationProgramNamn, "Kelmo Dizoro");
    settings.setSettingString(keys::kProgramInformationVersionsId, "2013.1");
    // Without a mail program.
    EXPECT_EQ(page.fieldClicked(998000902, 0, 0), 1);
    EXPECT_TRUE(recorder.mails.empty());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "Kan inte skicka epost.");

    // The same page object now succeeds, so the presence of a mail program has to be looked up at
    // each click and not remembered from the first one.
    installMailProgram();
    EXPECT_EQ(page.fieldClicked(998000902, 0, 0), 1);
    ASSERT_EQ(recorder.mails.size(), 1u);
    EXPECT_EQ(recorder.mails[0].subject, "Supportfråga på Kelmo Dizoro 2013.1"_cp);
    EXPECT_EQ(recorder.mails[0].recipient, "support@kelmo.se");
    EXPECT_EQ(recorder.mails[0].noteText, "Fråga till supporten: "_cp);
    // Still the one message from the failed attempt: a mail that is taken over adds none.
    EXPECT_EQ(recorder.messages.size(), 1u);
    // A mail program that does not take the message: the user is told.
    recorder.mailAnswer = false;
    page.fieldClicked(998000902, 0, 0);
    EXPECT_EQ(recorder.messages.size(), 2u);
}

class ReportOverview : public StartPage {
protected:
    ReportOverview() { document.add(700); }
    COVERSIKTRAPP_1 page{document.collection, 700000, 1};
};

TEST_F(ReportOverview, ItsLinksPostTheReportsMenuCommandsOrShowAReport) {
    // In each row exactly one of command and shown is nonzero, and the loop picks its branch by
    // command. Row 1 expects the host to get 835 with 0 and the window nothing; row 4 expects the
    // window to get 812000010 and the host nothing.
    struct Link {
        std::int32_t field;
        std::int32_t command; // posted with 0
        std::int32_t shown;   // shown on copy 1
        // Kept apart from the click result because the two can differ: fields 20 and 30 act on a
        // click yet answer 0 to hovering.
        std::int32_t hover;
    };
    const std::vector<Link> links = {
        {1, 835, 0, 1},  {2, 834, 0, 1},  {3, 836, 0, 1},        {4, 0, 812000010, 1},
        {6, 823, 0, 1},  {7, 824, 0, 1},  {8, 826, 0, 1},        {9, 827, 0, 1},
        {10, 837, 0, 1}, {11, 838, 0, 1}, {12, 0, 500000010, 1}, {16, 823, 0, 1},
        {17, 840, 0, 1}, {18, 825, 0, 1}, {20, 0, 151000001, 0}, {30, 0, 133000004, 0},
    };
    for (const Link& link : links) {
        SCOPED_TRACE(link.field);
        // Clearing both lists for each link lets the checks compare whole lists, so a link that
        // posts twice or through both channels fails.
        document.host.postedCommands.clear();
        document.window.posted.clear();
        EXPECT_EQ(page.fieldClicked(700000000 + link.field, 0, 0), 1);
        EXPECT_EQ(page.fieldHover(700000000 + link.field), link.hover);
        if (link.command) {
            EXPECT_EQ(document.host.postedCommands, (Commands{{link.command, 0}}));
            EXPECT_TRUE(document.window.posted.empty());
        } else {
            EXPECT_TRUE(document.host.postedCommands.empty());
            EXPECT_EQ(document.window.posted, (std::vector<Posted>{{11005, 1, link.shown}}));
        }
    }
    document.host.postedCommands.clear();
    document.window.posted.clear();
    // Numbers lying between the links. Field 19 is left out because it is a link with further
    // effects and has its own test.
    for (const std::int32_t field : {5, 13, 15, 21, 25, 29, 31}) {
        EXPECT_EQ(page.fieldClicked(700000000 + field, 0, 0), 0) << field;
        EXPECT_EQ(page.fieldHover(700000000 + field), 0) << field;
    }
    EXPECT_TRUE(document.host.postedCommands.empty());
    EXPECT_TRUE(document.window.posted.empty());
    page.recalculate();
    // This list is never cleared, so a single entry also shows that none of the clicks above
    // changed a command's state.
    EXPECT_EQ(document.host.commandStates, (std::vector<std::pair<std::int32_t, bool>>{{841, false}}));
}

TEST_F(ReportOverview, TheNotesListOpensWithAllItsFiltersOpen) {
    // Both rounds share one document. The first click starts without forms 701 and 452 and has to
    // add them; the second finds them there, which is why the list of added forms still holds one
    // entry for each afterwards.
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present);
        // Narrow filters and an up-to-date mark are set first, so the checks below can pass only
        // if the click widens the filters again and withdraws the mark.
        if (present) {
            page.setField(701000035, "BK", 1);
            page.setField(452000001, "BK", 1);
            page.setField(452000002, "Berg", 1);
            page.setField(452000600, "2013-01-01", 1);
            page.setFormUpToDate(452, 1, 1);
        }
        document.window.posted.clear();
        EXPECT_EQ(page.fieldClicked(700000019, 0, 0), 1);
        EXPECT_EQ(page.getXField(701000035, 1), "Alla handläggare"_cp);
        EXPECT_EQ(page.getXField(452000001, 1), "Alla handläggare"_cp);
        EXPECT_EQ(page.getXField(452000002, 1), "Alla klienter");
        EXPECT_EQ(page.getXField(452000600, 1), "");
        EXPECT_EQ(page.getXField(452000601, 1), "");
        EXPECT_EQ(page.isFormUpToDate(452, 1), 0);
        EXPECT_EQ(document.window.posted, (std::vector<Posted>{{11005, 1, 452000002}}));
    }
    // Form 452 joins the firm routines' group.
    EXPECT_EQ(document.host.added, (Commands{{701, 0}, {452, 60}}));
    EXPECT_TRUE(recorder.messages.empty());
}

TEST(ReportFactory, TheClassesOfTheFormsBuiltHere) {
    // The collection is left without forms, so the class is chosen from the number alone. Each
    // created object lives until the end of its statement, long enough for the cast to be tested.
    CFormCollection document;
    EXPECT_NE(dynamic_cast<CENKLIENT_1*>(createReportForm(document, 180000, 1).get()), nullptr);
    EXPECT_NE(dynamic_cast<COVERSIKTRAPP_1*>(createReportForm(document, 700000, 1).get()), nullptr);
    EXPECT_NE(dynamic_cast<CKELMOKLIENT_1*>(createReportForm(document, 998000, 1).get()), nullptr);
    EXPECT_NE(dynamic_cast<CARKIVERADE_1*>(createReportForm(document, 133000, 1).get()), nullptr);
    EXPECT_NE(dynamic_cast<CADRESSLISTA_1*>(createReportForm(document, 145000, 1).get()), nullptr);
    EXPECT_NE(dynamic_cast<CHANDLAGGARE_1*>(createReportForm(document, 151000, 2).get()), nullptr);
    EXPECT_NE(dynamic_cast<CHUVUDBLANKETT_1*>(createReportForm(document, 160000, 1).get()), nullptr);
    EXPECT_NE(dynamic_cast<CKLIENT_1*>(createReportForm(document, 190000, 1).get()), nullptr);
    // A number without a class gives a null pointer, not a general form, so a caller has to test
    // the result before using it.
    EXPECT_EQ(createReportForm(document, 999000, 1), nullptr);
    // Every report object answers the main tax form of a number, whatever form it serves.
    EXPECT_EQ(createReportForm(document, 700000, 1)->getMainTaxForm("556036-0793"),
              createReportForm(document, 180000, 2)->getMainTaxForm("556036-0793"));
}

} // namespace
