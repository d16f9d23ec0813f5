// The enclosure sort choice and the about box with its links.

#include "framework/dialogs/DAbout.h"
#include "framework/dialogs/DSort_Choice.h"
#include "framework/dialogs/FrameToolsInterfaces.h"
#include "framework/tests/DialogTestFixture.h"

#include "core/Dates.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using dialogtest::whenModal;

class SortChoice : public dialogtest::DialogFixture {};

// The page in front when the user confirms is the choice; cancelling answers 0 whichever page is
// in front; Slutför confirms as OK does.
TEST_F(SortChoice, ThePageInFrontIsTheChoice) {
    struct Case {
        int page; // 0 or 1 in front
        const char* button;
        int answer;
    };
    // A confirmed answer is the index of the page plus one, which leaves 0 free for cancelling.
    for (const Case& c : {Case{0, "OK", 1}, Case{1, "OK", 2}, Case{1, "Slutför", 2}, Case{1, "Avbryt", 0},
                          Case{0, "Avbryt", 0}}) {
        // Handed over before the dialog runs, because runSortChoiceDialog comes back only with the
        // answer. The case is captured by copy.
        whenModal([c](QWidget* modal) {
            auto* dialog = dynamic_cast<DSort_Choice*>(modal);
            // A failed ASSERT leaves only this lambda, not the test; it keeps the lines below from
            // using a null dialog.
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->windowTitle(), u"Sortera bilagor");
            EXPECT_EQ(dialog->getChoice(), 1) << "the first page is in front when it opens";
            EXPECT_EQ(dialog->tabs()->tabText(1), u"Sortera på bilagenamn");
            dialog->tabs()->setCurrentIndex(c.page);
            // Buttons are found by caption, so a renamed button ends in the failure below the
            // loop. The return after the click keeps a successful case from getting there.
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == QString::fromUtf8(c.button)) {
                    button->click();
                    return;
                }
            }
            ADD_FAILURE() << "no button " << c.button;
        });
        EXPECT_EQ(runSortChoiceDialog(nullptr), c.answer) << c.page << " " << c.button;
    }
    // Built without being run, since only its texts are looked at.
    DSort_Choice dialog(nullptr);
    EXPECT_EQ(dialog.helpButton()->text(), u"Hjälp");
    EXPECT_EQ(dialog.numberPage()->control(372)->text(), RWCString("Sortera bilagorna efter bilagenummer"));
}

// Notes each program and document pair instead of starting anything.
class RecordingStarter : public CProgramStarter {
public:
    void startOrActivateProgram(const RWCString& program, const RWCString& document) override {
        started.emplace_back(program, document);
    }
    std::vector<std::pair<RWCString, RWCString>> started;
};

class AboutBox : public dialogtest::SettingsDialogFixture {
protected:
    AboutBox() {
        std::ofstream(mailFolder.path() / "xdg-email") << "#!/bin/sh\nexit 0\n";
        // A new file is not executable by itself; the right is given once the stream, a temporary,
        // has closed the file.
        fs::permissions(mailFolder.path() / "xdg-email", fs::perms::owner_all);
        settings().setSettingString(keys::kProgramInformationProgramNamn, "Dizoro");
        settings().setSettingString(keys::kProgramInformationVersionsId, "2013.12.102");
        settings().setSharedSettingString(keys::kInternetSupportEmail, "support@kelmo.example");
        settings().setSharedSettingString(keys::kInternetInfoEmail, "info@kelmo.example");
    }

    // Must stay declared before path, whose initializer takes the folder's name; members are built
    // in the order of declaration.
    CTempFolder mailFolder{"mail"};
    CEnvScope path{"PATH", mailFolder.path().c_str()};
    RecordingStarter starter;
};

// The product line ends with this year; the links show the addresses; the support link starts a
// mail to the support naming the program and its version, the other one to the general address.
TEST_F(AboutBox, ProductLineAndMailLinks) {
    // Fixes the date, so the year at the end of the product line does not depend on the day of the
    // run.
    CClockScope clock(2014, 3, 1);
    DAbout dialog(nullptr, "Kelmo Dizoro - zere", "2013.12.102", "", &settings(), &starter);
    // The links are made by this call, so it comes before any use of link().
    dialog.createLinks();
    dialog.setProductLine();
    EXPECT_EQ(dialog.caption(), RWCString("Om"));
    EXPECT_TRUE(dialog.control(2001)->text().view().starts_with("Kelmo Dizoro - zere 2013.12.102"));
    EXPECT_TRUE(dialog.control(2001)->text().view().ends_with(" 2014"));
    EXPECT_EQ(dialog.link(344)->linkText(), RWCString("support@kelmo.example"));
    EXPECT_EQ(dialog.link(345)->linkText(), RWCString("info@kelmo.example"));
    EXPECT_EQ(dialog.link(346)->linkText(), RWCString());

    dialog.show();
    QTest::mouseClick(dialog.link(344), Qt::LeftButton);
    // The right button must not send anything. Only the left click on 344 and the activate() call
    // count, which gives the two mails expected below.
    QTest::mouseClick(dialog.link(345), Qt::RightButton);
    dialog.link(345)->activate();
    ASSERT_EQ(recorder.mails.size(), 2u);
    // The subject has the program name without the " - zere" that the dialog title carries.
    EXPECT_EQ(recorder.mails[0].subject, RWCString("Supportfråga på Kelmo Dizoro 2013.12.102"_cp));
    EXPECT_EQ(recorder.mails[0].recipient, RWCString("support@kelmo.example"));
    EXPECT_EQ(recorder.mails[0].noteText, RWCString("Fråga till supporten: "_cp));
    EXPECT_EQ(recorder.mails[1].subject, RWCString("Fråga på Kelmo Dizoro 2013.12.102"_cp));
    EXPECT_EQ(recorder.mails[1].recipient, RWCString("info@kelmo.example"));
    EXPECT_EQ(recorder.mails[1].noteText, RWCString("Fråga till Kelmo Information: "_cp));
}

// Without a mail program the link says so; the home page goes to the desktop only as a web address.
TEST_F(AboutBox, WithoutMailAndTheHomePage) {
    // PATH holds only this folder, so removing the one file leaves no mail program to find.
    fs::remove(mailFolder.path() / "xdg-email");
    DAbout dialog(nullptr, "Kelmo Dizoro - zere", "2013.12.102", "", &settings(), &starter);
    dialog.createLinks();
    dialog.link(344)->activate();
    EXPECT_TRUE(recorder.mails.empty());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, RWCString("Kan inte skicka epost."));
    EXPECT_EQ(recorder.messages[0].caption, RWCString("Kelmo Dizoro - zere"));

    for (const auto& [stored, opened] :
         {std::pair<const char*, const char*>{"https://www.kelmo.example", "https://www.kelmo.example"},
          {"www.kelmo.example", "http://www.kelmo.example"},
          {"/usr/bin/xterm", ""},
          {"", ""}}) {
        // The address changes while the dialog and its links already exist, so the link has to
        // read the setting when it is activated.
        settings().setSharedSettingString(keys::kInternetHemsidaAdress, stored);
        // Cleared for each case, so a start from the case before cannot be counted again.
        starter.started.clear();
        dialog.link(346)->activate();
        if (*opened) {
            ASSERT_EQ(starter.started.size(), 1u) << stored;
            // The program stays empty and the address goes along as the document.
            EXPECT_EQ(starter.started[0].first, RWCString());
            EXPECT_EQ(starter.started[0].second, RWCString(opened));
        } else {
            EXPECT_TRUE(starter.started.empty()) << stored;
        }
    }
}

} // namespace
