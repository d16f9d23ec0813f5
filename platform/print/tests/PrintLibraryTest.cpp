// The print library that the program loads on the first print: a print on it, and a program
// without it, which prints nothing and tells the user why on every print. Each program without the
// library is a fresh process (a death test re-runs this program), since a process loads the library
// once.

#include "PrintTestSupport.h"

#include "platform/print/Printers.h"

#include "platform/services/CRecordingServices.h"

#include <QPrinter>

#include <cstdlib>

using namespace printtest;

TEST(PrintLibrary, APrinterWritingAPdfPrintsThroughIt) {
    if (!haveTool("pdftotext")) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    ASSERT_NE(printPart(), nullptr) << printPartFailure().data();
    EXPECT_EQ(printPartFailure(), "");
    CTempFolder folder("utskriftsdel-");
    const RWCString file((folder.path() / "ut.pdf").string());
    {
        CPrinterPageDisplay printer("Provskrivare", file);
        ASSERT_TRUE(printer.hasDevice());
        ASSERT_NE(printer.printer(), nullptr);
        EXPECT_EQ(printer.printer()->outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(printer.printerName(), "Provskrivare");
        EXPECT_EQ(printer.dpiX(), printer.printer()->resolution());
        drawSamplePage(printer);
    }
    int status = 0;
    const std::string text = run("pdftotext -layout " + shellQuoted(winSystemPath(file)) + " -", status);
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(text.find(kSampleHeading), std::string::npos) << text;
}

namespace {

// In a process whose print library is the file named: every way to print, each of which must fail
// and say why. Exits 0 when all did, and writes the messages shown on the standard error.
[[noreturn]] void printWithLibrary(const std::string& library) {
    ::setenv("KELMO_PRINT_LIBRARY", library.c_str(), 1);
    CRecordingServices recorder;
    CServicesScope scope(recorder);
    int faults = 0;
    const auto fault = [&faults](const char* what) {
        std::fprintf(stderr, "fault: %s\n", what);
        ++faults;
    };
    if (printPart()) {
        fault("the library loaded");
    }
    if (!installedPrinters().empty() || defaultPrinterName() != "" || printerExists("Provskrivare")) {
        fault("a printer was found");
    }
    if (openPrinterDisplay(RWCString(), "Dizoro")->hasDevice()) {
        fault("the default printer has a device");
    }
    CTempFolder folder("utan-utskriftsdel-");
    const RWCString file((folder.path() / "ut.pdf").string());
    if (CPrinterPageDisplay("PDF", file).hasDevice() || std::filesystem::exists(folder.path() / "ut.pdf")) {
        fault("the printer's PDF file was made");
    }
    runPageSetup(nullptr, "Provskrivare", "Dizoro");
    if (runPrintDialog(nullptr, nullptr)) {
        fault("the print dialog said print");
    }
    // The printer display and the page set-up each told the user.
    if (recorder.messages.size() != 2) {
        fault("not one message for each print");
    }
    for (const auto& message : recorder.messages) {
        if (message.caption != "Dizoro" || message.style != unsigned{MB_OK | MB_ICONERROR}) {
            fault("a message without the caption or the stop icon");
        }
        std::fprintf(stderr, "message: %s\n", cp1252ToUtf8(message.text).c_str());
    }
    std::fflush(stderr);
    std::_Exit(faults == 0 ? 0 : 1);
}

} // namespace

TEST(PrintLibrary, WithoutItEveryPrintSaysWhyAndPrintsNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string missing = "/nonexistent/librovantak-print.so";
    struct Case {
        std::string library;
        std::string why; // a regular expression of the reason on the message
    };
    CTempFolder folder("andra-bibliotek-");
    const std::string notALibrary = (folder.path() / "librovantak-print.so").string();
    std::ofstream(notALibrary) << "no library\n";
    const std::vector<Case> cases = {
        {missing, "/nonexistent/librovantak-print.so finns inte"},
        // A library without the entry (Print Support itself) is not taken for the print library.
        {"libQt6PrintSupport.so.6", "libQt6PrintSupport.so.6 .*r byggd f.*r en annan version"},
        // A file that is no library: the system loader's reason, in the user's language.
        {notALibrary, "andra-bibliotek-.*/librovantak-print.so: ."},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(printWithLibrary(c.library), testing::ExitedWithCode(0),
                    "message: Programmets utskriftsdel kunde inte l.*sas in.*Installera om programmet\\..*" +
                        c.why)
            << c.library;
    }
}
