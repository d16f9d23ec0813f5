// The form frame: which strips it builds from its labels, what a tab, tree or pop-up choice asks of
// the main window, the controller's consent, the focus memory, the zoom, the toolbox, and the
// scrolling by keys, wheel and middle button.

#include "PaneTestSupport.h"

#include "forms/view/CFormExterior.h"
#include "forms/view/CTreeCtrl.h"

#include "forms/model/CMainWindowRequests.h"

#include "core/CRegistry.h"
#include "core/SettingsKeys.h"
#include "platform/kit/qt/zMDIAppFrame.h"
#include "platform/kit/qt/zResources.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include <functional>

using namespace panetest;

namespace {

// A page key is the form number times 1000 plus the page's index from 0, so 145002 is the third
// page of this form.
constexpr std::int32_t kForm = 145;

// The three numbers of a RequestRecord, copied out so that a test can compare whole lists of
// requests with ==.
struct Request {
    std::uint16_t id;
    std::int32_t data;
    std::int32_t extra;
    bool operator==(const Request&) const = default;
};

// Lets a failed comparison print the requests as numbers instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Request& r) {
    return out << "{" << r.id << ", " << r.data << ", " << r.extra << "}";
}

// The main window: records every request and answers those the test gives answers for. It stands
// as the main window of the panes' requests, as the program's main frame does.
class RecordingMain : public zMDIAppFrame, public CMainWindowRequests {
public:
    explicit RecordingMain(const zResources& resources)
        : zMDIAppFrame("Prov", 2000, resources), scope_(*this) {}
    void postMessage(std::uint32_t, std::int32_t, std::int32_t) override {}
    const CPrivatePart* privatePart() const override { return nullptr; }
    std::int32_t handleCommand(RequestRecord& event) override {
        // The request is recorded before it is answered. The answer gets a reference into
        // `requests`, so it must not cause another request while it still uses that reference, as
        // the vector may move. An id without an answer gives 0.
        requests.push_back({event.id, event.data, event.extra});
        const auto it = answers.find(event.id);
        return it == answers.end() ? 0 : it->second(requests.back());
    }
    // The requests of the moves (10034, 10035, 10057) and the copy questions, in order.
    std::vector<Request> moves() const {
        // Tests of navigation compare this list rather than `requests`, so that the closing notice
        // 10033, the 10049 of the middle button and the toolbox's commands do not disturb it.
        std::vector<Request> out;
        for (const Request& r : requests) {
            if (r.id >= 10034 && r.id <= 10057 && r.id != 10049) {
                out.push_back(r);
            }
        }
        return out;
    }
    std::vector<Request> requests;
    // Answers by request id. They are set before the click or call that asks, and a test may
    // capture its own locals in them.
    std::map<std::uint16_t, std::function<std::int32_t(const Request&)>> answers;

private:
    // Declared last, so it is set up when `requests` and `answers` exist and is taken down before
    // they go.
    CMainWindowRequestsScope scope_;
};

// A frame whose pop-ups the test answers.
class TestFrame : public CFormExterior {
public:
    using CFormExterior::CFormExterior;
    // What a pop-up offered, one entry for each action but the separators, in menu order.
    struct Item {
        std::string text;
        int id;
        bool enabled;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> lastPopup;
    // The id of the action to choose in the next pop-up. The ids in use start at 301, so 0 matches
    // none of them and leaves the pop-up without a choice.
    int choose = 0;

protected:
    // Replaces the real pop-up, which would wait for the user. It notes what the menu holds and
    // returns the action whose id is `choose`, or null as when the user dismisses the menu. A
    // greyed action would be returned too, so a test must look at `enabled` itself.
    QAction* execPopupMenu(QMenu& menu, const QPoint&) override {
        lastPopup.clear();
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            if (action->isSeparator()) {
                continue;
            }
            lastPopup.push_back({action->text().toStdString(), action->data().toInt(), action->isEnabled()});
            if (action->data().toInt() == choose) {
                chosen = action;
            }
        }
        return chosen;
    }
};

// A controller that counts its recalculations and answers the closing notice as told.
class Controller : public CFormControl {
public:
    Controller(std::int32_t pageKey, int& alive) : CFormControl(pageKey, 1), alive_(alive) { ++alive_; }
    ~Controller() override { --alive_; }
    // 0 is consent. Any other value refuses, and the frame hands it back as the result of
    // showPage.
    std::int32_t closing() override { return refuse; }
    // Counts the calls, which shows how many times the frame has installed this controller.
    std::int32_t recalculate() override { return ++recalculations; }
    std::int32_t refuse = 0;
    int recalculations = 0;

private:
    int& alive_;
};

