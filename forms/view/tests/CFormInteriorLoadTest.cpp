// Building a page: graphic items and control records in device units, the font sizes of the screen
// and of paper, the window items, bad page files, the look-ups over the records and the refresh.

#include "PaneTestSupport.h"

#include <QCoreApplication>

using namespace panetest;

namespace {

// The page whose files each test writes anew. Where a test appends to or removes a file, it spells
// this number in the name, "990000.ctl" or "990000.gra".
constexpr std::int32_t kPage = 990000;

CGraphicItem line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    CGraphicItem item;
    item.setLine(x1, y1, x2, y2);
    return item;
}

// Weight and escapement are parameters because the screen treats bold and upward fonts differently
// from level ones of normal weight.
CGraphicItem font(std::int32_t height, std::int32_t weight, std::int32_t escapement,
                  const char* face = "Arial") {
    CGraphicItem item;
    item.setFont(face, 0, height, weight, 0, escapement);
    return item;
}

// Walks to the n-th item in file order. There is no check of the end, so the tests assert the
// number of items before they use it.
const CGraphicItem& itemAt(const CFormInterior& pane, std::size_t n) {
    auto it = pane.graphicItems()->begin();
    std::advance(it, static_cast<std::ptrdiff_t>(n));
    return *it;
}

// Keeps every caption and background it is given, so a test can look at the latest one and also
// count how often the window was changed.
class PaneFrame : public CPaneFrame {
public:
    void setFrameCaption(const RWCString& text) override { captions.push_back(text); }
    void setFrameBackground(std::uint8_t r, std::uint8_t g, std::uint8_t b) override {
        backgrounds.push_back(zColor(r, g, b));
    }
    int frameButtonReleased(int, zPoint) override { return 0; }
    std::vector<RWCString> captions;
    std::vector<zColor> backgrounds;
};

// An A4 sheet in device pixels. Multiplying before dividing keeps the whole numbers accurate: at
// 600 dpi, 210 × 600 × 10 / 254 gives 4960 and 297 × 600 × 10 / 254 gives 7015, both cut down.
zRecordingDisplay printerAt(std::int32_t dpi) {
    zDisplayIdentity identity =
        identityOfSize(zDisplayKind::Printer, 210 * dpi * 10 / 254, 297 * dpi * 10 / 254, dpi, dpi);
    return zRecordingDisplay(identity);
}

} // namespace

TEST(CFormInteriorLoad, GraphicItemsAreScaledAndShiftedIntoDeviceUnits) {
    PaneEnvironment env;
    env.writeControls(kPage, {});
    env.writeGraphics(kPage, {line(240, 480, 2400, 480)});
    // Without an offset only the factor 0.4 works: 240 becomes 96, 480 becomes 192 and 2400
    // becomes 960. The offset moves x alone, so y stays 192.
    struct Case {
        std::int32_t offsetX;
        zRect expected;
    } cases[] = {
        {0, {96, 192, 960, 192}},
        // 10 mm: trunc(10 × 0.4 × 9.4488) = 37 units more on every x.
        {10, {133, 192, 997, 192}},
    };
    for (const Case& c : cases) {
        PaneOnPage p(kPage);
        zRecordingDisplay screen;
        p.pane.pushDisplay(screen);
        // Set between pushing the display and rebuilding, because the items get their device units
        // in the rebuild.
        p.pane.pageOffsetX = c.offsetX;
        p.pane.rebuild();
        ASSERT_EQ(p.pane.graphicItems()->size(), 1u);
        const CGraphicItem& item = itemAt(p.pane, 0);
        EXPECT_EQ((zRect{item.getX1(), item.getY1(), item.getX2(), item.getY2()}), c.expected) << c.offsetX;
    }
}

