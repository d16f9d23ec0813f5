// The VAT and payroll work sheets of one client (forms 816 and 817) over a client database on
// both engines: which cells a quarterly VAT client and a payroll client may change, an allowed
// cell stored in its period row at once, a forbidden one refused without a write.

#include "ReportTestSupport.h"

#include "reports/status/CREDOVISNINGMOMS_1.h"
#include "reports/status/CREDOVISNINGSKATTEDEKL_1.h"
#include "reports/status/PeriodSheetRules.h"

#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;

constexpr const char* kQuarterly = "556036-0793";
constexpr const char* kPayroll = "460315-1236";

constexpr std::int32_t vatField(std::int32_t no) {
    return 816000000 + no;
}
constexpr std::int32_t payrollField(std::int32_t no) {
    return 817000000 + no;
}
// Field `cell` of row `row` of a sheet.
constexpr std::int32_t cell(std::int32_t row, std::int32_t cell) {
    return 10 + 10 * row + cell;
}

class PeriodSheet : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        env().addClient(kQuarterly, "Kvartalsbolaget AB");
        env().addClient(kPayroll, "Lönekunden"_cp);
        // The quarterly client has VAT returns in its engagement, the payroll client only payroll.
        env().run(
            {RWCString("INSERT INTO REKO1 (PersonalNo, Momsredovisning) VALUES ('") + kQuarterly + "', 'X')",
             RWCString("INSERT INTO REKO1 (PersonalNo, Loneadmin) VALUES ('") + kPayroll + "', 'X')"});
        for (int month = 1; month <= 12; ++month) {
            const RWCString period = "2014" + RWCString(month < 10 ? "0" : "") + std::to_string(month);
            env().run(
                {"INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period, Momstyp, Aktuellmoms, LamnadBok) "
                 "VALUES ('" +
                     RWCString(kQuarterly) + "', '" + period + "', 'Kv', '2', '')",
                 "INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period, LamnadLon, UnderlagLon) VALUES ('" +
                     RWCString(kPayroll) + "', '" + period + "', '', '')"});
        }
        // A stored period after the years of the data.
        env().run({"INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period, Momstyp, Aktuellmoms) VALUES ('" +
                   RWCString(kQuarterly) + "', '201601', 'Kv', '2')"});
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

    RWCString stored(const char* key, const char* period, const char* column) {
        return env().value(RWCString("SELECT ") + column +
                           " FROM REDOVISNINGSKATTEDEKL WHERE PersonalNo = '" + key + "' AND Period = '" +
                           period + "'");
    }
    // Types the text into the field and hands the change to the sheet, as the form view does.
    void type(CTqForm& sheet, std::int32_t fieldId, const RWCString& text) {
        sheet.setField(fieldId, text);
        sheet.fieldChanged(fieldId);
    }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
};

TEST_P(PeriodSheet, AQuarterlyVatClientChangesOnlyWhatItsServicesAndKindAllow) {
    document->add(816);
    document->add(813);
    CRvForm(document->collection, 0, 0).setFormUpToDate(813, 1, 1);
    CREDOVISNINGMOMS_1 sheet(document->collection, 816000, 1);
    // From January 2014 without an end: every period from then on.
    env().setSetting(keys::kBasuppgifterMomsperiodfran, "Jan 2014");
    env().setSetting(keys::kBasuppgifterMomsperiodtill, "");
    sheet.setField(vatField(612), kQuarterly);
    sheet.recalculate();
    EXPECT_EQ(sheet.getXField(vatField(cell(0, 0))), "Jan 2014");
    EXPECT_EQ(sheet.getXField(vatField(cell(2, 1))), "Kv");
    // The period after the data's years shows its code: it has no month text.
    EXPECT_EQ(sheet.getXField(vatField(cell(12, 0))), "201601");

    // Allowed: the ready date of February (a date of eight digits is stored with dashes) and the
    // filed date of March, the end of a quarter.
    type(sheet, vatField(cell(1, 6)), "20140312");
    type(sheet, vatField(cell(2, 7)), "2014-04-10");
    type(sheet, vatField(cell(1, 4)), "Väntar på kvitton"_cp);
    EXPECT_EQ(stored(kQuarterly, "201402", "FardigBok"), "2014-03-12");
    EXPECT_EQ(sheet.getXField(vatField(cell(1, 6))), "2014-03-12");
    EXPECT_EQ(stored(kQuarterly, "201403", "LamnadBok"), "2014-04-10");
    EXPECT_EQ(stored(kQuarterly, "201402", "KommentarMoms"), "Väntar på kvitton"_cp);
    // The VAT status list is read again when it is next computed.
    EXPECT_EQ(sheet.isFormUpToDate(813, 1), 0);
    EXPECT_TRUE(boxTexts().empty());

    // Forbidden: a filed date in the middle of a quarter, and any cell of a period outside the
    // data's years. Each is refused with a message and writes nothing.
    type(sheet, vatField(cell(1, 7)), "2014-03-20");
    EXPECT_EQ(stored(kQuarterly, "201402", "LamnadBok"), "");
    EXPECT_EQ(sheet.getXField(vatField(cell(1, 7))), "");
    type(sheet, vatField(cell(12, 2)), "2016-02-01");
    EXPECT_EQ(stored(kQuarterly, "201601", "UnderlagBok"), "");
    ASSERT_EQ(boxTexts().size(), 2u);
    EXPECT_TRUE(boxTexts()[0].contains("kan inte ändras för perioden Feb 2014"_cp)) << boxTexts()[0];
    EXPECT_TRUE(boxTexts()[1].contains("utanför programmets år"_cp)) << boxTexts()[1];
}