// The live control of the focused field, as the control factory makes it.
class LiveControl : public CPaneFieldControl {
public:
    // Knows only its field number. With no widget and empty commands it lets a pane have a live
    // control without any real input field.
    explicit LiveControl(std::int32_t field) : field_(field) {}
    std::int32_t fieldNumber() const override { return field_; }
    void commitValue() override {}
    void showStoredValue() override {}
    void enableField(bool) override {}
    void showField(bool) override {}
    QWidget* fieldWidget() override { return nullptr; }

private:
    std::int32_t field_;
};

class Placement : public CPaneFocusPlacement {
public:
    // Does the part of placing the focus that the tests look at: it notes the field's number on
    // the pane and gives the pane ownership of a live control for it. No keyboard focus is moved.
    void placeFocus(CFormInterior& pane, const CControlData& record, int, int) override {
        pane.currentField = record.ControlNo;
        pane.setLiveControl(std::make_unique<LiveControl>(record.ControlNo));
    }
};

// The keys of the scrolling test come from this table: PgUp, PgDown, Ctrl+Down and Ctrl+End. A key
// that is not listed here reaches the pane without a command, so a test of another key needs its
// row added.
zResources frameResources() {
    zResources resources;
    QString error;
    const bool read = resources.loadText(QString::fromUtf8(kAcceleratorsFile),
                                         QStringLiteral("table 500\n"
                                                        "    PgUp                10004   child\n"
                                                        "    PgDown              10005   child\n"
                                                        "    Ctrl+Down           10008   child\n"
                                                        "    Ctrl+End            10014   child\n"),
                                         &error);
    EXPECT_TRUE(read) << error.toStdString();
    return resources;
}

// The order of the members matters. The temporary folder and the environment setting come first,
// then the resources that the main window is constructed from, and `main` comes after `alive`,
// which controllers still count down while the main window is destroyed.
class FormFrame : public testing::Test {
protected:
    FormFrame()
        : config_("XDG_CONFIG_HOME", home_.path().string()), resources_(frameResources()), main(resources_) {
        // The three pages are alike, with fields 1, 5 and 7. Field 1 is the one a page starts
        // with, and field 7 lies so far down, at 2500, that the page is taller than the window and
        // can be scrolled.
        for (const std::int32_t page : {145000, 145001, 145002}) {
            env.writeControls(page, {{1, TEXT_FIELD, 100, 100, 600, 160, 1, 10, 10},
                                     {5, TEXT_FIELD, 100, 300, 600, 360, 1, 10, 10},
                                     {7, TEXT_FIELD, 100, 2500, 600, 2560, 1, 10, 10}});
        }
        // The placement is set for the whole class, not for one frame, so the destructor must take
        // it back before placement_ goes. Otherwise the next test's panes would use a dead object.
        CFormExterior::setPaneFocusPlacement(&placement_);
        main.resize(900, 700);
        main.show();
    }
    ~FormFrame() override {
        // The frame goes while the main window and the placement still stand. A test that has
        // closed its frame must have set `frame` to null, which makes this a no-op instead of a
        // second delete.
        delete frame;
        CFormExterior::setPaneFocusPlacement(nullptr);
        // No event loop runs between tests, so objects waiting for a deferred delete are deleted
        // here, while the fixture's members still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A frame on page `pageKey` of copy 1 with the labels of a form of three pages and two copies.
    TestFrame& open(std::int32_t pageKey = 145000, std::int32_t copyNo = 1) {
        // Meant for one call per test: `frame` is simply overwritten, and the destructor deletes
        // only the frame it points to last.
        page_ = std::make_unique<CPageItem>(pageKey, 0);
        page_->collectFieldValues(values_);
        frame = new TestFrame(&main, values_, pageKey, copyNo, 0, 1.0f, 1.0f, &modified, 1, 1);
        frame->showToolboxFlag = 0;
        // The labels only fill lists. The strips come from the rebuild at the end, so the labels,
        // the current serie and the toolbox flag have to be set before it.
        frame->addSeriesLabel("Rapporter", 20);
        frame->addSeriesLabel("Etiketter", 50);
        frame->currentSerie = 20;
        frame->addFormLabel("Adresslista", kForm);
        frame->addFormLabel("Telefonlista", 140);
        frame->addNumberLabel("Nummer 1", 1);
        frame->addNumberLabel("2", 2);
        frame->addPageLabel("Sida 1", 0);
        frame->addPageLabel("2", 1);
        frame->addPageLabel("3", 2);
        frame->resize(800, 600);
        frame->show();
        frame->rebuild();
        return *frame;
    }
    void clickTab(CFormExterior::Strip strip, int index, Qt::MouseButton button = Qt::LeftButton) {
        QTabBar* bar = frame->strip(strip);
        // An assertion that fails here leaves only this helper, not the test that called it. The
        // test goes on and fails again on its requests.
        ASSERT_TRUE(bar);
        QTest::mouseClick(bar, button, {}, bar->tabRect(index).center());
        // What the click has posted is carried out before returning, so the caller can compare the
        // requests at once.
        QCoreApplication::processEvents();
    }
    std::unique_ptr<Controller> controller(int& count) {
        // Takes the page from the open frame, so open() must have been called.
        return std::make_unique<Controller>(frame->shownPageKey(), count);
    }

    PaneEnvironment env;
    CTempFolder home_{"frame"};
    CEnvScope config_;
    zResources resources_;
    Placement placement_;
    std::unique_ptr<CPageItem> page_;
    CFieldValueTable values_;

public:
    // The controllers alive; it outlives the main window, whose frame's last controller goes with it.
    int alive = 0;
    RecordingMain main;
    // Deleted by the fixture's destructor; see there for a test that closes it.
    TestFrame* frame = nullptr;
    std::int32_t modified = 0;
};

std::vector<std::string> tabTexts(const QTabBar* bar) {
    // A strip that was not built gives an empty list, so a comparison fails with a readable
    // difference instead of a crash.
    std::vector<std::string> texts;
    for (int i = 0; bar && i < bar->count(); ++i) {
        texts.push_back(bar->tabText(i).toStdString());
    }
    return texts;
}

} // namespace

