/*
 * Exercises the services through services(), as program code does, and checks what the recorder
 * logged or what the silent default answered. The installed pointer is shared by the whole
 * process, so tests install through a scope that puts the previous one back. The recorder is
 * declared before its scope, because destruction runs in reverse and the pointer must be restored
 * while the recorder still exists. Checks of the silent default run where no scope is alive.
 */
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"

#include <gtest/gtest.h>

TEST(CServices, RecorderAnswersFromItsQueueThenItsDefault) {
    CRecordingServices rec;
    CServicesScope scope(rec);
    // The queued IDNO is used up by the first question, so the second one falls through to
    // defaultAnswer.
    rec.answerNext(IDNO);
    EXPECT_FALSE(services().askYesNo("Skriva över?", "Dizoro"));
    rec.defaultAnswer = IDYES;
    EXPECT_TRUE(services().askYesNo("Skriva över?", "Dizoro"));
    ASSERT_EQ(rec.messages.size(), 2u);
    EXPECT_EQ(rec.messages[0].caption, "Dizoro");
    // askYesNo also passes the question icon, so the recorded style is 0x24 and the mask leaves
    // the button set, 4.
    EXPECT_EQ(rec.messages[0].style & 0xF, static_cast<unsigned>(MB_YESNO));
    EXPECT_TRUE(rec.shown("över"));
}

TEST(CServices, ScopeRestoresTheSilentDefault) {
    {
        // The inner block ends both objects, so the calls after it reach the silent default again.
        CRecordingServices rec;
        CServicesScope scope(rec);
        services().statusText("x");
        EXPECT_EQ(rec.statusTexts.size(), 1u);
    }
    // The silent default answers yes to questions and never blocks.
    EXPECT_EQ(services().messageBox("q", "c", MB_YESNO), IDYES);
    EXPECT_EQ(services().messageBox("q", "c", MB_OK), IDOK);
}

TEST(CServices, DesktopServicesAreRecordedAndSilentByDefault) {
    // A marker value: a chooser that answers false must leave it untouched.
    RWCString chosen = "kvar";
    EXPECT_FALSE(services().openDocument("/a/b.pdf"));
    EXPECT_FALSE(services().composeMail({"s", "a@b.se", "t", {}}));
    EXPECT_FALSE(services().chooseFolder("Bläddra"_cp, "/a", chosen));
    EXPECT_EQ(chosen, "kvar");

    CRecordingServices rec;
    CServicesScope scope(rec);
    EXPECT_TRUE(services().openDocument("/a/b.pdf"));
    EXPECT_TRUE(services().composeMail({"s", "a@b.se", "t", {"/a/c.txt"}}));
    rec.answerFolder("/data");
    EXPECT_TRUE(services().chooseFolder("Bläddra"_cp, "/a", chosen));
    EXPECT_EQ(chosen, "/data");
    // The single queued folder is already consumed, so this request counts as cancelled, yet it is
    // still logged as the second one.
    EXPECT_FALSE(services().chooseFolder("Bläddra"_cp, "/b", chosen));
    ASSERT_EQ(rec.openedDocuments.size(), 1u);
    EXPECT_EQ(rec.openedDocuments[0], "/a/b.pdf");
    ASSERT_EQ(rec.mails.size(), 1u);
    EXPECT_EQ(rec.mails[0].attachments.size(), 1u);
    ASSERT_EQ(rec.folderRequests.size(), 2u);
    EXPECT_EQ(rec.folderRequests[1].initialFolder, "/b");
}

