/*
 * Edits letters as a QTextDocument and converts them to and from rtf::Document, the form that is
 * read and written as a file. Loading goes from bytes through rtf::read to fillTextDocument;
 * saving goes back through rtfDocumentOf and rtf::write to an atomic replacement. The paragraph
 * and character helpers come in pairs, one for each direction, so a property added to one needs
 * its counterpart in the other. Saving and backing up first follow symbolic links to the real
 * file. The methods that load, save or copy a file clear lastError_ at the start and leave a
 * message there when they fail, except that a missing file is told by loadStatus_ alone.
 */
#include "platform/kit/qt/zWordProcessor.h"

#include "platform/kit/qt/QtText.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/win/AtomicFile.h"
#include "platform/win/WinFiles.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

// The editor lays text out in pixels of 96 to the inch; the file measures in twips, 1440 to the inch.
constexpr double kTwipsPerPixel = 15.0;

// 720 twips, half an inch, are 48 pixels.
double pixelsOf(int twips) {
    return twips / kTwipsPerPixel;
}

// Rounds to the nearest twip rather than cutting off, so a whole number of twips survives the way
// through pixels and back.
int twipsOf(double pixels) {
    return static_cast<int>(std::lround(pixels * kTwipsPerPixel));
}

// New text without a font of its own, and the font the file names for it.
const char* const kDefaultFace = "Arial";
constexpr double kDefaultPointSize = 12.0;

// Carries over alignment, indents, spacing and tab stops; paragraphOf reads the same set back.
QTextBlockFormat blockFormatOf(const rtf::Paragraph& paragraph) {
    QTextBlockFormat format;
    switch (paragraph.alignment) {
    case rtf::Alignment::Left:
        format.setAlignment(Qt::AlignLeft);
        break;
    case rtf::Alignment::Center:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case rtf::Alignment::Right:
        format.setAlignment(Qt::AlignRight);
        break;
    case rtf::Alignment::Justify:
        format.setAlignment(Qt::AlignJustify);
        break;
    }
    format.setLeftMargin(pixelsOf(paragraph.leftIndent));
    format.setRightMargin(pixelsOf(paragraph.rightIndent));
    format.setTextIndent(pixelsOf(paragraph.firstIndent));
    format.setTopMargin(pixelsOf(paragraph.spaceBefore));
    format.setBottomMargin(pixelsOf(paragraph.spaceAfter));
    QList<QTextOption::Tab> tabs;
    for (const rtf::TabStop& stop : paragraph.tabs) {
        QTextOption::Tab tab;
        tab.position = pixelsOf(stop.position);
        switch (stop.kind) {
        case rtf::TabStop::Kind::Left:
            tab.type = QTextOption::LeftTab;
            break;
        case rtf::TabStop::Kind::Center:
            tab.type = QTextOption::CenterTab;
            break;
        case rtf::TabStop::Kind::Right:
            tab.type = QTextOption::RightTab;
            break;
        // Qt has no decimal tab, so a tab that aligns on the decimal comma stands for it. On the
        // way back a delimiter tab becomes Decimal again, whatever its delimiter.
        case rtf::TabStop::Kind::Decimal:
            tab.type = QTextOption::DelimiterTab;
            tab.delimiter = QLatin1Char(',');
            break;
        }
        tabs.append(tab);
    }
    format.setTabPositions(tabs);
    return format;
}

