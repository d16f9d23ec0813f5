// The status lists of the tax returns (form 136) and of the closing of accounts (form 137) filled
// from a client database and printed to a PDF file: what the first page shows can be read back
// from the file, and a list of exactly 33 clients takes one copy.

#include "reports/tests/ReportTestSupport.h"

#include "reports/status/CSTATUSBOKSLUT_1.h"
#include "reports/status/CSTATUSDEKL_1.h"

#include "db/CDataBase.h"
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

class PrintedStatusLists : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // When the base class has skipped the test there is no environment to open a database in,
        // so the rest of the setup is left out.
        if (IsSkipped()) {
            return;
        }
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document.host.setDatabase(database.get());
    }
    void TearDown() override {
        // The database goes before the base class cleans up the environment that it was opened in.
        database.reset();
        DbTest::TearDown();
    }
    // A client with its program row: the status, the date of that status and the fiscal year.
    void addClient(const RWCString& key, const RWCString& name, const char* program, int status,
                   const char* dateColumn, const char* date, const char* fiscalYear, const char* staff) {
        env().addClient(key, name);
        _ConnectionPtr c = env().open();
        // A column name cannot be a bound parameter, so dateColumn is joined into the statement
        // and must be one of the date columns of APPDATA. The six values are bound in the order of
        // the column list, with the date last to match it.
        executeBound(
            c,
            RWCString("INSERT INTO APPDATA (PersonalNo, ProgramName, Status, Rakenskapsar, Handlaggare, ") +
                dateColumn + ") VALUES (?, ?, ?, ?, ?, ?)",
            {_variant_t(key), _variant_t(program), _variant_t(static_cast<double>(status)),
             _variant_t(fiscalYear), _variant_t(staff), _variant_t(date)});
        c->Close();
    }
    // The words of copy 1 of the form as printed.
    QString printed(std::int32_t formNo) {
        // The first page of a form has the form number times 1000 as its key: 137 gives 137000.
        CPageItem* page = document.collection.findForm(formNo, 1)->findPage(formNo * 1000);
        EXPECT_NE(page, nullptr);
        // The test is already marked as failed at this point; the empty text merely lets it end
        // without touching a null page.
        if (!page) {
            return QString();
        }
        CFieldValueTable values;
        page->collectFieldValues(values);
        std::int32_t modified = 0;
        CFormInterior pane;
        pane.resize(800, 1100);
        pane.setUp(values, formNo * 1000, 1, 0, 1.0f, 1.0f, &modified, 1, 1);
        CTempFolder folder("list");
        const std::string pdf = (folder.path() / "list.pdf").string();
        {
            // Leaving the block destroys the display, so that pdftotext never reads a file that is
            // still being written.
            zPdfDisplay paper(utf8ToCp1252(pdf));
            pane.pushDisplay(paper);
            pane.prepareDisplay();
            pane.draw(nullptr);
            pane.popDisplay();
            paper.finish();
        }
        auto text =
            programOutput(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
        EXPECT_TRUE(text) << "pdftotext did not run";
        return text ? text->replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "))
                    : QString();
    }

    std::unique_ptr<CDataBase> database;
    CReportDocument document;
};

TEST_P(PrintedStatusLists, TheClosingStatusOfEveryStatusAndStaffMemberIsPrinted) {
    // Never chosen: every staff member and every fiscal-year end from January to December 2013.
    addClient("556036-0793", "Åkessons Bygg AB"_cp, "sendk", 2, "DatumHosKlient", "20130610",
              "20120501-20130430", "BK");
    // This fiscal year has no start date and the client has no staff member. It must still be
    // listed, as the end date alone places it within 2013.
    addClient("556677-8899", "Berg & Son AB", "sendk", 4, "DatumUnderskriven", "20130702", "-20131231", "");
    addClient("556111-2222", "Cederlunds AB", "sendk", 16, "DatumSRULamnad", "20130801", "20130101-20131231",
              "al");
    // The year ends on 2014-06-30, after the last month of the default choice, so this client is
    // the one that must be left out although its status and staff member are like those of others.
    addClient("556333-4444", "Dahls AB", "sendk", 8, "DatumLamnadTillSKM", "20140105", "20130701-20140630",
              "BK");
    document.add(137);
    CSTATUSBOKSLUT_1 list(document.collection, 137000, 1);
    list.recalculate();
    // Field 500 holds the number of clients listed: four are stored and one ends too late, which
    // leaves 3.
    EXPECT_EQ(list.getField(137000500), 3.0);
    const QString words = printed(137);
    for (const char* value :
         {"Status bokslut", "Åkessons Bygg AB", "Hos klient / 2013-06-10", "20130430", "Berg & Son AB",
          "Underskriven / 2013-07-02", "20131231", "Cederlunds AB", "SRU lämnad / 2013-08-01"}) {
        EXPECT_TRUE(words.contains(QString::fromUtf8(value))) << value << " in: " << words.toStdString();
    }
    EXPECT_FALSE(words.contains(QStringLiteral("Dahls"))) << "its fiscal year ends after the months chosen";
}

