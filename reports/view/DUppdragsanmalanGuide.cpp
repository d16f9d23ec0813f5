/*
 * Runs a three-step guide and hands its outcome to the caller as an optional choice. The first
 * page keeps eight sender values in an array parallel to a table of controls and settings, and
 * onNext rereads them at every step, so none is passed while one is empty. Leaving the second page
 * reloads the staff list of the third, whose three ticks imply or exclude one another and are
 * turned into the choice. The folder is written to the settings as soon as it is known, the eight
 * values only at the last step.
 */
#include "reports/view/DUppdragsanmalanGuide.h"

#include "reports/CReportHost.h"

#include "core/CProgramSettings.h"
#include "core/CTextList.h"
#include "core/FilesAndPaths.h"
#include "core/FolderBrowser.h"
#include "core/PersonalNo.h"
#include "core/SettingsKeys.h"
#include "core/TextFiles.h"
#include "data/dialogs/DialogControls.h"
#include "data/ui/CommandIds.h"
#include "db/CByraRec.h"
#include "db/CMyADODataBase.h"
#include "forms/view/DialogLayouts.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CServices.h"

#include <algorithm>

namespace {

constexpr const char* kFolderName = "/Uppdragsanmälan"_cp;
constexpr const char* kOrgNrMessage = "Organisationsnummer för basuppgifter felaktigt angivet."_cp;
constexpr const char* kRequiredMessage =
    "Alla obligatoriska uppgifter är inte ifyllda. Fält med asterisker (*) måste vara angivna."_cp;

// The eight data fields in the order of the values, with their settings.
constexpr struct {
    int id;
    const SettingKey* key;
} kFields[] = {{dlg760::kOrgNr, &keys::kUppdragsanmalanFilinlamnareorgno},
               {dlg760::kNamn, &keys::kUppdragsanmalanFilinlamnarenamn},
               {dlg760::kAdress, &keys::kUppdragsanmalanFilinlamnareadress},
               {dlg760::kPostnummer, &keys::kUppdragsanmalanFilinlamnarepostnr},
               {dlg760::kPostort, &keys::kUppdragsanmalanFilinlamnarepostort},
               {dlg760::kKontaktperson, &keys::kUppdragsanmalanFilinlamnarekp},
               {dlg760::kTelefon, &keys::kUppdragsanmalanFilinlamnaretel},
               {dlg760::kEmail, &keys::kUppdragsanmalanFilinlamnaremail}};

int box(const char* text) {
    return services().messageBox(RWCString(text), "Kelmo Dizoro", MB_OK | MB_ICONINFORMATION);
}

} // namespace

// --- Page 760. ---

DUppdragsanmalanGuideAnge::DUppdragsanmalanGuideAnge(zPageHost* host, CProgramSettings& settings,
                                                     CMyADODataBase* database)
    : CDialogPage(host, withProgramLayouts(760)), settings_(settings), database_(database) {
    onButton(dlg760::kFirmData, [this](int) {
        copyFirmData();
        return 1;
    });
    onButton(dlg760::kBrowse, [this](int) {
        browse();
        return 1;
    });
}

// Fills the page, which the constructor leaves undone. An empty folder setting is replaced by the
// default below the data folder, and the result is stored at once, so browse and later runs find
// it in the settings.
void DUppdragsanmalanGuideAnge::initFromSettings() {
    RWCString folder = settings_.getSettingString(keys::kUppdragsanmalanPathexportuppdragsanmalan);
    if (folder.isNull()) {
        folder = joinPath(settings_.getSettingMapparData(), kFolderName);
    }
    if (!pathExists(folder)) {
        createFolderPath(folder);
    }
    settings_.setSettingString(keys::kUppdragsanmalanPathexportuppdragsanmalan, folder);
    folder_ = folder;
    setField(dlg760::kFolder, folder);
    bool complete = true;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        values_[i] = settings_.getSettingString(*kFields[i].key);
        complete = complete && !values_[i].isNull();
    }
    // All or nothing: with seven values stored and the e-mail empty, the seven are dropped as well
    // and all eight come from the firm's data, so the two sources are not mixed.
    if (complete) {
        showValues();
    } else {
        copyFirmData();
    }
}

void DUppdragsanmalanGuideAnge::showValues() {
    for (std::size_t i = 0; i < values_.size(); ++i) {
        setField(kFields[i].id, values_[i]);
    }
}

void DUppdragsanmalanGuideAnge::copyFirmData() {
    // Without the firm's row every value is empty.
    CByraRec firm;
    if (database_) {
        firm = database_->getByrauppgifter();
    }
    // The order must be that of kFields, from the organisation number at index 0 to the e-mail at
    // index 7. Two values swapped here would show in each other's fields and be stored under each
    // other's settings.
    values_ = {firm.text(CByraRec::PersonalNo),    firm.text(CByraRec::Name),
               firm.text(CByraRec::StreetAddress), firm.text(CByraRec::ZipCode),
               firm.text(CByraRec::City),          firm.text(CByraRec::Kontaktperson),
               firm.text(CByraRec::TelephoneNo),   firm.text(CByraRec::Mail)};
    showValues();
}

