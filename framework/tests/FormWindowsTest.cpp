// The main frame's form windows: opening pages of the document's forms in the one form window,
// adding forms to their series with the enclosure and link numbers that follow, the tab rows, the
// navigation tree and popup, the zoom, and a document walked page by page through tabs and tree.

#include "data/ui/CommandIds.h"
#include "framework/tests/FrameTestSupport.h"

#include "forms/model/CControlData.h"
#include "forms/model/FieldTypes.h"
#include "forms/model/FormModelEnvironment.h"
#include "forms/model/PageFiles.h"
#include "forms/view/CFormInterior.h"
#include "forms/view/CTreeCtrl.h"
#include "framework/main/TQMainFormWindow.h"
#include "platform/rw/RWFile.h"
#include "platform/rw/cp1252.h"
#include "reports/FormCatalogue.h"

#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <filesystem>
#include <functional>
#include <set>

using namespace frametest;

namespace {

namespace fs = std::filesystem;

// The notices a controller got: page key, process code and id.
struct Notice {
    // The form number times 1000 plus the page's index from 0, so 145001 is the second page of
    // form 145.
    std::int32_t pageKey;
    std::uint32_t code;
    // A field's id on the form is the page key times 1000 plus the field number: 806000612 is
    // field 612 of page 806000.
    std::int32_t id;
    bool operator==(const Notice&) const = default;
};

// Lets a failed comparison print the notices as numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Notice& n) {
    return out << "{" << n.pageKey << ", " << n.code << ", " << n.id << "}";
}

// Shared by the test and the controllers of its frame: they write the notices here and read from
// here how to answer a closing.
struct NoticeLog {
    std::vector<Notice> notices;
    // 0 lets the form close. Another value refuses, and closeDocument hands it back to its caller;
    // the tests use 4.
    std::int32_t closingAnswer = 0;
    // Run by the form's closing step before it answers.
    std::function<void(std::int32_t pageKey)> onClosing;
};

// Holds the log by reference, so the log must live longer than the windows that own these
// controllers.
class LoggingController : public CFormControl {
public:
    LoggingController(NoticeLog& log, std::int32_t pageKey, std::int32_t copyNo)
        : CFormControl(pageKey, copyNo), log_(log) {}
    std::int32_t fieldChangedQuiet(std::int32_t fieldId) override {
        log_.notices.push_back({getFormKey(), PROCESS_FIELD_CHANGED_QUIET, fieldId});
        return 0;
    }
    std::int32_t closing() override {
        // The hook runs before the answer is read, so it sees the document as it stands at the
        // closing step and could still change the answer to this same call.
        if (log_.onClosing) {
            log_.onClosing(getFormKey());
        }
        return log_.closingAnswer;
    }

private:
    NoticeLog& log_;
};

// An item of a popup menu as the test saw it; items of a submenu carry the submenu's title first.
struct MenuItem {
    std::string text;
    // Taken from the action's data, where the menu keeps the command number.
    int id;
    bool enabled;
    bool operator==(const MenuItem&) const = default;
};

std::ostream& operator<<(std::ostream& out, const MenuItem& m) {
    return out << "{" << m.text << ", " << m.id << ", " << m.enabled << "}";
}

// The frame with its own form windows: the copy choice, the companion rule of the program, the
// controllers and the popups answered by the test.
class WindowFrame : public TestFrame {
public:
    using TestFrame::TestFrame;

    // The copy number the user is taken to choose; 0 is a cancelled choice.
    std::int32_t copiesAnswer = 1;
    std::vector<std::int32_t> copiesAsked;
    // While this is null the pages get no controller. A test that wants notices or closing answers
    // must set it before it opens a window.
    NoticeLog* log = nullptr;
    std::vector<MenuItem> popup;

    // Calls the main window's own version directly and so passes over TestFrame, because these
    // tests need real form windows.
    std::int32_t openFormWindow(std::int32_t formNo, std::int32_t copyNo, std::int32_t pageKey,
                                std::int32_t fieldNo) override {
        return TQMain::openFormWindow(formNo, copyNo, pageKey, fieldNo);
    }
    std::int32_t runCopiesDialog(std::int32_t formNo) override {
        copiesAsked.push_back(formNo);
        return copiesAnswer;
    }
    // Stands for the program's rule with a small fixed one: form 100 and forms 110 to 112 need the
    // main form 300, while 113, for example, gives 0 for no companion.
    std::int32_t getCompanionForm(std::int32_t, std::int32_t formNo) override {
        return formNo == 100 || (formNo >= 110 && formNo <= 112) ? 300 : 0;
    }
    std::unique_ptr<CFormControl> createFormControl(std::int32_t pageKey, std::int32_t copyNo,
                                                    CFormCollection&) override {
        if (!log) {
            return nullptr;
        }
        return std::make_unique<LoggingController>(*log, pageKey, copyNo);
    }
    TQMainFormWindow* window() const { return activeFormExterior(); }

protected:
    // Returning no action plays a user who closes the menu without choosing. Clearing first means
    // that `popup` holds the latest menu alone.
    QAction* execPopupMenu(QMenu& menu, const QPoint&) override {
        popup.clear();
        record(menu, "");
        return nullptr;
    }

private:
    // Flattens the menu in display order. A submenu adds no entry of its own; its title becomes
    // the prefix of its items, as in "Gå till utökat/Nästa sida".
    void record(const QMenu& menu, const std::string& prefix) {
        for (QAction* action : menu.actions()) {
            if (action->isSeparator()) {
                continue;
            }
            if (action->menu()) {
                record(*action->menu(), action->text().toStdString() + "/");
                continue;
            }
            popup.push_back(
                {prefix + action->text().toStdString(), action->data().toInt(), action->isEnabled()});
        }
    }
};

