/*
 * Turns a face and point size into a pixel-sized font for the primary screen, and measures a font
 * to get the base units that scale a dialog layout. The font helpers all end in the first
 * zDialogFont, and zMulDiv does the rounding both for font heights and for the header's pixel
 * conversions.
 */
#include "platform/kit/qt/zDialogUnits.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>

namespace {

int screenDpiY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? static_cast<int>(screen->logicalDotsPerInchY() + 0.5) : 96;
    return dpi > 0 ? dpi : 96;
}

QString faceFor(const std::string& faceUtf8) {
    const QString face = QString::fromUtf8(faceUtf8.data(), static_cast<qsizetype>(faceUtf8.size()));
    for (const QString& old : {QStringLiteral("Helv"), QStringLiteral("MS Sans Serif"),
                               QStringLiteral("MS Shell Dlg"), QStringLiteral("MS Shell Dlg 2")}) {
        if (face.compare(old, Qt::CaseInsensitive) == 0) {
            return QStringLiteral("Arial");
        }
    }
    return face.isEmpty() ? QStringLiteral("Arial") : face;
}

} // namespace

// A zero divisor gives 0. The rounding works on magnitudes and puts the sign back last: -7 * 1 / 2
// becomes (7 + 1) / 2 = 4, so -4.
int zMulDiv(int a, int b, int c) {
    if (c == 0) {
        return 0;
    }
    // Widened before multiplying, since the product of two ints can exceed an int.
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// 720 is 72 points per inch in tenths: 80 tenths at 96 dpi give 80 * 96 / 720 = 10.67, so 11
// pixels.
QFont zDialogFont(const std::string& faceUtf8, int tenthsOfPoint, bool bold, bool italic) {
    QFont font(faceFor(faceUtf8));
    // The character height of the point size on this screen, as the dialog's own display measures it.
    font.setPixelSize(std::max(1, zMulDiv(tenthsOfPoint, screenDpiY(), 720)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(italic);
    font.setStyleHint(QFont::AnyStyle, QFont::PreferMatch);
    return font;
}

QFont zDialogFont(const zLayoutFont& desc) {
    return zDialogFont(desc.face, desc.points * 10, desc.bold, desc.italic);
}

QFont zDefaultDialogFont() {
    return zDialogFont(std::string("Arial"), 80);
}

zDialogUnits zDialogUnits::of(const QFont& font) {
    const QFontMetrics metrics(font);
    const int width =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halves the 26-letter average with rounding: a width of 338 gives 13, then (13 + 1) / 2 = 7.
    return {std::max(1, (width / 26 + 1) / 2), std::max(1, metrics.height())};
}