TEST_F(FormFrame, TheStripsFollowTheirLabelsFromTheTopDown) {
    // The second page and the second copy, so that the selected tab of the page and number strips
    // is index 1 and cannot be mistaken for the default 0.
    TestFrame& f = open(145001, 2);
    const struct {
        CFormExterior::Strip strip;
        int id;
        std::vector<std::string> tabs;
        int selected;
        const char* tip;
    } strips[] = {
        {CFormExterior::SeriesStrip,
         100,
         {"Rapporter", "Etiketter"},
         0,
         "Klicka på en flik för att öppna upp den serien"},
        {CFormExterior::FormStrip,
         101,
         {"Adresslista", "Telefonlista"},
         0,
         "Klicka på en flik för att gå till den blanketten"},
        {CFormExterior::NumberStrip,
         102,
         {"Nummer 1", "2"},
         1,
         "Klicka på en flik för att gå till det numret"},
        {CFormExterior::PageStrip,
         103,
         {"Sida 1", "2", "3"},
         1,
         "Klicka på en flik för att gå till den sidan"},
    };
    // One less than the smallest position, so that the first strip may lie at the very top.
    int lastTop = -1;
    for (const auto& s : strips) {
        const QTabBar* bar = f.strip(s.strip);
        ASSERT_TRUE(bar) << s.id;
        EXPECT_EQ(bar->property("controlId").toInt(), s.id);
        EXPECT_EQ(tabTexts(bar), s.tabs) << s.id;
        EXPECT_EQ(bar->currentIndex(), s.selected) << s.id;
        EXPECT_EQ(bar->toolTip().toStdString(), s.tip);
        EXPECT_GT(bar->y(), lastTop) << "strip " << s.id << " lies below the ones before it";
        lastTop = bar->y();
    }
    ASSERT_TRUE(f.tree());
    EXPECT_EQ(f.getTreeWidth(), CFormExterior::kDefaultTreeWidth) << "no width stored";
    ASSERT_TRUE(f.pane());
    EXPECT_EQ(f.pane()->pageKey(), 145001);
    EXPECT_EQ(f.pane()->copyNo(), 2);
    EXPECT_GT(f.getStripsHeight(), 0);

    // One page label and one serie: no page and no series strip; a form label of key 0 gets no tab.
    f.clearPageLabels();
    // Changing the labels does not touch the strips by itself; the showPage below, which goes to
    // another page, applies them.
    f.addPageLabel("Sida 1", 0);
    f.clearSeriesLabels();
    f.addSeriesLabel("Rapporter", 20);
    f.addFormLabel("Ingen", 0);
    f.showPage(CFieldValueTable(), 145000, 2, 0);
    EXPECT_FALSE(f.strip(CFormExterior::PageStrip));
    EXPECT_FALSE(f.strip(CFormExterior::SeriesStrip));
    EXPECT_EQ(tabTexts(f.strip(CFormExterior::FormStrip)),
              (std::vector<std::string>{"Adresslista", "Telefonlista"}));
    // Three labels though two tabs: the label of key 0 is counted but has no tab. Code that turns
    // a tab index into a label must not take this count for the number of tabs.
    EXPECT_EQ(f.tabCount(CFormExterior::FormStrip), 3) << "the count is that of the labels";
    ASSERT_TRUE(f.strip(CFormExterior::NumberStrip)) << "two copies";
    // One form label is enough for the form strip.
    f.clearFormLabels();
    f.addFormLabel("Adresslista", kForm);
    f.showPage(CFieldValueTable(), 145000, 1, 0);
    EXPECT_EQ(tabTexts(f.strip(CFormExterior::FormStrip)), (std::vector<std::string>{"Adresslista"}));

    // The rows the main window switches off are not built.
    f.showStrip[CFormExterior::NumberStrip] = 0;
    f.showTree = 0;
    // The switches are read when the frame is built, so they show only after this call.
    f.rebuild();
    EXPECT_FALSE(f.strip(CFormExterior::NumberStrip));
    EXPECT_FALSE(f.tree());
    EXPECT_EQ(f.getTreeWidth(), 0);
}

