// The client lists and the client sheet as they print and export: the address list of the fixture
// printed to a PDF file of three pages, read back with pdftotext in the chosen order; the client
// sheet printed with its client's values; the main-form list exported as a workbook, read back
// cell by cell.

#include "reports/tests/ClientListFixture.h"
#include "reports/tests/ReportTestSupport.h"

#include "reports/lists/CADRESSLISTA_1.h"
#include "reports/lists/CHUVUDBLANKETT_1.h"
#include "reports/lists/CKLIENT_1.h"

#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "forms/model/CFormCollection.h"
#include "forms/view/CFormInterior.h"
#include "framework/export/CXMLFileClient.h"
#include "framework/tests/SpreadsheetTestSupport.h"
#include "platform/kit/qt/zDeviceDisplays.h"
#include "platform/kit/qt/zRecordingDisplay.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"
#include "platform/testing/qt/ProgramOutput.h"

#include <QRegularExpression>

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;

class PrintedClientLists : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        listfixture::addListClients(env());
        env().setSetting(keys::kTypsnittFontGrundfontBlanketter, "Arial");
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        document->host.setDatabase(database.get());
    }
    void TearDown() override {
        document.reset();
        database.reset();
        DbTest::TearDown();
    }

    // Every copy of the form's first page painted on a page of its own of a PDF file, read back
    // with pdftotext (which comes with the build dependencies, poppler-utils) page by page.
    std::vector<QString> printedPages(std::int32_t formNo) {
        const std::int32_t pageKey = formNo * 1000;
        const std::string pdf = (folder.path() / "lista.pdf").string();
        {
            zPdfDisplay paper(utf8ToCp1252(pdf));
            bool first = true;
            CFormCollection& forms = document->collection;
            for (std::int32_t copy = forms.getFirstCopy(formNo); copy != 0;
                 copy = forms.getNextCopy(formNo, copy)) {
                if (!first) {
                    paper.newPage();
                }
                first = false;
                CFieldValueTable values;
                forms.findForm(formNo, copy)->findPage(pageKey)->collectFieldValues(values);
                std::int32_t modified = 0;
                CFormInterior pane;
                pane.resize(800, 1100);
                pane.setUp(values, pageKey, copy, 0, 1.0f, 1.0f, &modified, 1, 1);
                pane.pushDisplay(paper);
                pane.prepareDisplay();
                pane.draw(nullptr);
                pane.popDisplay();
            }
            paper.finish();
        }
        const auto text =
            programOutput(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
        if (!text) {
            ADD_FAILURE() << "pdftotext did not run";
            return {};
        }
        QStringList pages = text->split(QChar(u'\f'));
        if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) {
            pages.removeLast();
        }
        std::vector<QString> out;
        for (const QString& page : pages) {
            out.push_back(
                QString(page).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" ")));
        }
        return out;
    }

    // The texts the form's first page draws on a screen or on paper, copy by copy, with their
    // weights.
    std::vector<std::pair<RWCString, std::int32_t>> drawnTexts(std::int32_t formNo, zDisplayKind kind) {
        const std::int32_t pageKey = formNo * 1000;
        CFormCollection& forms = document->collection;
        std::vector<std::pair<RWCString, std::int32_t>> drawn;
        for (std::int32_t copy = forms.getFirstCopy(formNo); copy != 0;
             copy = forms.getNextCopy(formNo, copy)) {
            CFieldValueTable values;
            forms.findForm(formNo, copy)->findPage(pageKey)->collectFieldValues(values);
            std::int32_t modified = 0;
            CFormInterior pane;
            pane.resize(800, 1100);
            pane.setUp(values, pageKey, copy, 0, 1.0f, 1.0f, &modified, 1, 1);
            zRecordingDisplay display;
            display.setKind(kind);
            pane.pushDisplay(display);
            pane.prepareDisplay();
            pane.draw(nullptr);
            pane.popDisplay();
            for (const zRecordedCall& call : display.calls()) {
                if (call.op == zDisplayOp::TextOut) {
                    drawn.emplace_back(call.text, call.font.weight);
                }
            }
        }
        return drawn;
    }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
    CTempFolder folder{"listor"};
};