// The main window's side of the form catalogue's tab-row rule: the active form window.
class TabHost : public CReportHost {
public:
    // Passes the calls that add forms or concern the form window on to the frame; the others do
    // nothing or answer with an empty result. The frame must outlive the host.
    explicit TabHost(WindowFrame& frame) : frame_(frame) {}
    CDataBase* database() override { return nullptr; }
    void enableCommand(std::int32_t, bool) override {}
    void postCommand(std::int32_t, std::int32_t) override {}
    bool printForms(std::int32_t, const RWCString&) override { return false; }
    void addForm(std::int32_t formNo, std::int32_t copyNo) override { frame_.addForm(formNo, copyNo); }
    void addFormToGroup(std::int32_t formNo, std::int32_t copyNo, std::int32_t group) override {
        frame_.addFormToGroup(formNo, copyNo, group);
    }
    void openRekoForKlient(const RWCString&) override {}
    void openReko2ForKlient(const RWCString&) override {}
    void openByrarutinerForKlient(const RWCString&) override {}
    bool startOrActivateProgram(const RWCString&, const RWCString&) override { return false; }
    // Null when no form window is open, which is the case where a form without a tab group falls
    // back to serie 1.
    CFormWindowTabs* activeFormWindow() override { return frame_.window(); }
    // The frame answers 0 when the window has closed, the host true, so the comparison turns one
    // into the other.
    bool closeActiveFormWindow() override { return frame_.closeActiveFormWindow() == 0; }
    CClientNotebookResult runClientNotebook(const CKlientNotebookRequest&) override { return {}; }
    bool chooseClient(const CTextList&, const CTextList&, const CTextList&, RWCString&) override {
        return false;
    }
    bool runNoteDialog(const CNoteDialogRequest&, CNoteDialogResult&) override { return false; }

private:
    WindowFrame& frame_;
};

// Each test gets a program folder of its own with small generated page files, a started frame and
// the scopes through which the form model and the catalogue find them. The helpers below read the
// state of the document and window as plain numbers, so that a test can compare it whole.
class FormWindows : public FrameFixture {
protected:
    FormWindows() : folder_(fs::path(home.root) / "program") {
        fs::create_directories(folder_);
        CFormModelEnvironment environment;
        // pageFileRWName is given no folder, so this environment must be in force before the first
        // page file is written.
        environment.programFolder = folder_;
        environment.caption = "rovantak";
        environment.formNoToString = &formNoToString;
        modelScope_ = std::make_unique<CFormModelEnvironmentScope>(environment);
        // Form 145 has three pages, 140 two, the others one.
        for (const std::int32_t page :
             {145000, 145001, 145002, 140000, 140001, 180000, 300000, 100000, 125000, 295000,
              806000, 818000, 201000, 120000, 130000, 160000, 210000, 212000, 910000, 205000}) {
            writePage(page);
        }
        start(); // the greeting of a new version is over
        // The first frame is started and thrown away at once. Clearing the recorder then drops
        // what it showed, so that checks for no messages count the test's own alone.
        services.clear();
        frame = start();
        // Built after the frame, since it refers to it, and put in force by the scope that
        // follows.
        host_ = std::make_unique<TabHost>(*frame);
        hostScope_ = std::make_unique<CReportHostScope>(*host_);
        frame->resize(1000, 760);
        frame->show();
    }
    ~FormWindows() override {
        // Taken down in the reverse order: the catalogue must lose its host before the frame
        // behind the host goes.
        hostScope_.reset();
        frame.reset();
        // Qt holds back deleteLater until such events are delivered. Sending them here destroys
        // windows still waiting, with their controllers, while the log and the model environment
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The controllers' log: a member, so that it outlives the frame and its controllers.
    NoticeLog notices;

    std::unique_ptr<WindowFrame> start() {
        auto made = std::make_unique<WindowFrame>(resources);
        // An empty command line keeps the test runner's own arguments away from the start.
        made->setCommandLineText(RWCString());
        made->startUp();
        return made;
    }
    void writePage(std::int32_t pageKey) {
        RWFile file(pageFileRWName(PAGE_CONTROLS, pageKey), "wb");
        // Both records are the same on every generated page: field 1 takes text and field 2 a
        // number. The last argument is the field number that findRecord and clickedField use.
        writeControlData(file, CControlData(100, 100, 600, 160, TEXT_FIELD, "", 1, 20, 20, 1));
        writeControlData(file, CControlData(100, 300, 600, 360, DOUBLE_FIELD, "", 1, 10, 10, 2));
    }
    // The form instance with its pages as the page files give them.
    void add(std::int32_t formNo, std::int32_t copyNo, std::int32_t enclNo, std::int32_t linkNo,
             std::int32_t serieNo) {
        // Goes straight to the document and past the frame's addForm, so the enclosure, link and
        // serie numbers are exactly those given and nothing is renumbered or refused.
        frame->forms().addForm(formNo, copyNo, enclNo, linkNo, serieNo, 0);
    }
    // A link holds the enclosure number of the form it hangs on, and 0 means none: {295, 1, 2, 4,
    // 1} is form 295, copy 1, enclosure 2, linked to enclosure 4, in serie 1.
    struct Place {
        std::int32_t formNo, copyNo, enclNo, linkNo, serieNo;
        bool operator==(const Place&) const = default;
    };
    // In the order of the document's list, which need not be the order of the enclosure numbers.
    std::vector<Place> places() const {
        std::vector<Place> out;
        for (const auto& form : frame->forms().forms()) {
            out.push_back({form->FormNo, form->MultNo, form->EnclNoInternal, form->LinkNo, form->SerieNo});
        }
        return out;
    }
    // A pair of zeros means that no form window is open.
    std::pair<std::int32_t, std::int32_t> shown() const {
        const TQMainFormWindow* window = frame->window();
        return window ? std::pair{window->pageKey(), window->copyNo()} : std::pair{0, 0};
    }
    void clickTab(CFormExterior::Strip strip, int index) {
        TQMainFormWindow* window = frame->window();
        // A failed ASSERT here leaves this helper but not the test, so callers check afterwards
        // what is shown.
        ASSERT_TRUE(window);
        QTabBar* bar = window->strip(strip);
        ASSERT_TRUE(bar) << "strip " << strip;
        ASSERT_LT(index, bar->count());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        // Lets work that the click has queued run before the caller looks at the window.
        QCoreApplication::processEvents();
    }
    // Finds a tab by its key and not its position. The key is the form number, the copy number or
    // the page index, depending on the strip. The answer is -1 when the window, strip or tab does
    // not exist.
    int tabOf(CFormExterior::Strip strip, std::int32_t key) const {
        const QTabBar* bar = frame->window() ? frame->window()->strip(strip) : nullptr;
        for (int i = 0; bar && i < bar->count(); ++i) {
            if (bar->tabData(i).toInt() == key) {
                return i;
            }
        }
        return -1;
    }
    int windows() const { return static_cast<int>(frame->mdiArea()->subWindowList().size()); }

    fs::path folder_;
    // Declared before the frame, so that it is also destroyed after it.
    std::unique_ptr<CFormModelEnvironmentScope> modelScope_;
    std::unique_ptr<WindowFrame> frame;
    std::unique_ptr<TabHost> host_;
    std::unique_ptr<CReportHostScope> hostScope_;
};

// Gives each label as "text=key". The label texts are cp1252 and are converted so that they can be
// compared with the UTF-8 literals of the tests.
std::vector<std::string> labelTexts(const std::vector<CTabLabel>& labels) {
    std::vector<std::string> texts;
    for (const CTabLabel& label : labels) {
        texts.push_back(cp1252ToUtf8(label.text) + "=" + std::to_string(label.number));
    }
    return texts;
}

} // namespace

