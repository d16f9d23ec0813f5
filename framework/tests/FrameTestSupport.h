#pragma once
// The main frame's test fixture: a fresh home for the settings, the state, the cache and the
// runtime folder, the services recorder, small resource tables, and a frame whose program parts
// are doubles: a document engine that records its calls, form windows that answer as the frame
// asks, a printing whose engine records the job, and the program's menu ids and texts.

#include "core/CProgramSettings.h"
#include "data/ui/CommandIds.h"
#include "forms/model/CFormControl.h"
#include "framework/document/CFrameDocumentEngine.h"
#include "framework/main/CFrameFormWindow.h"
#include "framework/main/TQMain.h"
#include "framework/main/core/FrameSettings.h"
#include "framework/print/CFramePrinting.h"
#include "platform/kit/qt/tests/ProgramCommands.h"
#include "platform/kit/qt/zMDIChildFrame.h"
#include "platform/kit/qt/zMenu.h"
#include "platform/kit/qt/zStatusLine.h"
#include "platform/kit/qt/zToolbar.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/win/tests/TestHome.h"

#include <QMdiArea>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace frametest {

// A page of that key without fields (no page file is read).
inline std::unique_ptr<CPageItem> makePage(std::int32_t pageKey) {
    auto page = std::make_unique<CPageItem>();
    page->PageNo = pageKey;
    return page;
}

// The document engine: every call recorded by name, the answers set by the test.
class FakeEngine : public CFrameDocumentEngine {
public:
    struct Open {
        RWCString path;
        int asBackup;
    };
    int openAnswer = 1;
    int querySaveAnswer = 1;
    std::vector<Open> opened;
    std::vector<RWCString> calls;
    std::vector<RWCString> started;
    // Runs when a document is opened with the answer 1, so that a test can fill the document.
    std::function<void(CFormCollection&, CPrivatePart&)> onOpen;

    int openDocumentFile(const RWCString& path, CPublicPart&, CPrivatePart& client, CFormCollection& forms,
                         int asBackup) override {
        opened.push_back({path, asBackup});
        if (openAnswer && onOpen) {
            onOpen(forms, client);
        }
        return openAnswer;
    }
    int openWithDialog(int) override { return note("openWithDialog"), 1; }
    int saveDocument() override { return note("saveDocument"), 1; }
    int saveDocumentAs() override { return note("saveDocumentAs"), 1; }
    int openRecentFile(RequestRecord& command) override {
        return note("openRecentFile " + RWCString(std::to_string(command.id))), 1;
    }
    int updateRecentFiles(const RWCString&, int onlyRebuild) override {
        return note("updateRecentFiles " + RWCString(std::to_string(onlyRebuild))), 1;
    }
    int querySaveChanges() override { return note("querySaveChanges"), querySaveAnswer; }
    void onBackupTimer() override { note("onBackupTimer"); }
    int startupOpenHook(const RWCString& path) override { return note("startupOpenHook " + path), 1; }
    void copyFormValues(const CFormCollection& source, std::int32_t formNo, std::int32_t copyNo,
                        CFormCollection& target) override {
        const CFormItem* form = source.findForm(formNo, copyNo);
        if (!form || target.findForm(formNo, copyNo)) {
            return;
        }
        // The copy takes the pages of the original, not those of page files.
        auto copy = std::make_unique<CFormItem>();
        copy->FormNo = form->FormNo;
        copy->MultNo = form->MultNo;
        copy->EnclNoInternal = form->EnclNoInternal;
        copy->LinkNo = form->LinkNo;
        copy->SerieNo = form->SerieNo;
        copy->Type = form->Type;
        for (const auto& page : form->pages()) {
            copy->appendPage(frametest::makePage(page->PageNo));
        }
        target.appendForm(std::move(copy));
    }
    int sendClientToProgram(const RWCString& key) override { return note("sendClientToProgram " + key), 0; }
    void startOrActivateProgram(const RWCString& program, const RWCString& document) override {
        started.push_back(program + "|" + document);
    }
    bool called(const RWCString& name) const {
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }

private:
    void note(const RWCString& name) { calls.push_back(name); }
};

// A form window: answers the frame's question with 1 and shows the page it was given.
class FakeFormWindow : public zMDIChildFrame, public CFrameFormWindow {
public:
    FakeFormWindow(zMDIAppFrame* frame, std::int32_t pageKey, std::int32_t copyNo)
        : zMDIChildFrame(frame, "Blankett"), pageKey_(pageKey), copyNo_(copyNo) {}

    // What the window answers: request 176 (the focused field is empty), 10033 (refuses to close),
    // 10040 (keeps the window), 10047 (a page can be copied).
    bool focusedFieldEmpty = false;
    std::int32_t refuseClose = 0;
    std::int32_t keepOpen = 0;
    bool canCopyPage = true;
    std::vector<std::uint16_t> commands;
    int committed = 0;
    int refreshed = 0;
    int fieldNumbersToggled = 0;
    int fontSizeToggled = 0;
    std::vector<bool> toolbox;
    std::int32_t clickedField = 0;

