// The print menu: its defaults, the choices that exclude each other, the PDF output that must be
// activated first, the printers of the list, the page text of a form and the requests it gives.

#include "CommandsTestSupport.h"

#include "app/commands/DUtskriftsmeny.h"
#include "core/SwedishText.h"
#include "platform/kit/qt/zListControls.h"
#include "reports/FormCatalogue.h"
#include "reports/catalogue/FormTable.h"

using namespace dbtest;
using namespace commandstest;

namespace {

// Each test builds its own menu over the fixture's frame, settings, printing and host, then reads
// the result through the menu's getters, the print requests and the messages in texts().
class DUtskriftsmenyTest : public CommandsTest {
protected:
    std::unique_ptr<DUtskriftsmeny> menu() {
        return std::make_unique<DUtskriftsmeny>(frame.get(), *frame, *settings, &printing, *host);
    }
    // Clicks the button as a user would, so that what a click sets off, such as clearing the other
    // group or the PDF check, runs too.
    static void choose(DUtskriftsmeny& d, int id) { d.controlAs<zRadioButton>(id)->click(); }
};

TEST_P(DUtskriftsmenyTest, OpensOnNoChoiceOneCopyAndTheCurrentPrinter) {
    frame->setPrinter(CPrinterIdentity{"Hall", "cups", "usb://hall"});
    auto d = menu();
    EXPECT_EQ(d->caption(), "Utskrifter");
    EXPECT_EQ(d->getFileFormat(), 0);
    EXPECT_EQ(d->formChoice(), printchoice::NoForms);
    EXPECT_EQ(d->reportChoice(), printchoice::NoReports);
    auto* printers = d->controlAs<zComboBox>(DUtskriftsmeny::kPrinters);
    ASSERT_EQ(printers->entryCount(), 2);
    EXPECT_EQ(printers->entryText(0), "Kontor på ipp://kontor"_cp);
    EXPECT_EQ(printers->entryText(printers->selection()), "Hall på usb://hall"_cp);
    auto* copies = d->controlAs<zListBox>(DUtskriftsmeny::kFormCopies);
    EXPECT_EQ(copies->entryCount(), 99);
    EXPECT_EQ(copies->entryText(copies->selection()), "1");
    CPrintRequest request;
    // True does not mean that there is something to print: no form chosen gives true with the kind
    // None, while an unknown page text gives false.
    ASSERT_TRUE(d->getFormsSelection(request));
    EXPECT_EQ(request.kind, printkind::None);

    // The printer stored in the settings wins over the frame's.
    settings->setSettingString(keys::kUtskriftSkrivare, "Kontor,cups,ipp://kontor");
    auto stored = menu();
    auto* list = stored->controlAs<zComboBox>(DUtskriftsmeny::kPrinters);
    // The frame still has Hall, the entry at index 1, so index 0 can only come from the stored
    // setting.
    EXPECT_EQ(list->selection(), 0);
}

TEST_P(DUtskriftsmenyTest, AFormChoiceClearsTheReportChoiceAndTheOtherWayRound) {
    auto d = menu();
    d->show();
    choose(*d, 110);
    EXPECT_EQ(d->reportChoice(), 110);
    choose(*d, printchoice::AllForms);
    EXPECT_EQ(d->formChoice(), printchoice::AllForms);
    EXPECT_EQ(d->reportChoice(), printchoice::NoReports);
    choose(*d, 120);
    EXPECT_EQ(d->formChoice(), printchoice::NoForms);
    CPrintRequest request;
    d->getReportsSelection(request);
    EXPECT_EQ(request.kind, printkind::Labels);
    EXPECT_EQ(request.title, "Etiketter");
    // Entering the page text chooses "Blankett" and explains the page ranges.
    d->control(DUtskriftsmeny::kPageText)->widget()->setFocus();
    // Focus reaches a Qt widget only once it is shown, hence show() above, and the reaction to it
    // has to run before the choices are read.
    settle();
    EXPECT_EQ(d->formChoice(), printchoice::OneForm);
    EXPECT_EQ(d->reportChoice(), printchoice::NoReports);
    d->addReportForm();
    d->hide();
}

TEST_P(DUtskriftsmenyTest, PdfOutputMustBeActivatedFirst) {
    auto d = menu();
    d->show();
    choose(*d, printchoice::PdfFile);
    EXPECT_EQ(d->getFileFormat(), 0);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], "För att använda detta alternativ måste man aktivera utskrift till PDF-fil \r\n"
                          "(Aktivera utskrift till PDF-fil i Utskriftsinställningarna)"_cp);
    // Written while the menu is open: the next click already obeys it, so the setting must not be
    // cached when the menu is built.
    settings->writeSettingInt(keys::kUtskriftSkrivTillPDF, 1);
    choose(*d, printchoice::PdfFile);
    EXPECT_EQ(d->getFileFormat(), 1);
    EXPECT_EQ(texts().size(), 1u);
    d->hide();
}

