// Printing a form through the print engine, the caption, and the bar switches.

#include "data/ui/CommandIds.h"
#include "framework/tests/FrameTestSupport.h"

#include <QMdiArea>

using namespace frametest;

namespace {

// Checks how the frame turns forms of the document into a print job, how it looks up and stores
// the printer, how the caption follows the client's name, and how the bar switches reach widget,
// menu and settings together. Forms are added straight to the document's collection and printed by
// a direct call or by the command of the active form window; the job is then read from the
// recorded list. Settings written at the end of a run are read after the frame is destroyed.
class FramePrinting : public FrameFixture {
protected:
    FramePrinting() {
        startFrame();
        services.clear();
        frame = startFrame();
    }
    void addForm(std::int32_t formNo, std::int32_t copyNo, std::int32_t enclNo, int pages = 3) {
        auto form = std::make_unique<CFormItem>();
        form->FormNo = formNo;
        form->MultNo = copyNo;
        form->EnclNoInternal = enclNo;
        for (int page = 0; page < pages; ++page) {
            // Page keys count from the form number times 1000: form 145 with three pages gets
            // 145000, 145001 and 145002.
            form->appendPage(frametest::makePage(formNo * 1000 + page));
        }
        frame->forms().appendForm(std::move(form));
    }
    FakeFormWindow* showFormWindow(std::int32_t pageKey, std::int32_t copyNo) {
        auto* window = new FakeFormWindow(frame.get(), pageKey, copyNo);
        window->show();
        frame->mdiArea()->setActiveSubWindow(window);
        return window;
    }

    std::unique_ptr<TestFrame> frame;
};

} // namespace

TEST_F(FramePrinting, AllCopiesOfAFormGoToTheEngineInSerieOne) {
    // The gaps in the copy numbers and the enclosures 3, 4 and 7 make a renumbering visible: the
    // job must hold 1, 2 and 3. Form 180 must stay out of the job.
    addForm(145, 1, 3);
    addForm(145, 2, 4);
    addForm(145, 5, 7);
    addForm(180, 1, 1);
    frame->client().Name = "Kund AB";
    frame->client().PersonNo = "556677-8899";
    frame->setMargins({1, 2, 3, 4, 5, 6});
    frame->withControllers = true;
    // The last argument asks for the whole set of copies, so copy 2 named here does not narrow the
    // job.
    frame->printForm(145, 2, 1, true);
    EXPECT_TRUE(services.messages.empty());

    ASSERT_EQ(frame->prints.jobs.size(), 1u);
    const CFramePrintJob& job = frame->prints.jobs[0];
    EXPECT_EQ(job.printMode, 1);
    EXPECT_EQ(job.formNo, 145);
    EXPECT_EQ(job.printFlag, 1);
    EXPECT_EQ(job.jobTitle, RWCString("Dizoro 2013.12.102"));
    EXPECT_EQ(job.clientName, RWCString("Kund AB"));
    EXPECT_EQ(job.personalNo, RWCString("556677-8899"));
    EXPECT_EQ(job.margins, (std::array<std::int32_t, 6>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(job.settings[1], 2); // A3Orientering, as the start-up wrote it
    EXPECT_EQ(job.settings[7], 2); // accessMetod
    EXPECT_EQ(job.printer.description(), RWCString("Kontor,,"));
    ASSERT_TRUE(job.forms);
    ASSERT_EQ(job.forms->forms().size(), 3u);
    int expectedEncl = 1;
    for (const std::int32_t copy : {1, 2, 5}) {
        const CFormItem* form = job.forms->findForm(145, copy);
        ASSERT_TRUE(form) << copy;
        EXPECT_EQ(form->SerieNo, 1);
        EXPECT_EQ(form->EnclNoInternal, expectedEncl++);
        EXPECT_NE(form->Type & 0x1000000u, 0u);
    }
    // Every page of every copy was recalculated first, copy 1 first.
    ASSERT_EQ(frame->controllers.notices.size(), 9u);
    EXPECT_EQ(frame->controllers.notices[0].first, 145000);
    EXPECT_EQ(frame->controllers.notices[2].first, 145002);
    // The form of the document is left as it was.
    EXPECT_EQ(frame->forms().findForm(145, 5)->EnclNoInternal, 7);
}

TEST_F(FramePrinting, OneCopyAndThePrintCommandOfTheFormWindow) {
    addForm(145, 1, 3);
    addForm(145, 2, 4);
    // The command below carries neither form nor copy. Both come from the active window, here page
    // 145001 of copy 2, so form 145.
    showFormWindow(145001, 2);
    RequestRecord print;
    print.id = 10050;
    frame->handleCommand(print);
    ASSERT_EQ(frame->prints.jobs.size(), 1u);
    const CFramePrintJob& job = frame->prints.jobs[0];
    // One copy is printed in mode 4, where the print of all copies above had mode 1.
    EXPECT_EQ(job.printMode, 4);
    EXPECT_EQ(job.copyNo, 2);
    ASSERT_EQ(job.forms->forms().size(), 1u);
    EXPECT_EQ(job.forms->findForm(145, 2)->EnclNoInternal, 1);
}

TEST_F(FramePrinting, WithoutAPrinterTheUserIsToldAndTheNextPrintLooksAgain) {
    addForm(145, 1, 1);
    frame->printerInstalled = false;
    frame->printForm(145, 1, 1, false);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0].text, RWCString("Inga skrivare installerade."));
    EXPECT_TRUE(frame->prints.jobs.empty());
    EXPECT_FALSE(frame->printer().has_value());
    frame->printerInstalled = true;
    frame->printForm(145, 1, 1, false);
    EXPECT_EQ(frame->prints.jobs.size(), 1u);
    // One lookup failed and one succeeded. Had the failure been remembered, the second print would
    // have found no printer and counted no lookup.
    EXPECT_EQ(frame->printing->lookups, 2);
    // The printer of the run is stored at its end.
    frame.reset();
    EXPECT_EQ(text(keys::kUtskriftSkrivare), RWCString("Kontor,,"));
    // A run that prints nothing stores an empty text, so the printer of an earlier run does not
    // live on in the settings.
    frame = startFrame();
    frame.reset();
    EXPECT_EQ(text(keys::kUtskriftSkrivare), RWCString());
}

