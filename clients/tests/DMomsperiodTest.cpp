// The VAT type and period dialog on both engines: its lists from the client's stored range, the
// fiscal year of the tax program, a new radio choice starting the lists again, and the warning when
// the type differs from the client's engagement letter 1.

#include "ClientDialogTestSupport.h"

#include "clients/DMomsperiod.h"
#include "db/CAppDataRec.h"
#include "db/CRekoRec.h"

using namespace dbtest;
using namespace dialogtest;

namespace {

// Opens the dialog for one fixed client against a live database and reads back its lists, its type
// and its warnings. The lists are built from stored rows inside opened(), so a test must insert
// its tax, period or letter rows before calling it. Reading fields works on the bare object, while
// the tests that click or choose call showActive() first. Message boxes gather in boxes, which a
// test opening several dialogs clears between them.
const RWCString kKey = "556677-8899";

class DMomsperiodTest : public ClientDialogTest {
protected:
    std::unique_ptr<DMomsperiod> opened(int typeId = DMomsperiod::kManad) {
        auto d = std::make_unique<DMomsperiod>(nullptr);
        d->setDataBase(database.get());
        d->setPersonalNo(kKey);
        d->setTypeId(typeId);
        d->fillPeriodLists();
        return d;
    }
    // The key is written out in the statement, so it must stay equal to kKey or the dialog finds
    // no stored range.
    void addPeriodRow(const char* period, const char* from) {
        env().run({RWCString("INSERT INTO REDOVISNINGSKATTEDEKL (PersonalNo, Period, Momstyp, Aktuellmoms, "
                             "PeriodFrom, PeriodTo) VALUES ('556677-8899', '") +
                   period + "', 'Mån', '1', '" + from + "', '201512')"});
    }
    void addLetter1(TextColumn vatType) {
        CRekoRec letter;
        letter.setText(CRekoRec::PersonalNo, kKey);
        // PersonalNo stands for a letter without a VAT type. Without this check the X would
        // overwrite the key set just above.
        if (vatType.index != CRekoRec::PersonalNo.index) {
            letter.setText(vatType, "X");
        }
        insertRecord(env(), "REKO1", letter);
    }
};

} // namespace

TEST_P(DMomsperiodTest, AClientWithoutPeriodsGetsTheProgramsThreeYearsToTillsvidare) {
    auto d = opened();
    EXPECT_EQ(d->getXField(DMomsperiod::kRakenskapsar), "Inget angivet");
    const std::vector<RWCString> from = entries(*d, DMomsperiod::kFran);
    const std::vector<RWCString> to = entries(*d, DMomsperiod::kTill);
    // Three years of twelve months, 201301 to 201512, give 36 starts. The end list has one more
    // entry, the closing Tillsvidare.
    ASSERT_EQ(from.size(), 36u);
    ASSERT_EQ(to.size(), 37u);
    EXPECT_EQ(from.front(), "201301");
    EXPECT_EQ(from.back(), "201512");
    EXPECT_EQ(to.back(), "Tillsvidare");
    EXPECT_EQ(d->getXField(DMomsperiod::kFran), "201301");
    EXPECT_EQ(d->getXField(DMomsperiod::kTill), "Tillsvidare");
    EXPECT_EQ(d->typeId(), DMomsperiod::kManad);
    EXPECT_TRUE(checked(*d, DMomsperiod::kManad));
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(DMomsperiodTest, AStoredRangeFromThePreviousYearStartsTheListsThere) {
    CAppDataRec tax;
    tax.setText(CAppDataRec::PersonalNo, kKey);
    tax.setText(CAppDataRec::ProgramName, "fjalor");
    tax.setText(CAppDataRec::Rakenskapsar, "20130101-20131231");
    insertRecord(env(), "APPDATA", tax);
    addPeriodRow("201205", "201205");
    auto d = opened(DMomsperiod::kKvartals);
    EXPECT_EQ(d->getXField(DMomsperiod::kRakenskapsar), "20130101-20131231");
    // The stored range starts in May, but the lists open at January of that year: 2012 to 2015 is
    // 4 x 12 = 48 months.
    EXPECT_EQ(entries(*d, DMomsperiod::kFran).size(), 48u);
    EXPECT_EQ(entries(*d, DMomsperiod::kFran).front(), "201201");
    EXPECT_EQ(d->getXField(DMomsperiod::kTill), "Tillsvidare") << "the default range runs on";

    // Another radio choice starts both lists again.
    ASSERT_TRUE(showActive(*d));
    // Both lists are moved off their defaults first, otherwise the reset after the click would not
    // show.
    choose(*d, DMomsperiod::kFran, "201304");
    choose(*d, DMomsperiod::kTill, "201406");
    click(*d, DMomsperiod::kEttars);
    EXPECT_EQ(d->typeId(), DMomsperiod::kEttars);
    EXPECT_EQ(d->getXField(DMomsperiod::kFran), "201201");
    EXPECT_EQ(d->getXField(DMomsperiod::kTill), "Tillsvidare");
}

TEST_P(DMomsperiodTest, OkWarnsWhenTheEngagementLetterHoldsAnotherType) {
    struct Case {
        TextColumn letterType;
        int chosen;
        bool warned;
    };
    const Case cases[] = {
        {CRekoRec::Kvartalsmoms, DMomsperiod::kEjMoms, true},
        {CRekoRec::Kvartalsmoms, DMomsperiod::kKvartals, false},
        {CRekoRec::Manadsmoms, DMomsperiod::kEttars, true},
        {CRekoRec::PersonalNo, DMomsperiod::kEjMoms, false},
    };
    for (const Case& c : cases) {
        env().run({"DELETE FROM REKO1"});
        addLetter1(c.letterType);
        boxes.clear();
        auto d = opened();
        ASSERT_TRUE(showActive(*d));
        click(*d, c.chosen);
        enter(*d, 1);
        click(*d, 1);
        EXPECT_TRUE(d->isConfirmed());
        EXPECT_EQ(d->typeId(), c.chosen);
        // Comparing the whole list also proves that enter and click together warn only once. The
        // warning does not stop OK, as the dialog is confirmed in every case.
        EXPECT_EQ(boxTexts(), c.warned
                                  ? std::vector<RWCString>{"Ditt uppdragsbrev har ändrats med vald period"_cp}
                                  : std::vector<RWCString>{});
    }
}

KELMO_ON_BOTH_ENGINES(DMomsperiodTest);