TEST(CFormInteriorLoad, FontItemsGetTheScreensSizesAndFacesAndPapersOwn) {
    PaneEnvironment env;
    env.writeControls(kPage, {});
    // One font for each rule: a small one, one below the limit, the same turned upwards, a bold
    // one and a larger one with another face.
    env.writeGraphics(kPage, {font(80, 400, 0), font(50, 400, 0), font(50, 400, 900), font(80, 700, 0),
                              font(100, 400, 0, "Times New Roman")});
    struct Case {
        const char* what;
        std::int32_t dpi;
        zDisplayKind kind;
        std::int32_t limit;
        std::int32_t heights[5];
        const char* faces[5];
    } cases[] = {
        // (80 − 5) grows by a point as it is at most 9 points; 50 is below the limit; bold keeps.
        {"screen",
         96,
         zDisplayKind::Screen,
         60,
         {85, 45, 45, 75, 95},
         {"Arial", "Small Fonts", "Arial", "Arial", "Times New Roman"}},
        {"paper at 600 dpi",
         600,
         zDisplayKind::Printer,
         60,
         {70, 40, 40, 70, 90},
         {"Arial", "Arial", "Arial", "Arial", "Times New Roman"}},
    };
    for (const Case& c : cases) {
        PaneOnPage p(kPage);
        zRecordingDisplay display = printerAt(c.dpi);
        // printerAt makes a printer of whatever resolution it is given, so the screen case has to
        // set its kind here.
        display.setKind(c.kind);
        // The limit is read when the fonts are worked out, so it is set before the build.
        p.pane.smallFontsLimit = c.limit;
        p.build(display);
        ASSERT_EQ(p.pane.graphicItems()->size(), 5u) << c.what;
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(itemAt(p.pane, i).getHeight(), c.heights[i]) << c.what << " item " << i;
            EXPECT_EQ(itemAt(p.pane, i).getFaceName(), c.faces[i]) << c.what << " item " << i;
        }
    }
}

TEST(CFormInteriorLoad, TheHeaderAndTheBackgroundChangeTheWindowOnTheScreenOnly) {
    PaneEnvironment env;
    env.writeControls(kPage, {});
    CGraphicItem header, background;
    header.setHeader(0, "Klientblad");
    background.setBackgroundColor(255, 255, 224);
    env.writeGraphics(kPage, {header, background});
    // The first copy shows the bare header; a later one gets its number appended, as in
    // "Klientblad : 3".
    for (const std::int32_t copy : {1, 3}) {
        CPageItem page(kPage, 0);
        CFieldValueTable values;
        std::int32_t modified = 0;
        // Set up by hand here, as the test chooses the copy number and a frame. The values and the
        // modified flag are declared earlier and so outlive the pane that was given them.
        CFormInterior pane;
        PaneFrame frame;
        pane.setFrame(&frame);
        pane.setUp(page.collectFieldValues(values), kPage, copy, 0, 1.0f, 1.0f, &modified, 1, 1);
        zRecordingDisplay screen;
        pane.pushDisplay(screen);
        pane.prepareDisplay();
        ASSERT_FALSE(frame.captions.empty());
        EXPECT_EQ(frame.captions.back(), copy == 1 ? RWCString("Klientblad") : RWCString("Klientblad : 3"));
        EXPECT_EQ(frame.backgrounds.back(), zColor(255, 255, 224));
        EXPECT_EQ(screen.backgroundColor(), zColor(255, 255, 224));
        EXPECT_EQ(pane.backgroundColor(), zColor(255, 255, 224));

        // Captions and backgrounds are counted together: one of each from the screen's rebuild
        // makes two more, and any change made by the paper itself would show as a higher count.
        const std::size_t before = frame.captions.size() + frame.backgrounds.size();
        zRecordingDisplay printer;
        printer.setKind(zDisplayKind::Printer);
        pane.renderOn(printer, {});
        // The screen's rebuild after printing sets them again; paper itself does not.
        EXPECT_EQ(frame.captions.size() + frame.backgrounds.size(), before + 2);
    }
}

