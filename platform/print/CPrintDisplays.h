#pragma once
// The displays a print job draws its pages on: a printer (through CUPS), a PDF file, an SVG picture
// of the pages (the vector picture in place of a metafile), and the recording of the pages that the
// HTML and RTF writers read. Each takes its page settings (orientation, paper size, paper source,
// duplex, in the codes the print settings hold) before a page, as a printer's device settings are
// changed between the pages of a job; the new settings hold from the next page on.

#include "platform/kit/qt/zDeviceDisplays.h"
#include "platform/kit/qt/zRecordingDisplay.h"
#include "platform/print/PageCodes.h"

#include "platform/rw/RWCString.h"

#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>

#include <cstdint>
#include <memory>
#include <vector>

class CPrinterDevice;
class QBuffer;
class QPrinter;
class QPdfWriter;
class QSvgGenerator;

struct CPageSettings {
    std::int16_t orientation = DMORIENT_PORTRAIT;
    std::int16_t paperSize = DMPAPER_A4;
    std::int16_t paperSource = DMBIN_AUTO;
    std::int16_t duplex = DMDUP_SIMPLEX;
    friend bool operator==(const CPageSettings&, const CPageSettings&) = default;
};

// The page layout of the settings: the paper in its orientation, without margins (the system places
// everything from the paper's corner itself). An unknown paper size is A4.
QPageLayout pageLayoutOf(const CPageSettings& settings);
// The paper of the code; an unknown code is A4. The printer's trays and sides are in QtPrinterCodes.h.
QPageSize::PageSizeId pageSizeOf(std::int16_t paperSize);

// A display of a print job. The printer name is the device's; a file output names the format.
class CPagedDisplay {
public:
    virtual ~CPagedDisplay() = default;
    virtual zDisplay& display() = 0;
    virtual RWCString printerName() const = 0;
    // The settings the device offers (DM_ bits).
    virtual std::uint32_t supportedFields() const = 0;
    virtual CPageSettings pageSettings() const { return settings_; }
    // Takes the settings for the next page (for the first when nothing has been drawn yet); false
    // when the device refuses them, and then nothing changed.
    virtual bool applyPageSettings(const CPageSettings& settings) = 0;
    // Ends the spool document that the pages so far belong to, so that the device takes settings
    // that hold for a whole document (a printer's sides and tray); the next page begins the next
    // document. A file holds every page of the job: for it nothing ends.
    virtual void endDocument() {}
    // Names the spool document that the next page begins.
    virtual void startDocument(const RWCString& name) { static_cast<void>(name); }
    // The settings of every page drawn so far and of the one being drawn.
    const std::vector<CPageSettings>& pages() const { return pages_; }

protected:
    CPageSettings settings_;
    std::vector<CPageSettings> pages_{CPageSettings()};
};

// A printer of the system, through the print library (Printers.h). Without a printer, or without the
// library, it has no device, and the caller says so.
class CPrinterPageDisplay : public zPainterDisplay, public CPagedDisplay {
public:
    // The named printer, or the system's default for an empty name. An output file makes the
    // printer write PDF there instead (the tests' printer).
    explicit CPrinterPageDisplay(const RWCString& name, const RWCString& outputFile = RWCString());
    ~CPrinterPageDisplay() override;

    zDisplay& display() override { return *this; }
    RWCString printerName() const override { return name_; }
    std::uint32_t supportedFields() const override;
    bool applyPageSettings(const CPageSettings& settings) override;
    bool hasDevice() const override { return printer_ != nullptr; }
    bool newPage() override;
    void endDocument() override;
    void startDocument(const RWCString& name) override;
    // The printer, for the print dialog; null without a device.
    QPrinter* printer() const;
    // The names of the spool documents begun so far (the first is the job's).
    const std::vector<RWCString>& documents() const { return documents_; }

private:
    void refreshIdentity();

    bool documentEnded_ = false;
    bool jobEnded_ = false;
    std::vector<RWCString> documents_;

    RWCString name_;
    std::unique_ptr<CPrinterDevice> printer_;
};

// A PDF file; complete after finish().
class CPdfPageDisplay : public zPainterDisplay, public CPagedDisplay {
public:
    CPdfPageDisplay(const RWCString& path, std::int32_t dpi);
    ~CPdfPageDisplay() override;

    zDisplay& display() override { return *this; }
    RWCString printerName() const override { return "PDF"; }
    std::uint32_t supportedFields() const override { return DM_ORIENTATION | DM_PAPERSIZE; }
    bool applyPageSettings(const CPageSettings& settings) override;
    bool newPage() override;

private:
    std::unique_ptr<QPdfWriter> writer_;
    bool painted_ = false;
};

// An SVG picture of the job: each page drawn into a picture of its own, the pages put one below the
// other into one file by finishPages().
class CSvgPageDisplay : public zPainterDisplay, public CPagedDisplay {
public:
    explicit CSvgPageDisplay(std::int32_t dpi);
    ~CSvgPageDisplay() override;

    zDisplay& display() override { return *this; }
    RWCString printerName() const override { return "SVG"; }
    std::uint32_t supportedFields() const override { return DM_ORIENTATION | DM_PAPERSIZE; }
    bool applyPageSettings(const CPageSettings& settings) override;
    bool newPage() override;
    // Ends the last page and gives the whole picture.
    QByteArray finishPages();
    // Whether anything was drawn on any page.
    bool drewAnything() const;

private:
    void startPage();

    std::int32_t dpi_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QSvgGenerator> generator_;
    std::vector<QByteArray> finished_;
    std::vector<zDimension> sizes_;
};

// The recording of the job's pages, measured with the real fonts of a device of its resolution.
class CRecordedPagesDisplay : public zRecordingDisplay, public CPagedDisplay {
public:
    explicit CRecordedPagesDisplay(std::int32_t dpi);
    ~CRecordedPagesDisplay() override;

    zDisplay& display() override { return *this; }
    RWCString printerName() const override { return "Dokument"; }
    std::uint32_t supportedFields() const override { return DM_ORIENTATION | DM_PAPERSIZE; }
    bool applyPageSettings(const CPageSettings& settings) override;
    bool newPage() override;
    std::int32_t dpi() const { return dpi_; }

private:
    void refreshIdentity();

    std::int32_t dpi_;
    std::unique_ptr<zInformationDisplay> measuring_;
};
