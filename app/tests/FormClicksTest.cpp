// Every link and button of every form of the catalogue clicked as the user clicks it, through the
// page pane's own click path onto the controller the main window's factory makes for the page: one
// click runs its action once, and a click that does nothing hides no action in the field's change.
// The report host and the services stand in for the printing, the dialogs and the message boxes and
// log each request; a request twice in one click is an action run twice.

#include "app/FormFactory.h"

#include "reports/tests/ReportTestSupport.h"

#include "forms/model/CFormItem.h"
#include "forms/model/CPageItem.h"
#include "forms/model/CTqForm.h"
#include "forms/model/FieldTypes.h"
#include "forms/view/CFormInterior.h"
#include "platform/rw/cp1252.h"
#include "platform/services/CRecordingServices.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using reporttest::CRecordingHost;

// The recording host that also writes every request a form makes of it into one log.
class LoggingHost : public CRecordingHost {
public:
    using CRecordingHost::CRecordingHost;

    void postCommand(std::int32_t command, std::int32_t value) override {
        note("postCommand", command, value);
        CRecordingHost::postCommand(command, value);
    }
    bool printForms(std::int32_t formKey, const RWCString& clientKey) override {
        note("printForms", formKey, 0, clientKey);
        return CRecordingHost::printForms(formKey, clientKey);
    }
    void addForm(std::int32_t formNo, std::int32_t copyNo) override {
        note("addForm", formNo, copyNo);
        CRecordingHost::addForm(formNo, copyNo);
    }
    void addFormToGroup(std::int32_t formNo, std::int32_t copyNo, std::int32_t group) override {
        note("addFormToGroup", formNo, copyNo);
        CRecordingHost::addFormToGroup(formNo, copyNo, group);
    }
    void openRekoForKlient(const RWCString& key) override { note("openReko", 0, 0, key); }
    void openReko2ForKlient(const RWCString& key) override { note("openReko2", 0, 0, key); }
    void openByrarutinerForKlient(const RWCString& key) override { note("openByrarutiner", 0, 0, key); }
    bool startOrActivateProgram(const RWCString& program, const RWCString& document) override {
        note("startProgram", 0, 0, program + " " + document);
        return true;
    }
    bool closeActiveFormWindow() override {
        note("closeWindow");
        return true;
    }
    CClientNotebookResult runClientNotebook(const CKlientNotebookRequest& request) override {
        note("clientNotebook");
        return CRecordingHost::runClientNotebook(request);
    }
    bool chooseClient(const CTextList& personalNos, const CTextList& customNos, const CTextList& names,
                      RWCString& chosen) override {
        note("chooseClient");
        return CRecordingHost::chooseClient(personalNos, customNos, names, chosen);
    }
    bool runNoteDialog(const CNoteDialogRequest& request, CNoteDialogResult& noteResult) override {
        note("noteDialog");
        return CRecordingHost::runNoteDialog(request, noteResult);
    }
    std::optional<std::int32_t> importFiledDatesOfClient(std::int32_t kind, const RWCString& key) override {
        note("importFiledDates", kind, 0, key);
        return std::nullopt;
    }
    std::optional<RWCString> chooseLetterToDelete(const CTextList& names) override {
        note("chooseLetterToDelete");
        return CRecordingHost::chooseLetterToDelete(names);
    }
    std::optional<RWCString> chooseTemplateToDelete(const CTextList& names) override {
        note("chooseTemplateToDelete");
        return CRecordingHost::chooseTemplateToDelete(names);
    }
    std::optional<std::pair<RWCString, RWCString>> askLetterRename(const CTextList& names) override {
        note("askLetterRename");
        return CRecordingHost::askLetterRename(names);
    }
    std::optional<RWCString> askLetterName(const RWCString& offered) override {
        note("askLetterName");
        return CRecordingHost::askLetterName(offered);
    }
    std::optional<RWCString> chooseNotification(const CTextList&, bool forDeletion) override {
        note("chooseNotification", forDeletion ? 1 : 0);
        return std::nullopt;
    }
    std::optional<RWCString> askNotificationName() override {
        note("askNotificationName");
        return std::nullopt;
    }
    std::optional<CNotificationGuideChoice> runNotificationGuide() override {
        note("notificationGuide");
        return std::nullopt;
    }
    std::optional<RWCString> chooseFolder(const RWCString& title, const RWCString&) override {
        note("chooseFolder", 0, 0, title);
        return std::nullopt;
    }
    void openAllmannaVillkor() override { note("openAllmannaVillkor"); }
    void openUppdragsbrevForKlient(const RWCString& key) override { note("openUppdragsbrev", 0, 0, key); }
    CAgreedServices runAgreedServices(const RWCString& name, const RWCString& key,
                                      bool showLetterButtons) override {
        note("agreedServices", 0, 0, key);
        return CRecordingHost::runAgreedServices(name, key, showLetterButtons);
    }
    std::optional<RWCString> askTemplateName() override {
        note("askTemplateName");
        return std::nullopt;
    }
    std::optional<CVatPeriodChoice> runVatPeriod(const RWCString& key, int typeId) override {
        note("vatPeriod", typeId, 0, key);
        return std::nullopt;
    }
    bool runClientReminders(const RWCString& key) override {
        note("clientReminders", 0, 0, key);
        return false;
    }
    bool runReminderList() override {
        note("reminderList");
        return false;
    }
    void runStaffRegister() override { note("staffRegister"); }
    CBusinessInfoEnd runBusinessInfo(const RWCString& name, const RWCString& key, CBasinfoRec&) override {
        note("businessInfo", 0, 0, name + " " + key);
        return CBusinessInfoEnd::Cancelled;
    }
    bool runVisitingTimeDialog(const RWCString&, const RWCString&, RWCString&, RWCString&) override {
        note("visitingTime");
        return false;
    }
    bool chooseTaxOffice(std::array<RWCString, 3>&) override {
        note("chooseTaxOffice");
        return false;
    }
    std::int32_t chooseMateriallistaCopy() override {
        note("chooseMateriallistaCopy");
        return 0;
    }
    std::optional<CDocumentDescription> askDocumentDescription(std::int32_t kind, const RWCString&,
                                                               const RWCString&) override {
        note("documentDescription", kind);
        return std::nullopt;
    }
    RWCString printFormToPdf(const RWCString& title, const RWCString& key) override {
        note("printFormToPdf", 0, 0, title + " " + key);
        return RWCString();
    }

