// The firm data dialogs on both engines: the firm row read and stored (added when missing), texts
// with apostrophes as typed, the checks when a field is left, and the responsible staff member of a
// client beside the marks.

#include "CommandsTestSupport.h"

#include "app/commands/DByraUppgifter.h"

using namespace dbtest;
using namespace commandstest;

namespace {

// Checks two dialogs that share the field ids of CFirmDataDialog and write the same table row,
// which lets one fill helper serve both. Results are read back with SQL through env() rather than
// through the dialogs, so a value that was shown but not stored is noticed. The staff member
// fields belong to DByraUppgifter alone and depend on a client number set beforehand.
class DByraUppgifterTest : public CommandsTest {
protected:
    // The column goes into the statement as it stands, so pass a plain column name. The fixed key
    // in the WHERE clause picks out the firm row.
    RWCString firm(const char* column) {
        return env().value(RWCString("SELECT ") + column +
                           " FROM BYRAUPPGIFTER WHERE Byrauppgift = 'byrauppgift'");
    }
    void fill(CFirmDataDialog& d) {
        // The apostrophe would end an SQL text literal if it were pasted in unescaped, so this
        // name and the contact person test the writing as well.
        d.setField(CFirmDataDialog::kNamn, "O'Hara & Co");
        d.setField(CFirmDataDialog::kOrgNr, "556036-0793");
        d.setField(CFirmDataDialog::kTelefon, "031-1");
        d.setField(CFirmDataDialog::kAdress, "Gatan 1");
        d.setField(CFirmDataDialog::kPostnummer, "411 01");
        d.setField(CFirmDataDialog::kPostort, "GÖTEBORG"_cp);
        d.setField(CFirmDataDialog::kKontaktperson, "Eva D'Ek");
        d.setField(CFirmDataDialog::kEpost, "eva@firman.se");
        // Only one mark is set, so a mix-up of the mark columns shows: TelHand must read 1 and
        // NamnHand 0.
        d.setCField(CFirmDataDialog::kTelHand, 1);
    }
};

TEST_P(DByraUppgifterTest, WithoutAFirmRowOkAddsItAndASecondOkChangesIt) {
    DGenerellByraUppgifter d(frame.get(), database.get());
    EXPECT_EQ(d.caption(), "Byråuppgifter"_cp);
    EXPECT_EQ(d.getXField(CFirmDataDialog::kNamn), "");
    EXPECT_EQ(d.getCField(CFirmDataDialog::kNamnHand), 0);
    fill(d);
    d.show();
    click(d, IDOK);
    EXPECT_TRUE(d.isConfirmed());
    EXPECT_EQ(firm("Name"), "O'Hara & Co");
    EXPECT_EQ(firm("Kontaktperson"), "Eva D'Ek");
    EXPECT_EQ(firm("City"), "GÖTEBORG"_cp);
    EXPECT_EQ(firm("TelHand"), "1");
    EXPECT_EQ(firm("NamnHand"), "0");

    // A fresh dialog, so its values can only come from the stored row.
    DGenerellByraUppgifter again(frame.get(), database.get());
    EXPECT_EQ(again.getXField(CFirmDataDialog::kNamn), "O'Hara & Co");
    EXPECT_EQ(again.getCField(CFirmDataDialog::kTelHand), 1);
    again.setField(CFirmDataDialog::kNamn, "Nya namnet");
    EXPECT_EQ(again.onOK(), 0);
    EXPECT_EQ(firm("Name"), "Nya namnet");
    // Still one row: the second OK changed it instead of adding another.
    EXPECT_EQ(env().count("SELECT * FROM BYRAUPPGIFTER"), 1);
}

TEST_P(DByraUppgifterTest, BothDialogsWriteTheSameRowAndCancelWritesNone) {
    whenShown<DByraUppgifter>([this](DByraUppgifter& d) {
        fill(d);
        d.press(IDCANCEL);
    });
    DByraUppgifter withClient(frame.get(), database.get());
    withClient.runModal();
    EXPECT_EQ(env().count("SELECT * FROM BYRAUPPGIFTER"), 0);

    DByraUppgifter first(frame.get(), database.get());
    fill(first);
    ASSERT_EQ(first.onOK(), 0);
    // Held by value, so it outlives the row deleted next.
    const CByraRec a = database->getByrauppgifter();
    // Without this the second dialog would meet the first one's row, and the comparison could pass
    // on values it never wrote.
    env().run({"DELETE FROM BYRAUPPGIFTER"});
    DGenerellByraUppgifter second(frame.get(), database.get());
    fill(second);
    ASSERT_EQ(second.onOK(), 0);
    const CByraRec b = database->getByrauppgifter();
    // Entries 0 to 8 are compared as texts and 9 to 11 as numbers, which matches the row's nine
    // text columns and three marks.
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(a.textAt(i), b.textAt(i)) << i;
    }
    for (std::size_t i = 9; i < 12; ++i) {
        EXPECT_EQ(a.numberAt(i), b.numberAt(i)) << i;
    }
}

