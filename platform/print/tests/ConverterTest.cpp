// The document converter: one page printed to PDF, the picture of the pages (SVG), HTML and RTF, read
// back by pdftotext, xmllint and our own readers; the names it proposes, the questions it asks and
// the file it replaces, which it keeps as a backup.

#include "PrintTestSupport.h"

#include "platform/print/CPSFileClient.h"
#include "platform/print/CPrinterSetup.h"

#include "platform/services/CRecordingServices.h"

using namespace printtest;

namespace {

// Runs whole conversion jobs through CPSFileClient and checks the files, dialogs and messages that
// come of them. The recorder is given its answers first; then a job goes through startConverter,
// prepareConversion, drawing on display() and finishConversion, and `usable` tells after a step
// whether the job still stands. The client's callbacks append to statuses, progress and cursors,
// so a test can look at the last report or at the whole sequence. Jobs that should succeed mostly
// go through convert(); those that are refused, cancelled or fail drive the client step by step.
class ConverterTest : public testing::Test {
protected:
    ConverterTest() {
        client.statusCallback = [this](RWCString text) { statuses.push_back(text); };
        client.progressCallback = [this](float p) { progress.push_back(p); };
        client.cursorCallback = [this](int c) { cursors.push_back(c); };
    }
    // The path in the program's own string type; the tests pass it through winSystemPath before
    // they read or write the file themselves.
    RWCString inFolder(const std::string& name) const { return RWCString((folder.path() / name).string()); }
    // A whole job of the format into the file: the dialog answers with the file.
    bool convert(std::int32_t format, const RWCString& file, int pages = 1) {
        recorder.answerFile(file);
        client.alwaysAsk = 1;
        client.setFileName(file);
        client.startConverter(format);
        client.prepareConversion();
        // A refused or failed preparation leaves no display to draw on, so the job stops here and
        // finishConversion is not called.
        if (!client.usable || !client.display()) {
            return false;
        }
        for (int page = 1; page <= pages; ++page) {
            if (page > 1) {
                // The second page is an A3 sheet on its side.
                CPrinterSetup setup(client.display(), 2);
                setup.setPrinterPaperSize(DMPAPER_A3);
                setup.setPrinterOrientation(DMORIENT_LANDSCAPE);
                EXPECT_TRUE(setup.applyPrinterSettings());
                // The settings must be applied before newPage: they take effect when a page
                // begins, and page 1 is already drawn. In the other order page 2 would still be an
                // upright A4.
                client.display()->display().newPage();
            }
            // Each page carries its own number, so a test can tell that page 2 reached the file
            // and not only page 1.
            drawSamplePage(client.display()->display(), "Sida " + std::to_string(page));
        }
        client.finishConversion();
        // Read after finishConversion, since a job can also fail while its file is being made.
        return client.usable == 1;
    }

    CTempFolder folder{"konverterare-"};
    CRecordingServices recorder;
    // The scope takes the recorder, which must therefore be declared before it. Members are
    // destroyed in reverse order, so the client goes while the scope and the recorder still exist.
    CServicesScope scope{recorder};
    CPSFileClient client;
    std::vector<RWCString> statuses;
    std::vector<float> progress;
    std::vector<int> cursors;
};

} // namespace

