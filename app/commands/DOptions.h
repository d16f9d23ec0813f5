#pragma once
// "Inställningar": the options dialog, a panel of seven buttons that each open one option dialog
// (folders, print settings, fonts, other options, database, the firm's programs, reminders); and
// the two option dialogs of its own, "Utskrifts Inställningar" and "Övrigt". Settings are written
// only when an option dialog ends with OK.

#include "data/dialogs/DialogControls.h"
#include "platform/kit/qt/zFormDialog.h"

class CHelpFiles;
class CMainCommandHost;
class CProgramSettings;

// "Utskrifts Inställningar": the four print options and the sender's logo file.
class DPrintSetup : public zFormDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 695;
    enum Control : int {
        kZeros = dlg695::kZeros,
        kDuplex = dlg695::kDuplex,
        kProposeForm = dlg695::kProposeForm,
        kPdf = dlg695::kPdf,
        kLogo = dlg695::kLogo,
        kBrowse = dlg695::kBrowse,
        kHelp = dlg695::kHelp
    };

    DPrintSetup(QWidget* parent, CProgramSettings& settings, CHelpFiles* helpFiles = nullptr);
    ~DPrintSetup() override;
    // The options and the logo file into their settings.
    void storeSettings();
    // The logo file from a file dialog ("Hämta", BMP files).
    void onBrowse();

private:
    CProgramSettings& settings_;
    CHelpFiles* helpFiles_;
    int marks_[4] = {0, 0, 0, 0};
    RWCString logo_;
};

// "Övrigt": the start page (the firm routines at start), the REKO standard and the tips of the
// start page from the Internet.
class DOptionOvrigt : public zFormDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 721;
    enum Control : int {
        kStartPage = dlg721::kStartPage,
        kReko = dlg721::kReko,
        kInternetTips = dlg721::kInternetTips,
        kHelp = dlg721::kHelp
    };

    DOptionOvrigt(QWidget* parent, CProgramSettings& settings, CHelpFiles* helpFiles = nullptr);
    ~DOptionOvrigt() override;
    // The member of check box 141 (internet\FTPControlText), which the caller fills and stores.
    int internetTips = 0;
    // programInformation\startsida (2 ticked, 1 not) and programInformation\foljREKO (1 or 0).
    void storeSettings();

private:
    CProgramSettings& settings_;
    CHelpFiles* helpFiles_;
    int startPage_ = 0;
    int reko_ = 0;
};

class DOptions : public zFormDialog {
    Q_OBJECT
public:
    static constexpr int kResource = 700;
    enum Control : int {
        kFolders = dlg700::kFolders,
        kPrintSettings = dlg700::kPrintSettings,
        kFonts = dlg700::kFonts,
        kOther = dlg700::kOther,
        kDatabase = dlg700::kDatabase,
        kPrograms = dlg700::kPrograms,
        kReminders = dlg700::kReminders,
        kHelp = dlg700::kHelp,
    };

    // The settings, the help files and the main window's side (not owned).
    DOptions(QWidget* parent, CProgramSettings& settings, CMainCommandHost& host,
             CHelpFiles* helpFiles = nullptr);
    ~DOptions() override;

    // The buttons; each answers 0.
    int onMappinstallningar();
    int onPrintSettings();
    int onTypsnittsinstallningar();
    int onOtherOptions();
    int onDatabasinstallningar();
    int onProgramval();
    int onReminders();
    void recheckDatabase();

    // 1 when the last font dialog of the run was confirmed: the form windows are to be rebuilt.
    int fontsChanged = 0;

private:
    CProgramSettings& settings_;
    CMainCommandHost& host_;
    CHelpFiles* helpFiles_;
};
