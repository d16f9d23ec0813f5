/*
 * Runs the options panel and two of the dialogs behind its buttons, print settings and other
 * options. DOptions ties each button to a member function, which either opens a dialog itself or
 * passes the work to the host. The two option dialogs load settings into members, bind those to
 * controls and show them; on OK they store the members once confirm() has succeeded. The settings
 * object is held by reference and shared by all of them, so it must outlive the dialogs.
 */
#include "app/commands/DOptions.h"

#include "app/commands/DProgramval.h"
#include "app/commands/MainCommandHost.h"
#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"

namespace {

// The print options of the check boxes, in the order of their members.
constexpr SettingKey kPrintOptions[4] = {keys::kUtskriftUtskriftNollor, keys::kUtskriftDubbelsidigUtskrift,
                                         keys::kUtskriftAngeBlankettSomForslag, keys::kUtskriftSkrivTillPDF};

} // namespace

// --- Utskrifts Inställningar. ---

DPrintSetup::DPrintSetup(QWidget* parent, CProgramSettings& settings, CHelpFiles* helpFiles)
    : zFormDialog(parent, withProgramLayouts(kResource)), settings_(settings), helpFiles_(helpFiles) {
    // The index joins this array with kPrintOptions and marks_, so all three must keep one order:
    // index 1 is the duplex box, its key and its mark.
    const int boxes[4] = {kZeros, kDuplex, kProposeForm, kPdf};
    for (int i = 0; i < 4; ++i) {
        // Any stored value other than 0 becomes 1, and OK writes it back in that form.
        marks_[i] = settings_.readSettingInt(kPrintOptions[i]) != 0 ? 1 : 0;
        bindCheck(boxes[i], &marks_[i]);
    }
    logo_ = settings_.getSettingString(keys::kUtskriftLogoFil);
    bindText(kLogo, &logo_);
    // Comes after the bindings, since it is the bound members that are shown.
    showData();
    onButton(kBrowse, [this](int) {
        onBrowse();
        return 1;
    });
    onButton(IDOK, [this](int) {
        // storeSettings writes the members and not the controls, so it may only run after a
        // successful confirm().
        if (confirm()) {
            storeSettings();
        }
        return 1;
    });
}

DPrintSetup::~DPrintSetup() = default;

void DPrintSetup::onBrowse() {
    CFileChoice choice;
    choice.title = "Hämta"_cp;
    // The file dialog starts from the text in the field, which may be newer than logo_.
    choice.initialPath = control(kLogo) ? control(kLogo)->text() : RWCString();
    choice.filters = {{"BMP Filer (*.bmp)", "*.bmp"}};
    RWCString chosen;
    if (services().chooseFile(choice, chosen)) {
        if (zControl* logo = control(kLogo)) {
            // Only the field changes here; the setting is written on OK.
            logo->setText(chosen);
        }
    }
}

void DPrintSetup::storeSettings() {
    for (int i = 0; i < 4; ++i) {
        settings_.writeSettingInt(kPrintOptions[i], marks_[i]);
    }
    settings_.setSettingString(keys::kUtskriftLogoFil, logo_);
}

// --- Övrigt. ---

DOptionOvrigt::DOptionOvrigt(QWidget* parent, CProgramSettings& settings, CHelpFiles* helpFiles)
    : zFormDialog(parent, withProgramLayouts(kResource)), settings_(settings), helpFiles_(helpFiles) {
    // The setting is 2 for ticked, and any other stored value shows as not ticked. Storing gives 2
    // or 1, never 0.
    startPage_ = settings_.getSettingProgramInformationStartsida() == 2 ? 1 : 0;
    reko_ = settings_.readSettingInt(keys::kProgramInformationFoljREKO) == 1 ? 1 : 0;
    bindCheck(kStartPage, &startPage_);
    bindCheck(kReko, &reko_);
    // The member is still 0 when it is bound, so a caller that fills it afterwards must call
    // showData() again.
    bindCheck(kInternetTips, &internetTips);
    showData();
    onButton(IDOK, [this](int) {
        if (confirm()) {
            storeSettings();
        }
        return 1;
    });
}

DOptionOvrigt::~DOptionOvrigt() = default;