TEST_F(FormFrame, TabsAskTheMainWindowForTheirPageCopyFormOrSerie) {
    // 10036 asks which copy of another form to go to. It is answered with 3 for the question 1,
    // and the move that follows must carry that 3.
    main.answers[10036] = [](const Request& r) { return r.data == 1 ? 3 : 0; };
    TestFrame& f = open();
    // The recording main window only notes the moves, so the frame stays on page 145000 of copy 1
    // and every click starts from there. The page tab thus asks for 145002 in copy 1, and the
    // number tab for form 145 in copy 2. The form tab first asks 10036 and then moves to form 140
    // in copy 3, and the series tab sends the key of its serie, 50.
    clickTab(CFormExterior::PageStrip, 2);
    clickTab(CFormExterior::NumberStrip, 1);
    clickTab(CFormExterior::FormStrip, 1);
    clickTab(CFormExterior::SeriesStrip, 1);
    EXPECT_EQ(main.moves(),
              (std::vector<Request>{
                  {10034, 145002, 1}, {10035, kForm, 2}, {10036, 1, 140}, {10035, 140, 3}, {10057, 50, 0}}));

    // A tab of what is shown asks nothing.
    main.requests.clear();
    // The frame is now moved to the page and copy whose tabs are clicked next.
    f.showPage(CFieldValueTable(), 145002, 2, 0);
    clickTab(CFormExterior::PageStrip, 2);
    clickTab(CFormExterior::NumberStrip, 1);
    EXPECT_TRUE(main.moves().empty());
}

TEST_F(FormFrame, TheCopyPopupListsTheFormsCopiesAndAsksForTheChosenOne) {
    // Copies 1, 3 and 4 of the form; copy 3 is shown.
    const std::vector<std::int32_t> copies{1, 3, 4};
    // The list is walked as a chain: 10038 gives the first copy and 10039 the copy after the one
    // it is given, until 0 ends it. Here that is 1, then 3, then 4, then 0.
    main.answers[10038] = [&](const Request&) { return copies.front(); };
    main.answers[10039] = [&](const Request& r) {
        const auto it = std::find(copies.begin(), copies.end(), r.data);
        return it + 1 < copies.end() ? *(it + 1) : 0;
    };
    main.answers[10037] = [](const Request&) { return 1; };
    // 10036 translates a place in the list into a copy number: place 1 is copy 1, place 2 is copy
    // 3 and place 3 is copy 4. The value 100 asks for a new copy, which gets number 5.
    main.answers[10036] = [&](const Request& r) {
        return r.data == 100                ? 5
               : r.data >= 1 && r.data <= 3 ? copies[static_cast<std::size_t>(r.data - 1)]
                                            : 0;
    };
    TestFrame& f = open(145000, 3);
    f.setCopyTitleSource([](std::int32_t formNo, std::int32_t copyNo) {
        return RWCString("Nr" + std::to_string(copyNo) + "-" + std::to_string(formNo));
    });
    // The ids of the pop-up are 300 plus the place in the list, not the copy number, and 400 for a
    // new copy. Choosing 303 sends 10036 with place 3, gets copy 4 back and moves there with
    // 10035.
    f.choose = 303;
    clickTab(CFormExterior::FormStrip, 0, Qt::RightButton);
    EXPECT_EQ(f.lastPopup, (std::vector<TestFrame::Item>{{"Gå till Nr1-145", 301, true},
                                                         {"Gå till Nr3-145", 302, false},
                                                         {"Gå till Nr4-145", 303, true},
                                                         {"Skapa ny Adresslista", 400, true}}));
    EXPECT_EQ(main.moves(), (std::vector<Request>{{10038, 0, kForm},
                                                  {10039, 1, kForm},
                                                  {10039, 3, kForm},
                                                  {10039, 4, kForm},
                                                  {10037, 0, kForm},
                                                  {10036, 3, kForm},
                                                  {10035, kForm, 4}}));

    // Only the last two requests are compared below, as the pop-up first walks the chain of copies
    // again.
    main.requests.clear();
    f.choose = 400;
    clickTab(CFormExterior::FormStrip, 0, Qt::RightButton);
    EXPECT_EQ(main.moves().back(), (Request{10035, kForm, 5}));
    EXPECT_EQ(main.moves()[main.moves().size() - 2], (Request{10036, 100, kForm}));

    // The other form's tab: no copy is greyed, and a frame without new copies offers none.
    f.noNewCopy = 1;
    f.choose = 0;
    // The answers ignore the form number, so form 140 has the copies 1, 3 and 4 as well. Copy 3 is
    // enabled here, because it is greyed only for the form that is shown.
    clickTab(CFormExterior::FormStrip, 1, Qt::RightButton);
    ASSERT_EQ(f.lastPopup.size(), 3u);
    EXPECT_TRUE(f.lastPopup[1].enabled);
    EXPECT_EQ(f.lastPopup.back().id, 303);
}

