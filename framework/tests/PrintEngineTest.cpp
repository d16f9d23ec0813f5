// The print engine: which pages go on which sheet in what order (booklet sheets, empty back pages,
// the page ranges, the marked forms, the copies), the paper of every sheet and its spool document,
// and a form printed into a PDF file through the document converter, read back with pdftotext.

#include "framework/print/CPrintEngine.h"

#include "core/FilesAndPaths.h"
#include "forms/model/CFormCollection.h"
#include "forms/model/CTqForm.h"
#include "forms/model/FieldTypes.h"
#include "forms/model/FormModelEnvironment.h"
#include "forms/model/PageFiles.h"
#include "platform/kit/qt/zRecordingDisplay.h"
#include "platform/print/CPSFileClient.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/TestSupport.h"
#include "platform/testing/qt/ProgramOutput.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A printer that keeps, per sheet side, its paper and its spool document, and the pages drawn on it.
class RecordingPrinter : public zRecordingDisplay, public CPagedDisplay {
public:
    struct Sheet {
        CPageSettings settings;
        // Number of endDocument() calls before this side began, so sides with the same number
        // belong to one spool document.
        int document = 0;
        std::vector<std::string> pages;
    };

    RecordingPrinter() { setKind(zDisplayKind::Printer); }

    zDisplay& display() override { return *this; }
    RWCString printerName() const override { return "Prov"; }
    std::uint32_t supportedFields() const override {
        return DM_ORIENTATION | DM_PAPERSIZE | DM_DEFAULTSOURCE | DM_DUPLEX;
    }
    // The settings are kept for the next newPage(). Until something is drawn or a page is begun
    // they also go to the first sheet, which exists without a newPage() call; after that a sheet
    // in progress keeps the paper it started with.
    bool applyPageSettings(const CPageSettings& s) override {
        pending_ = s;
        if (!begun_) {
            sheets.back().settings = s;
        }
        return true;
    }
    // The new side takes the settings and the document number as they stand at this moment, so a
    // change of paper or an endDocument() shows on this side only when it came before the call.
    bool newPage() override {
        begun_ = true;
        sheets.push_back({pending_, document_, {}});
        return true;
    }
    void endDocument() override { ++document_; }
    void startDocument(const RWCString& name) override { documents.push_back(name); }
    // Drawing fixes the paper of the first sheet too: settings applied afterwards wait for the
    // next newPage().
    void drew(const std::string& page) {
        begun_ = true;
        sheets.back().pages.push_back(page);
    }

    // "A3L 180003@20 180000@225 | A3L ... / A4P 181000@15": a sheet side each, "/" before the first
    // side of a new spool document, "d" for two-sided paper, "-" for an empty side.
    std::string describe() const {
        // Two A3 sides of document 0 followed by an A4 side of document 1 read "A3L ... | A3L ...
        // / A4P ...": the separator is chosen by comparing each side's document number with that
        // of the side before it.
        std::string text;
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            const Sheet& s = sheets[i];
            if (i > 0) {
                text += s.document != sheets[i - 1].document ? " / " : " | ";
            }
            // Any size other than A3 reads as A4, and any orientation other than landscape as
            // portrait. Exact settings have to be compared on the Sheet itself.
            text += s.settings.paperSize == DMPAPER_A3 ? "A3" : "A4";
            text += s.settings.orientation == DMORIENT_LANDSCAPE ? "L" : "P";
            // Both ways of turning two-sided paper give the same "d".
            if (s.settings.duplex != DMDUP_SIMPLEX) {
                text += "d";
            }
            if (s.pages.empty()) {
                text += " -";
            }
            for (const std::string& page : s.pages) {
                text += " " + page;
            }
        }
        return text;
    }

    // Holds one sheet from the start, as the first side of a job comes without a newPage(). The
    // list therefore has one entry even when nothing was printed.
    std::vector<Sheet> sheets{Sheet{}};
    std::vector<RWCString> documents;

private:
    CPageSettings pending_;
    int document_ = 0;
    bool begun_ = false;
};