void DOptionOvrigt::storeSettings() {
    settings_.setSettingProgramInformationStartsida(startPage_ ? 2 : 1);
    settings_.writeSettingInt(keys::kProgramInformationFoljREKO, reko_ ? 1 : 0);
}

// --- Inställningar. ---

DOptions::DOptions(QWidget* parent, CProgramSettings& settings, CMainCommandHost& host, CHelpFiles* helpFiles)
    : zFormDialog(parent, withProgramLayouts(kResource)), settings_(settings), host_(host),
      helpFiles_(helpFiles) {
    // Pairs of button id and handler; a new button needs only a row here and its member function.
    const std::pair<int, int (DOptions::*)()> buttons[] = {
        {kFolders, &DOptions::onMappinstallningar},     {kPrintSettings, &DOptions::onPrintSettings},
        {kFonts, &DOptions::onTypsnittsinstallningar},  {kOther, &DOptions::onOtherOptions},
        {kDatabase, &DOptions::onDatabasinstallningar}, {kPrograms, &DOptions::onProgramval},
        {kReminders, &DOptions::onReminders},
    };
    for (const auto& [id, member] : buttons) {
        // The handler outlives the local table, so it keeps its own copy of the member pointer.
        // The 1 marks the click as handled, whatever the member answers.
        onButton(id, [this, member = member](int) {
            (this->*member)();
            return 1;
        });
    }
}

DOptions::~DOptions() = default;

void DOptions::recheckDatabase() {
    host_.recheckDatabase();
}

int DOptions::onMappinstallningar() {
    // Read before the folder dialog runs, as the dialog may change this very setting.
    const RWCString before = settings_.getSettingMapparData();
    // The right to change the folders: the database administrator's key, for this program only.
    RWCString right = "-1";
    const RWCString key = settings_.sharedSettingPath(keys::kZada2013IsAdminEnableChangeDB_RV);
    // The stored right counts only under this module name and with the key present; otherwise
    // right stays "-1", which permits the change.
    if (getModuleFileTitle() == "rovantak" && settings_.keyExists(key)) {
        right = settings_.getSettingZada2013IsAdminEnableChangeDB_RV();
    }
    // Without a right set (no key, another program, "-1") the folders are not restricted, as the
    // database set-up dialog holds it.
    if (right == "1" || right == "-1") {
        if (host_.runFolderSettings(this)) {
            const RWCString after = settings_.getSettingMapparData();
            // The database is checked again after each stored confirmation, even for the same
            // folder, while the restart message needs a folder that differs from before.
            if (host_.storeDataFolder(after)) {
                recheckDatabase();
                if (after != before) {
                    services().messageBox(
                        "För att din ändring av sökväg ska gälla måste du starta om programmet."_cp,
                        kBoxCaption, MB_OK | MB_ICONWARNING);
                }
            }
        }
        return 0;
    }
    services().messageBox(
        "Du har inte behörighet att ändra denna inställningen. Kontakta databasadministratören."_cp,
        kBoxCaption, MB_OK | MB_ICONWARNING);
    return 0;
}

int DOptions::onPrintSettings() {
    DPrintSetup setup(this, settings_, helpFiles_);
    setup.runModal();
    return 0;
}

int DOptions::onTypsnittsinstallningar() {
    // Assigned anew on each run, so a confirmed font dialog followed by a cancelled one leaves 0.
    fontsChanged = host_.runFontDialog(this) ? 1 : 0;
    return 0;
}

int DOptions::onOtherOptions() {
    DOptionOvrigt other(this, settings_, helpFiles_);
    // This setting is a shared one that DOptionOvrigt::storeSettings does not write, so it is
    // loaded here and stored below after IDOK.
    other.internetTips = settings_.readSharedSettingInt(keys::kInternetFTPControlText) != 0 ? 1 : 0;
    other.showData();
    if (other.runModal() == IDOK) {
        settings_.writeSharedSettingInt(keys::kInternetFTPControlText, other.internetTips);
    }
    return 0;
}

int DOptions::onDatabasinstallningar() {
    host_.runDatabaseSettings(this);
    return 0;
}

int DOptions::onProgramval() {
    // DProgramval writes its own settings on OK, so its result is not needed.
    DProgramval programs(this, settings_);
    programs.runModal();
    return 0;
}

int DOptions::onReminders() {
    host_.runReminders(this);
    return 0;
}
