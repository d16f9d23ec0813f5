// The status lists by due date (forms 813 and 811) over client databases on both engines: the
// clients of one monthly or quarter-end due date, the whole-year VAT entry over broken fiscal
// years, 33 rows on one copy, a row's link to the client's work sheet.

#include "ReportTestSupport.h"

#include "reports/status/CREDOVISNINGRAPPORT_1.h"
#include "reports/status/CSTATUSMOMS_1.h"

#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"

#include <set>

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;

constexpr std::int32_t vat(std::int32_t no) {
    return 813000000 + no;
}

class DueDateStatusList : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        document->host.setDatabase(database.get());
        env().setSetting(keys::kBasuppgifterStatusmomssortering, "Organisationsnummer");
        env().run({"INSERT INTO HANDLAGGARE (Handlaggare) VALUES ('LH')",
                   "INSERT INTO HANDLAGGARE (Handlaggare) VALUES ('XY')"});
    }
    void TearDown() override {
        document.reset();
        database.reset();
        DbTest::TearDown();
    }

    // A client with the services of its engagement letter, its VAT kind and its fiscal year in
    // the tax-return program's row (none: no row).
    void addClient(const RWCString& key, const char* services, const std::optional<RWCString>& fiscalYear,
                   const RWCString& staff = "LH") {
        env().addClient(key, "Klient " + key);
        env().run({"UPDATE BASINFO SET ExtraText14 = '" + staff + "', CustomNo = '" + key(0, 4) +
                   "' WHERE PersonalNo = '" + key + "'"});
        const RWCString s = services;
        env().run({"INSERT INTO REKO1 (PersonalNo, Lopande, Momsredovisning) VALUES ('" + key + "', '" +
                   (s.contains("B") ? "X" : "") + "', '" + (s.contains("V") ? "X" : "") + "')"});
        if (fiscalYear) {
            env().run({"INSERT INTO APPDATA (PersonalNo, ProgramName, Rakenskapsar) VALUES ('" + key +
                       "', 'fjalor', '" + *fiscalYear + "')"});
        }
    }
    // A period row: the VAT kind, the material's date and the filed date.
    void addPeriod(const RWCString& key, const RWCString& period, const RWCString& kind,
                   const RWCString& basis, const RWCString& filed) {
        _ConnectionPtr c = env().open();
        executeBound(
            c,
            "INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period, Momstyp, UnderlagBok, LamnadBok) "
            "VALUES (?, ?, ?, ?, ?)",
            {_variant_t(key), _variant_t(period), _variant_t(kind), _variant_t(basis), _variant_t(filed)});
        c->Close();
    }

    // The list for a due date and a selection: per listed client its key, material and filed date.
    std::vector<std::string> listFor(const RWCString& dueDate, const RWCString& selection) {
        document->collection.removeForm(813, 1);
        document->add(813);
        CSTATUSMOMS_1 list(document->collection, 813000, 1);
        list.setField(vat(600), dueDate);
        list.setField(vat(693), selection);
        list.recalculate();
        std::vector<std::string> rows;
        for (std::int32_t c = list.getFirstCopy(813); c != 0; c = list.getNextCopy(813, c)) {
            for (std::int32_t r = 0; r < 33; ++r) {
                const RWCString key = list.getXField(vat(402 + 10 * r), c);
                if (!key.isNull()) {
                    rows.push_back((key + " " + list.getXField(vat(13 + 10 * r), c) + "/" +
                                    list.getXField(vat(15 + 10 * r), c) + " " +
                                    list.getXField(vat(16 + 10 * r), c))
                                       .std());
                }
            }
        }
        return rows;
    }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
};

const RWCString kAll = "Alla som har bokföring och/eller momsdeklaration kryssat i uppdragsbrev"_cp;
const RWCString kMaterial = "Alla som lämnat bokföringsunderlag för vald period"_cp;
const RWCString kFiled = "Alla lämnade momsdeklarationer för vald period"_cp;

