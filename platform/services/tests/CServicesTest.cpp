#include "platform/services/CRecordingServices.h"

#include <gtest/gtest.h>

TEST(CServices, RecorderAnswersFromItsQueueThenItsDefault) {
    CRecordingServices rec;
    CServicesScope scope(rec);
    rec.answerNext(IDNO);
    EXPECT_FALSE(services().askYesNo("Skriva över?", "Dizoro"));
    rec.defaultAnswer = IDYES;
    EXPECT_TRUE(services().askYesNo("Skriva över?", "Dizoro"));
    ASSERT_EQ(rec.messages.size(), 2u);
    EXPECT_EQ(rec.messages[0].caption, "Dizoro");
    EXPECT_EQ(rec.messages[0].style & 0xF, static_cast<unsigned>(MB_YESNO));
    EXPECT_TRUE(rec.shown("över"));
}

TEST(CServices, ScopeRestoresTheSilentDefault) {
    {
        CRecordingServices rec;
        CServicesScope scope(rec);
        services().statusText("x");
        EXPECT_EQ(rec.statusTexts.size(), 1u);
    }
    // The silent default answers yes to questions and never blocks.
    EXPECT_EQ(services().messageBox("q", "c", MB_YESNO), IDYES);
    EXPECT_EQ(services().messageBox("q", "c", MB_OK), IDOK);
}
