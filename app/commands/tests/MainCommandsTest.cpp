// The main window's commands of this folder on both engines, run through their command ids from the
// program's menu bar as the main window binds them: base data, firm data, the import of filed
// dates, printing (to a printer, to PDF, letters), changing deferrals, notes, the spreadsheet
// export and the options; and the letter services of a client.

#include "CommandsTestSupport.h"

#include "app/commands/DBasuppgifter.h"
#include "app/commands/DByraUppgifter.h"
#include "app/commands/DOptions.h"
#include "app/commands/DUtskriftsmeny.h"
#include "db/CRekoRec.h"
#include "forms/model/FieldTypes.h"
#include "platform/kit/qt/zListControls.h"
#include "platform/win/WinFiles.h"
#include "reports/FormCatalogue.h"

#include <QMdiArea>

using namespace dbtest;
using namespace commandstest;

namespace {

// The menu ids that the tests below choose. The first test only looks each one up in the menu, and
// each is then run with choose() in at least one later test.
constexpr int kCommands[] = {772, 773, 778, 788, 796, 813, 841, 849};

// A form of the document with one page and text fields.
void addForm(CFormCollection& forms, std::int32_t formNo, std::int32_t serie,
             std::initializer_list<int> fields, std::int32_t copyNo = 1) {
    // Builds a form whose single page carries the number formNo * 1000, so form 220 gets page
    // 220000. The window tests, fieldOf and setFieldOf rely on that numbering. The fields start
    // out empty, which lets a test tell a field that was filled from one that was left alone.
    auto form = std::make_unique<CFormItem>();
    form->FormNo = formNo;
    form->MultNo = copyNo;
    form->SerieNo = serie;
    CPageItem& page = form->appendPage(frametest::makePage(formNo * 1000));
    for (int n : fields) {
        page.appendField(std::make_unique<CFieldItem>(n, 0, "", TEXT_FIELD));
    }
    forms.appendForm(std::move(form));
}

// A field id packs form, page and field: 220000001 gives form 220 (/ 1000000), page 220000 (/
// 1000) and field 1 (% 1000). Only copy 1 of the form is searched. A missing form, page or field
// gives "(saknas)" instead of an empty text, so a comparison with "" passes only when the field
// really exists and is empty.
RWCString fieldOf(CFormCollection& forms, std::int32_t fieldId) {
    const CFormItem* form = forms.findForm(fieldId / 1000000, 1);
    const CPageItem* page = form ? form->findPage(fieldId / 1000) : nullptr;
    const CFieldItem* field = page ? page->findField(fieldId % 1000) : nullptr;
    return field ? field->Text : RWCString("(saknas)");
}

// Splits the id as fieldOf does, but without checks on the way: the form and the field must have
// been added with addForm first, as copy 1, or a null pointer is followed.
void setFieldOf(CFormCollection& forms, std::int32_t fieldId, const RWCString& text) {
    forms.findForm(fieldId / 1000000, 1)->findPage(fieldId / 1000)->findField(fieldId % 1000)->Text = text;
}

// Puts the program's real menu on top of the fixture for the commands. A test normally adds forms,
// brings a fake window to the front, registers with whenShown what to do in the next dialog, and
// then runs a command. The outcome is read from what the recording host, printing, boxes and frame
// have collected, or from the database and the settings.
class MainCommandsTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        // A skip inside the base SetUp only returns from that function, so it has to be asked for
        // here before the frame, the commands and the resources are used.
        if (IsSkipped()) {
            return;
        }
        menu = new zMenu(769, resources);
        frame->setMenu(menu);
        // Binding needs the finished menu, and what it returns is kept so that the first test can
        // name the commands that were not bound.
        missing = commands->bindTo(*menu);
        frame->show();
    }
    // Chooses the command in the menu bar, as the user does.
    void choose(int id) {
        // The assertion leaves only this function when the item is missing; the calling test goes
        // on, and its own expectations then fail as well.
        ASSERT_TRUE(menu->item(id)) << id;
        menu->item(id)->trigger();
        // Lets work that the command has queued finish before the test looks at the result.
        settle();
    }
    // Returns the window it was given, so that a test can create it, bring it to the front and
    // keep the pointer in one expression. The commands act on the window in front, so this call
    // decides which form or client they work with.
    template <class Window> Window* activate(Window* window) {
        window->show();
        frame->mdiArea()->setActiveSubWindow(window);
        settle();
        return window;
    }

    zMenu* menu = nullptr;
    QStringList missing;
};

TEST_P(MainCommandsTest, EveryCommandIsBoundAndEnabledInTheMenu) {
    // Joins the unbound commands into the failure text, so that a failure names them instead of
    // only saying that the list was not empty.
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(",")).toStdString();
    for (int id : kCommands) {
        EXPECT_TRUE(menu->isItemEnabled(id)) << id;
    }
}

