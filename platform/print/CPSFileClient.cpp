#include "platform/print/CPSFileClient.h"

#include "platform/print/RecordedPageWriters.h"

#include "platform/rw/RegularFile.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "platform/win/PathText.h"
#include "platform/win/WinFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The converter's name for the printer it stands for.
const char* const kConverterName = "Ostvall dokument konverterare 4.5";

struct FormatInfo {
    const char* extension;
    const char* description;
    const char* pattern;
    std::int32_t option; // bit of the file-name options
};

const FormatInfo* formatInfo(std::int32_t format) {
    static const FormatInfo formats[] = {
        {".pdf", "Adobe acrobat filformat (*.pdf)", "*.pdf", 0},
        {".rtf", "Alla ordbehandlingsfiler (*.rtf)", "*.rtf", 1 << 27},
        // The vector picture of the pages is written as SVG, and named so.
        {".svg", "Alla svgfiler (*.svg)", "*.svg", 0},
        {".html", "Alla htmlfiler (*.html)", "*.html", 1 << 26},
    };
    return format >= 1 && format <= 4 ? &formats[format - 1] : nullptr;
}

// Writes the bytes into the file, created or emptied, and flushes them to the disk.
bool writeDurably(const RWCString& path, const std::string& bytes) {
    int error = 0;
    const int fd = rwOpenRegularFile(winSystemPath(path), O_WRONLY | O_CREAT | O_TRUNC, error);
    if (fd < 0) {
        errno = error == kRwNotARegularFile ? EINVAL : error;
        return false;
    }
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const int e = errno;
            ::close(fd);
            errno = e;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

} // namespace

CPSFileClient::CPSFileClient() {
    resetSettings();
}

CPSFileClient::~CPSFileClient() {
    display_.reset();
    removeTemporary();
}

void CPSFileClient::resetSettings() {
    printerName = filterDescription = filterPattern = extension = RWCString();
    targetName = targetFolder = backupName = temporaryName = temporaryFolder = RWCString();
    driverHandle = 0;
    openWhenDone = rtfWithoutGraphics = formatInitialisationOnly = alwaysAsk = 0;
    driverEventMessage = 0;
    fileNameOptions = 0;
    format = 0;
    cursorCallback = nullptr;
    statusCallback = nullptr;
    progressCallback = nullptr;
    usable = 1;
    resolution = 300;
    failure_ = RWCString();
}

void CPSFileClient::reportStatus(const RWCString& text) const {
    if (statusCallback) {
        statusCallback(text);
    }
}

void CPSFileClient::cursor(int id) const {
    if (cursorCallback) {
        cursorCallback(id);
    }
}

void CPSFileClient::progress(float percent) const {
    if (progressCallback) {
        progressCallback(percent);
    }
}

void CPSFileClient::failStep(const RWCString& text) {
    usable = 0;
    reportStatus(text);
    // The first failure of a job is said plainly: the file the user asked for is not there.
    if (failure_.isNull()) {
        failure_ = text;
        services().messageBox(text, kBoxCaption, MB_OK | MB_ICONINFORMATION);
    }
}

void CPSFileClient::startConverter(std::int32_t requested) {
    format = requested;
    if (const FormatInfo* info = formatInfo(requested)) {
        printerName = kConverterName;
        extension = info->extension;
        filterDescription = info->description;
        filterPattern = info->pattern;
        fileNameOptions |= info->option;
        // The converter is part of the program: it is ready as soon as it knows its format.
        driverHandle = requested;
    }
    if (usable) {
        progress(5);
    } else {
        reportStatus("Kan inte starta konvertering: "_cp + getLastErrorText());
    }
}

