#include "platform/kit/qt/zPainterDisplay.h"

#include "platform/kit/qt/QtColour.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zBitmap.h"
#include "platform/kit/qt/zFont.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QThread>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The dash patterns of the one-pixel pens, in pixels: on, off, on, off ...
QList<qreal> dashPattern(zPenStyle style) {
    switch (style) {
    case zPenStyle::Dash:
        return {18, 6};
    case zPenStyle::Dot:
        return {3, 3};
    case zPenStyle::DashDot:
        return {9, 6, 3, 6};
    case zPenStyle::DashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

QPen qpen(const zPenDesc& desc) {
    if (desc.style == zPenStyle::Null) {
        return QPen(Qt::NoPen);
    }
    QPen pen(toQColor(desc.color));
    if (desc.width <= 1) {
        // A one-pixel line leaves out its last point.
        pen.setWidth(desc.width);
        pen.setCosmetic(desc.width == 0);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        const QList<qreal> dashes = dashPattern(desc.style);
        if (!dashes.isEmpty()) {
            pen.setDashPattern(dashes);
        }
    } else {
        // Wide pens are solid, whatever dashes they asked for, with round ends and joints.
        pen.setWidth(desc.width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    return pen;
}

QBrush qbrush(const zBrushDesc& desc) {
    switch (desc.style) {
    case zBrushStyle::Hollow:
        return QBrush(Qt::NoBrush);
    case zBrushStyle::Hatched: {
        static constexpr Qt::BrushStyle patterns[] = {Qt::HorPattern,   Qt::VerPattern,
                                                      Qt::FDiagPattern, Qt::BDiagPattern,
                                                      Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(toQColor(desc.color), patterns[static_cast<int>(desc.hatch)]);
    }
    case zBrushStyle::Solid:
        break;
    }
    return QBrush(toQColor(desc.color));
}

std::int32_t rounded(qreal v) {
    return static_cast<std::int32_t>(std::lround(v));
}

// The figure of a rectangle-like primitive: its corners in order, as the pixels it covers.
QRect figureOf(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    const zRect r = zRect{left, top, right, bottom}.normalized();
    return QRect(r.left, r.top, r.width(), r.height());
}

// The outline path of a figure for the pen: through the centres of its outermost pixels, moved
// inwards by half the pen for an inside frame.
QRectF outlineOf(const QRect& figure, const zPenDesc& pen) {
    qreal inset = 0;
    if (pen.style == zPenStyle::InsideFrame && pen.width > 1) {
        inset = (pen.width - 1) / 2.0;
    }
    return QRectF(figure.left() + inset, figure.top() + inset,
                  std::max<qreal>(0, figure.width() - 1 - 2 * inset),
                  std::max<qreal>(0, figure.height() - 1 - 2 * inset));
}

} // namespace

// The advance widths of a face's glyphs in its own units, as its 'hmtx' table gives them.
struct zDesignAdvances {
    std::vector<std::uint16_t> units;
    std::int64_t unitsPerEm = 0;
    // Whether a glyph's bearings at a size are its box in the face and its whole-pixel advance,
    // as the system measures them (see bearingsAgree).
    bool bearings = false;

    // FreeType's 16.16 scale of a size, and a glyph's advance at it as Qt takes it from FreeType's
    // linear advance (16.16 pixels, cut to 26.6), rounded as FreeType rounds.
    static std::int64_t scaleOf(std::int64_t size26dot6, std::int64_t unitsPerEm) {
        return ((size26dot6 << 16) + (unitsPerEm >> 1)) / unitsPerEm;
    }
    qreal advance(quint32 glyph, std::int64_t scale) const {
        const std::int64_t linear = (unitsOf(glyph) * scale + 32) / 64;
        return static_cast<qreal>(linear >> 10) / 64.0;
    }
    // A glyph's advance in whole pixels, as FreeType gives it to a hinted glyph: its width scaled
    // to 26.6 pixels (rounded as FreeType multiplies) and rounded to the pixel. The system measures
    // a glyph's right bearing to it.
    std::int64_t pixelAdvance(quint32 glyph, std::int64_t scale) const {
        const std::int64_t scaled = (unitsOf(glyph) * scale + 0x8000) >> 16;
        return (scaled + 32) >> 6;
    }
    // A glyph's left and right bearings at the face's size: the left edge of its box and the room
    // from the box's right edge to its whole-pixel advance.
    std::pair<qreal, qreal> bearingsOf(const QRawFont& face, quint32 glyph, std::int64_t scale) const {
        const QRectF box = face.boundingRect(glyph);
        return {box.x(), static_cast<qreal>(pixelAdvance(glyph, scale)) - box.x() - box.width()};
    }
    std::int64_t unitsOf(quint32 glyph) const {
        return units[std::min<std::size_t>(glyph, units.size() - 1)];
    }

    // The widths of a face whose sizes advance by them: where Qt measures the face's glyphs by
    // their design widths, as it does a face hinted lightly or not at all, which the probe's
    // glyphs show. None for a face that varies (its widths are not the table's), lacks the
    // tables, or advances otherwise. `font` is the system's font of the face at the face's size.
    static std::shared_ptr<const zDesignAdvances> of(const QRawFont& face, const QFont& font) {
        const QByteArray hhea = face.fontTable("hhea");
        const QByteArray hmtx = face.fontTable("hmtx");
        const auto upem = static_cast<std::int64_t>(face.unitsPerEm());
        if (hhea.size() < 36 || upem <= 0 || !face.fontTable("fvar").isEmpty()) {
            return nullptr;
        }
        auto word = [](const QByteArray& table, qsizetype at) {
            return static_cast<std::uint16_t>((static_cast<unsigned char>(table[at]) << 8) |
                                              static_cast<unsigned char>(table[at + 1]));
        };
        const std::uint16_t count = word(hhea, 34);
        if (count == 0 || hmtx.size() < qsizetype{count} * 4) {
            return nullptr;
        }
        auto made = std::make_shared<zDesignAdvances>();
        made->unitsPerEm = upem;
        made->units.reserve(count);
        for (std::uint16_t g = 0; g < count; ++g) {
            made->units.push_back(word(hmtx, qsizetype{g} * 4));
        }
        const QList<quint32> probe = face.glyphIndexesForString(QStringLiteral("aW0Å.m"));
        const QList<QPointF> qt = face.advancesForGlyphIndexes(probe);
        const std::int64_t scale = scaleOf(std::llround(face.pixelSize() * 64), upem);
        for (qsizetype i = 0; i < probe.size(); ++i) {
            if (probe[i] == 0 || i >= qt.size() || qt[i].x() != made->advance(probe[i], scale)) {
                return nullptr;
            }
        }
        made->bearings = made->bearingsAgree(face, font, scale);
        return made;
    }

    // Whether the probe's glyphs have the system's own bearings at the face's size, where the
    // system already set the font up: then every size of the face has them, and measuring a
    // size's bearings needs no font of the system set up for it.
    bool bearingsAgree(const QRawFont& face, const QFont& font, std::int64_t scale) const {
        const QString probe = QStringLiteral("aW0Å.mfj");
        const QList<quint32> glyphs = face.glyphIndexesForString(probe);
        if (glyphs.size() != probe.size()) {
            return false;
        }
        const QFontMetricsF system(font);
        for (qsizetype i = 0; i < probe.size(); ++i) {
            if (glyphs[i] == 0) {
                return false;
            }
            const auto [left, right] = bearingsOf(face, glyphs[i], scale);
            if (left != system.leftBearing(probe[i]) || right != system.rightBearing(probe[i])) {
                return false;
            }
        }
        return true;
    }
};

namespace {

// The fonts of the screen's texts in the twins' faces, each size of a face made from the first
// size of the face that the system set up. Setting up a font size asks the font configuration for
// its hinting and smoothing (a substitution and a match over every installed font, about a quarter
// of a millisecond), and a page draws its texts in two or three faces at many sizes; a size made
// from another of the same face has the same face file, glyphs, hinting and smoothing, and
// measures and draws as the system's own font of that size where the configuration renders the
// face alike at every size, as it does the twins. Other faces (whose hinting the configuration may
// set by size) are the system's own at every size. Made and used on the application's thread
// only, and let go when the application ends, before the system's fonts are.
class ScreenFaces {
public:
    struct Sized {
        QRawFont font; // invalid where the font cannot be drawn this way
        std::shared_ptr<const zDesignAdvances> design;
    };
    // The face at the font's size.
    static Sized at(const QFont& font) {
        static ScreenFaces* faces = nullptr;
        static bool ended = false;
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (ended || !app || QThread::currentThread() != app->thread() ||
            !zFontFactory::isTwinFamily(font.family())) {
            return {};
        }
        if (!faces) {
            faces = new ScreenFaces;
            qAddPostRoutine([] {
                delete faces;
                faces = nullptr;
                ended = true;
            });
        }
        return faces->find(font);
    }

private:
    struct Face {
        QString family;
        int weight;
        bool italic;
        QFont::HintingPreference hinting;
        std::vector<QRawFont> sizes; // the first is the one the system set up
        std::shared_ptr<const zDesignAdvances> design;
    };

    Sized find(const QFont& font) {
        const qreal size = font.pixelSize();
        auto same = [&](const Face& f) {
            return f.weight == font.weight() && f.italic == font.italic() &&
                   f.hinting == font.hintingPreference() && f.family == font.family();
        };
        auto face = std::find_if(faces_.begin(), faces_.end(), same);
        if (face == faces_.end()) {
            // A twin the system lacks is drawn in another face, which is left to the system.
            QRawFont first = QRawFont::fromFont(font);
            if (!first.isValid() || first.familyName() != font.family()) {
                return {};
            }
            faces_.push_back({font.family(),
                              font.weight(),
                              font.italic(),
                              font.hintingPreference(),
                              {first},
                              zDesignAdvances::of(first, font)});
            return {first, faces_.back().design};
        }
        std::vector<QRawFont>& sizes = face->sizes;
        for (auto it = sizes.begin(); it != sizes.end(); ++it) {
            if (it->pixelSize() == size) {
                // The sizes after the first are kept in the order of their last use.
                if (it != sizes.begin()) {
                    std::rotate(it, it + 1, sizes.end());
                }
                return {it != sizes.begin() ? sizes.back() : sizes.front(), face->design};
            }
        }
        QRawFont made = sizes.front();
        made.setPixelSize(size);
        if (!made.isValid() || made.pixelSize() != size) {
            return {};
        }
        // A face keeps its latest sizes with their drawn glyphs, as the system's own font cache
        // lets go of sizes no longer used; a size let go of is made again when next asked for.
        if (sizes.size() > kKeptSizes) {
            sizes.erase(sizes.begin() + 1);
        }
        sizes.push_back(made);
        return {made, face->design};
    }

    static constexpr std::size_t kKeptSizes = 16;

    std::vector<Face> faces_;
};

// Whether a text can be drawn glyph by glyph as its characters' glyphs in the face: every
// character printable and in the face. Controls, the soft hyphen and characters the face lacks
// (which the system draws from another face) go through the system's text layout.
bool plainText(const QString& s) {
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xAD || c.isSurrogate()) {
            return false;
        }
    }
    return true;
}

} // namespace

zPainterDisplay::zPainterDisplay(const zDisplayIdentity& identity, QPaintDevice* device)
    : zDisplay(identity), device_(device) {}

zPainterDisplay::~zPainterDisplay() {
    finish();
}

void zPainterDisplay::attachPainter(QPainter* painter) {
    painter_ = painter;
    forgetApplied();
}

void zPainterDisplay::detachPainter() {
    painter_ = own_.get();
    forgetApplied();
}

void zPainterDisplay::finish() {
    if (own_) {
        if (painter_ == own_.get()) {
            painter_ = nullptr;
        }
        own_->end();
        own_.reset();
    }
}

QPainter* zPainterDisplay::painter() {
    if (painter_) {
        return painter_;
    }
    if (!ownsPainting() || !device_) {
        return nullptr;
    }
    auto own = std::make_unique<QPainter>();
    if (!own->begin(device_)) {
        return nullptr;
    }
    own_ = std::move(own);
    painter_ = own_.get();
    forgetApplied();
    return painter_;
}

std::int32_t zPainterDisplay::advance(const FontMeasures& m, const RWCString& text,
                                      const QString* converted) {
    LastAdvance& last = lastAdvance_;
    if (last.font == m.serial && last.device == device_ && last.text == text.view()) {
        return last.width;
    }
    const QString s = converted ? *converted : toQString(text);
    qreal width = 0;
    if (!faceAdvance(m, s, width, &last.glyphs, &last.positions)) {
        last.glyphs.clear();
        last.positions.clear();
        width = m.metrics.horizontalAdvance(s);
    }
    last.width = rounded(width);
    last.font = m.serial;
    last.device = device_;
    last.text.assign(text.view());
    return last.width;
}

bool zPainterDisplay::faceAdvance(const FontMeasures& m, const QString& s, qreal& width,
                                  QList<quint32>* glyphs, QList<QPointF>* positions) {
    if (!m.face.isValid() || !plainText(s)) {
        return false;
    }
    const auto n = static_cast<int>(s.size());
    QVarLengthArray<quint32, 64> ids(n);
    QVarLengthArray<QPointF, 64> advances(n);
    int made = n;
    if (!m.face.glyphIndexesForChars(s.constData(), n, ids.data(), &made) || made != n ||
        std::find(ids.begin(), ids.end(), 0u) != ids.end()) {
        return false;
    }
    if (m.design) {
        // Qt would hint each new glyph to take its design width from FreeType, and hint it again
        // to draw it; the width is the face's table's.
        for (int i = 0; i < n; ++i) {
            advances[i] = QPointF(m.design->advance(ids[i], m.designScale), 0);
        }
    } else if (!m.face.advancesForGlyphIndexes(ids.data(), advances.data(), n, QRawFont::SeparateAdvances)) {
        return false;
    }
    width = 0;
    if (positions) {
        positions->resize(n);
    }
    for (int i = 0; i < n; ++i) {
        if (positions) {
            (*positions)[i] = QPointF(width, 0);
        }
        width += advances[i].x();
    }
    if (glyphs) {
        glyphs->resize(n);
        std::copy(ids.begin(), ids.end(), glyphs->begin());
    }
    return true;
}

void zPainterDisplay::lock() {
    zDisplay::lock();
    painter();
}

void zPainterDisplay::forgetApplied() {
    appliedGeometry_ = ~0ULL;
    appliedPenKind_ = PainterPen::None;
    appliedPen_ = 0;
    appliedBrush_ = 0;
    appliedNoBrush_ = false;
    appliedFont_ = 0;
    appliedBackground_ = -1;
    if (painter_) {
        painter_->setBackground(QBrush(toQColor(backgroundColor())));
        appliedBackgroundColor_ = backgroundColor();
    }
}

QPainter* zPainterDisplay::ready(PainterPen pen, bool withBrush) {
    QPainter* p = painter();
    if (!p) {
        return nullptr;
    }
    if (appliedGeometry_ != geometryVersion()) {
        p->setTransform(QTransform());
        if (clipRect()) {
            const zRect& c = *clipRect();
            p->setClipRect(QRect(c.left, c.top, c.width(), c.height()));
        } else {
            p->setClipping(false);
        }
        p->setTransform(QTransform::fromTranslate(-origin().x, -origin().y));
        appliedGeometry_ = geometryVersion();
    }
    if (pen == PainterPen::Shape) {
        if (appliedPenKind_ != PainterPen::Shape || appliedPen_ != this->pen().serial()) {
            p->setPen(qpen(this->pen().desc()));
            appliedPenKind_ = PainterPen::Shape;
            appliedPen_ = this->pen().serial();
        }
    } else if (pen == PainterPen::Text) {
        if (appliedPenKind_ != PainterPen::Text || appliedTextColor_ != textColor()) {
            p->setPen(QPen(toQColor(textColor())));
            appliedPenKind_ = PainterPen::Text;
            appliedTextColor_ = textColor();
        }
    }
    if (withBrush && (appliedNoBrush_ || appliedBrush_ != brush().serial())) {
        p->setBrush(qbrush(brush().desc()));
        appliedBrush_ = brush().serial();
        appliedNoBrush_ = false;
    }
    // Only the gaps of dashes and hatches show the background mode; texts paint their own
    // background. (Qt's opaque mode also moves the outline of curves by a pixel, so it is kept
    // for the figures that need it.)
    const bool gaps =
        (pen == PainterPen::Shape && this->pen().desc().width <= 1 &&
         this->pen().desc().style >= zPenStyle::Dash && this->pen().desc().style <= zPenStyle::DashDotDot) ||
        (withBrush && brush().desc().style == zBrushStyle::Hatched);
    const int mode = gaps && backgroundMode() == zBackgroundMode::Opaque
                         ? static_cast<int>(zBackgroundMode::Opaque)
                         : static_cast<int>(zBackgroundMode::Transparent);
    if (appliedBackground_ != mode) {
        p->setBackgroundMode(mode == static_cast<int>(zBackgroundMode::Opaque) ? Qt::OpaqueMode
                                                                               : Qt::TransparentMode);
        appliedBackground_ = mode;
    }
    if (appliedBackgroundColor_ != backgroundColor()) {
        p->setBackground(QBrush(toQColor(backgroundColor())));
        appliedBackgroundColor_ = backgroundColor();
    }
    return p;
}

bool zPainterDisplay::outsideClip(const zRect& box) const {
    if (clipsNatively() || !clipRect()) {
        return false;
    }
    const zRect clip = clipRect()->moved(origin().x, origin().y);
    const zRect b = box.normalized();
    // A line has no area: its box holds its last pixel.
    return !clip.meets(zRect{b.left, b.top, std::max(b.right, b.left + 1), std::max(b.bottom, b.top + 1)});
}

namespace {

zRect boxOf(const zPoint* points, std::size_t count) {
    zRect box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (std::size_t i = 1; i < count; ++i) {
        box.left = std::min(box.left, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.right = std::max(box.right, points[i].x);
        box.bottom = std::max(box.bottom, points[i].y);
    }
    box.right += 1;
    box.bottom += 1;
    return box;
}

} // namespace

bool zPainterDisplay::polyline(const zPoint* points, std::size_t count) {
    if (!points || count < 2) {
        return false;
    }
    QPainter* p = ready(PainterPen::Shape, false);
    if (!p) {
        return false;
    }
    if (pen().desc().style == zPenStyle::Null || outsideClip(boxOf(points, count))) {
        return true;
    }
    std::vector<QPoint> qpoints;
    qpoints.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        qpoints.emplace_back(points[i].x, points[i].y);
    }
    if (std::all_of(qpoints.begin(), qpoints.end(), [&](const QPoint& q) { return q == qpoints.front(); })) {
        return true;
    }
    p->drawPolyline(qpoints.data(), static_cast<int>(qpoints.size()));
    return true;
}

bool zPainterDisplay::polygon(const zPoint* points, std::size_t count) {
    if (!points || count < 2) {
        return false;
    }
    QPainter* p = ready(PainterPen::Shape, true);
    if (!p) {
        return false;
    }
    if (outsideClip(boxOf(points, count))) {
        return true;
    }
    std::vector<QPoint> qpoints;
    qpoints.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        qpoints.emplace_back(points[i].x, points[i].y);
    }
    p->drawPolygon(qpoints.data(), static_cast<int>(qpoints.size()), Qt::OddEvenFill);
    return true;
}

bool zPainterDisplay::rectangleInsideFrame(QPainter& p, const QRect& figure, std::int32_t penWidth) {
    // The pen's band lies wholly inside the figure; the brush fills what it leaves.
    const int w = figure.width();
    const int h = figure.height();
    const int band = std::min({penWidth, (w + 1) / 2, (h + 1) / 2});
    const QRect inner(figure.left() + band, figure.top() + band, w - 2 * band, h - 2 * band);
    if (inner.width() > 0 && inner.height() > 0 && p.brush().style() != Qt::NoBrush) {
        p.save();
        p.setPen(Qt::NoPen);
        p.drawRect(inner);
        p.restore();
    }
    const QColor colour = toQColor(pen().desc().color);
    p.fillRect(QRect(figure.left(), figure.top(), w, band), colour);
    p.fillRect(QRect(figure.left(), figure.bottom() + 1 - band, w, band), colour);
    p.fillRect(QRect(figure.left(), figure.top() + band, band, h - 2 * band), colour);
    p.fillRect(QRect(figure.right() + 1 - band, figure.top() + band, band, h - 2 * band), colour);
    return true;
}

bool zPainterDisplay::rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                                std::int32_t bottom) {
    QPainter* p = ready(PainterPen::Shape, true);
    if (!p) {
        return false;
    }
    const QRect figure = figureOf(left, top, right, bottom);
    if (figure.isEmpty() || outsideClip({left, top, right, bottom})) {
        return true;
    }
    const zPenDesc& desc = pen().desc();
    if (desc.style == zPenStyle::InsideFrame && desc.width > 1) {
        return rectangleInsideFrame(*p, figure, desc.width);
    }
    // Through the outermost pixels: with a pen the outline covers left to right - 1; without one
    // the brush alone fills one pixel less in each direction.
    p->drawRect(outlineOf(figure, desc));
    return true;
}

