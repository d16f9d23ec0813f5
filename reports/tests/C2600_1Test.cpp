// The deferral application of one client (form 2600): the fetch of the register's current client
// with the date of the application and no message, the reasons kept in the settings, the date
// checks and the one-of-three boxes.

#include "ReportTestSupport.h"

#include "reports/ReportSettings.h"
#include "reports/deferral/C2600_1.h"

#include "core/Dates.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"
#include "platform/services/CRecordingServices.h"
#include "platform/win/tests/TestHome.h"

namespace {

using namespace reporttest;

// Turns a field number into the full id the form object takes: f(19) gives 100000019.
constexpr std::int32_t f(std::int32_t field) {
    return 100000000 + field;
}

class Form2600 : public testing::Test {
protected:
    // The body runs after all members are constructed, so the form object already exists when
    // document 100 is added.
    Form2600() {
        document.add(100);
        services.defaultAnswer = IDOK;
    }

    std::vector<RWCString> boxTexts() const {
        std::vector<RWCString> texts;
        for (const CRecordingServices::Message& box : services.messages) {
            texts.push_back(box.text);
        }
        return texts;
    }
    // The register's current client as its window leaves it in the settings.
    void storeCurrentClient(const RWCString& postcode, const RWCString& town, int viaSru) {
        // Only the settings are written here; the form takes the values over when a test ticks
        // field 901.
        CProgramSettings settings = reportSettings();
        settings.setSettingAktuellKlientNamn("Åsa Öberg"_cp);
        settings.setSettingAktuellKlientGatuadress("Storgatan 1");
        settings.setSettingAktuellKlientPostnummer(postcode);
        settings.setSettingAktuellKlientPostadress(town);
        settings.setSettingAktuellKlientPersonnummer("460315-1236");
        settings.setSettingAktuellKlientTelefonnummer("031-123456");
        // Ends up as the box in field 18: 1 gives "X", 0 gives a single blank.
        settings.setSettingAktuellKlientRakenskapsar(viaSru);
        settings.setSettingAktuellKlientAnstandsDatumIndividuellt("20130515");
    }
    // The text has to be in the field before fieldChanged, the call that lets the form react to
    // it.
    void tick(std::int32_t field) {
        form.setField(field, RWCString("X"));
        form.fieldChanged(field);
    }

