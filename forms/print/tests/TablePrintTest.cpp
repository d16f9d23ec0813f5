// The table printers on the recording display: headings, captions and rows page by page, the rows
// of one car model, and the calculation sheet on one page.

#include "platform/print/tests/PrintTestSupport.h"

#include "forms/print/TablePrintEngines.h"

#include "forms/model/CFormCollection.h"
#include "forms/model/FieldTypes.h"
#include "platform/kit/qt/zRecordingDisplay.h"
#include "platform/services/CRecordingServices.h"

#include <map>

using namespace printtest;

namespace {

// A printer page in 1/240 inch: A4 at 240 dots per inch, so that coordinates are the layout's.
struct PrinterPage : zRecordingDisplay {
    explicit PrinterPage(std::int32_t dpi = 240) {
        setIdentityForTest(
            identityOfSize(zDisplayKind::Printer, 1984 * dpi / 240, 2806 * dpi / 240, dpi, dpi));
    }
};

struct Text {
    std::int32_t x, y;
    std::string text;
};

// The texts of each page, in drawing order.
std::vector<std::vector<Text>> pagesOf(const zRecordingDisplay& d) {
    std::vector<std::vector<Text>> pages(1);
    for (const zRecordedCall& c : d.calls()) {
        if (c.op == zDisplayOp::NewPage) {
            pages.emplace_back();
        } else if (c.op == zDisplayOp::TextOut) {
            pages.back().push_back({c.args[0], c.args[1], cp1252ToUtf8(c.text)});
        }
    }
    return pages;
}

std::vector<std::string> textsOf(const std::vector<Text>& page) {
    std::vector<std::string> texts;
    for (const Text& t : page) {
        texts.push_back(t.text);
    }
    return texts;
}

// A table whose cells name their row and column: "r3c2".
struct NumberedRows : zTableLargeModel {
    explicit NumberedRows(int rows, int columns = 6) : zTableLargeModel(columns, rows) {
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= columns; ++c) {
                setCell(c, r, "r" + std::to_string(r) + "c" + std::to_string(c));
            }
        }
    }
};

class TablePrintTest : public testing::Test {
protected:
    CRecordingServices recorder;
    CServicesScope scope{recorder};
};

} // namespace

TEST_F(TablePrintTest, AnEmptyTablePrintsOnePageOfHeadingsAlone) {
    zTableLargeModel model(6, 0);
    CKommunPrintEngine engine(nullptr, &model, "Kelmo Dizoro", "2013.12.102", "2014");
    PrinterPage d;
    EXPECT_EQ(runPrintJob(engine, d), 1);
    const auto pages = pagesOf(d);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(textsOf(pages[0]),
              (std::vector<std::string>{"Kommunalskattetabell taxeringsår 2014", "Sida", "1",
                                        "Utskrift från Kelmo Dizoro 2013.12.102", "Kommun", "Församling",
                                        "Skattesats", "Kyrkoavgift", "LKF-kod"}));
    // The heading line, the program line one line lower, the rule and the captions under it.
    // The recording's fonts measure a cell of 12 and a leading of 2 at 240 dots per inch.
    const std::int32_t l1 = d.metrics.cellHeight + d.metrics.externalLeading;
    EXPECT_EQ(pages[0][0].y, 50);
    EXPECT_EQ(pages[0][1].x, 1600);
    EXPECT_EQ(pages[0][3].y, 50 + l1);
    EXPECT_EQ(pages[0][4].y, 50 + 2 * l1 + 10);
    const auto rules = d.describedDrawings();
    EXPECT_NE(
        std::find(rules.begin(), rules.end(),
                  "polyline 200 " + std::to_string(50 + 2 * l1) + " 1800 " + std::to_string(50 + 2 * l1)),
        rules.end())
        << rules.front();
}