    std::vector<std::string> log;

private:
    void note(const char* what, std::int32_t a = 0, std::int32_t b = 0, const RWCString& text = RWCString()) {
        log.push_back(std::string(what) + "(" + std::to_string(a) + "," + std::to_string(b) + "," +
                      cp1252ToUtf8(text) + ")");
    }
};

// Every request of one click: the host's, the message boxes, the opened documents, the folder and
// file choices and the main window's show-field requests.
struct ClickLog {
    std::vector<std::string> requests;

    // The first request made more than once, or "".
    std::string repeated() const {
        std::set<std::string> seen;
        for (const std::string& request : requests) {
            if (!seen.insert(request).second) {
                return request;
            }
        }
        return {};
    }
};

// The form model's surroundings of the running program, with the logging host and the recording
// services and main window.
class ProgramForms {
public:
    ProgramForms()
        : environment_(makeEnvironment()), servicesScope_(services), windowScope_(window), hostScope_(host) {
        services.defaultAnswer = IDNO;
    }

    // Everything logged since the last call.
    ClickLog take() {
        ClickLog log;
        log.requests = std::move(host.log);
        host.log.clear();
        for (const CRecordingServices::Message& box : services.messages) {
            log.requests.push_back("box(" + cp1252ToUtf8(box.text) + ")");
        }
        services.messages.clear();
        for (const RWCString& document : services.openedDocuments) {
            log.requests.push_back("open(" + cp1252ToUtf8(document) + ")");
        }
        services.openedDocuments.clear();
        for (const CRecordingServices::FolderRequest& request : services.folderRequests) {
            static_cast<void>(request);
            log.requests.push_back("folderRequest");
        }
        services.folderRequests.clear();
        for (const CFileChoice& request : services.fileRequests) {
            static_cast<void>(request);
            log.requests.push_back("fileRequest");
        }
        services.fileRequests.clear();
        for (const reporttest::CRecordingMainWindow::Posted& posted : window.posted) {
            log.requests.push_back("post(" + std::to_string(posted.message) + "," +
                                   std::to_string(posted.copyNo) + "," + std::to_string(posted.fieldId) +
                                   ")");
        }
        window.posted.clear();
        return log;
    }

    CFormCollection collection;
    CRecordingServices services;
    reporttest::CRecordingMainWindow window;
    LoggingHost host{collection};

private:
    static CFormModelEnvironment makeEnvironment() {
        CFormModelEnvironment environment;
        environment.programFolder = reporttest::programFolder();
        environment.caption = "rovantak";
        environment.formNoToString = &formNoToString;
        return environment;
    }

    CFormModelEnvironmentScope environment_;
    CServicesScope servicesScope_;
    CMainWindowRequestsScope windowScope_;
    CReportHostScope hostScope_;
};

constexpr std::uint32_t kClickTypes = HYPERLINK_FIELD | BUTTON_FIELD | BITMAPBUTTON_FIELD;

