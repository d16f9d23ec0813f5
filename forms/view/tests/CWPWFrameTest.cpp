#include "forms/view/CWPWFrame.h"

#include "platform/kit/qt/tests/ProgramCommands.h"
#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

const char* const kLetter = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                            "\\viewkind4\\uc1\\pard\\f0\\fs24 K\\'e4ra kund,\\par\r\n"
                            "\\pard\\b Tack!\\b0\\par\r\n}\r\n";

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CWPWFrameTest : public testing::Test {
protected:
    CWPWFrameTest() : scope_(services_) {
        std::ofstream(file_, std::ios::binary) << kLetter;
        frame_.resize(800, 600);
        frame_.show();
        frame_.activateWindow();
        QApplication::setActiveWindow(&frame_);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame_));
    }

    // Gives the focus to the editor and types into it.
    void type(CWPWFrame& window, const char* text) {
        window.editor()->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), window.editor());
        window.editor()->moveCursor(QTextCursor::End);
        QTest::keyClicks(window.editor(), QString::fromUtf8(text));
    }

    // The text of the file as the editor would read it.
    QString fileText() {
        zWordProcessor reader;
        EXPECT_TRUE(reader.loadFile(path_));
        return reader.toPlainText();
    }

    ProgramCommandsScope commands_;
    CRecordingServices services_;
    CServicesScope scope_;
    CTempFolder folder_{"wpwframe"};
    std::filesystem::path file_ = folder_.path() / "brev.rtf";
    RWCString path_ = RWCString(file_.string());
    zMDIAppFrame frame_{"Prov"};
    std::int32_t modified_ = 0;
};

TEST_F(CWPWFrameTest, SavesWhenTheFocusLeavesTheWindow) {
    CWPWFrame* window = openWordProcessorFrame(&frame_, &modified_, path_);
    EXPECT_EQ(window->file(), path_);
    EXPECT_EQ(window->editor()->toPlainText(), QStringLiteral("Kära kund,\nTack!"));
    EXPECT_FALSE(window->isModified());
    auto* other = new QLineEdit(&frame_);
    other->show();

    type(*window, " Hej");
    EXPECT_TRUE(window->isModified());
    EXPECT_EQ(modified_, 0);
    other->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), other);

    EXPECT_EQ(fileText(), QStringLiteral("Kära kund,\nTack! Hej"));
    EXPECT_FALSE(window->isModified());
    EXPECT_EQ(modified_, 1);
    EXPECT_TRUE(services_.messages.empty());

    // Nothing changed since: leaving again writes nothing.
    const auto before = std::filesystem::last_write_time(file_);
    type(*window, "");
    other->setFocus();
    EXPECT_EQ(std::filesystem::last_write_time(file_), before);
}

