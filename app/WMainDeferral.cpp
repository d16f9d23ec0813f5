// The deferral guide of the main window (commands 775 and 819) and what the deferral forms ask of
// the main window.

#include "app/WMain.h"

#include "app/WMainSides.h"
#include "app/commands/DBasuppgifter.h"
#include "core/CProgramSettings.h"
#include "db/CDataBase.h"
#include "platform/kit/qt/zWaitCursor.h"
#include "reports/deferral/DeferralGuide.h"
#include "reports/view/DAndraAnstand.h"
#include "reports/view/DAnstandGuide.h"

std::int32_t WMain::onAnstandsguide(RequestRecord&) {
    CProgramSettings& settings = *commandSettings_;
    if (senderDataIncomplete(settings)) {
        DBasuppgifter firmData(
            this, settings, database_.get(),
            [this](QWidget* owner, TaxOfficeRecord& record) {
                return commandSide_->chooseTaxOffice(owner, record);
            },
            helpFiles());
        if (firmData.runModal() != IDOK) {
            return 0;
        }
    }
    DAnstandGuide guide(this, settings, database_.get(), forms());
    // Every staff member of the register, after "Alla handläggare".
    guide.overfor()->fillHandlaggare(database_->getAcountantNameList());
    guide.runModal();
    if (!guide.isFinished()) {
        return 0;
    }
    // Only a finished guide unlocks the export of the files it prepared.
    settings.setSettingAlternativOkToExportSRU(1);
    openForm(formOfSendWay(guide.skickasVia()->getSkickasVia()), 1);
    return 0;
}

bool WMain::DeferralSide::chooseTaxOffice(TaxOfficeRecord& record) {
    return w_.commandSide_->chooseTaxOffice(&w_, record);
}

void WMain::DeferralSide::openTaxAgencyWebPage() {
    RequestRecord command;
    w_.TQMain::openTaxAgencyWebPage(command);
}

void WMain::DeferralSide::showWebGuide() {
    RequestRecord command;
    w_.TQMain::showWebGuide(command);
}

bool WMain::DeferralSide::changeDeferral(CDeferralChange& change) {
    DAndraAnstand dialog(&w_);
    dialog.setValues(change);
    if (dialog.runModal() != IDOK) {
        return false;
    }
    change = dialog.values();
    return true;
}

void WMain::DeferralSide::showBusy(bool on) {
    showWaitCursor(on);
}