bool zPainterDisplay::roundRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                                std::int32_t cornerWidth, std::int32_t cornerHeight) {
    QPainter* p = ready(PainterPen::Shape, true);
    if (!p) {
        return false;
    }
    const QRect figure = figureOf(left, top, right, bottom);
    if (figure.isEmpty() || outsideClip({left, top, right, bottom})) {
        return true;
    }
    p->drawRoundedRect(outlineOf(figure, pen().desc()), std::abs(cornerWidth) / 2.0,
                       std::abs(cornerHeight) / 2.0, Qt::AbsoluteSize);
    return true;
}

bool zPainterDisplay::ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    QPainter* p = ready(PainterPen::Shape, true);
    if (!p) {
        return false;
    }
    const QRect figure = figureOf(left, top, right, bottom);
    if (figure.isEmpty() || outsideClip({left, top, right, bottom})) {
        return true;
    }
    p->drawEllipse(outlineOf(figure, pen().desc()));
    return true;
}

bool zPainterDisplay::pie(std::int32_t x, std::int32_t y, std::int32_t radius, float startAngle,
                          float sweepAngle) {
    QPainter* p = ready(PainterPen::Shape, true);
    if (!p) {
        return false;
    }
    const qreal r = std::abs(radius);
    if (outsideClip({x - radius, y - radius, x + radius + 1, y + radius + 1})) {
        return true;
    }
    QPainterPath path;
    path.moveTo(x, y);
    path.arcTo(QRectF(x - r, y - r, 2 * r, 2 * r), startAngle, sweepAngle);
    path.closeSubpath();
    p->drawPath(path);
    return true;
}