TEST_F(FormFrame, AControllerThatRefusesKeepsTheFrameWhereItIs) {
    TestFrame& f = open();
    f.setController(controller(alive), &CFormControl::dispatchProcess);
    // The frame owns the controller, so this pointer is good only until the frame lets it go. The
    // last use of `c` has to come before the showPage that is given consent.
    auto* c = static_cast<Controller*>(f.controllerObject());
    c->refuse = 7;
    CFormInterior* pane = f.pane();
    // The controller is asked before anything is changed: its 7 comes back, and page, pane and
    // controller are the same objects as before.
    EXPECT_EQ(f.showPage(CFieldValueTable(), 145001, 1, 0), 7);
    EXPECT_EQ(f.shownPageKey(), 145000);
    EXPECT_EQ(f.pane(), pane);
    EXPECT_EQ(f.controllerObject(), c);

    // With an answer of 1 a click that got through would send both 10036 and 10035, so the empty
    // list cannot come from an unanswered question.
    main.answers[10036] = [](const Request&) { return 1; };
    clickTab(CFormExterior::FormStrip, 1);
    EXPECT_TRUE(main.moves().empty()) << "the press on the form strip is swallowed";
    EXPECT_EQ(f.strip(CFormExterior::FormStrip)->currentIndex(), 0);

    EXPECT_FALSE(f.close()) << "the window stays";
    // Not even the closing notice 10033 may be sent when the controller refuses.
    EXPECT_TRUE(main.requests.empty());

    // Consent given: the old controller goes with the page, and the pane has no sink until the
    // main window installs the next.
    c->refuse = 0;
    EXPECT_EQ(f.showPage(CFieldValueTable(), 145001, 1, 0), 0);
    // The controller is destroyed within showPage itself, not by a later event.
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(f.controllerObject());
    EXPECT_FALSE(f.pane()->sinkObject());
    f.setController(controller(alive), &CFormControl::dispatchProcess);
    EXPECT_EQ(f.pane()->sinkObject(), f.controllerObject());
    EXPECT_EQ(static_cast<Controller*>(f.controllerObject())->recalculations, 1)
        << "installing fills the form";
}

TEST_F(FormFrame, APageShownAgainTakesTheFieldThatHadTheFocus) {
    TestFrame& f = open();
    // The last argument is the field to put the focus in, and 0 leaves the choice to the memory.
    // Page 145000 is left with field 5 and page 145001 with field 7, and each gets its own back
    // when it is shown with 0.
    f.showPage(CFieldValueTable(), 145000, 1, 5);
    EXPECT_EQ(f.pane()->currentField, 5) << "the field asked for on the same page";
    f.showPage(CFieldValueTable(), 145001, 1, 0);
    EXPECT_EQ(f.pane()->currentField, 1) << "a page not seen before: its first field";
    f.showPage(CFieldValueTable(), 145001, 1, 7);
    f.showPage(CFieldValueTable(), 145000, 1, 0);
    EXPECT_EQ(f.pane()->currentField, 5);
    f.showPage(CFieldValueTable(), 145001, 1, 0);
    EXPECT_EQ(f.pane()->currentField, 7);
    EXPECT_EQ(f.recallFocus(), 7);
    // One entry for each of the two pages shown, however many times they were visited.
    EXPECT_EQ(f.focusMemory().entries(), 2u);
}