// The hidden window of a page, which only notes the page and its left margin on the printer.
class NotingFrame : public CPrintFormFrame {
public:
    // Keeps a reference, so the printer has to outlive the frame; the tests declare it before the
    // engine.
    NotingFrame(RecordingPrinter& printer, std::int32_t pageKey) : printer_(printer), pageKey_(pageKey) {}
    // Ignores the display passed in and writes to the printer it was made with. The top margin is
    // checked here for each page, so an engine that uses this frame needs setMargins() with a top
    // of 10.
    void print(zDisplay&, const zRect&, const CPrintedPageLook& look, CFormControl* controller) override {
        EXPECT_TRUE(controller);
        EXPECT_EQ(look.topMm, 10);
        // Page 180001 with a left margin of 20 becomes "180001@20". On the right half of a
        // landscape A3 sheet the margin grows by the 210 mm width of an A4 page, so 15 becomes
        // 225.
        printer_.drew(std::to_string(pageKey_) + "@" + std::to_string(look.leftMm));
    }

private:
    RecordingPrinter& printer_;
    std::int32_t pageKey_;
};

struct TestForm {
    std::int32_t formNo;
    // Decides the place among the enclosures, whatever the order in which the forms are listed in
    // a case.
    std::int32_t enclNo;
    int pages;
    bool marked = false;
};

// The cases fill this by position, so a field added or moved here shifts the values of every case
// that lists the fields after it.
struct OrderCase {
    // Becomes part of the GoogleTest name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<TestForm> forms;
    std::int32_t kind;
    // When nonzero, a four-page form of a whole serie is laid out as pages 4 and 1, then 2 and 3,
    // on A3. The page-range cases set it too and still expect single A4 pages in order.
    std::int32_t bookletOrder;
    std::int32_t a4Duplex;
    // A job is repeated as a whole: two copies of pages 1 and 2 come out as 1, 2, 1, 2 and not 1,
    // 1, 2, 2.
    std::int32_t copies;
    // Zero in the cases that print a whole serie or the marked forms; the kinds for one form and
    // for pages name their form here.
    std::int32_t formNo = 0;
    // Both ends of the range are printed: 180001 to 180002 gives two pages, and equal keys give
    // one. Zero in both means no range. Over a whole serie, 180000 to 180001 still lets form 181
    // print its first page, 181000, before it stops.
    std::int32_t firstPageKey = 0;
    std::int32_t lastPageKey = 0;
    // When nonzero, the booklet gets no A3 sheets: its pages come on an A4 side each, but still in
    // booklet order, 180003, 180000, 180001, 180002.
    std::int32_t usePrinterSettings = 0;
    // Pages whose definition file is there but empty.
    std::vector<std::int32_t> emptyPages = {};
    const char* sheets = "";
};