TEST_P(DueDateStatusList, OneDueDateListsTheClientsOfItsPeriodAndKind) {
    addClient("111111-1111", "V", "");
    addClient("222222-2222", "V", "");
    addClient("333333-3333", "V", "");
    addClient("444444-4444", "B", "");
    addClient("555555-5555", "V", "", "xy");
    for (const char* period : {"201402", "201403"}) {
        addPeriod("111111-1111", period, "Mån"_cp, "2014-03-01", "2014-03-10");
        addPeriod("222222-2222", period, "Kv", "2014-03-02", "2014-04-10");
        addPeriod("333333-3333", period, "År"_cp, "2014-03-03", "");
        addPeriod("444444-4444", period, "Mån"_cp, "2014-03-04", "");
        addPeriod("555555-5555", period, "Mån"_cp, "2014-03-05", "2014-03-11");
    }
    env().setSetting(keys::kBasuppgifterStatusmomshandlaggare, "");
    // The quarter end (March 2014, due 2014-05-12) lists monthly and quarterly reporters.
    EXPECT_EQ(listFor("2014-05-12", kFiled), (std::vector<std::string>{}));
    env().setSetting(keys::kBasuppgifterStatusmomshandlaggare, "lh");
    EXPECT_EQ(listFor("2014-05-12", kFiled),
              (std::vector<std::string>{"111111-1111 2014-03-01/2014-03-10 Mån"_cp,
                                        "222222-2222 2014-03-02/2014-04-10 Kv"}));
    // A month's due date (February) lists the monthly reporters for the filed returns, and the
    // quarterly ones too for the material; a client without the VAT return shows "Ingen".
    EXPECT_EQ(listFor("2014-04-14", kFiled),
              (std::vector<std::string>{"111111-1111 2014-03-01/2014-03-10 Mån"_cp}));
    EXPECT_EQ(listFor("2014-04-14", kMaterial),
              (std::vector<std::string>{"111111-1111 2014-03-01/2014-03-10 Mån"_cp,
                                        "222222-2222 2014-03-02/2014-04-10 Kv"}));
    EXPECT_EQ(listFor("2014-04-14", kAll),
              (std::vector<std::string>{"111111-1111 2014-03-01/2014-03-10 Mån"_cp,
                                        "444444-4444 2014-03-04/ Ingen"}));
    EXPECT_TRUE(boxTexts().empty());

    // A stored due date that the calendar lacks gives one message and an empty list.
    EXPECT_TRUE(listFor("2019-03-12", kAll).empty());
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_TRUE(boxTexts()[0].contains("2019-03-12")) << boxTexts()[0];
}

// A staff filter never chosen opens on every staff member, so the first list is not empty.
TEST_P(DueDateStatusList, AStaffFilterNeverChosenListsEveryStaffMembersClients) {
    addClient("111111-1111", "V", "");
    addClient("555555-5555", "V", "", "xy");
    for (const char* key : {"111111-1111", "555555-5555"}) {
        addPeriod(key, "201402", "Mån"_cp, "2014-03-01", "2014-03-10");
    }
    EXPECT_EQ(listFor("2014-04-14", kFiled),
              (std::vector<std::string>{"111111-1111 2014-03-01/2014-03-10 Mån"_cp,
                                        "555555-5555 2014-03-01/2014-03-10 Mån"_cp}));
    CSTATUSMOMS_1 list(document->collection, 813000, 1);
    EXPECT_EQ(list.getXField(vat(691)), "Alla handläggare"_cp);
}

