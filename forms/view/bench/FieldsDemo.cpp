// Shows page 0 of form 180 with its fields taking input, as a form window shows a page: the live
// control on the focused field with a value typed into it, the help pop-up over the field under the
// mouse and, with --menu, the developer's menu of field-number mode over a locked field. Not a
// test: run it by hand under Xvfb and look at the window.
//     forms_view_fields_demo OUTPUT-FOLDER [--menu] [--show MILLISECONDS]

#include "SamplePage.h"

#include "forms/view/CFormInterior.h"

#include "forms/model/CFormControl.h"
#include "forms/model/FieldTypes.h"

#include "platform/kit/qt/QtText.h"
#include "platform/rw/RWFile.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// A controller that has a help text for every field.
class DemoForm : public CFormControl {
public:
    DemoForm() : CFormControl(180000, 1) {}
    std::int32_t getFieldHelpText(std::int32_t fieldId, RWCString* text) override {
        *text =
            "Fält "_cp + RWCString(std::to_string(fieldId % 1000)) + ": skriv in ett värde och tryck Tab"_cp;
        return 1;
    }
};

// The sheet's fields take input (all but the hidden ones and field 4, which stays locked).
void unlockFields(const std::filesystem::path& folder) {
    const RWCString name = utf8ToCp1252((folder / "180000.ctl").string());
    CPageFileContents<CControlData> contents = readControlFile(name);
    RWFile file(name, "wb");
    for (CControlData& record : contents.records) {
        if (!(record.Type & NO_DISPLAY) && record.ControlNo != 4) {
            record.Type |= TAB_MARK;
            record.Enabled = 1;
        }
        writeControlData(file, record);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "forms_view_fields_demo OUTPUT-FOLDER [--menu] [--show MILLISECONDS]\n");
        return 2;
    }
    QApplication app(argc, argv);
    const std::filesystem::path out = argv[1];
    bool menu = false;
    int showFor = 4000;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--menu") == 0) {
            menu = true;
        } else if (std::strcmp(argv[i], "--show") == 0 && i + 1 < argc) {
            showFor = std::atoi(argv[++i]);
        }
    }

    CFormModelEnvironment environment;
    environment.programFolder = sample::makeProgramFolder(out / "program");
    environment.caption = "rovantak";
    CFormModelEnvironmentScope scope(environment);
    unlockFields(environment.programFolder);

    CPageItem page(180000, 0);
    sample::fillForm180(page, environment.programFolder);
    CFieldValueTable values;
    page.collectFieldValues(values);

    std::int32_t modified = 0;
    DemoForm form;
    CFormInterior pane;
    pane.setWindowTitle(QStringLiteral("Status klient (alla program)"));
    pane.resize(840, 1000);
    pane.setUp(values, 180000, 1, 2, 1.0f, 1.0f, &modified, 1, 1);
    pane.show();
    pane.activateWindow();
    pane.setProcessSink(&form, &CFormControl::dispatchProcess);

    QTimer::singleShot(300, [&] {
        if (QWidget* focused = QApplication::focusWidget()) {
            for (const QChar c : QStringLiteral("Åkessons Bygg & Söner AB")) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(focused, &press);
            }
        }
        const CControlData* other = pane.findRecord(menu ? 4 : 5);
        if (!other) {
            return;
        }
        const zPoint o = pane.screenDisplay().origin();
        const QPoint at((other->X1 + other->X2) / 2 - o.x, (other->Y1 + other->Y2) / 2 - o.y);
        if (menu) {
            pane.toggleFieldNumbers();
            // The menu runs its own loop; the timer below ends the program from within it.
            pane.rightButtonDown(at.x(), at.y());
        } else {
            pane.mouseMoved(at.x(), at.y());
        }
    });
    QTimer::singleShot(showFor, [&] { app.quit(); });
    return app.exec();
}