// Margins: top 10, left 15 on odd pages and 20 on even ones.
const OrderCase kOrderCases[] = {
    {"ABookletGoesOnTwoA3SidesThenTheNextFormOnA4",
     {{180, 1, 4}, {181, 2, 1}},
     kPrintSerie,
     1,
     DMDUP_SIMPLEX,
     1,
     0,
     0,
     0,
     0,
     {},
     "A3L 180003@20 180000@225 | A3L 180001@20 180002@225 / A4P 181000@15"},
    {"ABookletBetweenTwoFormsHasASpoolDocumentOfItsOwn",
     {{181, 1, 1}, {180, 2, 4}, {182, 3, 2}},
     kPrintSerie,
     1,
     DMDUP_SIMPLEX,
     1,
     0,
     0,
     0,
     0,
     {},
     "A4P 181000@15 / A3L 180003@20 180000@225 | A3L 180001@20 180002@225 / A4P 182000@15 | A4P 182001@20"},
    {"WithoutBookletOrderAFourPageFormIsPrintedInOrder",
     {{180, 1, 4}},
     kPrintSerie,
     0,
     DMDUP_SIMPLEX,
     1,
     0,
     0,
     0,
     0,
     {},
     "A4P 180000@15 | A4P 180001@20 | A4P 180002@15 | A4P 180003@20"},
    {"WithThePrintersOwnSettingsEveryBookletPageIsPrinted",
     {{180, 1, 4}},
     kPrintSerie,
     1,
     DMDUP_SIMPLEX,
     1,
     0,
     0,
     0,
     1,
     {},
     "A4P 180003@20 | A4P 180000@15 | A4P 180001@20 | A4P 180002@15"},
    {"TwoSidedAThreePageFormIsFollowedByAnEmptyBack",
     {{180, 1, 3}, {181, 2, 2}},
     kPrintSerie,
     0,
     DMDUP_VERTICAL,
     1,
     0,
     0,
     0,
     0,
     {},
     "A4Pd 180000@15 | A4Pd 180001@20 | A4Pd 180002@15 | A4Pd - | A4Pd 181000@15 | A4Pd 181001@20"},
    {"AOnePageFormNeverGetsAnEmptyBack",
     {{180, 1, 1}, {181, 2, 1}},
     kPrintSerie,
     0,
     DMDUP_VERTICAL,
     1,
     0,
     0,
     0,
     0,
     {},
     "A4Pd 180000@15 | A4Pd 181000@15"},
    {"OneSidedAnEmptyDefinitionFileLeavesThePageOut",
     {{180, 1, 3}},
     kPrintSerie,
     0,
     DMDUP_SIMPLEX,
     1,
     0,
     0,
     0,
     0,
     {180001},
     "A4P 180000@15 | A4P 180002@15"},
    {"TwoSidedAnEmptyDefinitionFileIsPrinted",
     {{180, 1, 2}},
     kPrintSerie,
     0,
     DMDUP_VERTICAL,
     1,
     0,
     0,
     0,
     0,
     {180001},
     "A4Pd 180000@15 | A4Pd 180001@20"},
    {"TheMainFormComesFirstThenTheEnclosuresInOrder",
     {{182, 2, 1}, {300, 7, 1}, {181, 1, 1}},
     kPrintSerie,
     0,
     DMDUP_SIMPLEX,
     2,
     0,
     0,
     0,
     0,
     {},
     "A4P 300000@15 | A4P 181000@15 | A4P 182000@15 | A4P 300000@15 | A4P 181000@15 | A4P 182000@15"},
    {"MarkedFormsOnlyWhenTheMainFormIsUnmarked",
     {{300, 3, 1}, {181, 2, 1, true}, {182, 1, 1}, {183, 4, 1, true}},
     kPrintMarkedForms,
     0,
     DMDUP_SIMPLEX,
     1,
     0,
     0,
     0,
     0,
     {},
     "A4P 181000@15 | A4P 183000@15"},
    {"OneFormCopyAllItsPagesOncePerCopy",
     {{180, 1, 2}, {181, 2, 1}},
     kPrintOneForm,
     0,
     DMDUP_SIMPLEX,
     2,
     180,
     0,
     0,
     0,
     {},
     "A4P 180000@15 | A4P 180001@20 | A4P 180000@15 | A4P 180001@20"},
    {"OnePageOncePerCopy",
     {{180, 1, 3}},
     kPrintPages,
     1,
     DMDUP_SIMPLEX,
     3,
     180,
     180001,
     180001,
     0,
     {},
     "A4P 180001@20 | A4P 180001@20 | A4P 180001@20"},
    {"APageRangeOncePerCopy",
     {{180, 1, 4}},
     kPrintPages,
     1,
     DMDUP_SIMPLEX,
     2,
     180,
     180001,
     180002,
     0,
     {},
     "A4P 180001@20 | A4P 180002@15 | A4P 180001@20 | A4P 180002@15"},
    {"ARangeOfTheWholeSerieStopsEveryFormAfterTheLastPage",
     {{180, 1, 3}, {181, 2, 3}},
     kPrintSerie,
     0,
     DMDUP_SIMPLEX,
     1,
     0,
     180000,
     180001,
     0,
     {},
     "A4P 180000@15 | A4P 180001@20 | A4P 181000@15"},
    {"AnotherKindPrintsNothing", {{180, 1, 1}}, 2, 0, DMDUP_SIMPLEX, 1, 180, 0, 0, 0, {}, ""},
};

// Gives each test an empty form collection, recorded services and a program folder of its own. The
// TEST_P below runs once per case in the table; the TEST_F tests share the setup but must not call
// GetParam().
class PrintEngineOrder : public testing::TestWithParam<OrderCase> {
protected:
    PrintEngineOrder() : folder_("printeng"), servicesScope_(services) {
        CFormModelEnvironment environment;
        environment.programFolder = folder_.path();
        environment.caption = "rovantak";
        // Names only forms 180 and 181 and returns null for other numbers. These names end up in
        // the titles of the spool documents.
        environment.formNoToString = [](const int* formNo) -> const char* {
            return *formNo == 180 ? "ENKLIENT" : *formNo == 181 ? "LISTA" : nullptr;
        };
        // Made here and not in the initializer list because the environment has to be filled in
        // first.
        scope_ = std::make_unique<CFormModelEnvironmentScope>(environment);
    }

