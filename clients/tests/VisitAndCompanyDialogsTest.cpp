// The visiting-time and new-company dialogs on both engines: what the user enters reaches the
// client's rows through the callers' stores (the visit into BASINFO, the company into FAAB); a
// refused time or number is reported and emptied, the dialog staying open.

#include "ClientDialogTestSupport.h"

#include "clients/VisitAndCompanyDialogs.h"
#include "core/Dates.h"
#include "core/NumberText.h"

using namespace dbtest;
using namespace dialogtest;

namespace {

const RWCString kKey = "811218-9876";

class VisitAndCompanyTest : public ClientDialogTest {
protected:
    void SetUp() override {
        ClientDialogTest::SetUp();
        // The base may have skipped the test, and then there is no database to add the client to.
        if (IsSkipped()) {
            return;
        }
        addClient(kKey, "Åsa Öberg"_cp);
    }
};

} // namespace

TEST_P(VisitAndCompanyTest, AVisitIsStoredWithTheClientAndARefusedTimeIsEmptied) {
    // Fixes today's date, which the shorthand "d" in the date field turns into 2013-06-15 further
    // down.
    CClockScope clock(2013, 6, 15);
    std::optional<CBesokstid> visit;
    {
        WhenModal<DBesokstid> user([this](DBesokstid& d) {
            EXPECT_EQ(d.getXField(DBesokstid::kKundnr), "Kundnr: 10");
            EXPECT_EQ(d.getXField(DBesokstid::kNamn), "Namn: Åsa Öberg"_cp);
            typeAndLeave(d, DBesokstid::kDatum, QStringLiteral("2013-13-45"), DBesokstid::kTid);
            EXPECT_EQ(d.getXField(DBesokstid::kDatum), "2013-13-45") << "the date is not checked";
            // The time is completed when the field is left. The first two digits are the hour and
            // the rest the minutes, each padded with a zero: "2" becomes 02:00, "123" becomes
            // 12:03 and "1415" becomes 14:15.
            typeAndLeave(d, DBesokstid::kTid, QStringLiteral("2"), DBesokstid::kDatum);
            EXPECT_EQ(d.getTid(), "02:00");
            typeAndLeave(d, DBesokstid::kTid, QStringLiteral("123"), DBesokstid::kDatum);
            EXPECT_EQ(d.getTid(), "12:03");
            // Holds the message list empty up to here, so that the one message expected next must
            // come from the empty time.
            EXPECT_TRUE(boxes.messages.empty());
            typeAndLeave(d, DBesokstid::kTid, QStringLiteral(""), DBesokstid::kDatum);
            EXPECT_EQ(boxTexts(), std::vector<RWCString>{"Felaktig tid (TT:MM)."})
                << "the empty time is refused";
            EXPECT_EQ(boxes.messages[0].style, unsigned{MB_ICONWARNING});
            EXPECT_EQ(d.getTid(), "");
            EXPECT_TRUE(d.isVisible());
            typeAndLeave(d, DBesokstid::kTid, QStringLiteral("1415"), DBesokstid::kDatum);
            EXPECT_EQ(d.getTid(), "14:15");
            // The field is left for the OK button, so the shorthand is turned into a date before
            // the click reads it.
            typeAndLeave(d, DBesokstid::kDatum, QStringLiteral("d"), 1);
            click(d, 1);
        });
        visit = askBesokstid(nullptr, "10", "Åsa Öberg"_cp);
    }
    ASSERT_TRUE(visit);
    EXPECT_EQ(visit->datum, "2013-06-15");
    EXPECT_EQ(visit->tid, "14:15");

    // The merge's store of the answer, and the client read back.
    CBasinfoRec client = database->getRecord(kKey);
    // The date goes into ExtraText7 and the time into ExtraText6, the reverse of the order in
    // which they are asked for.
    client.setText(CBasinfoRec::ExtraText7, visit->datum);
    client.setText(CBasinfoRec::ExtraText6, visit->tid);
    // The two engines store a changed client through different calls; kind() 1 takes the update.
    ASSERT_TRUE(env().kind() == 1 ? database->updateBasInfoInDB(client)
                                  : database->addNewBasInfoToDbSQLServer(client));
    const CBasinfoRec stored = database->getRecord(kKey);
    EXPECT_EQ(stored.text(CBasinfoRec::ExtraText7), "2013-06-15");
    EXPECT_EQ(stored.text(CBasinfoRec::ExtraText6), "14:15");

    // Cancelling gives an empty optional, which is how a caller tells it from a visit with empty
    // fields.
    WhenModal<DBesokstid> cancel([](DBesokstid& d) { click(d, 2); });
    EXPECT_FALSE(askBesokstid(nullptr, "10", "x"));
}