// The links and buttons of a page, by field number.
std::vector<std::int32_t> clickableFields(const CFormInterior& pane) {
    std::vector<std::int32_t> fields;
    if (const CControlDlist* records = pane.controlRecords()) {
        for (const CControlData& record : *records) {
            if (record.Type & kClickTypes) {
                fields.push_back(record.ControlNo);
            }
        }
    }
    return fields;
}

// One page of a form in a pane with the factory's controller installed, as a form window shows it.
class PageInPane {
public:
    PageInPane(ProgramForms& program, CPageItem& page) : pageKey(page.PageNo) {
        controller = createFormController(program.collection, pageKey, 1);
        if (!controller) {
            return;
        }
        page.collectFieldValues(values);
        pane = std::make_unique<CFormInterior>();
        pane->resize(1000, 1200);
        pane->setUp(values, pageKey, 1, 0, 1.0f, 1.0f, &modified, 1, 1);
        pane->show();
        QApplication::processEvents();
        pane->setProcessSink(controller.get(), &CFormControl::dispatchProcess);
    }
    ~PageInPane() {
        // The pane goes before the controller it reports to.
        pane.reset();
    }
    PageInPane(const PageInPane&) = delete;
    PageInPane& operator=(const PageInPane&) = delete;

    std::int32_t pageKey;
    std::unique_ptr<CFormControl> controller;
    CFieldValueTable values;
    std::int32_t modified = 0;
    std::unique_ptr<CFormInterior> pane;
};

// Opens one page of a form in a pane, for one field at a time; the form is added afresh each time.
class FreshPage {
public:
    FreshPage(std::int32_t formNo, std::int32_t pageKey) {
        program.collection.addForm(formNo, 1, 0, 0, formNoToGroup(1, formNo), 0);
        CFormItem* form = program.collection.findForm(formNo, 1);
        CPageItem* page = form ? form->findPage(pageKey) : nullptr;
        if (page) {
            shown = std::make_unique<PageInPane>(program, *page);
        }
    }
    ~FreshPage() { shown.reset(); }
    FreshPage(const FreshPage&) = delete;
    FreshPage& operator=(const FreshPage&) = delete;

    // The pane, once its page and controller are there.
    CFormInterior* pane() const { return shown && shown->pane ? shown->pane.get() : nullptr; }

    // The field's button, given the keyboard focus as Tab gives it; none when the keyboard cannot
    // reach the field.
    QWidget* focusButton(std::int32_t fieldNo) const {
        CFormInterior* at = pane();
        CControlData* record = at ? at->findRecord(fieldNo) : nullptr;
        if (!record || !record->Enabled || !(record->Type & (BUTTON_FIELD | BITMAPBUTTON_FIELD))) {
            return nullptr;
        }
        at->placeFocus(record, 0, 0);
        QApplication::processEvents();
        CPaneFieldControl* live = at->getCurrentControl();
        QWidget* widget = live && live->fieldNumber() == fieldNo ? live->fieldWidget() : nullptr;
        return widget && widget->isVisible() && widget->isEnabled() ? widget : nullptr;
    }

    ProgramForms program;
    std::unique_ptr<PageInPane> shown;
};

// The forms of the factory, each once.
std::vector<std::int32_t> factoryForms() {
    std::vector<std::int32_t> forms;
    for (const CFormClassEntry& entry : formClassTable()) {
        const std::int32_t formNo = entry.formKey / 1000;
        if (std::find(forms.begin(), forms.end(), formNo) == forms.end() && !isFormClassMissing(formNo)) {
            forms.push_back(formNo);
        }
    }
    return forms;
}

// On a fresh page with the field enabled (as the program enables it once a client is chosen): the
// first request the controller makes when told of the field's change, when the controller answers
// the click as handled and yet runs nothing for it; "" otherwise. The pane tells a handled click's
// change only as the bookkeeping of a click, so such an action is never reached.
std::string actionOnlyInChange(std::int32_t formNo, std::int32_t pageKey, std::int32_t fieldNo) {
    FreshPage page(formNo, pageKey);
    auto* form = page.pane() ? dynamic_cast<CTqForm*>(page.shown->controller.get()) : nullptr;
    if (!form) {
        return {};
    }
    const std::int32_t fieldId = form->fieldIdOf(fieldNo);
    form->enableField(fieldId, 1);
    page.program.take();
    const bool handled = form->fieldClicked(fieldId, 0, 0) != 0;
    QApplication::processEvents();
    if (!handled || !page.program.take().requests.empty()) {
        return {};
    }
    form->fieldChanged(fieldId);
    QApplication::processEvents();
    const ClickLog log = page.program.take();
    return log.requests.empty() ? std::string() : log.requests.front();
}