TEST_P(PeriodSheet, APayrollClientWithoutDeclarationsKeepsItsFiledDateClosed) {
    document->add(817);
    CREDOVISNINGSKATTEDEKL_1 sheet(document->collection, 817000, 1);
    env().setSetting(keys::kBasuppgifterLonperiodfran, "Jan 2014");
    env().setSetting(keys::kBasuppgifterLonperiodtill, "Dec 2014");
    sheet.setField(payrollField(612), kPayroll);
    sheet.recalculate();
    EXPECT_EQ(sheet.getXField(payrollField(cell(11, 0))), "Dec 2014");
    type(sheet, payrollField(cell(0, 8)), "20140205");
    type(sheet, payrollField(cell(0, 9)), "20140212");
    EXPECT_EQ(stored(kPayroll, "201401", "UnderlagLon"), "2014-02-05");
    EXPECT_EQ(stored(kPayroll, "201401", "LamnadLon"), "");
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_TRUE(boxTexts()[0].contains("kan inte ändras"_cp));
}

// A range without its first month takes the default first month and keeps the last month given.
TEST_P(PeriodSheet, AnEmptyFirstMonthKeepsTheLastMonthGiven) {
    const struct {
        std::int32_t formNo;
        const char* key;
        const SettingKey& from;
        const SettingKey& to;
        const char* defaultFrom;
    } cases[] = {
        {816, kQuarterly, keys::kBasuppgifterMomsperiodfran, keys::kBasuppgifterMomsperiodtill, "Jan 2014"},
        {817, kPayroll, keys::kBasuppgifterLonperiodfran, keys::kBasuppgifterLonperiodtill, "Jan 2013"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formNo);
        document->add(c.formNo);
        std::unique_ptr<CTqForm> sheet;
        if (c.formNo == 816) {
            sheet = std::make_unique<CREDOVISNINGMOMS_1>(document->collection, 816000, 1);
        } else {
            sheet = std::make_unique<CREDOVISNINGSKATTEDEKL_1>(document->collection, 817000, 1);
        }
        env().setSetting(c.from, "");
        env().setSetting(c.to, "Jun 2014");
        const auto f = [&c](std::int32_t n) { return c.formNo * 1000000 + n; };
        sheet->setField(f(612), c.key);
        sheet->recalculate();
        EXPECT_EQ(sheet->getXField(f(613)), c.defaultFrom);
        EXPECT_EQ(sheet->getXField(f(614)), "Jun 2014");
        EXPECT_EQ(sheet->getXField(f(cell(5, 0))), "Jun 2014");
        EXPECT_EQ(sheet->getXField(f(cell(6, 0))), "");
    }
}

