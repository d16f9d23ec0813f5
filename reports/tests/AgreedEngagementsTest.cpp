#include "ReportTestSupport.h"

#include "reports/routines/CAVTALADEUPPDRAG_1.h"

#include "core/Dates.h"
#include "core/FilesAndPaths.h"
#include "db/CDataBase.h"
#include "db/tests/DbTestSupport.h"
#include "platform/rw/cp1252.h"
#include "platform/rw/cp1252Literal.h"

#include <string>

namespace {

using namespace reporttest;
using dbtest::engineName;
using dbtest::kBothEngines;

constexpr std::int32_t id(std::int32_t field) {
    return 815000000 + field;
}
// Field n of row r (n of row 0: 28 the icon ... 52 the last service).
constexpr std::int32_t cell(std::int32_t n, std::int32_t row) {
    return id(n + 30 * row);
}

// The agreed engagements on 1 June 2013 (five years back: 1 June 2008) over clients whose letters
// are valid, expired, not yet begun, external or missing. Archived "Hotell" has a valid letter.
class AgreedEngagements : public dbtest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        // Key, name, customer number, staff, archived. India's customer number and staff are NULL.
        env().run({
            "INSERT INTO BASINFO (PersonalNo, Name, CustomNo, ExtraText11, Arkiverad) VALUES "
            "('5501010001', 'Alfa AB', '11', 'AB', 0), ('5501010002', 'Beta AB', '12', 'cd', 0), "
            "('5501010003', 'Cesar HB', '13', 'AB', 0), ('5501010004', 'Delta KB', '14', '', 0), "
            "('5501010005', 'Echo AB', '15', 'cd', 0), ('5501010006', 'Foxtrot AB', '16', 'cd', 0), "
            "('5501010007', 'Golf AB', '17', 'Ab', 0), ('5501010008', 'Hotell AB', '18', 'AB', 1), "
            "('5501010009', 'India AB', NULL, NULL, 0), ('5501010010', 'Juliett AB', '20', 'cd', 0)",
            // Alfa: a fixed term over today. Beta: until further notice from exactly five years
            // back, its only service a "Specifikation" text. Cesar: until further notice from a day
            // earlier. Delta: a fixed term that ended, no service. Echo: until further notice from
            // tomorrow. Foxtrot: an external letter with a term over today. Hotell: archived.
            // Juliett: no term given.
            "INSERT INTO REKO1 (PersonalNo, Avtaletgaller, Avtaletgallerfrom, Fromdatum, Tomdatum, "
            "Tillsvidarefrom, Tillsvidarefromdatum, Externtbrev, Lopande, Bokslut, Momsredovisning, "
            "Spec3, Foraavrakning, Deklaration, Ovrigt) VALUES "
            "('5501010001', 'X', 'X', '20130101', '20131231', '', '', '', 'X', 'X', '', '', '', '', ''), "
            "('5501010002', 'X', '', '', '', 'X', '20080601', '', '', '', '', 'Budget', '', '', ''), "
            "('5501010003', 'X', '', '', '', 'X', '20080531', '', '', '', 'X', '', '', '', ''), "
            "('5501010004', 'X', 'X', '20120101', '20121231', '', '', '', '', '', '', '', '', '', ''), "
            "('5501010005', 'X', '', '', '', 'X', '20130602', '', '', '', '', '', 'X', '', ''), "
            "('5501010006', 'X', 'X', '20130101', '20131231', '', '', 'X', '', '', '', '', '', 'X', ''), "
            "('5501010008', 'X', 'X', '20130101', '20131231', '', '', '', 'X', '', '', '', '', '', ''), "
            "('5501010010', '', '', '', '', '', '', '', '', '', '', '', '', '', 'X')",
            // India: a fixed term from today to today, every service and the letter mark NULL.
            "INSERT INTO REKO1 (PersonalNo, Avtaletgaller, Avtaletgallerfrom, Fromdatum, Tomdatum, "
            "Externtbrev, "
            "Lopande, Momsredovisning, Periodisk, Kundfakturor, Paminnelse, Levfakturor, Avenbetalning, "
            "Ekrapporter, Bokslut, Arsredovisning, Deklaration, Loneadmin, Skattedek, Skatter, Ekradgivning, "
            "Arkiveringraken, Ovrigt, Spec1, Spec2, Spec3, Kontrolluppgifter, Punktskatter, Foraavrakning) "
            "VALUES ('5501010009', 'X', 'X', '20130601', '20130601', NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, "
            "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL)",
        });
        database = std::make_unique<CDataBase>("2013");
        ASSERT_TRUE(database->openDatabase(env().dataFolder().c_str(), "rovantak"));
        database->setDatabaseAvailable(1);
        document = std::make_unique<CReportDocument>();
        document->host.setDatabase(database.get());
        document->add(815);
        list = std::make_unique<CAVTALADEUPPDRAG_1>(document->collection, 815000, 1);
    }
    void TearDown() override {
        list.reset();
        document.reset();
        database.reset();
        DbTest::TearDown();
    }

    void choose(const char* filter, const char* staff) {
        list->setField(id(900), utf8ToCp1252(filter), 1);
        list->setField(id(901), utf8ToCp1252(staff), 1);
        list->fieldChanged(id(901));
    }
    // Every listed row of every copy: key, name and customer number, then the 21 service cells,
    // "-" for an empty one.
    std::vector<std::string> listed() const {
        std::vector<std::string> rows;
        for (std::int32_t c = list->getFirstCopy(815); c != 0; c = list->getNextCopy(815, c)) {
            for (std::int32_t r = 0; r < 29; ++r) {
                if (list->getXField(cell(29, r), c).isNull()) {
                    continue;
                }
                std::string row = list->getXField(cell(29, r), c).std() + " " +
                                  cp1252ToUtf8(list->getXField(cell(30, r), c)) + " " +
                                  list->getXField(cell(31, r), c).std() + " ";
                for (std::int32_t n = 32; n <= 52; ++n) {
                    const RWCString text = list->getXField(cell(n, r), c);
                    row += text.isNull() ? "-" : text.std();
                }
                rows.push_back(row);
            }
        }
        return rows;
    }
    std::vector<std::string> listedNames() const {
        std::vector<std::string> names;
        for (std::int32_t c = list->getFirstCopy(815); c != 0; c = list->getNextCopy(815, c)) {
            for (std::int32_t r = 0; r < 29; ++r) {
                if (!list->getXField(cell(29, r), c).isNull()) {
                    names.push_back(cp1252ToUtf8(list->getXField(cell(30, r), c)));
                }
            }
        }
        return names;
    }

    CClockScope clock{2013, 6, 1};
    std::unique_ptr<CDataBase> database;
    std::unique_ptr<CReportDocument> document;
    std::unique_ptr<CAVTALADEUPPDRAG_1> list;
};

