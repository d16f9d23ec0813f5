/*
 * Runs the margin dialog and the data folder dialog over the program settings. In the margin
 * dialog, a table row ties each field to its label, setting and group; loadGroup fills and shows a
 * group, and storeGroups writes back the groups that were loaded. The folder dialog takes its text
 * from the settings, but leaves the judging and storing of the folder to the CDataFolderEngine
 * when OK is pressed. Both run functions prepare the dialog before runModal() and write their
 * settings only after an OK.
 */
#include "framework/dialogs/MarginAndFolderDialogs.h"

#include "data/dialogs/DialogControls.h"
#include "framework/dialogs/FrameToolsInterfaces.h"

#include "core/CProgramSettings.h"
#include "core/HelpFiles.h"
#include "core/NumberText.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/zEditControls.h"
#include "platform/kit/qt/zStaticControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

// A row's position in the table is also its index in margins_ and arrows_, so those arrays must
// have as many elements as there are rows. The setting is held by reference, so the key object
// must outlive the table.
struct MarginField {
    int field;
    int label;
    const SettingKey& setting;
    DMarginalinstallningar::Group group;
};

// The fields in the order of their ids, with their labels and settings.
constexpr MarginField kMargins[7] = {
    {dlg320::kVittPapper, dlg320::kVittPapperText, keys::kUtskriftTopMarginalNormal,
     DMarginalinstallningar::WhitePaper},
    {dlg320::kSkvBlankett, dlg320::kSkvBlankettText, keys::kUtskriftTopMarginalRSV,
     DMarginalinstallningar::TaxAgencyForm},
    {dlg320::kForlangdHuvudblankett, dlg320::kForlangdHuvudblankettText, keys::kUtskriftTopMarginalRSVLang,
     DMarginalinstallningar::ExtendedMainForm},
    {dlg320::kVittPapperUddaSidor, dlg320::kVittPapperUddaSidorText, keys::kUtskriftVansterMarginalNormalUdda,
     DMarginalinstallningar::WhitePaper},
    {dlg320::kVittPapperJamnaSidor, dlg320::kVittPapperJamnaSidorText,
     keys::kUtskriftVansterMarginalNormalJamn, DMarginalinstallningar::WhitePaper},
    {dlg320::kSkvBlankettUddaSidor, dlg320::kSkvBlankettUddaSidorText, keys::kUtskriftVansterMarginalRSVUdda,
     DMarginalinstallningar::TaxAgencyForm},
    {dlg320::kSkvBlankettJamnaSidor, dlg320::kSkvBlankettJamnaSidorText,
     keys::kUtskriftVansterMarginalRSVJamn, DMarginalinstallningar::TaxAgencyForm},
};

// loadGroup and step both clamp to these limits.
constexpr int kLowest = -99;
constexpr int kHighest = 99;

const SettingKey& kFolderLockKey = keys::kZada2013IsAdminEnableDataMappRV;

// Accepts null, so that callers can pass the result of control() without testing it.
void showControl(zControl* control, bool visible) {
    if (control) {
        control->widget()->setVisible(visible);
    }
}

} // namespace

// Marginalinställningar.

DMarginalinstallningar::DMarginalinstallningar(QWidget* parent, CProgramSettings& settings)
    : zFormDialog(parent, withProgramLayouts(320)), settings_(settings) {
    // Every field is bound, given arrows and then hidden, so a group that is never loaded stays
    // out of sight.
    for (std::size_t i = 0; i < std::size(kMargins); ++i) {
        const MarginField& m = kMargins[i];
        bindNumber(m.field, &margins_[i], "-##");
        zControl* field = control(m.field);
        // A field the layout lacks gets no arrows; its place in arrows_ stays null, which
        // loadGroup tests for.
        if (!field) {
            continue;
        }
        field->widget()->setToolTip(QStringLiteral("Använd pil upp/ner för att ändra"));
        // Lets eventFilter see the field's key presses before the field itself does.
        field->widget()->installEventFilter(this);
        // The arrows stand against the field's right side.
        zControlLayout arrowsLayout;
        arrowsLayout.kind = zControlKind::UpDown;
        auto* arrows = new zUpDown(this, arrowsLayout);
        const QRect place = field->widget()->geometry();
        // QRect::right() is the last pixel inside the rectangle, hence the + 1: a field at x 100
        // with width 40 ends at 139, and the arrows begin at 140.
        arrows->setGeometry(place.right() + 1, place.top(), units().toPixelsX(9), place.height());
        const int index = static_cast<int>(i);
        // The index is captured by value because the handler runs long after the loop has ended.
        // Code 0 raises the value by one and any other code lowers it.
        arrows->setStepHandler([this, index](int code) { step(index, code == 0 ? 1 : -1); });
        addControl(arrows);
        arrows_[i] = arrows;
        showControl(field, false);
        showControl(control(m.label), false);
        arrows->hide();
    }
}

