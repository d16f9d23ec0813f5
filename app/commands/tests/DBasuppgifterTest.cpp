// The base data and SRU sender dialog on both engines: the settings it shows and stores, every
// check of OK (a refused value keeps the dialog open with its message and stores nothing), the
// organisation numbers and postcodes when they are left, the tax-office chooser, the firm data
// and the folder browsing.

#include "CommandsTestSupport.h"

#include "app/commands/DBasuppgifter.h"

#include <cstring>

using namespace dbtest;
using namespace commandstest;

namespace {

// Drives the dialog through its field ids and handlers, and compares what it shows with what
// reaches the settings. Each test gets its dialog from the fixture's dialog(), mostly fills it
// with fillValid, and then spoils, confirms, cancels or leaves fields. Message boxes are recorded
// in boxes, and the tax-office choice is answered by the recording host, so no test waits for a
// user. The office helper builds the record which that host hands back.
TaxOfficeRecord office(const char* name, const char* line2, const char* line3, const char* number) {
    TaxOfficeRecord record{};
    // The four texts start at bytes 0, 35, 56 and 77, so the first has room for 35 bytes and the
    // next two for 21 each; a longer one would run into its neighbour. strlen leaves out the
    // terminator, but the record starts zeroed, so a shorter text still ends at a zero byte.
    std::memcpy(record.data(), name, std::strlen(name));
    std::memcpy(record.data() + 35, line2, std::strlen(line2));
    std::memcpy(record.data() + 56, line3, std::strlen(line3));
    std::memcpy(record.data() + 77, number, std::strlen(number));
    return record;
}

class DBasuppgifterTest : public CommandsTest {
protected:
    // A dialog whose every mandatory field holds a right value.
    void fillValid(DBasuppgifter& d) {
        d.setField(DBasuppgifter::kNamn, "Byrån AB"_cp);
        // The last digit is a check digit. Doubling every other digit from the first and adding
        // the digits of the products gives 1+5+3+0+6+6+0+7+9+3 = 40, a multiple of ten. The tests'
        // wrong number ends in 4 and gives 41.
        d.setField(DBasuppgifter::kOrgNr, "556036-0793");
        d.setField(DBasuppgifter::kKontaktperson, "Kalle");
        d.setField(DBasuppgifter::kSkattekontor1, "Skatteverket Kiruna");
        d.setField(DBasuppgifter::kSkattekontor4, "25840");
        d.setField(DBasuppgifter::kSruOrgNr, "5560360793");
        d.setField(DBasuppgifter::kSruForetag, "Leverantören"_cp);
        d.setField(DBasuppgifter::kSruPostnummer, "981 28");
        d.setField(DBasuppgifter::kSruPostort, "KIRUNA");
        d.setField(DBasuppgifter::kSruNamn, "Lisa");
    }
    DBasuppgifter dialog() {
        // Returned as a temporary, so it is built directly in the caller's variable; a QDialog
        // cannot be copied.
        return DBasuppgifter(
            frame.get(), *settings, database.get(),
            [this](QWidget* owner, TaxOfficeRecord& r) { return host->chooseTaxOffice(owner, r); });
    }
};

TEST_P(DBasuppgifterTest, ShowsTheSettingsWithTheFoldersDefaults) {
    settings->setSettingString(keys::kBasuppgifterNamn, "Byrån"_cp);
    settings->setSettingString(keys::kBasuppgifterSRUAvdelning, "Skatt");
    // Built after the settings are stored, because the dialog reads them into its fields when it
    // is constructed.
    DBasuppgifter d = dialog();
    EXPECT_EQ(d.getXField(DBasuppgifter::kNamn), "Byrån"_cp);
    EXPECT_EQ(d.getXField(DBasuppgifter::kSruAvdelning), "Skatt");
    EXPECT_EQ(d.getXField(DBasuppgifter::kEtjanstFolder), RWCString(env().dataFolder()) + "/etjänst"_cp);
    EXPECT_EQ(d.getXField(DBasuppgifter::kEnhet), settings->getSettingBasuppgifterSRUEnhet());
    EXPECT_FALSE(d.getXField(DBasuppgifter::kEtjanstAddress).isNull());
    // The tax-office lines cannot be typed in; the unit and its button are hidden.
    EXPECT_FALSE(d.control(DBasuppgifter::kSkattekontor1)->isEnabled());
    // isHidden reports an explicit hide. isVisible would be false for every control here, as the
    // dialog itself is never shown.
    EXPECT_TRUE(d.control(DBasuppgifter::kEnhet)->widget()->isHidden());
    EXPECT_TRUE(d.control(DBasuppgifter::kBrowseEnhet)->widget()->isHidden());
}

TEST_P(DBasuppgifterTest, OkRefusesEachWrongValueWithItsMessageAndStoresNothing) {
    struct Case {
        const char* what;
        std::function<void(DBasuppgifter&)> spoil;
        const char* message;
        std::vector<int> emptied;
    } cases[] = {
        {"applicant number",
         [](DBasuppgifter& d) { d.setField(DBasuppgifter::kOrgNr, "556036-0794"); },
         "Organisationsnummer för basuppgifter felaktigt angivet."_cp,
         {DBasuppgifter::kOrgNr}},
        {"empty applicant number",
         [](DBasuppgifter& d) { d.setField(DBasuppgifter::kOrgNr, ""); },
         "Organisationsnummer för basuppgifter felaktigt angivet."_cp,
         {}},
        {"sender number",
         [](DBasuppgifter& d) { d.setField(DBasuppgifter::kSruOrgNr, "12"); },
         "Organisationsnummer för medieleverantör felaktigt angivet."_cp,
         {DBasuppgifter::kSruOrgNr}},
        {"contact person",
         [](DBasuppgifter& d) { d.setField(DBasuppgifter::kKontaktperson, ""); },
         "Alla obligatoriska uppgifter är inte ifyllda. Fält med asterisker (*) är obligatoriska."_cp,
         {}},
        {"sender town",
         [](DBasuppgifter& d) { d.setField(DBasuppgifter::kSruPostort, ""); },
         "Alla obligatoriska uppgifter är inte ifyllda. Fält med asterisker (*) är obligatoriska."_cp,
         {}},
        {"tax office",
         [](DBasuppgifter& d) { d.setField(DBasuppgifter::kSkattekontor1, ""); },
         "Alla obligatoriska uppgifter är inte ifyllda. Fält med asterisker (*) är obligatoriska."_cp,
         {}},
        // An office whose row has gone from the table: the four lines are emptied.
        {"office gone",
         [](DBasuppgifter& d) { d.setField(DBasuppgifter::kSkattekontor4, "99999"); },
         "Ditt nu valda skattekontor tar ej längre emot anståndsansökningar. Välj nytt skattekontor i listan."_cp,
         {DBasuppgifter::kSkattekontor1, DBasuppgifter::kSkattekontor4}},
    };
    for (const Case& c : cases) {
        // Messages pile up over the cases, and the checks below read entry 0, so the list must
        // start empty each time.
        boxes.clear();
        DBasuppgifter d = dialog();
        fillValid(d);
        // Spoiling comes after the valid fill, so a case has one wrong value and its message can
        // only come from that.
        c.spoil(d);
        EXPECT_EQ(d.onOK(), 1) << c.what;
        // Stops the whole test when the count is wrong, since the lines below index the first
        // message.
        ASSERT_EQ(texts().size(), 1u) << c.what;
        EXPECT_EQ(texts()[0], c.message) << c.what;
        EXPECT_EQ(boxes.messages[0].caption, "Dizoro") << c.what;
        for (int id : c.emptied) {
            EXPECT_EQ(d.getXField(id), "") << c.what << " " << id;
        }
        // One setting from each half of the dialog is sampled. fillValid typed Kalle and
        // Leverantören, so a store made before the refusal would show up here; in the contact
        // person case only the second can tell, as the first was emptied.
        EXPECT_EQ(setting(keys::kBasuppgifterKontaktperson), "") << c.what;
        EXPECT_EQ(setting(keys::kBasuppgifterSRUForetag), "") << c.what;
    }
}

TEST_P(DBasuppgifterTest, OkStoresEveryFieldAndEndsTheDialog) {
    DBasuppgifter d = dialog();
    fillValid(d);
    d.setField(DBasuppgifter::kEtjanstAddress, "https://skv.example");
    d.show();
    // Goes through the button, focus change included, where the refusal test calls onOK directly.
    click(d, IDOK);
    EXPECT_TRUE(d.isConfirmed());
    EXPECT_EQ(setting(keys::kBasuppgifterNamn), "Byrån AB"_cp);
    EXPECT_EQ(setting(keys::kBasuppgifterOrganisationsnummer), "556036-0793");
    EXPECT_EQ(setting(keys::kBasuppgifterSkattekontoretsAdress4), "25840");
    // Stored as typed, without a hyphen: OK accepts both forms of the number.
    EXPECT_EQ(setting(keys::kBasuppgifterSRUOrganisationsnummer), "5560360793");
    EXPECT_EQ(setting(keys::kBasuppgifterSRUPostnummer), "981 28");
    // The hidden unit is written back as it was shown.
    EXPECT_EQ(setting(keys::kBasuppgifterSRUEnhet), settings->getSettingBasuppgifterSRUEnhet());
    // Needed beside the comparison above, which would also hold if both values were empty.
    EXPECT_FALSE(setting(keys::kBasuppgifterSRUEnhet).isNull());
    EXPECT_EQ(settings->getSharedSettingString(keys::kInternetSkatteverketAdress), "https://skv.example");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(DBasuppgifterTest, CancelStoresNothing) {
    // Must be queued before runModal, which blocks: the zero timer fires inside the modal loop and
    // finds the dialog there. Filling the fields first gives Cancel something to discard.
    whenShown<DBasuppgifter>([this](DBasuppgifter& d) {
        fillValid(d);
        d.press(IDCANCEL);
    });
    DBasuppgifter d = dialog();
    EXPECT_NE(d.runModal(), IDOK);
    EXPECT_EQ(setting(keys::kBasuppgifterNamn), "");
    EXPECT_EQ(settings->getSharedSettingString(keys::kInternetSkatteverketAdress), "");
}

TEST_P(DBasuppgifterTest, LeavingANumberOrAPostcodeChecksItAndFillsTheTown) {
    DBasuppgifter d = dialog();
    d.show();
    // Focus events reach the fields only in an active window, and the checks hang on a field
    // losing focus.
    QApplication::setActiveWindow(&d);
    QWidget* number = d.control(DBasuppgifter::kOrgNr)->widget();
    number->setFocus();
    QTest::keyClicks(number, QStringLiteral("5560360793"));
    d.control(DBasuppgifter::kTelefon)->widget()->setFocus();
    // The outcome is read only after the posted work has run.
    settle();
    EXPECT_EQ(d.getXField(DBasuppgifter::kOrgNr), "556036-0793");
    EXPECT_TRUE(boxes.messages.empty());

    number->setFocus();
    // Turns the accepted 556036-0793 into 556036-0794, whose check digit is wrong. This dialog
    // then empties the field, while the firm data dialogs keep the wrong number.
    QTest::keyClick(number, Qt::Key_Backspace);
    QTest::keyClicks(number, QStringLiteral("4"));
    d.control(DBasuppgifter::kTelefon)->widget()->setFocus();
    settle();
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], "Organisationsnummer för basuppgifter felaktigt angivet."_cp);
    EXPECT_EQ(d.getXField(DBasuppgifter::kOrgNr), "");

