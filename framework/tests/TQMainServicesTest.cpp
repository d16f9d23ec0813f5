// The frame's services: status line and progress, closing windows and ending, the texts and menu
// ids of the frame alone, and its document operations.

#include "framework/tests/FrameTestSupport.h"
#include "platform/kit/qt/QtColour.h"
#include "reports/FormCatalogue.h"

#include <QMdiArea>
#include <QPalette>

#include <filesystem>
#include <fstream>

using namespace frametest;

namespace {

// Calls the frame's services directly and checks their effect on the status line, the windows, the
// forms of the document and the addresses it opens. Windows are closed before forms are dropped or
// removed, and the user's cancel or a controller's objection stops the operation before the
// document changes. Addresses are read from the shared settings at the moment of the call, so a
// test writes the setting first and calls the command after. What goes out to the desktop or to
// the user is read back from the records of the test engine and the test services.
class FrameServices : public FrameFixture {
protected:
    FrameServices() {
        startFrame();
        services.clear();
        frame = startFrame();
    }
    FakeFormWindow* showFormWindow(std::int32_t pageKey, std::int32_t copyNo) {
        auto* window = new FakeFormWindow(frame.get(), pageKey, copyNo);
        window->show();
        frame->mdiArea()->setActiveSubWindow(window);
        return window;
    }
    // A form in the serie of its group unless another is given.
    CFormItem& addForm(std::int32_t formNo, std::int32_t copyNo, std::int32_t enclNo, std::int32_t linkNo = 0,
                       std::int32_t serieNo = 0) {
        auto form = std::make_unique<CFormItem>();
        form->FormNo = formNo;
        form->MultNo = copyNo;
        form->EnclNoInternal = enclNo;
        form->LinkNo = linkNo;
        // A serie of 0 means not given, so a test cannot ask for serie 0 itself; the group of the
        // form number is taken then.
        form->SerieNo = serieNo != 0 ? serieNo : formNoToGroup(1, formNo);
        form->appendPage(frametest::makePage(formNo * 1000));
        return frame->forms().appendForm(std::move(form));
    }

    std::unique_ptr<TestFrame> frame;
};

} // namespace

TEST_F(FrameServices, ProgressAndStatusText) {
    frame->setProgress(0);
    zStatusItemProgBar* item = frame->statusLine()->progressItem();
    ASSERT_TRUE(item);
    // At 0 the item takes the button colour of its own palette and loses its text, so an empty bar
    // shows no 0%.
    EXPECT_EQ(item->colour(), colorRefOf(item->palette().color(QPalette::Button)));
    EXPECT_EQ(item->value(), 0);
    EXPECT_TRUE(item->text().isEmpty());
    struct Case {
        float percent;
        int value;
        const char16_t* text;
    };
    // 150 is held at 100 and 37.6 is rounded to 38, but there is no such hold below zero: -5 is
    // shown as it is.
    for (const Case& c : {Case{150, 100, u"100%"}, Case{37.6F, 38, u"38%"}, Case{-5, -5, u"-5%"}}) {
        frame->setProgress(c.percent);
        EXPECT_EQ(item->value(), c.value);
        EXPECT_EQ(item->text(), QString::fromUtf16(c.text));
        EXPECT_EQ(item->colour(), 0xAAFFFFu);
    }
    // Through the services, as the database and the forms report.
    ::services().progress(50);
    EXPECT_EQ(item->value(), 50);

    frame->setStatusText(RWCString('a', 499));
    EXPECT_EQ(frame->statusLine()->text().length(), 499u);
    // 499 characters are the longest text shown. One of 500 is refused whole, not cut, and the old
    // text stays.
    frame->setStatusText(RWCString('b', 500));
    EXPECT_EQ(frame->statusLine()->text(), RWCString('a', 499));
    ::services().statusText("Inläsning pågår..."_cp);
    EXPECT_EQ(frame->statusLine()->text(), RWCString("Inläsning pågår..."_cp));
}

TEST_F(FrameServices, ClosingAllWindowsStopsAtTheFirstThatRefuses) {
    // The windows close from the most recently activated: copy 1 goes, copy 2 refuses, and copy 3
    // is not reached.
    auto* third = showFormWindow(145000, 3);
    auto* second = showFormWindow(145000, 2);
    const QPointer<FakeFormWindow> first = showFormWindow(145000, 1);
    second->refuseClose = 9;
    EXPECT_EQ(frame->closeAllFormWindows(), 9);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 2);
    EXPECT_TRUE(frame->mdiArea()->subWindowList().contains(third));
}

