#include "app/DServerSetup.h"

#include "app/startup/CServerSetup.h"
#include "data/ui/CommandIds.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/zButtonControls.h"
#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/kit/qt/zMenu.h"

#include <QPalette>
#include <QWidget>

namespace {

// The command of "&Inställningar...", whose options dialog sets the data folder.
constexpr std::uint16_t kOptionsCommand = cmd::kInstallningar;

// A field the user cannot change shows a light grey background, one he can a white one.
void showFieldEnabled(zControl* field, bool enabled) {
    if (!field) {
        return;
    }
    field->setEnabled(enabled);
    QWidget* widget = field->widget();
    QPalette palette = widget->palette();
    const QColor background = enabled ? QColor(255, 255, 255) : QColor(192, 192, 192);
    palette.setColor(QPalette::Active, QPalette::Base, background);
    palette.setColor(QPalette::Inactive, QPalette::Base, background);
    palette.setColor(QPalette::Disabled, QPalette::Base, background);
    widget->setPalette(palette);
}

// Whether the main window answers the options command; the folder button is of no use otherwise.
bool optionsCommandAvailable() {
    const zMDIAppFrame* frame = zMDIAppFrame::mainFrame();
    return frame && frame->menu() && frame->menu()->handlers().isBound(kOptionsCommand);
}

} // namespace

DServerSetup::DServerSetup(QWidget* parent, const CProgramSettings& settings)
    : zFormDialog(parent, withProgramLayouts(kResource)), state_(std::make_unique<CServerSetup>(settings)) {
    bindText(kServer, &state_->server);
    bindText(kDatabase, &state_->database);
    bindText(kUser, &state_->user);
    bindText(kPassword, &state_->password);
    for (const int id : {int(kAccess), int(kSqlServer)}) {
        if (auto* radio = controlAs<zRadioButton>(id)) {
            connect(radio, &QRadioButton::clicked, this, [this, id] { onDatabaseKindChanged(id); });
        }
    }
    onButton(kFolderButton, [this](int) {
        postOptionsCommand();
        return 1;
    });
    onButton(IDOK, [this](int) {
        // The texts as the user left them, checked and stored; a text that cannot be used keeps
        // the dialog open after its message.
        storeData();
        return state_->onOK();
    });
    showState();
}

DServerSetup::~DServerSetup() = default;

void DServerSetup::showStoredDatabaseKind() {
    state_->showStoredDatabaseKind();
    showState();
}

void DServerSetup::onDatabaseKindChanged(int id) {
    // The texts typed so far stay when the user only looks at the other kind.
    storeData();
    state_->onDatabaseKindChanged(id);
    showState();
}

void DServerSetup::showState() {
    const CServerSetup& s = *state_;
    for (const int id : {int(kAccess), int(kSqlServer)}) {
        if (zControl* radio = control(id)) {
            radio->setCheckState(s.kind() == id ? 1 : 0);
            radio->setEnabled(s.kindEnabled());
        }
    }
    if (zControl* folder = control(kFolderButton)) {
        folder->setEnabled(s.folderButtonEnabled() && optionsCommandAvailable());
        folder->widget()->setVisible(s.folderButtonVisible());
    }
    for (const int id : {int(kServer), int(kDatabase), int(kUser), int(kPassword)}) {
        showFieldEnabled(control(id), s.fieldsEnabled());
    }
    showData();
}

void DServerSetup::postOptionsCommand() {
    if (zMDIAppFrame* frame = zMDIAppFrame::mainFrame()) {
        frame->sendCommand(kOptionsCommand);
    }
}

bool runServerSetupDialog(QWidget* parent, const CProgramSettings& settings) {
    DServerSetup dialog(parent, settings);
    return dialog.runModal() == IDOK;
}
