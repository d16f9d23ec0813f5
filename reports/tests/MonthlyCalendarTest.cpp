// The client's monthly tax-return calendar (form 820) over a client database on both engines:
// the twelve months of the chosen year, the VAT period of December marked, and nothing at all for
// no client.

#include "ReportTestSupport.h"

#include "reports/status/CREDOVISNING_1.h"

#include "db/CDataBase.h"
#include "db/CSkatteDekRec.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252.h"
#include "platform/services/CRecordingServices.h"

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;

constexpr const char* kClient = "556036-0793";

class MonthlyCalendar : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        env().addClient(kClient, "Bolaget");
        env().run(
            {RWCString("UPDATE BASINFO SET ExtraText14 = 'BK', ExtraText15 = 'LN' WHERE PersonalNo = '") +
             kClient + "'"});
        for (const auto& [month, year, signedDate, vat] :
             {std::tuple{"Jan", "2013", "20130212", 0.0}, std::tuple{"Dec", "2013", "20140112", 2.0},
              std::tuple{"Jan", "2012", "20120212", 1.0}}) {
            CSkatteDekRec row;
            row.setText(CSkatteDekRec::PersonalNo, kClient);
            row.setText(CSkatteDekRec::Month, month);
            row.setText(CSkatteDekRec::Year, year);
            row.setText(CSkatteDekRec::DatumUnderskriven, signedDate);
            row.setNumber(CSkatteDekRec::MomsMonth, vat);
            dbtest::insertRecord(env(), "SKATTEDEK", row);
        }
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        document->host.setDatabase(database.get());
        document->add(701);
        document->add(820);
    }
    void TearDown() override {
        document.reset();
        database.reset();
        DbTest::TearDown();
    }
    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
};

TEST_P(MonthlyCalendar, ShowsTheYearOfTheFirmRoutinesClientAndNothingWithoutOne) {
    CREDOVISNING_1 calendar(document->collection, 820000, 1);
    calendar.setField(701000020, "Bolaget", 1);
    calendar.setField(701000021, kClient, 1);
    calendar.setField(820000025, "2013");
    calendar.recalculate();
    EXPECT_EQ(calendar.getXField(820000011), kClient);
    EXPECT_EQ(calendar.getXField(820000013), "LN");
    EXPECT_EQ(calendar.getXField(820000032), "20130212");
    EXPECT_EQ(calendar.getXField(820000142), "20140112");
    // December's quarterly VAT period.
    EXPECT_EQ(calendar.getXField(820000021), "X");
    EXPECT_EQ(calendar.getXField(820000022), "");

    // No client on the firm-routines page: no VAT period either.
    calendar.setField(701000021, "", 1);
    calendar.recalculate();
    EXPECT_EQ(calendar.getXField(820000032), "");
    for (std::int32_t mark : {820000020, 820000021, 820000022, 820000023}) {
        EXPECT_EQ(calendar.getXField(mark), "") << mark;
    }
}

// Opened from the status reports without the firm-routines page, the calendar shows no client and
// no message about the missing page.
TEST_P(MonthlyCalendar, OpensWithoutTheFirmRoutinesPageWithoutAMessage) {
    CRecordingServices services;
    CServicesScope scope{services};
    CReportDocument alone;
    alone.host.setDatabase(database.get());
    alone.add(820);
    CREDOVISNING_1 calendar(alone.collection, 820000, 1);
    calendar.recalculate();
    EXPECT_TRUE(services.messages.empty()) << cp1252ToUtf8(services.messages.front().text);
    EXPECT_EQ(calendar.getXField(820000011), "");
    EXPECT_EQ(calendar.getXField(820000025), "2013");
}

// A year never typed opens on the program's income year; a typed one stays.
TEST_P(MonthlyCalendar, OpensOnTheIncomeYearUntilAnotherIsTyped) {
    CREDOVISNING_1 calendar(document->collection, 820000, 1);
    calendar.setField(701000020, "Bolaget", 1);
    calendar.setField(701000021, kClient, 1);
    calendar.recalculate();
    EXPECT_EQ(calendar.getXField(820000025), "2013");
    EXPECT_EQ(calendar.getXField(820000032), "20130212");
    calendar.setField(820000025, "2012");
    calendar.recalculate();
    EXPECT_EQ(calendar.getXField(820000025), "2012");
    EXPECT_EQ(calendar.getXField(820000032), "20120212");
}

// The print field prints once per change, and a click answers nothing of its own: the click
// reaches the form as the field's change.
TEST_P(MonthlyCalendar, ThePrintFieldPrintsOnItsChange) {
    CREDOVISNING_1 calendar(document->collection, 820000, 1);
    EXPECT_EQ(calendar.fieldClicked(820000200, 0, 0), 0);
    EXPECT_TRUE(document->host.printed.empty());
    calendar.fieldChanged(820000200);
    EXPECT_EQ(document->host.printed.size(), 1U);
}

KELMO_ON_BOTH_ENGINES(MonthlyCalendar);

} // namespace
