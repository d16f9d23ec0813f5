#pragma once
// Fixtures of the reports' tests: a main window and a report host that record what the reports ask
// of them and answer the dialogs as a test sets them up, and a document whose forms load the page
// files the build installs in the program folder.

#include "reports/CReportHost.h"
#include "reports/FormCatalogue.h"

#include "core/CTextList.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CMainWindowRequests.h"
#include "forms/model/FormModelEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace reporttest {

// The main window's side of the form scripting interface: the posted show-field requests and the
// last state each field was enabled to.
class CRecordingMainWindow : public CMainWindowRequests {
public:
    struct Posted {
        std::uint32_t message;
        std::int32_t copyNo;
        std::int32_t fieldId;
        friend bool operator==(const Posted&, const Posted&) = default;
    };
    std::int32_t handleCommand(RequestRecord& request) override {
        if (request.id == REQUEST_ENABLE_FIELD) {
            enabled[request.data] = request.extra;
        }
        return 0;
    }
    void postMessage(std::uint32_t message, std::int32_t first, std::int32_t second) override {
        posted.push_back({message, first, second});
    }
    const CPrivatePart* privatePart() const override { return nullptr; }

    std::vector<Posted> posted;
    std::map<std::int32_t, std::int32_t> enabled;
};

inline std::vector<RWCString> textsOf(const CTextList* list) {
    std::vector<RWCString> texts;
    if (list) {
        for (const RWCString* text : list->list()) {
            texts.push_back(*text);
        }
    }
    return texts;
}

// The main window as the reports see it: forms are added to the test's document, everything else
// is recorded, and the dialogs answer what the test set.
class CRecordingHost : public CReportHost {
public:
    explicit CRecordingHost(CFormCollection& document) : document_(document) {}

    CDataBase* database() override { return database_; }
    void enableCommand(std::int32_t command, bool enabled) override {
        commandStates.emplace_back(command, enabled);
    }
    void postCommand(std::int32_t command, std::int32_t value) override {
        postedCommands.emplace_back(command, value);
    }
    bool printForms(std::int32_t formKey, const RWCString& clientKey) override {
        printed.emplace_back(formKey, clientKey);
        return printStarts;
    }
    void addForm(std::int32_t formNo, std::int32_t copyNo) override {
        added.emplace_back(formNo, 0);
        document_.addForm(formNo, copyNo, 0, 0, formNoToGroup(1, formNo), 0);
    }
    void addFormToGroup(std::int32_t formNo, std::int32_t copyNo, std::int32_t group) override {
        added.emplace_back(formNo, group);
        document_.addForm(formNo, copyNo, 0, 0, group, 0);
    }
    void openRekoForKlient(const RWCString& key) override { opened.emplace_back(220, key); }
    void openReko2ForKlient(const RWCString& key) override { opened.emplace_back(230, key); }
    void openByrarutinerForKlient(const RWCString& key) override { opened.emplace_back(701, key); }
    void setCurrentClientKey(const RWCString& key) override { currentClientKeys.push_back(key); }
    std::vector<RWCString> currentClientKeys;
    bool startOrActivateProgram(const RWCString& program, const RWCString& document) override {
        started.emplace_back(program, document);
        return true;
    }
    CFormWindowTabs* activeFormWindow() override { return activeWindow; }
    bool closeActiveFormWindow() override {
        ++closeRequests;
        return true;
    }
    CClientNotebookResult runClientNotebook(const CKlientNotebookRequest& request) override {
        notebookRequests.push_back(request);
        notebookStaff = textsOf(request.staff);
        return notebookAnswer;
    }
    bool chooseClient(const CTextList& personalNos, const CTextList& customNos, const CTextList& names,
                      RWCString& chosen) override {
        chooserLists = {textsOf(&personalNos), textsOf(&customNos), textsOf(&names)};
        if (!chosenClient) {
            return false;
        }
        chosen = *chosenClient;
        return true;
    }
    bool runNoteDialog(const CNoteDialogRequest& request, CNoteDialogResult& note) override {
        noteRequests.push_back(request);
        noteLists = {textsOf(request.staff), textsOf(request.personalNos), textsOf(request.names)};
        if (whileNoteDialogOpen) {
            whileNoteDialogOpen();
        }
        if (!noteAnswer) {
            return false;
        }
        note = *noteAnswer;
        return true;
    }

