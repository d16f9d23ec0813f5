#pragma once
// What the lists' benchmarks stand in for around a list: the main window and its host as far as a
// list asks them (the database object and new copies of forms), and a read-only SQLite connection
// with the program's Swedish collation for the engine's own reads (BenchInstallation.h).
#include "BenchInstallation.h"
#include "db/CDataBase.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CMainWindowRequests.h"
#include "platform/services/CServices.h"
#include "reports/CReportHost.h"
#include "reports/FormCatalogue.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace benchreads {

class CBenchWindow : public CMainWindowRequests {
public:
    std::int32_t handleCommand(RequestRecord&) override { return 0; }
    void postMessage(std::uint32_t, std::int32_t, std::int32_t) override {}
    const CPrivatePart* privatePart() const override { return nullptr; }
};

// The main window as the lists see it: its database, and forms added to the document. Whether
// "close the active window" succeeds is the benchmark's choice (a letter run or the firm routines
// are told that it did not).
class CBenchHost : public CReportHost {
public:
    CBenchHost(CFormCollection& document, CDataBase& database, bool closesActiveWindow = true)
        : document_(document), database_(database), closesActiveWindow_(closesActiveWindow) {}
    CDataBase* database() override { return &database_; }
    void enableCommand(std::int32_t, bool) override {}
    void postCommand(std::int32_t, std::int32_t) override {}
    bool printForms(std::int32_t, const RWCString&) override { return false; }
    void addForm(std::int32_t formNo, std::int32_t copyNo) override {
        document_.addForm(formNo, copyNo, 0, 0, formNoToGroup(1, formNo), 0);
    }
    void addFormToGroup(std::int32_t formNo, std::int32_t copyNo, std::int32_t group) override {
        document_.addForm(formNo, copyNo, 0, 0, group, 0);
    }
    void openRekoForKlient(const RWCString&) override {}
    void openReko2ForKlient(const RWCString&) override {}
    void openByrarutinerForKlient(const RWCString&) override {}
    bool startOrActivateProgram(const RWCString&, const RWCString&) override { return false; }
    CFormWindowTabs* activeFormWindow() override { return nullptr; }
    bool closeActiveFormWindow() override { return closesActiveWindow_; }
    CClientNotebookResult runClientNotebook(const CKlientNotebookRequest&) override { return {}; }
    bool chooseClient(const CTextList&, const CTextList&, const CTextList&, RWCString&) override {
        return false;
    }
    bool runNoteDialog(const CNoteDialogRequest&, CNoteDialogResult&) override { return false; }
    // The register's tabs show the benchmark's clients (`tabKeys`).
    std::vector<RWCString> tabClientKeys(std::int32_t) override { return tabKeys; }

    std::vector<RWCString> tabKeys;

private:
    CFormCollection& document_;
    CDataBase& database_;
    bool closesActiveWindow_;
};

// Boxes are counted on the error stream, never shown: a list that shows one has failed.
class QuietServices : public CServices {
public:
    int messageBox(const RWCString& text, const RWCString&, unsigned) override {
        std::fprintf(stderr, "box: %s\n", text.data());
        return IDOK;
    }
    void statusText(const RWCString&) override {}
    void progress(double) override {}
    void playSound(SoundKind) override {}
};

} // namespace benchreads
