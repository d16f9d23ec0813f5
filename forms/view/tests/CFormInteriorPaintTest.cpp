// The painting of field values: every field type, what paper and screen show differently, numbers,
// dates, format blocks, bars and pictures. The recording display measures every character 6 pixels
// wide in a cell of 12 (line height 14), so the margin of a value is 3 and a link's frame 1.

#include "PaneTestSupport.h"

#include <QImage>

#include <functional>
#include <optional>

using namespace panetest;

namespace {

// The controls, the page and the controller of a run are tied together by this number, so a page
// written here under another number would not be the one that PageRun opens.
constexpr std::int32_t kPage = 990000;

// A test page built for a recording display of the given kind and painted there once; `built` runs
// between the two, `setUp` before the page is built.
class PageRun {
public:
    // The order is fixed: controls written, page made, display kind set, setUp, build, built,
    // draw. A value or mode that the build must already see goes in setUp; rectangles exist for
    // built to read, because the records are there after the build. A test that changes something
    // after the constructor returns changes nothing in the recording.
    PageRun(PaneEnvironment& env, const std::vector<Field>& fields, zDisplayKind kind = zDisplayKind::Screen,
            const std::function<void(PageRun&)>& built = {},
            const std::function<void(PageRun&)>& setUp = {}) {
        env.writeControls(kPage, fields);
        p = std::make_unique<PaneOnPage>(kPage);
        display.setKind(kind);
        if (setUp) {
            setUp(*this);
        }
        p->build(display);
        if (built) {
            built(*this);
        }
        p->pane.draw(nullptr);
    }
    // The pane keeps the address of this run's controller, so a copied or moved run would leave it
    // pointing into the old object. Deleting the copy also takes away the implicit move; runs are
    // therefore built in place and handed on by reference.
    PageRun(const PageRun&) = delete;

    // Reads the record as it stands at the time of the call. Painting a format block can shrink
    // the record to the text's box, so a test that needs the rectangle from before the painting
    // must read it in built. A field without a record gives the empty rectangle instead of a null
    // dereference.
    zRect rect(std::int32_t field) const {
        const CControlData* r = p->pane.findRecord(field);
        return r ? zRect{r->X1, r->Y1, r->X2, r->Y2} : zRect{};
    }
    // The tests rely on a match of the whole string: on paper "Gömd" is expected to be absent
    // although "Gömd på skärmen" is drawn, and "131231" must not be found inside "20131231". The
    // result is null when the text was not drawn.
    const zRecordedCall* text(const RWCString& t) const { return textCall(display, t); }
    bool drew(const RWCString& t) const { return text(t) != nullptr; }
    // The first two arguments of a text call are its point. A text that was never drawn gives (-1,
    // -1), so a comparison with a place on the page fails with readable numbers instead of
    // crashing the test.
    zPoint at(const RWCString& t) const {
        const zRecordedCall* call = text(t);
        return call ? zPoint{call->args[0], call->args[1]} : zPoint{-1, -1};
    }
    // Keeps the order of drawing, which tests use when they index the result, as rects[2] for the
    // third field. The pointers lead into the display's own list, so they are good only as long as
    // the run lives and nothing more is recorded.
    std::vector<const zRecordedCall*> calls(zDisplayOp op) const {
        std::vector<const zRecordedCall*> found;
        for (const zRecordedCall& call : display.calls()) {
            if (call.op == op) {
                found.push_back(&call);
            }
        }
        return found;
    }

    // The controller outlives the pane, whose field control commits to it when the page goes.
    TestController controller{kPage};
    // Held by pointer because the page can be made only after the constructor has written the
    // controls, while members are initialised before its body runs.
    std::unique_ptr<PaneOnPage> p;
    zRecordingDisplay display;
};

// Called after the build, from the built step. Connecting the controller makes a live field
// control commit what it shows, so values and flags that the painting depends on are set before
// this call. Without it the pane has nobody to ask about hidden, marked or calculation help.
void withController(PageRun& run) {
    run.p->pane.setProcessSink(&run.controller, &CFormControl::dispatchProcess);
}

// Writes a red picture 10 pixels high into the environment's folder, where the pane is allowed to
// look for pictures, and returns the full path. The height comes back in the expected size of a
// drawn strip, 20 by 10.
std::string stripFile(PaneEnvironment& env, const char* name, int width) {
    QImage strip(width, 10, QImage::Format_RGB32);
    strip.fill(Qt::red);
    strip.save(QString::fromStdString((env.folder() / name).string()), "BMP");
    return (env.folder() / name).string();
}

} // namespace

