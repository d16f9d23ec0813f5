// The deferral application forms over a client database: the guide's transfer into form 110 (19
// clients a copy), the registration of the application dates in one transaction, the list of
// submitted deferrals 132, the planned counts and percentage check of 125, the count check of 111,
// and the dates the change dialog takes; on both engines where a database is read.

#include "DeferralSupport.h"

#include "platform/rw/cp1252.h"

#include "reports/DeferralHost.h"
#include "reports/StatusPeriods.h"
#include "reports/deferral/AnstandTransfer.h"
#include "reports/deferral/C2604_1.h"
#include "reports/deferral/CINLANSTAND_1.h"
#include "reports/deferral/DeferralDate.h"
#include "reports/deferral/DeferralGuide.h"
#include "reports/lists/CSAMDEK_1.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

using namespace deferraltest;
using namespace dbtest;

constexpr std::int32_t f110(std::int32_t field) {
    return 110000000 + field;
}

std::vector<std::int32_t> copiesOf(const CTqForm& form, std::int32_t formNo) {
    std::vector<std::int32_t> copies;
    for (std::int32_t c = form.getFirstCopy(formNo); c != 0; c = form.getNextCopy(formNo, c)) {
        copies.push_back(c);
    }
    return copies;
}

int filledRows(const CTqForm& form, std::int32_t copy) {
    int rows = 0;
    for (int r = 0; r < 19; ++r) {
        rows += form.getXField(f110(10 + 4 * r), copy).isNull() ? 0 : 1;
    }
    return rows;
}

class DeferralForms : public DeferralDatabase {};

