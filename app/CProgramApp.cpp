#include "app/CProgramApp.h"

#include "core/FilesAndPaths.h"
#include "core/ProgramYear.h"
#include "platform/kit/qt/QtText.h"

#include <QApplication>

namespace {

QString resourceFolder() {
    return toQString(getProgramFolder()) + QStringLiteral("/ui");
}

CFormModelEnvironment programEnvironment() {
    CFormModelEnvironment environment;
    environment.programFolder = getProgramFolder().std();
    environment.caption = getModuleFileTitle();
    return environment;
}

} // namespace

CProgramApp::CProgramApp(int& argc, char** argv)
    : zApp(argc, argv, resourceFolder(), {{QStringLiteral("year"), QString::fromUtf8(kProgramYear)}}),
      environment_(programEnvironment()) {
    QGuiApplication::setDesktopFileName(QStringLiteral("rovantak"));
}