// One page holds the field types together, and the values are put in after the build. Expected
// places are computed from the records, not written as constants, so the test checks how a value
// sits in its field and not where the page puts the field.
TEST(CFormInteriorPaint, EveryFieldTypeShowsItsValue) {
    PaneEnvironment env;
    // Texts inside the page are in code page 1252 while this source and the file system path are
    // UTF-8, so a path must be converted before it is used as a field's value.
    const RWCString strip = utf8ToCp1252(stripFile(env, "knapp.bmp", 120));
    // Page units of 1/240 inch: 0.4 device units each at 100 per cent.
    const std::vector<Field> fields = {
        {1, TEXT_FIELD, 100, 100, 0, 0, 1, 20, 20},
        {2, DOUBLE_FIELD, 100, 150, 1000, 0, 1, 15, 15},
        {3, FLOAT_FIELD, 100, 200, 1000, 0, 1, 15, 15},
        {4, LONG_FIELD, 100, 250, 1000, 0, 1, 15, 15},
        {5, MEMO_FIELD, 100, 300, 1000, 400, 1, 80, 80},
        {6, CHECK_BOX, 100, 450, 0, 0, 1, 1, 1},
        {7, PATH_FIELD, 100, 500, 1000, 546, 1},
        {8, TABLE_FIELD, 100, 600, 1000, 900, 1, 0, 0, "3x3"},
        {9, BITMAPBUTTON_FIELD, 100, 950, 400, 1000, 1},
        {10, GRAPHICS_FIELD, 100, 1050, 1000, 1096, 1},
        {11, SINGLE_FIELD, 100, 1100, 1000, 0, 1, 15, 15},
        {12, DATE_FIELD, 100, 1150, 0, 0, 1, 10, 10},
        {13, COMBOBOX_FIELD, 100, 1200, 0, 0, 1, 10, 10},
        {14, BUTTON_FIELD, 100, 1250, 0, 0, 1, 10, 10},
        {15, COMBOBOXFULL_FIELD, 100, 1300, 0, 0, 1, 10, 10},
    };
    PageRun run(env, fields, zDisplayKind::Screen, [&](PageRun& r) {
        r.p->setText(1, "Åsa Öberg"_cp);
        r.p->setNumber(2, 1234.5);
        r.p->setNumber(3, 2.25);
        r.p->setNumber(4, 1234);
        r.p->setText(5, "Ett två"_cp);
        r.p->setText(6, "X");
        r.p->setText(7, "/tmp/fil.txt");
        r.p->setText(9, strip);
        r.p->setText(10, "#Ord");
        r.p->setNumber(11, 3);
        r.p->setText(12, "20131231");
        r.p->setText(13, "Val");
        r.p->setText(14, "Spara");
        r.p->setText(15, "Fritt");
    });
    // Texts start at the left edge plus the margin of 3; numbers end 3 before the right edge. "1
    // 234,5" has 7 characters of 6 pixels, so it starts at right - 3 - 42. The top of the text is
    // the top of the field in both cases.
    auto left = [&](std::int32_t field) { return zPoint{run.rect(field).left + 3, run.rect(field).top}; };
    auto right = [&](std::int32_t field, const char* t) {
        return zPoint{run.rect(field).right - 3 - 6 * static_cast<std::int32_t>(RWCString(t).length()),
                      run.rect(field).top};
    };
    EXPECT_EQ(run.at("Åsa Öberg"_cp), left(1));
    EXPECT_EQ(run.at("1 234,5"), right(2, "1 234,5"));
    EXPECT_EQ(run.at("2,25"), right(3, "2,25"));
    EXPECT_EQ(run.at("1 234"), right(4, "1 234"));
    EXPECT_EQ(run.at("Ett två"_cp), left(5));
    EXPECT_EQ(run.at("X"), left(6));
    EXPECT_FALSE(run.drew("/tmp/fil.txt")) << "a path field shows its box only";
    EXPECT_EQ(run.at("Ord"), left(10));
    EXPECT_EQ(run.at("3"), right(11, "3"));
    EXPECT_EQ(run.at("2013-12-31"), left(12));
    EXPECT_EQ(run.at("Val"), left(13));
    EXPECT_EQ(run.at("Fritt"), left(15));
    // A caption is centred: "Spara" is 30 wide and 12 high, so its point lies 15 left of and 6
    // above the middle. The edges of a record are inclusive, which is why 1 is added to width and
    // height before halving.
    const zRect button = run.rect(14);
    EXPECT_EQ(run.at("Spara"), (zPoint{button.left + (button.width() + 1) / 2 - 15,
                                       button.top + (button.height() + 1) / 2 - 6}));
    EXPECT_EQ(run.text("Spara")->font.face, "Arial");

    // The table field is the one field here that is copied from a ready-made image, over its whole
    // inclusive area and from the image's corner (0, 0). A second copy would mean that another
    // type had begun to paint this way.
    const auto blits = run.calls(zDisplayOp::BitBlt);
    ASSERT_EQ(blits.size(), 1u) << "the chart of the table field";
    const zRect table = run.rect(8);
    EXPECT_EQ(blits[0]->args, (std::vector<std::int32_t>{table.left, table.top, table.width() + 1,
                                                         table.height() + 1, 0, 0}));
    // The strip is 120 wide but only 20 of it is drawn, one pixel inside the field's corner so
    // that the frame stays visible.
    const auto pictures = run.calls(zDisplayOp::DrawBitmap);
    ASSERT_EQ(pictures.size(), 1u) << "the first picture of the strip";
    EXPECT_EQ(pictures[0]->args,
              (std::vector<std::int32_t>{run.rect(9).left + 1, run.rect(9).top + 1, 20, 10}));
}

// Three runs share the same fields and differ in display and filter, and the table says for each
// text in which of them it appears. Most fields are disabled, so what is seen is the painted text
// and not that of a live control.
TEST(CFormInteriorPaint, PaperAndScreenShowDifferentFields) {
    const std::vector<Field> fields = {
        {1, TEXT_FIELD, 100, 100, 0, 0, 0, 20, 20, "Vanlig"},
        {2, TEXT_FIELD | NO_DISPLAY, 100, 150, 0, 0, 0, 20, 20},
        {3, TEXT_FIELD | PRINTER_DISPLAY | NO_DISPLAY, 100, 200, 0, 0, 0, 20, 20},
        {4, TEXT_FIELD | SCREEN_DISPLAY, 100, 250, 0, 0, 0, 20, 20},
        {5, TEXT_FIELD | DEFAULT_FILTER, 100, 300, 0, 0, 0, 20, 20},
        {6, TEXT_FIELD | FIELD_PRINT_MODE, 100, 350, 0, 0, 0, 20, 20},
        {7, TEXT_FIELD, 100, 400, 0, 0, 0, 20, 20},
        {8, TEXT_FIELD | PRINTER_DISPLAY, 100, 450, 0, 0, 0, 20, 20},
        {9, TEXT_FIELD | LONG_DATE, 100, 500, 0, 0, 0, 20, 20},
        {10, DOUBLE_FIELD | NO_ZERO_PRINT, 100, 550, 1000, 0, 1, 10, 10},
        {11, TEXT_FIELD | HYPERLINK_FIELD, 100, 600, 0, 0, 0, 10, 10, "x"},
        {12, TEXT_FIELD, 100, 650, 0, 0, 1, 20, 20},
    };
    // A field may have two rows when its text differs by display: field 9 is drawn as "20131231"
    // on the screen and as "131231" on paper, and each row also says that the other form is
    // absent.
    const struct {
        std::int32_t field;
        const char* text;
        bool screen, paper, filteredPaper;
    } cases[] = {
        // With a controller the field's hidden bit decides over NO_DISPLAY.
        {1, "Vanlig", true, true, true},     {2, "Dold", true, true, true},
        {3, "Papper", false, true, true},    {4, "Skärm", true, false, false},
        {5, "Filter", true, true, false},    {6, "Läge", true, true, true},
        {7, "Gömd", false, false, false},    {8, "Gömd på skärmen", false, true, true},
        {9, "20131231", true, false, false}, {9, "131231", false, true, true},
        {10, "0", true, false, false},       {11, "Länk", true, false, false},
        {12, "Ruta", true, true, true},
    };
    // The texts go in first, then the controller's answers, and the controller is connected last,
    // so that it already has its flags when the pane asks. Field 10 gets no number: it stays zero
    // and is drawn as "0" on the screen because it is marked.
    auto setValues = [](PageRun& run, bool filter) {
        for (const auto& [field, text] : std::vector<std::pair<int, const char*>>{{1, "Vanlig"},
                                                                                  {2, "Dold"},
                                                                                  {3, "Papper"},
                                                                                  {4, "Skärm"},
                                                                                  {5, "Filter"},
                                                                                  {6, "Läge"},
                                                                                  {7, "Gömd"},
                                                                                  {8, "Gömd på skärmen"},
                                                                                  {9, "20131231"},
                                                                                  {11, "Länk"},
                                                                                  {12, "Ruta"}}) {
            run.p->setText(field, utf8ToCp1252(text));
        }
        run.controller.flags[{7, PROCESS_IS_FIELD_HIDDEN}] = 1;
        run.controller.flags[{8, PROCESS_IS_FIELD_HIDDEN}] = 1;
        run.controller.flags[{10, PROCESS_IS_FIELD_MARKED}] = 1;
        run.p->pane.filterPrint = filter ? 1 : 0;
        withController(run);
    };
    PaneEnvironment env;
    // The filter is on in the screen run too. The text of field 5 must still show there, which
    // proves that the filter takes away fields on paper and not on the screen.
    PageRun screen(env, fields, zDisplayKind::Screen, [&](PageRun& r) { setValues(r, true); });
    PageRun paper(env, fields, zDisplayKind::Printer, [&](PageRun& r) { setValues(r, false); });
    PageRun filtered(env, fields, zDisplayKind::Printer, [&](PageRun& r) { setValues(r, true); });
    PaneEnvironment bare;
    // The same NO_DISPLAY field without a controller: now the type bit alone decides and the text
    // stays away, while in the screen run above it is drawn because the controller does not call
    // it hidden.
    PageRun withoutController(bare, {{2, TEXT_FIELD | NO_DISPLAY, 100, 150, 0, 0, 0, 20, 20}},
                              zDisplayKind::Screen, [](PageRun& r) { r.p->setText(2, "Dold"); });
    EXPECT_FALSE(withoutController.drew("Dold"));
    for (const auto& c : cases) {
        const RWCString text = utf8ToCp1252(c.text);
        EXPECT_EQ(screen.drew(text), c.screen) << c.text << " on the screen";
        EXPECT_EQ(paper.drew(text), c.paper) << c.text << " on paper";
        EXPECT_EQ(filtered.drew(text), c.filteredPaper) << c.text << " on paper with the filter";
    }
    // A field with SCREEN_DISPLAY is painted in red, although nothing in its value asks for a
    // colour.
    EXPECT_EQ(screen.text("Skärm"_cp)->textColor, zColor(255, 0, 0));
    // A link is the screen's, blue and underlined and moved by its frame; paper shows none.
    EXPECT_EQ(screen.text("Länk"_cp)->textColor, zColor(0, 0, 255));
    EXPECT_TRUE(screen.text("Länk"_cp)->font.underline);
    // The link's frame of 1 moves the text in both directions, and the usual margin of 3 is added
    // across: left + 4, top + 1.
    EXPECT_EQ(screen.at("Länk"_cp), (zPoint{screen.rect(11).left + 1 + 3, screen.rect(11).top + 1}));
    // Paper has no field boxes and no backgrounds.
    EXPECT_FALSE(screen.calls(zDisplayOp::RoundRect).empty());
    EXPECT_FALSE(screen.calls(zDisplayOp::FillRect).empty());
    EXPECT_TRUE(paper.calls(zDisplayOp::RoundRect).empty());
    EXPECT_TRUE(paper.calls(zDisplayOp::FillRect).empty());
}

