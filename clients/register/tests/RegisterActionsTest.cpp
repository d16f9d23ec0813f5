// The register's bulk changes of the tax-return rows and the client data it keeps when it closes,
// on both engines.

#include "RegisterFixture.h"

#include "clients/register/RegisterActions.h"

using namespace dbtest;
using namespace registertest;

namespace {

// Calls the register's bulk changes on the fixture's clients and reads the APPDATA rows back with
// SQL, so the stored result is checked and not only the call. Each test starts from the same four
// fjalor rows: Åsa and Äpplet are marked for SRU, Zeta and Anders are not. The last test checks
// the client data written to the settings instead.
class RegisterActions : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // clients would be added to an environment that may not be there.
        if (IsSkipped()) {
            return;
        }
        addRegisterClients(env());
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
    }

    // The program is part of the condition because Åsa and Zeta also have a sendk row under the
    // same PersonalNo.
    RWCString taxValue(const RWCString& key, const char* column) {
        return env().value("SELECT " + RWCString(column) +
                           " FROM APPDATA WHERE ProgramName = 'fjalor' AND "
                           "PersonalNo = '" +
                           key + "'");
    }
    long taxRows() { return env().count("SELECT * FROM APPDATA WHERE ProgramName = 'fjalor'"); }

    std::unique_ptr<CDataBase> database;
    // All six clients and an empty key, which must neither change a row nor add one.
    const std::vector<RWCString> listed{kApplet, kStift, kAsa, kZeta, kOsten, kAnders, ""};
};

} // namespace

TEST_P(RegisterActions, DeferralByPlanGoesToTheListedPersonsOnTheFirstTwoTabsOnly) {
    // Tab 3 is past the first two, so Anders keeps his 0 although he is a listed person.
    setDeferralByPlanOnPersons(*database, 3, listed);
    EXPECT_EQ(taxValue(kAnders, "Anstand"), "0");

    // Only Anders goes from 0 to 1 here. Åsa had 1 from the start, and Äpplet's individual
    // deferral, 2, must not be overwritten.
    setDeferralByPlanOnPersons(*database, 2, listed);
    EXPECT_EQ(taxValue(kAnders, "Anstand"), "1");
    EXPECT_EQ(taxValue(kAsa, "Anstand"), "1");
    EXPECT_EQ(taxValue(kAsa, "Handlaggare"), "AB"); // the rest of the row as it was
    EXPECT_EQ(taxValue(kZeta, "Anstand"), "0");     // an organisation
    EXPECT_EQ(taxValue(kApplet, "Anstand"), "2");
    // A person without a tax row would get one; the coordination number does not.
    EXPECT_EQ(taxRows(), 4);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(RegisterActions, ExportViaSruChangesTheListedTaxRowsAndOnTheFirstTabGivesThemTheirRow) {
    setExportViaSru(*database, 3, listed, true);
    // Östen and Stiftelsen are listed without a tax row, and on this tab they get none.
    EXPECT_EQ(taxRows(), 4);
    for (const RWCString& key : {kApplet, kAsa, kZeta, kAnders}) {
        EXPECT_EQ(taxValue(key, "LamnasViaSRU"), "1") << key.std();
    }
    // Zeta's closing row has the same key and must keep its 0.
    EXPECT_EQ(env().value("SELECT LamnasViaSRU FROM APPDATA WHERE ProgramName = 'sendk' AND PersonalNo = '" +
                          kZeta + "'"),
              "0");

    // The first tab adds the two missing rows, 4 + 2 = 6. Stiftelsen gets one although it has a
    // morlit row, since only fjalor rows count.
    setExportViaSru(*database, 1, listed, false);
    EXPECT_EQ(taxRows(), 6);
    for (const RWCString& key : {kApplet, kAsa, kZeta, kAnders, kOsten, kStift}) {
        EXPECT_EQ(taxValue(key, "LamnasViaSRU"), "0") << key.std();
    }
    EXPECT_TRUE(boxes.messages.empty());
}

// A tab that lists some clients changes their rows only: the others keep their mark, and on the
// first tab only the listed get a row.
TEST_P(RegisterActions, ExportViaSruLeavesTheClientsTheTabDoesNotList) {
    setExportViaSru(*database, 3, {kZeta}, true);
    EXPECT_EQ(taxValue(kZeta, "LamnasViaSRU"), "1");
    EXPECT_EQ(taxValue(kAnders, "LamnasViaSRU"), "0");

    setExportViaSru(*database, 1, {kAsa, kOsten}, false);
    EXPECT_EQ(taxValue(kAsa, "LamnasViaSRU"), "0");
    EXPECT_EQ(taxValue(kOsten, "LamnasViaSRU"), "0");
    EXPECT_EQ(taxValue(kApplet, "LamnasViaSRU"), "1");
    EXPECT_EQ(taxValue(kZeta, "LamnasViaSRU"), "1");
    // Four rows and the new one for Östen; Stiftelsen is not listed and gets none.
    EXPECT_EQ(taxRows(), 5);
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_P(RegisterActions, TheClosedRegisterKeepsItsClientInTheSettings) {
    CProgramSettings settings = database->makeSettings();
    storeCurrentClient(settings, *database, kAsa);
    EXPECT_EQ(settings.getSettingAktuellKlientNamn(), "Åsa Öberg"_cp);
    EXPECT_EQ(settings.getSettingAktuellKlientGatuadress(), "Storgatan 1");
    EXPECT_EQ(settings.getSettingAktuellKlientPostnummer(), "111 22");
    EXPECT_EQ(settings.getSettingAktuellKlientPostadress(), "Stockholm");
    EXPECT_EQ(settings.getSettingAktuellKlientPersonnummer(), kAsa);
    // The home number alone, without the work number 08-456 that the register's cell adds.
    EXPECT_EQ(settings.getSettingAktuellKlientTelefonnummer(), "08-123");
    EXPECT_EQ(settings.getSettingString(keys::kAktuellKlientRakenskapsar), "1");
    EXPECT_EQ(settings.getSettingAktuellKlientAnstandsDatumIndividuellt(), "");

    // An empty register leaves them.
    storeCurrentClient(settings, *database, RWCString());
    EXPECT_EQ(settings.getSettingAktuellKlientNamn(), "Åsa Öberg"_cp);
    EXPECT_TRUE(boxes.messages.empty());
}

// TEST_P only defines the tests; they run through this instantiation, with the engine as
// parameter.
KELMO_ON_BOTH_ENGINES(RegisterActions);