TEST_F(FormWindows, OpeningReusesTheOneFormWindowAndAddsTheFormsItShows) {
    NoticeLog& log = notices;
    frame->log = &log;
    // With form number 0 the form is worked out from the page key: 145001 is page 1 of form 145.
    EXPECT_EQ(frame->openFormWindow(0, 1, 145001, 0), 1);
    TQMainFormWindow* window = frame->window();
    ASSERT_TRUE(window);
    EXPECT_EQ(shown(), (std::pair{145001, 1}));
    EXPECT_EQ(places(), (std::vector<Place>{{145, 1, 1, 0, 20}})) << "added in its own serie";
    EXPECT_EQ(window->pane()->pageKey(), 145001);
    EXPECT_TRUE(window->isMaximized());

    EXPECT_EQ(frame->openFormWindow(145, 1, 145002, 0), 1);
    // Here it is the other way round: page key 0 with a form number opens the form's first page,
    // 140000.
    EXPECT_EQ(frame->openFormWindow(140, 1, 0, 0), 1);
    EXPECT_EQ(frame->window(), window) << "the same window shows the other form";
    EXPECT_EQ(shown(), (std::pair{140000, 1})) << "its first page";
    // After every page change the window has the controller of its new page as the pane's sink.
    ASSERT_TRUE(window->controllerObject());
    EXPECT_EQ(window->controllerObject()->getFormKey(), 140000);
    // The pane sends its events to this sink, so one left over from the page before would get the
    // events of the wrong page.
    EXPECT_EQ(window->pane()->sinkObject(), window->controllerObject());
    EXPECT_EQ(windows(), 1);
    EXPECT_EQ(places(), (std::vector<Place>{{145, 1, 1, 0, 20}, {140, 1, 2, 0, 20}}));

    // The toolbar's page items for the page shown.
    zToolbar* toolbar = frame->toolbar();
    EXPECT_FALSE(toolbar->isButtonEnabled(cmd::kBladdraBakat)) << "the first page: no way back";
    EXPECT_TRUE(toolbar->isButtonEnabled(cmd::kBladdraFramat));
    frame->openFormWindow(140, 1, 140001, 0);
    EXPECT_TRUE(toolbar->isButtonEnabled(cmd::kBladdraBakat));
    EXPECT_FALSE(toolbar->isButtonEnabled(cmd::kBladdraFramat)) << "the last page: no way on";
    frame->openFormWindow(180, 1, 0, 0);
    EXPECT_FALSE(toolbar->isButtonEnabled(cmd::kBladdraBakat));
    EXPECT_FALSE(toolbar->isButtonEnabled(cmd::kBladdraFramat)) << "a form of one page";
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(FormWindows, ARefusedFormACancelledCopyAndAHiddenPageShowNoWindow) {
    EXPECT_EQ(frame->openFormWindow(1000, 1, 0, 0), 0);
    EXPECT_TRUE(services.shown("Denna blankett är inte tillåten för denna datatyp."_cp));
    // 145000000 has the size of a field id, page 145000 times 1000. It must be refused rather than
    // divided down to a form that exists.
    EXPECT_EQ(frame->openFormWindow(0, 1, 145000000, 0), 0) << "a field id is no page key";

    frame->copiesAnswer = 0;
    // Copy number 0 makes the frame ask which copy. A cancelled choice still answers 1, so the
    // result alone does not tell that a window was opened.
    EXPECT_EQ(frame->openFormWindow(145, 0, 0, 0), 1);
    EXPECT_EQ(frame->copiesAsked, (std::vector<std::int32_t>{145}));
    EXPECT_TRUE(frame->forms().forms().empty());

    EXPECT_EQ(frame->openFormWindow(201, 1, 0, 0), 0) << "the label print page is never shown";
    EXPECT_EQ(windows(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the wait cursor is gone on every way out";

    // The copy the user chooses is shown.
    frame->copiesAnswer = 2;
    EXPECT_EQ(frame->openFormWindow(145, 0, 0, 0), 1);
    EXPECT_EQ(shown(), (std::pair{145000, 2}));
}

TEST_F(FormWindows, TheControllersOfTheNotificationAndTheDocumentRegisterHearOfTheirPage) {
    NoticeLog& log = notices;
    frame->log = &log;
    frame->openFormWindow(818, 1, 0, 0);
    ASSERT_TRUE(frame->window());
    // Nothing has been logged yet, so the notice for 818 expected below must come from the
    // openings of form 806.
    EXPECT_TRUE(log.notices.empty());
    frame->openFormWindow(806, 1, 0, 0);
    frame->openFormWindow(806, 1, 0, 0);
    // The controller sees the field by its id on the form.
    EXPECT_EQ(log.notices, (std::vector<Notice>{{818000, PROCESS_FIELD_CHANGED_QUIET, 818000001},
                                                {806000, PROCESS_FIELD_CHANGED_QUIET, 806000612},
                                                {806000, PROCESS_FIELD_CHANGED_QUIET, 806000612}}));
    EXPECT_EQ(frame->window()->controllerObject()->getFormKey(), 806000)
        << "the controller of the page shown";
}

TEST_F(FormWindows, ClosingWindowsKeepsTheDocumentAndClosingTheDocumentEmptiesIt) {
    NoticeLog& log = notices;
    frame->log = &log;
    frame->openFormWindow(145, 1, 0, 0);
    frame->openFormWindow(145, 2, 0, 0);
    frame->openFormWindow(140, 1, 0, 0);
    // Enclosure numbers run through the whole serie, copies included: the two copies of 145 take 1
    // and 2, so form 140 gets 3.
    const std::vector<Place> document{{145, 1, 1, 0, 20}, {145, 2, 2, 0, 20}, {140, 1, 3, 0, 20}};
    EXPECT_EQ(places(), document);
    EXPECT_EQ(frame->closeActiveFormWindow(), 0);
    // A closed window is deleted later, so the count drops only once the waiting deletes have been
    // delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows(), 0);
    EXPECT_EQ(places(), document);

    frame->openFormWindow(145, 2, 145001, 0);
    EXPECT_EQ(shown(), (std::pair{145001, 2}));
    // The refusal is set after the window is open. closeDocument must then hand back 4 and leave
    // both the three forms and the window as they were.
    log.closingAnswer = 4;
    EXPECT_EQ(frame->closeDocument(), 4) << "the form keeps its window and the document";
    EXPECT_EQ(places(), document);
    EXPECT_EQ(windows(), 1);

    log.closingAnswer = 0;
    EXPECT_EQ(frame->closeDocument(), 0);
    EXPECT_TRUE(frame->forms().forms().empty());
    EXPECT_EQ(windows(), 0);
}

TEST_F(FormWindows, AddingFormsKeepsTheMainFormLastAndTheLinksWithIt) {
    // Serie 1: forms 125 and 295 at 1 and 2 (295 linked to the main form), the main form 300 at 3.
    add(125, 1, 1, 0, 1);
    // Link 3 is the enclosure number of the main form added next, so it has to follow when that
    // number changes.
    add(295, 1, 2, 3, 1);
    add(300, 1, 3, 0, 1);
    // Form 910 takes number 3, the main form moves from 3 to 4 and the link of 295 goes from 3 to
    // 4 with it. The list keeps its order with 910 at the end; only the numbers put the main form
    // last.
    frame->addForm(910, 1);
    EXPECT_EQ(places(), (std::vector<Place>{
                            {125, 1, 1, 0, 1}, {295, 1, 2, 4, 1}, {300, 1, 4, 0, 1}, {910, 1, 3, 0, 1}}));
    EXPECT_EQ(frame->modifiedFlag(), 1);

    // Added again, or present yet not allowed: nothing changes and nothing is said.
    frame->modifiedFlag() = 0;
    // Put in directly, since addForm would not take it. It gives a form that is present but not
    // allowed, which must pass in silence.
    add(555, 1, 9, 0, 1);
    frame->addForm(910, 1);
    frame->addForm(555, 1);
    EXPECT_EQ(frame->forms().forms().size(), 5u);
    EXPECT_EQ(frame->modifiedFlag(), 0);
    EXPECT_TRUE(services.messages.empty());

    // A form the document may not take is refused with the message.
    frame->addForm(1001, 1);
    // The message belongs to a form that is both absent and not allowed, unlike 555 above.
    EXPECT_TRUE(services.shown("Denna blankett är inte tillåten"_cp));
    EXPECT_EQ(frame->modifiedFlag(), 0);
}

TEST_F(FormWindows, ASerieWithoutAMainFormAppendsAndACompanionComesFirst) {
    frame->addForm(145, 1);
    // Copy 2 is skipped on purpose: the copy number stays 3, while the enclosure number simply
    // goes on to 2.
    frame->addForm(145, 3);
    // The link crosses the series: form 100 is enclosure 1 of serie 2, and its link 1 means form
    // 300, which is enclosure 1 of serie 1. The two copies of 145 in serie 20 are not touched.
    frame->addForm(100, 1);
    // Form 100 brings the main form 300 into its own serie and links to it.
    EXPECT_EQ(places(), (std::vector<Place>{
                            {145, 1, 1, 0, 20}, {145, 3, 2, 0, 20}, {300, 1, 1, 0, 1}, {100, 1, 1, 1, 2}}));
}

TEST_F(FormWindows, TheTabRowsComeFromTheDocumentAndThePageFiles) {
    // A gap in the copies keeps tab position and copy number apart: copy 3 must turn up at
    // position 1.
    for (const std::int32_t copy : {1, 3, 4}) {
        frame->addForm(145, copy);
    }
    frame->addForm(140, 1);
    frame->addForm(125, 1); // serie 1, which has no tab
    frame->openFormWindow(145, 3, 145001, 0);
    TQMainFormWindow* window = frame->window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->currentSerie, 20);
    EXPECT_EQ(labelTexts(window->labels(CFormExterior::SeriesStrip)),
              (std::vector<std::string>{"Rapporter=20"}));
    // One tab for a form however many copies it has; the copies have their own row.
    EXPECT_EQ(labelTexts(window->labels(CFormExterior::FormStrip)),
              (std::vector<std::string>{"Adresslista=145", "Telefonlista=140"}));
    EXPECT_EQ(labelTexts(window->labels(CFormExterior::NumberStrip)),
              (std::vector<std::string>{"Nummer 1=1", "3=3", "4=4"}));
    // The first page has the form's title in the catalogue; the others are counted.
    EXPECT_EQ(labelTexts(window->labels(CFormExterior::PageStrip)),
              (std::vector<std::string>{"Adresslista=0", "2=1", "3=2"}));
    // Position 1 holds copy 3, so the row selects by key and not by copy number less one.
    EXPECT_EQ(window->strip(CFormExterior::NumberStrip)->currentIndex(), 1);
    EXPECT_EQ(window->strip(CFormExterior::PageStrip)->currentIndex(), 1);
    // The row still has its label, as checked above, but a single serie gets no strip to click.
    EXPECT_FALSE(window->strip(CFormExterior::SeriesStrip)) << "one serie";

    // A form of a group without tabs takes the serie of the active window, or serie 1.
    frame->buildTabRows(*window, 125000, 1);
    EXPECT_EQ(window->currentSerie, 20);
    frame->closeActiveFormWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Made by hand while no form window is open, so there is no active window to take a serie from
    // and the rule falls back to 1.
    TQMainFormWindow spare(frame.get(), CFieldValueTable(), 125000, 1, 0, 1.0F, 1.0F, &frame->modifiedFlag(),
                           1, 1);
    frame->buildTabRows(spare, 125000, 1);
    EXPECT_EQ(spare.currentSerie, 1);
    EXPECT_EQ(labelTexts(spare.labels(CFormExterior::FormStrip)),
              (std::vector<std::string>{"Anståndsfördelning=125"}));

    // Over a form of the firm's routines no serie tab names the series of the other forms.
    frame->addForm(200, 1);
    frame->addForm(701, 1);
    TQMainFormWindow routines(frame.get(), CFieldValueTable(), 701000, 1, 0, 1.0F, 1.0F,
                              &frame->modifiedFlag(), 1, 1);
    frame->buildTabRows(routines, 701000, 1);
    // Forms 200 and 701 are both in the document for the two windows, so the difference between
    // them comes from the form shown alone.
    EXPECT_TRUE(routines.labels(CFormExterior::SeriesStrip).empty());
    TQMainFormWindow labels(frame.get(), CFieldValueTable(), 200000, 1, 0, 1.0F, 1.0F, &frame->modifiedFlag(),
                            1, 1);
    frame->buildTabRows(labels, 200000, 1);
    EXPECT_FALSE(labels.labels(CFormExterior::SeriesStrip).empty());
}

// A form of a serie without tabs, opened in the window of another serie's form, keeps that serie
// but its form row names the forms it stands among, not those of the page shown before.
TEST_F(FormWindows, TheFormRowNamesTheShownFormsOwnSerie) {
    struct Case {
        // Opened first, so that the window brings along a serie that the shown form may not belong
        // to.
        std::int32_t before;
        std::int32_t shown;
        std::vector<std::string> formRow;
    };
    const Case cases[] = {
        {212, 295, {"Fax=295", "Användarinformation=910"}},
        {145, 910, {"Fax=295", "Användarinformation=910"}},
        {295, 212, {"Följebrev mall=210", "Följebrev grupp=212", "Adresslista=145"}},
        // A form without a title of its own is named by its first page's title, not by its key.
        {145, 205, {"Etiketter, adress till SKV=205"}},
    };
    // Every form is present before the first case, so the expected rows differ because of the form
    // shown and not because of what has been added so far.
    for (const std::int32_t formNo : {210, 212, 145, 295, 910, 205}) {
        frame->addForm(formNo, 1);
    }
    // One form window, its page switched from case to case.
    for (const Case& c : cases) {
        ASSERT_EQ(frame->openFormWindow(c.before, 1, 0, 0), 1);
        ASSERT_EQ(frame->openFormWindow(c.shown, 1, 0, 0), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TQMainFormWindow* window = frame->window();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->shownPageKey(), c.shown * 1000);
        EXPECT_EQ(labelTexts(window->labels(CFormExterior::FormStrip)), c.formRow)
            << c.before << ">" << c.shown;
    }
}

// A tab row or the tree switched to what the form window shows already keeps the window; switched
// the other way, the window is built anew on its page.
TEST_F(FormWindows, SwitchingATabRowBuildsTheWindowAnewOnlyWhenItChanges) {
    frame->addForm(145, 1);
    frame->openFormWindow(145, 1, 145002, 0);
    // A QPointer turns null when its window is deleted, which tells a kept window from a new one
    // even if the new one got the same address.
    const QPointer<TQMainFormWindow> shown = frame->window();
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->showStrip[CFormExterior::PageStrip], 1);
    frame->showPageTabs(1);
    // Passes the value already in force, whatever the start settings gave, so this is a switch
    // without a change.
    frame->showNavigationTree(shown->showTree);
    // Without this a window wrongly closed by the calls above would still be waiting for its
    // deletion, and the check would pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(frame->window(), shown.data());

    frame->showPageTabs(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    TQMainFormWindow* rebuilt = frame->window();
    ASSERT_TRUE(rebuilt);
    // The rebuilt window must return to the third page, not to the form's first.
    EXPECT_EQ(rebuilt->shownPageKey(), 145002);
    EXPECT_EQ(rebuilt->showStrip[CFormExterior::PageStrip], 0);
    EXPECT_FALSE(rebuilt->strip(CFormExterior::PageStrip));
}

// Every route that builds the form window anew (a tab row, the tree, the full screen and back) runs
// the form's closing step first, with what the user typed in the field still being edited, so that
// a form that stores its texts on closing keeps them; a form that refuses keeps its window.
TEST_F(FormWindows, RebuildingTheFormWindowKeepsWhatTheUserTyped) {
    frame->log = &notices;
    frame->addForm(145, 1);
    // Each route has to change something, or the window is kept and no closing step runs. The tree
    // is therefore switched to the opposite of what the window shows.
    const std::vector<std::pair<const char*, std::function<void()>>> routes{
        {"Sidflikar", [this] { frame->showPageTabs(0); }},
        {"Serieflikar", [this] { frame->showSerieTabs(0); }},
        {"Navigeringsträd", [this] { frame->showNavigationTree(frame->window()->showTree != 0 ? 0 : 1); }},
        {"Helskärm", [this] { frame->setFullScreen(1); }},
        {"Helskärm av", [this] { frame->setFullScreen(0); }},
    };
    int n = 0;
    for (const auto& [name, route] : routes) {
        SCOPED_TRACE(name);
        // Leaving the full screen is a change only from within it, so this route enters it before
        // the window is opened and typed in.
        if (std::string(name) == "Helskärm av") {
            frame->setFullScreen(1);
        }
        frame->openFormWindow(145, 1, 145001, 0);
        TQMainFormWindow* window = frame->window();
        ASSERT_TRUE(window);
        CFormInterior* pane = window->pane();
        ASSERT_TRUE(pane);
        CControlData* record = pane->findRecord(1);
        ASSERT_TRUE(record);
        // Gives the field a live editing control; the typing below needs its widget, and the text
        // must still be there, not yet left, when the route runs.
        pane->placeFocus(record, 0, 0);
        QCoreApplication::processEvents();
        CPaneFieldControl* live = pane->getCurrentControl();
        ASSERT_TRUE(live && live->fieldWidget());
        // A new number for each route, "Kyrkvagen 1", "Kyrkvagen 2" and so on, so that a text left
        // over from the round before cannot pass for this one.
        const QString typed = QStringLiteral("Kyrkvagen %1").arg(++n);
        // Selects what the field already holds, since the form keeps its text between rounds and
        // the typing is to replace it.
        QTest::keyClick(live->fieldWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(live->fieldWidget(), typed);

        std::vector<std::string> seen;
        // Reads the field from the document and not from the widget: the typed text must have been
        // stored before the closing step starts. A missing form, page or field gives an empty
        // string and so fails the comparison.
        notices.onClosing = [this, &seen](std::int32_t pageKey) {
            const CFormItem* form = frame->forms().findForm(145, 1);
            CPageItem* page = form ? form->findPage(pageKey) : nullptr;
            CFieldItem* field = page ? page->findField(1) : nullptr;
            seen.push_back(field ? cp1252ToUtf8(field->Text) : std::string());
        };
        route();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The hook refers to `seen`, which ends with this round, and the clean-up below may close
        // windows again, so it is removed first.
        notices.onClosing = nullptr;
        ASSERT_FALSE(seen.empty()) << "the form's closing step did not run";
        // The first closing is the one that counts; a later one in the same route could find the
        // text already stored.
        EXPECT_EQ(seen.front(), typed.toStdString());
        ASSERT_TRUE(frame->window());
        EXPECT_EQ(frame->window()->shownPageKey(), 145001);
        // Back to the normal screen with both tab rows and the tree shown, so that the next route
        // again has something to change.
        frame->setFullScreen(0);
        for (auto part : {&TQMain::showPageTabs, &TQMain::showSerieTabs, &TQMain::showNavigationTree}) {
            (frame.get()->*part)(1);
        }
    }

    // A form that refuses to close keeps its window and its text.
    frame->showPageTabs(1);
    // Taken after the page row is on again, so that switching it off below is a real change that
    // only the refusal can stop.
    const QPointer<TQMainFormWindow> kept = frame->window();
    ASSERT_TRUE(kept);
    notices.closingAnswer = 4;
    frame->showPageTabs(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(kept.isNull());
    EXPECT_EQ(frame->window(), kept.data());
    // Put back so that the refusal does not last into the closing down of the frame.
    notices.closingAnswer = 0;
}

TEST_F(FormWindows, TheTreeShowsTheFormsOfEachSerieByTheirLinks) {
    // Serie 3: the main form at 3, form 120 at 1 linked to it, 130 at 2 linked to 120; form 160 at 4
    // stands free, and form 180 at 5 is linked to itself.
    add(300, 1, 3, 0, 3);
    add(120, 1, 1, 3, 3);
    add(130, 1, 2, 1, 3);
    add(160, 1, 4, 0, 3);
    add(180, 1, 5, 5, 3);
    // A tree of its own without a window, so the rows depend on the document alone.
    CTreeCtrl tree(nullptr, {}, CFormExterior::kTreeId);
    frame->buildNavigationTree(tree);
    std::vector<std::string> rows;
    // The iterator goes down into children before it moves on to siblings, which is the order seen
    // on the screen; counting the parents gives the depth, written as two blanks a level.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const auto* item = static_cast<const CTreeItem*>(*it);
        int depth = 0;
        for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent()) {
            ++depth;
        }
        // A row reads: text, page key/copy, image/selected image. The serie headings stand for no
        // page and have 0/0.
        rows.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + item->text(0).toStdString() +
                       " " + std::to_string(item->first) + "/" + std::to_string(item->second) + " " +
                       std::to_string(item->image) + "/" + std::to_string(item->selectedImage));
    }
    // Form 180, linked to itself, is in neither group. Rows with children have the image pair
    // 11019/11020, while those at the end of a branch have 11021 twice.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Kelmo Skatt - Kopplade 0/0 11019/11020",
                        "  KELMO_KLIENT 300000/1 11019/11020",
                        "    SAMHAND bilaga 1 120000/1 11019/11020",
                        "      SAMKLIEN bilaga 2 130000/1 11021/11021",
                        "Kelmo Skatt - Fristående 0/0 11019/11020",
                        "  HUVUDBLANKETT bilaga 4 160000/1 11021/11021",
                    }));
}

