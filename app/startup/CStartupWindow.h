#pragma once
// What the start-up needs of the main window: the dialogs, the form windows and the menu and
// window state that only the window layer has. The main window implements it over its frame;
// tests implement it with answers of their own. Every call is made inside the start-up, before the
// message loop runs, so the dialogs are modal.

class CDataBase;

class CStartupWindow {
public:
    virtual ~CStartupWindow() = default;

    // The framework's own start-up of the main frame (TQMain::startUp).
    virtual void runFrameworkStartUp() = 0;
    // Enables, or disables and greys, the six import commands of the Arkiv menu
    // (WMain::enableImportCommands).
    virtual void enableImportCommands(bool enable) = 0;
    // Lets the framework bring the menus up to date (TQMain::updateMenuState).
    virtual void updateMenuState() = 0;
    // Stops the framework's status-line timer (TQMain::stopStatusTimer).
    virtual void stopStatusTimer() = 0;
    // Shows the frame maximised (show command 3) or restored (9); 0 keeps the placement the
    // framework gave. A frame started minimised keeps its placement whatever it is asked.
    virtual void placeWindow(int showCommand) = 0;
    // Enables, or disables and greys, menu item 848 "&Komprimera databas...".
    virtual void enableCompactCommand(bool enable) = 0;

    // The folder settings dialog on the data folder ("&klientfil"); true when the user confirmed
    // it, `mappar\data` then naming the folder chosen.
    virtual bool runDataFolderDialog() = 0;
    // The database set-up dialog DServerSetup, modal; true when it closed with OK (the dialog has
    // then stored what it shows).
    virtual bool runServerSetupDialog() = 0;
    // The staff dialog DMenyHandlaggare over the database with its Cancel button disabled and its
    // two text fields empty. False when the window closed without the dialog's OK, so that the
    // start-up does not ask again in this start.
    virtual bool runDefaultStaffDialog(CDataBase& database) = 0;
    // Offers last year's database and imports it when the user goes on (the main window's
    // WMain::importPreviousYearDatabase with 0).
    virtual void importPreviousYearDatabase() = 0;
    // Refreshes the clients' municipal taxes from the reference tables (WMain::updateKommunalskatter).
    virtual void updateKommunalskatter() = 0;

    // Opens the form window of copy 1 of the form (998, the start page, or 701, the firm
    // routines) through the framework's open-form operation.
    virtual void openForm(int form) = 0;
    // Adds copy 1 of form 701 to the open document when it is missing and tells the form that
    // its field 701000200 changed, so that it fills itself.
    virtual void prepareFirmRoutineForm() = 0;
};