TEST_P(PrintedStatusLists, TheTaxReturnsOfEveryFilerArePrintedAndThirtyThreeTakeOneCopy) {
    for (int i = 0; i < 33; ++i) {
        // The number is padded to two digits so that the keys have the same length: i = 7 gives
        // 556007-0000 and i = 32 gives 556032-0000.
        const RWCString key = "5560" + RWCString(i < 10 ? "0" : "") + std::to_string(i) + "-0000";
        // Only the first company has status 1 and a date, which is printed as "Klar / 2013-09-15".
        // The other 32 have status 32 and an empty date and are expected as "Ej påbörjad", without
        // a date after it.
        addClient(key, "Bolag " + RWCString(std::to_string(i)), "fjalor", i == 0 ? 1 : 32, "DatumFardig",
                  i == 0 ? "20130915" : "", "20130101-20131231", "BK");
    }
    // The person has no fiscal year, unlike the companies, and is what makes the total one more
    // than a copy can hold.
    addClient("460315-1236", "Anna Persson", "fjalor", 256, "DatumLamnadTillSKM", "20130502", "", "LH");
    // Never chosen: every client, companies and persons.
    document.add(136);
    {
        CSTATUSDEKL_1 list(document.collection, 136000, 1);
        list.recalculate();
        // 33 companies and one person make 34, one line too many for a copy of 33, so a second
        // copy is needed.
        EXPECT_EQ(list.getField(136000500), 34.0);
        EXPECT_EQ(list.getNoOfCopies(136), 2);
        // The persons' period: the one person.
        list.setField(136000603, "P4 INK1      Jan  - Dec");
        // setField only puts the text of the period in the field; fieldChanged lets the list act
        // on it and select its clients again.
        list.fieldChanged(136000603);
        EXPECT_EQ(list.getField(136000500), 1.0);
        // The list has shrunk from 34 clients to 1, so the second copy must be gone again and not
        // stay behind with old lines.
        EXPECT_EQ(list.getNoOfCopies(136), 1);
        const QString words = printed(136);
        for (const char* value :
             {"Status deklarationer", "Anna Persson", "460315-1236", "ÅR inlämnad / 2013-05-02"}) {
            EXPECT_TRUE(words.contains(QString::fromUtf8(value))) << value << " in: " << words.toStdString();
        }
        // The companies of the fourth period: exactly 33, on one copy.
        list.setField(136000603, "P4 Juridiker Sept - Dec 2013");
        list.fieldChanged(136000603);
        EXPECT_EQ(list.getField(136000500), 33.0);
        // The limit itself is tested here: 33 clients fill the copy exactly and must not open an
        // empty second one.
        EXPECT_EQ(list.getNoOfCopies(136), 1);
    }
    // The list object is gone by now. The page is printed from the values in the document's
    // collection, which stay after the form object that wrote them.
    const QString words = printed(136);
    // The first and the last company are both looked for, so the page is shown to hold the list
    // from end to end.
    for (const char* value : {"Bolag 0", "Klar / 2013-09-15", "20131231", "Bolag 32", "Ej påbörjad"}) {
        EXPECT_TRUE(words.contains(QString::fromUtf8(value))) << value << " in: " << words.toStdString();
    }
}

KELMO_ON_BOTH_ENGINES(PrintedStatusLists);

} // namespace
