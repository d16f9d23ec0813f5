// The page settings of a print job: the codes of the print settings, a setting the device does not
// offer, settings that hold from the next page on, and printing without a printer.

#include "PrintTestSupport.h"

#include "platform/print/CPrinterSetup.h"
#include "platform/print/Printers.h"
#include "platform/print/QtPrinterCodes.h"

#include "platform/services/CRecordingServices.h"

#include <QPrinter>

using namespace printtest;

// Checks how print settings travel from their DM codes to Qt's values and on to a display.
// CPrinterSetup takes a display and an access number, collects changes through its setters and
// hands them over in applyPrinterSettings; `usable` tells whether there is anything to edit. The
// tests do this on a printer that writes a PDF file, on recorded pages and on a display without a
// device.
TEST(PrinterSetupTest, TheCodesOfTheSettingsMeanThePrintersValues) {
    EXPECT_EQ(pageSizeOf(DMPAPER_A4), QPageSize::A4);
    EXPECT_EQ(pageSizeOf(DMPAPER_A3), QPageSize::A3);
    EXPECT_EQ(pageSizeOf(DMPAPER_LETTER), QPageSize::Letter);
    // A paper code that is not known falls back to A4 rather than failing.
    EXPECT_EQ(pageSizeOf(1234), QPageSize::A4);
    EXPECT_EQ(duplexOf(DMDUP_SIMPLEX), QPrinter::DuplexNone);
    EXPECT_EQ(duplexOf(DMDUP_VERTICAL), QPrinter::DuplexLongSide);
    EXPECT_EQ(duplexOf(DMDUP_HORIZONTAL), QPrinter::DuplexShortSide);
    EXPECT_EQ(paperSourceOf(DMBIN_UPPER), QPrinter::Upper);
    EXPECT_EQ(paperSourceOf(DMBIN_MANUAL), QPrinter::Manual);
    EXPECT_EQ(paperSourceOf(DMBIN_FORMSOURCE), QPrinter::FormSource);
    EXPECT_EQ(paperSourceOf(0), QPrinter::Auto);
    // The braces give orientation, paper size, paper source and duplex, in that order.
    const QPageLayout landscape = pageLayoutOf({DMORIENT_LANDSCAPE, DMPAPER_A3, DMBIN_AUTO, DMDUP_SIMPLEX});
    EXPECT_EQ(landscape.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(landscape.pageSize().id(), QPageSize::A3);
    // No margins, so the layout covers the whole sheet.
    EXPECT_EQ(landscape.margins(), QMarginsF(0, 0, 0, 0));
}

TEST(PrinterSetupTest, ASettingTheDeviceDoesNotOfferIsLeftAsItWas) {
    CTempFolder folder("skrivare-");
    CPrinterPageDisplay printer("Provskrivare", RWCString((folder.path() / "ut.pdf").string()));
    ASSERT_TRUE(printer.hasDevice());
    CPrinterSetup setup(&printer, 2);
    ASSERT_EQ(setup.usable, 1);
    EXPECT_EQ(setup.printerName, "Provskrivare");
    // The setters report nothing. Whether a value was taken shows only in setup.settings: here
    // duplex and paper source keep their old values while the orientation changes.
    setup.setPrinterDuplex(DMDUP_VERTICAL);
    setup.setPrinterPaperSource(DMBIN_MANUAL);
    setup.setPrinterOrientation(DMORIENT_LANDSCAPE);
    EXPECT_EQ(setup.settings.duplex, DMDUP_SIMPLEX) << "a file has no second side";
    EXPECT_EQ(setup.settings.paperSource, DMBIN_AUTO);
    // True although two of the three settings were not taken: a setting that is not offered does
    // not spoil the others.
    EXPECT_TRUE(setup.applyPrinterSettings());
    EXPECT_EQ(printer.printer()->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.printer()->duplex(), QPrinter::DuplexNone);
    EXPECT_GT(printer.resX(), printer.resY()) << "the display is the paper on its side";

    // Either access method edits the job's settings; others give nothing to apply.
    EXPECT_EQ(CPrinterSetup(&printer, 1).usable, 1);
    CPrinterSetup other(&printer, 3);
    EXPECT_EQ(other.usable, 0);
    EXPECT_FALSE(other.applyPrinterSettings());
    // A null display is allowed and gives a set-up that is not usable.
    EXPECT_EQ(CPrinterSetup(nullptr, 2).usable, 0);
}

TEST(PrinterSetupTest, SettingsGivenWhileAPageIsDrawnHoldFromTheNextPage) {
    CTempFolder folder("sidor-");
    CRecordedPagesDisplay pages(300);
    // Drawing is what makes the first page count as begun; without it the A3 below would apply to
    // page 1, as the last part of this test shows.
    drawSamplePage(pages);
    CPrinterSetup setup(&pages, 2);
    setup.setPrinterPaperSize(DMPAPER_A3);
    ASSERT_TRUE(setup.applyPrinterSettings());
    EXPECT_EQ(pages.pages().back().paperSize, DMPAPER_A4) << "the page being drawn keeps its paper";
    pages.newPage();
    ASSERT_EQ(pages.pages().size(), 2u);
    EXPECT_EQ(pages.pages()[1].paperSize, DMPAPER_A3);
    // The display's own height must follow the new paper, or drawing would still be laid out for
    // A4: an upright A3 is 420 mm high, about 4960 dots at 300 per inch against some 3508.
    EXPECT_EQ(pages.resY(), pageLayoutOf(pages.pages()[1]).fullRectPixels(300).height());
    // Before anything is drawn, the settings are the first page's.
    CRecordedPagesDisplay fresh(300);
    CPrinterSetup first(&fresh, 2);
    first.setPrinterOrientation(DMORIENT_LANDSCAPE);
    first.applyPrinterSettings();
    EXPECT_EQ(fresh.pages().front().orientation, DMORIENT_LANDSCAPE);
}

TEST(PrinterSetupTest, WithoutAPrinterTheUserIsToldAndNothingIsPrinted) {
    // The message can be provoked only where no printer is installed, so elsewhere the test is
    // skipped.
    if (!installedPrinters().empty()) {
        GTEST_SKIP() << "this system has a printer";
    }
    CRecordingServices recorder;
    CServicesScope scope(recorder);
    EXPECT_EQ(defaultPrinterName(), "");
    // An empty name asks for the default printer. Even without one a display object comes back, so
    // callers test hasDevice() and not the pointer.
    const auto display = openPrinterDisplay(RWCString(), "Dizoro");
    EXPECT_FALSE(display->hasDevice());
    EXPECT_EQ(display->printer(), nullptr);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "Inga skrivare installerade.");
    EXPECT_EQ(recorder.messages[0].caption, "Dizoro");
    EXPECT_EQ(recorder.messages[0].style, unsigned{MB_OK | MB_ICONERROR});
    // The display exists but has no printer behind it, which leaves the set-up as unusable as a
    // null display does.
    EXPECT_EQ(CPrinterSetup(display.get(), 2).usable, 0);
    // Drawing on it does nothing and fails nothing.
    EXPECT_FALSE(display->textOut(0, 0, "x"));
}