    // Adds the forms in the order the case lists them, unsorted, so that the ordering is left to
    // the engine. It appends to what is there: a second call in one test needs forms.clear()
    // before it.
    void build(const OrderCase& c) {
        for (const TestForm& shape : c.forms) {
            auto form = std::make_unique<CFormItem>();
            form->FormNo = shape.formNo;
            form->MultNo = 1;
            form->EnclNoInternal = shape.enclNo;
            if (shape.marked) {
                form->Type |= FORM_PRINT_MARK;
            }
            for (int page = 0; page < shape.pages; ++page) {
                auto item = std::make_unique<CPageItem>();
                // The third page of form 180 is 180 * 1000 + 2 = 180002. Pages count from 0 in the
                // key, so 180000 is page 1, an odd page with left margin 15, and 180001 an even
                // one with 20.
                item->PageNo = shape.formNo * 1000 + page;
                form->appendPage(std::move(item));
            }
            forms.appendForm(std::move(form));
        }
        for (const std::int32_t key : c.emptyPages) {
            // Opening the stream creates a file of zero bytes, and the temporary closes it at
            // once. The other pages have no file at all and are still expected on paper, so an
            // empty file and an absent one are different cases. The path depends on the
            // environment set up by the constructor.
            std::ofstream(pageFilePath(PAGE_CONTROLS, key));
        }
    }

    // Members are destroyed in reverse order: the forms go first, then the environment scope, then
    // the services scope before the services it refers to, and the folder last.
    CTempFolder folder_;
    CRecordingServices services;
    CServicesScope servicesScope_;
    std::unique_ptr<CFormModelEnvironmentScope> scope_;
    CFormCollection forms;
};

// A program folder of the test's own holding the client status sheet's pages, the form model's
// program folder while it lives.
class CStatusSheetFolder {
public:
    explicit CStatusSheetFolder(const char* name) : folder_(name) {
        // The pages are copied so that the tests can write their PDF files beside them without
        // touching the build's own share folder. copy_file() throws when a source is absent, which
        // fails the test at once.
        for (const char* page : {"180000.ctl", "180000.gra"}) {
            fs::copy_file(fs::path(KELMO_BUILD_SHARE) / page, folder_.path() / page);
        }
        CFormModelEnvironment environment;
        environment.programFolder = folder_.path();
        environment.caption = "rovantak";
        scope_ = std::make_unique<CFormModelEnvironmentScope>(environment);
    }
    fs::path path() const { return folder_.path(); }

private:
    // Declared before the scope, so the form model stops using the folder before the folder object
    // is destroyed.
    CTempFolder folder_;
    std::unique_ptr<CFormModelEnvironmentScope> scope_;
};

} // namespace

TEST_P(PrintEngineOrder, SheetsOfTheJob) {
    const OrderCase& c = GetParam();
    build(c);
    RecordingPrinter printer;
    CPrintEngine engine(nullptr, &forms, c.kind, c.formNo, 1, c.firstPageKey, c.lastPageKey, c.copies,
                        c.bookletOrder);
    engine.setMargins(10, 15, 20);
    engine.a4Duplex = c.a4Duplex;
    engine.usePrinterSettings = c.usePrinterSettings;
    // A plain pointer: the printer is declared before the engine and so is destroyed after it.
    engine.printerDisplay = &printer;
    engine.moduleTitle = "rovantak";
    // Stands in for the engine's own page windows, so the order of the pages can be tested without
    // drawing real forms.
    engine.makeFrame = [&printer](const CFieldValueTable&, std::int32_t pageKey, std::int32_t) {
        return std::make_unique<NotingFrame>(printer, pageKey);
    };
    // Has to come before runJob(): it settles whether there is anything to print, which
    // positioned() then tells, while runJob() returns the number of sides.
    engine.printDocument();
    const int sides = engine.runJob();
    // A case that expects no sheets ends here, since the recording printer's initial sheet would
    // still show up in describe() and in the count.
    if (*c.sheets == '\0') {
        EXPECT_EQ(sides, 0);
        EXPECT_FALSE(engine.positioned());
        return;
    }
    EXPECT_EQ(printer.describe(), c.sheets);
    // Empty backs count as sides: the two-sided case of a three-page and a two-page form gives 6
    // sides for 5 pages.
    EXPECT_EQ(static_cast<std::size_t>(sides), printer.sheets.size());
    // Every spool document is named after the page it begins with.
    EXPECT_EQ(printer.documents.size(), static_cast<std::size_t>(printer.sheets.back().document) + 1);
    // The prefix is 22 characters long: 8 + 1 + 8 + 1 + 4. The page name after it is left to the
    // next test.
    EXPECT_EQ(printer.documents.front().view().substr(0, 22), "Utskrift rovantak sida");
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrintEngineOrder, testing::ValuesIn(kOrderCases),
                         [](const testing::TestParamInfo<OrderCase>& named) { return named.param.name; });