rtf::Paragraph paragraphOf(const QTextBlockFormat& format) {
    rtf::Paragraph paragraph;
    // The mask drops the vertical flags. Left has no branch below: it keeps the alignment a new
    // rtf::Paragraph starts with.
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter) {
        paragraph.alignment = rtf::Alignment::Center;
    } else if (alignment & Qt::AlignJustify) {
        paragraph.alignment = rtf::Alignment::Justify;
    } else if (alignment & Qt::AlignRight) {
        paragraph.alignment = rtf::Alignment::Right;
    }
    paragraph.leftIndent = twipsOf(format.leftMargin());
    paragraph.rightIndent = twipsOf(format.rightMargin());
    paragraph.firstIndent = twipsOf(format.textIndent());
    paragraph.spaceBefore = twipsOf(format.topMargin());
    paragraph.spaceAfter = twipsOf(format.bottomMargin());
    for (const QTextOption::Tab& tab : format.tabPositions()) {
        rtf::TabStop stop;
        stop.position = twipsOf(tab.position);
        switch (tab.type) {
        case QTextOption::LeftTab:
            stop.kind = rtf::TabStop::Kind::Left;
            break;
        case QTextOption::CenterTab:
            stop.kind = rtf::TabStop::Kind::Center;
            break;
        case QTextOption::RightTab:
            stop.kind = rtf::TabStop::Kind::Right;
            break;
        case QTextOption::DelimiterTab:
            stop.kind = rtf::TabStop::Kind::Decimal;
            break;
        }
        paragraph.tabs.push_back(stop);
    }
    return paragraph;
}

QTextCharFormat charFormatOf(const rtf::CharFormat& run) {
    QTextCharFormat format;
    // A run without a font sets no family, so the text falls back to the document's default font.
    if (!run.font.empty()) {
        format.setFontFamilies(
            QStringList{QString::fromUtf8(run.font.data(), static_cast<qsizetype>(run.font.size()))});
    }
    // Sizes are held in half points, so 25 gives 12.5 points.
    format.setFontPointSize(run.halfPoints / 2.0);
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    return format;
}

// Gives back what charFormatOf sets. Of several font families the first alone is kept, and a
// weight becomes just bold or not.
rtf::CharFormat runFormatOf(const QTextCharFormat& format, const QFont& defaultFont) {
    rtf::CharFormat run;
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty()) {
        run.font = families.front().toStdString();
    }
    // A format that sets no size answers 0 and takes the default font's. That in turn is -1 for a
    // font sized in pixels, and then 24 half points, 12 points, are used.
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : defaultFont.pointSizeF();
    run.halfPoints = points > 0 ? static_cast<int>(std::lround(points * 2)) : 24;
    // Semi-bold and heavier count as bold and come back as plain Bold on the next load.
    run.bold = format.fontWeight() >= QFont::DemiBold;
    run.italic = format.fontItalic();
    run.underline = format.fontUnderline();
    return run;
}

} // namespace

// Each text block becomes one paragraph, empty ones included, and each fragment of like formatting
// is appended with its run format. A QTextDocument has at least one block, so even an empty one
// gives one paragraph.
rtf::Document rtfDocumentOf(const QTextDocument& document) {
    rtf::Document out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        rtf::Paragraph paragraph = paragraphOf(block.blockFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) {
                continue;
            }
            QString text = fragment.text();
            // Pictures and other objects stand in the text as one character; the file keeps none.
            text.remove(QChar::ObjectReplacementCharacter);
            rtf::appendText(paragraph, text.toStdString(),
                            runFormatOf(fragment.charFormat(), document.defaultFont()));
        }
        out.paragraphs.push_back(std::move(paragraph));
    }
    return out;
}