bool zPainterDisplay::fillRect(const zRect& rect, const zBrush& brush) {
    QPainter* p = ready(PainterPen::None, false);
    if (!p) {
        return false;
    }
    zRect area = rect;
    if (!clipsNatively() && clipRect()) {
        const zRect clip = clipRect()->moved(origin().x, origin().y);
        area = zRect{std::max(area.left, clip.left), std::max(area.top, clip.top),
                     std::min(area.right, clip.right), std::min(area.bottom, clip.bottom)};
    }
    if (area.isEmpty() || brush.desc().style == zBrushStyle::Hollow) {
        return true;
    }
    const QRect target(area.left, area.top, area.width(), area.height());
    if (brush.desc().style == zBrushStyle::Hatched && backgroundMode() == zBackgroundMode::Opaque) {
        p->fillRect(target, toQColor(backgroundColor()));
    }
    p->fillRect(target, qbrush(brush.desc()));
    return true;
}

zPainterDisplay::FontMeasures& zPainterDisplay::measures() {
    const zFont& current = font();
    for (auto it = measureCache_.begin(); it != measureCache_.end(); ++it) {
        if ((*it)->serial == current.serial()) {
            if (it != measureCache_.begin()) {
                std::iter_swap(it, measureCache_.begin());
            }
            return *measureCache_.front();
        }
    }
    auto made = std::make_unique<FontMeasures>();
    FontMeasures& m = *made;
    m.serial = current.serial();
    m.metrics = device_ ? QFontMetricsF(current.qfont(), device_) : QFontMetricsF(current.qfont());
    // Screens and pictures; a printer's fonts are set up for the printer. A font of a set width
    // is stretched by the system.
    const int kind = device_ ? device_->devType() : QInternal::Image;
    if ((kind == QInternal::Widget || kind == QInternal::Image || kind == QInternal::Pixmap) &&
        current.desc().width <= 0) {
        ScreenFaces::Sized sized = ScreenFaces::at(current.qfont());
        m.face = std::move(sized.font);
        if (m.face.isValid() && sized.design) {
            m.design = std::move(sized.design);
            m.designScale =
                zDesignAdvances::scaleOf(std::llround(m.face.pixelSize() * 64), m.design->unitsPerEm);
        }
    }
    const bool face = m.face.isValid();
    const int em = current.pixelSize();
    m.text.ascent =
        static_cast<std::int32_t>(std::ceil((face ? m.face.ascent() : m.metrics.ascent()) - 1e-6));
    m.text.descent = rounded(face ? m.face.descent() : m.metrics.descent());
    m.text.height = std::max(m.text.ascent + m.text.descent, em);
    m.text.internalLeading = std::max(0, m.text.height - em);
    m.text.externalLeading = std::max(0, rounded(face ? m.face.leading() : m.metrics.leading()));
    m.text.aveCharWidth = rounded(face ? m.face.averageCharWidth() : m.metrics.averageCharWidth());
    m.text.maxCharWidth = rounded(face ? m.face.maxCharWidth() : m.metrics.maxWidth());
    // Pages select a few fonts in turn; keep the latest few.
    constexpr std::size_t kept = 8;
    if (measureCache_.size() >= kept) {
        measureCache_.pop_back();
    }
    measureCache_.insert(measureCache_.begin(), std::move(made));
    return m;
}

