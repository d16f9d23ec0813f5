#pragma once
// Lets the print engine change the orientation, paper size, paper source and duplex mode of the
// display it prints on, page by page. The object holds a copy of the device's page settings; the
// setters change a setting only when the device offers it, and applying hands the copy to the
// device for the next page. The settings belong to the job: the printer's own settings, which other
// programs and users share, are never changed, whichever access method the settings name.

#include "platform/print/CPrintDisplays.h"

#include "platform/rw/RWCString.h"

#include <cstdint>

class CPrinterSetup {
public:
    // Access methods 1 (the printer's stored settings in the original) and 2 (a copy for the job)
    // both edit the job's copy here; any other method leaves the object unusable.
    CPrinterSetup(CPagedDisplay* display, std::int32_t accessMethod);

    void setPrinterOrientation(std::int16_t value);
    void setPrinterPaperSize(std::int16_t value);
    void setPrinterPaperSource(std::int16_t value);
    void setPrinterDuplex(std::int16_t value);
    // The copy into the device; false (nothing changed) when the object is unusable or the device
    // refuses the settings.
    bool applyPrinterSettings();

    CPagedDisplay* display = nullptr;
    RWCString printerName;
    std::int32_t usable = 0;
    std::int32_t accessMethod = 0;
    // The copy being edited, and which of its fields the device offers.
    CPageSettings settings;
    std::uint32_t fields = 0;
};
