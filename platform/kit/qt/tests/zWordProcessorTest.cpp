/*
 * Checks the editor against letters both in memory and on disk. One RTF letter is read, put into a
 * text document and turned back, and the two parsed forms must be equal. The remaining tests share
 * a fixture with a temporary folder and the path of a letter in it; each writes its own files,
 * lets the editor load, save or copy, and then looks at the disk directly: bytes, permissions,
 * links and the number of entries. Refusals are checked by the returned false and the text of the
 * last error.
 */
#include "platform/kit/qt/zWordProcessor.h"

#include "platform/testing/TestSupport.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// A file that cannot be opened reads as an empty string, without an error.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The unnamed stream closes at the end of the statement, so the bytes are in the file before the
// next line runs. An existing file is truncated.
void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Three paragraphs, each with its own alignment or indents. Font sizes are in half points, and
// \'e4 is the cp1252 byte for ä.
const char* const kLetter =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"
    "{\\f1\\fnil\\fcharset0 Times New Roman;}}\r\n"
    "\\pard\\qc\\sb120\\sa240\\f1\\fs32\\b Beslut\\b0\\par\r\n"
    "\\pard\\li720\\fi-360\\tx2000\\tqr\\tx6000\\f0\\fs24 Belopp\\tab\\i 1 234 kr\\i0\\par\r\n"
    "\\pard\\qj Med v\\'e4nlig h\\'e4lsning\\line\\ul Kelmo\\ulnone\\par\r\n}";

TEST(zWordProcessor, TheEditorHoldsWhatTheFileHolds) {
    const rtf::ReadResult letter = rtf::read(kLetter);
    ASSERT_TRUE(letter.ok);
    QTextDocument document;
    fillTextDocument(document, letter.document);
    // Three blocks; the formats reach the editor's own formats.
    ASSERT_EQ(document.blockCount(), 3);
    const QTextBlock first = document.begin();
    // The mask drops the vertical alignment bits, which share the same flags value.
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(first.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    // \fs32 counts half points: 32 / 2 = 16.
    EXPECT_EQ(first.begin().fragment().charFormat().fontPointSize(), 16.0);
    EXPECT_EQ(first.next().blockFormat().tabPositions().size(), 2);
    // \line breaks the line inside its paragraph, as U+2028, so it adds no fourth block.
    EXPECT_EQ(first.next().next().text(), QStringLiteral("Med vänlig hälsning\u2028Kelmo"));
    // And back: nothing of the subset is lost on the way.
    EXPECT_EQ(rtfDocumentOf(document), letter.document);
}

// The members are initialized from top to bottom, each from the one above it, so their order must
// stay.
class zWordProcessorFiles : public testing::Test {
protected:
    CTempFolder folder_{"wordprocessor"};
    std::filesystem::path file_ = folder_.path() / "brev.rtf";
    RWCString path_ = RWCString(file_.string());
};

TEST_F(zWordProcessorFiles, SavesThroughAWholeNewFile) {
    writeBytes(file_, kLetter);
    ::chmod(file_.c_str(), 0640);
    zWordProcessor editor;
    ASSERT_TRUE(editor.loadFile(path_));
    EXPECT_EQ(editor.loadStatus(), zWordProcessor::LoadStatus::Loaded);
    EXPECT_FALSE(editor.isModified());
    editor.moveCursor(QTextCursor::End);
    editor.insertPlainText(QStringLiteral(" och Åsa"));
    EXPECT_TRUE(editor.isModified());

    ASSERT_TRUE(editor.saveFile(path_)) << editor.lastError();
    // The file is the new text, keeps its permissions, and no temporary file is left beside it.
    const rtf::ReadResult saved = rtf::read(readBytes(file_));
    ASSERT_TRUE(saved.ok) << saved.error;
    // Parsed documents are compared, not bytes, so the saved markup may be spelled differently
    // from the letter's.
    EXPECT_EQ(saved.document, editor.toRtfDocument());
    struct stat st {};
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    // The mask leaves out the file type bits. 0640 differs from the 0600 that mkstemp gives, so a
    // temporary file's own mode would show here.
    EXPECT_EQ(st.st_mode & 0777, 0640U);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);

    // A read-only file stays as it is.
    ::chmod(file_.c_str(), 0440);
    const std::string before = readBytes(file_);
    // Makes the editor differ from the file, so that an unwanted write would change the bytes
    // compared below.
    editor.insertPlainText(QStringLiteral("!"));
    EXPECT_FALSE(editor.saveFile(path_));
    EXPECT_FALSE(editor.lastError().isNull());
    EXPECT_EQ(readBytes(file_), before);
}

