// The client sheet of form 190 over a client database, on both engines: the client's basic data,
// civil status and business information, an unknown or empty key, and the sheet's links.

#include "ReportTestSupport.h"

#include "reports/lists/CKLIENT_1.h"

#include "db/CBasinfoRec.h"
#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252Literal.h"

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;

// Both keys are in the hyphenated form that the table stores. The tests also type the first one as
// 5566778899, yet field 11 and the database queries still expect the hyphen.
constexpr const char* kClient = "556677-8899";
constexpr const char* kOther = "460315-1234";

// Turns a field number of form 190 into the nine-digit id the sheet takes: id(2) is 190000002 and
// id(400) is 190000400. The sheet's constructor gets 190000, the same id without its last three
// digits.
constexpr std::int32_t id(std::int32_t field) {
    return 190000000 + field;
}

// Every field the sheet writes of a client, with the value it shows of the first client.
struct CShown {
    std::int32_t field;
    const char* value;
};
// The table serves two checks. expectTheClient compares the values, while expectAnEmptySheet uses
// the field numbers alone, so a row added here is also tested for being blanked. The values all
// differ, which makes two swapped fields show up as a mismatch.
const CShown kShown[] = {
    {11, "556677-8899"},
    {2, "Åkessons Bygg och Måleri AB"_cp},
    {3, "Östra Ågatan 12"_cp},
    {4, "753 22"},
    {5, "Uppsala"},
    {6, "Sverige"},
    {7, "018-12 34 56"},
    {8, "018-65 43 21"},
    {9, "4711"},
    {10, "Dödsbo 2006 eller tidigare"_cp},
    {15, "Ring före besök"_cp},
    {20, "c/o Ek"},
    {21, "Uppsala kommun"},
    {22, "ÅL"_cp},
    {23, "Revisor Berg"},
    {24, "ake@bygg.se"},
    {30, "Bygg och måleri"_cp},
    {31, "Byggnadsentreprenad"},
    {40, "Bokföringslagen"_cp},
    {50, "Stor kund"},
    {51, "1998"},
    {52, "2013-01-15"},
    {53, "Ja"},
    {60, "Avtal förnyat"_cp},
};

