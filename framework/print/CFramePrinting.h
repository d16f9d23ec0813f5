#pragma once
// What the main frame's printing of a form needs: the system's printers and the print engine that
// prints a collection of forms. The program installs the printing it has (TQMain::setPrinting); tests
// give a double whose engine records the job.

#include "platform/rw/RWCString.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class CFormCollection;
class CProgramSettings;
class TQMain;

// A printer as the settings name it: device name, driver and port, joined by commas.
struct CPrinterIdentity {
    RWCString name;
    RWCString driver;
    RWCString port;
    RWCString description() const { return name + "," + driver + "," + port; }
    bool operator==(const CPrinterIdentity&) const = default;
};

// The print settings of the per-year area that a job takes, in the order of `utskrift`'s keys:
// utskriftNollor, A3Orientering, A3Duplex, A3Fack, A4Orientering, A4Duplex, A4Fack, accessMetod,
// anvandSkrivarInstallningar, skrivUtMedFarg.
using CFramePrintSettings = std::array<std::int32_t, 10>;

// One print request of the frame.
struct CFramePrintJob {
    // The forms to print; the engine owns them and frees them when its job ends.
    std::unique_ptr<CFormCollection> forms;
    std::int32_t printMode = 0;
    std::int32_t formNo = 0;
    std::int32_t copyNo = 0;
    std::int32_t printFlag = 0;
    std::int32_t extraFormFeed = 0;
    std::int32_t pageOrder = 0;
    // The six margins: top RSV, top normal, left normal odd, left normal even, left RSV odd, left
    // RSV even.
    std::array<std::int32_t, 6> margins{};
    RWCString jobTitle;
    RWCString personalNo;
    RWCString clientName;
    CFramePrintSettings settings{};
    CPrinterIdentity printer;
    CProgramSettings* programSettings = nullptr;
};

class CFramePrintEngine {
public:
    virtual ~CFramePrintEngine() = default;
    // Prepares the pages and runs the job.
    virtual void printDocument() = 0;
    // The file a job to a file wrote, under the name it was written with; empty for a job to a
    // printer and for one that wrote no whole file (cancelled, failed or not yet ended).
    virtual RWCString writtenFile() const { return RWCString(); }
};

class CFramePrinting {
public:
    virtual ~CFramePrinting() = default;
    // The system's default printer; none when no printer is installed.
    virtual std::optional<CPrinterIdentity> defaultPrinter() = 0;
    // Whether the printer is still installed.
    virtual bool printerExists(const CPrinterIdentity& printer) = 0;
    // The engine of one job; none when the program has no print engine.
    virtual std::unique_ptr<CFramePrintEngine> createPrintEngine(TQMain& frame, CFramePrintJob job) = 0;
};
