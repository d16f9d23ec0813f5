#pragma once
// What the reports ask of the main window, its form windows and its dialogs: the database object,
// menu commands, printing, adding forms to the open document, the tab rows of the active form
// window, starting a sibling program, and the client notebook, client chooser and note dialog. The
// main window implements it and installs itself; tests install their own. Without one the reports
// do nothing that needs it.

#include "db/NotificationRows.h"
#include "platform/rw/RWCString.h"
#include "platform/services/InstallScope.h"
#include "reports/KlientNotebookRequest.h"

#include <any>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class CDataBase;
class CFormCollection;
class CTextList;

// The three tab rows of a form window.
enum class CTabRow { Series, Form, Number };

// The active form window as the tab-row rule of the catalogue sees it.
class CFormWindowTabs {
public:
    CFormWindowTabs() = default;
    CFormWindowTabs(const CFormWindowTabs&) = delete;
    CFormWindowTabs& operator=(const CFormWindowTabs&) = delete;
    virtual ~CFormWindowTabs() = default;

    // The key of the page the window shows.
    virtual std::int32_t shownPageKey() const = 0;
    virtual void setRowShown(CTabRow row, bool shown) = 0;
    virtual void clearLabels(CTabRow row) = 0;
};

// The values of a sibling program's page of the notebook after the run, read through its value
// accessors.
struct CProgramPageValues {
    // The user changed a value on the page.
    bool changed = false;
    RWCString handlaggare;
    RWCString rakenskapsar;
    RWCString datumEjPaborjad;
    RWCString datumPaborjad;
    RWCString datumFardig;
    RWCString datumHosKlient;
    RWCString datumUnderskriven;
    RWCString datumLamnadTillSKM;
};

// What the notebook holds after its modal run, cancelled or not.
struct CClientNotebookResult {
    // The requests the basic-data page recorded.
    bool engagementLetterWanted = false;
    bool firmRoutinesWanted = false;
    // 1 the first engagement letter (form 220), 2 the second (form 230).
    std::int32_t letterKind = 0;
    // The basic-data page.
    RWCString personalNo;
    RWCString name;
    RWCString streetAddress;
    RWCString zipCode;
    RWCString city;
    RWCString country;
    RWCString telephoneNo;
    RWCString telephoneNoArb;
    RWCString customNo;
    // The tax-return program's page and the closing-of-accounts program's page.
    CProgramPageValues fjalor;
    CProgramPageValues sendk;
};

struct CNoteDialogResult;

// The note dialog "Lägg till notering för klient" as a report opens it.
struct CNoteDialogRequest {
    // The choices of staff initials, client numbers and client names (owned by the caller).
    const CTextList* staff = nullptr;
    const CTextList* personalNos = nullptr;
    const CTextList* names = nullptr;
    // Shown in their controls at once.
    RWCString noteDate;
    RWCString handlaggare;
    // Ticks "Spara noteringen även på klientnivå".
    bool clientLevel = false;
    // False disables the client and number choices.
    bool clientChoicesEnabled = true;
    // When not empty: put into the number choice, and the client's name looked up.
    RWCString personalNo;
    // When not empty: the note's text to begin with.
    RWCString noteText;
    // A stored note to change: its reminder, matter, text, done date and boxes shown as well
    // (not owned; null for a new note).
    const CNoteDialogResult* stored = nullptr;
};

// The note as the user left the dialog after OK or "Skriv ut".
struct CNoteDialogResult {
    RWCString personalNo;
    RWCString noteDate;
    RWCString handlaggare;
    RWCString noteText;
    RWCString reminderDate;
    RWCString reminderTime;
    RWCString matter;
    RWCString doneDate;
    bool clientLevel = false;
    bool toDoList = false;
    bool done = false;
    bool internalOnly = false;
    // Closed with "Skriv ut".
    bool printRequested = false;
};

// How the business description "Info om verksamheten" ended: cancelled (the record untouched), OK,
// or "Skriv ut" (the texts taken back as after OK, and the caller prints the client sheet).
enum class CBusinessInfoEnd { Cancelled, Ok, Print };

class CBasinfoRec;
class CContactRec;
// The record that stores the note: every field of the dialog in its column.
CContactRec contactRecOf(const CNoteDialogResult& note);

class CReportHost {
public:
    CReportHost() = default;
    CReportHost(const CReportHost&) = delete;
    CReportHost& operator=(const CReportHost&) = delete;
    virtual ~CReportHost() = default;

    // The main window's database object; null when it has none.
    virtual CDataBase* database() = 0;

    // Enables a command in the menu and on the toolbar, or disables it (the menu item greyed).
    virtual void enableCommand(std::int32_t command, bool enabled) = 0;
    // Posts a menu command with a value its handler may read; the handler runs after the caller
    // has returned to the message loop.
    virtual void postCommand(std::int32_t command, std::int32_t value) = 0;
    // Prints the form (form number × 1000; 0: the active form window's form) or the forms chosen in
    // the print dialog; true when a print job started with something to print.
    virtual bool printForms(std::int32_t formKey, const RWCString& clientKey) = 0;