TEST_F(FormFrame, AnotherCopyKeepsThePageStripAndRefillsTheNumberStripOnlyWithoutItsTab) {
    TestFrame& f = open();
    // The strips are compared by address: the same pointer after showPage means that the widget
    // was kept and not built anew.
    const QTabBar* pages = f.strip(CFormExterior::PageStrip);
    const QTabBar* numbers = f.strip(CFormExterior::NumberStrip);
    f.showPage(CFieldValueTable(), 145000, 2, 0);
    EXPECT_EQ(f.strip(CFormExterior::PageStrip), pages);
    EXPECT_EQ(f.strip(CFormExterior::NumberStrip), numbers);
    EXPECT_EQ(numbers->currentIndex(), 1);

    // Copy 3 has no tab in the strip that stands, so the strip must take its tabs from the new
    // labels. When only copy 2 was asked for, its tab was there and just had to be selected.
    f.clearNumberLabels();
    f.addNumberLabel("Nummer 1", 1);
    f.addNumberLabel("3", 3);
    f.showPage(CFieldValueTable(), 145000, 3, 0);
    EXPECT_EQ(tabTexts(f.strip(CFormExterior::NumberStrip)), (std::vector<std::string>{"Nummer 1", "3"}));
    EXPECT_EQ(f.strip(CFormExterior::PageStrip), pages) << "the number strip existed already";
}

TEST_F(FormFrame, TheSameZoomChangesNothingAndANewOneKeepsTheController) {
    TestFrame& f = open();
    f.setController(controller(alive), &CFormControl::dispatchProcess);
    auto* c = static_cast<Controller*>(f.controllerObject());
    const QTabBar* pages = f.strip(CFormExterior::PageStrip);
    f.setZoom(1.0f, 1.0f);
    // The one recalculation is that of setController. A zoom equal to the present one must not
    // install the controller again, as that would fill the form once more for nothing.
    EXPECT_EQ(c->recalculations, 1);
    f.setZoom(1.2f, 1.2f);
    EXPECT_EQ(f.controllerObject(), c);
    EXPECT_EQ(f.pane()->sinkObject(), c);
    EXPECT_EQ(c->recalculations, 2) << "installed again";
    // The pane is fetched from the frame again after the zoom, since a pointer taken earlier need
    // not be the pane that is shown now.
    EXPECT_FLOAT_EQ(f.pane()->zoomX, 1.2f);
    EXPECT_EQ(f.strip(CFormExterior::PageStrip), pages);
}

TEST_F(FormFrame, TheTreeIsFilledByTheMainWindowAndItsItemsAskForTheirPage) {
    int fills = 0;
    CTreeItem* node = nullptr;
    TestFrame* made = nullptr;
    main.answers[10036] = [](const Request&) { return 1; };
    {
        // The frame is built by hand instead of with open(), because the width key, the stored
        // width and the filler must be in place before the rebuild that makes the tree.
        page_ = std::make_unique<CPageItem>(145001, 0);
        page_->collectFieldValues(values_);
        made = new TestFrame(&main, values_, 145001, 2, 0, 1.0f, 1.0f, &modified, 1, 1);
        frame = made;
        made->showToolboxFlag = 0;
        made->setNavigationTreeWidthKey(keys::kHuvudFonsterNavigeringsTradBredd.key);
        CRegistry().writeInt(keys::kHuvudFonsterNavigeringsTradBredd.key, 300);
        made->setTreeFiller([&](CTreeCtrl& tree) {
            ++fills;
            node = new CTreeItem("Rapporter - Fristående", 0, 0, 0, 1);
            tree.addTopLevelItem(node);
            // The items carry a page key and a copy number, the latter read back as `second`. The
            // frame shows 145001 in copy 2, so the second of these must become the current item,
            // and not the first one with the right page.
            for (const std::int32_t copy : {1, 2}) {
                node->addChild(new CTreeItem("ADRESSLISTA", 145001, copy, 2, 2));
            }
            node->addChild(new CTreeItem("TELEFONLISTA", 140000, 1, 2, 2));
        });
        made->show();
        made->rebuild();
    }
    CTreeCtrl* tree = made->tree();
    ASSERT_TRUE(tree);
    EXPECT_EQ(made->getTreeWidth(), 300) << "the width the user dragged it to";
    EXPECT_EQ(tree->widthKey, RWCString(keys::kHuvudFonsterNavigeringsTradBredd.key));
    EXPECT_EQ(fills, 1);
    EXPECT_TRUE(node->isExpanded()) << "the item shown is opened up to";
    ASSERT_TRUE(tree->currentItem());
    EXPECT_EQ(static_cast<CTreeItem*>(tree->currentItem())->second, 2);
    EXPECT_TRUE(main.moves().empty()) << "choosing the item shown asks nothing";

    // Child 2 is the third one, TELEFONLISTA, whose page key 140000 and copy 1 form the request.
    // The node above it has page key 0.
    tree->setCurrentItem(node->child(2));
    tree->setCurrentItem(node);
    QCoreApplication::processEvents();
    EXPECT_EQ(main.moves(), (std::vector<Request>{{10034, 140000, 1}})) << "the serie's node asks nothing";

    // Another copy of the same form, whose item the tree has: the tree stays as it is.
    made->showPage(CFieldValueTable(), 145001, 1, 0);
    EXPECT_EQ(fills, 1);
    // Only the current item has moved, from copy 2 to copy 1; the filler was not called again.
    EXPECT_EQ(static_cast<CTreeItem*>(made->tree()->currentItem())->second, 1);
}