    // The stored-letter dialogs: the lists they were given, and what the test set them to answer
    // (nothing: Avbryt).
    std::optional<RWCString> chooseLetterToDelete(const CTextList& names) override {
        letterLists.push_back(textsOf(&names));
        return letterToDelete;
    }
    std::optional<RWCString> chooseTemplateToDelete(const CTextList& names) override {
        letterLists.push_back(textsOf(&names));
        return templateToDelete;
    }
    std::optional<std::pair<RWCString, RWCString>> askLetterRename(const CTextList& names) override {
        letterLists.push_back(textsOf(&names));
        return letterRename;
    }
    std::optional<RWCString> askLetterName(const RWCString& offered) override {
        offeredNames.push_back(offered);
        return letterName;
    }
    void runStaffRegister() override {
        ++staffRegisterRuns;
        if (onStaffRegister) {
            onStaffRegister();
        }
    }
    CBusinessInfoEnd runBusinessInfo(const RWCString& name, const RWCString& key,
                                     CBasinfoRec& client) override {
        businessInfoRequests.emplace_back(name, key);
        return onBusinessInfo ? onBusinessInfo(client) : CBusinessInfoEnd::Cancelled;
    }

    bool runVisitingTimeDialog(const RWCString& kundnrText, const RWCString& namnText, RWCString& date,
                               RWCString& time) override {
        visitingTimeRequests.emplace_back(kundnrText, namnText);
        if (!visitingTimeAnswer) {
            return false;
        }
        date = visitingTimeAnswer->first;
        time = visitingTimeAnswer->second;
        return true;
    }
    bool chooseTaxOffice(std::array<RWCString, 3>& lines) override {
        ++taxOfficeRequests;
        if (!taxOfficeAnswer) {
            return false;
        }
        lines = *taxOfficeAnswer;
        return true;
    }
    std::vector<RWCString> tabClientKeys(std::int32_t tab) override {
        return tabClients ? tabClients(tab) : std::vector<RWCString>();
    }

    // The PDF printing: what was asked, and the path it answers.
    RWCString printFormToPdf(const RWCString& title, const RWCString& clientKey) override {
        pdfPrints.emplace_back(title, clientKey);
        return pdfPath;
    }

    // "Uppdrag": the client it was run for, whether with the letter buttons, and what the test set
    // it to answer (cancelled).
    CAgreedServices runAgreedServices(const RWCString& name, const RWCString& key,
                                      bool showLetterButtons) override {
        agreedServicesRuns.emplace_back(name, key);
        agreedServicesLetterButtons.push_back(showLetterButtons);
        return agreedServicesAnswer;
    }

    // The engagement letters' dialogs and the client fields they ask for.
    std::optional<RWCString> askTemplateName() override { return templateName; }
    std::optional<CVatPeriodChoice> runVatPeriod(const RWCString&, int typeId) override {
        vatPeriodPresets.push_back(typeId);
        return vatPeriod;
    }
    void fillKlientFields(const RWCString& key, const RWCString& kind) override {
        klientFieldFills.emplace_back(key, kind);
    }

    std::int32_t chooseMateriallistaCopy() override {
        ++copyChoices;
        return chosenCopy;
    }
    std::optional<CDocumentDescription> askDocumentDescription(std::int32_t letterKind, const RWCString& text,
                                                               const RWCString& date) override {
        descriptionRequests.push_back({letterKind, text, date});
        return descriptionAnswer;
    }

    void setDatabase(CDataBase* database) { database_ = database; }