TEST(FormClicks, EveryLinkAndButtonOfEveryFormRunsItsActionOnceForOneClick) {
    int clicked = 0, acted = 0;
    std::set<std::int32_t> pagesWithClicks;
    for (const std::int32_t formNo : factoryForms()) {
        SCOPED_TRACE("form " + std::to_string(formNo));
        ProgramForms program;
        program.collection.addForm(formNo, 1, 0, 0, formNoToGroup(1, formNo), 0);
        CFormItem* form = program.collection.findForm(formNo, 1);
        ASSERT_NE(form, nullptr);
        std::vector<std::int32_t> pageKeys;
        for (const auto& page : form->pages()) {
            pageKeys.push_back(page->PageNo);
        }
        for (const std::int32_t pageKey : pageKeys) {
            CFormItem* current = program.collection.findForm(formNo, 1);
            CPageItem* page = current ? current->findPage(pageKey) : nullptr;
            if (!page) {
                continue;
            }
            PageInPane shown(program, *page);
            if (!shown.pane) {
                continue;
            }
            for (const std::int32_t fieldNo : clickableFields(*shown.pane)) {
                program.take();
                shown.pane->clickField(fieldNo);
                QApplication::processEvents();
                const ClickLog log = program.take();
                ++clicked;
                acted += log.requests.empty() ? 0 : 1;
                if (log.requests.empty()) {
                    EXPECT_EQ(actionOnlyInChange(formNo, pageKey, fieldNo), "")
                        << "page " << pageKey << ", field " << fieldNo
                        << ": the answered click runs nothing of what its change runs";
                }
                pagesWithClicks.insert(pageKey);
                EXPECT_EQ(log.repeated(), "") << "page " << pageKey << ", field " << fieldNo;
                if (!program.collection.findForm(formNo, 1) ||
                    !program.collection.findForm(formNo, 1)->findPage(pageKey)) {
                    break;
                }
            }
        }
    }
    // The walk reached the forms' links and buttons, and most of them did something.
    EXPECT_GT(clicked, 500);
    EXPECT_GT(acted, clicked / 4);
    EXPECT_GT(pagesWithClicks.size(), 40U);
}

TEST(FormClicks, SpaceOnEveryButtonOfEveryFormRunsItsActionOnceAsAClickDoes) {
    int pressed = 0, acted = 0;
    std::set<std::int32_t> formsPressed;
    for (const std::int32_t formNo : factoryForms()) {
        SCOPED_TRACE("form " + std::to_string(formNo));
        std::vector<std::int32_t> pageKeys;
        {
            ProgramForms program;
            program.collection.addForm(formNo, 1, 0, 0, formNoToGroup(1, formNo), 0);
            if (CFormItem* form = program.collection.findForm(formNo, 1)) {
                for (const auto& page : form->pages()) {
                    pageKeys.push_back(page->PageNo);
                }
            }
        }
        for (const std::int32_t pageKey : pageKeys) {
            std::vector<std::int32_t> fields;
            {
                FreshPage page(formNo, pageKey);
                if (page.pane()) {
                    fields = clickableFields(*page.pane());
                }
            }
            for (const std::int32_t fieldNo : fields) {
                // The same field on the same fresh page, focused, then clicked or pressed with Space.
                ClickLog clickLog;
                {
                    FreshPage page(formNo, pageKey);
                    if (!page.focusButton(fieldNo)) {
                        continue;
                    }
                    page.program.take();
                    page.pane()->clickField(fieldNo);
                    QApplication::processEvents();
                    clickLog = page.program.take();
                }
                FreshPage page(formNo, pageKey);
                QWidget* button = page.focusButton(fieldNo);
                ASSERT_NE(button, nullptr) << "page " << pageKey << ", field " << fieldNo;
                page.program.take();
                QTest::keyClick(button, Qt::Key_Space);
                QApplication::processEvents();
                const ClickLog keyLog = page.program.take();
                ++pressed;
                acted += keyLog.requests.empty() ? 0 : 1;
                formsPressed.insert(formNo);
                EXPECT_EQ(keyLog.repeated(), "") << "page " << pageKey << ", field " << fieldNo;
                EXPECT_EQ(keyLog.requests, clickLog.requests) << "page " << pageKey << ", field " << fieldNo;
            }
        }
    }
    // The walk reached the buttons of the forms with buttons (the cover letters among them).
    EXPECT_GT(pressed, 20);
    EXPECT_GT(acted, pressed / 4);
    for (const std::int32_t formNo : {210, 211, 212, 213, 295}) {
        EXPECT_TRUE(formsPressed.count(formNo)) << "form " << formNo;
    }
}

} // namespace
