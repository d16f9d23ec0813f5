// The status lists of the tax returns (136) and of the closing of accounts (137) after a client is
// edited in the notebook from a row of a later page: the row shows what the database now holds.

#include "ReportTestSupport.h"

#include "reports/ReportSettings.h"
#include "reports/status/CSTATUSBOKSLUT_1.h"
#include "reports/status/CSTATUSDEKL_1.h"

#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"

#include <algorithm>
#include <memory>

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;

// Opens the database and an empty document; each test adds form 136 or 137 itself, since two of
// them go through both forms in one document.
class YearStatusList : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // The return is needed because a skip in the base class does not end this function.
        if (IsSkipped()) {
            return;
        }
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        document->host.setDatabase(database.get());
    }
    void TearDown() override {
        // The document's host holds a plain pointer to the database, so the document goes first.
        document.reset();
        database.reset();
        DbTest::TearDown();
    }
    // 34 clients of the program, all of one status and fiscal year: the last one on copy 2.
    void addClients(const char* program) {
        for (int i = 0; i < 34; ++i) {
            // The number is padded to two digits, so the keys sort as text in the order they were
            // made and 556033-0000 comes last. The names are not padded: "Bolag 9" would sort
            // after "Bolag 33".
            const RWCString key = "5560" + RWCString(i < 10 ? "0" : "") + std::to_string(i) + "-0000";
            env().addClient(key, "Bolag " + RWCString(std::to_string(i)));
            // Status 2 goes with the date in DatumHosKlient; the list shows the two together as
            // "Hos klient / 2013-06-10".
            env().run({"INSERT INTO APPDATA (PersonalNo, ProgramName, Status, Rakenskapsar, Handlaggare, "
                       "DatumHosKlient) VALUES ('" +
                       key + "', '" + program + "', 2, '20130101-20131231', 'BK', '20130610')"});
        }
    }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
};

TEST_P(YearStatusList, ARowOfALaterCopyShowsTheClientAsTheDatabaseHoldsItAfterTheNotebook) {
    // The forms differ in the program name of their rows and in the field for the end of the
    // fiscal year: 10 on form 137 and 3 on form 136.
    struct Case {
        std::int32_t formNo;
        const char* program;
        std::int32_t endField, statusField;
        const char* endAfter;
    } cases[] = {
        {137, "sendk", 10, 9, "20130930"},
        {136, "fjalor", 3, 9, "20130930"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formNo);
        // The second case makes the same 34 keys again, so the rows of the first must be gone or
        // they would be counted twice.
        env().run({"DELETE FROM APPDATA", "DELETE FROM BASINFO"});
        addClients(c.program);
        document->add(c.formNo);
        const auto field = [&](std::int32_t no) { return c.formNo * 1000000 + no; };
        // Two controllers of the same form, one for each copy. The second is made only after the
        // first has recalculated, since it is that reading which adds copy 2 for the 34th client.
        std::unique_ptr<CYearStatusList> first, second;
        if (c.formNo == 137) {
            first = std::make_unique<CSTATUSBOKSLUT_1>(document->collection, 137000, 1);
            first->recalculate();
            second = std::make_unique<CSTATUSBOKSLUT_1>(document->collection, 137000, 2);
        } else {
            first = std::make_unique<CSTATUSDEKL_1>(document->collection, 136000, 1);
            first->recalculate();
            second = std::make_unique<CSTATUSDEKL_1>(document->collection, 136000, 2);
        }
        ASSERT_EQ(first->getNoOfCopies(c.formNo), 2);
        // The key is taken from the row itself and used for the update, so the assertion below
        // makes sure that the row is the last client's.
        const RWCString key = second->getXField(field(6), 2);
        ASSERT_EQ(key, "556033-0000");
        EXPECT_EQ(second->getXField(field(c.statusField), 2), "Hos klient / 2013-06-10");

        // The notebook stores a new status and fiscal year, and answers the row's values.
        env().run({"UPDATE APPDATA SET Status = 4, DatumUnderskriven = '20130702', Rakenskapsar = "
                   "'20121001-20130930', Handlaggare = 'LH' WHERE PersonalNo = '" +
                       key + "'",
                   "UPDATE BASINFO SET CustomNo = '33' WHERE PersonalNo = '" + key + "'"});
        // Emptied of the previous case first. The test puts no status or fiscal year in the
        // answer, so the new ones the row shows must have been read from the database.
        document->host.notebookAnswer = {};
        document->host.notebookAnswer.personalNo = key;
        document->host.notebookAnswer.customNo = "33";
        document->host.notebookAnswer.name = "Bolag 33";
        // The staff member is set for both programs, because the same answer serves both cases.
        document->host.notebookAnswer.fjalor.handlaggare = "LH";
        document->host.notebookAnswer.sendk.handlaggare = "LH";
        EXPECT_EQ(second->fieldClicked(field(4), 0, 0), 1);
        // Exactly one request must have come from the click; the list is then emptied so that the
        // next case can count from zero.
        ASSERT_EQ(document->host.notebookRequests.size(), 1U);
        document->host.notebookRequests.clear();
        // Status 4 is shown with the date in DatumUnderskriven, no longer with the one in
        // DatumHosKlient.
        EXPECT_EQ(second->getXField(field(c.statusField), 2), "Underskriven / 2013-07-02");
        // The end is the part after the hyphen: 20121001-20130930 gives 20130930, where the row
        // was stored with 20131231.
        EXPECT_EQ(second->getXField(field(c.endField), 2), c.endAfter);
        EXPECT_EQ(second->getXField(field(8), 2), "LH");
        EXPECT_EQ(second->getXField(field(5), 2), "33");
        // Both copies are removed, so the next case starts on a document without this form.
        document->collection.removeForm(c.formNo, 2);
        document->collection.removeForm(c.formNo, 1);
    }
}

