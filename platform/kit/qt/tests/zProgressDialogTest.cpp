// The progress dialog: the work runs off the dialog's thread while the dialog shows its step and
// how far it has come; Avbryt, Escape and the close box ask it to stop and the dialog waits for it;
// what the work throws reaches the caller; the time left as it is told.

#include "platform/kit/qt/zProgressDialog.h"

#include "platform/kit/qt/QtColour.h"
#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/kit/qt/zStatusLine.h"
#include "platform/rw/RWCString.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Work that reports its step and then runs until it is asked to stop (or gives up after a while,
// so that a dialog that cannot stop it fails the test rather than hanging it).
void reportAndWait(zProgress& progress) {
    progress.report(QStringLiteral("Läser tabellen BASINFO"), 40);
    const auto start = std::chrono::steady_clock::now();
    while (!progress.cancelled() && std::chrono::steady_clock::now() - start < 30s) {
        std::this_thread::sleep_for(5ms);
    }
}

// Runs `act` on the dialog once it shows the work's step at 40 %.
void whenShown(zProgressDialog& dialog, const std::function<void()>& act) {
    auto* poll = new QTimer(&dialog);
    QObject::connect(poll, &QTimer::timeout, &dialog, [&dialog, poll, act] {
        if (dialog.isVisible() && dialog.percent() == 40 &&
            dialog.stepText() == QStringLiteral("Läser tabellen BASINFO")) {
            poll->stop();
            act();
        }
    });
    poll->start(10);
}

struct CStopCase {
    const char* name;
    std::function<void(zProgressDialog&)> stop;
};

class zProgressDialogStop : public testing::TestWithParam<CStopCase> {};