TEST_F(FormFrame, KeysWheelAndMiddleButtonScrollAndScaleThePage) {
    TestFrame& f = open();
    CFormInterior* pane = f.pane();
    QScrollBar* down = pane->verticalScrollBar();
    ASSERT_GT(down->maximum(), 0) << "the page is taller than the window";
    // A widget gets the keyboard focus only in the active window, so the test waits for that
    // before it sends keys.
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    pane->setFocus();

    // From 0, PgDown goes to 116 and Ctrl+Down one step further to 145. PgUp takes 116 off again,
    // which leaves 29.
    QTest::keyClick(pane, Qt::Key_PageDown);
    EXPECT_EQ(down->value(), 116) << "four steps of 29";
    QTest::keyClick(pane, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(down->value(), 145);
    QTest::keyClick(pane, Qt::Key_PageUp);
    EXPECT_EQ(down->value(), 29);
    QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(down->value(), down->maximum());

    auto wheel = [&](int delta, Qt::KeyboardModifiers keys) {
        const QPointF at(50, 50);
        // The turn is given as an angle, 120 for one notch and negative towards the user, and goes
        // to the viewport, where the mouse would be.
        QWheelEvent event(at, pane->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          keys, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pane->viewport(), &event);
    };
    down->setValue(0);
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(down->value(), 116) << "a turn down scrolls a page";
    // One step of 29 back from 116 gives 87.
    wheel(120, Qt::ShiftModifier);
    EXPECT_EQ(down->value(), 87) << "with Shift a line";
    const float zoom = pane->zoomX;
    for (int turn = 0; turn < 3; ++turn) {
        wheel(120, Qt::ControlModifier);
    }
    // Three turns multiply: 1.1 × 1.1 × 1.1 is 1.331.
    EXPECT_NEAR(pane->zoomX, zoom * 1.331f, 1e-4) << "with Ctrl the page grows by a tenth each turn";

    main.requests.clear();
    const std::int32_t enlargement = pane->fontEnlargement;
    QTest::mouseDClick(pane->viewport(), Qt::MiddleButton, {}, QPoint(60, 60));
    // The double click turns the sign, so a second one would bring the old enlargement back. The
    // main window is told with 10049.
    EXPECT_EQ(pane->fontEnlargement, -enlargement);
    EXPECT_EQ(main.requests, (std::vector<Request>{{10049, 0, 0}}));
}

TEST_F(FormFrame, TheToolboxOpensWhereItWasAndSendsItsCommandsToTheMainWindow) {
    TestFrame& f = open();
    f.setToolboxXKey(keys::kHuvudFonsterVerktygsladaX.key);
    f.setToolboxYKey(keys::kHuvudFonsterVerktygsladaY.key);
    f.setToolboxTabKey(keys::kHuvudFonsterVerktygsladaFlik.key);
    f.toolboxValue = 17;
    CRegistry registry;
    // The palette reads its place and tab when it is made, so the values are stored before the
    // rebuild below.
    registry.writeInt(keys::kHuvudFonsterVerktygsladaX.key, 40);
    registry.writeInt(keys::kHuvudFonsterVerktygsladaY.key, 30);
    registry.writeInt(keys::kHuvudFonsterVerktygsladaFlik.key, 2);
    f.showToolboxFlag = 1;
    f.rebuild();
    CToolPalette* toolbox = f.toolbox();
    ASSERT_TRUE(toolbox);
    EXPECT_EQ(toolbox->frameGeometry().topLeft(), QPoint(40, 30));
    EXPECT_EQ(toolbox->selectedTab(), 2);
    EXPECT_EQ(toolbox->closeCommand, 17);

    // The palette translates its own button ids: 113, pressed with tab 2 up, arrives as 768, and
    // 101 with tab 1 up arrives as 10018. Closing sends the 17 that the frame passed on from
    // toolboxValue.
    toolbox->handleCommand(113);
    toolbox->showTab(1);
    toolbox->handleCommand(101);
    toolbox->close();
    EXPECT_EQ(main.requests,
              (std::vector<Request>{
                  {768, 0, kCommandMessage}, {10018, 0, kCommandMessage}, {17, 0, kCommandMessage}}));

    // Closing only sent the command; the palette still exists and can be moved. It is
    // showToolbox(0) that stores the place and removes it, so `toolbox` must not be used after
    // that call.
    toolbox->move(70, 80);
    f.showToolbox(0);
    EXPECT_FALSE(f.toolbox());
    EXPECT_EQ(registry.readInt(keys::kHuvudFonsterVerktygsladaX.key), 70);
    EXPECT_EQ(registry.readInt(keys::kHuvudFonsterVerktygsladaY.key), 80);
}

TEST_F(FormFrame, ClosingTellsTheMainWindowAndCommandsGoToThePane) {
    TestFrame& f = open();
    RequestRecord ask;
    ask.id = 11001;
    // The frame answers this question itself and writes the answer into the record it was given,
    // so the caller reads `data` afterwards.
    EXPECT_EQ(f.handleCommand(ask), 1);
    EXPECT_EQ(ask.data, 1) << "a form window";
    RequestRecord keep;
    keep.id = 10040;
    EXPECT_EQ(f.handleCommand(keep), 0);
    // The page key 145000 followed by three digits, here 000.
    EXPECT_EQ(f.getClickedFieldId(), 145000000);
    // The pointer turns null when the frame is destroyed. Closing only schedules that, so the
    // frame goes when the deferred deletes are sent below.
    QPointer<TestFrame> closing = frame;
    EXPECT_TRUE(f.close());
    // Keeps the fixture's destructor from deleting the frame a second time.
    frame = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(closing);
    // The full list is compared, so it also shows that 11001 and 10040 were not passed on to the
    // main window.
    EXPECT_EQ(main.requests, (std::vector<Request>{{10033, 0, 0}}));
}

TEST_F(FormFrame, APrintRunsHiddenFrameShowsNothingAndDrawsItsPageOnAnotherDisplay) {
    page_ = std::make_unique<CPageItem>(145000, 0);
    // The text is put into the field before the values are collected, as the frame is given the
    // table and not the page.
    if (CFieldItem* field = page_->findField(1)) {
        field->Text = "Åkessons Bygg AB"_cp;
    }
    page_->collectFieldValues(values_);
    frame = new TestFrame(&main, values_, 145000, 1, 0, 1.0f, 1.0f, &modified, 1, 1);
    // Staying out of the MDI area and the switches below must be set before rebuild, which would
    // otherwise build the strips and the tree.
    frame->keepOutOfMdiArea();
    frame->shownFlag = 0;
    frame->showStrip.fill(0);
    frame->showTree = 0;
    frame->showToolboxFlag = 0;
    frame->setPaneShowZeros(1); // no pane yet: nothing to set
    frame->rebuild();
    EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
    ASSERT_TRUE(frame->pane());
    EXPECT_FALSE(frame->pane()->isVisible());
    frame->setPaneMarkTexts("A", "B", "C", "D");
    frame->setPaneFilterPrint(1);
    EXPECT_EQ(frame->pane()->markTexts[3], RWCString("D"));
    EXPECT_EQ(frame->pane()->filterPrint, 1);

    zRecordingDisplay paper;
    // The pane draws on the given display although it is not visible on the screen; the recording
    // display keeps every call for the search below.
    frame->renderPaneOn(paper, {0, 0, 800, 1100});
    bool drewName = false;
    for (const zRecordedCall& call : paper.calls()) {
        // The whole name must come in one call, with its first letter intact; a text drawn in
        // pieces would not match.
        drewName = drewName || call.text == RWCString("Åkessons Bygg AB"_cp);
    }
    EXPECT_TRUE(drewName);
}