TEST_F(ConverterTest, APrintedPageBecomesAPdfWhoseTextPdftotextFinds) {
    if (!haveTool("pdftotext") || !haveTool("pdfinfo")) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    const RWCString target = inFolder("klientblad.pdf");
    ASSERT_TRUE(convert(CPSFileClient::Pdf, target, 2));
    EXPECT_EQ(readFile(winSystemPath(target)).substr(0, 5), "%PDF-");
    int status = 0;
    // The final "-" sends the text to standard output, where run() collects it together with any
    // error text; a failed check then shows the tool's own complaint.
    const std::string text = run("pdftotext -layout " + shellQuoted(winSystemPath(target)) + " -", status);
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(text.find(kSampleHeading), std::string::npos) << text;
    EXPECT_NE(text.find(kSampleLine), std::string::npos) << text;
    EXPECT_NE(text.find("Sida 2"), std::string::npos) << text;
    // With -f and -l pdfinfo gives a size line for each page in the range, which is how the change
    // of paper in mid-job is seen.
    const std::string info = run("pdfinfo -f 1 -l 2 " + shellQuoted(winSystemPath(target)), status);
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    1 size:  595 x 842 pts (A4)"), std::string::npos) << info;
    // A3 on its side is 420 x 297 mm, and 420 / 25.4 * 72 = 1190.6 points, shown as 1191. An
    // upright A3 would read 842 x 1191.
    EXPECT_NE(info.find("Page    2 size:  1191 x 842 pts (A3)"), std::string::npos) << info;
    // Nothing is left beside the file, and it was not opened: nobody asked for that.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    EXPECT_TRUE(recorder.openedDocuments.empty());
    EXPECT_EQ(progress.back(), 0.0f);
    EXPECT_EQ(statuses.back(), "");
    EXPECT_EQ(cursors.back(), CPSFileClient::kCursorArrow);
}

TEST_F(ConverterTest, ThePictureOfThePagesIsOneWellFormedSvgFile) {
    const RWCString target = inFolder("klientblad.svg");
    ASSERT_TRUE(convert(CPSFileClient::Picture, target, 2));
    const std::string svg = readFile(winSystemPath(target));
    EXPECT_NE(svg.find(kSampleHeading), std::string::npos);
    EXPECT_NE(svg.find("Sida 2"), std::string::npos);
    // The skip comes after the text checks, which need no tool and so run on every system.
    if (!haveTool("xmllint")) {
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    }
    int status = 0;
    const std::string out = run("xmllint --noout " + shellQuoted(winSystemPath(target)), status);
    EXPECT_EQ(status, 0) << out;
    // The root element is matched by local-name() because SVG elements are in a namespace, and a
    // plain "svg" in XPath matches only elements without one.
    std::string root = run("xmllint --xpath 'string(/*[local-name()=\"svg\"]/@viewBox)' " +
                               shellQuoted(winSystemPath(target)),
                           status);
    // Drops the line end that follows the tool's answer. For an empty answer find_last_not_of
    // gives npos, npos + 1 is 0, and the string stays empty.
    root.erase(root.find_last_not_of('\n') + 1);
    // An A4 page and an A3 sheet on its side, one below the other, at 300 dots per inch.
    const QRect a4 = pageLayoutOf(CPageSettings()).fullRectPixels(300);
    const QRect a3 =
        pageLayoutOf({DMORIENT_LANDSCAPE, DMPAPER_A3, DMBIN_AUTO, DMDUP_SIMPLEX}).fullRectPixels(300);
    // Stacked pages are as wide as the widest and as high as all together: the A3 sheet's 420 mm
    // across, about 4960 dots, and twice 297 mm down, about 7016.
    EXPECT_EQ(root, "0 0 " + std::to_string(a3.width()) + " " + std::to_string(a4.height() + a3.height()));
}

// Sizes pass through whole dots on their way to the file: 14 points at 300 dots per inch is 58.33,
// kept as 58, and 58 * 72 / 300 gives the 13.92pt looked for below.
TEST_F(ConverterTest, AnHtmlPageHoldsEveryTextAtItsPlace) {
    const RWCString target = inFolder("klientblad.html");
    ASSERT_TRUE(convert(CPSFileClient::Html, target));
    const std::string html = readFile(winSystemPath(target));
    // An exact comparison, so a missing, repeated or reordered text fails as well.
    EXPECT_EQ(htmlText(html), std::string(kSampleHeading) + "\n" + kSampleLine + "\nSida 1\n");
    // The heading one inch from the paper's corner, in bold 14 point Arial.
    EXPECT_NE(html.find("left: 72pt; top: 72pt; font-family: 'Arial', 'Liberation Sans', sans-serif; "
                        "font-size: 13.92pt; font-weight: bold;"),
              std::string::npos)
        << html;
    // The frame of the sample page runs from 300 to 1200 across and from 900 to 1200 down; its
    // width and height are one dot less than those differences, 899 and 299.
    EXPECT_NE(html.find("<rect x=\"300\" y=\"900\" width=\"899\" height=\"299\""), std::string::npos);
    if (!haveTool("xmllint")) {
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    }
    int status = 0;
    const std::string out = run("xmllint --noout " + shellQuoted(winSystemPath(target)), status);
    EXPECT_EQ(status, 0) << out;
}