TEST_F(zWordProcessorFiles, ABrokenFileIsRefusedAndLeftAlone) {
    // The 120 bytes end at the backslash of \sa240: the font table is whole, but the outer brace
    // is never closed.
    const std::string broken = std::string(kLetter).substr(0, 120); // cut in the middle
    writeBytes(file_, broken);
    zWordProcessor editor;
    // Text from before the load, so that the empty editor below shows that a failed load clears
    // it.
    editor.insertPlainText(QStringLiteral("tidigare text"));
    EXPECT_FALSE(editor.loadFile(path_));
    EXPECT_EQ(editor.loadStatus(), zWordProcessor::LoadStatus::Broken);
    EXPECT_NE(editor.lastError().std().find("ofullst"), std::string::npos) << editor.lastError();
    EXPECT_TRUE(editor.toPlainText().isEmpty());
    EXPECT_FALSE(editor.isModified());
    EXPECT_EQ(readBytes(file_), broken);

    EXPECT_FALSE(editor.loadFile(RWCString((folder_.path() / "saknas.rtf").string())));
    // Both failures answer false; the status tells a missing file from a broken one.
    EXPECT_EQ(editor.loadStatus(), zWordProcessor::LoadStatus::Missing);
}

TEST_F(zWordProcessorFiles, ALetterReachedThroughALinkIsWrittenWhereTheLinkPoints) {
    namespace fs = std::filesystem;
    fs::create_directories(folder_.path() / "arkiv" / "2024");
    const fs::path target = folder_.path() / "arkiv" / "2024" / "brev.rtf";
    writeBytes(target, kLetter);
    ::chmod(target.c_str(), 0640);
    // A relative link to a relative link.
    fs::create_symlink(fs::path("2024") / "brev.rtf", folder_.path() / "arkiv" / "senaste.rtf");
    // Each link resolves from its own folder: brev.rtf leads to arkiv/senaste.rtf, and that to
    // arkiv/2024/brev.rtf.
    fs::create_symlink(fs::path("arkiv") / "senaste.rtf", file_);

    zWordProcessor editor;
    ASSERT_TRUE(editor.loadFile(path_));
    editor.moveCursor(QTextCursor::End);
    editor.insertPlainText(QStringLiteral(" och Åsa"));
    ASSERT_TRUE(editor.saveFile(path_)) << editor.lastError();

    // Renaming a new file onto the given path would have put a regular file in place of the link.
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_TRUE(fs::is_symlink(folder_.path() / "arkiv" / "senaste.rtf"));
    EXPECT_EQ(fs::read_symlink(file_), fs::path("arkiv") / "senaste.rtf");
    const rtf::ReadResult saved = rtf::read(readBytes(target));
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.document, editor.toRtfDocument());
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640U);
    // The two entries are arkiv and the link; a temporary file left here or beside the target
    // would raise one of the counts.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), {}), 2);
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), {}), 1);
}

TEST_F(zWordProcessorFiles, TheCopyOfALetterNeverReplacesAFile) {
    writeBytes(file_, kLetter);
    writeBytes(file_.string() + ".bak", "egen");
    writeBytes(file_.string() + ".2.bak", "egen 2");
    // A link that points nowhere: exists() follows it and answers false, yet the name is taken.
    // Creating a file through it would make saknas, which is checked below.
    std::filesystem::create_symlink("saknas", file_.string() + ".3.bak");
    int error = 0;
    // .bak, .2.bak and .3.bak are taken, so the first free name is .4.bak.
    EXPECT_EQ(copyToNewBackup(file_.string(), error), file_.string() + ".4.bak");
    EXPECT_EQ(readBytes(file_.string() + ".4.bak"), kLetter);
    EXPECT_EQ(readBytes(file_.string() + ".bak"), "egen");
    EXPECT_EQ(readBytes(file_.string() + ".2.bak"), "egen 2");
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "saknas"));

    // Through a link the copy lies beside the letter, not beside the link.
    std::filesystem::create_directory(folder_.path() / "arkiv");
    writeBytes(folder_.path() / "arkiv" / "avtal.rtf", "avtalet");
    std::filesystem::create_symlink(std::filesystem::path("arkiv") / "avtal.rtf",
                                    folder_.path() / "avtal.rtf");
    zWordProcessor linked;
    ASSERT_TRUE(linked.keepCopyOfFile(RWCString((folder_.path() / "avtal.rtf").string())));
    EXPECT_EQ(readBytes(folder_.path() / "arkiv" / "avtal.rtf.bak"), "avtalet");
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "avtal.rtf.bak"));

    // No file, no copy; a copy that cannot be made is said, and the file is not to be written.
    zWordProcessor editor;
    // True here means that nothing stands in the way of writing, not that a copy was made.
    EXPECT_TRUE(editor.keepCopyOfFile(RWCString((folder_.path() / "nytt.rtf").string())));
    const std::filesystem::path fifo = folder_.path() / "fifo.rtf";
    // A FIFO exists but is no regular file, and a plain blocking open for reading would wait for a
    // writer.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(editor.keepCopyOfFile(RWCString(fifo.string())));
    EXPECT_NE(editor.lastError().std().find("kopia"), std::string::npos) << editor.lastError();
    EXPECT_NE(editor.lastError().std().find("ingen vanlig fil"), std::string::npos) << editor.lastError();
}

} // namespace
