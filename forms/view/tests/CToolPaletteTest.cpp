// The toolbox of a form window: the command of each button, the tabs, its placement and close box,
// and its place and tab in the settings.

#include "forms/view/CToolPalette.h"

#include "forms/view/CToolButton.h"

#include "platform/kit/qt/QtText.h"
#include "platform/kit/qt/zStaticControls.h"
#include "platform/testing/TestSupport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

// Drives a real CToolPalette over a shown form and checks what it sends and how it looks. The
// recorder stands in for the main frame: it keeps the id of each command that reaches it and gives
// back a settable answer. Each test builds its own Toolbox, sets the palette's public fields where
// placement or closing matters, calls placeAndShow to apply them, and then reads back recorded
// ids, hidden states or geometry. The settings test uses two toolboxes in turn with one registry
// between them.
class RecordingFrame : public CToolPaletteTarget {
public:
    std::int32_t sendToMainFrame(RequestRecord& command) override {
        commands.push_back(command.id);
        return answer;
    }
    std::vector<int> commands;
    std::int32_t answer = 1;
};

// Members are destroyed in reverse order, so the palette goes first, while the form and the
// recorder it holds pointers to still exist. Keep palette last.
struct Toolbox {
    Toolbox() {
        // The form needs its geometry before the palette is built, because the palette is already
        // centred on it when its constructor returns.
        form.setGeometry(100, 100, 600, 400);
        form.show();
        palette = std::make_unique<CToolPalette>(&form, &frame);
    }
    // Asks isHidden, not isVisible: in Qt a child of a window that is not shown yet is never
    // visible, but it counts as hidden only if it is hidden itself. So this also works before
    // placeAndShow.
    std::set<int> visibleChildren() const {
        std::set<int> shown;
        for (int id = 100; id <= 153; ++id) {
            if (const QWidget* child = palette->toolbar()->child(id); child && !child->isHidden()) {
                shown.insert(id);
            }
        }
        return shown;
    }
    QWidget form;
    RecordingFrame frame;
    std::unique_ptr<CToolPalette> palette;
};

// Both ends are included: range(118, 121) gives 118, 119, 120 and 121.
std::set<int> range(int first, int last) {
    std::set<int> ids;
    for (int id = first; id <= last; ++id) {
        ids.insert(id);
    }
    return ids;
}

} // namespace

TEST(CToolPalette, EachButtonSendsItsCommandToTheMainFrameAndGivesBackTheAnswer) {
    Toolbox box;
    const std::pair<int, int> buttons[] = {
        {101, 10018}, {100, 10016}, {102, 10017}, {103, 10019}, {105, 10022}, {104, 10020},
        {106, 10021}, {107, 10023}, {109, 10027}, {108, 10025}, {110, 10026}, {111, 10028},
        {112, 772},   {113, 768},   {114, 769},   {115, 770},   {116, 11004}, {117, 11007},
        {122, 10056}, {118, 10042}, {119, 10043}, {120, 10044}, {121, 10045},
    };
    // Differs from the recorder's default of 1, so a palette that returned a fixed 1 would fail.
    box.frame.answer = 7;
    for (const auto& [button, command] : buttons) {
        EXPECT_EQ(box.palette->handleCommand(button), 7) << button;
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // sent.
        ASSERT_FALSE(box.frame.commands.empty());
        EXPECT_EQ(box.frame.commands.back(), command) << button;
    }
    EXPECT_EQ(box.frame.commands.size(), std::size(buttons));
    // 99 and 123 lie just outside the button ids 100 to 122. The 0 cannot come from the frame,
    // which would answer 7.
    EXPECT_EQ(box.palette->handleCommand(99), 0);
    EXPECT_EQ(box.palette->handleCommand(123), 0);
    EXPECT_EQ(box.frame.commands.size(), std::size(buttons)) << "an id of no button reaches nobody";

    // A click on a shown button does the same.
    box.palette->placeAndShow();
    CToolButton* next = box.palette->toolbar()->button(102);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->geometry(), QRect(139, 2, 24, 23));
    const QImage image = next->icon().pixmap(16, 16).toImage();
    // Counts the pixels that are not fully transparent; a missing icon gives an empty image and a
    // count of 0.
    int drawn = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(drawn, 20) << "image 1 of the strip is drawn";
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(box.frame.commands.back(), 10017);
}

TEST(CToolPalette, EachTabShowsItsButtonsOnly) {
    Toolbox box;
    EXPECT_EQ(box.palette->windowTitle(), QStringLiteral("Verktygslåda"));
    zTabCtrl* tabs = box.palette->tabControl();
    EXPECT_EQ(tabs->id(), 101);
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Gå till "));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("Hjälp"));

    std::set<int> first = range(100, 111);
    first.insert({151, 152, 153});
    // Tab 1 comes last so that its children are the ones showing when the unknown tab 5 is asked
    // for below.
    const std::pair<int, std::set<int>> tabsAndChildren[] = {
        {3, {122}},
        {2, range(112, 117)},
        {4, range(118, 121)},
        {1, first},
    };
    for (const auto& [tab, children] : tabsAndChildren) {
        // The tab control counts from 0 and the palette from 1: tab 3 is index 2.
        tabs->setCurrentIndex(tab - 1);
        EXPECT_EQ(box.palette->selectedTab(), tab);
        EXPECT_EQ(box.visibleChildren(), children) << "tab " << tab;
    }
    box.palette->showTab(5);
    EXPECT_EQ(box.visibleChildren(), first) << "no such tab: nothing changes";
    EXPECT_EQ(qobject_cast<QLabel*>(box.palette->toolbar()->child(152))->text(), QStringLiteral("Exemplar"));
}