bool zPainterDisplay::textOut(std::int32_t x, std::int32_t y, const RWCString& text) {
    if (text.isNull()) {
        return true;
    }
    QPainter* p = ready(PainterPen::Text, false);
    if (!p) {
        return false;
    }
    if (appliedFont_ != font().serial()) {
        p->setFont(font().qfont());
        appliedFont_ = font().serial();
    }
    const FontMeasures& m = measures();
    const QString s = toQString(text);
    if (!clipsNatively()) {
        const std::int32_t w = advance(m, text, &s);
        const std::int32_t h = m.text.height;
        // The box of the text, turned with it.
        const zRect box = font().desc().escapement % 3600 == 0 ? zRect{x, y, x + w, y + h}
                                                               : zRect{x - h, y - w, x + h, y + w};
        if (outsideClip(box)) {
            return true;
        }
    }
    const bool opaque = backgroundMode() == zBackgroundMode::Opaque;
    const std::int32_t escapement = font().desc().escapement % 3600;
    if (escapement == 0) {
        if (opaque) {
            p->fillRect(QRectF(x, y, advance(m, text, &s), m.text.height), toQColor(backgroundColor()));
        }
        // A plain text on the screen: its glyphs as measured, where the system would place them.
        // (Qt draws a glyph run's underline and strike-out to the last glyph's rounded advance, a
        // pixel off the text's; those texts are drawn by the system.)
        if (m.face.isValid() && !font().desc().underline && !font().desc().strikeOut && p->paintEngine() &&
            p->paintEngine()->type() == QPaintEngine::Raster &&
            p->worldTransform().type() <= QTransform::TxTranslate) {
            advance(m, text, &s);
            if (!lastAdvance_.glyphs.isEmpty()) {
                QGlyphRun run;
                run.setRawFont(m.face);
                run.setGlyphIndexes(lastAdvance_.glyphs);
                run.setPositions(lastAdvance_.positions);
                p->drawGlyphRun(QPointF(x, y + m.text.ascent), run);
                return true;
            }
        }
        p->drawText(QPointF(x, y + m.text.ascent), s);
        return true;
    }
    // A turned text: the same top-left corner, the text's own frame turned about it.
    const QTransform page = p->transform();
    QTransform turned = page;
    turned.translate(x, y);
    turned.rotate(-escapement / 10.0);
    p->setTransform(turned);
    if (opaque) {
        p->fillRect(QRectF(0, 0, advance(m, text, &s), m.text.height), toQColor(backgroundColor()));
    }
    p->drawText(QPointF(0, m.text.ascent), s);
    p->setTransform(page);
    return true;
}

