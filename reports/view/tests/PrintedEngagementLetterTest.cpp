// An engagement letter filled for a client and printed to a PDF file, both sheets: the client, a
// ticked service, the typed terms and the firm's own wording can be read back from the file, and
// the commands of the screen are not on the paper.

#include "reports/tests/ReportTestSupport.h"

#include "reports/ReportFactory.h"
#include "reports/letters/CEngagementLetter.h"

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

class PrintedEngagementLetter : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be asked for here;
        // otherwise the database would be opened for an engine that is not being tested.
        if (IsSkipped()) {
            return;
        }
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document.host.setDatabase(database.get());
    }
    void TearDown() override {
        // The database is released first, while the environment that the base class takes down
        // still exists.
        database.reset();
        DbTest::TearDown();
    }
    // The words of a page of copy 1 as printed.
    QString printed(std::int32_t pageKey) {
        // The form number is the page key without its last three digits: 220005 / 1000 = 220, and
        // the full key then finds the second sheet within that form.
        CPageItem* page = document.collection.findForm(pageKey / 1000, 1)->findPage(pageKey);
        EXPECT_NE(page, nullptr);
        // EXPECT_NE reports the failure but lets the function run on, and ASSERT_NE cannot be used
        // in a function that returns a value. The explicit return keeps a null page from being
        // used.
        if (!page) {
            return QString();
        }
        CFieldValueTable values;
        page->collectFieldValues(values);
        std::int32_t modified = 0;
        CFormInterior pane;
        pane.resize(800, 1100);
        pane.setUp(values, pageKey, 1, 0, 1.0f, 1.0f, &modified, 1, 1);
        CTempFolder folder("letter");
        const std::string pdf = (folder.path() / "letter.pdf").string();
        {
            // The display lives in a block of its own, so it is finished and destroyed before
            // pdftotext opens the file. The folder is declared outside the block because the file
            // is still needed after it.
            zPdfDisplay paper(utf8ToCp1252(pdf));
            // The order matters: the pane must have the paper as its display before it prepares
            // and draws, and the paper is taken off the pane before it is finished and goes out of
            // scope.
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

TEST_P(PrintedEngagementLetter, BothSheetsPrintTheClientTheServicesTheTermsAndTheWording) {
    env().addClient("556036-0793", "Åkessons Bygg AB"_cp);
    // The ticked service, its typed text and the payment terms are put in the client's row of
    // REKO1, so finding them on paper shows that the sheets read them from the database.
    env().run({"INSERT INTO REKO1 (PersonalNo, Lopande, Spec1, Falt5030) VALUES "
               "('556036-0793', 'X', 'Bokföring varje månad', '30 dagar netto')"_cp});
    document.add(220);
    CTqForm writer(document.collection, 220000, 1);
    // The client's number goes into field 1 of the first sheet before either sheet is
    // recalculated, since it tells them whose letter to fill.
    writer.setField(220000001, RWCString("556036-0793"), 1);
    auto first = createReportForm(document.collection, 220000, 1);
    // Pages 220000 and 220005 have separate form objects, so each is recalculated by itself; the
    // second sheet would not get its terms from the first one's recalculation.
    auto second = createReportForm(document.collection, 220005, 1);
    first->recalculate();
    second->recalculate();

    const QString one = printed(220000);
    for (const char* value : {"Uppdragsbrev", "Åkessons Bygg AB", "556036-0793", "Löpande bokföring",
                              "Bokföring varje månad", "Detta brev bekräftar det uppdrag"}) {
        EXPECT_TRUE(one.contains(QString::fromUtf8(value))) << value << " in: " << one.toStdString();
    }
    // This text is looked for in the first sheet's words, where its absence shows that screen
    // commands are left out of the print.
    EXPECT_FALSE(one.contains(QStringLiteral("Skriv ut till PDF"))) << "a command of the screen";
    const QString two = printed(220005);
    for (const char* value : {"Uppdragsbrev, villkor", "30 dagar netto", "tystnadsplikt"}) {
        EXPECT_TRUE(two.contains(QString::fromUtf8(value))) << value << " in: " << two.toStdString();
    }
}

KELMO_ON_BOTH_ENGINES(PrintedEngagementLetter);

} // namespace
