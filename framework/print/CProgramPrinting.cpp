/*
 * Connects the main frame's print jobs to the print engine. createPrintEngine wraps a job in a run
 * object; its printDocument opens the printer's display through the opener, builds a CPrintEngine
 * from the job's values and runs it to the end. The opener is handed in at construction, so
 * another source of displays can stand in for the system's printers. The job's form collection
 * passes to the engine along the way.
 */
#include "framework/print/CProgramPrinting.h"

#include "core/FilesAndPaths.h"
#include "framework/main/TQMain.h"
#include "framework/print/CPrintEngine.h"
#include "platform/kit/qt/QtText.h"
#include "platform/print/Printers.h"

namespace {

// One job of the frame: its printer's display and the engine that prints on it.
class CFramePrintRun : public CFramePrintEngine {
public:
    CFramePrintRun(TQMain& frame, CFramePrintJob job, const CProgramPrinting::PrinterOpener& opener)
        : frame_(frame), job_(std::move(job)), opener_(opener) {}

    void printDocument() override {
        display_ = opener_(job_.printer);
        // A null display and one without a device are treated alike: the frame's printer is
        // cleared and no engine is built.
        if (!display_ || !display_->display().hasDevice()) {
            // The printer went away since it was chosen: the next print looks for one again.
            tellNoPrinterInstalled(frame_.displayName);
            frame_.setPrinter(std::nullopt);
            return;
        }
        engine_ = CProgramPrinting::makeEngine(frame_, job_);
        engine_->printerDisplay = display_.get();
        // Positions on the first page, which runJob needs; with no page found, runJob prints
        // nothing.
        engine_->printDocument();
        engine_->runJob();
    }

private:
    TQMain& frame_;
    CFramePrintJob job_;
    CProgramPrinting::PrinterOpener opener_;
    // Declared before engine_ so that it is destroyed after it: the engine holds only a raw
    // pointer to this display.
    std::unique_ptr<CPagedDisplay> display_;
    std::unique_ptr<CPrintEngine> engine_;
};

} // namespace

CProgramPrinting::CProgramPrinting()
    : CProgramPrinting([](const CPrinterIdentity& printer) -> std::unique_ptr<CPagedDisplay> {
          return openPrinterDisplay(printer.name, RWCString());
      }) {}

CProgramPrinting::CProgramPrinting(PrinterOpener opener) : opener_(std::move(opener)) {}

std::optional<CPrinterIdentity> CProgramPrinting::defaultPrinter() {
    return systemDefaultPrinter();
}

std::optional<CPrinterIdentity> CProgramPrinting::systemDefaultPrinter() {
    const RWCString name = defaultPrinterName();
    if (name.isNull()) {
        return std::nullopt;
    }
    // CUPS names a printer only: it has no driver and port of its own.
    return CPrinterIdentity{name, RWCString(), RWCString()};
}

bool CProgramPrinting::printerExists(const CPrinterIdentity& printer) {
    // The leading :: is needed, as the bare name would find this method instead of the free
    // function.
    return ::printerExists(printer.name);
}

std::unique_ptr<CFramePrintEngine> CProgramPrinting::createPrintEngine(TQMain& frame, CFramePrintJob job) {
    return std::make_unique<CFramePrintRun>(frame, std::move(job), opener_);
}

std::unique_ptr<CPrintEngine> CProgramPrinting::makeEngine(TQMain& frame, CFramePrintJob& job) {
    // Page keys 0 and 0 mean no page range; the job's printFlag serves as the number of copies.
    return makeEngine(frame, job, 0, 0, job.printFlag);
}

std::unique_ptr<CPrintEngine> CProgramPrinting::makeEngine(TQMain& frame, CFramePrintJob& job,
                                                           std::int32_t firstPageKey,
                                                           std::int32_t lastPageKey, std::int32_t copies) {
    auto engine =
        std::make_unique<CPrintEngine>(&frame, job.forms.get(), job.printMode, job.formNo, job.copyNo,
                                       firstPageKey, lastPageKey, copies, job.pageOrder);
    // The engine already has the raw pointer to the collection, which stays valid as only
    // ownership moves. Afterwards job.forms is empty, so a job can build just one engine.
    engine->ownCollection(std::move(job.forms));
    // The margins on white paper: top, left of odd pages, left of even pages.
    engine->setMargins(job.margins[1], job.margins[2], job.margins[3]);
    engine->footerTexts = {job.jobTitle, frame.header().getProgramName(), job.clientName};
    // The settings go by position, so their order must match whatever fills the job.
    const CFramePrintSettings& s = job.settings;
    engine->printZeros = s[0];
    engine->a3Orientation = s[1];
    engine->a3Duplex = s[2];
    engine->a3Bin = s[3];
    engine->a4Orientation = s[4];
    engine->a4Duplex = s[5];
    engine->a4Bin = s[6];
    engine->accessMethod = s[7];
    engine->usePrinterSettings = s[8];
    engine->colourPrinting = s[9];
    engine->settings = job.programSettings;
    engine->moduleTitle = getModuleFileTitle();
    return engine;
}