TEST_P(VisitAndCompanyTest, ANewCompanyIsStoredWithTheClientAndAWrongNumberIsEmptied) {
    std::optional<CNyttForetag> company;
    {
        WhenModal<DNyFaabFtg> user([this](DNyFaabFtg& d) {
            // Differs from the number accepted below in its last digit only, so it is refused for
            // its value and not for its length.
            typeAndLeave(d, DNyFaabFtg::kOrgNo, QStringLiteral("5566778890"), DNyFaabFtg::kFtgNamn);
            EXPECT_EQ(boxTexts(), std::vector<RWCString>{"Felaktigt person/organisationsnummer."});
            EXPECT_EQ(boxes.messages[0].caption, "Dizoro");
            EXPECT_EQ(d.getXField(DNyFaabFtg::kOrgNo), "");
            // The focus comes back through a posted event, so the loop must run before it is
            // checked.
            QApplication::processEvents();
            EXPECT_EQ(focusedIdOf(d), DNyFaabFtg::kOrgNo) << "the focus is back in the number";
            typeAndLeave(d, DNyFaabFtg::kOrgNo, QStringLiteral("5566778899"), DNyFaabFtg::kFtgNamn);
            // The ten digits are accepted without a hyphen and get one after the sixth.
            EXPECT_EQ(d.getXField(DNyFaabFtg::kOrgNo), "556677-8899");
            // Longer than the field holds: the first 30 characters are kept, ending in "dotterbo".
            typeAndLeave(d, DNyFaabFtg::kFtgNamn,
                         QStringLiteral("Zeta Bygg AB och dess dotterbolag i Norden"), DNyFaabFtg::kAntal);
            // Typed with a decimal comma, and handed to the caller as the number 250.5.
            typeAndLeave(d, DNyFaabFtg::kAntal, QStringLiteral("250,5"), DNyFaabFtg::kTotalt);
            typeAndLeave(d, DNyFaabFtg::kTotalt, QStringLiteral("1000"), DNyFaabFtg::kKommentar);
            typeAndLeave(d, DNyFaabFtg::kKommentar, QStringLiteral("Förvärvade 2012"), DNyFaabFtg::kOrgNo);
            // Leaving the comment put the focus in the number. Moving on to the name leaves the
            // number once more, now in its hyphenated form, which must pass as well.
            enter(d, DNyFaabFtg::kFtgNamn);
            click(d, 1);
        });
        company = askNyttForetag(nullptr);
    }
    ASSERT_TRUE(company);
    EXPECT_EQ(company->orgNo, "556677-8899");
    EXPECT_EQ(company->namn, "Zeta Bygg AB och dess dotterbo") << "30 characters";
    EXPECT_DOUBLE_EQ(company->antalAktier, 250.5);
    EXPECT_DOUBLE_EQ(company->totaltAntalAktier, 1000);
    EXPECT_EQ(company->kommentar, "Förvärvade 2012"_cp);

    // The companies page's store, and the holding read back.
    ASSERT_TRUE(database->setFaabFtg(kKey, company->orgNo, company->namn,
                                     doubleToString(company->antalAktier, 0),
                                     doubleToString(company->totaltAntalAktier, 0), company->kommentar));
    RWCString name, shares, total, comment;
    // The holding is looked up by client and hyphenated number together, and the four strings are
    // filled in by the call.
    database->getFaabFtg(kKey, "556677-8899", name, shares, total, comment);
    EXPECT_EQ(name, "Zeta Bygg AB och dess dotterbo");
    // Compared as a number, so the test does not depend on how the text is written. The 0 given to
    // doubleToString has not rounded the half share away.
    EXPECT_EQ(stringToDouble(shares), 250.5);
    EXPECT_EQ(comment, "Förvärvade 2012"_cp);
}

TEST_P(VisitAndCompanyTest, AnEmptyNumberIsLeftToTheCaller) {
    std::optional<CNyttForetag> company;
    {
        WhenModal<DNyFaabFtg> user([](DNyFaabFtg& d) {
            // Entering the number and moving on leaves it empty, which must pass without a
            // message, unlike a wrong number.
            enter(d, DNyFaabFtg::kOrgNo);
            enter(d, DNyFaabFtg::kFtgNamn);
            click(d, 1);
        });
        company = askNyttForetag(nullptr);
    }
    ASSERT_TRUE(company);
    // The optional holds a value although the number is empty, so a caller has to test orgNo
    // itself before storing.
    EXPECT_EQ(company->orgNo, "");
    EXPECT_TRUE(boxes.messages.empty());
}

// A TEST_P body runs only when its suite is instantiated, which this line does; it belongs after
// the tests of the suite.
KELMO_ON_BOTH_ENGINES(VisitAndCompanyTest);
