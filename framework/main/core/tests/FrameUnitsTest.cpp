// The frame's rules that need no window: the command line, the status greeting and the placement.

#include "core/FilesAndPaths.h"
#include "framework/main/core/FrameCommandLine.h"
#include "framework/main/core/FrameStatusAnimation.h"
#include "framework/main/core/FrameWindowPlacement.h"
#include "platform/rw/cp1252Literal.h"

#include <gtest/gtest.h>

namespace {

// One argument text and the parts expected of it; a plain path stands in option, as
// parseCommandLine returns it.
struct LineCase {
    const char* text;
    const char* option;
    const char* first;
    const char* second;
};

} // namespace

TEST(FrameCommandLine, ReadsOptionsAndPathsAsThePartsOfTheText) {
    const RWCString cwd = normalizePath("");
    const LineCase cases[] = {
        {"", "", "", ""},
        {"/p \"/data/a b.mdb\"", "/p", "/data/a b.mdb", ""},
        {"/p /data/a.mdb", "/p", "/data/a.mdb", ""},
        {"/s \"/data/a.mdb\" \"/data/b.mdb\"", "/s", "/data/a.mdb", "/data/b.mdb"},
        {"/t \"/data/a.mdb\"", "/t", "/data/a.mdb", ""},
        {"/x", "/x", "", ""},
        // A path that begins with a slash is a path, not an option.
        {"/home/anna/Klient AB.mdb", "/home/anna/Klient AB.mdb", "", ""},
        {"\"/home/anna/Klient AB.mdb\"", "/home/anna/Klient AB.mdb", "", ""},
        // Case is kept; a relative path is made absolute.
        {"\"Kund.MDB\"", "", "", ""},
    };
    // In the /p case with a quoted path, the run between the option and the quote is one blank;
    // nextPath strips it to nothing and takes the run after it, which keeps the blank in "a
    // b.mdb". The unquoted /home path has a first word longer than two characters, so it is read
    // whole as a path.
    for (const LineCase& c : cases) {
        const CCommandLine line = parseCommandLine(c.text);
        // This result depends on the directory the test runs in, so it is built at run time and
        // not taken from the table.
        const RWCString option =
            RWCString(c.text) == "\"Kund.MDB\"" ? cwd + "/Kund.MDB" : RWCString(c.option);
        EXPECT_EQ(line.option, option) << c.text;
        EXPECT_EQ(line.firstFile, RWCString(c.first)) << c.text;
        EXPECT_EQ(line.secondFile, RWCString(c.second)) << c.text;
    }
}

TEST(FrameCommandLine, QuotesEveryArgumentButTheOption) {
    EXPECT_EQ(commandLineText({"/s", "/a b.mdb", "c.mdb"}), RWCString("/s \"/a b.mdb\" \"c.mdb\""));
    // Both a blank and a comma would end an option word; in quotes the text begins with a quote
    // and not a slash, so the path comes back whole.
    const CCommandLine line = parseCommandLine(commandLineText({"/home/anna/Ny mapp/Klient, AB.mdb"}));
    EXPECT_EQ(line.option, RWCString("/home/anna/Ny mapp/Klient, AB.mdb"));
}

TEST(FrameStatusAnimation, SwingsTheHintWithShrinkingWidthsThenWelcomes) {
    const RWCString hint = "Starta genom att välja ny på arkivmenyn..."_cp;
    const RWCString welcome = welcomeText("Dizoro", "2013");
    EXPECT_EQ(welcome, RWCString("Välkommen till Kelmo Dizoro zere 2013!"_cp));
    EXPECT_EQ(welcomeText("Skatt", "2013"), RWCString("Välkommen till Skatt!"_cp));

    CStatusAnimation animation;
    RWCString text = hint;
    // The first tick: width 25, one blank in front.
    text = *animation.tick(text, hint.length(), welcome);
    EXPECT_EQ(animation.width(), 25);
    EXPECT_EQ(text, " " + hint);
    std::vector<std::size_t> lengths{hint.length(), text.length()};
    // The swings take 50, 30 and 10 ticks, and one more takes the width from 5 to -5. The limit of
    // 200 only keeps a faulty animation from looping without end.
    for (int tick = 0; tick < 200 && animation.width() > 0; ++tick) {
        if (const std::optional<RWCString> next = animation.tick(text, hint.length(), welcome)) {
            text = *next;
            lengths.push_back(text.length());
        }
    }
    std::vector<std::size_t> peaks;
    for (std::size_t i = 1; i + 1 < lengths.size(); ++i) {
        // A tick that moves the text changes its length by one, so a turning point is longer than
        // both its neighbours; taking off the hint's length leaves the number of blanks in front.
        if (lengths[i] > lengths[i - 1] && lengths[i] > lengths[i + 1]) {
            peaks.push_back(lengths[i] - hint.length());
        }
    }
    EXPECT_EQ(peaks, (std::vector<std::size_t>{25, 15, 5}));
    EXPECT_EQ(text, hint);
    EXPECT_LE(animation.width(), 0);
    EXPECT_EQ(*animation.tick(text, hint.length(), welcome), welcome);
    // The welcome stands with the width at -5, which is not yet kStopped, so the first stop still
    // reports a running animation.
    EXPECT_TRUE(animation.stop());
    EXPECT_FALSE(animation.stop());
    EXPECT_EQ(*animation.tick(welcome, hint.length(), welcome), RWCString());
}

TEST(FrameWindowPlacement, TheShowCommandOfTheStart) {
    CWindowPlacement none;
    CWindowPlacement normal;
    normal.left = 10;
    normal.top = 20;
    normal.right = 810;
    normal.bottom = 620;
    // The placement called normal has a rectangle but show command 0, so allZero is false and the
    // two marks decide; this one has a command of its own, and the marks no longer count.
    CWindowPlacement stored = normal;
    stored.showCommand = kShowNormal;
    struct Case {
        CWindowPlacement placement;
        int maximised, minimised, process, expected;
    };
    const Case cases[] = {
        {none, 0, 0, kShowNormal, kShowMaximized},          {stored, 0, 0, kShowNormal, kShowNormal},
        {stored, 1, 0, kShowNormal, kShowNormal},           {normal, 1, 0, kShowNormal, kShowMaximized},
        {normal, 0, 1, kShowNormal, kShowMinimize},         {normal, 0, 0, kShowNormal, kShowMaximized},
        {stored, 0, 0, kShowMinNoActive, kShowMinNoActive}, {none, 0, 0, kShowMinimized, kShowMinimized},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(startShowCommand(c.placement, c.maximised, c.minimised, c.process), c.expected);
    }
}

TEST(FrameWindowPlacement, TheFlagsTheEndOfARunStores) {
    CWindowPlacement current;
    current.left = 1;
    // A non-zero edge shows that the positions are copied while the flags are replaced.
    current.right = 2;
    for (const auto& [show, flags] :
         {std::pair{kShowMaximized, 2}, std::pair{kShowMinimized, 1}, std::pair{kShowNormal, 0}}) {
        current.showCommand = show;
        const CWindowPlacement stored = placementToStore(&current);
        EXPECT_EQ(stored.flags, flags);
        EXPECT_EQ(stored.showCommand, show);
        EXPECT_EQ(stored.right, 2);
    }
    const CWindowPlacement unread = placementToStore(nullptr);
    EXPECT_EQ(unread.showCommand, kShowMaximized);
    EXPECT_EQ(unread.flags, 0);
    EXPECT_EQ(unread.right, 0);
}