TEST_P(AgreedEngagements, ValidLettersListTheirClientsWithTheirAgreedServices) {
    choose("Klienter med gällande uppdragsbrev", "Alla handläggare");
    // The services: löpande, moms, periodisk, kundfakturor, påminnelser, leverantörsfakturor, även
    // betalning, rapporter, bokslut, årsredovisning, deklaration, lön, skattedeklaration, skatter,
    // rådgivning, arkivering, övrigt, any "Specifikation" text, kontrolluppgifter, punktskatter, Fora.
    EXPECT_EQ(listed(), (std::vector<std::string>{
                            "5501010001 Alfa AB 11 X-------X------------",
                            "5501010002 Beta AB 12 -----------------X---",
                            "5501010009 India AB  ---------------------",
                        }));
    EXPECT_EQ(list->getField(id(2), 1), 3.0);
    EXPECT_EQ(list->getNoOfCopies(815), 1);
    for (std::int32_t r = 0; r < 3; ++r) {
        EXPECT_EQ(list->getXField(cell(28, r), 1), getProgramFolder() + "/inv_refresh.bmp") << r;
    }
    EXPECT_EQ(list->getXField(cell(28, 3), 1), "") << "no icon on an empty row";
    EXPECT_TRUE(boxTexts().empty());
}

struct FilterCase {
    const char* filter;
    const char* staff;
    std::vector<std::string> names;
};

