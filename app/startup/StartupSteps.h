#pragma once
// The program's start-up as a list of named steps: finding and checking the database, the tasks of
// a new installation and of the first start of the year, the schema upgrades, the defaults of the
// settings, the default staff member and the start page. The steps reach the windows only through
// CStartupWindow and the user only through the services, so they run headless.
//
// The main window's constructor calls applyZoomDefault before it builds its toolbar, builds its
// menus, bars and its database object (with the database's status and progress callbacks), and
// then runs the steps; on Ready it clears its command state, sets its caption and shows the
// page-tab row of its form windows, on Quit it asks the framework to quit and returns.

#include "core/CProgramSettings.h"
#include "platform/rw/RWCString.h"

#include <span>

class CDataBase;
class CStartupWindow;

// What the steps share over one start.
struct CStartupContext {
    CStartupContext(CDataBase& database, CStartupWindow& window);

    CDataBase& database;
    CStartupWindow& window;
    // The per-year settings of this program.
    CProgramSettings settings;

    // The version the previous run stored, read before anything may change it (0: none).
    int storedVersion = 0;
    // The installation tasks ran in this start.
    bool justInstalled = false;
    // The data folder as the settings named it when the start began, and the file database in it.
    RWCString regFolder;
    RWCString dbPath;
    // The database was opened for the main window (its long-lived connection is open).
    bool databaseOpened = false;
    // This start is the first of the year (the previous-year question was asked).
    bool firstStartOfYear = false;
    // A schema upgrade failed and left the database as it was: the stored version stays, so that
    // the next start tries again.
    bool upgradeFailed = false;
    // The form the start page step showed or prepared: 998, 701, or 0 for none.
    int startPage = 0;
};

enum class StepResult { Continue, Quit };

struct CStartupStep {
    const char* name;
    StepResult (*run)(CStartupContext&);
};

// The steps in the order they run.
std::span<const CStartupStep> startupSteps();

enum class StartupOutcome { Ready, Quit };

// Runs every step in order and stops at the first that ends the program: Ready when the main
// window is to be shown (with the start page the context names), Quit when the program ends.
StartupOutcome runStartup(CStartupContext& context);

// The zoom default of a first start, before the main window builds its toolbar: both factors
// missing while `programInformation\forstaGangen20131` reads 0 give X 0 and Y 1.
void applyZoomDefault(CProgramSettings& settings);