    // Adds the form instance with its view to the open document, in the form's own group or in
    // the given one, when it is not there; a form the program does not allow is refused.
    virtual void addForm(std::int32_t formNo, std::int32_t copyNo) = 0;
    virtual void addFormToGroup(std::int32_t formNo, std::int32_t copyNo, std::int32_t group) = 0;

    // The client's first or second engagement letter (forms 220, 230) or firm routines (701, with
    // the client's document register 806), brought up and computed.
    virtual void openRekoForKlient(const RWCString& clientKey) = 0;
    virtual void openReko2ForKlient(const RWCString& clientKey) = 0;
    virtual void openByrarutinerForKlient(const RWCString& clientKey) = 0;
    // The main window's current client: the one its client commands start from.
    virtual void setCurrentClientKey(const RWCString& clientKey) { static_cast<void>(clientKey); }

    // The document in the program (an empty program: the desktop's handler for the document's
    // type); true on success.
    virtual bool startOrActivateProgram(const RWCString& program, const RWCString& document) = 0;

    // The active form window, or null; closing it asks its form, which may refuse (false).
    virtual CFormWindowTabs* activeFormWindow() = 0;
    virtual bool closeActiveFormWindow() = 0;

    // The dialogs, run modally over the main frame.
    virtual CClientNotebookResult runClientNotebook(const CKlientNotebookRequest& request) = 0;
    // The client chooser "Välj klient" with its three lists; true when the user confirmed, with the
    // chosen client's number (empty when the user pressed OK without choosing one).
    virtual bool chooseClient(const CTextList& personalNos, const CTextList& customNos,
                              const CTextList& names, RWCString& chosen) = 0;
    // True and the note when the user closed the dialog with OK or "Skriv ut".
    virtual bool runNoteDialog(const CNoteDialogRequest& request, CNoteDialogResult& note) = 0;
    // The import of one client's filed VAT (kind 1) or payroll (kind 2) dates from the
    // administration program's file: the folder, the months and the year asked for, the dates
    // stored and the outcome told. The number of periods that took a date, or none when the user
    // cancelled or nothing could be read.
    virtual std::optional<std::int32_t> importFiledDatesOfClient(std::int32_t kind,
                                                                 const RWCString& clientKey) {
        static_cast<void>(kind);
        static_cast<void>(clientKey);
        return std::nullopt;
    }

    // The stored-letter dialogs; each answers nothing after Avbryt (and without a main window).
    // "Välj brev att ta bort" and "Välj mall att ta bort": the picked name, "" for the empty entry.
    virtual std::optional<RWCString> chooseLetterToDelete(const CTextList& names);
    virtual std::optional<RWCString> chooseTemplateToDelete(const CTextList& names);
    // "Ändra namn": the picked letter and the typed new name.
    virtual std::optional<std::pair<RWCString, RWCString>> askLetterRename(const CTextList& names);
    // "Ange ett namn", the offered name shown: the typed name.
    virtual std::optional<RWCString> askLetterName(const RWCString& offered);
    // The engagement notification's dialogs; each answers nothing after Avbryt (and without a main
    // window). "Välj Uppdragsanmälan" over the saved names (headed "Välj brev att ta bort" for a
    // deletion): the picked name. "Ange ett namn för Uppdragsanmälan": the typed name. The folder
    // browser with its title, starting in the folder: the chosen folder.
    virtual std::optional<RWCString> chooseNotification(const CTextList& /*names*/, bool /*forDeletion*/) {
        return std::nullopt;
    }
    virtual std::optional<RWCString> askNotificationName() { return std::nullopt; }
    // The engagement notification's guide, run over the main window: the fill its last page chose
    // when the user finished it; none when cancelled.
    virtual std::optional<CNotificationGuideChoice> runNotificationGuide() { return std::nullopt; }
    // The firm's data in its dialog over the main window; true when it was closed with OK.
    virtual bool runFirmDataDialog() { return false; }
    virtual std::optional<RWCString> chooseFolder(const RWCString& /*title*/, const RWCString& /*start*/) {
        return std::nullopt;
    }
    // The services of the firm-routines desk; without a main window they do nothing.
    // "Välj allmänt villkor", then the chosen terms' document of the program folder.
    virtual void openAllmannaVillkor() {}
    // The client's engagement letter as the main window's command opens it.
    virtual void openUppdragsbrevForKlient(const RWCString&) {}
    // "Uppdrag" for the client: after OK its request word (low byte: go to the engagement letter;
    // high byte: the external letter) and the letter kind (1 or 2). Without `showLetterButtons`
    // the dialog edits the services only and shows no way to a letter.
    struct CAgreedServices {
        bool ok = false;
        int request = 0;
        int letterKind = 0;
    };
    virtual CAgreedServices runAgreedServices(const RWCString& /*name*/, const RWCString& /*key*/,
                                              bool /*showLetterButtons*/ = true) {
        return {};
    }
    // The engagement letters' dialogs; each answers nothing after Avbryt (and without a main window).
    // "Ange mallnamn": the typed name of a template.
    virtual std::optional<RWCString> askTemplateName() { return std::nullopt; }
    // "Ange momstyp och period" for the client, the type (560 ... 563) preset: the chosen type and
    // the first and last periods (YYYYMM; the last may be "Tillsvidare").
    struct CVatPeriodChoice {
        int typeId = 0;
        RWCString first;
        RWCString last;
    };
    virtual std::optional<CVatPeriodChoice> runVatPeriod(const RWCString& /*key*/, int /*typeId*/) {
        return std::nullopt;
    }
    // The client's and the firm's data into fields 3-7 and 10-16 of engagement letter `kind` ("1":
    // form 220, "2": form 230); nothing for a client the register does not hold.
    virtual void fillKlientFields(const RWCString& /*key*/, const RWCString& /*kind*/) {}
    // "Påminnelser för kund:" for the client; true when it ended with OK.
    virtual bool runClientReminders(const RWCString&) { return false; }
    // The firm's list of reminders ("Infoga rubrik"); true when it ended with OK.
    virtual bool runReminderList() { return false; }
    // A tip at the field of the active form window's page, unless a tip shows already.
    virtual void showToolTip(std::int32_t /*fieldId*/, const RWCString& /*text*/) {}