TEST_F(CWPWFrameTest, SavesWhenTheWindowCloses) {
    CWPWFrame* window = openWordProcessorFrame(&frame_, &modified_, path_);
    type(*window, "!");
    QPointer<CWPWFrame> guard(window);
    EXPECT_TRUE(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(fileText(), QStringLiteral("Kära kund,\nTack!!"));
    EXPECT_EQ(modified_, 1);
}

TEST_F(CWPWFrameTest, AFailedSaveIsTriedAgainAndClosingAsksFirst) {
    CWPWFrame* window = openWordProcessorFrame(&frame_, &modified_, path_);
    ::chmod(file_.c_str(), 0440);
    type(*window, " X");
    // The focus leaves: the save fails quietly and the text stays changed.
    window->focusChanged(false);
    EXPECT_TRUE(window->isModified());
    EXPECT_TRUE(services_.messages.empty());

    // Closing asks; No keeps the window and its text.
    services_.answerNext(IDNO);
    EXPECT_FALSE(window->close());
    ASSERT_EQ(services_.messages.size(), 1U);
    EXPECT_TRUE(services_.shown("Vill du stänga fönstret ändå?"_cp));
    EXPECT_TRUE(window->isVisible());

    // Once the file can be written again the next attempt saves.
    ::chmod(file_.c_str(), 0640);
    RequestRecord save;
    save.id = 10054;
    EXPECT_EQ(window->handleCommand(save), 1);
    EXPECT_FALSE(window->isModified());
    EXPECT_EQ(fileText(), QStringLiteral("Kära kund,\nTack! X"));
    EXPECT_TRUE(window->close());
}

TEST_F(CWPWFrameTest, ABrokenFileIsShownAsSuchAndNeverWritten) {
    const std::string broken = std::string(kLetter).substr(0, 70);
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << broken;
    CWPWFrame* window = openWordProcessorFrame(&frame_, &modified_, path_);
    ASSERT_EQ(services_.messages.size(), 1U);
    EXPECT_TRUE(services_.shown("kunde inte läsas"_cp));
    EXPECT_TRUE(services_.shown("Filen har inte ändrats."_cp));
    EXPECT_FALSE(window->savingAllowed());
    EXPECT_TRUE(window->editor()->isReadOnly());

    window->editor()->document()->setPlainText(QStringLiteral("annat"));
    window->focusChanged(false);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(readBytes(file_), broken);
    EXPECT_EQ(modified_, 0);
}

// The command table is the one route of the word processor's commands: each of its rows reaches a
// handler the window binds, and the window answers nothing else.
TEST_F(CWPWFrameTest, EveryCommandOfTheWordProcessorReachesItsHandler) {
    CWPWFrame* window = openWordProcessorFrame(&frame_, &modified_, path_);
    EXPECT_TRUE(window->unknownCommandHandlers().isEmpty())
        << window->unknownCommandHandlers().join(u' ').toStdString();
    const QStringList faults =
        routeFaults(commands_.resources(), QStringLiteral("wp"), {&window->commandHandlers()});
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    RequestRecord other;
    other.id = 10007;
    EXPECT_EQ(window->handleCommand(other), 0);
}

TEST_F(CWPWFrameTest, TheFramesCommandsReachTheEditor) {
    CWPWFrame* window = openWordProcessorFrame(&frame_, &modified_, path_);
    RequestRecord request;
    request.id = 14001;
    EXPECT_EQ(window->handleCommand(request), 1);
    EXPECT_EQ(request.data, 1);

    // Enter comes back from the main frame's key table as command 10001: a new paragraph.
    window->editor()->moveCursor(QTextCursor::End);
    const int blocks = window->editor()->document()->blockCount();
    RequestRecord enter;
    enter.id = 10001;
    EXPECT_EQ(window->handleCommand(enter), 1);
    EXPECT_EQ(window->editor()->document()->blockCount(), blocks + 1);

    // The main frame's close request saves what changed.
    RequestRecord close;
    close.id = 10033;
    EXPECT_EQ(window->handleCommand(close), 0);
    EXPECT_FALSE(window->isModified());
    EXPECT_EQ(fileText(), QStringLiteral("Kära kund,\nTack!\n"));

    // The end of the session saves too.
    type(*window, "Slut");
    EXPECT_EQ(window->handleMessage(0x0016), 1);
    EXPECT_FALSE(window->isModified());
    EXPECT_EQ(fileText(), QStringLiteral("Kära kund,\nTack!\nSlut"));
}

TEST_F(CWPWFrameTest, AFileWithWhatTheEditorCannotShowIsKeptBesideTheNewOne) {
    const std::string withPicture = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Logga "
                                    "{\\pict\\pngblip 89504e47}\\par}";
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << withPicture;
    CWPWFrame* window = openWordProcessorFrame(&frame_, &modified_, path_);
    EXPECT_TRUE(window->savingAllowed());
    type(*window, "ny");
    window->focusChanged(false);
    EXPECT_EQ(readBytes(folder_.path() / "brev.rtf.bak"), withPicture);
    EXPECT_EQ(fileText(), QStringLiteral("Logga ny"));
}

// A letter with much the editor does not keep: paper size and margins, line spacing, super- and
// subscript, hidden text, a deleted revision, small capitals, a page break and a list.
std::string richLetter() {
    return readBytes(std::filesystem::path(KELMO_TEST_DATA) / "rich-letter.rtf");
}

// The names of the folder's files.
std::set<std::string> filesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST_F(CWPWFrameTest, ARichLetterStaysByteForByteWhenNothingIsTyped) {
    const std::string rich = richLetter();
    ASSERT_NE(rich.find("\\v "), std::string::npos);
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << rich;
    CWPWFrame* window = openWordProcessorFrame(&frame_, &modified_, path_);
    EXPECT_TRUE(window->savingAllowed());
    auto* other = new QLineEdit(&frame_);
    other->show();

    // The focus comes and goes, the frame asks to save, the session ends, the window closes.
    type(*window, "");
    other->setFocus();
    RequestRecord save;
    save.id = 10054;
    EXPECT_EQ(window->handleCommand(save), 1);
    EXPECT_EQ(window->handleMessage(0x0016), 1);
    EXPECT_TRUE(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(readBytes(file_), rich);
    EXPECT_EQ(filesIn(folder_.path()), std::set<std::string>{"brev.rtf"});
    EXPECT_EQ(modified_, 0);
}

TEST_F(CWPWFrameTest, ARichLetterIsKeptWholeUnderANewNameWhenItIsFirstSaved) {
    const std::string rich = richLetter();
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << rich;
    // The user's own copy of that name is no copy of the window's.
    std::ofstream(folder_.path() / "brev.rtf.bak", std::ios::binary) << "min egen kopia";
    CWPWFrame* window = openWordProcessorFrame(&frame_, &modified_, path_);
    EXPECT_TRUE(window->editor()->contentLeftOut());
    // What is not shown never turns into visible text.
    const QString shown = window->editor()->toPlainText();
    EXPECT_FALSE(shown.contains(QStringLiteral("Dold anteckning"))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("900 kr"))) << shown.toStdString();

    type(*window, "!");
    window->focusChanged(false);
    EXPECT_FALSE(window->isModified());
    EXPECT_EQ(readBytes(folder_.path() / "brev.rtf.bak"), "min egen kopia");
    EXPECT_EQ(readBytes(folder_.path() / "brev.rtf.2.bak"), rich);
    const QString saved = fileText();
    EXPECT_TRUE(saved.endsWith(QStringLiteral("Andra punkten!"))) << saved.toStdString();
    EXPECT_FALSE(saved.contains(QStringLiteral("Dold anteckning"))) << saved.toStdString();

    // Later saves write the editor's own file: the copy is made once.
    type(*window, "?");
    window->focusChanged(false);
    EXPECT_EQ(filesIn(folder_.path()), (std::set<std::string>{"brev.rtf", "brev.rtf.bak", "brev.rtf.2.bak"}));
    EXPECT_TRUE(window->close());
}

} // namespace