    std::int32_t handleCommand(RequestRecord& event) override {
        switch (event.id) {
        case cmd::kArBlankettfonster:
            event.data = 1;
            return 1;
        case cmd::kArMarkeringenTom:
            event.data = focusedFieldEmpty ? 1 : 0;
            return 1;
        case cmd::kFarStanga:
            return refuseClose;
        case cmd::kBehallFonstret:
            return keepOpen;
        case cmd::kArBlankettruta:
            event.data = canCopyPage ? 1 : 0;
            return 1;
        default:
            commands.push_back(event.id);
            return 7;
        }
    }
    std::int32_t pageKey() const override { return pageKey_; }
    std::int32_t copyNo() const override { return copyNo_; }
    std::int32_t fieldNo() const override { return 5; }
    void commitEditing() override { ++committed; }
    std::int32_t currentFieldId() const override { return clickedField; }
    void refreshFields() override { ++refreshed; }
    void toggleFieldNumbers() override { ++fieldNumbersToggled; }
    void toggleFieldFontSize() override { ++fontSizeToggled; }
    void showToolbox(bool shown) override { toolbox.push_back(shown); }

private:
    std::int32_t pageKey_;
    std::int32_t copyNo_;
};

// Another child: a window that is no form window; it records the commands it gets.
class FakeChild : public zMDIChildFrame {
public:
    explicit FakeChild(zMDIAppFrame* frame) : zMDIChildFrame(frame, "Lista") {}
    std::int32_t keepOpen = 0;
    std::vector<std::uint16_t> commands;
    std::int32_t handleCommand(RequestRecord& event) override {
        switch (event.id) {
        case cmd::kBehallFonstret:
            return keepOpen;
        case cmd::kFarStanga:
        case cmd::kArMarkeringenTom:
        case cmd::kFunktion15:
        case cmd::kArBlankettruta:
        case cmd::kArBlankettfonster:
        case cmd::kArListfonster:
        case cmd::kArProjekthanterare:
        case cmd::kArFonster13001:
        case cmd::kArOrdbehandlare:
            return 0; // the frame's questions: not this kind of window
        default:
            commands.push_back(event.id);
            return 3;
        }
    }
};

// The printers: one default printer unless the test takes it away; the engine records its job.
struct PrintRecord {
    std::vector<CFramePrintJob> jobs;
};
class FakePrintEngine : public CFramePrintEngine {
public:
    FakePrintEngine(PrintRecord& record, CFramePrintJob job) : record_(record), job_(std::move(job)) {}
    void printDocument() override { record_.jobs.push_back(std::move(job_)); }

private:
    PrintRecord& record_;
    CFramePrintJob job_;
};
class FakePrinting : public CFramePrinting {
public:
    explicit FakePrinting(PrintRecord& record, bool* installed) : record_(record), installed_(installed) {}
    std::optional<CPrinterIdentity> defaultPrinter() override {
        ++lookups;
        return *installed_ ? std::optional(CPrinterIdentity{"Kontor", "", ""}) : std::nullopt;
    }
    bool printerExists(const CPrinterIdentity&) override { return *installed_; }
    std::unique_ptr<CFramePrintEngine> createPrintEngine(TQMain&, CFramePrintJob job) override {
        return std::make_unique<FakePrintEngine>(record_, std::move(job));
    }
    int lookups = 0;

private:
    PrintRecord& record_;
    bool* installed_;
};

// A controller that records the process codes it gets and answers the removal notice as told.
struct ControllerLog {
    std::vector<std::pair<std::int32_t, std::uint32_t>> notices; // page key, code
    std::int32_t removalAnswer = 0;
};
class FakeController : public CFormControl {
public:
    FakeController(ControllerLog& log, std::int32_t pageKey, std::int32_t copyNo)
        : CFormControl(pageKey, copyNo), log_(log) {}
    std::int32_t removing() override {
        log_.notices.emplace_back(getFormKey(), PROCESS_REMOVING);
        return log_.removalAnswer;
    }
    std::int32_t recalculateQuiet() override {
        log_.notices.emplace_back(getFormKey(), PROCESS_RECALCULATE_QUIET);
        return 0;
    }
    std::int32_t fieldChanged(std::int32_t fieldId) override {
        log_.notices.emplace_back(getFormKey(), PROCESS_FIELD_CHANGED + static_cast<std::uint32_t>(fieldId));
        return 0;
    }
    std::int32_t enclosureChanged(std::int32_t controlId) override {
        log_.notices.emplace_back(getFormKey(),
                                  PROCESS_ENCLOSURE_CHANGED + static_cast<std::uint32_t>(controlId));
        return 0;
    }

private:
    ControllerLog& log_;
};

// The program's main window as far as the frame asks it: identity, menu ids and texts, an engine
// double, the form windows' opening recorded, and the quit recorded.
class TestFrame : public TQMain {
public:
    struct Opened {
        std::int32_t formNo, copyNo, pageKey, fieldNo;
        bool operator==(const Opened&) const = default;
    };