class ClientSheet : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skip raised in the base SetUp only ends that function, so this one has to return by
        // itself before it touches an engine that isn't there.
        if (IsSkipped()) {
            return;
        }
        CBasinfoRec client;
        client.setText(CBasinfoRec::PersonalNo, kClient);
        client.setText(CBasinfoRec::Name, "Åkessons Bygg och Måleri AB"_cp);
        client.setText(CBasinfoRec::StreetAddress, "Östra Ågatan 12"_cp);
        client.setText(CBasinfoRec::ZipCode, "753 22");
        client.setText(CBasinfoRec::City, "Uppsala");
        client.setText(CBasinfoRec::Country, "Sverige");
        client.setText(CBasinfoRec::TelephoneNo, "018-12 34 56");
        client.setText(CBasinfoRec::TelephoneNoArb, "018-65 43 21");
        client.setText(CBasinfoRec::CustomNo, "4711");
        // The record holds the number 4 and the sheet shows a text for it, so field 10 tests a
        // translation where the neighbouring fields are plain copies.
        client.setNumber(CBasinfoRec::Civilstand, 4);
        client.setText(CBasinfoRec::Comments, "Ring före besök"_cp);
        client.setText(CBasinfoRec::ExtraText8, "c/o Ek");
        client.setText(CBasinfoRec::Sate, "Uppsala kommun");
        client.setText(CBasinfoRec::ExtraText11, "ÅL"_cp);
        client.setText(CBasinfoRec::ExtraText12, "Revisor Berg");
        client.setText(CBasinfoRec::ExtraText10, "ake@bygg.se");
        client.setText(CBasinfoRec::beskrivningavverksamhet, "Bygg och måleri"_cp);
        client.setText(CBasinfoRec::branch, "Byggnadsentreprenad");
        client.setText(CBasinfoRec::speciellalagar, "Bokföringslagen"_cp);
        client.setText(CBasinfoRec::ovrigviktiginfo, "Stor kund");
        client.setText(CBasinfoRec::foretagetsregdatum, "1998");
        client.setText(CBasinfoRec::uppdragsavtalunderskrivet, "2013-01-15");
        client.setText(CBasinfoRec::evreviderat, "Ja");
        client.setText(CBasinfoRec::infoomverksamhetenkommentar, "Avtal förnyat"_cp);
        dbtest::insertRecord(env(), "BASINFO", client);
        // A second client without a name, of civil status 3, without business information.
        CBasinfoRec other;
        other.setText(CBasinfoRec::PersonalNo, kOther);
        other.setNumber(CBasinfoRec::Civilstand, 3);
        other.setText(CBasinfoRec::City, "Lund");
        dbtest::insertRecord(env(), "BASINFO", other);

        env().setSetting(keys::kTypsnittFontGrundfontBlanketter, "Arial");

        database = std::make_unique<CDataBase>("2013");
        // A failure here ends SetUp with document and sheet still null. googletest then leaves out
        // the test body, so the tests may use the pointers unchecked.
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        document->host.setDatabase(database.get());
        document->add(190);
        sheet = std::make_unique<CKLIENT_1>(document->collection, 190000, 1);
    }
    void TearDown() override {
        // The sheet was built on the document's collection, and the document's host was given a
        // bare pointer to the database, so they go in the reverse of the order in which they were
        // made. After a skipped SetUp all three are null and the resets do nothing.
        sheet.reset();
        document.reset();
        database.reset();
        DbTest::TearDown();
    }

    // Filling takes two steps: the key goes into field 300, then a recalculation reads the client.
    // An empty key is a valid argument and blanks the sheet.
    void show(const RWCString& key) {
        sheet->setField(id(300), key);
        sheet->recalculate();
    }
    void expectTheClient() {
        for (const CShown& s : kShown) {
            EXPECT_EQ(sheet->getXField(id(s.field)), s.value) << s.field;
        }
        // The heading joins key and name with a comma and three spaces. For a client without a
        // name the separator goes too, as the test with kOther shows.
        EXPECT_EQ(sheet->getXFieldPlain(id(400)), "556677-8899,   Åkessons Bygg och Måleri AB"_cp);
    }
    void expectAnEmptySheet() {
        for (const CShown& s : kShown) {
            EXPECT_EQ(sheet->getXField(id(s.field)), "") << s.field;
        }
        EXPECT_EQ(sheet->getXFieldPlain(id(400)), "");
        // The two link texts belong to the sheet and not to the client, so they must survive when
        // the client's fields are blanked.
        EXPECT_EQ(sheet->getXField(id(903)), "Ändra"_cp);
        EXPECT_EQ(sheet->getXField(id(950)), "Skriv ut");
    }

    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
    std::unique_ptr<CKLIENT_1> sheet;
};

TEST_P(ClientSheet, ShowsTheClientAndNothingOfItAfterAKeyThatFindsNone) {
    // The key typed without its hyphen finds the client, its business information too.
    show("5566778899");
    expectTheClient();
    // Only the latest command state is looked at: with the client shown, export to Excel has been
    // switched off.
    EXPECT_EQ(document->host.commandStates.back(), std::make_pair(kExportToExcelCommand, false));
    EXPECT_TRUE(boxTexts().empty());

    // The first client is still on the sheet at this point, so blank fields afterwards prove that
    // a failed search clears old data and doesn't merely add none.
    show("121212-1212");
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_EQ(boxTexts()[0], "Kunden kunde inte hittas, kontrollera att ni skrev rätt."_cp);
    expectAnEmptySheet();

    // The client is shown again first, otherwise the sheet would already be blank and the empty
    // key would prove nothing. The box count stays at 1 because an empty key brings no message.
    show(kClient);
    show("");
    expectAnEmptySheet();
    EXPECT_EQ(boxTexts().size(), 1u);

    // A client without a name: the heading shows its number alone; civil status 3 shows no text.
    show(kOther);
    EXPECT_EQ(sheet->getXFieldPlain(id(400)), kOther);
    EXPECT_EQ(sheet->getXField(id(10)), "");
    EXPECT_EQ(sheet->getXField(id(5)), "Lund");
    EXPECT_EQ(sheet->getXField(id(30)), "");
}

