/*
 * Builds a running register window for a test and catches what it would otherwise hand on to the
 * rest of the program. RegisterWindowTest::SetUp loads the resource tables, opens a seeded
 * database and makes a frame and an opener; open() then makes the window and lets its posted
 * loading run. Commands and tab dialogs end in CRecordingCommands, which notes its arguments and
 * gives back the answers a test has set beforehand. CPopupRecorder does the same for popup menus,
 * but works only while an object of it lives.
 */
#pragma once
// The register window's tests on both engines: the register's test clients, the seeded tabs, the
// program's resource tables and dialog layouts from the sources, a main frame on screen, and the
// main window's and the other helpers' sides recorded.

#include "ClientDialogTestSupport.h"

#include "clients/register/tests/RegisterFixture.h"

#include "clients/CKlientlistaOpener.h"
#include "clients/CRegisterPopup.h"
#include "clients/KlientlistaInterfaces.h"
#include "clients/KlientlistaTable1.h"
#include "clients/WKlientlista.h"
#include "core/CTextList.h"
#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/kit/qt/zResources.h"

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

namespace registertest {

using dialogtest::sourceFolder;

// The client commands, the printing and the tab dialogs, recorded with the selected client.
class CRecordingCommands : public CKlientlistaClientCommands,
                           public CKlientlistaPrinting,
                           public CKlientlistaTabDialogs {
public:
    struct Call {
        std::string name;
        RWCString key;
        int row;
    };
    // Client and row are read at the moment of the call, so a later move in the grid does not
    // alter what a test finds in calls.
    void record(const char* name, WKlientlista& w) {
        calls.push_back({name, w.selectedClient(), w.selectedRow()});
    }
    void onNewKlient(WKlientlista& w) override { record("new", w); }
    void onChangeKlient(WKlientlista& w) override { record("change", w); }
    void onDeleteKlient(WKlientlista& w) override { record("delete", w); }
    void onDeleteKlientAndCases(WKlientlista& w) override { record("deleteAll", w); }
    void onRemoveFromTab(WKlientlista& w) override { record("remove", w); }
    void onSearch(WKlientlista& w) override { record("search", w); }
    void showPrintOptions(WKlientlista& w) override { record("printOptions", w); }
    void printAll(WKlientlista& w) override { record("printAll", w); }
    void printSelection(WKlientlista& w) override { record("printSelection", w); }

    NewTab runNewTab(QWidget*, CDataBase*, const CTextList& staff, const CTextList& tabs,
                     const RWCString& defaultStaff) override {
        // The numbers of entries are kept, not the lists, so a test can check how many staff and
        // tabs were offered but not which.
        newTabStaff = staff.list().entries();
        newTabTabs = tabs.list().entries();
        newTabDefault = defaultStaff;
        return newTab;
    }
    ChangedTab runChangeTab(QWidget*, CDataBase*, int tab, const RWCString& caption,
                            const RWCString& staff) override {
        changedTab = tab;
        changedCaption = caption;
        changedStaff = staff;
        return changeTab;
    }
    bool runSelection(QWidget*, CDataBase*, int tab, const RWCString& caption, const RWCString&,
                      CTextList*) override {
        // The list is left untouched and the second string is not recorded. The selection counts
        // as cancelled until a test sets selectionConfirmed.
        selectionTab = tab;
        selectionCaption = caption;
        return selectionConfirmed;
    }

    std::vector<Call> calls;
    NewTab newTab;
    ChangedTab changeTab;
    bool selectionConfirmed = false;
    std::size_t newTabStaff = 0, newTabTabs = 0;
    RWCString newTabDefault;
    int changedTab = 0, selectionTab = 0;
    RWCString changedCaption, changedStaff, selectionCaption;
};

// The menus the register tracks, and the answer the test gives.
class CPopupRecorder {
public:
    CPopupRecorder() {
        // The hook lies outside this object and captures its address, so the destructor has to
        // clear it; a menu opened later would otherwise write into a dead recorder.
        popupChooser = [this](const std::vector<CPopupItem>& items, QPoint) {
            shown.push_back(items);
            return answer;
        };
    }
    ~CPopupRecorder() { popupChooser = nullptr; }
    // A copy's destructor would clear the hook while the first recorder still needs it.
    CPopupRecorder(const CPopupRecorder&) = delete;
    CPopupRecorder& operator=(const CPopupRecorder&) = delete;

