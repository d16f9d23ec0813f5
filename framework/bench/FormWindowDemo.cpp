// A main frame that opens the client's base data (form 190) and the client's status sheet (form
// 180) of one document in its form window, with the tab rows, the navigation tree and the toolbox,
// and grabs the frame into formwindow.png. Not a test: run it by hand, under Xvfb for the screen.
//     framework_formwindow_demo OUTPUT-FOLDER [MILLISECONDS]

#include "forms/model/CTqForm.h"
#include "forms/model/FormModelEnvironment.h"
#include "framework/main/TQMain.h"
#include "framework/main/TQMainFormWindow.h"
#include "framework/main/core/FrameSettings.h"
#include "platform/kit/qt/zStatusLine.h"
#include "platform/kit/qt/zToolbar.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "reports/FormCatalogue.h"

#include "core/CProgramSettings.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Starts a main frame on settings folders inside the output folder, adds two forms, fills in one
// of them and shows it in the form window. DemoFrame supplies the names, version numbers, texts
// and menu numbers that belong to this program and leaves the rest to TQMain. The order in main
// matters: the settings folders, the environment and the resources are ready before the frame is
// created, and startUp comes before the settings and forms are used. A timer then takes the
// picture from inside the event loop and ends the program.
class DemoFrame : public TQMain {
public:
    explicit DemoFrame(const zResources& resources) : TQMain("Kelmo Dizoro - zere 2013", 2000, resources) {
        setBars(createToolbar(QStringLiteral("tbMainMainTools")), createStatusLine());
        displayName = "Dizoro";
        year = "2013";
        documentExtension = ".mdb";
        documentTypeName = "Klienthanteringsfil";
        versionNumber = 201312102;
        oldestConvertibleVersion = 991;
    }
    // Only these three numbers get a text here; every other number goes on to the base class.
    RWCString getText(int n) override {
        switch (n) {
        case 7:
            return "2013.12.102";
        case 8:
            return "klienttyp";
        case 10:
            return "Kelmo Dizoro - zere 2013";
        default:
            return TQMain::getText(n);
        }
    }
    // 18 gives 799, 19 gives 798 and 13 gives 843. Any other number gives 0, without asking the
    // base class.
    int getMenuId(int n) override { return n == 18 ? 799 : n == 19 ? 798 : n == 13 ? 843 : 0; }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "framework_formwindow_demo OUTPUT-FOLDER [MILLISECONDS]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path out = argv[1];
    // In milliseconds. Text that is not a number gives 0, and the picture is then taken as soon as
    // the event loop runs.
    const int showFor = argc > 2 ? std::atoi(argv[2]) : 1500;
    // The demo's settings live in a home of its own.
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) {
        const fs::path folder = out / "home" / variable;
        fs::create_directories(folder);
        // The last argument replaces a value already set in the user's session. This runs before
        // QApplication and the frame exist, so neither starts with the old folders.
        setenv(variable, folder.c_str(), 1);
    }
    QApplication app(argc, argv);
    CRecordingServices services;
    CServicesScope servicesScope(services);
    CFormModelEnvironment environment;
    environment.programFolder = KELMO_BUILD_SHARE;
    environment.caption = "rovantak";
    environment.formNoToString = &formNoToString;
    CFormModelEnvironmentScope environmentScope(environment);
    zResources resources;
    // The variable is set before load, so that it is already in place when the resources are read.
    resources.setVariable(QStringLiteral("year"), QStringLiteral("2013"));
    QString error;
    if (!resources.load(QStringLiteral(KELMO_BUILD_SHARE "/ui"), &error)) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return 1;
    }

    DemoFrame frame(resources);
    frame.setCommandLineText(RWCString());
    frame.startUp();
    {
        // Fetched after startUp, and before the window is shown and the form window opened, so
        // both values are in place by then.
        CProgramSettings& s = *frame.settings();
        framesettings::writeInt(s, keys::kHuvudFonsterNavigeringsTrad, 0);
        framesettings::writeInt(s, keys::kHuvudFonsterVerktygslada, 0);
    }
    frame.resize(1280, 900);
    frame.show();
    frame.addForm(180, 1);
    frame.addForm(190, 1);
    {
        // 190000 is form 190 * 1000 + page 0. The form was added just above, before this object
        // refers to it.
        CTqForm form(frame.forms(), 190000, 1);
        const struct {
            std::int32_t field;
            RWCString text;
        } values[] = {
            {11, "556677-8899"},
            {2, "Åkessons Bygg AB"_cp},
            {3, "Östra Ågatan 12"_cp},
            {4, "753 22"},
            {5, "Uppsala"},
            {6, "Sverige"},
            {7, "018-12 34 56"},
            {9, "1001"},
            {15, "Kunden vill ha bokslutet före årsskiftet."_cp},
        };
        for (const auto& v : values) {
            // Field numbers continue the same pattern with three more digits: field 11 on page 0
            // of form 190 is 190000011.
            form.setField(190000000 + v.field, v.text, 1);
        }
    }
    frame.openFormWindow(190, 1, 0, 0);
    // Runs only once app.exec() is processing events, which gives the window time to be laid out
    // and painted. The captured references stay valid, because main's variables live until exec
    // returns.
    QTimer::singleShot(showFor, [&] {
        frame.grab().save(QString::fromStdString((out / "formwindow.png").string()), "PNG");
        std::printf("%s\n", (out / "formwindow.png").c_str());
        app.quit();
    });
    return app.exec();
}
