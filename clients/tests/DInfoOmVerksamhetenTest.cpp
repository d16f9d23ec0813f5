// The business description on both engines: what the user types reaches the client's row through
// the record the caller stores, dates are checked when their field is left, Avbryt changes nothing
// and "Skriv ut" ends the dialog as OK does.

#include "ClientDialogTestSupport.h"

#include "clients/DInfoOmVerksamheten.h"
#include "core/Dates.h"
#include "platform/rw/cp1252.h"

using namespace dbtest;
using namespace dialogtest;

namespace {

// Besides finding the client's row, the key is handed to the dialog as the text for its number
// field, so one constant serves both the lookups and the check of what is shown.
const RWCString kKey = "556677-8899";

// Each test starts with one client in BASINFO, opens the dialog through runInfoOmVerksamheten and
// then looks at the record that was passed in.
class DInfoOmVerksamhetenTest : public ClientDialogTest {
protected:
    void SetUp() override {
        ClientDialogTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone. Without this test the
        // insert below would still run for an engine that has been skipped.
        if (IsSkipped()) {
            return;
        }
        CBasinfoRec client;
        client.setText(CBasinfoRec::PersonalNo, kKey);
        client.setText(CBasinfoRec::Name, "Zeta Bygg AB");
        // The branch and the revision date are filled in so that leaving them alone can be
        // observed: one test keeps "Bygg" by not touching it, another cancels and expects both
        // values back.
        client.setText(CBasinfoRec::branch, "Bygg");
        client.setText(CBasinfoRec::evreviderat, "2012-05-01");
        insertRecord(env(), "BASINFO", client);
    }
    // What the notebook does with the record after OK.
    void store(const CBasinfoRec& client) {
        // The row exists since SetUp, so on either engine this has to replace values in it. On the
        // second path the call is named as an add, yet the record read back must carry the new
        // texts. The helper returns void because a fatal ASSERT needs that.
        if (env().kind() == 1) {
            ASSERT_TRUE(database->updateBasInfoInDB(client));
        } else {
            ASSERT_TRUE(database->addNewBasInfoToDbSQLServer(client));
        }
    }
};

} // namespace