zDimension zPainterDisplay::textExtent(const RWCString& text) {
    const FontMeasures& m = measures();
    if (text.isNull()) {
        return {0, m.text.height};
    }
    return {advance(m, text, nullptr), m.text.height};
}

zABC zPainterDisplay::abcWidths(unsigned char code) {
    FontMeasures& m = measures();
    if (m.abcKnown.test(code)) {
        return m.abc[code];
    }
    const QString s = toQString(RWCString(static_cast<char>(code)));
    zABC abc;
    if (code != 0 && !s.isEmpty()) {
        const QChar ch = s.front();
        // A face whose bearings are the system's measures them itself: the system would set up
        // a font of the size for them, which asks the font configuration as the first size did.
        quint32 glyph = 0;
        int made = 1;
        if (m.design && m.design->bearings && m.face.glyphIndexesForChars(&ch, 1, &glyph, &made) &&
            made == 1 && glyph != 0) {
            const auto [left, right] = m.design->bearingsOf(m.face, glyph, m.designScale);
            abc.a = rounded(left);
            abc.c = rounded(right);
            abc.b = rounded(m.design->advance(glyph, m.designScale)) - abc.a - abc.c;
        } else {
            abc.a = rounded(m.metrics.leftBearing(ch));
            abc.c = rounded(m.metrics.rightBearing(ch));
            abc.b = rounded(m.metrics.horizontalAdvance(ch)) - abc.a - abc.c;
        }
    }
    m.abc[code] = abc;
    m.abcKnown.set(code);
    return abc;
}