TEST_P(DByraUppgifterTest, LeavingTheNumberChecksItAndThePostcodeGivesTheTown) {
    DGenerellByraUppgifter d(frame.get(), database.get());
    d.show();
    QApplication::setActiveWindow(&d);
    QWidget* number = d.control(CFirmDataDialog::kOrgNr)->widget();
    number->setFocus();
    QTest::keyClicks(number, QStringLiteral("5560360793"));
    d.control(CFirmDataDialog::kTelefon)->widget()->setFocus();
    settle();
    EXPECT_EQ(d.getXField(CFirmDataDialog::kOrgNr), "556036-0793");
    // A wrong number is reported and stays in the field.
    d.setField(CFirmDataDialog::kOrgNr, "556036-0794");
    // Entering and leaving is enough to start the check, even though the value was set from code.
    number->setFocus();
    d.control(CFirmDataDialog::kTelefon)->widget()->setFocus();
    settle();
    EXPECT_EQ(texts(), (std::vector<RWCString>{"Felaktigt person/organisationsnummer."}));
    EXPECT_EQ(d.getXField(CFirmDataDialog::kOrgNr), "556036-0794");

    d.setField(CFirmDataDialog::kPostort, "Egen");
    QWidget* postcode = d.control(CFirmDataDialog::kPostnummer)->widget();
    postcode->setFocus();
    // Typed without the usual space, and still found: the town Egen gives way to GÖTEBORG.
    QTest::keyClicks(postcode, QStringLiteral("40320"));
    d.control(CFirmDataDialog::kPostort)->widget()->setFocus();
    settle();
    EXPECT_EQ(d.getXField(CFirmDataDialog::kPostort), "GÖTEBORG"_cp);
    d.setField(CFirmDataDialog::kPostnummer, "999 99");
    postcode->setFocus();
    d.control(CFirmDataDialog::kPostort)->widget()->setFocus();
    settle();
    EXPECT_EQ(d.getXField(CFirmDataDialog::kPostort), "GÖTEBORG"_cp)
        << "a postcode the table lacks keeps the town";
    d.hide();
}

TEST_P(DByraUppgifterTest, OkRefusesAWrongNumberAndStoresNothing) {
    DGenerellByraUppgifter d(frame.get(), database.get());
    fill(d);
    d.setField(CFirmDataDialog::kOrgNr, "556036-0794");
    d.show();
    click(d, IDOK);
    EXPECT_FALSE(d.isConfirmed());
    // Compares the whole list, so a second message from the focus change or the press would fail
    // it.
    EXPECT_EQ(texts(), (std::vector<RWCString>{"Felaktigt person/organisationsnummer."}));
    EXPECT_EQ(env().count("SELECT * FROM BYRAUPPGIFTER"), 0);
    EXPECT_EQ(d.getXField(CFirmDataDialog::kOrgNr), "556036-0794");
    // The refused dialog stays usable: correcting the number in place lets the same OK go through.
    d.setField(CFirmDataDialog::kOrgNr, "556036-0793");
    EXPECT_EQ(d.onOK(), 0);
    EXPECT_EQ(firm("PersonalNo"), "556036-0793");
    d.hide();
}

TEST_P(DByraUppgifterTest, TheResponsibleStaffMemberOfTheClientIsShownGreyed) {
    addClientWithStaffMember();
    DByraUppgifter d(frame.get(), database.get());
    // The number must be set first, as fillHuvudansvarig looks up the staff member by it: the
    // client's ExtraText11 holds EF, the key of the row for Erik Fors.
    d.setPersonalNo("460315-1236");
    d.fillHuvudansvarig();
    EXPECT_EQ(d.getXField(DByraUppgifter::kStaffName), "Erik Fors");
    EXPECT_EQ(d.getXField(DByraUppgifter::kStaffPhone), "08-12");
    EXPECT_EQ(d.getXField(DByraUppgifter::kStaffMail), "erik@firman.se");
    EXPECT_FALSE(d.control(DByraUppgifter::kStaffName)->isEnabled());
    // No client has this number, so the fields must be emptied rather than keep the previous
    // client's staff member.
    d.setPersonalNo("121212-1212");
    d.fillHuvudansvarig();
    EXPECT_EQ(d.getXField(DByraUppgifter::kStaffName), "");
}

KELMO_ON_BOTH_ENGINES(DByraUppgifterTest);

} // namespace