void DMarginalinstallningar::loadGroup(Group group) {
    for (std::size_t i = 0; i < std::size(kMargins); ++i) {
        const MarginField& m = kMargins[i];
        if (m.group != group) {
            continue;
        }
        // A stored value outside the limits is shown as the nearest limit, for example 150 as 99.
        // The setting itself changes only if the dialog is confirmed.
        const int value = std::clamp(settings_.readSettingInt(m.setting), kLowest, kHighest);
        margins_[i] = value;
        if (zControl* field = control(m.field)) {
            field->setText(intToString(value));
            showControl(field, true);
        }
        showControl(control(m.label), true);
        if (arrows_[i]) {
            arrows_[i]->show();
        }
    }
    // This mark is what lets storeGroups write the group.
    shown_[group] = true;
}

void DMarginalinstallningar::step(int index, int by) {
    zControl* field = control(kMargins[index].field);
    if (!field) {
        return;
    }
    // Counts from the text in the field and not from margins_, so that a number just typed is the
    // starting point: 12 becomes 13 on a step up, while 99 stays 99.
    const int value = std::clamp(stringToInt(field->text()) + by, kLowest, kHighest);
    margins_[static_cast<std::size_t>(index)] = value;
    field->setText(intToString(value));
}

// Finds the row whose field received the key and steps it. Returning true consumes the arrow key,
// so the field does not act on it as well; every other event goes on to the base class.
bool DMarginalinstallningar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        for (std::size_t i = 0; i < std::size(kMargins); ++i) {
            const zControl* field = control(kMargins[i].field);
            if (field && field->widget() == watched && (key == Qt::Key_Up || key == Qt::Key_Down)) {
                step(static_cast<int>(i), key == Qt::Key_Up ? 1 : -1);
                return true;
            }
        }
    }
    return zFormDialog::eventFilter(watched, event);
}

void DMarginalinstallningar::storeGroups() {
    for (const MarginField& m : kMargins) {
        // The fields of a group that was not loaded never received their settings, so writing them
        // would replace stored margins with values the user has not seen.
        if (!shown_[m.group]) {
            continue;
        }
        const zControl* field = control(m.field);
        settings_.writeSettingInt(m.setting, field ? stringToInt(field->text()) : 0);
    }
}

void runMarginalinstallningarDialog(QWidget* parent, CProgramSettings& settings, CHelpFiles* helpFiles,
                                    int helpContext, int showWhitePaper, int showTaxAgencyForm,
                                    int showExtendedMainForm) {
    // The dialog lives until the function returns, since storeGroups still reads its fields after
    // runModal() has ended.
    DMarginalinstallningar dialog(parent, settings);
    dialog.helpFiles = helpFiles;
    dialog.helpContext = helpContext;
    if (helpContext != 0) {
        dialog.setHelpTopic(helpContext);
    }
    // The groups must be loaded before runModal(), because the constructor has hidden all the
    // fields.
    if (showWhitePaper) {
        dialog.loadGroup(DMarginalinstallningar::WhitePaper);
    }
    if (showTaxAgencyForm) {
        dialog.loadGroup(DMarginalinstallningar::TaxAgencyForm);
    }
    if (showExtendedMainForm) {
        dialog.loadGroup(DMarginalinstallningar::ExtendedMainForm);
    }
    if (dialog.runModal() == IDOK) {
        dialog.storeGroups();
    }
}

// Mappinställningar.

