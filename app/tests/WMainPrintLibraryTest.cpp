// Qt Print Support is not loaded with the program: no library of the program links it, and the
// main window's start, up to its start page painted, does not load the print library. The first
// print loads both.

#include "WMainTestSupport.h"

#include "platform/print/Printers.h"
#include "platform/testing/TestSupport.h"

#include <dlfcn.h>

using namespace startuptest;
using namespace wmaintest;

namespace {

bool loaded(const char* library) {
    void* lib = ::dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (lib) {
        ::dlclose(lib);
    }
    return lib != nullptr;
}

const char* const kPrintSupport = "libQt6PrintSupport.so.6";
const char* const kPrintLibrary = "librovantak-print.so";

// Whether Print Support was in the process before main(), as a library that a linked one links is.
const bool printSupportAtStart = loaded(kPrintSupport);

} // namespace

using WMainPrintLibrary = WMainTest;

TEST_P(WMainPrintLibrary, TheStartLoadsNoPrintSupportAndTheFirstPrintLoadsIt) {
    EXPECT_FALSE(printSupportAtStart) << "a library of the program links Qt Print Support";
    if (loaded(kPrintSupport) || loaded(kPrintLibrary)) {
        GTEST_SKIP() << "an earlier test of this process printed";
    }
    install();
    std::unique_ptr<WMain> w = startWindow();
    ASSERT_FALSE(w->startupEndedProgram());
    w->show();
    // The start page's first paint, and whatever the start left to the event loop.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(loaded(kPrintSupport));
    EXPECT_FALSE(loaded(kPrintLibrary));

    CTempFolder folder("utskrift-");
    CPrinterPageDisplay printer("PDF", RWCString((folder.path() / "ut.pdf").string()));
    EXPECT_TRUE(printer.hasDevice()) << printPartFailure().data();
    EXPECT_TRUE(loaded(kPrintSupport));
    EXPECT_TRUE(loaded(kPrintLibrary));
}

KELMO_ON_BOTH_ENGINES(WMainPrintLibrary);