TEST(CFormInteriorLoad, ABadPageFileIsReportedAndThePageKeepsWhatCouldBeRead) {
    const RWCString fields = "Något har gått fel vid inläsning av fält från "_cp;
    const RWCString graphics = "Något har gått fel vid inläsning av grafik från "_cp;
    // In the second case both files are spoilt and the message about the graphics comes first, so
    // the expected order also fixes the order of reading.
    struct Case {
        const char* what;
        // How the files are spoilt: the count of good records kept, then the bytes that follow.
        bool controlsMissing;
        std::string controlTail;
        std::string graphicsTail;
        std::size_t records, items;
        std::vector<RWCString> messages;
    } cases[] = {
        {"good files", false, "", "", 2, 1, {}},
        {"a bad marker after the records", false, "\x07junk", "\x07", 2, 1, {graphics, fields}},
        {"a record cut short", false, std::string("\x3A\x00", 2), std::string("\x3A", 1), 2, 1, {}},
        {"no control file", true, "", "", 0, 1, {fields}},
    };
    for (const Case& c : cases) {
        PaneEnvironment env;
        env.writeControls(kPage, {{1, TEXT_FIELD, 100, 100, 300, 146}, {2, TEXT_FIELD, 100, 200, 300, 246}});
        env.writeGraphics(kPage, {line(0, 0, 100, 0)});
        // Reads the good file and writes it back with the bad bytes after it, so the records
        // before them are intact.
        env.writeFile("990000.ctl", env.readFile("990000.ctl") + c.controlTail);
        env.writeFile("990000.gra", env.readFile("990000.gra") + c.graphicsTail);
        if (c.controlsMissing) {
            std::filesystem::remove(env.folder() / "990000.ctl");
        }
        PaneOnPage p(kPage);
        // Only the messages of the build below are to be counted.
        env.services.messages.clear();
        zRecordingDisplay screen;
        p.build(screen);
        // Even without a control file there is a list of records, an empty one, so callers need
        // not tell the two cases apart.
        ASSERT_NE(p.pane.controlRecords(), nullptr) << c.what;
        EXPECT_EQ(p.pane.controlRecords()->size(), c.records) << c.what;
        EXPECT_EQ(p.pane.graphicItems()->size(), c.items) << c.what;
        std::vector<RWCString> shown;
        for (const auto& m : env.services.messages) {
            // Cuts off the file name, which is not the same for the two files. In code page 1252 "
            // från " is six characters, so the cut falls right after its last space, where the
            // expected texts end too.
            shown.push_back(RWCString(m.text.std().substr(0, m.text.std().find(" fr"_cp) + 6)));
            EXPECT_EQ(m.caption, "rovantak");
            EXPECT_EQ(m.style, MB_ICONERROR);
        }
        EXPECT_EQ(shown, c.messages) << c.what;
    }
}

TEST(CFormInteriorLoad, WhilePrintingTheMessagesWaitForTheEventLoop) {
    PaneEnvironment env;
    env.writeControls(kPage, {});
    env.writeGraphics(kPage, {line(0, 0, 100, 0)});
    // The marker that gives an immediate message on the screen, here met while printing.
    env.writeFile("990000.gra", env.readFile("990000.gra") + "\x07");
    PaneOnPage p(kPage);
    zRecordingDisplay printer;
    printer.setKind(zDisplayKind::Printer);
    p.paint(printer);
    p.pane.popDisplay();
    // Nothing may be shown while the page is being printed. The message is held back as pending
    // and appears only when the event loop runs, which the test does by hand.
    EXPECT_TRUE(env.services.messages.empty());
    EXPECT_EQ(p.pane.pendingMessages(), 1u);
    QCoreApplication::processEvents();
    ASSERT_EQ(env.services.messages.size(), 1u);
    EXPECT_EQ(env.services.messages[0].text,
              "Något har gått fel vid inläsning av grafik från "_cp + pageFileRWName(PAGE_GRAPHICS, kPage));
}

