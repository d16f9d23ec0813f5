#pragma once
// A display that draws with a QPainter on any Qt paint device. It begins its own painter on the
// first drawing (and finish() ends it) unless someone else's painter is attached, as a window's
// paint event does. The display's state reaches the painter only when a primitive needs it, and
// only what changed since the last primitive.

#include "platform/kit/qt/zDisplay.h"

#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRawFont>

#include <array>
#include <bitset>
#include <memory>
#include <string>

class QPaintDevice;
struct zDesignAdvances;

class zPainterDisplay : public zDisplay {
public:
    zPainterDisplay(const zDisplayIdentity& identity, QPaintDevice* device);
    ~zPainterDisplay() override;

    // Draws with a painter that someone else began on the device, until detachPainter.
    void attachPainter(QPainter* painter);
    void detachPainter();
    // Ends the display's own painter, so that the device holds everything drawn (a PDF or SVG file
    // is complete); a later drawing begins a new painter.
    virtual void finish();
    // The painter in use, beginning the display's own when it may; none when drawing is impossible.
    QPainter* painter();
    QPaintDevice* device() const { return device_; }

    void lock() override;

    bool polyline(const zPoint* points, std::size_t count) override;
    bool polygon(const zPoint* points, std::size_t count) override;
    bool rectangle(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
    bool roundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                   std::int32_t cornerWidth, std::int32_t cornerHeight) override;
    bool ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) override;
    bool pie(std::int32_t x, std::int32_t y, std::int32_t radius, float startAngle,
             float sweepAngle) override;
    bool fillRect(const zRect& rect, const zBrush& brush) override;
    bool textOut(std::int32_t x, std::int32_t y, const RWCString& text) override;

    zDimension textExtent(const RWCString& text) override;
    zABC abcWidths(unsigned char code) override;
    // Whether the current font's bearings are measured from its face rather than from a font of
    // its size that the system sets up for them.
    bool bearingsFromFace();
    zTextMetrics textMetrics() override;
    zCharWidths charWidths() override;

    bool bitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, zDisplay& source,
                std::int32_t sourceX, std::int32_t sourceY) override;
    bool stretchBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, zDisplay& source,
                    std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth,
                    std::int32_t sourceHeight) override;
    bool drawBitmap(std::int32_t x, std::int32_t y, const zBitmap& bitmap) override;
    bool stretchBitmap(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       const zBitmap& bitmap) override;

protected:
    // For displays whose device is a member, made after this base.
    void setDevice(QPaintDevice* device) { device_ = device; }
    // Whether the display may begin a painter of its own (a window may only be painted in its
    // paint event).
    virtual bool ownsPainting() const { return true; }
    // Whether the device honours the painter's clip. Where it does not (SVG), a filled rectangle is
    // cut to the clip region and a figure wholly outside it is left out; others are drawn whole.
    virtual bool clipsNatively() const { return true; }

private:
    struct FontMeasures {
        std::uint64_t serial = 0;
        // A screen's font measures and draws its plain texts through its face at its size; the
        // system's measures of the font, which set the font up, are taken for the rest.
        QRawFont face;
        // Where the face's sizes advance by its design widths: those widths and this size's scale.
        std::shared_ptr<const zDesignAdvances> design;
        std::int64_t designScale = 0;
        QFontMetricsF metrics{QFont()};
        zTextMetrics text;
        // The widths of the code page's characters, as they are first asked for.
        std::array<zABC, 256> abc{};
        std::bitset<256> abcKnown;
    };
    enum class PainterPen { None, Shape, Text };

    FontMeasures& measures();
    // The text's advance in the current font, rounded. A field's text is measured and then drawn,
    // and a drawn text is measured for its clip and its background: the last text measured is kept,
    // so that it is shaped once for all of them, with its glyphs when the font's face has them.
    std::int32_t advance(const FontMeasures& m, const RWCString& text, const QString* converted);
    // The advance of a plain text through the face; false where the face cannot measure it.
    static bool faceAdvance(const FontMeasures& m, const QString& s, qreal& width, QList<quint32>* glyphs,
                            QList<QPointF>* positions);
    // Brings the painter's transform, clip, pen, brush and modes up to the display's state.
    QPainter* ready(PainterPen pen, bool withBrush);
    void forgetApplied();
    bool rectangleInsideFrame(QPainter& p, const QRect& figure, std::int32_t penWidth);
    // For a device without clipping: whether a figure of that box (page coordinates) lies wholly
    // outside the clip region.
    bool outsideClip(const zRect& box) const;

    QPaintDevice* device_;
    std::unique_ptr<QPainter> own_;
    QPainter* painter_ = nullptr;

    // What the painter has now.
    std::uint64_t appliedGeometry_ = ~0ULL;
    PainterPen appliedPenKind_ = PainterPen::None;
    std::uint64_t appliedPen_ = 0;
    zColor appliedTextColor_;
    std::uint64_t appliedBrush_ = 0;
    bool appliedNoBrush_ = false;
    std::uint64_t appliedFont_ = 0;
    int appliedBackground_ = -1;
    zColor appliedBackgroundColor_;

    // Kept apart, so that a hit moves only its pointer to the front.
    std::vector<std::unique_ptr<FontMeasures>> measureCache_;
    struct LastAdvance {
        std::uint64_t font = 0;
        const QPaintDevice* device = nullptr;
        std::string text;
        std::int32_t width = 0;
        // The text's glyphs in the face and their places from its start; empty when the face did
        // not measure it.
        QList<quint32> glyphs;
        QList<QPointF> positions;
    } lastAdvance_;
};
