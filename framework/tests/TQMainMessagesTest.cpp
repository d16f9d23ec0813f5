// The frame's window messages and the entry points of the messages of other programs.

#include "framework/tests/FrameTestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QTest>

#include <filesystem>
#include <fstream>

using namespace frametest;

namespace {

// Drives a started frame through the ways a message reaches it: a queued or direct window message,
// the close box, data copied from another program, an event of Qt and a dropped file. Each test
// sets the answers of the test engine first where they matter, since the frame asks for them
// inside the call, and then reads what was recorded in the lists and counters of the frame, its
// engine and its windows. The records grow through a test, so a later count includes the earlier
// steps.
class FrameMessages : public FrameFixture {
protected:
    // The first frame is a temporary that ends within its own statement. It uses up the greeting a
    // new user gets, and clearing the services afterwards leaves the tests an empty message list.
    FrameMessages() {
        startFrame();
        services.clear();
        frame = startFrame();
    }
    FakeFormWindow* showFormWindow(std::int32_t pageKey, std::int32_t copyNo) {
        auto* window = new FakeFormWindow(frame.get(), pageKey, copyNo);
        window->show();
        frame->mdiArea()->setActiveSubWindow(window);
        return window;
    }
    std::int32_t message(std::uint32_t number, std::int32_t first = 0, std::int32_t second = 0) {
        // The braces fill the structure in the order second, first, number, the reverse of the
        // parameters.
        CFrameMessage m{second, first, number};
        return frame->handleMessage(m);
    }
    RWCString makeFile(const std::string& name) {
        const std::string path = home.root + "/" + name;
        std::ofstream(path) << "dokument";
        return RWCString(path);
    }

    std::unique_ptr<TestFrame> frame;
};

} // namespace

TEST_F(FrameMessages, APostedFieldIsShownOnItsPageAndCopy) {
    // 180003005 splits by thousands: the rest 5 is the field, 180003 the page key, and 180003
    // divided by 1000 again gives form 180. The 2 passes through as the copy.
    frame->postMessage(kMessageShowField, 2, 180003005);
    EXPECT_TRUE(frame->opened.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->opened.size(), 1u);
    EXPECT_EQ(frame->opened[0], (TestFrame::Opened{180, 2, 180003, 5}));
}

TEST_F(FrameMessages, TheFormWindowIsBuiltAnewOnTheSamePage) {
    EXPECT_EQ(message(kMessageRebuildFormWindow), 0);
    const QPointer<FakeFormWindow> window = showFormWindow(145002, 3);
    EXPECT_EQ(message(kMessageRebuildFormWindow), 1);
    EXPECT_TRUE(window.isNull());
    ASSERT_EQ(frame->opened.size(), 1u);
    EXPECT_EQ(frame->opened[0], (TestFrame::Opened{145, 3, 145002, 0}));
    EXPECT_TRUE(frame->updatesEnabled());
}

TEST_F(FrameMessages, ThePasteMessageReachesTheActiveFormWindowOnly) {
    ASSERT_NE(frame->registeredMessage(), 0u);
    EXPECT_EQ(message(frame->registeredMessage()), 0);
    auto* list = new FakeChild(frame.get());
    list->show();
    frame->mdiArea()->setActiveSubWindow(list);
    EXPECT_EQ(message(frame->registeredMessage()), 0);
    EXPECT_TRUE(list->commands.empty());
    FakeFormWindow* window = showFormWindow(145000, 1);
    EXPECT_EQ(message(frame->registeredMessage()), 1);
    EXPECT_EQ(window->commands, (std::vector<std::uint16_t>{770}));
}

TEST_F(FrameMessages, TheCloseBoxEndsTheProgramUnlessTheUserCancels) {
    frame->engine->querySaveAnswer = 0;
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(frame->quits, 0);
    EXPECT_EQ(message(kMessageSysCommand, 0xF020), 0);
    frame->engine->querySaveAnswer = 1;
    frame->modifiedFlag() = 1;
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(frame->quits, 1);
    EXPECT_EQ(frame->modifiedFlag(), 0);
}

TEST_F(FrameMessages, TheExportRequestOpensSavesAndEnds) {
    const RWCString document = makeFile("export.mdb");
    EXPECT_EQ(frame->handleCopyData(434, "klient"), 0);
    // Cancelled: nothing opened.
    frame->engine->querySaveAnswer = 0;
    EXPECT_EQ(frame->handleCopyData(kMessageExportRequest, document.std()), 1);
    EXPECT_TRUE(frame->engine->opened.empty());
    // Unreadable: nothing saved and the program stays.
    frame->engine->querySaveAnswer = 1;
    frame->engine->openAnswer = 0;
    // The text may come with its closing zero byte; the path checked below is without it, so it is
    // cut before the file is opened. An answer of 1 says the request was recognised, not that it
    // succeeded.
    EXPECT_EQ(frame->handleCopyData(kMessageExportRequest, document.std() + '\0'), 1);
    ASSERT_EQ(frame->engine->opened.size(), 1u);
    EXPECT_EQ(frame->engine->opened[0].path, document);
    EXPECT_FALSE(frame->engine->called("saveDocument"));
    // Read: saved, and the program ends a second later.
    frame->engine->openAnswer = 1;
    frame->engine->onOpen = [this](CFormCollection&, CPrivatePart&) { frame->modifiedFlag() = 1; };
    frame->handleCopyData(kMessageExportRequest, document.std());
    // None was recorded before this request, so both saves are its own.
    EXPECT_EQ(std::count(frame->engine->calls.begin(), frame->engine->calls.end(), RWCString("saveDocument")),
              2);
    EXPECT_EQ(frame->quits, 0);
    // The end is started from the event loop, which must therefore run; 1300 leaves 300
    // milliseconds over the second.
    QTest::qWait(1300);
    EXPECT_EQ(frame->quits, 1);
}

TEST_F(FrameMessages, AChangeOfTheDesktopsSettingsKeepsAPrinterThatStillExists) {
    frame->setPrinter(CPrinterIdentity{"Kontor", "", ""});
    QEvent locale(QEvent::LocaleChange);
    QCoreApplication::sendEvent(frame.get(), &locale);
    EXPECT_TRUE(frame->printer().has_value());
    frame->printerInstalled = false;
    QCoreApplication::sendEvent(frame.get(), &locale);
    EXPECT_FALSE(frame->printer().has_value());
}

TEST_F(FrameMessages, ADroppedFileIsOpenedWhenItExists) {
    EXPECT_EQ(frame->openDroppedFile(RWCString(home.root) + "/saknas.mdb"), 1);
    EXPECT_TRUE(frame->engine->opened.empty());
    const RWCString document = makeFile("slappt.mdb");
    EXPECT_EQ(frame->openDroppedFile(document), 1);
    ASSERT_EQ(frame->engine->opened.size(), 1u);
    EXPECT_EQ(frame->engine->opened[0].asBackup, 0);
    frame->engine->querySaveAnswer = 0;
    frame->openDroppedFile(document);
    // Still the one from before: the cancelled question came ahead of the opening.
    EXPECT_EQ(frame->engine->opened.size(), 1u);
}
