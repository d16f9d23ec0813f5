#include "platform/kit/qt/zFont.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zPenBrush.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

namespace {

struct Twin {
    const char* face;
    const char* family;
};

// The faces the original layouts and dialogs name, with the installed families that have their
// metrics (fonts-liberation2), or the nearest of them.
constexpr Twin twins[] = {
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"helv", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"ms shell dlg", "Liberation Sans"},
    {"ms shell dlg 2", "Liberation Sans"},
    {"tahoma", "Liberation Sans"},
    {"verdana", "Liberation Sans"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
};

// The cell height of a family as a multiple of its character height.
double cellPerEm(const QString& family) {
    static std::map<QString, double> ratios;
    auto found = ratios.find(family);
    if (found != ratios.end()) {
        return found->second;
    }
    QFont probe(family);
    probe.setPixelSize(1000);
    const QFontMetricsF metrics(probe);
    double ratio = (metrics.ascent() + metrics.descent()) / 1000.0;
    if (!(ratio > 0.5 && ratio < 3.0)) {
        ratio = 1.15;
    }
    ratios.emplace(family, ratio);
    return ratio;
}

} // namespace

QString zFontFactory::family(const RWCString& face, std::int32_t pitchAndFamily) {
    const RWCString key = toLower(face.strip(RWCString::both));
    if (key.isNull()) {
        const int pitch = pitchAndFamily & 0x3;
        const int familyBits = pitchAndFamily & 0xF0;
        if (pitch == 1 || familyBits == 0x30) {
            return QStringLiteral("Liberation Mono");
        }
        if (familyBits == 0x10) {
            return QStringLiteral("Liberation Serif");
        }
        return QStringLiteral("Liberation Sans");
    }
    for (const Twin& twin : twins) {
        if (key == twin.face) {
            return QString::fromUtf8(twin.family);
        }
    }
    return toQString(face.strip(RWCString::both));
}

bool zFontFactory::isTwinFamily(const QString& family) {
    for (const Twin& twin : twins) {
        if (family == QLatin1StringView(twin.family)) {
            return true;
        }
    }
    return false;
}

bool zFontFactory::faceExists(const RWCString& face) {
    const QString wanted = family(face);
    const QStringList families = QFontDatabase::families();
    for (const QString& f : families) {
        if (f.compare(wanted, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

std::int32_t zFontFactory::printerPointsToPixels(std::int32_t tenthsOfPoint, std::int32_t dpiY) {
    const std::int64_t scaled = static_cast<std::int64_t>(tenthsOfPoint) * dpiY / 72;
    return static_cast<std::int32_t>((scaled + 5) / 10);
}

std::int32_t zFontFactory::characterHeight(const zFontDesc& desc) {
    if (desc.height < 0) {
        return desc.height == INT32_MIN ? INT32_MAX : -desc.height;
    }
    if (desc.height == 0) {
        return defaultCharacterHeight;
    }
    const double em = std::round(desc.height / cellPerEm(family(desc.face, desc.pitchAndFamily)));
    return em < 1 ? 1 : static_cast<std::int32_t>(em);
}

QFont zFontFactory::qfont(const zFontDesc& desc) {
    QFont font(family(desc.face, desc.pitchAndFamily));
    // Qt draws nothing for a pixel size of 0 and misbehaves far beyond a page's size.
    font.setPixelSize(std::clamp(characterHeight(desc), 1, 20000));
    const int weight = desc.weight <= 0 ? 400 : std::clamp(desc.weight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(desc.italic);
    font.setUnderline(desc.underline);
    font.setStrikeOut(desc.strikeOut);
    // Text is placed character by character as the system measures it: no kerning, and no
    // shaping, which for the page's Latin texts would only have joined letters into ligatures
    // (texts in scripts that need shaping are shaped all the same).
    font.setKerning(false);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferDefault | QFont::PreferNoShaping));
    if (desc.width > 0) {
        const double natural = QFontMetricsF(font).averageCharWidth();
        if (natural > 0) {
            font.setStretch(std::clamp(static_cast<int>(std::lround(desc.width * 100.0 / natural)), 1, 4000));
        }
    }
    return font;
}

std::unique_ptr<zFont> zFontFactory::make(const zFontDesc& desc) {
    return std::make_unique<zFont>(desc);
}

zFont::zFont(const zFontDesc& desc)
    : desc_(desc), serial_(nextDrawingObjectSerial()), qfont_(zFontFactory::qfont(desc)) {}

zFont* zFont::stock(Stock which) {
    static zFont system(zFontDesc{.face = "Arial", .height = -13});
    static zFont gui(zFontDesc{.face = "MS Shell Dlg", .height = -11});
    return which == Stock::DefaultGui ? &gui : &system;
}
