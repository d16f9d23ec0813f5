// The address labels of a register tab, filled from the tab's own selection and printed to a PDF
// file: the labels name exactly the clients the register's tab lists (archived clients left out,
// each client once), and a town in the tab's selection is taken literally.

#include "reports/tests/ReportTestSupport.h"

#include "reports/letters/CETIKETT1_1.h"

#include "clients/register/RegisterRows.h"
#include "clients/register/TabClients.h"
#include "core/CProgramSettings.h"
#include "core/FilesAndPaths.h"
#include "db/CAppDataRec.h"
#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "db/CFlikInstRec.h"
#include "db/tests/DbTestSupport.h"
#include "forms/model/CFormCollection.h"
#include "forms/view/CFormInterior.h"
#include "platform/kit/qt/zDeviceDisplays.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/testing/TestSupport.h"
#include "platform/testing/qt/ProgramOutput.h"

#include <QRegularExpression>

#include <unordered_set>

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;

// One client of the test with the texts expected on its label. Texts that may hold Swedish letters
// are RWCString, so that the _cp literals can carry them in the program's code page; the plain
// ASCII ones stay character pointers.
struct CLabelClient {
    const char* key;
    RWCString name;
    RWCString careOf;
    RWCString street;
    const char* zip;
    RWCString city;
    const char* country;
    bool archived;
    std::vector<const char*> programs;
};

// Each row has its part in the tests. The first two live in towns that begin with Upplands, the
// third does too but is archived, and the fourth lives elsewhere. The last two have a percent sign
// and an underscore in the town, the signs that SQL's LIKE reads as wildcards. The first client
// has two programs, so it could turn up twice in a list built from program rows.
const std::vector<CLabelClient>& labelClients() {
    static const std::vector<CLabelClient> clients = {
        {"460315-1234",
         "Åsa Öberg"_cp,
         "c/o Lind",
         "Storgatan 1",
         "194 30",
         "Upplands Väsby"_cp,
         "",
         false,
         {"fjalor", "sendk"}},
        {"551122-3344",
         "Örjan Ek"_cp,
         "",
         "Ängsvägen 7"_cp,
         "196 30",
         "Upplands-Bro",
         "Sverige",
         false,
         {"fjalor"}},
        {"556677-8899",
         "Arkivet AB",
         "",
         "Gamla vägen 2"_cp,
         "194 31",
         "Upplands Väsby"_cp,
         "",
         true,
         {"fjalor"}},
        {"620101-1111", "Bo Lund", "", "Torget 3", "753 20", "Uppsala", "", false, {"fjalor"}},
        {"630202-2222", "Procent AB", "", "Box 10", "111 11", "Upp%land", "", false, {"fjalor"}},
        {"640303-3333", "Understreck AB", "", "Box 20", "111 12", "Upp_ands", "", false, {"fjalor"}},
    };
    return clients;
}