DMappinstallningar::DMappinstallningar(QWidget* parent, CProgramSettings& settings,
                                       const RWCString& folderName)
    : zFormDialog(parent, withProgramLayouts(303)) {
    bindText(dlg303::kMapp, &dataFolder_);
    bindCheck(dlg303::kSokAvenIAlla, &subfolders_);
    if (auto* label = controlAs<zStaticText>(dlg303::kMappForText)) {
        label->setText("Mapp för "_cp + folderName);
        if (zControl* field = control(dlg303::kMapp)) {
            // Ties the label to the field, so that the label's access key leads there.
            label->labelFor(field->widget());
        }
    }
    onButton(dlg303::kBladdra, [this](int) {
        browse();
        return 1;
    });
    // The administrator's lock: "1" opens the folder for change, "0" closes it. It holds whatever
    // the program file is called.
    if (settings.hasSharedSetting(kFolderLockKey)) {
        const RWCString lock = settings.getSharedSettingString(kFolderLockKey);
        // Any other value is treated like a missing setting: locked_ stays false and the controls
        // keep their state.
        if (lock == "1" || lock == "0") {
            locked_ = lock == "0";
            // Only the field and its browse button are locked; the subfolder switch can still be
            // changed.
            for (const int id : {dlg303::kMapp, dlg303::kBladdra}) {
                if (zControl* c = control(id)) {
                    c->setEnabled(!locked_);
                }
            }
        }
    }
}

void DMappinstallningar::setDataFolderText(const RWCString& folder) {
    dataFolder_ = folder;
    if (zControl* field = control(dlg303::kMapp)) {
        field->load();
    }
}

void DMappinstallningar::setSearchesSubfolders(int on) {
    // Brings any nonzero value to 1, so that the bound member holds only 0 or 1.
    subfolders_ = on ? 1 : 0;
    if (zControl* box = control(dlg303::kSokAvenIAlla)) {
        box->load();
    }
}

void DMappinstallningar::browse() {
    zControl* field = control(dlg303::kMapp);
    // The lock is tested here too, since browse() is public and can be called without the disabled
    // button.
    if (!field || locked_) {
        return;
    }
    // Takes what has been typed into dataFolder_, so that the browser starts there. If the user
    // cancels the browser, the typed text remains.
    field->store();
    RWCString chosen;
    if (services().chooseFolder("Bläddra"_cp, dataFolder_, chosen)) {
        setDataFolderText(chosen);
    }
}

void DMappinstallningar::initDialog() {
    // A disabled field cannot take the focus, so with a locked folder the focus is left where it
    // is.
    if (zControl* field = control(dlg303::kMapp); field && field->isEnabled()) {
        field->widget()->setFocus(Qt::OtherFocusReason);
    }
}

int runMappinstallningarDialog(QWidget* parent, CDataFolderEngine& engine, CProgramSettings& settings,
                               CHelpFiles* helpFiles, int helpContext, const RWCString& folderName) {
    DMappinstallningar dialog(parent, settings, folderName);
    dialog.helpFiles = helpFiles;
    dialog.helpContext = helpContext;
    if (helpContext != 0) {
        dialog.setHelpTopic(helpContext);
    }
    dialog.setDataFolderText(settings.getSettingMapparData());
    dialog.setSearchesSubfolders(settings.readSettingInt(keys::kMapparSokUnderMappar));
    // Warns about an unusable folder before the dialog opens. The answer is not needed, because
    // the user can correct the folder in the dialog and it is tested again on OK.
    engine.checkDocumentFolder(dialog.getDataFolderText());
    dialog.onButton(IDOK, [&](int) {
        // storeData() must come first, as getDataFolderText() returns the member and not the text
        // on screen. If it fails, the 1 returned keeps the dialog open.
        if (!dialog.storeData()) {
            return 1;
        }
        // A locked folder is stored as it stands, whatever the field holds.
        const RWCString folder =
            dialog.isFolderLocked() ? settings.getSettingMapparData() : dialog.getDataFolderText();
        // A folder the engine refuses keeps the dialog open, so that the user corrects it or
        // cancels: the caller must not take it for a stored folder.
        return engine.setDocumentFolder(folder) ? 0 : 1;
    });
    if (dialog.runModal() != IDOK) {
        return 0;
    }
    // Written only here, after the engine has accepted the folder, so a cancelled dialog leaves
    // the switch as it was.
    settings.writeSettingInt(keys::kMapparSokUnderMappar, dialog.searchesSubfolders() ? 1 : 0);
    return 1;
}