TEST_F(PrintEngineOrder, TheBookletsSheetsTakeTheA3SettingsAndTheirDocumentsAreNamedByPage) {
    // build() reads only the forms and the empty pages of a case; the kind, booklet order and
    // copies take effect through the engine's constructor below.
    build({"", {{180, 1, 4}, {181, 2, 1}}, kPrintSerie, 1, DMDUP_SIMPLEX, 1});
    RecordingPrinter printer;
    CPrintEngine engine(nullptr, &forms, kPrintSerie, 0, 0, 0, 0, 1, 1);
    engine.setMargins(10, 15, 20);
    engine.printerDisplay = &printer;
    engine.moduleTitle = "rovantak";
    // The A3 and A4 values differ in orientation, duplex and bin, so settings taken from the wrong
    // group show up in the comparison.
    engine.a3Orientation = DMORIENT_LANDSCAPE;
    engine.a3Duplex = DMDUP_HORIZONTAL;
    engine.a3Bin = DMBIN_LOWER;
    engine.a4Orientation = DMORIENT_PORTRAIT;
    engine.a4Bin = DMBIN_FORMSOURCE;
    engine.makeFrame = [&printer](const CFieldValueTable&, std::int32_t pageKey, std::int32_t) {
        return std::make_unique<NotingFrame>(printer, pageKey);
    };
    engine.printDocument();
    // Already true before the job runs, because the serie begins with the booklet.
    EXPECT_TRUE(engine.a3Mode());
    engine.runJob();
    // Two A3 sides and one A4 side. The assertion ends the test on another count, as the lines
    // below index the sheets.
    ASSERT_EQ(printer.sheets.size(), 3u);
    EXPECT_EQ(printer.sheets[0].settings,
              (CPageSettings{DMORIENT_LANDSCAPE, DMPAPER_A3, DMBIN_LOWER, DMDUP_HORIZONTAL}));
    EXPECT_EQ(printer.sheets[1].settings, printer.sheets[0].settings);
    // a4Duplex was not set above, so this also checks that it starts out as one-sided.
    EXPECT_EQ(printer.sheets[2].settings,
              (CPageSettings{DMORIENT_PORTRAIT, DMPAPER_A4, DMBIN_FORMSOURCE, DMDUP_SIMPLEX}));
    EXPECT_EQ(printer.documents,
              (std::vector<RWCString>{"Utskrift rovantak sida ENKLIENT-1", "Utskrift rovantak sida LISTA-1"}))
        << "the entry names of the first pages (no page files: every ordinal is 1)";
}