    // Declaration order matters: servicesScope refers to services and form to document.collection,
    // so each must follow what it uses. Destruction runs the other way, with home going last.
    testhome::TempHome home;
    CRecordingServices services;
    CServicesScope servicesScope{services};
    CReportDocument document;
    C2600_1 form{document.collection, 100000, 1};
};

TEST_F(Form2600, TheFetchFillsTheCurrentClientAndTodayWithoutAMessage) {
    storeCurrentClient("411 01", "Göteborg"_cp, 1);
    form.recalculate();
    EXPECT_EQ(form.getXField(f(900)), "Hämta information från Åsa Öberg"_cp);

    tick(f(901));
    // front() is evaluated only when the expectation fails, so an empty list of texts does no harm
    // here.
    EXPECT_TRUE(boxTexts().empty()) << cp1252ToUtf8(boxTexts().front());
    EXPECT_EQ(form.getXField(f(1)), "Åsa Öberg"_cp);
    EXPECT_EQ(form.getXField(f(2)), "Storgatan 1, 411 01 Göteborg"_cp);
    EXPECT_EQ(form.getXField(f(4)), "460315-1236");
    EXPECT_EQ(form.getXField(f(5)), "031-123456");
    EXPECT_EQ(form.getXField(f(18)), "X");
    EXPECT_EQ(form.getXField(f(19)), "2013-05-15");
    EXPECT_EQ(form.getXField(f(6)), todayDashed());
}

// Both dates of the page are written alike, with hyphens, whichever way the register kept the
// client's own deferral date; a text that is no eight-digit date is shown as it was kept.
TEST_F(Form2600, BothDatesAreWrittenWithHyphens) {
    struct Case {
        const char* kept;
        const char* shown;
    } cases[] = {{"20130515", "2013-05-15"}, {"2013-05-15", "2013-05-15"}, {"", ""}, {"maj", "maj"}};
    for (const Case& c : cases) {
        storeCurrentClient("411 01", "Göteborg"_cp, 0);
        // Must follow storeCurrentClient, which writes 20130515 itself and would otherwise replace
        // the case's date.
        reportSettings().setSettingAktuellKlientAnstandsDatumIndividuellt(c.kept);
        tick(f(901));
        // The form object is reused, so the empty case also proves that a fetch clears the
        // 2013-05-15 left by the case before it.
        EXPECT_EQ(form.getXField(f(19)), c.shown) << c.kept;
        const RWCString date = form.getXField(f(6));
        ASSERT_EQ(date.length(), 10U) << date;
        EXPECT_EQ(date, todayDashed());
    }
    EXPECT_TRUE(boxTexts().empty());
}

// The comma appears only when a postcode or town follows the street, and a text of blanks counts
// as missing: two blank parts leave "Storgatan 1".
TEST_F(Form2600, TheAddressLineByPostcodeAndTown) {
    struct Case {
        const char* postcode;
        const char* town;
        const char* address;
    } cases[] = {
        {"411 01", "Göteborg", "Storgatan 1, 411 01 Göteborg"},
        {"", "Göteborg", "Storgatan 1, Göteborg"},
        {"411 01", "", "Storgatan 1, 411 01"},
        {"", "", "Storgatan 1"},
        {"  ", "  ", "Storgatan 1"},
    };
    for (const Case& c : cases) {
        storeCurrentClient(utf8ToCp1252(c.postcode), utf8ToCp1252(c.town), 0);
        tick(f(901));
        EXPECT_EQ(cp1252ToUtf8(form.getXField(f(2))), c.address) << c.postcode << "|" << c.town;
        EXPECT_EQ(form.getXField(f(18)), " ");
    }
    EXPECT_TRUE(boxTexts().empty());
}

TEST_F(Form2600, TheReasonsAreKeptForTheNextApplication) {
    form.recalculate();
    form.setField(f(20), RWCString("Sjukdom"));
    form.fieldChanged(f(20));
    // No fieldChanged follows this one, so closing itself has to store the last line.
    form.setField(f(25), RWCString("Sista raden"));
    form.closing();

    C2600_1 next(document.collection, 100000, 1);
    // The second form object shares the document's fields, which still hold the texts. Emptying
    // them first means that what recalculate shows can only come from the settings.
    for (std::int32_t field = 20; field <= 25; ++field) {
        next.setField(f(field), RWCString());
    }
    next.recalculate();
    EXPECT_EQ(next.getXField(f(20)), "Sjukdom");
    EXPECT_EQ(next.getXField(f(25)), "Sista raden");
    EXPECT_EQ(next.getXField(f(21)), "");
}

TEST_F(Form2600, AWrongDateIsToldAndOneBoxOfThreeHoldsTheCross) {
    // Eight digits, but month 13 and day 45, so the length alone does not make it a date.
    form.setField(f(19), RWCString("20131345"));
    form.fieldChanged(f(19));
    // Stops the test here unless there is exactly one message, which keeps the index below within
    // range.
    ASSERT_EQ(boxTexts().size(), 1U);
    EXPECT_EQ(boxTexts()[0], "Felaktigt datum (ÅÅÅÅ-MM-DD)."_cp);

    tick(f(11));
    // Ticking 12 after 11 must take the cross away from 11.
    tick(f(12));
    EXPECT_EQ(form.getXField(f(11)), "");
    EXPECT_EQ(form.getXField(f(12)), "X");
    EXPECT_EQ(form.getXField(f(13)), "");
    // Removing the cross by hand is allowed: the form does not put it back, so none of the three
    // need be ticked.
    form.setField(f(12), RWCString());
    form.fieldChanged(f(12));
    EXPECT_EQ(form.getXField(f(12)), "");
}

} // namespace