TEST_P(DInfoOmVerksamhetenTest, WhatTheUserTypesIsStoredWithTheClient) {
    // Today is pinned because the letter "d" typed below stands for the current date; the stored
    // 2013-06-15 comes from here.
    CClockScope clock(2013, 6, 15);
    CBasinfoRec client = database->getRecord(kKey);
    CInfoOmVerksamhetenEnd end;
    {
        // The user's actions are set up before the dialog is opened, since runInfoOmVerksamheten
        // returns only when the dialog has ended. The checks after the block therefore see the
        // finished result.
        WhenModal<DInfoOmVerksamheten> user([](DInfoOmVerksamheten& d) {
            EXPECT_EQ(d.getXField(DInfoOmVerksamheten::kNamn), "Zeta Bygg AB");
            EXPECT_EQ(d.getXField(DInfoOmVerksamheten::kOrgNr), kKey);
            // Name and number identify the client and are shown for reading only; a person cannot
            // alter them here.
            EXPECT_FALSE(enabled(d, DInfoOmVerksamheten::kNamn));
            EXPECT_FALSE(enabled(d, DInfoOmVerksamheten::kOrgNr));
            EXPECT_EQ(d.getXField(DInfoOmVerksamheten::kBranch), "Bygg");
            // The last argument is the field the focus moves to. Leaving matters as much as
            // typing, because a date is checked and rewritten at that moment.
            typeAndLeave(d, DInfoOmVerksamheten::kBeskrivning, QStringLiteral("Husbyggen åt privatpersoner"),
                         DInfoOmVerksamheten::kBranch);
            typeAndLeave(d, DInfoOmVerksamheten::kSpeciellaLagar, QStringLiteral("Byggnadslagen"),
                         DInfoOmVerksamheten::kOvrigViktigInfo);
            typeAndLeave(d, DInfoOmVerksamheten::kOvrigViktigInfo, QStringLiteral("Ring före tio"),
                         DInfoOmVerksamheten::kRegDatum);
            // The three date fields take three ways of typing: 990301 becomes 1999-03-01, 20130110
            // becomes 2013-01-10, and "d" becomes today's date.
            typeAndLeave(d, DInfoOmVerksamheten::kRegDatum, QStringLiteral("990301"),
                         DInfoOmVerksamheten::kUnderskrivet);
            typeAndLeave(d, DInfoOmVerksamheten::kUnderskrivet, QStringLiteral("20130110"),
                         DInfoOmVerksamheten::kReviderat);
            typeAndLeave(d, DInfoOmVerksamheten::kReviderat, QStringLiteral("d"),
                         DInfoOmVerksamheten::kKommentar);
            typeAndLeave(d, DInfoOmVerksamheten::kKommentar, QStringLiteral("Avtal på två år"),
                         DInfoOmVerksamheten::kBeskrivning);
            // Id 1 is the OK button and id 2, used further down, is Avbryt.
            click(d, 1);
        });
        end = runInfoOmVerksamheten(nullptr, "Zeta Bygg AB", kKey, client);
    }
    // The end value tells the caller whether to store. The record was passed by reference and
    // already holds the typed values at this point.
    EXPECT_EQ(end, CInfoOmVerksamhetenEnd::Ok);
    EXPECT_TRUE(boxes.messages.empty());
    store(client);

    const CBasinfoRec stored = database->getRecord(kKey);
    // Texts with Swedish letters are compared in cp1252, where å is a single byte; the plain UTF-8
    // literal would have two and never match. ASCII texts need no conversion.
    EXPECT_EQ(stored.text(CBasinfoRec::beskrivningavverksamhet), "Husbyggen åt privatpersoner"_cp);
    EXPECT_EQ(stored.text(CBasinfoRec::branch), "Bygg");
    EXPECT_EQ(stored.text(CBasinfoRec::speciellalagar), "Byggnadslagen");
    EXPECT_EQ(stored.text(CBasinfoRec::ovrigviktiginfo), "Ring före tio"_cp);
    EXPECT_EQ(stored.text(CBasinfoRec::foretagetsregdatum), "1999-03-01");
    EXPECT_EQ(stored.text(CBasinfoRec::uppdragsavtalunderskrivet), "2013-01-10");
    EXPECT_EQ(stored.text(CBasinfoRec::evreviderat), "2013-06-15");
    EXPECT_EQ(stored.text(CBasinfoRec::infoomverksamhetenkommentar), "Avtal på två år"_cp);
    EXPECT_EQ(stored.text(CBasinfoRec::Name), "Zeta Bygg AB") << "the other columns stay";
}

// A refused date keeps its text and the focus, so that the date typed again lands in its own
// field; OK with it still there keeps the dialog open.
TEST_P(DInfoOmVerksamhetenTest, ARefusedDateKeepsItsTextAndTheFocus) {
    CBasinfoRec client = database->getRecord(kKey);
    CInfoOmVerksamhetenEnd end;
    {
        WhenModal<DInfoOmVerksamheten> user([this](DInfoOmVerksamheten& d) {
            typeAndLeave(d, DInfoOmVerksamheten::kRegDatum, QStringLiteral("2013-13-45"),
                         DInfoOmVerksamheten::kUnderskrivet);
            // Pending events run before the focus is read, so that a focus change queued by the
            // refusal has taken place. The same is done after the OK below.
            QApplication::processEvents();
            EXPECT_EQ(boxTexts(), std::vector<RWCString>{"Felaktigt datum"});
            EXPECT_EQ(d.getXField(DInfoOmVerksamheten::kRegDatum), "2013-13-45");
            EXPECT_EQ(focusedIdOf(d), int(DInfoOmVerksamheten::kRegDatum));
            click(d, 1);
            EXPECT_TRUE(d.isVisible()) << "OK with a refused date";
            QApplication::processEvents();
            EXPECT_EQ(focusedIdOf(d), int(DInfoOmVerksamheten::kRegDatum));
            // The date typed again goes where the user sees the cursor, over the refused text.
            typeInto(QApplication::focusWidget(), QStringLiteral("130301"));
            // Moving on triggers the check again, this time with 130301, which is completed to
            // 2013-03-01.
            enter(d, DInfoOmVerksamheten::kUnderskrivet);
            EXPECT_EQ(d.getXField(DInfoOmVerksamheten::kRegDatum), "2013-03-01");
            // The next field must be empty: had the focus stayed there after the refusal, the
            // retyped digits would have ended up in it.
            EXPECT_EQ(d.getXField(DInfoOmVerksamheten::kUnderskrivet), "");
            click(d, 1);
        });
        end = runInfoOmVerksamheten(nullptr, "Zeta Bygg AB", kKey, client);
    }
    EXPECT_EQ(end, CInfoOmVerksamhetenEnd::Ok);
    EXPECT_EQ(client.text(CBasinfoRec::foretagetsregdatum), "2013-03-01");
}

