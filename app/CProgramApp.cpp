#include "app/CProgramApp.h"

#include "core/FilesAndPaths.h"
#include "core/NumberText.h"
#include "core/ProgramYear.h"
#include "db/CDataBase.h"
#include "db/SchemaUpgrade.h"
#include "forms/model/PageFiles.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/zPicture.h"
#include "platform/rw/HelperThread.h"
#include "platform/services/BoxCaption.h"
#include "platform/win/Registry.h"
#include "reports/FormCatalogue.h"

#include <QGuiApplication>

namespace {

QString resourceFolder() {
    return toQString(getProgramFolder()) + QStringLiteral("/ui");
}

CFormModelEnvironment programEnvironment() {
    CFormModelEnvironment environment;
    environment.programFolder = getProgramFolder().std();
    // The forms' message boxes carry the program's name, as every other box of the program does,
    // not the name of its file.
    environment.caption = kBoxCaption;
    environment.formNoToString = &formNoToString;
    return environment;
}

} // namespace

CProgramApp::CProgramApp(int& argc, char** argv)
    : zApp(argc, argv, resourceFolder(), {{QStringLiteral("year"), QString::fromUtf8(kProgramYear)}},
           // The start-up reads the settings first of all. Their files and the program folder
           // are found here: the environment is read only while no other thread can be changing
           // it. Meanwhile the texts that its check of the file database's tables compares them
           // with are made, and the program folder, where it looks for the start page's files,
           // is looked at.
           [user = win::regStoreFile(HKEY_CURRENT_USER), classes = win::regStoreFile(HKEY_CLASSES_ROOT),
            folder = std::filesystem::path(getProgramFolder().std())] {
               win::regPreload(HKEY_CURRENT_USER, user);
               win::regPreload(HKEY_CLASSES_ROOT, classes);
               schemaupgrade::prepareTablesCheck();
               lookAtPageFolder(folder);
           }),
      environment_(programEnvironment()) {
    // The start-up's first opens of the file database read its whole schema: two connections are
    // opened while the main window builds its menus and bars, ready when the start-up begins. The
    // settings were read beside the tables.
    warmedText_ = CDataBase::registeredFileConnectionString(kProgramYear);
    if (warmedText_.length() > 0) {
        sessionWarmUp_ =
            rwStartHelperThread([text = warmedText_] { _Connection::WarmPooledSessions(text, 2); });
    }
    QGuiApplication::setDesktopFileName(QStringLiteral("rovantak"));
    // The picture masks of the fields write numbers with the separators of the texts shown.
    zSetNumberSeparators(getDecimalSeparator(), getThousandsSeparator());
    useProgramDialogLayouts();
}

bool CProgramApp::warmsSessionsFor(const _bstr_t& connectionText) const {
    return warmedText_.length() > 0 && warmedText_ == connectionText;
}

void CProgramApp::waitForWarmedSessions() {
    if (sessionWarmUp_.joinable()) {
        sessionWarmUp_.join();
    }
}

void CProgramApp::waitForStartupReads() {
    zApp::waitForStartupReads();
    waitForWarmedSessions();
}