TEST_F(PrintEngineOrder, ManyCopiesOrPagesTellTheirProgressAndStopWhenAskedToAfterThePagesPrinted) {
    struct Case {
        std::vector<TestForm> forms;
        std::int32_t copies;
        // Avbryt at this step, before the page after it.
        std::size_t stopAt;
        // All forms of one copy together: 5 + 7 = 12 in the second case.
        std::int32_t pagesACopy;
        // One text per call of the progress handler, which comes before each page except the
        // first. With two pages a copy, step 1 precedes page 2 of copy 1, and steps 2 and 3
        // precede the two pages of copy 2.
        std::vector<RWCString> steps;
    };
    const Case cases[] = {
        // Avbryt before the second copy's second page.
        {{{180, 1, 2}},
         3,
         3,
         2,
         {"Skriver ut kopia 1 av 3", "Skriver ut kopia 2 av 3", "Skriver ut kopia 2 av 3"}},
        // One copy of many pages counts its pages; Avbryt before the fifth.
        {{{180, 1, 5}, {181, 2, 7}},
         1,
         4,
         12,
         {"Skriver ut sida 2 av 12", "Skriver ut sida 3 av 12", "Skriver ut sida 4 av 12",
          "Skriver ut sida 5 av 12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pagesACopy);
        // Both cases use the collection of the same test, so without this the second would also
        // hold the first case's form.
        forms.clear();
        build({"", c.forms, kPrintSerie, 0, DMDUP_SIMPLEX, 1});
        RecordingPrinter printer;
        CPrintEngine engine(nullptr, &forms, kPrintSerie, 0, 0, 0, 0, c.copies, 0);
        engine.setMargins(10, 15, 20);
        engine.printerDisplay = &printer;
        engine.makeFrame = [&printer](const CFieldValueTable&, std::int32_t pageKey, std::int32_t) {
            return std::make_unique<NotingFrame>(printer, pageKey);
        };
        EXPECT_EQ(engine.pagesACopy(), c.pagesACopy);
        std::vector<RWCString> steps;
        std::vector<float> percents;
        engine.progress = [&](const RWCString& text, float percent) {
            steps.push_back(text);
            percents.push_back(percent);
            // The step is stored before the comparison, so the call numbered stopAt is the one
            // that refuses: with 3 the answers are true, true, false.
            return steps.size() < c.stopAt;
        };
        engine.printDocument();
        // The first page is printed without asking, and step n asks about page n + 1. Refusing
        // step 3 therefore leaves exactly 3 pages.
        EXPECT_EQ(engine.runJob(), static_cast<int>(c.stopAt));
        EXPECT_EQ(printer.sheets.size(), c.stopAt);
        EXPECT_EQ(steps, c.steps);
        // Neighbouring steps may report the same percentage, but it must not fall, and the next
        // line requires that it rises over the whole run.
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
        EXPECT_LT(percents.front(), percents.back());
    }
}

TEST_F(PrintEngineOrder, AConverterThatIsNotReadyPrintsNothing) {
    build({"", {{180, 1, 1}}, kPrintSerie, 0, DMDUP_SIMPLEX, 1});
    CPSFileClient converter;
    // Set by hand, without starting the converter, to put it in the state where it cannot take a
    // job.
    converter.usable = 0;
    RecordingPrinter printer;
    CPrintEngine engine(nullptr, &forms, kPrintSerie, 0, 0, 0, 0, 1, 0);
    engine.printerDisplay = &printer;
    engine.setPrintOption(1);
    engine.converter = &converter;
    // Counts the page windows, to show that the job is given up before a single one is made.
    int frames = 0;
    engine.makeFrame = [&](const CFieldValueTable&, std::int32_t pageKey, std::int32_t) {
        ++frames;
        return std::make_unique<NotingFrame>(printer, pageKey);
    };
    engine.printDocument();
    EXPECT_FALSE(engine.positioned());
    EXPECT_EQ(engine.runJob(), 0);
    EXPECT_EQ(frames, 0);
}

// --- A form into a PDF file. ---

TEST(PrintEngineFile, AClientsStatusSheetPrintedThroughTheConverterReadsBackWithItsSwedishLetters) {
    // Running the tool with -v only finds out whether it can be started; without it the test is
    // skipped, not failed.
    if (!programOutput(QStringLiteral("pdftotext"), {QStringLiteral("-v")})) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    // Comes before the forms, so the form model has its program folder while they are created and
    // until they are destroyed.
    const CStatusSheetFolder folder("printpdf");
    CRecordingServices services;
    CServicesScope servicesScope(services);

    CFormCollection forms;
    forms.addForm(180, 1, 1, 0, 1, 0);
    CTqForm form(forms, 180000, 1);
    const std::pair<int, const char*> values[] = {
        {2, "Åkessons Bygg AB"}, {3, "Östra Ågatan 12"}, {5, "Uppsala"},
        {10, "Ensamstående"},    {11, "556677-8899"},
    };
    for (const auto& [field, text] : values) {
        // A field's key is the page key times 1000 plus its number: field 2 of page 180000 is
        // 180000002. The literals are UTF-8 and are converted because the form takes cp1252 text.
        form.setField(180000000 + field, utf8ToCp1252(text), 1);
    }

    // The order matters: the file name is set first, then the converter is started and prepared,
    // and only then is it asked whether it is usable and for its display.
    CPSFileClient converter;
    converter.setFileName(utf8ToCp1252((folder.path() / "Status alla program.pdf").string()));
    converter.startConverter(CPSFileClient::Pdf);
    converter.prepareConversion();
    ASSERT_EQ(converter.usable, 1);
    // makeFrame is left unset in this test, so the form's real page is drawn into the file and not
    // merely noted.
    CPrintEngine engine(nullptr, &forms, kPrintOneForm, 180, 1, 0, 0, 1, 0);
    engine.setMargins(10, 10, 10);
    engine.footerTexts = {"Dizoro 2013.12.102", "rovantak", "Åkessons Bygg AB"_cp};
    engine.setPrintOption(1);
    engine.converter = &converter;
    engine.printerDisplay = converter.display();
    RWCString restored;
    // The engine is expected to hand this text back unchanged through restorePrinter once the job
    // is done.
    engine.savedPrinterText = "Kontor,,";
    engine.restorePrinter = [&restored](const RWCString& text) { restored = text; };
    engine.printDocument();
    ASSERT_TRUE(engine.positioned());
    EXPECT_EQ(engine.runJob(), 1);
    EXPECT_EQ(restored, RWCString("Kontor,,"));

    const fs::path pdf = folder.path() / "Status alla program.pdf";
    ASSERT_TRUE(fs::exists(pdf)) << "the converter put the file in place";
    // The "-" makes pdftotext write to standard output, which programOutput() returns, in place of
    // a text file.
    const auto text = programOutput(QStringLiteral("pdftotext"),
                                    {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    ASSERT_TRUE(text);
    // Runs of blanks and line breaks become one blank, so that a value of several words is found
    // however pdftotext spaces or breaks it.
    const QString words =
        QString(*text).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    for (const auto& [field, value] : values) {
        EXPECT_TRUE(words.contains(QString::fromUtf8(value))) << value << " in: " << words.toStdString();
    }
}

// A job into a file that the user stops leaves the file named as it was and names no file
// written; one that runs to its end puts the new file under the name typed in the save dialog
// and names that file.
TEST(PrintEngineFile, AStoppedJobLeavesTheFileAsItWasAndAWholeOneNamesTheFileWritten) {
    const CStatusSheetFolder folder("printstop");
    CRecordingServices services;
    CServicesScope servicesScope(services);
    CFormCollection forms;
    forms.addForm(180, 1, 1, 0, 1, 0);
    const fs::path named = folder.path() / "Status.pdf";
    const fs::path typed = folder.path() / "Annat namn.pdf";
    // Reads in binary so the bytes compare exactly. A file that cannot be opened gives an empty
    // string, which matches neither the earlier text nor a PDF header.
    const auto bytesOf = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    for (const bool stopped : {true, false}) {
        SCOPED_TRACE(stopped ? "stopped" : "whole");
        // Written anew in each round; the temporary stream closes at the end of the statement, so
        // the file is complete before the converter looks for it.
        std::ofstream(named, std::ios::binary | std::ios::trunc) << "the earlier file";
        // The file named is there: the save dialog asks, and the user keeps the name (and replaces
        // the file) or types another.
        if (stopped) {
            // Two answers are queued: the name from the save dialog and then the yes to replacing
            // the file. The other round types a name that does not exist yet, so it queues no
            // second answer.
            services.answerFile(RWCString(named.string()));
            services.answerNext(IDYES);
        } else {
            services.answerFile(RWCString(typed.string()));
        }
        CPSFileClient converter;
        converter.setFileName(RWCString(named.string()));
        converter.startConverter(CPSFileClient::Pdf);
        converter.prepareConversion();
        ASSERT_EQ(converter.usable, 1);
        // Three copies of the one-page form, because progress is asked between pages: a job of a
        // single page would offer no step at which to stop.
        CPrintEngine engine(nullptr, &forms, kPrintOneForm, 180, 1, 0, 0, 3, 0);
        engine.setPrintOption(1);
        engine.converter = &converter;
        engine.printerDisplay = converter.display();
        engine.progress = [&](const RWCString&, float) { return !stopped; };
        engine.printDocument();
        engine.runJob();
        // Holds in both rounds for different reasons: the stopped job must not replace the file
        // although the user agreed to it, and the whole job writes to the other name.
        EXPECT_EQ(bytesOf(named), "the earlier file");
        if (stopped) {
            EXPECT_TRUE(converter.writtenFile().isNull());
        } else {
            // A PDF file begins with these four characters, so this shows that a real document,
            // and not an empty placeholder, reached the typed name.
            EXPECT_TRUE(bytesOf(typed).starts_with("%PDF"));
            EXPECT_EQ(converter.writtenFile(), RWCString(typed.string()));
        }
    }
}
