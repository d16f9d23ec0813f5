#pragma once
// The main window's commands 786 onImportDatabas (another installation's database of this year)
// and 787 onImportDatabasForegaendeAr (the previous year's database), and the start-up's import of
// the previous year without the dialog. On a server database both roll the database over to the
// new year in place instead.

#include "platform/kit/zEvH.h"
#include "yearwork/DatabaseImportRun.h"

#include <QStringList>

#include <cstdint>
#include <functional>

class CDataBase;
class CHelpFiles;
class CProgramSettings;
class QWidget;
class zMenu;

// Long work under the program's progress dialog over `parent`, with Avbryt and the note that
// stopping changes nothing in the database: on a thread of its own, or (`onThisThread`, for work
// that writes through the window's database or asks questions) here, the dialog painting and
// taking its input at each step the work reports. `cancelNote` says what Avbryt leaves behind
// instead.
CLongWorkRunner progressDialogRunner(QWidget* parent, bool onThisThread, const RWCString& cancelNote = {});

class CDatabaseImportCommands {
public:
    // The frame, database and settings are the main window's (not owned); `showClientRegister`
    // opens the client register on its first tab after an import.
    CDatabaseImportCommands(QWidget* frame, CDataBase& database, CProgramSettings& settings,
                            CHelpFiles* helpFiles, std::function<void()> showClientRegister);

    std::int32_t onImportDatabas(RequestRecord& event);
    std::int32_t onImportDatabasForegaendeAr(RequestRecord& event);
    // The previous year's database from its data folder, every client, existing ones overwritten.
    void importPreviousYearSilently();
    QStringList bindTo(zMenu& menu);

private:
    void run(bool previousYear, bool silent);

    QWidget* frame_;
    CDataBase& database_;
    CProgramSettings& settings_;
    CHelpFiles* helpFiles_;
    std::function<void()> showClientRegister_;
};