TEST_P(MainCommandsTest, BaseDataAndFirmDataOpenTheirDialogs) {
    bool baseData = false;
    // The handler is registered before the command is chosen, because the dialog opens while
    // choose() is still running and has to be closed from inside. The flag proves that a dialog of
    // this type did appear; without it a command that opened nothing would pass unnoticed.
    whenShown<DBasuppgifter>([&](DBasuppgifter& d) {
        baseData = true;
        d.press(IDCANCEL);
    });
    choose(772);
    EXPECT_TRUE(baseData);

    bool plain = false;
    // With no letter in front, command 773 opens the general dialog. The same command gives
    // DByraUppgifter further down, once a window on page 220000 is active.
    whenShown<DGenerellByraUppgifter>([&](DGenerellByraUppgifter& d) {
        plain = true;
        d.press(IDCANCEL);
    });
    choose(773);
    EXPECT_TRUE(plain);

    // With the letter in front, the letter's client shows its responsible staff member.
    addClientWithStaffMember();
    addForm(frame->forms(), 220, 60, {1});
    // Field 1 of the letter holds the client's number. The dialog is expected to take its client
    // from here, which getPersonalNo confirms below.
    setFieldOf(frame->forms(), 220000001, "460315-1236");
    activate(new frametest::FakeFormWindow(frame.get(), 220000, 1));
    RWCString staff;
    whenShown<DByraUppgifter>([&](DByraUppgifter& d) {
        staff = d.getXField(DByraUppgifter::kStaffName);
        EXPECT_EQ(d.getPersonalNo(), "460315-1236");
        d.press(IDCANCEL);
    });
    choose(773);
    EXPECT_EQ(staff, "Erik Fors");
    EXPECT_TRUE(frame->recalculated.empty()) << "Avbryt stores nothing and the letter stays as it is";

    // The firm's data stored with OK shows at once in the open letter.
    auto* letter = new frametest::FakeFormWindow(frame.get(), 220000, 1);
    activate(letter);
    whenShown<DByraUppgifter>([&](DByraUppgifter& d) {
        d.setField(DByraUppgifter::kNamn, "Byran Ek AB");
        d.press(IDOK);
    });
    choose(773);
    EXPECT_EQ(env().value("SELECT Name FROM BYRAUPPGIFTER"), "Byran Ek AB");
    // Two windows on page 220000 are open by now, but the page is listed once. The list was still
    // empty after the cancelled dialog, so this entry comes from OK alone.
    EXPECT_EQ(frame->recalculated, (std::vector<std::int32_t>{220000}));
    EXPECT_GE(letter->refreshed, 1);
}

TEST_P(MainCommandsTest, TheFiledDatesAreImportedFromTheChosenFolder) {
    env().addClient("460315-1236", "Anna");
    // The row for period 201301 has to exist with empty dates: the import is checked by the date
    // it puts into this row.
    env().run({"INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period, LamnadBok, LamnadLon) VALUES "
               "('460315-1236', '201301', '', '')"});
    const std::string empty = env().root() + "/tom";
    const std::string folder = env().root() + "/kma";
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/Kelmo Dizoro.txt")
        << "460315-1236;a;b;2013-02-12;c;d;e;201301;Y;201301;Y\n;;;\n";

    // Cancelled at once: nothing at all.
    boxes.cancelFolder();
    // This first run also leaves one entry in folderRequests, which is why the next run is checked
    // from index 1.
    choose(778);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(setting(keys::kKelmoSkatteimportkelmo), "");

    // A folder without the file is asked for again; cancelling the options stores the folder.
    boxes.answerFolder(RWCString(empty));
    boxes.answerFolder(RWCString(folder));
    choose(778);
    // The administration program's folder is not there: the choice opens on the data folder.
    ASSERT_FALSE(setting(keys::kMapparData).isNull());
    EXPECT_EQ(boxes.folderRequests.at(1).initialFolder, setting(keys::kMapparData));
    // The second question opens on the folder just chosen, although that folder held no file.
    EXPECT_EQ(boxes.folderRequests.at(2).initialFolder, RWCString(empty));
    EXPECT_EQ(texts(), (std::vector<RWCString>{"Ingen importfil hittades.", "Importen avbröts."_cp}));
    EXPECT_EQ(setting(keys::kKelmoSkatteimportkelmo), RWCString(folder));
    // The start page comes back when the import ends.
    EXPECT_EQ(frame->opened, (std::vector<CRecordingFrame::Opened>{{701, 1, 0, 0}}));

    boxes.clear();
    host->filedDatesChoices = CFiledDatesChoices{"2013", "Jan:", true, true};
    boxes.answerFolder(RWCString(folder));
    choose(778);
    // The folder stored by the cancelled run is now where the question opens, in place of the data
    // folder.
    EXPECT_EQ(boxes.folderRequests.back().initialFolder, RWCString(folder));
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[0], "Följande rader i importfilen har fel form och lästes inte in:\r\nRad 2: ;;;"_cp);
    EXPECT_EQ(texts()[1], "Antal importerade skatteuppgifter till samtliga klienter: 1");
    EXPECT_EQ(boxes.messages[1].caption, "Dizoro");
    EXPECT_EQ(env().value("SELECT LamnadLon FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = '460315-1236'"),
              "2013-02-12");
}

