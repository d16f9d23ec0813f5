/*
 * Loads an SVG picture, works out its size and draws it into the target rectangle of a painter
 * display. The constructor keeps the picture only if both its size and its renderer are usable;
 * otherwise renderer_ stays null, and bounds and play take that as having nothing to draw. The
 * position of the ink and the colour-filtered renderer are worked out on first demand and then
 * kept. The frame sizes are in hundredths of a millimetre, width_ and height_ in whole
 * millimetres.
 */
#include "forms/view/CEmfControl.h"

#include "core/NumberText.h"
#include "platform/kit/qt/QtFiles.h"
#include "platform/kit/qt/zPainterDisplay.h"
#include "platform/rw/cp1252.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

// A length of the picture's root element in millimetres; a bare number counts as pixels of 96 dpi.
std::optional<double> lengthInMm(QStringView text) {
    static const struct {
        const char16_t* unit;
        double mm;
    } units[] = {{u"mm", 1.0},         {u"cm", 10.0},       {u"in", 25.4},
                 {u"pt", 25.4 / 72.0}, {u"pc", 25.4 / 6.0}, {u"px", 25.4 / 96.0}};
    QStringView number = text.trimmed();
    double factor = 25.4 / 96.0;
    for (const auto& u : units) {
        if (number.endsWith(QStringView(u.unit))) {
            // Every unit in the table has two characters, so a new one of another length would
            // need its own count here. "72pt" gives 72 * 25.4 / 72 = 25.4 mm.
            number.chop(2);
            factor = u.mm;
            break;
        }
    }
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    // A length in a unit outside the table, such as "100%", fails the conversion and ends here,
    // which sends the caller to the view box.
    if (!ok || value <= 0.0) {
        return std::nullopt;
    }
    return value * factor;
}

// The root element's width and height in millimetres, from its attributes or, without them, from
// its view box read as pixels.
std::optional<std::pair<double, double>> pictureSizeMm(const QByteArray& svg) {
    QXmlStreamReader reader(svg);
    // The body returns on every path, so only the root element is looked at.
    while (reader.readNextStartElement()) {
        if (reader.name() != u"svg") {
            return std::nullopt;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        auto w = lengthInMm(attributes.value(QStringLiteral("width")));
        auto h = lengthInMm(attributes.value(QStringLiteral("height")));
        // One unusable attribute is enough for both sizes to come from the view box, so that the
        // proportions stay right. "0 0 192 96" gives 50.8 by 25.4 mm.
        if (!w || !h) {
            const QList<QStringView> box =
                attributes.value(QStringLiteral("viewBox")).split(u' ', Qt::SkipEmptyParts);
            if (box.size() == 4) {
                w = box[2].toDouble() * 25.4 / 96.0;
                h = box[3].toDouble() * 25.4 / 96.0;
            }
        }
        if (w && h && *w > 0 && *h > 0) {
            return std::make_pair(*w, *h);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// True for the paints the filter leaves alone: none, inherited ones and black. A value that is no
// colour name or number, such as a reference to a gradient, is an invalid QColor and answers
// false.
bool isBlackOrNoPaint(QStringView value) {
    const QString v = value.trimmed().toString().toLower();
    if (v.isEmpty() || v == u"none" || v == u"transparent" || v == u"currentcolor" || v == u"inherit") {
        return true;
    }
    if (v.startsWith(u"rgb(")) {
        // Cuts off "rgb(" and the closing bracket: from the 10 characters of "rgb(0,0,0)" the
        // middle 5 remain.
        const QStringList parts = v.mid(4, v.size() - 5).split(u',');
        for (const QString& p : parts) {
            if (p.trimmed().toDouble() != 0.0) {
                return false;
            }
        }
        return parts.size() == 3;
    }
    const QColor colour = QColor::fromString(v);
    return colour.isValid() && colour.red() == 0 && colour.green() == 0 && colour.blue() == 0;
}

// Elements whose fill is the colour of their text, which the filter keeps.
bool isTextElement(QStringView name) {
    return name == u"text" || name == u"tspan" || name == u"textPath";
}

// Applies the filter to a style attribute: "fill:#ffcc00;stroke:#ff0000" becomes
// "fill:none;stroke:#ff0000". Strokes keep their colour, and backgrounds are dropped.
QString filteredStyle(QStringView style, bool text) {
    QStringList kept;
    for (QStringView declaration : style.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype colon = declaration.indexOf(u':');
        const QString property = declaration.left(colon).trimmed().toString().toLower();
        const QStringView value = colon < 0 ? QStringView() : declaration.mid(colon + 1);
        if (property == u"viewport-fill" || property == u"background" || property == u"background-color") {
            continue;
        }
        if (property == u"fill" && !text && !isBlackOrNoPaint(value)) {
            kept << QStringLiteral("fill:none");
            continue;
        }
        kept << declaration.trimmed().toString();
    }
    return kept.join(u';');
}

} // namespace

CEmfControl::CEmfControl(const RWCString& fileName) {
    std::optional<QByteArray> bytes = readRegularFile(QString::fromStdString(cp1252ToUtf8(fileName)));
    if (!bytes) {
        return;
    }
    source_ = std::move(*bytes);
    const auto size = pictureSizeMm(source_);
    auto renderer = std::make_unique<QSvgRenderer>(source_);
    // Both are needed: without a size there is no frame, and without a valid renderer nothing can
    // be drawn.
    if (!size || !renderer->isValid()) {
        source_.clear();
        return;
    }
    renderer_ = std::move(renderer);
    // A width of 96 pixels is 25.4 mm, so frameWidth_ becomes 2540 and width_ 25.
    frameWidth_ = static_cast<std::int32_t>(std::lround(size->first * 100.0));
    frameHeight_ = static_cast<std::int32_t>(std::lround(size->second * 100.0));
    width_ = static_cast<std::int32_t>(roundHalfUp(frameWidth_ / 100.0));
    height_ = static_cast<std::int32_t>(roundHalfUp(frameHeight_ / 100.0));
}

CEmfControl::~CEmfControl() = default;

zPoint CEmfControl::bounds() {
    if (bounds_) {
        return *bounds_;
    }
    // Set before the work starts, so that a missing or blank picture also has a stored answer and
    // is not examined again.
    bounds_ = zPoint{};
    if (!renderer_) {
        return *bounds_;
    }
    // The ink of the picture on the reference device: where its first drawn pixel lies.
    const int w = std::max(1, static_cast<int>(std::lround(frameWidth_ / 2540.0 * 96.0)));
    const int h = std::max(1, static_cast<int>(std::lround(frameHeight_ / 2540.0 * 96.0)));
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; the search below relies on untouched ones having alpha
    // 0.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer_->render(&painter, QRectF(0, 0, w, h));
    }
    int left = w, top = h;
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(line[x]) != 0) {
                // Left and top are found separately and may come from different pixels: ink at (5,
                // 2) and (3, 7) gives (3, 2). The rest of a row cannot lower either value, so the
                // search goes on to the next row.
                left = std::min(left, x);
                top = std::min(top, y);
                break;
            }
        }
    }
    // The starting values w and h mean that no ink was found.
    if (left < w && top < h) {
        bounds_ = zPoint{left, top};
    }
    return *bounds_;
}