void fillTextDocument(QTextDocument& document, const rtf::Document& rtf) {
    const bool undo = document.isUndoRedoEnabled();
    // Turning undo off empties the history and keeps the filling out of it, so the user cannot
    // undo back into the former text. The former setting returns at the end.
    document.setUndoRedoEnabled(false);
    document.clear();
    QFont defaultFont(QString::fromUtf8(kDefaultFace));
    defaultFont.setPointSizeF(kDefaultPointSize);
    document.setDefaultFont(defaultFont);
    QTextCursor cursor(&document);
    bool first = true;
    for (const rtf::Paragraph& paragraph : rtf.paragraphs) {
        const QTextBlockFormat blockFormat = blockFormatOf(paragraph);
        // An empty paragraph has no run to take a format from and gets a plain one; otherwise the
        // first run's format also serves for the block itself.
        const QTextCharFormat blockChars =
            paragraph.runs.empty() ? QTextCharFormat() : charFormatOf(paragraph.runs.front().format);
        // A cleared document still holds one empty block, which takes the first paragraph.
        // Inserting a block for it would leave a blank line on top.
        if (first) {
            cursor.setBlockFormat(blockFormat);
            cursor.setBlockCharFormat(blockChars);
            first = false;
        } else {
            cursor.insertBlock(blockFormat, blockChars);
        }
        for (const rtf::Run& run : paragraph.runs) {
            cursor.insertText(QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size())),
                              charFormatOf(run.format));
        }
    }
    document.setUndoRedoEnabled(undo);
    // Comes last, because the insertions above mark the document as modified.
    document.setModified(false);
}

// Follows a chain of symbolic links to the file it ends at. A path that is no link, or does not
// exist, comes back unchanged; when a link cannot be read or the limit is reached, the path
// arrived at so far is returned.
std::string letterFileOf(const std::string& path) {
    namespace fs = std::filesystem;
    // As many links as the system itself follows.
    constexpr int kMaxLinks = 40;
    fs::path file(path);
    std::error_code error;
    for (int links = 0; links < kMaxLinks && fs::is_symlink(file, error); ++links) {
        const fs::path target = fs::read_symlink(file, error);
        if (error) {
            break;
        }
        // A relative target counts from the link's own folder: /a/x.rtf pointing to ../b/y.rtf
        // gives /a/../b/y.rtf.
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
    return file.string();
}

// Answers the name of the copy, or an empty string with the reason in error. The first free name
// is taken: brev.rtf.bak, then brev.rtf.2.bak, brev.rtf.3.bak and so on.
std::string copyToNewBackup(const std::string& path, int& error) {
    const win::FileContents contents = win::readWholeFile(path);
    if (contents.status != win::FileContents::Ok) {
        error = contents.status == win::FileContents::Missing ? ENOENT : contents.error;
        return std::string();
    }
    struct stat st {};
    // The copy asks for the permissions of the file, which the process's umask may narrow, or for
    // owner-only access when they cannot be read.
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0600;
    // Enough names for every copy a person keeps; beyond them something else is wrong.
    constexpr int kMaxCopies = 999;
    for (int n = 1; n <= kMaxCopies; ++n) {
        const std::string name = n == 1 ? path + ".bak" : path + "." + std::to_string(n) + ".bak";
        // O_EXCL: an existing file, or a link of that name, is never replaced.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST) {
            continue;
        }
        if (fd < 0) {
            error = errno;
            return std::string();
        }
        bool ok = true;
        // Cleared so that a write that stores nothing without setting errno is reported as EIO
        // below, not as some older error.
        errno = 0;
        std::size_t written = 0;
        while (ok && written < contents.bytes.size()) {
            const ssize_t count =
                ::write(fd, contents.bytes.data() + written, contents.bytes.size() - written);
            // Interrupted before anything was written, so the same bytes are tried again. A short
            // write just advances written, and the loop goes on with the rest.
            if (count < 0 && errno == EINTR) {
                continue;
            }
            ok = count > 0;
            written += ok ? static_cast<std::size_t>(count) : 0;
        }
        ok = ok && ::fsync(fd) == 0;
        // The error is taken before close, which can change errno.
        error = ok ? 0 : (errno != 0 ? errno : EIO);
        // Some file systems report a failed write only at close, so its answer counts too.
        if (::close(fd) != 0 && ok) {
            ok = false;
            error = errno;
        }
        // A partial copy is removed, so that it cannot pass for a good one or use up a name.
        if (!ok) {
            ::unlink(name.c_str());
            return std::string();
        }
        return name;
    }
    error = EEXIST;
    return std::string();
}

