#include "app/CProgramApp.h"

#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/zPicture.h"
#include "reports/FormCatalogue.h"

#include <QApplication>

namespace {

QString resourceFolder() {
    return toQString(getProgramFolder()) + QStringLiteral("/ui");
}

CFormModelEnvironment programEnvironment() {
    CFormModelEnvironment environment;
    environment.programFolder = getProgramFolder().std();
    environment.caption = getModuleFileTitle();
    environment.formNoToString = &formNoToString;
    return environment;
}

} // namespace

CProgramApp::CProgramApp(int& argc, char** argv)
    : zApp(argc, argv, resourceFolder(), {{QStringLiteral("year"), QString::fromUtf8(kProgramYear)}}),
      environment_(programEnvironment()) {
    QGuiApplication::setDesktopFileName(QStringLiteral("rovantak"));
    // The picture masks of the fields write numbers with the separators of the texts shown.
    zSetNumberSeparators(getDecimalSeparator(), getThousandsSeparator());
    useProgramDialogLayouts();
}