TEST_P(DueDateStatusList, TheWholeYearTakesThePeriodThatEndsEachClientsFiscalYear) {
    env().setSetting(keys::kBasuppgifterStatusmomshandlaggare, "LH");
    // No fiscal year: the December row.
    addClient("111111-1111", "V", "");
    addPeriod("111111-1111", "201311", "År"_cp, "2013-12-01", "");
    addPeriod("111111-1111", "201312", "År"_cp, "2014-01-10", "2014-02-26");
    // A broken fiscal year May-April: the April row of the year, even though the fiscal year now
    // stored is the next one.
    addClient("222222-2222", "V", "20130501-20140430");
    addPeriod("222222-2222", "201304", "År"_cp, "2013-05-20", "2013-06-01");
    addPeriod("222222-2222", "201312", "År"_cp, "2014-01-11", "");
    // A fiscal year without a start counts as none: December.
    addClient("333333-3333", "V", "-20131231");
    addPeriod("333333-3333", "201306", "År"_cp, "2013-07-01", "");
    addPeriod("333333-3333", "201312", "År"_cp, "2014-01-12", "");
    // A broken fiscal year whose end month has no row: listed with empty values.
    addClient("444444-4444", "V", "20120701-20130630");
    addPeriod("444444-4444", "201312", "År"_cp, "2014-01-13", "");
    // Without the tax-return program's row the client is not listed.
    addClient("555555-5555", "V", std::nullopt);
    addPeriod("555555-5555", "201312", "År"_cp, "2014-01-14", "");

    EXPECT_EQ(listFor("Ettårsmoms 2013"_cp, kAll),
              (std::vector<std::string>{"111111-1111 2014-01-10/2014-02-26 År"_cp,
                                        "222222-2222 2013-05-20/2013-06-01 År"_cp,
                                        "333333-3333 2014-01-12/ År"_cp, "444444-4444 / År"_cp}));
    EXPECT_EQ(listFor("Ettårsmoms 2013"_cp, kMaterial),
              (std::vector<std::string>{"111111-1111 2014-01-10/2014-02-26 År"_cp,
                                        "222222-2222 2013-05-20/2013-06-01 År"_cp,
                                        "333333-3333 2014-01-12/ År"_cp}));
    EXPECT_TRUE(boxTexts().empty());
}

TEST_P(DueDateStatusList, ThirtyThreeRowsTakeOneCopy) {
    env().setSetting(keys::kBasuppgifterStatusmomshandlaggare, "Alla handläggare"_cp);
    for (int i = 0; i < 34; ++i) {
        const RWCString key = "5501" + RWCString(i < 10 ? "0" : "") + std::to_string(i) + "-0000";
        addClient(key, "V", "");
        if (i < 33) {
            addPeriod(key, "201401", "Mån"_cp, "2014-02-01", "");
        }
    }
    EXPECT_EQ(listFor("2014-03-12", kAll).size(), 33u);
    EXPECT_EQ(CRvForm(document->collection, 0, 0).getNoOfCopies(813), 1);
    addPeriod("550133-0000", "201401", "Mån"_cp, "2014-02-01", "");
    EXPECT_EQ(listFor("2014-03-12", kAll).size(), 34u);
    EXPECT_EQ(CRvForm(document->collection, 0, 0).getNoOfCopies(813), 2);
}

TEST_P(DueDateStatusList, ARowLinkHandsItsClientToTheWorkSheet) {
    env().setSetting(keys::kBasuppgifterStatusmomshandlaggare, "LH");
    addClient("111111-1111", "V", "");
    addPeriod("111111-1111", "201401", "Mån"_cp, "2014-02-01", "");
    document->add(813);
    CSTATUSMOMS_1 list(document->collection, 813000, 1);
    list.setField(vat(693), kAll);
    list.recalculate();
    EXPECT_EQ(list.getXField(vat(9)), "Ändra"_cp);
    EXPECT_EQ(list.fieldClicked(vat(19), 0, 0), 1) << "an empty row's link";
    EXPECT_FALSE(list.formExists(816, 1)) << "an empty row opens nothing";
    EXPECT_EQ(list.fieldClicked(vat(9), 0, 0), 1);
    ASSERT_TRUE(list.formExists(816, 1));
    EXPECT_EQ(list.getXField(816000612, 1), "111111-1111");
    EXPECT_EQ(list.getXField(816000611, 1), "Klient 111111-1111");
    EXPECT_EQ(list.getXField(816000015, 1), "LH");
    EXPECT_EQ(document->window.posted.back().fieldId, 816000911);
}

KELMO_ON_BOTH_ENGINES(DueDateStatusList);

} // namespace