TEST_F(FormWindows, ThePopupOfAPageOffersWhereToGoFromIt) {
    for (const std::int32_t copy : {1, 2, 3}) {
        frame->addForm(145, copy);
    }
    frame->addForm(140, 1);
    const struct {
        std::int32_t pageKey;
        // On the middle one of three pages, previous and next are greyed because they lead to the
        // same pages as first and last, which stay enabled.
        bool first, previous, next, last;
    } pages[] = {
        {145000, false, false, true, true},
        {145001, true, false, false, true},
        {145002, true, true, false, false},
    };
    for (const auto& p : pages) {
        frame->openFormWindow(145, 1, p.pageKey, 0);
        TQMainFormWindow* window = frame->window();
        ASSERT_TRUE(window);
        // The right button over the page opens it; the left does not.
        CFormInterior* pane = window->pane();
        // Emptied by hand, because a left click that opens no menu would leave the popup of the
        // round before in place.
        frame->popup.clear();
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_TRUE(frame->popup.empty());
        QTest::mouseClick(pane->viewport(), Qt::RightButton, {}, QPoint(20, 20));
        const std::vector<MenuItem>& items = frame->popup;
        // Three pages, four page moves, four copy moves, four enclosure moves, three zooms and the
        // print item; separators and submenu titles are not counted.
        ASSERT_EQ(items.size(), 19u) << p.pageKey;
        for (int n = 0; n < 3; ++n) {
            // The page commands count up from 301, and the entry for the page already shown is the
            // greyed one.
            EXPECT_EQ(items[static_cast<std::size_t>(n)],
                      (MenuItem{"Gå till sida ADRESSLISTA-" + std::to_string(n + 1), 301 + n,
                                145000 + n != p.pageKey}));
        }
        EXPECT_EQ(items[3], (MenuItem{"Gå till utökat/Första sidan", 10018, p.first}));
        EXPECT_EQ(items[4], (MenuItem{"Gå till utökat/Föregående sida", 10016, p.previous}));
        EXPECT_EQ(items[5], (MenuItem{"Gå till utökat/Nästa sida", 10017, p.next}));
        EXPECT_EQ(items[6], (MenuItem{"Gå till utökat/Sista sidan", 10019, p.last}));
    }
    // From the popup of the last round. Copy 1 of three, which is also the first of four
    // enclosures, is shown, so the ways back are greyed and the ways on are open.
    const std::vector<MenuItem> rest(frame->popup.begin() + 7, frame->popup.end());
    EXPECT_EQ(rest, (std::vector<MenuItem>{
                        {"Gå till utökat/Första exemplaret", 10022, false},
                        {"Gå till utökat/Föregående exemplar", 10020, false},
                        {"Gå till utökat/Nästa exemplar", 10021, true},
                        {"Gå till utökat/Sista exemplaret", 10023, true},
                        {"Gå till utökat/Första bilagan", 10027, false},
                        {"Gå till utökat/Föregående bilaga", 10025, false},
                        {"Gå till utökat/Nästa bilaga", 10026, true},
                        {"Gå till utökat/Sista bilagan", 10028, true},
                        {"Zoom 100 %", 418, true},
                        {"Zoom 120 %", 422, true},
                        {"Zoom bredd", 413, true},
                        {"Skriv ut", 10050, true},
                    }));

    // A numeric field clicked last adds the calculation help; a text field does not.
    TQMainFormWindow* window = frame->window();
    // Sets the last clicked field by hand: field 2 is the numeric one on the generated pages,
    // field 1 the text.
    window->pane()->clickedField = 2;
    frame->showNavigationPopup(CFormFrameButton{2, false, {10, 10}, QPoint()});
    EXPECT_EQ(frame->popup.back(), (MenuItem{"Beräkningshjälp", 435, true}));
    window->pane()->clickedField = 1;
    frame->showNavigationPopup(CFormFrameButton{2, false, {10, 10}, QPoint()});
    EXPECT_EQ(frame->popup.back(), (MenuItem{"Skriv ut", 10050, true}));
    // Button 1 is the left one; the call answers 0 for it.
    EXPECT_EQ(frame->showNavigationPopup(CFormFrameButton{1, false, {10, 10}, QPoint()}), 0);
}

