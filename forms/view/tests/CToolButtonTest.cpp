// The tool-bar button's hover, its command, and the system's sounds and main window.

#include "forms/view/CToolButton.h"
#include "core/SoundFiles.h"

#include "core/FilesAndPaths.h"
#include "platform/kit/qt/zBitmap.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The event is sent straight to the widget, so positions outside it arrive too, as they do while a
// pressed button holds the mouse. No mouse button is reported as down.
void moveTo(QWidget& w, int x, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), w.mapToGlobal(QPointF(x, y)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &move);
}

// The strip is owned here and handed to the button as a plain pointer. Tests declare the ToolBar
// before the button, so the button is destroyed first and leaves its parent before the parent
// would delete its children.
struct ToolBar {
    ToolBar() {
        QImage image(48, 16, QImage::Format_RGB32);
        image.fill(Qt::blue);
        strip = std::make_unique<zBitmap>(image);
        bar.resize(200, 30);
    }
    QWidget bar;
    std::unique_ptr<zBitmap> strip;
};

} // namespace

TEST(CToolButton, StartsFlatWhateverStyleItIsGivenAndRaisesWhileTheMouseIsOverIt) {
    ToolBar tools;
    CToolButton button(&tools.bar, {3, 3, 27, 26}, zTOOLBUTTON_RAISED, 13104, tools.strip.get(),
                       {16, 0, 32, 16});
    EXPECT_EQ(button.faceStyle(), zTOOLBUTTON_FLAT);
    EXPECT_FALSE(button.hovered());
    // The rectangle holds edges, not sizes: 27 - 3 = 24 wide. The icon's rectangle is likewise a
    // part of the strip, from x 16 to 32.
    EXPECT_EQ(button.width(), 24);
    EXPECT_EQ(button.iconSize(), QSize(16, 16));

    struct Step {
        const char* what;
        std::function<void(CToolButton&)> act;
        bool hovered;
    };
    // The steps run in order on one button, and each starts from the state the last one left. The
    // far edges are inclusive: with a width of 24, x = 24 still hovers and 25 does not, while at
    // the top -1 is already outside.
    const std::vector<Step> steps = {
        {"the mouse comes in",
         [](CToolButton& b) {
             QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), b.mapToGlobal(QPointF(5, 5)));
             QApplication::sendEvent(&b, &enter);
         },
         true},
        {"onto the right and bottom edge pixel",
         [](CToolButton& b) { moveTo(b, b.width() - 1, b.height() - 1); }, true},
        {"onto the right edge itself, held by a pressed button",
         [](CToolButton& b) { moveTo(b, b.width(), 5); }, true},
        {"one pixel further out", [](CToolButton& b) { moveTo(b, b.width() + 1, 5); }, false},
        {"back inside", [](CToolButton& b) { moveTo(b, 0, 0); }, true},
        {"left at the top", [](CToolButton& b) { moveTo(b, 5, -1); }, false},
        {"inside again", [](CToolButton& b) { moveTo(b, 10, 10); }, true},
        {"the mouse leaves",
         [](CToolButton& b) {
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(&b, &leave);
         },
         false},
        {"inside once more", [](CToolButton& b) { moveTo(b, 10, 10); }, true},
        {"the focus goes to another window",
         [](CToolButton& b) {
             // No leave event comes with this one, so losing the focus must end the hover by
             // itself.
             QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
             QApplication::sendEvent(&b, &out);
         },
         false},
    };
    for (const Step& step : steps) {
        step.act(button);
        EXPECT_EQ(button.hovered(), step.hovered) << step.what;
        // The face is checked with the flag at every step, since the two must change together.
        EXPECT_EQ(button.faceStyle(), step.hovered ? zTOOLBUTTON_RAISED : zTOOLBUTTON_FLAT) << step.what;
    }
}

TEST(CToolButton, AClickIssuesItsCommandId) {
    ToolBar tools;
    CToolButton button(&tools.bar, {3, 3, 27, 26}, 0, 13112, tools.strip.get(), {0, 0, 16, 16});
    std::vector<std::int32_t> handled;
    button.setCommandHandler([&](std::int32_t id) { handled.push_back(id); });
    QSignalSpy spy(&button, &zToolButton::command);
    tools.bar.show();
    // The bar must be on screen before the click is simulated; the button, made before show(),
    // appears with its parent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tools.bar));
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 13112);
    // One click reaches both routes, the signal and the handler, exactly once each.
    EXPECT_EQ(handled, std::vector<std::int32_t>{13112});
}

TEST(SoundFiles, SoundsArePlayedFromTheProgramFolderThroughTheServices) {
    CTempFolder folder("sounds");
    CEnvScope programFolder("KELMO_PROGRAM_FOLDER", folder.path().string());
    // The paths below are built from this folder, so the test stops here if the environment
    // variable is not followed.
    ASSERT_EQ(getProgramFolder(), folder.text());
    // With 0 the name comes back unchanged; with 1 the program folder and a slash are put in
    // front.
    EXPECT_EQ(makeSoundPath("click.wav", 0), "click.wav");
    EXPECT_EQ(makeSoundPath("click.wav", 1), folder.text() + "/click.wav");

    CRecordingServices recorder;
    // The scope is declared after the recorder and so ends before it, which keeps the recorder
    // alive for as long as it is in use.
    CServicesScope scope(recorder);
    // The test puts no sound files in the folder: the services get the path itself, and the
    // recorder keeps the paths in the order of the calls.
    for (const char* name : {"ding.wav", "click.wav", "trash.wav", "print.wav"}) {
        playSoundFile(makeSoundPath(name, 1));
    }
    EXPECT_EQ(recorder.soundFiles,
              (std::vector<RWCString>{folder.text() + "/ding.wav", folder.text() + "/click.wav",
                                      folder.text() + "/trash.wav", folder.text() + "/print.wav"}));
    EXPECT_TRUE(recorder.messages.empty()) << "nothing is shown";
}
