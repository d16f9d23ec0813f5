/*
 * Moves whole files between disk and Qt's types. Reading goes through the system's own reader, and
 * the picture reader builds on that, so both accept the same files. Writing assembles a complete
 * bitmap in memory and then replaces the target in one step.
 */
#include "platform/kit/qt/QtFiles.h"

#include "platform/kit/qt/QtText.h"
#include "platform/win/AtomicFile.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

using namespace Qt::StringLiterals;

// On success the error text is not touched, so a caller should judge by the returned value. An
// empty file gives an empty array, which is different from no value.
std::optional<QByteArray> readRegularFile(const QString& path, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    const win::FileContents file =
        win::readWholeFile(std::string(name.constData(), static_cast<std::size_t>(name.size())));
    if (file.status != win::FileContents::Ok) {
        if (error) {
            *error = file.status == win::FileContents::Missing ? u"filen finns inte"_s
                                                               : toQString(win::fileErrorText(file.error));
        }
        return std::nullopt;
    }
    return QByteArray(file.bytes.data(), static_cast<qsizetype>(file.bytes.size()));
}

QImage readImageFile(const QString& path) {
    QImage image;
    if (const std::optional<QByteArray> bytes = readRegularFile(path)) {
        image.loadFromData(*bytes); // the kind of picture is told by its bytes
    }
    return image;
}

bool writeAlphaBitmapFile(const QImage& image, const QString& path) {
    // This format holds the colours without alpha multiplied in and gives one 32-bit layout to
    // copy, whatever the source. A null picture stays null and is refused before any file is
    // opened.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull()) {
        return false;
    }
    constexpr quint32 kFileHeader = 14;
    constexpr quint32 kInfoHeader = 108; // BITMAPV4HEADER
    const auto width = static_cast<quint32>(argb.width());
    const auto height = static_cast<quint32>(argb.height());
    // Four bytes a pixel make each row a multiple of four, so no row padding is needed. A picture
    // of 2 by 3 gives 24 pixel bytes and a file of 14 + 108 + 24 = 146.
    const quint32 pixels = width * height * 4;
    // Filled with zeros, so the header fields not set below are 0.
    QByteArray bytes(static_cast<qsizetype>(kFileHeader + kInfoHeader + pixels), '\0');
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    out[0] = 'B';
    out[1] = 'M';
    qToLittleEndian<quint32>(kFileHeader + kInfoHeader + pixels, out + 2);
    qToLittleEndian<quint32>(kFileHeader + kInfoHeader, out + 10);
    uchar* info = out + kFileHeader;
    qToLittleEndian<quint32>(kInfoHeader, info);
    qToLittleEndian<qint32>(static_cast<qint32>(width), info + 4);
    qToLittleEndian<qint32>(-static_cast<qint32>(height), info + 8); // the top row first
    qToLittleEndian<quint16>(1, info + 12);                          // planes
    qToLittleEndian<quint16>(32, info + 14);                         // bits per pixel
    qToLittleEndian<quint32>(3, info + 16);                          // BI_BITFIELDS
    qToLittleEndian<quint32>(pixels, info + 20);
    qToLittleEndian<quint32>(0x00FF0000U, info + 40); // red
    qToLittleEndian<quint32>(0x0000FF00U, info + 44); // green
    qToLittleEndian<quint32>(0x000000FFU, info + 48); // blue
    qToLittleEndian<quint32>(0xFF000000U, info + 52); // alpha
    qToLittleEndian<quint32>(0x73524742U, info + 56); // "sRGB"
    uchar* pixel = info + kInfoHeader;
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x, pixel += 4) {
            // A pixel value is 0xAARRGGBB, which lies in the file as blue, green, red, alpha and
            // so agrees with the four masks above.
            qToLittleEndian<quint32>(row[x], pixel);
        }
    }
    // The bytes go to a temporary file that takes the target's name only on commit; if a step
    // fails, the earlier file remains as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}