void DUppdragsanmalanGuideAnge::browse() {
    const RWCString stored = settings_.getSettingString(keys::kUppdragsanmalanPathexportuppdragsanmalan);
    // A stored folder that has since been removed is no place to start from, so the default is
    // used then, as it is for an empty setting.
    const RWCString start = !stored.isNull() && pathExists(stored)
                                ? stored
                                : joinPath(settings_.getSettingMapparData(), kFolderName);
    const CBrowseResult chosen = browseForFolder(nullptr, "Bläddra"_cp, start);
    if (!chosen.chosen) {
        return;
    }
    folder_ = joinPath(chosen.path, kFolderName);
    setField(dlg760::kFolder, folder_);
    // Stored at once, unlike the eight data fields, so the new folder remains even if the guide is
    // not finished.
    settings_.setSettingString(keys::kUppdragsanmalanPathexportuppdragsanmalan, folder_);
}

bool DUppdragsanmalanGuideAnge::takeValues() {
    bool complete = true;
    // The loop goes on after an empty field, so values_ matches the whole page whatever the
    // result.
    for (std::size_t i = 0; i < values_.size(); ++i) {
        values_[i] = getXField(kFields[i].id);
        complete = complete && !values_[i].isNull();
    }
    return complete;
}

// Writes values_ and not the fields, so takeValues must have run since the last edit; onNext calls
// it before coming here.
void DUppdragsanmalanGuideAnge::saveSettings() {
    for (std::size_t i = 0; i < values_.size(); ++i) {
        settings_.setSettingString(*kFields[i].key, values_[i]);
    }
}

// Each of the eight data fields brings on the check of the organisation number, not only its own.
// An empty number gets no message here, as onNext reports it among the missing data.
int DUppdragsanmalanGuideAnge::onControl(int id) {
    const bool dataField = std::any_of(std::begin(kFields), std::end(kFields),
                                       [id](const auto& field) { return field.id == id; });
    if (!dataField) {
        return CDialogPage::onControl(id);
    }
    const RWCString number = getXField(dlg760::kOrgNr);
    if (!number.isNull()) {
        if (!isValidPersonalNo(number)) {
            services().messageBox(kOrgNrMessage, "Dizoro", MB_OK | MB_ICONWARNING);
            setField(dlg760::kOrgNr, RWCString());
            if (zControl* next = getNextFocusControl(getFocusedControl())) {
                next->widget()->setFocus();
            }
        } else {
            setField(dlg760::kOrgNr, formatPersonalNo(number));
        }
    }
    if (id == dlg760::kPostnummer) {
        setField(dlg760::kPostort,
                 townOfPostcode(getXField(dlg760::kPostnummer), getXField(dlg760::kPostort)));
    }
    // Comes last, so that values_ receives the formatted number and the town just filled in, not
    // the text as it was typed.
    takeValues();
    return CDialogPage::onControl(id);
}

// --- Page 761. ---

DUppdragsanmalanGuideKontrollera::DUppdragsanmalanGuideKontrollera(zPageHost* host)
    : CDialogPage(host, withProgramLayouts(761)) {
    onButton(dlg761::kEditStaff, [](int) {
        // The staff register opens beside the guide, which stays open.
        if (CReportHost* reports = reportHost()) {
            reports->postCommand(cmd::kHandlaggare, 0);
        }
        return 1;
    });
}

// --- Page 762. ---

DUppdragsanmalanGuideSkicka::DUppdragsanmalanGuideSkicka(zPageHost* host)
    : CDialogPage(host, withProgramLayouts(762)) {
    bindCheck(dlg762::kImportHuvudansvarig, &importHuvudansvarig);
    bindCheck(dlg762::kValjAnsvarig, &valjAnsvarig);
    bindCheck(dlg762::kImportEnHandlaggare, &importEnHandlaggare);
    bindChoice(dlg762::kHandlaggare, &handlaggare_);
    for (int id : {dlg762::kImportHuvudansvarig, dlg762::kValjAnsvarig, dlg762::kImportEnHandlaggare}) {
        onButton(id, [this](int pressed) {
            clicked(pressed);
            return 1;
        });
    }
}

