// What the page pane hands its controller, its live control and the focus placement: which process
// codes commit the live control first and which refresh after, and where the focus goes.

#include "PaneTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace panetest;

namespace {

// The page that each test fills with its own control records; no graphics are needed for these
// tests.
constexpr std::int32_t kPage = 990000;

// Stands in for the field's real control and writes down what the pane asks of it, in order. The
// log belongs to the test and is held by reference, so it must be declared before the pane that
// owns this control.
class LiveControl : public CPaneFieldControl {
public:
    explicit LiveControl(std::int32_t field, std::vector<std::string>& log) : field_(field), log_(log) {}
    std::int32_t fieldNumber() const override { return field_; }
    void commitValue() override { log_.push_back("commit " + std::to_string(field_)); }
    void showStoredValue() override { log_.push_back("show " + std::to_string(field_)); }
    void enableField(bool enable) override { log_.push_back(enable ? "enable" : "disable"); }
    void showField(bool show) override { log_.push_back(show ? "visible" : "invisible"); }
    QWidget* fieldWidget() override { return nullptr; }

private:
    std::int32_t field_;
    std::vector<std::string>& log_;
};

// Notes the field, quiet and rebuild arguments of each call and leaves the real focus alone, so an
// empty list means that no placement was asked for.
class Placement : public CPaneFocusPlacement {
public:
    void placeFocus(CFormInterior&, const CControlData& record, int quiet, int rebuild) override {
        placed.push_back({record.ControlNo, quiet, rebuild});
    }
    std::vector<std::array<int, 3>> placed;
};

} // namespace

TEST(CFormInteriorLinks, ProcessesCommitTheLiveControlAndRefreshAsTheirCodeSays) {
    PaneEnvironment env;
    env.writeControls(kPage, {{4, TEXT_FIELD, 100, 100, 0, 0, 1, 10, 10}});
    // The control writes here until the pane lets it go with the page.
    std::vector<std::string> log;
    PaneOnPage p(kPage);
    p.pane.currentField = 4;
    zRecordingDisplay screen;
    p.build(screen);
    // The pane takes ownership of the control. Its field number matches currentField, and the page
    // is already built on a screen.
    p.pane.setLiveControl(std::make_unique<LiveControl>(4, log));
    TestController controller(kPage);
    // Installing the sink already sends processes, so the log is checked here, before the loop
    // clears it.
    p.pane.setProcessSink(&controller, &CFormControl::dispatchProcess);
    EXPECT_EQ(log, (std::vector<std::string>{"commit 4", "commit 4", "show 4"}))
        << "installing commits, the recalculation commits again and refreshes";
    const struct {
        std::uint32_t code;
        std::vector<std::string> expected;
    } cases[] = {
        {PROCESS_HOVER, {}},
        {PROCESS_CLICK, {"commit 4", "show 4"}},
        {PROCESS_FIELD_ENTERED, {"show 4"}},
        {PROCESS_FIELD_TEXT, {}},
        {PROCESS_FIELD_CHANGED, {"commit 4", "show 4"}},
    };
    for (const auto& c : cases) {
        // Drops what the installation or the case before left, so that each code is judged by its
        // own calls.
        log.clear();
        ProcessRecord record;
        record.id = 4;
        record.code = c.code;
        p.pane.sendProcess(record);
        EXPECT_EQ(log, c.expected) << std::hex << c.code;
    }
    // The click committed and refreshed in the loop above; with the controls marked as not loaded
    // it returns 0 and does not even commit.
    p.pane.controlsLoaded = 0;
    log.clear();
    ProcessRecord click;
    click.code = PROCESS_CLICK;
    EXPECT_EQ(p.pane.sendProcess(click), 0);
    EXPECT_TRUE(log.empty()) << "a page without controls sends nothing";
}

TEST(CFormInteriorLinks, TheFocusGoesToTheCurrentFieldOrTheFirstEnabledOneOnTheScreenOnly) {
    PaneEnvironment env;
    // The last number is the enabled flag: field 1 is disabled, 2 and 3 are enabled.
    env.writeControls(kPage, {{1, TEXT_FIELD, 100, 100, 0, 0, 0},
                              {2, TEXT_FIELD, 100, 200, 0, 0, 1},
                              {3, TEXT_FIELD, 100, 300, 0, 0, 1}});
    const struct {
        std::int32_t current;
        zDisplayKind kind;
        std::int32_t fieldNumberMode;
        std::vector<std::array<int, 3>> placed;
    } cases[] = {
        {3, zDisplayKind::Screen, 0, {{3, 1, 1}}}, {1, zDisplayKind::Screen, 0, {{2, 1, 1}}},
        {0, zDisplayKind::Screen, 0, {{2, 1, 1}}}, {3, zDisplayKind::Printer, 0, {}},
        {3, zDisplayKind::Screen, 1, {}},
    };
    for (const auto& c : cases) {
        PaneOnPage p(kPage);
        Placement placement;
        p.pane.setFocusPlacement(&placement);
        p.pane.currentField = c.current;
        zRecordingDisplay display;
        display.setKind(c.kind);
        // The display and the mode have to be in place before rebuild, which asks for the focus.
        p.pane.pushDisplay(display);
        p.pane.fieldNumberMode = c.fieldNumberMode;
        p.pane.rebuild();
        EXPECT_EQ(placement.placed, c.placed) << c.current;
    }
}

TEST(CFormInteriorLinks, TheChartOfATableFieldGoesToTheClipboard) {
    PaneEnvironment env;
    env.writeControls(
        kPage, {{1, TABLE_FIELD, 100, 100, 500, 300, 1, 0, 0, "3x3"}, {2, TEXT_FIELD, 100, 400, 0, 0, 1}});
    PaneOnPage p(kPage);
    zRecordingDisplay screen;
    p.build(screen);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Emptied first, so that an image found later can only come from this test.
    clipboard->clear();
    p.pane.copyChartToClipboard(2);
    EXPECT_TRUE(clipboard->image().isNull()) << "a text field has no chart";
    p.pane.copyChartToClipboard(1);
    // The table is 400 by 200 page units, at 0.4 pixels each 160 by 80; one more each way, as both
    // edges belong to it.
    EXPECT_EQ(clipboard->image().size(), QSize(161, 81));
}
