// The base-font dialog: which settings each pane edits, the snapshot that Avbryt puts back, the
// defaults of Återställ and how the font dialog's answer is stored.

#include "framework/dialogs/DFont.h"
#include "framework/tests/DialogTestFixture.h"

#include "platform/rw/cp1252Literal.h"

#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

using dialogtest::whenModal;

// Replaces the font dialog with a scripted one, so a click on a pane runs to its end without a
// user. What a pane passes in is kept in `presets`, and what the user would choose is taken from
// `answers`.
class BaseFontDialog : public dialogtest::SettingsDialogFixture {
protected:
    BaseFontDialog() {
        // The chooser is program-wide and the lambda holds `this`, so the former chooser is kept
        // here and put back by the destructor; otherwise a later click would call into a destroyed
        // fixture.
        previous_ = setFontChooser([this](QWidget*, CFontChoice& choice) {
            presets.push_back(choice);
            // An empty queue plays the user who cancels: the answer is false and `choice` stays as
            // the pane filled it in. A test with one queued answer and two clicks therefore gets
            // one choice and one cancel.
            if (answers.empty()) {
                return false;
            }
            // Overwritten only after the copy above was stored, so `presets` shows what the pane
            // asked with and not what was answered.
            choice = answers.front();
            answers.pop_front();
            return true;
        });
    }
    ~BaseFontDialog() override { setFontChooser(previous_); }

    RWCString text(const SettingKey& key) { return settings().getSettingString(key); }
    bool exists(const SettingKey& key) { return settings().hasSetting(key); }
    static void click(CFontControl* pane) { QTest::mouseClick(pane, Qt::LeftButton); }

    // Used from the front, one for each opening of the dialog, so the order here is the order of
    // the clicks.
    std::deque<CFontChoice> answers;
    std::vector<CFontChoice> presets;

private:
    CFontChooser previous_;
};

// The size is in tenths, so 120 means 12.0. The colour is the same for every font made here, which
// is why the colour checks below compare with 0x0000FF.
CFontChoice font(const char* face, int size, int weight, bool italic = false, bool underline = false,
                 bool strike = false) {
    CFontChoice c;
    c.face = face;
    c.sizeTenths = size;
    c.weight = weight;
    c.italic = italic;
    c.underline = underline;
    c.strikeOut = strike;
    c.colour = 0x0000FF;
    return c;
}

// A click opens the font dialog preset with the pane's settings; its answer is written at once,
// the screen pane into the settings ending in grundfontBlanketter, the print pane into those ending
// in Bildskarm; the style bits are 1, 2 and 4 and a weight is bold from 600 on.
TEST_F(BaseFontDialog, EachPaneWritesItsOwnSettings) {
    // The face and size are stored before the dialog is built, so that the first click can show
    // that the preset came from the settings.
    settings().setSettingString(keys::kTypsnittFontGrundfontBlanketter, "Courier New");
    writeInt(keys::kTypsnittStorlekGrundfontBlanketter, 100);
    DFont dialog(nullptr, settings());
    EXPECT_EQ(dialog.caption(), RWCString("Typsnitt"));
    EXPECT_EQ(dialog.screenPane()->sampleText(),
              RWCString("Klicka här för att ändra grundtypsnittet i fälten på bildskärm"_cp));
    dialog.show();

    answers = {font("Times New Roman", 120, 600, true, true, true)};
    click(dialog.screenPane());
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].face, RWCString("Courier New"));
    EXPECT_EQ(presets[0].sizeTenths, 100);
    EXPECT_EQ(text(keys::kTypsnittFontGrundfontBlanketter), RWCString("Times New Roman"));
    EXPECT_EQ(readInt(keys::kTypsnittStorlekGrundfontBlanketter), 120);
    // The answer's 600 comes back as 700: the stored weight is one of two values, 400 or 700, not
    // the weight that was chosen.
    EXPECT_EQ(readInt(keys::kTypsnittWeightGrundfontBlanketter), 700);
    // The three styles have a setting each, and a style that is on is stored as its own bit value,
    // so underline reads 2 and strike-out 4 rather than 1.
    EXPECT_EQ(readInt(keys::kTypsnittFontstyleGrundfontBlanketter), 1);
    EXPECT_EQ(readInt(keys::kTypsnittUnderlineGrundfontBlanketter), 2);
    EXPECT_EQ(readInt(keys::kTypsnittStrikeoutGrundfontBlanketter), 4);
    EXPECT_EQ(readInt(keys::kTypsnittColorGrundfontBlanketter), 0x0000FF);
    // Nothing was clicked in the print pane yet, so its face must not exist at all; a screen write
    // that spilled over would show here.
    EXPECT_FALSE(exists(keys::kTypsnittFontGrundfontBlanketterBildskarm));
    // The form windows read the font as the pane wrote it.
    const framesettings::FormFont screen =
        framesettings::readFormFont(settings(), framesettings::kScreenFormFont);
    EXPECT_EQ(screen.face, RWCString("Times New Roman"));
    EXPECT_EQ(std::vector({screen.size, screen.weight, screen.style, screen.underline, screen.strikeout,
                           screen.colour, screen.script}),
              std::vector({120, 700, 1, 2, 4, 0x0000FF, 0}));

    // 300 is stored as 400, while 400 and 700 stay as they are. The round with 700 must come last,
    // because the checks after the loop expect the print font it leaves: Arial, 90, 700.
    for (const auto& [chosen, stored] : {std::pair(300, 400), std::pair(400, 400), std::pair(700, 700)}) {
        answers = {font("Arial", 90, chosen)};
        click(dialog.printPane());
        EXPECT_EQ(readInt(keys::kTypsnittWeightGrundfontBlanketterBildskarm), stored) << chosen;
    }
    EXPECT_EQ(text(keys::kTypsnittFontGrundfontBlanketterBildskarm), RWCString("Arial"));
    // And the print job reads the print pane's.
    const framesettings::FormFont print =
        framesettings::readFormFont(settings(), framesettings::kPrintFormFont);
    EXPECT_EQ(print.face, RWCString("Arial"));
    EXPECT_EQ(std::vector({print.size, print.weight, print.style}), std::vector({90, 700, 0}));

    // The queue is empty by now, so this click is cancelled: the chooser is still asked, which
    // adds one preset, but the stored weight stays 700.
    const std::size_t before = presets.size();
    click(dialog.printPane());
    EXPECT_EQ(presets.size(), before + 1);
    EXPECT_EQ(readInt(keys::kTypsnittWeightGrundfontBlanketterBildskarm), 700)
        << "a cancelled choice writes nothing";
    QTest::mouseClick(dialog.printPane(), Qt::RightButton);
    EXPECT_EQ(presets.size(), before + 1) << "only the left button opens the font dialog";
}