TEST(CFormInteriorLoad, ControlRecordsAreSizedToTheTextTheyShow) {
    PaneEnvironment env;
    // After the four edges come the enabled flag and two numbers; the last of them is the count of
    // characters that the expected widths below are built on.
    env.writeControls(kPage, {
                                 {1, DOUBLE_FIELD, 100, 240, 1200, 300, 1, 9, 9},
                                 {2, TEXT_FIELD, 100, 400, 1200, 460, 1, 0, 0},
                                 {3, TEXT_FIELD | BITMAP_FIELD, 100, 500, 1200, 560, 0, 0, 0},
                                 {4, TEXT_FIELD | BITMAP_FIELD, 100, 600, 1200, 660, 0, 0, 4, "bild"},
                                 {5, MEMO_FIELD, 100, 700, 1200, 900, 1, 50, 50},
                                 {6, BUTTON_FIELD, 100, 1000, 1200, 1060, 1, 5, 5},
                             });
    PaneOnPage p(kPage);
    zRecordingDisplay screen;
    p.build(screen);
    // Kept as a double: the width is multiplied by the number of characters first and cut to whole
    // pixels only then, as in the expected values.
    const double cw = p.pane.firstFontCharWidth;
    const std::int32_t lh = static_cast<std::int32_t>(p.pane.firstFontLineHeight);
    // A missing record gives an empty rectangle, so the comparison fails with a message where a
    // null pointer would end the whole run.
    auto rect = [&](std::int32_t field) {
        const CControlData* r = p.pane.findRecord(field);
        return r ? zRect{r->X1, r->Y1, r->X2, r->Y2} : zRect{};
    };
    // The right edge of a number stays; 1200 × 0.4 = 480.
    EXPECT_EQ(rect(1), (zRect{480 - static_cast<std::int32_t>(10 * cw), 96, 480, 96 + lh}));
    // A text grows from its left edge instead, and a count of 0 still leaves room for one
    // character.
    EXPECT_EQ(rect(2), (zRect{40, 160, 40 + static_cast<std::int32_t>(cw), 160 + lh}));
    // A bitmap field without a text keeps the rectangle from the file, like the memo below; with
    // the text "bild" it is sized to the text.
    EXPECT_EQ(rect(3), (zRect{40, 200, 480, 224}));
    EXPECT_EQ(rect(4), (zRect{40, 240, 40 + static_cast<std::int32_t>(5 * cw), 240 + lh}));
    EXPECT_EQ(rect(5), (zRect{40, 280, 480, 360}));
    // Buttons are measured with the fifth font, not the first.
    EXPECT_EQ(rect(6), (zRect{40, 400, 40 + static_cast<std::int32_t>(6 * p.pane.fifthFontCharWidth),
                              400 + static_cast<std::int32_t>(p.pane.fifthFontLineHeight)}));
    EXPECT_EQ(p.pane.fieldStates()->size(), 6u);
    EXPECT_EQ(p.pane.controlFrameWidth, 1);

    // Paper gets the records but no field states, and the states made for the screen must be gone
    // after the rebuild.
    zRecordingDisplay printer;
    printer.setKind(zDisplayKind::Printer);
    p.pane.pushDisplay(printer);
    p.pane.rebuild();
    EXPECT_EQ(p.pane.controlRecords()->size(), 6u);
    EXPECT_TRUE(p.pane.fieldStates()->empty());
}