TEST_P(zProgressDialogStop, TheStepIsShownAndTheWorkIsStoppedAndWaitedFor) {
    zProgressDialog dialog(nullptr, QStringLiteral("Läser databasen"));
    bool sawCancel = false;
    whenShown(dialog, [&] { GetParam().stop(dialog); });
    EXPECT_FALSE(dialog.run([&](zProgress& progress) {
        reportAndWait(progress);
        sawCancel = progress.cancelled();
    }));
    EXPECT_TRUE(sawCancel);
    EXPECT_FALSE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, zProgressDialogStop,
    testing::Values(
        CStopCase{"Avbryt", [](zProgressDialog& d) { QTest::mouseClick(d.cancelButton(), Qt::LeftButton); }},
        CStopCase{"Escape", [](zProgressDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        CStopCase{"CloseBox", [](zProgressDialog& d) { d.close(); }}),
    [](const testing::TestParamInfo<CStopCase>& c) { return std::string(c.param.name); });

TEST(zProgressDialog, WorkThatEndsRunsOffTheDialogsThreadAndItsFailureReachesTheCaller) {
    zProgressDialog dialog(nullptr, QStringLiteral("Läser databasen"));
    std::thread::id ranOn;
    EXPECT_TRUE(dialog.run([&](zProgress& progress) {
        ranOn = std::this_thread::get_id();
        progress.report(QStringLiteral("Klart"), 100);
    }));
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(dialog.percent(), 100);
    EXPECT_EQ(dialog.stepText(), QStringLiteral("Klart"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_THROW(dialog.run([](zProgress&) { throw std::runtime_error("fel"); }), std::runtime_error);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(zProgressDialog, WorkOnTheDialogsThreadKeepsItPaintingAndIsStoppedByAvbryt) {
    zProgressDialog dialog(nullptr, QStringLiteral("Importerar"));
    std::thread::id ranOn;
    int shownPercent = -1;
    auto* poll = new QTimer(&dialog);
    QObject::connect(poll, &QTimer::timeout, &dialog, [&] {
        // Only a dialog that paints and takes input between the steps gets here.
        if (dialog.isVisible() && dialog.percent() > 0) {
            poll->stop();
            shownPercent = dialog.percent();
            QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        }
    });
    poll->start(10);
    EXPECT_FALSE(dialog.runHere([&](zProgress& progress) {
        ranOn = std::this_thread::get_id();
        const auto start = std::chrono::steady_clock::now();
        for (int row = 1; !progress.cancelled() && std::chrono::steady_clock::now() - start < 30s; ++row) {
            progress.report(QStringLiteral("Rad %1").arg(row), std::min(99, row / 10 + 1));
            std::this_thread::sleep_for(2ms);
        }
    }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_GT(shownPercent, 0);
    EXPECT_FALSE(dialog.isVisible());
}

// While the dialog runs, the main window's status line shows the dialog's value, whatever the
// program reports to it meanwhile; afterwards the line shows its own again. The bar is not red.
TEST(zProgressDialog, TheStatusLineShowsTheDialogsValueWhileItRuns) {
    zMDIAppFrame frame(RWCString("Prov"));
    zStatusLine* line = frame.createStatusLine();
    zStatusItemProgBar* item = line->createProgressItem();
    item->setValue(25);
    item->setText(QStringLiteral("25%"));
    EXPECT_EQ(item->barColour(), colorRefOf(item->palette().color(QPalette::Highlight)));
    zProgressDialog dialog(&frame, QStringLiteral("Fyller listan"));
    int during = -1;
    QString duringText;
    dialog.runHere([&](zProgress& progress) {
        std::this_thread::sleep_for(60ms);
        progress.report(QStringLiteral("Rad 37000 av 50000"), 74);
        // The program's own report in the meantime changes nothing that is shown.
        item->setValue(26);
        item->setText(QStringLiteral("26%"));
        item->hide();
        during = item->shownValue();
        duringText = item->shownText();
        EXPECT_TRUE(item->isVisible() || !frame.isVisible());
    });
    EXPECT_EQ(during, 74);
    EXPECT_EQ(duringText, QStringLiteral("74%"));
    EXPECT_FALSE(item->following());
    EXPECT_EQ(item->shownValue(), 26);
    EXPECT_EQ(item->shownText(), QStringLiteral("26%"));
    EXPECT_TRUE(item->isHidden());
}

// Work on the dialog's thread begins with the dialog on the screen, so that a box the work shows
// at once is placed over it.
TEST(zProgressDialog, WorkOnTheDialogsThreadBeginsWithTheDialogOnTheScreen) {
    zProgressDialog dialog(nullptr, QStringLiteral("Importerar"));
    bool exposed = false;
    dialog.runHere(
        [&](zProgress&) { exposed = dialog.windowHandle() && dialog.windowHandle()->isExposed(); });
    EXPECT_TRUE(exposed);
}

TEST(zProgressDialog, EveryPartHasItsAccessibleName) {
    zProgressDialog dialog(nullptr, QStringLiteral("Läser databasen"));
    EXPECT_EQ(dialog.cancelButton()->accessibleName(), QStringLiteral("Avbryt"));
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("Avbryt"));
    EXPECT_EQ(dialog.findChild<QProgressBar*>()->accessibleName(), QStringLiteral("Förlopp"));
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (w->focusPolicy() != Qt::NoFocus) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
        }
    }
    // The step is read by its own text, not by a name put over it.
    EXPECT_EQ(dialog.findChildren<QLabel*>().size(), 4);
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        EXPECT_TRUE(label->accessibleName().isEmpty()) << label->text().toStdString();
    }
}

TEST(zProgressDialog, TheTimeLeftIsToldOnceThePaceIsKnown) {
    const struct {
        std::chrono::milliseconds elapsed;
        double percent;
        const char* shown;
    } cases[] = {
        {10s, 0, ""},     // nothing done yet
        {600s, 0.01, ""}, // too little done to tell the pace: a few lines of 50,000
        {60s, 0.5, ""},
        {60s, 1, "Tid kvar: ungefär 99 minuter"},
        {1s, 50, ""},  // too early
        {10s, -1, ""}, // not known
        {10s, 50, "Tid kvar: ungefär 10 sekunder"},
        {2s, 99, "Tid kvar: ungefär 5 sekunder"},
        {60s, 50, "Tid kvar: ungefär 1 minut"},
        {60s, 25, "Tid kvar: ungefär 3 minuter"},
        {10s, 100, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zProgressDialog::timeLeftText(c.elapsed, c.percent), QString::fromUtf8(c.shown))
            << c.elapsed.count() << " ms, " << c.percent << " %";
    }
}

} // namespace