// A client's name with the whole shape of a format block is a name: the address list shows and
// prints it as it stands (on paper fitted to its room as any long name), and the client sheet's heading,
// which the sheet formats itself, keeps its bold format and shows the name in it whole.
TEST_P(PrintedClientLists, ANameShapedLikeAFormatBlockIsShownWhole) {
    const RWCString name = "¤ A##9##0##0##0##0##0##0##l##0##Ek AB"_cp;
    listfixture::CListClient client{"556677-8899", "", "4711", "Gatan 1", "753 22", "Uppsala",
                                    "AB",          1,  0,      "INK2",    false,    nullptr};
    const std::string utf8 = cp1252ToUtf8(name);
    client.name = utf8.c_str();
    listfixture::addClient(env(), client, false);
    document->add(145);
    {
        CADRESSLISTA_1 list(document->collection, 145000, 1);
        list.setField(145000690, "Namn");
        list.recalculate();
    }
    CKLIENT_1::fill(document->collection, "5566778899");
    const RWCString heading = "556677-8899,   "_cp + name;
    for (const zDisplayKind kind : {zDisplayKind::Screen, zDisplayKind::Printer}) {
        SCOPED_TRACE(kind == zDisplayKind::Screen ? "screen" : "paper");
        const auto list = drawnTexts(145, kind);
        // On paper a text wider than its room is fitted to it, as any long name: there the name
        // stands from its beginning, its mark and parts never taken for a format.
        RWCString all;
        for (const auto& t : list) {
            all += " " + t.first;
        }
        // On the screen a name wider than its box (a display-only field) ends with the ellipsis.
        if (kind == zDisplayKind::Screen) {
            const bool fromItsBeginning = std::any_of(list.begin(), list.end(), [&](const auto& t) {
                const RWCString& s = t.first;
                return s == name || (s.length() > 1 && s(s.length() - 1) == '\x85' &&
                                     name.index(s(0, s.length() - 1)) == 0);
            });
            EXPECT_TRUE(fromItsBeginning) << cp1252ToUtf8(all);
        } else {
            EXPECT_NE(all.index(" " + name(0, 20)), RW_NPOS) << cp1252ToUtf8(all);
        }
        EXPECT_EQ(std::find_if(list.begin(), list.end(), [](const auto& t) { return t.first == "Ek AB"; }),
                  list.end());
        const auto sheet = drawnTexts(190, kind);
        const auto shown =
            std::find_if(sheet.begin(), sheet.end(), [&](const auto& t) { return t.first == heading; });
        ASSERT_NE(shown, sheet.end()) << "the heading's text without its block";
        EXPECT_EQ(shown->second, 700) << "in the heading's own format";
    }
}

TEST_P(PrintedClientLists, TheAddressListPrintsItsSeventyClientsByNameOnThreePages) {
    document->add(145);
    {
        CADRESSLISTA_1 list(document->collection, 145000, 1);
        list.setField(145000690, "Namn");
        list.recalculate();
    }
    const std::vector<QString> pages = printedPages(145);
    ASSERT_EQ(pages.size(), 3u);
    // Each page holds its rows' names in the order of the list, and no name of another page.
    const auto& clients = listfixture::kActive;
    for (std::size_t k = 0; k < std::size(clients); ++k) {
        const QString& page = pages[k / 33];
        SCOPED_TRACE(clients[k].name);
        const QString name = QString::fromUtf8(clients[k].name);
        EXPECT_TRUE(page.contains(name));
        if (k % 33 != 0) {
            const QString before = QString::fromUtf8(clients[k - 1].name);
            // From the place of the row before on, so that equal names count once each.
            qsizetype at = -1;
            for (std::size_t j = k - k % 33; j <= k; ++j) {
                at = page.indexOf(QString::fromUtf8(clients[j].name), at + 1);
            }
            EXPECT_GE(at, 0) << "after " << before.toStdString();
        }
    }
    EXPECT_FALSE(pages[0].contains(QString::fromUtf8(clients[33].name)));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Östlund Viola")));
    EXPECT_FALSE(pages[2].contains(QStringLiteral("Ahl Berta"))) << "archived";
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Antal klienter 70")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Program Kelmo Skatt")))
        << pages[0].toStdString().substr(0, 300);
}

