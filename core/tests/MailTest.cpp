/*
 * Checks that a mail object hands its fields to the mail service when a mail program is found on
 * PATH, and hands over nothing otherwise. The recorder keeps each mail and gives the answer that
 * send turns into success or failure.
 */
#include "core/Mail.h"

#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// PATH points at a folder of the test's own, with or without a mail program in it.
class MailTest : public testing::Test {
protected:
    // An empty script is enough, as the mails end in the recorder. The owner's execute right is
    // set because a new file from ofstream has none.
    void installMailProgram() {
        std::ofstream(dir_.path() / "xdg-email") << "#!/bin/sh\nexit 0\n";
        fs::permissions(dir_.path() / "xdg-email", fs::perms::owner_all);
    }

    CTempFolder dir_{"mail"};
    // Replaces the whole of PATH, so a mail program installed on the machine cannot change the
    // outcome. It reads dir_ and must follow it.
    CEnvScope path_{"PATH", dir_.path().string()};
    CRecordingServices rec_;
    CServicesScope scope_{rec_};
};

TEST_F(MailTest, WithoutAMailProgramNothingIsHandedOver) {
    CMapiMail mail;
    EXPECT_EQ(mail.usable, 0);
    mail.subject = "Fråga"_cp;
    EXPECT_EQ(mail.send(), 0);
    EXPECT_TRUE(rec_.mails.empty());
}

TEST_F(MailTest, TheMessageGoesToTheMailProgramForTheUserToSend) {
    installMailProgram();
    // Built after the program is installed: usable is already read before any other call.
    CMapiMail mail;
    ASSERT_EQ(mail.usable, 1);
    mail.subject = "Support";
    mail.noteText = "Hej!\n\nGe mig en testversion.";
    mail.attachmentPath = "/tmp/ensam.txt";
    EXPECT_EQ(mail.send(), CMapiMail::success);
    ASSERT_EQ(rec_.mails.size(), 1u);
    EXPECT_EQ(rec_.mails[0].subject, "Support");
    EXPECT_EQ(rec_.mails[0].recipient, ""); // the user picks the recipient
    EXPECT_EQ(rec_.mails[0].noteText, "Hej!\n\nGe mig en testversion.");
    EXPECT_EQ(rec_.mails[0].attachments, (std::vector<RWCString>{"/tmp/ensam.txt"}));

    // The list wins over the single path.
    mail.recipient = "support@kelmo.se";
    // attachmentPath still holds /tmp/ensam.txt from the first send, but the second mail carries
    // just the two listed files.
    mail.attachmentList = {"/tmp/a.pdf", "/tmp/b.pdf"};
    // The mail is recorded even when the service answers no; the answer changes the return value.
    rec_.mailAnswer = false;
    EXPECT_EQ(mail.send(), CMapiMail::failure);
    ASSERT_EQ(rec_.mails.size(), 2u);
    EXPECT_EQ(rec_.mails[1].recipient, "support@kelmo.se");
    EXPECT_EQ(rec_.mails[1].attachments, (std::vector<RWCString>{"/tmp/a.pdf", "/tmp/b.pdf"}));
}

} // namespace