TEST_P(MainCommandsTest, PrintingAReportGoesThroughThePrintMenuToThePrinter) {
    whenShown<DUtskriftsmeny>([](DUtskriftsmeny& d) {
        // Choice 110 is the address list, which is printed from form 145. The job below is checked
        // for both the title and the form number.
        d.controlAs<zRadioButton>(110)->click();
        click(d, IDOK);
    });
    choose(788);
    // An assertion, not an expectation: jobs[0] is read next and must exist.
    ASSERT_EQ(printing.jobs.size(), 1u);
    const CRecordingPrinting::Job& job = printing.jobs[0];
    EXPECT_EQ(job.mode, printkind::Marked);
    EXPECT_EQ(job.title, "Adresslista");
    EXPECT_EQ(job.printer.name, "Kontor");
    EXPECT_EQ(job.forms, (std::vector<std::int32_t>{145}));
    EXPECT_FALSE(job.options.toPdf);
    // The settings of a form print: A4 duplex mode 1 without double-sided printing, bin 15.
    EXPECT_EQ(job.settings[5], 1);
    EXPECT_EQ(job.settings[6], 15);
    EXPECT_EQ(commands->lastPrintTitle(), "Adresslista");
    // Printing on paper also stores the chosen output, 0 for the printer. A print to PDF stores 1
    // here, and the next print menu opens on the stored choice.
    EXPECT_EQ(settings->readSettingInt(keys::kUtskriftFilFormat), 0);
    EXPECT_GE(host->beforeSaves, 2);

    // A cancelled menu prints nothing and answers 1.
    whenShown<DUtskriftsmeny>([](DUtskriftsmeny& d) { d.press(IDCANCEL); });
    // printForms gives 1 when the menu is cancelled and 0 otherwise. The job count stays at 1, the
    // job from the first part of the test.
    EXPECT_EQ(commands->printForms(0, ""), 1);
    EXPECT_EQ(printing.jobs.size(), 1u);

    // A report whose forms the document does not hold says so.
    whenShown<DUtskriftsmeny>([](DUtskriftsmeny& d) {
        d.controlAs<zRadioButton>(119)->click();
        click(d, IDOK);
    });
    // The answer is 0 although nothing was printed: the menu was confirmed, and the missing form
    // is told in a message and not through the return value.
    EXPECT_EQ(commands->printForms(0, ""), 0);
    EXPECT_EQ(printing.jobs.size(), 1u);
    EXPECT_EQ(texts(), (std::vector<RWCString>{"Den valda blanketten finns inte med i Kelmo Dizoro"}));
}

TEST_P(MainCommandsTest, APdfOfTheClientSheetIsNamedForTheSelectedClient) {
    settings->writeSettingInt(keys::kUtskriftSkrivTillPDF, 1);
    env().addClient("556036-0793", "Bolaget");
    // ExtraText1 of the client is set to the test's own folder, and the PDF file is expected there
    // under the client's number.
    env().run({RWCString("UPDATE BASINFO SET ExtraText1 = '") + env().root() +
               "' WHERE PersonalNo = '556036-0793'"});
    addForm(frame->forms(), 190, 20, {300, 11});
    addForm(frame->forms(), 701, 60, {21});
    // Field 21 of the start page names the selected client. The file name, and field 300 of form
    // 190 as it is filled for the print, both follow from this value.
    setFieldOf(frame->forms(), 701000021, "556036-0793");
    activate(new frametest::FakeFormWindow(frame.get(), 701000, 1));
    whenShown<DUtskriftsmeny>([](DUtskriftsmeny& d) {
        d.controlAs<zRadioButton>(printchoice::PdfFile)->click();
        d.controlAs<zRadioButton>(113)->click();
        click(d, IDOK);
    });
    EXPECT_EQ(commands->printForms(0, ""), 0);
    ASSERT_EQ(printing.jobs.size(), 1u);
    const CRecordingPrinting::Job& job = printing.jobs[0];
    EXPECT_TRUE(job.options.toPdf);
    // The name is the report's title, two spaces and the client's number; the double space is part
    // of the expected name.
    EXPECT_EQ(job.options.pdfFile, RWCString(env().root()) + "/Status enskilt program  556036-0793.pdf");
    EXPECT_EQ(job.forms, (std::vector<std::int32_t>{190}));
    EXPECT_EQ(fieldOf(frame->forms(), 190000300), "556036-0793");
    // Stored by the print itself, and the reason why the first pass of the loop below finds the
    // menu on the PDF file.
    EXPECT_EQ(settings->readSettingInt(keys::kUtskriftFilFormat), 1);
    // The user is told where the file went, and the file is opened after that message, not by the
    // conversion under it.
    EXPECT_EQ(texts(), (std::vector<RWCString>{"PDF-filen sparas som "_cp + job.options.pdfFile + "."}));
    EXPECT_FALSE(job.options.openAfterConversion);
    EXPECT_EQ(boxes.openedDocuments, (std::vector<RWCString>{job.options.pdfFile}));

    // The next print menu opens on the PDF file again, and on the printer after a print on paper.
    for (const bool pdf : {true, false}) {
        // Starts as the wrong answer, so the expectation fails if the menu is never shown and the
        // handler never runs.
        bool shownOnPdf = !pdf;
        whenShown<DUtskriftsmeny>([&](DUtskriftsmeny& d) {
            shownOnPdf = d.getFileFormat() == 1;
            d.controlAs<zRadioButton>(printchoice::Printer)->click();
            d.controlAs<zRadioButton>(113)->click();
            click(d, IDOK);
        });
        commands->printForms(0, "");
        EXPECT_EQ(shownOnPdf, pdf);
    }
}