// The sheets' buttons are buttons of the page: a click is not answered and the hover shows no link
// of the form's own, so the button's one change runs the command.
TEST_P(PeriodSheet, TheButtonsRunTheirCommandOnTheirChangeAlone) {
    document->add(816);
    CREDOVISNINGMOMS_1 sheet(document->collection, 816000, 1);
    sheet.recalculate();
    for (std::int32_t button = 910; button <= 913; ++button) {
        EXPECT_EQ(sheet.fieldClicked(vatField(button), 0, 0), 0) << button;
        EXPECT_EQ(sheet.fieldHover(vatField(button)), 0) << button;
    }
    EXPECT_TRUE(document->host.printed.empty());
    EXPECT_EQ(sheet.fieldChanged(vatField(910)), 1);
    EXPECT_EQ(document->host.printed.size(), 1U);
}

// The import of filed dates adds nothing to the client's program rows (the import is the main
// window's, which the recording host cancels).
TEST_P(PeriodSheet, TheImportOfFiledDatesGivesTheClientNoProgramRow) {
    document->add(817);
    CREDOVISNINGSKATTEDEKL_1 sheet(document->collection, 817000, 1);
    sheet.setField(payrollField(612), kPayroll);
    sheet.recalculate();
    EXPECT_EQ(sheet.fieldChanged(payrollField(911)), 1);
    EXPECT_EQ(env().count("SELECT * FROM APPDATA"), 0);
    EXPECT_TRUE(boxTexts().empty());
}

// "Uppdrag" needs a client; after OK it opens the letter asked for, or reads the sheet again.
TEST_P(PeriodSheet, TheEngagementButtonRunsTheClientsServicesAndOpensTheLetterAskedFor) {
    document->add(817);
    CREDOVISNINGSKATTEDEKL_1 sheet(document->collection, 817000, 1);
    sheet.recalculate();
    EXPECT_EQ(sheet.fieldChanged(payrollField(913)), 1);
    EXPECT_TRUE(document->host.agreedServicesRuns.empty());
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0], "Du måste ange en klient i listan!"_cp);

    sheet.setField(payrollField(612), kPayroll);
    sheet.recalculate();
    document->host.agreedServicesAnswer = {true, 0x0001, 2};
    EXPECT_EQ(sheet.fieldChanged(payrollField(913)), 1);
    ASSERT_EQ(document->host.agreedServicesRuns.size(), 1u);
    EXPECT_EQ(document->host.agreedServicesRuns[0].second, kPayroll);
    EXPECT_EQ(document->host.opened, (std::vector<std::pair<std::int32_t, RWCString>>{{230, kPayroll}}));

    // Without a letter the sheet is read again and shown at its import button.
    document->host.agreedServicesAnswer = {true, 0, 0};
    document->window.posted.clear();
    sheet.fieldChanged(payrollField(913));
    EXPECT_EQ(document->host.opened.size(), 1u);
    EXPECT_FALSE(document->window.posted.empty());
}

// The filed date of a VAT row by kind, code and fiscal year (services: the VAT return).
TEST(PeriodSheetRules, TheFiledDateOfAVatRow) {
    struct Case {
        const char* momstyp;
        const char* code;
        const char* period;
        const char* fiscalYear;
        bool shown, editable;
    } cases[] = {
        {"Kv", "2", "201403", "", true, true},
        {"Kv", "2", "201402", "", false, false},
        {"Kv", "1", "201403", "", false, false},
        {"Mån", "1", "201402", "", true, true},
        {"År", "0", "201412", "", true, true},
        {"År", "0", "201411", "", true, false},
        {"År", "0", "201404", "20130501-20140430", true, true},
        {"År", "0", "201412", "20130501-20140430", true, false},
        {"År", "0", "201412", "-20140430", true, false},
        {"", "", "201403", "", false, false},
    };
    CPeriodServices services;
    services.vatReturn = true;
    for (const Case& c : cases) {
        CPeriodRow row;
        row.momstyp = RWCString(c.momstyp) == "År" ? RWCString("År"_cp) : RWCString(c.momstyp);
        row.momstyp = RWCString(c.momstyp) == "Mån" ? RWCString("Mån"_cp) : row.momstyp;
        row.aktuellmoms = c.code;
        row.period = c.period;
        const CVatRowRules rules = vatRowRules(services, row, c.fiscalYear);
        EXPECT_EQ(rules.filed.shown, c.shown) << c.momstyp << c.period << c.fiscalYear;
        EXPECT_EQ(rules.filed.editable, c.editable) << c.momstyp << c.period << c.fiscalYear;
    }
}

KELMO_ON_BOTH_ENGINES(PeriodSheet);

} // namespace