    std::vector<std::pair<std::int32_t, bool>> commandStates;
    std::vector<std::pair<std::int32_t, std::int32_t>> postedCommands;
    std::vector<std::pair<std::int32_t, RWCString>> printed;
    // What printForms answers: whether the print started.
    bool printStarts = true;
    std::vector<std::pair<std::int32_t, std::int32_t>> added;
    std::vector<std::pair<std::int32_t, RWCString>> opened;
    std::vector<std::pair<RWCString, RWCString>> started;
    CFormWindowTabs* activeWindow = nullptr;
    int closeRequests = 0;
    std::vector<CKlientNotebookRequest> notebookRequests;
    std::vector<RWCString> notebookStaff;
    CClientNotebookResult notebookAnswer;
    std::vector<std::vector<RWCString>> chooserLists;
    std::optional<RWCString> chosenClient;
    std::vector<CNoteDialogRequest> noteRequests;
    std::vector<std::vector<RWCString>> noteLists;
    std::optional<CNoteDialogResult> noteAnswer;
    // What another program does while the note dialog is open.
    std::function<void()> whileNoteDialogOpen;
    std::vector<std::vector<RWCString>> letterLists;
    std::vector<RWCString> offeredNames;
    std::vector<std::pair<RWCString, RWCString>> agreedServicesRuns;
    std::vector<bool> agreedServicesLetterButtons;
    CAgreedServices agreedServicesAnswer;
    std::optional<RWCString> letterToDelete;
    std::optional<RWCString> templateToDelete;
    std::optional<std::pair<RWCString, RWCString>> letterRename;
    std::optional<RWCString> letterName;
    int staffRegisterRuns = 0;
    // What the staff register does while it runs (the test's changes of the staff).
    std::function<void()> onStaffRegister;
    std::vector<std::pair<RWCString, RWCString>> businessInfoRequests;
    // What the business description does with the record and how it ends; cancelled without one.
    std::function<CBusinessInfoEnd(CBasinfoRec&)> onBusinessInfo;
    std::vector<std::pair<RWCString, RWCString>> visitingTimeRequests;
    // The date and time typed in the visiting-time dialog; none: cancelled.
    std::optional<std::pair<RWCString, RWCString>> visitingTimeAnswer;
    int taxOfficeRequests = 0;
    std::optional<std::array<RWCString, 3>> taxOfficeAnswer;
    // The clients of a register tab, by key.
    std::function<std::vector<RWCString>(std::int32_t)> tabClients;
    std::vector<std::pair<RWCString, RWCString>> pdfPrints;
    std::optional<RWCString> templateName;
    std::vector<int> vatPeriodPresets;
    std::optional<CVatPeriodChoice> vatPeriod;
    std::vector<std::pair<RWCString, RWCString>> klientFieldFills;
    RWCString pdfPath;
    // The copies dialog of the material list: how often it ran, and the copy it answers (0: Avbryt).
    int copyChoices = 0;
    std::int32_t chosenCopy = 0;
    // The description dialog: what it showed (kind, description, date) and what it answers.
    struct DescriptionRequest {
        std::int32_t letterKind;
        RWCString text;
        RWCString date;
    };
    std::vector<DescriptionRequest> descriptionRequests;
    std::optional<CDocumentDescription> descriptionAnswer;

private:
    CFormCollection& document_;
    CDataBase* database_ = nullptr;
};

// The program folder of the build tree, where the page files lie.
inline std::filesystem::path programFolder() {
    const char* folder = std::getenv("KELMO_PROGRAM_FOLDER");
    return folder ? folder : "";
}

// A document of the running program: the form model finds the installed pages and the catalogue,
// the main window and the report host are the recording ones.
class CReportDocument {
public:
    CReportDocument() : environment_(makeEnvironment()), windowScope_(window), hostScope_(host) {}

    // Adds copy 1 (or the copy) of a form with its pages.
    void add(std::int32_t formNo, std::int32_t copyNo = 1) {
        collection.addForm(formNo, copyNo, 0, 0, formNoToGroup(1, formNo), 0);
    }

    CFormCollection collection;
    CRecordingMainWindow window;
    CRecordingHost host{collection};

private:
    static CFormModelEnvironment makeEnvironment() {
        CFormModelEnvironment environment;
        environment.programFolder = programFolder();
        environment.caption = "rovantak";
        environment.formNoToString = &formNoToString;
        return environment;
    }

    CFormModelEnvironmentScope environment_;
    CMainWindowRequestsScope windowScope_;
    CReportHostScope hostScope_;
};

} // namespace reporttest