TEST_P(DInfoOmVerksamhetenTest, ARefusedDateShowsTheMessageAndAvbrytChangesNothing) {
    CBasinfoRec client = database->getRecord(kKey);
    CInfoOmVerksamhetenEnd end;
    {
        WhenModal<DInfoOmVerksamheten> user([this](DInfoOmVerksamheten& d) {
            typeAndLeave(d, DInfoOmVerksamheten::kReviderat, QStringLiteral("2013-13-45"),
                         DInfoOmVerksamheten::kKommentar);
            // ASSERT rather than EXPECT, because the next lines index the first message and an
            // empty list would be read out of bounds.
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.messages[0].text, "Felaktigt datum");
            EXPECT_EQ(boxes.messages[0].style, unsigned{MB_ICONERROR});
            EXPECT_EQ(d.getXField(DInfoOmVerksamheten::kReviderat), "2013-13-45");
            EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
            // A second, valid change gives Avbryt something real to drop; the refused date alone
            // would not show that accepted input is discarded too.
            typeAndLeave(d, DInfoOmVerksamheten::kBranch, QStringLiteral("Annat"),
                         DInfoOmVerksamheten::kKommentar);
            // Avbryt ends the dialog even though the refused date is still in its field, unlike
            // OK, which stays open in that state.
            click(d, 2);
        });
        end = runInfoOmVerksamheten(nullptr, "Zeta Bygg AB", kKey, client);
    }
    EXPECT_EQ(end, CInfoOmVerksamhetenEnd::Cancelled);
    EXPECT_EQ(client.text(CBasinfoRec::branch), "Bygg");
    EXPECT_EQ(client.text(CBasinfoRec::evreviderat), "2012-05-01");
}

// Printing has its own end value, but the record must be filled exactly as for OK, so the caller
// can store first and then print.
TEST_P(DInfoOmVerksamhetenTest, SkrivUtEndsAsOkAndAsksForThePrint) {
    CBasinfoRec client = database->getRecord(kKey);
    CInfoOmVerksamhetenEnd end;
    {
        WhenModal<DInfoOmVerksamheten> user([](DInfoOmVerksamheten& d) {
            typeAndLeave(d, DInfoOmVerksamheten::kBranch, QStringLiteral("Måleri"),
                         DInfoOmVerksamheten::kKommentar);
            click(d, DInfoOmVerksamheten::kSkrivUt);
        });
        end = runInfoOmVerksamheten(nullptr, "Zeta Bygg AB", kKey, client);
    }
    EXPECT_EQ(end, CInfoOmVerksamhetenEnd::Print);
    EXPECT_EQ(client.text(CBasinfoRec::branch), "Måleri"_cp);
}

// The dialog date check itself, on texts.
TEST(CheckedDialogDate, CompletesFormatsAndRefuses) {
    CClockScope clock(2013, 6, 15);
    struct Case {
        const char* typed;
        const char* result;
        bool refused;
    };
    // Six digits are read as year, month, day: 130105 gives 2013-01-05 and 700105 gives
    // 1970-01-05. An empty text is no error. Refusals cover a day the month lacks (30 February),
    // month 13 in 131305, and a word; each returns an empty text with the flag set.
    const Case cases[] = {
        {"", "", false},
        {"d", "2013-06-15", false},
        {"D", "2013-06-15", false},
        {"130105", "2013-01-05", false},
        {"700105", "1970-01-05", false},
        {"20130105", "2013-01-05", false},
        {"2013-01-05", "2013-01-05", false},
        {"2013-02-30", "", true},
        {"131305", "", true},
        {"igår", "", true},
    };
    for (const Case& c : cases) {
        // The flag is reset for each case, so a refusal in one row cannot carry over into the
        // next.
        bool refused = false;
        EXPECT_EQ(checkedDialogDate(utf8ToCp1252(c.typed), refused), c.result) << c.typed;
        EXPECT_EQ(refused, c.refused) << c.typed;
    }
}

// A TEST_P body runs only when its suite is instantiated, which this line does for the two
// engines. The date check above is a plain TEST and runs once without it.
KELMO_ON_BOTH_ENGINES(DInfoOmVerksamhetenTest);
