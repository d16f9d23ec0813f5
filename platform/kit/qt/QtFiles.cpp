#include "platform/kit/qt/QtFiles.h"

#include "platform/kit/qt/QtText.h"
#include "platform/win/AtomicFile.h"

#include <QFile>

using namespace Qt::StringLiterals;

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