TEST_F(TablePrintTest, RowsFollowOnTheNextPageWhereThePreviousStopped) {
    NumberedRows model(100);
    CKommunPrintEngine engine(nullptr, &model, "Kelmo Dizoro", "2013.12.102", "2014");
    PrinterPage d;
    d.metrics.cellHeight = 50; // a line of 52 with the leading: 45 rows a page
    const int pages = runPrintJob(engine, d);
    const auto printed = pagesOf(d);
    ASSERT_EQ(static_cast<int>(printed.size()), pages);
    const std::int32_t l = d.metrics.cellHeight + d.metrics.externalLeading;
    const int perPage = (2500 - l - (50 + 3 * l + 10) + l - 1) / l;
    std::vector<std::string> firstRows;
    for (const auto& page : printed) {
        for (const Text& t : page) {
            if (t.x == 200 && t.text.rfind("r", 0) == 0) {
                firstRows.push_back(t.text);
                break;
            }
        }
    }
    ASSERT_EQ(pages, (100 + perPage - 1) / perPage);
    EXPECT_EQ(firstRows, (std::vector<std::string>{"r1c1", "r" + std::to_string(1 + perPage) + "c1",
                                                   "r" + std::to_string(1 + 2 * perPage) + "c1"}));
    EXPECT_EQ(textsOf(printed[1])[1], "Sida");
    EXPECT_EQ(textsOf(printed[1])[2], "2");
    // The fifth column is the code its caption names; the burial fee is not printed.
    EXPECT_EQ(printed[0][9 + 4].text, "r1c6");
    EXPECT_EQ(printed[0][9 + 4].x, 1600);
}

TEST_F(TablePrintTest, ThePageEndsAtTheBottomOfTheAreaInInchesNotInPixels) {
    // A screen-like printer of 96 dots per inch: the rows still go on to the foot of the page.
    NumberedRows model(300);
    CSharePrintEngine engine(nullptr, &model, "Kelmo Dizoro", "2013.12.102", "2014");
    PrinterPage d(96);
    runPrintJob(engine, d);
    const auto first = pagesOf(d).front();
    const std::int32_t lastY = first.back().y;
    EXPECT_GT(lastY * 240 / 96, 2300) << "the last row of the page lies near its foot";
    // Coordinates are scaled to the display: 200 in 1/240 inch is 80 pixels at 96 dpi.
    EXPECT_EQ(first.front().x, 80);
    PrinterPage fine(600);
    CSharePrintEngine sharp(nullptr, &model, "Kelmo Dizoro", "2013.12.102", "2014");
    sharp.pushDisplay(fine);
    sharp.prepareDisplay();
    EXPECT_FLOAT_EQ(sharp.unitsPerPointX, 2.5f);
    std::int32_t x = 240;
    sharp.transformX(x);
    EXPECT_EQ(x, 600);
    sharp.popDisplay();
}

TEST_F(TablePrintTest, OneCarModelPrintsItsRowsAloneWithoutGaps) {
    const std::string longName(60, 'V');
    zTableLargeModel model(4, 6);
    const std::vector<std::string> names = {"Saab 9-3",     longName,   "Volvo V70",
                                            longName + "X", "Saab 9-3", "Kia"};
    for (int r = 1; r <= 6; ++r) {
        model.setCell(1, r, names[static_cast<std::size_t>(r - 1)]);
        model.setCell(2, r, std::to_string(2000 + r));
    }
    CCarPrintEngine engine(nullptr, &model, "Kelmo Dizoro", "2013.12.102", "2014", 2, true);
    PrinterPage d;
    runPrintJob(engine, d);
    const auto page = pagesOf(d).front();
    EXPECT_EQ(page[0].text, "Bilförmånsvärden taxeringsår 2014");
    std::vector<std::pair<std::string, std::int32_t>> years;
    for (const Text& t : page) {
        if (t.x == 1000 && t.text != "År") {
            years.emplace_back(t.text, t.y);
        }
    }
    // The model is compared and printed by its first 50 characters: rows 2 and 4 are one model.
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0].first, "2002");
    EXPECT_EQ(years[1].first, "2004");
    EXPECT_EQ(years[1].second - years[0].second, d.metrics.cellHeight + d.metrics.externalLeading);
    EXPECT_EQ(page[page.size() - 2].text, std::string(50, 'V'));

    CCarPrintEngine all(nullptr, &model, "Kelmo Dizoro", "2013.12.102", "2014", 2, false);
    PrinterPage whole;
    runPrintJob(all, whole);
    // Every row, of its two cells that hold a text (an empty cell draws nothing).
    EXPECT_EQ(pagesOf(whole).front().size(), 4u + 4u + 6u * 2u);
}