TEST_F(ConverterTest, AnRtfPageHoldsEveryTextAndTheGraphicsWhenAskedFor) {
    const RWCString target = inFolder("klientblad.rtf");
    ASSERT_TRUE(convert(CPSFileClient::Rtf, target));
    const std::string rtf = readFile(winSystemPath(target));
    // rfind with position 0 can match only at the very start, so this checks how the file begins.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    EXPECT_EQ(rtfText(rtf), std::string(kSampleHeading) + "\n" + kSampleLine + "\nSida 1\n");
    // RTF places in twentieths of a point and sizes fonts in half points: 1440 is one inch, and
    // fs28 is 14 points.
    EXPECT_NE(rtf.find("\\posx1440\\posy1440\\f0\\fs28\\b"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\dpline"), std::string::npos);
    // A4 in twentieths of a point: 210 / 25.4 * 1440 = 11905.5 and 297 / 25.4 * 1440 = 16837.8,
    // each rounded to the nearest whole number.
    EXPECT_NE(rtf.find("\\paperw11906\\paperh16838"), std::string::npos);

    CPSFileClient plain;
    recorder.answerFile(inFolder("text.rtf"));
    plain.alwaysAsk = 1;
    plain.rtfWithoutGraphics = 1;
    plain.startConverter(CPSFileClient::Rtf);
    plain.prepareConversion();
    ASSERT_TRUE(plain.display());
    drawSamplePage(plain.display()->display());
    plain.finishConversion();
    const std::string textOnly = readFile(folder.path() / "text.rtf");
    EXPECT_EQ(rtfText(textOnly), std::string(kSampleHeading) + "\n" + kSampleLine + "\n");
    // Searched for in the raw file, because rtfText leaves out starred groups and would not show
    // whether drawings are there.
    EXPECT_EQ(textOnly.find("\\*\\do"), std::string::npos);
}

TEST_F(ConverterTest, TheNameProposedTakesTheFormatsExtension) {
    recorder.cancelFile();
    client.alwaysAsk = 1;
    client.setFileName(inFolder("rapport.txt"));
    client.startConverter(CPSFileClient::Pdf);
    client.prepareConversion();
    ASSERT_EQ(recorder.fileRequests.size(), 1u);
    // A reference into the recorder's list. It is used only before the second client asks its
    // question, since a new entry may move the old ones.
    const CFileChoice& asked = recorder.fileRequests[0];
    EXPECT_EQ(asked.title, "Spara som");
    // Only the extension changes; the folder and the base name stay as they were given.
    EXPECT_EQ(asked.initialPath, inFolder("rapport.pdf"));
    ASSERT_EQ(asked.filters.size(), 1u);
    EXPECT_EQ(asked.filters[0].description, "Adobe acrobat filformat (*.pdf)");
    EXPECT_EQ(asked.filters[0].pattern, "*.pdf");
    // Cancelled: nothing more, the status text and the progress cleared.
    EXPECT_EQ(client.usable, 0);
    EXPECT_EQ(statuses.back(), "");
    EXPECT_EQ(progress.back(), 0.0f);
    EXPECT_EQ(client.display(), nullptr);

    CPSFileClient unnamed;
    recorder.cancelFile();
    unnamed.alwaysAsk = 1;
    unnamed.startConverter(CPSFileClient::Html);
    unnamed.prepareConversion();
    const std::filesystem::path proposed(winSystemPath(recorder.fileRequests.back().initialPath));
    // Without a name from the caller only the beginning and the extension of the proposal are
    // checked; what lies between is left open.
    EXPECT_EQ(proposed.filename().string().rfind("ps", 0), 0u);
    EXPECT_EQ(proposed.extension(), ".html");
}

TEST_F(ConverterTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSoAndIsKeptAsABackup) {
    const RWCString target = inFolder("brev.pdf");
    writeFile(winSystemPath(target), "det gamla brevet");
    // No: the job ends, with no further status text.
    recorder.answerFile(target);
    // Two answers are needed: the dialog's file, then the reply to the question whether to replace
    // it.
    recorder.answerNext(IDNO);
    client.alwaysAsk = 1;
    client.setFileName(target);
    client.startConverter(CPSFileClient::Pdf);
    client.prepareConversion();
    EXPECT_EQ(client.usable, 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text,
              "Ett dokument med namnet: \n\n"_cp + target + "\n\nfinns redan. Vill du ersätta det?"_cp);
    // The question is captioned with the program's name, not the program file's.
    EXPECT_EQ(recorder.messages[0].caption, "Dizoro");
    // The whole sequence is compared: after a No there is no closing empty status, unlike after a
    // cancelled file dialog.
    EXPECT_EQ(statuses, std::vector<RWCString>{"Konvertering pågår..."_cp});
    EXPECT_EQ(readFile(winSystemPath(target)), "det gamla brevet");

    // Yes: the new file takes the old one's place, which is kept beside it under its whole name.
    CPSFileClient again;
    again.openWhenDone = 1;
    recorder.answerFile(target);
    recorder.answerNext(IDYES);
    again.alwaysAsk = 1;
    again.startConverter(CPSFileClient::Pdf);
    again.prepareConversion();
    ASSERT_EQ(again.usable, 1);
    drawSamplePage(again.display()->display());
    again.finishConversion();
    EXPECT_EQ(again.usable, 1);
    EXPECT_EQ(readFile(winSystemPath(target)).substr(0, 5), "%PDF-");
    // The ending is added to the full name, brev.pdf.bak and not brev.bak.
    EXPECT_EQ(readFile(folder.path() / "brev.pdf.bak"), "det gamla brevet");
    EXPECT_EQ(recorder.openedDocuments, std::vector<RWCString>{target}) << "opened by the desktop's program";
}

TEST_F(ConverterTest, AJobThatCannotMakeItsFileSaysSoAndLeavesTheOldFile) {
    // A folder that does not exist.
    recorder.answerFile(RWCString((folder.path() / "saknas" / "x.pdf").string()));
    client.alwaysAsk = 1;
    client.startConverter(CPSFileClient::Pdf);
    client.prepareConversion();
    EXPECT_EQ(client.usable, 0);
    EXPECT_EQ(client.display(), nullptr);
    EXPECT_TRUE(
        recorder.shown("Kan inte sätta standardmapp: "_cp + RWCString((folder.path() / "saknas").string())));

    // A job that prints nothing makes no file, and the old one stays.
    const RWCString target = inFolder("tom.pdf");
    writeFile(winSystemPath(target), "gammal");
    // Forgets the first job's messages, so that the check below can be met only by the second job.
    recorder.clear();
    CPSFileClient empty;
    recorder.answerFile(target);
    recorder.answerNext(IDYES);
    empty.alwaysAsk = 1;
    empty.startConverter(CPSFileClient::Pdf);
    empty.prepareConversion();
    // The job is still good after the Yes; it is finishConversion that finds nothing was printed.
    ASSERT_EQ(empty.usable, 1);
    empty.finishConversion();
    EXPECT_EQ(empty.usable, 0);
    EXPECT_TRUE(recorder.shown("Kunde inte skapa dokument: "));
    EXPECT_EQ(readFile(winSystemPath(target)), "gammal");
    // The old file is not moved aside when there is no new one to take its place.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "tom.pdf.bak"));
    // The one entry is tom.pdf: the first job did not create the folder saknas, and the second
    // left no working file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}
