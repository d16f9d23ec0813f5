// Every route of the reports that hands a document or an address to the desktop tells the user
// when nothing could open it (no program on the machine for the file), on both engines.

#include "ReportTestSupport.h"

#include "reports/ReportFactory.h"
#include "reports/ReportSettings.h"
#include "reports/checklists/CChecklistForm.h"
#include "reports/checklists/CKLIENTDOKUMENT_1.h"
#include "reports/checklists/CREKORAMVERK_1.h"
#include "reports/letters/CEngagementLetter.h"

#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace reporttest;

// The same key stands in the client register, in field 21 of the routines and in field 1 of the
// letter, so that the routes all work on one client.
constexpr const char* kClient = "551212-1234";

// SetUp gives each test a fresh database and one document, whose host answers with a PDF path.
// Each route then builds its page over that document with form(), except the framework's, which
// has a collection of its own, triggers the action and returns the address or path it expects to
// be reported. The routes run one after another on the same state, so a value that one leaves
// behind is still there for the next.
class OpenFailures : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // set-up would go on.
        if (IsSkipped()) {
            return;
        }
        env().addClient(kClient, "Anna Andersson");
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        document->host.setDatabase(database.get());
        // A page key is the form number times 1000, and a field id the form number times 1000000
        // plus the field: page 802000 and field 802000913 both belong to form 802.
        for (const std::int32_t form : {701, 802, 806, 818, 998, 220}) {
            document->add(form);
        }
        // The values are written to the shared collection, not kept in this short-lived form, so
        // the pages made later by form() find them there.
        CTqForm routines(document->collection, 701000, 1);
        routines.setField(701000021, kClient, 1);
        routines.setField(701000035, "LH", 1);
        pdf = env().dataFolder() + "/Utskrift.pdf";
        // The unnamed stream closes at the end of the statement, so the file is complete on disk
        // before a route hands it over.
        std::ofstream(pdf) << "%PDF-1.4\n";
        document->host.pdfPath = RWCString(pdf.c_str());
    }
    void TearDown() override {
        // The host was given a plain pointer to the database, so the document goes first. After a
        // skipped set-up both pointers are null and the resets do nothing.
        document.reset();
        database.reset();
        DbTest::TearDown();
    }

    // The form of the page as its window gets it, recalculated.
    std::unique_ptr<CRvForm> form(std::int32_t pageKey) {
        std::unique_ptr<CRvForm> made = createReportForm(document->collection, pageKey, 1);
        // An ASSERT cannot be used in a function that returns a value, so a page that cannot be
        // made is recorded with its key and null is returned.
        EXPECT_TRUE(made) << pageKey;
        if (made) {
            made->recalculate();
        }
        return made;
    }
    // As the pane clicks: a click the form answers has run its action; one it does not answer
    // reaches it as the field's change.
    static void click(CRvForm& shown, std::int32_t id) {
        if (shown.fieldClicked(id, 0, 0) == 0) {
            shown.fieldChanged(id);
        }
    }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
    std::string pdf;
};

TEST_P(OpenFailures, EveryRouteSaysThatNothingCouldOpenTheDocument) {
    const std::vector<CRecordingServices::OpenRoute> routes = {
        {"the start page's web link",
         [&] {
             const RWCString address = "https://www.kelmo.se/dizoro";
             reportSettings().setSharedSettingString(keys::kInternetInstallationAdress, address);
             // The unnamed form lives until the end of the statement, thus through the whole
             // click.
             click(*form(998000), 998000901);
             return address;
         }},
        {"the firm routines' template server",
         [&] {
             const RWCString address = "https://mallar.kelmo.se/reko";
             reportSettings().setSharedSettingString(keys::kInternetMallServerAdress, address);
             // Answers are queued before the click, because the box comes up while the click is
             // still running.
             boxes.answerNext(IDYES);
             click(*form(701000), 701000041);
             return address;
         }},
        {"a checklist printed to PDF",
         [&] {
             env().run({RWCString("INSERT INTO CHECKLISTAANTAGANDE (PersonalNo, Name) VALUES ('") + kClient +
                        "', 'A')"});
             std::unique_ptr<CRvForm> checklist = form(802000);
             checklist->setField(802000913, "A", 1);
             checklist->fieldChanged(802000913);
             boxes.answerNext(IDYES);
             click(*checklist, 802000000 + CChecklistForm::kPrintPdf);
             return RWCString(pdf.c_str());
         }},
        {"a checklist's linked PDF",
         [&] {
             std::unique_ptr<CRvForm> checklist = form(802000);
             checklist->setField(802000913, "A", 1);
             checklist->fieldChanged(802000913);
             click(*checklist, 802000000 + CChecklistForm::kOpenPdf);
             return RWCString(pdf.c_str());
         }},
        {"a file of the client's folder",
         [&] {
             const std::string file = env().dataFolder() + "/Avtal.odt";
             std::ofstream(file) << "innehåll";
             boxes.answerFile(file.c_str());
             click(*form(806000), 806000000 + CKLIENTDOKUMENT_1::kOpenFolderFile);
             return RWCString(file.c_str());
         }},
        {"a document linked in the client's register",
         [&] {
             const std::string file = env().dataFolder() + "/Bokslut.odt";
             std::ofstream(file) << "innehåll";
             std::unique_ptr<CRvForm> documents = form(806000);
             boxes.answerFile(file.c_str());
             document->host.descriptionAnswer =
                 CReportHost::CDocumentDescription{"Bokslut", "2013-03-01", false};
             // Both clicks go to the same form: the first links the chosen file, the second opens
             // the row.
             click(*documents, 806000000 + CKLIENTDOKUMENT_1::kLinkFile);
             click(*documents, 806000000 + CKLIENTDOKUMENT_1::kOpenRow);
             return RWCString(file.c_str());
         }},
        {"a document of the REKO framework",
         [&] {
             const CTempFolder program("reko");
             std::ofstream(program.path() / "Reko 3.pdf") << "%PDF-1.4";
             const CEnvScope folder("KELMO_PROGRAM_FOLDER", program.path().c_str());
             CFormCollection pages;
             // This page stands on an empty collection of its own and is clicked directly, without
             // the fallback to fieldChanged.
             CREKORAMVERK_1 framework(pages, 801000, 1);
             framework.fieldClicked(801000003, 0, 0);
             // The returned text is built before the locals are destroyed, the environment scope
             // ahead of the folder it points to.
             return RWCString((program.path() / "Reko 3.pdf").c_str());
         }},
        {"the engagement notification printed to PDF",
         [&] {
             boxes.answerNext(IDYES);
             click(*form(818000), 818000903);
             return RWCString(pdf.c_str());
         }},
        {"an engagement letter printed to PDF",
         [&] {
             CTqForm writer(document->collection, 220000, 1);
             writer.setField(220000001, kClient, 1);
             writer.setFormUpToDate(220, 1, 0);
             std::unique_ptr<CRvForm> letter = form(220000);
             // Two boxes are answered in the order queued, yes and then no.
             boxes.answerNext(IDYES);
             boxes.answerNext(IDNO);
             click(*letter, 220000000 + CEngagementLetter::kPrintPdf);
             return RWCString(pdf.c_str());
         }},
    };
    // Comparing with an empty list makes a failure print the names of all silent routes at once.
    EXPECT_EQ(boxes.routesSilentOnOpenFailure(routes), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Engines, OpenFailures, testing::ValuesIn(dbtest::kBothEngines), dbtest::engineName);

} // namespace