TEST_P(DUtskriftsmenyTest, ThePageTextNamesAFormOrItsPages) {
    auto d = menu();
    d->preselect(830, "NOTERINGPRINT");
    EXPECT_EQ(d->formChoice(), printchoice::OneForm);
    CPrintRequest request;
    ASSERT_TRUE(d->getFormsSelection(request));
    EXPECT_EQ(request.kind, printkind::OneForm);
    EXPECT_EQ(request.formNo, 830);
    EXPECT_EQ(request.title, "blankett NOTERINGPRINT");
    // The suffix -1 turns the whole form into a request for pages, in lower case as well. The
    // first page's key is the form number times 1000: 830 * 1000 = 830000.
    d->setField(DUtskriftsmeny::kPageText, "noteringprint-1");
    ASSERT_TRUE(d->getFormsSelection(request));
    EXPECT_EQ(request.kind, printkind::Pages);
    EXPECT_EQ(request.firstPageKey, 830000);
    d->setField(DUtskriftsmeny::kPageText, "INGEN-BLANKETT");
    EXPECT_FALSE(d->getFormsSelection(request));
    // A report form opens on its report.
    d->preselect(145, "Adresslista");
    EXPECT_EQ(d->formChoice(), printchoice::NoForms);
    EXPECT_EQ(d->reportChoice(), 110);
    // preselect keeps the form number though no form button is chosen, and this call passes 145 on
    // to the host.
    d->addReportForm();
    EXPECT_EQ(host->added, (std::vector<std::pair<std::int32_t, std::int32_t>>{{145, 20}}));
}

// Every form of the catalogue that opens the menu on "Blankett" with a title prints from that
// title, whatever letters it holds, and from the same title typed in other cases.
TEST_P(DUtskriftsmenyTest, EveryFormPrintsFromItsPresetTitle) {
    auto d = menu();
    int presetForms = 0;
    for (const CFormEntry& form : formCatalogue()) {
        const RWCString title = formNoToTitle(form.formNo * 1000);
        // The same menu serves every form, so preselect must also undo the last choice: a report
        // form coming after a plain one has to leave OneForm, or the test below would let it
        // through.
        d->preselect(form.formNo, title);
        if (d->formChoice() != printchoice::OneForm || title.isNull()) {
            continue;
        }
        // Counted so that the loop cannot skip every form and pass with nothing checked; the bound
        // at the end demands at least 38.
        ++presetForms;
        SCOPED_TRACE(form.formNo);
        SCOPED_TRACE(title.std());
        for (const RWCString& text : {title, toUpperSwedish(title), toLowerSwedish(title)}) {
            d->setField(DUtskriftsmeny::kPageText, text);
            CPrintRequest request;
            ASSERT_TRUE(d->getFormsSelection(request)) << text;
            EXPECT_EQ(request.formNo, form.formNo);
            EXPECT_EQ(request.copyNo, 1);
            EXPECT_EQ(request.firstPageKey, form.formNo * 1000);
        }
    }
    // The cover letters' forms (210, 211, 213) open on the report of letters instead.
    EXPECT_GT(presetForms, 37);
}

TEST_P(DUtskriftsmenyTest, ThePrinterButtonsAndTheList) {
    auto d = menu();
    d->show();
    d->press(DUtskriftsmeny::kPrinterSetup);
    EXPECT_EQ(printing.setUps, (std::vector<RWCString>{"Kontor"}));
    auto* list = d->controlAs<zComboBox>(DUtskriftsmeny::kPrinters);
    list->setCurrentIndex(1);
    d->onPrinterChosen();
    EXPECT_EQ(frame->printer()->name, "Hall");
    EXPECT_EQ(setting(keys::kUtskriftSkrivare), "Hall,cups,usb://hall");

    // Both sources of a printer are emptied, the list and the frame's own, so the button has
    // nothing to set up and says so.
    printing.printers.clear();
    frame->setPrinter(std::nullopt);
    d->press(DUtskriftsmeny::kPrinterSetup);
    EXPECT_EQ(texts(), (std::vector<RWCString>{"Inga skrivare installerade."}));

    settings->writeSettingInt(keys::kUtskriftTopMarginalRSV, 12);
    d->press(DUtskriftsmeny::kMargins);
    EXPECT_EQ(d->margins()[0], 12);
    d->press(DUtskriftsmeny::kOptions);
    EXPECT_EQ(host->optionsCommands, 1);
    d->hide();
}

KELMO_ON_BOTH_ENGINES(DUtskriftsmenyTest);

} // namespace