TEST_P(AgreedEngagements, EachFilterAndStaffChoiceListsItsClients) {
    const FilterCase cases[] = {
        {"Alla klienter",
         "Alla handläggare",
         {"Alfa AB", "Beta AB", "Cesar HB", "Delta KB", "Echo AB", "Foxtrot AB", "Golf AB", "India AB",
          "Juliett AB"}},
        {"Klienter med avtalade uppdrag",
         "Alla handläggare",
         {"Alfa AB", "Beta AB", "Cesar HB", "Echo AB", "Foxtrot AB", "Juliett AB"}},
        {"Klienter utan avtalade uppdrag", "Alla handläggare", {"Delta KB", "Golf AB", "India AB"}},
        {"Klienter med uppdragsbrev",
         "Alla handläggare",
         {"Alfa AB", "Beta AB", "Cesar HB", "Delta KB", "Echo AB", "India AB", "Juliett AB"}},
        {"Klienter utan uppdragsbrev", "Alla handläggare", {"Foxtrot AB", "Golf AB"}},
        {"Klienter med utgångna uppdragsbrev", "Alla handläggare", {"Cesar HB", "Delta KB"}},
        // Initials without regard to case; the empty choice: the clients without a staff member.
        {"Alla klienter", "ab", {"Alfa AB", "Cesar HB", "Golf AB"}},
        {"Klienter utan uppdragsbrev", "CD", {"Foxtrot AB"}},
        {"Alla klienter", "", {"Delta KB", "India AB"}},
    };
    for (const FilterCase& c : cases) {
        choose(c.filter, c.staff);
        EXPECT_EQ(listedNames(), c.names) << c.filter << " / " << c.staff;
    }
    // A full row shows the services, also under the filters without a letter; a client without
    // services gets a short row.
    choose("Klienter utan uppdragsbrev", "Alla handläggare");
    EXPECT_EQ(listed(), (std::vector<std::string>{"5501010006 Foxtrot AB 16 ----------X----------",
                                                  "5501010007 Golf AB 17 ---------------------"}));
    EXPECT_EQ(list->getXField(cell(28, 1), 1), getProgramFolder() + "/inv_refresh.bmp");
    EXPECT_TRUE(boxTexts().empty());
}

TEST_P(AgreedEngagements, AnEmptyOrUnknownClientFilterBecomesAllClients) {
    for (const char* filter : {"", "Klienter med tomma brev"}) {
        list->setField(id(900), filter, 1);
        list->setField(id(901), "Alla handläggare"_cp, 1);
        list->setFormUpToDate(815, 1, 0);
        list->recalculate();
        EXPECT_EQ(list->getXField(id(900), 1), "Alla klienter") << filter;
        EXPECT_EQ(list->getField(id(2), 1), 9.0) << filter;
    }
}

TEST_P(AgreedEngagements, ARowsIconOpensItsClientsServicesAndOkRefreshesTheList) {
    // 31 clients in all: the 30th row starts copy 2.
    for (int n = 0; n < 22; ++n) {
        const std::string key = "66010100" + std::to_string(10 + n);
        env().run({RWCString("INSERT INTO BASINFO (PersonalNo, Name, Arkiverad) VALUES ('" + key +
                             "', 'Zulu " + std::to_string(10 + n) + "', 0)")});
    }
    choose("Alla klienter", "Alla handläggare");
    ASSERT_EQ(list->getNoOfCopies(815), 2);
    EXPECT_EQ(list->getField(id(2), 2), 31.0);
    EXPECT_EQ(list->getXField(cell(30, 0), 2), "Zulu 30");
    EXPECT_EQ(list->getXField(id(900), 2), "Alla klienter") << "copy 2 shows copy 1's choices";

    // Cancelled: nothing is read again.
    document->window.posted.clear();
    env().run({"DELETE FROM REKO1 WHERE PersonalNo = '5501010001'"});
    EXPECT_EQ(list->fieldClicked(cell(28, 0), 0, 0), 1);
    EXPECT_EQ(document->host.agreedServicesRuns,
              (std::vector<std::pair<RWCString, RWCString>>{{"Alfa AB", "5501010001"}}));
    EXPECT_EQ(document->host.agreedServicesLetterButtons, std::vector<bool>{false});
    EXPECT_EQ(list->getXField(cell(32, 0), 1), "X");

    // OK on copy 2's row: the list is read again and its copy shown at the client filter.
    CAVTALADEUPPDRAG_1 second(document->collection, 815000, 2);
    document->host.agreedServicesAnswer.ok = true;
    EXPECT_EQ(second.fieldClicked(cell(28, 1), 0, 0), 1);
    EXPECT_EQ(document->host.agreedServicesRuns.back(),
              (std::pair<RWCString, RWCString>{"Zulu 31", "6601010031"}));
    EXPECT_EQ(list->getXField(cell(32, 0), 1), "") << "Alfa without its letter: a short row";
    EXPECT_EQ(document->window.posted.back(), (CRecordingMainWindow::Posted{11005, 2, 815000900}));

    // A click on an empty row's icon or on a row's name opens nothing.
    EXPECT_EQ(second.fieldClicked(cell(28, 5), 0, 0), 1);
    list->fieldClicked(cell(30, 0), 0, 0);
    EXPECT_EQ(document->host.agreedServicesRuns.size(), 2u);

    // The print link prints the active form window's form.
    EXPECT_EQ(list->fieldClicked(id(910), 0, 0), 0) << "the click reaches the form as the change";
    list->fieldChanged(id(910));
    EXPECT_EQ(document->host.printed, (std::vector<std::pair<std::int32_t, RWCString>>{{0, ""}}));
}

KELMO_ON_BOTH_ENGINES(AgreedEngagements);

} // namespace