TEST_P(DeferralForms, FortyFiveClientsByPlanFillThreeCopiesOf19And19And7) {
    addFortyFive();
    EXPECT_EQ(transferGuideClients(document->collection, CSendWay::Files, 1, false, "Alla handläggare"_cp),
              45);

    C2604_1 form(document->collection, 110000, 1);
    EXPECT_EQ(copiesOf(form, 110), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(filledRows(form, 1), 19);
    EXPECT_EQ(filledRows(form, 2), 19);
    EXPECT_EQ(filledRows(form, 3), 7);
    // In the order of the numbers; each name fitted to 27 characters.
    EXPECT_EQ(form.getXField(f110(10), 1), clientKey(0));
    EXPECT_EQ(form.getXField(f110(10), 2), clientKey(19));
    EXPECT_EQ(form.getXField(f110(10 + 4 * 6), 3), clientKey(44));
    std::string name = RWCString("Klient Åäö 0"_cp).std();
    name.resize(27, ' ');
    EXPECT_EQ(form.getXField(f110(11), 1), RWCString(name));
    for (std::int32_t copy : {1, 2, 3}) {
        SCOPED_TRACE(copy);
        EXPECT_EQ(form.getField(f110(98), copy), 15); // paper
        EXPECT_EQ(form.getField(f110(99), copy), 30); // files
        EXPECT_EQ(form.getXField(f110(4), copy), "Byrån i Göteborg AB"_cp);
        EXPECT_EQ(form.getXField(f110(95), copy), "Skatteverket Göteborg"_cp);
        EXPECT_EQ(form.getXField(f110(1), copy), "2013-03-14");
    }
    // Fewer clients later: the surplus copies go. Staff initials in any case.
    EXPECT_EQ(transferGuideClients(document->collection, CSendWay::Files, 1, false, "ab"), 23);
    EXPECT_EQ(copiesOf(form, 110), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(filledRows(form, 2), 4);
    EXPECT_TRUE(boxTexts().empty());
}

TEST_P(DeferralForms, TheDatesAreRegisteredTogetherAndListedInForm132) {
    addFortyFive();
    transferGuideClients(document->collection, CSendWay::Files, 1, false, "Alla handläggare"_cp);
    C2604_1 form(document->collection, 110000, 1);
    ASSERT_TRUE(form.registerApplicationDates());
    EXPECT_EQ(env().count("SELECT PersonalNo FROM ANSTAND WHERE Exported = 1 AND Date = '2013-03-14'"), 45);
    // The name as the client has it: the row's blanks that fit it to the form's column are not stored.
    EXPECT_EQ(env().value("SELECT Name FROM ANSTAND WHERE PersonalNo = '" + clientKey(0) + "'"),
              "Klient Åäö 0"_cp);
    EXPECT_EQ(boxTexts(), (std::vector<RWCString>{"Datum för anstånd är registrerat!"_cp}));

    // Already applied for: the guide finds nobody new.
    EXPECT_EQ(transferGuideClients(document->collection, CSendWay::Files, 1, true, "Alla handläggare"_cp), 0);

    // Form 132 with all staff lists each client once; with one staff member only theirs.
    document->add(132);
    CINLANSTAND_1 list(document->collection, 132000, 1);
    list.setField(132000600, RWCString("20130301"), 1);
    boxes.progressValues.clear();
    list.recalculate();
    // The reading shows its progress: from 0, to 100 when the rows are in, and then none.
    EXPECT_EQ(boxes.progressValues, (std::vector<double>{0, 100, 0}));
    EXPECT_EQ(list.getField(132000500, 1), 45);
    EXPECT_EQ(copiesOf(list, 132), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(list.getXField(132000006, 1), clientKey(0));
    EXPECT_EQ(list.getXField(132000004, 1), "Ändra"_cp);
    EXPECT_EQ(list.getXField(132000008, 1), "2013-03-14");
    list.setField(132000602, RWCString("cd"), 1);
    list.fieldChanged(132000602);
    EXPECT_EQ(list.getField(132000500, 1), 22);
    EXPECT_EQ(list.getXField(132000006, 1), clientKey(1));
    EXPECT_EQ(copiesOf(list, 132), (std::vector<std::int32_t>{1}));
}

// The submitted list opens on the last month, both of its dates written alike, with hyphens.
TEST_P(DeferralForms, TheSubmittedListOpensOnTheLastMonthWithBothDatesWrittenAlike) {
    document->add(132);
    CINLANSTAND_1 list(document->collection, 132000, 1);
    list.recalculate();
    const RWCString from = list.getXField(132000600, 1);
    const RWCString to = list.getXField(132000601, 1);
    for (const RWCString& date : {from, to}) {
        ASSERT_EQ(date.length(), 10U) << date;
        EXPECT_EQ(date[4], '-') << date;
        EXPECT_EQ(date[7], '-') << date;
    }
    EXPECT_EQ(from, CRvForm::oneMonthEarlier(to));
}

TEST_P(DeferralForms, AFailedRegistrationStoresNoClient) {
    addFortyFive();
    transferGuideClients(document->collection, CSendWay::Files, 1, false, "Alla handläggare"_cp);
    C2604_1 form(document->collection, 110000, 1);
    // The table is gone: the first write fails and nothing is kept or reported as registered.
    env().run({"DROP TABLE ANSTAND"});
    EXPECT_FALSE(form.registerApplicationDates());
    for (const RWCString& text : boxTexts()) {
        EXPECT_NE(text, "Datum för anstånd är registrerat!"_cp);
    }
    EXPECT_FALSE(boxTexts().empty());
}

// Form 125 stores the percentages on closing and stays open while a medium's do not sum to 100.
TEST_P(DeferralForms, TheDistributionRefusesPercentagesThatDoNotSumTo100) {
    document->add(125);
    CSAMDEK_1 form(document->collection, 125000, 1);
    form.recalculate();
    EXPECT_EQ(form.getField(125000075), 100);
    EXPECT_EQ(form.getField(125000076), 100);
    EXPECT_EQ(form.closing(), 0);
    form.setField(125000010, 30.0);
    form.setField(125000075, form.sumFields({125000010, 125000012, 125000014, 125000016}));
    EXPECT_EQ(form.closing(), 1);
    form.fillRows();
    form.setField(125000032, 70.0);
    form.setField(125000076, form.sumFields({125000032, 125000034, 125000036}));
    EXPECT_EQ(form.closing(), 1);
    EXPECT_EQ(boxTexts(),
              (std::vector<RWCString>{"Summan för anstånd enligt plan på blankett avviker från 100 %"_cp,
                                      "Summan för anstånd enligt plan på ADB avviker från 100 %"_cp}));
}

// The installed table of the year-bound data with its line of the deferral plan replaced (or, when
// `planLine` is empty, left out).
std::string periodTableWithPlan(const std::string& planLine) {
    const std::string installed =
        readFile((std::filesystem::path(std::getenv("KELMO_PROGRAM_FOLDER")) / kStatusPeriodsFile).string());
    const std::size_t start = installed.find("\nanstandsplan ");
    EXPECT_NE(start, std::string::npos);
    const std::size_t end = installed.find('\n', start + 1);
    return installed.substr(0, start + 1) + planLine +
           installed.substr(end == std::string::npos ? installed.size() : end);
}

// Form 125 shows the hand-in dates of the year's table and counts the returns handed in by them; a
// table without them gives its message and neither dates nor counts.
TEST_P(DeferralForms, TheDistributionTakesItsDatesFromTheYearsTable) {
    const struct {
        const char* key;
        const char* filed;
    } paper[] = {{"460101-1111", "2015-05-04"},
                 {"460102-2222", "2015-05-10"},
                 {"460103-3333", "2015-06-15"},
                 {"460104-4444", "2015-06-16"},
                 {"460105-5555", ""}};
    for (const auto& c : paper) {
        addClient(c.key, "Pappersklient", 1, false, "AB");
        env().run({"UPDATE APPDATA SET Status = 8, DatumLamnadTillSKM = '" + RWCString(c.filed) +
                   "' WHERE PersonalNo = '" + c.key + "'"});
    }
    addClient("460106-6666", "Filklient", 1, true, "AB");
    env().run({"UPDATE APPDATA SET Status = 8, DatumLamnadTillSKM = '2015-05-18' WHERE PersonalNo = "
               "'460106-6666'"});
    document->add(125);
    CSAMDEK_1 form(document->collection, 125000, 1);
    {
        CStatusPeriodsScope year(
            periodTableWithPlan("anstandsplan | 2015-05-04 | 2015-05-18 | 2015-06-01 | 2015-06-15"));
        form.recalculate();
        for (std::int32_t row : {130, 140, 150}) {
            SCOPED_TRACE(row);
            EXPECT_EQ(form.getXField(125000000 + row), "2015-05-04");
            EXPECT_EQ(form.getXField(125000000 + row + 3), "2015-06-15");
        }
        // Handed in on the first date, within the second window, on the last date, a day late and
        // without a date; the file client by the second date.
        EXPECT_EQ(form.getField(125000008), 5);
        EXPECT_EQ(form.getField(125000081), 1);
        EXPECT_EQ(form.getField(125000082), 1);
        EXPECT_EQ(form.getField(125000083), 0);
        EXPECT_EQ(form.getField(125000084), 1);
        EXPECT_EQ(form.getField(125000026), 2);
        EXPECT_EQ(form.getField(125000092), 1);
        EXPECT_TRUE(boxTexts().empty());
    }
    {
        CStatusPeriodsScope year(periodTableWithPlan(""));
        form.recalculate();
        ASSERT_EQ(boxTexts().size(), 1U);
        EXPECT_NE(boxTexts()[0].std().find("anstandsplan"), std::string::npos) << boxTexts()[0];
        for (std::int32_t field : {130, 133, 143, 153, 8, 81, 84, 26, 11}) {
            SCOPED_TRACE(field);
            EXPECT_TRUE(form.getXField(125000000 + field).isNull());
        }
    }
}

// Form 111 is sent only when fields 98 and 99 of its lowest copy count the clients typed.
TEST_P(DeferralForms, TheTypedFormIsSentOnlyWhenItsCountsMatchItsClients) {
    document->add(111);
    document->add(111, 2);
    C2604_1 form(document->collection, 111000, 1);
    form.setField(111000010, RWCString("460315-1236"), 1);
    form.setField(111000014, RWCString("121212-1212"), 1);
    form.setField(111000010, RWCString("556036-0793"), 2);
    form.setField(111000098, 2.0, 1);
    form.setField(111000099, 1.0, 1);
    EXPECT_TRUE(form.clientCountMatches());
    form.setField(111000099, 2.0, 1);
    EXPECT_FALSE(form.clientCountMatches());
    EXPECT_FALSE(form.exportFiles());
    ASSERT_EQ(boxTexts().size(), 1U);
    EXPECT_NE(boxTexts()[0].std().find("Pappersblanketter"), std::string::npos);
}

// A chosen office fills field 95 with its name and 96 with the rest of its address as the
// recalculation writes it, so that the two agree; a cancelled choice changes nothing.
TEST_P(DeferralForms, TheChosenTaxOfficeIsShownAsTheHeaderShowsIt) {
    document->add(110);
    C2604_1 form(document->collection, 110000, 1);
    CChoosingHost chooser({"Skatteverket Göteborg", "Box 2801", "403 20 GÖTEBORG", "14800"});
    CDeferralHostScope scope(chooser);
    env().setSetting(keys::kBasuppgifterSkattekontoretsAdress2, "");
    form.fieldClicked(f110(930), 0, 0);
    EXPECT_EQ(form.getXField(f110(95)), "Skatteverket Göteborg"_cp);
    EXPECT_EQ(form.getXField(f110(96)), "Box 2801, 403 20 GÖTEBORG"_cp);
    form.recalculate();
    EXPECT_EQ(form.getXField(f110(96)), "Box 2801, 403 20 GÖTEBORG"_cp);
    chooser.answer = false;
    form.setField(f110(96), RWCString("kvar"));
    form.fieldClicked(f110(930), 0, 0);
    EXPECT_EQ(form.getXField(f110(96)), "kvar");
}

// Form 132 for all staff reads no program rows (no product of the tables folded by DISTINCT); a
// failed read shows the database error box and an empty list.
TEST_P(DeferralForms, TheSubmittedListReadsNoProgramRowsForAllStaffAndSurvivesAFailedRead) {
    BoundValues values;
    const RWCString all = CINLANSTAND_1::listStatement("", "", "Alla handläggare"_cp, "Namn", values);
    EXPECT_EQ(all.std().find("APPDATA"), std::string::npos);
    EXPECT_TRUE(values.empty());
    const RWCString one = CINLANSTAND_1::listStatement("20130101", "", "AB", "Datum", values);
    EXPECT_NE(one.std().find("EXISTS (SELECT 1 FROM APPDATA"), std::string::npos);
    ASSERT_EQ(values.size(), 2U);
    EXPECT_EQ(RWCString(static_cast<_bstr_t>(values[1])), "2013-01-01");

    addFortyFive();
    document->add(132);
    CINLANSTAND_1 list(document->collection, 132000, 1);
    env().run({"DROP TABLE ANSTAND"});
    list.recalculate();
    EXPECT_EQ(list.getField(132000500, 1), 0);
    EXPECT_TRUE(list.getXField(132000006, 1).isNull());
    EXPECT_EQ(boxTexts().size(), 1U);
}

KELMO_ON_BOTH_ENGINES(DeferralForms);

TEST(DeferralDistribution, PlannedCountsAddUpToTheTotal) {
    const struct {
        std::vector<int> percentages;
        int total;
        std::vector<int> counts;
    } cases[] = {
        {{35, 60, 4, 1}, 0, {0, 0, 0, 0}},    {{35, 60, 4, 1}, 1, {1, 0, 0, 0}},
        {{35, 60, 4, 1}, 2, {1, 1, 0, 0}},    {{35, 60, 4, 1}, 3, {1, 1, 1, 0}},
        {{35, 60, 4, 1}, 10, {3, 6, 1, 0}},   {{35, 60, 4, 1}, 11, {4, 7, 0, 0}},
        {{35, 60, 4, 1}, 99, {35, 60, 4, 0}}, {{60, 20, 20}, 19, {12, 4, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(CSAMDEK_1::plannedCounts(c.percentages, c.total), c.counts);
    }
}

TEST(DeferralDate, TakesTheDateFormsOfTheDialogAndRefusesTheRest) {
    CClockScope clock{2013, 4, 15};
    const struct {
        const char* typed;
        bool ok;
        const char* date;
    } cases[] = {
        {"", true, ""},
        {"d", true, "2013-04-15"},
        {"D", true, "2013-04-15"},
        {"130415", true, "2013-04-15"},
        {"20130415", true, "2013-04-15"},
        {"2013-04-15", true, "2013-04-15"},
        {"990101", true, "1999-01-01"},
        {"20120229", true, "2012-02-29"},
        {"20130230", false, ""},
        {"2013415", false, ""},
        {"dd", false, ""},
        {"2013-13-01", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        RWCString date = "kvar";
        EXPECT_EQ(normalizeDeferralDate(c.typed, date), c.ok);
        EXPECT_EQ(date, c.date);
    }
}

} // namespace