// Keeps the three ticks consistent. kValjAnsvarig refines kImportHuvudansvarig: ticking it ticks
// the other, and clearing the other clears it. kImportEnHandlaggare excludes both and is the one
// that opens the staff list. If it is ticked and the user ticks kValjAnsvarig, both principal
// ticks end up set, kImportEnHandlaggare is cleared and the list is disabled.
void DUppdragsanmalanGuideSkicka::clicked(int id) {
    auto* list = controlAs<zComboBox>(dlg762::kHandlaggare);
    const bool ticked = getCField(id) != 0;
    const auto enableList = [&](bool on) {
        if (zControl* c = control(dlg762::kHandlaggare)) {
            c->setEnabled(on);
        }
    };
    // Clearing kValjAnsvarig matches neither branch: the principal tick stays, and only storeData
    // runs.
    if (id == dlg762::kImportHuvudansvarig || (id == dlg762::kValjAnsvarig && ticked)) {
        if (ticked) {
            setCField(dlg762::kImportHuvudansvarig, 1);
            setCField(dlg762::kImportEnHandlaggare, 0);
            enableList(false);
        } else {
            setCField(dlg762::kValjAnsvarig, 0);
            enableList(getCField(dlg762::kImportEnHandlaggare) != 0);
        }
    } else if (id == dlg762::kImportEnHandlaggare) {
        if (ticked) {
            setCField(dlg762::kImportHuvudansvarig, 0);
            setCField(dlg762::kValjAnsvarig, 0);
            enableList(true);
            // Index 1 is the second entry, so a list with a single entry keeps its selection.
            if (list && list->count() > 1) {
                list->setCurrentIndex(1);
            }
        } else {
            if (list && list->count() > 0) {
                list->setCurrentIndex(0);
            }
            enableList(false);
        }
    }
    storeData();
}

// The selection goes back to the first entry, so a staff member picked earlier has to be picked
// again after going back and forward, while the ticks stay. A null staff list leaves the box
// empty.
void DUppdragsanmalanGuideSkicka::setHandlaggareList(const CTextList* staff) {
    auto* list = controlAs<zComboBox>(dlg762::kHandlaggare);
    if (!list) {
        return;
    }
    list->clear();
    if (staff) {
        std::vector<RWCString> entries;
        for (const RWCString* initials : staff->list()) {
            entries.push_back(*initials);
        }
        list->addStrings(entries);
    }
    list->setCurrentIndex(0);
    storeData();
}

RWCString DUppdragsanmalanGuideSkicka::getHandlaggare() {
    storeData();
    return handlaggare_;
}

std::optional<CNotificationGuideChoice> DUppdragsanmalanGuideSkicka::choice() {
    storeData();
    // valjAnsvarig counts only together with importHuvudansvarig: both give
    // PrincipalOrResponsible, importHuvudansvarig alone gives Principal, and with neither import
    // ticked there is no choice. The staff text is filled in for the single staff member only.
    if (importEnHandlaggare != 0) {
        return CNotificationGuideChoice{NotificationFill::OneStaffMember, handlaggare_};
    }
    if (importHuvudansvarig != 0) {
        return CNotificationGuideChoice{valjAnsvarig != 0 ? NotificationFill::PrincipalOrResponsible
                                                          : NotificationFill::Principal,
                                        RWCString()};
    }
    return std::nullopt;
}

// --- The guide. ---

DUppdragsanmalanGuide::DUppdragsanmalanGuide(QWidget* parent, CProgramSettings& settings,
                                             CMyADODataBase* database)
    : CWizardDialog(parent, 760, 0, "Uppdragsanmälan"_cp), database_(database) {
    ange_ = new DUppdragsanmalanGuideAnge(this, settings, database);
    kontrollera_ = new DUppdragsanmalanGuideKontrollera(this);
    skicka_ = new DUppdragsanmalanGuideSkicka(this);
}

int DUppdragsanmalanGuide::onNext(int) {
    // Done on all three pages, not just the first, which also refreshes values_ for the
    // saveSettings further down.
    if (!ange_->takeValues()) {
        box(kRequiredMessage);
        return 1;
    }
    const zDialogPage* page = currentPage();
    if (page == kontrollera_) {
        // Read at every step past the reminder, so that staff members edited meanwhile count.
        CTextList staff;
        if (database_) {
            database_->getHandlaggareTableList(staff, CMyADODataBase::StaffSelection::EngagementNotification);
        }
        skicka_->setHandlaggareList(&staff);
    } else if (page == skicka_) {
        // Stored before the choice is tested, so the sender's data is kept even when the user is
        // held on this page for want of a choice.
        ange_->saveSettings();
        const std::optional<CNotificationGuideChoice> chosen = skicka_->choice();
        if (!chosen) {
            box("Välj något av importkategorierna!"_cp);
            return 1;
        }
        // An empty staff text is an error for this fill alone, since choice leaves it empty for
        // the other two.
        if (chosen->fill == NotificationFill::OneStaffMember && chosen->staff.isNull()) {
            box("Välj handläggare!"_cp);
            return 1;
        }
    }
    return 0;
}

// An unfinished guide gives no choice, even if ticks were already set on the last page.
std::optional<CNotificationGuideChoice> DUppdragsanmalanGuide::finishedChoice() {
    return isFinished() ? skicka_->choice() : std::nullopt;
}