TEST_P(ClientSheet, TheLinksChooseAClientEditTheBusinessInformationAndPrint) {
    // The host stands in for the dialog that picks a client, so its answer has to be in place
    // before the click on field 900 asks for it.
    document->host.chosenClient = RWCString(kClient);
    EXPECT_EQ(sheet->fieldClicked(id(900), 0, 0), 1);
    EXPECT_EQ(sheet->getXField(id(300)), kClient);
    EXPECT_EQ(sheet->getField(id(301)), 1);
    expectTheClient();

    // "Ändra" and "Skriv ut" in the dialog: the texts stored, the sheet filled again and printed.
    document->host.onBusinessInfo = [](CBasinfoRec& client) {
        // 450 characters go in and field 31 is expected to show 399 of them, so the last 51 are
        // cut off. "Nej" replaces the "Ja" from SetUp, which makes the change visible both on the
        // sheet and in the table.
        client.setText(CBasinfoRec::branch, RWCString(std::string(450, 'b')));
        client.setText(CBasinfoRec::evreviderat, "Nej");
        return CBusinessInfoEnd::Print;
    };
    EXPECT_EQ(sheet->fieldClicked(id(903), 0, 0), 1);
    ASSERT_EQ(document->host.businessInfoRequests.size(), 1u);
    EXPECT_EQ(document->host.businessInfoRequests[0].second, kClient);
    EXPECT_EQ(sheet->getXField(id(31)), RWCString(std::string(399, 'b')));
    EXPECT_EQ(sheet->getXField(id(53)), "Nej");
    // Read straight from the table, since the sheet alone could show the new text without its
    // having been stored.
    EXPECT_EQ(env().value("SELECT evreviderat FROM BASINFO WHERE PersonalNo = '556677-8899'"), "Nej");
    EXPECT_EQ(sheet->getXField(id(2)), "Åkessons Bygg och Måleri AB"_cp);
    ASSERT_EQ(document->host.printed.size(), 1u);
    EXPECT_EQ(document->host.printed[0].first, 190000);

    // Cancelled: nothing stored, nothing printed; "Skriv ut" on the sheet prints the active form.
    document->host.onBusinessInfo = [](CBasinfoRec& client) {
        // The callback changes the record before it cancels, so "Kanske" exists in memory and the
        // next query shows that it never reached the table.
        client.setText(CBasinfoRec::evreviderat, "Kanske");
        return CBusinessInfoEnd::Cancelled;
    };
    sheet->fieldClicked(id(903), 0, 0);
    EXPECT_EQ(env().value("SELECT evreviderat FROM BASINFO WHERE PersonalNo = '556677-8899'"), "Nej");
    EXPECT_EQ(document->host.printed.size(), 1u);
    sheet->fieldClicked(id(950), 0, 0);
    // The sheet's own print link passes form 0 and an empty string, where printing from the dialog
    // named form 190000.
    EXPECT_EQ(document->host.printed.back(), std::make_pair(0, RWCString()));

    // "Ändra" on a sheet that shows no client opens nothing.
    show("");
    sheet->fieldClicked(id(903), 0, 0);
    // The two requests are the printed and the cancelled one. A third would mean that the click on
    // the blank sheet had opened the dialog.
    EXPECT_EQ(document->host.businessInfoRequests.size(), 2u);
}

TEST_P(ClientSheet, OtherPartsFillTheSheetForAClientWithoutAWindow) {
    // This document has the database but no form 190, so fill must create copy 1 itself. The
    // result is read through a plain CTqForm, without a CKLIENT_1 object.
    CReportDocument empty;
    empty.host.setDatabase(database.get());
    CKLIENT_1::fill(empty.collection, "5566778899");
    ASSERT_TRUE(empty.collection.findForm(190, 1));
    CTqForm form(empty.collection, 190000, 1);
    EXPECT_EQ(form.getXField(id(2)), "Åkessons Bygg och Måleri AB"_cp);
    EXPECT_EQ(form.getXField(id(11)), kClient);
}

KELMO_ON_BOTH_ENGINES(ClientSheet);

} // namespace