// Box colours are told apart by the brush of the rounded rectangle. Plain fields are white,
// calculation help gives light green, a highlight gives its own colour, and disabled fields have
// no rounded box.
TEST(CFormInteriorPaint, FieldBoxesShowHighlightsCalculationHelpAndButtons) {
    PaneEnvironment env;
    const std::vector<Field> fields = {
        {1, TEXT_FIELD, 100, 100, 0, 0, 1, 10, 10},   {2, TEXT_FIELD, 100, 200, 0, 0, 1, 10, 10},
        {3, TEXT_FIELD, 100, 300, 0, 0, 1, 10, 10},   {4, TEXT_FIELD, 100, 400, 0, 0, 1, 10, 10},
        {5, TEXT_FIELD, 100, 500, 0, 0, 0, 10, 10},   {6, BUTTON_FIELD, 100, 600, 0, 0, 1, 10, 10},
        {7, BUTTON_FIELD, 100, 700, 0, 0, 0, 10, 10},
    };
    PageRun run(env, fields, zDisplayKind::Screen, [](PageRun& r) {
        r.controller.flags[{2, PROCESS_HAS_CALC_HELP}] = 1;
        withController(r);
        r.p->setText(6, "Spara");
        r.p->setText(7, "Av");
        r.p->pane.setHighlight(3, zColor(10, 20, 30).colorRef());
        // A white highlight ends in the same box as no highlight, so field 4 is expected to look
        // like field 1.
        r.p->pane.setHighlight(4, 0x00FFFFFF);
    });
    // A recorded call does not say which field it belongs to, so the box is found by its upper
    // left corner. This works as long as no two fields on the page share a corner; null means that
    // the field got no rounded box.
    auto boxOf = [&](std::int32_t field) -> const zRecordedCall* {
        for (const zRecordedCall* call : run.calls(zDisplayOp::RoundRect)) {
            if (call->args[0] == run.rect(field).left && call->args[1] == run.rect(field).top) {
                return call;
            }
        }
        return nullptr;
    };
    const struct {
        std::int32_t field;
        zColor brush;
    } boxes[] = {{1, {255, 255, 255}}, {2, {204, 255, 204}}, {3, {10, 20, 30}}, {4, {255, 255, 255}}};
    for (const auto& b : boxes) {
        const zRecordedCall* box = boxOf(b.field);
        ASSERT_NE(box, nullptr) << b.field;
        EXPECT_EQ(box->brush.color, b.brush) << b.field;
        EXPECT_EQ(box->pen.style, zPenStyle::InsideFrame);
        EXPECT_EQ(box->pen.color, zColors::black);
    }
    EXPECT_EQ(boxOf(5), nullptr) << "a disabled field is only filled";
    const zRecordedCall* button = boxOf(6);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->pen.color, zColor(192, 192, 192));
    // The frame of a button is grey and hollow, so it does not cover what was painted inside it,
    // whereas the box of a text field is filled with its colour.
    EXPECT_EQ(button->brush.style, zBrushStyle::Hollow);
    EXPECT_TRUE(run.drew("Spara"));
    EXPECT_FALSE(run.drew("Av")) << "a disabled button shows no caption";
}

// In this mode the type and number stand in place of the value, also for fields that would
// otherwise be absent on the screen, here one with NO_DISPLAY and one with PRINTER_DISPLAY.
TEST(CFormInteriorPaint, FieldNumberModeShowsEveryFieldsTypeAndNumber) {
    PaneEnvironment env;
    const std::vector<Field> fields = {
        {12, TEXT_FIELD | NO_DISPLAY, 100, 100, 0, 0, 0, 20, 20},
        {13, TEXT_FIELD | PRINTER_DISPLAY, 100, 200, 0, 0, 0, 2, 2},
        {14, DOUBLE_FIELD, 100, 300, 1000, 0, 0, 20, 20},
    };
    // The mode is set before the page is built, as in the recorded run of the same mode further
    // down, and no values or controller are needed.
    PageRun run(env, fields, zDisplayKind::Screen, {}, [](PageRun& r) { r.p->pane.fieldNumberMode = 1; });
    EXPECT_EQ(run.at("Text: 12"), (zPoint{run.rect(12).left + 3, run.rect(12).top}));
    // "Text: 13" has 8 characters and the field shows 2, so the text falls back to the bare
    // number, which fits exactly.
    EXPECT_TRUE(run.drew("13")) << "the longer text does not fit";
    // A number field keeps its alignment here too: "Double: 14" is 10 characters, 60 pixels, and
    // ends 3 before the right edge.
    EXPECT_EQ(run.at("Double: 14"), (zPoint{run.rect(14).right - 3 - 60, run.rect(14).top}));
    EXPECT_EQ(run.text("Text: 12")->textColor, zColor(255, 0, 0));
    // One dotted rectangle per field, in the order of the fields, which is what makes index 2 the
    // double field.
    const auto rects = run.calls(zDisplayOp::Rectangle);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0]->pen.style, zPenStyle::Dot);
    EXPECT_EQ(rects[2]->brush.color, zColor(0, 255, 255)) << "numbers are cyan";
}

