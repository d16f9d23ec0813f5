// The engagement notification of the main window (command 776): a saved notification shown, or a
// new one filled from the agreed engagements; and the dialogs the notification's form asks for.

#include "app/WMain.h"

#include "app/NotificationDialogs.h"
#include "app/WMainSides.h"
#include "app/commands/DByraUppgifter.h"
#include "core/CTextList.h"
#include "core/FolderBrowser.h"
#include "db/CDataBase.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/BoxCaption.h"
#include "platform/services/CServices.h"
#include "reports/notification/CUPPDRAGSANMALAN_1.h"
#include "reports/view/DUppdragsanmalanGuide.h"

// The document stays as it is until the user has decided: a Cancel, a chooser left without a pick
// or an unfinished guide returns before addFormInstance. Each way out answers 0.
std::int32_t WMain::onUppdragsanmalan(RequestRecord&) {
    if (!database_) {
        return 0;
    }
    CTextList names;
    CTextList* list = &names;
    int count = 0;
    RWCString chosen;
    bool fresh = true;
    // The question comes whenever the table holds rows; rows saved without a name (one notification
    // with no name to list) are shown on Ja as that one.
    if (database_->getUppdragsanmalan(list, count)) {
        const int answer = services().messageBox(CUPPDRAGSANMALAN_1::savedNotificationsQuestion(count, true),
                                                 kBoxCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) {
            return 0;
        }
        // No leaves fresh set, so a new notification is made although saved ones exist. A count of
        // 1 skips the chooser.
        if (answer == IDYES) {
            fresh = false;
            if (count > 1) {
                const std::optional<RWCString> picked = chooseUppdragsanmalan(this, names, false);
                if (!picked) {
                    return 0;
                }
                chosen = *picked;
            } else {
                // Takes the first name and stops. An empty list leaves chosen empty, and the load
                // below gets that empty name.
                for (const RWCString* name : names.list()) {
                    chosen = *name;
                    break;
                }
            }
        }
    }
    std::optional<CNotificationGuideChoice> guided;
    // The guide runs only for a new notification. Past this test guided holds a choice whenever
    // fresh is true, which is why it is dereferenced below without a check.
    if (fresh && !(guided = reportSide_->runNotificationGuide())) {
        return 0;
    }
    if (!addFormInstance(818, 1)) {
        return 0;
    }
    CUPPDRAGSANMALAN_1 form(forms(), 818000, 1);
    if (fresh) {
        // A new notification starts from copy 1 alone. With copies 1, 2 and 4, the loop removes 4,
        // skips the gap at 3 and removes 2.
        for (std::int32_t c = form.getLastCopy(818); c >= 2; --c) {
            if (form.formExists(818, c)) {
                form.removeForm(818, c);
            }
        }
        form.importAvtaladeUppdrag(guided->fill, guided->staff);
    } else {
        form.loadUppdragsanmalan(chosen);
    }
    openForm(818, 1);
    // Asked after openForm, and only for a new notification, not for one just loaded.
    if (fresh) {
        form.askSave();
    }
    return 0;
}

std::optional<RWCString> WMain::ReportSide::chooseNotification(const CTextList& names, bool forDeletion) {
    return chooseUppdragsanmalan(&w_, names, forDeletion);
}

std::optional<RWCString> WMain::ReportSide::askNotificationName() {
    return askUppdragsanmalanNamn(&w_);
}

std::optional<CNotificationGuideChoice> WMain::ReportSide::runNotificationGuide() {
    // Without settings the empty answer looks to onUppdragsanmalan like a guide that was not
    // finished.
    if (!w_.commandSettings_) {
        return std::nullopt;
    }
    DUppdragsanmalanGuide guide(&w_, *w_.commandSettings_, w_.database_.get());
    guide.ange()->initFromSettings();
    guide.runModal();
    return guide.finishedChoice();
}

bool WMain::ReportSide::runFirmDataDialog() {
    DGenerellByraUppgifter dialog(&w_, w_.database_.get());
    return dialog.runModal() == IDOK;
}

std::optional<RWCString> WMain::ReportSide::chooseFolder(const RWCString& title, const RWCString& start) {
    const CBrowseResult result = browseForFolder(nullptr, title, start);
    // Cancelling is told by the empty optional, so a caller need not compare the path with an
    // empty text.
    if (result.chosen == 0) {
        return std::nullopt;
    }
    return result.path;
}