// The closing list stores the defaults it writes and the new name of a stored "Färdiga bokslut",
// and tells the user while it reads.
TEST_P(YearStatusList, TheClosingListStoresItsDefaultsAndTheNewNameOfAnOldStatus) {
    // Only the status filter is stored, and under its old name; the staff filter and the sorting
    // are left for the list to fill in.
    env().setSetting(keys::kBasuppgifterStatusbokslutstatus, "Färdiga bokslut"_cp);
    addClients("sendk");
    // Collects each text the database reports, in order, so that both the message during the
    // reading and the last text can be checked.
    struct Texts {
        void take(RWCString text) { seen.push_back(text); }
        std::vector<RWCString> seen;
    } texts;
    database->setStatusTextCallback(&texts, &Texts::take);
    document->add(137);
    CSTATUSBOKSLUT_1 list(document->collection, 137000, 1);
    list.recalculate();
    CProgramSettings settings = reportSettings();
    EXPECT_EQ(list.getXField(137000602), "Klara bokslut");
    EXPECT_EQ(settings.getSettingString(keys::kBasuppgifterStatusbokslutstatus), "Klara bokslut");
    EXPECT_EQ(list.getXField(137000601), "Alla handläggare"_cp) << "a staff filter never chosen";
    EXPECT_EQ(settings.getSettingString(keys::kBasuppgifterStatusboksluthandlaggare), "Alla handläggare"_cp);
    EXPECT_EQ(settings.getSettingString(keys::kBasuppgifterStatusbokslutsortering), "Organisationsnummer");
    EXPECT_NE(std::find(texts.seen.begin(), texts.seen.end(), "Läser in klienter. Var god dröj..."_cp),
              texts.seen.end());
    // The last text is empty, so the message does not stay in the status line after the reading.
    EXPECT_EQ(texts.seen.back(), "");
    EXPECT_NE(std::find(boxes.progressValues.begin(), boxes.progressValues.end(), 100.0),
              boxes.progressValues.end());
    // The callback points to a local of this test while the database lives on until TearDown, so
    // it must be taken away before the function returns.
    database->setStatusTextCallback<Texts>(nullptr, nullptr);
}

// A filter change reads the list anew under the wait cursor: every progress of the reading comes
// while it shows, and it is off again afterwards.
TEST_P(YearStatusList, AFilterChangeReadsTheListUnderTheWaitCursor) {
    // The wait cursor's depth at each progress report.
    class Watch : public CRecordingServices {
    public:
        // The base class is called first, so the report is recorded as usual; the depth is then
        // noted as it stands at that moment.
        void progress(double percent) override {
            CRecordingServices::progress(percent);
            depths.push_back(busyDepth);
        }
        std::vector<int> depths;
    };
    const struct {
        std::int32_t formNo;
        const char* program;
    } cases[] = {{136, "fjalor"}, {137, "sendk"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formNo);
        env().run({"DELETE FROM APPDATA", "DELETE FROM BASINFO"});
        addClients(c.program);
        document->add(c.formNo);
        std::unique_ptr<CYearStatusList> list;
        if (c.formNo == 137) {
            list = std::make_unique<CSTATUSBOKSLUT_1>(document->collection, 137000, 1);
        } else {
            list = std::make_unique<CSTATUSDEKL_1>(document->collection, 136000, 1);
        }
        list->recalculate();
        // Made after the first recalculation, so that it sees only the reading caused by the
        // filter change.
        Watch watch;
        {
            // The scope ends before the checks, which then read what was recorded during the field
            // change alone.
            CServicesScope scope(watch);
            const std::int32_t staffFilter = c.formNo * 1000000 + 601;
            // Every client was stored with BK, so the filter leaves none out and the whole list is
            // read again.
            list->setField(staffFilter, RWCString("BK"));
            list->fieldChanged(staffFilter);
        }
        // The cursor is switched on once and off once: a single stretch over the whole reading,
        // not one for each part of it.
        EXPECT_EQ(watch.busyChanges, (std::vector<bool>{true, false}));
        EXPECT_EQ(watch.busyDepth, 0);
        // Needed for the count below, which would also hold for an empty list, as 0 equals 0.
        ASSERT_FALSE(watch.depths.empty()) << "the list was read anew";
        // Each report must have come at depth 1: a 0 would be a report outside the wait cursor, a
        // 2 a nested one.
        EXPECT_EQ(std::count(watch.depths.begin(), watch.depths.end(), 1),
                  static_cast<std::ptrdiff_t>(watch.depths.size()));
        // The controller works on the document's forms, so it is released before they are removed.
        list.reset();
        document->collection.removeForm(c.formNo, 2);
        document->collection.removeForm(c.formNo, 1);
    }
}

KELMO_ON_BOTH_ENGINES(YearStatusList);

} // namespace
