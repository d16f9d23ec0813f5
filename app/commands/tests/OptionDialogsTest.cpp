// The option dialogs on both engines' settings: the firm's programs (Programval), the options
// panel with its folder right and font outcome, "Övrigt", the print settings and the options of
// the import of filed dates.

#include "CommandsTestSupport.h"

#include "app/commands/DKMAImportDatumMomsLon.h"
#include "app/commands/DOptions.h"
#include "app/commands/DProgramval.h"
#include "platform/win/WinFiles.h"

using namespace dbtest;
using namespace commandstest;

namespace {

// Adds nothing to the base, but gives these tests a suite name of their own to instantiate on both
// engines. Most tests build a dialog directly on the frame and the settings, without the menu.
class OptionDialogsTest : public CommandsTest {};

TEST_P(OptionDialogsTest, ProgramvalShowsStoresAndClearsTheRows) {
    settings->setSettingString(keys::kForvaltprogramBokforing1text, "Bok");
    settings->setSettingString(keys::kForvaltprogramBokforing1prog, "/opt/bok");
    settings->setSettingString(keys::kForvaltprogramLev1prog, "/opt/lev");
    settings->setSettingString(keys::kForvaltprogramFakturering1text, "Fakt");
    // The rows are read from the settings when the dialog is built, so the settings have to be
    // written before this line; the checks below work although the dialog has not been shown.
    DProgramval d(frame.get(), *settings);
    EXPECT_EQ(d.getXField(DProgramval::textId(1)), "Bok");
    EXPECT_EQ(d.getXField(DProgramval::programId(1)), "/opt/bok");
    // Invoicing and accounts payable are not offered: no row of theirs is there.
    for (int row = 4; row <= 7; ++row) {
        for (int id : {DProgramval::textId(row), DProgramval::programId(row), DProgramval::browseId(row),
                       DProgramval::clearId(row)}) {
            EXPECT_EQ(d.control(id), nullptr) << id;
        }
    }

    // A cancelled or missing file leaves the row; a chosen one gives its path and title.
    boxes.cancelFile();
    d.onBladdra(9);
    // This file is never created, so it stands for a choice that points at nothing. Together with
    // the cancelled question before it, it must leave row 9 empty.
    boxes.answerFile(RWCString(env().root() + "/saknas"));
    d.onBladdra(9);
    EXPECT_EQ(d.getXField(DProgramval::programId(9)), "");
    const std::string program = env().root() + "/Lonen.bin";
    // The file must exist for the choice to count. The temporary stream closes it at the end of
    // the statement.
    std::ofstream(program) << "x";
    boxes.answerFile(RWCString(program));
    d.onBladdra(9);
    EXPECT_EQ(d.getXField(DProgramval::programId(9)), RWCString(program));
    // The title is the file name without its folder and extension: /Lonen.bin gives "Lonen".
    EXPECT_EQ(d.getXField(DProgramval::textId(9)), "Lonen");
    // Clears the row in the dialog only; the two settings become empty when OK is clicked.
    d.onRensa(1);
    d.show();
    click(d, IDOK);
    EXPECT_TRUE(d.isConfirmed());
    EXPECT_EQ(setting(keys::kForvaltprogramBokforing1text), "");
    EXPECT_EQ(setting(keys::kForvaltprogramBokforing1prog), "");
    // Row 9 is stored as the second payroll slot, so the row numbers run on across the areas.
    EXPECT_EQ(setting(keys::kForvaltprogramLon2prog), RWCString(program));
    // The settings of the areas not offered stay as they were.
    EXPECT_EQ(setting(keys::kForvaltprogramFakturering1text), "Fakt");
    EXPECT_EQ(setting(keys::kForvaltprogramLev2text), "");
    EXPECT_EQ(setting(keys::kForvaltprogramLev1prog), "/opt/lev");
}

TEST_P(OptionDialogsTest, ProgramvalCancelledWritesNothingAndTheTextsKeepTheirLimits) {
    // Waits for the runModal call below, which does not return until the handler has closed the
    // dialog.
    whenShown<DProgramval>([](DProgramval& d) {
        d.setField(DProgramval::textId(1), "Ny");
        d.press(IDCANCEL);
    });
    DProgramval d(frame.get(), *settings);
    d.runModal();
    EXPECT_EQ(setting(keys::kForvaltprogramBokforing1text), "");
    EXPECT_EQ(setting(keys::kForvaltprogramFakturering1text), "");
    d.show();
    // The limit differs from row to row. Typing 100 characters passes the largest limit, 80, so
    // the length read back is the limit itself.
    for (const auto& [row, limit] :
         {std::pair{1, 30}, std::pair{2, 11}, std::pair{8, 11}, std::pair{12, 80}}) {
        QWidget* text = d.control(DProgramval::textId(row))->widget();
        text->setFocus();
        QTest::keyClicks(text, QString(100, QLatin1Char('x')));
        EXPECT_EQ(d.getXField(DProgramval::textId(row)).length(), static_cast<std::size_t>(limit)) << row;
    }
    d.hide();
}

TEST_P(OptionDialogsTest, OvrigtStoresItsChoicesOnOkOnly) {
    // The value 5 leaves the start page box unticked, and Avbryt must keep the 5. A ticked box is
    // stored as 2, not as 1, so this setting is more than a yes or no.
    settings->setSettingProgramInformationStartsida(5);
    {
        DOptionOvrigt d(frame.get(), *settings);
        EXPECT_EQ(d.control(DOptionOvrigt::kStartPage)->checkState(), 0);
        EXPECT_EQ(d.control(DOptionOvrigt::kReko)->checkState(), 0);
        d.control(DOptionOvrigt::kStartPage)->setCheckState(1);
        d.press(IDCANCEL);
    }
    EXPECT_EQ(settings->getSettingProgramInformationStartsida(), 5);
    // A fresh dialog, so the tick made in the cancelled one cannot carry over.
    DOptionOvrigt d(frame.get(), *settings);
    d.control(DOptionOvrigt::kStartPage)->setCheckState(1);
    d.control(DOptionOvrigt::kReko)->setCheckState(1);
    d.press(IDOK);
    EXPECT_EQ(settings->getSettingProgramInformationStartsida(), 2);
    EXPECT_EQ(settings->readSettingInt(keys::kProgramInformationFoljREKO), 1);
}

TEST_P(OptionDialogsTest, PrintSetupStoresTheOptionsAndTheLogoOnOk) {
    settings->writeSettingInt(keys::kUtskriftDubbelsidigUtskrift, 1);
    DPrintSetup d(frame.get(), *settings);
    EXPECT_EQ(d.control(DPrintSetup::kDuplex)->checkState(), 1);
    d.control(DPrintSetup::kPdf)->setCheckState(1);
    // The browse button only puts the path in the dialog. It reaches the setting together with the
    // check box when OK is pressed.
    boxes.answerFile("/bilder/logo.bmp");
    d.onBrowse();
    EXPECT_EQ(boxes.fileRequests.back().title, "Hämta"_cp);
    EXPECT_EQ(boxes.fileRequests.back().filters.at(0).pattern, "*.bmp");
    d.press(IDOK);
    EXPECT_EQ(settings->readSettingInt(keys::kUtskriftSkrivTillPDF), 1);
    EXPECT_EQ(setting(keys::kUtskriftLogoFil), "/bilder/logo.bmp");

    // The value is 1 by now, and the cancelled dialog tries to set it to 0, so the last check
    // would notice a write on Avbryt.
    DPrintSetup cancelled(frame.get(), *settings);
    cancelled.control(DPrintSetup::kPdf)->setCheckState(0);
    cancelled.press(IDCANCEL);
    EXPECT_EQ(settings->readSettingInt(keys::kUtskriftSkrivTillPDF), 1);
}

TEST_P(OptionDialogsTest, TheFolderButtonFollowsTheRightAndTheFontsTheLastDialog) {
    const RWCString key = settings->sharedSettingPath(keys::kZada2013IsAdminEnableChangeDB_RV);
    // The right holds for the program itself only.
    winSetModuleFileName("/usr/bin/rovantak");
    // Puts the module name back when the test ends, also when it ends early. The name belongs to
    // the process and not to the fixture, so it would otherwise follow along into later tests.
    struct Restore {
        ~Restore() { winSetModuleFileName(RWCString()); }
    } restore;
    DOptions d(frame.get(), *settings, *host);
    // Written after the dialog was built: the right is read when the button is pressed, so a
    // change takes effect in an open dialog.
    settings->writeString(key, "0");
    d.onMappinstallningar();
    EXPECT_EQ(host->folderDialogs, 0);
    EXPECT_EQ(
        texts(),
        (std::vector<RWCString>{
            "Du har inte behörighet att ändra denna inställningen. Kontakta databasadministratören."_cp}));

    boxes.clear();
    settings->writeString(key, "1");
    host->folderConfirmed = true;
    d.onMappinstallningar();
    EXPECT_EQ(host->folderDialogs, 1);
    // A confirmed folder dialog leads to a new check of the folders, but no message, because the
    // data folder is still the same.
    EXPECT_EQ(host->rechecks, 1);
    EXPECT_TRUE(boxes.messages.empty());
    // Changes the data folder while the folder dialog is open. That difference between before and
    // after is what brings the message about restarting.
    host->folderAnswer = [this] { settings->setSettingMapparData(RWCString(env().root())); };
    d.onMappinstallningar();
    EXPECT_EQ(texts(), (std::vector<RWCString>{
                           "För att din ändring av sökväg ska gälla måste du starta om programmet."_cp}));

    // One answer for each time the font dialog is opened. fontsChanged follows the latest answer,
    // so the second, without a change, sets it back to 0 and does not add to the first.
    host->fontAnswers = {true, false};
    d.onTypsnittsinstallningar();
    EXPECT_EQ(d.fontsChanged, 1);
    d.onTypsnittsinstallningar();
    EXPECT_EQ(d.fontsChanged, 0);
}

TEST_P(OptionDialogsTest, TheOptionsOpenTheirDialogs) {
    settings->writeSharedSettingInt(keys::kInternetFTPControlText, 1);
    DOptions d(frame.get(), *settings, *host);
    // Each handler is registered just before the button that opens its dialog, since the press
    // does not return until the dialog is closed.
    whenShown<DOptionOvrigt>([](DOptionOvrigt& o) {
        EXPECT_EQ(o.control(DOptionOvrigt::kInternetTips)->checkState(), 1);
        o.control(DOptionOvrigt::kInternetTips)->setCheckState(0);
        o.press(IDOK);
    });
    d.press(DOptions::kOther);
    EXPECT_EQ(settings->readSharedSettingInt(keys::kInternetFTPControlText), 0);
    whenShown<DProgramval>([](DProgramval& p) { p.press(IDCANCEL); });
    d.press(DOptions::kPrograms);
    whenShown<DPrintSetup>([](DPrintSetup& p) { p.press(IDCANCEL); });
    d.press(DOptions::kPrintSettings);
}

TEST_P(OptionDialogsTest, TheFiledDatesOptionsFollowTheirRules) {
    DKMAImportDatumMomsLon d(frame.get());
    // With 0, 0 and no scope both kinds are ticked and free to change, and 2014 is the year ticked
    // from the start. OK is still closed, because no month is chosen.
    d.setChoices(0, 0, RWCString());
    EXPECT_EQ(d.getCField(DKMAImportDatumMomsLon::kVat), 1);
    EXPECT_EQ(d.getCField(DKMAImportDatumMomsLon::kPayroll), 1);
    EXPECT_TRUE(d.control(DKMAImportDatumMomsLon::kVat)->isEnabled());
    EXPECT_EQ(d.getAr(), "2014");
    EXPECT_FALSE(d.control(IDOK)->isEnabled());
    d.show();
    d.controlAs<zCheckBox>(DKMAImportDatumMomsLon::kMonths[2])->click();
    EXPECT_TRUE(d.control(IDOK)->isEnabled());
    // Takes away the only ticked year. OK needs at least one year and one month, so it closes
    // again although a month is ticked. getAr then gives "All", which means that its text alone
    // does not show whether a year is chosen.
    d.controlAs<zCheckBox>(DKMAImportDatumMomsLon::kYear2014)->click();
    EXPECT_FALSE(d.control(IDOK)->isEnabled());
    EXPECT_EQ(d.getAr(), "All");
    // Ticks the remaining months too, but without a year OK stays closed. The box changes its text
    // to offer the opposite, and the next click on it clears all the months.
    d.controlAs<zCheckBox>(DKMAImportDatumMomsLon::kAllMonths)->click();
    EXPECT_FALSE(d.control(IDOK)->isEnabled());
    EXPECT_EQ(d.getManader(), "Jan:Feb:Mar:Apr:Maj:Jun:Jul:Aug:Sep:Okt:Nov:Dec:");
    EXPECT_EQ(d.control(DKMAImportDatumMomsLon::kAllMonths)->text(), "Avmarkera alla månader"_cp);
    // Both texts of the box stand whole in it.
    const QWidget* allMonths = d.control(DKMAImportDatumMomsLon::kAllMonths)->widget();
    // The box changes between two texts of different length, so its width is checked here and once
    // more after the months are cleared.
    EXPECT_LE(allMonths->sizeHint().width(), allMonths->width()) << "the text is cut";
    d.controlAs<zCheckBox>(DKMAImportDatumMomsLon::kYear2013)->click();
    EXPECT_TRUE(d.control(IDOK)->isEnabled());
    EXPECT_EQ(d.getAr(), "2013");
    d.controlAs<zCheckBox>(DKMAImportDatumMomsLon::kAllMonths)->click();
    EXPECT_EQ(d.getManader(), "");
    EXPECT_LE(allMonths->sizeHint().width(), allMonths->width()) << "the text is cut";
    EXPECT_FALSE(d.control(IDOK)->isEnabled());
    d.hide();

    DKMAImportDatumMomsLon vat(frame.get());
    // For a single client the first two values fix the choice: VAT is ticked and locked, payroll
    // is off, and OK is open at once without a month having been ticked here.
    vat.setChoices(1, 1, "Bolaget AB");
    EXPECT_EQ(vat.getCField(DKMAImportDatumMomsLon::kVat), 1);
    EXPECT_EQ(vat.getCField(DKMAImportDatumMomsLon::kPayroll), 0);
    EXPECT_FALSE(vat.control(DKMAImportDatumMomsLon::kVat)->isEnabled());
    EXPECT_TRUE(vat.control(IDOK)->isEnabled());
    EXPECT_EQ(vat.getXField(DKMAImportDatumMomsLon::kScope), "Bolaget AB");
}

// Without this instantiation none of the TEST_P bodies above would run.
KELMO_ON_BOTH_ENGINES(OptionDialogsTest);

} // namespace