TEST_F(FrameServices, AWindowThatStaysOpenDoesNotKeepTheFormWindowsBehindIt) {
    const QPointer<FakeFormWindow> form = showFormWindow(145000, 1);
    auto* list = new FakeChild(frame.get());
    // This window is in front and stays open. A loop that stopped at it would leave the form
    // window behind it showing forms that the document no longer holds.
    list->keepOpen = 1;
    list->show();
    frame->mdiArea()->setActiveSubWindow(list);
    addForm(145, 1, 1);
    frame->modifiedFlag() = 1;
    EXPECT_EQ(frame->closeDocument(), 0);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(frame->mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(frame->forms().forms().empty());
    EXPECT_EQ(frame->modifiedFlag(), 0);
}

TEST_F(FrameServices, ExitStaysWhenTheUserCancelsTheQuestion) {
    frame->engine->querySaveAnswer = 0;
    addForm(145, 1, 1);
    EXPECT_EQ(frame->exitApplication(), 0);
    EXPECT_EQ(frame->quits, 0);
    EXPECT_EQ(frame->forms().forms().size(), 1u);
    frame->engine->querySaveAnswer = 1;
    EXPECT_EQ(frame->exitApplication(), 1);
    EXPECT_EQ(frame->quits, 1);
}

TEST_F(FrameServices, TheTextsAndMenuIdsOfTheFrameAlone) {
    // The base class is made without a derived program. It answers the ids with 0 and the listed
    // texts with an empty string, while texts 4 and 13 are its own.
    TQMain bare("Prov", 2000, resources);
    for (int n = 0; n < 40; ++n) {
        EXPECT_EQ(bare.getMenuId(n), 0) << n;
    }
    for (const int n : {7, 9, 10, 12, 14, 15, 61}) {
        EXPECT_EQ(bare.getText(n), RWCString()) << n;
    }
    EXPECT_EQ(bare.getText(4), RWCString("Starta genom att välja ny på arkivmenyn..."_cp));
    EXPECT_EQ(bare.getText(13), RWCString("Blanketthanteraren"));
    // Without text 10 the caption stays.
    bare.updateCaption();
    EXPECT_EQ(bare.windowTitle(), QStringLiteral("Prov"));
}

TEST_F(FrameServices, RemovingAForm) {
    frame->withControllers = true;
    // Forms 145 and 150 are of group 20, form 151 of group 60.
    addForm(145, 1, 1);
    addForm(145, 2, 2);
    // Both links name enclosure 2, but enclosures count within a serie. Form 150 shares the serie
    // of form 145 copy 2 and loses its link when that copy is removed; form 151 is in another
    // serie and keeps it.
    addForm(150, 1, 3, 2);
    addForm(151, 1, 4, 2);

    // A form that is not in the document changes nothing and does not mark it modified.
    frame->removeForm(999, 1);
    EXPECT_EQ(frame->modifiedFlag(), 0);
    EXPECT_EQ(frame->forms().forms().size(), 4u);

    // The form's controller keeps it.
    frame->controllers.removalAnswer = 1;
    frame->removeForm(145, 2);
    EXPECT_EQ(frame->forms().forms().size(), 4u);
    EXPECT_EQ(frame->modifiedFlag(), 0);
    ASSERT_EQ(frame->controllers.notices.size(), 1u);
    EXPECT_EQ(frame->controllers.notices[0],
              (std::pair<std::int32_t, std::uint32_t>{145000, PROCESS_REMOVING}));

    // The window of another copy stays; the forms linked to the removed one stand free.
    frame->controllers.removalAnswer = 0;
    const QPointer<FakeFormWindow> other = showFormWindow(145000, 1);
    frame->removeForm(145, 2);
    EXPECT_FALSE(other.isNull());
    EXPECT_FALSE(frame->forms().findForm(145, 2));
    EXPECT_EQ(frame->forms().findForm(150, 1)->LinkNo, 0);
    EXPECT_EQ(frame->forms().findForm(151, 1)->LinkNo, 2);
    EXPECT_EQ(frame->modifiedFlag(), 1);

    // The window of the removed form closes first.
    frame->removeForm(145, 1);
    EXPECT_TRUE(other.isNull());
    EXPECT_FALSE(frame->forms().findForm(145, 1));
}

TEST_F(FrameServices, RenumberingTheEnclosuresOfASerie) {
    // The serie's enclosures 2, 5 and 9 become 1, 2 and 3 in order. Links hold enclosure numbers,
    // so 2 becomes 1 and 5 becomes 2; changing the enclosures alone would leave form 151 linked to
    // a number that no longer exists.
    addForm(145, 1, 2, 0, 3);
    addForm(150, 1, 5, 2, 3);
    addForm(151, 1, 9, 5, 3);
    addForm(160, 1, 4, 0, 1);
    frame->renumberEnclosures(frame->forms(), 3);
    EXPECT_EQ(frame->forms().findForm(145, 1)->EnclNoInternal, 1);
    EXPECT_EQ(frame->forms().findForm(150, 1)->EnclNoInternal, 2);
    EXPECT_EQ(frame->forms().findForm(151, 1)->EnclNoInternal, 3);
    // The links follow their enclosures; the other serie is not touched.
    EXPECT_EQ(frame->forms().findForm(150, 1)->LinkNo, 1);
    EXPECT_EQ(frame->forms().findForm(151, 1)->LinkNo, 2);
    EXPECT_EQ(frame->forms().findForm(160, 1)->EnclNoInternal, 4);
    // Setting the flag to 0 by hand shows that a second run over numbers already in order does not
    // mark the document modified.
    frame->modifiedFlag() = 0;
    frame->renumberEnclosures(frame->forms(), 3);
    EXPECT_EQ(frame->modifiedFlag(), 0);
}

TEST_F(FrameServices, TheHelpMenusAddressesGoToTheDesktopOnlyWhenTheyAreWebAddresses) {
    RequestRecord command;
    {
        // The film on deferrals opens the address the firm sets.
        CProgramSettings s = settings();
        framesettings::writeSharedText(s, keys::kInternetFilmSokaAnstandAdress,
                                       "https://film.kelmo.example/anstand");
    }
    frame->openMyPages(command);
    frame->openSupportPage(command);
    frame->showWebGuide(command);
    ASSERT_EQ(frame->engine->started.size(), 3u);
    for (const RWCString& started : frame->engine->started) {
        EXPECT_TRUE(started.startsWith("|https://")) << started.data();
    }
    CProgramSettings s = settings();
    // A program's path in the setting must not be started, so the count stays at the three from
    // before.
    framesettings::writeSharedText(s, keys::kInternetSupportAdress, "/usr/bin/xterm");
    frame->openSupportPage(command);
    EXPECT_EQ(frame->engine->started.size(), 3u);
    // Without an address of the film the user learns where it is set.
    framesettings::writeSharedText(s, keys::kInternetFilmSokaAnstandAdress, "");
    services.clear();
    frame->showWebGuide(command);
    EXPECT_EQ(frame->engine->started.size(), 3u);
    EXPECT_TRUE(services.shown("internet\\filmSokaAnstandAdress"));
}

TEST_F(FrameServices, AnAddressThatIsNotSetAndAMailThatCannotBeHandedOverAreSaid) {
    RequestRecord command;
    CProgramSettings s = settings();
    framesettings::writeSharedText(s, keys::kInternetSupportAdress, "");
    // A text that is not a web address is treated like an empty one: the user is told the
    // setting's place and nothing is opened.
    framesettings::writeSharedText(s, keys::kInternetInstallationAdress, "/usr/bin/xterm");
    framesettings::writeSharedText(s, keys::kInternetSkatteverketAdress, "");
    framesettings::writeSharedText(s, keys::kInternetFilmSokaAnstandAdress, "");
    // The handlers share one signature, so a single loop can call them through pointers to
    // members. Two of them read the same installation address.
    const struct {
        std::int32_t (TQMain::*open)(RequestRecord&);
        const char* key;
    } cases[] = {
        {&TQMain::openSupportPage, "internet\\supportAdress"},
        {&TQMain::openMyPages, "internet\\installationAdress"},
        {&TQMain::openDownloadPage, "internet\\installationAdress"},
        {&TQMain::openTaxAgencyWebPage, "internet\\skatteverketAdress"},
        {&TQMain::showWebGuide, "internet\\filmSokaAnstandAdress"},
    };
    for (const auto& c : cases) {
        services.clear();
        (frame.get()->*c.open)(command);
        EXPECT_TRUE(frame->engine->started.empty()) << c.key;
        EXPECT_TRUE(services.openedDocuments.empty()) << c.key;
        ASSERT_EQ(services.messages.size(), 1u) << c.key;
        EXPECT_TRUE(services.shown(c.key)) << services.messages[0].text;
        // The whole place of the setting, one backslash between its parts.
        EXPECT_TRUE(services.shown(s.getSharedKey() + c.key)) << services.messages[0].text;
        // The shared key and the setting's key are simply joined; a separator at both ends would
        // show up here as two.
        EXPECT_FALSE(services.shown("\\\\")) << services.messages[0].text;
    }

    // The download page goes to the desktop itself; a desktop that cannot open it is said.
    framesettings::writeSharedText(s, keys::kInternetInstallationAdress, "https://www.kelmo.example/ny");
    services.clear();
    services.openAnswer = false;
    frame->openDownloadPage(command);
    EXPECT_EQ(services.openedDocuments.size(), 1u);
    EXPECT_TRUE(services.shown("Det gick inte att öppna https://www.kelmo.example/ny."_cp));

    // A mail program that does not take the support question.
    CTempFolder bin("frame-mail");
    std::ofstream(bin.path() / "xdg-email") << "#!/bin/sh\n";
    std::filesystem::permissions(bin.path() / "xdg-email", std::filesystem::perms::owner_all);
    // PATH holds just this folder, so the test does not depend on a mail program of the machine.
    const CEnvScope path("PATH", bin.path().string());
    services.clear();
    services.mailAnswer = false;
    frame->sendSupportQuestion(command);
    EXPECT_EQ(services.mails.size(), 1u);
    EXPECT_TRUE(services.shown("Kan inte skicka epost."));
}
