#pragma once
// The main frame's printing as the program has it: the system's printers through CUPS, and a job
// of the frame printed by the print engine on the chosen printer. TQMain::setPrinting takes it.

#include "framework/print/CFramePrinting.h"

#include <cstdint>
#include <functional>
#include <memory>

class CPagedDisplay;
class CPrintEngine;

class CProgramPrinting : public CFramePrinting {
public:
    // The display of a job's printer; none or one without a device when it is not installed. The
    // system's printers unless a test gives another.
    using PrinterOpener = std::function<std::unique_ptr<CPagedDisplay>(const CPrinterIdentity& printer)>;

    CProgramPrinting();
    explicit CProgramPrinting(PrinterOpener opener);

    std::optional<CPrinterIdentity> defaultPrinter() override;
    // The system's default printer; none when no printer is installed.
    static std::optional<CPrinterIdentity> systemDefaultPrinter();
    bool printerExists(const CPrinterIdentity& printer) override;
    std::unique_ptr<CFramePrintEngine> createPrintEngine(TQMain& frame, CFramePrintJob job) override;

    // Gives the engine of a frame's job its settings: the forms, the kind, the white-paper margins,
    // the footer texts and the ten print settings of the job. The frame's print flag is the number
    // of copies, and there is no page range.
    static std::unique_ptr<CPrintEngine> makeEngine(TQMain& frame, CFramePrintJob& job);
    // The same with a page range (0: none) and a number of copies of the caller's.
    static std::unique_ptr<CPrintEngine> makeEngine(TQMain& frame, CFramePrintJob& job,
                                                    std::int32_t firstPageKey, std::int32_t lastPageKey,
                                                    std::int32_t copies);

private:
    PrinterOpener opener_;
};