TEST(CToolPalette, IsPlacedAtTheStoredPairOrWhereItWasCentredAndSizedForItsButtons) {
    struct Case {
        int x, y, tab;
        // True only for the pair 0, 0, which means no stored place. A single 0 is a real
        // coordinate: 0, 300 puts the window at the left edge.
        bool keepsCentre;
        // A stored tab of 0 or -2 names no tab and falls back to 1.
        int selected;
    };
    const Case cases[] = {
        {0, 0, 2, true, 2},      {0, 300, 3, false, 3},    {250, 0, 4, false, 4},
        {250, 300, 0, false, 1}, {250, 300, -2, false, 1},
    };
    for (const Case& c : cases) {
        Toolbox box;
        // Must be read before placeAndShow, which may move the window.
        const QPoint centred = box.palette->frameGeometry().topLeft();
        const QPoint formCentre = QRect(box.form.mapToGlobal(QPoint(0, 0)), box.form.size()).center();
        // Halving odd and even widths rounds differently, hence the one pixel of slack.
        EXPECT_LE(std::abs(box.palette->frameGeometry().center().x() - formCentre.x()), 1);
        box.palette->placeX = c.x;
        box.palette->placeY = c.y;
        box.palette->currentTab = c.tab;
        box.palette->closeCommand = 17;
        box.palette->placeAndShow();
        EXPECT_TRUE(box.palette->isVisible());
        EXPECT_EQ(box.palette->frameGeometry().topLeft(), c.keepsCentre ? centred : QPoint(c.x, c.y))
            << c.x << "," << c.y;
        EXPECT_EQ(box.palette->selectedTab(), c.selected);
        const CToolbarPalette::Bounds bounds = box.palette->toolbar()->getChildBounds();
        EXPECT_EQ(bounds.left, 2);
        EXPECT_EQ(bounds.top, 2);
        EXPECT_EQ(bounds.width, 235 - 2 + 1) << "the last enclosure button ends at 211 + 24";
        // With left 2 and width 234 the buttons ask for 234 - 2 + 4 = 236; the tabs' size hint
        // wins only when it is larger.
        EXPECT_EQ(box.palette->width(),
                  std::max(bounds.width - bounds.left + 4, box.palette->tabControl()->sizeHint().width()))
            << "as wide as the buttons, and no narrower than the tabs";
        for (int i = 0; i < box.palette->tabControl()->count(); ++i) {
            EXPECT_LE(box.palette->tabControl()->tabRect(i).right(), box.palette->width())
                << "tab " << i << " whole";
        }
        EXPECT_EQ(box.palette->height(),
                  box.palette->tabControl()->geometry().height() + bounds.height - bounds.top + 4);
    }
}

TEST(CToolPalette, TheCloseBoxSendsTheCloseCommandAndLeavesTheClosingToTheFormWindow) {
    Toolbox box;
    box.palette->closeCommand = 17;
    box.palette->placeAndShow();
    // QWidget::close returns false when the close event is not accepted, so the window stays open.
    EXPECT_FALSE(box.palette->close());
    // Comparing the whole list also shows that the command is sent just once.
    EXPECT_EQ(box.frame.commands, (std::vector<int>{17}));
    EXPECT_TRUE(box.palette->isVisible());
}

TEST(CToolPalette, ItsPlaceAndTabGoIntoTheSettingsAndComeBack) {
    CTempFolder home("kelmo-toolbox-");
    // Set before the registry is constructed and restored after it is destroyed, so the variable
    // names the temporary folder for the registry's whole life.
    CEnvScope config("XDG_CONFIG_HOME", home.path().string());
    CRegistry registry;
    const CToolboxKeys keys{"Software\\Kelmo\\Prov\\huvudFonster\\verktygsladaX",
                            "Software\\Kelmo\\Prov\\huvudFonster\\verktygsladaY",
                            "Software\\Kelmo\\Prov\\huvudFonster\\verktygsladaFlik"};
    {
        // This toolbox is gone before the second one is built, so the values can only come back
        // through the registry.
        Toolbox box;
        readToolboxPlacement(*box.palette, registry, keys);
        EXPECT_EQ(box.palette->placeX, 0);
        EXPECT_EQ(box.palette->placeY, 0);
        EXPECT_EQ(box.palette->currentTab, 0) << "missing keys read as 0";
        box.palette->placeX = 321;
        box.palette->placeY = 234;
        box.palette->currentTab = 4;
        box.palette->placeAndShow();
        storeToolboxPlacement(*box.palette, registry, keys);
    }
    EXPECT_EQ(registry.readString(keys.x), RWCString("321"));
    EXPECT_EQ(registry.readString(keys.tab), RWCString("4"));
    Toolbox box;
    readToolboxPlacement(*box.palette, registry, keys);
    box.palette->placeAndShow();
    EXPECT_EQ(box.palette->frameGeometry().topLeft(), QPoint(321, 234));
    EXPECT_EQ(box.palette->selectedTab(), 4);
}