// Avbryt right after opening writes nothing.
TEST_F(BaseFontDialog, CancelAtOnceWritesNothing) {
    // Must come before runFontDialog, which does not return until the dialog is closed; the body
    // runs from a timer inside that wait.
    whenModal([](QWidget* modal) { dynamic_cast<DFont*>(modal)->press(IDCANCEL); });
    // The result is 0 for Avbryt and 1 for OK.
    EXPECT_EQ(runFontDialog(nullptr, settings()), 0);
    EXPECT_FALSE(exists(keys::kTypsnittFontGrundfontBlanketter));
    EXPECT_FALSE(exists(keys::kTypsnittStorlekGrundfontBlanketterBildskarm));
}

// A new screen font, then Återställ, then Avbryt: both fonts are back at their opening values,
// the print font too, though it was never clicked. Återställ alone writes the defaults.
TEST_F(BaseFontDialog, CancelPutsBackTheOpeningFonts) {
    settings().setSettingString(keys::kTypsnittFontGrundfontBlanketter, "Verdana");
    // Strike-out is left unset on purpose: the dialog writes 4 to it in between, and Avbryt must
    // bring it back to reading 0.
    writeInt(keys::kTypsnittUnderlineGrundfontBlanketter, 2);
    settings().setSettingString(keys::kTypsnittFontGrundfontBlanketterBildskarm, "Georgia");
    writeInt(keys::kTypsnittStorlekGrundfontBlanketterBildskarm, 110);
    whenModal([this](QWidget* modal) {
        auto* dialog = dynamic_cast<DFont*>(modal);
        answers = {font("Times New Roman", 120, 400, false, false, true)};
        click(dialog->screenPane());
        EXPECT_EQ(readInt(keys::kTypsnittStrikeoutGrundfontBlanketter), 4);
        // 356 is the control id of Återställ. It writes both fonts at once: Arial at 80 with
        // underline 0 for the screen, and size 90 for print.
        dialog->press(356);
        EXPECT_EQ(text(keys::kTypsnittFontGrundfontBlanketter), RWCString("Arial"));
        EXPECT_EQ(readInt(keys::kTypsnittStorlekGrundfontBlanketter), 80);
        EXPECT_EQ(readInt(keys::kTypsnittStorlekGrundfontBlanketterBildskarm), 90);
        EXPECT_EQ(readInt(keys::kTypsnittUnderlineGrundfontBlanketter), 0);
        EXPECT_TRUE(dialog->isVisible()) << "Återställ does not close the dialog";
        dialog->press(IDCANCEL);
    });
    EXPECT_EQ(runFontDialog(nullptr, settings()), 0);
    EXPECT_EQ(text(keys::kTypsnittFontGrundfontBlanketter), RWCString("Verdana"));
    EXPECT_EQ(readInt(keys::kTypsnittUnderlineGrundfontBlanketter), 2);
    EXPECT_EQ(readInt(keys::kTypsnittStrikeoutGrundfontBlanketter), 0);
    EXPECT_EQ(text(keys::kTypsnittFontGrundfontBlanketterBildskarm), RWCString("Georgia"));
    EXPECT_EQ(readInt(keys::kTypsnittStorlekGrundfontBlanketterBildskarm), 110);

    // This run starts from the fonts the cancelled one put back, so Georgia turning into Tahoma
    // can only come from the click kept by OK.
    whenModal([this](QWidget* modal) {
        auto* dialog = dynamic_cast<DFont*>(modal);
        answers = {font("Tahoma", 100, 400)};
        click(dialog->printPane());
        dialog->press(IDOK);
    });
    EXPECT_EQ(runFontDialog(nullptr, settings()), 1);
    EXPECT_EQ(text(keys::kTypsnittFontGrundfontBlanketterBildskarm), RWCString("Tahoma"))
        << "OK keeps the fonts";
}

} // namespace
