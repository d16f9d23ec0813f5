// The resource compiler: checks the resource tables of data/ui and makes what the program reads
// of them in its program folder.
//   resc ui <table folder> <icon folder> <output folder>
//       reads every table as the program does (a fault stops the build), checks the references
//       between them and to the icons, copies the tables and makes the image strips: cell n of a
//       toolbar's strip is the icon of the command of the button that shows cell n.
//   resc icon <svg> <size> <png>
//       the picture at size x size pixels, of the kind the file's suffix names (.png, .bmp).
//   resc mime <xml> <type> <comment> <extension>
//       the shared-mime-info package of the program's document type.
//   resc dialogs <layout folder> <header>
//       the header of the dialogs' control names (DialogControls.h).
//   resc pdf <text> <pdf>
//       an A4 document of a text the firm may edit (Markdown: "# " a heading, an empty line
//       between paragraphs, "- " a list item).

#include "DialogControls.h"
#include "core/ProgramYear.h"
#include "platform/kit/qt/QtFiles.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zResources.h"
#include "platform/win/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <map>

using namespace Qt::StringLiterals;

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "resc: %s\n", message.toUtf8().constData());
    return 1;
}

bool render(const QString& svg, QPainter& painter, const QRectF& area, QString* error) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        *error = u"bilden %1 kan inte läsas"_s.arg(svg);
        return false;
    }
    renderer.render(&painter, area);
    return true;
}

int compileTables(const QString& source, const QString& icons, const QString& output) {
    zResources tables;
    tables.setVariable(u"year"_s, QString::fromUtf8(kProgramYear));
    QString error;
    if (!tables.load(source, &error)) {
        return fail(error);
    }
    QStringList faults = tables.crossReferenceFaults();
    if (!QDir().mkpath(output)) {
        return fail(u"mappen %1 kan inte skapas"_s.arg(output));
    }
    for (const char* name : {kCommandsFile, kMenusFile, kAcceleratorsFile, kStringsFile, kToolbarsFile}) {
        const QString to = QDir(output).filePath(QString::fromUtf8(name));
        QFile::remove(to);
        if (!QFile::copy(QDir(source).filePath(QString::fromUtf8(name)), to)) {
            return fail(u"%1 kan inte skrivas"_s.arg(to));
        }
    }
    // Every strip with the cells its toolbars show.
    std::map<int, std::map<int, QString>> strips; // bitmap -> cell -> icon
    std::map<int, QSize> cellSizes;
    for (const auto& [name, bar] : tables.toolbars()) {
        const QSize size(bar.cellWidth, bar.cellHeight);
        const auto [known, added] = cellSizes.emplace(bar.bitmap, size);
        if (!added && known->second != size) {
            faults << u"bild %1 har olika cellstorlek i två verktygsrader"_s.arg(bar.bitmap);
        }
        for (const zToolbarPart& part : bar.parts) {
            const zCommandInfo* command = tables.command(part.command);
            if (part.kind != zToolbarPart::Button || !command || command->icon.isEmpty()) {
                continue;
            }
            const auto [cell, fresh] = strips[bar.bitmap].emplace(part.cell, command->icon);
            if (!fresh && cell->second != command->icon) {
                faults << u"cell %1 i bild %2 ska visa både %3 och %4"_s.arg(part.cell)
                              .arg(bar.bitmap)
                              .arg(cell->second, command->icon);
            }
        }
    }
    if (!faults.isEmpty()) {
        return fail(faults.join(u'\n'));
    }
    for (const auto& [bitmap, cells] : strips) {
        const QSize cell = cellSizes[bitmap];
        QImage strip((cells.rbegin()->first + 1) * cell.width(), cell.height(),
                     QImage::Format_ARGB32_Premultiplied);
        strip.fill(Qt::transparent);
        QPainter painter(&strip);
        for (const auto& [index, icon] : cells) {
            const QRectF area(index * cell.width(), 0, cell.width(), cell.height());
            if (!render(QDir(icons).filePath(icon + u".svg"_s), painter, area, &error)) {
                return fail(error);
            }
        }
        painter.end();
        // A bitmap file with its transparency: the toolbar's strip is read at every start, and
        // unpacking a PNG file took most of the toolbar's making.
        const QString file = QDir(output).filePath(bitmapFileName(bitmap));
        if (!writeAlphaBitmapFile(strip, file)) {
            return fail(u"%1 kan inte skrivas"_s.arg(file));
        }
    }
    return 0;
}

int renderIcon(const QString& svg, int size, const QString& png) {
    // A picture of the form pages is a bitmap file on white, as the page fields name it; the rest
    // are PNG files with their transparency.
    const bool bitmap = png.endsWith(u".bmp"_s);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(bitmap ? Qt::white : Qt::transparent);
    QPainter painter(&image);
    QString error;
    if (!render(svg, painter, QRectF(0, 0, size, size), &error)) {
        return fail(error);
    }
    painter.end();
    QDir().mkpath(QFileInfo(png).absolutePath());
    return image.save(png, bitmap ? "BMP" : "PNG") ? 0 : fail(u"%1 kan inte skrivas"_s.arg(png));
}

int writeMime(const QString& xml, const QString& type, const QString& comment, const QString& extension) {
    QFile file(xml);
    QDir().mkpath(QFileInfo(xml).absolutePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return fail(u"%1 kan inte skrivas"_s.arg(xml));
    }
    const std::string text =
        win::formatMimeTypeEntry(toRWCString(type), toRWCString(comment), toRWCString(extension));
    return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size())
               ? 0
               : fail(u"%1 kan inte skrivas"_s.arg(xml));
}

int writePdf(const QString& textFile, const QString& pdf) {
    QFile source(textFile);
    if (!source.open(QIODevice::ReadOnly)) {
        return fail(u"%1 kan inte läsas"_s.arg(textFile));
    }
    const QString text = QString::fromUtf8(source.readAll());
    QDir().mkpath(QFileInfo(pdf).absolutePath());
    // Written beside the target and renamed over it, so that a failed build leaves no half file.
    const QString partial = pdf + u".ny"_s;
    {
        QPdfWriter writer(partial);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        writer.setTitle(QFileInfo(pdf).completeBaseName());
        writer.setCreator(u"rovantak"_s);
        QTextDocument document;
        document.setDefaultFont(QFont(u"Arial"_s, 11));
        document.setMarkdown(text);
        document.print(&writer);
    }
    QFile::remove(pdf);
    return QFile::rename(partial, pdf) ? 0 : fail(u"%1 kan inte skrivas"_s.arg(pdf));
}

} // namespace

int main(int argc, char** argv) {
    // The pictures are drawn without a screen.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 4 && args[0] == u"ui"_s) {
        return compileTables(args[1], args[2], args[3]);
    }
    if (args.size() == 4 && args[0] == u"icon"_s) {
        return renderIcon(args[1], args[2].toInt(), args[3]);
    }
    if (args.size() == 5 && args[0] == u"mime"_s) {
        return writeMime(args[1], args[2], args[3], args[4]);
    }
    if (args.size() == 3 && args[0] == u"dialogs"_s) {
        return writeDialogControls(args[1].toStdString(), args[2].toStdString());
    }
    if (args.size() == 3 && args[0] == u"pdf"_s) {
        return writePdf(args[1], args[2]);
    }
    return fail(u"användning: resc ui <tabeller> <ikoner> <utmapp> | resc icon <svg> <storlek> <png> | "
                u"resc mime <xml> <typ> <beskrivning> <filändelse> | resc pdf <text> <pdf>"_s);
}