// The message after a print to a PDF file names the file as it was written: another name typed
// in the save dialog is the one named and opened, and a job that wrote no file (cancelled) names
// none. A print on paper with no printer says so and offers the PDF file.
TEST_P(MainCommandsTest, APdfPrintNamesTheFileWrittenAndNoPrinterOffersOne) {
    // The three flags choose the situation, answer is the reply to the question about a PDF file
    // when no printer exists, jobs is the number of prints expected, and named tells whether a
    // file is both reported and opened.
    settings->writeSettingInt(keys::kUtskriftSkrivTillPDF, 1);
    const RWCString typed = RWCString(env().root()) + "/Annat namn.pdf";
    const struct {
        const char* what;
        bool toPdf, noPrinters, writesNoFile;
        int answer;
        std::size_t jobs;
        bool named;
    } cases[] = {
        {"another name typed", true, false, false, 0, 1, true},
        {"a cancelled job", true, false, true, 0, 1, false},
        {"no printer, a PDF file instead", false, true, false, IDYES, 1, true},
        {"no printer, no PDF file", false, true, false, IDNO, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        printing.jobs.clear();
        // The recording printing reports this path as the file written, as if the user had typed
        // it in the save dialog. It differs from the name the command proposes, so a message built
        // from the proposal would be noticed.
        printing.writtenAs = typed;
        printing.writesNoFile = c.writesNoFile;
        // A copy, because the cases without a printer empty the list; it is put back straight
        // after the print. The frame's own printer is not put back, so a case added after those
        // starts without one.
        const auto printers = printing.printers;
        if (c.noPrinters) {
            printing.printers.clear();
            frame->setPrinter(std::nullopt);
            boxes.answerNext(c.answer);
        }
        whenShown<DUtskriftsmeny>([&](DUtskriftsmeny& d) {
            d.controlAs<zRadioButton>(c.toPdf ? printchoice::PdfFile : printchoice::Printer)->click();
            d.controlAs<zRadioButton>(110)->click();
            click(d, IDOK);
        });
        commands->printForms(0, "");
        printing.printers = printers;
        ASSERT_EQ(printing.jobs.size(), c.jobs);
        // Holds for the case that chose the printer too: a yes to the question turns the paper
        // print into a PDF job.
        if (c.jobs == 1) {
            EXPECT_TRUE(printing.jobs[0].options.toPdf);
        }
        if (c.noPrinters) {
            EXPECT_TRUE(boxes.shown("Det finns ingen skrivare installerad"));
        }
        const RWCString named = "PDF-filen sparas som "_cp + typed + ".";
        EXPECT_EQ(boxes.shown(named), c.named);
        // This is only the start of the message, so it also finds one that names some other file.
        // With the cancelled job neither text may have been shown.
        EXPECT_EQ(boxes.shown("PDF-filen sparas som"_cp), c.named) << "no other file is named";
        EXPECT_EQ(boxes.openedDocuments, c.named ? std::vector<RWCString>{typed} : std::vector<RWCString>{});
        // Emptied here so that a document opened in one case cannot count in the next.
        boxes.openedDocuments.clear();
    }
}

TEST_P(MainCommandsTest, AReportToPdfFromTheStartPageOrTheRegisterIsNamedAfterTheReport) {
    settings->writeSettingInt(keys::kUtskriftSkrivTillPDF, 1);
    env().addClient("556036-0793", "Bolaget");
    // The client sheet and a selected client are present on purpose. They are what would give the
    // file a client's name, and the two lists must ignore them.
    addForm(frame->forms(), 190, 20, {300, 11});
    addForm(frame->forms(), 701, 60, {21});
    setFieldOf(frame->forms(), 701000021, "556036-0793");
    const struct {
        int choice;
        const char* file;
    } reports[] = {{110, "/adresslista.pdf"}, {111, "/telefonlista.pdf"}};
    // The start page is in front in the first round. In the second a plain child window, which
    // shows no form, takes its place and stands for a register.
    for (const bool register_ : {false, true}) {
        if (register_) {
            activate(new frametest::FakeChild(frame.get()));
        } else {
            activate(new frametest::FakeFormWindow(frame.get(), 701000, 1));
        }
        for (const auto& r : reports) {
            SCOPED_TRACE(r.file);
            printing.jobs.clear();
            whenShown<DUtskriftsmeny>([&](DUtskriftsmeny& d) {
                d.controlAs<zRadioButton>(printchoice::PdfFile)->click();
                d.controlAs<zRadioButton>(r.choice)->click();
                click(d, IDOK);
            });
            EXPECT_EQ(commands->printForms(0, ""), 0);
            ASSERT_EQ(printing.jobs.size(), 1u);
            const RWCString& file = printing.jobs[0].options.pdfFile;
            // The lengths are unsigned: a path shorter than the expected ending would make the
            // subtraction below wrap round to a huge start position.
            ASSERT_GE(file.length(), std::string(r.file).size()) << file;
            // Compares only the end of the path, so the folder is left open. For
            // "/adresslista.pdf" these are the last 16 characters; the leading slash makes sure
            // that nothing stands before the name.
            EXPECT_EQ(file(file.length() - std::string(r.file).size(), std::string(r.file).size()),
                      RWCString(r.file));
            // The client sheet is left as it was.
            EXPECT_EQ(fieldOf(frame->forms(), 190000300), "");
        }
    }
}

TEST_P(MainCommandsTest, TheCoverLettersPrintThroughTheChoiceTheMenuOpensOn) {
    addForm(frame->forms(), 211, 20, {1});
    // A second copy of the same form, so the job may hold more than one entry; each of them has to
    // be form 211.
    addForm(frame->forms(), 211, 20, {1}, 2);
    for (const std::int32_t shown : {211000, 213000, 210000}) {
        SCOPED_TRACE(shown);
        printing.jobs.clear();
        boxes.clear();
        // The other two forms are added only when their turn comes, so the first round runs with
        // nothing but the letters in the document.
        if (shown == 213000) {
            addForm(frame->forms(), 213, 20, {1});
        } else if (shown == 210000) {
            addForm(frame->forms(), 210, 20, {1});
        }
        activate(new frametest::FakeFormWindow(frame.get(), shown, 1));
        int chosen = 0;
        whenShown<DUtskriftsmeny>([&](DUtskriftsmeny& d) {
            // Reads the choice without clicking one. The point is that the menu already stands on
            // 122 for each of the three pages.
            chosen = d.reportChoice();
            click(d, IDOK);
        });
        EXPECT_EQ(commands->printForms(0, ""), 0);
        EXPECT_EQ(chosen, 122);
        EXPECT_TRUE(texts().empty());
        ASSERT_EQ(printing.jobs.size(), 1u);
        // The letters, and no other form.
        ASSERT_FALSE(printing.jobs[0].forms.empty());
        for (const std::int32_t form : printing.jobs[0].forms) {
            EXPECT_EQ(form, 211);
        }
    }
}

TEST_P(MainCommandsTest, CoverLettersNotYetMadeAreToldAsNothingToPrint) {
    // Forms 212 and 213 exist but form 211, the letter itself, does not, so choice 122 has nothing
    // to print.
    addForm(frame->forms(), 212, 20, {1});
    addForm(frame->forms(), 213, 20, {1});
    const struct {
        // The page in front decides the text: on 213000 the user is also told to tick the clients
        // and create the letters first, while 212000 gives the short message.
        std::int32_t shown;
        const char* text;
    } cases[] = {
        {213000, "Det finns inga följebrev att skriva ut. Kryssa för klienterna och skapa breven först."_cp},
        {212000, "Det finns inga följebrev att skriva ut."_cp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        boxes.clear();
        activate(new frametest::FakeFormWindow(frame.get(), c.shown, 1));
        whenShown<DUtskriftsmeny>([](DUtskriftsmeny& d) {
            d.controlAs<zRadioButton>(122)->click();
            click(d, IDOK);
        });
        EXPECT_EQ(commands->printForms(0, ""), 0);
        // The list is never cleared between the cases, so this covers the earlier case as well.
        EXPECT_TRUE(printing.jobs.empty());
        EXPECT_EQ(texts(), std::vector<RWCString>{RWCString(c.text)});
    }
}

TEST_P(MainCommandsTest, ALetterPrintsStraightIntoItsPdfFile) {
    env().addClient("556036-0793", "Bolaget");
    // The folder of the client decides where the letter is written, as it does for the client
    // sheet's PDF file.
    env().run({RWCString("UPDATE BASINFO SET ExtraText1 = '") + env().root() +
               "' WHERE PersonalNo = '556036-0793'"});
    // Bin 7 is set here to tell it from the 15 that the job got in the printer test; it comes back
    // as settings[6] below.
    settings->writeSettingInt(keys::kUtskriftA4Fack, 7);
    addForm(frame->forms(), 220, 60, {1});
    // No letter window in front: no file.
    EXPECT_EQ(commands->printBrev("Avtal", "556036-0793", false, false), "");
    activate(new frametest::FakeFormWindow(frame.get(), 220000, 1));
    // No whenShown goes before this call: the letter is printed without the print menu, and the
    // path of the file is the return value.
    const RWCString path = commands->printBrev("Avtal", "556036-0793", false, false);
    EXPECT_EQ(path, RWCString(env().root()) + "/Uppdragsbrev 1 556036-0793.pdf");
    EXPECT_TRUE(std::filesystem::exists(winSystemPath(path)));
    ASSERT_EQ(printing.jobs.size(), 1u);
    // The caller gets a path it can use at once, so the job has to wait until the file is written
    // before printBrev returns.
    EXPECT_TRUE(printing.jobs[0].options.waitForEnd);
    EXPECT_EQ(printing.jobs[0].settings[6], 7);
    EXPECT_EQ(commands->lastPrintTitle(), "Uppdragsbrev 556036-0793");
}

TEST_P(MainCommandsTest, ChangingDeferralsReopensTheRegisterInFront) {
    // With no window in front the deferral dialog still opens, on tab 0, but there is nothing to
    // open again.
    choose(796);
    EXPECT_EQ(host->deferralTabs, (std::vector<std::int32_t>{0}));
    EXPECT_TRUE(host->reopened.empty());
    activate(new frametest::FakeChild(frame.get()));
    choose(796);
    EXPECT_EQ(host->reopened, (std::vector<std::int32_t>{0}));
    // A form window in front is left as it is.
    activate(new frametest::FakeFormWindow(frame.get(), 190000, 1));
    choose(796);
    // Still the one entry from the register: the third run added none.
    EXPECT_EQ(host->reopened.size(), 1u);
}

TEST_P(MainCommandsTest, ANoteIsStoredAndPrintedAndItsListFilledAgain) {
    env().addClient("556036-0793", "Bolaget");
    addForm(frame->forms(), 452, 60, {2, 3});
    addForm(frame->forms(), 830, 60, {10, 11, 12, 13, 14, 15, 16, 17, 18, 30});
    // Field 3 of page 452000 holds the client whose note is written, and the note dialog is asked
    // for with that number.
    setFieldOf(frame->forms(), 452000003, "556036-0793");
    activate(new frametest::FakeFormWindow(frame.get(), 452000, 1));

    // Cancelled: nothing stored.
    choose(813);
    EXPECT_EQ(host->noteRequests, (std::vector<RWCString>{"556036-0793"}));
    EXPECT_EQ(host->noteChoicesEnabled, (std::vector<bool>{false}));
    EXPECT_EQ(env().count("SELECT * FROM HISTORIK"), 0);

    CNoteDialogResult note;
    note.personalNo = "556036-0793";
    note.noteDate = "2013-05-02";
    note.handlaggare = "EF";
    note.noteText = "Ringde om momsen";
    note.done = true;
    note.printRequested = true;
    // The host gets its own copy, so each later change to note has to be assigned again before the
    // command is chosen.
    host->note = note;
    whenShown<DUtskriftsmeny>([](DUtskriftsmeny& d) {
        // The print menu opened from a note already stands on one form, so OK alone prints the
        // note sheet and nothing else.
        EXPECT_EQ(d.formChoice(), printchoice::OneForm);
        click(d, IDOK);
    });
    choose(813);
    EXPECT_EQ(env().value("SELECT Kommentar FROM HISTORIK WHERE PersonalNo = '556036-0793'"),
              "Ringde om momsen");
    EXPECT_EQ(texts(), (std::vector<RWCString>{"Noteringen är sparad och skrivs ut!"_cp}));
    // Form 830 is filled before it is printed: field 12 gets the client's name from the register
    // and field 30 the text of the note. The dialog result carries only the number, so the name
    // must have been looked up.
    EXPECT_EQ(fieldOf(frame->forms(), 830000012), "Bolaget");
    EXPECT_EQ(fieldOf(frame->forms(), 830000017), "X");
    EXPECT_EQ(fieldOf(frame->forms(), 830000030), "Ringde om momsen");
    ASSERT_EQ(printing.jobs.size(), 1u);
    EXPECT_EQ(printing.jobs[0].forms, (std::vector<std::int32_t>{830}));

    boxes.clear();
    // Without a print request no print menu opens, so no handler is registered for this run, and
    // the message only says that the note is registered.
    note.printRequested = false;
    note.noteText = "Andra noteringen";
    host->note = note;
    choose(813);
    EXPECT_EQ(env().count("SELECT * FROM HISTORIK"), 2);
    EXPECT_EQ(texts(), (std::vector<RWCString>{"Noteringen är registrerad!"_cp}));

    // "Skriv ut" with the print menu cancelled: stored, and not said to be printed.
    boxes.clear();
    note.printRequested = true;
    note.noteText = "Tredje noteringen";
    host->note = note;
    whenShown<DUtskriftsmeny>([](DUtskriftsmeny& d) { click(d, IDCANCEL); });
    choose(813);
    EXPECT_EQ(env().count("SELECT * FROM HISTORIK"), 3);
    // Still the job of the first note. The note is stored whatever happens in the print menu; only
    // the message depends on it.
    EXPECT_EQ(printing.jobs.size(), 1u);
    EXPECT_EQ(texts(), (std::vector<RWCString>{"Noteringen är registrerad!"_cp}));
}

TEST_P(MainCommandsTest, TheSpreadsheetExportTakesTheActiveForm) {
    choose(841);
    // With no form in front the command does nothing, not even with an error.
    EXPECT_TRUE(host->exported.empty());
    activate(new frametest::FakeFormWindow(frame.get(), 145000, 1));
    choose(841);
    ASSERT_EQ(host->exported.size(), 1u);
    // The export works on the form number, so page 145000 becomes form 145, while the file name is
    // made from the title of the page and placed in the data folder.
    EXPECT_EQ(host->exported[0].first, 145);
    EXPECT_EQ(host->exported[0].second,
              settings->getSettingMapparData() + "/" + formNoToTitle(145000) + ".xml");
}

TEST_P(MainCommandsTest, TheOptionsRebuildTheFormWindowOnlyAfterANewFont) {
    auto* window = activate(new frametest::FakeFormWindow(frame.get(), 190000, 1));
    // A QPointer turns null when the widget is destroyed. That is how the test sees the rebuild:
    // the old window is gone, not merely refreshed.
    QPointer<QWidget> watched(window);
    whenShown<DOptions>([](DOptions& d) { d.press(IDCANCEL); });
    choose(849);
    EXPECT_FALSE(watched.isNull());
    // The font dialog reports a change, and it is the confirmed change that closes the window. The
    // cancelled options above left it alone.
    host->fontAnswers = {true};
    whenShown<DOptions>([](DOptions& d) {
        d.onTypsnittsinstallningar();
        d.press(IDOK);
    });
    choose(849);
    // Gives a window that is deleted later, through the event loop, time to disappear before the
    // check.
    settle();
    EXPECT_TRUE(watched.isNull());
}

TEST_P(MainCommandsTest, TheRightLetterOfAClientIsOpened) {
    addForm(frame->forms(), 220, 60, {1});
    addForm(frame->forms(), 230, 60, {1});
    env().addClient("556036-0793", "Bolaget");
    env().run(
        {"INSERT INTO DOKUMENT (PersonalNo, Handlaggare, Sokvag, Arendetext, Datum, Externtbrev) VALUES "
         "('556036-0793', 'EF', '/brev/avtal.pdf', 'Avtal', '2013-01-01', 1)"});
    // One external letter: opened at once when chosen, without the list.
    host->ownLetter = false;
    EXPECT_EQ(commands->openUppdragsbrevForKlient("556036-0793"), 1);
    EXPECT_EQ(boxes.openedDocuments, (std::vector<RWCString>{"/brev/avtal.pdf"}));
    EXPECT_TRUE(host->externalNames.empty());
    // No program on the machine opens it: the user is told so.
    boxes.openAnswer = false;
    // The return value is 1 here as well, so a caller cannot tell from it that the document failed
    // to open; only the message does.
    EXPECT_EQ(commands->openUppdragsbrevForKlient("556036-0793"), 1);
    EXPECT_TRUE(boxes.shown(openFailureText("/brev/avtal.pdf")));
    boxes.openAnswer = true;

    // The own letter: letter 1 marked external and letter 2 there give letter 2.
    host->ownLetter = true;
    CRekoRec external;
    external.setText(CRekoRec::PersonalNo, "556036-0793");
    // Marks letter 1 as external. Letter 2 has a record without the mark and is therefore the one
    // to fill: form 230 gets the client's number and form 220 stays empty.
    external.setText(CRekoRec::Externtbrev, "X");
    insertRecord(env(), "REKO1", external);
    CRekoRec second;
    second.setText(CRekoRec::PersonalNo, "556036-0793");
    insertRecord(env(), "REKO2", second);
    commands->openUppdragsbrevForKlient("556036-0793");
    EXPECT_EQ(fieldOf(frame->forms(), 230000001), "556036-0793");
    EXPECT_EQ(fieldOf(frame->forms(), 220000001), "");
    EXPECT_EQ(settings->readSettingInt(keys::kHuvudFonsterSidflikRad), 0);

    // Neither letter: the user chooses letter 1.
    env().addClient("460315-1236", "Anna");
    host->rekoLetter = 1;
    commands->openUppdragsbrevForKlient("460315-1236");
    // One question in total, so the first client, whose letter followed from the records, did not
    // cause any.
    EXPECT_EQ(host->rekoChoices, 1);
    EXPECT_EQ(fieldOf(frame->forms(), 220000001), "460315-1236");
}

TEST_P(MainCommandsTest, TheLetterTakesTheClientsAndTheFirmsAddresses) {
    // A named list keeps its array alive until the end of the test, and addForm reads it only
    // during the call.
    std::initializer_list<int> fields = {1, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16};
    addForm(frame->forms(), 220, 60, fields);
    env().addClient("556036-0793", "Bolaget");
    env().run({"UPDATE BASINFO SET StreetAddress = 'Gatan 2', ZipCode = '411 01', City = 'GÖTEBORG', "
               "ExtraText11 = 'EF' WHERE PersonalNo = '556036-0793'"_cp,
               "INSERT INTO HANDLAGGARE (Handlaggare, Namn, Telefon, ExtraText1, ExtraText2, ExtraText3, "
               "ExtraNum1, "
               "ExtraNum2, ExtraNum3) VALUES ('EF', 'Erik Fors', '08-12', 'erik@firman.se', '', '', 0, 0, 0)",
               "INSERT INTO BYRAUPPGIFTER (PersonalNo, Name, StreetAddress, ZipCode, City, TelephoneNo, "
               "Kontaktperson, "
               "Mail, Byrauppgift, NamnHand, TelHand, MailHand) VALUES ('556677-8899', 'Firman', 'Torget 1', "
               "'111 20', 'STOCKHOLM', '08-1', 'Eva', 'eva@firman.se', 'byrauppgift', 0, 1, 0)"});
    // An empty kind must fill letter 1 just as "1" does, so the same expectations hold for both.
    for (const char* kind : {"1", ""}) {
        EXPECT_EQ(commands->fillKlientFields("556036-0793", kind), 1);
        EXPECT_EQ(fieldOf(frame->forms(), 220000003), "Gatan 2");
        EXPECT_EQ(fieldOf(frame->forms(), 220000004), "411 01 GÖTEBORG"_cp);
        EXPECT_EQ(fieldOf(frame->forms(), 220000013), "111 20 STOCKHOLM");
        EXPECT_EQ(fieldOf(frame->forms(), 220000014), "Eva");
        EXPECT_EQ(fieldOf(frame->forms(), 220000016), "08-12");
        EXPECT_EQ(fieldOf(frame->forms(), 220000015), "eva@firman.se");
    }
    // The letter is asked to show itself (once for each fill above), unless it asked for its
    // fields while it shows itself.
    settle();
    // Read only after settle(), because the letter is opened later and not within the call itself.
    EXPECT_EQ(frame->opened,
              (std::vector<CRecordingFrame::Opened>{{220, 1, 220000, 1}, {220, 1, 220000, 1}}));
    frame->opened.clear();
    // Emptied first, so that the value found below must come from this call. The last argument,
    // false, fills the fields without asking the letter to show itself.
    setFieldOf(frame->forms(), 220000003, "");
    commands->fillKlientFields("556036-0793", "1", false);
    settle();
    EXPECT_EQ(fieldOf(frame->forms(), 220000003), "Gatan 2");
    EXPECT_TRUE(frame->opened.empty());
    // A client the register lacks writes nothing.
    setFieldOf(frame->forms(), 220000003, "orörd"_cp);
    commands->fillKlientFields("121212-1212", "1");
    EXPECT_EQ(fieldOf(frame->forms(), 220000003), "orörd"_cp);
}

TEST_P(MainCommandsTest, TheProgramListsAndAClientsChoiceOfProgram) {
    // Slot 1 has a name but no path, slot 2 is left unset, and "Bok C" stands in two areas with
    // different paths. The list and the search by name below depend on these three conditions.
    settings->setSettingString(keys::kForvaltprogramBokforing1text, "Bok A");
    settings->setSettingString(keys::kForvaltprogramBokforing3text, "Bok C");
    settings->setSettingString(keys::kForvaltprogramBokforing3prog, "/opt/bokc");
    settings->setSettingString(keys::kForvaltprogramDekl2text, "Bok C");
    settings->setSettingString(keys::kForvaltprogramDekl2prog, "/opt/dekl");
    // A dialog with a single drop-down list, built in code, because filling the list needs a real
    // control but none of the program's own dialogs.
    zDialogLayout layout;
    zControlLayout list;
    list.kind = zControlKind::DropDownList;
    list.id = 100;
    layout.controls.push_back(list);
    zFormDialog dialog(nullptr, layout);
    auto* box = dialog.controlAs<zComboBox>(100);
    ASSERT_EQ(commands->fillBokforingProgramList(box), box);
    std::vector<RWCString> entries;
    for (int i = 0; i < box->entryCount(); ++i) {
        entries.push_back(box->entryText(i));
    }
    // An empty entry comes first, so that no program can be chosen. The unset slot 2 leaves no
    // gap, and a name without a path is listed too.
    EXPECT_EQ(entries, (std::vector<RWCString>{"", "Bok A", "Bok C"}));
    // The first slot of the name in the table's order, across areas too.
    EXPECT_EQ(commands->getProgramPathForText("Bok C"), "/opt/bokc");
    EXPECT_EQ(commands->getProgramPathForText(""), "");

    env().addClient("556036-0793", "Bolaget");
    // Returns the path found for the name and stores it under the client and the program name
    // 'pravik'.
    EXPECT_EQ(commands->addAppDataIfMissing("556036-0793", "Bok C", "pravik"), "/opt/bokc");
    EXPECT_EQ(
        env().value(
            "SELECT ProgramPath FROM APPDATA WHERE PersonalNo = '556036-0793' AND ProgramName = 'pravik'"),
        "/opt/bokc");
    // A second call for the same client and program name, now with no program chosen. The row ends
    // up with an empty text, and the count below shows that no second row was added.
    commands->addAppDataIfMissing("556036-0793", "", "pravik");
    EXPECT_EQ(
        env().value(
            "SELECT ProgramText FROM APPDATA WHERE PersonalNo = '556036-0793' AND ProgramName = 'pravik'"),
        "");
    EXPECT_EQ(env().count("SELECT * FROM APPDATA WHERE PersonalNo = '556036-0793'"), 1);
}

// TEST_P bodies run only when the suite is instantiated; this line does that for both engines, and
// the tests take their database from the parameter.
KELMO_ON_BOTH_ENGINES(MainCommandsTest);

} // namespace
