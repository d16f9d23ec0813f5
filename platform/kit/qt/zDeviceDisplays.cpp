/*
 * Gives the shared painter display its concrete targets: a widget, an in-memory image, a paged
 * printer, a PDF writer, an SVG generator and a one-pixel probe. Each constructor derives an
 * identity (kind, resolution, size) and hands the base a paint device, after which drawing goes
 * through the base. The widget differs, since its painter is lent between beginPaint and endPaint.
 * The displays with a device of their own or a printer call finish() in their destructors, because
 * members are destroyed before the base destructor runs.
 */
#include "platform/kit/qt/zDeviceDisplays.h"

#include "platform/kit/qt/QtText.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QScreen>
#include <QSvgGenerator>
#include <QWidget>

#include <cmath>

namespace {

// The size reported is that of the whole screen, not the window; the widget's own size serves only
// when it has no screen.
zDisplayIdentity widgetIdentity(const QWidget* widget) {
    const int dpiX = widget->logicalDpiX();
    const int dpiY = widget->logicalDpiY();
    QSize screen(widget->width(), widget->height());
    if (const QScreen* s = widget->screen()) {
        screen = s->geometry().size();
    }
    return identityOfSize(zDisplayKind::Screen, screen.width(), screen.height(), dpiX, dpiY);
}

// With a reference display, width and height do not enter the identity: a 50 x 50 bitmap made
// compatible with a printer still reports the printer's size and resolution.
zDisplayIdentity bitmapIdentity(std::int32_t width, std::int32_t height, const zDisplay* compatibleWith) {
    if (compatibleWith) {
        zDisplayIdentity identity = compatibleWith->identity();
        identity.kind = zDisplayKind::Bitmap;
        return identity;
    }
    return identityOfSize(zDisplayKind::Bitmap, width, height, 96, 96);
}

QImage whiteImage(std::int32_t width, std::int32_t height, const zDisplayIdentity& identity) {
    // At least 1 x 1, because a QImage with a zero side is null and cannot be painted on.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    // QImage keeps its resolution in dots per metre: 96 dpi / 0.0254 = 3779.5, stored as 3780,
    // which reads back as 96.
    image.setDotsPerMeterX(static_cast<int>(std::lround(identity.dpiX / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(identity.dpiY / 0.0254)));
    return image;
}

zDisplayIdentity deviceIdentity(zDisplayKind kind, const QPaintDevice& device) {
    zDisplayIdentity identity;
    identity.kind = kind;
    identity.dpiX = device.logicalDpiX();
    identity.dpiY = device.logicalDpiY();
    identity.resX = device.width();
    identity.resY = device.height();
    identity.sizeMmX = device.widthMM();
    identity.sizeMmY = device.heightMM();
    return identity;
}

} // namespace

zWidgetDisplay::zWidgetDisplay(QWidget* widget)
    : zPainterDisplay(widgetIdentity(widget), widget), widget_(widget) {}

void zWidgetDisplay::refreshIdentity() {
    setIdentity(widgetIdentity(widget_));
}

// The right and bottom edges are left + width and top + height, as QRect::right() would be one
// less. With the origin at x = 100, a device area from 10 with width 50 becomes 110 to 160 on the
// page.
void zWidgetDisplay::beginPaint(QPainter& painter, const QRect& deviceArea) {
    attachPainter(&painter);
    painting_ = true;
    setPaintRect(zRect{deviceArea.left(), deviceArea.top(), deviceArea.left() + deviceArea.width(),
                       deviceArea.top() + deviceArea.height()}
                     .moved(origin().x, origin().y));
}

void zWidgetDisplay::endPaint() {
    painting_ = false;
    clearPaintRect();
    // The painter belongs to the paint event, so the pointer must not be kept after it.
    attachPainter(nullptr);
}

zRect zWidgetDisplay::visibleRect() const {
    return zRect{0, 0, widget_->width(), widget_->height()}.moved(origin().x, origin().y);
}

// Goes from page to device coordinates, the reverse of beginPaint. Swapped edges are put in order
// first, since Qt ignores an update of an empty rectangle. The erase flag has no effect, and
// update() only schedules the repaint.
void zWidgetDisplay::invalidate(const zRect& rect, bool) {
    const zRect device = rect.normalized().moved(-origin().x, -origin().y);
    widget_->update(QRect(device.left, device.top, device.width(), device.height()));
}

zBitmapDisplay::zBitmapDisplay(std::int32_t width, std::int32_t height, const zDisplay* compatibleWith)
    : zPainterDisplay(bitmapIdentity(width, height, compatibleWith), nullptr),
      image_(whiteImage(width, height, identity())) {
    // Only now does image_ exist; the base was constructed before it and so began without a
    // device.
    setDevice(&image_);
}

zBitmapDisplay::~zBitmapDisplay() {
    finish();
}

// Painting is ended first so that the pixels are complete. The reference is valid only as long as
// the display.
const QImage& zBitmapDisplay::image() {
    finish();
    return image_;
}

zPrinterDisplay::zPrinterDisplay(QPagedPaintDevice& printer)
    : zPainterDisplay(deviceIdentity(zDisplayKind::Printer, printer), &printer), printer_(printer) {}

zPrinterDisplay::~zPrinterDisplay() {
    finish();
}

bool zPrinterDisplay::newPage() {
    // Without a painter the answer is false and the printer is not asked for a page.
    return painter() && printer_.newPage();
}

QPageLayout zPdfDisplay::defaultLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

namespace {

std::unique_ptr<QPdfWriter> pdfWriter(const RWCString& path, std::int32_t dpi, const QPageLayout& layout) {
    auto writer = std::make_unique<QPdfWriter>(toQString(path));
    writer->setResolution(dpi > 0 ? dpi : 1200);
    writer->setPageLayout(layout);
    writer->setCreator(QStringLiteral("rovantak"));
    return writer;
}

} // namespace

zPdfDisplay::zPdfDisplay(const RWCString& path, std::int32_t dpi, const QPageLayout& layout)
    : zPainterDisplay(zDisplayIdentity{}, nullptr), writer_(pdfWriter(path, dpi, layout)) {
    // Read only after pdfWriter has set resolution and layout, since the width and height follow
    // from both: A4 at 1200 dpi is roughly 9900 dots wide.
    setIdentity(deviceIdentity(zDisplayKind::Printer, *writer_));
    setDevice(writer_.get());
}

zPdfDisplay::~zPdfDisplay() {
    finish();
}

bool zPdfDisplay::newPage() {
    return painter() && writer_->newPage();
}

zSvgDisplay::zSvgDisplay(const RWCString& path, zDimension sizePx, std::int32_t dpi, zDisplayKind kind)
    : zPainterDisplay(zDisplayIdentity{}, nullptr), generator_(std::make_unique<QSvgGenerator>()) {
    generator_->setFileName(toQString(path));
    setUp(sizePx, dpi);
    setIdentity(identityOfSize(kind, sizePx.width, sizePx.height, dpi, dpi));
}

zSvgDisplay::zSvgDisplay(QIODevice* output, zDimension sizePx, std::int32_t dpi, zDisplayKind kind)
    : zPainterDisplay(zDisplayIdentity{}, nullptr), generator_(std::make_unique<QSvgGenerator>()) {
    generator_->setOutputDevice(output);
    setUp(sizePx, dpi);
    setIdentity(identityOfSize(kind, sizePx.width, sizePx.height, dpi, dpi));
}

void zSvgDisplay::setUp(zDimension sizePx, std::int32_t dpi) {
    generator_->setSize(QSize(sizePx.width, sizePx.height));
    // The view box equals the size, so one drawing unit is one pixel of the picture.
    generator_->setViewBox(QRect(0, 0, sizePx.width, sizePx.height));
    generator_->setResolution(dpi > 0 ? dpi : 96);
    generator_->setTitle(QStringLiteral("rovantak"));
    setDevice(generator_.get());
}

zSvgDisplay::~zSvgDisplay() {
    finish();
}

// The probe carries the reference's resolution, so fonts are measured at that scale, and one pixel
// is enough because nothing drawn is kept. The reference is read only here and may go afterwards.
zInformationDisplay::zInformationDisplay(const zDisplay& reference)
    : zPainterDisplay(reference.identity(), nullptr), probe_(whiteImage(1, 1, reference.identity())) {
    zDisplayIdentity identity = reference.identity();
    identity.kind = zDisplayKind::Information;
    setIdentity(identity);
    setDevice(&probe_);
}

zInformationDisplay::~zInformationDisplay() {
    finish();
}