TEST(CFormInteriorLoad, LookUpsWalkTheRecordsInFileOrder) {
    PaneEnvironment env;
    // Fields 1 and 5 are disabled, and 2 and 4 carry the tab mark, so both ends of the page and
    // the gap between the marks can be tried.
    env.writeControls(kPage, {
                                 {1, TEXT_FIELD, 100, 100, 400, 160, 0},
                                 {2, TEXT_FIELD | TAB_MARK, 100, 200, 400, 260, 1},
                                 {3, TEXT_FIELD, 100, 300, 400, 360, 1},
                                 {4, TEXT_FIELD | TAB_MARK, 100, 400, 400, 460, 1},
                                 {5, TEXT_FIELD, 100, 500, 400, 560, 0},
                             });
    PaneOnPage p(kPage);
    zRecordingDisplay screen;
    p.build(screen);
    CFormInterior& pane = p.pane;
    EXPECT_EQ(pane.firstEnabledRecord()->ControlNo, 2);
    // With false the next enabled record is taken, with true the next one with a tab mark, which
    // passes over field 3. Where none is left, the record that was given comes back, so callers
    // get no null pointer at the ends.
    EXPECT_EQ(pane.nextRecord(pane.findRecord(2), false)->ControlNo, 3);
    EXPECT_EQ(pane.nextRecord(pane.findRecord(2), true)->ControlNo, 4);
    EXPECT_EQ(pane.nextRecord(pane.findRecord(4), false)->ControlNo, 4) << "the last enabled record";
    EXPECT_EQ(pane.previousRecord(pane.findRecord(4), true)->ControlNo, 2);
    EXPECT_EQ(pane.previousRecord(pane.findRecord(2), false)->ControlNo, 2);
    EXPECT_EQ(pane.findRecord(9), nullptr);
    const CControlData* third = pane.findRecord(3);
    EXPECT_EQ(pane.recordAt(third->X2, third->Y1), third) << "the right edge belongs to the record";
    EXPECT_EQ(pane.recordAt(third->X2 + 1, third->Y1), nullptr);

    pane.setHighlight(3, 0x001E140A);
    EXPECT_EQ(pane.getHighlight(3), 0x001E140Au);
    // White stands for no highlight, both for a field that does not exist and after the clearing.
    EXPECT_EQ(pane.getHighlight(9), 0x00FFFFFFu);
    pane.clearHighlights();
    EXPECT_EQ(pane.getHighlight(3), 0x00FFFFFFu);
    // Disabling while the page is open counts at once: the same step from field 2 that gave 3
    // above now gives 4.
    pane.setFieldEnabled(3, 0);
    EXPECT_EQ(pane.nextRecord(pane.findRecord(2), false)->ControlNo, 4);
}

TEST(CFormInteriorLoad, ARefreshReportsOnlyTheFieldsThatChanged) {
    PaneEnvironment env;
    env.writeControls(kPage, {
                                 {1, TEXT_FIELD, 100, 100, 400, 160, 1},
                                 {2, DOUBLE_FIELD, 100, 200, 400, 260, 1},
                                 {3, TABLE_FIELD, 100, 300, 400, 360, 1},
                             });
    // The controller outlives the pane, whose field control commits to it when the page goes.
    TestController controller(kPage);
    PaneOnPage p(kPage);
    p.setText(1, "");
    zRecordingDisplay screen;
    p.build(screen);
    p.pane.setProcessSink(&controller, &CFormControl::dispatchProcess);
    EXPECT_EQ(controller.recalculations, 1) << "installing the sink recalculates";
    // The test for a change also remembers what it saw, so each call uses the change up. That is
    // why the order of the checks below matters and why asking twice gives 1 and then 0.
    auto changed = [&](std::int32_t field) { return p.pane.hasFieldChanged(*p.pane.findRecord(field)); };
    EXPECT_EQ(changed(1), 0);
    EXPECT_EQ(changed(2), 0) << "a zero without mark is no change, with or without a field state";
    EXPECT_EQ(changed(3), 1) << "a table is always repainted";
    p.setText(1, "Ny");
    p.setNumber(2, 5);
    // Answers the pane's question whether field 1 is hidden. The text stays "Ny" from here on, so
    // the last check can only react to this flag going from 0 to 1.
    controller.flags[{1, PROCESS_IS_FIELD_HIDDEN}] = 0;
    EXPECT_EQ(changed(1), 1);
    EXPECT_EQ(changed(2), 1);
    EXPECT_EQ(changed(1), 0) << "the second test without a change";
    EXPECT_EQ(changed(2), 0);
    controller.flags[{1, PROCESS_IS_FIELD_HIDDEN}] = 1;
    EXPECT_EQ(changed(1), 1) << "the hidden flag changed";
}
