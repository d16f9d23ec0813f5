#pragma once
// The displays of the devices: a window on the screen, a bitmap in memory, a printer, a PDF file,
// an SVG file (the vector picture of a printed page) and the information display that only
// measures.

#include "platform/kit/qt/zPainterDisplay.h"

#include <QImage>
#include <QPageLayout>

#include <memory>

class QIODevice;
class QPagedPaintDevice;
class QPdfWriter;
class QSvgGenerator;
class QWidget;

// A window on the screen. It draws only inside the window's paint event, with the painter that the
// event hands it; outside it measures and answers, and drawing does nothing.
class zWidgetDisplay : public zPainterDisplay {
public:
    explicit zWidgetDisplay(QWidget* widget);

    // Takes the painter of a paint event and the area it paints (device coordinates); the paint
    // rectangle becomes that area in page coordinates.
    void beginPaint(QPainter& painter, const QRect& deviceArea);
    void endPaint();
    bool painting() const { return painting_; }
    // Reads the resolution again, after the window moved to another screen.
    void refreshIdentity();

    zRect visibleRect() const override;
    void invalidate(const zRect& rect, bool erase) override;

protected:
    bool ownsPainting() const override { return false; }

private:
    QWidget* widget_;
    bool painting_ = false;
};

// A bitmap in memory, white when made. A bitmap made compatible with a display answers that
// display's resolution and size, as a memory context of that device does.
class zBitmapDisplay : public zPainterDisplay {
public:
    zBitmapDisplay(std::int32_t width, std::int32_t height, const zDisplay* compatibleWith = nullptr);
    ~zBitmapDisplay() override;

    // The pixels, with everything drawn so far.
    const QImage& image();
    const QImage* sourceImage() override { return &image_; }
    std::int32_t width() const { return image_.width(); }
    std::int32_t height() const { return image_.height(); }

private:
    QImage image_;
};

// A printer, kind printer: any paged device (a QPrinter). The printer belongs to the caller and must
// outlive the display.
class zPrinterDisplay : public zPainterDisplay {
public:
    explicit zPrinterDisplay(QPagedPaintDevice& printer);
    ~zPrinterDisplay() override;
    bool newPage() override;

private:
    QPagedPaintDevice& printer_;
};

// A PDF file, kind printer: the printed pages as the document converter writes them. The file is
// complete after finish() or when the display goes.
class zPdfDisplay : public zPainterDisplay {
public:
    // An A4 page without margins unless a layout is given.
    zPdfDisplay(const RWCString& path, std::int32_t dpi = 1200, const QPageLayout& layout = defaultLayout());
    ~zPdfDisplay() override;
    bool newPage() override;
    static QPageLayout defaultLayout();

private:
    std::unique_ptr<QPdfWriter> writer_;
};

// An SVG picture of one page: the vector picture of the printed page that the document converter
// writes in place of a metafile. Kind printer unless told otherwise, so that the paper rules apply.
class zSvgDisplay : public zPainterDisplay {
public:
    zSvgDisplay(const RWCString& path, zDimension sizePx, std::int32_t dpi = 96,
                zDisplayKind kind = zDisplayKind::Printer);
    // Into a device that the caller owns (a buffer in memory).
    zSvgDisplay(QIODevice* output, zDimension sizePx, std::int32_t dpi = 96,
                zDisplayKind kind = zDisplayKind::Printer);
    ~zSvgDisplay() override;

protected:
    bool clipsNatively() const override { return false; }

private:
    void setUp(zDimension sizePx, std::int32_t dpi);
    std::unique_ptr<QSvgGenerator> generator_;
};

// Measures fonts as another display would, and draws nowhere that anyone sees.
class zInformationDisplay : public zPainterDisplay {
public:
    explicit zInformationDisplay(const zDisplay& reference);
    ~zInformationDisplay() override;

private:
    QImage probe_;
};
