// The application object's last chance for an exception that escapes an event handler. Its Qt
// application is the one that catches it, so this program makes no QApplication of its own: the
// test's zApp makes it. For the same reason the reads that such an object begins as it is made
// (the font list and the picture formats) are tested here.

#include "platform/kit/qt/tests/KitFixture.h"

#include "platform/kit/qt/zApp.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImageReader>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

const QEvent::Type kFaultEvent = static_cast<QEvent::Type>(QEvent::User + 1);

// A window whose handler of one event throws, as a fault deep in a command would.
class FaultyWindow : public QWidget {
public:
    std::function<void()> fault;
    int handled = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == kFaultEvent) {
            ++handled;
            fault();
            return true;
        }
        return QWidget::event(e);
    }
};

// Services whose message box, while it is up, lets a handler fail again, as a box's own event
// loop would let a paint that throws on every paint.
class FailingWhileShown : public CRecordingServices {
public:
    FaultyWindow* window = nullptr;
    int messageBox(const RWCString& text, const RWCString& caption, unsigned style) override {
        if (window) {
            QEvent again(kFaultEvent);
            QCoreApplication::sendEvent(window, &again);
        }
        return CRecordingServices::messageBox(text, caption, style);
    }
};

// The tables and arguments of the application objects a test makes, each with a Qt application of
// its own.
class OwnApplication : public ::testing::Test {
protected:
    OwnApplication() { ::setenv("QT_QPA_PLATFORM", "offscreen", 0); }

    std::unique_ptr<zApp> makeApp() {
        return std::make_unique<zApp>(argc, argv, QFileInfo(tables.path(u"x"_s)).absolutePath(),
                                      std::map<QString, QString>{{u"year"_s, u"2014"_s}});
    }

    KitTables tables;
    int argc = 1;
    char name[4] = "kit";
    char* argv[2] = {name, nullptr};
};
using zAppStartupReads = OwnApplication;
using zAppLastChance = OwnApplication;

} // namespace

// The font list and the picture formats are read on threads of their own while the object is made.
// An object that ends at once waits for them; one that measures a text and asks for the picture
// formats at once finds them; and a later object of the process finds them too.
TEST_F(zAppStartupReads, TextsAreMeasuredAtOnceAndAnObjectThatEndsAtOnceWaitsForTheReads) {
    makeApp(); // ends at once
    {
        const std::unique_ptr<zApp> app = makeApp();
        EXPECT_GT(QFontMetrics(QFont(u"Liberation Sans"_s, 10)).horizontalAdvance(u"Klientförteckning"_s), 0);
        EXPECT_TRUE(QImageReader::supportedImageFormats().contains("png"));
    }
    const std::unique_ptr<zApp> app = makeApp();
    app->waitForStartupReads();
    EXPECT_TRUE(QFontDatabase::families().contains(u"Liberation Sans"_s));
}

// The program begins the read of the font configuration at its very start, before the C library
// has put the environment in place: the read takes the environment the program was given (here a
// configuration file of its own), and the object made later waits for that read.
TEST_F(zAppStartupReads, AReadBegunAtTheProgramsStartTakesItsEnvironmentAndIsTheOneWaitedFor) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(u"fonts.conf"_s);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?>\n<fontconfig>\n"
                "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n</fontconfig>\n");
    }
    ::setenv("FONTCONFIG_FILE", file.toLocal8Bit().constData(), 1);
    char** const given = environ;
    environ = nullptr;
    zApp::beginFontConfigurationRead(given);
    EXPECT_EQ(environ, given);

    const std::unique_ptr<zApp> app = makeApp();
    app->waitForFontConfiguration();
    bool readThatFile = false;
    FcStrList* files = FcConfigGetConfigFiles(nullptr);
    while (FcChar8* read = FcStrListNext(files)) {
        readThatFile = readThatFile || QString::fromUtf8(reinterpret_cast<const char*>(read)) == file;
    }
    FcStrListDone(files);
    EXPECT_TRUE(readThatFile);
    EXPECT_GT(QFontMetrics(QFont(u"Liberation Sans"_s, 10)).horizontalAdvance(u"Klientförteckning"_s), 0);
}

TEST_F(zAppLastChance, AnExceptionFromAnEventHandlerIsToldAndTheProgramGoesOnWithTheWorkKept) {
    const std::unique_ptr<zApp> made = makeApp();
    zApp& app = *made;
    ASSERT_TRUE(app.resourcesLoaded());
    FailingWhileShown recorder;
    CServicesScope told(recorder);

    QLineEdit document;
    document.setText(u"Deklaration 2013, ändrad"_s);
    document.show();
    FaultyWindow window;
    window.show();
    const struct {
        const char* name;
        std::function<void()> fault;
        RWCString cause;
    } cases[] = {
        {"a standard exception", [] { throw std::runtime_error("Sidan 3 kunde inte läsas"); },
         "Sidan 3 kunde inte läsas"},
        {"an exception of no known kind", [] { throw 42; }, "okänt fel"_cp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.messages.clear();
        window.fault = c.fault;
        QEvent sent(kFaultEvent);
        EXPECT_FALSE(QCoreApplication::sendEvent(&window, &sent));
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].text, "Ett oväntat fel har inträffat:\n\n"_cp + c.cause +
                                                 "\n\nDitt arbete finns kvar och programmet fortsätter."_cp);
        EXPECT_EQ(recorder.messages[0].caption, "Dizoro");
        EXPECT_EQ(recorder.messages[0].style, unsigned{MB_OK | MB_ICONERROR});
    }

    // In the running loop too: a posted event whose handler throws is told, and the loop goes on to
    // what comes after it.
    recorder.messages.clear();
    window.fault = [] { throw std::runtime_error("i loopen"); };
    QCoreApplication::postEvent(&window, new QEvent(kFaultEvent));
    QTimer::singleShot(0, &window, [&app] { app.quit(7); });
    EXPECT_EQ(app.exec(), 7);
    EXPECT_EQ(window.handled, 3);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_TRUE(recorder.messages[0].text.contains("i loopen"));

    // A handler that fails again while the box is up is not told in a second box on top of it.
    recorder.messages.clear();
    recorder.window = &window;
    QEvent sent(kFaultEvent);
    EXPECT_FALSE(QCoreApplication::sendEvent(&window, &sent));
    EXPECT_EQ(window.handled, 5);
    EXPECT_EQ(recorder.messages.size(), 1u);
    recorder.window = nullptr;
    EXPECT_TRUE(document.isVisible());
    EXPECT_EQ(document.text(), u"Deklaration 2013, ändrad"_s);
}