QSvgRenderer* CEmfControl::rendererFor(bool filtered) {
    if (!filtered) {
        return renderer_.get();
    }
    if (!filtered_) {
        filtered_ = std::make_unique<QSvgRenderer>(filterColours(source_));
    }
    // If the filtered text cannot be rendered, the unfiltered picture is drawn instead of nothing.
    // play has already made sure that renderer_ exists.
    return filtered_->isValid() ? filtered_.get() : renderer_.get();
}

int CEmfControl::play(int enumerate) {
    if (!renderer_ || !targetDisplay) {
        return 0;
    }
    auto* painterDisplay = dynamic_cast<zPainterDisplay*>(targetDisplay);
    QPainter* painter = painterDisplay ? painterDisplay->painter() : nullptr;
    if (!painter) {
        return 0;
    }
    QSvgRenderer* renderer = rendererFor(enumerate != 0 && keepColours == 0);
    painter->save();
    // The clip is set between the reset and the translation, so it is taken in device coordinates
    // and not moved by the origin.
    painter->resetTransform();
    if (const auto& clip = targetDisplay->clipRect()) {
        painter->setClipRect(QRect(clip->left, clip->top, clip->width(), clip->height()));
    } else {
        painter->setClipping(false);
    }
    const zPoint origin = targetDisplay->origin();
    // With the origin at x = 100, a target left edge of 120 is drawn at device x = 20.
    painter->translate(-origin.x, -origin.y);
    renderer->render(painter,
                     QRectF(targetLeft, targetTop, targetRight - targetLeft, targetBottom - targetTop));
    painter->restore();
    return 1;
}

// Copies the document token by token and rewrites only the start tags. A parse error gives back
// the source untouched, never a half-written copy.
QByteArray CEmfControl::filterColours(const QByteArray& svg) {
    QByteArray out;
    QXmlStreamReader reader(svg);
    QXmlStreamWriter writer(&out);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError()) {
            return svg;
        }
        if (reader.tokenType() != QXmlStreamReader::StartElement) {
            writer.writeCurrentToken(reader);
            continue;
        }
        const bool text = isTextElement(reader.name());
        // Declared before the element, so that it takes the source's prefixes.
        for (const QXmlStreamNamespaceDeclaration& ns : reader.namespaceDeclarations()) {
            // Given an empty prefix, writeNamespace would make one up, so the default namespace
            // needs its own call.
            if (ns.prefix().isEmpty()) {
                writer.writeDefaultNamespace(ns.namespaceUri().toString());
            } else {
                writer.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
            }
        }
        writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            const QStringView name = attribute.name();
            if (name == u"viewport-fill" || name == u"viewport-fill-opacity") {
                continue;
            }
            // The fill is written as "none" and not left out, because SVG fills a shape without a
            // fill in black.
            if (name == u"fill" && !text && !isBlackOrNoPaint(attribute.value())) {
                writer.writeAttribute(attribute.namespaceUri().toString(), name.toString(),
                                      QStringLiteral("none"));
                continue;
            }
            if (name == u"style") {
                writer.writeAttribute(attribute.namespaceUri().toString(), name.toString(),
                                      filteredStyle(attribute.value(), text));
                continue;
            }
            writer.writeAttribute(attribute);
        }
    }
    return out;
}