TEST(CServices, FileChooserIsRecordedAndCancelledByDefault) {
    // Passed first to the silent default and then to the recorder, so both get the same request.
    const CFileChoice choice{"Öppna"_cp, "/data", {{"Klienter (*.mdb)", "*.mdb"}}, false};
    RWCString chosen = "kvar";
    EXPECT_FALSE(services().chooseFile(choice, chosen));
    EXPECT_EQ(chosen, "kvar");

    CRecordingServices rec;
    CServicesScope scope(rec);
    rec.answerFile("/data/a.mdb");
    EXPECT_TRUE(services().chooseFile(choice, chosen));
    EXPECT_EQ(chosen, "/data/a.mdb");
    EXPECT_FALSE(services().chooseFile(choice, chosen));
    ASSERT_EQ(rec.fileRequests.size(), 2u);
    EXPECT_EQ(rec.fileRequests[0].filters[0].pattern, "*.mdb");
}

// Without a help window of its own, a services object hands the help page at its anchor to the
// desktop's browser.
TEST(CServices, HelpGoesToTheBrowserByDefault) {
    class CDocuments : public CRecordingServices {
    public:
        // The qualified call picks the base version of showHelp, while the openDocument call
        // inside it stays virtual and ends up in the recorder.
        bool showHelp(const RWCString& page, const RWCString& anchor) override {
            return CServices::showHelp(page, anchor);
        }
    } rec;
    CServicesScope scope(rec);
    EXPECT_TRUE(services().showHelp("file:///p/rovantak.html", "context-1031"));
    // A default-constructed string is null, so the address must come out without a trailing '#'.
    EXPECT_TRUE(services().showHelp("file:///p/rovantak.html", RWCString()));
    ASSERT_EQ(rec.openedDocuments.size(), 2u);
    EXPECT_EQ(rec.openedDocuments[0], "file:///p/rovantak.html#context-1031");
    EXPECT_EQ(rec.openedDocuments[1], "file:///p/rovantak.html");
}

// A document the desktop could not open is named to the user; an opened one is not.
TEST(CServices, AFailedOpenIsTold) {
    CRecordingServices rec;
    CServicesScope scope(rec);
    EXPECT_TRUE(openDocumentOrTell("/a/b.pdf"));
    EXPECT_TRUE(rec.messages.empty());
    rec.openAnswer = false;
    EXPECT_FALSE(openDocumentOrTell("/a/c.pdf", "Egen"));
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].text, openFailureText("/a/c.pdf"));
    EXPECT_EQ(rec.messages[0].caption, "Egen");
    // MB_ICONWARNING is 0x30 and shares bits with the error (0x10) and question (0x20) icons, so
    // the masked value is compared with the whole constant instead of being tested for non-zero.
    EXPECT_EQ(rec.messages[0].style & MB_ICONWARNING, static_cast<unsigned>(MB_ICONWARNING));
    // Attempts are logged whether or not they succeed, so both paths appear, in call order.
    EXPECT_EQ(rec.openedDocuments, (std::vector<RWCString>{"/a/b.pdf", "/a/c.pdf"}));
}

// The check of the routes to the desktop names the ones that say nothing when the opener fails.
TEST(CServices, TheRoutesThatSayNothingAreNamed) {
    CRecordingServices rec;
    CServicesScope scope(rec);
    // Each route returns the path it claims to have handed over. The first opens and reports b.pdf
    // and passes; the second ignores the failure; the third reports d.pdf but returns e.pdf, so
    // its record does not match.
    const std::vector<CRecordingServices::OpenRoute> routes = {
        {"tells", [] { return openDocumentOrTell("/a/b.pdf") ? RWCString() : RWCString("/a/b.pdf"); }},
        {"silent",
         [] {
             services().openDocument("/a/c.pdf");
             return RWCString("/a/c.pdf");
         }},
        {"opens another",
         [] {
             openDocumentOrTell("/a/d.pdf");
             return RWCString("/a/e.pdf");
         }},
    };
    EXPECT_EQ(rec.routesSilentOnOpenFailure(routes), (std::vector<std::string>{"silent", "opens another"}));
    // The check makes the opener fail while it runs and must put the earlier answer back.
    EXPECT_TRUE(rec.openAnswer) << "the opener answers as before afterwards";
}