TEST_F(FormWindows, TheZoomCommandsTextsAndSettings) {
    auto command = [&](std::uint16_t id) {
        RequestRecord event;
        event.id = id;
        return frame->setZoom(event);
    };
    frame->setZoomFactors(1.0F, 1.0F);
    // The two ends of the command range are not zoom steps themselves: both answer 0 and leave the
    // factor at 1.0.
    EXPECT_EQ(command(cmd::kZoomgrad), 0);
    EXPECT_EQ(command(cmd::kZoomgradSista), 0);
    EXPECT_FLOAT_EQ(frame->zoomX(), 1.0F);
    // A step is worth 10 from a base of 40: 6 gives 40 + 60 = 100 and 18 gives 40 + 180 = 220. The
    // command sets percent, where the texts below set fractions such as 1.25.
    EXPECT_EQ(command(cmd::kZoomgrad + 6), 1);
    EXPECT_FLOAT_EQ(frame->zoomX(), 100.0F);
    EXPECT_FLOAT_EQ(frame->zoomY(), 100.0F);
    EXPECT_EQ(command(cmd::kZoomgrad + 18), 1);
    EXPECT_FLOAT_EQ(frame->zoomY(), 220.0F);

    // A leading blank is accepted. "Bredd" gives 0 and 1, but in lower case it is not taken as the
    // width and ends at 0 and 0, the same pair as "Sida".
    const struct {
        const char* text;
        float x, y;
    } texts[] = {{" 95 %", 0.95F, 0.95F}, {"125 %", 1.25F, 1.25F}, {"Bredd", 0.0F, 1.0F},
                 {"bredd", 0.0F, 0.0F},   {"Sida", 0.0F, 0.0F},    {"100 %", 1.0F, 1.0F}};
    for (const auto& t : texts) {
        frame->applyZoomText(t.text);
        EXPECT_FLOAT_EQ(frame->zoomX(), t.x) << t.text;
        EXPECT_FLOAT_EQ(frame->zoomY(), t.y) << t.text;
    }

    frame->openFormWindow(145, 1, 0, 0);
    // With a window open the new pair must reach the frame, the window and its pane alike.
    frame->applyZoomText("125 %");
    EXPECT_FLOAT_EQ(frame->window()->zoomX(), 1.25F) << "the active window takes the pair";
    EXPECT_FLOAT_EQ(frame->window()->pane()->zoomX, 1.25F);

    frame->setZoomFactors(1.2F, 1.2F);
    frame->storeZoom("120 %");
    EXPECT_EQ(setting(keys::kZoomSkalFaktorX), 120) << "1.2 × 100 rounded, not cut";
    EXPECT_EQ(setting(keys::kZoomSkalFaktorY), 120);
    // The factors in force are still 1.2, so the 0 and 1 stored here come from the text.
    frame->storeZoom("Bredd");
    EXPECT_EQ(setting(keys::kZoomSkalFaktorX), 0);
    EXPECT_EQ(setting(keys::kZoomSkalFaktorY), 1);
    frame->storeZoom("Sida");
    EXPECT_EQ(setting(keys::kZoomSkalFaktorY), 0);
}