// Each case paints one field on a page of its own and expects exactly one text or none, so a value
// drawn twice fails as well as a wrong one.
TEST(CFormInteriorPaint, NumbersAreFormattedByTheirTypeAndWidth) {
    // The show length counts characters and decides the grouping. 1234567.5 would be "1 234
    // 567,5", 11 characters against a length of 6, so the spaces go and "1234567,5" is drawn even
    // though its 9 are still too many. With DEFAULT_FILTER the grouping stays despite a length of
    // 0. A zero is drawn only when the controller says that the field is marked.
    const struct Case {
        const char* what;
        std::uint32_t type;
        std::int32_t enabled, showLength;
        double value;
        std::int32_t mark;
        const char* expected; // nullptr: nothing drawn
    } cases[] = {
        {"forced decimals", DOUBLE_FIELD | FORCE_DECIMALS, 1, 15, 12.5, 0, "12,50"},
        {"a whole single", SINGLE_FIELD, 1, 15, 3, 0, "3"},
        {"grouped", LONG_FIELD, 1, 15, 1234567, 0, "1 234 567"},
        {"float decimals", FLOAT_FIELD, 1, 15, 2.125, 0, "2,125"},
        {"rounded to two", DOUBLE_FIELD, 1, 15, 2.345, 0, "2,35"},
        {"too wide: ungrouped", DOUBLE_FIELD, 1, 6, 1234567.5, 0, "1234567,5"},
        {"too wide but allowed", LONG_FIELD | DEFAULT_FILTER, 1, 0, 1234567, 0, "1 234 567"},
        {"a negative", DOUBLE_FIELD, 1, 15, -42.5, 0, "-42,5"},
        {"zero without mark", DOUBLE_FIELD, 1, 15, 0, 0, nullptr},
        {"zero with mark", DOUBLE_FIELD, 1, 15, 0, 1, "0"},
    };
    for (const Case& c : cases) {
        PaneEnvironment env;
        // The value is in the document before the page is built, so that the field's live control
        // shows it and its commit, when the controller comes, keeps it.
        PageRun run(
            env, {{1, c.type, 100, 100, 1000, 0, c.enabled, 15, c.showLength}}, zDisplayKind::Screen,
            [&](PageRun& r) {
                r.controller.flags[{1, PROCESS_IS_FIELD_MARKED}] = c.mark;
                withController(r);
            },
            [&](PageRun& r) { r.p->setNumber(1, c.value); });
        const auto drawn = texts(run.display);
        if (!c.expected) {
            EXPECT_TRUE(drawn.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(drawn.size(), 1u) << c.what;
        EXPECT_EQ(drawn[0], c.expected) << c.what;
        // The size is in bytes and stands for the number of characters because these texts are
        // plain ASCII. A case with a letter outside it would need its characters counted instead.
        const std::int32_t width = 6 * static_cast<std::int32_t>(drawn[0].size());
        EXPECT_EQ(run.at(c.expected).x, run.rect(1).right - 3 - width) << c.what;
    }
}

// Length and LONG_DATE decide together. Without the bit, 10 gives dashes and the century, 8 adds
// the century to a six-digit value, and 6 leaves it alone. With the bit the screen follows the
// length, 8 giving "13-12-31", while paper gives "131231" at both lengths. The check box shows
// that other types pass through untouched.
TEST(CFormInteriorPaint, DatesTakeTheirFormFromTheLengthAndTheDisplay) {
    const struct Case {
        std::uint32_t type;
        std::int32_t length;
        const char* value;
        const char* screen;
        const char* paper;
    } cases[] = {
        {DATE_FIELD, 10, "20131231", "2013-12-31", "2013-12-31"},
        {DATE_FIELD | LONG_DATE, 8, "20131231", "13-12-31", "131231"},
        {DATE_FIELD | LONG_DATE, 10, "20131231", "2013-12-31", "131231"},
        {DATE_FIELD, 8, "131231", "20131231", "20131231"},
        {DATE_FIELD, 6, "131231", "131231", "131231"},
        {CHECK_BOX, 1, "X", "X", "X"},
    };
    for (const Case& c : cases) {
        for (const zDisplayKind kind : {zDisplayKind::Screen, zDisplayKind::Printer}) {
            PaneEnvironment env;
            PageRun run(env, {{1, c.type, 100, 100, 0, 0, 1, c.length, 10}}, kind,
                        [&](PageRun& r) { r.p->setText(1, c.value); });
            // The whole list is compared, so the date must also be the one text that was painted.
            EXPECT_EQ(texts(run.display),
                      std::vector<std::string>{kind == zDisplayKind::Screen ? c.screen : c.paper})
                << c.value << " of length " << c.length;
        }
    }
}

// The cases give their expectations as functions of the field's rectangle from before the
// painting, because painting such a block may rewrite the record itself.
TEST(CFormInteriorPaint, AFormatBlockGivesTheTextItsFontColourPlaceAndRule) {
    const RWCString total = "Total";
    // The parts are separated by ## and their places count: face, size in tenths of a point,
    // colour as a number with red in the low byte (255 is red), then among others the weight 700,
    // and last the alignment, the rule and the text.
    auto block = [](const char* alignment, int rule, const char* text) {
        return "¤ Arial##80##255##0##700##0##0##0##"_cp + RWCString(alignment) + "##" +
               RWCString(std::to_string(rule)) + "##" + RWCString(text);
    };
    struct Case {
        const char* what;
        std::uint32_t type;
        RWCString text;
        // From the field's rectangle (before the block), the text's point and the rule, or none.
        std::function<zPoint(const zRect&)> at;
        // By these cases rule 1 runs along the top from 50 inside the left edge, rule 2 along the
        // bottom from 30 inside it, and rule 4 across the full width at half height. Rule 0 draws
        // no line.
        std::function<std::optional<zRect>(const zRect&)> rule;
        std::function<std::optional<zRect>(const zRect&)> record;
    };
    // The block font's letters are 6 wide: Total is 30, its box 36, the margin inside it 3; a date's
    // box is its show length and one more letter wide.
    const Case cases[] = {
        {"rightUp with a bottom rule", TEXT_FIELD, block("rightUp", 2, "Total"),
         [](const zRect& r) {
             return zPoint{r.right - 3 - 30, r.top};
         },
         [](const zRect& r) {
             // The box is 36 wide and ends at the field's right edge, and the rule starts 30 into
             // it, so a line of 6 is left: from right - 6 to right, 12 below the top.
             return zRect{r.right - 36 + 30, r.top + 12, r.right, r.top + 12};
         },
         [](const zRect& r) {
             return zRect{r.right - 36, r.top, r.right, r.top + 12};
         }},
        {"leftDown", TEXT_FIELD, block("leftDown", 0, "Total"),
         [](const zRect& r) {
             return zPoint{r.left + 3, r.bottom - 12};
         },
         [](const zRect&) { return std::nullopt; },
         [](const zRect& r) {
             return zRect{r.left, r.bottom - 12, r.left + 36, r.bottom};
         }},
        {"right is no alignment of a text", TEXT_FIELD, block("right", 1, "Total"),
         [](const zRect& r) {
             return zPoint{r.left + 3, r.top};
         },
         [](const zRect& r) {
             return zRect{r.left + 50, r.top, r.right, r.top};
         },
         [](const zRect& r) { return r; }},
        {"leftUp of a date: a box of the show length and a line with its leading, the rule under it",
         DATE_FIELD, block("leftUp", 2, "Total"),
         [](const zRect& r) {
             return zPoint{r.left + 3, r.top};
         },
         [](const zRect& r) {
             // The box of the date is 49 + 1 letters of 6, thus 300 wide, and one line with
             // leading, 14, high. The rule again starts 30 in, but the record itself is left as it
             // was, unlike that of a text field.
             return zRect{r.left + 30, r.top + 14, r.left + 50 * 6, r.top + 14};
         },
         [](const zRect& r) { return r; }},
        {"right of a date", DATE_FIELD, block("right", 0, "Total"),
         [](const zRect& r) {
             return zPoint{r.right - 3 - 30, r.top};
         },
         [](const zRect&) { return std::nullopt; }, [](const zRect& r) { return r; }},
        {"rule 4 strikes a number through", DOUBLE_FIELD, block("x", 4, ""),
         [](const zRect& r) {
             // The number comes from the document as "12,5", 4 characters or 24 pixels. The block
             // that the controller supplies has an empty text part and gives font, colour and rule
             // only; its alignment "x" leaves the number at the right.
             return zPoint{r.right - 3 - 4 * 6, r.top};
         },
         [](const zRect& r) {
             return zRect{r.left, (r.top + r.bottom) / 2, r.right, (r.top + r.bottom) / 2};
         },
         [](const zRect& r) { return r; }},
    };
    for (const Case& c : cases) {
        PaneEnvironment env;
        std::optional<zRect> before;
        PageRun run(
            env, {{1, c.type, 250, 125, 1000, 0, 1, 10, 49}}, zDisplayKind::Screen,
            [&](PageRun& r) {
                if (c.type == DOUBLE_FIELD) {
                    r.controller.texts[1] = c.text;
                    withController(r);
                } else {
                    r.p->setText(1, c.text);
                }
                // Taken after the build and before the draw. Read after the draw, the record of a
                // rightUp or leftDown text would already be the 36 by 12 box, and the expected
                // places would be computed from the wrong edges.
                before = r.rect(1);
            },
            [&](PageRun& r) {
                if (c.type == DOUBLE_FIELD) {
                    r.p->setNumber(1, 12.5);
                }
            });
        // The cases dereference this rectangle, so the test stops here if the built step never
        // ran.
        ASSERT_TRUE(before) << c.what;
        const RWCString shown = c.type == DOUBLE_FIELD ? RWCString("12,5") : total;
        const zRecordedCall* call = run.text(shown);
        ASSERT_NE(call, nullptr) << c.what;
        EXPECT_EQ((zPoint{call->args[0], call->args[1]}), c.at(*before)) << c.what;
        EXPECT_EQ(call->font.face, "Arial") << c.what;
        EXPECT_EQ(call->font.weight, 700) << c.what;
        EXPECT_EQ(call->font.height, -11) << c.what << ": 8 points on a screen of 96 dots per inch";
        EXPECT_EQ(call->textColor, zColor(255, 0, 0)) << c.what;
        const auto lines = run.calls(zDisplayOp::Polyline);
        if (const auto rule = c.rule(*before)) {
            ASSERT_EQ(lines.size(), 1u) << c.what;
            EXPECT_EQ(lines[0]->args,
                      (std::vector<std::int32_t>{rule->left, rule->top, rule->right, rule->bottom}))
                << c.what;
            EXPECT_EQ(lines[0]->pen.width, 1) << c.what;
        } else {
            EXPECT_TRUE(lines.empty()) << c.what;
        }
        // The text box replaces the field's rectangle only for the alignments that apply to the
        // type: leftDown leaves 36 by 12 in the lower left corner, while "right" on a text field
        // changes nothing.
        EXPECT_EQ(run.rect(1), *c.record(*before)) << c.what << ": the record keeps the text's box";
        EXPECT_EQ(run.display.textColor(), zColor(0, 0, 0)) << "the colour comes back";
        // Fonts pushed for the block must have been popped again, otherwise the next field would
        // be painted in the block's font.
        EXPECT_EQ(run.display.fontDepth(), 0u);
    }
}

// A value the program wrote as it stands is painted whole on the screen and on paper, also one
// with the whole shape of a format block (a client's name may have it); the same text written as
// a formatted one is painted by its block.
TEST(CFormInteriorPaint, APlainValueIsPaintedWholeAndOnlyAFormattedOneByItsBlock) {
    const RWCString name = "¤ Arial##80##0##0##700##0##0##0##leftUp##0##Ek AB"_cp;
    for (const zDisplayKind kind : {zDisplayKind::Screen, zDisplayKind::Printer}) {
        for (const bool plain : {true, false}) {
            SCOPED_TRACE(std::string(kind == zDisplayKind::Screen ? "screen" : "paper") +
                         (plain ? ", plain" : ", formatted"));
            PaneEnvironment env;
            PageRun run(
                env, {{1, TEXT_FIELD, 250, 125, 0, 0, 1, 60, 80}, {2, DATE_FIELD, 250, 225, 0, 0, 1, 60, 80}},
                kind, [&](PageRun& r) {
                    for (const std::int32_t field : {1, 2}) {
                        CFieldItem* item = r.p->page.findField(field);
                        // A failed assertion leaves only this lambda. The page is still painted
                        // afterwards, and the counts below then fail too.
                        ASSERT_NE(item, nullptr);
                        // Text and flag are set on the item itself, so the same string can be
                        // tried both ways; the flag alone decides whether the ## parts are read as
                        // a block.
                        item->Text = name;
                        item->PlainText = plain;
                    }
                });
            const auto shown = texts(run.display);
            const std::string whole = cp1252ToUtf8(name);
            // Both the text field and the date field must behave the same, hence 2 or 0. The
            // recorded texts come back as UTF-8, so the name is converted before it is counted.
            EXPECT_EQ(std::count(shown.begin(), shown.end(), whole), plain ? 2 : 0);
            EXPECT_EQ(std::count(shown.begin(), shown.end(), "Ek AB"), plain ? 0 : 2);
            if (const zRecordedCall* call = run.text("Ek AB")) {
                EXPECT_EQ(call->font.weight, 700) << "in the block's font";
            }
            EXPECT_EQ(run.display.fontDepth(), 0u);
        }
    }
}

// The alignment part is empty here, seen as #### between the zeros. The block then paints nothing
// at all, not even "Total" without its format, whereas an unknown word such as "x" in that place
// still lets a value be painted.
TEST(CFormInteriorPaint, AFormatBlockWithAnEmptyPartLosesItsText) {
    PaneEnvironment env;
    PageRun run(env, {{1, TEXT_FIELD, 250, 125, 0, 0, 1, 10, 49}}, zDisplayKind::Screen,
                [](PageRun& r) { r.p->setText(1, "¤ Arial##80##0##0##700##0##0##0####0##Total"_cp); });
    EXPECT_TRUE(texts(run.display).empty());
}

// The size 80 is 8 points. At 96 dots per inch that is 8 * 96 / 72 = 10.67, so 11; an enlargement
// of 20 per cent gives 12.8, so 13. The negative enlargement leaves 11 and does not shrink the
// text. On the printer 8 * 600.02 / 72 = 66.7 gives 67. Heights are negative, as letter heights
// without leading are in a font request.
TEST(CFormInteriorPaint, TheFormatBlocksSizeFollowsTheEnlargementAndThePrintersResolution) {
    const struct {
        std::int32_t enlargement;
        zDisplayIdentity identity;
        std::int32_t height;
    } cases[] = {
        {-20, zRecordingDisplay::a4Screen(), -11},
        {20, zRecordingDisplay::a4Screen(), -13},
        // 7016 pixels over 297 mm: 600.02 dots per inch.
        {-20, zDisplayIdentity{zDisplayKind::Printer, 600, 600, 4961, 7016, 210, 297}, -67},
    };
    for (const auto& c : cases) {
        PaneEnvironment env;
        env.writeControls(kPage, {{1, TEXT_FIELD, 250, 125, 0, 0, 1, 10, 49}});
        // The page is prepared by hand and not through PageRun, because the display must be made
        // with the identity of the case and the enlargement set just before the draw.
        PaneOnPage p(kPage);
        p.setText(1, "¤ Arial##80##0##0##700##0##0##0##leftUp##0##Total"_cp);
        zRecordingDisplay display(c.identity);
        p.pane.pushDisplay(display);
        p.pane.prepareDisplay();
        p.pane.fontEnlargement = c.enlargement;
        p.pane.draw(nullptr);
        const zRecordedCall* call = textCall(display, "Total");
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->font.height, c.height);
    }
}

// The numbers in a bar are its kind, colour, value, share, second colour and second share, with an
// optional label last. Kind 1 grows from the left, 3 from the bottom and 4 from the top; kind 5
// fills the field whatever its share, and kind 0 paints nothing. The leading space is part of the
// format: without it nothing is painted.
TEST(CFormInteriorPaint, BarsFillTheirShareOfTheFieldWithALabel) {
    // A field of 101 × 40 device units at (40, 200).
    const Field field{1, GRAPHICS_FIELD, 100, 500, 350, 598, 1};
    // With shares 0.5 and 0.4 the first bar runs from 40 to 90 and the second covers 0.4 of those
    // 50 at its right end, 70 to 90. The label is the grouped value, "1 500" for 1500, or the word
    // given last; a value of 0 gives no label.
    const struct Case {
        const char* bar;
        std::vector<zRect> fills;
        const char* label;
    } cases[] = {
        {" 3 255 0 0.25 0 0", {{40, 230, 140, 239}}, nullptr},
        {" 4 255 0 0.25 0 0", {{40, 200, 140, 209}}, nullptr},
        {" 1 255 0 0.5 65280 0.4", {{40, 200, 90, 239}, {70, 200, 90, 239}}, nullptr},
        {" 5 255 1500 0.5 0 0", {{40, 200, 140, 239}}, nullptr},
        {" 1 255 1500 0.5 0 0", {{40, 200, 90, 239}}, "1 500"},
        {" 2 255 7 1 0 0 sju", {{40, 200, 140, 239}}, "sju"},
        {" 0 255 1500 0.5 0 0", {}, nullptr},
        {"1 255 1500 0.5 0 0", {}, nullptr},
    };
    for (const Case& c : cases) {
        PaneEnvironment env;
        // Painted on paper because a printer gets no field backgrounds, so the recorded fills are
        // those of the bars alone.
        PageRun run(env, {field}, zDisplayKind::Printer, [&](PageRun& r) { r.p->setText(1, c.bar); });
        std::vector<zRect> fills;
        for (const zRecordedCall* call : run.calls(zDisplayOp::FillRect)) {
            fills.push_back({call->args[0], call->args[1], call->args[2], call->args[3]});
        }
        EXPECT_EQ(fills, c.fills) << c.bar;
        if (c.fills.size() == 2) {
            // The second colour 65280 is 255 in the middle byte, which is green, and the second
            // bar is painted after the first so that it lies on top.
            EXPECT_EQ(run.calls(zDisplayOp::FillRect)[1]->brush.color, zColor(0, 255, 0));
        }
        EXPECT_EQ(texts(run.display),
                  c.label ? std::vector<std::string>{c.label} : std::vector<std::string>{})
            << c.bar;
    }
}

// A picture outside the folder is refused whether it is named by its full path or reached through
// "..", while a bare name is looked up inside the folder.
TEST(CFormInteriorPaint, PicturesComeOnlyFromTheProgramFolder) {
    PaneEnvironment env;
    stripFile(env, "bild.bmp", 30);
    stripFile(env, "strip.bmp", 125);
    CTempFolder elsewhere("elsewhere");
    const std::string outside = (elsewhere.path() / "bild.bmp").string();
    // The outside picture really exists, under the same name as the one inside, so a count of 0
    // shows that its place was refused and not that the file was missing.
    QImage(30, 10, QImage::Format_RGB32).save(QString::fromStdString(outside), "BMP");
    const struct Case {
        std::uint32_t type;
        std::string text;
        zDisplayOp op;
        std::size_t count;
    } cases[] = {
        {TEXT_FIELD | BITMAP_FIELD, (env.folder() / "bild.bmp").string(), zDisplayOp::StretchBitmap, 1},
        {TEXT_FIELD | BITMAP_FIELD, "bild.bmp", zDisplayOp::StretchBitmap, 1},
        {TEXT_FIELD | BITMAP_FIELD, outside, zDisplayOp::StretchBitmap, 0},
        {TEXT_FIELD | BITMAP_FIELD, (env.folder() / ".." / elsewhere.path().filename() / "bild.bmp").string(),
         zDisplayOp::StretchBitmap, 0},
        {TEXT_FIELD | BITMAP_FIELD, "saknas.bmp", zDisplayOp::StretchBitmap, 0},
        {GRAPHICS_FIELD | BITMAP_FIELD, "#bild.bmp", zDisplayOp::StretchBitmap, 1},
        {GRAPHICS_FIELD | BITMAP_FIELD, "#saknas", zDisplayOp::StretchBitmap, 0},
        {BITMAPBUTTON_FIELD, "strip.bmp", zDisplayOp::DrawBitmap, 1},
    };
    for (const Case& c : cases) {
        // The environment is shared by the cases so that the pictures stay in place, and each run
        // writes its one field anew. For graphics fields the # before the name belongs to the
        // value and not to the file name.
        PageRun run(env, {{1, c.type, 100, 100, 400, 200, 1}}, zDisplayKind::Screen,
                    [&](PageRun& r) { r.p->setText(1, utf8ToCp1252(c.text)); });
        EXPECT_EQ(run.calls(c.op).size(), c.count) << c.text;
        // When no picture can be shown the field stays empty; the file name must not be painted as
        // a text in its place.
        EXPECT_TRUE(texts(run.display).empty()) << c.text;
        if (c.count && c.op == zDisplayOp::DrawBitmap) {
            EXPECT_EQ(run.calls(c.op)[0]->args[2], 20) << "a strip of 125 shows its first 20 pixels";
        }
    }
}

// The painted area starts either exactly at the field's right edge or one pixel beyond it. Edges
// are inclusive, so in the first case one column is shared and the field must be painted. The
// field is disabled, so its background is one FillRect that can be counted.
TEST(CFormInteriorPaint, OnlyFieldsThatMeetThePaintedAreaArePainted) {
    PaneEnvironment env;
    for (const std::int32_t delta : {0, 1}) {
        PageRun run(env, {{1, TEXT_FIELD, 250, 250, 0, 0, 0, 10, 10}}, zDisplayKind::Screen, [&](PageRun& r) {
            r.p->setText(1, "Fält"_cp);
            const zRect rect = r.rect(1);
            // Set after the build, since the field's rectangle is not known earlier, and before
            // the draw, which reads the area.
            r.display.setPaintRect({rect.right + delta, 0, 794, 1123});
        });
        EXPECT_EQ(run.calls(zDisplayOp::FillRect).size(), delta == 0 ? 1u : 0u)
            << "a field whose right edge is the area's left edge is painted";
    }
}

namespace {

// A drawing call with the whole state it drew in, so that two equal lists paint the same pixels.
std::string withWholeState(const zRecordedCall& call) {
    const zFontDesc& f = call.font;
    auto rect = [](const zRect& r) {
        return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
               std::to_string(r.bottom);
    };
    return describe(call) + " | font " + f.face.std() + " " + std::to_string(f.height) + " " +
           std::to_string(f.width) + " " + std::to_string(f.escapement) + " " + std::to_string(f.weight) +
           (f.italic ? "i" : "") + (f.underline ? "u" : "") + (f.strikeOut ? "s" : "") + " pen " +
           std::to_string(static_cast<int>(call.pen.style)) + "/" + std::to_string(call.pen.width) + " " +
           hex(call.pen.color) + " brush " + std::to_string(static_cast<int>(call.brush.style)) + "/" +
           std::to_string(static_cast<int>(call.brush.hatch)) + " " + hex(call.brush.color) + " text " +
           hex(call.textColor) + " back " + hex(call.backgroundColor) + "/" +
           std::to_string(static_cast<int>(call.backgroundMode)) + " clip " +
           (call.clip ? rect(*call.clip) : std::string("none")) + " origin " + std::to_string(call.origin.x) +
           " " + std::to_string(call.origin.y);
}

std::vector<std::string> wholeDrawings(const zRecordingDisplay& display) {
    std::vector<std::string> lines;
    for (const zRecordedCall& call : display.calls()) {
        // Calls that only change state are left out, since their effect is already in the state of
        // the next drawing. Setting pens or fonts in another order thus does not disturb the
        // comparison.
        if (call.isDrawing()) {
            lines.push_back(withWholeState(call));
        }
    }
    return lines;
}

} // namespace

// Every kind of field in the states it is painted in, on the screen (a link and a picture button
// under the mouse), on paper with and without the filter and in the developer's view, drawn call
// by call with the whole drawing state and compared with the recordings in tests/data/golden.
TEST(CFormInteriorPaint, EveryKindAndStatePaintsAsRecorded) {
    auto block = [](const char* alignment, int rule, const char* text) {
        return "¤ Arial##80##255##0##700##0##0##0##"_cp + RWCString(alignment) + "##" +
               RWCString(std::to_string(rule)) + "##" + utf8ToCp1252(text);
    };
    // Fields in rows of 50 page units, two columns.
    std::vector<Field> fields;
    // Inside this test the name hides the helper function texts that the other tests call.
    std::vector<std::pair<std::int32_t, RWCString>> texts;
    std::vector<std::pair<std::int32_t, double>> numbers;
    // Here x2 and y2 are a width and a height added to the field's corner, and 0 leaves the
    // coordinate 0 so that the lengths decide. Odd numbers stand at x 100 and even ones at 1050:
    // fields 1 and 2 at y 100, 3 and 4 at y 160.
    auto add = [&](std::uint32_t type, std::int32_t enabled, std::int32_t x2, std::int32_t y2,
                   std::int32_t length, std::int32_t showLength, const RWCString& text = RWCString(),
                   const RWCString& record = RWCString()) {
        const std::int32_t no = static_cast<std::int32_t>(fields.size()) + 1;
        const std::int32_t x = no % 2 ? 100 : 1050;
        const std::int32_t y = 100 + (no - 1) / 2 * 60;
        fields.push_back(
            {no, type, x, y, x2 ? x + x2 : 0, y2 ? y + y2 : 0, enabled, length, showLength, record});
        // A null text means that no value is set at all, as for the table field and for numbers,
        // whose values go into their own list.
        if (!text.isNull()) {
            texts.emplace_back(no, text);
        }
        return no;
    };
    // Numbers are kept apart from the texts because they must be in the document before the page
    // is built, while texts are set after it.
    auto number = [&](std::uint32_t type, std::int32_t enabled, double value) {
        const std::int32_t no = add(type, enabled, 800, 0, 15, 15);
        numbers.emplace_back(no, value);
        return no;
    };
    add(TEXT_FIELD, 1, 0, 0, 20, 20, "Åsa Öberg"_cp);
    add(TEXT_FIELD, 0, 0, 0, 20, 20, "Avstängd"_cp);
    const std::int32_t highlighted = add(TEXT_FIELD, 1, 0, 0, 20, 20, "Markerad");
    const std::int32_t helped = add(TEXT_FIELD, 1, 0, 0, 20, 20, "Hjälp"_cp);
    const std::int32_t link = add(TEXT_FIELD | HYPERLINK_FIELD, 1, 0, 0, 20, 20, block("leftUp", 0, "Länk"));
    add(TEXT_FIELD | HYPERLINK_FIELD, 1, 0, 0, 20, 20, "Enkel länk"_cp);
    add(TEXT_FIELD, 1, 0, 0, 20, 49, block("rightUp", 2, "Total"));
    add(TEXT_FIELD, 1, 0, 0, 20, 49, block("leftDown", 1, "Summa"));
    add(TEXT_FIELD, 1, 0, 0, 20, 49, block("rightDown", 4, "Netto"));
    add(TEXT_FIELD, 1, 0, 0, 20, 49, block("x", 0, "Fri"));
    add(TEXT_FIELD, 1, 0, 0, 8, 8, "En mycket lång text som inte ryms i sin ruta"_cp);
    add(TEXT_FIELD | LONG_DATE, 1, 0, 0, 20, 20, "20131231");
    add(TEXT_FIELD | BITMAP_FIELD, 1, 300, 100, 0, 0, "bild.bmp");
    number(DOUBLE_FIELD, 1, 1234.5);
    const std::int32_t forced = number(DOUBLE_FIELD | FORCE_DECIMALS, 1, 12.5);
    const std::int32_t floating = number(FLOAT_FIELD, 1, 2.125);
    const std::int32_t whole = number(LONG_FIELD, 1, 1234567);
    number(SINGLE_FIELD, 1, 3);
    const std::int32_t marked = number(DOUBLE_FIELD, 1, 0);
    number(DOUBLE_FIELD | NO_ZERO_PRINT, 1, 0);
    number(DOUBLE_FIELD, 0, 0);
    add(MEMO_FIELD, 1, 800, 100, 80, 80, "Ett två tre fyra fem sex sju åtta nio tio"_cp);
    add(CHECK_BOX, 1, 0, 0, 1, 1, "X");
    add(DATE_FIELD, 1, 0, 0, 10, 10, "20131231");
    add(DATE_FIELD | LONG_DATE, 1, 0, 0, 8, 8, "20131231");
    add(DATE_FIELD, 1, 0, 0, 10, 10, block("right", 0, "2013"));
    add(DATE_FIELD, 1, 0, 0, 10, 10, block("leftUp", 2, "2014"));
    add(BUTTON_FIELD, 1, 0, 0, 10, 10, "Spara");
    add(BUTTON_FIELD, 0, 0, 0, 10, 10, "Av");
    add(TABLE_FIELD, 1, 800, 250, 0, 0, RWCString(), "3x3");
    const std::int32_t button = add(BITMAPBUTTON_FIELD, 1, 300, 50, 0, 0, "knapp.bmp");
    add(GRAPHICS_FIELD, 1, 800, 46, 0, 0, "#Ord");
    add(GRAPHICS_FIELD, 1, 250, 98, 0, 0, " 1 255 1500 0.5 65280 0.4");
    add(GRAPHICS_FIELD, 1, 250, 98, 0, 0, " 2 255 7 1 0 0 sju");
    add(GRAPHICS_FIELD, 1, 250, 98, 0, 0, " 3 255 1500 0.5 0 0");
    add(GRAPHICS_FIELD, 1, 250, 98, 0, 0, " 4 255 1500 0.25 16711680 0.5");
    add(GRAPHICS_FIELD | BITMAP_FIELD, 1, 300, 100, 0, 0, "#bild.bmp");
    add(GRAPHICS_FIELD | HYPERLINK_FIELD | LONG_DATE, 1, 800, 46, 0, 0, "#20131231");
    add(COMBOBOX_FIELD, 1, 0, 0, 10, 10, "Val");
    add(COMBOBOXFULL_FIELD, 1, 0, 0, 10, 10, "Fritt");
    add(TEXT_FIELD | SCREEN_DISPLAY, 1, 0, 0, 20, 20, "Skärm"_cp);
    add(TEXT_FIELD | PRINTER_DISPLAY, 1, 0, 0, 20, 20, "Papper");
    add(TEXT_FIELD | DEFAULT_FILTER, 1, 0, 0, 20, 20, "Filter");
    add(PATH_FIELD, 1, 800, 46, 0, 0, "/tmp/fil.txt");

    // Neighbouring runs differ in one thing, so a difference in a single recording points to its
    // cause: the hovered field between the two screen runs, the filter between the two on paper.
    // Field numbers start at 1, so 0 means that no field is under the mouse.
    const struct Run {
        const char* name;
        zDisplayKind kind;
        std::int32_t hovered;
        bool filter, numbers;
    } runs[] = {
        {"screen", zDisplayKind::Screen, link, false, false},
        {"screen-button", zDisplayKind::Screen, button, false, false},
        {"paper", zDisplayKind::Printer, 0, false, false},
        {"paper-filtered", zDisplayKind::Printer, 0, true, false},
        {"field-numbers", zDisplayKind::Screen, 0, false, true},
    };
    for (const Run& r : runs) {
        PaneEnvironment env;
        stripFile(env, "knapp.bmp", 120);
        stripFile(env, "bild.bmp", 30);
        PageRun run(
            env, fields, r.kind,
            [&](PageRun& p) {
                for (const auto& [no, text] : texts) {
                    p.p->setText(no, text);
                }
                p.controller.flags[{helped, PROCESS_HAS_CALC_HELP}] = 1;
                p.controller.flags[{marked, PROCESS_IS_FIELD_MARKED}] = 1;
                // These blocks have an empty text part and lend the numbers their font and the
                // rules 1, 2 and 4. They are handed to the controller before it is connected, like
                // the flags above.
                p.controller.texts[forced] = block("x", 1, "");
                p.controller.texts[floating] = block("x", 2, "");
                p.controller.texts[whole] = block("x", 4, "");
                withController(p);
                p.p->pane.setHighlight(highlighted, zColor(10, 20, 30).colorRef());
                p.p->pane.hoveredField = r.hovered;
                p.p->pane.filterPrint = r.filter ? 1 : 0;
            },
            [&](PageRun& p) {
                for (const auto& [no, value] : numbers) {
                    p.p->setNumber(no, value);
                }
                p.p->pane.fieldNumberMode = r.numbers ? 1 : 0;
            });
        compareWithGolden(wholeDrawings(run.display), std::string("paint-kinds-") + r.name + ".txt",
                          std::string("Every kind of field painted (") + r.name +
                              "): the drawing calls with their whole state.");
    }
}

// A display-only text too wide for its box ends on screen with an ellipsis, so that a reader sees
// that more follows; the field keeps the whole text, a field that opens for editing shows it as it
// is, and paper fits it to its room.
TEST(CFormInteriorPaint, ADisplayOnlyTextTooWideForItsBoxEndsWithAnEllipsis) {
    const RWCString whole = "Ring Åsa om underlagen till momsdeklarationen och bokslutet före fredag"_cp;
    for (const zDisplayKind kind : {zDisplayKind::Screen, zDisplayKind::Printer}) {
        PaneEnvironment env;
        PageRun run(env,
                    {{1, TEXT_FIELD, 100, 100, 400, 146, 0, 100, 20},
                     {2, TEXT_FIELD, 100, 200, 400, 246, 1, 100, 20}},
                    kind, [&](PageRun& r) {
                        r.p->setText(1, whole);
                        r.p->setText(2, whole);
                    });
        const std::vector<std::string> shown = texts(run.display);
        const std::string utf8 = cp1252ToUtf8(whole);
        if (kind == zDisplayKind::Screen) {
            const auto cut = std::find_if(shown.begin(), shown.end(),
                                          [](const std::string& s) { return s.ends_with("…"); });
            ASSERT_NE(cut, shown.end()) << "the cut text has its mark";
            // What stands before the mark must be the unchanged start of the text. The ellipsis
            // takes several bytes in UTF-8, so its size is asked for and not assumed to be 1.
            EXPECT_TRUE(utf8.starts_with(cut->substr(0, cut->size() - std::string("…").size())));
            EXPECT_LT(cut->size(), utf8.size());
            EXPECT_EQ(std::count(shown.begin(), shown.end(), utf8), 1) << "the editable field as it is";
        } else {
            EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [](const std::string& s) {
                return s.ends_with("…");
            })) << "paper fits the text to its room";
        }
        // The shortening belongs to the painting; the stored value must still be whole on both
        // displays, or a later save would lose the rest.
        EXPECT_EQ(run.p->page.findField(1)->Text, whole);
    }
}
