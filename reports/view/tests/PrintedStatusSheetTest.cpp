// The client status sheet filled for a client of the database and printed to a PDF file: the
// sheet's values can be read back from the file.

#include "reports/tests/ReportTestSupport.h"

#include "reports/lists/CENKLIENT_1.h"

#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "db/CSkatteDekRec.h"
#include "db/tests/DbTestSupport.h"
#include "forms/model/CFormCollection.h"
#include "forms/view/CFormInterior.h"
#include "platform/kit/qt/zDeviceDisplays.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"
#include "platform/testing/qt/ProgramOutput.h"

#include <QRegularExpression>

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;

// The stored rows and the expected texts use the same key, so all the rows belong to one client.
constexpr const char* kClient = "556677-8899";

class PrintedStatusSheet : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // The rows are written through the test environment before the program's database is
        // opened, so they are all in place when the sheet first reads.
        CBasinfoRec client;
        client.setText(CBasinfoRec::PersonalNo, kClient);
        client.setText(CBasinfoRec::Name, "Åkessons Bygg och Måleri AB"_cp);
        client.setText(CBasinfoRec::StreetAddress, "Östra Ågatan 12"_cp);
        client.setText(CBasinfoRec::ZipCode, "753 22");
        client.setText(CBasinfoRec::City, "Uppsala");
        client.setText(CBasinfoRec::TelephoneNo, "018-12 34 56");
        client.setText(CBasinfoRec::CustomNo, "4711");
        // The e-mail address is kept in ExtraText10, and the test expects it on the sheet like the
        // named columns.
        client.setText(CBasinfoRec::ExtraText10, "ake@bygg.se");
        dbtest::insertRecord(env(), "BASINFO", client);
        // Rows in the tax-return, closely-held-companies and closing-of-accounts programs.
        addProgram("fjalor", "/data/akesson.dek", "20130101-20131231", "ÅL"_cp, "20130110");
        // This program has a file name and nothing else. The empty texts check that a row without
        // fiscal year, staff member and date still prints its file.
        addProgram("morlit", "/data/akesson.fam", "", "", "");
        addProgram("sendk", "/data/akesson.bok", "20120501-20130430", "BK", "20120601");
        // The month's return lies in a table of its own, SKATTEDEK, and its signing date and note
        // must reach the sheet along with the program rows.
        CSkatteDekRec month;
        month.setText(CSkatteDekRec::PersonalNo, kClient);
        month.setText(CSkatteDekRec::Month, "Mar");
        month.setText(CSkatteDekRec::Year, "2013");
        month.setText(CSkatteDekRec::DatumUnderskriven, "20130412");
        month.setText(CSkatteDekRec::ExtraText1, "Moms mars inlämnad"_cp);
        dbtest::insertRecord(env(), "SKATTEDEK", month);

        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document.host.setDatabase(database.get());
        document.add(180);
    }
    void TearDown() override {
        // The order is the reverse of SetUp: the opened database first, then the environment under
        // it.
        database.reset();
        DbTest::TearDown();
    }
    // Adds one APPDATA row for the client. The date goes into DatumEjPaborjad, and no status is
    // set, so the tests must not count on one.
    void addProgram(const char* program, const char* file, const char* fiscalYear, const RWCString& staff,
                    const char* notStarted) {
        CAppDataRec row;
        row.setText(CAppDataRec::PersonalNo, kClient);
        row.setText(CAppDataRec::ProgramName, program);
        row.setText(CAppDataRec::FilNamn, file);
        row.setText(CAppDataRec::Rakenskapsar, fiscalYear);
        row.setText(CAppDataRec::Handlaggare, staff);
        row.setText(CAppDataRec::DatumEjPaborjad, notStarted);
        dbtest::insertRecord(env(), "APPDATA", row);
    }

    std::unique_ptr<CDataBase> database;
    CReportDocument document;
};

TEST_P(PrintedStatusSheet, TheClientsValuesInEveryProgramCanBeReadFromThePrintedPage) {
    {
        // The form object lives only in this block. What it fills in stays in the document's
        // collection, from which the page is fetched afterwards.
        CENKLIENT_1 sheet(document.collection, 180000, 1);
        // The number is typed without its hyphen, while the database has 556677-8899. The sheet
        // must find the client all the same and print the number with the hyphen.
        sheet.setField(180000300, "5566778899");
        sheet.recalculate();
    }
    CPageItem* page = document.collection.findForm(180, 1)->findPage(180000);
    // The test stops here if the page is missing, since the next lines use the pointer.
    ASSERT_NE(page, nullptr);
    CFieldValueTable values;
    page->collectFieldValues(values);
    std::int32_t modified = 0;
    CFormInterior pane;
    pane.resize(800, 1100);
    // The pane gets the collected values together with the page key and copy 1, so the values have
    // to be collected before this call. It is also given the address of modified, which is
    // declared before the pane and therefore outlives it.
    pane.setUp(values, 180000, 1, 0, 1.0f, 1.0f, &modified, 1, 1);

    CTempFolder folder("sheet");
    const std::string pdf = (folder.path() / "status.pdf").string();
    {
        // The block ends the life of the display before the file is read; the temporary folder
        // around it stays until the test is over.
        zPdfDisplay paper(utf8ToCp1252(pdf));
        // The paper has to be the pane's display before prepareDisplay and draw, or the page would
        // not be drawn on it. It is popped before finish, so the pane no longer refers to it when
        // the block ends.
        pane.pushDisplay(paper);
        pane.prepareDisplay();
        pane.draw(nullptr);
        pane.popDisplay();
        paper.finish();
    }
    // pdftotext comes with the program's build dependencies (poppler-utils).
    auto text =
        programOutput(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
    // An ASSERT is needed and not an EXPECT, because text is dereferenced on the next line.
    ASSERT_TRUE(text) << "pdftotext did not run";
    // Values with spaces, such as "Östra Ågatan 12", may be broken or spaced out in the extracted
    // text; with one space between words they can be compared as written.
    const QString words = text->replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    // The dates are expected as they are stored, 20130110 and not 2013-01-10, and a fiscal year is
    // expected whole, with both its start and its end.
    for (const char* value : {"556677-8899", "Åkessons Bygg och Måleri AB", "Östra Ågatan 12", "753 22",
                              "Uppsala", "018-12 34 56", "4711", "ake@bygg.se", "/data/akesson.dek",
                              "20130110", "20130101-20131231", "ÅL", "/data/akesson.fam", "/data/akesson.bok",
                              "20120601", "20120501-20130430", "BK", "20130412", "Moms mars inlämnad"}) {
        EXPECT_TRUE(words.contains(QString::fromUtf8(value))) << value << " in: " << words.toStdString();
    }
}

KELMO_ON_BOTH_ENGINES(PrintedStatusSheet);

} // namespace