bool zPainterDisplay::bearingsFromFace() {
    const FontMeasures& m = measures();
    return m.design && m.design->bearings;
}

zTextMetrics zPainterDisplay::textMetrics() {
    return measures().text;
}

zCharWidths zPainterDisplay::charWidths() {
    const FontMeasures& m = measures();
    zCharWidths table;
    table.cellHeight = m.text.height;
    table.externalLeading = m.text.externalLeading;
    for (int code = 1; code < 256; ++code) {
        const QString s = toQString(RWCString(static_cast<char>(code)));
        qreal width = 0;
        if (!s.isEmpty() && !faceAdvance(m, s, width, nullptr, nullptr)) {
            width = m.metrics.horizontalAdvance(s);
        }
        table.widths[static_cast<std::size_t>(code)] = rounded(width);
    }
    return table;
}

bool zPainterDisplay::bitBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                             zDisplay& source, std::int32_t sourceX, std::int32_t sourceY) {
    return stretchBlt(x, y, width, height, source, sourceX, sourceY, width, height);
}

bool zPainterDisplay::stretchBlt(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                 zDisplay& source, std::int32_t sourceX, std::int32_t sourceY,
                                 std::int32_t sourceWidth, std::int32_t sourceHeight) {
    if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) {
        return false;
    }
    const QImage* pixels = source.sourceImage();
    if (!pixels) {
        return false;
    }
    const QRect from(sourceX - source.origin().x, sourceY - source.origin().y, sourceWidth, sourceHeight);
    // Copying a display onto itself goes through a copy of the part.
    const QImage part = pixels->copy(from);
    QPainter* p = ready(PainterPen::None, false);
    if (!p) {
        return false;
    }
    p->drawImage(QRect(x, y, width, height), part);
    return true;
}

bool zPainterDisplay::drawBitmap(std::int32_t x, std::int32_t y, const zBitmap& bitmap) {
    QPainter* p = ready(PainterPen::None, false);
    if (!p) {
        return false;
    }
    p->drawImage(QPoint(x, y), bitmap.image());
    return true;
}

bool zPainterDisplay::stretchBitmap(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                    const zBitmap& bitmap) {
    if (width <= 0 || height <= 0) {
        return false;
    }
    QPainter* p = ready(PainterPen::None, false);
    if (!p) {
        return false;
    }
    p->drawImage(QRect(x, y, width, height), bitmap.image());
    return true;
}