zWordProcessor::zWordProcessor(QWidget* parent) : QTextEdit(parent) {
    // Pasted and dropped text comes in plain, without formatting from elsewhere.
    setAcceptRichText(false);
    fillTextDocument(*document(), rtf::Document());
}

// The editor's text is replaced whatever the outcome: after a failure it is empty and unmodified,
// and loadStatus_ tells which kind of failure it was.
bool zWordProcessor::loadFile(const RWCString& path) {
    lastError_ = RWCString();
    contentLeftOut_ = false;
    const win::FileContents contents = win::readWholeFile(winSystemPath(path));
    rtf::ReadResult result;
    if (contents.status == win::FileContents::Missing) {
        loadStatus_ = LoadStatus::Missing;
    } else if (contents.status == win::FileContents::Unreadable) {
        loadStatus_ = LoadStatus::Unreadable;
        lastError_ = "Filen kunde inte läsas: "_cp + win::fileErrorText(contents.error) + ".";
    } else {
        result = rtf::read(contents.bytes);
        if (result.ok) {
            loadStatus_ = LoadStatus::Loaded;
            contentLeftOut_ = result.document.contentLeftOut;
        } else {
            loadStatus_ = LoadStatus::Broken;
            lastError_ = result.error;
        }
    }
    fillTextDocument(*document(), result.ok ? result.document : rtf::Document());
    moveCursor(QTextCursor::Start);
    return result.ok;
}

bool zWordProcessor::saveFile(const RWCString& path) {
    lastError_ = RWCString();
    // A file that is read-only, or that another program holds locked, stays as it is.
    WinFileInfo info;
    const bool exists = winFileInfo(path, info);
    if (exists && (info.isFolder || info.readOnly || winIsLocked(path))) {
        lastError_ = "Filen är skrivskyddad eller används av ett annat program."_cp;
        return false;
    }
    // The new file takes the place of the link's target, not of the link.
    const std::string file = letterFileOf(winSystemPath(path));
    // A new file is open to its owner alone; an existing one keeps its permission bits, which must
    // be passed on because the replacement is a new file.
    unsigned mode = 0600;
    struct stat st {};
    if (exists && ::stat(file.c_str(), &st) == 0) {
        mode = static_cast<unsigned>(st.st_mode) & 07777U;
    }
    // The whole text is made in memory before the file is touched. The modified flag is left as it
    // is, so clearing it after a save is up to the caller.
    const std::string bytes = rtf::write(toRtfDocument());
    errno = 0;
    if (!win::replaceFileAtomically(file, bytes, mode)) {
        // Copied at once, since building the message may change errno.
        const int error = errno;
        lastError_ = "Filen kunde inte sparas: "_cp + winErrorText(error) + ".";
        return false;
    }
    return true;
}

bool zWordProcessor::keepCopyOfFile(const RWCString& path) {
    lastError_ = RWCString();
    int error = 0;
    // With no file there is nothing to preserve, so ENOENT counts as success and a first save can
    // go ahead.
    if (!copyToNewBackup(letterFileOf(winSystemPath(path)), error).empty() || error == ENOENT) {
        return true;
    }
    lastError_ = "En kopia av filen som den var kunde inte sparas: "_cp +
                 (error == win::kNotARegularFile || error == EISDIR ? win::fileErrorText(error)
                                                                    : winErrorText(error)) +
                 ".";
    return false;
}

bool zWordProcessor::isModified() const {
    return document()->isModified();
}

void zWordProcessor::setModified(bool modified) {
    document()->setModified(modified);
}

rtf::Document zWordProcessor::toRtfDocument() const {
    return rtfDocumentOf(*document());
}

void zWordProcessor::setRtfDocument(const rtf::Document& document) {
    // Also clears the undo history and the modified flag, as loading a file does.
    fillTextDocument(*this->document(), document);
}