TEST_F(FramePrinting, TheCaptionNamesTheClient) {
    // A name of blanks alone counts as no name: no brackets are added.
    frame->client().Name = "   ";
    frame->updateCaption();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Kelmo Dizoro - zere 2013"));
    frame->client().Name = "Kund AB";
    frame->updateCaption();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Kelmo Dizoro - zere 2013 (Kund AB)"));
}

TEST_F(FramePrinting, TheBarSwitchesShowCheckAndStore) {
    frame->showToolbar(0);
    EXPECT_FALSE(frame->toolbarShown());
    EXPECT_FALSE(frame->toolbar()->isVisibleTo(frame.get()));
    EXPECT_FALSE(frame->menu()->isItemChecked(cmd::kVisaVerktygsrad));
    // Stored the other way round: 1 means hidden and 0 shown, for each of the switches below too.
    EXPECT_EQ(setting(keys::kHuvudFonsterVerktygsRad), 1);
    frame->showToolbar(1);
    // Asking again for the same state must not toggle the bar.
    frame->showToolbar(1);
    EXPECT_TRUE(frame->toolbarShown());
    EXPECT_TRUE(frame->toolbar()->isVisibleTo(frame.get()));
    EXPECT_EQ(setting(keys::kHuvudFonsterVerktygsRad), 0);
    frame->showStatusLine(0);
    EXPECT_FALSE(frame->statusLine()->isVisibleTo(frame.get()));
    EXPECT_EQ(setting(keys::kHuvudFonsterStatusRad), 1);

    frame->showProjectManagerInfo(1);
    EXPECT_EQ(setting(keys::kHuvudFonsterBlanketthanterare), 0);
    EXPECT_EQ(setting(keys::kProjektHanterarenInfoTyp), 605);
    frame->showProjectManagerInfo(0);
    EXPECT_EQ(setting(keys::kHuvudFonsterBlanketthanterare), 1);
    EXPECT_EQ(setting(keys::kProjektHanterarenInfoTyp), 606);

    // A part of the form windows: the window is built anew on its page.
    const QPointer<FakeFormWindow> window = showFormWindow(145002, 2);
    frame->showNavigationTree(0);
    EXPECT_TRUE(window.isNull());
    ASSERT_EQ(frame->opened.size(), 1u);
    EXPECT_EQ(frame->opened[0], (TestFrame::Opened{145, 2, 145002, 5}));
    EXPECT_EQ(setting(keys::kHuvudFonsterNavigeringsTrad), 1);
    EXPECT_FALSE(frame->menu()->isItemChecked(cmd::kVisaNavigeringstrad));
    frame->showSerieTabs(1);
    EXPECT_EQ(setting(keys::kHuvudFonsterSerieflikRad), 0);
    // The serie tabs are checked under this id, whatever its name suggests.
    EXPECT_TRUE(frame->menu()->isItemChecked(cmd::kStatusAllaProgram));
}