    // A town already there is replaced when the postcode is known: 10005 gives STOCKHOLM.
    d.setField(DBasuppgifter::kPostort, "Fel stad");
    QWidget* postcode = d.control(DBasuppgifter::kPostnummer)->widget();
    postcode->setFocus();
    QTest::keyClicks(postcode, QStringLiteral("10005"));
    d.control(DBasuppgifter::kPostort)->widget()->setFocus();
    settle();
    EXPECT_EQ(d.getXField(DBasuppgifter::kPostort), "STOCKHOLM");
    // A code the file lacks keeps a town that was typed.
    d.setField(DBasuppgifter::kSruPostort, "Egen");
    // Set from code, so nothing is looked up until the focus has entered the field and left it
    // again.
    d.setField(DBasuppgifter::kSruPostnummer, "999 99");
    QWidget* sruPostcode = d.control(DBasuppgifter::kSruPostnummer)->widget();
    sruPostcode->setFocus();
    d.control(DBasuppgifter::kSruPostort)->widget()->setFocus();
    settle();
    EXPECT_EQ(d.getXField(DBasuppgifter::kSruPostort), "Egen");
    d.hide();
}

TEST_P(DBasuppgifterTest, TheOfficeChooserTheFirmDataAndTheFolderBrowser) {
    DBasuppgifter d = dialog();
    d.setField(DBasuppgifter::kSkattekontor1, "Gammalt");
    // The host has no office yet, so the chooser returns false and the old line must survive.
    d.onSkattekontoretsAdress();
    EXPECT_EQ(d.getXField(DBasuppgifter::kSkattekontor1), "Gammalt");
    host->taxOffice = office("Skatteverket Umeå"_cp, "Box 4024", "904 02 UMEÅ"_cp, "24880");
    d.onSkattekontoretsAdress();
    EXPECT_EQ(d.getXField(DBasuppgifter::kSkattekontor1), "Skatteverket Umeå"_cp);
    EXPECT_EQ(d.getXField(DBasuppgifter::kSkattekontor3), "904 02 UMEÅ"_cp);
    EXPECT_EQ(d.getXField(DBasuppgifter::kSkattekontor4), "24880");

    // The shipped table pads its texts with blanks before the zero byte: they are not kept.
    host->taxOffice = office("Skatteverket Kiruna                ", "Box 800             ",
                             "981 28 KIRUNA        ", "2584 ");
    d.onSkattekontoretsAdress();
    EXPECT_EQ(d.getXField(DBasuppgifter::kSkattekontor1), "Skatteverket Kiruna");
    EXPECT_EQ(d.getXField(DBasuppgifter::kSkattekontor2), "Box 800");
    EXPECT_EQ(d.getXField(DBasuppgifter::kSkattekontor3), "981 28 KIRUNA");
    EXPECT_EQ(d.getXField(DBasuppgifter::kSkattekontor4), "2584");

    env().run(
        {"INSERT INTO BYRAUPPGIFTER (PersonalNo, Name, StreetAddress, ZipCode, City, TelephoneNo, "
         "Kontaktperson, Mail, Byrauppgift, NamnHand, TelHand, MailHand) VALUES ('556036-0793', "
         "'Firman', 'Gatan 1', '411 01', 'GÖTEBORG', '031-1', 'Eva', 'eva@firman.se', 'byrauppgift', 0, 0, 0)"_cp});
    // The firm row has no column for department or fax, so fetching it must leave these two as
    // they are.
    d.setField(DBasuppgifter::kSruAvdelning, "Skatt");
    d.setField(DBasuppgifter::kSruFax, "031-2");
    d.onHamtaByrauppgifterSRU();
    EXPECT_EQ(d.getXField(DBasuppgifter::kSruForetag), "Firman");
    EXPECT_EQ(d.getXField(DBasuppgifter::kSruEmail), "eva@firman.se");
    EXPECT_EQ(d.getXField(DBasuppgifter::kSruAvdelning), "Skatt");
    EXPECT_EQ(d.getXField(DBasuppgifter::kSruFax), "031-2");
    // The same row now fills the applicant's fields; the call before filled only the sender's.
    d.onHamtaByrauppgifter();
    EXPECT_EQ(d.getXField(DBasuppgifter::kKontaktperson), "Eva");
    EXPECT_EQ(d.getXField(DBasuppgifter::kPostort), "GÖTEBORG"_cp);

    // What was typed stays through the browser, whether or not a folder is chosen.
    d.setField(DBasuppgifter::kSruNamn, "Typad");
    // The folder answer is set before the handler runs, because the handler asks for it at once.
    boxes.cancelFolder();
    d.onBladdraEtjanst();
    EXPECT_EQ(d.getXField(DBasuppgifter::kSruNamn), "Typad");
    boxes.answerFolder(RWCString(env().root()));
    d.onBladdraEtjanst();
    EXPECT_EQ(d.getXField(DBasuppgifter::kEtjanstFolder), RWCString(env().root()));
    EXPECT_EQ(d.getXField(DBasuppgifter::kSruNamn), "Typad");
}

// TEST_P bodies run only once their suite is instantiated, so a new fixture needs a line like this
// too.
KELMO_ON_BOTH_ENGINES(DBasuppgifterTest);

} // namespace