    // The staff register "Handläggare" over the database object.
    virtual void runStaffRegister() {}
    // The business description of the client with its name and number shown and its eight texts
    // from the record; after OK or "Skriv ut" the texts are back in the record.
    virtual CBusinessInfoEnd runBusinessInfo(const RWCString& name, const RWCString& key,
                                             CBasinfoRec& client) {
        static_cast<void>(name);
        static_cast<void>(key);
        static_cast<void>(client);
        return CBusinessInfoEnd::Cancelled;
    }

    // The visiting-time dialog "Besökstid" with its two information lines; true and the date and
    // the time as typed after OK. The base has no dialog and answers as a cancel.
    virtual bool runVisitingTimeDialog(const RWCString& kundnrText, const RWCString& namnText,
                                       RWCString& date, RWCString& time) {
        static_cast<void>(kundnrText), static_cast<void>(namnText), static_cast<void>(date),
            static_cast<void>(time);
        return false;
    }
    // The tax offices' address table; true and the chosen office's three address lines when the
    // user picked one. The base has no table and answers as a cancel.
    virtual bool chooseTaxOffice(std::array<RWCString, 3>& lines) {
        static_cast<void>(lines);
        return false;
    }

    // The clients that client-list tab `tab` (1 ... 5) of this user shows, by key, in the tab's
    // order and conditions, each once, the archived ones left out. The base has no register:
    // none.
    virtual std::vector<RWCString> tabClientKeys(std::int32_t tab) {
        static_cast<void>(tab);
        return {};
    }

    // "Val av exemplar" over the copies of the material list (form 800), without a new copy: the
    // chosen copy, 1 when the document holds none, 0 after Avbryt. The base has no dialog: 0.
    virtual std::int32_t chooseMateriallistaCopy() { return 0; }

    // "Infoga en beskrivning" of a document linked to a client, shown with the description and
    // the date; `letterKind` 1 an internal engagement letter, 2 an external one (ticked), 3 an
    // external one not ticked. After OK what the user left; nothing after Avbryt (and in the base).
    struct CDocumentDescription {
        RWCString text;
        RWCString date;
        bool external = false;
    };
    virtual std::optional<CDocumentDescription>
    askDocumentDescription(std::int32_t letterKind, const RWCString& text, const RWCString& date) {
        static_cast<void>(letterKind), static_cast<void>(text), static_cast<void>(date);
        return std::nullopt;
    }

    // Prints the active form window's form into a PDF file titled by `title` in the client's
    // folder: the file's path once it is written, "" when none was made (and without a main window).
    virtual RWCString printFormToPdf(const RWCString& title, const RWCString& clientKey);

    // What form `formNo` of the document `forms` read from the database when it was loaded (empty
    // until then), for a store that writes only what the user changed since. It is kept here and
    // not by a controller, because each copy and sheet of a form has a controller of its own, made
    // and dropped with its window.
    std::any& formReading(const CFormCollection& forms, std::int32_t formNo) {
        return formReadings_[{&forms, formNo}];
    }

private:
    std::map<std::pair<const CFormCollection*, std::int32_t>, std::any> formReadings_;
};

// The host in force, or null.
CReportHost* reportHost();
// Installs `host` (not owned; null for none) and returns the one it replaces.
CReportHost* setReportHost(CReportHost* host);

class CReportHostScope : public InstallScope<CReportHost, &setReportHost> {
public:
    using InstallScope::InstallScope;
};