class PrintedLabels : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // A client gets one row in BASINFO and one in APPDATA for each program, so 460315-1234
        // ends up with two program rows and the others with one.
        for (const CLabelClient& c : labelClients()) {
            CBasinfoRec rec;
            rec.setText(CBasinfoRec::PersonalNo, c.key);
            rec.setText(CBasinfoRec::Name, c.name);
            // The care-of line has no column of its own name here; it is stored in ExtraText8.
            rec.setText(CBasinfoRec::ExtraText8, c.careOf);
            rec.setText(CBasinfoRec::StreetAddress, c.street);
            rec.setText(CBasinfoRec::ZipCode, c.zip);
            rec.setText(CBasinfoRec::City, c.city);
            rec.setText(CBasinfoRec::Country, c.country);
            rec.setNumber(CBasinfoRec::Arkiverad, c.archived ? 1 : 0);
            dbtest::insertRecord(env(), "BASINFO", rec);
            for (const char* program : c.programs) {
                CAppDataRec row;
                row.setText(CAppDataRec::PersonalNo, c.key);
                row.setText(CAppDataRec::ProgramName, program);
                row.setNumber(CAppDataRec::Status, 32);
                dbtest::insertRecord(env(), "APPDATA", row);
            }
        }
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        CProgramSettings settings = database->makeSettings();
        // The tab's name has to be the same text that storeTabOne writes as tabName, since the
        // stored selection belongs to a tab of that name.
        settings.setSettingVisaTab1text("Basuppgifter");
        settings.setSettingVisaTab1No(1);
        settings.setSettingVisaTab1handlaggare("ingen");
        document.host.setDatabase(database.get());
        // The labels ask the host for a tab's clients through this function. It reads the database
        // at the time of the call, so a selection stored later by storeTabOne is seen by the next
        // recalculation.
        document.host.tabClients = [this](std::int32_t tab) {
            return readTabClientKeys(database.get(), tab);
        };
        document.add(200);
    }
    void TearDown() override {
        database.reset();
        DbTest::TearDown();
    }

    // Tab 1 of this user: the client's key and name, the clients of a town, by name.
    void storeTabOne(const RWCString& city) {
        CFlikInstRec row;
        row.setText(CFlikInstRec::tabName, "Basuppgifter");
        // The selection is stored under the current Windows user, as a tab's selection belongs to
        // a user as well as to a tab name.
        row.setText(CFlikInstRec::createdBy, getWindowsUserName());
        row.setNumber(CFlikInstRec::column1Choice, 1);
        row.setNumber(CFlikInstRec::column2Choice, 3);
        row.setNumber(CFlikInstRec::sort1, 2);
        row.setNumber(CFlikInstRec::sort2, 8);
        row.setNumber(CFlikInstRec::sort3, 8);
        row.setText(CFlikInstRec::city, city);
        // The engine decides the way of storing: kind 1 goes through updateFlikInst, the other
        // through addNewFlikInstToDbSQLServer, and either must answer 1. A failed ASSERT_EQ leaves
        // only this function; the calling test goes on and is marked as failed.
        ASSERT_EQ(env().kind() == 1 ? database->updateFlikInst(row)
                                    : database->addNewFlikInstToDbSQLServer(row),
                  1);
    }

    // The names of the clients that the register's tab 1 lists and that are not archived, each
    // once, in the tab's order.
    std::vector<RWCString> registerNames() {
        // A new loader for each call reads the tab as it is stored now, which the second test
        // needs because it changes the town between calls.
        CRegisterLoader loader(database.get());
        loader.loadRows(1);
        std::vector<RWCString> names;
        std::unordered_set<RWCString> seen;
        // Rows are numbered from 1, so the last one is rowCount() itself.
        for (int row = 1; row <= loader.rows().rowCount(); ++row) {
            const RWCString key = loader.rows().key(row);
            // Archived rows are passed over before the key is remembered. For the rest, insert
            // answers false in second when the key is already there, so a second row for
            // 460315-1234 would be dropped and the first one keeps its place in the order.
            if (loader.rows().row(row).archived || !seen.insert(key).second) {
                continue;
            }
            // The register gives the key, and the name comes from the test's own table, so the
            // result can be compared directly with the names on the labels.
            for (const CLabelClient& c : labelClients()) {
                if (key == c.key) {
                    names.push_back(c.name);
                }
            }
        }
        return names;
    }

    // The first lines of the labels on every copy of form 200.
    std::vector<RWCString> labelNames(CTqForm& form) {
        std::vector<RWCString> names;
        // Copy number 0 marks the end of the copies, and also that there are none, in which case
        // the list stays empty.
        for (std::int32_t c = form.getFirstCopy(200); c != 0; c = form.getNextCopy(200, c)) {
            // A copy has 24 labels whose fields lie ten numbers apart, the name being the first of
            // each: k = 0 gives 200000001, k = 1 gives 200000011 and k = 23 gives 200000231.
            // Unused labels are null and are left out, so the result shows the order of the names
            // but not gaps between them.
            for (std::int32_t k = 0; k < 24; ++k) {
                const RWCString name = form.getXField(200000001 + 10 * k, c);
                if (!name.isNull()) {
                    names.push_back(name);
                }
            }
        }
        return names;
    }

    QString printedWords(std::int32_t pageKey) {
        // The page key chooses the form: 201000 / 1000 = 201, so what is printed is a page of form
        // 201, while labelNames reads form 200.
        CPageItem* page = document.collection.findForm(pageKey / 1000, 1)->findPage(pageKey);
        EXPECT_NE(page, nullptr);
        CFieldValueTable values;
        page->collectFieldValues(values);
        std::int32_t modified = 0;
        CFormInterior pane;
        pane.resize(800, 1100);
        pane.setUp(values, pageKey, 1, 0, 1.0f, 1.0f, &modified, 1, 1);
        CTempFolder folder("labels");
        const std::string pdf = (folder.path() / "etiketter.pdf").string();
        {
            // The inner block makes sure that the file is complete and closed by the display
            // before it is read back.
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

TEST_P(PrintedLabels, ATownOfTheFirstTabGivesTheRegistersClientsOnThePrintedLabels) {
    // The stored town is only the beginning of the towns wanted: Upplands has to find both
    // Upplands Väsby and Upplands-Bro, but not Uppsala.
    storeTabOne("Upplands");
    CETIKETT1_1 labels(document.collection, 200000, 1);
    // The choice in field 901 is made before recalculate, which fills the labels according to it.
    labels.setField(200000901, "X");
    labels.recalculate();

    const std::vector<RWCString> expected = {"Åsa Öberg"_cp, "Örjan Ek"_cp};
    EXPECT_EQ(registerNames(), expected);
    EXPECT_EQ(labelNames(labels), expected);
    // The care-of line takes the place of the country.
    EXPECT_EQ(labels.getXField(200000002, 1), "c/o Lind");
    // Zip code and town share one line, so "194 30" and "Upplands Väsby" are joined by a space.
    EXPECT_EQ(labels.getXField(200000004, 1), "194 30 Upplands Väsby"_cp);
    // The second label begins at 200000011, so 14 is its fourth line. On the first label the
    // fourth line holds the zip code and town, because the care-of line has pushed them down by
    // one.
    EXPECT_EQ(labels.getXField(200000014, 1), "Sverige");
    // Recalculating form 200 must also have filled form 201, whose page is the one printed below.
    EXPECT_EQ(labels.getXField(201000001, 1), "Åsa Öberg"_cp);

    const QString words = printedWords(201000);
    for (const char* value : {"Åsa Öberg", "c/o Lind", "Storgatan 1", "194 30 Upplands Väsby", "Örjan Ek",
                              "Ängsvägen 7", "196 30 Upplands-Bro", "Sverige"}) {
        EXPECT_TRUE(words.contains(QString::fromUtf8(value))) << value << " in: " << words.toStdString();
    }
    for (const char* absent : {"Arkivet AB", "Bo Lund", "Procent AB"}) {
        EXPECT_FALSE(words.contains(QString::fromUtf8(absent))) << absent;
    }
    // Filling the labels must not have raised a message box on the way.
    EXPECT_TRUE(boxTexts().empty());
}

TEST_P(PrintedLabels, ThePatternSignsOfAStoredTownAreTakenLiterally) {
    struct Case {
        const char* city;
        std::vector<RWCString> names;
    };
    // Read as LIKE patterns, "Upp%" and "Upp_" would also fetch the clients of Upplands Väsby and
    // Upplands-Bro; taken literally, each fits one town. The third case shows that case is
    // ignored, and that the hyphen counts: "upplands-" finds Upplands-Bro but not Upplands Väsby.
    const Case cases[] = {
        {"Upp%", {"Procent AB"}}, {"Upp_", {"Understreck AB"}}, {"upplands-", {"Örjan Ek"_cp}}};
    CETIKETT1_1 labels(document.collection, 200000, 1);
    labels.setField(200000901, "X");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        storeTabOne(c.city);
        // The same form object serves all the cases, and no field of it changes when a new town is
        // stored. Copy 1 of form 200 is therefore marked as not up to date, so that recalculate
        // fills it again.
        labels.setFormUpToDate(200, 1, 0);
        labels.recalculate();
        // Register and labels are both held against the expected names, so a failure shows which
        // of the two reads the town wrongly.
        EXPECT_EQ(registerNames(), c.names);
        EXPECT_EQ(labelNames(labels), c.names);
    }
}

KELMO_ON_BOTH_ENGINES(PrintedLabels);

} // namespace
