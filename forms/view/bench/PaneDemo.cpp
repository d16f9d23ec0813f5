// Paints page 0 of form 180 with one client's values: onto the screen (a window, grabbed to
// screen.png), into a bitmap (page.png) and into a PDF file (page.pdf), all from the same pane and
// the same drawing code. Not a test: run it by hand, under Xvfb for the window.
//     forms_view_demo OUTPUT-FOLDER [--show MILLISECONDS]

#include "SamplePage.h"

#include "forms/view/CFormInterior.h"

#include "platform/kit/qt/zDeviceDisplays.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "forms_view_demo OUTPUT-FOLDER [--show MILLISECONDS]\n");
        return 2;
    }
    QApplication app(argc, argv);
    const std::filesystem::path out = argv[1];
    const int showFor = argc > 3 && std::strcmp(argv[2], "--show") == 0 ? std::atoi(argv[3]) : 0;

    CFormModelEnvironment environment;
    environment.programFolder = sample::makeProgramFolder(out / "program");
    environment.caption = "rovantak";
    CFormModelEnvironmentScope scope(environment);

    CPageItem page(180000, 0);
    sample::fillForm180(page, environment.programFolder);
    CFieldValueTable values;
    page.collectFieldValues(values);

    std::int32_t modified = 0;
    CFormInterior pane;
    pane.resize(840, 1000);
    pane.setUp(values, 180000, 1, 0, 1.0f, 1.0f, &modified, 1, 1);
    pane.prepareDisplay();

    zDimension size;
    pane.getPageSize(size);
    zBitmapDisplay bitmap(size.width, size.height);
    pane.renderOn(bitmap, {0, 0, size.width, size.height});
    bitmap.image().save(QString::fromStdString((out / "page.png").string()), "PNG");

    {
        zPdfDisplay pdf(utf8ToCp1252((out / "page.pdf").string()));
        pane.renderOn(pdf, {0, 0, size.width, size.height});
        pdf.finish();
    }
    std::printf("page %d x %d px at 100 %%: %s, %s\n", size.width, size.height, (out / "page.png").c_str(),
                (out / "page.pdf").c_str());

    // The start page, form 998, as the start page's form class fills it.
    {
        CPageItem start(998000, 0);
        sample::fillForm998(start);
        CFieldValueTable startValues;
        start.collectFieldValues(startValues);
        CFormInterior startPane;
        startPane.resize(840, 1000);
        startPane.setUp(startValues, 998000, 1, 0, 1.0f, 1.0f, &modified, 1, 1);
        startPane.prepareDisplay();
        zBitmapDisplay startBitmap(size.width, size.height);
        startPane.renderOn(startBitmap, {0, 0, size.width, size.height});
        startBitmap.image().save(QString::fromStdString((out / "start.png").string()), "PNG");
    }

    if (showFor > 0) {
        pane.setWindowTitle(QStringLiteral("Status klient (alla program)"));
        pane.show();
        QTimer::singleShot(showFor, [&] {
            pane.grab().save(QString::fromStdString((out / "screen.png").string()), "PNG");
            app.quit();
        });
        return app.exec();
    }
    return 0;
}