void CPSFileClient::prepareConversion() {
    written_ = RWCString();
    cursor(kCursorWait);
    reportStatus("Konvertering pågår..."_cp);
    if (targetName.isNull()) {
        targetName = makeTempFileName("ps");
    } else {
        targetName = folderPartOfPath(targetName) + fileTitleOfPath(targetName);
    }
    targetName += extension;
    if (!usable) {
        return;
    }
    progress(15);
    if (alwaysAsk || fileExists(targetName)) {
        CFileChoice choice;
        choice.title = "Spara som";
        choice.save = true;
        choice.initialPath = targetName;
        choice.filters = {{filterDescription, filterPattern}};
        RWCString chosen;
        if (!services().chooseFile(choice, chosen) || chosen.isNull()) {
            progress(0);
            reportStatus(RWCString());
            usable = 0;
            return;
        }
        // A name typed without the format's extension gets it, so that the desktop knows the file.
        if (extensionOfPath(chosen).isNull()) {
            chosen += extension;
        }
        if (fileExists(chosen)) {
            const int answer = services().messageBox("Ett dokument med namnet: \n\n" + chosen +
                                                         "\n\nfinns redan. Vill du ersätta det?"_cp,
                                                     kBoxCaption, MB_YESNO | MB_ICONQUESTION);
            if (answer != IDYES) {
                usable = 0;
                return;
            }
        }
        targetName = chosen;
    }
    progress(25);
    targetFolder = folderOfPath(targetName);
    // The backup keeps the whole name, so that files of two formats never share one.
    backupName = targetName + ".bak";
    // The output is made beside the target and renamed over it only when it is complete.
    temporaryName = winMakeTempName(targetFolder, "." + fileTitleOfPath(targetName) + "-");
    temporaryFolder = targetFolder;
    for (const float step : {60.0f, 28.0f, 30.0f, 45.0f, 50.0f, 55.0f, 35.0f}) {
        progress(step);
    }
    if (temporaryName.isNull()) {
        failStep("Kan inte sätta standardmapp: "_cp + targetFolder + " " + getLastErrorText());
        return;
    }
    progress(40);
    switch (format) {
    case Pdf:
        display_ = std::make_unique<CPdfPageDisplay>(temporaryName, resolution);
        break;
    case Picture:
        display_ = std::make_unique<CSvgPageDisplay>(resolution);
        break;
    case Rtf:
    case Html:
        display_ = std::make_unique<CRecordedPagesDisplay>(resolution);
        break;
    default:
        failStep("Kan inte starta konvertering: "_cp);
        return;
    }
    progress(55);
    progress(65);
    cursor(kCursorWait);
    reportStatus("Konvertering pågår......"_cp);
    progress(70);
}

bool CPSFileClient::writeOutput() {
    if (auto* pdf = dynamic_cast<CPdfPageDisplay*>(display_.get())) {
        pdf->finish();
        display_.reset();
        WinFileInfo info;
        return winFileInfo(temporaryName, info) && info.size > 0;
    }
    if (auto* svg = dynamic_cast<CSvgPageDisplay*>(display_.get())) {
        if (!svg->drewAnything()) {
            return false;
        }
        const QByteArray bytes = svg->finishPages();
        return writeDurably(temporaryName, bytes.toStdString());
    }
    if (auto* recorded = dynamic_cast<CRecordedPagesDisplay*>(display_.get())) {
        if (recorded->drawings().empty()) {
            return false;
        }
        const std::vector<CRecordedPage> pages = recordedPages(recorded->calls(), recorded->pages());
        const std::string bytes = format == Html
                                      ? writeHtmlPages(pages, recorded->dpi(), fileTitleOfPath(targetName))
                                      : writeRtfPages(pages, recorded->dpi(), rtfWithoutGraphics == 0);
        return writeDurably(temporaryName, bytes);
    }
    return false;
}

void CPSFileClient::finishConversion() {
    if (usable) {
        cursor(kCursorWait);
        reportStatus("Konvertering pågår........."_cp);
        progress(75);
        const bool written = writeOutput();
        cursor(kCursorWait);
        reportStatus("Konvertering pågår............"_cp);
        progress(80);
        if (!written) {
            failStep("Kunde inte skapa dokument: "_cp + getLastErrorText());
        }
    }
    display_.reset();
    if (usable) {
        progress(85);
        if (fileExists(targetName) && !winCopyFile(targetName, backupName)) {
            failStep("Kan inte kopiera säkerthetskopia"_cp);
        }
    }
    if (usable) {
        // One rename puts the whole new file in the old one's place.
        if (::rename(winSystemPath(temporaryName).c_str(), winSystemPath(targetName).c_str()) != 0) {
            failStep("Kan inte kopiera temporär kopia"_cp);
        } else {
            temporaryName = RWCString();
            written_ = targetName;
        }
    }
    cursor(kCursorWait);
    if (usable) {
        reportStatus("Konvertering pågår............"_cp);
    }
    progress(100);
    if (usable && openWhenDone) {
        cursor(kCursorWait);
        reportStatus("Startar ordbehandlare..."_cp);
        if (!services().openDocument(targetName)) {
            failStep("Kan inte starta ordbehandlare: "_cp + targetName);
        }
    }
    cursor(kCursorArrow);
    if (usable) {
        reportStatus(RWCString());
    }
    progress(0);
    endDriver();
}

void CPSFileClient::removeTemporary() {
    if (!temporaryName.isNull()) {
        ::unlink(winSystemPath(temporaryName).c_str());
        temporaryName = RWCString();
    }
}

void CPSFileClient::endDriver() {
    if (driverHandle != 0) {
        driverHandle = 0;
    }
    display_.reset();
    removeTemporary();
}
