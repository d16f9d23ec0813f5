#pragma once
// Two option dialogs over the settings store: the print margins in millimetres of plain white paper,
// of the Tax Agency's forms and of the extended main form (each group shown only when asked for),
// and the data folder with the switch that also searches its subfolders.

#include "platform/kit/qt/zFormDialog.h"

#include <array>
#include <cstdint>

class CDataFolderEngine;
class CHelpFiles;
class CProgramSettings;
class zUpDown;

// Marginalinställningar: seven margins of -99 to 99 mm, each with arrows beside it.
class DMarginalinstallningar : public zFormDialog {
    Q_OBJECT
public:
    enum Group { WhitePaper, TaxAgencyForm, ExtendedMainForm };

    DMarginalinstallningar(QWidget* parent, CProgramSettings& settings);

    // Reads the group's settings into its fields and shows them.
    void loadGroup(Group group);
    // Writes the fields of the groups shown into their settings (an empty field writes 0).
    void storeGroups();
    bool isGroupShown(Group group) const { return shown_[group]; }

    CHelpFiles* helpFiles = nullptr;
    int helpContext = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(int field, int by);

    CProgramSettings& settings_;
    std::array<bool, 3> shown_{};
    std::array<double, 7> margins_{};
    std::array<zUpDown*, 7> arrows_{};
};

// Mappinställningar: the data folder (typed or chosen in the folder browser) and whether the
// subfolders are searched too. An administrator can lock the folder.
class DMappinstallningar : public zFormDialog {
    Q_OBJECT
public:
    // `folderName` completes the field's label "Mapp för " (with its access key).
    DMappinstallningar(QWidget* parent, CProgramSettings& settings, const RWCString& folderName);

    RWCString getDataFolderText() const { return dataFolder_; }
    int searchesSubfolders() const { return subfolders_; }
    void setDataFolderText(const RWCString& folder);
    void setSearchesSubfolders(int on);
    // Whether the administrator has locked the folder (the field and Bläddra are then greyed).
    bool isFolderLocked() const { return locked_; }
    // Bläddra: the folder browser, starting at what the field holds.
    void browse();

    CHelpFiles* helpFiles = nullptr;
    int helpContext = 0;

protected:
    void initDialog() override;

private:
    RWCString dataFolder_;
    int subfolders_ = 0;
    bool locked_ = false;
};

// The margin dialog with the groups asked for; on OK the margins of the groups shown are stored.
void runMarginalinstallningarDialog(QWidget* parent, CProgramSettings& settings, CHelpFiles* helpFiles,
                                    int helpContext, int showWhitePaper, int showTaxAgencyForm,
                                    int showExtendedMainForm);
// The folder dialog: 1 when the user confirmed a usable folder, which the engine has stored, and the
// subfolder switch was written; 0 when cancelled, with nothing written. A folder the engine refuses
// (it tells the user why) keeps the dialog open.
int runMappinstallningarDialog(QWidget* parent, CDataFolderEngine& engine, CProgramSettings& settings,
                               CHelpFiles* helpFiles, int helpContext, const RWCString& folderName);