TEST_F(FormWindows, TheToolboxOfTheWindowSendsItsCommandsToTheFrame) {
    // This switch is stored the other way round: 0 shows the toolbox and 1 hides it. It is set
    // before the window is opened, so that the window comes up with one.
    setSetting(keys::kHuvudFonsterVerktygslada, 0);
    frame->openFormWindow(145, 1, 0, 0);
    TQMainFormWindow* window = frame->window();
    ASSERT_TRUE(window);
    CToolPalette* toolbox = window->toolbox();
    ASSERT_TRUE(toolbox);
    EXPECT_EQ(toolbox->closeCommand, 17);
    toolbox->handleCommand(102); // next page
    EXPECT_EQ(shown(), (std::pair{145001, 1}));
    toolbox->handleCommand(103); // last page
    EXPECT_EQ(shown(), (std::pair{145002, 1}));
    // Paging from the toolbox changes the page inside the same window, so the toolbox pointer can
    // still be used below.
    EXPECT_EQ(frame->window(), window);
    toolbox->close();
    EXPECT_FALSE(window->toolbox());
    EXPECT_EQ(setting(keys::kHuvudFonsterVerktygslada), 1) << "closed as the menu switch closes it";
}

TEST_F(FormWindows, ADocumentOfTwoFormsAndThreeCopiesIsWalkedByTabsAndTree) {
    // Stored the other way round too: with 0 the window has its tree, which the second half of the
    // test needs.
    setSetting(keys::kHuvudFonsterNavigeringsTrad, 0);
    frame->openFormWindow(145, 1, 0, 0);
    frame->openFormWindow(145, 2, 0, 0);
    frame->openFormWindow(140, 1, 0, 0);
    // Filled with the pages and copies expected: three pages in two copies of form 145 and two
    // pages of form 140, eight pairs in all.
    std::set<std::pair<std::int32_t, std::int32_t>> every;
    for (const std::int32_t copy : {1, 2}) {
        for (const std::int32_t page : {145000, 145001, 145002}) {
            every.insert({page, copy});
        }
    }
    every.insert({140000, 1});
    every.insert({140001, 1});

    // By the tab rows: the form's tab, the copy's tab, then each page's tab.
    std::set<std::pair<std::int32_t, std::int32_t>> reached;
    // The set is sorted by page and then copy, so the walk starts on the 140000 already shown and
    // then changes copy at nearly every step through form 145.
    for (const auto& [pageKey, copy] : every) {
        const std::int32_t formNo = pageKey / 1000;
        // A tab is clicked only where the window differs from the goal. What is shown is read
        // again before each row, since changing the form may also change the copy and page.
        if (shown().first / 1000 != formNo) {
            clickTab(CFormExterior::FormStrip, tabOf(CFormExterior::FormStrip, formNo));
            ASSERT_EQ(shown().first / 1000, formNo);
        }
        if (shown().second != copy) {
            clickTab(CFormExterior::NumberStrip, tabOf(CFormExterior::NumberStrip, copy));
        }
        if (shown().first != pageKey) {
            // The page row is keyed by the index within the form: 145002 gives 2.
            clickTab(CFormExterior::PageStrip, tabOf(CFormExterior::PageStrip, pageKey % 1000));
        }
        EXPECT_EQ(shown(), (std::pair{pageKey, copy}));
        EXPECT_EQ(frame->window()->pane()->pageKey(), pageKey);
        reached.insert(shown());
    }
    EXPECT_EQ(reached, every);
    EXPECT_EQ(windows(), 1);

    // By the tree: every copy of every form, then on through the page tabs.
    CTreeCtrl* tree = frame->window()->tree();
    ASSERT_TRUE(tree);
    std::vector<std::pair<std::int32_t, std::int32_t>> items;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Headings have copy 0 and are left out. The pairs are kept instead of the tree's items,
        // so nothing points into a tree across a switch.
        if (const auto* item = static_cast<const CTreeItem*>(*it); item->second != 0) {
            items.emplace_back(item->first, item->second);
        }
    }
    EXPECT_EQ(items,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{145000, 1}, {145000, 2}, {140000, 1}}));
    for (const auto& [pageKey, copy] : items) {
        // Fetched again in each round, as the switch before may have changed what the window
        // holds.
        CTreeCtrl* current = frame->window()->tree();
        for (QTreeWidgetItemIterator it(current); *it; ++it) {
            if (const auto* item = static_cast<const CTreeItem*>(*it);
                item->first == pageKey && item->second == copy) {
                // Selecting the item is what the user's click on it would do; the page change is
                // given time to run before the check.
                current->setCurrentItem(*it);
            }
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(), (std::pair{pageKey, copy}));
    }
}

TEST_F(FormWindows, TheClientsBaseDataOpenInAFormWindow) {
    // Form 190 is not among the generated pages. Its real control and graphics files are copied to
    // the folder where the form model looks for pages, before the form is opened.
    for (const char* name : {"190000.ctl", "190000.gra"}) {
        fs::copy_file(fs::path(KELMO_BUILD_SHARE) / name, folder_ / name,
                      fs::copy_options::overwrite_existing);
    }
    EXPECT_EQ(frame->openFormWindow(190, 1, 0, 0), 1);
    TQMainFormWindow* window = frame->window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->pageKey(), 190000);
    EXPECT_EQ(window->caption(), RWCString("Basuppgifter klient"));
    const CFormInterior* pane = window->pane();
    ASSERT_TRUE(pane->controlRecords());
    // A generated page has two records, so more than ten shows that the copied file was read.
    EXPECT_GT(pane->controlRecords()->size(), 10u);
    EXPECT_TRUE(pane->graphicsFilePresent());
    EXPECT_EQ(places(), (std::vector<Place>{{190, 1, 1, 0, 20}}));
    EXPECT_TRUE(services.messages.empty());
}