    explicit TestFrame(const zResources& resources, bool withEngine = true)
        : TQMain("Prov", 2000, resources) {
        setMenu(new zMenu(769, resources));
        menu()->bindHandlers(this,
                             {KIT_HANDLER(TestFrame, cutCommand), KIT_HANDLER(TestFrame, copyCommand),
                              KIT_HANDLER(TestFrame, pasteCommand), KIT_HANDLER(TestFrame, deleteCommand),
                              KIT_HANDLER(TestFrame, copyPage), KIT_HANDLER(TestFrame, nextPageCommand),
                              KIT_HANDLER(TestFrame, previousPageCommand)});
        setBars(createToolbar(QStringLiteral("tbTest")), createStatusLine());
        displayName = "Dizoro";
        year = "2013";
        documentExtension = ".mdb";
        documentTypeName = "Klienthanteringsfil";
        versionNumber = 201312102;
        oldestConvertibleVersion = 991;
        withEngine_ = withEngine;
        auto printers = std::make_unique<FakePrinting>(prints, &printerInstalled);
        printing = printers.get();
        setPrinting(std::move(printers));
    }

    FakeEngine* engine = nullptr;
    std::vector<Opened> opened;
    int quits = 0;
    PrintRecord prints;
    bool printerInstalled = true;
    FakePrinting* printing;
    ControllerLog controllers;
    bool withControllers = false;
    // The program's version text (text 7); a test may change it to see a new version.
    RWCString versionText = "2013.12.102";

    std::unique_ptr<CFrameDocumentEngine> createSaveRetrieveEngine() override {
        if (!withEngine_) {
            return nullptr;
        }
        auto made = std::make_unique<FakeEngine>();
        engine = made.get();
        return made;
    }
    std::int32_t openFormWindow(std::int32_t formNo, std::int32_t copyNo, std::int32_t pageKey,
                                std::int32_t fieldNo) override {
        opened.push_back({formNo, copyNo, pageKey, fieldNo});
        return 1;
    }
    std::unique_ptr<CFormControl> createFormControl(std::int32_t pageKey, std::int32_t copyNo,
                                                    CFormCollection&) override {
        if (!withControllers) {
            return nullptr;
        }
        return std::make_unique<FakeController>(controllers, pageKey, copyNo);
    }
    RWCString getText(int n) override {
        switch (n) {
        case 7:
            return versionText;
        case 10:
            return "Kelmo Dizoro - zere 2013";
        default:
            return TQMain::getText(n);
        }
    }
    int getMenuId(int n) override {
        static const std::map<int, int> ids = {
            {1, 791},  {2, 792},  {3, 793},  {4, 794},  {6, 802},  {7, 803},  {8, 804},
            {9, 806},  {10, 808}, {14, 843}, {17, 809}, {18, 799}, {19, 798}, {20, 100},
            {26, 795}, {27, 805}, {28, 807}, {29, 810}, {30, 832},
        };
        const auto it = ids.find(n);
        return it == ids.end() ? 0 : it->second;
    }

protected:
    void postQuitMessage() override { ++quits; }

private:
    bool withEngine_ = true;
};

// A fresh home, the services recorder and the resource tables.
class FrameFixture : public testing::Test {
protected:
    FrameFixture()
        : runtime_(home.root + "/runtime"), runtimeScope_("XDG_RUNTIME_DIR", runtime_),
          cacheScope_("XDG_CACHE_HOME", home.root + "/cache"), servicesScope_(services) {
        std::filesystem::create_directories(runtime_);
        resources.setVariable(QStringLiteral("year"), QStringLiteral("2013"));
        QString error;
        EXPECT_TRUE(resources.load(QStringLiteral(KELMO_TEST_DATA "/ui"), &error)) << error.toStdString();
    }

    // A frame that has started up (with the command line given).
    std::unique_ptr<TestFrame> startFrame(const RWCString& commandLine = RWCString(),
                                          bool withEngine = true) {
        auto frame = std::make_unique<TestFrame>(resources, withEngine);
        frame->setCommandLineText(commandLine);
        frame->startUp();
        return frame;
    }

    // The settings object of the program as a new start would see them.
    CProgramSettings settings() { return CProgramSettings("2013", ".mdb", "Klienthanteringsfil", "Dizoro"); }
    int setting(const SettingKey& key) {
        CProgramSettings s = settings();
        return framesettings::readInt(s, key);
    }
    RWCString text(const SettingKey& key) {
        CProgramSettings s = settings();
        return framesettings::readText(s, key);
    }
    void setSetting(const SettingKey& key, int value) {
        CProgramSettings s = settings();
        framesettings::writeInt(s, key, value);
    }
    void setText(const SettingKey& key, const RWCString& value) {
        CProgramSettings s = settings();
        framesettings::writeText(s, key, value);
    }

    testhome::TempHome home;

private:
    std::string runtime_;
    CEnvScope runtimeScope_;
    CEnvScope cacheScope_;

protected:
    // The child windows bind their commands from the program's table.
    ProgramCommandsScope commands_;
    CRecordingServices services;
    CServicesScope servicesScope_;
    zResources resources;
};

} // namespace frametest