    // Menus are counted from 0 in the order shown, and at() throws for one that never came up. An
    // item with id 13100 and text "Ny..." gives "13100 Ny...", while id 0 gives "-".
    std::vector<std::string> texts(std::size_t menu) const {
        std::vector<std::string> out;
        for (const CPopupItem& item : shown.at(menu)) {
            out.push_back(item.id == 0 ? "-" : std::to_string(item.id) + " " + item.text.std());
        }
        return out;
    }
    std::vector<std::vector<CPopupItem>> shown;
    int answer = 0;
};

// A register over the test clients on a main frame of the program's tables.
class RegisterWindowTest : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base's SetUp returns from that function only, so it must be asked for here
        // before the database is used.
        if (IsSkipped()) {
            return;
        }
        dialogtest::useSourceLayouts();
        QString error;
        resources.setVariable(QStringLiteral("year"), QStringLiteral("2013"));
        ASSERT_TRUE(resources.load(QString::fromStdString(sourceFolder("data/ui")), &error))
            << error.toStdString();
        addRegisterClients(env());
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        settings = std::make_unique<CProgramSettings>(database->makeSettings());
        seedTabs(*settings);
        frame = std::make_unique<zMDIAppFrame>("Prov", 2000, resources);
        frame->resize(1100, 700);
        frame->show();
        opener = std::make_unique<CKlientlistaOpener>(frame.get(), settings.get(), database.get());
        // One recorder stands for all three interfaces, so client commands and printing land in
        // the same calls list in the order they came.
        opener->setClientCommands(&commands);
        opener->setPrinting(&commands);
        opener->setTabDialogs(&commands);
    }
    void TearDown() override {
        // The opener was given plain pointers to the frame and the database, so it goes before
        // both, and the database goes before the base clears up its own side.
        opener.reset();
        frame.reset();
        database.reset();
        DbTest::TearDown();
    }

    // The register on a tab, loaded.
    WKlientlista* open(int tab = 1) {
        WKlientlista* window = opener->onKlientlista(tab);
        settle();
        // The window first returned may have been replaced while the loop ran, so the opener's
        // current one is preferred.
        return opener->current() ? opener->current() : window;
    }
    // Lets the posted work run.
    static void settle() {
        // Posted work can post more work, so one pass might stop halfway; five rounds with a short
        // wait let such chains finish.
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QTest::qWait(5);
        }
    }
    std::vector<RWCString> listedKeys(WKlientlista* w) const {
        std::vector<RWCString> keys;
        // Grid rows count from 1 up to and including rows().
        for (int row = 1; row <= w->grid()->rows(); ++row) {
            keys.push_back(w->grid()->keyOfRow(row));
        }
        return keys;
    }
    // The centre of a cell of the grid, in its viewport's coordinates.
    static QPoint cellPoint(KlientlistaTable1* grid, int column, int row) {
        // Column and row count from 1 here but from 0 in the model: column 3, row 4 becomes
        // index(3, 2).
        return grid->visualRect(grid->model()->index(row - 1, column - 1)).center();
    }

    // Declared before the scope that refers to it, so it is constructed first and destroyed last.
    zResources resources;
    // The register and its grid bind their commands from the program's tables.
    zResourcesScope resourcesScope{resources};
    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CProgramSettings> settings;
    std::unique_ptr<zMDIAppFrame> frame;
    std::unique_ptr<CKlientlistaOpener> opener;
    CRecordingCommands commands;
};

} // namespace registertest
