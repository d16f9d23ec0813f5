#include "platform/kit/qt/zApp.h"

#include "platform/kit/qt/QtText.h"

#include <QApplication>

namespace {
zApp* application = nullptr;

// Made before the members that need it: the Qt application, unless the process has one.
std::unique_ptr<QApplication> makeQt(int& argc, char** argv) {
    if (QCoreApplication::instance()) {
        return nullptr;
    }
    return std::make_unique<QApplication>(argc, argv);
}
} // namespace

zApp::zApp(int& argc, char** argv, const QString& resourceFolder, const std::map<QString, QString>& variables)
    : ownQt_(makeQt(argc, argv)), servicesScope_(services_), resourcesScope_(resources_),
      timer_(std::make_unique<zTimer>()) {
    application = this;
    for (const auto& [name, value] : variables) {
        resources_.setVariable(name, value);
    }
    QString error;
    loaded_ = resources_.load(resourceFolder, &error);
    if (!loaded_) {
        services_.messageBox(toRWCString(error + QStringLiteral("\n\nProgrammet avslutas.")),
                             toRWCString(QCoreApplication::applicationName()), MB_OK | MB_ICONERROR);
        quit(1);
    }
}

zApp::~zApp() {
    timer_.reset();
    if (application == this) {
        application = nullptr;
    }
}

zApp* zApp::instance() {
    return application;
}

int zApp::exec() {
    if (quitRequested_) {
        return quitCode_;
    }
    return QApplication::exec();
}

void zApp::quit(int code) {
    quitRequested_ = true;
    quitCode_ = code;
    QCoreApplication::exit(code);
}
