// The spreadsheet export of report forms: the workbook it writes (checked by xmllint, read back
// cell by cell and compared with reference files), its file name and the replacement of a file
// with its backup, its failures and the hand-over to the desktop.

#include "framework/export/CXMLFileClient.h"
#include "framework/tests/SpreadsheetTestSupport.h"

#include "core/Dates.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/testing/SmallFileSystem.h"
#include "platform/testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace spreadsheettest;
using namespace Qt::StringLiterals;

namespace {

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool wellFormed(const fs::path& path) {
    const std::string command = "xmllint --noout '" + path.string() + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

class SpreadsheetExport : public testing::Test {
protected:
    SpreadsheetExport() {
        // 2014-01-31 09:05 UTC.
        previousClock_ = setCurrentTimeSource([] { return std::time_t{1391159100}; });
    }
    ~SpreadsheetExport() override { setCurrentTimeSource(previousClock_); }

    // Runs an export as the main window's command does, without the name dialog unless a file is in
    // the way; the target is the folder's file of that name.
    CXMLFileClient& run(int formNo, const std::string& name, int open = 1) {
        return runIn(dir.path(), formNo, name, open);
    }
    CXMLFileClient& runIn(const fs::path& folder, int formNo, const std::string& name, int open = 1) {
        exporter_ = std::make_unique<CXMLFileClient>();
        CXMLFileClient& e = *exporter_;
        e.hooks.setCursor = [this](Qt::CursorShape shape) { cursors.push_back(shape); };
        e.hooks.showStatus = [this](RWCString text) { statuses.push_back(text); };
        e.hooks.setProgress = [this](float percent) { progress.push_back(percent); };
        e.openAfterExport = open;
        e.targetPath = name.empty() ? RWCString() : RWCString((folder / name).string());
        e.collection = &collection;
        e.frame = &frame;
        e.setFormNumber(formNo);
        e.prepare();
        if (e.ok == 1) {
            e.go();
            e.done();
        }
        return e;
    }

    CTempFolder dir{"sheet"};
    CRecordingServices recorder;
    CServicesScope scope{recorder};
    CFormCollection collection;
    CRecordingFrame frame{collection};
    std::vector<Qt::CursorShape> cursors;
    std::vector<RWCString> statuses;
    std::vector<float> progress;

private:
    CurrentTimeSource previousClock_;
    std::unique_ptr<CXMLFileClient> exporter_;
};

// The address list: Swedish texts, characters that XML escapes, a whole number, a zero that writes
// no cell and a text "0" that does; the second copy continues the sheet 33 rows down and leaves the first
// copy's fixed fields out.
TEST_F(SpreadsheetExport, AddressListWithSwedishTexts) {
    addReport(collection, 145, 1,
              {text(690, "Namn"), text(600, "Alla program"), text(601, "Åsa Öberg"_cp),
               text(602, "Färdiga"_cp), text(1, "2014-01-31"), text(500, "3"), text(5, "1001"),
               text(7, "Bröderna <Ek> & Co \"AB\""_cp), text(8, "Storgatan 1"), text(9, "111 22 STOCKHOLM"),
               whole(15, 1234.9), text(17, "Ärla Ödman"_cp), text(18, "0"), whole(25, 0)});
    addReport(collection, 145, 2, {text(1, "ej med"), text(5, "1003"), text(7, "Åkesson ‰ €"_cp)});
    CXMLFileClient& e = run(145, "Adresser.pdf");
    ASSERT_EQ(e.ok, 1) << (statuses.empty() ? "" : statuses.back().std());
    const fs::path target = dir.path() / "Adresser.xml";
    ASSERT_TRUE(fs::exists(target));
    EXPECT_TRUE(recorder.fileRequests.empty()) << "no dialog when nothing is in the way";
    EXPECT_TRUE(wellFormed(target));

    const Workbook book = readWorkbook(target.string());
    ASSERT_TRUE(book.readable) << book.error.toStdString();
    EXPECT_EQ(book.worksheets, 1);
    EXPECT_EQ(book.sheetName, u"Adresslista sida 1");
    EXPECT_EQ(book.created, u"2014-01-31T09:05:00Z");
    struct Expected {
        int row, column;
        const char16_t* text;
        const char16_t* type;
    };
    const Expected expected[] = {
        {1, 1, u"Klientförteckning Adresser", u"String"},
        {8, 4, u"PostNr och Ort", u"String"},
        {3, 2, u"Namn", u"String"},
        {5, 2, u"Åsa Öberg", u"String"},
        {5, 4, u"2014-01-31", u"String"},
        {6, 4, u"3", u"String"},
        {9, 1, u"1001", u"String"},
        {9, 2, u"Bröderna <Ek> & Co \"AB\"", u"String"},
        {9, 4, u"111 22 STOCKHOLM", u"String"},
        {10, 1, u"1234", u"Number"},
        {10, 2, u"Ärla Ödman", u"String"},
        {10, 3, u"0", u"String"},
        {42, 1, u"1003", u"String"},
        {42, 2, u"Åkesson ‰ €", u"String"},
    };
    for (const Expected& x : expected) {
        const Cell* cell = book.at(x.row, x.column);
        ASSERT_TRUE(cell) << x.row << "," << x.column;
        EXPECT_EQ(cell->text, QString::fromUtf16(x.text)) << x.row << "," << x.column;
        EXPECT_EQ(cell->type, QString::fromUtf16(x.type)) << x.row << "," << x.column;
    }
    EXPECT_FALSE(book.at(11, 1)) << "a zero writes no cell";
    EXPECT_EQ(book.at(5, 4)->style, u"Default") << "the fixed fields of the list carry no format";
    EXPECT_EQ(book.at(10, 1)->style, u"DefaultLong");
    EXPECT_EQ(book.columns, (std::vector<int>{1, 2, 3, 4}));

    // The title's own style: Arial 18 bold, top left, as text.
    const Style& title = book.styles.at(book.at(1, 1)->style);
    EXPECT_EQ(book.at(1, 1)->style, u"s10");
    EXPECT_EQ(title.font.at(u"ss:FontName"_s), u"Arial");
    EXPECT_EQ(title.font.at(u"ss:Size"_s), u"18");
    EXPECT_EQ(title.font.at(u"ss:Bold"_s), u"1");
    EXPECT_EQ(title.font.at(u"ss:Color"_s), u"#000000");
    EXPECT_EQ(title.alignment.at(u"ss:Vertical"_s), u"Top");
    EXPECT_EQ(title.alignment.at(u"ss:Horizontal"_s), u"Left");
    EXPECT_EQ(title.format, u"@");
    // A text field of the list in the list's text format: Arial 9, not bold.
    const Style& name = book.styles.at(book.at(9, 2)->style);
    EXPECT_EQ(name.font.at(u"ss:Size"_s), u"9");
    EXPECT_EQ(name.font.at(u"ss:Bold"_s), u"0");
    EXPECT_EQ(std::count(book.styleOrder.begin(), book.styleOrder.end(), u"Default"_s), 1);

    // The whole file, as the reference beside the tests holds it.
    EXPECT_EQ(readText(target), readText(fs::path(KELMO_TEST_DATA) / "adresslista.xml"));
}

// The year-end status report with its explanation: columns come in index order whatever order the
// cells reach them in, and the numbers take their kinds' shared styles.
TEST_F(SpreadsheetExport, StatusReportWithNumbers) {
    addReport(collection, 137, 1,
              {text(605, "X"), text(690, "Namn"), text(600, "Bokslut"), text(603, "2013-01-01"),
               text(604, "2013-12-31"), text(601, "Åsa"_cp), text(602, "Alla"), text(5, "1001"),
               text(6, "556677-8899"), text(7, "Snickeri AB"), text(8, "Åke"_cp), whole(10, -7.9),
               decimal(16, 0.5), decimal(19, 1250.25), decimal(26, 0)});
    CXMLFileClient& e = run(137, "Status.xml", 0);
    ASSERT_EQ(e.ok, 1);
    const fs::path target = dir.path() / "Status.xml";
    EXPECT_TRUE(wellFormed(target));
    const Workbook book = readWorkbook(target.string());
    ASSERT_TRUE(book.readable);
    EXPECT_EQ(book.sheetName, u"Statusrapport bokslut sida 1");
    EXPECT_EQ(book.columns, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(book.rows, (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(book.at(3, 4)->text,
              u"Visar endast klienter med bokslut och/eller årsredovisning i uppdragsbrevet");
    EXPECT_EQ(book.at(9, 5)->text, u"-7");
    EXPECT_EQ(book.at(9, 5)->style, u"DefaultLong");
    EXPECT_EQ(book.at(10, 2)->text, u"0.5");
    EXPECT_EQ(book.at(10, 2)->style, u"DefaultDouble");
    EXPECT_EQ(book.at(10, 6)->text, u"1250.25");
    EXPECT_EQ(book.styles.at(u"DefaultDouble"_s).format, u"Standard");
    EXPECT_EQ(book.styles.at(u"DefaultLong"_s).format, u"#,##0");
    EXPECT_EQ(book.styles.at(u"DefaultLong"_s).alignment.at(u"ss:Horizontal"_s), u"Right");
    EXPECT_FALSE(book.at(11, 2)) << "a zero writes no row";
    EXPECT_TRUE(recorder.openedDocuments.empty());
    EXPECT_EQ(readText(target), readText(fs::path(KELMO_TEST_DATA) / "statusbokslut.xml"));
}

// Three copies of a table report continue one sheet named after the first; fixed fields stand in
// the same cell on every copy, where the first copy's value stays; the progress follows the copies.
TEST_F(SpreadsheetExport, CopiesContinueTheSheet) {
    for (int copy = 1; copy <= 3; ++copy) {
        const RWCString staff = "Handläggare "_cp + RWCString(std::to_string(copy));
        const RWCString date = "datum " + RWCString(std::to_string(copy));
        addReport(collection, 451, copy, {text(1, staff.data()), text(12, date.data())});
    }
    run(451, "Lista");
    const Workbook book = readWorkbook((dir.path() / "Lista.xml").string());
    EXPECT_EQ(book.sheetName, u"Att-Göra-lista sida 1");
    EXPECT_EQ(book.at(3, 2)->text, u"Handläggare 1");
    EXPECT_EQ(book.at(9, 1)->text, u"datum 1");
    EXPECT_EQ(book.at(42, 1)->text, u"datum 2");
    EXPECT_EQ(book.at(75, 1)->text, u"datum 3");
    const std::vector<float> expected = {15, 25, 70, 200.0f / 3, 100, 0, 80, 85, 100, 0};
    ASSERT_EQ(progress.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(progress[i], expected[i], 0.01) << i;
    }
    EXPECT_EQ(statuses.back(), RWCString()) << "a finished export clears the status line";
    EXPECT_EQ(cursors.back(), Qt::ArrowCursor);
    ASSERT_EQ(recorder.openedDocuments.size(), 1u);
    EXPECT_EQ(recorder.openedDocuments[0], RWCString((dir.path() / "Lista.xml").string()));
}

// Client names that begin with the format-block mark are names: each is written whole with the
// list's own style, also one with the whole shape of a format block.
TEST_F(SpreadsheetExport, ANameBeginningWithTheFormatMarkIsWrittenAsItIs) {
    addReport(collection, 133, 1,
              {text(5, "¤ Ek & Co##AB"_cp), text(7, "¤Courier##400##255"_cp),
               text(15, "¤ Courier##400##255##1##700##0##0##0##rightDown##0##Bo ## Ek"_cp),
               text(17, "¤ Arial##90##0##0##abc##0##0##0##leftUp##0##Kalle"_cp),
               text(25, "¤ A##9##0##0##0##0##0##0##l##0##Ek AB"_cp)});
    run(133, "Namn");
    const Workbook book = readWorkbook((dir.path() / "Namn.xml").string());
    ASSERT_TRUE(book.readable) << book.error.toStdString();
    const struct {
        int row, column;
        const char16_t* text;
    } names[] = {{9, 1, u"¤ Ek & Co##AB"},
                 {9, 3, u"¤Courier##400##255"},
                 {10, 1, u"¤ Courier##400##255##1##700##0##0##0##rightDown##0##Bo ## Ek"},
                 {10, 3, u"¤ Arial##90##0##0##abc##0##0##0##leftUp##0##Kalle"},
                 {11, 1, u"¤ A##9##0##0##0##0##0##0##l##0##Ek AB"}};
    for (const auto& name : names) {
        const Cell* cell = book.at(name.row, name.column);
        ASSERT_TRUE(cell) << name.row << "," << name.column;
        EXPECT_EQ(cell->text, QString::fromUtf16(name.text));
        EXPECT_EQ(cell->style, u"Default")
            << name.row << "," << name.column << ": no format of the name's own";
    }
}

// A report missing from the document is added and recalculated first; a form without a layout
// gives a workbook without a sheet.
TEST_F(SpreadsheetExport, MissingReportIsAddedFirst) {
    run(133, "Arkiv");
    EXPECT_EQ(frame.added, (std::vector<std::pair<int, int>>{{133, 1}}));
    EXPECT_EQ(frame.recalculated, std::vector<int>{133});
    EXPECT_EQ(readWorkbook((dir.path() / "Arkiv.xml").string()).sheetName, u"Arkiverade klienter sida 1");

    addReport(collection, 999, 1, {text(15, "x")});
    run(999, "Ingen");
    const Workbook none = readWorkbook((dir.path() / "Ingen.xml").string());
    EXPECT_TRUE(none.readable);
    EXPECT_EQ(none.worksheets, 0);
}

// The name: the proposed one with ".xml"; the backup beside it keeps the whole name. A file in the
// way brings the dialog; No to replacing it writes nothing, Yes keeps the old content in the
// backup; cancelling the dialog empties the status line.
TEST_F(SpreadsheetExport, ReplacingAFileKeepsItsBackup) {
    addReport(collection, 145, 1, {text(5, "1001")});
    CXMLFileClient& first = run(145, "Lista.pdf");
    EXPECT_EQ(first.targetPath, RWCString((dir.path() / "Lista.xml").string()));
    EXPECT_EQ(first.backupPath(), first.targetPath + ".bak");
    const fs::path target = dir.path() / "Lista.xml";
    std::ofstream(target, std::ios::binary) << "gammal";

    recorder.answerFile(RWCString(target.string()));
    recorder.answerNext(IDNO);
    EXPECT_EQ(run(145, "Lista").ok, 0);
    ASSERT_EQ(recorder.fileRequests.size(), 1u);
    EXPECT_EQ(recorder.fileRequests[0].title, RWCString("Spara som"));
    EXPECT_TRUE(recorder.shown("finns redan. Vill du ersätta det?"_cp));
    EXPECT_EQ(readText(target), "gammal");
    EXPECT_FALSE(fs::exists(dir.path() / "Lista.xml.bak"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1) << "no temporary file is left";

    recorder.answerFile(RWCString(target.string()));
    recorder.answerNext(IDYES);
    EXPECT_EQ(run(145, "Lista").ok, 1);
    EXPECT_EQ(readText(dir.path() / "Lista.xml.bak"), "gammal");
    EXPECT_TRUE(wellFormed(target));

    recorder.cancelFile();
    statuses.clear();
    progress.clear();
    EXPECT_EQ(run(145, "Lista").ok, 0);
    EXPECT_EQ(statuses.back(), RWCString());
    EXPECT_EQ(progress.back(), 0);
}

// Without a proposed name the workbook goes to the temporary folder under a name of its own.
TEST_F(SpreadsheetExport, WithoutANameItGoesToTheTemporaryFolder) {
    CEnvScope tmp("TMPDIR", dir.path().c_str());
    addReport(collection, 145, 1, {text(5, "1001")});
    CXMLFileClient& e = run(145, "", 0);
    ASSERT_EQ(e.ok, 1);
    const fs::path target(e.targetPath.std());
    EXPECT_EQ(target.parent_path(), dir.path());
    EXPECT_EQ(target.filename().string().substr(0, 2), "ps");
    EXPECT_EQ(target.extension(), ".xml");
    EXPECT_TRUE(fs::exists(target));
}

// A backup that cannot be made stops the replacement: every later step shows its text, the old
// target stays and the finished workbook is kept beside it. A desktop that cannot open the file
// leaves it in place with the reason in the status line.
TEST_F(SpreadsheetExport, FailuresShowInTheStatusLine) {
    addReport(collection, 145, 1, {text(5, "1001")});
    const fs::path target = dir.path() / "Lista.xml";
    std::ofstream(target, std::ios::binary) << "gammal";
    fs::create_directory(dir.path() / "Lista.xml.bak");
    recorder.answerFile(RWCString(target.string()));
    recorder.answerNext(IDYES);
    CXMLFileClient& e = run(145, "Lista");
    EXPECT_EQ(e.ok, 0);
    const std::vector<RWCString> tail(statuses.end() - 4, statuses.end());
    EXPECT_EQ(tail, (std::vector<RWCString>{"Kan inte kopiera säkerthetskopia"_cp,
                                            "Kan inte ta bort dokument", "Kan inte kopiera temporär kopia"_cp,
                                            "Kan inte ta bort temporärt dokument"_cp}));
    EXPECT_EQ(readText(target), "gammal");
    EXPECT_TRUE(wellFormed(e.tempPath().std())) << "the workbook is kept";
    EXPECT_TRUE(recorder.openedDocuments.empty());
    fs::remove(dir.path() / "Lista.xml.bak");

    recorder.openAnswer = false;
    recorder.answerFile(RWCString(target.string()));
    recorder.answerNext(IDYES);
    EXPECT_EQ(run(145, "Lista").ok, 0);
    EXPECT_TRUE(statuses.back().view().starts_with("Kan inte starta kalkylprogram: "));
    EXPECT_TRUE(wellFormed(target));
}

TEST_F(SpreadsheetExport, AFullDiskFailsTheExportAndPutsNothingInPlace) {
    // Two pages of room: the workbook of a few copies does not fit.
    CSmallFileSystem disk(8 * 1024);
    if (!disk.mounted()) {
        GTEST_SKIP() << disk.whyNot();
    }
    for (int copy = 1; copy <= 4; ++copy) {
        addReport(collection, 145, copy,
                  {text(690, "Namn"), text(5, "1001"), text(7, "Bröderna Ek & Co AB"_cp),
                   text(8, "Storgatan 1"), text(9, "111 22 STOCKHOLM"), text(17, "Ärla Ödman"_cp)});
    }
    const fs::path target = disk.path() / "Adresser.xml";
    CXMLFileClient& e = runIn(disk.path(), 145, "Adresser");
    EXPECT_EQ(e.ok, 0);
    EXPECT_FALSE(fs::exists(target)) << "a cut workbook is never put in place";
    EXPECT_TRUE(fs::is_empty(disk.path())) << "the cut temporary file is removed";
    EXPECT_TRUE(recorder.openedDocuments.empty());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text,
              "Kalkylbladet " + RWCString(target.string()) + " kunde inte sparas: disken är full."_cp);
}

} // namespace