TEST_P(PrintedClientLists, TheClientSheetPrintsWithItsClientsValues) {
    CBasinfoRec client;
    client.setText(CBasinfoRec::PersonalNo, "556677-8899");
    client.setText(CBasinfoRec::Name, "Åkessons Bygg och Måleri AB"_cp);
    client.setText(CBasinfoRec::StreetAddress, "Östra Ågatan 12"_cp);
    client.setText(CBasinfoRec::ZipCode, "753 22");
    client.setText(CBasinfoRec::City, "Uppsala");
    client.setText(CBasinfoRec::TelephoneNo, "018-12 34 56");
    client.setText(CBasinfoRec::CustomNo, "4711");
    client.setNumber(CBasinfoRec::Civilstand, 1);
    client.setText(CBasinfoRec::branch, "Byggnadsentreprenad");
    client.setText(CBasinfoRec::ExtraText10, "ake@bygg.se");
    dbtest::insertRecord(env(), "BASINFO", client);
    CKLIENT_1::fill(document->collection, "5566778899");
    const std::vector<QString> pages = printedPages(190);
    ASSERT_EQ(pages.size(), 1u);
    for (const char* value :
         {"556677-8899", "Åkessons Bygg och Måleri AB", "Östra Ågatan 12", "753 22", "Uppsala",
          "018-12 34 56", "4711", "Sammanboende", "Byggnadsentreprenad", "ake@bygg.se"}) {
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(value)))
            << value << " in: " << pages[0].toStdString();
    }
}

TEST_P(PrintedClientLists, TheMainFormListExportsItsRowsCellByCell) {
    document->add(160);
    {
        CHUVUDBLANKETT_1 list(document->collection, 160000, 1);
        list.setField(160000601, "Öl"_cp);
        list.setField(160000690, "Namn");
        list.recalculate();
    }
    CRecordingServices recorder;
    CServicesScope scope(recorder);
    spreadsheettest::CRecordingFrame frame(document->collection);
    CXMLFileClient exporter;
    exporter.openAfterExport = 0;
    exporter.targetPath = RWCString((folder.path() / "Huvudblanketter.xml").string());
    exporter.collection = &document->collection;
    exporter.frame = &frame;
    exporter.setFormNumber(160);
    exporter.prepare();
    exporter.go();
    exporter.done();
    ASSERT_EQ(exporter.ok, 1);
    const spreadsheettest::Workbook book = spreadsheettest::readWorkbook(exporter.targetPath.std());
    ASSERT_TRUE(book.readable) << book.error.toStdString();
    // The staff member's sixteen clients by name, whatever the case of the initials: customer number, staff
    // member, name, implied main form and status, from row 9 on.
    struct Row {
        const char* customNo;
        const char* staff;
        const char* name;
        const char* mainForm;
        const char* status;
    };
    const Row rows[] = {
        {"A5", "Öl", "Bengtsson Clara", "INK1", "Lämnad till SKV"},
        {"78", "öl", "Berg Cecilia", "INK2", "Påbörjad"},
        {"-14", "Öl", "Engström Ivar", "Annan deklaration", "Ej Påbörjad"},
        {"1", "öl", "Eriksson Filip", "INK1", "Påbörjad"},
        {"8", "Öl", "Isaksson Nils", "INK4", "Färdig"},
        {"21", "öl", "Ivarsson Jon", "Annan deklaration", "Hos klient"},
        {"-32", "Öl", "Lyngberg Tor", "INK1", "Underskriven"},
        {"", "öl", "Magnusson Ulla", "INK4", "Lämnad till SKV"},
        {"A5", "Öl", "Persson Zara", "INK2", "Påbörjad"},
        {"61", "öl", "Qvist Axel", "INK1", "Ej Påbörjad"},
        {"-50", "Öl", "Svensson Fredrik", "INK1", "Påbörjad"},
        {"81", "öl", "Thorén Ulrika", "INK2", "Färdig"},
        {"88", "Öl", "Åberg Oskar", "Annan deklaration", "Hos klient"},
        {"4", "öl", "Ågren Yngve", "INK1", "Underskriven"},
        {"-68", "Öl", "Örn Åke", "INK3", "Lämnad till SKV"},
        {"A6", "öl", "Östlund Viola", "Annan deklaration", "Påbörjad"},
    };
    int row = 9;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const char* texts[] = {r.customNo, r.staff, r.name, r.mainForm, r.status};
        for (int column = 1; column <= 5; ++column) {
            const spreadsheettest::Cell* cell = book.at(row, column);
            const QString expected = QString::fromUtf8(texts[column - 1]);
            if (expected.isEmpty()) {
                EXPECT_FALSE(cell) << row << "," << column;
                continue;
            }
            ASSERT_TRUE(cell) << row << "," << column;
            EXPECT_EQ(cell->text, expected) << row << "," << column;
        }
        ++row;
    }
    EXPECT_FALSE(book.at(row, 3));
    EXPECT_EQ(book.at(1, 1)->text, QStringLiteral("Klientförteckning Huvudblankett"));
}

KELMO_ON_BOTH_ENGINES(PrintedClientLists);

} // namespace