TEST_F(TablePrintTest, TheChartOfAccountsCarriesItsWindowsCaption) {
    NumberedRows model(2, 4);
    CKontoPrintEngine engine(nullptr, &model, "Kelmo Dizoro", "2013.12.102", "2014", "Kontoplan BAS 2013");
    PrinterPage d;
    runPrintJob(engine, d);
    const auto texts = textsOf(pagesOf(d).front());
    EXPECT_EQ(texts[0], "Kontoplan BAS 2013");
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 4, texts.begin() + 8),
              (std::vector<std::string>{"Konto", "Benämning", "Sru1", "Sru2"}));
}

namespace {

// Form 948 with its sheet table: column 1 the field id, 20 the copy, 2 the heading, 3-18 the lines,
// 19 the notes.
struct SheetDocument {
    CFormCollection forms;
    SheetDocument(const std::string& notes) {
        auto form = std::make_unique<CFormItem>();
        form->FormNo = 948;
        form->MultNo = 1;
        auto page = std::make_unique<CPageItem>();
        page->PageNo = 948000;
        auto table = std::make_unique<CFieldItem>(1, 0, "20x2", TABLE_FIELD);
        table->Table->setCell(1, 1, "110000005");
        table->Table->setCell(20, 1, "1");
        table->Table->setCell(1, 2, "180000007");
        table->Table->setCell(20, 2, "2");
        table->Table->setCell(2, 2, "Bilkostnader");
        table->Table->setCell(3, 2, "Bensin");
        table->Table->setCell(4, 2, "1200");
        table->Table->setCell(17, 2, "Parkering");
        table->Table->setCell(18, 2, "300");
        table->Table->setCell(19, 2, utf8ToCp1252(notes));
        page->appendField(std::move(table));
        form->appendPage(std::move(page));
        forms.appendForm(std::move(form));
    }
};

} // namespace

TEST_F(TablePrintTest, ACalculationSheetPrintsItsRowOnOnePage) {
    const std::string notes = std::string(55, 'a') + std::string(55, 'b');
    SheetDocument document(notes);
    CBerakningPrintEngine engine(nullptr, &document.forms, "Kelmo Dizoro", "2013.12.102", 180000007, 2,
                                 948000001, 1500);
    PrinterPage d;
    EXPECT_EQ(runPrintJob(engine, d), 1);
    const auto texts = textsOf(pagesOf(d).front());
    const std::vector<std::string> start(texts.begin(), texts.begin() + 10);
    EXPECT_EQ(start, (std::vector<std::string>{"Beräkningshjälp", "Utskrift från Kelmo Dizoro 2013.12.102",
                                               "Rubrik", "Bilkostnader", "Text", "Belopp", "Bensin", "1200",
                                               "Parkering", "300"}));
    EXPECT_EQ(std::vector<std::string>(texts.end() - 5, texts.end()),
              (std::vector<std::string>{"Summa", "1500", "Noteringar", std::string(55, 'a'),
                                        std::string(55, 'b')}));

    // Notes of exactly 55 characters take one line, and a sum of 0 shows nothing.
    SheetDocument shortNotes(std::string(55, 'c'));
    CBerakningPrintEngine zero(nullptr, &shortNotes.forms, "Kelmo Dizoro", "2013.12.102", 180000007, 2,
                               948000001, 0);
    PrinterPage z;
    runPrintJob(zero, z);
    const auto zeroTexts = textsOf(pagesOf(z).front());
    EXPECT_EQ(std::vector<std::string>(zeroTexts.end() - 3, zeroTexts.end()),
              (std::vector<std::string>{"Summa", "Noteringar", std::string(55, 'c')}));
}

TEST_F(TablePrintTest, ASheetThatIsNotThereGivesABlankPage) {
    SheetDocument document("x");
    CBerakningPrintEngine other(nullptr, &document.forms, "Kelmo Dizoro", "2013.12.102", 180000007, 3,
                                948000001, 1);
    PrinterPage d;
    EXPECT_EQ(runPrintJob(other, d), 1);
    EXPECT_TRUE(d.drawings().empty());
    CFormCollection withoutSheets;
    CBerakningPrintEngine missing(nullptr, &withoutSheets, "Kelmo Dizoro", "2013.12.102", 180000007, 2,
                                  948000001, 1);
    PrinterPage e;
    EXPECT_EQ(runPrintJob(missing, e), 1);
    EXPECT_TRUE(e.drawings().empty());
    EXPECT_TRUE(recorder.messages.empty()) << "no form without its field is asked for";
}
